// Reading TAVI.INI at window creation: colours, finger rows, faces, and the menu states of the switches.
#include "program_fixture.h"

#include "drill/commands.h"
#include "drill/drill_state.h"
#include "screen_commands.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <string>

namespace {

using FingerRow = std::array<BYTE, kFingerColumns>;

class SettingsFile : public ProgramTest {
protected:
    static UINT menuState(UINT id) { return GetMenuState(GetMenu(app.mainWindow), id, MF_BYCOMMAND); }
    static FingerRow fingerRow(int row) {
        FingerRow values;
        for (int c = 0; c < kFingerColumns; ++c) values[c] = settings.fingerMap[row][c];
        return values;
    }
};

const FingerRow kDefaultRows[4] = {
    {1, 1, 1, 2, 3, 3, 3, 2, 2, 2, 1, 1, 1},
    {0, 1, 2, 3, 3, 3, 3, 2, 1, 1, 0, 0, 0},
    {0, 1, 2, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0},
    {0, 1, 2, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0},
};

TEST_F(SettingsFile, MissingFileGivesTheDefaults) {
    start();
    const COLORREF defaults[ColourSlotCount] = {RGB(0xE6, 0xE6, 0xFF), RGB(0xFF, 0xE6, 0xE6), RGB(0xFF, 0xFF, 0xE6),
                                                RGB(0xE6, 0xFF, 0xFF), RGB(0xE0, 0xE0, 0xC0), RGB(0x50, 0x50, 0xFF),
                                                RGB(0xFF, 0x00, 0x00), RGB(0x00, 0xFF, 0xFF)};
    for (int slot = 0; slot < ColourSlotCount; ++slot) EXPECT_EQ(slotColour(ColourSlot(slot)), defaults[slot]);
    for (int row = 0; row < 4; ++row) EXPECT_EQ(fingerRow(row), kDefaultRows[row]) << "row " << row;
    for (const char* face : settings.faces) EXPECT_STREQ(face, "ＭＳ ゴシック");
    for (const char* sound : settings.sounds) EXPECT_STREQ(sound, "");
    EXPECT_EQ(settings.soundOn, 0u);
    EXPECT_EQ(settings.countMisses, 0u);
    EXPECT_EQ(menuState(IDM_SOUND), UINT(MF_GRAYED));
    EXPECT_EQ(menuState(IDM_GRAPH), UINT(MF_GRAYED));
    EXPECT_EQ(menuState(IDM_MISS_COUNT), 0u);
    EXPECT_EQ(menuState(IDM_ATOZ), UINT(MF_CHECKED));
}

struct ColourCase {
    const char* name;
    const char* line;  // in [HomePosition]
    ColourSlot slot;
    COLORREF expected;
};

const ColourCase kColourCases[] = {
    {"UpperCase", "PushKey=12AB9F", PushKey, RGB(0x12, 0xAB, 0x9F)},
    {"LowerCaseReadsLikeUpperCase", "Pos1=ff0000", Pos1, RGB(0xFF, 0x00, 0x00)},
    {"FourCharactersKeepTheDefault", "Pos1=FF00", Pos1, RGB(0xE6, 0xE6, 0xFF)},
    {"OnlyTheFirstSixCount", "Frame=1020304050", Frame, RGB(0x10, 0x20, 0x30)},
    {"NonHexDigitsCountAsZero", "Correct=zz8G0f", Correct, RGB(0x00, 0x80, 0x0F)},
};

void PrintTo(const ColourCase& row, std::ostream* out) { *out << row.name; }

class ColourSetting : public SettingsFile, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourSetting, SetsItsSlot) {
    const ColourCase& row = GetParam();
    writeSettings(std::string("[HomePosition]\n") + row.line + "\n");
    start();
    EXPECT_EQ(slotColour(row.slot), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ColourSetting, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FingerCase {
    const char* name;
    const char* line;  // in [HomePosition]
    int row;
    FingerRow expected;
};

const FingerCase kFingerCases[] = {
    {"SingleCharacterChangesTheFirstKeyOnly", "TopLine=4", 0, {3, 1, 1, 2, 3, 3, 3, 2, 2, 2, 1, 1, 1}},
    {"FourteenCharactersChangeThirteenKeys", "2Line=44444444444441", 1, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {"FiveAndZeroKeepTheirDefault", "3Line=45014", 2, {3, 1, 2, 0, 3, 3, 3, 2, 1, 0, 0, 0, 0}},
    {"AllFourFingers", "BottomLine=4321", 3, {3, 2, 1, 0, 3, 3, 3, 2, 1, 0, 0, 0, 0}},
};

void PrintTo(const FingerCase& row, std::ostream* out) { *out << row.name; }

class FingerSetting : public SettingsFile, public ::testing::WithParamInterface<FingerCase> {};

TEST_P(FingerSetting, ChangesItsRow) {
    const FingerCase& row = GetParam();
    writeSettings(std::string("[HomePosition]\n") + row.line + "\n");
    start();
    for (int r = 0; r < 4; ++r) EXPECT_EQ(fingerRow(r), r == row.row ? row.expected : kDefaultRows[r]) << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(Rows, FingerSetting, ::testing::ValuesIn(kFingerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, FacesDefaultToTheDefaultFace) {
    writeSettings("[Font]\nDefault=ＭＳ 明朝\nResult=Result Face\n");
    start();
    EXPECT_STREQ(settings.faces[FaceDefault], "ＭＳ 明朝");
    EXPECT_STREQ(settings.faces[FaceTarget], "ＭＳ 明朝");
    EXPECT_STREQ(settings.faces[FaceResult], "Result Face");
    EXPECT_STREQ(settings.faces[FaceMessage], "ＭＳ 明朝");
}

struct SwitchCase {
    const char* name;
    const char* settingsText;
    UINT soundItem;      // state of 40022
    UINT missItem;       // state of 40023
    UINT soundOn;
    UINT countMisses;
};

const SwitchCase kSwitchCases[] = {
    {"WaveOnWithoutSoundsStaysOffAndGreyed", "[Wave]\nWAVEON=1\n", MF_GRAYED, 0, 0, 0},
    {"WaveOnWithOneSoundSwitchesOn", "[Wave]\nWAVEON=1\nMiss=miss.wav\n", MF_CHECKED, 0, MF_CHECKED, 0},
    {"SoundsWithoutWaveOnStayOff", "[Wave]\nHit=hit.wav\nWAVEON=0\n", 0, 0, 0, 0},
    {"MissCountSwitchesMissCountingOn", "[Tavi]\nMissCount=1\n", MF_GRAYED, MF_CHECKED, 0, MF_CHECKED},
};

void PrintTo(const SwitchCase& row, std::ostream* out) { *out << row.name; }

class SwitchSetting : public SettingsFile, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchSetting, SetsSwitchAndMenuItem) {
    const SwitchCase& row = GetParam();
    writeSettings(row.settingsText);
    start();
    EXPECT_EQ(menuState(IDM_SOUND), row.soundItem);
    EXPECT_EQ(menuState(IDM_MISS_COUNT), row.missItem);
    EXPECT_EQ(settings.soundOn, row.soundOn);
    EXPECT_EQ(settings.countMisses, row.countMisses);
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchSetting, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The opens of one file, counted by the kernel as they happen.
class OpenCounter {
public:
    explicit OpenCounter(const char* path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // Closes too: the kernel folds like events in a row into one, and an open between two
        // closes is never like the event before it.
        if (fd_ >= 0) inotify_add_watch(fd_, path, IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);
    }
    ~OpenCounter() {
        if (fd_ >= 0) close(fd_);
    }
    // The opens since the last call; the events are queued before open() returns.
    int opensSinceLastAsked() {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        ssize_t got;
        while ((got = read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->mask & IN_OPEN) ++opens;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return opens;
    }
    bool watching() const { return fd_ >= 0; }

private:
    int fd_;
};

// One read answers every key at start; a lesson chosen later reads the file as it is then, while
// what was read at start stays.
TEST_F(SettingsFile, StartReadsTheFileOnceAndEachLessonAfresh) {
    writeSettings("[HomePosition]\nPos1=102030\n[Font]\nDefault=Face\n[Wave]\nWAVEON=1\nHit=hit.wav\n"
                  "[Tavi]\nMissCount=1\nKANA1=ｱｲｳ\n");
    OpenCounter opens((directory() / "TAVI.INI").c_str());
    ASSERT_TRUE(opens.watching());
    start();
    EXPECT_EQ(opens.opensSinceLastAsked(), 1);
    EXPECT_EQ(settings.countMisses, UINT(MF_CHECKED));
    chooseCommand(IDM_KANA1);
    EXPECT_EQ(opens.opensSinceLastAsked(), 1);
    EXPECT_STREQ(drill.target, "ｱｲｳ");

    // Written in place, so the watch on the file stays.
    writeSettings("[HomePosition]\nPos1=FFFFFF\n[Font]\nDefault=Other\n[Tavi]\nKANA1=ｴｵ\n");
    chooseCommand(IDM_KANA1);
    EXPECT_EQ(opens.opensSinceLastAsked(), 1 + 1) << "the test's own write, and the lesson's read";
    EXPECT_STREQ(drill.target, "ｴｵ");
    EXPECT_EQ(slotColour(Pos1), RGB(0x10, 0x20, 0x30));
    EXPECT_STREQ(settings.faces[FaceDefault], "Face");
    EXPECT_EQ(settings.countMisses, UINT(MF_CHECKED));
}

}  // namespace

// TAVI.INI with values no one would write on purpose: far too long, words for numbers, numbers
// out of range, binary bytes, lead bytes without their second byte, carriage returns without line
// feeds. Every key keeps its default or what the reading rules make of the value, and the program
// draws its screens and loads its lessons with them.
#include "program_fixture.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "drill/commands.h"
#include "drill/drill_state.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kLessonCount = 12;  // ALPH1 to ALPH6, then KANA1 to KANA6
const char* const kColourKeys[ColourSlotCount] = {"Pos1",  "Pos2",   "Pos3",    "Pos4",
                                                  "Frame", "Target", "PushKey", "Correct"};
const char* const kRowKeys[4] = {"TopLine", "2Line", "3Line", "BottomLine"};
const char* const kFaceKeys[FaceCount] = {"Default", "Target", "Result", "Message"};
const char* const kSoundKeys[SoundCount] = {"Miss", "Hit", "Finish", "Naming"};

using FingerRow = std::array<BYTE, kFingerColumns>;

struct Expected {
    std::array<COLORREF, ColourSlotCount> colours;
    std::array<FingerRow, 4> fingers;
    std::array<std::string, FaceCount> faces;
    std::array<std::string, SoundCount> sounds;
    bool soundOn = false;
    bool countMisses = false;
    std::array<std::string, kLessonCount> lessons;  // "": not set, so the A-Z drill and a message
};

// What the program holds before it reads the file: the built-in colours and finger rows (their
// values are checked where the missing file is), and the built-in face.
Expected builtIn() {
    Expected expected;
    for (int slot = 0; slot < ColourSlotCount; ++slot) {
        const PALETTEENTRY& colour = settings.colours[slot];
        expected.colours[slot] = RGB(colour.peRed, colour.peGreen, colour.peBlue);
    }
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < kFingerColumns; ++column) expected.fingers[row][column] = settings.fingerMap[row][column];
    expected.faces.fill("ＭＳ ゴシック");
    return expected;
}

std::string lines(const char* const* keys, int count, const std::string& value) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(keys[i]) + "=" + value + "\r\n";
    return text;
}

std::string lessonLines(const std::string& alph, const std::string& kana) {
    std::string text;
    for (int i = 1; i <= 6; ++i) text += "ALPH" + std::to_string(i) + "=" + alph + "\r\nKANA" + std::to_string(i) + "=" + kana + "\r\n";
    return text;
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

struct BadValueCase {
    const char* name;
    std::string settingsText;
    std::function<void(Expected&)> change;  // from the built-in values
};

void PrintTo(const BadValueCase& row, std::ostream* out) { *out << row.name; }

const std::vector<BadValueCase>& badValueCases() {
    static const std::vector<BadValueCase> cases = {
        {"EveryValueFarTooLong",
         "[HomePosition]\r\n" + lines(kColourKeys, ColourSlotCount, std::string(4000, 'A')) +
             lines(kRowKeys, 4, std::string(4000, '4')) + "[Font]\r\n" + lines(kFaceKeys, FaceCount, std::string(4000, 'f')) +
             "[Wave]\r\n" + lines(kSoundKeys, SoundCount, std::string(4000, 'w')) + "WAVEON=" + std::string(4000, '1') +
             "\r\n[Tavi]\r\nMissCount=" + std::string(3999, '0') + "1\r\n" +
             lessonLines(std::string(4000, 'j'), repeated("ｱ", 4000)),
         [](Expected& e) {
             e.colours.fill(RGB(0xAA, 0xAA, 0xAA));
             e.fingers.fill(FingerRow{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
             e.faces.fill(std::string(kFaceSize - 1, 'f'));
             e.sounds.fill(std::string(kSoundPathSize - 1, 'w'));
             e.soundOn = true;  // 4000 ones wrap to a number that is not 0
             e.countMisses = true;
             for (int i = 0; i < 6; ++i) e.lessons[i] = std::string(255, 'j');
             for (int i = 6; i < kLessonCount; ++i) e.lessons[i] = repeated("ｱ", 255);
         }},
        {"WordsForNumbersAndFingers",
         "[HomePosition]\r\nTopLine=abcdefghijklm\r\n[Wave]\r\nMiss=miss.wav\r\nWAVEON=on\r\n[Tavi]\r\nMissCount=yes\r\n",
         [](Expected& e) { e.sounds[SoundMiss] = "miss.wav"; }},
        {"NumbersOutOfRange", "[Wave]\r\nHit=hit.wav\r\nWAVEON=4294967296\r\n[Tavi]\r\nMissCount=-1\r\n",
         [](Expected& e) {
             e.sounds[SoundHit] = "hit.wav";  // 2^32 wraps to 0: off; -1 is not 0: on
             e.countMisses = true;
         }},
        {"BinaryBytes",
         "[HomePosition]\r\n" + lines(kColourKeys, ColourSlotCount, "\x01\x02\x03\x7F\xFF\xA0") +
             lines(kRowKeys, 4, "\x01\x7F\xFF\xA0\xC0\xDF\x05") + "[Font]\r\nDefault=\x01\x7F\xFF\xA0\r\n" +
             "[Wave]\r\nMiss=\x02\xFF\r\nWAVEON=\x01\x02\r\n[Tavi]\r\nMissCount=\xFF" "1\r\n" +
             "ALPH1=\x01\x7F\xFF\r\nKANA6=\xA0\xDF\xFD\r\n",
         [](Expected& e) {
             e.colours.fill(RGB(0, 0, 0));  // no hexadecimal digit among them
             e.faces.fill("\x01\x7F\xFF\xA0");
             e.sounds[SoundMiss] = "\x02\xFF";
             e.lessons[0] = "\x01\x7F\xFF";
             e.lessons[11] = "\xA0\xDF\xFD";
         }},
        {"LeadBytesWithoutTheirSecondByte",
         "[HomePosition]\r\nPos3=FF\x81" "F00\r\nCorrect=FFFFF\x81\r\nPos1=FFFFFゴ\r\n[Font]\r\nDefault=Face\x81\r\n"
         "Message=" + repeated("ゴ", 16) + "\r\n[Wave]\r\nMiss=miss\x81\r\nWAVEON=1\r\n[Tavi]\r\nALPH1=\x81\r\nALPH2=" +
             repeated("ゴ", 128) + "\r\nKANA1=ｱ\x81\r\n",
         [](Expected& e) {
             e.colours[Pos3] = RGB(0xFF, 0x0F, 0x00);     // the lead byte takes the F after it along
             e.colours[Correct] = RGB(0xFF, 0xFF, 0xF0);  // six bytes, the last one a lead byte
             // Pos1: a cut never splits the double-byte character, so five characters arrive and
             // the default stays.
             e.faces = {"Face\x81", "Face\x81", "Face\x81", repeated("ゴ", 15)};
             e.sounds[SoundMiss] = "miss\x81";
             e.soundOn = true;
             e.lessons[0] = "\x81";
             e.lessons[1] = repeated("ゴ", 127);  // 256 bytes: cut to 254, not into the last character
             e.lessons[6] = "ｱ\x81";
         }},
        // A carriage return ends a line as Windows reads the file, also inside a CRLF file.
        {"CarriageReturnsInsideValuesEndThem",
         "[HomePosition]\r\nPos1=FF\r0000\r\nTopLine=4\r4\r\n[Tavi]\r\nALPH1=ab\rcd\r\nMissCount=1\r2\r\n",
         [](Expected& e) {
             e.fingers[0][0] = 3;  // Pos1 "FF" is too short to count: its default stays
             e.lessons[0] = "ab";
             e.countMisses = true;
         }},
        {"OnlyCarriageReturns", "[HomePosition]\rPos1=FF0000\r[Tavi]\rMissCount=1\rALPH1=abc\r",
         [](Expected& e) {
             e.colours[Pos1] = RGB(0xFF, 0x00, 0x00);
             e.lessons[0] = "abc";
             e.countMisses = true;
         }},
    };
    return cases;
}

class BadSettingValue : public ProgramTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadSettingValue, LeavesTheDefaultsOrWhatTheRulesMake) {
    const BadValueCase& row = GetParam();
    Expected expected = builtIn();
    row.change(expected);
    writeSettings(row.settingsText);
    start();

    for (int slot = 0; slot < ColourSlotCount; ++slot)
        EXPECT_EQ(slotColour(ColourSlot(slot)), expected.colours[slot]) << kColourKeys[slot];
    for (int r = 0; r < 4; ++r)
        for (int column = 0; column < kFingerColumns; ++column)
            EXPECT_EQ(settings.fingerMap[r][column], expected.fingers[r][column]) << kRowKeys[r] << " column " << column;
    for (int face = 0; face < FaceCount; ++face) EXPECT_EQ(settings.faces[face], expected.faces[face]) << kFaceKeys[face];
    bool anySound = false;
    for (int sound = 0; sound < SoundCount; ++sound) {
        EXPECT_EQ(settings.sounds[sound], expected.sounds[sound]) << kSoundKeys[sound];
        anySound = anySound || !expected.sounds[sound].empty();
    }
    const HMENU menu = GetMenu(app.mainWindow);
    EXPECT_EQ(settings.soundOn, expected.soundOn ? UINT(MF_CHECKED) : 0u);
    EXPECT_EQ(GetMenuState(menu, IDM_SOUND, MF_BYCOMMAND), !anySound ? UINT(MF_GRAYED) : settings.soundOn);
    EXPECT_EQ(settings.countMisses, expected.countMisses ? UINT(MF_CHECKED) : 0u);
    EXPECT_EQ(GetMenuState(menu, IDM_MISS_COUNT, MF_BYCOMMAND), settings.countMisses);

    for (int lesson = 0; lesson < kLessonCount; ++lesson) {
        SCOPED_TRACE(lesson < 6 ? "ALPH" + std::to_string(lesson + 1) : "KANA" + std::to_string(lesson - 5));
        headless::clearLogs();
        chooseCommand(WORD(IDM_ALPH1 + lesson));
        const std::string& text = expected.lessons[lesson];
        EXPECT_EQ(drill.target, text.empty() ? "ABCDEFGHIJKLMNOPQRSTUVWXYZ" : text);
        EXPECT_EQ(drill.mode, text.empty() ? AtoZ : Lesson);
        EXPECT_EQ(headless::messageBoxes().size(), text.empty() ? 1u : 0u);
    }

    // The screens draw with the fonts made of the faces read.
    for (WORD screenCommand : {WORD(IDM_VERSION), WORD(IDM_RECORDS_ATOZ), WORD(IDM_RECORDS_OTHER)}) {
        chooseCommand(screenCommand);
        EXPECT_NE(screen.mode, Drill);
    }
    chooseCommand(IDM_ATOZ);
    EXPECT_EQ(screen.mode, Drill);
}

INSTANTIATE_TEST_SUITE_P(Values, BadSettingValue, ::testing::ValuesIn(badValueCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

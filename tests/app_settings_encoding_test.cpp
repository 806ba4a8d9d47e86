// TAVI.INI saved as UTF-8 reads as its Shift-JIS twin; Shift-JIS stays Shift-JIS.
#include "program_fixture.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "app/settings_encoding.h"
#include "app/settings_file.h"
#include "display/keyboard_view.h"
#include "drill/commands.h"
#include "drill/drill_state.h"
#include "drill/finish.h"
#include "platform/emu/emu.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

const char kMark[] = "\xEF\xBB\xBF";

// Each row: the bytes of a file, and the CP932 text they read as.
struct EncodingCase {
    const char* name;
    std::string bytes;
    std::string text;
};

const EncodingCase kEncodingCases[] = {
    {"AsciiOnly", "[Tavi]\r\nALPH1=fjdk\r\n", "[Tavi]\r\nALPH1=fjdk\r\n"},
    {"ShiftJisIsValidUtf8OnlyInItsAscii", "; 練習\r\n[Tavi]\r\nKANA1=ﾁﾄｼﾊ\r\n", "; 練習\r\n[Tavi]\r\nKANA1=ﾁﾄｼﾊ\r\n"},
    {"ShiftJisKanaOneOfWhichStartsUtf8", "KANA1=ﾃｧﾁ\r\n", "KANA1=ﾃｧﾁ\r\n"},
    // ﾃｧ is C3 A7, also UTF-8 for ç: among ASCII alone it passes for UTF-8, and ç has no CP932 form.
    {"ShiftJisThatIsValidUtf8", "KANA1=ﾃｧ\r\n", "KANA1=〓\r\n"},
    {"Utf8", "; \xE7\xB7\xB4\xE7\xBF\x92\nKANA1=\xEF\xBE\x81\xEF\xBE\x84\n", "; 練習\nKANA1=ﾁﾄ\n"},
    {"MarkBeforeAscii", std::string(kMark) + "[Tavi]\n", "[Tavi]\n"},
    {"MarkBeforeBytesThatAreNotUtf8", std::string(kMark) + "K=\xC1\xC4" "a", "K=〓〓a"},
    {"MarkAlone", kMark, ""},
    {"CharactersWithoutACp932Form", "a\xE2\x82\xAC" "b\xF0\x9F\x98\x80" "c", "a〓b〓〓c"},  // €, and 😀 as two units
    {"OverlongForm", "a=\xC0\xAF\xE3\x81\x82\n", "a=\xC0\xAF\xE3\x81\x82\n"},
    {"EncodedSurrogate", "a=\xED\xA0\x80\xE3\x81\x82\n", "a=\xED\xA0\x80\xE3\x81\x82\n"},
    {"PastTheLastCharacter", "a=\xF4\x90\x80\x80\xE3\x81\x82", "a=\xF4\x90\x80\x80\xE3\x81\x82"},
    {"CutAtTheEnd", "a=\xE3\x81\x82\xE3\x81", "a=\xE3\x81\x82\xE3\x81"},
    {"Empty", "", ""},
};

class SettingsEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(SettingsEncoding, ReadsAs) { EXPECT_EQ(settingsTextInCp932(GetParam().bytes), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Bytes, SettingsEncoding, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Past the piece size the conversion works in, characters are not torn apart, and a fault far
// into the file still keeps it Shift-JIS.
TEST(SettingsText, LongFilesConvertWhole) {
    const std::string kana = emu::cp932ToUtf8("ｱ");
    std::string many;
    for (int i = 0; i < 700000; ++i) many += kana;
    EXPECT_EQ(settingsTextInCp932(many), std::string(700000, "ｱ"[0]));
    many += "\xC1";
    EXPECT_EQ(settingsTextInCp932(many), many);
}

enum class Encoding { ShiftJis, Utf8, Utf8WithMark };

std::string encoded(const std::string& shiftJis, Encoding encoding) {
    if (encoding == Encoding::ShiftJis) return shiftJis;
    return (encoding == Encoding::Utf8WithMark ? kMark : "") + emu::cp932ToUtf8(shiftJis);
}

std::string sampleSettings() {
    std::ifstream sample(TAVI_SOURCE_DIR "/data/TAVI.INI", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(sample), {});
}

// Values that differ from every default, among comments in kanji.
const char kTwin[] =
    "; 色と書体と練習文\r\n"
    "[HomePosition]\r\nPos2=102030\r\nCorrect=abcdef\r\nTopLine=4444\r\n"
    "[Font]\r\nDefault=ＭＳ 明朝\r\nResult=ＭＳ Ｐゴシック\r\n"
    "[Wave]\r\nMiss=効果音\\ミス.wav\r\n"
    "[Tavi]\r\nKANA2=ｿﾃﾞｼﾞ\r\nALPH3=fj\\dk\r\n";

class Utf8Twin : public ProgramTest, public ::testing::WithParamInterface<Encoding> {
protected:
    static std::string lesson(WORD id) {
        chooseCommand(id);
        return drill.mode == Lesson ? std::string(drill.target) : std::string();
    }
};

TEST_P(Utf8Twin, ReadsAsTheShiftJisFile) {
    writeSettings(encoded(kTwin, GetParam()));
    start();
    EXPECT_EQ(slotColour(Pos2), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(slotColour(Correct), RGB(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(settings.fingerMap[0][3], 3);
    EXPECT_STREQ(settings.faces[FaceDefault], "ＭＳ 明朝");
    EXPECT_STREQ(settings.faces[FaceTarget], "ＭＳ 明朝");
    EXPECT_STREQ(settings.faces[FaceResult], "ＭＳ Ｐゴシック");
    EXPECT_STREQ(settings.sounds[SoundMiss], "効果音\\ミス.wav");
    EXPECT_EQ(lesson(IDM_KANA1 + 1), "ｿﾃﾞｼﾞ");
    EXPECT_EQ(lesson(IDM_ALPH1 + 2), "fj\\dk");
    EXPECT_TRUE(headless::messageBoxes().empty());
}

// The sample: every lesson the same as the Shift-JIS sample gives, 仮名 STEP 1 with its 75 kana.
TEST_P(Utf8Twin, SampleReadsAsTheShiftJisSample) {
    const std::string sample = sampleSettings();
    ASSERT_FALSE(sample.empty());
    writeFile("TWIN.INI", sample);
    const SettingsFile shiftJis((directory() / "TWIN.INI").c_str());
    writeSettings(encoded(sample, GetParam()));
    start();
    EXPECT_STREQ(settings.faces[FaceResult], "ＭＳ Ｐゴシック");
    EXPECT_TRUE(menuChecked(IDM_MISS_COUNT));
    for (WORD id = IDM_ALPH1; id < IDM_ATOZ; ++id) {
        char key[8];
        wsprintfA(key, id < IDM_KANA1 ? "ALPH%d" : "KANA%d", id < IDM_KANA1 ? id - IDM_ALPH1 + 1 : id - IDM_KANA1 + 1);
        SCOPED_TRACE(key);
        char expected[256];
        ASSERT_NE(shiftJis.readString("Tavi", key, "", expected, sizeof expected), 0u);
        EXPECT_EQ(lesson(id), expected);
    }
    chooseCommand(IDM_KANA1);
    EXPECT_STREQ(counter.text, "0/75");
    EXPECT_EQ(drill.target[0], "ﾁ"[0]);
}

INSTANTIATE_TEST_SUITE_P(Encodings, Utf8Twin,
                         ::testing::Values(Encoding::ShiftJis, Encoding::Utf8, Encoding::Utf8WithMark),
                         [](const auto& info) {
                             return info.param == Encoding::ShiftJis ? "ShiftJis"
                                    : info.param == Encoding::Utf8   ? "Utf8"
                                                                     : "Utf8WithMark";
                         });

class Utf8Lesson : public ProgramTest {};

// A character Shift-JIS lacks is passed over as any character no key types, and counted so.
TEST_F(Utf8Lesson, CharacterWithoutAShiftJisFormIsPassedOver) {
    writeSettings("[Tavi]\nALPH1=a\xE2\x82\xAC" "b\xF0\x9F\x98\x80" "c\n");  // a € b 😀 c
    start();
    chooseCommand(IDM_ALPH1);
    ASSERT_EQ(drill.mode, Lesson);
    EXPECT_STREQ(drill.target, "a〓b〓〓c");
    typeText("abc");
    ASSERT_EQ(screen.mode, Result);
    EXPECT_EQ(std::string(finish.resultLine).rfind("6文字中3文字 ", 0), 0u) << finish.resultLine;
}

}  // namespace

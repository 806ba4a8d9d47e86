// The settings reader against what GetPrivateProfileStringA and GetPrivateProfileIntA return for
// the same INI lines on Windows.

#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Every kind of line the reader must tell apart, written with LF or CRLF.
const char* const kIniLines[] = {
    "top=before any header",
    "[Sec]",
    "key=value",
    " spaced key = spaced value ",
    "eq=a=b=c",
    "dq=\"quoted\"",
    "sq='single'",
    "mixed=\"mixed'",
    "empty=",
    "emptyq=\"\"",
    "inner=\" keep inner \"",
    "comment=x ; c",
    ";k=v",
    "#hash=h",
    "noequals",
    "dup=first",
    "dup=second",
    "long=0123456789ABCDEF",
    "Upper=Case",
    "tab=\ttabbed\t",
    "kana=アイ",
    "ア=a key",
    "ヂ=dzi key",
    "  [ Spaced Sec ] text after the bracket",
    "k=spaced section",
    "[unclosed",
    "afterunclosed=still in spaced section",
    "[Sec]",
    "dup=second section",
    "other=only in the second Sec",
    "[Numbers]",
    "plain=42",
    "blanks=  42",
    "tab=\t7",
    "quoted=\"42\"",
    "plus=+5",
    "minus=-5",
    "hex=0x1F",
    "minushex=-0x10",
    "upperhex=0XFF",
    "octal=010",
    "trailing=12abc",
    "inner=1 2",
    "decimal=1.9",
    "letters=abc",
    "signblank=  -  5",
    "plusblank=+ 5",
    "empty=",
    "emptyquotes=\"\"",
    "wrap=4294967297",
};

class ProfileLines : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavi-profile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        path_ = directory_ + "/TEST.INI";
        std::ofstream file(path_, std::ios::binary);
        for (const char* line : kIniLines) file << line << GetParam();
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string directory_;
    std::string path_;
};

using SettingsFileLines = ProfileLines;

struct StringRow {
    const char* name;
    const char* section;
    const char* key;
    const char* defaultValue;
    DWORD size;
    const char* expected;
};

const StringRow kStringRows[] = {
    {"lines before the first header", "", "top", "d", 64, "before any header"},
    {"plain value", "Sec", "key", "d", 64, "value"},
    {"names compare without case", "sEC", "KEY", "d", 64, "value"},
    {"blanks around the asked names are ignored", " Sec ", "\tkey ", "d", 64, "value"},
    {"blanks inside a key name count", "Sec", "spaced key", "d", 64, "spaced value"},
    {"a key without its inner blank is another key", "Sec", "spacedkey", "d", 64, "d"},
    {"the value runs from the first equals sign", "Sec", "eq", "d", 64, "a=b=c"},
    {"double quotes come off", "Sec", "dq", "d", 64, "quoted"},
    {"single quotes come off", "Sec", "sq", "d", 64, "single"},
    {"unlike quotes stay", "Sec", "mixed", "d", 64, "\"mixed'"},
    {"empty value is not the default", "Sec", "empty", "d", 64, ""},
    {"empty quotes give an empty string", "Sec", "emptyq", "d", 64, ""},
    {"blanks inside quotes stay", "Sec", "inner", "d", 64, " keep inner "},
    {"no inline comments", "Sec", "comment", "d", 64, "x ; c"},
    {"a semicolon line is a key", "Sec", ";k", "d", 64, "v"},
    {"a hash is not special", "Sec", "#hash", "d", 64, "h"},
    {"a line without equals is no key", "Sec", "noequals", "d", 64, "d"},
    {"the first duplicate key wins", "Sec", "dup", "d", 64, "first"},
    {"a later section of the same name is not read", "Sec", "other", "d", 64, "d"},
    {"the value keeps its case", "Sec", "upper", "d", 64, "Case"},
    {"tabs around the value are trimmed", "Sec", "tab", "d", 64, "tabbed"},
    {"a key in kana", "Sec", "ア", "d", 64, "a key"},
    {"kana keys differing in a letter-valued second byte", "Sec", "ヂ", "d", 64, "dzi key"},
    {"header blanks and text after the bracket", "spaced sec", "k", "d", 64, "spaced section"},
    {"an unclosed header leaves its lines in the section before", "Spaced Sec", "afterunclosed", "d", 64,
     "still in spaced section"},
    {"an unclosed header is no section", "unclosed", "afterunclosed", "d", 64, "d"},
    {"missing key", "Sec", "nothing", "fallback", 64, "fallback"},
    {"missing section", "Nowhere", "key", "fallback", 64, "fallback"},
    {"value longer than the buffer", "Sec", "long", "d", 5, "0123"},
    {"value exactly one too long", "Sec", "long", "d", 16, "0123456789ABCDE"},
    {"value that just fits", "Sec", "long", "d", 17, "0123456789ABCDEF"},
    {"buffer of one byte", "Sec", "long", "d", 1, ""},
    {"quotes come off before the cut", "Sec", "dq", "d", 4, "quo"},
    {"a cut never splits a double-byte character", "Sec", "kana", "d", 4, "ア"},
    {"null default is empty", "Sec", "nothing", nullptr, 64, ""},
    {"default loses its trailing blanks only", "Sec", "nothing", "  abc   ", 64, "  abc"},
    {"default loses its quotes", "Sec", "nothing", "\"q d\"", 64, "q d"},
    {"default longer than the buffer", "Sec", "nothing", "abcdef", 3, "ab"},
};

TEST_P(SettingsFileLines, StringsAsWindowsReturnsThem) {
    for (const StringRow& row : kStringRows) {
        SCOPED_TRACE(row.name);
        char buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        const DWORD count =
            SettingsFile(path_.c_str()).readString(row.section, row.key, row.defaultValue, buffer, row.size);
        EXPECT_STREQ(buffer, row.expected);
        EXPECT_EQ(count, std::strlen(row.expected));
    }
}

struct IntRow {
    const char* name;
    const char* key;
    UINT expected;
};

const IntRow kIntRows[] = {
    {"plain", "plain", 42},
    {"leading blanks", "blanks", 42},
    {"leading tab", "tab", 7},
    {"quoted", "quoted", 42},
    {"plus sign", "plus", 5},
    {"minus sign", "minus", static_cast<UINT>(-5)},
    {"lower-case hex", "hex", 31},
    {"negative hex", "minushex", static_cast<UINT>(-16)},
    {"upper-case 0X is no hex", "upperhex", 0},
    {"a leading zero is decimal", "octal", 10},
    {"digits up to the first other character", "trailing", 12},
    {"an inner blank ends the number", "inner", 1},
    {"no fractions", "decimal", 1},
    {"letters", "letters", 0},
    {"blank after the sign", "signblank", 0},
    {"blank after plus", "plusblank", 0},
    {"empty value gives the default", "empty", 77},
    {"empty quotes give the default", "emptyquotes", 77},
    {"missing key gives the default", "nothing", 77},
    {"overflow wraps modulo 2^32", "wrap", 1},
};

TEST_P(SettingsFileLines, IntegersAsWindowsReturnsThem) {
    for (const IntRow& row : kIntRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SettingsFile(path_.c_str()).readInt("Numbers", row.key, 77), row.expected);
    }
}

TEST_P(SettingsFileLines, ChangesOnDiskAreSeenByTheNextRead) {
    char buffer[32];
    SettingsFile(path_.c_str()).readString("Sec", "key", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "value");
    std::ofstream(path_, std::ios::binary) << "[Sec]" << GetParam() << "key=changed" << GetParam();
    SettingsFile(path_.c_str()).readString("Sec", "key", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "changed");
}

// A CR alone ends a line too, as Windows reads it.
INSTANTIATE_TEST_SUITE_P(LineEndings, SettingsFileLines, ::testing::Values("\n", "\r\n", "\r"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string ending = info.param;
                             return ending == "\n" ? "LF" : ending == "\r\n" ? "CRLF" : "CR";
                         });

TEST(SettingsFileMissing, GivesTheDefault) {
    const char* missing = "/nonexistent-directory/TAVI.INI";
    char buffer[16] = "untouched";
    EXPECT_EQ(SettingsFile(missing).readString("Sec", "key", "dflt", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(SettingsFile(missing).readInt("Sec", "key", -3), static_cast<UINT>(-3));
}

// A NUL byte ends a value or a name, as it ends a C string; the count returned must be the length of
// the string the caller sees.
TEST(SettingsFileNulByte, EndsTheValue) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavi-profile-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/TEST.INI";
    using namespace std::string_literals;  // the lines hold NUL bytes
    const std::string lines[] = {"[Sec]",         "mid=ab\0cd"s, "first=\0x"s,    "blank=ab \0"s, "num=12\0 34"s,
                                 "named\0x=key"s, "[Other\0x]"s, "mid=other sec"s};
    {
        std::ofstream file(path, std::ios::binary);
        for (const std::string& line : lines) file << line << "\n";
    }
    struct Row {
        const char* name;
        const char* key;
        const char* expected;
    };
    const Row rows[] = {
        {"the value ends at the NUL", "mid", "ab"},
        {"a NUL first gives an empty value, not the default", "first", ""},
        {"blanks before the NUL are trimmed", "blank", "ab"},
        {"the key's name ends at the NUL", "named", "key"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        char buffer[16];
        EXPECT_EQ(SettingsFile(path.c_str()).readString("Sec", row.key, "dflt", buffer, sizeof buffer),
                  std::strlen(row.expected));
        EXPECT_STREQ(buffer, row.expected);
    }
    char buffer[16];
    SettingsFile(path.c_str()).readString("Other", "mid", "dflt", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "other sec") << "the section's name ends at the NUL, its ']' still closes it";
    EXPECT_EQ(SettingsFile(path.c_str()).readInt("Sec", "num", 77), 12u);
    EXPECT_EQ(SettingsFile(path.c_str()).readInt("Sec", "first", 77), 77u) << "an empty value gives the default";
    std::filesystem::remove_all(pattern);
}

// A value is answered whole, however long its line: lessons may run to thousands of bytes, and a
// buffer only cuts what is copied into it.
TEST(SettingsFileLongValue, IsAnsweredWhole) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavi-profile-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/TEST.INI";
    std::string value;
    for (int i = 0; i < 5000; ++i) value += "ｱa";
    std::ofstream(path, std::ios::binary) << "[Tavi]\r\nROMA1=\"" << value << "\"\r\nafter=1\r\n";
    const SettingsFile file(path.c_str());
    std::string_view found;
    ASSERT_TRUE(file.find("Tavi", "roma1", found));
    EXPECT_EQ(found, value);
    std::string buffer(value.size() + 1, '#');
    EXPECT_EQ(file.readString("Tavi", "ROMA1", "", buffer.data(), DWORD(buffer.size())), value.size());
    EXPECT_EQ(buffer.c_str(), value);
    EXPECT_EQ(file.readInt("Tavi", "after", 0), 1u);
    EXPECT_FALSE(file.find("Tavi", "ROMA2", found));
    std::filesystem::remove_all(pattern);
}

}  // namespace

// The answers of the settings reader, wsprintfA and the code-page conversions for a table of cases,
// one line each. The same source is built against our layer and, with MinGW, against Windows; run
// under Wine, the two outputs must be equal (wine_layer_probe.sh compares them). On Windows the
// settings cases are asked of GetPrivateProfileStringA and GetPrivateProfileIntA, whose answers
// the program's own reader must give.
//
// Each case file is written into the current directory and read through its full path, as the
// program reads TAVI.INI.
#include "platform/win32.h"

#ifndef _WIN32
#include "app/settings_file.h"
#endif

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

std::string directory;

// Bytes as they are for printable ASCII, else \xHH, so that both outputs are plain text.
std::string shown(const char* bytes, size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text;
}

std::string shown(const char* text) { return shown(text, std::strlen(text)); }

std::string pathOf(const char* name) { return directory + "/" + name; }

#ifdef _WIN32
DWORD profileString(const char* section, const char* key, const char* fallback, char* buffer, DWORD size,
                    const char* path) {
    return GetPrivateProfileStringA(section, key, fallback, buffer, size, path);
}
UINT profileInt(const char* section, const char* key, INT fallback, const char* path) {
    return GetPrivateProfileIntA(section, key, fallback, path);
}
#else
DWORD profileString(const char* section, const char* key, const char* fallback, char* buffer, DWORD size,
                    const char* path) {
    return SettingsFile(path).readString(section, key, fallback, buffer, size);
}
UINT profileInt(const char* section, const char* key, INT fallback, const char* path) {
    return SettingsFile(path).readInt(section, key, fallback);
}
#endif

void writeCase(const char* name, const std::string& bytes) {
    FILE* file = std::fopen(name, "wb");
    if (!file) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The count returned, the bytes copied, and whether a NUL ends them where the count says.
void lookUp(const char* name, const char* section, const char* key, const char* fallback, DWORD size) {
    char buffer[512];
    std::memset(buffer, '#', sizeof buffer);
    const DWORD count = profileString(section, key, fallback, buffer, size, pathOf(name).c_str());
    const bool ended = count < sizeof buffer && buffer[count] == '\0';
    std::printf("%s string [%s] <%s> default <%s> size %u: %u \"%s\"%s\n", name, shown(section).c_str(),
                shown(key).c_str(), fallback ? shown(fallback).c_str() : "(null)", unsigned(size), unsigned(count),
                shown(buffer, count < sizeof buffer ? count : 0).c_str(), ended ? "" : " unended");
}

void lookUpInt(const char* name, const char* section, const char* key, INT fallback) {
    const UINT value = profileInt(section, key, fallback, pathOf(name).c_str());
    std::printf("%s int [%s] <%s> default %d: %u\n", name, shown(section).c_str(), shown(key).c_str(), int(fallback),
                unsigned(value));
}

// A literal with the NUL bytes it holds, all but its terminator.
template <size_t N>
std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

struct Ask {
    const char* section;
    std::string key;
    const char* fallback;  // nullptr: no default string
    DWORD size;            // the buffer of a string; 0 asks GetPrivateProfileIntA with default 77
};

struct ProfileCase {
    const char* file;  // never "nul.ini": NUL is a device name on Windows
    std::string content;
    std::vector<Ask> asks;
};

const std::string kLongValue(300, 'x');
const std::string kLongKey(300, 'y');

const ProfileCase kProfileCases[] = {
    {"crlf.ini", "[A]\r\nk=v\r\nn=12\r\n[B]\r\nk=w\r\n", {{"A", "k", "", 64}, {"B", "k", "", 64}, {"A", "n", "", 0}}},
    {"cr.ini", "[A]\rk=v\rn=12\r[B]\rk=w\r", {{"A", "k", "def", 64}, {"B", "k", "def", 64}, {"A", "n", "", 0}}},
    {"mixed.ini",
     "[A]\r\nk=v\n[B]\rk=w\r\nj=x\n[C]\n\rk=y\r\r\nj=z\r[D]\nk=a\rb=c\n",
     {{"A", "k", "def", 64},
      {"B", "k", "def", 64},
      {"B", "j", "def", 64},
      {"C", "k", "def", 64},
      {"C", "j", "def", 64},
      {"D", "k", "def", 64},
      {"D", "b", "def", 64}}},
    {"top.ini", "k=top\nn=3\n[A]\nk=v\n", {{"", "k", "def", 64}, {"A", "k", "def", 64}, {"", "n", "", 0}}},
    {"blanks.ini",
     "  [ Spaced Sec ]  \n  key one  =  value one  \n\tk\t=\tv\t\n[A]x\nk=after\n",
     {{"Spaced Sec", "key one", "", 64},
      {" Spaced Sec ", " key one ", "", 64},
      {"spaced sec", "KEY ONE", "", 64},
      {"Spaced Sec", "k", "", 64},
      {"Spaced  Sec", "key one", "def", 64},
      {"A", "k", "def", 64}}},
    {"quotes.ini",
     "[Q]\nd=\"dq\"\ns='sq'\nm=\"mixed'\ne=\"\"\no=\"\nin=a\"b\"c\nsp= \" x \" \nnest=\"'x'\"\nint=\"42\"\n"
     "half=\"ab\n",
     {{"Q", "d", "", 64},
      {"Q", "s", "", 64},
      {"Q", "m", "", 64},
      {"Q", "e", "", 64},
      {"Q", "o", "", 64},
      {"Q", "in", "", 64},
      {"Q", "sp", "", 64},
      {"Q", "nest", "", 64},
      {"Q", "half", "", 64},
      {"Q", "d", "", 3},
      {"Q", "int", "", 0}}},
    {"twice.ini",
     "[A]\nk=first\nk=second\n[B]\nj=b\n[A]\nk=third\nj=a2\n[a]\nm=lower\n",
     {{"A", "k", "def", 64}, {"A", "j", "def", 64}, {"A", "m", "def", 64}, {"B", "j", "def", 64}}},
    {"end.ini", "[A]\nk=last", {{"A", "k", "def", 64}}},
    {"empty-end.ini", "[A]\nk=", {{"A", "k", "def", 64}}},
    {"header-end.ini", "[A]", {{"A", "k", "def", 64}}},
    {"zero-byte.ini",
     bytes("[A]\nk=ab\0cd\nj=after\nn\0x=name\n[B\0]\nk=b\n[C\0junk]\nk=c\n\0"),
     {{"A", "k", "def", 64}, {"A", "j", "def", 64}, {"A", "n", "def", 64}, {"B", "k", "def", 64}, {"C", "k", "def", 64}}},
    {"zero-first.ini", bytes("\0[A]\nk=v\n"), {{"A", "k", "def", 64}, {"", "k", "def", 64}}},
    {"long.ini",
     "[A]\nk=" + kLongValue + "\nj=after\n" + kLongKey + "=long key\n",
     {{"A", "k", "", 400}, {"A", "k", "", 50}, {"A", "j", "", 64}, {"A", kLongKey, "def", 64}}},
    {"lower.ini",
     "[tavi]\nmisscount=1\nalph1=abc\n[HOMEPOSITION]\npos1=ff0000\n",
     {{"Tavi", "MissCount", "", 0}, {"Tavi", "ALPH1", "", 256}, {"HomePosition", "Pos1", "", 7}}},
    {"lines.ini",
     "[A]\nnoequals\n;c=comment\n#h=hash\nv=x ; c\neq=a=b=c\n=novalue\n[unclosed\nu=in A\n",
     {{"A", "noequals", "def", 64},
      {"A", ";c", "def", 64},
      {"A", "#h", "def", 64},
      {"A", "v", "def", 64},
      {"A", "eq", "def", 64},
      {"A", "", "def", 64},
      {"A", "u", "def", 64},
      {"unclosed", "u", "def", 64}}},
    {"kana.ini", "[表示]\nキー=値の文字\n", {{"表示", "キー", "", 64}, {"表示", "キー", "", 5}}},
    {"cut.ini",
     "[A]\nk=0123456789abcdef\nq=\"0123456789\"\n",
     {{"A", "k", "", 5},
      {"A", "k", "", 1},
      {"A", "q", "", 5},
      {"A", "missing", "defaultvalue", 5},
      {"A", "missing", "trailing   ", 64},
      {"A", "missing", "  leading", 64},
      {"A", "missing", "\"quoted\"", 64},
      {"A", "missing", nullptr, 64},
      {"Missing", "k", "def", 64}}},
    {"ints.ini",
     "[I]\ni1=42\ni2=  42\ni3=\t7\ni4=+5\ni5=-5\ni6=0x1F\ni7=-0x10\ni8=0XFF\ni9=010\ni10=12abc\ni11=1 2\n"
     "i12=1.9\ni13=abc\ni14=  -  5\ni15=+ 5\ni16=\ni17=4294967297\ni18=-2147483649\ni19='7'\ni20=0x\n"
     "i21=0xffffffff1\n",
     {{"I", "i1", "", 0},  {"I", "i2", "", 0},  {"I", "i3", "", 0},  {"I", "i4", "", 0},  {"I", "i5", "", 0},
      {"I", "i6", "", 0},  {"I", "i7", "", 0},  {"I", "i8", "", 0},  {"I", "i9", "", 0},  {"I", "i10", "", 0},
      {"I", "i11", "", 0}, {"I", "i12", "", 0}, {"I", "i13", "", 0}, {"I", "i14", "", 0}, {"I", "i15", "", 0},
      {"I", "i16", "", 0}, {"I", "i17", "", 0}, {"I", "i18", "", 0}, {"I", "i19", "", 0}, {"I", "i20", "", 0},
      {"I", "i21", "", 0}, {"I", "i22", "", 0}}},
};

void profileCases() {
    for (const ProfileCase& file : kProfileCases) {
        writeCase(file.file, file.content);
        for (const Ask& ask : file.asks) {
            if (ask.size == 0)
                lookUpInt(file.file, ask.section, ask.key.c_str(), 77);
            else
                lookUp(file.file, ask.section, ask.key.c_str(), ask.fallback, ask.size);
        }
    }
    lookUp("no-such-file.ini", "A", "k", "def", 64);
    lookUpInt("no-such-file.ini", "A", "k", 9);
}

// UTF-8 through UTF-16 into code page 932, as the settings reader turns a UTF-8 file into the
// program's text: the UTF-16 units, and the bytes with the default character for what has no form.
struct Conversion {
    const char* label;
    std::string utf8;
};

const Conversion kConversions[] = {
    {"ascii with 5C and 7E", bytes("\x61\x5C\x7E\x5A")},
    {"half-width kana", bytes("\xEF\xBE\x81\xEF\xBE\x84\xEF\xBD\xBC")},
    {"kana", bytes("\xE3\x81\x82\xE3\x82\xA2\xE8\xA1\xA8")},
    {"wave dash U+301C", bytes("\xE3\x80\x9C")},
    {"fullwidth tilde U+FF5E", bytes("\xEF\xBD\x9E")},
    {"yen sign U+00A5", bytes("\xC2\xA5")},
    {"overline U+203E", bytes("\xE2\x80\xBE")},
    {"latin e acute", bytes("\xC3\xA9")},
    {"emoji past U+FFFF", bytes("\xF0\x9F\x98\x80")},
    {"not sign U+00AC", bytes("\xC2\xAC")},
    {"fullwidth not sign U+FFE2", bytes("\xEF\xBF\xA2")},
    {"approximately U+2252", bytes("\xE2\x89\x92")},
    {"parallel U+2225", bytes("\xE2\x88\xA5")},
    {"minus U+2212", bytes("\xE2\x88\x92")},
    {"em dash U+2014", bytes("\xE2\x80\x94")},
    {"horizontal bar U+2015", bytes("\xE2\x80\x95")},
    {"cent U+00A2", bytes("\xC2\xA2")},
    {"NEC circled one", bytes("\xE2\x91\xA0")},
    {"IBM kanji U+7E8A", bytes("\xE7\xBA\x8A")},
    {"a byte that starts nothing", bytes("\x61\x80\x62")},
    {"a cut sequence", bytes("\xE3\x81")},
    {"overlong slash", bytes("\xC0\xAF")},
    {"an encoded surrogate", bytes("\xED\xA0\x80")},
    {"past U+10FFFF", bytes("\xF4\x90\x80\x80")},
    {"a lead before ASCII", bytes("\xC3\x28")},
    {"U+FFFD written out", bytes("\xEF\xBF\xBD")},
    {"a four-byte form cut by ASCII", bytes("\xF0\x9F\x98\x41")},
};

void conversionCases() {
    for (const Conversion& row : kConversions) {
        const int needed = MultiByteToWideChar(CP_UTF8, 0, row.utf8.data(), int(row.utf8.size()), nullptr, 0);
        const int strict =
            MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, row.utf8.data(), int(row.utf8.size()), nullptr, 0);
        WCHAR wide[32];
        const int units = MultiByteToWideChar(CP_UTF8, 0, row.utf8.data(), int(row.utf8.size()), wide, 32);
        std::string shownUnits;
        for (int i = 0; i < units; ++i) {
            char unit[8];
            std::snprintf(unit, sizeof unit, " %04X", unsigned(wide[i]));
            shownUnits += unit;
        }
        BOOL used = FALSE;
        char narrow[64];
        const int length =
            WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, units, narrow, sizeof narrow, "\x81\xAC", &used);
        const int bytesNeeded =
            WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, units, nullptr, 0, "\x81\xAC", nullptr);
        std::printf("convert %s: %d (%d, strictly %d) units%s, %d (%d) bytes \"%s\"%s\n", row.label, units, needed,
                    strict, shownUnits.c_str(), length, bytesNeeded,
                    shown(narrow, length > 0 ? size_t(length) : 0).c_str(), used ? " with the default" : "");
    }
}

// Each format the program uses, with ordinary and extreme figures.
template <typename... Args>
void format(const char* label, const char* pattern, Args... args) {
    char buffer[1100];
    std::memset(buffer, '#', sizeof buffer);
    const int count = wsprintfA(buffer, pattern, args...);
    const bool ended = count >= 0 && count < int(sizeof buffer) && buffer[count] == '\0';
    std::printf("wsprintf %s: %d \"%s\"%s\n", label, count,
                shown(buffer, count >= 0 && count < int(sizeof buffer) ? size_t(count) : 0).c_str(),
                ended ? "" : " unended");
}

void formatCases() {
    const DWORD most = 0xFFFFFFFFu;
    format("caption", "%s %lu.%03lu", "さっきの結果", DWORD(5), DWORD(234));
    format("caption zero", "%s %lu.%03lu", "", DWORD(0), DWORD(0));
    format("caption largest", "%s %lu.%03lu", "ABC", most / 1000, most % 1000);
    format("place", "%d.%s%s", 1, "おまえには失望した", "名前");
    format("place empty name", "%d.%s%s", 5, "神速", "");
    format("entry figures", "秒間 %2lu.%03luキー 全%3luキー %3lu.%03lu秒", DWORD(5), DWORD(7), DWORD(26), DWORD(5),
           DWORD(0));
    format("entry figures wide", "秒間 %2lu.%03luキー 全%3luキー %3lu.%03lu秒", DWORD(123), DWORD(999),
           DWORD(65535), most / 1000, most % 1000);
    format("counter", "%u", 0u);
    format("counter of", "%u/%u", 12u, 255u);
    format("counter largest", "%u/%u", 65535u, 4294967295u);
    format("lesson key", "ALPH%d", 6);
    format("lesson key kana", "KANA%d", 1);
    format("progress", "%lu回  最高 秒間%lu.%03luキー  最近%lu回の平均 秒間%lu.%03luキー", DWORD(12), DWORD(4),
           DWORD(56), DWORD(10), DWORD(3), DWORD(210));
    format("stamp", "%04d-%02d-%02dT%02d:%02d:%02d", 2026, 12, 20, 9, 5, 0);
    format("stamp wide", "%04d-%02d-%02dT%02d:%02d:%02d", 12345, 123, 1, 0, 0, 0);
    format("skipped", "%d文字中", 26);
    format("result", "%d文字 約%lu.%03lu秒 でした! (秒間 約%lu.%03luキー)", 20, DWORD(10), DWORD(500), DWORD(1),
           DWORD(904));
    format("result largest", "%d文字 約%lu.%03lu秒 でした! (秒間 約%lu.%03luキー)", 65535, most / 1000, most % 1000,
           most / 1000, most % 1000);
    format("misses", "%d文字間違えました(正答率%d.%02d%%)", 1, 95, 23);
    format("misses whole", "%d文字間違えました(正答率%d.%02d%%)", 0, 100, 0);
    format("negative", "%d %d", -1, int(0x80000000u));
    format("text with 5C", "%s", "ソ表\\");
}

// An output longer than the 1024-byte buffer that wsprintfA fills at most: the count, and where the NUL went.
void longFormat() {
    char buffer[1100];
    std::memset(buffer, '#', sizeof buffer);
    const int count = wsprintfA(buffer, "%s", std::string(1050, 'z').c_str());
    const void* end = std::memchr(buffer, '\0', sizeof buffer);
    std::printf("wsprintf long text: %d, NUL after %d bytes\n", count,
                end ? int(static_cast<const char*>(end) - buffer) : -1);
}

}  // namespace

int main() {
    char current[1024];
    const DWORD length = GetCurrentDirectoryA(sizeof current, current);
    if (length == 0 || length >= sizeof current) return 1;
    directory.assign(current, length);
    profileCases();
    conversionCases();
    formatCases();
    longFormat();
    return 0;
}

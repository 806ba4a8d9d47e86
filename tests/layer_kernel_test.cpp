// The KERNEL32 and USER32 services of our layer: wsprintfA, code page 932
// helpers, the current directory, the heap and files.

#include "platform/headless/headless.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Keeps the text and the return value of one call together, so that a row can check both without
// formatting twice.
struct Formatted {
    std::string text;
    int count;
};

// The arguments go through a C variadic call, which converts nothing to suit the pattern. Each
// caller must therefore pass the type its pattern names, which is why the rows cast their %lu
// values to DWORD.
template <typename... Args>
Formatted format(const char* pattern, Args... args) {
    // Larger than the 1024 bytes, NUL included, that wsprintfA may fill.
    char buffer[1100];
    const int count = wsprintfA(buffer, pattern, args...);
    // The text is copied up to its first NUL, independently of count, so a wrong count shows up as
    // its own failure.
    return {buffer, count};
}

struct FormatRow {
    const char* name;
    Formatted actual;
    const char* expected;
};

TEST(layer_wsprintf, FormatsAsWindows) {
    // The format calls run while this array is built, before the loop sets a trace. Some values
    // worked out: 65537 is 0x10001, so its low 16 bits are 1; -5 in "%03d" takes one place for the
    // sign and one for the digit, leaving one zero between them.
    const FormatRow rows[] = {
        {"signed", format("%d", 42), "42"},
        {"negative", format("%d", -42), "-42"},
        {"unsigned maximum", format("%u", 4294967295u), "4294967295"},
        {"unsigned long", format("%lu", static_cast<DWORD>(123456)), "123456"},
        {"width 2 pads with blanks", format("%2lu", static_cast<DWORD>(5)), " 5"},
        {"width never cuts", format("%2lu", static_cast<DWORD>(123)), "123"},
        {"zero padding", format("%03lu", static_cast<DWORD>(7)), "007"},
        {"zero padding of a longer number", format("%03lu", static_cast<DWORD>(1234)), "1234"},
        {"width 3", format("%3lu", static_cast<DWORD>(7)), "  7"},
        {"two digits", format("%02d", 5), "05"},
        {"zero padding goes after the sign", format("%03d", -5), "-05"},
        {"left aligned", format("%-4d|", 7), "7   |"},
        {"left alignment beats zero padding", format("%-04d|", 7), "7   |"},
        {"percent sign", format("100%%"), "100%"},
        {"string", format("%s", "abc"), "abc"},
        {"null string", format("%s", static_cast<const char*>(nullptr)), "(null)"},
        {"string width", format("%5s|", "ab"), "   ab|"},
        {"string left aligned", format("%-5s|", "ab"), "ab   |"},
        {"short takes the low 16 bits", format("%hd", 65537), "1"},
        {"hexadecimal", format("%x %X", 255u, 255u), "ff FF"},
        {"character", format("%c", 'A'), "A"},
        {"hall-of-fame line", format("%d.%s%s", 1, "title", "name"), "1.titlename"},
        {"seconds with thousandths", format("%s %lu.%03lu", "さっきの結果", static_cast<DWORD>(3), static_cast<DWORD>(45)),
         "さっきの結果 3.045"},
        {"miss line", format("%d文字間違えました(正答率%d.%02d%%)", 3, 97, 5), "3文字間違えました(正答率97.05%)"},
        {"speed line", format("秒間 %2lu.%03luキー 全%3luキー", static_cast<DWORD>(2), static_cast<DWORD>(50), static_cast<DWORD>(26)),
         "秒間  2.050キー 全 26キー"},
    };
    for (const FormatRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.actual.text, row.expected);
        // The count leaves out the NUL and is in bytes, so a Japanese character adds more than one
        // to it.
        EXPECT_EQ(row.actual.count, static_cast<int>(std::strlen(row.expected)));
    }
}

TEST(layer_wsprintf, StopsAt1023CharactersAndTheNul) {
    // Far beyond the limit: of the 1023 characters kept, two are "ab" and 1021 come from here.
    const std::string longText(2000, 'x');
    char buffer[1100];
    // The filler makes a byte written past the end visible.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(wsprintfA(buffer, "ab%s", longText.c_str()), 1023);
    // A length of 1023 puts the NUL at index 1023, so index 1024 is the first byte that must still
    // hold the filler.
    EXPECT_EQ(std::strlen(buffer), 1023u);
    EXPECT_EQ(buffer[1024], '#');
}

TEST(layer_cp932, LeadBytes) {
    struct Row {
        BYTE byte;
        bool lead;
    };
    // The values sit on both sides of each edge of the two lead byte ranges, 0x81 to 0x9F and 0xE0
    // to 0xFC. 0xA1 and 0xDF bound the half-width kana, which are single bytes.
    const Row rows[] = {{0x41, false}, {0x5C, false}, {0x80, false}, {0x81, true}, {0x83, true}, {0x9F, true},
                        {0xA0, false}, {0xA1, false}, {0xDF, false}, {0xE0, true}, {0xFC, true}, {0xFD, false}};
    // A BOOL may be any nonzero value, hence the comparison with FALSE. The byte is printed as an
    // int because it would otherwise appear as a character.
    for (const Row& row : rows) EXPECT_EQ(IsDBCSLeadByte(row.byte) != FALSE, row.lead) << std::hex << int(row.byte);
}

TEST(layer_cp932, SoFollowedByABackslashIsTwoCharacters) {
    // 0x5C is the second byte of "ソ", not a separator.
    const char* text = "ソ\\";
    int characters = 0;
    // With the bytes 0x83 0x5C 0x5C, i goes 0, 2, 3: the lead byte takes its second byte along,
    // and the real backslash counts alone. The step of 2 relies on each lead byte having a second
    // byte; otherwise it would jump over the NUL. The cast keeps bytes above 0x7F from turning
    // negative where char is signed.
    for (int i = 0; text[i] != '\0'; i += IsDBCSLeadByte(static_cast<BYTE>(text[i])) ? 2 : 1) ++characters;
    EXPECT_EQ(characters, 2);
    EXPECT_EQ(lstrlenA(text), 3);
    EXPECT_EQ(lstrlenA(nullptr), 0);
}

TEST(layer_current_directory, AnswersLikeWindows) {
    const std::string cwd = std::filesystem::current_path().string();
    const DWORD length = static_cast<DWORD>(cwd.size());
    // Eight bytes more than the path, so that the later comparison of the whole buffer also covers
    // what lies beyond the size passed in.
    std::string buffer(length + 8, '#');

    // The two outcomes count differently: success returns the length without the NUL, a buffer too
    // small returns the size with it. A result below the size passed in therefore means that the
    // path was written.
    EXPECT_EQ(GetCurrentDirectoryA(length + 1, buffer.data()), length) << "fits with its NUL";
    EXPECT_STREQ(buffer.c_str(), cwd.c_str());

    // The successful call has written the path here, so the filler must be restored before
    // checking that nothing is written.
    std::fill(buffer.begin(), buffer.end(), '#');
    EXPECT_EQ(GetCurrentDirectoryA(length, buffer.data()), length + 1) << "one byte short: the size needed";
    EXPECT_EQ(buffer, std::string(length + 8, '#')) << "a buffer too small is left untouched";
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), length + 1);
}

TEST(layer_heap, AllocatesAndReportsFailure) {
    HANDLE heap = GetProcessHeap();
    ASSERT_NE(heap, nullptr);
    char* block = static_cast<char*>(HeapAlloc(heap, 0, 64));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, 64);
    EXPECT_TRUE(HeapFree(heap, 0, block));
    // No allocator can satisfy half the address space, so this reaches the failure path, which
    // must answer with null.
    EXPECT_EQ(HeapAlloc(heap, 0, SIZE_MAX / 2), nullptr);
}

TEST(layer_tick_count, IsTheDriverClock) {
    headless::setTime(123456);
    EXPECT_EQ(GetTickCount(), 123456u);
    headless::advance(100);
    EXPECT_EQ(GetTickCount(), 123556u);
}

TEST(layer_local_time, IsTheDriverWallClock) {
    SYSTEMTIME time{};
    GetLocalTime(&time);
    // Must come before setLocalTime, as it expects the clock still to be at the driver's starting
    // time.
    EXPECT_EQ(time.wYear, headless::kStartLocalTime.wYear);
    // SYSTEMTIME has the day of the week between month and day: this is Friday (5), 1 January
    // 2027, 00:00:01.
    headless::setLocalTime(SYSTEMTIME{2027, 1, 5, 1, 0, 0, 1, 0});
    GetLocalTime(&time);
    EXPECT_EQ(time.wYear, 2027);
    EXPECT_EQ(time.wDayOfWeek, 5);
    EXPECT_EQ(time.wSecond, 1);
}

// Win32 error codes the file tests expect.
constexpr DWORD kFileNotFound = 2;
// Left by a CREATE_NEW that was refused, whereas the next code accompanies an open that succeeded.
constexpr DWORD kFileExists = 80;
constexpr DWORD kAlreadyExists = 183;

// Gives each test a new directory of its own, so fixed names such as "f" or "log" cannot collide
// between tests.
class LayerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the pattern must be a writable string, and it
        // holds the real name only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "tavi-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string path(const char* name) const { return directory_ + "/" + name; }
    static void writeText(const std::string& file, const std::string& text) {
        // The temporary stream is destroyed at the end of the statement, so the bytes are written
        // and the file is closed before the caller opens it through the layer.
        std::ofstream(file, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string readText(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    // Failure is INVALID_HANDLE_VALUE, not null, so tests compare with that. The caller closes the
    // handle.
    static HANDLE open(const std::string& file, DWORD access, DWORD disposition) {
        return CreateFileA(file.c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    std::string directory_;
};

using layer_files = LayerFiles;  // ctest picks the layer's tests by the prefix layer_

TEST_F(layer_files, CreateWriteSeekRead) {
    HANDLE file = open(path("a.bin"), GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "hello world", 11, &written, nullptr));
    EXPECT_EQ(written, 11u);

    // The write left the position at 11, the end; without this seek the read would find nothing.
    EXPECT_EQ(SetFilePointer(file, 6, nullptr, FILE_BEGIN), 6u);
    char buffer[16] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(file, buffer, 5, &read, nullptr));
    EXPECT_EQ(read, 5u);
    // Only five bytes were read; the NUL comes from the zeroed buffer.
    EXPECT_STREQ(buffer, "world");

    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr)) << "end of file is no error";
    EXPECT_EQ(read, 0u);
    // The file has 11 bytes, so 11 - 5 = 6, and the next move goes from there to 6 - 2 = 4.
    EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 6u);
    EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_CURRENT), 4u);
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr)) << "a read asking more than is there";
    // From position 4, 7 of the 11 bytes remain. The string is built from the count because the
    // read adds no NUL.
    EXPECT_EQ(std::string(buffer, read), "o world");
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_TRUE(CloseHandle(file));

    EXPECT_EQ(readText(path("a.bin")), "hello world");
    EXPECT_FALSE(CloseHandle(file)) << "a closed handle is dead";
    EXPECT_FALSE(ReadFile(file, buffer, 1, &read, nullptr));
}

TEST_F(layer_files, DispositionsAndErrors) {
    EXPECT_EQ(open(path("missing"), GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), kFileNotFound);

    writeText(path("old"), "0123456789");
    EXPECT_EQ(open(path("old"), GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
    // Read straight after the failed call, since a later call may replace the error.
    EXPECT_EQ(GetLastError(), kFileExists);
    EXPECT_EQ(readText(path("old")), "0123456789") << "a refused CREATE_NEW leaves the file alone";

    HANDLE file = open(path("old"), GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), kAlreadyExists) << "CREATE_ALWAYS tells that the file was there";
    CloseHandle(file);
    EXPECT_EQ(readText(path("old")), "") << "CREATE_ALWAYS truncates";

    EXPECT_EQ(open(directory_, GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE) << "a directory is no file";
}

TEST_F(layer_files, OpenAlwaysKeepsTheFileAndFlushes) {
    HANDLE file = open(path("log"), GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // A successful open sets the last error too: 0 here tells a new file from one that was already
    // there.
    EXPECT_EQ(GetLastError(), 0u) << "a file made anew";
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "one\n", 4, &written, nullptr));
    EXPECT_TRUE(FlushFileBuffers(file));
    CloseHandle(file);

    file = open(path("log"), GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), kAlreadyExists) << "OPEN_ALWAYS tells that the file was there";
    // The reopened file starts at position 0, so without this move to the end "two" would
    // overwrite "one".
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_END), 4u) << "and keeps its bytes";
    ASSERT_TRUE(WriteFile(file, "two\n", 4, &written, nullptr));
    CloseHandle(file);
    EXPECT_EQ(readText(path("log")), "one\ntwo\n");
    EXPECT_FALSE(FlushFileBuffers(file)) << "a closed handle is dead";
}

TEST_F(layer_files, AccessIsHonoured) {
    writeText(path("f"), "abc");
    char buffer[4];
    DWORD count = 0;
    HANDLE readOnly = open(path("f"), GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteFile(readOnly, "x", 1, &count, nullptr));
    CloseHandle(readOnly);

    HANDLE writeOnly = open(path("f"), GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(writeOnly, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ReadFile(writeOnly, buffer, 1, &count, nullptr));
    CloseHandle(writeOnly);
    EXPECT_EQ(readText(path("f")), "abc");
}

TEST_F(layer_files, HandlesAreNotInherited) {
    HANDLE file = open(path("f"), GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The links under /proc/self/fd name the resolved path, so the comparison needs it too if the
    // temporary directory is reached through a symbolic link.
    const std::string target = std::filesystem::canonical(path("f")).string();
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // With the error_code form, an entry that cannot be read gives an empty path and is passed
        // over instead of throwing.
        if (std::filesystem::read_symlink(entry.path(), error).string() != target) continue;
        ++found;
        // Each entry is named after its descriptor number.
        const int fd = std::stoi(entry.path().filename().string());
        EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    }
    // Without this the test would also pass if the loop matched no descriptor at all.
    EXPECT_EQ(found, 1);
    CloseHandle(file);
}

TEST_F(layer_files, MoveReplacesOrRefuses) {
    writeText(path("new"), "new content");
    writeText(path("target"), "old content");
    EXPECT_FALSE(MoveFileExA(path("new").c_str(), path("target").c_str(), 0)) << "no replacing without the flag";
    EXPECT_EQ(readText(path("target")), "old content");
    // A refused move must leave both files in place, and the next call needs the source again.
    EXPECT_TRUE(std::filesystem::exists(path("new")));

    EXPECT_TRUE(MoveFileExA(path("new").c_str(), path("target").c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(readText(path("target")), "new content");
    EXPECT_FALSE(std::filesystem::exists(path("new")));

    EXPECT_TRUE(MoveFileExA(path("target").c_str(), path("fresh").c_str(), 0)) << "to a free name";
    EXPECT_EQ(readText(path("fresh")), "new content");

    EXPECT_TRUE(DeleteFileA(path("fresh").c_str()));
    EXPECT_FALSE(std::filesystem::exists(path("fresh")));
    // Deleting the same name twice shows that a missing file is reported as an error, not as
    // success.
    EXPECT_FALSE(DeleteFileA(path("fresh").c_str()));
    EXPECT_EQ(GetLastError(), kFileNotFound);
}

}  // namespace

// The paths of TAVI.INI and TAVI.ARE derived from the current directory.
#include "finish_run.h"

#include "records/record_file.h"

#include <filesystem>
#include <string>

namespace {

struct PathCase {
    const char* name;
    std::string directory;
    std::string settingsPath;
    std::string recordPath;
};

std::string longDirectory() { return "E:\\" + std::string(300, 'x'); }

const PathCase kPathCases[] = {
    {"RootKeepsItsBackslash", "C:\\", "C:\\TAVI.INI", "C:\\TAVI.ARE"},
    {"PlainDirectoryGetsForwardSlash", "D:\\Typing", "D:\\Typing/TAVI.INI", "D:\\Typing/TAVI.ARE"},
    {"TrailingBackslashIsKept", "D:\\Typing\\", "D:\\Typing\\TAVI.INI", "D:\\Typing\\TAVI.ARE"},
    // ソ is 83 5C: its second byte is no separator.
    {"DoubleByteEndingIn5CGetsForwardSlash", "D:\\ソ", "D:\\ソ/TAVI.INI", "D:\\ソ/TAVI.ARE"},
    // 表 is 95 5C; the backslash after it follows a trail byte, so it is a separator.
    {"BackslashAfterDoubleByteCharacter", "D:\\表\\", "D:\\表\\TAVI.INI", "D:\\表\\TAVI.ARE"},
    {"LongerThanMaxPath", longDirectory(), longDirectory() + "/TAVI.INI", longDirectory() + "/TAVI.ARE"},
};

void PrintTo(const PathCase& row, std::ostream* out) { *out << row.name; }

class PathDerivation : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathDerivation, BothPathsFillTheBlockExactly) {
    const PathCase& row = GetParam();
    DWORD length = DWORD(row.directory.size());
    DWORD size = pathSize(row.directory.data(), length);
    // A guard byte behind the block shows that nothing is written past its end.
    std::string block(2 * size + 1, '#');
    writePaths(block.data(), row.directory.data(), length);
    EXPECT_EQ(size, row.settingsPath.size() + 1);
    EXPECT_EQ(std::string(block.data()), row.settingsPath);
    EXPECT_EQ(std::string(block.data() + size), row.recordPath);
    EXPECT_EQ(block[2 * size - 1], '\0');
    EXPECT_EQ(block[2 * size], '#');
}

INSTANTIATE_TEST_SUITE_P(Directories, PathDerivation, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CurrentDirectoryPaths : public ProgramTest {};

// A real current directory longer than MAX_PATH, as GetCurrentDirectoryA reports it.
TEST_F(CurrentDirectoryPaths, LongCurrentDirectoryGivesFullPaths) {
    std::filesystem::path deep = directory();
    while (deep.string().size() <= 300) deep /= std::string(60, 'd');
    std::filesystem::create_directories(deep);
    std::filesystem::current_path(deep);
    std::string expected = std::filesystem::current_path().string();

    ASSERT_TRUE(derivePaths());

    EXPECT_EQ(std::string(app.settingsPath), expected + "/TAVI.INI");
    EXPECT_EQ(std::string(app.recordPath), expected + "/TAVI.ARE");
    EXPECT_EQ(app.settingsPath, app.pathBlock);
}

// Every file beside TAVI.INI is named at the length it needs: a run entered in a folder longer than
// MAX_PATH is saved there, and a second start in the folder reads it back.
TEST_F(CurrentDirectoryPaths, RecordsSurviveInALongFolder) {
    std::filesystem::path deep = directory();
    while (deep.string().size() <= 300) deep /= std::string(60, 'd');
    std::filesystem::create_directories(deep);
    std::filesystem::current_path(deep);
    start();
    answerName("LONG");
    typeTimed(kAlphabetText, 100);
    ASSERT_TRUE(app.recordsChanged);
    PostMessageA(app.mainWindow, WM_CLOSE, 0, 0);
    headless::pump();
    for (const headless::MessageBoxCall& box : headless::messageBoxes()) ADD_FAILURE() << box.text;
    EXPECT_TRUE(std::filesystem::exists(deep / "TAVI.ARE"));
    EXPECT_TRUE(std::filesystem::exists(deep / "TAVI.KEY"));
    hallOfFame = HallOfFame{};
    loadRecords();
    EXPECT_STREQ(hallOfFame.atoz[0].name, "LONG");
}

}  // namespace

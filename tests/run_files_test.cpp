// What a finished run adds to TAVI.KEY and TAVI.HIS: a key file that cannot be read is never
// replaced and a damaged one is kept aside; only regular files are read or written, the history
// in bounded time; a failed or cut-short write is told, leaves no half line and is made up later;
// and a save that waits for another trainer's lock gives up after a few seconds with the window
// alive.
#include "finish_run.h"
#include "held_lock.h"
#include "screen_commands.h"

#include "drill/commands.h"
#include "progress/history_file.h"
#include "progress/key_figures.h"
#include "progress/key_file.h"
#include "resources/resource_ids.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr char kKeyFileFailed[] = "苦手なキーの記録を保存できません";
constexpr char kHistoryFailed[] = "上達の記録を保存できません";

const KeyFigure& figureOf(char ch) { return keyTotals.keys[drawnKeyIndexOfVk(LOBYTE(VkKeyScanA(ch)))]; }

class RunFiles : public ProgramTest {
protected:
    fs::path keyFile() const { return directory() / "TAVI.KEY"; }
    fs::path historyFile() const { return directory() / "TAVI.HIS"; }
    std::string recordPath() const { return (directory() / "TAVI.ARE").string(); }

    // The lesson "1" typed to its end: one stroke of the key 1, no place offered after the first.
    static void finishOneKey() {
        useLesson("1");
        typeText("1");
        ASSERT_EQ(screen.mode, Result);
        pressKey(VK_RETURN);
    }
    // The strokes of the key 1 the key file holds, as a start reads them.
    static DWORD strokesOnDisk() {
        keyTotals = KeyFigures{};
        loadKeyFigures();
        return figureOf('1').expected;
    }
    static int boxesSaying(const char* text) {
        int n = 0;
        for (const headless::MessageBoxCall& box : headless::messageBoxes()) n += box.text == text;
        return n;
    }
    std::vector<std::string> historyLines() const {
        std::vector<std::string> lines;
        std::ifstream in(historyFile(), std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

struct Obstacle {
    const char* name;
    std::function<void(const fs::path& path)> make;
    std::function<bool(const fs::path& path)> stillThere;
};

const Obstacle kObstacles[] = {
    {"Folder", [](const fs::path& p) { fs::create_directory(p); }, [](const fs::path& p) { return fs::is_directory(p); }},
    {"Fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
     [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }},
    {"LinkToADevice", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
     [](const fs::path& p) { return fs::is_symlink(p) && fs::is_character_file("/dev/null"); }},
    {"Unreadable",
     [](const fs::path& p) {
         std::ofstream(p) << "kept";
         fs::permissions(p, fs::perms::none);
     },
     [](const fs::path& p) {
         fs::permissions(p, fs::perms::owner_read);
         return std::ifstream(p).rdbuf()->sgetc() == 'k';
     }},
};

void PrintTo(const Obstacle& row, std::ostream* out) { *out << row.name; }
std::string rowName(const ::testing::TestParamInfo<Obstacle>& info) { return info.param.name; }

class KeyFileObstacle : public RunFiles, public ::testing::WithParamInterface<Obstacle> {};

// A TAVI.KEY that is there but cannot be read as a file is never replaced: each finish's save
// fails and says so, the map keeps the strokes from memory, and once the file can be written
// the next finish writes them all.
TEST_P(KeyFileObstacle, IsNeverReplaced) {
    const Obstacle& kind = GetParam();
    if (std::string(kind.name) == "Unreadable" && geteuid() == 0) GTEST_SKIP() << "root reads it all the same";
    kind.make(keyFile());
    start();
    headless::clearLogs();
    finishOneKey();
    finishOneKey();
    EXPECT_EQ(boxesSaying(kKeyFileFailed), 2) << "every failed save is told";
    EXPECT_TRUE(kind.stillThere(keyFile()));
    EXPECT_EQ(figureOf('1').expected, 2u) << "kept in memory";
    fs::remove(keyFile());
    headless::clearLogs();
    finishOneKey();
    EXPECT_TRUE(headless::messageBoxes().empty());
    EXPECT_EQ(strokesOnDisk(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeyFileObstacle, ::testing::ValuesIn(kObstacles), rowName);

class LinkedKeyFile : public RunFiles, public ::testing::WithParamInterface<bool> {};

// A link is followed to a key file, or to an empty one, and its target replaced; a damaged
// target is kept aside beside it first, and that is told.
TEST_P(LinkedKeyFile, ReplacesOnlyAKeyFile) {
    const bool damaged = GetParam();
    const fs::path target = directory() / "figures";
    std::ofstream(target) << (damaged ? "not a key file" : "");
    fs::create_symlink(target, keyFile());
    start();
    headless::clearLogs();
    finishOneKey();
    ASSERT_TRUE(fs::is_symlink(keyFile()));
    EXPECT_EQ(strokesOnDisk(), 1u);
    EXPECT_EQ(fs::file_size(target), kKeyFileSize);
    EXPECT_EQ(fs::exists(directory() / "figures.bad"), damaged);
    EXPECT_EQ(headless::messageBoxes().size(), damaged ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, LinkedKeyFile, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Damaged" : "Empty"); });

// Another trainer holds the lock past the wait: the finish waits a few seconds of its clock,
// repainting meanwhile, then tells both failed files; the run is kept and goes out with the
// next finish once the lock is free.
TEST_F(RunFiles, LockHeldTooLongFailsTheSaveAndKeepsTheRun) {
    start();
    HeldLock other(recordPath());
    ASSERT_TRUE(other.held());
    int waits = 0;
    bool repainted = true;
    headless::onInputWait([&] {
        MSG paint;
        if (waits++ > 0) repainted = repainted && !PeekMessageA(&paint, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE);
        InvalidateRect(app.mainWindow, nullptr, FALSE);
    });
    const uint32_t before = headless::now();
    finishOneKey();
    headless::onInputWait(nullptr);
    EXPECT_GT(waits, 1);
    EXPECT_TRUE(repainted) << "a paint between two waits";
    EXPECT_GE(headless::now() - before, 1000u) << "waited at least a second";
    EXPECT_LE(headless::now() - before, 10000u) << "and at most a few";
    headless::clearLogs();
    finishOneKey();  // still held: told again for the key file; the history told once
    EXPECT_EQ(boxesSaying(kKeyFileFailed), 1);
    EXPECT_EQ(boxesSaying(kHistoryFailed), 0);
    EXPECT_FALSE(fs::exists(keyFile()));
    other.release();
    finishOneKey();
    EXPECT_EQ(strokesOnDisk(), 3u);
    EXPECT_EQ(historyLines().size(), 3u);
}

// A session end while the finish waits is acted on at once: it writes the run, and the finish
// then writes nothing twice.
TEST_F(RunFiles, SessionEndWhileWaitingSavesTheRunOnce) {
    start();
    HeldLock other(recordPath());
    headless::onInputWait([&] {
        if (!other.held()) return;
        other.release();
        SendMessageA(app.mainWindow, WM_ENDSESSION, TRUE, 0);
        EXPECT_EQ(strokesOnDisk(), 1u) << "saved by the session end";
    });
    finishOneKey();
    EXPECT_TRUE(headless::messageBoxes().empty());
    EXPECT_EQ(strokesOnDisk(), 1u);
    EXPECT_EQ(historyLines().size(), 1u);
}

const Obstacle kHistoryObstacles[] = {
    kObstacles[0],
    kObstacles[1],
    {"LinkToAnEndlessDevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     [](const fs::path& p) { return fs::is_symlink(p) && fs::is_character_file("/dev/zero"); }},
};

class HistoryObstacle : public RunFiles, public ::testing::WithParamInterface<Obstacle> {};

// TAVI.HIS as anything but a regular file: the progress screen opens at once with no runs, a
// finish tells that its line cannot be written, and what is there stays.
TEST_P(HistoryObstacle, IsNoHistory) {
    const Obstacle& kind = GetParam();
    kind.make(historyFile());
    start();
    chooseCommand(IDM_PROGRESS);
    for (const DrillHistory& runs : drillHistory) EXPECT_TRUE(runs.speeds.empty());
    pressKey(VK_RETURN);
    headless::clearLogs();
    finishOneKey();
    EXPECT_EQ(boxesSaying(kHistoryFailed), 1);
    EXPECT_TRUE(kind.stillThere(historyFile()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, HistoryObstacle, ::testing::ValuesIn(kHistoryObstacles), rowName);

// A history of 5 GB, nearly all of it a hole: only its last 8 MiB are read, so the opening costs
// what a history of 8 MiB costs, and the runs at its end are there.
TEST_F(RunFiles, GiantHistoryIsReadFromItsEnd) {
    const std::string early = "2026-01-01T08:00:00\tAZ\t26\t0\t0\t5000\t5200\r\n";
    const std::string late = "2026-12-01T08:00:00\tAZ\t26\t0\t0\t2600\t10000\r\n";
    {
        std::ofstream file(historyFile(), std::ios::binary);
        file << early;
    }
    fs::resize_file(historyFile(), 5ull << 30);
    std::ofstream(historyFile(), std::ios::binary | std::ios::app) << "\r\n" << late;
    start();
    chooseCommand(IDM_PROGRESS);
    EXPECT_EQ(drillHistory[0].speeds, std::vector<uint64_t>{10000});
}

struct ShortWrite {
    const char* name;
    size_t written;  // bytes of the line the disk takes
};

void PrintTo(const ShortWrite& row, std::ostream* out) { *out << row.name; }

constexpr char kOneKeyLine[] = "2026-12-20T14:05:09\tA1\t1\t0\t0\t0\t0\r\n";
constexpr size_t kOneKeyLineSize = sizeof kOneKeyLine - 1;

const ShortWrite kShortWrites[] = {
    {"Nothing", 0}, {"OneByte", 1}, {"MidLine", 20}, {"AllButCrLf", kOneKeyLineSize - 2}, {"AllButLf", kOneKeyLineSize - 1},
};

class FullDisk : public RunFiles, public ::testing::WithParamInterface<ShortWrite> {};

// The disk fills part-way through a history line (a file size limit stands in for it): the
// line is cut back off, so neither a fragment nor a second copy is written, the failure is told
// once, and the queued lines go out when the trainer closes.
TEST_P(FullDisk, LineIsWrittenWholeAndOnceLater) {
    const std::string old(1500, '\n');  // the key file stays below the limit
    writeFile("TAVI.HIS", old);
    std::signal(SIGXFSZ, SIG_IGN);
    start();
    headless::clearLogs();
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlim_t unlimited = limit.rlim_cur;
    limit.rlim_cur = rlim_t(old.size() + GetParam().written);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    finishOneKey();
    finishOneKey();
    limit.rlim_cur = unlimited;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_EQ(boxesSaying(kHistoryFailed), 1);
    EXPECT_EQ(fileContents("TAVI.HIS"), old) << "cut back to where the line began";
    SendMessageA(app.mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(fileContents("TAVI.HIS"), old + kOneKeyLine + kOneKeyLine);
}

INSTANTIATE_TEST_SUITE_P(Points, FullDisk, ::testing::ValuesIn(kShortWrites),
                         [](const auto& info) { return std::string(info.param.name); });

// The line is on disk at the finish, before the name dialog: a trainer killed at the save that
// follows the dialog has its run in the history all the same.
TEST_F(RunFiles, HistoryLineIsWrittenBeforeTheNameDialog) {
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        start();
        answerName("KILLED");
        // The key file's temporary file is the first made, the records' the second.
        headless::injectFileFault(headless::FileCall::Create, 2, headless::FileFault::Kill);
        typeTimed(kAlphabetText, 200);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), headless::kKilledExitCode);
    EXPECT_EQ(historyLines(), std::vector<std::string>{"2026-12-20T14:05:09\tAZ\t26\t0\t0\t5000\t5200\r"});
}

}  // namespace

// Saves of TAVI.ARE cut short, by a file call that fails or by the end of the process at
// one of them: the file stays the old one byte for byte, the next start reads it without a
// message, and a half-written temporary file left behind neither shows nor hinders the next save.
#include "program_fixture.h"
#include "records_snapshot.h"
#include "screen_commands.h"

#include "drill/commands.h"
#include "records/record_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using headless::FileCall;
using headless::FileFault;
using Bytes = std::vector<char>;

// The writes of a save: the header with the hall of fame, then the split-time section.
constexpr int kWritesOfASave = 2;
constexpr uint32_t kSaveTime = 0x12340042;  // the key byte of a save is the tick count's low byte

struct Fault {
    const char* name;
    FileCall call;
    int n;  // 0: nothing goes wrong
    FileFault fault;
};

const Fault kFaults[] = {
    {"FirstWriteFails", FileCall::Write, 1, FileFault::Fail},
    {"SecondWriteFails", FileCall::Write, 2, FileFault::Fail},
    {"CloseFails", FileCall::Close, 1, FileFault::Fail},
    {"RenameFails", FileCall::Move, 1, FileFault::Fail},
    {"KilledAtFirstWrite", FileCall::Write, 1, FileFault::Kill},
    {"KilledAtSecondWrite", FileCall::Write, 2, FileFault::Kill},
    {"KilledAtClose", FileCall::Close, 1, FileFault::Kill},
    {"KilledAtRename", FileCall::Move, 1, FileFault::Kill},
    {"NothingFails", FileCall::Write, 0, FileFault::Fail},
};

void PrintTo(const Fault& row, std::ostream* out) { *out << row.name; }

void putRecords(const char* name, DWORD ms) {
    putOneAtozRun(name, ms);
    app.recordsChanged = 1;
}

class InterruptedSave : public ProgramTest, public ::testing::WithParamInterface<Fault> {
protected:
    // A session of the program in a process of its own: start, the records, then closing saves
    // them. Gives the exit code: kKilledExitCode, or what the session reports when it ends.
    int saveInChild(const char* name, DWORD ms, const Fault& fault, const std::function<int()>& report) {
        fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            start();
            putRecords(name, ms);
            headless::clearLogs();
            if (fault.n > 0) headless::injectFileFault(fault.call, fault.n, fault.fault);
            closeWindow();
            _exit(report());
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    static void closeWindow() {
        headless::setTime(kSaveTime);
        PostMessageA(app.mainWindow, WM_CLOSE, 0, 0);
        headless::pump();
    }

    Bytes bytesOf(const std::filesystem::path& path) const {
        std::ifstream file(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), {});
    }

    // The temporary files in the folder: TAVI.ARE.<process>.<n>.new.
    std::vector<std::string> tempFiles() const {
        std::vector<std::string> found;
        for (const auto& item : std::filesystem::directory_iterator(directory()))
            if (item.path().extension() == ".new") found.push_back(item.path().filename().string());
        return found;
    }

    static bool drawnLineEndsWith(const std::string& name) {
        for (const headless::TextCall& call : backBufferTexts())
            if (call.text.ends_with(name)) return true;
        return false;
    }
};

TEST_P(InterruptedSave, LeavesTheOldFileForTheNextStart) {
    const Fault& fault = GetParam();
    const Fault none{"none", FileCall::Write, 0, FileFault::Fail};
    const std::filesystem::path records = directory() / "TAVI.ARE";

    const auto messages = [] { return int(headless::messageBoxes().size()); };
    ASSERT_EQ(saveInChild("OLD", 5000, none, messages), 0);
    const Bytes oldBytes = bytesOf(records);
    ASSERT_FALSE(oldBytes.empty());

    // The new records saved undisturbed over a copy: the bytes a complete save gives, OLD merged in.
    const std::filesystem::path reference = directory() / "reference";
    std::filesystem::create_directory(reference);
    std::filesystem::copy_file(records, reference / "TAVI.ARE");
    std::filesystem::current_path(reference);
    const auto writes = [] { return headless::fileCalls(FileCall::Write); };  // the program writes nothing else
    ASSERT_EQ(saveInChild("NEW", 4000, none, writes), kWritesOfASave) << "the rows of faults no longer cover a save";
    std::filesystem::current_path(directory());
    const Bytes newBytes = bytesOf(reference / "TAVI.ARE");
    ASSERT_NE(oldBytes, newBytes);

    const bool killed = fault.n > 0 && fault.fault == FileFault::Kill;
    const bool saved = fault.n == 0;
    // A failed save says so in one message; a killed one says nothing.
    EXPECT_EQ(saveInChild("NEW", 4000, fault, messages), killed ? headless::kKilledExitCode : saved ? 0 : 1);
    EXPECT_EQ(bytesOf(records), saved ? newBytes : oldBytes);
    const std::vector<std::string> leftOver = tempFiles();
    EXPECT_EQ(leftOver.size(), killed ? 1u : 0u) << "only a killed save leaves its temporary file";

    // The next start: the records on disk, no message, whatever the temporary file holds.
    start();
    EXPECT_TRUE(headless::messageBoxes().empty());
    EXPECT_STREQ(hallOfFame.atoz[0].name, saved ? "NEW" : "OLD");
    headless::clearLogs();
    chooseCommand(IDM_RECORDS_ATOZ);
    EXPECT_TRUE(drawnLineEndsWith(saved ? "NEW" : "OLD"));

    // And its save goes through over a leftover temporary file.
    putRecords("NEW", 4000);
    closeWindow();
    EXPECT_TRUE(headless::messageBoxes().empty());
    EXPECT_EQ(bytesOf(records), newBytes);
    EXPECT_EQ(tempFiles(), leftOver) << "a save removes no file but its own";
}

INSTANTIATE_TEST_SUITE_P(Faults, InterruptedSave, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

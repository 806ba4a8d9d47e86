// Saves that cannot lose records: made right after the name dialog, every failure told and
// tried again, never written through a link, and no start held up by something that is not
// a regular file.
#include "finish_run.h"
#include "records_fixture.h"
#include "held_lock.h"
#include "records_snapshot.h"

#include "app/settings_file.h"
#include "drill/finish.h"
#include "records/record_file.h"

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using headless::FileCall;
using headless::FileFault;
using Bytes = std::vector<char>;

Bytes bytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// The first A-Z name in the file at path, as a fresh start would load it.
std::string storedName(const fs::path& path) {
    const Records kept = currentRecords();
    char* previous = app.recordPath;
    std::string copy = path.string();
    app.recordPath = copy.data();
    forgetRecords();
    loadRecords();
    std::string name = hallOfFame.atoz[0].name;
    app.recordPath = previous;
    hallOfFame = kept.tables;
    std::memcpy(splitRows, kept.rows, sizeof splitRows);
    return name;
}

class SafeSave : public RecordsTest {
protected:
    fs::path temp() const { return path_ + ".new"; }

    static std::vector<std::string> names(const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& item : fs::directory_iterator(folder)) found.push_back(item.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
};

std::unique_ptr<HeldLock> otherTrainer;

struct Failure {
    const char* name;
    std::function<void(const std::string& records)> arrange;  // makes the next save fail
};

const Failure kFailures[] = {
    {"TemporaryFileCannotBeCreated", [](const std::string&) { headless::injectFileFault(FileCall::Create, 1, FileFault::Fail); }},
    {"DiskFull", [](const std::string&) { headless::injectFileFault(FileCall::Write, 1, FileFault::Fail); }},
    {"ReplaceFails", [](const std::string&) { headless::injectFileFault(FileCall::Move, 1, FileFault::Fail); }},
    // The save waits a few seconds, then gives up as any failed save does.
    {"LockHeldByAnotherTrainer", [](const std::string& records) { otherTrainer = std::make_unique<HeldLock>(records); }},
};

TEST_F(SafeSave, EveryFailureIsToldOnceAndTheNextSaveTriesAgain) {
    for (const Failure& failure : kFailures) {
        SCOPED_TRACE(failure.name);
        putOneAtozRun("OLD", 5000);
        saveRecords();
        const Bytes old = bytesOf(records());
        putOneAtozRun("NEW", 4000);
        failure.arrange(path_);
        headless::clearLogs();
        saveRecords();
        EXPECT_EQ(bytesOf(records()), old);
        EXPECT_STREQ(hallOfFame.atoz[0].name, "NEW") << "the records stay in memory";
        ASSERT_EQ(headless::messageBoxes().size(), 1u);
        const headless::MessageBoxCall& box = headless::messageBoxes()[0];
        EXPECT_EQ(box.owner, app.mainWindow);
        EXPECT_EQ(box.text, "歴代の記録を保存できません");
        EXPECT_EQ(box.caption, "タヴィ");
        EXPECT_EQ(box.type, UINT(MB_ICONERROR));

        otherTrainer.reset();
        headless::clearLogs();
        saveRecords();
        EXPECT_TRUE(headless::messageBoxes().empty());
        EXPECT_EQ(storedName(records()), "NEW");
        EXPECT_EQ(names(directory()), (std::vector<std::string>{"TAVI.ARE", "TAVI.ARE.lock"}))
            << "no temporary file stays";
    }
}

// Whatever already has a temporary file's name (another writer's file, a link, a folder, a
// file the old name scheme left) is passed over and left as it was, never written through.
TEST_F(SafeSave, TakenTemporaryNamesAreLeftAlone) {
    const fs::path victim = directory() / "victim";
    std::ofstream(victim) << "untouched";
    const std::string mine = path_ + "." + std::to_string(getpid());
    fs::create_symlink(victim, mine + ".0.new");
    fs::create_directory(mine + ".1.new");
    std::ofstream(mine + ".2.new") << "another writer's";
    std::ofstream(temp()) << "old scheme";
    const std::vector<std::string> before = names(directory());
    putOneAtozRun("NEW", 4000);
    headless::clearLogs();
    saveRecords();
    EXPECT_TRUE(headless::messageBoxes().empty());
    EXPECT_EQ(bytesOf(victim), Bytes({'u', 'n', 't', 'o', 'u', 'c', 'h', 'e', 'd'}));
    EXPECT_TRUE(fs::is_symlink(mine + ".0.new"));
    EXPECT_EQ(bytesOf(mine + ".2.new").size(), std::string("another writer's").size());
    EXPECT_FALSE(fs::is_symlink(records()));
    EXPECT_EQ(storedName(records()), "NEW");
    std::vector<std::string> after = before;
    after.push_back("TAVI.ARE");
    after.push_back("TAVI.ARE.lock");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(names(directory()), after);
}

// TAVI.ARE as a link: the file it points to gets the records, the link stays, and the
// temporary and lock files go beside the target.
TEST_F(SafeSave, LinkAsTheRecordFileKeepsTheLink) {
    for (bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "target exists" : "target missing");
        const fs::path shared = directory() / (targetExists ? "shared-a" : "shared-b");
        fs::create_directory(shared);
        const fs::path target = shared / "records.are";
        const fs::path home = directory() / (targetExists ? "home-a" : "home-b");
        fs::create_directory(home);
        const fs::path link = home / "TAVI.ARE";
        fs::create_symlink(target, link);
        std::string linkPath = link.string();
        app.recordPath = linkPath.data();
        if (targetExists) {
            putOneAtozRun("OLD", 5000);
            saveRecords();
        }
        putOneAtozRun("NEW", 4000);
        headless::clearLogs();
        saveRecords();
        EXPECT_TRUE(headless::messageBoxes().empty());
        ASSERT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), target);
        EXPECT_EQ(storedName(target), "NEW");
        EXPECT_EQ(names(home), std::vector<std::string>{"TAVI.ARE"});
        EXPECT_EQ(names(shared), (std::vector<std::string>{"records.are", "records.are.lock"}));
    }
}

struct NotAFile {
    const char* name;
    std::function<void(const fs::path& path)> make;
};

const NotAFile kNotFiles[] = {
    {"Fifo", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"Device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
    {"Directory", [](const fs::path& path) { fs::create_directory(path); }},
};

// Neither file is opened unless it is a regular file: the start never waits on a FIFO, and
// reads the records and settings as missing.
TEST_F(SafeSave, OnlyRegularFilesAreReadAtStart) {
    for (const NotAFile& kind : kNotFiles) {
        SCOPED_TRACE(kind.name);
        const fs::path folder = directory() / kind.name;
        fs::create_directory(folder);
        kind.make(folder / "TAVI.ARE");
        kind.make(folder / "TAVI.INI");
        fs::current_path(folder);
        ASSERT_TRUE(derivePaths());
        headless::clearLogs();
        loadRecords();
        EXPECT_TRUE(headless::messageBoxes().empty());
        EXPECT_EQ(hallOfFame.atoz[0].name[0], 0);
        EXPECT_EQ(SettingsFile(app.settingsPath).readInt("Mode", "Sound", 7), 7u);
        // Each folder derives its own paths; the block of the one before is the test's to free.
        HeapFree(GetProcessHeap(), 0, app.pathBlock);
        app.pathBlock = nullptr;
        fs::current_path(directory());
    }
}

class SaveAtEntry : public SafeSave {};

// The entry is on disk as soon as the name dialog closes, long before the window does.
TEST_F(SaveAtEntry, NameDialogSavesAtOnce) {
    start();
    answerName("SAVED");
    typeTimed(kAlphabetText, 200);
    EXPECT_TRUE(headless::messageBoxes().empty());
    EXPECT_EQ(storedName(records()), "SAVED");
}

// A save that fails at the entry is told, and the close saves what the entry added.
TEST_F(SaveAtEntry, FailedSaveAtTheEntryIsMadeUpAtClose) {
    start();
    answerName("LATER");
    // The key file's save before the name dialog replaces its file first.
    headless::injectFileFault(FileCall::Move, 2, FileFault::Fail);
    headless::clearLogs();
    typeTimed(kAlphabetText, 200);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "歴代の記録を保存できません");
    EXPECT_FALSE(fs::exists(records()));
    PostMessageA(app.mainWindow, WM_CLOSE, 0, 0);
    headless::pump();
    EXPECT_EQ(storedName(records()), "LATER");
}

}  // namespace

// A whole run of the program: an A-Z drill entered under a name, the result
// screen, closing; then a second start in the same directory finds the entry.
#include "finish_run.h"

#include "app/screen_mode.h"
#include "drill/commands.h"
#include "drill/finish.h"
#include "records/record_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

class WholeRun : public ProgramTest {
protected:
    static bool drawn(const std::string& text) {
        for (const headless::TextCall& call : headless::texts())
            if (call.text == text) return true;
        return false;
    }

    // The first session; its answer is the exit code of the process it runs in.
    int firstSession() {
        start();
        answerName("タヴィ");
        typeTimed(kAlphabetText, 200);
        if (screen.mode != Result) return fail("the result screen is not shown");
        if (!drawn(finish.currentRank->title) || !drawn(finish.resultLine) || !drawn("Enter を押してね"))
            return fail("the result screen's texts are not drawn");
        PostMessageA(app.mainWindow, WM_CLOSE, 0, 0);
        headless::pump();
        if (!std::filesystem::exists(directory() / "TAVI.ARE")) return fail("no record file after closing");
        return 0;
    }

    static int fail(const char* why) {
        fprintf(stderr, "first session: %s\n", why);
        return 1;
    }
};

TEST_F(WholeRun, EntrySurvivesARestart) {
    // The first session runs in a process of its own, so this one starts afresh, as a second start would.
    fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(firstSession());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_EQ(hallOfFame.atoz[0].name[0], 0) << "nothing carried over in memory";
    start();
    EXPECT_STREQ(hallOfFame.atoz[0].name, "タヴィ");
    EXPECT_EQ(hallOfFame.atoz[0].keyCount, 26);
    EXPECT_EQ(DWORD(hallOfFame.atoz[0].timeMs), 5000u);
    EXPECT_EQ(splitRows[0][24], 5000u);
    EXPECT_TRUE(app.graphAvailable);
    EXPECT_FALSE(GetMenuState(GetMenu(app.mainWindow), IDM_GRAPH, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(app.recordsChanged);
}

}  // namespace

// The time dialog, the per-key time limit and the time attack on the one timer.
#include "program_fixture.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "drill/commands.h"
#include "drill/drill_state.h"
#include "drill/time_limit.h"

#include <ostream>
#include <string>

namespace {

const char kNotANumber[] = "数字として認めることができそうに無い文字が混じっているおそれがあります";
const char kInvalid[] = "入力された値は無効です。0.1秒以下の指定は無視されます";

class TimeLimit : public ProgramTest {
protected:
    static bool timerRuns() { return emu::timerRunning(app.mainWindow, kDrillTimer); }
    static void confirm(WORD id, const char* seconds) {
        headless::scriptDialog({seconds, IDOK});
        chooseCommand(id);
    }
    static void cancel(WORD id) {
        headless::scriptDialog({"", IDCANCEL});
        chooseCommand(id);
    }
    // The key of the character in hand, whatever the drill.
    static void typeExpected() { typeText(std::string(1, drill.target[drill.position])); }
};

struct EntryRow {
    const char* name;
    const char* typed;
    DWORD ms;               // 0: refused
    const char* complaint;  // the message of a refused text
};

const EntryRow kEntries[] = {
    {"whole seconds", "1", 1000, nullptr},
    {"one decimal", "0.5", 500, nullptr},
    {"no integer part", ".5", 500, nullptr},
    {"second decimal dropped", "1.25", 1200, nullptr},
    {"zero decimal", "2.0", 2000, nullptr},
    {"largest that fits", "2147483", 2147483000u, nullptr},
    {"zero", "0", 0, kInvalid},
    {"zero with decimal", "0.0", 0, kInvalid},
    {"below a tenth", "0.05", 0, kInvalid},
    {"empty", "", 0, kInvalid},
    {"beyond 2^31 - 1 ms", "2147484", 0, kInvalid},
    {"beyond 32-bit ms", "4294968", 0, kInvalid},
    {"point without digit", "1.", 0, kNotANumber},
    {"lone point", ".", 0, kNotANumber},
    {"leading blank", " 1", 0, kNotANumber},
    {"minus sign", "-1", 0, kNotANumber},
    {"comma", "1,5", 0, kNotANumber},
    {"trailing letter", "1.5x", 0, kNotANumber},
    {"eighth character read", "1234567.", 0, kNotANumber},
};

// A refused text keeps the dialog open: the second answer, 3 s, is then taken.
TEST_F(TimeLimit, TimeEntry) {
    start();
    for (const EntryRow& row : kEntries) {
        SCOPED_TRACE(row.name);
        headless::clearLogs();
        headless::scriptDialog({row.typed, IDOK});
        if (row.complaint) headless::scriptDialog({"3", IDOK});
        chooseCommand(IDM_KEY_LIMIT);
        ASSERT_EQ(headless::dialogs().size(), 1u);
        const headless::DialogCall& dialog = headless::dialogs()[0];
        EXPECT_EQ(dialog.templateId, 104);
        EXPECT_EQ(dialog.owner, app.mainWindow);
        EXPECT_EQ(dialog.caption, "タイマーの設定");
        EXPECT_EQ(dialog.editLimit, kTimeEditLimit);
        if (row.complaint) {
            ASSERT_EQ(headless::messageBoxes().size(), 1u);
            const headless::MessageBoxCall& box = headless::messageBoxes()[0];
            EXPECT_EQ(box.text, row.complaint);
            EXPECT_EQ(box.caption, "タヴィ");
            EXPECT_NE(box.owner, app.mainWindow);  // the dialog owns it
            EXPECT_NE(box.owner, nullptr);
            EXPECT_EQ(drill.keyLimit, 3000u);
        } else {
            EXPECT_TRUE(headless::messageBoxes().empty());
            EXPECT_EQ(drill.keyLimit, row.ms);
        }
        EXPECT_TRUE(drill.keyLimitOn);
    }
}

enum class Setup { Fresh, LimitArmed, LimitRunning, AttackArmed, AttackRunning };
enum class Operation { ConfirmLimit, CancelLimit, ConfirmAttack, CancelAttack };

struct StateRow {
    const char* name;
    Setup setup;
    Operation operation;
    TimerState state;
    bool timerRunning;
    bool limitOn;  // also the check mark of タイマー(&T)
    DrillMode mode;
};

const StateRow kStates[] = {
    {"LimitConfirmedFromOff", Setup::Fresh, Operation::ConfirmLimit, Armed, false, true, AtoZ},
    {"LimitConfirmedFromArmed", Setup::LimitArmed, Operation::ConfirmLimit, Armed, false, true, AtoZ},
    {"LimitConfirmedFromRunning", Setup::LimitRunning, Operation::ConfirmLimit, Running, true, true, AtoZ},
    {"LimitCancelledFromOff", Setup::Fresh, Operation::CancelLimit, Off, false, false, AtoZ},
    {"LimitCancelledFromArmed", Setup::LimitArmed, Operation::CancelLimit, Off, false, false, AtoZ},
    {"LimitCancelledFromRunning", Setup::LimitRunning, Operation::CancelLimit, Off, false, false, AtoZ},
    {"AttackConfirmedFromOff", Setup::Fresh, Operation::ConfirmAttack, Armed, false, false, TimeAttack},
    {"AttackConfirmedFromRunning", Setup::LimitRunning, Operation::ConfirmAttack, Armed, false, true, TimeAttack},
    {"AttackCancelledFromOff", Setup::Fresh, Operation::CancelAttack, Off, false, false, AtoZ},
    {"AttackCancelledFromArmed", Setup::LimitArmed, Operation::CancelAttack, Armed, false, true, AtoZ},
    {"AttackCancelledFromRunning", Setup::LimitRunning, Operation::CancelAttack, Armed, false, true, AtoZ},
    // The time attack keeps its ticks when the per-key limit is switched off.
    {"LimitCancelledInArmedAttack", Setup::AttackArmed, Operation::CancelLimit, Armed, false, false, TimeAttack},
    {"LimitCancelledInRunningAttack", Setup::AttackRunning, Operation::CancelLimit, Running, true, false,
     TimeAttack},
    // The mark follows the per-key limit, also while the attack holds the timer.
    {"LimitConfirmedInRunningAttack", Setup::AttackRunning, Operation::ConfirmLimit, Running, true, true,
     TimeAttack},
};

void PrintTo(const StateRow& row, std::ostream* out) { *out << row.name; }

class TimerStates : public TimeLimit, public ::testing::WithParamInterface<StateRow> {};

TEST_P(TimerStates, AfterTheDialog) {
    const StateRow& row = GetParam();
    start();
    switch (row.setup) {
    case Setup::Fresh: break;
    case Setup::LimitArmed: confirm(IDM_KEY_LIMIT, "5"); break;
    case Setup::LimitRunning:
        confirm(IDM_KEY_LIMIT, "5");
        typeExpected();
        break;
    case Setup::AttackArmed: confirm(IDM_TIME_ATTACK, "60"); break;
    case Setup::AttackRunning:
        confirm(IDM_TIME_ATTACK, "60");
        typeExpected();
        break;
    }
    const SHORT typed = drill.keysTyped;
    const bool attackCommand = row.operation == Operation::ConfirmAttack || row.operation == Operation::CancelAttack;
    switch (row.operation) {
    case Operation::ConfirmLimit: confirm(IDM_KEY_LIMIT, "2"); break;
    case Operation::CancelLimit: cancel(IDM_KEY_LIMIT); break;
    case Operation::ConfirmAttack: confirm(IDM_TIME_ATTACK, "30"); break;
    case Operation::CancelAttack: cancel(IDM_TIME_ATTACK); break;
    }
    EXPECT_EQ(drill.timerState, row.state);
    EXPECT_EQ(timerRuns(), row.timerRunning);
    EXPECT_EQ(bool(drill.keyLimitOn), row.limitOn);
    EXPECT_EQ(menuChecked(IDM_KEY_LIMIT), row.limitOn);
    EXPECT_EQ(drill.mode, row.mode);
    EXPECT_EQ(screen.mode, Drill);
    EXPECT_EQ(drill.keysTyped, attackCommand ? 0 : typed);  // only the attack command restarts the drill
    if (row.timerRunning && row.operation == Operation::ConfirmLimit) {
        EXPECT_EQ(drill.keyDeadline, headless::now() + 2000);  // the character in hand gets the new limit
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TimerStates, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<StateRow>& info) { return info.param.name; });

TEST_F(TimeLimit, ConfirmedAttackShowsALetterAndCountsDownFromTheFirstKey) {
    start();
    confirm(IDM_TIME_ATTACK, "10");
    EXPECT_GE(drill.target[0], 'A');
    EXPECT_LE(drill.target[0], 'Z');
    EXPECT_TRUE(menuChecked(IDM_TIME_ATTACK));
    EXPECT_FALSE(menuChecked(IDM_ATOZ));
    EXPECT_EQ(drill.attackTotal, 10000u);
    EXPECT_FALSE(timerRuns());
    typeExpected();
    EXPECT_TRUE(timerRuns());
    EXPECT_EQ(drill.attackDeadline, drill.startTime + 10000);
}

// A drill suspended by a screen gets its timer back only with the drill screen.
TEST_F(TimeLimit, LimitSetOnAnotherScreenWaitsForTheDrillScreen) {
    start();
    confirm(IDM_KEY_LIMIT, "5");
    typeText("A");
    chooseCommand(IDM_RECORDS_ATOZ);
    confirm(IDM_KEY_LIMIT, "2");
    EXPECT_EQ(screen.mode, RecordsAtoZ);
    EXPECT_EQ(drill.timerState, Running);
    EXPECT_FALSE(timerRuns());
    headless::keyDown(VK_RETURN, nullptr);
    headless::keyUp(VK_RETURN);
    headless::pump();
    EXPECT_EQ(screen.mode, Drill);
    EXPECT_TRUE(timerRuns());
    EXPECT_EQ(drill.keyDeadline, headless::now() + 2000);
}

TEST_F(TimeLimit, AtMostOneSkipPerTick) {
    start();
    confirm(IDM_KEY_LIMIT, "1");
    typeText("A");
    ASSERT_EQ(drill.timerState, Running);
    headless::advance(5000);  // five limits pass without a key
    headless::pump();
    EXPECT_EQ(drill.skips, 1);
    EXPECT_EQ(drill.position, 2);
    headless::pump();
    EXPECT_EQ(drill.skips, 1);  // the next deadline counts from the tick that skipped
    headless::advance(1100);
    headless::pump();
    EXPECT_EQ(drill.skips, 2);
    EXPECT_EQ(drill.keysTyped, 1);
}

// The deadlines of the largest time still lie ahead after a tick, as their wrap-safe comparison needs.
TEST_F(TimeLimit, LargestTimeNeitherSkipsNorEndsAtTheFirstTick) {
    start();
    confirm(IDM_KEY_LIMIT, "2147483");
    typeText("A");
    headless::advance(1000);
    headless::pump();
    EXPECT_EQ(drill.skips, 0);
    EXPECT_EQ(drill.position, 1);

    confirm(IDM_TIME_ATTACK, "2147483");
    typeExpected();
    headless::advance(1000);
    headless::pump();
    EXPECT_EQ(screen.mode, Drill);
    EXPECT_EQ(drill.keysTyped, 1);
}

TEST_F(TimeLimit, AttackInterruptedByAScreenKeepsItsEndTime) {
    start();
    confirm(IDM_TIME_ATTACK, "10");
    typeExpected();
    const DWORD deadline = drill.attackDeadline;
    chooseCommand(IDM_VERSION);
    EXPECT_FALSE(timerRuns());
    EXPECT_EQ(drill.timerState, Running);
    headless::advance(20000);
    headless::pump();
    EXPECT_EQ(screen.mode, Version);  // no tick reaches the drill meanwhile
    headless::keyDown(VK_RETURN, nullptr);
    headless::keyUp(VK_RETURN);
    headless::pump();  // back on the drill screen: the first tick finds the time up
    EXPECT_EQ(drill.attackDeadline, deadline);
    headless::advance(100);
    headless::pump();
    EXPECT_EQ(screen.mode, Result);
}

TEST_F(TimeLimit, AttackBarShowsTheTimeLeft) {
    start();
    confirm(IDM_TIME_ATTACK, "60");
    typeExpected();
    headless::advance(45000);
    headless::pump();
    const COLORREF bar = slotColour(Target);
    EXPECT_EQ(windowPixel(0, 0), bar);
    EXPECT_EQ(windowPixel(159, 0), bar);  // 15 s of 60 s on 640 pixels
    EXPECT_NE(windowPixel(160, 0), bar);
}

}  // namespace

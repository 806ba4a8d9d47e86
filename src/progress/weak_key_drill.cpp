// The weak-key drill: kana after a kana lesson, capitals otherwise, judged and ranked as a lesson.
#include "progress/weak_key_drill.h"

#include "drill/commands.h"
#include "drill/drill_state.h"
#include "progress/key_file.h"
#include "progress/weak_key_text.h"

namespace {

constexpr BYTE kFirstKanaLesson = 6;

bool kanaDrill;  // the keys of the last weak-key drill; chosen again it keeps them

}  // namespace

void chooseWeakKeyDrill() {
    const bool lesson = drill.mode == Lesson;
    if (!lesson || drill.lesson != kWeakKeyLesson) kanaDrill = lesson && drill.lesson >= kFirstKanaLesson;
    loadKeyFigures();  // another program may have added its drills since
    makeWeakKeyText(drill.target, kWeakKeyTextLength, kanaDrill);
    drill.mode = Lesson;
    drill.lesson = kWeakKeyLesson;
    restartDrill();
}

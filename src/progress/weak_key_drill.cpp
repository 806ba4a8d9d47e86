// The weak-key drill: kana after a kana lesson, capitals otherwise, judged and ranked as a lesson.
#include "progress/weak_key_drill.h"

#include "drill/commands.h"
#include "drill/drill_state.h"
#include "progress/key_figures.h"
#include "progress/key_file.h"
#include "progress/weak_key_text.h"

namespace {

constexpr BYTE kFirstKanaLesson = 6;

constexpr int kNamedWeakest = 3;

bool kanaDrill;  // the keys of the last weak-key drill; chosen again it keeps them
WeakKeyCaption caption;

void makeCaption() {
    char weakest[kNamedWeakest];
    const int count = weakestCharacters(kanaDrill, weakest, kNamedWeakest);
    const bool practised = !(keyTotals == KeyFigures{});
    if (!practised) {
        caption.lengths[0] = wsprintfA(caption.lines[0], "まだ記録がありません");
        caption.lengths[1] = wsprintfA(caption.lines[1], "どのキーも同じだけ出ます");
        return;
    }
    if (count == 0) {
        // Keys not practised yet still come more often, so this says no more than it knows.
        caption.lengths[0] = wsprintfA(caption.lines[0], "苦手なキーはありません");
        caption.lengths[1] = 0;
        return;
    }
    caption.lengths[0] = wsprintfA(caption.lines[0], "苦手なキーから作った練習");
    int length = wsprintfA(caption.lines[1], "特に苦手:");
    for (int i = 0; i < count; ++i) length += wsprintfA(caption.lines[1] + length, " %c", weakest[i]);
    caption.lengths[1] = length;
}

}  // namespace

const WeakKeyCaption* weakKeyCaption() {
    return drill.mode == Lesson && drill.lesson == kWeakKeyLesson ? &caption : nullptr;
}

void chooseWeakKeyDrill() {
    const bool lesson = drill.mode == Lesson;
    if (!lesson || drill.lesson != kWeakKeyLesson) kanaDrill = lesson && drill.lesson >= kFirstKanaLesson;
    loadKeyFigures();  // another program may have added its drills since
    makeWeakKeyText(drill.target, kWeakKeyTextLength, kanaDrill);
    makeCaption();
    drill.mode = Lesson;
    drill.lesson = kWeakKeyLesson;
    restartDrill();
}

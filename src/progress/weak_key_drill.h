// The weak-key drill 苦手キー練習: a lesson of 100 characters drawn from the weakest keys.
#pragma once

#include "platform/win32.h"

// The drill's place among the lessons (drill.lesson), after the twelve of the settings file.
constexpr BYTE kWeakKeyLesson = 12;

// The command: the text is made afresh each time from the figures as they stand.
void chooseWeakKeyDrill();

// What the strip says of the weak-key drill: that its text comes from the weak keys, and the three
// weakest, or why it names none. Made with the text; a line may be empty.
constexpr int kCaptionLines = 2;
struct WeakKeyCaption {
    char lines[kCaptionLines][48];
    int lengths[kCaptionLines];
};
// nullptr unless the drill in hand is the weak-key drill.
const WeakKeyCaption* weakKeyCaption();

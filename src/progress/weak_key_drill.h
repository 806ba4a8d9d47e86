// The weak-key drill 苦手キー練習: a lesson of 100 characters drawn from the weakest keys.
#pragma once

#include "platform/win32.h"

// The drill's place among the lessons (drill.lesson), after the twelve of the settings file.
constexpr BYTE kWeakKeyLesson = 12;

// The command: the text is made afresh each time from the figures as they stand.
void chooseWeakKeyDrill();

// The per-key time limit and the time attack, and their time dialog.
#pragma once

#include "platform/win32.h"

constexpr int kTimeEditLimit = 8;

void setKeyLimit();
void startTimeAttack();
// The time half of InputDialogProc.
INT_PTR timeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

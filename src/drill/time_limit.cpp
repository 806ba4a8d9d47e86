// Placeholder until this file is written; replaced by its owner.
#include "drill/time_limit.h"

void setKeyLimit() {}
void startTimeAttack() {}
INT_PTR timeDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

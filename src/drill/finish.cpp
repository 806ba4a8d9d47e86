// Placeholder until this file is written; replaced by its owner.
#include "drill/finish.h"

FinishState finish;
void finishDrill() {}
INT_PTR CALLBACK InputDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
void centreOnParent(HWND) {}

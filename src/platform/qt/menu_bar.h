// A window's menu from emu's model as a QMenuBar: the resource texts with
// their & mnemonics, check marks and greyed items; choosing an item queues
// WM_COMMAND like a menu on Windows.
#pragma once

#include "platform/win32.h"

class QMenuBar;

namespace qtdriver {

void buildMenuBar(QMenuBar& bar, HWND window);
// Brings check marks and greyed states up to the model (rebuilds when the
// model's shape changed).
void syncMenuBar(QMenuBar& bar, HWND window);

}  // namespace qtdriver

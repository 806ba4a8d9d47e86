// The small KERNEL32 services: the process heap, the tick counter and the
// code page 932 string helpers.

#include "platform/emu/emu.h"
#include "platform/win32.h"

#include <cstdlib>
#include <cstring>

namespace {
// The one heap: any non-null value serves as its handle.
int processHeap;
}  // namespace

HANDLE GetProcessHeap(void) { return &processHeap; }

LPVOID HeapAlloc(HANDLE, DWORD, SIZE_T bytes) { return std::malloc(bytes == 0 ? 1 : bytes); }

BOOL HeapFree(HANDLE, DWORD, LPVOID memory) {
    std::free(memory);
    return TRUE;
}

DWORD GetTickCount(void) { return emu::driver().tickCount(); }

void GetLocalTime(LPSYSTEMTIME time) {
    if (time != nullptr) *time = emu::driver().localTime();
}

// Code page 932 (Shift-JIS as Windows has it): the first bytes of double-byte characters.
BOOL IsDBCSLeadByte(BYTE ch) { return (ch >= 0x81 && ch <= 0x9F) || (ch >= 0xE0 && ch <= 0xFC); }

int lstrlenA(LPCSTR text) { return text == nullptr ? 0 : static_cast<int>(std::strlen(text)); }

// The paths of TAVI.INI and TAVI.ARE in the directory that is current at start-up.
#include "app/application.h"

#include <cstring>

static const char kSettingsName[] = "/TAVI.INI";
constexpr DWORD kNameLength = sizeof kSettingsName;  // with its NUL: 10
constexpr DWORD kUpToDot = 6;                        // "/TAVI."

// 1 when the directory already ends in a separator. A backslash right after a lead byte is the second
// byte of a double-byte character (ソ is 83 5C), not a separator.
static DWORD separatorFlag(const char* directory, DWORD length) {
    if (length == 0 || directory[length - 1] != '\\') return 0;
    if (length >= 2 && IsDBCSLeadByte(BYTE(directory[length - 2]))) return 0;
    return 1;
}

DWORD pathSize(const char* directory, DWORD length) {
    return length + kNameLength - separatorFlag(directory, length);
}

// A separator is added as a forward slash, which Windows accepts as well.
void writePaths(char* block, const char* directory, DWORD length) {
    DWORD skip = separatorFlag(directory, length);
    DWORD size = length + kNameLength - skip;
    char* settingsPath = block;
    char* recordPath = block + size;
    std::memcpy(settingsPath, directory, length);
    std::memcpy(settingsPath + length, kSettingsName + skip, kNameLength - skip);
    DWORD stem = length + kUpToDot - skip;
    std::memcpy(recordPath, settingsPath, stem);
    std::memcpy(recordPath + stem, "ARE", 4);
}

// The directory may be longer than MAX_PATH: GetCurrentDirectoryA then answers the size it needs, and the
// directory may change between two calls, so ask until it fits.
bool derivePaths() {
    HANDLE heap = GetProcessHeap();
    char fixed[MAX_PATH];
    char* directory = fixed;
    char* grown = nullptr;
    DWORD size = MAX_PATH;
    DWORD length = GetCurrentDirectoryA(size, directory);
    while (length >= size) {
        if (grown) HeapFree(heap, 0, grown);
        size = length;
        grown = static_cast<char*>(HeapAlloc(heap, 0, size));
        if (!grown) return false;
        directory = grown;
        length = GetCurrentDirectoryA(size, directory);
    }
    DWORD onePath = pathSize(directory, length);
    app.pathBlock = static_cast<char*>(HeapAlloc(heap, 0, 2 * onePath));
    if (app.pathBlock) {
        writePaths(app.pathBlock, directory, length);
        app.settingsPath = app.pathBlock;
        app.recordPath = app.pathBlock + onePath;
    }
    if (grown) HeapFree(heap, 0, grown);
    return app.pathBlock != nullptr;
}

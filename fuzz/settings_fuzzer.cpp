// Any bytes as TAVI.INI through the program's settings reading and its lesson loading, on a
// window started once as the program starts it.
//
// The link wraps the settings reader's two answers (see CMakeLists.txt), so every read the program
// makes, with its own sections, keys and buffer sizes, is checked here: the value lands in a heap
// block of exactly the program's size first, where any byte written past it is caught, and it
// must be terminated, its length returned, and be the whole value or a cut of it that keeps
// double-byte characters whole.
#include "scratch_directory.h"

#include "app/application.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "drill/commands.h"
#include "drill/drill_state.h"
#include "platform/headless/headless.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

// SettingsFile::readString and SettingsFile::readInt, by their symbols.
extern "C" {
DWORD __real__ZNK12SettingsFile10readStringEPKcS1_S1_Pcj(const SettingsFile* file, LPCSTR section, LPCSTR key,
                                                          LPCSTR fallback, LPSTR buffer, DWORD size);
UINT __real__ZNK12SettingsFile7readIntEPKcS1_i(const SettingsFile* file, LPCSTR section, LPCSTR key, INT fallback);
}

namespace {

struct ReadCounts {
    size_t strings;
    size_t integers;
};
ReadCounts reads;
size_t settingsSize;  // of the file in place: no value is longer than twice it (UTF-8 turned into CP932)
Settings initialSettings;

[[noreturn]] void finding(const char* what, LPCSTR section, LPCSTR key) {
    std::fprintf(stderr, "settings_fuzzer: %s ([%s] %s)\n", what, section ? section : "(null)", key ? key : "(null)");
    std::abort();
}

DWORD readString(const SettingsFile* file, LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size) {
    return __real__ZNK12SettingsFile10readStringEPKcS1_S1_Pcj(file, section, key, fallback, buffer, size);
}

// The value read into a buffer that is surely large enough.
std::vector<char> wholeValue(const SettingsFile* file, LPCSTR section, LPCSTR key, LPCSTR fallback, DWORD& length) {
    std::vector<char> whole(2 * settingsSize + (fallback ? strlen(fallback) : 0) + 2);
    length = readString(file, section, key, fallback, whole.data(), DWORD(whole.size()));
    if (length + 1 >= whole.size()) finding("a value longer than the file", section, key);
    return whole;
}

// Whether a walk over whole characters from the start stops exactly at length.
bool endsOnCharacter(const char* text, DWORD length) {
    DWORD at = 0;
    while (at < length) at += IsDBCSLeadByte(BYTE(text[at])) ? 2 : 1;
    return at == length;
}

void checkString(const SettingsFile* file, LPCSTR section, LPCSTR key, LPCSTR fallback, const char* got,
                 DWORD length, DWORD size) {
    if (size == 0) {
        if (length != 0) finding("a length for a buffer of no bytes", section, key);
        return;
    }
    if (length >= size) finding("a length past the buffer", section, key);
    if (strnlen(got, size) != length) finding("a value not terminated at its length", section, key);
    DWORD wholeLength = 0;
    const std::vector<char> whole = wholeValue(file, section, key, fallback, wholeLength);
    if (memcmp(got, whole.data(), length) != 0) finding("a value that is not the start of the whole", section, key);
    if (wholeLength < size) {
        if (length != wholeLength) finding("a value cut that fits its buffer", section, key);
        return;
    }
    if (!endsOnCharacter(whole.data(), length)) finding("a cut inside a double-byte character", section, key);
    if (length + 2 < size) finding("a cut shorter than the buffer allows", section, key);
}

}  // namespace

extern "C" DWORD __wrap__ZNK12SettingsFile10readStringEPKcS1_S1_Pcj(const SettingsFile* file, LPCSTR section,
                                                                      LPCSTR key, LPCSTR fallback, LPSTR buffer,
                                                                      DWORD size) {
    ++reads.strings;
    std::vector<char> exact(size);
    const DWORD length = readString(file, section, key, fallback, exact.data(), size);
    checkString(file, section, key, fallback, exact.data(), length, size);
    if (size != 0) memcpy(buffer, exact.data(), length + 1);
    return length;
}

// An absent or empty value gives the default; any other value gives the same number whatever the default.
extern "C" UINT __wrap__ZNK12SettingsFile7readIntEPKcS1_i(const SettingsFile* file, LPCSTR section, LPCSTR key,
                                                            INT fallback) {
    ++reads.integers;
    const UINT value = __real__ZNK12SettingsFile7readIntEPKcS1_i(file, section, key, fallback);
    DWORD textLength = 0;
    wholeValue(file, section, key, "", textLength);
    if (textLength == 0 && value != UINT(fallback)) finding("a number for an empty value", section, key);
    if (textLength != 0 && __real__ZNK12SettingsFile7readIntEPKcS1_i(file, section, key, fallback ^ 1) != value)
        finding("a number that depends on the default", section, key);
    return value;
}

namespace {

bool terminatedWithin(const char* text, size_t size) { return strnlen(text, size) < size; }

void checkSettings() {
    for (const char* face : settings.faces)
        if (!terminatedWithin(face, kFaceSize)) finding("a face name past its field", "Font", nullptr);
    for (const char* sound : settings.sounds)
        if (!terminatedWithin(sound, kSoundPathSize)) finding("a sound path past its field", "Wave", nullptr);
    for (const auto& row : settings.fingerMap)
        for (BYTE finger : row)
            if (finger > 3) finding("a finger past the four brushes of a hand", "HomePosition", nullptr);
    if ((settings.soundOn & ~UINT(MF_CHECKED)) || (settings.countMisses & ~UINT(MF_CHECKED)))
        finding("a switch that is not a check state", "Tavi", nullptr);
    if (!terminatedWithin(drill.target, kTargetSize)) finding("a lesson past the target", "Tavi", nullptr);
}

// Back to the built-in defaults, as at start-up, without keeping the last input's brushes.
void resetSettings() {
    for (HBRUSH brush : settings.brushes) DeleteObject(brush);
    if (settings.palette) DeleteObject(settings.palette);
    settings = initialSettings;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    headless::install();
    initialSettings = settings;
    // The program takes its folder from the current directory at start-up, and only then.
    const std::filesystem::path caller = std::filesystem::current_path();
    std::filesystem::current_path(makeScratchDirectory());
    app.instance = GetModuleHandleA(nullptr);
    const bool started = initApplication() && createMainWindow();
    std::filesystem::current_path(caller);
    if (!started) {
        std::fprintf(stderr, "settings_fuzzer: the program did not start\n");
        std::abort();
    }
    headless::pump();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeWholeFile(app.settingsPath, data, size);
    settingsSize = size;
    reads = {};
    resetSettings();
    ReadSettings(app.mainWindow);
    // One of the twelve lessons per input, as each one redraws the drill: the length picks it.
    loadLesson(WORD(IDM_ALPH1 + size % (IDM_ATOZ - IDM_ALPH1)));
    checkSettings();
    if (reads.strings == 0 || reads.integers == 0) {
        std::fprintf(stderr, "settings_fuzzer: the settings reader is no longer wrapped\n");
        std::abort();
    }
    headless::clearLogs();
    return 0;
}

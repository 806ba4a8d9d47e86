// TAVI.INI read in one go and parsed once, answering its keys as the Windows profile calls do:
// names compare without case and surrounding blanks, the first section and the first key of a
// name win, one level of quotes comes off a value, there are no inline comments, and a missing
// file, section or key gives the default. A file in UTF-8 is turned into the program's CP932.
//
//   const SettingsFile file(app.settingsPath);
//   file.readString("Font", "Default", "", face, sizeof face);
//
// Each SettingsFile reads the file when it is made, so one made later sees an edited file.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class SettingsFile {
public:
    // Only a regular file is read; anything else (a FIFO, a device, a folder) reads as missing.
    explicit SettingsFile(const char* path);

    // The value as written after the '=', trimmed, quotes off; false when the section or key is
    // missing. The view holds the whole value, however long, while this SettingsFile lives.
    bool find(const char* section, const char* key, std::string_view& value) const;
    // The value, or else the default, cut to size - 1 bytes on a whole character, with a NUL;
    // returns the bytes copied without the NUL.
    DWORD readString(const char* section, const char* key, const char* fallback, char* buffer, DWORD size) const;
    // The number at the start of the value ("42", "-5", "0x1F"); the default for a missing or
    // empty value.
    UINT readInt(const char* section, const char* key, INT fallback) const;

    // Used by the key index.
    struct Name {
        uint32_t section;
        std::string_view key;
    };
    struct NameHash {
        size_t operator()(const Name& name) const;
    };
    struct NameEqual {
        bool operator()(const Name& a, const Name& b) const;
    };
    struct TextHash {
        size_t operator()(std::string_view text) const;
    };
    struct TextEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };

private:
    void parse();

    std::string text_;  // the whole file in CP932
    std::unordered_map<std::string_view, uint32_t, TextHash, TextEqual> sections_;
    std::unordered_map<Name, std::string_view, NameHash, NameEqual> values_;
};

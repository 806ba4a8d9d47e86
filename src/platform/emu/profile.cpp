// Private-profile (INI file) reading with the Windows rules: names compare
// without case and surrounding blanks, the first section and key of a name
// win, one level of quotes is taken off a value, and the file is read afresh
// on every call.

#include "platform/win32.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A NUL ends a name or a value, as it ends a C string; the shape of the line ('[', ']', '=') is read
// past it, as Windows reads it.
std::string_view upToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view stripQuotes(std::string_view text) {
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

char foldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// ASCII letters compare without case; the second byte of a double-byte
// character is compared as it is, so that two kana never count as equal.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (foldCase(a[i]) != foldCase(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> readWholeFile(const char* fileName) {
    if (fileName == nullptr) return std::nullopt;
    // Only a regular file is a settings file: a FIFO or a device reads as missing, never waits.
    const int fd = open(fileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        return std::nullopt;
    }
    FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        close(fd);
        return std::nullopt;
    }
    std::string content;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) content.append(chunk, got);
    std::fclose(file);
    return content;
}

// The value of key in section as written after the '=' (trimmed, quotes
// still on), or nothing when the file, the section or the key is missing.
std::optional<std::string> findValue(const char* section, const char* key, const char* fileName) {
    if (section == nullptr || key == nullptr) return std::nullopt;
    const std::optional<std::string> content = readWholeFile(fileName);
    if (!content) return std::nullopt;
    const std::string_view wantedSection = trimBlanks(section);
    const std::string_view wantedKey = trimBlanks(key);

    std::string_view rest = *content;
    bool inWanted = wantedSection.empty();  // lines before the first header belong to ""
    while (!rest.empty()) {
        // A CR ends a line as an LF does: CR-only and mixed line ends read as Windows reads them.
        const size_t end = rest.find_first_of("\r\n");
        std::string_view line = trimBlanks(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

        if (!line.empty() && line.front() == '[') {
            const size_t close = line.find(']');
            if (close != std::string_view::npos) {
                if (inWanted) return std::nullopt;  // only the first section of a name counts
                inWanted = sameName(trimBlanks(upToNul(line.substr(1, close - 1))), wantedSection);
                continue;
            }
        }
        if (!inWanted) continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        if (sameName(trimBlanks(upToNul(line.substr(0, equals))), wantedKey))
            return std::string(trimBlanks(upToNul(line.substr(equals + 1))));
    }
    return std::nullopt;
}

// Copies text into buffer, cut to size - 1 bytes; a cut never leaves the
// first byte of a double-byte character behind.
DWORD copyCut(std::string_view text, LPSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) return 0;
    size_t count = text.size();
    if (count > size - 1) {
        count = 0;
        while (count < size - 1) {
            const size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[count])) ? 2 : 1;
            if (count + step > size - 1) break;
            count += step;
        }
    }
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<DWORD>(count);
}

// "-5", "+5", "0x1F", "12abc": an optional sign right before the digits,
// hexadecimal after a lower-case "0x"; wraps modulo 2^32 as Windows does.
UINT parseProfileInt(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    uint32_t value = 0;
    if (text.substr(i, 2) == "0x") {
        for (i += 2; i < text.size(); ++i) {
            const char c = text[i];
            uint32_t digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else break;
            value = value * 16 + digit;
        }
    } else {
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    }
    return negative ? 0u - value : value;
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName) {
    const std::optional<std::string> value = findValue(section, key, fileName);
    // The quotes are no part of the string asked for, so they come off before the cut, as documented.
    // Wine cuts first ("\"dq\"" into 3 bytes gives "d" there, "dq" on Windows).
    if (value) return copyCut(stripQuotes(*value), buffer, size);
    std::string_view fallback = defaultValue != nullptr ? defaultValue : "";
    while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
    return copyCut(stripQuotes(fallback), buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    const std::optional<std::string> value = findValue(section, key, fileName);
    const std::string_view text = value ? stripQuotes(*value) : std::string_view();
    if (text.empty()) return static_cast<UINT>(defaultValue);
    return parseProfileInt(text);
}

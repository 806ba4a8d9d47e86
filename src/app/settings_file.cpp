// Reading TAVI.INI once and answering every key from one parse. The rules are those of
// GetPrivateProfileStringA and GetPrivateProfileIntA, which read the whole file again for every
// key (a large file took seconds per key) and know nothing of UTF-8.
#include "app/settings_file.h"

#include "app/settings_encoding.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kLargestRead = size_t(1) << 30;  // ReadFile counts in 32 bits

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

// Both walk a name the same way: ASCII letters without case, the second byte of a double-byte
// character as it is, so that two kana never count as equal.
template <typename Visit>
bool walkName(std::string_view text, Visit visit) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size()) {
            if (!visit(i, 2)) return false;
            ++i;
        } else if (!visit(i, 1)) {
            return false;
        }
    }
    return true;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return walkName(a, [&](size_t i, int length) {
        if (length == 2) return a[i] == b[i] && a[i + 1] == b[i + 1];
        return foldCase(a[i]) == foldCase(b[i]);
    });
}

size_t nameHash(std::string_view text) {
    size_t hash = 14695981039346656037ull;
    walkName(text, [&](size_t i, int length) {
        for (int k = 0; k < length; ++k) {
            const char c = length == 2 ? text[i + k] : foldCase(text[i]);
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        return true;
    });
    return hash;
}

// Copies text into buffer, cut to size - 1 bytes; a cut never leaves the first byte of a
// double-byte character behind.
DWORD copyCut(std::string_view text, char* buffer, DWORD size) {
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

// "-5", "+5", "0x1F", "12abc": an optional sign right before the digits, hexadecimal after a
// lower-case "0x"; wraps modulo 2^32 as Windows does.
UINT parseProfileInt(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    uint32_t value = 0;
    if (text.substr(i, 2) == "0x") {
        for (i += 2; i < text.size(); ++i) {
            const char c = text[i];
            uint32_t digit;
            if (c >= '0' && c <= '9') digit = uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f') digit = uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = uint32_t(c - 'A' + 10);
            else break;
            value = value * 16 + digit;
        }
    } else {
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + uint32_t(text[i] - '0');
    }
    return negative ? 0u - value : value;
}

// The size the file has now, to read it in one go; 0 when it cannot be told (a low part that is
// all ones may be the failure, and only costs a few more reads).
size_t fileSize(HANDLE file) {
    LONG high = 0;
    const DWORD low = SetFilePointer(file, 0, &high, FILE_END);
    LONG start = 0;
    SetFilePointer(file, 0, &start, FILE_BEGIN);
    return low == INVALID_SET_FILE_POINTER ? 0 : size_t(uint64_t(uint32_t(high)) << 32 | low);
}

// The whole file; empty when it is missing, unreadable or not a regular file. The file is opened
// without waiting for anyone, so a FIFO in its place costs nothing.
std::string readWholeFile(const char* path) {
    std::string bytes;
    if (path == nullptr) return bytes;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    if (GetFileType(file) == FILE_TYPE_DISK) {
        // Room for one byte more than the file holds, so the read that finds its end needs no more;
        // a file that grows meanwhile is read on in larger pieces.
        size_t room = fileSize(file) + 1;
        size_t used = 0;
        for (;;) {
            bytes.resize(used + room);
            DWORD got = 0;
            if (!ReadFile(file, bytes.data() + used, DWORD(std::min(room, kLargestRead)), &got, nullptr)) {
                used = 0;  // a file read in part is no settings file to trust
                break;
            }
            if (got == 0) break;
            used += got;
            room = bytes.size() > used ? bytes.size() - used : std::min(used, kLargestRead);
        }
        bytes.resize(used);
    }
    CloseHandle(file);
    return bytes;
}

// Where the next line starts: a CR ends a line as an LF does, so CR-only and mixed line ends read
// as Windows reads them. The next CR and LF are kept, so that each byte is looked at once.
class LineEnds {
public:
    LineEnds(const char* begin, const char* end)
        : end_(end), nextCr_(next(begin, '\r')), nextLf_(next(begin, '\n')) {}
    // The end of the line that starts at from: its CR or LF, or the end of the text.
    const char* lineEnd(const char* from) {
        if (nextCr_ < from) nextCr_ = next(from, '\r');
        if (nextLf_ < from) nextLf_ = next(from, '\n');
        return std::min(nextCr_, nextLf_);
    }

private:
    const char* next(const char* from, char c) const {
        const void* found = std::memchr(from, c, size_t(end_ - from));
        return found != nullptr ? static_cast<const char*>(found) : end_;
    }
    const char* end_;
    const char* nextCr_;
    const char* nextLf_;
};

}  // namespace

size_t SettingsFile::TextHash::operator()(std::string_view text) const { return nameHash(text); }

bool SettingsFile::TextEqual::operator()(std::string_view a, std::string_view b) const { return sameName(a, b); }

size_t SettingsFile::NameHash::operator()(const Name& name) const { return nameHash(name.key) ^ name.section; }

bool SettingsFile::NameEqual::operator()(const Name& a, const Name& b) const {
    return a.section == b.section && sameName(a.key, b.key);
}

SettingsFile::SettingsFile(const char* path) : text_(settingsTextInCp932(readWholeFile(path))) { parse(); }

// One pass over the lines. Only the first section of a name is read and, in it, the first key of
// a name; lines before the first header belong to the section "".
void SettingsFile::parse() {
    const uint32_t kSkipped = UINT32_MAX;  // in a later section of a name already read
    sections_.emplace(std::string_view(), 0);
    uint32_t section = 0;
    const char* const end = text_.data() + text_.size();
    LineEnds lineEnds(text_.data(), end);
    for (const char* at = text_.data(); at < end;) {
        const char* lineEnd = lineEnds.lineEnd(at);
        const std::string_view line = trimBlanks(std::string_view(at, size_t(lineEnd - at)));
        at = lineEnd == end ? end : lineEnd + 1;

        if (!line.empty() && line.front() == '[') {
            const size_t close = line.find(']');
            if (close != std::string_view::npos) {
                const std::string_view name = trimBlanks(upToNul(line.substr(1, close - 1)));
                const auto added = sections_.emplace(name, uint32_t(sections_.size()));
                section = added.second ? added.first->second : kSkipped;
                continue;
            }
        }
        if (section == kSkipped) continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        values_.emplace(Name{section, trimBlanks(upToNul(line.substr(0, equals)))},
                        trimBlanks(upToNul(line.substr(equals + 1))));
    }
}

bool SettingsFile::find(const char* section, const char* key, std::string_view& value) const {
    if (section == nullptr || key == nullptr) return false;
    const auto inSection = sections_.find(trimBlanks(section));
    if (inSection == sections_.end()) return false;
    const auto found = values_.find(Name{inSection->second, trimBlanks(key)});
    if (found == values_.end()) return false;
    value = stripQuotes(found->second);
    return true;
}

DWORD SettingsFile::readString(const char* section, const char* key, const char* fallback, char* buffer,
                               DWORD size) const {
    std::string_view value;
    // The quotes are no part of the string asked for, so they come off before the cut.
    if (find(section, key, value)) return copyCut(value, buffer, size);
    std::string_view text = fallback != nullptr ? fallback : "";
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return copyCut(stripQuotes(text), buffer, size);
}

UINT SettingsFile::readInt(const char* section, const char* key, INT fallback) const {
    std::string_view value;
    if (!find(section, key, value) || value.empty()) return static_cast<UINT>(fallback);
    return parseProfileInt(value);
}

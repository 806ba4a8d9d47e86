// Telling UTF-8 settings from Shift-JIS ones, and turning UTF-8 into CP932, with the system's
// conversion calls.
#include "app/settings_encoding.h"

#include "platform/win32.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kPiece = size_t(1) << 20;  // converted a piece at a time, so the UTF-16 copy stays small
const char kNoForm[] = "〓";                 // CP932 81 AC: a double-byte character, so no key types it

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool allAscii(std::string_view bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A piece that ends on a character boundary (or in bytes that are no UTF-8 anyway).
size_t pieceLength(std::string_view text) {
    if (text.size() <= kPiece) return text.size();
    size_t length = kPiece;
    for (int back = 0; back < 3 && continuation(text[length]); ++back) --length;
    return length;
}

// The UTF-8 text in CP932; false as soon as a piece is not UTF-8, when flags ask that
// (MB_ERR_INVALID_CHARS). Without them, bytes that are not UTF-8 become U+FFFD, which has no
// CP932 form.
bool convertUtf8(std::string_view rest, DWORD flags, std::string& text) {
    text.clear();
    text.reserve(rest.size());
    std::vector<WCHAR> wide;
    std::vector<char> narrow;
    while (!rest.empty()) {
        const size_t length = pieceLength(rest);
        wide.resize(length);
        const int units = MultiByteToWideChar(CP_UTF8, flags, rest.data(), int(length), wide.data(), int(wide.size()));
        if (units <= 0) return false;
        narrow.resize(size_t(units) * 2);
        const int bytes = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), units, narrow.data(),
                                              int(narrow.size()), kNoForm, nullptr);
        text.append(narrow.data(), size_t(std::max(bytes, 0)));
        rest.remove_prefix(length);
    }
    return true;
}

}  // namespace

std::string settingsTextInCp932(std::string bytes) {
    std::string text;
    if (std::string_view(bytes).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        convertUtf8(std::string_view(bytes).substr(kByteOrderMark.size()), 0, text);
        return text;
    }
    if (allAscii(bytes) || !convertUtf8(bytes, MB_ERR_INVALID_CHARS, text)) return bytes;
    return text;
}

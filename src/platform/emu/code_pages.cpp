// MultiByteToWideChar from UTF-8 and WideCharToMultiByte to code page 932, with the Windows
// rules: bytes that are not UTF-8 become U+FFFD, a character past U+FFFF becomes a surrogate
// pair, a unit code page 932 has no form for (each half of a pair too) becomes the default
// character ('?' unless one is given, which may be a double-byte character), and
// WC_NO_BEST_FIT_CHARS keeps only the forms that convert back to the same character. A size of 0
// asks for the count; MB_ERR_INVALID_CHARS makes bytes that are not UTF-8 a failure.
#include "platform/win32.h"

#include <cstring>
#include <iconv.h>
#include <mutex>

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr uint16_t kNoForm = 0xFFFF;  // no code page 932 code starts with FF

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The next character of UTF-8 text at i, moving i past it. A malformed sequence gives U+FFFD and
// is left after its longest well-formed start; a second byte out of its lead's range (an overlong
// form, a surrogate, past U+10FFFF) goes with the lead, as Wine counts them.
char32_t decodeUtf8(const unsigned char* text, size_t size, size_t& i, bool& wellFormed) {
    wellFormed = false;
    const unsigned char c = text[i++];
    if (c < 0x80) {
        wellFormed = true;
        return c;
    }
    int length;
    char32_t value;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2, value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3, value = c & 0x0F;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4, value = c & 0x07;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        if (i >= size) return kReplacement;
        const unsigned char next = text[i];
        if (!continuation(next)) return kReplacement;
        ++i;
        if (k == 1 && (next < low || next > high)) return kReplacement;
        value = value << 6 | (next & 0x3F);
    }
    wellFormed = true;
    return value;
}

// For each UTF-16 unit its code page 932 code (one byte below 0x100, else lead << 8 | trail),
// once with the one-way forms glibc knows and once with only the exact ones.
struct Cp932Forms {
    uint16_t any[0x10000];
    uint16_t exact[0x10000];
};

size_t convertOne(iconv_t converter, const char* in, size_t inSize, char* out, size_t outSize) {
    char* from = const_cast<char*>(in);
    char* to = out;
    size_t outLeft = outSize;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &from, &inSize, &to, &outLeft) == size_t(-1) || inSize != 0) return 0;
    return outSize - outLeft;
}

const Cp932Forms& cp932Forms() {
    static Cp932Forms* forms;
    static std::once_flag built;
    std::call_once(built, [] {
        forms = new Cp932Forms;
        iconv_t toCp932 = iconv_open("CP932", "UTF-16LE");
        iconv_t fromCp932 = iconv_open("UTF-16LE", "CP932");
        for (uint32_t unit = 0; unit < 0x10000; ++unit) {
            forms->any[unit] = forms->exact[unit] = kNoForm;
            if (unit >= 0xD800 && unit <= 0xDFFF) continue;
            const char in[2] = {char(unit & 0xFF), char(unit >> 8)};
            char out[4];
            const size_t length = toCp932 == iconv_t(-1) ? 0 : convertOne(toCp932, in, 2, out, sizeof out);
            if (length == 0 || length > 2) continue;
            const uint16_t code =
                length == 1 ? uint16_t(BYTE(out[0])) : uint16_t(BYTE(out[0]) << 8 | BYTE(out[1]));
            forms->any[unit] = code;
            char back[4];
            if (fromCp932 != iconv_t(-1) && convertOne(fromCp932, out, length, back, sizeof back) == 2 &&
                std::memcmp(back, in, 2) == 0)
                forms->exact[unit] = code;
        }
        if (toCp932 != iconv_t(-1)) iconv_close(toCp932);
        if (fromCp932 != iconv_t(-1)) iconv_close(fromCp932);
    });
    return *forms;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int wideSize) {
    if (codePage != CP_UTF8 || text == nullptr || wideSize < 0 || (wideSize > 0 && wide == nullptr)) return 0;
    const size_t size = length < 0 ? std::strlen(text) + 1 : size_t(length);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t count = 0;
    for (size_t i = 0; i < size;) {
        bool wellFormed;
        const char32_t character = decodeUtf8(bytes, size, i, wellFormed);
        if (!wellFormed && (flags & MB_ERR_INVALID_CHARS)) return 0;
        const size_t units = character > 0xFFFF ? 2 : 1;
        if (wideSize > 0) {
            if (count + units > size_t(wideSize)) return 0;  // the buffer is too small
            if (units == 2) {
                wide[count] = char16_t(0xD800 + ((character - 0x10000) >> 10));
                wide[count + 1] = char16_t(0xDC00 + ((character - 0x10000) & 0x3FF));
            } else {
                wide[count] = char16_t(character);
            }
        }
        count += units;
    }
    return int(count);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR text, int size,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    if (codePage != 932 || wide == nullptr || size < 0 || (size > 0 && text == nullptr)) return 0;
    size_t units = 0;
    if (wideLength < 0) {
        while (wide[units] != 0) ++units;
        ++units;  // the NUL too
    } else {
        units = size_t(wideLength);
    }
    const uint16_t* forms = (flags & WC_NO_BEST_FIT_CHARS) ? cp932Forms().exact : cp932Forms().any;
    const char* fallback = defaultChar != nullptr ? defaultChar : "?";
    const size_t fallbackLength = IsDBCSLeadByte(BYTE(fallback[0])) && fallback[1] != '\0' ? 2 : 1;
    if (usedDefaultChar != nullptr) *usedDefaultChar = FALSE;
    size_t count = 0;
    for (size_t i = 0; i < units; ++i) {
        const uint16_t code = forms[wide[i]];  // no surrogate has a form
        char bytes[2];
        size_t length;
        if (code == kNoForm) {
            if (usedDefaultChar != nullptr) *usedDefaultChar = TRUE;
            std::memcpy(bytes, fallback, fallbackLength);
            length = fallbackLength;
        } else if (code < 0x100) {
            bytes[0] = char(code);
            length = 1;
        } else {
            bytes[0] = char(code >> 8);
            bytes[1] = char(code & 0xFF);
            length = 2;
        }
        if (size > 0) {
            if (count + length > size_t(size)) return 0;  // the buffer is too small
            std::memcpy(text + count, bytes, length);
        }
        count += length;
    }
    return int(count);
}

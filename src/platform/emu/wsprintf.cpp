// wsprintfA: the small printf of USER32. Integers are 32 bits wide with or
// without 'l' (a Windows long is 32 bits), there is no floating point, and the
// output stops at 1023 characters plus the NUL, as on Windows. The count is
// then 1023, the characters stored, as documented; Wine answers 1024.

#include "platform/win32.h"

#include <cstring>

namespace {

constexpr int kOutputLimit = 1024;  // bytes, the NUL included

struct Output {
    LPSTR buffer;
    int count = 0;

    void put(char c) {
        if (count < kOutputLimit - 1) buffer[count++] = c;
    }
    void repeat(char c, int times) {
        for (int i = 0; i < times; ++i) put(c);
    }
};

struct Conversion {
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;
    char type = 0;
};

void putField(Output& out, const Conversion& conversion, const char* sign, const char* body, int bodyLength) {
    const int signLength = static_cast<int>(std::strlen(sign));
    const int zeros = conversion.precision > bodyLength ? conversion.precision - bodyLength : 0;
    const int pad = conversion.width - signLength - zeros - bodyLength;
    if (!conversion.leftAlign && !conversion.zeroPad) out.repeat(' ', pad);
    for (int i = 0; i < signLength; ++i) out.put(sign[i]);
    if (!conversion.leftAlign && conversion.zeroPad) out.repeat('0', pad);
    out.repeat('0', zeros);
    for (int i = 0; i < bodyLength; ++i) out.put(body[i]);
    if (conversion.leftAlign) out.repeat(' ', pad);
}

void putNumber(Output& out, const Conversion& conversion, uint32_t magnitude, bool negative) {
    char digits[16];
    int length = 0;
    const unsigned base = conversion.type == 'x' || conversion.type == 'X' ? 16 : 10;
    const char* alphabet = conversion.type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
        digits[length++] = alphabet[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    char body[16];
    for (int i = 0; i < length; ++i) body[i] = digits[length - 1 - i];
    putField(out, conversion, negative ? "-" : "", body, length);
}

}  // namespace

int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args) {
    Output out{buffer};
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        Conversion conversion;
        ++p;
        for (;; ++p) {
            if (*p == '-') conversion.leftAlign = true;
            else if (*p == '0') conversion.zeroPad = true;
            else break;
        }
        while (*p >= '0' && *p <= '9') conversion.width = conversion.width * 10 + (*p++ - '0');
        if (*p == '.') {
            conversion.precision = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p) conversion.precision = conversion.precision * 10 + (*p - '0');
        }
        bool shortValue = false;
        if (*p == 'l') ++p;
        else if (*p == 'h') shortValue = true, ++p;
        conversion.type = *p;
        switch (conversion.type) {
        case 'd':
        case 'i': {
            int value = va_arg(args, int);
            if (shortValue) value = static_cast<short>(value);
            const bool negative = value < 0;
            const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
            putNumber(out, conversion, magnitude, negative);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            uint32_t value = va_arg(args, unsigned int);
            if (shortValue) value = static_cast<unsigned short>(value);
            putNumber(out, conversion, value, false);
            break;
        }
        case 'c': {
            const char c = static_cast<char>(va_arg(args, int));
            putField(out, conversion, "", &c, 1);
            break;
        }
        case 's': {
            const char* text = va_arg(args, const char*);
            if (text == nullptr) text = "(null)";
            int length = static_cast<int>(std::strlen(text));
            if (conversion.precision >= 0 && conversion.precision < length) length = conversion.precision;
            Conversion field = conversion;
            field.precision = -1;
            putField(out, field, "", text, length);
            break;
        }
        case '\0': --p; break;  // a lone '%' at the end
        default: out.put(conversion.type); break;  // "%%" and unknown types print the character
        }
    }
    out.buffer[out.count] = '\0';
    return out.count;
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    const int count = wvsprintfA(buffer, format, args);
    va_end(args);
    return count;
}

// wsprintfA: the small printf of USER32. Integers are 32 bits wide with or
// without 'l' (a Windows long is 32 bits), there is no floating point, and the
// output stops at 1023 characters plus the NUL, as on Windows.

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

struct Spec {
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;
    char type = 0;
};

void putField(Output& out, const Spec& spec, const char* sign, const char* body, int bodyLength) {
    const int signLength = static_cast<int>(std::strlen(sign));
    const int zeros = spec.precision > bodyLength ? spec.precision - bodyLength : 0;
    const int pad = spec.width - signLength - zeros - bodyLength;
    if (!spec.leftAlign && !spec.zeroPad) out.repeat(' ', pad);
    for (int i = 0; i < signLength; ++i) out.put(sign[i]);
    if (!spec.leftAlign && spec.zeroPad) out.repeat('0', pad);
    out.repeat('0', zeros);
    for (int i = 0; i < bodyLength; ++i) out.put(body[i]);
    if (spec.leftAlign) out.repeat(' ', pad);
}

void putNumber(Output& out, const Spec& spec, uint32_t magnitude, bool negative) {
    char digits[16];
    int length = 0;
    const unsigned base = spec.type == 'x' || spec.type == 'X' ? 16 : 10;
    const char* alphabet = spec.type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
        digits[length++] = alphabet[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    char body[16];
    for (int i = 0; i < length; ++i) body[i] = digits[length - 1 - i];
    putField(out, spec, negative ? "-" : "", body, length);
}

}  // namespace

int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args) {
    Output out{buffer};
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        Spec spec;
        ++p;
        for (;; ++p) {
            if (*p == '-') spec.leftAlign = true;
            else if (*p == '0') spec.zeroPad = true;
            else break;
        }
        while (*p >= '0' && *p <= '9') spec.width = spec.width * 10 + (*p++ - '0');
        if (*p == '.') {
            spec.precision = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p) spec.precision = spec.precision * 10 + (*p - '0');
        }
        bool shortValue = false;
        if (*p == 'l') ++p;
        else if (*p == 'h') shortValue = true, ++p;
        spec.type = *p;
        switch (spec.type) {
        case 'd':
        case 'i': {
            int value = va_arg(args, int);
            if (shortValue) value = static_cast<short>(value);
            const bool negative = value < 0;
            const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
            putNumber(out, spec, magnitude, negative);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            uint32_t value = va_arg(args, unsigned int);
            if (shortValue) value = static_cast<unsigned short>(value);
            putNumber(out, spec, value, false);
            break;
        }
        case 'c': {
            const char c = static_cast<char>(va_arg(args, int));
            putField(out, spec, "", &c, 1);
            break;
        }
        case 's': {
            const char* text = va_arg(args, const char*);
            if (text == nullptr) text = "(null)";
            int length = static_cast<int>(std::strlen(text));
            if (spec.precision >= 0 && spec.precision < length) length = spec.precision;
            Spec field = spec;
            field.precision = -1;
            putField(out, field, "", text, length);
            break;
        }
        case '\0': --p; break;  // a lone '%' at the end
        default: out.put(spec.type); break;  // "%%" and unknown types print the character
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

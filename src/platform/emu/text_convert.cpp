// CP932 <-> UTF-8 with glibc's iconv. "CP932" is Microsoft's mapping (5C is
// the backslash); iconv's "SHIFT_JIS" would turn 5C into the yen sign.
#include "platform/emu/emu.h"

#include <cerrno>
#include <iconv.h>

namespace {

// Bytes that do not convert become one '?' each, so a text never gets lost whole.
std::string convert(const char* to, const char* from, std::string_view text) {
    const bool fromUtf8 = std::string_view(from) == "UTF-8";
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(text);
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* next = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(converter, &in, &inLeft, &next, &outLeft);
        out.append(buffer, static_cast<size_t>(next - buffer));
        if (done == static_cast<size_t>(-1) && errno != E2BIG) {
            out.push_back('?');
            // Skip the whole character: a UTF-8 one goes on in its continuation bytes.
            do {
                ++in;
                --inLeft;
            } while (fromUtf8 && inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        }
    }
    iconv_close(converter);
    return out;
}

}  // namespace

namespace emu {

std::string cp932ToUtf8(std::string_view cp932) { return convert("UTF-8", "CP932", cp932); }

std::string utf8ToCp932(std::string_view utf8) { return convert("CP932", "UTF-8", utf8); }

}  // namespace emu

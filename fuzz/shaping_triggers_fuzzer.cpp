// The scan of a font's GSUB and GPOS tables, which come from font files on the user's system. The
// input is a GSUB table's length (four bytes, big-endian), the GSUB table, and the GPOS table.
// Besides the sanitizers' checks: every glyph is a trigger when the scan gives up, and the two
// tables' triggers are at least those of each table read alone.
#include "platform/qt/shaping_triggers.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "shaping_triggers_fuzzer: %s\n", what);
    std::abort();
}

// Glyph ids past 0xFFFF do not occur in a font; the scan must not count them as marked.
constexpr uint32_t kGlyphs = 0x10000;

bool all(const qtdriver::ShapingTriggers& triggers) {
    for (uint32_t glyph = 0; glyph < kGlyphs; ++glyph)
        if (!triggers.contains(glyph)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const size_t stated = size_t(data[0]) << 24 | size_t(data[1]) << 16 | size_t(data[2]) << 8 | data[3];
    const size_t gsubSize = stated < size - 4 ? stated : size - 4;
    // Copies, so that a read past either table's end is one past its own allocation.
    const QByteArray gsub(reinterpret_cast<const char*>(data + 4), qsizetype(gsubSize));
    const QByteArray gpos(reinterpret_cast<const char*>(data + 4 + gsubSize), qsizetype(size - 4 - gsubSize));

    const qtdriver::ShapingTriggers both(gsub, gpos);
    const qtdriver::ShapingTriggers substitution(gsub, QByteArray());
    const qtdriver::ShapingTriggers positioning(QByteArray(), gpos);
    check(!substitution.contains(kGlyphs) || all(substitution), "a glyph past the font's marked alone");
    check(!positioning.contains(kGlyphs) || all(positioning), "a glyph past the font's marked alone");
    const bool gaveUp = both.contains(kGlyphs);
    check(!gaveUp || all(both), "the scan gave up but a glyph is no trigger");
    if (!gaveUp) {
        check(!substitution.contains(kGlyphs) && !positioning.contains(kGlyphs),
              "a damaged table ignored beside the other");
        for (uint32_t glyph = 0; glyph < kGlyphs; ++glyph)
            check(both.contains(glyph) || (!substitution.contains(glyph) && !positioning.contains(glyph)),
                  "a table's trigger lost beside the other table");
    }
    return 0;
}

#include "platform/qt/shaping_triggers.h"

#include <QByteArray>

#include <algorithm>
#include <iterator>

namespace qtdriver {
namespace {

// The features a shaper applies to Latin, Greek, Cyrillic, kana and Han text unasked, less kerning,
// which the fonts have off.
constexpr char kFeaturesOn[][5] = {"rvrn", "ltra", "ltrm", "frac", "numr", "dnom", "rand", "abvm", "blwm", "ccmp",
                                   "locl", "mark", "mkmk", "rlig", "calt", "clig", "curs", "dist", "liga", "rclt"};

bool featureOn(const char* tag) {
    return std::any_of(std::begin(kFeaturesOn), std::end(kFeaturesOn),
                       [tag](const char* on) { return std::equal(on, on + 4, tag); });
}

// Big-endian reads that fail past the table's end, or after more reads than any real font's tables
// take (offsets may point back, so the counts alone bound nothing): a damaged table makes every glyph
// a trigger.
struct Table {
    static constexpr long kMostReads = 1L << 24;
    const QByteArray& bytes;
    bool damaged = false;
    long reads = 0;

    unsigned u16(qsizetype at) {
        if (at < 0 || at + 2 > bytes.size() || ++reads > kMostReads) return damaged = true, 0;
        return unsigned(uint8_t(bytes[at])) << 8 | uint8_t(bytes[at + 1]);
    }
    qsizetype u32(qsizetype at) { return qsizetype(u16(at)) << 16 | u16(at + 2); }
    // Marking a coverage's range costs as a read of each of its 64-glyph words: a few bytes can
    // name every glyph, and offsets may bring the walk back to them again and again.
    bool spend(long words) {
        reads += words;
        if (reads > kMostReads) damaged = true;
        return !damaged;
    }
};

enum class Kind { Substitution, Positioning };

class Scan {
public:
    Scan(const QByteArray& bytes, Kind kind, std::vector<bool>& glyphs) : table_{bytes}, kind_(kind), glyphs_(glyphs) {}

    // Every lookup of every feature that is on: the features' script and language systems are not
    // looked at, which can only add triggers.
    bool run() {
        if (table_.bytes.isEmpty()) return true;
        const qsizetype features = table_.u16(6), lookups = table_.u16(8);
        for (unsigned i = 0, count = table_.u16(features); i < count && !table_.damaged; ++i) {
            const qsizetype record = features + 2 + 6 * qsizetype(i);
            if (record + 4 > table_.bytes.size()) return false;
            const bool random = std::equal(table_.bytes.data() + record, table_.bytes.data() + record + 4, "rand");
            if (!featureOn(table_.bytes.data() + record)) continue;
            const qsizetype feature = features + table_.u16(record + 4);
            for (unsigned k = 0, indices = table_.u16(feature + 2); k < indices && !table_.damaged; ++k)
                lookup(lookups + table_.u16(lookups + 2 + 2 * table_.u16(feature + 4 + 2 * k)), random);
        }
        return !table_.damaged;
    }

private:
    void lookup(qsizetype at, bool random) {
        const unsigned type = table_.u16(at);
        for (unsigned i = 0, count = table_.u16(at + 4); i < count && !table_.damaged; ++i) {
            qsizetype subtable = at + table_.u16(at + 6 + 2 * i);
            unsigned subtype = type;
            if (type == extensionType()) {
                subtype = table_.u16(subtable + 2);
                subtable += table_.u32(subtable + 4);
            }
            subtableTriggers(subtable, subtype, random);
        }
    }

    unsigned extensionType() const { return kind_ == Kind::Substitution ? 7 : 9; }

    void subtableTriggers(qsizetype at, unsigned type, bool random) {
        const bool substitution = kind_ == Kind::Substitution;
        const unsigned format = table_.u16(at);
        if (substitution && type == 4) return ligatureComponents(at);
        const bool context = substitution ? type == 5 : type == 7;
        const bool chained = substitution ? type == 6 : type == 8;
        if ((context || chained) && format == 3) {
            // Coverages for each position: the first of the input's.
            const qsizetype inputAt = chained ? at + 4 + 2 * qsizetype(table_.u16(at + 2)) : at + 2;
            return coverage(at + table_.u16(inputAt + (chained ? 2 : 4)));
        }
        // Contexts, reverse chains, pairs, cursive joins and marks (the mark's coverage) start at the
        // glyph of the first coverage; a random alternate depends on where in the run it falls.
        const bool neighbours = substitution ? type >= 5 : type >= 2;
        if (neighbours || random) coverage(at + table_.u16(at + 2));
    }

    // A ligature needs all its components: any one after the first marks where it may form.
    void ligatureComponents(qsizetype at) {
        for (unsigned set = 0, sets = table_.u16(at + 4); set < sets && !table_.damaged; ++set) {
            const qsizetype ligatures = at + table_.u16(at + 6 + 2 * set);
            for (unsigned i = 0, count = table_.u16(ligatures); i < count && !table_.damaged; ++i) {
                const qsizetype ligature = ligatures + table_.u16(ligatures + 2 + 2 * i);
                for (unsigned c = 1, components = table_.u16(ligature + 2); c < components && !table_.damaged; ++c)
                    mark(table_.u16(ligature + 4 + 2 * (c - 1)));
            }
        }
    }

    void coverage(qsizetype at) {
        const unsigned format = table_.u16(at), count = table_.u16(at + 2);
        if (format != 1 && format != 2) table_.damaged = true;
        for (unsigned i = 0; i < count && !table_.damaged; ++i) {
            if (format == 1) {
                mark(table_.u16(at + 4 + 2 * i));
            } else {
                const qsizetype range = at + 4 + 6 * qsizetype(i);
                const unsigned first = table_.u16(range), last = table_.u16(range + 2);
                if (first <= last && table_.spend((last - first) / 64)) std::fill(glyphs_.begin() + first, glyphs_.begin() + last + 1, true);
            }
        }
    }

    void mark(unsigned glyph) {
        if (glyph < glyphs_.size()) glyphs_[glyph] = true;
    }

    Table table_;
    Kind kind_;
    std::vector<bool>& glyphs_;
};

}  // namespace

ShapingTriggers::ShapingTriggers(const QByteArray& gsub, const QByteArray& gpos) : glyphs_(0x10000, false) {
    all_ = !Scan(gsub, Kind::Substitution, glyphs_).run() || !Scan(gpos, Kind::Positioning, glyphs_).run();
}

}  // namespace qtdriver

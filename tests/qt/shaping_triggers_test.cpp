// The scan of a font's layout tables from their bytes: what a rule marks, and that a table the scan
// cannot finish makes every glyph a trigger.
#include "platform/qt/shaping_triggers.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

using qtdriver::ShapingTriggers;

void put(QByteArray& bytes, std::initializer_list<unsigned> words) {
    for (unsigned word : words) bytes.append(char(word >> 8)).append(char(word & 0xFF));
}

// A GSUB table with one feature, liga, of one lookup of that type whose subtables are all the one
// given: the header, the feature list at 10, the lookup list at 24 and the lookup at 28.
QByteArray gsub(unsigned type, unsigned subtables, const QByteArray& subtable) {
    QByteArray bytes;
    put(bytes, {1, 0, 0, 10, 24});
    put(bytes, {1});
    bytes.append("liga", 4);
    put(bytes, {8, 0, 1, 0, 1, 4, type, 0, subtables});
    for (unsigned i = 0; i < subtables; ++i) put(bytes, {6 + 2 * subtables});
    return bytes + subtable;
}

// Ligature glyph 50 of 5, 7 and 9: 7 and 9 mark where it may form.
QByteArray ligature() {
    QByteArray bytes;
    put(bytes, {1, 20, 1, 8, 1, 4, 50, 3, 7, 9, 1, 1, 5});
    return bytes;
}

// A context whose coverage names glyphs 1 to 65535 a thousand times over.
QByteArray everyGlyphButTheFirst() {
    QByteArray bytes;
    put(bytes, {1, 4, 2, 1000});
    for (int i = 0; i < 1000; ++i) put(bytes, {1, 0xFFFF, 0});
    return bytes;
}

struct Case {
    const char* name;
    QByteArray gsub;
    bool all;
    std::vector<unsigned> triggers, others;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ShapingTriggersTest : public testing::TestWithParam<Case> {};

TEST_P(ShapingTriggersTest, MarksWhatTheRulesReach) {
    const Case& c = GetParam();
    const ShapingTriggers triggers(c.gsub, QByteArray());
    EXPECT_EQ(triggers.contains(0x10000), c.all);
    for (unsigned glyph : c.triggers) EXPECT_TRUE(triggers.contains(glyph)) << glyph;
    for (unsigned glyph : c.others) EXPECT_FALSE(triggers.contains(glyph)) << glyph;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ShapingTriggersTest,
    testing::Values(Case{"ligature", gsub(4, 1, ligature()), false, {7, 9}, {0, 5, 50}},
                    Case{"cut_short", gsub(4, 1, ligature()).chopped(8), true, {0, 5, 0xFFFF}, {}},
                    Case{"one_range_over_and_over", gsub(5, 64, everyGlyphButTheFirst()), true, {0, 0xFFFF}, {}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

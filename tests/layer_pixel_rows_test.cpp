// The row comparisons a fill and a copy use to find what they change: their answers must be those of a
// plain loop over the pixels, wherever in a row the differences lie, and never reach past the row.
#include "platform/emu/pixel_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using emu::internal::Span;

struct RowCase {
    const char* name;
    int count;
    std::vector<int> changed;  // the columns where the row differs
};

const RowCase kRows[] = {
    {"EmptyRow", 0, {}},
    {"EqualRows", 41, {}},
    {"OnePixelRow", 1, {0}},
    {"ShortRowMiddle", 3, {1}},
    {"FirstPixel", 40, {0}},
    {"LastPixel", 40, {39}},
    {"BothEnds", 40, {0, 39}},
    {"MiddleOnly", 41, {20}},
    {"AcrossAFourPixelEdge", 37, {3, 4}},
    {"AcrossASixteenPixelEdge", 37, {15, 16}},
    {"InTheTailPastTheLastWholeBlock", 39, {37}},
    {"OneBlockBeforeTheEnd", 40, {35}},
    {"ThirtyTwoPixels", 32, {31}},
    {"WideRowFarApart", 700, {5, 650}},
    {"WideRowOnePixelInside", 700, {333}},
};

// What the comparisons must answer: from the first to the last differing column.
Span plainSpan(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int start, int count) {
    int first = 0;
    while (first < count && a[start + first] == b[start + first]) ++first;
    if (first == count) return Span{};
    int end = count;
    while (a[start + end - 1] == b[start + end - 1]) --end;
    return Span{first, end};
}

std::string text(const Span& span) { return "[" + std::to_string(span.first) + ", " + std::to_string(span.end) + ")"; }

void PrintTo(const RowCase& row, std::ostream* out) { *out << row.name; }

class layer_pixel_rows : public ::testing::TestWithParam<RowCase> {};

// Each row at several offsets from an aligned start, alone in its buffer and between pixels that
// differ and must not count; a change flips a different bit each time, the top byte's included.
TEST_P(layer_pixel_rows, AnswerAsAPlainLoop) {
    const RowCase& row = GetParam();
    constexpr uint32_t kColour = 0xFF336699;
    for (const bool fenced : {false, true})
        for (int start = 0; start < 4; ++start) {
            const int after = fenced ? 8 : 0;
            std::vector<uint32_t> plain(static_cast<size_t>(start + row.count + after), kColour);
            std::vector<uint32_t> changed = plain;
            for (size_t i = 0; i < row.changed.size(); ++i)
                changed[start + row.changed[i]] ^= 1u << ((7 * i + 31) % 32);
            if (fenced) {
                for (int i = 0; i < start; ++i) changed[i] ^= 1;
                for (int i = 0; i < after; ++i) changed[start + row.count + i] ^= 1;
            }
            const Span expected = plainSpan(plain, changed, start, row.count);
            const std::string where = std::string(fenced ? "fenced" : "alone") + ", from offset " + std::to_string(start);

            const Span differing =
                emu::internal::differingSpan(plain.data() + start, changed.data() + start, row.count);
            EXPECT_EQ(text(differing), text(expected)) << "differingSpan, " << where;
            const Span other = emu::internal::spanNotHolding(changed.data() + start, row.count, kColour);
            EXPECT_EQ(text(other), text(expected)) << "spanNotHolding, " << where;
        }
}

// Rows of every length in the table: short and long ones are filled in different ways.
TEST_P(layer_pixel_rows, AFillWritesTheRowAndNothingBesideIt) {
    const RowCase& row = GetParam();
    constexpr uint32_t kFence = 0xFF000000, kColour = 0xFF336699;
    for (int start = 0; start < 4; ++start) {
        std::vector<uint32_t> pixels(static_cast<size_t>(start + row.count + 8), kFence);
        emu::internal::fillRow(pixels.data() + start, row.count, kColour);
        for (int i = 0; i < static_cast<int>(pixels.size()); ++i)
            ASSERT_EQ(pixels[i], i >= start && i < start + row.count ? kColour : kFence)
                << "pixel " << i << " from offset " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(, layer_pixel_rows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

}  // namespace

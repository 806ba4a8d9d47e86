#include "platform/emu/pixel_rows.h"

#include <cstring>
#include <cwchar>

namespace emu::internal {
namespace {

// Four pixels at once, in a vector of the processor's (SSE2 on x86-64).
using Four = uint32_t __attribute__((vector_size(16)));

Four fourAt(const uint32_t* row) {
    Four four;
    std::memcpy(&four, row, sizeof four);
    return four;
}

bool allZero(Four four) {
    uint64_t halves[2];
    std::memcpy(halves, &four, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

// What a row is compared with: another row, or one colour throughout.
struct OtherRow {
    const uint32_t* row;
    Four four(int i) const { return fourAt(row + i); }
    uint32_t pixel(int i) const { return row[i]; }
};

struct OneColour {
    uint32_t value;
    Four all = Four{} + value;
    Four four(int) const { return all; }
    uint32_t pixel(int) const { return value; }
};

// From the first to the last column where row differs from other, looked for from both ends four
// pixels at a time: the rows a keystroke compares mostly differ at or near their ends, where a call
// to memcmp cost more than the pixels it read. Most differ at both end pixels (a letter's box, a
// miss's strip), and those are answered before any search.
template <class Other>
Span differing(const uint32_t* row, const Other& other, int count) {
    if (count > 0 && row[0] != other.pixel(0) && row[count - 1] != other.pixel(count - 1)) return Span{0, count};
    int first = 0;
    while (first + 4 <= count && allZero(fourAt(row + first) ^ other.four(first))) first += 4;
    while (first < count && row[first] == other.pixel(first)) ++first;
    if (first >= count) return Span{};
    int end = count;
    while (end - 4 >= first && allZero(fourAt(row + end - 4) ^ other.four(end - 4))) end -= 4;
    while (row[end - 1] == other.pixel(end - 1)) --end;
    return Span{first, end};
}

}  // namespace

Span differingSpan(const uint32_t* a, const uint32_t* b, int count) { return differing(a, OtherRow{b}, count); }

Span spanNotHolding(const uint32_t* row, int count, uint32_t pixel) {
    return differing(row, OneColour{pixel}, count);
}

// A row of 32 pixels or more goes to glibc's wmemset, which stores with the processor's widest
// vectors, and a long row with its string instructions, which need not read each line before writing
// it as a loop of vector stores does (a 4 MB strip fills in half the time). A key face's row of 48
// pixels fills in four fifths of the time of a loop of 16-byte stores, one of 280 in half; a shorter
// row costs less than wmemset's start.
static_assert(sizeof(wchar_t) == sizeof(uint32_t));
constexpr int kStringFillPixels = 32;

void fillRow(uint32_t* row, int count, uint32_t pixel) {
    if (count >= kStringFillPixels)
        std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(pixel), static_cast<size_t>(count));
    else
        std::fill_n(row, count, pixel);
}

}  // namespace emu::internal

#include "platform/emu/pixel_rows.h"

#include <cstring>
#include <cwchar>

namespace emu::internal {
namespace {

// memcmp finds no position, only whether blocks are equal: the search narrows from whole rows to
// large blocks to small ones, and goes pixel by pixel only inside a small block.
constexpr int kBlocks[] = {256, 16};

bool sameRun(const uint32_t* a, const uint32_t* b, int count) {
    return std::memcmp(a, b, static_cast<size_t>(count) * sizeof(uint32_t)) == 0;
}

int firstDifference(const uint32_t* a, const uint32_t* b, int count) {
    if (sameRun(a, b, count)) return count;
    int i = 0;
    for (const int block : kBlocks)
        while (i + block <= count && sameRun(a + i, b + i, block)) i += block;
    while (a[i] == b[i]) ++i;
    return i;
}

// The rows differ somewhere.
int lastDifference(const uint32_t* a, const uint32_t* b, int count) {
    int end = count;
    for (const int block : kBlocks)
        while (end >= block && sameRun(a + end - block, b + end - block, block)) end -= block;
    int i = end - 1;
    while (a[i] == b[i]) --i;
    return i;
}

// Sixteen pixels tested at once: four vectors of four, or-ed together after taking the colour out.
bool blockHolds(const uint32_t* row, uint32_t pixel) {
    using Four = uint32_t __attribute__((vector_size(16)));
    Four other{};
    for (int i = 0; i < 16; i += 4) {
        Four four;
        std::memcpy(&four, row + i, sizeof four);
        other |= four ^ pixel;
    }
    uint64_t halves[2];
    std::memcpy(halves, &other, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

}  // namespace

Span differingSpan(const uint32_t* a, const uint32_t* b, int count) {
    if (count <= 0) return Span{};
    const int first = firstDifference(a, b, count);
    if (first == count) return Span{};
    return Span{first, lastDifference(a, b, count) + 1};
}

// Each pixel is read once, from either end.
Span spanNotHolding(const uint32_t* row, int count, uint32_t pixel) {
    constexpr int kBlock = 16;
    int first = 0;
    while (first + kBlock <= count && blockHolds(row + first, pixel)) first += kBlock;
    while (first < count && row[first] == pixel) ++first;
    if (first == count) return Span{};
    int end = count;
    while (end - kBlock >= first && blockHolds(row + end - kBlock, pixel)) end -= kBlock;
    while (row[end - 1] == pixel) --end;
    return Span{first, end};
}

// A long row goes to glibc's wmemset, which stores whole lines with the processor's string
// instructions and need not read each line before writing it, as a loop of vector stores does: a
// 4 MB strip fills in half the time. A short one costs less than wmemset's start.
static_assert(sizeof(wchar_t) == sizeof(uint32_t));
constexpr int kStringFillPixels = 512;

void fillRow(uint32_t* row, int count, uint32_t pixel) {
    if (count >= kStringFillPixels)
        std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(pixel), static_cast<size_t>(count));
    else
        std::fill_n(row, count, pixel);
}

}  // namespace emu::internal

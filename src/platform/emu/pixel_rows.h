// Comparing rows of pixels, and gathering the columns found changed in each row into rectangles.
#pragma once

#include "platform/emu/region.h"

#include <algorithm>
#include <cstdint>

namespace emu::internal {

// Columns [first, end) of a row; empty when first == end.
struct Span {
    int first = 0;
    int end = 0;
};

// From the first to the last column where rows a and b differ (empty when they do not).
Span differingSpan(const uint32_t* a, const uint32_t* b, int count);

// From the first to the last column where a row holds anything else than pixel.
Span spanNotHolding(const uint32_t* row, int count, uint32_t pixel);

// Sets count pixels of a row. Out of line: inlined into the large loops of a fill, the compiler
// reloads the colour from the stack for every store.
void fillRow(uint32_t* row, int count, uint32_t pixel);

// Calls change(row) for each row of area, which answers the span of columns (absolute) it changed
// there, and note with each rectangle of changed rows: consecutive rows make one rectangle over all
// their columns, until that would hold more than `waste` pixels outside the rows' spans (by default
// never), when the row starts a rectangle of its own.
template <class Change, class Note>
void forEachChangedBand(const RECT& area, Change&& change, Note&& note, long long waste = -1) {
    RECT band{};
    long long inSpans = 0;  // the pixels of band that are in its rows' spans
    for (int row = area.top; row < area.bottom; ++row) {
        const Span span = change(row);
        const long long width = span.end - span.first;
        if (width == 0) {
            if (!isEmptyRect(band)) note(band);
            band = RECT{};
            continue;
        }
        const RECT grown{std::min<LONG>(band.left, span.first), band.top, std::max<LONG>(band.right, span.end),
                         row + 1};
        const long long grownArea = static_cast<long long>(grown.right - grown.left) * (grown.bottom - grown.top);
        if (isEmptyRect(band) || (waste >= 0 && grownArea - (inSpans + width) > waste)) {
            if (!isEmptyRect(band)) note(band);
            band = RECT{span.first, row, span.end, row + 1};
            inSpans = width;
        } else {
            band = grown;
            inSpans += width;
        }
    }
    if (!isEmptyRect(band)) note(band);
}

}  // namespace emu::internal

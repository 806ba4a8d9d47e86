#include "platform/emu/region.h"

#include <algorithm>

namespace emu::internal {
namespace {

// A known area cut past this many pieces keeps only its largest half.
constexpr size_t kMostKnownPieces = 32;

// The parts of piece outside cut, as up to four rectangles: the bands above and below, then the
// parts left and right of cut between them.
void subtract(const RECT& piece, const RECT& cut, std::vector<RECT>& out) {
    const RECT common = intersection(piece, cut);
    if (isEmptyRect(common)) {
        out.push_back(piece);
        return;
    }
    if (piece.top < common.top) out.push_back(RECT{piece.left, piece.top, piece.right, common.top});
    if (common.bottom < piece.bottom) out.push_back(RECT{piece.left, common.bottom, piece.right, piece.bottom});
    if (piece.left < common.left) out.push_back(RECT{piece.left, common.top, common.left, common.bottom});
    if (common.right < piece.right) out.push_back(RECT{common.right, common.top, piece.right, common.bottom});
}

// Every piece of rects with cut taken out, in their order. Most cuts meet no piece, and those that do
// reuse one buffer: a keystroke cuts known areas thousands of times, and allocating was most of it.
void subtractFromAll(std::vector<RECT>& rects, const RECT& cut) {
    const auto meets = [&](const RECT& piece) { return !isEmptyRect(intersection(piece, cut)); };
    const auto first = std::find_if(rects.begin(), rects.end(), meets);
    if (first == rects.end()) return;
    thread_local std::vector<RECT> rest;
    rest.assign(rects.begin(), first);
    for (auto piece = first; piece != rects.end(); ++piece) subtract(*piece, cut, rest);
    rects.swap(rest);
}

long long areaOf(const RECT& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); }

// Past the limit only the largest half of the pieces stays.
void keepLargest(std::vector<RECT>& rects, size_t limit) {
    if (rects.size() <= limit) return;
    const auto half = rects.begin() + kMostKnownPieces / 2;
    std::nth_element(rects.begin(), half, rects.end(),
                     [](const RECT& a, const RECT& b) { return areaOf(a) > areaOf(b); });
    rects.erase(half, rects.end());
}

// Two disjoint rectangles that make one: the same rows side by side, or the same columns one above
// the other.
bool joinable(const RECT& a, const RECT& b) {
    const bool sameRows = a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left);
    const bool sameColumns = a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top);
    return sameRows || sameColumns;
}

// The smallest rectangle around both; an empty one adds nothing.
RECT around(const RECT& a, const RECT& b) {
    if (isEmptyRect(a)) return b;
    if (isEmptyRect(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The smallest rectangle around rects (empty when there are none).
RECT boundsOf(const std::vector<RECT>& rects) {
    RECT all{};
    for (const RECT& r : rects) all = around(all, r);
    return all;
}

// Adds piece, which meets none of rects; a piece that continues one already there joins it: fewer,
// larger pieces to draw or show.
void join(std::vector<RECT>& rects, RECT piece) {
    for (auto it = rects.begin(); it != rects.end();) {
        if (!joinable(*it, piece)) {
            ++it;
            continue;
        }
        piece = around(piece, *it);
        rects.erase(it);
        it = rects.begin();
    }
    rects.push_back(piece);
}

bool contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

RECT Region::bounds() const { return boundsOf(rects_); }

void Region::add(const RECT& rect) {
    if (isEmptyRect(rect)) return;
    const auto meets = [&](const RECT& kept) { return !isEmptyRect(intersection(kept, rect)); };
    if (std::none_of(rects_.begin(), rects_.end(), meets)) {
        // Most rectangles added meet none there (a copy's bands, a key face): nothing to cut.
        join(rects_, rect);
    } else {
        std::vector<RECT> pieces{rect}, rest;
        for (const RECT& kept : rects_) {
            rest.clear();
            for (const RECT& piece : pieces) internal::subtract(piece, kept, rest);
            pieces.swap(rest);
            if (pieces.empty()) return;  // already all in the region
        }
        for (const RECT& piece : pieces) join(rects_, piece);
    }
    if (rects_.size() > mostRects_) rects_.assign(1, bounds());
}

void Region::clipTo(const RECT& rect) {
    std::vector<RECT> kept;
    for (const RECT& r : rects_) {
        const RECT inside = intersection(r, rect);
        if (!isEmptyRect(inside)) kept.push_back(inside);
    }
    rects_.swap(kept);
}

void Region::subtract(const RECT& rect) {
    if (isEmptyRect(rect)) return;
    subtractFromAll(rects_, rect);
    if (rects_.size() > mostRects_) rects_.assign(1, bounds());
}

void KnownArea::add(const RECT& rect) {
    if (isEmptyRect(rect)) return;
    for (const RECT& piece : rects_)
        if (contains(piece, rect)) return;
    subtractFromAll(rects_, rect);
    const bool dropping = rects_.size() > kMostKnownPieces - 1;
    keepLargest(rects_, kMostKnownPieces - 1);
    rects_.push_back(rect);
    bounds_ = dropping ? boundsOf(rects_) : around(bounds_, rect);
}

void KnownArea::subtract(const RECT& rect) {
    if (isEmptyRect(intersection(rect, bounds_))) return;
    const bool meets = std::any_of(rects_.begin(), rects_.end(),
                                   [&](const RECT& piece) { return !isEmptyRect(intersection(piece, rect)); });
    if (!meets) return;
    subtractFromAll(rects_, rect);
    keepLargest(rects_, kMostKnownPieces);
    // Cut pieces only shrink: the bounds still hold them all, and are made tight only when the area
    // has gone, which costs nothing.
    if (rects_.empty()) bounds_ = RECT{};
}

std::vector<RECT> KnownArea::outside(const RECT& rect) const {
    if (isEmptyRect(rect)) return {};
    if (isEmptyRect(intersection(rect, bounds_))) return {rect};
    return internal::outside(rect, rects_);
}

std::vector<RECT> outside(const RECT& rect, const std::vector<RECT>& pieces) {
    std::vector<RECT> parts;
    if (isEmptyRect(rect)) return parts;
    parts.push_back(rect);
    for (const RECT& piece : pieces) {
        subtractFromAll(parts, piece);
        if (parts.empty()) break;
    }
    return parts;
}

}  // namespace emu::internal

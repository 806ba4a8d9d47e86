// A set of pixels kept as disjoint rectangles: a window's update region, the part a paint may draw on,
// and what a window context drew. Windows clips a paint to its exact update region, so a key face
// invalidated at the bottom and the strip at the top repaint as two rectangles, not the band between.
#pragma once

#include "platform/win32.h"

#include <algorithm>
#include <vector>

namespace emu::internal {

class Region {
public:
    // Beyond mostRects pieces the region is kept as its bounding rectangle: more is drawn than was
    // asked for, never less.
    explicit Region(size_t mostRects = 16) : mostRects_(mostRects) {}
    bool empty() const { return rects_.empty(); }
    const std::vector<RECT>& rects() const { return rects_; }
    // The smallest rectangle around the region (empty when the region is).
    RECT bounds() const;
    // Adds the pixels of rect; an empty rect adds nothing.
    void add(const RECT& rect);
    // Keeps only the pixels inside rect.
    void clipTo(const RECT& rect);
    // Takes out the pixels of rect (past mostRects pieces the bounding rectangle may take some back).
    void subtract(const RECT& rect);
    void clear() { rects_.clear(); }

private:
    size_t mostRects_;
    std::vector<RECT> rects_;
};

// Pixels known to hold something, e.g. where a window equals the bitmap it was copied from. Unlike a
// Region it may lose pixels but never gains one it was not given: past a number of pieces the
// smallest are forgotten, so it stays small however often it is cut.
class KnownArea {
public:
    const std::vector<RECT>& rects() const { return rects_; }
    // rect joins whole; the pieces it overlaps give that part up.
    void add(const RECT& rect);
    void subtract(const RECT& rect);
    // The parts of rect outside the area.
    std::vector<RECT> outside(const RECT& rect) const;

private:
    std::vector<RECT> rects_;
    // Around all the pieces: a cut or a question elsewhere (a keyboard colour's faces, a strip's
    // letter) is answered without going through them.
    RECT bounds_{};
};

// The parts of rect outside all of pieces.
std::vector<RECT> outside(const RECT& rect, const std::vector<RECT>& pieces);
// Inline: the bookkeeping of a keystroke meets rectangles hundreds of thousands of times.
inline bool isEmptyRect(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }
// Empty ({0,0,0,0}) when they do not meet.
inline RECT intersection(const RECT& a, const RECT& b) {
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return isEmptyRect(r) ? RECT{} : r;
}

}  // namespace emu::internal

// The rasteriser, with GDI's pixel rules: rectangles leave out their right
// column and bottom row, Rectangle draws its outline inside its bounds, and a
// one-pixel line leaves out its end point. Pens wider than one pixel are
// stamped as a disc of their width on every point of the line, end points
// included, so their ends are round. Everything is clipped to the target, and
// inside a paint to the update region.

#include "platform/emu/emu.h"
#include "platform/emu/gdi.h"
#include "platform/emu/gdi_known.h"
#include "platform/emu/pixel_rows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace emu::gdi;
using emu::internal::differingSpan;
using emu::internal::fillRow;
using emu::internal::forEachChangedBand;
using emu::internal::spanNotHolding;
using emu::internal::isEmptyRect;
using emu::internal::Region;
using emu::internal::Span;

// A context ready to be drawn on.
struct Canvas {
    DeviceContext* dc = nullptr;
    emu::Surface* surface = nullptr;
    explicit operator bool() const { return surface != nullptr; }
};

Canvas canvasOf(HDC dc) {
    Canvas canvas;
    canvas.dc = findDc(dc);
    if (canvas.dc != nullptr) canvas.surface = targetOf(*canvas.dc);
    return canvas;
}

RECT clipped(const emu::Surface& surface, int left, int top, int right, int bottom) {
    RECT r{std::max(left, 0), std::max(top, 0), std::min(right, surface.width), std::min(bottom, surface.height)};
    if (r.left >= r.right || r.top >= r.bottom) r = RECT{};
    return r;
}

uint32_t* rowOf(const emu::Surface& surface, int column, int row) {
    return surface.pixels + static_cast<size_t>(row) * surface.width + column;
}

// Writes only the pixels of part that differ from pixel and notes only them as drawn: a keystroke
// refills the whole strip, and only its letter, counter and bar had changed. Reading a row costs
// less than writing it, and a copy to the window then compares only what changed.
void fillChanged(DeviceContext& dc, const emu::Surface& surface, const RECT& part, uint32_t pixel) {
    const int width = part.right - part.left;
    forEachChangedBand(
        part,
        [&](int row) {
            uint32_t* const target = rowOf(surface, part.left, row);
            const Span span = spanNotHolding(target, width, pixel);
            fillRow(target + span.first, span.end - span.first, pixel);
            return Span{part.left + span.first, part.left + span.end};
        },
        [&](const RECT& band) { noteDrawn(dc, band); });
}

// Fills [left, right) x [top, bottom), leaving alone what is known to hold the colour already.
void fill(Canvas& canvas, int left, int top, int right, int bottom, uint32_t pixel) {
    forEachVisiblePart(*canvas.dc, clipped(*canvas.surface, left, top, right, bottom), [&](const RECT& r) {
        for (const RECT& part : partsNotHolding(*canvas.dc, r, pixel)) fillChanged(*canvas.dc, *canvas.surface, part, pixel);
        if (canvas.dc->window == nullptr) noteFilled(canvas.dc->state.bitmap, r, pixel);
    });
}

// Pixels a rectangle that is shown may hold beyond the changed spans of its rows before the rows go
// on in a rectangle of their own: about what one more put costs the window system.
constexpr long long kShownWaste = 4096;

// A copy onto a window writes only the pixels that differ and notes only them as drawn, so that only
// they are shown: a keystroke repaints the whole strip from the back buffer, and only its letter,
// counter and bar have changed. Only the pieces may differ; each is compared apart, so that a change
// in one (the bar at the left) and one in another (the counter at the right) are shown apart. With
// settledAfter the caller notes afterwards what the window holds in all of the pieces (noteCopied),
// so the changed bands are only shown, not forgotten one by one.
void copyChanged(DeviceContext& dc, const emu::Surface& to, const emu::Surface& from, const std::vector<RECT>& pieces,
                 int shiftX, int shiftY, bool settledAfter) {
    for (const RECT& piece : pieces) {
        const int width = piece.right - piece.left;
        forEachChangedBand(
            piece,
            [&](int row) {
                uint32_t* const target = rowOf(to, piece.left, row);
                const uint32_t* const source = rowOf(from, piece.left + shiftX, row + shiftY);
                const Span span = differingSpan(target, source, width);
                if (span.first == span.end) return Span{};
                std::copy(source + span.first, source + span.end, target + span.first);
                return Span{piece.left + span.first, piece.left + span.end};
            },
            [&](const RECT& band) { settledAfter ? noteShown(dc, band) : noteDrawn(dc, band); }, kShownWaste);
    }
}

const Object* selectedPen(const Canvas& canvas) { return findObject(canvas.dc->state.pen, Kind::Pen); }
const Object* selectedBrush(const Canvas& canvas) { return findObject(canvas.dc->state.brush, Kind::Brush); }

// The rows a pen of this width covers around a point, as offsets: a disc of that diameter.
std::vector<RECT> penShape(int width) {
    std::vector<RECT> shape;
    const int low = -(width / 2);
    const double centre = width % 2 == 0 ? -0.5 : 0.0;  // even widths centre between two pixels
    const double radius = width / 2.0;
    for (int dy = low; dy < low + width; ++dy) {
        RECT row{};
        for (int dx = low; dx < low + width; ++dx)
            if ((dx - centre) * (dx - centre) + (dy - centre) * (dy - centre) <= radius * radius)
                row = isEmptyRect(row) ? RECT{dx, dy, dx + 1, dy + 1} : RECT{row.left, dy, dx + 1, dy + 1};
        if (!isEmptyRect(row)) shape.push_back(row);
    }
    return shape;
}

// A stroke's pixels go in runs along a row or a column, each one fill: a fill's bookkeeping costs
// more than a pixel.
class Runs {
public:
    Runs(Canvas& canvas, uint32_t pixel) : canvas_(canvas), pixel_(pixel) {}
    ~Runs() { flush(); }
    void add(const RECT& r) {
        const bool alongRow = run_.top == r.top && run_.bottom == r.bottom && (r.left == run_.right || r.right == run_.left);
        const bool alongColumn =
            run_.left == r.left && run_.right == r.right && (r.top == run_.bottom || r.bottom == run_.top);
        if (!isEmptyRect(run_) && (alongRow || alongColumn)) {
            run_ = RECT{std::min(run_.left, r.left), std::min(run_.top, r.top), std::max(run_.right, r.right),
                        std::max(run_.bottom, r.bottom)};
            return;
        }
        flush();
        run_ = r;
    }

private:
    void flush() {
        if (!isEmptyRect(run_)) fill(canvas_, run_.left, run_.top, run_.right, run_.bottom, pixel_);
    }
    Canvas& canvas_;
    uint32_t pixel_;
    RECT run_{};
};

// Bresenham from (x0, y0) towards (x1, y1): a one-pixel pen leaves out the
// end point, a wide pen covers it.
void stroke(Canvas& canvas, const Object& pen, int x0, int y0, int x1, int y1) {
    if (pen.invisible) return;
    const bool wide = pen.penWidth > 1;
    const std::vector<RECT> shape = wide ? penShape(pen.penWidth) : std::vector<RECT>{RECT{0, 0, 1, 1}};
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    int x = x0, y = y0;
    Runs runs(canvas, pen.pixel);
    for (;;) {
        const bool atEnd = x == x1 && y == y1;
        if (atEnd && !wide) break;
        for (const RECT& row : shape) runs.add(RECT{x + row.left, y + row.top, x + row.right, y + row.bottom});
        if (atEnd) break;
        const int twice = 2 * error;
        if (twice >= dy) error += dy, x += sx;
        if (twice <= dx) error += dx, y += sy;
    }
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    Canvas canvas = canvasOf(dc);
    const Object* object = findObject(brush, Kind::Brush);
    if (!canvas || rect == nullptr || object == nullptr) return 0;
    if (!object->invisible) fill(canvas, rect->left, rect->top, rect->right, rect->bottom, object->pixel);
    return 1;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    Canvas canvas = canvasOf(dc);
    if (!canvas || rop != PATCOPY) return FALSE;
    const Object* brush = selectedBrush(canvas);
    if (brush == nullptr) return FALSE;
    // A negative extent reaches left of or above the origin.
    const int left = std::min(x, x + width), right = std::max(x, x + width);
    const int top = std::min(y, y + height), bottom = std::max(y, y + height);
    if (!brush->invisible) fill(canvas, left, top, right, bottom, brush->pixel);
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    Canvas canvas = canvasOf(dc);
    if (!canvas) return FALSE;
    const Object* pen = selectedPen(canvas);
    const Object* brush = selectedBrush(canvas);
    if (pen == nullptr || brush == nullptr) return FALSE;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right == left || bottom == top) return TRUE;

    if (pen->invisible) {
        if (!brush->invisible) fill(canvas, left, top, right - 1, bottom - 1, brush->pixel);
        return TRUE;
    }
    // The pen is centred on the columns left and right - 1 and the rows top and bottom - 1.
    const int w = pen->penWidth;
    const int outLeft = left - w / 2, outTop = top - w / 2;
    const int outRight = right + (w - 1) / 2, outBottom = bottom + (w - 1) / 2;
    const int inLeft = left + (w + 1) / 2, inTop = top + (w + 1) / 2;
    const int inRight = right - 1 - w / 2, inBottom = bottom - 1 - w / 2;
    if (!brush->invisible) fill(canvas, inLeft, inTop, inRight, inBottom, brush->pixel);
    fill(canvas, outLeft, outTop, outRight, std::min(inTop, outBottom), pen->pixel);
    fill(canvas, outLeft, std::max(inBottom, outTop), outRight, outBottom, pen->pixel);
    fill(canvas, outLeft, inTop, std::min(inLeft, outRight), inBottom, pen->pixel);
    fill(canvas, std::max(inRight, outLeft), inTop, outRight, inBottom, pen->pixel);
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    DeviceContext* context = findDc(dc);
    if (context == nullptr) return FALSE;
    if (previous != nullptr) *previous = context->state.position;
    context->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    Canvas canvas = canvasOf(dc);
    if (!canvas) return FALSE;
    const Object* pen = selectedPen(canvas);
    if (pen == nullptr) return FALSE;
    POINT& position = canvas.dc->state.position;
    stroke(canvas, *pen, position.x, position.y, x, y);
    position = POINT{x, y};
    return TRUE;
}

// The segments as LineTo draws them; the current position is neither used nor moved.
BOOL Polyline(HDC dc, const POINT* points, int count) {
    Canvas canvas = canvasOf(dc);
    if (!canvas || points == nullptr || count < 2) return FALSE;
    const Object* pen = selectedPen(canvas);
    if (pen == nullptr) return FALSE;
    for (int i = 1; i < count; ++i) stroke(canvas, *pen, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
    Canvas to = canvasOf(dest);
    Canvas from = canvasOf(source);
    if (!to || !from || rop != SRCCOPY) return FALSE;
    // Keep the part that lies inside both surfaces.
    int left = std::max({0, -x, -sourceX});
    int top = std::max({0, -y, -sourceY});
    int right = std::min({width, to.surface->width - x, from.surface->width - sourceX});
    int bottom = std::min({height, to.surface->height - y, from.surface->height - sourceY});
    if (left >= right || top >= bottom) return TRUE;

    // The target pixel (column, row) comes from (column + shiftX, row + shiftY) of reading.
    const emu::Surface* reading = from.surface;
    int shiftX = sourceX - x, shiftY = sourceY - y;
    std::vector<uint32_t> snapshot;
    emu::Surface snapshotSurface;
    if (to.surface == from.surface && to.dc->painting) {
        // Within one surface, one piece of the update region could read what another has just written.
        const int width = right - left, height = bottom - top;
        snapshot.resize(static_cast<size_t>(width) * height);
        snapshotSurface = emu::Surface{width, height, snapshot.data()};
        for (int row = 0; row < height; ++row)
            std::memcpy(rowOf(snapshotSurface, 0, row), rowOf(*from.surface, sourceX + left, sourceY + top + row),
                        static_cast<size_t>(width) * sizeof(uint32_t));
        reading = &snapshotSurface;
        shiftX = -(x + left);
        shiftY = -(y + top);
    }
    // A copy within one surface may overlap itself: rows go in the order that reads each one before it is
    // overwritten, and memmove keeps a row that overlaps itself whole.
    const bool bottomFirst = reading == to.surface && shiftY < 0;
    const bool samePlace = from.dc->window == nullptr && reading == from.surface && shiftX == 0 && shiftY == 0;
    forEachVisiblePart(*to.dc, RECT{x + left, y + top, x + right, y + bottom}, [&](const RECT& part) {
        if (to.dc->window != nullptr && reading != to.surface) {
            if (!samePlace) {
                copyChanged(*to.dc, *to.surface, *reading, {part}, shiftX, shiftY, false);
                return;
            }
            // Only where the window may differ from the bitmap it was last copied from.
            const CopyPlan plan = planCopy(to.dc->window, from.dc->state.bitmap, part);
            // The fills never overlap; those of one colour that continue each other go to the driver as one.
            std::vector<std::pair<uint32_t, Region>> filled;
            for (const CopyPlan::Fill& fill : plan.fills) {
                for (int row = fill.rect.top; row < fill.rect.bottom; ++row)
                    fillRow(rowOf(*to.surface, fill.rect.left, row), fill.rect.right - fill.rect.left, fill.pixel);
                auto colour =
                    std::find_if(filled.begin(), filled.end(), [&](const auto& f) { return f.first == fill.pixel; });
                // Never kept as its bounds, which could hold other colours.
                if (colour == filled.end())
                    colour = filled.insert(filled.end(), {fill.pixel, Region(std::numeric_limits<size_t>::max())});
                colour->second.add(fill.rect);
            }
            for (const auto& [pixel, region] : filled)
                for (const RECT& rect : region.rects()) noteWindowFilled(*to.dc, rect, pixel);
            copyChanged(*to.dc, *to.surface, *reading, plan.compare, 0, 0, true);
            noteCopied(to.dc->window, part);
            return;
        }
        const size_t rowBytes = static_cast<size_t>(part.right - part.left) * sizeof(uint32_t);
        for (int i = 0; i < part.bottom - part.top; ++i) {
            const int row = bottomFirst ? part.bottom - 1 - i : part.top + i;
            std::memmove(rowOf(*to.surface, part.left, row), rowOf(*reading, part.left + shiftX, row + shiftY), rowBytes);
        }
        noteDrawn(*to.dc, part);
    });
    return TRUE;
}

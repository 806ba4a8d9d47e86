// The rasteriser, with GDI's pixel rules: rectangles leave out their right
// column and bottom row, Rectangle draws its outline inside its bounds, and a
// one-pixel line leaves out its end point. Pens wider than one pixel are
// stamped as a disc of their width on every point of the line, end points
// included, so their ends are round. Everything is clipped to the target, and
// inside a paint to the update region.

#include "platform/emu/emu.h"
#include "platform/emu/gdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace emu::gdi;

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

// Fills [left, right) x [top, bottom).
void fill(Canvas& canvas, int left, int top, int right, int bottom, uint32_t pixel) {
    forEachVisiblePart(*canvas.dc, clipped(*canvas.surface, left, top, right, bottom), [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y)
            std::fill_n(canvas.surface->pixels + static_cast<size_t>(y) * canvas.surface->width + r.left,
                        r.right - r.left, pixel);
        noteDrawn(*canvas.dc, r);
    });
}

uint32_t* rowOf(const emu::Surface& surface, int column, int row) {
    return surface.pixels + static_cast<size_t>(row) * surface.width + column;
}

// The first pixel where two rows differ (count when they do not), and the last one of rows that do.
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
int lastDifference(const uint32_t* a, const uint32_t* b, int count) {
    int end = count;
    for (const int block : kBlocks)
        while (end >= block && sameRun(a + end - block, b + end - block, block)) end -= block;
    int i = end - 1;
    while (a[i] == b[i]) --i;
    return i;
}

// A copy onto a window writes only the pixels that differ and notes only them as drawn, so that only
// they are shown: a keystroke repaints the whole strip from the back buffer, and only its letter,
// counter and bar have changed. Consecutive changed rows make one rectangle.
void copyChanged(DeviceContext& dc, const emu::Surface& to, const emu::Surface& from, const RECT& part, int shiftX,
                 int shiftY) {
    RECT changed{};
    const auto finish = [&] {
        noteDrawn(dc, changed);
        changed = RECT{};
    };
    const int width = part.right - part.left;
    for (int row = part.top; row < part.bottom; ++row) {
        uint32_t* const target = rowOf(to, part.left, row);
        const uint32_t* const source = rowOf(from, part.left + shiftX, row + shiftY);
        const int first = firstDifference(target, source, width);
        if (first == width) {
            finish();
            continue;
        }
        const int last = lastDifference(target, source, width);
        std::memcpy(target + first, source + first, static_cast<size_t>(last - first + 1) * sizeof(uint32_t));
        const int left = part.left + first, right = part.left + last + 1;
        if (changed.bottom == row && changed.bottom > changed.top) {
            changed.left = std::min<LONG>(changed.left, left);
            changed.right = std::max<LONG>(changed.right, right);
            changed.bottom = row + 1;
        } else {
            finish();
            changed = RECT{left, row, right, row + 1};
        }
    }
    finish();
}

const Object* selectedPen(const Canvas& canvas) { return findObject(canvas.dc->state.pen, Kind::Pen); }
const Object* selectedBrush(const Canvas& canvas) { return findObject(canvas.dc->state.brush, Kind::Brush); }

// The offsets a pen of this width covers around a point: a disc of that diameter.
std::vector<POINT> penShape(int width) {
    std::vector<POINT> shape;
    const int low = -(width / 2);
    const double centre = width % 2 == 0 ? -0.5 : 0.0;  // even widths centre between two pixels
    const double radius = width / 2.0;
    for (int dy = low; dy < low + width; ++dy)
        for (int dx = low; dx < low + width; ++dx)
            if ((dx - centre) * (dx - centre) + (dy - centre) * (dy - centre) <= radius * radius)
                shape.push_back(POINT{dx, dy});
    return shape;
}

// Bresenham from (x0, y0) towards (x1, y1): a one-pixel pen leaves out the
// end point, a wide pen covers it.
void stroke(Canvas& canvas, const Object& pen, int x0, int y0, int x1, int y1) {
    if (pen.invisible) return;
    const bool wide = pen.penWidth > 1;
    const std::vector<POINT> shape = wide ? penShape(pen.penWidth) : std::vector<POINT>{POINT{0, 0}};
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    int x = x0, y = y0;
    for (;;) {
        const bool atEnd = x == x1 && y == y1;
        if (atEnd && !wide) break;
        for (const POINT& offset : shape) fill(canvas, x + offset.x, y + offset.y, x + offset.x + 1, y + offset.y + 1, pen.pixel);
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
    forEachVisiblePart(*to.dc, RECT{x + left, y + top, x + right, y + bottom}, [&](const RECT& part) {
        if (to.dc->window != nullptr && reading != to.surface) {
            copyChanged(*to.dc, *to.surface, *reading, part, shiftX, shiftY);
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

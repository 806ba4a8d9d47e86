#include "platform/emu/gdi_known.h"

#include "platform/emu/internal.h"
#include "platform/emu/pixel_rows.h"

#include <algorithm>
#include <unordered_map>

namespace emu::gdi {
namespace {

using internal::KnownArea;

// A bitmap remembers this many fill colours, the most recently filled first: the strip's background
// and its bar stay known while a keyboard's many faces come and go.
constexpr size_t kFillColours = 4;

struct FillColour {
    uint32_t pixel = 0;
    KnownArea area;
};

// The window's pixels inside area equal the source bitmap's, and inside each of colours they hold
// that colour (copied from where the bitmap was known to hold it). Bitmaps never change size, and a
// window's new surface forgets its record (forgetWindowSurface).
struct WindowCopy {
    HBITMAP source = nullptr;
    KnownArea area;
    std::vector<FillColour> colours;
};

std::unordered_map<HBITMAP, std::vector<FillColour>> fills;
std::unordered_map<HWND, WindowCopy> copies;

std::vector<FillColour>* fillsOf(const DeviceContext& dc) {
    if (dc.window != nullptr) return nullptr;
    const auto found = fills.find(dc.state.bitmap);
    return found == fills.end() ? nullptr : &found->second;
}

// Where a window shows the bitmap's pixels, within rect: only there does finding exactly what changed
// pay, as a copy then compares only that. Elsewhere the copy compares all anyway.
KnownArea shownArea(HBITMAP bitmap, const RECT& rect) {
    KnownArea shown;
    for (const auto& [window, copy] : copies)
        if (copy.source == bitmap)
            for (const RECT& piece : copy.area.rects()) shown.add(internal::intersection(piece, rect));
    return shown;
}

// The pieces of the colours' areas inside part, each with its colour, in the colours' order.
std::vector<CopyPlan::Fill> piecesInside(const std::vector<FillColour>& colours, const RECT& part) {
    std::vector<CopyPlan::Fill> inside;
    for (const FillColour& colour : colours)
        for (const RECT& piece : colour.area.rects()) {
            const RECT common = internal::intersection(piece, part);
            if (!internal::isEmptyRect(common)) inside.push_back({common, colour.pixel});
        }
    return inside;
}

}  // namespace

void forgetPixels(const DeviceContext& dc, const RECT& rect) {
    if (dc.window != nullptr) {
        const auto found = copies.find(dc.window);
        if (found == copies.end()) return;
        found->second.area.subtract(rect);
        for (FillColour& colour : found->second.colours) colour.area.subtract(rect);
        return;
    }
    if (std::vector<FillColour>* known = fillsOf(dc))
        for (FillColour& colour : *known) colour.area.subtract(rect);
    for (auto& [window, copy] : copies)
        if (copy.source == dc.state.bitmap) copy.area.subtract(rect);
}

std::vector<RECT> partsNotHolding(const DeviceContext& dc, const RECT& rect, uint32_t pixel) {
    if (const std::vector<FillColour>* known = fillsOf(dc))
        for (const FillColour& colour : *known)
            if (colour.pixel == pixel) return colour.area.outside(rect);
    return {rect};
}

void noteFilled(HBITMAP bitmap, const RECT& rect, uint32_t pixel) {
    std::vector<FillColour>& known = fills[bitmap];
    auto found = std::find_if(known.begin(), known.end(), [&](const FillColour& c) { return c.pixel == pixel; });
    if (found == known.end()) {
        if (known.size() == kFillColours) known.pop_back();
        known.push_back(FillColour{pixel, {}});
        found = known.end() - 1;
    }
    found->area.add(rect);
    std::rotate(known.begin(), found, found + 1);
}

std::vector<RECT> changedByText(const DeviceContext& dc, const Surface& target, const RECT& area) {
    const std::vector<FillColour>* known = fillsOf(dc);
    if (known == nullptr) return {area};
    const KnownArea shown = shownArea(dc.state.bitmap, area);
    // Where a colour was known, the pixels that no longer hold it are what changed.
    std::vector<RECT> scanned, changed;
    for (const FillColour& colour : *known)
        for (const RECT& piece : colour.area.rects())
            for (const RECT& place : shown.rects()) {
                const RECT inside = internal::intersection(piece, place);
                if (internal::isEmptyRect(inside)) continue;
                const int width = inside.right - inside.left;
                internal::forEachChangedBand(
                    inside,
                    [&](int row) {
                        const uint32_t* const pixels = target.pixels + static_cast<size_t>(row) * target.width;
                        const internal::Span span = internal::spanNotHolding(pixels + inside.left, width, colour.pixel);
                        return internal::Span{inside.left + span.first, inside.left + span.end};
                    },
                    [&](const RECT& band) { changed.push_back(band); });
                scanned.push_back(inside);
            }
    const std::vector<RECT> unknown = internal::outside(area, scanned);
    changed.insert(changed.end(), unknown.begin(), unknown.end());
    return changed;
}

CopyPlan planCopy(HWND window, HBITMAP bitmap, const RECT& part) {
    WindowCopy& copy = copies[window];
    if (copy.source != bitmap) {
        copy = WindowCopy{bitmap, {}, {}};
        // A destroyed window's record goes with the next new one.
        std::erase_if(copies, [](const auto& entry) { return !internal::isWindow(entry.first); });
    }
    CopyPlan plan;
    const auto held = fills.find(bitmap);
    const std::vector<RECT> pieces = copy.area.outside(part);
    if (held == fills.end() || copy.colours.empty()) {
        plan.compare = pieces;
        return plan;
    }
    // Each side's colours cut to part once, in their order: most of their pieces lie elsewhere (the
    // keyboard's faces), and each piece of the copy would meet them all.
    const std::vector<CopyPlan::Fill> bitmapColours = piecesInside(held->second, part);
    const std::vector<CopyPlan::Fill> windowColours = piecesInside(copy.colours, part);
    for (const RECT& piece : pieces) {
        // Where both sides are known to hold a colour: nothing to do when it is the same one, a fill of
        // the bitmap's colour when not. The known areas of one side never overlap, so neither do these.
        std::vector<RECT> known;
        for (const CopyPlan::Fill& inBitmap : bitmapColours) {
            const RECT both = internal::intersection(piece, inBitmap.rect);
            if (internal::isEmptyRect(both)) continue;
            for (const CopyPlan::Fill& inWindow : windowColours) {
                const RECT all = internal::intersection(both, inWindow.rect);
                if (internal::isEmptyRect(all)) continue;
                known.push_back(all);
                if (inWindow.pixel != inBitmap.pixel) plan.fills.push_back({all, inBitmap.pixel});
            }
        }
        const std::vector<RECT> rest = internal::outside(piece, known);
        plan.compare.insert(plan.compare.end(), rest.begin(), rest.end());
    }
    return plan;
}

void noteCopied(HWND window, const RECT& part) {
    const auto found = copies.find(window);
    if (found == copies.end()) return;
    WindowCopy& copy = found->second;
    copy.area.add(part);
    for (FillColour& shown : copy.colours) shown.area.subtract(part);
    const auto held = fills.find(copy.source);
    if (held == fills.end()) return;
    // The bitmap's colours, most recent first, as the window now shows them.
    std::vector<FillColour> colours;
    for (const FillColour& colour : held->second) {
        FillColour shown{colour.pixel, {}};
        const auto before = std::find_if(copy.colours.begin(), copy.colours.end(),
                                         [&](const FillColour& c) { return c.pixel == colour.pixel; });
        if (before != copy.colours.end()) shown.area = std::move(before->area);
        for (const RECT& inBitmap : colour.area.rects()) shown.area.add(internal::intersection(inBitmap, part));
        colours.push_back(std::move(shown));
    }
    copy.colours = std::move(colours);
}

void forgetBitmap(HBITMAP bitmap) {
    fills.erase(bitmap);
    std::erase_if(copies, [&](const auto& entry) { return entry.second.source == bitmap; });
}

void resetKnown() {
    fills.clear();
    copies.clear();
}

}  // namespace emu::gdi

void emu::internal::forgetWindowSurface(HWND window) { gdi::copies.erase(window); }

// Text output and measurement. Sizes come only from the driver's font of the
// selected HFONT and glyphs are drawn only by the driver, so that the Qt and
// the headless builds place text by the same rules.

#include "platform/emu/emu.h"
#include "platform/emu/gdi.h"
#include "platform/emu/gdi_known.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace emu::gdi;

constexpr COLORREF kInvalidColour = 0xFFFFFFFF;
// tmPitchAndFamily bits: set for a variable-pitch font (the name says the
// opposite), and for the outline fonts that both drivers draw with.
constexpr BYTE kVariablePitchBit = 0x01;
constexpr BYTE kVectorTrueType = 0x06;

struct TextTarget {
    DeviceContext* dc = nullptr;
    emu::Surface* surface = nullptr;
    const emu::DriverFont* font = nullptr;
    explicit operator bool() const { return font != nullptr; }
};

TextTarget textTargetOf(HDC dc) {
    TextTarget target;
    target.dc = findDc(dc);
    if (target.dc == nullptr) return target;
    target.surface = targetOf(*target.dc);
    if (target.surface != nullptr) target.font = driverFontOf(target.dc->state.font);
    return target;
}

const emu::DriverFont* measuringFontOf(HDC dc) {
    const DeviceContext* context = findDc(dc);
    return context != nullptr ? driverFontOf(context->state.font) : nullptr;
}

// Ink may stand out of the cell a little (overhangs), never as far as the font's height: the driver
// draws only within that reach of the cell, and answers the part of it the text changed.
void draw(TextTarget& target, const RECT& clip, int x, int y, std::string_view text) {
    if (text.empty()) return;
    const DcState& state = target.dc->state;
    const int length = static_cast<int>(text.size());
    const int height = target.font->metrics().height;
    const RECT cell{x, y, x + target.font->textWidth(text.data(), length), y + height};
    const RECT reach{cell.left - height, cell.top - height, cell.right + height, cell.bottom + height};
    const auto drawIn = [&](const RECT& part) {
        const RECT area = emu::internal::intersection(part, reach);
        const RECT touched = emu::internal::intersection(
            area, emu::driver().drawText(*target.surface, area, x, y, *target.font, state.textColour,
                                         state.backgroundMode == OPAQUE, state.backgroundColour, text.data(), length));
        if (emu::internal::isEmptyRect(touched)) return;
        if (target.dc->window != nullptr) noteDrawn(*target.dc, touched);
        for (const RECT& changed : changedByText(*target.dc, *target.surface, touched)) forgetPixels(*target.dc, changed);
    };
    if (!target.dc->painting) {
        drawIn(clip);
        return;
    }
    // A piece of the paint's region well away from the cell gets no ink, and the driver is not asked
    // to draw there.
    forEachVisiblePart(*target.dc, clip, [&](const RECT& part) {
        if (!emu::internal::isEmptyRect(emu::internal::intersection(part, reach))) drawIn(part);
    });
}

// Lines end at "\n" or "\r\n"; the second byte of a double-byte character is
// never taken for either. A final line break opens no further line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            size_t end = i;
            if (end > start && text[end - 1] == '\r') --end;
            lines.push_back(text.substr(start, end - start));
            start = ++i;
        } else {
            i += IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size() ? 2 : 1;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

int floorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

int lineLeft(const RECT& rect, int textWidth, UINT format) {
    if (format & DT_CENTER) return rect.left + floorHalf(rect.right - rect.left - textWidth);
    if (format & DT_RIGHT) return rect.right - textWidth;
    return rect.left;
}

}  // namespace

BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
    const DeviceContext* context = findDc(dc);
    const emu::DriverFont* font = measuringFontOf(dc);
    if (font == nullptr || metrics == nullptr) return FALSE;
    const emu::FontRequest& request = findObject(context->state.font, Kind::Font)->request;
    const emu::FontMetrics m = font->metrics();
    *metrics = TEXTMETRICA{};
    metrics->tmHeight = m.height;
    metrics->tmAscent = m.ascent;
    metrics->tmDescent = m.descent;
    metrics->tmInternalLeading = m.internalLeading;
    metrics->tmAveCharWidth = m.aveCharWidth;
    metrics->tmMaxCharWidth = m.maxCharWidth;
    metrics->tmWeight = m.weight;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFF;
    metrics->tmBreakChar = 0x20;
    const bool fixedPitch = (request.pitchAndFamily & 0x03) == FIXED_PITCH;
    metrics->tmPitchAndFamily =
        static_cast<BYTE>((request.pitchAndFamily & 0xF0) | kVectorTrueType | (fixedPitch ? 0 : kVariablePitchBit));
    // The layer stands for a Japanese system, whose default character set is Shift-JIS.
    metrics->tmCharSet = static_cast<BYTE>(request.charSet == DEFAULT_CHARSET ? SHIFTJIS_CHARSET : request.charSet);
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size) {
    const emu::DriverFont* font = measuringFontOf(dc);
    if (font == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
    size->cx = length > 0 ? font->textWidth(text, length) : 0;
    size->cy = font->metrics().height;
    return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    TextTarget target = textTargetOf(dc);
    if (!target || length < 0 || (text == nullptr && length > 0)) return FALSE;
    const RECT whole{0, 0, target.surface->width, target.surface->height};
    draw(target, whole, x, y, std::string_view(text, length));
    return TRUE;
}

int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
    TextTarget target = textTargetOf(dc);
    if (!target || text == nullptr || rect == nullptr) return 0;
    if (length < 0) length = lstrlenA(text);
    if (length == 0) return 0;
    const std::string_view all(text, length);
    const RECT whole{0, 0, target.surface->width, target.surface->height};
    const RECT clip = format & DT_NOCLIP ? whole : emu::internal::intersection(whole, *rect);
    const int lineHeight = target.font->metrics().height;

    if (format & DT_SINGLELINE) {
        const int width = target.font->textWidth(all.data(), length);
        int y = rect->top;
        // C division on each term, as Windows places it.
        if (format & DT_VCENTER) y = rect->top + ((rect->bottom - rect->top) / 2 - lineHeight / 2);
        else if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
        draw(target, clip, lineLeft(*rect, width, format), y, all);
        // With DT_VCENTER or DT_BOTTOM Windows answers the offset of the text's bottom from the top.
        return y - rect->top + lineHeight;
    }
    const std::vector<std::string_view> lines = splitLines(all);
    int y = rect->top;
    for (std::string_view line : lines) {
        const int width = target.font->textWidth(line.data(), static_cast<int>(line.size()));
        draw(target, clip, lineLeft(*rect, width, format), y, line);
        y += lineHeight;
    }
    return static_cast<int>(lines.size()) * lineHeight;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    DeviceContext* context = findDc(dc);
    if (context == nullptr) return kInvalidColour;
    return std::exchange(context->state.textColour, colour);
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    DeviceContext* context = findDc(dc);
    if (context == nullptr) return kInvalidColour;
    return std::exchange(context->state.backgroundColour, colour);
}

int SetBkMode(HDC dc, int mode) {
    DeviceContext* context = findDc(dc);
    if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(context->state.backgroundMode, mode);
}

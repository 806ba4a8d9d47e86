// A paint draws only inside its update region, as Windows clips it, whatever the program asks to
// draw; BeginPaint's rectangle is only the region's bounds.
#include "platform/emu/emu.h"
#include "platform/emu/region.h"
#include "platform/headless/headless.h"
#include "layer_window_fixture.h"  // RECT comparison and printing
#include "platform/win32.h"
#include "surface_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 6;

class LayerPaintRegion : public ::testing::Test {
protected:
    // What the window's WM_PAINT draws between BeginPaint and EndPaint.
    static inline std::function<void(HDC, const RECT&)> paintBody;

    static LRESULT CALLBACK paintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (paintBody) paintBody(dc, paint.rcPaint);
        EndPaint(window, &paint);
        return 0;
    }

    void SetUp() override {
        paintBody = nullptr;
        other_ = CreateSolidBrush(kOther);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = paintingProc;
        windowClass.lpszClassName = "LayerPaintRegion";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        window_ = CreateWindowExA(0, "LayerPaintRegion", "", WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        ShowWindow(window_, SW_SHOW);
        headless::pump();
        // A memory picture of the other colour, the back buffer a paint copies from.
        memory_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(memory_, kWidth, kHeight);
        initialBitmap_ = SelectObject(memory_, bitmap_);
        const RECT all{0, 0, kWidth, kHeight};
        FillRect(memory_, &all, other_);
    }
    void TearDown() override {
        paintBody = nullptr;
        SelectObject(memory_, initialBitmap_);
        DeleteObject(bitmap_);
        DeleteDC(memory_);
        DeleteObject(other_);
        DestroyWindow(window_);
    }

    Picture shown() const { return picture(emu::windowSurface(window_)); }

    HWND window_ = nullptr;
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ initialBitmap_ = nullptr;
    HBRUSH other_ = nullptr;
};

using layer_paint_region = LayerPaintRegion;  // ctest picks the layer's tests by the prefix layer_

struct RegionCase {
    const char* name;
    std::vector<RECT> invalidated;
    RECT paintRect;
    Picture expected;
};

class layer_paint_region_cases : public LayerPaintRegion, public ::testing::WithParamInterface<RegionCase> {};

// Each row is painted three ways: the paint rectangle copied from the back buffer (as the trainer
// paints), the whole client filled, and an opaque text run across the whole client.
TEST_P(layer_paint_region_cases, DrawsOnlyInsideTheRegion) {
    const RegionCase& row = GetParam();
    const std::vector<std::function<void(HDC, const RECT&)>> ways = {
        [this](HDC dc, const RECT& r) {
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory_, r.left, r.top, SRCCOPY);
        },
        [this](HDC dc, const RECT&) {
            const RECT all{0, 0, kWidth, kHeight};
            FillRect(dc, &all, other_);
        },
        [](HDC dc, const RECT&) {
            HFONT font = CreateFontA(kHeight + 2, 2, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "");
            HGDIOBJ previous = SelectObject(dc, font);
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, kOther);
            SetTextColor(dc, kOther);
            TextOutA(dc, -1, -1, "xxxxxxxxxx", 10);  // the cells cover the whole client
            SelectObject(dc, previous);
            DeleteObject(font);
        },
    };
    for (size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE("way " + std::to_string(way));
        HDC dc = GetDC(window_);
        const RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(window_, dc);
        for (const RECT& r : row.invalidated) InvalidateRect(window_, &r, FALSE);
        RECT paintRect{};
        paintBody = [&](HDC paintDc, const RECT& r) {
            paintRect = r;
            ways[way](paintDc, r);
        };
        headless::pump();
        EXPECT_EQ(paintRect, row.paintRect);
        EXPECT_EQ(shown(), row.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , layer_paint_region_cases,
    ::testing::Values(
        RegionCase{"AStripAndAKeyFaceLeaveTheBandBetween",
                   {RECT{0, 0, 8, 2}, RECT{5, 4, 7, 6}},
                   RECT{0, 0, 8, 6},
                   {"oooooooo", "oooooooo", "........", "........", ".....oo.", ".....oo."}},
        RegionCase{"OverlappingRectanglesPaintTheirUnion",
                   {RECT{1, 1, 5, 3}, RECT{3, 2, 7, 5}},
                   RECT{1, 1, 7, 5},
                   {"........", ".oooo...", ".oooooo.", "...oooo.", "...oooo.", "........"}},
        RegionCase{"TheWholeClient", {RECT{-5, -5, 50, 50}}, RECT{0, 0, 8, 6},
                   {"oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(layer_paint_region, ACopyWithinTheWindowReadsEveryPieceBeforeWritingAny) {
    // Rows 0 to 5 of the window black, white, black, ...; the paint moves the picture down a row.
    HDC dc = GetDC(window_);
    for (int y = 0; y < kHeight; ++y) {
        const RECT line{0, y, kWidth, y + 1};
        FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(y % 2 == 0 ? BLACK_BRUSH : WHITE_BRUSH)));
    }
    ReleaseDC(window_, dc);
    const RECT upper{0, 1, 8, 3}, lower{2, 3, 6, 5};
    InvalidateRect(window_, &upper, FALSE);
    InvalidateRect(window_, &lower, FALSE);
    paintBody = [](HDC paintDc, const RECT&) { BitBlt(paintDc, 0, 1, kWidth, kHeight - 1, paintDc, 0, 0, SRCCOPY); };
    headless::pump();
    EXPECT_EQ(shown(), (Picture{"########", "########", "........", "..####..", "##....##", "........"}));
}

TEST_F(layer_paint_region, ContextsOutsideAPaintDrawEverywhere) {
    const RECT corner{0, 0, 1, 1};
    InvalidateRect(window_, &corner, FALSE);  // pending, not yet painted
    HDC dc = GetDC(window_);
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, other_);
    ReleaseDC(window_, dc);
    EXPECT_EQ(shown(), (Picture{"oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo"}));
}

HDC changesSource = nullptr;  // the back buffer of the window below

// A copy onto the window writes and shows only what differs from what the window shows already; the
// rows are wider than the layer's compare blocks, so a difference is found within and across them.
TEST(layer_paint_changes, ACopyOntoTheWindowShowsOnlyWhatChanged) {
    constexpr int kWide = 300, kTall = 5;
    struct Case {
        const char* name;
        std::vector<RECT> changed;  // filled black in the back buffer
        std::vector<RECT> shown;    // what the layer then presents
    };
    const Case cases[] = {
        {"NothingChanged", {}, {}},
        {"OneBox", {RECT{70, 1, 75, 3}}, {RECT{70, 1, 75, 3}}},
        {"TheLastColumn", {RECT{299, 0, 300, 5}}, {RECT{299, 0, 300, 5}}},
        {"TwoBoxesOnTheSameRowsShowApart", {RECT{3, 1, 5, 2}, RECT{200, 1, 260, 3}},
         {RECT{3, 1, 5, 2}, RECT{200, 1, 260, 3}}},
        {"BoxesOnSeparateRowsShowApart", {RECT{0, 0, 300, 1}, RECT{130, 3, 131, 4}},
         {RECT{0, 0, 300, 1}, RECT{130, 3, 131, 4}}},
    };
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        const RECT& r = paint.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, changesSource, r.left, r.top, SRCCOPY);
        EndPaint(window, &paint);
        return 0;
    };
    windowClass.lpszClassName = "LayerPaintChanges";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = CreateWindowExA(0, "LayerPaintChanges", "", WS_OVERLAPPEDWINDOW, 0, 0, kWide, kTall, nullptr,
                                      nullptr, nullptr, nullptr);
        HDC memory = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(memory, kWide, kTall);
        HGDIOBJ initial = SelectObject(memory, bitmap);
        changesSource = memory;
        ShowWindow(window, SW_SHOW);
        headless::pump();  // the window now shows the white back buffer
        for (const RECT& r : c.changed) FillRect(memory, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        headless::clearLogs();
        InvalidateRect(window, nullptr, FALSE);
        headless::pump();
        EXPECT_EQ(picture(emu::windowSurface(window)), picture(*emu::dcSurface(memory)));
        std::vector<RECT> shown;
        for (const headless::PresentCall& call : headless::presents()) shown.push_back(call.rect);
        EXPECT_EQ(shown, c.shown);
        SelectObject(memory, initial);
        DeleteObject(bitmap);
        DeleteDC(memory);
        DestroyWindow(window);
    }
}

// The region's own promise: pieces that never overlap and cover exactly what was added, until there
// are so many that it keeps their bounds.
TEST(layer_region, PiecesAreDisjointAndCoverExactlyTheUnion) {
    struct Case {
        const char* name;
        std::vector<RECT> added;
    };
    const Case cases[] = {
        {"Apart", {RECT{0, 0, 3, 3}, RECT{5, 5, 9, 8}}},
        {"Crossing", {RECT{2, 0, 5, 10}, RECT{0, 3, 10, 6}}},
        {"Inside", {RECT{0, 0, 10, 10}, RECT{2, 2, 4, 4}}},
        {"AroundTheFirst", {RECT{2, 2, 4, 4}, RECT{0, 0, 10, 10}}},
        {"TheSameTwice", {RECT{1, 1, 6, 6}, RECT{1, 1, 6, 6}}},
        {"EmptyOnesAddNothing", {RECT{3, 3, 3, 8}, RECT{4, 4, 9, 4}, RECT{1, 1, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emu::internal::Region region;
        for (const RECT& r : c.added) region.add(r);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const auto inside = [x, y](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
                int pieces = 0, added = 0;
                for (const RECT& r : region.rects()) pieces += inside(r);
                for (const RECT& r : c.added) added += inside(r);
                EXPECT_EQ(pieces, added > 0 ? 1 : 0) << "pixel " << x << ", " << y;
            }
    }
}

TEST(layer_region, ManyScatteredPiecesAreKeptAsFewerLargerOnes) {
    emu::internal::Region region;
    for (int i = 0; i < 40; ++i) region.add(RECT{i * 3, i % 5, i * 3 + 1, i % 5 + 1});
    EXPECT_LE(region.rects().size(), 16u);
    for (int i = 0; i < 40; ++i) {
        int covering = 0;
        for (const RECT& r : region.rects())
            covering += i * 3 >= r.left && i * 3 < r.right && i % 5 >= r.top && i % 5 < r.bottom;
        EXPECT_EQ(covering, 1) << "piece " << i;
    }
    const RECT bounds = region.bounds();
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 118);
    EXPECT_EQ(bounds.bottom, 5);
}

}  // namespace

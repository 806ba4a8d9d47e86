// GDI pixel coverage, device-context state and object lifetime of our layer.
//
// Drawings are checked row by row as text (surface_picture.h), so a failure
// shows the picture.

#include "platform/emu/emu.h"
#include "platform/headless/headless.h"
#include "platform/win32.h"
#include "surface_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A memory context with a small white bitmap selected.
class LayerGdi : public ::testing::Test {
protected:
    void SetUp() override { useBitmap(10, 6); }
    void TearDown() override {
        SelectObject(dc_, initialBitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
        DeleteObject(other_);
    }
    void useBitmap(int width, int height) {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, width, height);
        initialBitmap_ = SelectObject(dc_, bitmap_);
    }
    std::vector<std::string> drawn() const { return picture(*emu::dcSurface(dc_)); }
    COLORREF at(int x, int y) const { return colourAt(*emu::dcSurface(dc_), x, y); }

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ initialBitmap_ = nullptr;
    HBRUSH other_ = CreateSolidBrush(kOther);
};

using layer_gdi = LayerGdi;  // ctest picks the layer's tests by the prefix layer_

TEST_F(layer_gdi, ANewBitmapIsWhite) {
    EXPECT_EQ(drawn(), Picture(6, ".........."));
}

TEST_F(layer_gdi, FillRectLeavesOutTheRightColumnAndTheBottomRow) {
    const RECT r{2, 1, 5, 3};
    EXPECT_TRUE(FillRect(dc_, &r, other_));
    EXPECT_EQ(drawn(), (Picture{
                           "..........",
                           "..ooo.....",
                           "..ooo.....",
                           "..........",
                           "..........",
                           "..........",
                       }));
}

TEST_F(layer_gdi, PatBltCopiesTheSelectedBrushAndClips) {
    SelectObject(dc_, other_);
    EXPECT_TRUE(PatBlt(dc_, 7, 4, 5, 5, PATCOPY));  // runs off the right and bottom edges
    EXPECT_TRUE(PatBlt(dc_, 2, 2, -2, -1, PATCOPY));  // negative extents reach left and up
    EXPECT_EQ(drawn(), (Picture{
                           "..........",
                           "oo........",
                           "..........",
                           "..........",
                           ".......ooo",
                           ".......ooo",
                       }));
}

TEST_F(layer_gdi, NeighbouringRectanglesShareOneOutlineColumn) {
    // Keys are drawn with right = next key's left + 1, as the keyboard view does.
    SelectObject(dc_, other_);
    Rectangle(dc_, 0, 0, 5, 5);
    Rectangle(dc_, 4, 0, 9, 5);
    EXPECT_EQ(drawn(), (Picture{
                           "#########.",
                           "#ooo#ooo#.",
                           "#ooo#ooo#.",
                           "#ooo#ooo#.",
                           "#########.",
                           "..........",
                       }));
}

TEST_F(layer_gdi, RectangleWithTheNullPenOrTheNullBrush) {
    SelectObject(dc_, other_);
    SelectObject(dc_, GetStockObject(NULL_PEN));
    Rectangle(dc_, 0, 0, 4, 4);  // brush only, over [0, 3) x [0, 3)
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    Rectangle(dc_, 5, 0, 10, 5);  // outline only
    EXPECT_EQ(drawn(), (Picture{
                           "ooo..#####",
                           "ooo..#...#",
                           "ooo..#...#",
                           ".....#...#",
                           ".....#####",
                           "..........",
                       }));
}

TEST_F(layer_gdi, LineToLeavesOutItsLastPixelAndMovesThePosition) {
    POINT previous{-1, -1};
    MoveToEx(dc_, 1, 1, &previous);
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    LineTo(dc_, 8, 1);  // covers x 1 to 7
    LineTo(dc_, 8, 4);  // from the new position, covers y 1 to 3
    LineTo(dc_, 4, 4);  // right to left: x 8 down to 5
    MoveToEx(dc_, 0, 0, &previous);
    EXPECT_EQ(previous.x, 4);
    EXPECT_EQ(previous.y, 4);
    EXPECT_EQ(drawn(), (Picture{
                           "..........",
                           ".########.",
                           "........#.",
                           "........#.",
                           ".....####.",
                           "..........",
                       }));
}

TEST_F(layer_gdi, PolylineDrawsItsInnerVerticesButNotItsLastPoint) {
    const POINT points[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
    MoveToEx(dc_, 9, 5, nullptr);
    EXPECT_TRUE(Polyline(dc_, points, 4));
    EXPECT_EQ(drawn(), (Picture{
                           "..........",
                           ".####.....",
                           "....#.....",
                           "....#.....",
                           "..###.....",
                           "..........",
                       }));
    POINT position;
    MoveToEx(dc_, 0, 0, &position);
    EXPECT_EQ(position.x, 9) << "Polyline neither uses nor moves the current position";
    EXPECT_EQ(position.y, 5);
}

TEST_F(layer_gdi, AWidePenIsCentredAndDrawsItsEndPoint) {
    HPEN pen = CreatePen(PS_SOLID, 3, kOther);
    HGDIOBJ old = SelectObject(dc_, pen);
    MoveToEx(dc_, 2, 2, nullptr);
    LineTo(dc_, 6, 2);
    SelectObject(dc_, old);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(drawn(), (Picture{
                           "..........",
                           ".ooooooo..",
                           ".ooooooo..",
                           ".ooooooo..",
                           "..........",
                           "..........",
                       }));
}

TEST_F(layer_gdi, PaletteRelativeColoursAreTheirRgb) {
    HBRUSH brush = CreateSolidBrush(PALETTERGB(0, 128, 255));
    const RECT r{0, 0, 1, 1};
    FillRect(dc_, &r, brush);
    EXPECT_EQ(at(0, 0), kOther);
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(layer_gdi, SaveAndRestoreUndoSelectionsColoursAndModes) {
    HPEN pen1 = CreatePen(PS_SOLID, 1, kOther);
    HPEN pen2 = CreatePen(PS_SOLID, 2, kOther);
    HGDIOBJ defaultPen = GetStockObject(BLACK_PEN);
    HGDIOBJ defaultBrush = GetStockObject(WHITE_BRUSH);

    EXPECT_EQ(SaveDC(dc_), 1);
    SelectObject(dc_, pen1);
    SelectObject(dc_, other_);
    SetTextColor(dc_, kOther);
    SetBkMode(dc_, TRANSPARENT);
    MoveToEx(dc_, 3, 3, nullptr);
    EXPECT_EQ(SaveDC(dc_), 2);
    SelectObject(dc_, pen2);
    SetTextColor(dc_, kWhite);
    EXPECT_EQ(SaveDC(dc_), 3);
    SetBkColor(dc_, kOther);

    EXPECT_TRUE(RestoreDC(dc_, -1)) << "back to level 3: only the background colour changes";
    EXPECT_EQ(SetBkColor(dc_, kWhite), kWhite);
    EXPECT_EQ(SelectObject(dc_, pen2), pen2);

    EXPECT_TRUE(RestoreDC(dc_, -1)) << "back to level 2";
    EXPECT_EQ(SelectObject(dc_, pen1), pen1);
    EXPECT_EQ(SetTextColor(dc_, kOther), kOther);
    POINT position;
    MoveToEx(dc_, 3, 3, &position);
    EXPECT_EQ(position.x, 3);

    EXPECT_EQ(SaveDC(dc_), 2);
    EXPECT_EQ(SaveDC(dc_), 3);
    EXPECT_TRUE(RestoreDC(dc_, 1)) << "a positive level drops every later one";
    EXPECT_FALSE(RestoreDC(dc_, -1)) << "nothing is saved any more";
    EXPECT_EQ(SelectObject(dc_, defaultPen), defaultPen);
    EXPECT_EQ(SelectObject(dc_, defaultBrush), defaultBrush);
    EXPECT_EQ(SetTextColor(dc_, kBlack), kBlack);
    EXPECT_EQ(SetBkMode(dc_, OPAQUE), OPAQUE);
    MoveToEx(dc_, 0, 0, &position);
    EXPECT_EQ(position.x, 0);
    EXPECT_FALSE(RestoreDC(dc_, 0));
    EXPECT_FALSE(RestoreDC(dc_, 1));

    EXPECT_TRUE(DeleteObject(pen1));
    EXPECT_TRUE(DeleteObject(pen2));
}

TEST_F(layer_gdi, DeleteObjectRefusesStockAndSelectedObjects) {
    EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_FALSE(DeleteObject(initialBitmap_)) << "the context's own initial bitmap";

    HBRUSH brush = CreateSolidBrush(kOther);
    SelectObject(dc_, brush);
    EXPECT_FALSE(DeleteObject(brush)) << "selected now";
    SaveDC(dc_);
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(DeleteObject(brush)) << "selected in a saved state";
    RestoreDC(dc_, -1);
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush)) << "a deleted handle is dead";
    EXPECT_EQ(SelectObject(dc_, brush), nullptr);

    // The initial bitmap goes back in, and the drawing bitmap is free to delete.
    EXPECT_EQ(SelectObject(dc_, initialBitmap_), bitmap_);
    HDC second = CreateCompatibleDC(nullptr);
    EXPECT_NE(SelectObject(second, bitmap_), nullptr);
    EXPECT_EQ(SelectObject(dc_, bitmap_), nullptr) << "a bitmap is in one context at a time";
    EXPECT_TRUE(DeleteDC(second)) << "deleting a context frees its bitmap";
    EXPECT_NE(SelectObject(dc_, bitmap_), nullptr);
}

LRESULT CALLBACK plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A window of a class of its own that only does what DefWindowProcA does.
HWND plainWindow(const char* className, int width, int height) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = plainWindowProc;
    windowClass.lpszClassName = className;
    if (RegisterClassA(&windowClass) == 0) return nullptr;
    return CreateWindowExA(0, className, "", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
}

// The Qt driver paints into surfaces as QImage::Format_RGB32 and hands them on without a pass over
// the pixels: every pixel the layer writes must be stored as Qt stores it, opaque.
TEST_F(layer_gdi, PixelsAreStoredAsOpaqueRgb32) {
    const RECT r{0, 0, 1, 1};
    EXPECT_TRUE(FillRect(dc_, &r, other_));
    const emu::Surface& surface = *emu::dcSurface(dc_);
    EXPECT_EQ(surface.pixels[0], 0xFF0080FFu);
    EXPECT_EQ(surface.pixels[1], 0xFFFFFFFFu) << "a new bitmap's white";
    HWND window = plainWindow("LayerGdiPixels", 4, 4);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(emu::windowSurface(window).pixels[0], 0xFFFFFFFFu) << "a new window's white";
    DestroyWindow(window);
}

TEST_F(layer_gdi, BitBltBetweenMemoryAndWindowSurfacesClipsToBoth) {
    HWND window = plainWindow("LayerGdiTest", 8, 4);
    ASSERT_NE(window, nullptr);
    HDC windowDc = GetDC(window);
    ASSERT_NE(windowDc, nullptr);
    emu::Surface& surface = emu::windowSurface(window);
    ASSERT_EQ(surface.width, 8);
    ASSERT_EQ(surface.height, 4);
    const RECT all{0, 0, 8, 4};
    FillRect(windowDc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    // A 3x2 mark in the memory bitmap, copied to the window with its left column off the window.
    const RECT mark{1, 1, 4, 3};
    FillRect(dc_, &mark, other_);
    EXPECT_TRUE(BitBlt(windowDc, -1, 2, 5, 5, dc_, 0, 0, SRCCOPY));
    EXPECT_EQ(picture(surface), (Picture{
                                    "........",
                                    "........",
                                    "........",
                                    "ooo.....",
                                }));

    // Back from the window into the memory bitmap, the source partly off the window.
    const RECT clear{0, 0, 10, 6};
    FillRect(dc_, &clear, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(BitBlt(dc_, 5, 0, 5, 6, windowDc, 0, 1, SRCCOPY));
    EXPECT_EQ(drawn(), (Picture{
                           "#####.....",
                           "#####.....",
                           "#####ooo..",
                           "##########",
                           "##########",
                           "##########",
                       }));
    EXPECT_EQ(ReleaseDC(window, windowDc), 1);
    EXPECT_EQ(ReleaseDC(window, windowDc), 0) << "released once";
    DestroyWindow(window);
}

TEST_F(layer_gdi, AContextStartsWithTheWindowsDefaults) {
    HDC fresh = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(fresh, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(fresh, GetStockObject(NULL_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SetTextColor(fresh, kOther), kBlack);
    EXPECT_EQ(SetBkColor(fresh, kOther), kWhite);
    EXPECT_EQ(SetBkMode(fresh, TRANSPARENT), OPAQUE);
    POINT position{-1, -1};
    MoveToEx(fresh, 1, 1, &position);
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.y, 0);
    HBITMAP bitmap = CreateCompatibleBitmap(fresh, 2, 2);
    HGDIOBJ initial = SelectObject(fresh, bitmap);
    ASSERT_NE(initial, nullptr);
    const emu::Surface* initialSurface = emu::bitmapSurface(static_cast<HBITMAP>(initial));
    ASSERT_NE(initialSurface, nullptr);
    EXPECT_EQ(initialSurface->width, 1) << "the initial bitmap is 1x1";
    EXPECT_EQ(initialSurface->height, 1);
    SelectObject(fresh, initial);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(fresh));
    EXPECT_FALSE(DeleteDC(fresh));
}

}  // namespace

// The layer skips comparing and writing pixels it knows: where a bitmap still holds a colour it was
// filled with, and where a window still holds the bitmap it was last copied from at the same place.
// Whatever happened in between, every surface must end exactly as if nothing were known.
#include "platform/emu/emu.h"
#include "platform/emu/region.h"
#include "platform/headless/headless.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 40;

// Pixels as colours: the surfaces' top byte is the layer's business.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> colours;
    bool operator==(const Image&) const = default;
};

Image imageOf(const emu::Surface& surface) {
    Image image{surface.width, surface.height, {}};
    for (int i = 0; i < surface.width * surface.height; ++i) image.colours.push_back(surface.pixels[i] & 0x00FFFFFF);
    return image;
}

Image white(int width, int height) {
    return Image{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0x00FFFFFF)};
}

// Where two images of one size differ first, for a failure message.
std::string firstDifference(const Image& actual, const Image& expected) {
    if (actual.width != expected.width || actual.height != expected.height) return "the sizes differ";
    for (int i = 0; i < actual.width * actual.height; ++i)
        if (actual.colours[i] != expected.colours[i])
            return "first at " + std::to_string(i % actual.width) + ", " + std::to_string(i / actual.width);
    return "none";
}

// A drawing call on a context; the same call on a fresh bitmap holding the same pixels gives what
// the surface must hold afterwards.
using Draw = std::function<void(HDC)>;

Image drawnOnFresh(const Image& before, const Draw& draw) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, before.width, before.height);
    HGDIOBJ initial = SelectObject(dc, bitmap);
    emu::Surface& surface = *emu::dcSurface(dc);
    std::copy(before.colours.begin(), before.colours.end(), surface.pixels);
    // The layer does not see pixels written straight into a surface; a copy onto itself tells it.
    BitBlt(dc, 0, 0, before.width, before.height, dc, 0, 0, SRCCOPY);
    draw(dc);
    Image after = imageOf(surface);
    SelectObject(dc, initial);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return after;
}

class LayerKnownPixels : public ::testing::Test {
protected:
    static inline Draw paintBody;

    static LRESULT CALLBACK paintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (paintBody) paintBody(dc);
        EndPaint(window, &paint);
        return 0;
    }

    void SetUp() override {
        headless::install();
        paintBody = nullptr;
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = paintingProc;
        windowClass.lpszClassName = "LayerKnownPixels";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        window_ = CreateWindowExA(0, "LayerKnownPixels", "", WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        ShowWindow(window_, SW_SHOW);
        headless::pump();
    }
    void TearDown() override { paintBody = nullptr; }

    Image windowImage() const { return imageOf(emu::windowSurface(window_)); }

    HWND window_ = nullptr;
};

using layer_known_pixels = LayerKnownPixels;  // ctest picks the layer's tests by the prefix layer_

// Random drawing on two back buffers and the window, copies between them at the same place and
// elsewhere, paints, resizes, bitmaps swapped, deleted and made anew; after every step each surface
// is compared with the same call made on a fresh surface, and every window pixel that changed must
// have been presented.
TEST_F(layer_known_pixels, EverySurfaceEndsAsIfNothingWereKnown) {
    const COLORREF colours[] = {RGB(255, 255, 255), RGB(0, 0, 0),   RGB(0, 128, 255),
                                RGB(200, 0, 0),     RGB(0, 160, 0), RGB(250, 250, 10)};
    std::vector<HBRUSH> brushes;
    std::vector<HPEN> pens;
    for (COLORREF colour : colours) {
        brushes.push_back(CreateSolidBrush(colour));
        pens.push_back(CreatePen(PS_SOLID, 1, colour));
        pens.push_back(CreatePen(PS_SOLID, 3, colour));
    }
    // Up to the whole window high: a large letter's reach covers the whole surface.
    std::vector<HFONT> fonts;
    for (int height : {6, 13, kHeight})
        fonts.push_back(CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, ""));
    const char* const texts[] = {"A", "AB C", "\x82\xa0x", "W W"};

    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const auto between = [&](int low, int high) { return low + below(high - low + 1); };

        HDC memory[2] = {CreateCompatibleDC(nullptr), CreateCompatibleDC(nullptr)};
        HGDIOBJ initial[2] = {};
        Image expected[2];
        for (int i = 0; i < 2; ++i) {
            initial[i] = SelectObject(memory[i], CreateCompatibleBitmap(memory[i], kWidth, kHeight));
            expected[i] = white(kWidth, kHeight);
        }
        Image shown = windowImage();

        // The context state a call sets, so that the real call and the fresh one draw alike.
        const auto randomRect = [&](int width, int height) {
            const int left = between(-4, width + 2), top = between(-4, height + 2);
            return RECT{left, top, left + between(0, width), top + between(0, height)};
        };
        const auto randomDraw = [&](int width, int height) -> Draw {
            const RECT r = randomRect(width, height);
            const HBRUSH brush = brushes[below(static_cast<int>(brushes.size()))];
            switch (below(6)) {
            case 0:
            case 1: return [=](HDC dc) { FillRect(dc, &r, brush); };
            case 2:
                return [=](HDC dc) {
                    SelectObject(dc, brush);
                    PatBlt(dc, r.right, r.bottom, r.left - r.right, r.top - r.bottom, PATCOPY);
                };
            case 3: {
                const HPEN pen = pens[below(static_cast<int>(pens.size()))];
                const int x = between(-2, width + 2), y = between(-2, height + 2);
                return [=](HDC dc) {
                    SelectObject(dc, pen);
                    SelectObject(dc, brush);
                    Rectangle(dc, r.left, r.top, r.right, r.bottom);
                    MoveToEx(dc, r.left, r.top, nullptr);
                    LineTo(dc, x, y);
                };
            }
            default: {
                const HFONT font = fonts[below(static_cast<int>(fonts.size()))];
                const char* text = texts[below(4)];
                const COLORREF ink = colours[below(6)], paper = colours[below(6)];
                const int mode = below(2) ? OPAQUE : TRANSPARENT;
                const UINT formats[] = {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 0, DT_NOCLIP | DT_RIGHT | DT_BOTTOM |
                                                                                      DT_SINGLELINE};
                const UINT format = formats[below(3)];
                const bool textOut = below(2);
                return [=](HDC dc) {
                    SelectObject(dc, font);
                    SetTextColor(dc, ink);
                    SetBkColor(dc, paper);
                    SetBkMode(dc, mode);
                    RECT box = r;
                    if (textOut) TextOutA(dc, r.left, r.top, text, lstrlenA(text));
                    else DrawTextA(dc, text, -1, &box, format);
                };
            }
            }
        };
        // A copy from source onto the context; most at the same place, as a paint from a back buffer.
        const auto randomCopy = [&](HDC source, int width, int height) -> Draw {
            const RECT r = randomRect(width, height);
            const bool samePlace = below(4) != 0;
            const int sourceX = samePlace ? r.left : between(-3, width), sourceY = samePlace ? r.top : between(-3, height);
            return [=](HDC dc) {
                BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source ? source : dc, sourceX, sourceY,
                       SRCCOPY);
            };
        };
        const auto checkAll = [&](const std::string& step, bool presentsChecked, const Image& before) {
            const Image now = windowImage();
            ASSERT_EQ(now, shown) << step << ": the window, " << firstDifference(now, shown);
            for (int i = 0; i < 2; ++i) {
                const Image bitmap = imageOf(*emu::dcSurface(memory[i]));
                ASSERT_EQ(bitmap, expected[i]) << step << ": bitmap " << i << ", " << firstDifference(bitmap, expected[i]);
            }
            if (!presentsChecked) return;
            for (int y = 0; y < now.height; ++y)
                for (int x = 0; x < now.width; ++x) {
                    if (now.colours[y * now.width + x] == before.colours[y * now.width + x]) continue;
                    const auto& presents = headless::presents();
                    ASSERT_TRUE(std::any_of(presents.begin(), presents.end(), [&](const headless::PresentCall& call) {
                        return call.window == window_ && x >= call.rect.left && x < call.rect.right &&
                               y >= call.rect.top && y < call.rect.bottom;
                    })) << step << ": changed pixel " << x << ", " << y << " was not presented";
                }
        };

        for (int step = 0; step < 1500; ++step) {
            const Image before = shown;
            headless::clearLogs();
            bool presentsChecked = true;
            const int which = below(2);
            HDC target = memory[which];
            Image& bitmapExpected = expected[which];
            std::string name;
            switch (below(11)) {
            case 0:
            case 1:
            case 2: {
                name = "draw on a bitmap";
                const Draw draw = randomDraw(bitmapExpected.width, bitmapExpected.height);
                draw(target);
                bitmapExpected = drawnOnFresh(bitmapExpected, draw);
                break;
            }
            case 3: {
                name = "copy onto a bitmap";
                const int from = below(3);  // the other bitmap, itself or the window
                HDC windowDc = GetDC(window_);
                HDC source = from == 0 ? memory[1 - which] : from == 1 ? nullptr : windowDc;
                const Draw draw = randomCopy(source, bitmapExpected.width, bitmapExpected.height);
                bitmapExpected = drawnOnFresh(bitmapExpected, draw);
                draw(target);
                ReleaseDC(window_, windowDc);
                break;
            }
            case 4: {
                name = "draw on the window";
                const Draw draw = randomDraw(shown.width, shown.height);
                HDC dc = GetDC(window_);
                draw(dc);
                ReleaseDC(window_, dc);
                shown = drawnOnFresh(shown, draw);
                break;
            }
            case 5:
            case 6: {
                name = "copy onto the window";
                const Draw draw = randomCopy(target, shown.width, shown.height);
                shown = drawnOnFresh(shown, draw);
                HDC dc = GetDC(window_);
                draw(dc);
                ReleaseDC(window_, dc);
                break;
            }
            case 7:
            case 8: {
                // As the trainer paints: the whole client from a back buffer, clipped to what was invalidated.
                name = "paint";
                const RECT invalid = emu::internal::intersection(randomRect(shown.width, shown.height),
                                                  RECT{0, 0, shown.width, shown.height});
                const Draw draw = below(4) != 0 ? Draw([=](HDC dc) { BitBlt(dc, 0, 0, kWidth * 2, kHeight * 2, target, 0, 0, SRCCOPY); })
                                                : randomDraw(shown.width, shown.height);
                const Image drawn = drawnOnFresh(shown, draw);
                for (int y = invalid.top; y < invalid.bottom; ++y)
                    for (int x = invalid.left; x < invalid.right; ++x)
                        shown.colours[y * shown.width + x] = drawn.colours[y * shown.width + x];
                paintBody = draw;
                InvalidateRect(window_, &invalid, FALSE);
                UpdateWindow(window_);
                paintBody = nullptr;
                break;
            }
            case 9: {
                // Often smaller and back at once: the new surface may well take the old one's address.
                name = "resize";
                presentsChecked = false;
                const int width = between(kWidth / 2, kWidth + 8), height = between(kHeight / 2, kHeight + 8);
                const SIZE sizes[] = {{width, height}, {shown.width, shown.height}};
                for (int i = 0; i < (below(2) ? 2 : 1); ++i) {
                    emu::clientResized(window_, sizes[i].cx, sizes[i].cy, SIZE_RESTORED);
                    headless::pump();  // the uncovered part is painted with nothing
                    Image resized = white(sizes[i].cx, sizes[i].cy);
                    for (int y = 0; y < std::min<int>(sizes[i].cy, shown.height); ++y)
                        for (int x = 0; x < std::min<int>(sizes[i].cx, shown.width); ++x)
                            resized.colours[y * sizes[i].cx + x] = shown.colours[y * shown.width + x];
                    shown = resized;
                }
                break;
            }
            default: {
                if (below(2)) {
                    name = "swap the bitmaps";
                    HGDIOBJ first = SelectObject(memory[0], initial[0]);
                    HGDIOBJ second = SelectObject(memory[1], first);
                    SelectObject(memory[0], second);
                    std::swap(expected[0], expected[1]);
                } else {
                    name = "a new bitmap";
                    DeleteObject(SelectObject(target, initial[which]));
                    const int width = below(2) ? kWidth : kWidth + 8, height = below(2) ? kHeight : kHeight - 6;
                    SelectObject(target, CreateCompatibleBitmap(target, width, height));
                    bitmapExpected = white(width, height);
                }
                break;
            }
            }
            checkAll("step " + std::to_string(step) + " (" + name + ")", presentsChecked, before);
            if (HasFatalFailure()) return;
        }
        for (int i = 0; i < 2; ++i) {
            DeleteObject(SelectObject(memory[i], initial[i]));
            DeleteDC(memory[i]);
        }
        emu::clientResized(window_, kWidth, kHeight, SIZE_RESTORED);
        headless::pump();
    }
}

// The trainer's keystroke: the strip refilled, a letter drawn on it, the strip copied to the window.
// Only what changed is shown: the letters' boxes (a glyph is its cell inset by a pixel) each apart,
// nothing when the same letter stays.
TEST_F(layer_known_pixels, ARepaintShowsOnlyWhatTheBackBufferChanged) {
    struct Case {
        const char* name;
        int nextX;        // where the second letter is drawn; the first is at 4
        COLORREF strip;   // the strip's colour for the second one; the first is white
        std::vector<RECT> shown;
    };
    const Case cases[] = {
        {"TheSameLetterAgain", 4, RGB(255, 255, 255), {}},
        {"TheLetterMovedAlongItsRows", 20, RGB(255, 255, 255), {RECT{5, 3, 8, 11}, RECT{21, 3, 24, 11}}},
        // The black letter on the black strip is where the window showed it already.
        {"TheStripChangedColour", 4, RGB(0, 0, 0),
         {RECT{0, 0, kWidth, 3}, RECT{0, 3, 5, 11}, RECT{8, 3, kWidth, 11}, RECT{0, 11, kWidth, 16}}},
    };
    const RECT strip{0, 0, kWidth, 16};
    HFONT font = CreateFontA(10, 5, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "");
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ initial = SelectObject(memory, CreateCompatibleBitmap(memory, kWidth, kHeight));
    SelectObject(memory, font);
    SetBkMode(memory, TRANSPARENT);
    paintBody = [&](HDC dc) { BitBlt(dc, 0, 0, kWidth, 16, memory, 0, 0, SRCCOPY); };
    const auto keystroke = [&](int x, COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(memory, &strip, brush);
        DeleteObject(brush);
        TextOutA(memory, x, 2, "A", 1);
        headless::clearLogs();
        InvalidateRect(window_, &strip, FALSE);
        headless::pump();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keystroke(4, RGB(255, 255, 255));
        keystroke(c.nextX, c.strip);
        // The pixels shown, however the layer cuts them into rectangles; none twice.
        const auto pixelsOf = [](const std::vector<RECT>& rects) {
            std::vector<int> times(kWidth * kHeight, 0);
            for (const RECT& r : rects)
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x) ++times[y * kWidth + x];
            return times;
        };
        std::vector<RECT> presented;
        for (const headless::PresentCall& call : headless::presents()) presented.push_back(call.rect);
        EXPECT_EQ(pixelsOf(presented), pixelsOf(c.shown));
        EXPECT_EQ(windowImage(), drawnOnFresh(windowImage(), paintBody));
    }
    paintBody = nullptr;
    DeleteObject(SelectObject(memory, initial));
    DeleteDC(memory);
    DeleteObject(font);
}

// A repaint from the back buffer settles what the window is known to hold in all it copied: where the
// window showed a colour and now shows a letter, that colour is no longer taken as shown there, so
// the letter's place filled in the colour again is copied, not skipped.
TEST_F(layer_known_pixels, ARepaintForgetsTheColourTheWindowShowedWhereItChanged) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ initial = SelectObject(memory, CreateCompatibleBitmap(memory, kWidth, kHeight));
    HFONT font = CreateFontA(10, 5, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "");
    HGDIOBJ initialFont = SelectObject(memory, font);
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    const RECT all{0, 0, kWidth, kHeight};
    paintBody = [&](HDC dc) { BitBlt(dc, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY); };
    const auto repaint = [&] {
        InvalidateRect(window_, &all, FALSE);
        headless::pump();
        const Image back = imageOf(*emu::dcSurface(memory));
        EXPECT_EQ(windowImage(), back) << firstDifference(windowImage(), back);
    };
    FillRect(memory, &all, red);
    repaint();
    TextOutA(memory, 4, 2, "A", 1);
    repaint();
    FillRect(memory, &all, red);
    repaint();
    paintBody = nullptr;
    SelectObject(memory, initialFont);
    DeleteObject(SelectObject(memory, initial));
    DeleteDC(memory);
    DeleteObject(font);
    DeleteObject(red);
}

// What the layer knows is a set of pieces that never gains a pixel it was not given, however it is
// cut, and keeps a piece just added whole; cut into many pieces it stays small.
TEST(layer_known_area, NeverHoldsMoreThanItWasGivenAndStaysSmall) {
    constexpr int kSide = 40;
    std::mt19937 random(7);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    emu::internal::KnownArea area;
    std::vector<bool> given(kSide * kSide, false);
    for (int step = 0; step < 2000; ++step) {
        const int left = below(kSide), top = below(kSide);
        const RECT r{left, top, left + 1 + below(step % 3 == 0 ? kSide : 4), top + 1 + below(step % 3 == 0 ? kSide : 4)};
        const bool adding = below(3) == 0;
        if (adding) area.add(r);
        else area.subtract(r);
        for (int y = r.top; y < std::min<int>(r.bottom, kSide); ++y)
            for (int x = r.left; x < std::min<int>(r.right, kSide); ++x) given[y * kSide + x] = adding;
        ASSERT_LE(area.rects().size(), 32u) << "step " << step;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                int pieces = 0;
                for (const RECT& piece : area.rects())
                    pieces += x >= piece.left && x < piece.right && y >= piece.top && y < piece.bottom;
                ASSERT_LE(pieces, given[y * kSide + x] ? 1 : 0) << "step " << step << ", pixel " << x << ", " << y;
                const bool inJustAdded = adding && x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                if (inJustAdded) {
                    ASSERT_EQ(pieces, 1) << "step " << step << ", pixel " << x << ", " << y;
                }
            }
        const std::vector<RECT> outside = area.outside(RECT{0, 0, kSide, kSide});
        long long covered = 0;
        for (const RECT& piece : outside) covered += (piece.right - piece.left) * (piece.bottom - piece.top);
        for (const RECT& piece : area.rects()) {
            const RECT inside = emu::internal::intersection(piece, RECT{0, 0, kSide, kSide});
            covered += (inside.right - inside.left) * (inside.bottom - inside.top);
        }
        ASSERT_EQ(covered, kSide * kSide) << "step " << step << ": inside and outside make the whole";
        // And of a small rectangle anywhere, often far from every piece: each of its pixels is either
        // outside or in the area, never both, and nothing beyond it is outside.
        const int x0 = below(kSide), y0 = below(kSide);
        const RECT asked{x0, y0, x0 + 1 + below(6), y0 + 1 + below(6)};
        const std::vector<RECT> outsideAsked = area.outside(asked);
        for (int y = asked.top - 1; y <= asked.bottom; ++y)
            for (int x = asked.left - 1; x <= asked.right; ++x) {
                const auto holds = [&](const RECT& piece) {
                    return x >= piece.left && x < piece.right && y >= piece.top && y < piece.bottom;
                };
                const int out = static_cast<int>(std::count_if(outsideAsked.begin(), outsideAsked.end(), holds));
                const bool in = std::any_of(area.rects().begin(), area.rects().end(), holds);
                ASSERT_EQ(out, holds(asked) && !in ? 1 : 0) << "step " << step << ", pixel " << x << ", " << y;
            }
    }
}

}  // namespace

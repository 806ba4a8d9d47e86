// Reading back the pixels of window surfaces and device contexts.
#include "platform/headless/headless_driver.h"

namespace headless {
namespace {

constexpr COLORREF kNoPixel = 0xFFFFFFFF;  // CLR_INVALID: outside the surface

COLORREF pixelAt(const emu::Surface* surface, int x, int y) {
    if (!surface || x < 0 || y < 0 || x >= surface->width || y >= surface->height) return kNoPixel;
    return detail::colourOf(surface->pixels[y * surface->width + x]);
}

}  // namespace

COLORREF windowPixel(HWND window, int x, int y) { return pixelAt(&emu::windowSurface(window), x, y); }

COLORREF dcPixel(HDC dc, int x, int y) { return pixelAt(emu::dcSurface(dc), x, y); }

}  // namespace headless

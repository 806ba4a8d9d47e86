// WCAG 2 relative luminance and contrast ratio over sRGB.
#include "display/contrast.h"

#include <cmath>

namespace {

// A little above the bar, so that rounding a mixed colour to whole bytes never falls under it.
constexpr double kAimedContrast = kReadableContrast + 0.05;
// How far towards the ink a faint line goes, in 256ths.
constexpr int kFaintShare = 40;

double channel(BYTE value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(COLORREF colour) {
    return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) +
           0.0722 * channel(GetBValue(colour));
}

BYTE mixed(BYTE from, BYTE to, int share) { return BYTE(from + (int(to) - int(from)) * share / 256); }

// share 0 is from itself, 256 is to.
COLORREF mix(COLORREF from, COLORREF to, int share) {
    return RGB(mixed(GetRValue(from), GetRValue(to), share), mixed(GetGValue(from), GetGValue(to), share),
               mixed(GetBValue(from), GetBValue(to), share));
}

}  // namespace

double contrastRatio(COLORREF a, COLORREF b) {
    const double la = luminance(a), lb = luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

COLORREF inkOn(COLORREF background) {
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

COLORREF readableOn(COLORREF wanted, COLORREF background) {
    wanted &= 0xFFFFFF;  // a palette-relative colour compares by its RGB
    if (contrastRatio(wanted, background) >= kAimedContrast) return wanted;
    const COLORREF ink = inkOn(background);
    for (int share = 8; share < 256; share += 8) {
        const COLORREF colour = mix(wanted, ink, share);
        if (contrastRatio(colour, background) >= kAimedContrast) return colour;
    }
    return ink;
}

COLORREF faintOn(COLORREF background) { return mix(background & 0xFFFFFF, inkOn(background), kFaintShare); }

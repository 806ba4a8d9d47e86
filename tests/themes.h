// The desktop's colours for tests that draw a screen in a light theme and a dark one: what GetSysColor
// answers for the window and its text, set before the program starts.
#pragma once

#include "platform/headless/headless.h"
#include "platform/win32.h"

#include <ostream>

struct Theme {
    const char* name;
    COLORREF window;
    COLORREF text;
};

constexpr Theme kLightTheme{"Light", RGB(255, 255, 255), RGB(0, 0, 0)};
constexpr Theme kDarkTheme{"Dark", RGB(0x2D, 0x2D, 0x2D), RGB(0xFF, 0xFF, 0xFF)};  // as Adwaita's dark one
constexpr Theme kThemes[] = {kLightTheme, kDarkTheme};

inline void useTheme(const Theme& theme) {
    headless::setSysColour(COLOR_WINDOW, theme.window);
    headless::setSysColour(COLOR_WINDOWTEXT, theme.text);
}

inline void PrintTo(const Theme& theme, std::ostream* out) { *out << theme.name; }

// A surface as rows of text, so that a failing drawing test shows the picture: '.' white, '#' black,
// 'o' the other colour in use, '?' anything else.
#pragma once

#include "platform/emu/emu.h"
#include "platform/win32.h"

#include <string>
#include <vector>

using Picture = std::vector<std::string>;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kOther = RGB(0, 128, 255);

inline COLORREF colourAt(const emu::Surface& surface, int x, int y) {
    const uint32_t p = surface.pixels[y * surface.width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

inline char symbolOf(COLORREF colour) {
    if (colour == kWhite) return '.';
    if (colour == kBlack) return '#';
    if (colour == kOther) return 'o';
    return '?';
}

inline Picture picture(const emu::Surface& surface) {
    Picture rows;
    for (int y = 0; y < surface.height; ++y) {
        std::string row;
        for (int x = 0; x < surface.width; ++x) row += symbolOf(colourAt(surface, x, y));
        rows.push_back(row);
    }
    return rows;
}

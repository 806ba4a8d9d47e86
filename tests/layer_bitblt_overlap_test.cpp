// BitBlt within one bitmap, where source and destination overlap: the result is as if the whole source
// had been read before anything was written, whichever way the copy moves.
#include "platform/emu/emu.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 9;
constexpr int kHeight = 7;

struct OverlapCase {
    const char* name;
    int x, y, width, height, sourceX, sourceY;
};

const OverlapCase kOverlapCases[] = {
    {"DownOneRow", 0, 1, kWidth, kHeight - 1, 0, 0},
    {"UpOneRow", 0, 0, kWidth, kHeight - 1, 0, 1},
    {"RightWithinEachRow", 2, 0, kWidth - 2, kHeight, 0, 0},
    {"LeftWithinEachRow", 0, 0, kWidth - 3, kHeight, 3, 0},
    {"DownAndRight", 2, 3, 6, 4, 1, 1},
    {"UpAndLeft", 1, 1, 6, 4, 2, 3},
    {"DownAndLeftPastTheEdges", -1, 2, 8, 8, 1, 0},
    {"OntoItself", 1, 1, 5, 5, 1, 1},
};

void PrintTo(const OverlapCase& row, std::ostream* out) { *out << row.name; }

class BitBltOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(BitBltOverlap, CopiesTheSourceAsItWasBefore) {
    const OverlapCase& row = GetParam();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    HGDIOBJ initial = SelectObject(dc, bitmap);
    emu::Surface& surface = *emu::dcSurface(dc);
    // Every pixel its own value, so a pixel read after it was overwritten shows.
    for (int i = 0; i < kWidth * kHeight; ++i) surface.pixels[i] = uint32_t(i + 1);
    const std::vector<uint32_t> before(surface.pixels, surface.pixels + kWidth * kHeight);

    std::vector<uint32_t> expected = before;
    for (int dy = 0; dy < row.height; ++dy) {
        for (int dx = 0; dx < row.width; ++dx) {
            const int toX = row.x + dx, toY = row.y + dy, fromX = row.sourceX + dx, fromY = row.sourceY + dy;
            const bool inside = toX >= 0 && toX < kWidth && toY >= 0 && toY < kHeight && fromX >= 0 &&
                                fromX < kWidth && fromY >= 0 && fromY < kHeight;
            if (inside) expected[toY * kWidth + toX] = before[fromY * kWidth + fromX];
        }
    }

    EXPECT_TRUE(BitBlt(dc, row.x, row.y, row.width, row.height, dc, row.sourceX, row.sourceY, SRCCOPY));
    EXPECT_EQ(std::vector<uint32_t>(surface.pixels, surface.pixels + kWidth * kHeight), expected);

    SelectObject(dc, initial);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(Moves, BitBltOverlap, ::testing::ValuesIn(kOverlapCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

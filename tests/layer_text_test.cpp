// Text metrics, measurement and placement of our layer, on the headless
// driver's synthetic fonts (their sizes follow from the request alone).

#include "platform/emu/emu.h"
#include "platform/headless/headless.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 0, 0);
constexpr COLORREF kPaper = RGB(0, 0, 200);

HFONT makeFont(int height, int width) {
    return CreateFontA(height, width, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, FF_MODERN | 0x04, "ＭＳ ゴシック");
}

// A memory context on a white 200x100 bitmap with a font selected.
class LayerText : public ::testing::Test {
protected:
    void SetUp() override {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, 200, 100);
        initialBitmap_ = SelectObject(dc_, bitmap_);
        useFont(20, 10);
        headless::clearLogs();
    }
    void TearDown() override {
        SelectObject(dc_, initialBitmap_);
        HGDIOBJ font = SelectObject(dc_, GetStockObject(DEFAULT_GUI_FONT));
        DeleteObject(font);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    void useFont(int height, int width) {
        HGDIOBJ old = SelectObject(dc_, makeFont(height, width));
        if (old != nullptr) DeleteObject(old);
    }
    COLORREF at(int x, int y) const {
        const emu::Surface& s = *emu::dcSurface(dc_);
        const uint32_t p = s.pixels[y * s.width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    POINT lastTextAt() const {
        const auto& texts = headless::texts();
        if (texts.empty()) return POINT{-9999, -9999};
        return POINT{texts.back().x, texts.back().y};
    }

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ initialBitmap_ = nullptr;
};

using layer_text = LayerText;  // ctest picks the layer's tests by the prefix layer_

TEST_F(layer_text, MetricsComeFromTheSelectedFont) {
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc_, &tm));
    EXPECT_EQ(tm.tmHeight, 20);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(tm.tmInternalLeading, 4);
    EXPECT_EQ(tm.tmAveCharWidth, 10);
    EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_MODERN);

    useFont(-20, 0);  // a character height: the cell adds its internal leading
    ASSERT_TRUE(GetTextMetricsA(dc_, &tm));
    EXPECT_EQ(tm.tmHeight, 25);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
}

TEST_F(layer_text, ExtentsCountDoubleByteCharactersWhole) {
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc_, "abc", 3, &size));
    EXPECT_EQ(size.cx, 30);
    EXPECT_EQ(size.cy, 20);
    ASSERT_TRUE(GetTextExtentPoint32A(dc_, "ソa", 3, &size));
    EXPECT_EQ(size.cx, 30) << "ソ (83 5C) is one double-width character, not a lead byte and a backslash";
    ASSERT_TRUE(GetTextExtentPoint32A(dc_, "", 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 20);
}

TEST_F(layer_text, TextOutPutsTheCellTopLeftAtXY) {
    SetTextColor(dc_, kInk);
    SetBkColor(dc_, kPaper);
    SetBkMode(dc_, TRANSPARENT);
    ASSERT_TRUE(TextOutA(dc_, 10, 5, "a b", 3));
    ASSERT_EQ(headless::texts().size(), 1u);
    EXPECT_EQ(headless::texts()[0].text, "a b");
    EXPECT_EQ(lastTextAt().x, 10);
    EXPECT_EQ(lastTextAt().y, 5);
    EXPECT_EQ(at(15, 15), kInk) << "inside the glyph box of 'a'";
    EXPECT_EQ(at(25, 15), kWhite) << "a blank draws nothing in transparent mode";

    SetBkMode(dc_, OPAQUE);
    TextOutA(dc_, 10, 40, "a b", 3);
    EXPECT_EQ(at(25, 50), kPaper) << "opaque mode fills the cell of the blank";
    EXPECT_EQ(at(10, 40), kPaper) << "the cell's top-left pixel";
    EXPECT_EQ(at(40, 50), kWhite) << "nothing right of the cell";
}

struct PlacementRow {
    const char* name;
    int fontHeight;
    RECT rect;
    UINT format;
    int x, y;
    int returned;
};

TEST_F(layer_text, DrawTextPlacesASingleLine) {
    // "abc" is 30 pixels wide; rect widths and heights are chosen so that the
    // rounding of each formula shows.
    const PlacementRow rows[] = {
        {"left top", 20, {10, 20, 110, 70}, DT_SINGLELINE, 10, 20, 20},
        {"centre", 20, {10, 20, 110, 70}, DT_CENTER | DT_SINGLELINE, 45, 20, 20},
        {"centre of an odd width rounds down", 20, {10, 20, 111, 70}, DT_CENTER | DT_SINGLELINE, 45, 20, 20},
        {"right", 20, {10, 20, 110, 70}, DT_RIGHT | DT_SINGLELINE, 80, 20, 20},
        {"vertical centre", 20, {10, 20, 110, 70}, DT_VCENTER | DT_SINGLELINE, 10, 35, 35},
        {"vertical centre divides each term", 21, {10, 20, 110, 70}, DT_VCENTER | DT_SINGLELINE, 10, 35, 36},
        {"vertical centre of an odd height", 20, {10, 20, 110, 71}, DT_VCENTER | DT_SINGLELINE, 10, 35, 35},
        {"bottom", 20, {10, 20, 110, 70}, DT_BOTTOM | DT_SINGLELINE, 10, 50, 50},
        {"centre both ways", 20, {10, 20, 110, 70}, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, 45, 35, 35},
        {"right bottom", 20, {10, 20, 110, 70}, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 80, 50, 50},
        {"vertical centre needs a single line", 20, {10, 20, 110, 70}, DT_VCENTER, 10, 20, 20},
        {"bottom needs a single line", 20, {10, 20, 110, 70}, DT_BOTTOM | DT_CENTER, 45, 20, 20},
        {"wider than the rect: centre goes left, rounding down", 20, {10, 20, 31, 70}, DT_CENTER | DT_SINGLELINE | DT_NOCLIP, 5, 20, 20},
        {"taller than the rect: vertical centre goes up", 20, {10, 20, 110, 30}, DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, 10, 15, 15},
        {"taller than the rect: bottom goes up", 20, {10, 20, 110, 30}, DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP, 10, 10, 10},
    };
    for (const PlacementRow& row : rows) {
        SCOPED_TRACE(row.name);
        useFont(row.fontHeight, 10);
        headless::clearLogs();
        RECT rect = row.rect;
        EXPECT_EQ(DrawTextA(dc_, "abc", -1, &rect, row.format), row.returned);
        EXPECT_EQ(lastTextAt().x, row.x);
        EXPECT_EQ(lastTextAt().y, row.y);
    }
}

TEST_F(layer_text, DrawTextBreaksLinesOnlyAtLineFeeds) {
    RECT rect{0, 10, 100, 20};  // lower than the text: lines still follow one another
    const char* text = "ab\ncdef\r\nソ\\";
    EXPECT_EQ(DrawTextA(dc_, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_NOCLIP), 60);
    const auto& texts = headless::texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "ab");
    EXPECT_EQ(texts[0].x, 40);
    EXPECT_EQ(texts[0].y, 10);
    EXPECT_EQ(texts[1].text, "cdef");
    EXPECT_EQ(texts[1].x, 30);
    EXPECT_EQ(texts[1].y, 30);
    EXPECT_EQ(texts[2].text, "ソ\\") << "the 5C inside ソ is no break and no separator";
    EXPECT_EQ(texts[2].x, 35);
    EXPECT_EQ(texts[2].y, 50);
}

TEST_F(layer_text, DrawTextClipsToItsRectUnlessToldNot) {
    SetTextColor(dc_, kInk);
    SetBkMode(dc_, TRANSPARENT);
    RECT rect{0, 0, 15, 20};  // 'b' starts at 10 and its glyph box at 11
    DrawTextA(dc_, "ab", 2, &rect, DT_SINGLELINE);
    EXPECT_EQ(at(13, 10), kInk) << "inside the rect";
    EXPECT_EQ(at(16, 10), kWhite) << "clipped at the rect's right edge";

    RECT below{0, 40, 15, 60};
    DrawTextA(dc_, "ab", 2, &below, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_EQ(at(16, 50), kInk) << "DT_NOCLIP draws past the rect";
}

TEST_F(layer_text, ColourAndModeSettersAnswerThePreviousValue) {
    EXPECT_EQ(SetTextColor(dc_, kInk), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc_, kPaper), kInk);
    EXPECT_EQ(SetBkColor(dc_, kPaper), kWhite);
    EXPECT_EQ(SetBkColor(dc_, kInk), kPaper);
    EXPECT_EQ(SetBkMode(dc_, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc_, OPAQUE), TRANSPARENT);
}

TEST(layer_fonts, CreateFontAHandsTheRequestToTheDriver) {
    headless::clearLogs();
    HFONT font = makeFont(-13, 7);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(headless::fontsCreated().size(), 1u);
    const emu::FontRequest& request = headless::fontsCreated()[0];
    EXPECT_EQ(request.height, -13);
    EXPECT_EQ(request.width, 7);
    EXPECT_EQ(request.weight, FW_NORMAL);
    EXPECT_EQ(request.charSet, static_cast<unsigned>(SHIFTJIS_CHARSET));
    EXPECT_EQ(request.pitchAndFamily, static_cast<unsigned>(0x34));
    EXPECT_EQ(request.face, "ＭＳ ゴシック");
    EXPECT_TRUE(DeleteObject(font));
}

}  // namespace

// The strip of a romaji drill at two window sizes: 表記, よみ and the guide each on its own line inside
// the strip, uncut, 表記 shrunk to the width, the guide following the spelling typed, and its two
// colours clear on the window colour.
#include "program_fixture.h"
#include "screen_commands.h"
#include "themes.h"

#include "app/screen_mode.h"
#include "display/romaji_strip.h"
#include "drill/commands.h"
#include "drill/drill_state.h"

#include <cmath>
#include <string>

namespace {

// Where a text went, from the headless fonts' metrics: a cell of the requested height, each byte
// half that wide.
struct Placed {
    RECT box{};
    COLORREF colour = 0;
    int fontHeight = 0;
};

class RomajiStrip : public ProgramTest {
protected:
    void startWith(const char* line) {
        writeSettings(std::string("[Tavi]\r\nROMA1=") + line + "\r\n");
        start();
        chooseCommand(IDM_ROMA1);
        ASSERT_EQ(drill.mode, Romaji);
    }
    static void resize(int width, int height) {
        emu::clientResized(app.mainWindow, width, height, SIZE_RESTORED);
        headless::pump();
    }
    // The last drawing of text into the back buffer; fails the test when there is none.
    static Placed placed(const std::string& text) {
        const std::vector<headless::TextCall> calls = backBufferTexts();
        const headless::TextCall* found = nullptr;
        for (const headless::TextCall& call : calls)
            if (call.text == text) found = &call;
        EXPECT_NE(found, nullptr) << "not drawn: " << text;
        if (!found) return {};
        const int height = found->font.height, unit = std::max(1, height / 2);
        return Placed{RECT{found->x, found->y, found->x + int(text.size()) * unit, found->y + height}, found->colour,
                      height};
    }
    static void expectInStrip(const Placed& line, const char* what) {
        EXPECT_GE(line.box.left, 0) << what;
        EXPECT_LE(line.box.right, LONG(layout.clientWidth)) << what;
        EXPECT_GE(line.box.top, layout.textHeight) << what << ": below the band of the bar";
        EXPECT_LE(line.box.bottom, layout.keyboardTop - 1) << what << ": above the keyboard";
    }
    // A point inside the first glyph of a line, as the window shows it.
    static COLORREF glyphPixel(const Placed& line) {
        return windowPixel(int(line.box.left) + 2, int(line.box.top + line.box.bottom) / 2);
    }
};

// The contrast of two colours as the accessibility guidelines reckon it, 1 to 21.
double contrast(COLORREF a, COLORREF b) {
    auto luminance = [](COLORREF c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(RomajiStrip, ThreeLinesInsideTheStripAtTwoSizes) {
    startWith("四角:しかく");
    typeText("s");
    const SIZE sizes[] = {{640, 480}, {1280, 960}};
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        headless::clearLogs();
        resize(int(size.cx), int(size.cy));
        const Placed spelling = placed("四角"), reading = placed("しかく");
        const Placed typed = placed("s"), rest = placed("hikaku");
        expectInStrip(spelling, "表記");
        expectInStrip(reading, "よみ");
        expectInStrip(typed, "the letters typed");
        expectInStrip(rest, "the rest of the guide");
        EXPECT_LE(spelling.box.bottom, reading.box.top);
        EXPECT_LE(reading.box.bottom, typed.box.top);
        EXPECT_GT(spelling.fontHeight, 2 * reading.fontHeight) << "表記 large, よみ smaller";
        EXPECT_EQ(rest.box.left, typed.box.right) << "the guide is one line";
        EXPECT_EQ(rest.box.top, typed.box.top);
        // Centred, within the rounding of a halved width.
        EXPECT_LE(std::abs(spelling.box.left + spelling.box.right - LONG(layout.clientWidth)), 1);
        EXPECT_LE(std::abs(typed.box.left + rest.box.right - LONG(layout.clientWidth)), 1);
        // Drawn, and seen on the window in their colours.
        EXPECT_EQ(glyphPixel(spelling), app.textColour);
        EXPECT_EQ(glyphPixel(reading), app.textColour);
        EXPECT_EQ(glyphPixel(typed), romajiTypedColour());
        EXPECT_EQ(glyphPixel(rest), app.textColour);
    }
}

TEST_F(RomajiStrip, GuideFollowsTheSpellingTyped) {
    startWith("四角:しかく/四角:しかく");
    typeText("si");
    EXPECT_EQ(placed("si").colour, romajiTypedColour());
    EXPECT_EQ(placed("kaku").colour, app.textColour);
    typeText("kaku");  // the next entry, spelt the other way
    typeText("shi");
    EXPECT_EQ(placed("shi").colour, romajiTypedColour());
    EXPECT_EQ(placed("kaku").colour, app.textColour);
}

TEST_F(RomajiStrip, LongSpellingShrinksToTheWidth) {
    startWith("四角:しかく/東京特許許可局長今日急遽休暇許可拒否:とうきょうとっきょきょかきょくちょう");
    const Placed shortOne = placed("四角");
    typeText("shikaku");
    const Placed longOne = placed("東京特許許可局長今日急遽休暇許可拒否");
    expectInStrip(longOne, "the long 表記");
    EXPECT_LT(longOne.fontHeight, shortOne.fontHeight);
    EXPECT_GE(longOne.box.right - longOne.box.left, LONG(layout.clientWidth) * 3 / 4) << "no smaller than it must";
    expectInStrip(placed("とうきょうとっきょきょかきょくちょう"), "its よみ");
}

// Both colours of the guide read well on the window colour, in light and in dark schemes, and stay apart.
TEST_F(RomajiStrip, GuideColoursReadOnTheWindowColour) {
    start();
    const std::pair<COLORREF, COLORREF> schemes[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255)}, {RGB(255, 255, 255), RGB(0, 0, 0)}, {RGB(0, 0, 0), RGB(240, 240, 240)}};
    for (const auto& [text, window] : schemes) {
        app.textColour = text;
        app.windowColour = window;
        const COLORREF typed = romajiTypedColour();
        EXPECT_GE(contrast(typed, window), 4.5) << std::hex << window;
        EXPECT_GE(contrast(text, window), 4.5) << std::hex << window;
        EXPECT_GE(contrast(typed, text), 2.0) << "the two parts of the guide differ";
    }
}

// A wrong key held turns the strip red: the letters typed stay readable on it in either theme, the
// rest of the guide keeps the text colour, and the strip's own colours come back with the key.
class RomajiStripMiss : public RomajiStrip, public testing::WithParamInterface<Theme> {};

TEST_P(RomajiStripMiss, TypedLettersReadOnTheMissStrip) {
    useTheme(GetParam());
    startWith("四角:しかく");
    typeText("sh");
    const SIZE sizes[] = {{640, 480}, {1280, 960}};
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        resize(int(size.cx), int(size.cy));
        const COLORREF normal = romajiTypedColour();
        const int missesBefore = drill.misses;
        headless::clearLogs();
        headless::keyDown('Q', "q");
        headless::pump();
        ASSERT_EQ(drill.misses, missesBefore + 1);
        const Placed typed = placed("sh"), rest = placed("ikaku");
        const COLORREF strip = windowPixel(int(typed.box.left) - 1, int(typed.box.top));
        ASSERT_EQ(strip, slotColour(PushKey));
        EXPECT_GE(contrast(glyphPixel(typed), strip), 4.5) << std::hex << glyphPixel(typed);
        EXPECT_EQ(glyphPixel(rest), app.textColour);
        headless::keyUp('Q');
        headless::pump();
        EXPECT_EQ(glyphPixel(typed), normal) << "the window colour's grey again";
        EXPECT_GE(contrast(normal, app.windowColour), 4.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, RomajiStripMiss, testing::ValuesIn(kThemes),
                         [](const auto& info) { return std::string(info.param.name); });

// Screen readers hear the strip as a learner reads it: 表記, よみ, the guide's line, the counter.
TEST_F(RomajiStrip, ScreenReadersHearTheEntryAndTheGuide) {
    startWith("四角:しかく");
    const headless::AccessibleText start = headless::accessibleText(app.mainWindow);
    EXPECT_EQ(start.name, "ローマ字 STEP 1");
    EXPECT_EQ(start.text, "四角\nしかく\nshikaku\n0/3");
    typeText("si");
    EXPECT_EQ(headless::accessibleText(app.mainWindow).text, "四角\nしかく\nsikaku\n1/3");
}

// The key legends are part of the keyboard; switching them redraws the strip as it stands.
TEST_F(RomajiStrip, KeyLegendsKeepTheStrip) {
    startWith("四角:しかく");
    typeText("s");
    headless::clearLogs();
    chooseCommand(IDM_KEY_LABELS);
    ASSERT_TRUE(menuChecked(IDM_KEY_LABELS));
    EXPECT_EQ(placed("q").colour, app.textColour) << "a legend";
    expectInStrip(placed("四角"), "表記");
    const Placed rest = placed("hikaku");
    EXPECT_EQ(rest.colour, app.textColour);
    bool typedShown = false;  // the legend of the S key is drawn as "s" too, on the keyboard
    for (const headless::TextCall& call : backBufferTexts())
        typedShown |= call.text == "s" && call.y == rest.box.top && call.colour == romajiTypedColour();
    EXPECT_TRUE(typedShown);
    typeText("hikaku");
    EXPECT_EQ(screen.mode, Result) << "the drill goes on where it was";
}

}  // namespace

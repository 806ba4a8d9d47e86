// Pixels of the drill screen at 640 x 480: keys in finger colours, margins, separator, strip, bar,
// counter, and the keystroke fills made on the window and taken down by repainting.
#include "program_fixture.h"

#include "drill/drill_state.h"

#include <string>

namespace {

// The geometry of a 640 x 480 client area, written out so that the pixels check the layout as well.
constexpr int kPitch = 49;
constexpr int kRowOffsets[4] = {1, 25, 37, 50};
constexpr int kKeyboardTop = 240;
constexpr int kRowHeight = 60;
constexpr COLORREF kBlack = RGB(0, 0, 0);

class DrillScreen : public ProgramTest {
protected:
    // The calls that drew this text, in order.
    static std::vector<headless::TextCall> textsDrawn(const std::string& text) {
        std::vector<headless::TextCall> found;
        for (const headless::TextCall& call : headless::texts()) {
            if (call.text == text) found.push_back(call);
        }
        return found;
    }
    static POINT stripPoint() { return POINT{5, kKeyboardTop / 2}; }
};

TEST_F(DrillScreen, KeysInFingerColoursWithFrameMarginsAndOutlines) {
    start();
    for (int row = 0; row < 4; ++row) {
        int top = kKeyboardTop + row * kRowHeight;
        int middle = top + kRowHeight / 2;
        for (DWORD column = 0; column < rowLength[row]; ++column) {
            int left = kRowOffsets[row] + int(column) * kPitch;
            ColourSlot finger = ColourSlot(settings.fingerMap[row][column]);
            EXPECT_EQ(windowPixel(left + kPitch / 2, middle), slotColour(finger)) << "row " << row << " key " << column;
            EXPECT_EQ(windowPixel(left + 1, top), slotColour(finger)) << "face corner, row " << row;
            EXPECT_EQ(windowPixel(left, middle), kBlack) << "outline, row " << row;
            EXPECT_EQ(windowPixel(left + kPitch / 2, top - 1), kBlack) << "top outline, row " << row;
        }
        int keysEnd = kRowOffsets[row] + int(rowLength[row]) * kPitch;
        EXPECT_EQ(windowPixel(keysEnd, middle), kBlack) << "last outline, row " << row;
        EXPECT_EQ(windowPixel(kRowOffsets[row] - 1, middle), slotColour(Frame)) << "left margin, row " << row;
        EXPECT_EQ(windowPixel(keysEnd + 1, middle), slotColour(Frame)) << "right margin, row " << row;
        EXPECT_EQ(windowPixel(639, middle), slotColour(Frame)) << "right edge, row " << row;
    }
    EXPECT_EQ(windowPixel(0, 479), slotColour(Frame));
    for (int x : {0, 320, 639}) EXPECT_EQ(windowPixel(x, kKeyboardTop - 1), kBlack) << "separator at " << x;
}

TEST_F(DrillScreen, FingerMapFromSettingsColoursTheKeys) {
    writeSettings("[HomePosition]\nTopLine=4\nPos4=102030\n");
    start();
    POINT one = keyFaceCentre('1');
    POINT two = keyFaceCentre('2');
    EXPECT_EQ(windowPixel(one.x, one.y), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(windowPixel(two.x, two.y), slotColour(Pos2));
}

TEST_F(DrillScreen, StartShowsCounterAndNoBar) {
    start();
    std::vector<headless::TextCall> counters = textsDrawn("0/26");
    ASSERT_FALSE(counters.empty());
    const headless::TextCall& counter = counters.back();
    EXPECT_EQ(counter.y, 0);
    // Right-aligned: four characters of the default font, each half its default height wide.
    EXPECT_EQ(counter.x, 640 - 4 * (headless::kDefaultFontHeight / 2));
    EXPECT_FALSE(textsDrawn("A").empty()) << "the first letter in the strip";
    EXPECT_EQ(windowPixel(0, 0), app.windowColour);
    POINT strip = stripPoint();
    EXPECT_EQ(windowPixel(strip.x, strip.y), app.windowColour);
}

TEST_F(DrillScreen, HalfwayTheBarIsHalfTheWidth) {
    start();
    typeText("abcdefghijklm");
    headless::pump();
    EXPECT_FALSE(textsDrawn("13/26").empty());
    EXPECT_EQ(windowPixel(0, 0), slotColour(Target));
    EXPECT_EQ(windowPixel(319, 0), slotColour(Target));
    EXPECT_EQ(windowPixel(320, 0), app.windowColour);
    // The bar fills the band of the counter's height.
    EXPECT_EQ(windowPixel(5, layout.textHeight - 1), slotColour(Target));
    EXPECT_EQ(windowPixel(5, layout.textHeight), app.windowColour);
    EXPECT_FALSE(textsDrawn("N").empty());
}

TEST_F(DrillScreen, RightKeyFillsItsFaceUntilReleased) {
    start();
    POINT a = keyFaceCentre('a');
    headless::keyDown('A', "a");
    headless::pump();
    EXPECT_EQ(windowPixel(a.x, a.y), slotColour(Correct));
    EXPECT_EQ(bufferPixel(a.x, a.y), slotColour(Pos1)) << "fills are made on the window only";
    headless::keyUp('A');
    headless::pump();
    EXPECT_EQ(windowPixel(a.x, a.y), slotColour(Pos1));
}

TEST_F(DrillScreen, WrongKeyFillsStruckAndExpectedKeysAndTheStrip) {
    start();
    POINT a = keyFaceCentre('a');
    POINT s = keyFaceCentre('s');
    POINT strip = stripPoint();
    headless::keyDown('S', "s");
    headless::pump();
    EXPECT_EQ(windowPixel(s.x, s.y), slotColour(PushKey));
    EXPECT_EQ(windowPixel(a.x, a.y), slotColour(Target));
    EXPECT_EQ(windowPixel(strip.x, strip.y), slotColour(PushKey));
    EXPECT_EQ(bufferPixel(s.x, s.y), slotColour(Pos2));
    EXPECT_EQ(bufferPixel(a.x, a.y), slotColour(Pos1));
    EXPECT_EQ(bufferPixel(strip.x, strip.y), slotColour(PushKey)) << "the strip is drawn in the back buffer";

    headless::keyUp('S');
    headless::pump();
    EXPECT_EQ(windowPixel(s.x, s.y), slotColour(Pos2));
    EXPECT_EQ(windowPixel(a.x, a.y), slotColour(Pos1));
    EXPECT_EQ(windowPixel(strip.x, strip.y), app.windowColour);
}

}  // namespace

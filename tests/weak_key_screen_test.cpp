// The weak-key map 苦手なキー: faces tinted from their finger colour to PushKey by the share of
// misses (Up or Down: by slowness against the learner's mean), plain for keys never expected, at two
// window sizes; the three weakest keys and each key's figure in text.
#include "program_fixture.h"
#include "screen_commands.h"
#include "themes.h"

#include "app/screen_mode.h"
#include "display/contrast.h"
#include "drill/drill_state.h"
#include "resources/resource_ids.h"
#include "progress/key_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// By the drawn rows, as the key map is built only at start-up.
KeyFigure& figureIn(KeyFigures& figures, char ch) {
    for (int row = 0; row < kKeyboardRows; ++row)
        if (const char* at = std::strchr(keyboardRows[row], ch)) return figures.keys[drawnKeyIndex(row, int(at - keyboardRows[row]))];
    static KeyFigure none;
    ADD_FAILURE() << ch << " is not drawn";
    return none;
}

class WeakKeyMap : public ProgramTest {
protected:
    // j missed every time, a half the time at 200 ms, s slow at 1000 ms, every other key never
    // expected. The learner's mean: (400 + 2000) / 4 strokes = 600 ms.
    void writeKeyFile() {
        KeyFigures figures{};
        figureIn(figures, 'j') = {4, 4, 0, 0};
        figureIn(figures, 'a') = {4, 2, 2, 400};
        figureIn(figures, 's') = {2, 0, 2, 2000};
        std::vector<BYTE> bytes(kKeyFileSize);
        encodeKeyFigures(figures, bytes.data());
        writeFile("TAVI.KEY", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // A point of the face away from its figure in the middle.
    static COLORREF facePixel(char ch) {
        const RECT face = keyFaceRect(LOBYTE(VkKeyScanA(ch)));
        return windowPixel(face.left + 2, face.bottom - 3);
    }
    static COLORREF fingerColour(char ch) {
        const KeyPlace& place = keyMap[LOBYTE(VkKeyScanA(ch))];
        return slotColour(ColourSlot(settings.fingerMap[place.row][place.columnPlusOne - 1]));
    }
    // Each channel strictly between the finger colour and PushKey, or equal where they are equal.
    static bool strictlyBetween(COLORREF c, COLORREF from, COLORREF to) {
        const auto inside = [](int v, int a, int b) { return a == b ? v == a : v > std::min(a, b) && v < std::max(a, b); };
        return inside(GetRValue(c), GetRValue(from), GetRValue(to)) && inside(GetGValue(c), GetGValue(from), GetGValue(to)) &&
               inside(GetBValue(c), GetBValue(from), GetBValue(to)) && c != from;
    }
    static bool drawn(const std::string& text) {
        for (const headless::TextCall& call : backBufferTexts())
            if (call.text == text) return true;
        return false;
    }
    static void resize(int width, int height) {
        emu::clientResized(app.mainWindow, width, height, SIZE_RESTORED);
        headless::pump();
    }
};

TEST_F(WeakKeyMap, FacesTintedByMissesAtTwoSizes) {
    writeKeyFile();
    start();
    chooseCommand(IDM_WEAK_KEYS);
    ASSERT_EQ(screen.mode, WeakKeys);
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1000, 700}}) {
        SCOPED_TRACE(width);
        resize(width, height);
        EXPECT_EQ(facePixel('j'), slotColour(PushKey)) << "every stroke a miss";
        EXPECT_TRUE(strictlyBetween(facePixel('a'), fingerColour('a'), slotColour(PushKey))) << "half missed";
        EXPECT_EQ(facePixel('s'), fingerColour('s')) << "expected, never missed";
        EXPECT_EQ(facePixel('k'), fingerColour('k')) << "never expected";
        EXPECT_EQ(windowPixel(0, height - 1), slotColour(Frame)) << "the keyboard as on the drill screen";
    }
}

TEST_F(WeakKeyMap, WeakestKeysAndFigures) {
    writeKeyFile();
    start();
    headless::clearLogs();
    chooseCommand(IDM_WEAK_KEYS);
    EXPECT_TRUE(drawn("苦手なキー: ミス率"));
    EXPECT_TRUE(drawn("1. j ﾏ  ミス 100% (4/4回)"));
    EXPECT_TRUE(drawn("2. a ﾁ  ミス 50% (2/4回)"));
    EXPECT_FALSE(drawn("3. s ﾄ  ミス 0% (0/2回)")) << "a key never missed is not weak";
    EXPECT_TRUE(drawn("100%"));
    EXPECT_TRUE(drawn("0%"));  // s
    const auto faceTexts = [] {
        int n = 0;
        for (const headless::TextCall& call : backBufferTexts()) n += call.text.back() == '%' && call.text.size() <= 4;
        return n;
    };
    EXPECT_EQ(faceTexts(), 3) << "a figure on the three keys expected, none on the others";

    headless::clearLogs();
    pressKey(VK_UP);
    EXPECT_TRUE(drawn("苦手なキー: 遅さ (あなたの平均 600ms)"));
    EXPECT_TRUE(drawn("1. s ﾄ  1000ms (2回)"));
    EXPECT_FALSE(drawn("2. a ﾁ  200ms (2回)")) << "faster than the mean";
    EXPECT_TRUE(strictlyBetween(facePixel('s'), fingerColour('s'), slotColour(PushKey)));
    EXPECT_EQ(facePixel('a'), fingerColour('a'));
    EXPECT_EQ(facePixel('j'), fingerColour('j')) << "no timed stroke";

    pressKey(VK_DOWN);
    EXPECT_EQ(facePixel('j'), slotColour(PushKey)) << "back to the misses";
    pressKey(VK_RETURN);
    EXPECT_EQ(screen.mode, Drill);
}

// Means of ten seconds and more are shown in seconds, up to the largest a crafted sum gives.
TEST_F(WeakKeyMap, LongMeanTimesInSeconds) {
    KeyFigures figures{};
    figureIn(figures, 's') = {1, 0, 1, UINT64_MAX};
    figureIn(figures, 'a') = {2, 0, 2, 20000};
    figureIn(figures, 'd') = {2, 0, 2, 19998};
    std::vector<BYTE> bytes(kKeyFileSize);
    encodeKeyFigures(figures, bytes.data());
    writeFile("TAVI.KEY", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    start();
    chooseCommand(IDM_WEAK_KEYS);
    headless::clearLogs();
    pressKey(VK_UP);
    EXPECT_TRUE(drawn("1. s ﾄ  4294967295秒 (1回)"));
    EXPECT_TRUE(drawn("4294967295秒"));
    EXPECT_TRUE(drawn("10秒")) << "a";
    EXPECT_TRUE(drawn("9999ms")) << "d";
}

TEST_F(WeakKeyMap, NothingPractisedYet) {
    start();
    headless::clearLogs();
    chooseCommand(IDM_WEAK_KEYS);
    EXPECT_TRUE(drawn("まだ記録がありません"));
    EXPECT_EQ(facePixel('a'), fingerColour('a'));
}

// A drill finished here shows on the map at once, its misses on the keys that were expected.
TEST_F(WeakKeyMap, ShowsTheDrillJustFinished) {
    start();
    typeText("abxcdefghijklmnopqrstuvwxyz");  // x while c was expected
    ASSERT_EQ(screen.mode, Result);
    chooseCommand(IDM_WEAK_KEYS);
    EXPECT_TRUE(strictlyBetween(facePixel('c'), fingerColour('c'), slotColour(PushKey)));
    EXPECT_EQ(facePixel('x'), fingerColour('x')) << "the key struck is not the weak one";
}

// Every text of the map, in a light and a dark theme and in both views, legends on: the heading on
// the window, each figure and legend on its face, tinted or plain, in a colour that reads there.
// The corner of a text's cell is what lies under it, as a glyph leaves it bare.
class WeakKeyThemes : public WeakKeyMap, public testing::WithParamInterface<Theme> {};

TEST_P(WeakKeyThemes, EveryTextReadsOnWhatLiesUnderIt) {
    useTheme(GetParam());
    writeSettings("[Tavi]\nKeyLabels=1\n");
    writeKeyFile();
    start();
    for (bool slowness : {false, true}) {
        SCOPED_TRACE(slowness ? "slowness" : "misses");
        headless::clearLogs();
        if (slowness)
            pressKey(VK_DOWN);
        else
            chooseCommand(IDM_WEAK_KEYS);
        const std::vector<headless::TextCall> calls = backBufferTexts();
        ASSERT_GT(calls.size(), 2u * 48);
        for (const headless::TextCall& call : calls)
            EXPECT_GE(contrastRatio(call.colour, bufferPixel(call.x, call.y)), kReadableContrast)
                << call.text << " at " << call.x << "," << call.y;
        EXPECT_TRUE(drawn(slowness ? "1000ms" : "100%")) << "the figures are among them";
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, WeakKeyThemes, testing::ValuesIn(kThemes),
                         [](const testing::TestParamInfo<Theme>& info) { return std::string(info.param.name); });

}  // namespace

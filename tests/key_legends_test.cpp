// Key legends: off at start unless KeyLabels says otherwise, switched by their menu item; each face
// shows its character top left (the ro key its two) and its kana bottom right, in black or white,
// whichever reads on the face, at every window size; drawn with the keyboard, so a right keystroke
// draws none, and again over the two fills of a miss.
#include "program_fixture.h"
#include "screen_commands.h"
#include "surface_picture.h"
#include "themes.h"

#include "display/contrast.h"
#include "drill/drill_state.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

namespace {

class KeyLegends : public ProgramTest {
protected:
    // The texts drawn into the back buffer on the keyboard since the logs were cleared: one a key
    // is a character or a kana, two the ro key's.
    static std::vector<headless::TextCall> legendsDrawn() {
        std::vector<headless::TextCall> found;
        for (const headless::TextCall& call : backBufferTexts())
            if (call.y >= layout.keyboardTop) found.push_back(call);
        return found;
    }
    // A pixel inside the first glyph cell of the face of the key that types ch: its character.
    static COLORREF characterPixel(char ch) {
        const RECT face = keyFaceRect(LOBYTE(VkKeyScanA(ch)));
        return windowPixel(face.left + 4, face.top + 3);
    }
    static COLORREF kanaPixel(char ch) {
        const RECT face = keyFaceRect(LOBYTE(VkKeyScanA(ch)));
        return windowPixel(face.right - 5, face.bottom - 4);
    }
    static void resize(int width, int height) {
        emu::clientResized(app.mainWindow, width, height, SIZE_RESTORED);
        headless::pump();
    }
    static bool inside(const RECT& face, const headless::TextCall& call) {
        const int width = int(call.text.size()) * std::max(1, call.font.height / 2);
        return call.x >= face.left && call.y >= face.top && call.x + width <= face.right &&
               call.y + call.font.height <= face.bottom;
    }
};

TEST_F(KeyLegends, OffAtStartAndSwitchedByTheMenu) {
    start();
    EXPECT_FALSE(menuChecked(IDM_KEY_LABELS));
    EXPECT_TRUE(legendsDrawn().empty());
    EXPECT_EQ(characterPixel('q'), slotColour(Pos1));

    headless::clearLogs();
    chooseCommand(IDM_KEY_LABELS);
    EXPECT_TRUE(menuChecked(IDM_KEY_LABELS));
    EXPECT_EQ(legendsDrawn().size(), size_t(2 * 48));
    EXPECT_EQ(characterPixel('q'), kBlack);
    EXPECT_EQ(kanaPixel('q'), kBlack);

    chooseCommand(IDM_KEY_LABELS);
    EXPECT_FALSE(menuChecked(IDM_KEY_LABELS));
    EXPECT_EQ(characterPixel('q'), slotColour(Pos1));
    EXPECT_EQ(kanaPixel('q'), slotColour(Pos1));
}

// Every key's two legends inside its face at each size from the smallest window to a 4K screen, in
// either theme, in a colour that reads on the face: the faces keep their settings colours, dark or
// light desktop. The kana are a third of the row at least, so they read at 640 x 480.
struct LegendCase {
    const char* name;
    SIZE size;
};
void PrintTo(const LegendCase& c, std::ostream* out) { *out << c.name; }
const LegendCase kLegendSizes[] = {
    {"Smallest", {640, 480}}, {"Odd", {790, 560}}, {"FullHd", {1920, 1080}}, {"FourK", {3840, 2160}},
};

class LegendSizes : public KeyLegends, public testing::WithParamInterface<std::tuple<LegendCase, Theme>> {};

TEST_P(LegendSizes, EveryKeyShowsItsLegendsReadablyOnItsFace) {
    const auto& [size, theme] = GetParam();
    useTheme(theme);
    writeSettings("[Tavi]\nKeyLabels=1\n[HomePosition]\nPos4=404040\n");  // one dark finger colour
    start();
    headless::clearLogs();
    resize(size.size.cx, size.size.cy);
    const std::vector<headless::TextCall> legends = legendsDrawn();
    ASSERT_EQ(legends.size(), size_t(2 * 48));
    for (int row = 0, call = 0; row < kKeyboardRows; ++row)
        for (DWORD column = 0; column < rowLength[row]; ++column, call += 2) {
            const char ch = keyboardRows[row][column];
            SCOPED_TRACE(std::string(1, ch));
            const RECT face = keyFaceRect(virtualKeyOf(ch));
            const headless::TextCall& character = legends[size_t(call)];
            const headless::TextCall& kana = legends[size_t(call) + 1];
            EXPECT_EQ(kana.text, std::string(1, keyboardKana[row][column]));
            EXPECT_TRUE(inside(face, character)) << character.x << "," << character.y;
            EXPECT_TRUE(inside(face, kana)) << kana.x << "," << kana.y;
            EXPECT_GE(kana.font.height * 3, layout.rowHeight - 2) << "a third of the row";
            const COLORREF faceColour = slotColour(ColourSlot(settings.fingerMap[row][column]));
            EXPECT_GE(contrastRatio(character.colour, faceColour), kReadableContrast);
            EXPECT_GE(contrastRatio(kana.colour, faceColour), kReadableContrast);
            EXPECT_EQ(bufferPixel(character.x + 2, character.y + 2), character.colour) << "drawn on the face";
        }
    // The yen key shows its "\" over "ｰ"; the ro key "\" and "_" over "ﾛ", the "_" a bar on the
    // baseline beside the "\".
    const headless::TextCall& yen = legends[2 * 12];
    EXPECT_EQ(yen.text, "\\");
    EXPECT_EQ(legends[2 * 12 + 1].text, "ｰ");
    const headless::TextCall& ro = legends[2 * 47];
    EXPECT_EQ(ro.text, "\\");
    EXPECT_EQ(legends[2 * 47 + 1].text, "ﾛ");
    const RECT roFace = keyFaceRect(virtualKeyOf('_'));
    const int half = std::max(1, ro.font.height / 2);
    const int baseline = ro.y + ro.font.height - ro.font.height / 5;
    const POINT bar{ro.x + half + half / 2, baseline + 1};
    EXPECT_LT(bar.x, roFace.right);
    EXPECT_EQ(bufferPixel(bar.x, bar.y), ro.colour) << "the underscore";
    EXPECT_EQ(bufferPixel(bar.x, bar.y - 3), slotColour(ColourSlot(settings.fingerMap[3][10]))) << "a bar, not a box";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LegendSizes, testing::Combine(testing::ValuesIn(kLegendSizes), testing::ValuesIn(kThemes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

TEST_F(KeyLegends, SettingSwitchesThemOnAtStart) {
    writeSettings("[Tavi]\nKeyLabels=1\n");
    start();
    EXPECT_TRUE(menuChecked(IDM_KEY_LABELS));
    const auto legends = legendsDrawn();
    ASSERT_EQ(legends.size(), size_t(2 * 48));
    // The q key: its character top left, its kana ﾀ bottom right.
    const RECT q = keyFaceRect('Q');
    bool character = false, kana = false;
    for (const headless::TextCall& call : legends) {
        character = character || (call.text == "q" && call.x == q.left + 2 && call.y == q.top + 1);
        kana = kana || (call.text == "ﾀ" && call.y + call.font.height == q.bottom - 1 && call.x > q.left + 2);
    }
    EXPECT_TRUE(character);
    EXPECT_TRUE(kana);
}

// A right key draws no legend: the keyboard is not drawn again for a keystroke. A miss fills the
// struck key in PushKey and the expected one in Target on the window and draws their legends over
// the fills, in the ink that reads on each; the key-up brings the plain faces back.
TEST_F(KeyLegends, AMissKeepsTheLegendsOfBothKeysReadable) {
    writeSettings("[Tavi]\nKeyLabels=1\n");
    start();
    headless::clearLogs();
    typeText("a");
    EXPECT_TRUE(legendsDrawn().empty()) << "the keyboard was drawn again for a keystroke";
    EXPECT_EQ(characterPixel('a'), kBlack) << "back from the back buffer";

    headless::clearLogs();
    headless::keyDown('X', "x");  // b is expected
    headless::pump();
    const COLORREF pushKey = slotColour(PushKey), target = slotColour(Target);
    for (const auto& [ch, fill] : {std::pair{'x', pushKey}, std::pair{'b', target}}) {
        SCOPED_TRACE(std::string(1, ch));
        const RECT face = keyFaceRect(LOBYTE(VkKeyScanA(ch)));
        EXPECT_EQ(windowPixel((face.left + face.right) / 2, (face.top + face.bottom) / 2), fill) << "filled";
        EXPECT_NE(characterPixel(ch), fill);
        EXPECT_GE(contrastRatio(characterPixel(ch), fill), kReadableContrast);
        EXPECT_GE(contrastRatio(kanaPixel(ch), fill), kReadableContrast);
    }
    EXPECT_EQ(characterPixel('b'), kWhite) << "white reads on the blue of Target";
    headless::keyUp('X');
    headless::pump();
    EXPECT_EQ(characterPixel('x'), kBlack);
    EXPECT_EQ(characterPixel('b'), kBlack);
}

}  // namespace

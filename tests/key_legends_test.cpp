// Key legends: off at start unless KeyLabels says otherwise, switched by their menu item; each face
// shows its character top left and its kana bottom right, drawn with the keyboard, so a keystroke
// draws no legend and its key comes back with its legends from the back buffer.
#include "program_fixture.h"
#include "screen_commands.h"

#include "drill/drill_state.h"
#include "resources/resource_ids.h"

#include <string>

namespace {

class KeyLegends : public ProgramTest {
protected:
    // The legend texts drawn into the back buffer since the logs were cleared: small text, one byte.
    static std::vector<headless::TextCall> legendsDrawn() {
        std::vector<headless::TextCall> found;
        for (const headless::TextCall& call : backBufferTexts())
            if (call.font.height == layout.rowHeight / 4) found.push_back(call);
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
    EXPECT_EQ(characterPixel('q'), app.textColour);
    EXPECT_EQ(kanaPixel('q'), app.textColour);

    chooseCommand(IDM_KEY_LABELS);
    EXPECT_FALSE(menuChecked(IDM_KEY_LABELS));
    EXPECT_EQ(characterPixel('q'), slotColour(Pos1));
    EXPECT_EQ(kanaPixel('q'), slotColour(Pos1));
}

TEST_F(KeyLegends, SettingSwitchesThemOnAtStart) {
    writeSettings("[Tavi]\nKeyLabels=1\n");
    start();
    EXPECT_TRUE(menuChecked(IDM_KEY_LABELS));
    const auto legends = legendsDrawn();
    ASSERT_EQ(legends.size(), size_t(2 * 48));
    // The q key: its character top left, its kana ﾀ bottom right, in the text colour.
    const RECT q = keyFaceRect('Q');
    bool character = false, kana = false;
    for (const headless::TextCall& call : legends) {
        character = character || (call.text == "q" && call.x == q.left + 2 && call.y == q.top + 1);
        kana = kana || (call.text == "ﾀ" && call.y + call.font.height == q.bottom - 1 && call.x > q.left + 2);
        EXPECT_EQ(call.colour, app.textColour);
    }
    EXPECT_TRUE(character);
    EXPECT_TRUE(kana);
}

TEST_F(KeyLegends, KeystrokeDrawsNoLegendAndTheKeyComesBackWithThem) {
    writeSettings("[Tavi]\nKeyLabels=1\n");
    start();
    headless::clearLogs();
    typeText("ax");  // a right key, then a wrong one
    EXPECT_TRUE(legendsDrawn().empty()) << "the keyboard was drawn again for a keystroke";
    EXPECT_EQ(characterPixel('a'), app.textColour);
    EXPECT_EQ(characterPixel('x'), app.textColour);
}

}  // namespace

// The geometry of the drill screen derived from the client size.
#include "program_fixture.h"

#include "platform/emu/emu.h"

namespace {

class Layout640 : public ProgramTest {
protected:
    // The pitch and the row staggers of a 640-pixel width.
    static void expectColumnsOf640() {
        EXPECT_EQ(layout.keyPitch, 49);
        EXPECT_EQ(layout.rowOffset[0], 1);
        EXPECT_EQ(layout.rowOffset[1], 25);
        EXPECT_EQ(layout.rowOffset[2], 37);
        EXPECT_EQ(layout.rowOffset[3], 50);
    }
};

TEST_F(Layout640, DerivesPitchRowsAndKeyFaces) {
    start();
    EXPECT_EQ(layout.clientWidth, 640u);
    EXPECT_EQ(layout.clientHeight, 480u);
    expectColumnsOf640();
    EXPECT_EQ(layout.rowHeight, 60);
    EXPECT_EQ(layout.keyboardTop, 240);
    RECT q = keyFaceRect('Q');
    EXPECT_EQ(q.left, 26);
    EXPECT_EQ(q.top, 300);
    EXPECT_EQ(q.right, 74);
    EXPECT_EQ(q.bottom, 359);
}

TEST_F(Layout640, HeightOnlyResizeKeepsPitchAndOffsets) {
    start();
    HBITMAP firstBitmap = backBuffer.bitmap;
    HFONT firstTargetFont = targetFont;
    emu::clientResized(app.mainWindow, 640, 400, SIZE_RESTORED);
    headless::pump();
    expectColumnsOf640();
    EXPECT_EQ(layout.rowHeight, 50);
    EXPECT_EQ(layout.keyboardTop, 200);
    EXPECT_NE(backBuffer.bitmap, firstBitmap);
    EXPECT_NE(targetFont, firstTargetFont);
    // The new bitmap holds the keyboard at its new place.
    EXPECT_EQ(bufferPixel(0, 199), RGB(0, 0, 0));
}

TEST_F(Layout640, WidthOnlyResizeKeepsTheTargetFont) {
    start();
    HFONT firstTargetFont = targetFont;
    emu::clientResized(app.mainWindow, 520, 480, SIZE_RESTORED);
    headless::pump();
    EXPECT_EQ(layout.keyPitch, 39);
    EXPECT_EQ(layout.rowOffset[0], 6);
    EXPECT_EQ(targetFont, firstTargetFont);
}

TEST_F(Layout640, MinimisedSizeChangesNothing) {
    start();
    Layout before = layout;
    HBITMAP bitmap = backBuffer.bitmap;
    HFONT font = targetFont;
    emu::clientResized(app.mainWindow, 0, 0, SIZE_MINIMIZED);
    headless::pump();
    EXPECT_EQ(layout.clientWidth, before.clientWidth);
    EXPECT_EQ(layout.clientHeight, before.clientHeight);
    EXPECT_EQ(layout.keyPitch, before.keyPitch);
    EXPECT_EQ(layout.keyboardTop, before.keyboardTop);
    EXPECT_EQ(layout.targetFontBasis, before.targetFontBasis);
    EXPECT_EQ(backBuffer.bitmap, bitmap);
    EXPECT_EQ(targetFont, font);
}

// The target font fills the strip below the band: keyboardTop - textHeight, heavy, from the Target face.
TEST_F(Layout640, TargetFontIsMadeForTheStrip) {
    writeSettings("[Font]\nTarget=BigFace\n");
    start();
    bool found = false;
    for (const emu::FontRequest& font : headless::fontsCreated()) {
        if (font.face != "BigFace") continue;
        found = true;
        EXPECT_EQ(font.height, 240 - layout.textHeight);
        EXPECT_EQ(font.weight, FW_HEAVY);
        EXPECT_EQ(font.charSet, unsigned(SHIFTJIS_CHARSET));
        EXPECT_EQ(font.pitchAndFamily, 0x34u);
    }
    EXPECT_TRUE(found);
}

}  // namespace

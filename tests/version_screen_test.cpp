// The version screen: sizes from the width, places from the height.
#include "program_fixture.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "drill/commands.h"

#include <vector>

namespace {

class VersionScreen : public ProgramTest {};

TEST_F(VersionScreen, LinesAt640x480) {
    writeSettings("[Font]\r\nDefault=VersionFace\r\n");
    start();
    headless::clearLogs();
    chooseCommand(IDM_VERSION);
    ASSERT_EQ(screen.mode, Version);
    const std::vector<headless::TextCall> calls = backBufferTexts();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].text, "Tavi Version information");
    EXPECT_EQ(calls[0].font.height, 38);
    EXPECT_EQ(calls[0].y, 0);
    EXPECT_EQ(calls[1].text, "Version 0.10β");
    EXPECT_EQ(calls[1].font.height, 42);
    EXPECT_EQ(calls[1].y, 240 - 21);  // centred between top and bottom
    EXPECT_EQ(calls[2].font.height, 29);
    EXPECT_EQ(calls[2].y, 422);       // the credit band's top
    EXPECT_EQ(calls[3].font.height, 29);
    EXPECT_EQ(calls[3].y, 480 - 29);  // its bottom at the window's
    for (const headless::TextCall& call : calls) {
        EXPECT_EQ(call.font.face, "VersionFace");
        EXPECT_EQ(call.font.weight, FW_DONTCARE);
        EXPECT_EQ(call.font.width, 0);
        EXPECT_GT(call.x, 0);  // each line centred across the width
    }
    EXPECT_EQ(bufferPixel(2, 2), app.windowColour);
}

TEST_F(VersionScreen, HeightOnlyResizeMovesTheLinesNotTheirSizes) {
    start();
    chooseCommand(IDM_VERSION);
    headless::clearLogs();
    emu::clientResized(app.mainWindow, 640, 300, SIZE_RESTORED);
    headless::pump();
    const std::vector<headless::TextCall> calls = backBufferTexts();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].font.height, 38);
    EXPECT_EQ(calls[1].font.height, 42);
    EXPECT_EQ(calls[1].y, 150 - 21);
    EXPECT_EQ(calls[2].y, 300 - 58);
    EXPECT_EQ(calls[3].y, 300 - 29);
}

}  // namespace

// The result screen's fonts and placement follow the client size and the text lengths.
#include "program_fixture.h"

#include "display/result_screen.h"
#include "drill/drill_state.h"
#include "drill/finish.h"
#include "platform/emu/emu.h"

#include <cstring>

namespace {

const RankEntry& kBigHelping = rankTable[23];  // "大盛", threshold 2000
// 26 keys in 10.5 s, nothing skipped: 44 bytes.
const char kLine[] = "26文字 約10.500秒 でした! (秒間 約2.476キー)";
const char kMissLine[] = "1文字間違えました(正答率96.29%)";

struct Placement {
    const char* name;
    int width, height;
    SHORT misses;
    int lineHeight, commentHeight, blockTop;
};

// Synthetic fonts: a height-0 request (the hint) gets a 16-pixel cell, a positive one exactly its height.
const Placement kPlacements[] = {
    {"At640x480", 640, 480, 0, 24, 51, 365},
    {"At640x480WithMissesTwoLines", 640, 480, 1, 24, 51, 353},
    {"ShortAndWideCommentGetsTheRoomLeft", 640, 120, 0, 24, 20, 80},
    {"NoRoomCommentHeightGoesNegative", 640, 40, 0, 24, -20, 0},
};

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.name; }

class ResultScreen : public ProgramTest, public ::testing::WithParamInterface<Placement> {};

const headless::TextCall* drawnText(const char* text) {
    for (const headless::TextCall& call : headless::texts())
        if (call.text == text) return &call;
    return nullptr;
}

TEST_P(ResultScreen, FontsAndPlacement) {
    const Placement& p = GetParam();
    writeSettings("[Font]\r\nDefault=Dface\r\nResult=Rface\r\nMessage=Mface\r\n");
    start();
    emu::clientResized(app.mainWindow, p.width, p.height, SIZE_RESTORED);
    headless::pump();
    ASSERT_EQ(lstrlenA(kLine), 44);
    ASSERT_EQ(lstrlenA(kBigHelping.comment), 25);
    finish.currentRank = &kBigHelping;
    std::strcpy(finish.resultLine, kLine);
    std::strcpy(finish.missLine, kMissLine);  // left over or current: drawn only with misses
    drill.misses = p.misses;
    headless::clearLogs();
    drawResultScreen();

    const int stripBottom = p.height - 4 * (p.height / 8);
    const std::vector<emu::FontRequest>& fonts = headless::fontsCreated();
    ASSERT_EQ(fonts.size(), 4u);
    EXPECT_EQ(fonts[0].face, "Rface");
    EXPECT_EQ(fonts[0].height, stripBottom);
    EXPECT_EQ(fonts[0].width, p.width / 4);
    EXPECT_EQ(fonts[0].weight, FW_HEAVY);
    EXPECT_EQ(fonts[1].face, "Dface");
    EXPECT_EQ(fonts[1].height, p.lineHeight);
    EXPECT_EQ(fonts[2].face, "Dface");
    EXPECT_EQ(fonts[2].height, 0);
    EXPECT_EQ(fonts[3].face, "Mface");
    EXPECT_EQ(fonts[3].height, p.commentHeight);

    const headless::TextCall* title = drawnText(kBigHelping.title);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y, 0);
    const headless::TextCall* hint = drawnText("Enter を押してね");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->y, p.height - 16);
    EXPECT_EQ(hint->x, p.width - (6 * 8 + 5 * 16));  // six single-byte and five double-byte characters
    const headless::TextCall* line = drawnText(kLine);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->y, p.blockTop);
    const headless::TextCall* missLine = drawnText(kMissLine);
    if (p.misses) {
        ASSERT_NE(missLine, nullptr);
        EXPECT_EQ(missLine->y, p.blockTop + 2 * p.lineHeight - p.lineHeight);
    } else {
        EXPECT_EQ(missLine, nullptr);
    }
    const headless::TextCall* comment = drawnText(kBigHelping.comment);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->y, stripBottom + 1);
}

INSTANTIATE_TEST_SUITE_P(ClientSizes, ResultScreen, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) { return info.param.name; });

}  // namespace

// The weak-key drill's caption: at the left of the strip, under the band, it says that the text was
// made from the weak keys and names the three weakest practised ones (kana after a kana lesson), or
// why it names none; in a colour that reads on the strip, after a miss too. Other drills have none.
#include "program_fixture.h"
#include "screen_commands.h"
#include "themes.h"

#include "display/contrast.h"
#include "drill/drill_state.h"
#include "progress/key_file.h"
#include "resources/resource_ids.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

KeyFigure& figureOf(KeyFigures& figures, char ch) {
    for (int row = 0; row < kKeyboardRows; ++row)
        if (const char* at = std::strchr(keyboardRows[row], ch)) return figures.keys[drawnKeyIndex(row, int(at - keyboardRows[row]))];
    static KeyFigure none;
    return none;
}

// j missed at every stroke, s slow (1000 ms against a mean of 600), a missed half the time, q
// practised without a fault; the other keys never practised.
KeyFigures someWeakKeys() {
    KeyFigures figures{};
    figureOf(figures, 'j') = {4, 4, 0, 0};
    figureOf(figures, 'a') = {4, 2, 2, 400};
    figureOf(figures, 's') = {2, 0, 2, 2000};
    figureOf(figures, 'q') = {2, 0, 0, 0};
    return figures;
}

KeyFigures noWeakKey() {
    KeyFigures figures{};
    figureOf(figures, 'q') = {5, 0, 5, 1000};
    figureOf(figures, 'w') = {5, 0, 5, 1000};
    return figures;
}

struct CaptionCase {
    const char* name;
    KeyFigures figures;
    bool kana;  // a kana lesson before the drill
    std::vector<std::string> lines;
};
void PrintTo(const CaptionCase& c, std::ostream* out) { *out << c.name; }

const CaptionCase kCaptionCases[] = {
    {"NothingPractisedYet", KeyFigures{}, false, {"まだ記録がありません", "どのキーも同じだけ出ます"}},
    {"NoKeyWeak", noWeakKey(), false, {"苦手なキーはありません"}},
    {"TheWeakestCapitals", someWeakKeys(), false, {"苦手なキーから作った練習", "特に苦手: J S A"}},
    {"TheWeakestKana", someWeakKeys(), true, {"苦手なキーから作った練習", "特に苦手: ﾏ ﾄ ﾁ"}},
};

class WeakKeyCaption : public ProgramTest, public testing::WithParamInterface<CaptionCase> {
protected:
    void writeFigures(const KeyFigures& figures) {
        std::vector<BYTE> bytes(kKeyFileSize);
        encodeKeyFigures(figures, bytes.data());
        writeFile("TAVI.KEY", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // The caption's lines as the strip drew them, at the left under the band.
    static std::vector<headless::TextCall> captionDrawn() {
        std::vector<headless::TextCall> lines;
        for (const headless::TextCall& call : backBufferTexts())
            if (call.x == layout.textHeight / 2 && call.y >= layout.textHeight && call.y < layout.keyboardTop)
                lines.push_back(call);
        return lines;
    }
};

TEST_P(WeakKeyCaption, SaysWhereTheTextComesFrom) {
    const CaptionCase& c = GetParam();
    useTheme(kDarkTheme);
    writeSettings("[Tavi]\r\nKANA1=ｱｲｳ\r\n");
    writeFigures(c.figures);
    start();
    if (c.kana) chooseCommand(IDM_KANA1);
    headless::clearLogs();
    chooseCommand(IDM_WEAK_KEY_DRILL);
    std::vector<headless::TextCall> lines = captionDrawn();
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, c.lines[i]);
        EXPECT_EQ(lines[i].y, layout.textHeight * LONG(i + 1));
        EXPECT_GE(contrastRatio(lines[i].colour, app.windowColour), kReadableContrast);
    }
    // A miss turns the strip red: the caption is drawn again, still readable on it.
    headless::clearLogs();
    const char wrong = drill.target[0] == 'Z' || drill.target[0] == 'ﾂ' ? 'x' : 'z';
    headless::keyDown(LOBYTE(VkKeyScanA(wrong)), std::string(1, wrong).c_str());
    headless::pump();
    lines = captionDrawn();
    ASSERT_EQ(lines.size(), c.lines.size());
    EXPECT_GE(contrastRatio(lines[0].colour, slotColour(PushKey)), kReadableContrast);
}

INSTANTIATE_TEST_SUITE_P(Figures, WeakKeyCaption, testing::ValuesIn(kCaptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeakKeyCaption, OtherDrillsHaveNone) {
    writeFigures(someWeakKeys());
    start();
    chooseCommand(IDM_WEAK_KEY_DRILL);
    headless::clearLogs();
    chooseCommand(IDM_ATOZ);
    EXPECT_TRUE(captionDrawn().empty());
}

}  // namespace

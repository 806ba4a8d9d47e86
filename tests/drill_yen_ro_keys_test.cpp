// The yen and ro keys both type '\', and keyboard layouts answer VkKeyScanA('\\') with either of them;
// Wine's JIS layouts answer it with the ro key, and with a yen keysym on the X keyboard give the yen key
// a virtual key of its own. On each layout ¥ | ｰ are struck on the yen key and _ ﾛ on the ro key, and
// each key's figures are counted and drawn on its own face.
#include "finish_run.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "progress/key_figures.h"
#include "progress/key_file.h"
#include "resources/resource_ids.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

struct LayoutCase {
    const char* name;
    bool typesKana;
    SHORT backslash;  // VkKeyScanA('\\'); 0: our JIS layout's own answer
    SHORT bar;        // VkKeyScanA('|'); 0: the same
    int yenVk;        // what a key-down of the yen key carries
    int yenScanCode;
};

const LayoutCase kLayouts[] = {
    {"OurJisLayout", true, 0, 0, VK_OEM_5, 0x7D},
    {"WineJp106", false, 0x00E2, 0, VK_OEM_5, 0x7D},
    {"WineJpOadg109a", false, 0x00E2, 0x01EB, 0xEB, 0x69},
};

void PrintTo(const LayoutCase& row, std::ostream* out) { *out << row.name; }

constexpr int kYenKey = 12;  // the number row's last key
constexpr int kRoKey = 47;   // the bottom row's last key

class YenAndRoKeys : public ProgramTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    void useLayout() {
        const LayoutCase& layout = GetParam();
        headless::setLayoutTypesKana(layout.typesKana);
        if (layout.backslash) headless::setLayoutKey('\\', layout.backslash);
        if (layout.bar) headless::setLayoutKey('|', layout.bar);
    }
    // A key struck as the layout reports it, Shift held around it when asked.
    static void strike(int vk, int scanCode, const char* typed, bool shifted) {
        if (shifted) headless::keyDown(VK_SHIFT, nullptr);
        headless::keyDown(vk, typed, {.scanCode = scanCode});
        headless::keyUp(vk);
        if (shifted) headless::keyUp(VK_SHIFT);
        headless::pump();
    }
    void strikeYen(const char* typed, bool shifted = false) {
        strike(GetParam().yenVk, GetParam().yenScanCode, typed, shifted);
    }
    static void strikeRo(const char* typed, bool shifted = false) { strike(VK_OEM_102, 0x73, typed, shifted); }
    // The face of the number row's or the bottom row's last key, from the layout alone.
    static RECT faceOf(int index) {
        const int row = index == kYenKey ? 0 : 3;
        const LONG right = LONG(rowLength[row]) * layout.keyPitch + layout.rowOffset[row];
        const LONG top = LONG(layout.clientHeight) - layout.rowHeight * (kKeyboardRows - row);
        return RECT{right - layout.keyPitch + 1, top, right, top + layout.rowHeight - 1};
    }
};

TEST_P(YenAndRoKeys, EachCharacterIsRightOnItsOwnKey) {
    useLayout();
    start();
    EXPECT_EQ(keyMap[GetParam().yenVk].columnPlusOne, 13);
    EXPECT_EQ(keyMap[GetParam().yenVk].row, 0);
    EXPECT_EQ(keyMap[VK_OEM_102].columnPlusOne, 11);
    EXPECT_EQ(keyMap[VK_OEM_102].row, 3);
    answerName("yen");
    useLesson("\\|ｰ_ﾛ");
    const bool kana = GetParam().typesKana;
    strikeYen("\\");
    strikeYen("|", true);
    strikeYen(kana ? "ｰ" : "\\");
    strikeRo("_", true);
    strikeRo(kana ? "ﾛ" : "\\");
    EXPECT_EQ(drill.misses, 0);
    EXPECT_NE(screen.mode, Drill) << "the lesson finished";
    EXPECT_EQ(keyTotals.keys[kYenKey].expected, 3u);
    EXPECT_EQ(keyTotals.keys[kRoKey].expected, 2u);
}

TEST_P(YenAndRoKeys, AMissLightsTheExpectedKey) {
    useLayout();
    start();
    useLesson("a\\_");
    headless::typeChar('a');
    for (int index : {kYenKey, kRoKey}) {
        SCOPED_TRACE(index);
        headless::keyDown('Q', "q");
        headless::pump();
        const RECT face = faceOf(index);
        EXPECT_EQ(windowPixel(face.left + 2, face.top + 2), slotColour(Target));
        headless::keyUp('Q');
        headless::pump();
        if (index == kYenKey) strikeYen("\\");
    }
}

TEST_P(YenAndRoKeys, TheWeakKeyMapDrawsEachFigureOnItsOwnFace) {
    useLayout();
    KeyFigures figures{};
    figures.keys[kYenKey] = {4, 2, 0, 0};  // 50%
    figures.keys[kRoKey] = {4, 1, 0, 0};   // 25%
    std::vector<BYTE> bytes(kKeyFileSize);
    encodeKeyFigures(figures, bytes.data());
    writeFile("TAVI.KEY", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    start();
    headless::clearLogs();
    chooseCommand(IDM_WEAK_KEYS);
    ASSERT_EQ(screen.mode, WeakKeys);
    const auto drawnIn = [](const RECT& face) {
        std::vector<std::string> texts;
        for (const headless::TextCall& call : backBufferTexts())
            if (call.x >= face.left && call.x < face.right && call.y >= face.top && call.y < face.bottom)
                texts.push_back(call.text);
        return texts;
    };
    EXPECT_THAT(drawnIn(faceOf(kYenKey)), ::testing::ElementsAre("50%"));
    EXPECT_THAT(drawnIn(faceOf(kRoKey)), ::testing::ElementsAre("25%"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, YenAndRoKeys, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The menu model built from tavi.rc, item states, and the accelerator table.
#include "layer_window_fixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

using layer_menus = LayerWindowTest;
using layer_accelerators = LayerWindowTest;

namespace {

struct ItemRow {
    std::vector<int> path;  // positions from the top level down
    const char* text;       // CP932
    UINT id;
};

const ItemRow kItems[] = {
    {{0}, "練習(&T)", 0},
    {{0, 0}, "英数(&A)", 0},
    {{0, 0, 0}, "STEP &1", 40001},
    {{0, 0, 5}, "STEP &6", 40006},
    {{0, 1}, "仮名(&K)", 0},
    {{0, 1, 0}, "STEP &1", 40007},
    {{0, 1, 5}, "STEP &6", 40012},
    {{0, 2}, "ローマ字(&J)", 0},
    {{0, 2, 0}, "STEP &1", 40028},
    {{0, 2, 5}, "STEP &6", 40033},
    {{0, 3}, "A から &Z", 40013},
    {{0, 4}, "タイムアタック(&I)", 40014},
    {{0, 5}, "苦手キー練習(&W)", 40025},
    {{0, 7}, "終了(&X)", 40015},
    {{1}, "歴代の記録(&R)", 0},
    {{1, 0}, "A から &Z", 40019},
    {{1, 1}, "その他(&O)", 40020},
    {{1, 2}, "グラフ(&G)", 40018},
    {{1, 3}, "上達の記録(&P)", 40024},
    {{1, 4}, "苦手なキー(&W)", 40026},
    {{2}, "設定(&S)", 0},
    {{2, 0}, "音を出す(&S)", 40022},
    {{2, 1}, "タイマー(&T)", 40021},
    {{2, 2}, "ミスを数える(&M)", 40023},
    {{2, 3}, "キーの文字(&L)", 40027},
    {{3}, "ヘルプ(&H)", 0},
    {{3, 0}, "もくじ(&C)", 40016},
    {{3, 1}, "バージョン情報(&A)", 40017},
};

const emu::MenuItemView* itemAt(const std::vector<emu::MenuItemView>& menu, const std::vector<int>& path) {
    const std::vector<emu::MenuItemView>* level = &menu;
    const emu::MenuItemView* item = nullptr;
    for (int position : path) {
        if (position >= static_cast<int>(level->size())) return nullptr;
        item = &(*level)[position];
        level = &item->children;
    }
    return item;
}

}  // namespace

TEST_F(layer_menus, TheClassMenuFollowsTheResource) {
    HWND window = makeWindow(0, MAKEINTRESOURCEA(101));
    ASSERT_NE(GetMenu(window), nullptr);
    const std::vector<emu::MenuItemView> menu = emu::menuView(window);
    ASSERT_EQ(menu.size(), 4u);
    for (const ItemRow& row : kItems) {
        SCOPED_TRACE(row.text);
        const emu::MenuItemView* item = itemAt(menu, row.path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(emu::utf8ToCp932(item->textUtf8), row.text);
        EXPECT_EQ(item->id, row.id);
        EXPECT_EQ(item->popup, row.id == 0);
        EXPECT_FALSE(item->checked || item->grayed);
    }
    EXPECT_EQ(menu[0].children.size(), 8u);
    EXPECT_EQ(menu[0].children[0].children.size(), 6u);
    const emu::MenuItemView& separator = menu[0].children[6];
    EXPECT_TRUE(separator.separator);
    EXPECT_EQ(separator.textUtf8, "");
    EXPECT_FALSE(separator.popup);
}

// Walking the bar as a Windows program does: popups by position, texts with their mnemonics.
TEST_F(layer_menus, SubMenusAndTheirTexts) {
    const HMENU bar = GetMenu(makeWindow(0, MAKEINTRESOURCEA(101)));
    const HMENU drills = GetSubMenu(bar, 0);
    ASSERT_NE(drills, nullptr);
    EXPECT_EQ(GetSubMenu(bar, 0), drills) << "the same handle each time";
    EXPECT_EQ(GetSubMenu(drills, 3), nullptr) << "A から Z is no popup";
    EXPECT_EQ(GetSubMenu(bar, 9), nullptr);
    const HMENU kana = GetSubMenu(drills, 1);
    ASSERT_NE(kana, nullptr);

    char text[32];
    EXPECT_EQ(GetMenuStringA(drills, 1, text, sizeof text, MF_BYPOSITION), 8);
    EXPECT_STREQ(text, "仮名(&K)");
    EXPECT_EQ(GetMenuStringA(kana, 40008, text, sizeof text, MF_BYCOMMAND), 7);
    EXPECT_STREQ(text, "STEP &2");
    EXPECT_EQ(GetMenuStringA(bar, 40014, text, sizeof text, MF_BYCOMMAND), 18) << "found inside the popups";
    EXPECT_EQ(GetMenuStringA(bar, 40014, nullptr, 0, MF_BYCOMMAND), 18) << "no buffer: the length";
    EXPECT_EQ(GetMenuStringA(drills, 1, text, 4, MF_BYPOSITION), 2) << "cut before half a character";
    EXPECT_STREQ(text, "仮");
    EXPECT_EQ(GetMenuStringA(kana, 40001, text, sizeof text, MF_BYCOMMAND), 0) << "not in this popup";
    EXPECT_EQ(GetMenuState(kana, 40001, MF_BYCOMMAND), UINT(-1));

    EXPECT_EQ(CheckMenuItem(kana, 40008, MF_CHECKED), MF_UNCHECKED) << "a popup's handle changes its items";
    EXPECT_TRUE(GetMenuState(bar, 40008, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(layer_menus, CheckAndEnableAnswerThePreviousState) {
    HWND window = makeWindow(0, MAKEINTRESOURCEA(101));
    HMENU menu = GetMenu(window);
    EXPECT_EQ(CheckMenuItem(menu, 40022, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 40022, MF_CHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(menu, 40022, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(menu, 40018, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, 40018, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(CheckMenuItem(menu, 40018, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED)) << "grey and check are apart";
    EXPECT_EQ(GetMenuState(menu, 40018, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED | MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(menu, 40018, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(CheckMenuItem(menu, 40022, MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));

    const std::vector<emu::MenuItemView> view = emu::menuView(window);
    EXPECT_FALSE(view[2].children[0].checked);
    EXPECT_TRUE(view[1].children[2].checked);
    EXPECT_FALSE(view[1].children[2].grayed);

    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | 8 << 8));
    EXPECT_EQ(CheckMenuItem(menu, 49999, MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_EQ(EnableMenuItem(menu, 49999, MF_GRAYED), -1);
    EXPECT_EQ(GetMenuState(menu, 49999, MF_BYCOMMAND), 0xFFFFFFFFu);
}

TEST_F(layer_menus, EachWindowGetsItsOwnMenu) {
    HWND first = makeWindow(0, MAKEINTRESOURCEA(101));
    HWND second = CreateWindowExA(0, "LayerTest", "", 0, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(GetMenu(second), nullptr);
    EXPECT_NE(GetMenu(first), GetMenu(second));
    CheckMenuItem(GetMenu(first), 40013, MF_CHECKED);
    EXPECT_EQ(GetMenuState(GetMenu(second), 40013, MF_BYCOMMAND), static_cast<UINT>(MF_UNCHECKED));
}

struct AcceleratorRow {
    const char* name;
    UINT message;
    WPARAM vk;
    bool shiftHeld;
    bool translated;
};

class layer_accelerator_keys : public LayerWindowTest, public ::testing::WithParamInterface<AcceleratorRow> {};

TEST_P(layer_accelerator_keys, OnlyF1BecomesTheHelpCommand) {
    const AcceleratorRow& row = GetParam();
    HWND window = makeWindow();
    HACCEL accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105));
    ASSERT_NE(accelerators, nullptr);
    headless::setKeyDown(VK_SHIFT, row.shiftHeld);
    MSG msg{};
    msg.hwnd = window;
    msg.message = row.message;
    msg.wParam = row.vk;
    EXPECT_EQ(TranslateAcceleratorA(window, accelerators, &msg) != 0, row.translated);
    if (row.translated) {
        ASSERT_THAT(messagesReceived(), ElementsAre(WM_COMMAND)) << "sent at once";
        EXPECT_EQ(received[0].wParam, MAKEWPARAM(40016, 1));
    } else {
        EXPECT_TRUE(received.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, layer_accelerator_keys,
                         ::testing::Values(AcceleratorRow{"F1", WM_KEYDOWN, VK_F1, false, true},
                                           AcceleratorRow{"ShiftF1", WM_KEYDOWN, VK_F1, true, false},
                                           AcceleratorRow{"F1Released", WM_KEYUP, VK_F1, false, false},
                                           AcceleratorRow{"F2", WM_KEYDOWN, VK_F1 + 1, false, false},
                                           AcceleratorRow{"LetterP", WM_KEYDOWN, 'P', false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(layer_accelerators, UnknownTablesAndIconsAreNotFound) {
    EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(106)), nullptr);
    EXPECT_NE(LoadIconA(nullptr, MAKEINTRESOURCEA(102)), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(103)), nullptr);
}

// Modal dialogs from the resource templates on the headless driver's
// scripting, message boxes, and the other calls that only reach the driver.
#include "layer_window_fixture.h"

#include <gmock/gmock.h>

#include <string>

using layer_dialogs = LayerWindowTest;
using layer_shell = LayerWindowTest;

namespace {

constexpr int kEdit = 3000;

struct DialogScript {
    int limit = 31;
    int readSize = 64;
    BOOL initResult = TRUE;
    bool refuseEmpty = false;
    bool centre = false;
};

struct DialogSeen {
    LPARAM initParam = 0;
    std::string read;
    emu::DialogView view;
};

DialogScript script;
DialogSeen seen;

void centreOnParent(HWND dialog) {
    RECT own, parent;
    GetWindowRect(dialog, &own);
    GetWindowRect(GetParent(dialog), &parent);
    const int x = parent.left + ((parent.right - parent.left) - (own.right - own.left)) / 2;
    const int y = parent.top + ((parent.bottom - parent.top) - (own.bottom - own.top)) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
}

INT_PTR CALLBACK scriptedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            seen.initParam = lParam;
            if (script.centre) centreOnParent(dialog);
            SetWindowTextA(dialog, "設定");
            SendDlgItemMessageA(dialog, kEdit, EM_LIMITTEXT, static_cast<WPARAM>(script.limit), 0);
            return script.initResult;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                char buffer[64] = "untouched";
                const UINT count = GetDlgItemTextA(dialog, kEdit, buffer, script.readSize);
                seen.read = buffer;
                seen.view = emu::dialogView(dialog);
                if (script.refuseEmpty && count == 0) return TRUE;
                EndDialog(dialog, 100 + static_cast<INT_PTR>(count));
            } else if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, 0);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

struct DialogRow {
    const char* name;
    DialogScript script;
    std::vector<headless::DialogAnswer> answers;
    INT_PTR result;
    const char* read;  // what GetDlgItemTextA gave at the last OK
    int editLimit;
};

}  // namespace

class layer_dialog_answers : public LayerWindowTest, public ::testing::WithParamInterface<DialogRow> {};

TEST_P(layer_dialog_answers, TypedTextIsLimitedAndReadBackWithinTheBuffer) {
    const DialogRow& row = GetParam();
    HWND owner = makeWindow();
    script = row.script;
    seen = DialogSeen{};
    for (const headless::DialogAnswer& answer : row.answers) headless::scriptDialog(answer);

    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(103), owner, scriptedDialogProc, 77), row.result);
    EXPECT_EQ(seen.initParam, 77);
    EXPECT_EQ(seen.read, row.read);
    ASSERT_EQ(headless::dialogs().size(), 1u);
    const headless::DialogCall& call = headless::dialogs()[0];
    EXPECT_EQ(call.templateId, 103);
    EXPECT_EQ(call.owner, owner);
    EXPECT_EQ(call.caption, "設定") << "as WM_INITDIALOG left it";
    EXPECT_EQ(call.editLimit, row.editLimit);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, layer_dialog_answers,
    ::testing::Values(
        DialogRow{"LimitCutsTheTypedText", {.limit = 5}, {{"abcdefghij", IDOK}}, 105, "abcde", 5},
        DialogRow{"ReadingStopsOneShortOfTheBuffer", {.readSize = 4}, {{"abcdefgh", IDOK}}, 103, "abc", 31},
        DialogRow{"ZeroLimitIsTheMaximum", {.limit = 0}, {{"abcdefghij", IDOK}}, 110, "abcdefghij", 0x7FFFFFFE},
        DialogRow{"ADoubleByteCharacterIsNotSplit", {.limit = 3}, {{"アイ", IDOK}}, 102, "ア", 3},
        DialogRow{"NoAnswerCancels", {}, {}, 0, "", 31},
        DialogRow{"CancelEndsWithoutReading", {}, {{"abc", IDCANCEL}}, 0, "", 31},
        DialogRow{"ARefusedOkKeepsItOpenForTheNextAnswer", {.refuseEmpty = true}, {{"", IDOK}, {"xy", IDOK}}, 102,
                  "xy", 31}),
    [](const auto& info) { return std::string(info.param.name); });

// Base units of a 10-point font: 13 pixels high, 6 wide (x = du * 6 / 4, y = du * 13 / 8, rounded).
TEST_F(layer_dialogs, GeometryFromDialogUnitsAndTheTemplate) {
    HWND owner = makeWindow();
    script = DialogScript{};
    seen = DialogSeen{};
    headless::scriptDialog({"a", IDOK});
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(103), owner, scriptedDialogProc, 0);
    const emu::DialogView& view = seen.view;
    EXPECT_EQ(view.templateId, 103);
    EXPECT_EQ(view.owner, owner);
    EXPECT_EQ(view.dialogUnits, (RECT{10, 10, 170, 59}));
    EXPECT_EQ(emu::utf8ToCp932(view.fontFaceUtf8), "ＭＳ Ｐゴシック");
    EXPECT_EQ(view.fontPointSize, 10);
    EXPECT_EQ(view.fontWeight, 700);
    EXPECT_TRUE(view.style & WS_CAPTION);
    ASSERT_EQ(view.controls.size(), 3u);
    EXPECT_EQ(view.controls[0].className, "STATIC");
    EXPECT_EQ(emu::utf8ToCp932(view.controls[0].textUtf8), "名前を登録してください");
    EXPECT_EQ(view.controls[1].className, "EDIT");
    EXPECT_EQ(view.controls[1].id, kEdit);
    EXPECT_EQ(view.controls[1].dialogUnits, (RECT{7, 15, 150, 26}));
    EXPECT_TRUE(view.controls[1].style & WS_TABSTOP);
    EXPECT_EQ(view.controls[2].id, IDOK);
    EXPECT_TRUE(view.controls[2].defaultButton);
    EXPECT_EQ(view.focus, view.controls[1].window) << "TRUE from WM_INITDIALOG: the first tab stop";

    const headless::DialogCall& call = headless::dialogs()[0];
    EXPECT_EQ(call.windowRect, (RECT{25, 36, 265, 116})) << "at (10, 10) units in the owner's client area";
    EXPECT_EQ(GetParent(view.window), nullptr) << "gone after DialogBoxParamA";
}

TEST_F(layer_dialogs, MovingTheDialogMovesItsControls) {
    HWND owner = makeWindow();
    script = DialogScript{.initResult = FALSE, .centre = true};
    seen = DialogSeen{};
    headless::scriptDialog({"a", IDOK});
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(103), owner, scriptedDialogProc, 0);
    EXPECT_EQ(headless::dialogs()[0].windowRect, (RECT{-10, 30, 230, 110})) << "centred on the 200 x 100 owner";
    EXPECT_EQ(seen.view.focus, nullptr) << "FALSE from WM_INITDIALOG: the procedure placed the focus";
}

TEST_F(layer_dialogs, EditControlRectangleInPixels) {
    HWND owner = makeWindow();
    static RECT edit;
    static HWND parent;
    script = DialogScript{};
    headless::scriptDialog({"a", IDOK});
    DialogBoxParamA(
        nullptr, MAKEINTRESOURCEA(103), owner,
        [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
            if (message == WM_INITDIALOG) {
                GetWindowRect(GetDlgItem(dialog, kEdit), &edit);
                parent = GetParent(dialog);
            }
            return scriptedDialogProc(dialog, message, wParam, lParam);
        },
        0);
    EXPECT_EQ(edit, (RECT{36, 60, 250, 78}));
    EXPECT_EQ(parent, owner);
}

TEST_F(layer_dialogs, MessageBoxesTakeTheScriptedAnswerThenOk) {
    HWND owner = makeWindow();
    headless::scriptMessageBox(IDCANCEL);
    EXPECT_EQ(MessageBoxA(owner, "本文", "タヴィ", MB_ICONERROR), IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "x", "", MB_OK), IDOK);
    ASSERT_EQ(headless::messageBoxes().size(), 2u);
    const headless::MessageBoxCall& first = headless::messageBoxes()[0];
    EXPECT_EQ(first.owner, owner);
    EXPECT_EQ(first.text, "本文");
    EXPECT_EQ(first.caption, "タヴィ");
    EXPECT_EQ(first.type, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(headless::messageBoxes()[1].caption, "") << "an empty caption stays empty";
}

TEST_F(layer_shell, HelpSoundAndInputMethodReachTheDriver) {
    HWND window = makeWindow();
    EXPECT_TRUE(WinHelpA(window, "TAVI.HLP", HELP_CONTENTS, 0));
    ASSERT_EQ(headless::helpCalls().size(), 1u);
    EXPECT_EQ(headless::helpCalls()[0].file, "TAVI.HLP");
    EXPECT_EQ(headless::helpCalls()[0].command, static_cast<UINT>(HELP_CONTENTS));

    EXPECT_TRUE(PlaySoundA("hit.wav", nullptr, SND_FILENAME | SND_ASYNC));
    ASSERT_EQ(headless::sounds().size(), 1u);
    EXPECT_EQ(headless::sounds()[0].path, "hit.wav");
    EXPECT_EQ(headless::sounds()[0].flags, static_cast<DWORD>(SND_FILENAME | SND_ASYNC));

    HIMC context = ImmGetContext(window);
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(ImmSetOpenStatus(context, TRUE));
    EXPECT_TRUE(headless::inputMethodOpen(window));
    EXPECT_TRUE(ImmSetOpenStatus(context, FALSE));
    EXPECT_FALSE(headless::inputMethodOpen(window));
    EXPECT_TRUE(ImmReleaseContext(window, context));
}

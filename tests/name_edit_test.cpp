// The name box drops the auto-repeats of a key held since before the name dialog: the messages that
// reach the edit box's own procedure, for a key held from before and for keys struck in the dialog.
#include "layer_window_fixture.h"

#include "drill/name_edit.h"

namespace {

constexpr LPARAM kPreviouslyDown = 1 << 30;
constexpr LPARAM kReleasing = static_cast<LPARAM>(1u << 31);

LPARAM keyBits(BYTE scanCode, LPARAM flags) { return 1 | LPARAM(scanCode) << 16 | flags; }

class NameEdit : public LayerWindowTest {};

TEST_F(NameEdit, HeldKeyTypesNothingUntilStruckAgain) {
    HWND edit = makeWindow();
    ignoreHeldKeys(edit);
    const BYTE z = 0x2C, t = 0x14;
    struct Step {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool passes;
    };
    const Step steps[] = {
        {WM_KEYDOWN, 'Z', keyBits(z, kPreviouslyDown), false},  // Z held from the drill repeats
        {WM_CHAR, 'z', keyBits(z, kPreviouslyDown), false},
        {WM_KEYDOWN, 'T', keyBits(t, 0), true},  // a key struck in the dialog types
        {WM_CHAR, 't', keyBits(t, 0), true},
        {WM_KEYDOWN, 'T', keyBits(t, kPreviouslyDown), true},  // and so do its own repeats
        {WM_CHAR, 't', keyBits(t, kPreviouslyDown), true},
        {WM_KEYUP, 'Z', keyBits(z, kPreviouslyDown | kReleasing), true},
        {WM_KEYDOWN, 'Z', keyBits(z, 0), true},  // Z let go and struck again
        {WM_CHAR, 'z', keyBits(z, 0), true},
        {WM_KEYDOWN, 'Z', keyBits(z, kPreviouslyDown), true},
    };
    std::vector<UINT> expected;
    for (const Step& step : steps) {
        SendMessageA(edit, step.message, step.wParam, step.lParam);
        if (step.passes) expected.push_back(step.message);
    }
    std::vector<UINT> reached;
    for (const Received& entry : received) reached.push_back(entry.message);
    EXPECT_EQ(reached, expected);

    // The next dialog's edit box forgets the keys struck in this one.
    HWND next = CreateWindowExA(0, "LayerTest", "Next", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ignoreHeldKeys(next);
    received.clear();
    SendMessageA(next, WM_CHAR, 'z', keyBits(z, kPreviouslyDown));
    SendMessageA(next, WM_CHAR, 'a', keyBits(0x1E, 0));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].wParam, WPARAM('a'));
}

}  // namespace

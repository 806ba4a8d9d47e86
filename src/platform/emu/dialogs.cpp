// Modal dialogs from the resource templates, and message boxes. emu makes the
// dialog window and its controls and sends WM_INITDIALOG; the driver presents
// the dialog until EndDialog.
#include "platform/emu/window_table.h"

using namespace emu::internal;

namespace {

// Dialog units to pixels. The base units come from the template font alone,
// so that every driver places a dialog alike: the font's cell height at
// 96 dpi, h = points * 96 / 72 (truncated), is the vertical base unit, and
// h / 2, the width of a half-width character of a CP932 face, the horizontal
// one. As on Windows, x pixels = units * baseX / 4 and y pixels =
// units * baseY / 8, rounded to the nearest pixel.
struct BaseUnits {
    int x;
    int y;
};

BaseUnits baseUnits(int pointSize) {
    const int cellHeight = pointSize * 96 / 72;
    return BaseUnits{cellHeight / 2, cellHeight};
}

// a * b / c rounded half away from zero, as MulDiv.
LONG mulDiv(LONG a, LONG b, LONG c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<LONG>(product >= 0 ? (product + half) / c : (product - half) / c);
}

RECT toPixels(const RECT& units, BaseUnits base, POINT origin) {
    return RECT{origin.x + mulDiv(units.left, base.x, 4), origin.y + mulDiv(units.top, base.y, 8),
                origin.x + mulDiv(units.right, base.x, 4), origin.y + mulDiv(units.bottom, base.y, 8)};
}

RECT unitsRect(int x, int y, int width, int height) { return RECT{x, y, x + width, y + height}; }

LRESULT CALLBACK dialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const Window* record = findWindow(dialog);
    const INT_PTR handled = record->dialog->procedure(dialog, message, wParam, lParam);
    if (handled || message == WM_INITDIALOG) return handled;
    // What the dialog procedure leaves alone: the close box cancels, the rest is the default.
    if (message == WM_CLOSE) return SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return DefWindowProcA(dialog, message, wParam, lParam);
}

Window& addControl(const DialogTemplateControl& source, HWND dialog, BaseUnits base, POINT origin) {
    const RECT units = unitsRect(source.x, source.y, source.width, source.height);
    const RECT rect = toPixels(units, base, origin);
    Window& control = addWindow(rect.right - rect.left, rect.bottom - rect.top);
    control.procedure = controlProc;
    control.style = source.style | WS_CHILD;
    control.text = emu::utf8ToCp932(source.textUtf8);
    control.parent = dialog;
    control.id = source.id;
    control.windowRect = rect;
    control.control = std::make_unique<ControlState>();
    control.control->className = source.className;
    control.control->dialogUnits = units;
    control.control->defaultButton = source.defaultButton;
    return control;
}

// The dialog window and its controls; answers the control that gets the focus by default.
HWND makeDialog(const DialogTemplate& source, HWND owner, DLGPROC procedure, HWND& firstTabStop) {
    const BaseUnits base = baseUnits(source.fontPointSize);
    // A dialog's position is relative to its owner's client area.
    const Window* ownerRecord = findWindow(owner);
    const POINT ownerOrigin = ownerRecord ? POINT{ownerRecord->windowRect.left, ownerRecord->windowRect.top} : POINT{};
    const RECT units = unitsRect(source.x, source.y, source.width, source.height);
    const RECT rect = toPixels(units, base, ownerOrigin);

    Window& dialog = addWindow(rect.right - rect.left, rect.bottom - rect.top);
    dialog.procedure = dialogWindowProc;
    dialog.style = source.style & ~WS_VISIBLE;
    dialog.text = emu::utf8ToCp932(source.captionUtf8);
    dialog.parent = ownerRecord ? owner : nullptr;
    dialog.windowRect = rect;
    dialog.dialog = std::make_unique<DialogState>();
    dialog.dialog->templateId = source.id;
    dialog.dialog->procedure = procedure;
    dialog.dialog->dialogUnits = units;
    dialog.dialog->fontFaceUtf8 = source.fontFaceUtf8;
    dialog.dialog->fontPointSize = source.fontPointSize;
    dialog.dialog->fontWeight = source.fontWeight;

    const POINT origin{rect.left, rect.top};
    firstTabStop = nullptr;
    for (int i = 0; i < source.controlCount; ++i) {
        const Window& control = addControl(source.controls[i], dialog.handle, base, origin);
        if (!firstTabStop && (control.style & WS_TABSTOP)) firstTabStop = control.handle;
    }
    return dialog.handle;
}

DialogState* dialogOf(HWND dialog) {
    Window* record = findWindow(dialog);
    return record ? record->dialog.get() : nullptr;
}

}  // namespace

namespace emu {

DialogView dialogView(HWND dialog) {
    DialogView view;
    const Window* record = findWindow(dialog);
    if (!record || !record->dialog) return view;
    const DialogState& state = *record->dialog;
    view.window = dialog;
    view.owner = record->parent;
    view.templateId = state.templateId;
    view.captionUtf8 = cp932ToUtf8(record->text);
    view.dialogUnits = state.dialogUnits;
    view.style = record->style;
    view.fontFaceUtf8 = state.fontFaceUtf8;
    view.fontPointSize = state.fontPointSize;
    view.fontWeight = state.fontWeight;
    view.focus = state.focus;
    for (HWND handle : allWindows()) {
        const Window* control = findWindow(handle);
        if (control->parent != dialog || !control->control) continue;
        ControlView item;
        item.window = handle;
        item.className = control->control->className;
        item.textUtf8 = cp932ToUtf8(control->text);
        item.id = control->id;
        item.dialogUnits = control->control->dialogUnits;
        item.style = control->style;
        item.textLimit = control->control->textLimit;
        item.defaultButton = control->control->defaultButton;
        view.controls.push_back(std::move(item));
    }
    return view;
}

void dialogCommand(HWND dialog, int id) {
    if (!dialogOf(dialog)) return;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// A dialog that is gone has ended too, so that no driver waits on it.
bool dialogEnded(HWND dialog) {
    const DialogState* state = dialogOf(dialog);
    return !state || state->ended;
}

}  // namespace emu

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC dialogProc, LPARAM initParam) {
    if (!IS_INTRESOURCE(templateName) || !dialogProc) return -1;
    const DialogTemplate* source = findDialogTemplate(static_cast<int>(reinterpret_cast<uintptr_t>(templateName)));
    if (!source) return -1;
    HWND firstTabStop = nullptr;
    const HWND dialog = makeDialog(*source, owner, dialogProc, firstTabStop);

    // TRUE from WM_INITDIALOG gives the focus to the first tab stop; FALSE
    // says the procedure placed the focus itself.
    const LRESULT defaultFocus =
        SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), initParam);
    if (DialogState* state = dialogOf(dialog)) state->focus = defaultFocus ? firstTabStop : nullptr;
    if (Window* record = findWindow(dialog)) record->style |= WS_VISIBLE;
    if (!emu::dialogEnded(dialog)) emu::driver().runDialog(dialog);

    const DialogState* state = dialogOf(dialog);
    const INT_PTR result = state ? state->result : -1;
    DestroyWindow(dialog);
    return result;
}

// The dialog ends when its driver's loop next looks, as on Windows.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* state = dialogOf(dialog);
    if (!state) return FALSE;
    state->ended = true;
    state->result = result;
    return TRUE;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return emu::driver().messageBox(owner, text ? text : "", caption ? caption : "Error", type);
}

// A modal dialog from emu's template view: the edit control's byte limit, the
// default button; buttons, Esc and the close box become WM_COMMAND to the
// program's dialog procedure.
//
// Geometry is the layer's, so that GetWindowRect and the program's centring
// agree with what is shown: emu turns dialog units into pixels with base units
// from the template font at 96 DPI (10 pt: a 13-pixel cell, base units x 6 and
// y 13; x = du * 6 / 4, y = du * 13 / 8). The text is set in the template font
// as CreateFontA would map it: "ＭＳ Ｐゴシック" 10 pt bold becomes IPAPGothic
// (else Noto Sans CJK JP) with a 13-pixel character height, bold.
#pragma once

#include "platform/emu/emu.h"

#include <QDialog>
#include <QHash>

class QLineEdit;

namespace qtdriver {

class DialogWindow : public QDialog {
public:
    DialogWindow(HWND dialog, QWidget* owner);
    void controlTextChanged(HWND control);
    QWidget* controlWidget(HWND control) const { return controls_.value(control); }
    void titleChanged(const char* titleCp932);
    // Tell the layer where the window manager put the dialog.
    void reportRect();

    void reject() override;  // Esc

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void build(const emu::DialogView& view);
    void command(int id);
    void edited(QLineEdit& edit, int id, int limit);

    HWND dialog_;
    QHash<HWND, QWidget*> controls_;
};

}  // namespace qtdriver

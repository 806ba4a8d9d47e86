// A modal dialog from emu's template view: controls placed from dialog units,
// the edit control's byte limit, the default button; buttons, Esc and the
// close box become WM_COMMAND to the program's dialog procedure.
//
// Dialog base units come from the template font as Windows computes them: the
// horizontal unit is the average width of "A".."Z" "a".."z" rounded up by
// half, the vertical unit the font's cell height; x = du * base / 4,
// y = du * base / 8. The template's 10-point bold "ＭＳ Ｐゴシック" is set in
// the family fonts.cpp maps it to (IPAPGothic, else Noto Sans CJK JP) at
// 10 pt of the screen's logical DPI (13 pixels at 96 DPI), bold.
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
    // Put the dialog where the layer says (centred on the layer's rectangle
    // when our size differs) and tell the layer where it ended up.
    void place();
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

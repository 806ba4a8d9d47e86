// A modal dialog from emu's template view: controls placed from dialog units,
// the edit control's byte limit, the default button; buttons, Esc and the
// close box become WM_COMMAND to the program's dialog procedure.
//
// Dialog units become pixels as on Windows, from the template font as we set
// it: the horizontal base unit is (width of "A".."Z" "a".."z" / 26 + 1) / 2,
// the vertical one the font's cell height; x = du * base / 4, y = du * base / 8.
// The template's 10-point bold "ＭＳ Ｐゴシック" is CreateFontA's mapping of it
// at 96 DPI: IPAPGothic (else the best Japanese face), 13-pixel characters, bold,
// which gives base units 8 and 14 (IPAPGothic), so the prompts fit their
// controls as they do on Windows.
#pragma once

#include "platform/emu/emu.h"

#include <QDialog>
#include <QHash>

class QKeyEvent;
class QLineEdit;

namespace qtdriver {

class DialogWindow : public QDialog {
public:
    DialogWindow(HWND dialog, QWidget* owner);
    void controlTextChanged(HWND control);
    QWidget* controlWidget(HWND control) const { return controls_.value(control); }
    void titleChanged(const char* titleCp932);
    // Centred where the layer has the dialog (the program centres it on its
    // owner in WM_INITDIALOG with the layer's size, which may differ from
    // ours), and inside the screen.
    void place();
    // Tell the layer where the dialog really is.
    void reportRect();

    void reject() override;  // Esc

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(const emu::DialogView& view);
    void command(int id);
    void edited(QLineEdit& edit, int id, int limit);
    bool heldSinceBefore(const QKeyEvent& key, bool press);

    HWND dialog_;
    QHash<HWND, QWidget*> controls_;
    // Keys that were down when the dialog came, by X key code: whether each has been let go since,
    // and the time stamp of that release.
    struct EarlierKey {
        bool released = false;
        ulong releaseTime = 0;
    };
    QHash<quint32, EarlierKey> earlierKeys_;
};

}  // namespace qtdriver

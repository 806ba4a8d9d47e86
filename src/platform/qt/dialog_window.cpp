#include "platform/qt/dialog_window.h"

#include "platform/qt/fonts.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_text.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>


namespace qtdriver {
namespace {

constexpr int kPointsPerInch = 72;
constexpr int kLayerDpi = 96;  // the DPI emu's dialog units assume

QFont dialogFont(const emu::DialogView& view) {
    emu::FontRequest request;
    request.height = -(view.fontPointSize * kLayerDpi / kPointsPerInch);
    request.weight = view.fontWeight;
    request.charSet = SHIFTJIS_CHARSET;
    request.face = emu::utf8ToCp932(view.fontFaceUtf8);
    return widgetFont(request);  // in the dialog's own pixels, which Qt scales
}

struct BaseUnits {
    int x = 1;
    int y = 1;
};

BaseUnits baseUnits(const QFont& font) {
    const QFontMetrics fm(font);
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, fm.height()};
}

// a * b / c rounded to the nearest, as MulDiv.
int mulDiv(int a, int b, int c) {
    return static_cast<int>((static_cast<long long>(a) * b + c / 2) / c);
}

QRect toPixels(const RECT& du, const BaseUnits& base) {
    const int left = mulDiv(du.left, base.x, 4), top = mulDiv(du.top, base.y, 8);
    return QRect(left, top, mulDiv(du.right, base.x, 4) - left, mulDiv(du.bottom, base.y, 8) - top);
}

}  // namespace

DialogWindow::DialogWindow(HWND dialog, QWidget* owner) : QDialog(owner), dialog_(dialog) {
    setWindowModality(Qt::ApplicationModal);
    // A modal frame with a caption and a close box: no minimise or maximise, no size grip.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    for (quint32 code : qtDriver().heldKeys().nativeKeyCodes()) earlierKeys_.insert(code, EarlierKey{});
    build(emu::dialogView(dialog));
}

void DialogWindow::build(const emu::DialogView& view) {
    setWindowTitle(captionText(fromUtf8(view.captionUtf8)));
    const QFont font = dialogFont(view);
    setFont(font);
    const BaseUnits base = baseUnits(font);
    const RECT& du = view.dialogUnits;
    setFixedSize(mulDiv(du.right - du.left, base.x, 4), mulDiv(du.bottom - du.top, base.y, 8));

    QLabel* prompt = nullptr;  // the static text before the control, if it came just before it
    for (const emu::ControlView& control : view.controls) {
        QWidget* widget = nullptr;
        const QString text = fromUtf8(control.textUtf8);
        if (control.className == "EDIT") {
            auto* edit = new QLineEdit(text, this);
            // A screen reader names an edit box by the prompt before it, as Windows does.
            if (prompt) {
                prompt->setBuddy(edit);
                edit->setAccessibleName(prompt->text().remove(QLatin1Char('&')));
            }
            const int id = control.id, limit = control.textLimit;
            connect(edit, &QLineEdit::textEdited, this, [this, edit, id, limit] { edited(*edit, id, limit); });
            widget = edit;
        } else if (control.className == "BUTTON") {
            auto* button = new QPushButton(text, this);
            button->setDefault(control.defaultButton);
            const int id = control.id;
            connect(button, &QPushButton::clicked, this, [this, id] { command(id); });
            widget = button;
        } else {
            auto* label = new QLabel(text, this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            widget = label;
        }
        prompt = qobject_cast<QLabel*>(widget);
        widget->setGeometry(toPixels(control.dialogUnits, base));
        widget->installEventFilter(this);
        controls_.insert(control.window, widget);
    }
    if (QWidget* focus = controls_.value(view.focus)) focus->setFocus();
}

// The layer keeps the text in bytes; cut what was typed to the byte limit.
void DialogWindow::edited(QLineEdit& edit, int id, int limit) {
    QString text = edit.text();
    std::string bytes = toCp932(text);
    if (limit > 0 && static_cast<int>(bytes.size()) > limit) {
        const int cursor = edit.cursorPosition();
        while (!text.isEmpty() && static_cast<int>(toCp932(text).size()) > limit) text.chop(1);
        edit.setText(text);
        edit.setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
        bytes = toCp932(text);
    }
    emu::setControlText(dialog_, id, bytes.c_str());
    qtDriver().noteDelivered();
}

void DialogWindow::command(int id) {
    emu::dialogCommand(dialog_, id);
    qtDriver().noteDelivered();
}

void DialogWindow::reject() {
    command(IDCANCEL);
}

// The dialog takes keys only from the moment it is shown: a key still held from the drill it
// interrupted (a typist holding the last key) types nothing with its auto-repeats, until it is let go
// and struck again. X repeats as a release and a press with one time stamp, or as presses alone.
bool DialogWindow::heldSinceBefore(const QKeyEvent& key, bool press) {
    const auto earlier = earlierKeys_.find(key.nativeScanCode());
    if (earlier == earlierKeys_.end()) return false;
    if (!press) {
        if (!key.isAutoRepeat()) *earlier = EarlierKey{true, key.timestamp()};
        return true;
    }
    const bool repeat = key.isAutoRepeat() || !earlier->released ||
                        (key.timestamp() != 0 && key.timestamp() == earlier->releaseTime);
    if (!repeat) {
        earlierKeys_.erase(earlier);
        return false;
    }
    earlier->released = false;
    return true;
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if ((press || event->type() == QEvent::KeyRelease) && heldSinceBefore(*static_cast<QKeyEvent*>(event), press))
        return true;
    return QDialog::eventFilter(watched, event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    command(IDCANCEL);
}

void DialogWindow::controlTextChanged(HWND control) {
    QWidget* widget = controls_.value(control);
    if (!widget) return;
    for (const emu::ControlView& view : emu::dialogView(dialog_).controls) {
        if (view.window != control) continue;
        const QString text = fromUtf8(view.textUtf8);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(text);
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(text);
    }
}

void DialogWindow::titleChanged(const char* titleCp932) {
    setWindowTitle(captionText(fromCp932(titleCp932)));
}

// The layer works in device pixels, Qt's widgets in pixels of the screen's scale.
void DialogWindow::place() {
    RECT rect{};
    GetWindowRect(dialog_, &rect);
    const qreal ratio = devicePixelRatioF();
    const QPoint centre(qRound((rect.left + rect.right) / (2 * ratio)), qRound((rect.top + rect.bottom) / (2 * ratio)));
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(centre);
    // Inside the screen, with the caption on it, wherever the owner stands.
    const QScreen* screen = QGuiApplication::screenAt(centre);
    if (!screen) screen = this->screen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        frame.moveLeft(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() + 1 - frame.width())));
        frame.moveTop(std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() + 1 - frame.height())));
    }
    move(frame.topLeft());
}

void DialogWindow::reportRect() {
    const QRect frame = frameGeometry();
    const qreal ratio = devicePixelRatioF();
    emu::setWindowRect(dialog_, RECT{qRound(frame.left() * ratio), qRound(frame.top() * ratio),
                                     qRound((frame.right() + 1) * ratio), qRound((frame.bottom() + 1) * ratio)});
}

void DialogWindow::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (isVisible()) reportRect();
}

}  // namespace qtdriver

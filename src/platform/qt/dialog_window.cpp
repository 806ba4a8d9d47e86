#include "platform/qt/dialog_window.h"

#include "platform/qt/fonts.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_text.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace qtdriver {
namespace {

constexpr int kPointsPerInch = 72;

struct BaseUnits {
    int x = 1;
    int y = 1;
};

QFont dialogFont(const emu::DialogView& view) {
    emu::FontRequest request;
    const qreal dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchY() : 96;
    request.height = -static_cast<int>(std::lround(view.fontPointSize * dpi / kPointsPerInch));
    request.weight = view.fontWeight;
    request.charSet = SHIFTJIS_CHARSET;
    request.face = emu::utf8ToCp932(view.fontFaceUtf8);
    return QtFont(request).font();
}

BaseUnits baseUnits(const QFont& font) {
    const QFontMetrics fm(font);
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, fm.height()};
}

QRect toPixels(const RECT& du, const BaseUnits& base) {
    const int left = du.left * base.x / 4, top = du.top * base.y / 8;
    const int right = du.right * base.x / 4, bottom = du.bottom * base.y / 8;
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

DialogWindow::DialogWindow(HWND dialog, QWidget* owner) : QDialog(owner), dialog_(dialog) {
    setWindowModality(Qt::ApplicationModal);
    build(emu::dialogView(dialog));
}

void DialogWindow::build(const emu::DialogView& view) {
    setWindowTitle(captionText(fromUtf8(view.captionUtf8)));
    const QFont font = dialogFont(view);
    setFont(font);
    const BaseUnits base = baseUnits(font);
    const QRect client = toPixels(view.dialogUnits, base);
    setFixedSize(client.size());

    QWidget* firstTabStop = nullptr;
    for (const emu::ControlView& control : view.controls) {
        QWidget* widget = nullptr;
        const QString text = fromUtf8(control.textUtf8);
        if (control.className == "EDIT") {
            auto* edit = new QLineEdit(text, this);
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
        widget->setGeometry(toPixels(control.dialogUnits, base));
        controls_.insert(control.window, widget);
        if (!firstTabStop && (control.style & WS_TABSTOP)) firstTabStop = widget;
    }
    if (firstTabStop) firstTabStop->setFocus();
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

void DialogWindow::place() {
    RECT rect{};
    GetWindowRect(dialog_, &rect);
    const QSize asked(rect.right - rect.left, rect.bottom - rect.top);
    QPoint topLeft(rect.left, rect.top);
    if (asked != size()) topLeft += QPoint((asked.width() - width()) / 2, (asked.height() - height()) / 2);
    move(topLeft);
}

void DialogWindow::reportRect() {
    const QRect frame = frameGeometry();
    emu::setWindowRect(dialog_, RECT{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1});
}

void DialogWindow::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (isVisible()) reportRect();
}

}  // namespace qtdriver

#include "platform/qt/key_input.h"

#include "platform/emu/internal.h"
#include "platform/qt/qt_text.h"

#include <QKeyEvent>

namespace qtdriver {
namespace {

// Keys whose virtual key does not depend on their place: taken from Qt's key.
int vkFromQtKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_F1: return VK_F1;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    default: return 0;
    }
}

bool isExtendedKey(int vk) {
    return vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT;
}

// X's kana keymap types full-width katakana and kana signs, where Windows'
// kana lock gives the half-width ones (CP932 A1..DF): the half-width forms'
// own decompositions say which is which.
QChar halfWidthKana(QChar c) {
    static const QHash<QChar, QChar> narrow = [] {
        QHash<QChar, QChar> table;
        for (char16_t code = 0xFF61; code <= 0xFF9F; ++code) {
            const QChar half(code);
            if (half.decompositionTag() == QChar::Narrow) table.insert(half.decomposition().at(0), half);
        }
        // The sound marks decompose to the combining marks; X types the spacing ones.
        table.insert(QChar(0x309B), QChar(0xFF9E));
        table.insert(QChar(0x309C), QChar(0xFF9F));
        return table;
    }();
    return narrow.value(c, c);
}

// The first character of the event's text in CP932 (one or two bytes). Nearly every key types
// ASCII or a half-width kana, whose CP932 bytes follow from the code alone; only the rest goes
// through the converter, which costs more than the rest of the key's translation.
std::string characterOf(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return {};
    if (text.at(0).isHighSurrogate() && text.size() > 1) return toCp932(text.left(2));
    const char16_t c = halfWidthKana(text.at(0)).unicode();
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c >= 0xFF61 && c <= 0xFF9F) return std::string(1, static_cast<char>(c - 0xFF61 + 0xA1));
    return toCp932(QString(QChar(c)));
}

}  // namespace

KeyMessage translateKey(const QKeyEvent& event, bool press, bool repeat) {
    KeyMessage key;
    if (!press && event.isAutoRepeat()) return key;
    key.vk = emu::internal::vkFromX11KeyCode(static_cast<int>(event.nativeScanCode()));
    if (key.vk == 0) key.vk = vkFromQtKey(event.key());
    if (key.vk == 0) return key;

    const bool alt = key.vk == VK_MENU || (event.modifiers() & Qt::AltModifier);
    key.message = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);

    DWORD bits = 1;  // repeat count
    bits |= static_cast<DWORD>(emu::internal::jisScanCode(key.vk) & 0xFF) << 16;
    if (isExtendedKey(key.vk)) bits |= 1u << 24;
    if (alt) bits |= 1u << 29;
    if (!press || repeat) bits |= 1u << 30;  // the key was down before
    if (!press) bits |= 1u << 31;                          // being released
    key.lParam = static_cast<LPARAM>(static_cast<LONG>(bits));

    if (press) key.characterCp932 = characterOf(event);
    return key;
}

bool mayBeShortcut(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return true;
    switch (event.key()) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Control:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return true;
    default: return false;
    }
}

bool HeldKeys::isDown(int vk) const {
    for (auto it = held_.cbegin(); it != held_.cend(); ++it)
        if (it.value() == vk) return true;
    return false;
}

}  // namespace qtdriver

/*
 * Mirrors the layer's menu model into Qt actions and posts the user's choices back as commands.
 * Building creates the whole action tree and connects one handler at the bar, which also hears the
 * items of nested popups. Syncing walks actions and model side by side and updates them in place,
 * clearing and rebuilding when their shapes differ.
 */
#include "platform/qt/menu_bar.h"

#include "platform/emu/emu.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_text.h"

#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace qtdriver {
namespace {

using Items = std::vector<emu::MenuItemView>;

// Windows draws no box beside an unchecked item, so only a checked item is checkable.
void applyState(QAction& action, const emu::MenuItemView& item) {
    action.setCheckable(item.checked);
    action.setChecked(item.checked);
    action.setEnabled(!item.grayed);
}

void addItems(QWidget& menu, const Items& items) {
    for (const emu::MenuItemView& item : items) {
        QAction* action = nullptr;
        if (item.separator) {
            action = new QAction(&menu);
            action->setSeparator(true);
        } else if (item.popup) {
            auto* popup = new QMenu(fromUtf8(item.textUtf8), &menu);
            addItems(*popup, item.children);
            action = popup->menuAction();
        } else {
            action = new QAction(fromUtf8(item.textUtf8), &menu);
            action->setData(item.id);
        }
        applyState(*action, item);
        menu.addAction(action);
    }
}

// False when the actions no longer match the model item for item.
bool syncItems(const QList<QAction*>& actions, const Items& items) {
    if (actions.size() != static_cast<qsizetype>(items.size())) return false;
    for (size_t i = 0; i < items.size(); ++i) {
        QAction& action = *actions[static_cast<qsizetype>(i)];
        const emu::MenuItemView& item = items[i];
        // False may come after earlier items were already updated; syncMenuBar then rebuilds from
        // the same items, so the half-done state does not last.
        if (action.isSeparator() != item.separator || (action.menu() != nullptr) != item.popup) return false;
        if (item.separator) continue;
        if (action.text() != fromUtf8(item.textUtf8)) action.setText(fromUtf8(item.textUtf8));
        applyState(action, item);
        if (item.popup && !syncItems(action.menu()->actions(), item.children)) return false;
    }
    return true;
}

}  // namespace

// Call once per bar: clear() drops the actions but not the connection, so a second call would post
// each command twice.
void buildMenuBar(QMenuBar& bar, HWND window) {
    bar.clear();
    addItems(bar, emu::menuView(window));
    QObject::connect(&bar, &QMenuBar::triggered, &bar, [&bar, window](QAction* action) {
        if (action->menu() || action->isSeparator()) return;
        emu::postCommand(window, static_cast<WORD>(action->data().toUInt()));
        // Changes the count that QtDriver::waitForDelivery compares, so a wait in progress ends
        // and the posted command can be fetched.
        qtDriver().noteDelivered();
        // Qt toggled the check mark itself; the program decides it.
        syncMenuBar(bar, window);
    });
}

void syncMenuBar(QMenuBar& bar, HWND window) {
    const Items items = emu::menuView(window);
    if (syncItems(bar.actions(), items)) return;
    bar.clear();
    addItems(bar, items);
}

}  // namespace qtdriver

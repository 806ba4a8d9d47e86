#include "platform/qt/client_accessible.h"

#include "platform/qt/top_level_window.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace qtdriver {
namespace {

// Static text that holds the focus: the description is its text, read whole.
class ClientAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ClientAccessible(QWidget* client) : QAccessibleWidget(client, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return client()->spokenName();
        if (t == QAccessible::Description) return content();
        return QAccessibleWidget::text(t);
    }
    QString text(int startOffset, int endOffset) const override { return content().mid(startOffset, endOffset - startOffset); }
    int characterCount() const override { return int(content().size()); }
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }
    // Nothing in it is selected or has a caret; it has no places of its own on the screen.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

private:
    const ClientArea* client() const { return static_cast<const ClientArea*>(widget()); }
    QString content() const { return client()->spokenText(); }
};

QAccessibleInterface* clientFactory(const QString&, QObject* object) {
    if (auto* client = dynamic_cast<ClientArea*>(object)) return new ClientAccessible(client);
    return nullptr;
}

}  // namespace

void installClientAccessibility() { QAccessible::installFactory(clientFactory); }

void announceClientText(QWidget* client, const QString& old, const QString& now) {
    if (!QAccessible::isActive()) return;
    QAccessibleTextUpdateEvent event(client, 0, old, now);
    QAccessible::updateAccessibility(&event);
}

}  // namespace qtdriver

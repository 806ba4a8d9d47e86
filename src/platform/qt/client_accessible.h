// The client area on the accessibility bus: a named, focusable text whose content is what the
// program last told with SetAccessibleTextA (ClientArea keeps it, and while a screen reader listens
// also as its accessible name and description), so that a screen reader can read it and hear of
// every change.
#pragma once

class QString;
class QWidget;

namespace qtdriver {

// Installs the factory that gives every client area this interface; once, before the first window.
void installClientAccessibility();
// The content changed from old to now: listeners hear it as the whole text replaced.
void announceClientText(QWidget* client, const QString& old, const QString& now);

}  // namespace qtdriver

// The application's style with one icon made only when it is first drawn: the menu bar's overflow
// button's. Qt's menu bar makes that icon as it is built, and reading its image makes Qt load every
// image-format plug-in (about 200 KB of memory and 2 ms before the window opens), for a button that
// shows only when the menu titles do not fit.
#pragma once

#include <QProxyStyle>

namespace qtdriver {

class DeferredIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

}  // namespace qtdriver

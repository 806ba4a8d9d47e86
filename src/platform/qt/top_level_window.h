// A top-level window of the program: the menu bar and the client area that
// shows the window's surface and turns keyboard, mouse and window-system
// events into the messages Windows would send.
#pragma once

#include "platform/emu/driver.h"
#include "platform/qt/x11_surfaces.h"
#include "platform/win32.h"

#include <QColor>
#include <QMainWindow>
#include <QPoint>
#include <QRegion>
#include <QSize>

#include <string>
#include <string_view>

#include <vector>

namespace qtdriver {

// Where the driver keeps the surfaces in shared memory the X server reads (X11Surfaces), the client
// area is a native window that Qt does not paint: the presented rectangles go from the surface to the
// window with no image between. Elsewhere, and should a window's visual not fit, it is an ordinary
// widget whose paint copies the surface into Qt's backing store.
class ClientArea : public QWidget {
public:
    ClientArea(HWND window, QWidget* parent);
    ~ClientArea() override;
    // The client size in device pixels, as the layer knows it.
    QSize deviceSize() const;
    // What windowCreated told the layer.
    void setReported(const QSize& size);
    // Tell the layer the client size when it changed (WM_SIZE).
    void reportSize(int sizeType);
    // The layer changed these pixels of the surface; they go out at the next showPending.
    void showSurface(const RECT& rect);
    // All of rect now holds pixel: on X11 the server fills it, before the pending pixels are put.
    void showFill(const RECT& rect, uint32_t pixel);
    // Paints what the layer presented and flushes it to the window system now, not at a later
    // turn of the event loop: called when the program has done its work and is about to wait.
    void showPending();
    // What the program says the area shows (SetAccessibleTextA): its accessible name and text, in
    // CP932. Converted and announced only while something listens; read through spokenName/Text.
    void describe(std::string_view nameCp932, std::string_view textCp932);
    QString spokenName() const;
    QString spokenText() const;

    // nullptr while Qt paints the client area: it paints itself on X11.
    QPaintEngine* paintEngine() const override { return x11_ ? nullptr : QWidget::paintEngine(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab is a key like any other

private:
    // Puts the surface inside region (device pixels) to the native window; on a window that cannot take
    // it, Qt's backing store shows the client area from then on.
    void putToWindow(const QRegion& region);
    void leaveX11();
    bool copyToBackingStore(const emu::Surface& surface, const QRegion& region);
    static void quitIfFirstFrameWanted();
    void postKey(QKeyEvent& event, bool press);
    bool hitsCaption(const QPointF& position);  // in the client area

    HWND window_;
    QSize reported_;
    X11Surfaces* x11_ = nullptr;  // set while the client area paints itself
    uint32_t context_ = 0;        // its X graphics context, made at the first put
    std::string nameCp932_, textCp932_;  // what describe was told last
    QRegion pending_;  // presented by the layer, not shown yet: device pixels with x11_, else Qt's
    // With x11_: fills presented since, in order, shown before pending_ (which a later fill leaves out).
    std::vector<SolidFill> fills_;
    bool surfaceShown_ = false;  // the layer has presented pixels of the program
    bool pressOnCaption_ = false;
    bool movingByHand_ = false;
    QPoint pressPosition_;
    QPoint grabOffset_;
};

class TopLevelWindow : public QMainWindow {
public:
    TopLevelWindow(HWND window, const QString& title, const QRect& outer);
    ClientArea& client() { return *client_; }
    void menuChanged();
    // The outer size asked for once the window manager's frame is known.
    void fitFrame();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void reportRect();
    int sizeType() const;

    HWND window_;
    ClientArea* client_;
    QSize outerSize_;
    bool frameFitted_ = false;
    QColor windowColour_, textColour_;
};

}  // namespace qtdriver

#include "platform/qt/top_level_window.h"

#include "platform/emu/emu.h"
#include "platform/qt/key_input.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

namespace qtdriver {

// ---- the client area ----------------------------------------------------------------

ClientArea::ClientArea(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel comes from the surface
    setAttribute(Qt::WA_InputMethodEnabled, false);  // drill keys never reach an input method
    setFocusPolicy(Qt::StrongFocus);
}

QSize ClientArea::deviceSize() const {
    const qreal ratio = devicePixelRatioF();
    return QSize(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
}

void ClientArea::setReported(const QSize& size) {
    reported_ = size;
}

void ClientArea::reportSize(int sizeType) {
    const QSize size = sizeType == SIZE_MINIMIZED ? QSize(0, 0) : deviceSize();
    if (size == reported_) return;
    reported_ = size;
    emu::clientResized(window_, size.width(), size.height(), sizeType);
    qtDriver().noteDelivered();
}

void ClientArea::showSurface(const RECT& rect) {
    const qreal ratio = devicePixelRatioF();
    update(QRect(QPoint(static_cast<int>(std::floor(rect.left / ratio)), static_cast<int>(std::floor(rect.top / ratio))),
                 QPoint(static_cast<int>(std::ceil(rect.right / ratio)) - 1,
                        static_cast<int>(std::ceil(rect.bottom / ratio)) - 1)));
}

void ClientArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    const emu::Surface& surface = emu::windowSurface(window_);
    const qreal ratio = devicePixelRatioF();
    QRect shown;
    if (surface.pixels && surface.width > 0 && surface.height > 0) {
        // A view of emu's pixels, not a copy.
        QImage image(reinterpret_cast<const uchar*>(surface.pixels), surface.width, surface.height,
                     surface.width * 4, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        shown = QRect(0, 0, static_cast<int>(surface.width / ratio), static_cast<int>(surface.height / ratio));
        const QRect part = dirty.intersected(shown);
        painter.drawImage(part, image,
                          QRectF(part.left() * ratio, part.top() * ratio, part.width() * ratio, part.height() * ratio));
    }
    // Until the layer has caught up with a resize, the rest is background.
    const QRegion rest = QRegion(dirty).subtracted(QRegion(shown));
    for (const QRect& r : rest) painter.fillRect(r, palette().window());
}

void ClientArea::resizeEvent(QResizeEvent*) {
    const Qt::WindowStates state = window()->windowState();
    reportSize(state & Qt::WindowMinimized ? SIZE_MINIMIZED
               : state & Qt::WindowMaximized ? SIZE_MAXIMIZED
                                             : SIZE_RESTORED);
}

void ClientArea::postKey(QKeyEvent& event, bool press) {
    event.accept();
    if (!press && event.isAutoRepeat()) return;  // X11 repeats as release + press; Windows only repeats the press
    const KeyMessage key = translateKey(event, press);
    HeldKeys& held = qtDriver().heldKeys();
    if (press && key.vk)
        held.press(event.nativeScanCode(), key.vk);
    else if (!press)
        held.release(event.nativeScanCode());
    if (key.vk == 0) return;
    emu::postKey(window_, key.message, key.vk, key.lParam,
                 key.characterCp932.empty() ? nullptr : key.characterCp932.c_str());
    qtDriver().noteDelivered();
}

// A menu or a dialog that takes the keyboard also takes the releases of the keys held now (the Alt of
// Alt+H above all); forget them, or they would count as held for ever.
void ClientArea::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    qtDriver().heldKeys().clear();
}

void ClientArea::keyPressEvent(QKeyEvent* event) {
    postKey(*event, true);
}

void ClientArea::keyReleaseEvent(QKeyEvent* event) {
    postKey(*event, false);
}

// The program answers WM_NCHITTEST with HTCAPTION for its whole client area.
// The layer places the client at the window's top-left corner (the frame and
// the menu bar are ours), so the point goes there in the layer's terms.
bool ClientArea::hitsCaption(const QPointF& position) {
    const QPoint p = ((QPointF(window()->frameGeometry().topLeft()) + position) * devicePixelRatioF()).toPoint();
    const LRESULT hit = SendMessageA(window_, WM_NCHITTEST, 0, MAKELPARAM(p.x(), p.y()));
    qtDriver().noteDelivered();
    return hit == HTCAPTION;
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressOnCaption_ = hitsCaption(event->position());
    movingByHand_ = false;
    pressPosition_ = event->globalPosition().toPoint();
}

// The move starts with the first motion, so that a double-click still reaches us.
void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    if (!pressOnCaption_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint position = event->globalPosition().toPoint();
    if (!movingByHand_) {
        if ((position - pressPosition_).manhattanLength() < QApplication::startDragDistance()) return;
        if (window()->windowHandle() && window()->windowHandle()->startSystemMove()) {
            pressOnCaption_ = false;
            return;
        }
        // No window manager that moves windows for us (bare X servers): follow the mouse.
        movingByHand_ = true;
        grabOffset_ = pressPosition_ - window()->pos();
    }
    window()->move(position - grabOffset_);
}

void ClientArea::mouseReleaseEvent(QMouseEvent*) {
    pressOnCaption_ = false;
    movingByHand_ = false;
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !hitsCaption(event->position())) return;
    QWidget* top = window();
    if (top->isMaximized())
        top->showNormal();
    else
        top->showMaximized();
}

// ---- the top-level window ----------------------------------------------------------------

TopLevelWindow::TopLevelWindow(HWND window, const QString& title, const QRect& outer)
    : window_(window), client_(new ClientArea(window, this)), outerSize_(outer.size()) {
    setWindowTitle(captionText(title));
    buildMenuBar(*menuBar(), window);
    setCentralWidget(client_);
    move(outer.topLeft());
    resize(outer.size());
    windowColour_ = palette().color(QPalette::Window);
    textColour_ = palette().color(QPalette::WindowText);
}

void TopLevelWindow::menuChanged() {
    syncMenuBar(*menuBar(), window_);
}

int TopLevelWindow::sizeType() const {
    if (isMinimized()) return SIZE_MINIMIZED;
    return isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

// GetWindowRect answers where the window really is (the name dialog centres on it).
void TopLevelWindow::reportRect() {
    fitFrame();
    const QRect frame = frameGeometry();
    const qreal ratio = devicePixelRatioF();
    emu::setWindowRect(window_, RECT{static_cast<LONG>(frame.left() * ratio), static_cast<LONG>(frame.top() * ratio),
                                     static_cast<LONG>((frame.right() + 1) * ratio),
                                     static_cast<LONG>((frame.bottom() + 1) * ratio)});
}

void TopLevelWindow::fitFrame() {
    if (frameFitted_ || !isVisible() || isMaximized() || isMinimized()) return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty()) return;  // no frame known (yet)
    frameFitted_ = true;
    resize(outerSize_ - frame);
}

void TopLevelWindow::closeEvent(QCloseEvent* event) {
    // The program decides: WM_CLOSE, and it destroys the window or not.
    event->ignore();
    PostMessageA(window_, WM_CLOSE, 0, 0);
    qtDriver().noteDelivered();
}

void TopLevelWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    switch (event->type()) {
    case QEvent::ActivationChange:
        if (!isActiveWindow()) qtDriver().heldKeys().clear();
        SendMessageA(window_, WM_ACTIVATE, isActiveWindow() ? WA_ACTIVE : WA_INACTIVE, 0);
        qtDriver().noteDelivered();
        break;
    case QEvent::WindowStateChange:
        client_->reportSize(sizeType());
        break;
    case QEvent::PaletteChange: {
        const QColor windowColour = palette().color(QPalette::Window);
        const QColor textColour = palette().color(QPalette::WindowText);
        if (windowColour == windowColour_ && textColour == textColour_) break;
        windowColour_ = windowColour;
        textColour_ = textColour;
        SendMessageA(window_, WM_SYSCOLORCHANGE, 0, 0);
        qtDriver().noteDelivered();
        break;
    }
    default: break;
    }
}

void TopLevelWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    reportRect();
}

void TopLevelWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    reportRect();
}

void TopLevelWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    reportRect();
}

}  // namespace qtdriver

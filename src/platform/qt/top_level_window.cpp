#include "platform/qt/top_level_window.h"

#include "platform/emu/emu.h"
#include "platform/qt/client_accessible.h"
#include "platform/qt/key_input.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/x11_surfaces.h"

#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace qtdriver {

// ---- the client area ----------------------------------------------------------------

namespace {

// Qt's coordinates to the device pixels around them.
QRegion toDevice(const QRegion& region, qreal ratio) {
    if (ratio == 1) return region;
    QRegion device;
    for (const QRect& part : region) {
        const QPoint topLeft(static_cast<int>(std::floor(part.left() * ratio)),
                             static_cast<int>(std::floor(part.top() * ratio)));
        const QPoint bottomRight(static_cast<int>(std::ceil((part.right() + 1) * ratio)) - 1,
                                 static_cast<int>(std::ceil((part.bottom() + 1) * ratio)) - 1);
        device += QRect(topLeft, bottomRight);
    }
    return device;
}

}  // namespace

ClientArea::ClientArea(HWND window, QWidget* parent)
    : QWidget(parent), window_(window), x11_(qtDriver().x11Surfaces()) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel comes from the surface
    setAttribute(Qt::WA_InputMethodEnabled, false);  // drill keys never reach an input method
    setFocusPolicy(Qt::StrongFocus);
    if (x11_) {
        // A window of its own, which Qt leaves to us: Qt's backing store neither paints nor holds it.
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
    }
}

// The program tells it at nearly every key. Without a screen reader nobody hears Qt's change events,
// and the accessible interface converts the text only when it is read.
void ClientArea::describe(std::string_view nameCp932, std::string_view textCp932) {
    const bool listened = QAccessible::isActive();
    const QString old = listened ? spokenText() : QString();
    nameCp932_ = nameCp932;
    textCp932_ = textCp932;
    if (!listened) return;
    const QString name = spokenName();
    const QString text = spokenText();
    if (name != accessibleName()) setAccessibleName(name);
    if (text == old) return;
    setAccessibleDescription(text);
    announceClientText(this, old, text);
}

QString ClientArea::spokenName() const {
    return fromCp932(nameCp932_);
}

QString ClientArea::spokenText() const {
    return fromCp932(textCp932_);
}

ClientArea::~ClientArea() {
    if (x11_) x11_->freeContext(context_);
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
    // The layer shows only pixels that change; what it added to the surface now comes from there, not
    // from a background painted while the surface was still the old size.
    update();
}

void ClientArea::showSurface(const RECT& rect) {
    surfaceShown_ = true;
    if (x11_) {
        pending_ += QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    pending_ += QRect(QPoint(static_cast<int>(std::floor(rect.left / ratio)), static_cast<int>(std::floor(rect.top / ratio))),
                      QPoint(static_cast<int>(std::ceil(rect.right / ratio)) - 1,
                             static_cast<int>(std::ceil(rect.bottom / ratio)) - 1));
}

void ClientArea::showFill(const RECT& rect, uint32_t pixel) {
    if (!x11_) {
        showSurface(rect);
        return;
    }
    surfaceShown_ = true;
    const QRect area(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // What was presented there before is covered; what is presented later is put over the fill.
    pending_ -= area;
    fills_.push_back(SolidFill{area, pixel});
}

void ClientArea::showPending() {
    if (pending_.isEmpty() && fills_.empty()) return;
    // A hidden window shows nothing now and is shown whole when it is exposed again.
    const QRegion region = std::exchange(pending_, QRegion());
    if (x11_) {
        if (const QWindow* native = windowHandle(); native && native->isExposed())
            putToWindow(region);
        else
            fills_.clear();
        return;
    }
    // repaint() paints into the backing store and flushes it at once.
    repaint(region);
}

void ClientArea::putToWindow(const QRegion& region) {
    const auto native = static_cast<uint32_t>(winId());
    if (!context_) context_ = x11_->contextFor(native);
    const uint32_t background = palette().base().color().rgb() & 0xFFFFFFu;
    // The fills go first, also before a paint's put: a drawing after a fill is in what is put.
    const std::vector<SolidFill> fills = std::exchange(fills_, {});
    if (!context_ || !x11_->put(native, context_, emu::windowSurface(window_), fills, region, background)) {
        leaveX11();
        return;
    }
    if (surfaceShown_) quitIfFirstFrameWanted();
}

void ClientArea::leaveX11() {
    x11_->freeContext(context_);
    context_ = 0;
    x11_ = nullptr;
    pending_ = QRegion();
    fills_.clear();
    setAttribute(Qt::WA_PaintOnScreen, false);
    update();
}

// Qt hands large image draws to worker threads and waits for them, which costs more than the copy;
// where the backing store holds 32-bit pixels at our scale, the surface's rows go straight in.
bool ClientArea::copyToBackingStore(const emu::Surface& surface, const QRegion& region) {
    QBackingStore* store = backingStore();
    if (!store || devicePixelRatioF() != 1) return false;
    auto* image = dynamic_cast<QImage*>(store->paintDevice());
    if (!image || (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32 &&
                   image->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    // emu's pixels are opaque 0xFFRRGGBB, which all three formats store as they are.
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    for (const QRect& part : region) {
        const QRect target = part.translated(offset).intersected(image->rect());
        for (int row = target.top(); row <= target.bottom(); ++row) {
            const uint32_t* from = surface.pixels + size_t(row - offset.y()) * size_t(surface.width) +
                                   (target.left() - offset.x());
            auto* to = reinterpret_cast<uint32_t*>(image->scanLine(row)) + target.left();
            std::memcpy(to, from, size_t(target.width()) * sizeof(uint32_t));
        }
    }
    return true;
}

void ClientArea::paintEvent(QPaintEvent* event) {
    if (x11_) {
        const QRegion dirty = toDevice(event->region(), devicePixelRatioF());
        pending_ -= dirty;
        putToWindow(dirty);
        return;
    }
    // The region, not its bounding rectangle: a keystroke changes the strip at the top and a key
    // face at the bottom, and the rectangle around both is nearly the whole window.
    const QRegion& dirty = event->region();
    pending_ -= dirty;  // painted now, whoever asked
    const emu::Surface& surface = emu::windowSurface(window_);
    const qreal ratio = devicePixelRatioF();
    // Only the fallbacks draw through a painter; the usual paint is the copy alone.
    std::optional<QPainter> painter;
    QRect shown;
    if (surface.pixels && surface.width > 0 && surface.height > 0) {
        shown = QRect(0, 0, static_cast<int>(surface.width / ratio), static_cast<int>(surface.height / ratio));
        const QRegion visible = dirty.intersected(shown);
        if (!copyToBackingStore(surface, visible)) {
            // A view of emu's pixels, not a copy.
            QImage image(reinterpret_cast<const uchar*>(surface.pixels), surface.width, surface.height,
                         surface.width * 4, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            painter.emplace(this);
            for (const QRect& part : visible)
                painter->drawImage(part, image,
                                   QRectF(part.left() * ratio, part.top() * ratio, part.width() * ratio,
                                          part.height() * ratio));
        }
    }
    // Until the layer has caught up with a resize, the rest is background.
    const QRegion rest = dirty.subtracted(QRegion(shown));
    if (!rest.isEmpty() && !painter) painter.emplace(this);
    for (const QRect& r : rest) painter->fillRect(r, palette().base());
    if (surfaceShown_) quitIfFirstFrameWanted();
}

// TAVI_QUIT_AFTER_FIRST_FRAME set: the process ends once the program's first picture is out (put and
// flushed, or painted with the backing store's flush to follow), so that start-up can be timed from
// outside. Nothing is saved.
void ClientArea::quitIfFirstFrameWanted() {
    static const bool wanted = qEnvironmentVariableIsSet("TAVI_QUIT_AFTER_FIRST_FRAME");
    if (wanted) QTimer::singleShot(0, [] { std::_Exit(0); });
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
    HeldKeys& held = qtDriver().heldKeys();
    const bool repeat =
        press && (event.isAutoRepeat() || held.isRepeatPress(event.nativeScanCode(), event.timestamp()));
    const KeyMessage key = translateKey(event, press, repeat);
    if (press && key.vk)
        held.press(event.nativeScanCode(), key.vk);
    else if (!press)
        held.release(event.nativeScanCode(), event.timestamp());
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

// Accepting the override makes Qt deliver the key without looking it up among the shortcuts.
bool ClientArea::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && !mayBeShortcut(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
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
    windowColour_ = palette().color(QPalette::Base);
    textColour_ = palette().color(QPalette::Text);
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
        // The colours behind COLOR_WINDOW and COLOR_WINDOWTEXT.
        const QColor windowColour = palette().color(QPalette::Base);
        const QColor textColour = palette().color(QPalette::Text);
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

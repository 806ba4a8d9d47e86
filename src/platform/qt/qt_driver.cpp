#include "platform/qt/qt_driver.h"

#include "platform/emu/emu.h"
#include "platform/qt/client_accessible.h"
#include "platform/qt/deferred_icon_style.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/top_level_window.h"

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileInfo>
#include <QInputMethod>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QUrl>

#include <chrono>

namespace qtdriver {
namespace {

QtDriver* theDriver = nullptr;

QMessageBox::Icon iconOf(UINT type) {
    switch (type & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    case 0x20: return QMessageBox::Question;  // MB_ICONQUESTION
    default: return QMessageBox::NoIcon;
    }
}

// Every picture of an .ico file, so the window manager picks the size it shows.
QIcon iconOf(std::string_view icoFile) {
    QIcon icon;
    QByteArray bytes(icoFile.data(), static_cast<qsizetype>(icoFile.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ico");
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// Settings written on Windows name files with backslashes.
QString localPath(const char* pathCp932) {
    return fromCp932(pathCp932).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

}  // namespace

QtDriver& qtDriver() {
    return *theDriver;
}

QtDriver::QtDriver(QApplication* application) : application_(application), x11_(X11Surfaces::open()) {
    theDriver = this;
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    installClientAccessibility();
    // The client areas are native windows; the menu bars beside them stay Qt's own.
    if (x11_) QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QGuiApplication::setQuitOnLastWindowClosed(false);  // the program ends itself with ExitProcess
    QApplication::setStyle(new DeferredIconStyle);  // the application owns it
    // Menus and message boxes speak Japanese, as Windows' own are in a Japanese font: with a Latin
    // default font every such text would first look for a fallback through all installed fonts.
    QFont uiFont = QApplication::font();
    uiFont.setFamily(familyFor(std::string(), VARIABLE_PITCH));
    QApplication::setFont(uiFont);
    QObject::connect(application, &QGuiApplication::commitDataRequest, application, [this](QSessionManager&) {
        // The session ends: the program saves what it has, as on Windows' log-off.
        for (auto it = windows_.cbegin(); it != windows_.cend(); ++it) SendMessageA(it.key(), WM_ENDSESSION, TRUE, 0);
        noteDelivered();
    });
}

uint32_t QtDriver::tickCount() {
    // Milliseconds since boot, as GetTickCount counts; wraps after 49.7 days.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

SYSTEMTIME QtDriver::localTime() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    // Qt counts Monday as 1 and Sunday as 7; Windows counts from Sunday, 0.
    return SYSTEMTIME{WORD(date.year()), WORD(date.month()), WORD(date.dayOfWeek() % 7), WORD(date.day()),
                      WORD(time.hour()), WORD(time.minute()), WORD(time.second()), WORD(time.msec())};
}

void QtDriver::waitForDelivery(int timeoutMs) {
    // What the program drew in this turn reaches the screen before anything else is looked at.
    for (TopLevelWindow* top : std::as_const(windows_)) top->client().showPending();
    const quint64 before = delivered_;
    const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                : QDeadlineTimer(timeoutMs, Qt::PreciseTimer));
    // The timer only wakes the event loop; nothing polls. A wait inside this one (a modal loop the
    // program started) may have left it running for another deadline.
    while (delivered_ == before && !deadline.hasExpired()) {
        if (timeoutMs >= 0)
            wake_.start(static_cast<int>(deadline.remainingTime()));
        else
            wake_.stop();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void QtDriver::waitForEvents(int timeoutMs) {
    if (!emu::hasPendingWork()) waitForDelivery(timeoutMs);
}

void QtDriver::runModal(const std::function<bool()>& done) {
    bool quit = false;
    WPARAM exitCode = 0;
    while (!done()) {
        MSG msg;
        while (!done() && !quit && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                exitCode = msg.wParam;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done()) break;
        waitForDelivery(quit ? -1 : emu::nextTimerDueIn());
    }
    if (quit) PostQuitMessage(static_cast<int>(exitCode));  // for the loop outside
}

int QtDriver::screenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(screen->geometry().width() * screen->devicePixelRatio()) : 0;
}

int QtDriver::screenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(screen->geometry().height() * screen->devicePixelRatio()) : 0;
}

// Windows' window colour is that of a window's content (Qt's Base, white in a light theme), not of
// dialog faces (Qt's Window, Windows' button face).
COLORREF QtDriver::sysColour(int index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
    case COLOR_WINDOW: return toColorRef(palette.color(QPalette::Base));
    case COLOR_WINDOWTEXT: return toColorRef(palette.color(QPalette::Text));
    case COLOR_MENU: return toColorRef(palette.color(QPalette::Window));
    case COLOR_MENUTEXT: return toColorRef(palette.color(QPalette::WindowText));
    case COLOR_HIGHLIGHT: return toColorRef(palette.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT: return toColorRef(palette.color(QPalette::HighlightedText));
    case COLOR_GRAYTEXT: return toColorRef(palette.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNTEXT: return toColorRef(palette.color(QPalette::ButtonText));
    case COLOR_BTNFACE:
    default: return toColorRef(palette.color(QPalette::Button));
    }
}

SIZE QtDriver::windowCreated(HWND window, const char* titleCp932, int x, int y, int width, int height) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1;
    auto* top = new TopLevelWindow(window, fromCp932(titleCp932 ? titleCp932 : ""),
                                   QRect(static_cast<int>(x / ratio), static_cast<int>(y / ratio),
                                         static_cast<int>(width / ratio), static_cast<int>(height / ratio)));
    windows_.insert(window, top);
    top->setWindowIcon(iconOf(emu::windowIcon(window)));  // the class icon, as Windows shows it
    top->layout()->activate();  // places the menu bar and the client area
    const QSize client = top->client().deviceSize();
    top->client().setReported(client);
    return SIZE{client.width(), client.height()};
}

void QtDriver::windowShown(HWND window) {
    TopLevelWindow* top = windows_.value(window);
    if (!top) return;
    top->menuChanged();
    top->show();
    top->raise();
    top->activateWindow();
    top->client().setFocus();
    if (!fontsChecked_) {
        fontsChecked_ = true;
        if (!japaneseFontInstalled()) warnNoJapaneseFont(top);
    }
}

// Every text of the program would be boxes and nothing would say why. The English half can be read
// without the font it asks for.
void QtDriver::warnNoJapaneseFont(QWidget* owner) {
    showMessageBox(owner, QMessageBox::Warning, QStringLiteral("タヴィ"),
                   QStringLiteral("日本語のフォントが見つかりません。日本語の文字は□で表示されます。\n"
                                  "次のパッケージで入れてください: fonts-noto-cjk, fonts-ipafont-gothic\n\n"
                                  "No Japanese font was found: Japanese text shows as boxes.\n"
                                  "Install one, for example:\n"
                                  "    sudo apt-get install fonts-noto-cjk fonts-ipafont-gothic"));
}

void QtDriver::windowDestroyed(HWND window) {
    delete windows_.take(window);
}

void QtDriver::windowTitleChanged(HWND window, const char* titleCp932) {
    if (TopLevelWindow* top = windows_.value(window))
        top->setWindowTitle(captionText(fromCp932(titleCp932)));
    else if (DialogWindow* dialog = dialogs_.value(window))
        dialog->titleChanged(titleCp932);
}

void QtDriver::menuChanged(HWND window) {
    if (TopLevelWindow* top = windows_.value(window)) top->menuChanged();
}

void QtDriver::present(HWND window, const RECT& rect) {
    if (TopLevelWindow* top = windows_.value(window)) top->client().showSurface(rect);
}

void QtDriver::presentFill(HWND window, const RECT& rect, uint32_t pixel) {
    if (TopLevelWindow* top = windows_.value(window)) top->client().showFill(rect, pixel);
}

uint32_t* QtDriver::allocateSurface(HWND, int width, int height) {
    return x11_ ? x11_->allocate(width, height) : nullptr;
}

void QtDriver::freeSurface(HWND, uint32_t* pixels) {
    if (x11_) x11_->release(pixels);
}

// The layer works in device pixels: the default height grows with the screen's scale, as on a
// DPI-aware Windows program at that DPI.
emu::DriverFont* QtDriver::createFont(const emu::FontRequest& request) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return new QtFont(request, screen ? screen->devicePixelRatio() : 1);
}

RECT QtDriver::drawText(emu::Surface& target, const RECT& clip, int x, int y, const emu::DriverFont& font,
                        COLORREF colour, bool opaque, COLORREF background, const char* text, int length) {
    return qtdriver::drawText(target, clip, x, y, static_cast<const QtFont&>(font), colour, opaque, background, text,
                       length);
}

QWidget* QtDriver::widgetOf(HWND window) {
    if (TopLevelWindow* top = windows_.value(window)) return top;
    return dialogs_.value(window);
}

// As on Windows, the owner is active again when its modal window goes (without
// a window manager nobody else would give it the keyboard back).
void QtDriver::giveBackActivation(QWidget* owner) {
    if (!owner) return;
    owner->activateWindow();
    if (auto* top = dynamic_cast<TopLevelWindow*>(owner)) top->client().setFocus();
}

void QtDriver::runDialog(HWND dialog) {
    if (emu::dialogEnded(dialog)) return;  // ended in WM_INITDIALOG
    QWidget* owner = widgetOf(emu::dialogView(dialog).owner);
    auto* window = new DialogWindow(dialog, owner);
    dialogs_.insert(dialog, window);
    window->place();
    window->show();
    window->raise();
    window->activateWindow();
    window->reportRect();
    runModal([dialog] { return emu::dialogEnded(dialog); });
    dialogs_.remove(dialog);
    delete window;
    giveBackActivation(owner);
}

void QtDriver::controlTextChanged(HWND control) {
    for (DialogWindow* dialog : std::as_const(dialogs_)) dialog->controlTextChanged(control);
}

int QtDriver::messageBox(HWND owner, const char* textCp932, const char* captionCp932, UINT type) {
    showMessageBox(widgetOf(owner), iconOf(type), captionText(fromCp932(captionCp932)), fromCp932(textCp932));
    return IDOK;
}

void QtDriver::showMessageBox(QWidget* ownerWidget, QMessageBox::Icon icon, const QString& caption,
                              const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, ownerWidget);
    box.setWindowModality(Qt::ApplicationModal);
    bool finished = false;
    QObject::connect(&box, &QDialog::finished, &box, [this, &finished] {
        finished = true;
        noteDelivered();
    });
    box.show();
    runModal([&finished] { return finished; });
    box.hide();
    giveBackActivation(ownerWidget);
}

void QtDriver::playSound(const char* pathCp932, DWORD) {
    // Always asynchronous, never the default sound: the only way the program asks.
    if (pathCp932 && *pathCp932) sounds_.play(localPath(pathCp932));
}

BOOL QtDriver::help(HWND window, const char*, UINT command, ULONG_PTR) {
    if (command == HELP_QUIT) {
        help_.quit();
        return TRUE;
    }
    return help_.showContents(widgetOf(window)) ? TRUE : FALSE;
}

// The help document travels inside the program: asked for by its name, from any
// folder, it is shown in our own help window.
bool QtDriver::openDocument(HWND window, const char* pathCp932) {
    const QFileInfo file(localPath(pathCp932));
    if (HelpViewer::carries(file.fileName())) return help_.showContents(widgetOf(window));
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void QtDriver::setInputMethodOpen(HWND window, bool open) {
    QWidget* widget = nullptr;
    if (TopLevelWindow* top = windows_.value(window)) widget = &top->client();
    for (auto it = dialogs_.cbegin(); !widget && it != dialogs_.cend(); ++it) widget = it.value()->controlWidget(window);
    if (!widget) return;
    widget->setAttribute(Qt::WA_InputMethodEnabled, open);
    if (widget->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void QtDriver::accessibleTextChanged(HWND window, const char* nameCp932, const char* textCp932) {
    if (TopLevelWindow* top = windows_.value(window)) top->client().describe(nameCp932, textCp932);
}

void QtDriver::exitProcess(unsigned) {
    help_.quit();
    sounds_.stopAll();
    qDeleteAll(dialogs_);
    dialogs_.clear();
    qDeleteAll(windows_);
    windows_.clear();
    x11_.reset();  // while the connection to the server is open
    wake_.stop();  // while its event dispatcher is there
    delete application_;
    application_ = nullptr;
}

}  // namespace qtdriver

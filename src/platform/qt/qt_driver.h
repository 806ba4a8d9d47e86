// The desktop driver under our Win32 layer: Qt events become the program's
// messages, surfaces become pixels on the screen, and dialogs, message boxes,
// fonts, sound and help are Qt's.
#pragma once

#include "platform/emu/driver.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/key_input.h"
#include "platform/qt/sound_loader.h"
#include "platform/qt/x11_surfaces.h"

#include <QHash>
#include <QMessageBox>
#include <QTimer>

#include <functional>

class QApplication;
class QWidget;

namespace qtdriver {

class DialogWindow;
class TopLevelWindow;

class QtDriver : public emu::Driver {
public:
    explicit QtDriver(QApplication* application);

    uint32_t tickCount() override;
    SYSTEMTIME localTime() override;
    void waitForEvents(int timeoutMs) override;
    void waitForInput(int timeoutMs) override { waitForDelivery(timeoutMs); }

    int screenWidth() override;
    int screenHeight() override;
    COLORREF sysColour(int index) override;

    SIZE windowCreated(HWND window, const char* titleCp932, int x, int y, int width, int height) override;
    void windowShown(HWND window) override;
    void windowDestroyed(HWND window) override;
    void windowTitleChanged(HWND window, const char* titleCp932) override;
    void menuChanged(HWND window) override;
    void present(HWND window, const RECT& rect) override;
    void presentFill(HWND window, const RECT& rect, uint32_t pixel) override;
    uint32_t* allocateSurface(HWND window, int width, int height) override;
    void freeSurface(HWND window, uint32_t* pixels) override;

    bool keyDown(int vk) override { return held_.isDown(vk); }
    bool inSendMessage() override { return false; }  // one thread: nothing is sent from elsewhere

    emu::DriverFont* createFont(const emu::FontRequest& request) override;
    RECT drawText(emu::Surface& target, const RECT& clip, int x, int y, const emu::DriverFont& font,
                  COLORREF colour, bool opaque, COLORREF background, const char* text, int length) override;

    void runDialog(HWND dialog) override;
    void controlTextChanged(HWND control) override;
    int messageBox(HWND owner, const char* textCp932, const char* captionCp932, UINT type) override;

    void playSound(const char* pathCp932, DWORD flags) override;
    BOOL help(HWND window, const char* fileCp932, UINT command, ULONG_PTR data) override;
    bool openDocument(HWND window, const char* pathCp932) override;
    void setInputMethodOpen(HWND window, bool open) override;
    void accessibleTextChanged(HWND window, const char* nameCp932, const char* textCp932) override;

    void exitProcess(unsigned code) override;

    // Something reached the layer (a message posted or sent): a wait ends.
    void noteDelivered() { ++delivered_; }
    HeldKeys& heldKeys() { return held_; }
    // The surfaces' shared memory on X11; nullptr where the backing store shows them.
    X11Surfaces* x11Surfaces() { return x11_.get(); }

private:
    // Block until something reaches the layer or timeoutMs (-1: none) passes.
    void waitForDelivery(int timeoutMs);
    // A modal loop as Windows runs one: the program's other windows keep
    // getting their messages until done() holds.
    void runModal(const std::function<bool()>& done);
    QWidget* widgetOf(HWND window);
    void showMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text);
    void warnNoJapaneseFont(QWidget* owner);
    void giveBackActivation(QWidget* owner);

    QApplication* application_;
    QHash<HWND, TopLevelWindow*> windows_;
    QHash<HWND, DialogWindow*> dialogs_;
    HeldKeys held_;
    SoundLoader sounds_;
    HelpViewer help_;
    std::unique_ptr<X11Surfaces> x11_;
    quint64 delivered_ = 0;
    QTimer wake_;  // ends a wait with a timeout; one for all waits, as the program waits at every key
    bool fontsChecked_ = false;
};

QtDriver& qtDriver();

}  // namespace qtdriver

// A keystroke shows what it changed and little else: with the desktop driver's real glyphs (the large
// letter, the counter) every window pixel a right key changes lies in a rectangle the layer presents,
// and the rectangles hold few pixels that did not change, at a small and a large window.
#include "app/application.h"
#include "display/layout.h"
#include "drill/drill_state.h"
#include "platform/emu/emu.h"
#include "platform/emu/internal.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/top_level_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QRegion>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The driver, with a record of what the layer presents.
class RecordingDriver : public qtdriver::QtDriver {
public:
    using QtDriver::QtDriver;
    void present(HWND window, const RECT& rect) override {
        presented += QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        QtDriver::present(window, rect);
    }
    QRegion presented;
};

// The X key code of a letter key, as QKeyEvent::nativeScanCode gives it: X numbers the keys from
// their PC scan codes, eight further on.
quint32 xKeyCodeOf(char letter) { return static_cast<quint32>(emu::internal::jisScanCode(letter) + 8); }

struct Program {
    RecordingDriver* driver = nullptr;
    qtdriver::TopLevelWindow* window = nullptr;
    std::filesystem::path folder;  // its current folder, removed at the end
};

void runMessages() {
    MSG& message = app.currentMessage;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        runMessages();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    runMessages();
}

// The program in a folder of its own, in its A-Z drill.
Program startProgram() {
    Program program;
    program.driver = new RecordingDriver(qApp);
    emu::setDriver(program.driver);
    std::string folder = (std::filesystem::temp_directory_path() / "tavi-presents-XXXXXX").string();
    if (!mkdtemp(folder.data())) return program;
    program.folder = folder;
    std::filesystem::current_path(folder);
    app.instance = GetModuleHandleA(nullptr);
    if (!initApplication() || !createMainWindow()) return program;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* top = dynamic_cast<qtdriver::TopLevelWindow*>(widget)) program.window = top;
    settle();
    return program;
}

void sendKey(const Program& program, QEvent::Type type, char letter) {
    const int index = letter - 'A';
    const QString text = type == QEvent::KeyPress ? QString(QChar(letter + ('a' - 'A'))) : QString();
    QKeyEvent event(type, Qt::Key_A + index, Qt::NoModifier, xKeyCodeOf(letter), 0, 0, text);
    static ulong clock = 0;
    event.setTimestamp(clock += 50);
    QCoreApplication::sendEvent(&program.window->client(), &event);
    settle();
}

std::vector<uint32_t> windowPixels() {
    const emu::Surface& surface = emu::windowSurface(app.mainWindow);
    return std::vector<uint32_t>(surface.pixels, surface.pixels + size_t(surface.width) * size_t(surface.height));
}

long long areaOf(const QRegion& region) {
    long long area = 0;
    for (const QRect& r : region) area += static_cast<long long>(r.width()) * r.height();
    return area;
}

// What one half of a keystroke changed against what it presented.
void checkPresented(const Program& program, const std::vector<uint32_t>& before, const std::string& step) {
    const std::vector<uint32_t> after = windowPixels();
    const int width = int(layout.clientWidth);
    ASSERT_EQ(after.size(), before.size()) << step;
    long long changed = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] == before[i]) continue;
        ++changed;
        const QPoint at(int(i % width), int(i / width));
        ASSERT_TRUE(program.driver->presented.contains(at))
            << step << ": pixel " << at.x() << ", " << at.y() << " changed and was not presented";
    }
    // A rectangle goes from the first to the last pixel a row changed, and the glyphs' strokes leave
    // gaps in between: about twice what changed is shown. The strip's whole band and the letter's box
    // come to three to four times as much.
    const long long shown = areaOf(program.driver->presented);
    EXPECT_LE(shown, 3 * changed + 4096)
        << step << ": " << changed << " pixels changed, " << shown << " presented in "
        << program.driver->presented.rectCount() << " rectangles";
}

TEST(KeystrokePresents, ARightKeyPresentsTheChangedPixelsAndFewOthers) {
    const Program program = startProgram();
    ASSERT_NE(program.window, nullptr);
    struct Size {
        const char* name;
        int width, height;
    };
    const Size sizes[] = {{"640x480", 640, 480}, {"1920x1080", 1920, 1080}};
    int typed = 0;
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.name);
        program.window->resize(size.width, size.height + program.window->menuBar()->sizeHint().height());
        settle();
        ASSERT_EQ(int(layout.clientWidth), size.width);
        ASSERT_EQ(int(layout.clientHeight), size.height);
        // Eleven letters of the drill, the counter going from one digit to two on the way.
        for (int key = 0; key < 11; ++key) {
            const char letter = drill.target[drill.position];
            const std::string step = std::string("key ") + letter;
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                const std::vector<uint32_t> before = windowPixels();
                program.driver->presented = QRegion();
                sendKey(program, type, letter);
                checkPresented(program, before, step + (type == QEvent::KeyPress ? " down" : " up"));
                if (HasFatalFailure()) return;
            }
        }
        typed += 11;
        ASSERT_EQ(drill.keysTyped, typed) << "every key was judged right";
    }
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(program.folder);
}

}  // namespace

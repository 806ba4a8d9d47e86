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
#include <optional>
#include <string>
#include <vector>

namespace {

QRect toQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// One thing the layer presented: a fill when pixel is set, else pixels to be put from the surface.
struct Presentation {
    QRect rect;
    std::optional<uint32_t> pixel;
};

// The driver, with a record of what the layer presents.
class RecordingDriver : public qtdriver::QtDriver {
public:
    using QtDriver::QtDriver;
    void present(HWND window, const RECT& rect) override {
        presented += toQRect(rect);
        steps.push_back({toQRect(rect), std::nullopt});
        QtDriver::present(window, rect);
    }
    void presentFill(HWND window, const RECT& rect, uint32_t pixel) override {
        presented += toQRect(rect);
        filled += toQRect(rect);
        steps.push_back({toQRect(rect), pixel});
        QtDriver::presentFill(window, rect, pixel);
    }
    void clear() {
        presented = filled = QRegion();
        steps.clear();
    }
    QRegion presented, filled;
    std::vector<Presentation> steps;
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

// The window as the X11 path leaves it from before: the fills in their order, then the surface's pixels
// (after) put wherever a present is not covered by a later fill.
std::vector<uint32_t> replayed(const std::vector<Presentation>& steps, std::vector<uint32_t> before,
                               const std::vector<uint32_t>& after, int width) {
    QRegion puts;
    for (const Presentation& step : steps) {
        if (!step.pixel) {
            puts += step.rect;
            continue;
        }
        puts -= step.rect;
        for (int y = step.rect.top(); y <= step.rect.bottom(); ++y)
            for (int x = step.rect.left(); x <= step.rect.right(); ++x) before[size_t(y) * width + x] = *step.pixel;
    }
    for (const QRect& r : puts)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) before[size_t(y) * width + x] = after[size_t(y) * width + x];
    return before;
}

// What one half of a keystroke changed against what it presented.
void checkPresented(const Program& program, const std::vector<uint32_t>& before, const std::string& step) {
    const std::vector<uint32_t> after = windowPixels();
    const int width = int(layout.clientWidth);
    ASSERT_EQ(after.size(), before.size()) << step;
    const std::vector<uint32_t> rebuilt = replayed(program.driver->steps, before, after, width);
    for (size_t i = 0; i < after.size(); ++i)
        ASSERT_EQ(rebuilt[i], after[i]) << step << ": pixel " << i % width << ", " << i / width
                                      << " differs once the fills and puts are shown in order";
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

struct Size {
    const char* name;
    int width, height;
};
constexpr Size kSizes[] = {{"640x480", 640, 480}, {"1920x1080", 1920, 1080}};

void resizeClient(const Program& program, const Size& size) {
    program.window->resize(size.width, size.height + program.window->menuBar()->sizeHint().height());
    settle();
    ASSERT_EQ(int(layout.clientWidth), size.width);
    ASSERT_EQ(int(layout.clientHeight), size.height);
}

// Presses and releases letter, checking what each half presented; with mostlyFilled, at least half of
// it must be fills.
void typeAndCheck(const Program& program, char letter, const std::string& name, bool mostlyFilled) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        const std::string step = name + (type == QEvent::KeyPress ? " down" : " up");
        const std::vector<uint32_t> before = windowPixels();
        program.driver->clear();
        sendKey(program, type, letter);
        checkPresented(program, before, step);
        if (::testing::Test::HasFatalFailure()) return;
        if (mostlyFilled) {
            EXPECT_GE(areaOf(program.driver->filled), areaOf(program.driver->presented) / 2)
                << step << ": the strip's colour change is filled, not put";
        }
    }
}

void endProgram(const Program& program) {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(program.folder);
}

TEST(KeystrokePresents, ARightKeyPresentsTheChangedPixelsAndFewOthers) {
    const Program program = startProgram();
    ASSERT_NE(program.window, nullptr);
    int typed = 0;
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        resizeClient(program, size);
        if (HasFatalFailure()) return;
        // Eleven letters of the drill, the counter going from one digit to two on the way.
        for (int key = 0; key < 11; ++key) {
            const char letter = drill.target[drill.position];
            typeAndCheck(program, letter, std::string("key ") + letter, false);
            if (HasFatalFailure()) return;
        }
        typed += 11;
        ASSERT_EQ(drill.keysTyped, typed) << "every key was judged right";
    }
    endProgram(program);
}

// A miss turns the strip red and its release turns it back: colours the layer knows on both sides, which
// it presents as fills. Shown in order with the puts, they make the new window, also with a right key
// before and after them.
TEST(KeystrokePresents, AMissIsPresentedAsFillsThatRebuildTheWindowInOrder) {
    const Program program = startProgram();
    ASSERT_NE(program.window, nullptr);
    struct Key {
        const char* name;
        bool right;
    };
    const Key keys[] = {{"a right key", true}, {"a wrong key", false}, {"a right key after a miss", true}};
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        resizeClient(program, size);
        if (HasFatalFailure()) return;
        for (const Key& key : keys) {
            const char wanted = drill.target[drill.position];
            const DWORD misses = drill.misses;
            typeAndCheck(program, key.right ? wanted : wanted == 'Q' ? 'P' : 'Q', key.name, !key.right);
            if (HasFatalFailure()) return;
            ASSERT_EQ(drill.misses, misses + (key.right ? 0 : 1)) << key.name;
        }
    }
    endProgram(program);
}

}  // namespace

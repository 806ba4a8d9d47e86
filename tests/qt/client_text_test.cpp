// What a screen reader finds in the client area: the name and text the program last told with
// SetAccessibleTextA, though none was listening when they were told (the bus's own test,
// tests/e2e/linux_accessibility.sh, reads them with one listening all along).
#include "platform/emu/emu.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/top_level_window.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

class ClientText : public testing::Test {
protected:
    void SetUp() override {
        emu::setDriver(&driver_);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = "client text";
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(0, "client text", "client text", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        ShowWindow(window_, SW_SHOW);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* top = dynamic_cast<qtdriver::TopLevelWindow*>(widget)) client_ = &top->client();
        ASSERT_NE(client_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(window_);
    }
    // What the client area's accessible interface answers, as a screen reader asks it.
    void expectRead(const char* nameCp932, const char* textCp932) {
        QAccessibleInterface* area = QAccessible::queryAccessibleInterface(client_);
        ASSERT_NE(area, nullptr);
        ASSERT_NE(area->textInterface(), nullptr);
        const QString text = qtdriver::fromCp932(textCp932);
        EXPECT_EQ(area->text(QAccessible::Name), qtdriver::fromCp932(nameCp932));
        EXPECT_EQ(area->text(QAccessible::Description), text);
        EXPECT_EQ(area->textInterface()->text(0, area->textInterface()->characterCount()), text);
    }

    qtdriver::QtDriver driver_{qApp};
    HWND window_ = nullptr;
    qtdriver::ClientArea* client_ = nullptr;
};

// "A から Z" in CP932, and the texts of two keystrokes.
const char kName[] = "A \x82\xa9\x82\xe7 Z";
const char kFirst[] = "B\n1/26";
const char kSecond[] = "C\n2/26";

TEST_F(ClientText, AReaderThatComesLaterReadsWhatWasToldLast) {
    ASSERT_FALSE(QAccessible::isActive());
    SetAccessibleTextA(window_, kName, kFirst);
    SetAccessibleTextA(window_, kName, kSecond);
    expectRead(kName, kSecond);
}

}  // namespace

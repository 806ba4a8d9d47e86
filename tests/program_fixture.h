// Starting the real program on the headless driver, for tests that drive it through its messages.
//
//   class MyTest : public ProgramTest {};
//   TEST_F(MyTest, Something) {
//       writeSettings("[HomePosition]\nPos1=FF0000\n");  // optional: TAVI.INI in the test's directory
//       start();                                        // initApplication + createMainWindow + pump
//       typeText("ab");                                 // press and release each key, pumping
//       EXPECT_EQ(windowPixel(30, 330), slotColour(Pos1));
//   }
//
// Every test gets a fresh temporary directory as its current directory, so TAVI.INI and TAVI.ARE are
// read and written there; the directory and its files are removed afterwards. Tests run one per
// process (ctest does that), so the program's state starts at zero as in a real run; running the test
// binary by hand, filter it to one test, since a second start in one process cannot register the class.
// Literals in tests are CP932 bytes.
#pragma once

#include "app/application.h"
#include "app/settings.h"
#include "display/layout.h"
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDirectory_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "tavi-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        std::filesystem::current_path(directory_);
    }

    void TearDown() override {
        std::filesystem::current_path(previousDirectory_);
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    // The test's own directory, current while the test runs.
    const std::filesystem::path& directory() const { return directory_; }

    // Writes TAVI.INI byte for byte (CP932, as the test's literals are).
    void writeSettings(std::string_view text) { writeFile("TAVI.INI", text); }

    // The bytes of a file in the test's directory; empty when there is none.
    std::string fileContents(const std::string& name) const {
        std::ifstream file(directory_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    void writeFile(const std::string& name, std::string_view bytes) {
        std::ofstream file(directory_ / name, std::ios::binary);
        file.write(bytes.data(), std::streamsize(bytes.size()));
    }

    // Starts the program as WinMain does, up to its message loop, and handles everything queued, so the
    // window is laid out at 640 x 480 and painted.
    HWND start() {
        app.instance = GetModuleHandleA(nullptr);
        EXPECT_NE(initApplication(), 0);
        HWND window = createMainWindow();
        EXPECT_NE(window, nullptr);
        headless::pump();
        return window;
    }

public:
    // Each character pressed and released on its JIS key, Shift included where needed.
    static void typeText(std::string_view text) {
        for (char ch : text) headless::typeChar(ch);
    }

    static COLORREF windowPixel(int x, int y) { return headless::windowPixel(app.mainWindow, x, y); }
    static COLORREF bufferPixel(int x, int y) { return headless::dcPixel(backBuffer.memoryDC, x, y); }

    // The colour that a settings slot paints with.
    static COLORREF slotColour(ColourSlot slot) {
        const PALETTEENTRY& colour = settings.colours[slot];
        return RGB(colour.peRed, colour.peGreen, colour.peBlue);
    }

    // A point inside the face of the key that types ch (its middle).
    static POINT keyFaceCentre(char ch) {
        RECT face = keyFaceRect(LOBYTE(VkKeyScanA(ch)));
        return POINT{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    }

private:
    std::filesystem::path previousDirectory_;
    std::filesystem::path directory_;
};

// The headless driver's own state and its Driver, shared by the files of the
// test driver only.
#pragma once

#include "platform/headless/headless.h"

#include <array>
#include <deque>
#include <map>

namespace headless::detail {

struct State {
    uint32_t clock = kStartTime;
    SYSTEMTIME localTime = kStartLocalTime;
    std::array<bool, 256> keys{};
    bool inSendMessage = false;
    bool layoutTypesKana = true;
    std::map<unsigned char, SHORT> movedKeys;
    std::string programPath;
    bool documentsOpen = true;
    std::vector<std::string> documents;
    std::function<bool()> idle;
    std::function<void()> inputWait;
    std::deque<DialogAnswer> dialogAnswers;
    std::deque<int> messageBoxAnswers;
    std::vector<MessageBoxCall> messageBoxes;
    std::vector<DialogCall> dialogs;
    std::vector<emu::FontRequest> fonts;
    std::vector<TextCall> texts;
    std::vector<SoundCall> sounds;
    std::vector<PresentCall> presents;
    std::vector<HelpCall> helpCalls;
    std::map<HWND, bool> inputMethodOpen;
    std::map<int, COLORREF> sysColours;  // set by the test; the rest keep their defaults
    std::map<HWND, AccessibleText> accessibleTexts;
    std::array<int, 4> fileCalls{};  // by FileCall
    FileCall faultCall = FileCall::Write;
    int faultCountdown = 0;  // 0: no fault waits
    FileFault fault = FileFault::Fail;
};
State& state();

// The layer's check before each file call of a save: counts it and applies an injected fault.
bool checkFileCall(FileCall call);

// Ends a test that would otherwise wait for ever.
[[noreturn]] void giveUp(const char* why);

// A font whose metrics follow from its request alone (see headless.h).
class SyntheticFont : public emu::DriverFont {
public:
    explicit SyntheticFont(const emu::FontRequest& request);
    emu::FontMetrics metrics() const override { return metrics_; }
    int textWidth(const char* text, int length) const override;
    const emu::FontRequest& request() const { return request_; }

private:
    emu::FontRequest request_;
    emu::FontMetrics metrics_;
};

class HeadlessDriver : public emu::Driver {
public:
    uint32_t tickCount() override { return state().clock; }
    SYSTEMTIME localTime() override { return state().localTime; }
    void waitForEvents(int timeoutMs) override;
    // No input ever arrives while the program waits: the fake clock moves on by the time asked.
    void waitForInput(int timeoutMs) override;
    std::string programPath() override {
        return state().programPath.empty() ? emu::Driver::programPath() : state().programPath;
    }

    int screenWidth() override { return kScreenWidth; }
    int screenHeight() override { return kScreenHeight; }
    COLORREF sysColour(int index) override;

    SIZE windowCreated(HWND, const char*, int, int, int width, int height) override { return SIZE{width, height}; }
    void windowShown(HWND) override {}
    void windowDestroyed(HWND) override {}
    void windowTitleChanged(HWND, const char*) override {}
    void menuChanged(HWND) override {}
    void present(HWND window, const RECT& rect) override { state().presents.push_back(PresentCall{window, rect}); }

    bool keyDown(int vk) override { return state().keys[vk & 0xFF]; }
    bool inSendMessage() override { return state().inSendMessage; }
    bool layoutTypesKana() override { return state().layoutTypesKana; }
    bool layoutMovesKey(unsigned char ch, SHORT& scan) override;

    emu::DriverFont* createFont(const emu::FontRequest& request) override;
    RECT drawText(emu::Surface& target, const RECT& clip, int x, int y, const emu::DriverFont& font, COLORREF colour,
                  bool opaque, COLORREF background, const char* text, int length) override;

    void runDialog(HWND dialog) override;
    void controlTextChanged(HWND) override {}
    int messageBox(HWND owner, const char* textCp932, const char* captionCp932, UINT type) override;

    void playSound(const char* pathCp932, DWORD flags) override;
    BOOL help(HWND window, const char* fileCp932, UINT command, ULONG_PTR data) override;
    bool openDocument(HWND window, const char* pathCp932) override;
    void setInputMethodOpen(HWND window, bool open) override { state().inputMethodOpen[window] = open; }
    void accessibleTextChanged(HWND window, const char* nameCp932, const char* textCp932) override;

    void exitProcess(unsigned) override {}
};

// Surface pixels are 0xFFRRGGBB, COLORREF is 0x00BBGGRR.
inline uint32_t pixelOf(COLORREF colour) {
    return 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}
inline COLORREF colourOf(uint32_t pixel) { return RGB(pixel >> 16, pixel >> 8, pixel); }

}  // namespace headless::detail

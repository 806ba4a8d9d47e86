// A window of our own on the headless driver whose procedure records what it
// receives, for the tests of the layer's window side.
#pragma once

#include "platform/emu/emu.h"
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include <vector>

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    RECT paintRect;  // WM_PAINT: what BeginPaint gave
    BOOL erase;      // WM_PAINT: BeginPaint's fErase
};

class LayerWindowTest : public ::testing::Test {
protected:
    static inline std::vector<Received> received;

    static LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        Received entry{window, message, wParam, lParam, RECT{}, FALSE};
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            entry.paintRect = paint.rcPaint;
            entry.erase = paint.fErase;
            EndPaint(window, &paint);
        }
        received.push_back(entry);
        return message == WM_PAINT ? 0 : DefWindowProcA(window, message, wParam, lParam);
    }

    void SetUp() override {
        headless::install();
        received.clear();
    }

    // A shown window of client size 200 x 100 at (10, 20), its first paint done.
    HWND makeWindow(UINT classStyle = 0, LPCSTR menu = nullptr) {
        WNDCLASSA windowClass{};
        windowClass.style = classStyle;
        windowClass.lpfnWndProc = recordingProc;
        windowClass.lpszClassName = "LayerTest";
        windowClass.lpszMenuName = menu;
        EXPECT_NE(RegisterClassA(&windowClass), 0);
        HWND window = CreateWindowExA(0, "LayerTest", "Layer", WS_OVERLAPPEDWINDOW, 10, 20, 200, 100, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        headless::pump();
        received.clear();
        return window;
    }

    // The messages waiting, in the order GetMessageA would give them, each dispatched.
    static std::vector<UINT> drain() {
        std::vector<UINT> order;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            order.push_back(msg.message);
            if (msg.message == WM_QUIT) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return order;
    }

    static std::vector<UINT> messagesReceived() {
        std::vector<UINT> messages;
        for (const Received& entry : received) messages.push_back(entry.message);
        return messages;
    }
};

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

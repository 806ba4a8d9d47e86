// The trainer on the headless driver, shared by the benchmarks.
#include "bench_program.h"

#include "app/application.h"
#include "drill/drill_state.h"
#include "platform/emu/emu.h"
#include "platform/headless/headless.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace bench {
namespace {

std::filesystem::path folder;

void removeFolder() {
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(folder, ignored);
}

void enterOwnFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavi-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("tavi_bench: mkdtemp");
        std::exit(1);
    }
    folder = pattern;
    std::filesystem::current_path(folder);
    std::atexit(removeFolder);
}

}  // namespace

void startProgram() {
    static bool started = false;
    if (started) return;
    started = true;
    enterOwnFolder();
    headless::install();
    app.instance = GetModuleHandleA(nullptr);
    if (!initApplication() || !createMainWindow()) {
        std::fputs("tavi_bench: the program did not start\n", stderr);
        std::exit(1);
    }
    headless::pump();
    drill.mode = TimeAttack;
    drill.attackTotal = 0xFFFFFFFFu;
    drill.target[0] = 'A';
    resetDrill();
}

void resizeClient(int width, int height) {
    emu::clientResized(app.mainWindow, width, height, SIZE_RESTORED);
    headless::pump();
}

void pressAndRelease(char ch) {
    int vk = LOBYTE(VkKeyScanA(ch));
    char typed[2] = {ch, 0};
    headless::keyDown(vk, typed);
    headless::pump();
    headless::keyUp(vk);
    headless::pump();
}

void trimLogs() { headless::clearLogs(); }

}  // namespace bench

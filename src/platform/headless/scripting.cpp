// Scripted dialogs and message boxes, and the logs of what the program asked for.
#include "platform/headless/headless_driver.h"

namespace headless {
namespace detail {
namespace {

constexpr int kEditId = 3000;  // the edit control of the trainer's dialogs

int editLimit(const emu::DialogView& view) {
    for (const emu::ControlView& control : view.controls)
        if (control.id == kEditId) return control.textLimit;
    return 0;
}

}  // namespace

void HeadlessDriver::runDialog(HWND dialog) {
    const emu::DialogView view = emu::dialogView(dialog);
    DialogCall call{view.templateId, view.owner, emu::utf8ToCp932(view.captionUtf8), editLimit(view), RECT{}};
    GetWindowRect(dialog, &call.windowRect);
    state().dialogs.push_back(call);

    std::deque<DialogAnswer>& answers = state().dialogAnswers;
    while (!emu::dialogEnded(dialog)) {
        if (answers.empty()) {
            emu::dialogCommand(dialog, IDCANCEL);
            if (!emu::dialogEnded(dialog)) giveUp("a dialog refused to be cancelled and has no answer left");
            return;
        }
        const DialogAnswer answer = answers.front();
        answers.pop_front();
        if (GetDlgItem(dialog, kEditId)) emu::setControlText(dialog, kEditId, answer.text.c_str());
        emu::dialogCommand(dialog, answer.command);
    }
}

int HeadlessDriver::messageBox(HWND owner, const char* textCp932, const char* captionCp932, UINT type) {
    state().messageBoxes.push_back(MessageBoxCall{owner, textCp932, captionCp932, type});
    std::deque<int>& answers = state().messageBoxAnswers;
    if (answers.empty()) return IDOK;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

void HeadlessDriver::playSound(const char* pathCp932, DWORD flags) { state().sounds.push_back(SoundCall{pathCp932, flags}); }

BOOL HeadlessDriver::help(HWND, const char* fileCp932, UINT command, ULONG_PTR) {
    state().helpCalls.push_back(HelpCall{fileCp932, command});
    return TRUE;
}

bool HeadlessDriver::openDocument(HWND, const char* pathCp932) {
    state().documents.push_back(pathCp932);
    return state().documentsOpen;
}

}  // namespace detail

void scriptDialog(DialogAnswer answer) { detail::state().dialogAnswers.push_back(std::move(answer)); }
void scriptMessageBox(int answer) { detail::state().messageBoxAnswers.push_back(answer); }
void scriptDocumentsOpen(bool open) { detail::state().documentsOpen = open; }

const std::vector<MessageBoxCall>& messageBoxes() { return detail::state().messageBoxes; }
const std::vector<DialogCall>& dialogs() { return detail::state().dialogs; }
const std::vector<emu::FontRequest>& fontsCreated() { return detail::state().fonts; }
const std::vector<TextCall>& texts() { return detail::state().texts; }
const std::vector<SoundCall>& sounds() { return detail::state().sounds; }
const std::vector<PresentCall>& presents() { return detail::state().presents; }
const std::vector<HelpCall>& helpCalls() { return detail::state().helpCalls; }
const std::vector<std::string>& documentsOpened() { return detail::state().documents; }

void clearLogs() {
    detail::State& current = detail::state();
    current.messageBoxes.clear();
    current.dialogs.clear();
    current.fonts.clear();
    current.texts.clear();
    current.sounds.clear();
    current.presents.clear();
    current.helpCalls.clear();
    current.documents.clear();
}

}  // namespace headless

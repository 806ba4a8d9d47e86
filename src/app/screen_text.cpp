// The words of the shown screen, made up afresh at each drawing and told when they changed.
#include "app/screen_text.h"

#include "app/application.h"
#include "progress/history_drills.h"

#include <cstring>

namespace {

constexpr int kNameSize = 64;
constexpr int kTextSize = 1024;  // the hall of fame's eleven lines with room to spare

struct Words {
    char name[kNameSize];
    char text[kTextSize];
    int length;
};

struct ScreenText {
    Words made;  // by the drawing in hand
    Words told;  // to the layer
};
ScreenText words;

int lengthOf(const char* text, int length) { return length < 0 ? lstrlenA(text) : length; }

}  // namespace

void describeScreen(const char* name, int length) {
    length = lengthOf(name, length);
    if (length >= kNameSize) length = kNameSize - 1;  // the names are menu texts, far shorter
    std::memcpy(words.made.name, name, size_t(length));
    words.made.name[length] = '\0';
    words.made.text[0] = '\0';
    words.made.length = 0;
}

void describeScreenOf(WORD command) {
    char name[kNameSize];
    describeScreen(name, commandCaption(command, name, kNameSize));
}

void describeLine(const char* text, int length) {
    length = lengthOf(text, length);
    Words& made = words.made;
    const int separator = made.length > 0 ? 1 : 0;
    if (made.length + separator + length >= kTextSize) return;
    if (separator) made.text[made.length++] = '\n';
    std::memcpy(made.text + made.length, text, size_t(length));
    made.length += length;
    made.text[made.length] = '\0';
}

// Called at every keystroke: only the bytes in use are compared and copied.
void tellScreenReaders() {
    Words& made = words.made;
    Words& told = words.told;
    if (made.length == told.length && std::strcmp(made.name, told.name) == 0 &&
        std::memcmp(made.text, told.text, size_t(made.length)) == 0)
        return;
    std::memcpy(told.name, made.name, sizeof told.name);
    std::memcpy(told.text, made.text, size_t(made.length) + 1);
    told.length = made.length;
    SetAccessibleTextA(app.mainWindow, told.name, told.text);
}

// Reading TAVI.INI: colours, finger assignment, faces, sounds and the two start-up switches.
#include "app/settings.h"

#include "app/application.h"
#include "app/settings_file.h"
#include "drill/commands.h"

// The built-in defaults; a usable value in the file overwrites them.
Settings settings = {
    {
        {0xE6, 0xE6, 0xFF, 0},  // Pos1
        {0xFF, 0xE6, 0xE6, 0},  // Pos2
        {0xFF, 0xFF, 0xE6, 0},  // Pos3
        {0xE6, 0xFF, 0xFF, 0},  // Pos4
        {0xE0, 0xE0, 0xC0, 0},  // Frame
        {0x50, 0x50, 0xFF, 0},  // Target
        {0xFF, 0x00, 0x00, 0},  // PushKey
        {0x00, 0xFF, 0xFF, 0},  // Correct
    },
    {},
    nullptr,
    {
        {1, 1, 1, 2, 3, 3, 3, 2, 2, 2, 1, 1, 1},
        {0, 1, 2, 3, 3, 3, 3, 2, 1, 1, 0, 0, 0},
        {0, 1, 2, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0},
        {0, 1, 2, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0},
    },
    {},
    {},
    0,
    0,
    0,
};

static const char kHomePosition[] = "HomePosition";
static const char* const kColourKeys[ColourSlotCount] = {"Pos1",   "Pos2",    "Pos3",   "Pos4",
                                                         "Frame", "Target", "PushKey", "Correct"};
static const char* const kRowKeys[4] = {"TopLine", "2Line", "3Line", "BottomLine"};
static const char* const kSoundKeys[SoundCount] = {"Miss", "Hit", "Finish", "Naming"};


// "1" to "4" pick a finger for the key at that column; anything else keeps the default.
static void applyFingerRow(int row, const char* value) {
    for (int column = 0; column < kFingerColumns && value[column] != '\0'; ++column) {
        if (value[column] >= '1' && value[column] <= '4') settings.fingerMap[row][column] = BYTE(value[column] - '1');
    }
}

static void readSoundsAndRows(const SettingsFile& file) {
    for (int i = 0; i < 4; ++i) {
        file.readString("Wave", kSoundKeys[i], "", settings.sounds[i], kSoundPathSize);
        char row[32];
        file.readString(kHomePosition, kRowKeys[i], "", row, sizeof row);
        applyFingerRow(i, row);
    }
}

static void readFaces(const SettingsFile& file) {
    const char* face = settings.faces[FaceDefault];
    file.readString("Font", "Default", "ＭＳ ゴシック", settings.faces[FaceDefault], kFaceSize);
    file.readString("Font", "Message", face, settings.faces[FaceMessage], kFaceSize);
    file.readString("Font", "Result", face, settings.faces[FaceResult], kFaceSize);
    file.readString("Font", "Target", face, settings.faces[FaceTarget], kFaceSize);
}

// Any character that is not a hexadecimal digit counts as 0.
static BYTE hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return BYTE(ch - '0');
    if (ch >= 'A' && ch <= 'F') return BYTE(ch - 'A' + 10);
    if (ch >= 'a' && ch <= 'f') return BYTE(ch - 'a' + 10);
    return 0;
}

static BYTE hexPair(const char* text) { return BYTE(hexDigit(text[0]) << 4 | hexDigit(text[1])); }

// The same eight entries serve the brushes and the palette, so every device context can realise them.
static void makeColours(const SettingsFile& file) {
    for (int slot = 0; slot < ColourSlotCount; ++slot) {
        char value[7];
        PALETTEENTRY& colour = settings.colours[slot];
        if (file.readString(kHomePosition, kColourKeys[slot], "", value, sizeof value) == 6) {
            colour.peRed = hexPair(value);
            colour.peGreen = hexPair(value + 2);
            colour.peBlue = hexPair(value + 4);
        }
        settings.brushes[slot] = CreateSolidBrush(PALETTERGB(colour.peRed, colour.peGreen, colour.peBlue));
    }
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[ColourSlotCount - 1];
    } record;
    record.header.palVersion = 0x300;
    record.header.palNumEntries = ColourSlotCount;
    PALETTEENTRY* entries = record.header.palPalEntry;
    for (int slot = 0; slot < ColourSlotCount; ++slot) entries[slot] = settings.colours[slot];
    settings.palette = CreatePalette(&record.header);
}

static bool anySound() {
    for (const char* sound : settings.sounds) {
        if (sound[0] != '\0') return true;
    }
    return false;
}

// The switches start off, so running their commands switches them on and checks their items.
static void setMenuStates(const SettingsFile& file, HMENU menu) {
    if (!anySound()) {
        EnableMenuItem(menu, IDM_SOUND, MF_GRAYED);
    } else if (file.readInt("Wave", "WAVEON", 0) != 0) {
        runCommand(IDM_SOUND);
    }
    if (!app.graphAvailable) EnableMenuItem(menu, IDM_GRAPH, MF_GRAYED);
    if (file.readInt("Tavi", "MissCount", 0) != 0) runCommand(IDM_MISS_COUNT);
    // Set here, not through its command: there is no keyboard to draw the legends on yet.
    if (file.readInt("Tavi", "KeyLabels", 0) != 0) {
        settings.keyLabels = MF_CHECKED;
        CheckMenuItem(menu, IDM_KEY_LABELS, MF_CHECKED);
    }
}

// The file is read and parsed once for all of its keys.
void ReadSettings(HWND window) {
    const SettingsFile file(app.settingsPath);
    readSoundsAndRows(file);
    readFaces(file);
    makeColours(file);
    setMenuStates(file, GetMenu(window));
}

COLORREF slotRgb(ColourSlot slot) {
    const PALETTEENTRY& colour = settings.colours[slot];
    return RGB(colour.peRed, colour.peGreen, colour.peBlue);
}

// The drill state, the key map of the drawn keyboard, the random letters and the cues.
#include "drill/drill_state.h"

#include "app/application.h"
#include "app/settings.h"
#include "drill/commands.h"
#include "drill/jis_kana_keys.h"
#include "drill/romaji_drill.h"

const char keyboardRows[kKeyboardRows][14] = {"1234567890-^\\", "qwertyuiop@[", "asdfghjkl;:]", "zxcvbnm,./_"};
const char keyboardKana[kKeyboardRows][14] = {"ﾇﾌｱｳｴｵﾔﾕﾖﾜﾎﾍｰ", "ﾀﾃｲｽｶﾝﾅﾆﾗｾﾞﾟ", "ﾁﾄｼﾊｷｸﾏﾉﾘﾚｹﾑ", "ﾂｻｿﾋｺﾐﾓﾈﾙﾒﾛ"};
const DWORD rowLength[kKeyboardRows] = {13, 12, 12, 11};
KeyPlace keyMap[256];
char alphabet[kAlphabetLength];
DWORD randomSeed;
DrillState drill;

// The active layout's virtual key of the key drawn at row and column. Two keys type '\\', the yen key
// it is drawn on and the ro key, and layouts answer it with either (Wine's with the ro key), so the yen
// key is found by the '|' that only it types. A drawn key the layout types nothing on keeps its JIS key.
static BYTE drawnKeyVk(int row, DWORD column) {
    const char legend = keyboardRows[row][column];
    const SHORT scan = VkKeyScanA(legend == '\\' ? '|' : legend);
    return scan == -1 ? jisKeyAt(row, column) : LOBYTE(scan);
}

// A character of a drawn key (plain, with Shift, or a kana of JIS kana input) is struck on that key,
// whatever virtual key the active layout gives the key. Any other keeps VkKeyScanA's answer: 0xFF,
// which no key-down matches, when no key types it.
BYTE virtualKeyOf(char ch) {
    int row;
    DWORD column;
    if (drawnPlaceOf(ch, row, column)) return drawnKeyVk(row, column);
    return LOBYTE(VkKeyScanA(ch));
}

void buildKeyMap() {
    for (KeyPlace& place : keyMap) place = KeyPlace{};
    for (int row = 0; row < kKeyboardRows; ++row) {
        for (DWORD column = 0; column < rowLength[row]; ++column) {
            keyMap[drawnKeyVk(row, column)] = KeyPlace{BYTE(column + 1), BYTE(row)};
        }
    }
}

void buildAlphabet() {
    for (int i = 0; i < kAlphabetLength; ++i) alphabet[i] = char('A' + i);
}

void setAlphabetTarget() {
    for (int i = 0; i < kAlphabetLength; ++i) drill.target[i] = alphabet[i];
    drill.target[kAlphabetLength] = '\0';
}

WORD nextRandom() {
    randomSeed = randomSeed * 214013u + 2531011u;
    return WORD((randomSeed >> 16) & 0x7FFF);
}

BYTE nextRandomLetter() { return BYTE('A' + nextRandom() % 26); }

// A double-byte character, a blank, a tab or a byte no layout gives has no key on the drawn keyboard.
static bool typeable(const char* ch) {
    if (IsDBCSLeadByte(BYTE(*ch))) return false;
    return keyMap[virtualKeyOf(*ch)].columnPlusOne != 0;
}

int skipUntypeable(DWORD time) {
    if (drill.mode == TimeAttack) return 0;
    int skipped = 0;
    for (const char* ch = drill.target + drill.position; *ch && !typeable(ch); ch = drill.target + drill.position) {
        recordSplitTime(time);
        drill.skips += 1;
        drill.position += IsDBCSLeadByte(BYTE(ch[0])) && ch[1] ? 2 : 1;
        ++skipped;
    }
    return skipped;
}

BYTE expectedKey() {
    return drill.mode == Romaji ? romajiExpectedVk() : virtualKeyOf(drill.target[drill.position]);
}

// Misses, start time, split times, deadlines and the timer stay: the first right key starts the clock.
void resetDrill() {
    drill.targetAreaBrush = app.backgroundBrush;
    drill.skips = 0;
    drill.position = 0;
    drill.keysTyped = 0;
    if (drill.mode == Romaji) {
        // The romaji drill keeps its own text; the counter and the bar count its kana.
        resetRomajiDrill();
        drill.textLength = romaji.lesson.kanaTotal;
    } else {
        // A text that opens with untypeable characters starts at its first typeable one, quietly, since
        // nothing has been typed yet; a text with none at all is left as it is, with nothing to type.
        skipUntypeable(0);
        if (drill.target[drill.position] == '\0') drill.skips = drill.position = 0;
        drill.textLength = SHORT(lstrlenA(drill.target));
    }
    drill.expectedVk = expectedKey();
    HMENU menu = GetMenu(app.mainWindow);
    CheckMenuItem(menu, IDM_TIME_ATTACK, drill.mode == TimeAttack ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(menu, IDM_ATOZ, drill.mode == AtoZ ? MF_CHECKED : MF_UNCHECKED);
}

void playCue(const char* path) {
    if (settings.soundOn && path[0] != '\0') {
        PlaySoundA(path, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT);
    }
}

bool tickPassed(DWORD now, DWORD deadline) { return static_cast<LONG>(now - deadline) > 0; }

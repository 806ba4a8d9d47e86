// Placeholder until this file is written; replaced by its owner.
#include "drill/drill_state.h"

const char keyboardRows[kKeyboardRows][14] = {"1234567890-^\\", "qwertyuiop@[", "asdfghjkl;:]", "zxcvbnm,./_"};
const DWORD rowLength[kKeyboardRows] = {13, 12, 12, 11};
KeyPlace keyMap[256];
char alphabet[kAlphabetLength];
DWORD randomSeed;
DrillState drill;
void buildKeyMap() {}
void buildAlphabet() {}
BYTE nextRandomLetter() { return 'A'; }
void resetDrill() {}
void playCue(const char*) {}
bool tickPassed(DWORD now, DWORD deadline) { return static_cast<LONG>(now - deadline) > 0; }
void setAlphabetTarget() {}

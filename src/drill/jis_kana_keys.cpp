// The JIS places of the drawn characters, of their shifted ones and of the kana. A Windows layout
// without kana, and Wine's JIS layout, answer VkKeyScanA with -1 for the half-width katakana, and
// Wine's with no key or another one for "(", ")" and "<"; the user still strikes the key drawn for
// the character, so the drill finds that key by its place.
#include "drill/jis_kana_keys.h"

#include "drill/drill_state.h"

namespace {

// Row by row as keyboardRows: each drawn key's virtual key on the JIS layout, what it types
// with Shift, and the katakana it types with Shift (' ': none); keyboardKana holds the plain
// ones.
const BYTE kJisVirtualKeys[kKeyboardRows][13] = {
    {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', VK_OEM_MINUS, VK_OEM_7, VK_OEM_5},
    {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', VK_OEM_3, VK_OEM_4},
    {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', VK_OEM_PLUS, VK_OEM_1, VK_OEM_6},
    {'Z', 'X', 'C', 'V', 'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2, VK_OEM_102},
};
const char kShiftedRows[kKeyboardRows][14] = {"!\"#$%&'() =~|", "QWERTYUIOP`{", "ASDFGHJKL+*}", "ZXCVBNM<>?_"};
const char kShiftedKanaRows[kKeyboardRows][14] = {"  ｧｩｪｫｬｭｮｦ   ", "  ｨ        ｢", "           ｣",
                                                  "ｯ      ､｡･ "};

}  // namespace

BYTE jisKeyAt(int row, DWORD column) { return kJisVirtualKeys[row][column]; }

bool drawnPlaceOf(char ch, int& row, DWORD& column) {
    if (ch == '\0' || ch == ' ') return false;
    for (row = 0; row < kKeyboardRows; ++row) {
        for (column = 0; column < rowLength[row]; ++column) {
            if (keyboardRows[row][column] == ch || kShiftedRows[row][column] == ch ||
                keyboardKana[row][column] == ch || kShiftedKanaRows[row][column] == ch)
                return true;
        }
    }
    return false;
}

// The JIS keyboard layout: VkKeyScanA, scan codes and X key codes.

#include "platform/emu/internal.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The drawn keyboard rows with the shifted character of each key (' ': none)
// and the virtual key it must answer. The last row's '_' is the ro key's shift
// character and is checked on its own below.
struct KeyRow {
    const char* plain;
    const char* shifted;
    int vks[13];
};

const KeyRow kRows[] = {
    {"1234567890-^\\", "!\"#$%&'() =~|",
     {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', VK_OEM_MINUS, VK_OEM_7, VK_OEM_5}},
    {"qwertyuiop@[", "QWERTYUIOP`{", {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', VK_OEM_3, VK_OEM_4}},
    {"asdfghjkl;:]", "ASDFGHJKL+*}", {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', VK_OEM_PLUS, VK_OEM_1, VK_OEM_6}},
    {"zxcvbnm,./", "ZXCVBNM<>?", {'Z', 'X', 'C', 'V', 'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2}},
};

TEST(layer_keyboard, EveryDrawnKeyAndItsShiftedCharacter) {
    for (const KeyRow& row : kRows) {
        for (int i = 0; row.plain[i] != '\0'; ++i) {
            SCOPED_TRACE(std::string("key ") + row.plain[i]);
            EXPECT_EQ(VkKeyScanA(row.plain[i]), row.vks[i]);
            if (row.shifted[i] != ' ') {
                EXPECT_EQ(VkKeyScanA(row.shifted[i]), 0x100 | row.vks[i]) << row.shifted[i];
            }
        }
    }
}

TEST(layer_keyboard, YenAndRoKeys) {
    EXPECT_EQ(VkKeyScanA('\\'), 0x00DC) << "backslash: the yen key at the end of the number row";
    EXPECT_EQ(VkKeyScanA('|'), 0x01DC);
    EXPECT_EQ(VkKeyScanA('_'), 0x01E2) << "underscore: Shift and the ro key";
}

TEST(layer_keyboard, TheFourDrawnRowsGiveDistinctKeys) {
    // The program maps each drawn key to its face by the low byte of VkKeyScanA.
    const char* rows[] = {"1234567890-^\\", "qwertyuiop@[", "asdfghjkl;:]", "zxcvbnm,./_"};
    std::set<int> vks;
    int keys = 0;
    for (const char* row : rows)
        for (const char* c = row; *c != '\0'; ++c, ++keys) vks.insert(LOBYTE(VkKeyScanA(*c)));
    EXPECT_EQ(keys, 48);
    EXPECT_EQ(vks.size(), 48u);
}

TEST(layer_keyboard, HalfWidthKanaAndCharactersWithoutAKey) {
    struct Row {
        unsigned char character;
        SHORT expected;
    };
    const Row rows[] = {
        {0xB1, 0x0833},  // ｱ on 3
        {0xC1, 0x0841},  // ﾁ on A
        {0xDB, 0x08E2},  // ﾛ on the ro key
        {0xB0, 0x08DC},  // ｰ on the yen key
        {0xDE, 0x08C0},  // ﾞ on @
        {0xDF, 0x08DB},  // ﾟ on [
        {0xDC, 0x0830},  // ﾜ on 0
        {0xA7, 0x0933},  // ｧ: Shift and 3
        {0xA6, 0x0930},  // ｦ: Shift and 0
        {0xA1, 0x09BE},  // ｡: Shift and .
        {0xAF, 0x095A},  // ｯ: Shift and Z
        {0xA0, -1},      // no character
        {0x83, -1},      // a lead byte
        {0x7F, -1},
        {0x00, -1},
    };
    for (const Row& row : rows) EXPECT_EQ(VkKeyScanA(static_cast<CHAR>(row.character)), row.expected) << std::hex << int(row.character);
}

TEST(layer_keyboard, ScanCodesAndXKeyCodes) {
    using emu::internal::jisScanCode;
    using emu::internal::vkFromX11KeyCode;
    EXPECT_EQ(jisScanCode('1'), 0x02);
    EXPECT_EQ(jisScanCode('A'), 0x1E);
    EXPECT_EQ(jisScanCode(VK_OEM_5), 0x7D);
    EXPECT_EQ(jisScanCode(VK_OEM_102), 0x73);
    EXPECT_EQ(jisScanCode(VK_OEM_6), 0x2B);
    EXPECT_EQ(jisScanCode(VK_RETURN), 0x1C);
    EXPECT_EQ(jisScanCode(0xFF), 0);

    EXPECT_EQ(vkFromX11KeyCode(38), 'A');
    EXPECT_EQ(vkFromX11KeyCode(10), '1');
    EXPECT_EQ(vkFromX11KeyCode(19), '0');
    EXPECT_EQ(vkFromX11KeyCode(132), VK_OEM_5);
    EXPECT_EQ(vkFromX11KeyCode(97), VK_OEM_102);
    EXPECT_EQ(vkFromX11KeyCode(61), VK_OEM_2);
    EXPECT_EQ(vkFromX11KeyCode(0), 0);
    EXPECT_EQ(vkFromX11KeyCode(255), 0);
}

}  // namespace

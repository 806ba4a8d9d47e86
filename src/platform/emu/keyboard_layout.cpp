// The Japanese JIS (OADG 109A) keyboard: one table of keys, from which the
// character lookup (VkKeyScanA), the scan codes and the X key codes derive.

#include "platform/emu/emu.h"
#include "platform/emu/internal.h"
#include "platform/win32.h"

namespace {

// The shift byte of VkKeyScanA: Shift held, and the kana-lock state of JIS kana input.
constexpr int kShift = 0x01;
constexpr int kKana = 0x08;

struct Key {
    int vk;
    int scanCode;
    int x11KeyCode;
    unsigned char plain;  // 0: the key types no character
    unsigned char shifted;
    unsigned char kana;  // half-width katakana of JIS kana input
    unsigned char kanaShifted;
};

// The yen key comes before the ro key: both type '\', and the yen key is the
// one drawn at the end of the number row.
constexpr Key kKeys[] = {
    {'1', 0x02, 10, '1', '!', 0xC7, 0},
    {'2', 0x03, 11, '2', '"', 0xCC, 0},
    {'3', 0x04, 12, '3', '#', 0xB1, 0xA7},
    {'4', 0x05, 13, '4', '$', 0xB3, 0xA9},
    {'5', 0x06, 14, '5', '%', 0xB4, 0xAA},
    {'6', 0x07, 15, '6', '&', 0xB5, 0xAB},
    {'7', 0x08, 16, '7', '\'', 0xD4, 0xAC},
    {'8', 0x09, 17, '8', '(', 0xD5, 0xAD},
    {'9', 0x0A, 18, '9', ')', 0xD6, 0xAE},
    {'0', 0x0B, 19, '0', 0, 0xDC, 0xA6},
    {VK_OEM_MINUS, 0x0C, 20, '-', '=', 0xCE, 0},
    {VK_OEM_7, 0x0D, 21, '^', '~', 0xCD, 0},
    {VK_OEM_5, 0x7D, 132, '\\', '|', 0xB0, 0},
    {'Q', 0x10, 24, 'q', 'Q', 0xC0, 0},
    {'W', 0x11, 25, 'w', 'W', 0xC3, 0},
    {'E', 0x12, 26, 'e', 'E', 0xB2, 0xA8},
    {'R', 0x13, 27, 'r', 'R', 0xBD, 0},
    {'T', 0x14, 28, 't', 'T', 0xB6, 0},
    {'Y', 0x15, 29, 'y', 'Y', 0xDD, 0},
    {'U', 0x16, 30, 'u', 'U', 0xC5, 0},
    {'I', 0x17, 31, 'i', 'I', 0xC6, 0},
    {'O', 0x18, 32, 'o', 'O', 0xD7, 0},
    {'P', 0x19, 33, 'p', 'P', 0xBE, 0},
    {VK_OEM_3, 0x1A, 34, '@', '`', 0xDE, 0},
    {VK_OEM_4, 0x1B, 35, '[', '{', 0xDF, 0xA2},
    {'A', 0x1E, 38, 'a', 'A', 0xC1, 0},
    {'S', 0x1F, 39, 's', 'S', 0xC4, 0},
    {'D', 0x20, 40, 'd', 'D', 0xBC, 0},
    {'F', 0x21, 41, 'f', 'F', 0xCA, 0},
    {'G', 0x22, 42, 'g', 'G', 0xB7, 0},
    {'H', 0x23, 43, 'h', 'H', 0xB8, 0},
    {'J', 0x24, 44, 'j', 'J', 0xCF, 0},
    {'K', 0x25, 45, 'k', 'K', 0xC9, 0},
    {'L', 0x26, 46, 'l', 'L', 0xD8, 0},
    {VK_OEM_PLUS, 0x27, 47, ';', '+', 0xDA, 0},
    {VK_OEM_1, 0x28, 48, ':', '*', 0xB9, 0},
    {VK_OEM_6, 0x2B, 51, ']', '}', 0xD1, 0xA3},
    {'Z', 0x2C, 52, 'z', 'Z', 0xC2, 0xAF},
    {'X', 0x2D, 53, 'x', 'X', 0xBB, 0},
    {'C', 0x2E, 54, 'c', 'C', 0xBF, 0},
    {'V', 0x2F, 55, 'v', 'V', 0xCB, 0},
    {'B', 0x30, 56, 'b', 'B', 0xBA, 0},
    {'N', 0x31, 57, 'n', 'N', 0xD0, 0},
    {'M', 0x32, 58, 'm', 'M', 0xD3, 0},
    {VK_OEM_COMMA, 0x33, 59, ',', '<', 0xC8, 0xA4},
    {VK_OEM_PERIOD, 0x34, 60, '.', '>', 0xD9, 0xA1},
    {VK_OEM_2, 0x35, 61, '/', '?', 0xD2, 0xA5},
    {VK_OEM_102, 0x73, 97, '\\', '_', 0xDB, 0},
    // The keys outside the four character rows that the program and its drivers use.
    {VK_SPACE, 0x39, 65, ' ', 0, 0, 0},
    {VK_RETURN, 0x1C, 36, '\r', 0, 0, 0},
    {VK_BACK, 0x0E, 22, '\b', 0, 0, 0},
    {VK_TAB, 0x0F, 23, '\t', 0, 0, 0},
    {VK_ESCAPE, 0x01, 9, 0x1B, 0, 0, 0},
    {VK_SHIFT, 0x2A, 50, 0, 0, 0, 0},
    {VK_SHIFT, 0x36, 62, 0, 0, 0, 0},
    {VK_CONTROL, 0x1D, 37, 0, 0, 0, 0},
    {VK_CONTROL, 0x1D, 105, 0, 0, 0, 0},
    {VK_MENU, 0x38, 64, 0, 0, 0, 0},
    {VK_MENU, 0x38, 108, 0, 0, 0, 0},
    {VK_F1, 0x3B, 67, 0, 0, 0, 0},
    {VK_UP, 0x48, 111, 0, 0, 0, 0},
    {VK_LEFT, 0x4B, 113, 0, 0, 0, 0},
    {VK_RIGHT, 0x4D, 114, 0, 0, 0, 0},
    {VK_DOWN, 0x50, 116, 0, 0, 0, 0},
};

}  // namespace

SHORT VkKeyScanA(CHAR ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) return -1;
    if (SHORT moved; emu::driver().layoutMovesKey(c, moved)) return moved;
    const bool kana = emu::driver().layoutTypesKana();
    for (const Key& key : kKeys) {
        if (key.plain == c) return static_cast<SHORT>(key.vk);
        if (key.shifted == c) return static_cast<SHORT>(kShift << 8 | key.vk);
        if (kana && key.kana == c) return static_cast<SHORT>(kKana << 8 | key.vk);
        if (kana && key.kanaShifted == c) return static_cast<SHORT>((kKana | kShift) << 8 | key.vk);
    }
    return -1;
}

namespace emu::internal {

int jisScanCode(int vk) {
    for (const Key& key : kKeys)
        if (key.vk == vk) return key.scanCode;
    return 0;
}

int vkFromX11KeyCode(int keyCode) {
    for (const Key& key : kKeys)
        if (key.x11KeyCode == keyCode) return key.vk;
    return 0;
}

}  // namespace emu::internal

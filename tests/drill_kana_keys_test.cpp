// Kana lessons on a keyboard layout that types no kana (Wine's JIS layout, Windows'
// layouts without kana input): the drill judges by the JIS key drawn for each character.
#include "finish_run.h"
#include "screen_commands.h"

#include "app/screen_mode.h"
#include "drill/jis_kana_keys.h"
#include "resources/resource_ids.h"

namespace {

class KanaKeys : public ProgramTest {};

// Our layer's VkKeyScanA is the JIS kana layout: wherever both know a key, they agree,
// and every half-width katakana has one.
TEST_F(KanaKeys, TheTableAgreesWithTheJisKanaLayout) {
    for (int byte = 0x21; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        const char ch = char(byte);
        int row;
        DWORD column;
        const bool drawn = drawnPlaceOf(ch, row, column);
        if (drawn && ch != '\\') {
            EXPECT_EQ(jisKeyAt(row, column), LOBYTE(VkKeyScanA(ch)));
        }
        if (byte < 0x7F) {
            EXPECT_EQ(drawn, VkKeyScanA(ch) != -1) << "every sign and letter of the JIS keys";
        }
        if (byte >= 0xA1 && byte <= 0xDF) {
            EXPECT_TRUE(drawn);
        }
    }
    int row;
    DWORD column;
    ASSERT_TRUE(drawnPlaceOf('\\', row, column));
    EXPECT_EQ(jisKeyAt(row, column), VK_OEM_5);  // the yen key, drawn at the end of the number row
    ASSERT_TRUE(drawnPlaceOf('_', row, column));
    EXPECT_EQ(jisKeyAt(row, column), VK_OEM_102);  // the ro key
    EXPECT_FALSE(drawnPlaceOf(' ', row, column));
    EXPECT_FALSE(drawnPlaceOf('\t', row, column));
}

struct PhysicalKey {
    int vk;
    const char* typed;  // what the layout without kana gives for the key
};

TEST_F(KanaKeys, AKanaLessonTypedOnItsPhysicalKeysFinishesWithoutAMiss) {
    headless::setLayoutTypesKana(false);
    ASSERT_EQ(VkKeyScanA(char(0xB1)), -1);  // "ｱ": the layout has no key for it
    writeSettings("[Tavi]\r\nKANA1=ｱｲｰﾛｯ｡ﾞ\r\n");
    start();
    chooseCommand(IDM_KANA1);
    ASSERT_EQ(drill.mode, Lesson);
    // The expected key is marked on the drawn "3" key, not left of the number row.
    EXPECT_EQ(keyMap[drill.expectedVk].columnPlusOne, 3);
    EXPECT_EQ(keyMap[drill.expectedVk].row, 0);
    const PhysicalKey keys[] = {{'3', "3"},       {'E', "e"},           {VK_OEM_5, "\\"}, {VK_OEM_102, "\\"},
                                {'Z', "Z"},       {VK_OEM_PERIOD, ">"}, {VK_OEM_3, "@"}};
    for (const PhysicalKey& key : keys) {
        SCOPED_TRACE(key.vk);
        ASSERT_EQ(screen.mode, Drill);
        ASSERT_EQ(drill.expectedVk, key.vk);
        headless::keyDown(key.vk, key.typed);
        headless::pump();
        headless::keyUp(key.vk);
        headless::pump();
        EXPECT_EQ(drill.misses, 0);
    }
    EXPECT_NE(screen.mode, Drill);  // the last key finished the lesson
}

}  // namespace

// Wine's JIS layout finds no key for "(" and ")" and puts "<" on a key that is not drawn; they are
// typed on the JIS keys all the same.
TEST_F(KanaKeys, SignsTheLayoutMisplacesAreStruckOnTheirJisKeys) {
    headless::setLayoutKey('(', -1);
    headless::setLayoutKey(')', -1);
    headless::setLayoutKey('<', 0x00E1);
    start();
    useLesson("a(<)b");
    headless::typeChar('a');
    const PhysicalKey keys[] = {{'8', "("}, {VK_OEM_COMMA, "<"}, {'9', ")"}};
    for (const PhysicalKey& key : keys) {
        SCOPED_TRACE(key.vk);
        ASSERT_EQ(drill.expectedVk, key.vk);
        headless::keyDown(VK_SHIFT, nullptr);
        headless::keyDown(key.vk, key.typed);
        headless::keyUp(key.vk);
        headless::keyUp(VK_SHIFT);
        headless::pump();
    }
    EXPECT_EQ(drill.keysTyped, 4);
    EXPECT_EQ(drill.misses, 0);
    EXPECT_EQ(drill.skips, 0);
}

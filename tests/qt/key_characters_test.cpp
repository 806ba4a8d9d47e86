// The character a key press types, in CP932: what the converter makes of the key's text, for the
// characters a keyboard types (ASCII, the kana of X's kana keymap in their full- and half-width
// forms, the sound marks) and for one beyond them.
#include "platform/emu/emu.h"
#include "platform/qt/key_input.h"

#include <QKeyEvent>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr quint32 kKeyCodeA = 38;  // X key code of the A key, which has a virtual key

std::string typed(char16_t character) {
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, kKeyCodeA, 0, 0, QString(QChar(character)));
    return qtdriver::translateKey(press, true, false).characterCp932;
}

std::string converted(char16_t character) {
    return emu::utf8ToCp932(QString(QChar(character)).toStdString());
}

TEST(KeyCharacters, EveryKeyboardCharacterTypesWhatTheConverterMakesOfIt) {
    std::vector<char16_t> characters;
    for (char16_t c = 0x01; c < 0x80; ++c) characters.push_back(c);
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) characters.push_back(c);  // half-width kana and signs
    characters.push_back(0x3002);  // 。 as X's kana keymap types it
    characters.push_back(0x309B);  // ゛ spacing sound mark
    characters.push_back(0x309C);  // ゜
    characters.push_back(0x00A5);  // ¥: outside CP932's single bytes
    for (char16_t c = 0x30A1; c <= 0x30F6; ++c) characters.push_back(c);  // full-width katakana
    for (const char16_t c : characters) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(c));
        const std::string bytes = typed(c);
        ASSERT_FALSE(bytes.empty());
        // Full-width kana become their half-width forms, as the kana lock types them on Windows.
        std::string expected = converted(c);
        for (char16_t h = 0xFF61; h <= 0xFF9F; ++h) {
            const QChar narrow(h);
            if (narrow.decomposition() == QString(QChar(c))) expected = converted(h);
        }
        if (c == 0x309B) expected = converted(0xFF9E);
        if (c == 0x309C) expected = converted(0xFF9F);
        EXPECT_EQ(bytes, expected);
    }
}

}  // namespace

// Text from the program's CP932 into Qt's UTF-16: ASCII and half-width kana without the converter,
// which must give what the converter gives.
#include "platform/qt/qt_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

QString converted(const std::string& cp932) {
    return QString::fromStdString(emu::cp932ToUtf8(cp932));
}

TEST(Cp932Text, EverySingleByteCharacterAsTheConverterHasIt) {
    for (int b = 0; b < 0x100; ++b) {
        const bool leadByte = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (leadByte) continue;
        const std::string text{'a', static_cast<char>(b), 'z'};
        EXPECT_EQ(qtdriver::fromCp932(text), converted(text)) << "byte " << std::hex << b;
    }
}

TEST(Cp932Text, MixedTextsAsTheConverterHasThem) {
    const std::string texts[] = {"", "13/234", "\xB1\xB2\xB3 ABC", "\x82\xA0\x82\xA2 12", "\x83\x5C\\", "12\x81"};
    for (const std::string& text : texts) EXPECT_EQ(qtdriver::fromCp932(text), converted(text)) << text;
}

}  // namespace

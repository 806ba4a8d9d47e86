// The program's literals are compiled to CP932 bytes, as its files are.

#include <gtest/gtest.h>

TEST(layer_charset, SoIsTheBytes835C) {
    // "ソ" has 0x5C (a backslash) as its second byte: the case that breaks naive handling.
    const char text[] = "ソ";
    ASSERT_EQ(sizeof text, 3u);
    EXPECT_EQ(static_cast<unsigned char>(text[0]), 0x83);
    EXPECT_EQ(static_cast<unsigned char>(text[1]), 0x5C);
}

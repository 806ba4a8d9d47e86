// The Shift-JIS character of a kana code, for tests that go over every kana of the judge.
#pragma once

#include <string>

inline std::string hiraganaOf(int kana) {
    if (kana < 83) return {char(0x82), char(0x9F + kana)};
    const char* rest[] = {"ヴ", "ヵ", "ヶ", "ー", "、", "。"};
    return rest[kana - 83];
}

// The katakana of a hiragana code; ヴ, ヵ, ヶ and the signs as they are.
inline std::string katakanaOf(int kana) {
    if (kana >= 83) return hiraganaOf(kana);
    return {char(0x83), char(0x40 + kana + (kana >= 63 ? 1 : 0))};  // katakana skip 0x7F
}

// The spellings the input methods take for each kana of a reading and for each combined pair.
#pragma once

// A kana code: the hiragana ぁ to ん are 0 to 82 in their Shift-JIS order, a full-width katakana has its
// hiragana's code, then come ヴ, ヵ, ヶ, ー, 、 and 。. Every one of them is two bytes long.
constexpr int kKanaCodeCount = 89;
constexpr int kNoKana = -1;
constexpr int kKanaBytes = 2;
constexpr int kSmallTsu = 34;    // っ
constexpr int kSyllabicN = 82;   // ん

// The kana code of the character at text, or kNoKana for anything else (also the end); reads no byte
// past a NUL.
constexpr int kanaCodeAt(const char* text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead == 0) return kNoKana;
    const auto trail = static_cast<unsigned char>(text[1]);
    if (lead == 0x82 && trail >= 0x9F && trail <= 0xF1) return trail - 0x9F;
    // Katakana skip the trail byte 0x7F.
    if (lead == 0x83 && trail >= 0x40 && trail <= 0x96 && trail != 0x7F) return trail - 0x40 - (trail > 0x7F ? 1 : 0);
    if (lead == 0x81 && trail == 0x5B) return 86;  // ー
    if (lead == 0x81 && trail == 0x41) return 87;  // 、
    if (lead == 0x81 && trail == 0x42) return 88;  // 。
    return kNoKana;
}

struct SpellingEntry {
    signed char first;      // the kana code it begins with
    signed char second;     // the code of its second kana, or kNoKana when it spells one
    const char* spellings;  // words separated by single spaces, the most common first
    int kanaCount() const { return second == kNoKana ? 1 : 2; }
};

struct SpellingRange {
    const SpellingEntry* begin;
    const SpellingEntry* end;
};

// The entries that begin with the kana: the pairs first, then the kana alone (every kana has one).
// The context rules of ん (a single n) and っ (a doubled consonant) are the judge's, not entries.
SpellingRange spellingsBeginningWith(int kana);

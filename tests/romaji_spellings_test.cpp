// The romaji judge, kana by kana: every spelling of the table types its kana, in small letters and
// capitals, from hiragana and katakana; ん and っ in every position; combined kana in parts; refusals.
#include "romaji_kana_text.h"

#include "romaji/romaji.h"
#include "romaji/spelling_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

RomajiProgress judge(const char* reading, const std::string& typed) {
    return romajiJudge(reading, typed.data(), int(typed.size()));
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// Every beginning of the word is accepted and finishes no kana; the whole word finishes all of them.
void expectTypesWholly(const std::string& reading, const std::string& word) {
    SCOPED_TRACE(word);
    for (size_t n = 1; n < word.size(); ++n) {
        const RomajiProgress p = judge(reading.c_str(), word.substr(0, n));
        EXPECT_TRUE(p.accepted) << n;
        EXPECT_FALSE(p.complete) << n;
        EXPECT_EQ(p.kanaDone, 0) << n;
    }
    const RomajiProgress p = judge(reading.c_str(), word);
    EXPECT_TRUE(p.accepted);
    EXPECT_TRUE(p.complete);
    EXPECT_EQ(p.kanaDone, romajiKanaCount(reading.c_str()));
}

TEST(RomajiSpellings, EveryWordOfTheTableTypesItsKana) {
    int words = 0;
    for (int kana = 0; kana < kKanaCodeCount; ++kana) {
        const SpellingRange range = spellingsBeginningWith(kana);
        ASSERT_NE(range.begin, range.end) << kana;
        for (const SpellingEntry* e = range.begin; e != range.end; ++e) {
            for (const auto& form : {hiraganaOf, katakanaOf}) {
                std::string reading = form(e->first);
                if (e->second != kNoKana) reading += form(e->second);
                SCOPED_TRACE(reading);
                ASSERT_TRUE(romajiReadable(reading.c_str()));
                ASSERT_EQ(romajiKanaCount(reading.c_str()), e->kanaCount());
                const char* w = e->spellings;
                while (*w) {
                    const std::string word(w, std::strcspn(w, " "));
                    expectTypesWholly(reading, word);
                    expectTypesWholly(reading, upper(word));
                    ++words;
                    w += word.size() + (w[word.size()] == ' ');
                }
            }
        }
    }
    EXPECT_GT(words, 300);
}

TEST(RomajiSpellings, ReadableReadings) {
    for (int kana = 0; kana < kKanaCodeCount; ++kana) {
        EXPECT_TRUE(romajiReadable(hiraganaOf(kana).c_str())) << kana;
        EXPECT_TRUE(romajiReadable(katakanaOf(kana).c_str())) << kana;
    }
    struct Row {
        const char* name;
        const char* reading;
        int kana;  // counted up to the first character without a spelling
    };
    const Row unreadable[] = {
        {"empty", "", 0},
        {"kanji", "あめ雨", 2},
        {"ASCII", "あa", 1},
        {"half-width katakana", "ｱ", 0},
        {"iteration mark", "こゝろ", 1},
        {"full-width space", "あ　い", 1},
        {"lead byte at the end", "あ\x82", 1},
        {"unused katakana code", "\x83\x7F", 0},
    };
    for (const Row& row : unreadable) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(romajiReadable(row.reading));
        EXPECT_EQ(romajiKanaCount(row.reading), row.kana);
    }
    // What can be typed of an unreadable reading stops before the character.
    EXPECT_TRUE(judge("あめ雨", "ame").accepted);
    EXPECT_FALSE(judge("あめ雨", "ame").complete);
    EXPECT_FALSE(judge("あめ雨", "amea").accepted);
}

struct Typed {
    const char* name;
    const char* reading;
    const char* typed;
    bool accepted;
    bool complete;
    int kanaDone;
};

void expectJudged(const Typed& row) {
    SCOPED_TRACE(std::string(row.name) + ": " + row.typed);
    const RomajiProgress p = judge(row.reading, row.typed);
    EXPECT_EQ(p.accepted, row.accepted);
    EXPECT_EQ(p.complete, row.complete);
    EXPECT_EQ(p.kanaDone, row.kanaDone);
}

TEST(RomajiSpellings, SyllabicNInEveryPosition) {
    const Typed rows[] = {
        {"before a vowel: nn", "かんい", "kanni", true, true, 3},
        {"before a vowel: n'", "かんい", "kan'i", true, true, 3},
        {"before a vowel: xn", "かんい", "kaxni", true, true, 3},
        {"before a vowel: a single n is refused", "かんい", "kani", false, false, 1},
        {"before y: nn", "こんや", "konnya", true, true, 3},
        {"before y: n'", "こんや", "kon'ya", true, true, 3},
        {"before y: a single n is refused (nya is にゃ)", "こんや", "konya", false, false, 1},
        {"before n: nn and na", "こんな", "konnna", true, true, 3},
        {"before n: n' and na", "こんな", "kon'na", true, true, 3},
        {"before n: nna is んあ", "こんな", "konna", false, false, 2},
        {"before a consonant: a single n", "かんじ", "kanji", true, true, 3},
        {"before a consonant: nn", "かんじ", "kannji", true, true, 3},
        {"before a consonant: xn", "かんじ", "kaxnzi", true, true, 3},
        {"before w: a single n", "でんわ", "denwa", true, true, 3},
        {"before っ and a doubled consonant: a single n", "ほんっと", "hontto", true, true, 4},
        {"before っ and a doubled consonant: nn", "ほんっと", "honntto", true, true, 4},
        {"before ん: a single n and xn", "ううんん", "uunxn", true, true, 4},
        {"before 。: a single n", "ほん。", "hon.", true, true, 3},
        {"before ー: a single n", "ンー", "n-", true, true, 2},
        {"at the end: a single n is not yet ん", "ほん", "hon", true, false, 1},
        {"at the end: nn", "ほん", "honn", true, true, 2},
        {"at the end: n'", "ほん", "hon'", true, true, 2},
        {"at the end: xn", "ほん", "hoxn", true, true, 2},
        {"at the end: a third n is refused", "ほん", "honnn", false, false, 2},
        {"a single n is done once the consonant confirms it", "かんき", "kan", true, false, 1},
        {"a single n is done once the consonant confirms it", "かんき", "kank", true, false, 2},
        {"m for ん is refused", "さんぽ", "sampo", false, false, 1},
        {"m for ん is refused", "しんぶん", "shimbunn", false, false, 1},
    };
    for (const Typed& row : rows) expectJudged(row);
}

TEST(RomajiSpellings, SmallTsuInEveryPosition) {
    const Typed rows[] = {
        {"before a consonant: doubled", "きって", "kitte", true, true, 3},
        {"before a consonant: xtu", "きって", "kixtute", true, true, 3},
        {"before a consonant: ltu", "きって", "kiltute", true, true, 3},
        {"before a consonant: xtsu", "きって", "kixtsute", true, true, 3},
        {"before a consonant: ltsu", "きって", "kiltsute", true, true, 3},
        {"the doubled letter finishes っ", "きって", "kit", true, false, 2},
        {"a tripled consonant is refused", "きって", "kittte", false, false, 2},
        {"the doubling is the next kana's letter", "きって", "kikte", false, false, 1},
        {"before a vowel: xtu only", "っあ", "xtua", true, true, 2},
        {"before a vowel: no doubling", "っあ", "aa", false, false, 0},
        {"before y: doubled", "っや", "yya", true, true, 2},
        {"before n: xtu", "っな", "xtuna", true, true, 2},
        {"before n: no doubled n", "っな", "nna", false, false, 0},
        {"before w: doubled", "っわ", "wwa", true, true, 2},
        {"before a small kana: doubled x", "っぁ", "xxa", true, true, 2},
        {"before c of ka", "っか", "cca", true, true, 2},
        {"before q", "っくぁ", "qqa", true, true, 3},
        {"before f", "っふ", "ffu", true, true, 2},
        {"before h", "っふ", "hhu", true, true, 2},
        {"before j", "っじゃ", "jja", true, true, 3},
        {"before v", "っヴ", "vvu", true, true, 2},
        {"before っ: each doubles", "っっか", "kkka", true, true, 3},
        {"before っ: xtu then doubled", "っっか", "xtukka", true, true, 3},
        {"at the end: xtu", "あっ", "axtu", true, true, 2},
        {"at the end: ltsu", "あっ", "altsu", true, true, 2},
        {"at the end: no doubling", "あっ", "at", false, false, 1},
        {"before a combined kana: cc", "っちゃ", "ccha", true, true, 3},
        {"before a combined kana: tch", "っちゃ", "tcha", true, true, 3},
        {"before a combined kana: tty", "っちゃ", "ttya", true, true, 3},
        {"before a combined kana: ccy", "っちゃ", "ccya", true, true, 3},
        {"before a combined kana: xtu", "っちゃ", "xtucha", true, true, 3},
        {"before a combined kana in parts", "っちゃ", "tchixya", true, true, 3},
        {"tch only before ch", "っか", "tca", false, false, 0},
        {"tch only before ch", "っちゃ", "tcya", false, false, 1},
        {"no doubled letter from inside the next spelling", "っちゃ", "hcha", false, false, 0},
    };
    for (const Typed& row : rows) expectJudged(row);
}

TEST(RomajiSpellings, CombinedKanaInPartsAndRefusals) {
    const Typed rows[] = {
        {"しゃ in parts, x", "しゃ", "shixya", true, true, 2},
        {"しゃ in parts, l", "しゃ", "silya", true, true, 2},
        {"し of しゃ done after its letters", "しゃ", "shi", true, false, 1},
        {"し of しゃ not done within sh", "しゃ", "sh", true, false, 0},
        {"ちぇ in parts", "ちぇ", "chixe", true, true, 2},
        {"ふぁ in parts", "ふぁ", "fuxa", true, true, 2},
        {"てぃ in parts", "ティ", "texi", true, true, 2},
        {"ヴァ in parts", "ヴァ", "vuxa", true, true, 2},
        {"きょう in parts", "きょう", "kilyou", true, true, 3},
        {"shy is refused", "しゃ", "shy", false, false, 0},
        {"sha is not し", "し", "sha", false, false, 0},
        {"ci is し, not ち", "ち", "ci", false, false, 0},
        {"xtu is not つ", "つ", "xtu", false, false, 0},
        {"la is ぁ, not あ", "あ", "la", false, false, 0},
        {"a small kana is not its large one", "ゃ", "ya", false, false, 0},
        {"a long mark is not a minus sign's kana", "あー", "aa", false, false, 1},
        {"nothing after the whole reading", "か", "kaa", false, false, 1},
        {"signs other than the reading's", "あ", "a.", false, false, 1},
        {"nothing typed", "か", "", true, false, 0},
    };
    for (const Typed& row : rows) expectJudged(row);
}

}  // namespace

// Whole words typed in the spellings of the input methods, and the guide that follows the spelling
// chosen: after every letter, what was typed and the guide's rest make a whole spelling.
#include "romaji/romaji.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string guideRest(const char* reading, const std::string& typed) {
    char rest[512];
    const int length = romajiGuideRest(reading, typed.data(), int(typed.size()), rest, sizeof rest);
    EXPECT_EQ(length, int(std::string(rest).size()));
    return rest;
}

struct Word {
    const char* name;
    const char* reading;
    const char* typed;
};

// Each row typed letter by letter: every beginning accepted, the kana done never going back, the guide
// completing every beginning, and only the whole word complete with all kana done.
TEST(RomajiWords, TypedInSeveralSpellings) {
    const Word rows[] = {
        {"Hepburn", "しんぶん", "shinbunn"},
        {"kunrei", "しんぶん", "sinbun'"},
        {"si, ci", "しかし", "cikasi"},
        {"chi, ti", "ちかてつ", "chikatetu"},
        {"tsu, tu", "つくえ", "tsukue"},
        {"fu, hu", "ふじさん", "huzisann"},
        {"ji, zi", "じかん", "jikann"},
        {"sha, sya", "しゃしょう", "syashou"},
        {"cha, cya, tya", "ちゃちゃちゃ", "chacyatya"},
        {"ja, jya, zya", "じゃじゃじゃ", "jajyazya"},
        {"c for k", "かくこ", "cacuco"},
        {"qa and kwa", "くぁくぉ", "qakwo"},
        {"small kana by x and l", "ぁぃぅぇぉゃゅょゎ", "xalixulexolyaxyulyoxwa"},
        {"ヵ and ヶ", "ヵヶ", "xkalke"},
        {"extended kana", "ふぁてぃでぃうぃヴ", "fathidhiwivu"},
        {"extended kana in parts", "ふぁてぃでぃうぃヴ", "fuxatexidexiuxivu"},
        {"ぢ and づ", "ちぢみ、つづく", "chidimi,tsuduku"},
        {"ゐ and ゑ", "ゐゑ", "wyiwye"},
        {"を", "ほんをよむ", "honnwoyomu"},
        {"katakana with long marks", "コーヒー", "ko-hi-"},
        {"capitals", "トウキョウ", "TOUKYOU"},
        {"a long entry with signs", "あめがふる。きってをかう、コーヒーものむ。",
         "amegafuru.kittewokau,ko-hi-monomu."},
        {"school, doubled", "がっこう", "gakkou"},
        {"school, xtu", "がっこう", "gaxtukou"},
        {"matcha, tch", "まっちゃ", "matcha"},
        {"matcha, cch", "まっちゃ", "maccha"},
        {"matcha, tty", "まっちゃ", "mattya"},
        {"hello, nn", "こんにちは", "konnnichiha"},
        {"hello, n'", "こんにちは", "kon'nitiha"},
        {"party, thi", "パーティー", "pa-thi-"},
        {"party, in parts", "パーティー", "pa-texi-"},
        {"violin", "ヴァイオリン", "vaiorinn"},
        {"whisky", "ウィスキー", "whisuki-"},
        {"reading a book, kunrei", "しゅうかんし", "syuukansi"},
        {"n before っ", "ほんっとう", "honttou"},
    };
    for (const Word& row : rows) {
        const std::string typed = row.typed;
        SCOPED_TRACE(std::string(row.name) + ": " + typed);
        const int kana = romajiKanaCount(row.reading);
        ASSERT_GT(kana, 0);
        int done = 0;
        for (size_t n = 0; n <= typed.size(); ++n) {
            const std::string part = typed.substr(0, n);
            const RomajiProgress p = romajiJudge(row.reading, part.data(), int(n));
            ASSERT_TRUE(p.accepted) << part;
            EXPECT_EQ(p.complete, n == typed.size()) << part;
            EXPECT_GE(p.kanaDone, done) << part;
            done = p.kanaDone;
            const std::string whole = part + guideRest(row.reading, part);
            const RomajiProgress guided = romajiJudge(row.reading, whole.data(), int(whole.size()));
            EXPECT_TRUE(guided.complete) << part << " guided to " << whole;
        }
        EXPECT_EQ(done, kana);
    }
}

struct Guide {
    const char* name;
    const char* reading;
    const char* typed;
    const char* rest;
};

TEST(RomajiWords, TheGuideFollowsTheSpellingChosen) {
    const Guide rows[] = {
        {"Hepburn first", "しんぶん", "", "shinbunn"},
        {"after si, si", "しんぶん", "si", "nbunn"},
        {"after s, shi", "し", "s", "hi"},
        {"a capital is its small letter", "しゃ", "S", "ha"},
        {"a kana in parts goes on in parts", "しゃ", "shi", "xya"},
        {"after ty, tya", "ちゃ", "ty", "a"},
        {"after z, zya", "じゃ", "z", "ya"},
        {"after t, tu", "つ", "t", "su"},
        {"after h, hu", "ふ", "h", "u"},
        {"ん before a consonant: a single n", "かんき", "", "kanki"},
        {"ん before a consonant after n: the consonant", "かんき", "kan", "ki"},
        {"ん before a vowel: nn", "かんい", "", "kanni"},
        {"ん before a vowel after n: the second n", "かんい", "kan", "ni"},
        {"ん before y: nn", "こんや", "", "konnya"},
        {"ん before n: nn", "こんな", "", "konnna"},
        {"ん at the end: nn", "ほん", "hon", "n"},
        {"ん before 。: nn", "ほん。", "", "honn."},
        {"っ: the next consonant doubled", "きって", "", "kitte"},
        {"っ after the doubled letter", "きって", "kit", "te"},
        {"っ before ch: cch", "まっちゃ", "", "maccha"},
        {"っ after t before ch: tch", "まっちゃ", "mat", "cha"},
        {"っ after tt before ch: tty", "まっちゃ", "matt", "ya"},
        {"っ at the end: xtu", "あっ", "", "axtu"},
        {"っ after l: ltu", "あっ", "al", "tu"},
        {"っ before a vowel: xtu", "っあ", "", "xtua"},
        {"っっ: each doubles", "っっか", "", "kkka"},
        {"っ before a small kana: xtu, not xx", "っぁ", "", "xtuxa"},
        {"っ after x before a small kana: xtu", "っぁ", "x", "tuxa"},
        {"っっ at the end: xtu each", "っっ", "", "xtuxtu"},
        {"extended kana", "ヴァイオリン", "", "vaiorinn"},
        {"extended kana after vu", "ヴァイオリン", "vu", "xaiorinn"},
        {"signs", "コーヒー、ください。", "", "ko-hi-,kudasai."},
        {"a refused letter leaves the guide where it was", "か", "kx", "a"},
    };
    for (const Guide& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(guideRest(row.reading, row.typed), row.rest);
    }
}

TEST(RomajiWords, TheGuideStopsAtItsBuffer) {
    char rest[4] = {'?', '?', '?', '?'};
    EXPECT_EQ(romajiGuideRest("しんぶん", "", 0, rest, sizeof rest), 3);
    EXPECT_STREQ(rest, "shi");
    EXPECT_EQ(romajiGuideRest("しんぶん", "", 0, rest, 1), 0);
    EXPECT_STREQ(rest, "");
    EXPECT_EQ(romajiGuideRest("しんぶん", "", 0, rest, 0), 0);
}

struct Letters {
    const char* name;
    const char* reading;
    const char* typed;
    int letters;
};

// What a skip of the kana in hand keeps of the letters typed.
TEST(RomajiWords, TheLettersOfTheKanaDone) {
    const Letters rows[] = {
        {"nothing typed", "かんき", "", 0},
        {"a kana begun", "かんき", "k", 0},
        {"a kana done", "かんき", "ka", 2},
        {"a single n is not ん yet", "かんき", "kan", 2},
        {"the consonant after a single n finishes ん", "かんき", "kank", 4},
        {"nn finishes ん", "かんき", "kann", 4},
        {"a doubled letter finishes っ", "きって", "kit", 3},
        {"in parts, し is done", "しゃ", "shix", 3},
        {"within sh nothing is done", "しゃ", "sh", 0},
        {"of a refused letter, the beginning before it", "かき", "kakx", 2},
        {"the whole entry", "きって", "kitte", 5},
    };
    for (const Letters& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(romajiLettersOfDoneKana(row.reading, row.typed, int(std::string(row.typed).size())), row.letters);
    }
}

// Long entries: every letter of a sentence of over a hundred kana is judged from the start.
TEST(RomajiWords, ALongSentence) {
    std::string reading, typed;
    for (int i = 0; i < 12; ++i) {
        reading += "きょうはてんきがいいので、";
        typed += "kyouhatenkigaiinode,";
    }
    ASSERT_EQ(romajiKanaCount(reading.c_str()), 12 * 13);
    const RomajiProgress p = romajiJudge(reading.c_str(), typed.data(), int(typed.size()));
    EXPECT_TRUE(p.complete);
    EXPECT_EQ(p.kanaDone, 12 * 13);
    EXPECT_EQ(guideRest(reading.c_str(), typed.substr(0, 3)), typed.substr(3));
}

}  // namespace

// The judge and the guide over readings no one wrote by hand: random readings typed by random right
// letters must always be completable and agree with the guide, and arbitrary bytes must be safe.
#include "romaji_kana_text.h"

#include "romaji/romaji.h"
#include "romaji/spelling_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

const char kTypable[] = "abcdefghijklmnopqrstuvwxyz-,.'";

// A reading of a few kana, with ん, っ and the small kana often enough to meet each other.
std::string randomReading(std::mt19937& random) {
    const int frequent[] = {kSyllabicN, kSmallTsu, kanaCodeAt("ゃ"), kanaCodeAt("ぃ"), kanaCodeAt("ち"),
                            kanaCodeAt("う"), kanaCodeAt("な"), kanaCodeAt("や"), kanaCodeAt("ー")};
    std::string reading;
    const int length = 1 + int(random() % 7);
    for (int i = 0; i < length; ++i) {
        const bool common = random() % 2 == 0;
        reading += hiraganaOf(common ? frequent[random() % std::size(frequent)] : int(random() % kKanaCodeCount));
    }
    return reading;
}

std::string guideRest(const std::string& reading, const std::string& typed) {
    char rest[256];
    romajiGuideRest(reading.c_str(), typed.data(), int(typed.size()), rest, sizeof rest);
    return rest;
}

RomajiProgress judge(const std::string& reading, const std::string& typed) {
    return romajiJudge(reading.c_str(), typed.data(), int(typed.size()));
}

// Types each reading to its end by letters chosen at random among those the judge takes, checking at
// every step: the guide's rest completes what was typed and begins with a letter the judge takes; the
// kana done never go back, and the letters of the kana done are the fewest that finish them; a refused
// letter changes nothing.
TEST(RomajiWalks, RandomReadingsTypedByRandomRightLetters) {
    std::mt19937 random(20261221);
    for (int round = 0; round < 3000; ++round) {
        const std::string reading = randomReading(random);
        SCOPED_TRACE(reading);
        ASSERT_TRUE(romajiReadable(reading.c_str()));
        std::string typed;
        int done = 0;
        for (int step = 0;; ++step) {
            ASSERT_LT(step, 100) << typed;
            const RomajiProgress now = judge(reading, typed);
            ASSERT_TRUE(now.accepted) << typed;
            ASSERT_GE(now.kanaDone, done) << typed;
            done = now.kanaDone;
            const int kept = romajiLettersOfDoneKana(reading.c_str(), typed.data(), int(typed.size()));
            EXPECT_EQ(judge(reading, typed.substr(0, kept)).kanaDone, done) << typed;
            if (kept > 0) {
                EXPECT_LT(judge(reading, typed.substr(0, kept - 1)).kanaDone, done) << typed;
            }
            const std::string rest = guideRest(reading, typed);
            const RomajiProgress guided = judge(reading, typed + rest);
            ASSERT_TRUE(guided.complete) << typed << " + " << rest;
            ASSERT_EQ(guided.kanaDone, romajiKanaCount(reading.c_str()));
            if (now.complete) {
                EXPECT_EQ(rest, "") << typed;
                EXPECT_EQ(now.kanaDone, romajiKanaCount(reading.c_str())) << typed;
                break;
            }
            ASSERT_FALSE(rest.empty()) << typed;
            std::string right;
            for (const char* c = kTypable; *c; ++c) {
                const RomajiProgress p = judge(reading, typed + *c);
                if (p.accepted) right += *c;
                else EXPECT_EQ(p.kanaDone, now.kanaDone) << typed << *c;
            }
            ASSERT_NE(right.find(rest[0]), std::string::npos) << typed << ": guide " << rest;
            typed += right[random() % right.size()];
        }
    }
}

// Every two-byte value as the first character of a reading, in a buffer of its exact size so that a
// read past the NUL is caught by the sanitizer build.
TEST(RomajiWalks, ArbitraryBytesAreSafe) {
    const char* typed[] = {"", "a", "nn", "xtu", "k", "-"};
    int readable = 0;
    for (int lead = 1; lead < 256; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            const char pair[] = {char(lead), char(trail), 0};
            const size_t size = std::strlen(pair) + 1;
            auto reading = std::make_unique<char[]>(size);
            std::memcpy(reading.get(), pair, size);
            const bool isKana = kanaCodeAt(pair) != kNoKana;
            ASSERT_EQ(romajiReadable(reading.get()), isKana) << lead << " " << trail;
            readable += isKana;
            EXPECT_EQ(romajiKanaCount(reading.get()), isKana ? 1 : 0);
            for (const char* t : typed) {
                const RomajiProgress p = romajiJudge(reading.get(), t, int(std::strlen(t)));
                char rest[8];
                romajiGuideRest(reading.get(), t, int(std::strlen(t)), rest, sizeof rest);
                if (!isKana) {
                    EXPECT_FALSE(p.complete);
                    EXPECT_STREQ(rest, "");
                }
            }
        }
    }
    EXPECT_EQ(readable, 83 + 86 + 3);  // hiragana, katakana (with ヴ ヵ ヶ), ー 、 。
}

}  // namespace

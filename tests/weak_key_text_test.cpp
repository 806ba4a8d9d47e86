// The weak-key drill's text: each character comes as often as its key's weight says, over 10 000
// draws from a fixed seed, and the kana it draws are the ones their keys type.
#include "program_fixture.h"

#include "drill/drill_state.h"
#include "progress/key_figures.h"
#include "progress/weak_key_text.h"

#include <cmath>
#include <map>
#include <string>

namespace {

constexpr int kDraws = 10000;

KeyFigure& figureOf(char ch) { return keyTotals.keys[drawnKeyIndexOfVk(virtualKeyOf(ch))]; }

std::map<char, int> countsOf(const std::string& text) {
    std::map<char, int> counts;
    for (char ch : text) ++counts[ch];
    return counts;
}

// Within five standard deviations of the count the weights give.
void expectShare(const std::map<char, int>& counts, char ch, double weight, double total) {
    const double p = weight / total;
    const double expected = kDraws * p;
    const double tolerance = 5 * std::sqrt(kDraws * p * (1 - p));
    const auto found = counts.find(ch);
    const int count = found == counts.end() ? 0 : found->second;
    EXPECT_NEAR(count, expected, tolerance) << "character " << int(BYTE(ch));
}

class WeakKeyText : public ProgramTest {
protected:
    std::string draw(bool kana) {
        randomSeed = 12345;
        std::string text(kDraws + 1, '\0');
        makeWeakKeyText(text.data(), kDraws, kana);
        text.resize(kDraws);
        return text;
    }
};

// Letters all practised at 200 ms a stroke without a miss, but for J missed half the time, K
// at 1000 ms (far slower than twice the learner's mean) and F never practised.
TEST_F(WeakKeyText, LettersFollowTheirWeights) {
    start();
    for (char letter : alphabet) figureOf(letter) = {100, 0, 100, 100 * 200};
    figureOf('J') = {100, 50, 50, 50 * 200};
    figureOf('K') = {100, 0, 100, 100 * 1000};
    figureOf('F') = {};
    const std::string text = draw(false);
    const auto counts = countsOf(text);
    const double total = 23 * 10 + 55 + 100 + 100;
    for (char letter : alphabet) {
        const double weight = letter == 'J' ? 55 : letter == 'K' || letter == 'F' ? 100 : 10;
        expectShare(counts, letter, weight, total);
    }
    EXPECT_EQ(counts.size(), 26u) << "only capitals, every one of them";
}

// All 48 keys practised without fault but the J key, never practised: its kana ﾏ weighs ten times
// as much as each of the others.
TEST_F(WeakKeyText, KanaFollowTheirKeysWeights) {
    start();
    for (KeyFigure& key : keyTotals.keys) key = {100, 0, 100, 100 * 200};
    figureOf('j') = {};
    const auto counts = countsOf(draw(true));
    const double total = 47 * 10 + 100;
    for (int row = 0; row < kKeyboardRows; ++row)
        for (DWORD column = 0; column < rowLength[row]; ++column) {
            const char kana = keyboardKana[row][column];
            expectShare(counts, kana, kana == keyboardKana[2][6] ? 100 : 10, total);
        }
    EXPECT_EQ(counts.size(), size_t(kDrawnKeys));
}

// A drawn kana must be typed on the key whose figures weighed it.
TEST_F(WeakKeyText, EachKanaIsTypedOnItsKey) {
    start();
    for (int row = 0; row < kKeyboardRows; ++row)
        for (DWORD column = 0; column < rowLength[row]; ++column)
            EXPECT_EQ(virtualKeyOf(keyboardKana[row][column]), virtualKeyOf(keyboardRows[row][column]))
                << "row " << row << " column " << column;
}

}  // namespace

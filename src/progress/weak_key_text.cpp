// Drawing the weak-key drill's text from the per-key figures.
#include "progress/weak_key_text.h"

#include "drill/drill_state.h"
#include "progress/key_figures.h"
#include "progress/key_weakness.h"

#include <cmath>

namespace {

constexpr int kMaxChoices = kDrawnKeys;

struct Choices {
    char characters[kMaxChoices];
    WORD weights[kMaxChoices];
    int count;
};

void addChoice(Choices& choices, char ch, double learnerMean) {
    const int index = drawnKeyIndexOfVk(virtualKeyOf(ch));
    const double weak = index >= 0 ? weakness(keyTotals.keys[index], learnerMean) : 1;
    choices.characters[choices.count] = ch;
    choices.weights[choices.count] = weightOfWeakness(weak);
    ++choices.count;
}

}  // namespace

int drawWeighted(const WORD* weights, int count) {
    DWORD total = 0;
    for (int i = 0; i < count; ++i) total += weights[i];
    // 15 random bits scaled onto the sum, so that no weight gains from a remainder.
    DWORD pick = DWORD(nextRandom()) * total >> 15;
    for (int i = 0; i < count; ++i) {
        if (pick < weights[i]) return i;
        pick -= weights[i];
    }
    return count - 1;
}

WORD weightOfWeakness(double weakness) { return WORD(10 + std::lround(90 * weakness)); }

void makeWeakKeyText(char* text, int length, bool kana) {
    Choices choices{};
    const double learnerMean = learnerMeanTime(keyTotals);
    if (kana) {
        for (int row = 0; row < kKeyboardRows; ++row)
            for (DWORD column = 0; column < rowLength[row]; ++column)
                addChoice(choices, keyboardKana[row][column], learnerMean);
    } else {
        for (char letter : alphabet) addChoice(choices, letter, learnerMean);
    }
    for (int i = 0; i < length; ++i) text[i] = choices.characters[drawWeighted(choices.weights, choices.count)];
    text[length] = '\0';
}

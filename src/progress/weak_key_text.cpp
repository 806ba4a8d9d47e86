// Drawing the weak-key drill's text from the per-key figures.
#include "progress/weak_key_text.h"

#include "drill/drill_state.h"
#include "progress/key_figures.h"
#include "progress/key_weakness.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxChoices = kDrawnKeys;

struct Choices {
    char characters[kMaxChoices];
    WORD weights[kMaxChoices];
    bool practised[kMaxChoices];  // its key was ever expected
    int count;
};

void addChoice(Choices& choices, char ch, double learnerMean) {
    const int index = drawnKeyIndexOfVk(virtualKeyOf(ch));
    const double weak = index >= 0 ? weakness(keyTotals.keys[index], learnerMean) : 1;
    choices.characters[choices.count] = ch;
    choices.weights[choices.count] = weightOfWeakness(weak);
    choices.practised[choices.count] = index >= 0 && keyTotals.keys[index].expected > 0;
    ++choices.count;
}

Choices choicesOf(bool kana) {
    Choices choices{};
    const double learnerMean = learnerMeanTime(keyTotals);
    if (kana) {
        for (int row = 0; row < kKeyboardRows; ++row)
            for (DWORD column = 0; column < rowLength[row]; ++column)
                addChoice(choices, keyboardKana[row][column], learnerMean);
    } else {
        for (char letter : alphabet) addChoice(choices, letter, learnerMean);
    }
    return choices;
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
    const Choices choices = choicesOf(kana);
    for (int i = 0; i < length; ++i) text[i] = choices.characters[drawWeighted(choices.weights, choices.count)];
    text[length] = '\0';
}

int weakestCharacters(bool kana, char* out, int most) {
    const Choices choices = choicesOf(kana);
    int order[kMaxChoices];
    int count = 0;
    for (int i = 0; i < choices.count; ++i)
        if (choices.practised[i] && choices.weights[i] > weightOfWeakness(0)) order[count++] = i;
    std::stable_sort(order, order + count, [&](int a, int b) { return choices.weights[a] > choices.weights[b]; });
    count = std::min(count, most);
    for (int i = 0; i < count; ++i) out[i] = choices.characters[order[i]];
    return count;
}

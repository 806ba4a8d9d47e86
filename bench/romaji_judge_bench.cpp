// What the romaji judge costs a key: the drill judges the letters typed with the new one and asks the
// guide for the rest, and both walk the letters typed from the start of the entry, so a key costs more
// the further into a long entry it comes. Beside BM_RightKeystroke, the whole keystroke of the other drills.
#include "romaji/romaji.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Entry {
    std::string reading;
    std::string typed;  // one whole spelling of it
};

// A sentence of 150 kana, with ん, っ, combined kana and signs: longer than a lesson's sentences.
Entry sentence() {
    Entry e;
    for (int i = 0; i < 5; ++i) {
        e.reading += "きょうはしんぶんをよんで、きっさてんでコーヒーをのんだ。";
        e.typed += "kyouhashinbunwoyonde,kissatendeko-hi-wononda.";
    }
    return e;
}

// The drill's calls for the key that follows typed's first n letters.
void judgeKey(const Entry& e, int n) {
    const RomajiProgress p = romajiJudge(e.reading.c_str(), e.typed.data(), n + 1);
    char rest[1024];
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(romajiGuideRest(e.reading.c_str(), e.typed.data(), n + 1, rest, sizeof rest));
}

// Every key of the entry in turn: the mean cost of a key over the whole entry.
void typeThrough(benchmark::State& state, const Entry& e) {
    const int keys = int(e.typed.size());
    int n = 0;
    for (auto _ : state) {
        judgeKey(e, n);
        if (++n == keys) n = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RomajiKeyOfAWord(benchmark::State& state) { typeThrough(state, {"がっこう", "gakkou"}); }
BENCHMARK(BM_RomajiKeyOfAWord);

void BM_RomajiKeyOfASentence(benchmark::State& state) { typeThrough(state, sentence()); }
BENCHMARK(BM_RomajiKeyOfASentence);

// The dearest key: the last of the sentence.
void BM_RomajiLastKeyOfASentence(benchmark::State& state) {
    const Entry e = sentence();
    for (auto _ : state) judgeKey(e, int(e.typed.size()) - 1);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RomajiLastKeyOfASentence);

}  // namespace

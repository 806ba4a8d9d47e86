// The judge follows every spelling still open for the letters typed, as a small set of states walked
// letter by letter from the start of the reading: no state is kept between calls, and a key costs one
// walk over the letters typed so far (a few states each).
#include "romaji/romaji.h"

#include "romaji/spelling_table.h"

namespace {

// What the letters after a context rule must be.
enum class Need : unsigned char {
    Anything,
    Letter,           // っ typed as a doubled consonant: the next kana's spelling begins with it
    Ch,               // っ typed as t before ch (matcha)
    ConsonantAfterN,  // ん typed as a single n
};

struct State {
    int kana;                 // the kana before it are behind this state
    const char* spelling;     // the word being typed, or null between kana
    unsigned char kanaCount;  // kana the word spells
    unsigned char typed;      // its letters typed so far
    Need need;                // between kana: what the next letters must be
    char letter;              // the letter Need::Letter asks for
    bool operator==(const State&) const = default;
};

State between(int kana, Need need = Need::Anything, char letter = 0) { return {kana, nullptr, 0, 0, need, letter}; }

// Far more states than a walk holds at once (at most four over 200,000 random walks of random readings).
constexpr int kMaxStates = 32;

struct States {
    State items[kMaxStates];
    int count = 0;
    void add(const State& s) {
        for (int i = 0; i < count; ++i)
            if (items[i] == s) return;
        if (count < kMaxStates) items[count++] = s;
    }
};

bool wordEnds(char c) { return c == ' ' || c == '\0'; }
const char* nextWord(const char* word) {
    while (!wordEnds(*word)) ++word;
    return *word ? word + 1 : nullptr;
}
int wordLength(const char* word) {
    int n = 0;
    while (!wordEnds(word[n])) ++n;
    return n;
}

// Sets of small letters as bits, a for bit 0: asked at every kana boundary of every walk.
constexpr unsigned letterSet(const char* letters) {
    unsigned set = 0;
    for (; *letters; ++letters) set |= 1u << (*letters - 'a');
    return set;
}
bool inSet(char c, unsigned set) { return c >= 'a' && c <= 'z' && (set >> (c - 'a') & 1u); }
// The letters an input method doubles into っ: every consonant but n.
constexpr unsigned kDoubled = letterSet("bcdfghjklmpqrstvwxyz");
// A single n for ん before a consonant other than n and y.
constexpr unsigned kAfterSingleN = letterSet("bcdfghjklmpqrstvwxz");
bool doublesIntoSmallTsu(char c) { return inSet(c, kDoubled); }
// The guide doubles a consonant, but shows xtu before the x or l of a small kana (or of xtu).
constexpr unsigned kGuideDoubled = kDoubled & ~letterSet("xl");
bool guideDoubles(char c) { return inSet(c, kGuideDoubled); }
// What may follow a single n for ん: such a consonant, or a sign that ends the n.
bool followsSingleN(char c) { return inSet(c, kAfterSingleN) || c == '-' || c == ',' || c == '.'; }
// The guide shows a single n only before a consonant.
bool guideFollowsSingleN(char c) { return inSet(c, kAfterSingleN); }

char smallLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

struct Reading {
    const char* text;
    // Only called at kana a state has reached, so every character before is two bytes.
    int kanaAt(int k) const { return kanaCodeAt(text + k * kKanaBytes); }
    bool endsAt(int k) const { return text[k * kKanaBytes] == '\0'; }
    bool entryFits(const SpellingEntry& e, int k) const { return e.second == kNoKana || kanaAt(k + 1) == e.second; }

    // The first word of the first entry that fits at k (an ordinary kana: not ん or っ).
    const char* plainDefault(int k) const {
        const SpellingRange range = spellingsBeginningWith(kanaAt(k));
        for (const SpellingEntry* e = range.begin; e != range.end; ++e)
            if (entryFits(*e, k)) return e->spellings;
        return nullptr;
    }

    // The first letter of the guide's spelling from k on, or 0 at the end or an unreadable character.
    char defaultFirstLetter(int k) const {
        int next = k;
        while (kanaAt(next) == kSmallTsu) ++next;  // a run of っ doubles what follows it, or is xtu
        char first = 0;
        const int kana = kanaAt(next);
        if (kana == kSyllabicN) first = 'n';
        else if (const char* word = kana == kNoKana ? nullptr : plainDefault(next)) first = word[0];
        if (next == k) return first;
        return guideDoubles(first) ? first : 'x';
    }
    bool defaultBeginsCh(int k) const {
        const int kana = kanaAt(k);
        if (kana == kNoKana || kana == kSmallTsu || kana == kSyllabicN) return false;
        const char* word = plainDefault(k);
        return word && word[0] == 'c' && word[1] == 'h';
    }

    // Some word of an entry that fits at k passes the test.
    template <class Test>
    bool someWordAt(int k, Test test) const {
        const SpellingRange range = spellingsBeginningWith(kanaAt(k));
        for (const SpellingEntry* e = range.begin; e != range.end; ++e)
            if (entryFits(*e, k))
                for (const char* w = e->spellings; w; w = nextWord(w))
                    if (test(w)) return true;
        return false;
    }
    bool hasCh(int k) const { return someWordAt(k, [](const char* w) { return w[0] == 'c' && w[1] == 'h'; }); }
    bool singleNFits(int k) const {
        return !endsAt(k) && someWordAt(k, [](const char* w) { return followsSingleN(w[0]); });
    }

    // Some spelling of the reading from k on begins with the letter.
    bool canBeginWith(int k, char letter) const {
        for (;; ++k) {
            const int kana = kanaAt(k);
            if (kana == kNoKana) return false;
            if (kana == kSyllabicN && letter == 'n') return true;
            if (someWordAt(k, [letter](const char* w) { return w[0] == letter; })) return true;
            if (kana != kSmallTsu) return false;
            if (letter == 't' && hasCh(k + 1)) return true;
            if (!doublesIntoSmallTsu(letter)) return false;
        }
    }
};

// Adds the states after the letter typed between kana at k; chOnly keeps only words beginning with ch.
void addFixedWords(const Reading& r, int k, char letter, bool chOnly, States& out) {
    const SpellingRange range = spellingsBeginningWith(r.kanaAt(k));
    for (const SpellingEntry* e = range.begin; e != range.end; ++e) {
        if (!r.entryFits(*e, k)) continue;
        const auto count = static_cast<unsigned char>(e->kanaCount());
        for (const char* w = e->spellings; w; w = nextWord(w)) {
            if (w[0] != letter || (chOnly && w[1] != 'h')) continue;
            if (wordEnds(w[1])) out.add(between(k + count));
            else out.add({k, w, count, 1, Need::Anything, 0});
        }
    }
}

// The context rules come before the table's words when they give what the guide would show.
void addAfterLetter(const Reading& r, int k, char letter, bool chOnly, States& out) {
    const int kana = r.kanaAt(k);
    if (kana == kNoKana) return;
    if (chOnly) {
        addFixedWords(r, k, letter, true, out);
        return;
    }
    if (kana == kSyllabicN && letter == 'n' && r.singleNFits(k + 1)) {
        const bool guided = guideFollowsSingleN(r.defaultFirstLetter(k + 1));
        if (guided) out.add(between(k + 1, Need::ConsonantAfterN));
        addFixedWords(r, k, letter, false, out);
        if (!guided) out.add(between(k + 1, Need::ConsonantAfterN));
        return;
    }
    if (kana != kSmallTsu) {
        addFixedWords(r, k, letter, false, out);
        return;
    }
    const bool doubled = doublesIntoSmallTsu(letter) && r.canBeginWith(k + 1, letter);
    const bool beforeCh = letter == 't' && r.hasCh(k + 1);
    const bool doubledFirst = guideDoubles(letter) && r.defaultFirstLetter(k + 1) == letter;
    if (beforeCh && r.defaultBeginsCh(k + 1)) out.add(between(k + 1, Need::Ch));
    if (doubled && doubledFirst) out.add(between(k + 1, Need::Letter, letter));
    addFixedWords(r, k, letter, false, out);
    if (doubled && !doubledFirst) out.add(between(k + 1, Need::Letter, letter));
    if (beforeCh && !r.defaultBeginsCh(k + 1)) out.add(between(k + 1, Need::Ch));
}

void step(const Reading& r, const State& s, char letter, States& out) {
    if (s.spelling) {
        if (s.spelling[s.typed] != letter) return;
        const int typed = s.typed + 1;
        if (wordEnds(s.spelling[typed])) out.add(between(s.kana + s.kanaCount));
        else out.add({s.kana, s.spelling, s.kanaCount, static_cast<unsigned char>(typed), Need::Anything, 0});
        return;
    }
    switch (s.need) {
    case Need::Anything: addAfterLetter(r, s.kana, letter, false, out); break;
    case Need::Letter:
        if (letter == s.letter) addAfterLetter(r, s.kana, letter, false, out);
        break;
    case Need::Ch:
        if (letter == 'c') addAfterLetter(r, s.kana, letter, true, out);
        break;
    case Need::ConsonantAfterN:
        if (followsSingleN(letter)) addAfterLetter(r, s.kana, letter, false, out);
        break;
    }
}

int kanaBehind(const States& states) {
    int done = states.items[0].kana;
    for (int i = 1; i < states.count; ++i)
        if (states.items[i].kana < done) done = states.items[i].kana;
    return done;
}

// A walk of typed from the start of the reading, between two sets of states.
struct Walk {
    States sets[2];
    const States* states;  // those after typed's longest accepted beginning
    bool accepted;         // that beginning is all of typed
    int kanaDone;
    int lettersOfDoneKana;  // the fewest letters that finish kanaDone kana
};

void walk(const Reading& r, const char* typed, int typedLength, Walk& w) {
    States* now = &w.sets[0];
    States* next = &w.sets[1];
    now->count = 0;
    now->add(between(0));
    w.accepted = true;
    w.kanaDone = 0;
    w.lettersOfDoneKana = 0;
    for (int i = 0; i < typedLength; ++i) {
        const char letter = smallLetter(typed[i]);
        next->count = 0;
        for (int s = 0; s < now->count; ++s) step(r, now->items[s], letter, *next);
        if (next->count == 0) {
            w.accepted = false;
            break;
        }
        States* const before = now;
        now = next;
        next = before;
        const int done = kanaBehind(*now);  // never fewer than before
        if (done > w.kanaDone) {
            w.kanaDone = done;
            w.lettersOfDoneKana = i + 1;
        }
    }
    w.states = now;
}

// The guide's word at k under what the letters before ask of it; the kana it spells and what it asks
// of the next.
struct GuideWord {
    const char* letters;
    int length;
    int kanaCount;
    Need need;
    char letter;
};

GuideWord firstFixedWord(const Reading& r, int k, bool (*fits)(const char*, char), char letter) {
    const SpellingRange range = spellingsBeginningWith(r.kanaAt(k));
    for (const SpellingEntry* e = range.begin; e != range.end; ++e)
        if (r.entryFits(*e, k))
            for (const char* w = e->spellings; w; w = nextWord(w))
                if (fits(w, letter)) return {w, wordLength(w), e->kanaCount(), Need::Anything, 0};
    return {nullptr, 0, 0, Need::Anything, 0};
}

// Doubling letters for っ live in this table, one letter each.
const char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
const char* letterText(char c) { return &kLetters[c - 'a']; }

GuideWord guideWord(const Reading& r, int k, Need need, char letter) {
    const int kana = r.kanaAt(k);
    if (need == Need::ConsonantAfterN && !followsSingleN(r.defaultFirstLetter(k))) {
        return firstFixedWord(r, k, [](const char* w, char) { return followsSingleN(w[0]); }, 0);
    }
    if (need == Need::Ch) return firstFixedWord(r, k, [](const char* w, char) { return w[0] == 'c' && w[1] == 'h'; }, 0);
    if (need == Need::Letter) {
        if (kana == kSmallTsu && r.canBeginWith(k + 1, letter) && doublesIntoSmallTsu(letter))
            return {letterText(letter), 1, 1, Need::Letter, letter};
        if (kana == kSmallTsu && letter == 't' && r.hasCh(k + 1)) return {letterText('t'), 1, 1, Need::Ch, 0};
        return firstFixedWord(r, k, [](const char* w, char l) { return w[0] == l; }, letter);
    }
    if (kana == kSyllabicN) {
        if (!r.endsAt(k + 1) && guideFollowsSingleN(r.defaultFirstLetter(k + 1)))
            return {letterText('n'), 1, 1, Need::ConsonantAfterN, 0};
        return {"nn", 2, 1, Need::Anything, 0};
    }
    if (kana == kSmallTsu) {
        const char first = r.defaultFirstLetter(k + 1);
        if (guideDoubles(first)) return {letterText(first), 1, 1, Need::Letter, first};
        return {"xtu", 3, 1, Need::Anything, 0};
    }
    return firstFixedWord(r, k, [](const char*, char) { return true; }, 0);
}

}  // namespace

bool romajiReadable(const char* reading) {
    if (!reading || !*reading) return false;
    for (const char* c = reading; *c; c += kKanaBytes)
        if (kanaCodeAt(c) == kNoKana) return false;
    return true;
}

int romajiKanaCount(const char* reading) {
    int count = 0;
    for (const char* c = reading; c && kanaCodeAt(c) != kNoKana; c += kKanaBytes) ++count;
    return count;
}

RomajiProgress romajiJudge(const char* reading, const char* typed, int typedLength) {
    const Reading r{reading ? reading : ""};
    Walk w;
    walk(r, typed, typedLength, w);
    bool complete = false;
    for (int i = 0; w.accepted && i < w.states->count; ++i) {
        const State& s = w.states->items[i];
        if (!s.spelling && s.need == Need::Anything && r.endsAt(s.kana)) complete = true;
    }
    return {w.accepted, complete, w.kanaDone};
}

int romajiLettersOfDoneKana(const char* reading, const char* typed, int typedLength) {
    Walk w;
    walk(Reading{reading ? reading : ""}, typed, typedLength, w);
    return w.lettersOfDoneKana;
}

int romajiGuideRest(const char* reading, const char* typed, int typedLength, char* rest, int size) {
    if (!rest || size <= 0) return 0;
    const Reading r{reading ? reading : ""};
    Walk w;
    walk(r, typed, typedLength, w);
    const State& s = w.states->items[0];  // the most common of the spellings typed
    int length = 0;
    auto put = [&](const char* letters, int n) {
        for (int i = 0; i < n && length < size - 1; ++i) rest[length++] = letters[i];
    };
    int k = s.kana;
    Need need = s.need;
    char letter = s.letter;
    if (s.spelling) {
        put(s.spelling + s.typed, wordLength(s.spelling + s.typed));
        k += s.kanaCount;
        need = Need::Anything;
    }
    while (length < size - 1 && !r.endsAt(k) && r.kanaAt(k) != kNoKana) {
        const GuideWord word = guideWord(r, k, need, letter);
        if (!word.letters) break;
        put(word.letters, word.length);
        k += word.kanaCount;
        need = word.need;
        letter = word.letter;
    }
    rest[length] = '\0';
    return length;
}

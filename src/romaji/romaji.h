// Judging romaji typed for a kana reading: pure functions of the reading and the letters typed so far;
// no window, no state.
//
// A reading is NUL-terminated Shift-JIS (CP932) text: hiragana, full-width katakana (judged as their
// hiragana, ヴ as vu), the long mark ー, 、 and 。. Letters typed are ASCII as WM_CHAR gives them: letters
// (capitals count as their small letters), '-', ',', '.', '\''.
//
// The spellings are those the common Japanese input methods take (see spelling_table.cpp), with two rules
// that look at the next kana: ん is nn, n' or xn anywhere, and a single n where the next kana's letters
// begin with a consonant other than n and y (or with - , .); っ is xtu, ltu, xtsu or ltsu anywhere, and
// the next kana's first consonant doubled (not n), or t before ch.
//
// Counting: every character of the reading counts one, so しゃ is two kana and ー one. A kana is done
// when every spelling still open for the letters typed has finished it: し of しゃ is done after "shi"
// (on its way to shixya) but not after "sh"; a single n for ん is done once the next consonant confirms
// it (after "kan" for かんき the ん is not yet done, after "kank" it is); a doubled consonant finishes
// its っ at once (after "kit" for きって two kana are done).
#pragma once

// Every character of the reading has a spelling (an empty reading has none to type). Each character of
// a readable reading is two bytes and counts one kana.
bool romajiReadable(const char* reading);
// The kana of the reading, as kanaDone counts them (up to the first character without a spelling).
int romajiKanaCount(const char* reading);

struct RomajiProgress {
    bool accepted;  // typed begins some spelling of the whole reading
    bool complete;  // typed is a whole spelling of the reading
    int kanaDone;   // kana of the reading that typed has finished (the counter and progress bar);
                    // when typed is refused, those of its longest accepted beginning
};
RomajiProgress romajiJudge(const char* reading, const char* typed, int typedLength);
// The fewest of the letters typed that finish as many kana as all of them (of typed's longest accepted
// beginning): the letters after them belong to the kana in hand. One walk, as romajiJudge.
int romajiLettersOfDoneKana(const char* reading, const char* typed, int typedLength);

// The rest of the spelling the guide shows after typed (of a refused typed, after its longest accepted
// beginning): it follows typed's own choices (after "si" the rest of "si", not "shi"), otherwise the most
// common spelling; it stops before a character without a spelling. Writes at most size-1 letters and a
// NUL; returns the length.
//
// Each call walks typed from the start of the reading, so it costs in proportion to typedLength.
int romajiGuideRest(const char* reading, const char* typed, int typedLength, char* rest, int size);

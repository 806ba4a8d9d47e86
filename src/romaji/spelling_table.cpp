// The spelling table: what Microsoft IME, Mozc and Anthy turn into each kana, written once. A row is a
// kana or a combined pair and its spellings, the most common first (the guide shows the first).
#include "romaji/spelling_table.h"

#include <array>
#include <cstddef>

namespace {

struct SpellingRow {
    const char* kana;
    const char* spellings;
};

constexpr SpellingRow kRows[] = {
    {"あ", "a"}, {"い", "i yi"}, {"う", "u wu whu"}, {"え", "e"}, {"お", "o"},
    {"ぁ", "xa la"}, {"ぃ", "xi li xyi lyi"}, {"ぅ", "xu lu"}, {"ぇ", "xe le xye lye"}, {"ぉ", "xo lo"},
    {"いぇ", "ye"}, {"うぁ", "wha"}, {"うぃ", "wi whi"}, {"うぇ", "we whe"}, {"うぉ", "who"},

    {"か", "ka ca"}, {"き", "ki"}, {"く", "ku cu qu"}, {"け", "ke"}, {"こ", "ko co"},
    {"ヵ", "xka lka"}, {"ヶ", "xke lke"},
    {"きゃ", "kya"}, {"きぃ", "kyi"}, {"きゅ", "kyu"}, {"きぇ", "kye"}, {"きょ", "kyo"},
    {"くぁ", "qa kwa qwa"}, {"くぃ", "qi kwi qwi qyi"}, {"くぅ", "qwu kwu"}, {"くぇ", "qe kwe qwe qye"},
    {"くぉ", "qo kwo qwo"}, {"くゃ", "qya"}, {"くゅ", "qyu"}, {"くょ", "qyo"},
    {"が", "ga"}, {"ぎ", "gi"}, {"ぐ", "gu"}, {"げ", "ge"}, {"ご", "go"},
    {"ぎゃ", "gya"}, {"ぎぃ", "gyi"}, {"ぎゅ", "gyu"}, {"ぎぇ", "gye"}, {"ぎょ", "gyo"},
    {"ぐぁ", "gwa"}, {"ぐぃ", "gwi"}, {"ぐぅ", "gwu"}, {"ぐぇ", "gwe"}, {"ぐぉ", "gwo"},

    {"さ", "sa"}, {"し", "shi si ci"}, {"す", "su"}, {"せ", "se ce"}, {"そ", "so"},
    {"しゃ", "sha sya"}, {"しぃ", "syi"}, {"しゅ", "shu syu"}, {"しぇ", "she sye"}, {"しょ", "sho syo"},
    {"すぁ", "swa"}, {"すぃ", "swi"}, {"すぅ", "swu"}, {"すぇ", "swe"}, {"すぉ", "swo"},
    {"ざ", "za"}, {"じ", "ji zi"}, {"ず", "zu"}, {"ぜ", "ze"}, {"ぞ", "zo"},
    {"ずぁ", "zwa"}, {"ずぃ", "zwi"}, {"ずぅ", "zwu"}, {"ずぇ", "zwe"}, {"ずぉ", "zwo"},
    {"じゃ", "ja jya zya"}, {"じぃ", "jyi zyi"}, {"じゅ", "ju jyu zyu"}, {"じぇ", "je jye zye"},
    {"じょ", "jo jyo zyo"},

    {"た", "ta"}, {"ち", "chi ti"}, {"つ", "tsu tu"}, {"て", "te"}, {"と", "to"},
    {"っ", "xtu ltu xtsu ltsu"},
    {"ちゃ", "cha cya tya"}, {"ちぃ", "cyi tyi"}, {"ちゅ", "chu cyu tyu"}, {"ちぇ", "che cye tye"},
    {"ちょ", "cho cyo tyo"},
    {"つぁ", "tsa"}, {"つぃ", "tsi"}, {"つぇ", "tse"}, {"つぉ", "tso"},
    {"てゃ", "tha"}, {"てぃ", "thi t'i"}, {"てゅ", "thu t'yu"}, {"てぇ", "the"}, {"てょ", "tho"},
    {"とぁ", "twa"}, {"とぃ", "twi"}, {"とぅ", "twu t'u"}, {"とぇ", "twe"}, {"とぉ", "two"},
    {"だ", "da"}, {"ぢ", "di"}, {"づ", "du"}, {"で", "de"}, {"ど", "do"},
    {"ぢゃ", "dya"}, {"ぢぃ", "dyi"}, {"ぢゅ", "dyu"}, {"ぢぇ", "dye"}, {"ぢょ", "dyo"},
    {"でゃ", "dha"}, {"でぃ", "dhi d'i"}, {"でゅ", "dhu d'yu"}, {"でぇ", "dhe"}, {"でょ", "dho"},
    {"どぁ", "dwa"}, {"どぃ", "dwi"}, {"どぅ", "dwu d'u"}, {"どぇ", "dwe"}, {"どぉ", "dwo"},

    {"な", "na"}, {"に", "ni"}, {"ぬ", "nu"}, {"ね", "ne"}, {"の", "no"},
    {"にゃ", "nya"}, {"にぃ", "nyi"}, {"にゅ", "nyu"}, {"にぇ", "nye"}, {"にょ", "nyo"},

    {"は", "ha"}, {"ひ", "hi"}, {"ふ", "fu hu"}, {"へ", "he"}, {"ほ", "ho"},
    {"ひゃ", "hya"}, {"ひぃ", "hyi"}, {"ひゅ", "hyu"}, {"ひぇ", "hye"}, {"ひょ", "hyo"},
    {"ふぁ", "fa fwa hwa"}, {"ふぃ", "fi fwi fyi hwi"}, {"ふぅ", "fwu"}, {"ふぇ", "fe fwe fye hwe"},
    {"ふぉ", "fo fwo hwo"}, {"ふゃ", "fya"}, {"ふゅ", "fyu hwyu"}, {"ふょ", "fyo"},
    {"ば", "ba"}, {"び", "bi"}, {"ぶ", "bu"}, {"べ", "be"}, {"ぼ", "bo"},
    {"びゃ", "bya"}, {"びぃ", "byi"}, {"びゅ", "byu"}, {"びぇ", "bye"}, {"びょ", "byo"},
    {"ぱ", "pa"}, {"ぴ", "pi"}, {"ぷ", "pu"}, {"ぺ", "pe"}, {"ぽ", "po"},
    {"ぴゃ", "pya"}, {"ぴぃ", "pyi"}, {"ぴゅ", "pyu"}, {"ぴぇ", "pye"}, {"ぴょ", "pyo"},

    {"ま", "ma"}, {"み", "mi"}, {"む", "mu"}, {"め", "me"}, {"も", "mo"},
    {"みゃ", "mya"}, {"みぃ", "myi"}, {"みゅ", "myu"}, {"みぇ", "mye"}, {"みょ", "myo"},

    {"や", "ya"}, {"ゆ", "yu"}, {"よ", "yo"}, {"ゃ", "xya lya"}, {"ゅ", "xyu lyu"}, {"ょ", "xyo lyo"},

    {"ら", "ra"}, {"り", "ri"}, {"る", "ru"}, {"れ", "re"}, {"ろ", "ro"},
    {"りゃ", "rya"}, {"りぃ", "ryi"}, {"りゅ", "ryu"}, {"りぇ", "rye"}, {"りょ", "ryo"},

    {"わ", "wa"}, {"ゐ", "wyi"}, {"ゑ", "wye"}, {"を", "wo"}, {"ゎ", "xwa lwa"},
    {"ん", "nn n' xn"},

    {"ヴ", "vu"}, {"ヴぁ", "va"}, {"ヴぃ", "vi vyi"}, {"ヴぇ", "ve vye"}, {"ヴぉ", "vo"},
    {"ヴゃ", "vya"}, {"ヴゅ", "vyu"}, {"ヴょ", "vyo"},

    {"ー", "-"}, {"、", ","}, {"。", "."},
};
constexpr int kRowCount = static_cast<int>(std::size(kRows));

static_assert(kanaCodeAt("っ") == kSmallTsu && kanaCodeAt("ん") == kSyllabicN);
static_assert(kanaCodeAt("ァ") == kanaCodeAt("ぁ") && kanaCodeAt("ミ") == kanaCodeAt("み") &&
              kanaCodeAt("ム") == kanaCodeAt("む") && kanaCodeAt("ン") == kSyllabicN);
static_assert(kanaCodeAt("。") == kKanaCodeCount - 1);

// The rows as entries ordered by their first kana, each kana's pairs before the kana alone, the table's
// order kept otherwise: the judge and the guide try them in that order.
constexpr std::array<SpellingEntry, kRowCount> kEntries = [] {
    std::array<SpellingEntry, kRowCount> entries{};
    for (int i = 0; i < kRowCount; ++i) {
        const char* kana = kRows[i].kana;
        const int second = kanaCodeAt(kana + kKanaBytes);
        entries[i] = {static_cast<signed char>(kanaCodeAt(kana)), static_cast<signed char>(second),
                      kRows[i].spellings};
    }
    auto before = [](const SpellingEntry& a, const SpellingEntry& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second != kNoKana && b.second == kNoKana;
    };
    for (int i = 1; i < kRowCount; ++i)  // insertion sort: stable, and fine at compile time
        for (int j = i; j > 0 && before(entries[j], entries[j - 1]); --j) {
            const SpellingEntry moved = entries[j];
            entries[j] = entries[j - 1];
            entries[j - 1] = moved;
        }
    return entries;
}();

// Where each kana's entries begin in kEntries; the last element is the end.
constexpr std::array<int, kKanaCodeCount + 1> kFirstEntry = [] {
    std::array<int, kKanaCodeCount + 1> first{};
    int e = 0;
    for (int kana = 0; kana <= kKanaCodeCount; ++kana) {
        while (e < kRowCount && kEntries[e].first < kana) ++e;
        first[kana] = e;
    }
    return first;
}();

constexpr bool everyKanaHasOwnSpelling() {
    for (int kana = 0; kana < kKanaCodeCount; ++kana) {
        const int end = kFirstEntry[kana + 1];
        if (end == kFirstEntry[kana] || kEntries[end - 1].second != kNoKana) return false;
    }
    for (const SpellingRow& row : kRows)  // a row of one or two reading characters, nothing else
        if (kanaCodeAt(row.kana) == kNoKana ||
            (row.kana[kKanaBytes] && (kanaCodeAt(row.kana + kKanaBytes) == kNoKana || row.kana[2 * kKanaBytes])))
            return false;
    return true;
}
static_assert(everyKanaHasOwnSpelling());

}  // namespace

SpellingRange spellingsBeginningWith(int kana) {
    if (kana < 0 || kana >= kKanaCodeCount) return {nullptr, nullptr};
    return {kEntries.data() + kFirstEntry[kana], kEntries.data() + kFirstEntry[kana + 1]};
}

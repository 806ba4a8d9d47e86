# The romaji lesson of the end-to-end tests and the keys that type it, shared by the Linux and the
# Wine script. Sourced after the script's own fail; needs iconv.

# ROMA1: っ, a combined kana, the long mark, ん before a consonant, before a vowel and before y;
# ROMA2 takes the one wrong letter.
romaji_settings() {
  printf '[Tavi]\r\nROMA1=切手:きって/写真:しゃしん/コーヒー/勉強:べんきょう/本屋:ほんや/原因:げんいん\r\nROMA2=傘:かさ\r\n' |
    iconv -f UTF-8 -t CP932
}

# xdotool key names, one letter each: "-" is minus, "'" is Shift+7 on the JIS keyboard.
# Hepburn, with n' before y and before a vowel.
romaji_hepburn=(k i t t e  s h a s h i n n  k o minus h i minus  b e n k y o u  h o n shift+7 y a
  g e n shift+7 i n n)
# Kunrei, with nn, xtu and split kana (si + xya, ki + xyo).
romaji_kunrei=(k i x t u t e  s i x y a s i n n  k o minus h i minus  b e n n k i x y o u  h o n n y a
  g e n n i n n)
# かさ with Q struck after the first right key: one miss.
romaji_with_miss=(k q a s a)

# check_romaji_history FILE: the three runs' lines, the two spellings with no miss and the lesson with
# one, each with as many keys as were struck right.
check_romaji_history() {
  local tab=$'\t' history
  mapfile -t history <"$1"
  [ "${#history[@]}" -eq 3 ] || fail "TAVI.HIS holds ${#history[@]} lines, expected 3: $(cat -A "$1")"
  expect_line() {  # line code keys misses
    [[ ${history[$1]} =~ ${tab}$2${tab}$3${tab}0${tab}$4${tab}[0-9]+${tab}[0-9]+$'\r'$ ]] ||
      fail "line $(($1 + 1)) is not $2 with $3 keys and $4 misses: ${history[$1]}"
  }
  expect_line 0 R1 "${#romaji_hepburn[@]}" 0
  expect_line 1 R1 "${#romaji_kunrei[@]}" 0
  expect_line 2 R2 $((${#romaji_with_miss[@]} - 1)) 1
}

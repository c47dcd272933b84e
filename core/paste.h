// Pasting a number: clipboard text turned into the key labels that type it,
// and the paste itself, which never merges with a number being typed.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/calc_state.h"
#include "core/keys.h"

namespace tavlo {

// The longest text (in bytes, after trimming) that a paste looks at. No
// display text is longer than about 50 characters; anything longer is
// rejected before a single label is built from it.
inline constexpr std::size_t kMaxPasteLength = 256;

// `text` without the white space at its ends, as a paste reads it (spaces,
// tabs, line ends, no-break, thin and other Unicode spaces, the zero-width
// space and the byte-order mark). Example: " 1,234\n" -> "1,234".
std::string_view trimmed(std::string_view text);

// The key labels that, pressed one by one with no entry in progress, type the
// number in UTF-8 `text`; none when the text is not a number the entry can
// hold. Every character of the text is accounted for: nothing is dropped.
//
// Accepted, after surrounding white space of any kind is trimmed (ASCII
// spaces, tabs and line ends, no-break, thin and other Unicode spaces, and
// the invisible zero-width space and byte-order mark):
//   an optional sign "+", "-" or "−" (U+2212);
//   an integer part: plain digits, or 1 to 3 digits followed by groups of a
//   "," and exactly three digits (thousands separators, as the stack display
//   writes them);
//   optionally "." and further plain digits (at least one digit in all; a
//   leading "." is accepted, since typing "." first gives "0." anyway);
//   optionally "e" or "E", an optional sign ("+", "-" or "−") and 1 to 3
//   digits (the entry holds at most three exponent digits).
// Anything else gives none: "", words ("Error", "Infinity"), "3,14", "1,2",
// "1.234,56", "1e,5", "1e", "1.2.3", ".", "1e0005", inner spaces, and every
// text longer than kMaxPasteLength after trimming.
//
// The labels: each digit as "0".."9" and the point as "."; a negative
// mantissa adds "+/-" after its digits; an exponent adds "EXP", then "+/-"
// when it is negative (in exponent mode "+/-" toggles the exponent's sign),
// then its digits. "+" signs type nothing. Leading zeros are typed as given;
// the entry replaces a lone "0" by the next digit, which keeps the value
// ("007" types as 7). The returned views point to static storage.
//
// Examples: "1,234.5" -> 1 2 3 4 . 5;  "-2.5e-3" -> 2 . 5 +/- EXP +/- 3;
// " 1e+21\n" -> 1 EXP 2 1;  "+5" -> 5;  "−5" -> 5 +/-;  "3,14" -> none.
std::optional<std::vector<std::string_view>> pasteLabels(std::string_view text);

// Pastes UTF-8 `text` into `s` as one action. When pasteLabels rejects the
// text nothing changes and the result is false. Otherwise a number being
// typed is first ended by "ENTER" (it stays on the stack), then the
// pasted number is typed as a new entry, key by key through _onButton; like
// any typed digit, this ends store and memory-clear mode. Returns true.
// Examples: entry "7", paste "3" -> stack [7], entry "3";
// idle, paste "3,14" -> false, nothing changed.
bool pasteNumber(CalcState& s, std::string_view text);

}  // namespace tavlo

// Pasting a number: clipboard text turned into the key labels that type it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

// The key labels that, pressed one by one with no entry in progress, type the
// number in `text`; none when the text is not a number the entry can hold.
//
// Accepted text, after surrounding spaces, tabs, CRs and LFs are trimmed and
// every "," is removed (grouping commas, as the stack display writes them):
//   optional "-", then digits with an optional "." and further digits (at
//   least one digit in all; a leading "." is accepted, since typing "." first
//   gives "0." anyway), then optionally "e" or "E", an optional "+" or "-",
//   and 1 to 3 digits (the entry holds at most three exponent digits).
// Anything else gives none: "", words ("Error", "Infinity", "-Infinity"),
// "+5", "1e", "1e+", "1.2.3", ".", "1e0005", inner spaces.
//
// The labels: each digit as "0".."9" and the point as "."; a negative
// mantissa adds "+/-" after its digits; an exponent adds "EXP", then "+/-"
// when it is negative (in exponent mode "+/-" toggles the exponent's sign),
// then its digits. A "+" exponent sign types nothing. Leading zeros are typed
// as given; the entry replaces a lone "0" by the next digit, which keeps the
// value ("007" types as 7). The returned views point to static storage.
//
// Examples: "1,234.5" -> 1 2 3 4 . 5;  "-2.5e-3" -> 2 . 5 +/- EXP +/- 3;
// " 1e+21\n" -> 1 EXP 2 1;  ".5" -> . 5;  "Error" -> none;  "1e1000" -> none.
std::optional<std::vector<std::string_view>> pasteLabels(std::string_view text);

}  // namespace tavlo

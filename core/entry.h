// Number entry: the keys that build up the typed number, and its conversion.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/calc_state.h"

namespace tavlo {

// The most exponent digits an entry holds: a fourth digit key is ignored,
// and a pasted exponent with more is rejected. Example: "1e999" is the most.
inline constexpr std::size_t kMaxExponentDigits = 3;

// Ends the entry: the three texts become "" and both entry flags false.
void _clearInput(CalcState& s);

// In exponent mode sets _input to _mantissa + "e" + _exponent ("0" standing
// in for an empty exponent); outside exponent mode does nothing.
// Example: mantissa "2.5", exponent "-" -> input "2.5e-".
void _rebuildBuffer(CalcState& s);

// The entry commands. Each applies one key to the entry and never touches the
// stack or the undo history. `digit` is '0'..'9'.
// Examples from no entry: "." -> "0."; '0','+/-','7' -> "-07"; "EXP" -> "1e0".
void entryDigit(CalcState& s, char digit);
void entryPoint(CalcState& s);
void entryExp(CalcState& s);
void entryBackspace(CalcState& s);
void entryChangeSign(CalcState& s);  // only while entering

// Converts a whole entry text to a double. Accepts an optional "-", one or
// more digits, an optional "." with further digits, and an optional "e" with
// an optional "-" and at least one digit; anything else gives 0. Beyond the
// double range the result is an infinity of the same sign; too small gives a
// zero of the same sign. Correctly rounded, whatever the mantissa's length.
// Examples: "12.5" -> 12.5; "1e999" -> inf; "-1e-999" -> -0.0; "5e-" -> 0.
double parseEntry(std::string_view text);

}  // namespace tavlo

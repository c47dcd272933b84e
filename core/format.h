// Number formatting for the stack display.
#pragma once

#include <cstdint>
#include <string>

namespace tavlo {

// The display text of one stack value. decimalPlaces < 0 means automatic
// (integral values below 1e15 in magnitude as integers, everything else as
// the shortest round-trip text, with ".0" on integral values up to 1e21);
// 0..20 means exactly that many decimals, rounding exact ties away from
// zero; thousandsSep groups the integer digits in threes with ",".
// NaN gives "Error"; the infinities "Infinity" and "-Infinity".
// Examples: (-1, true, 1234567.891) -> "1,234,567.891"; (0, false, 2.5) -> "3";
// (-1, false, 1e15) -> "1000000000000000.0"; (2, false, NaN) -> "Error".
std::string _fmt(std::int64_t decimalPlaces, bool thousandsSep, double value);

}  // namespace tavlo

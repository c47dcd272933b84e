// Number formatting for the stack display.
#pragma once

#include <cstdint>
#include <string>

namespace tavlo {

// The display text of one stack value. Same inputs, same text; no state.
// decimalPlaces < 0 means automatic: integral values below 1e15 in magnitude
// are written as integers (both zeros as "0"); everything else takes the
// shortest round-trip text in ECMAScript form (NumberToString: fewest
// digits, then the nearest, then the even one), with ".0" added to integral
// values written without an exponent; exponent notation only below 1e-6 and
// from 1e21 on in magnitude (1.5e-7 -> "1.5e-7", 1e21 -> "1e+21").
// decimalPlaces 0..20 means exactly that many decimals (ECMAScript toFixed):
// rounded on the exact value of the double, an exact tie away from zero;
// 1e21 and above in magnitude fall back to the shortest text. Above 20 counts
// as 20. A negative value that rounds to zero keeps its "-" (-0.001 -> "-0.00"),
// negative zero shows without one (-0.0 -> "0.00").
// thousandsSep puts "," before each group of three integer digits counted
// from the point (what /\B(?=(\d{3})+(?!\d))/g does to the integer part
// after its "-"); the fraction, exponent texts and the infinities stay as
// they are. NaN gives "Error" whatever the settings; the infinities give
// "Infinity" and "-Infinity".
// Examples: (-1, true, 1234567.891) -> "1,234,567.891"; (0, false, 2.5) -> "3";
// (-1, false, 1e15) -> "1000000000000000.0"; (2, false, 1.005) -> "1.00";
// (4, true, 1.5e21) -> "1.5e+21"; (2, false, NaN) -> "Error".
std::string _fmt(std::int64_t decimalPlaces, bool thousandsSep, double value);

// The exact copy of a value: the shortest text that reads back as the same
// double (fewest digits, then the nearest, then the even one), whatever the
// display settings. The same form as the automatic display (exponent
// notation only below 1e-6 and from 1e21 on in magnitude) but never grouped
// and without the ".0" after integral values; negative zero keeps its "-".
// NaN gives "Error" and the infinities "Infinity" and "-Infinity", as shown.
// Every finite value's text is accepted by pasteLabels and types that value.
// Examples: 3.141592653589793 -> "3.141592653589793"; 1234.5 -> "1234.5";
// 1e15 -> "1000000000000000"; 1e21 -> "1e+21"; 1.5e-7 -> "1.5e-7";
// 5e-324 -> "5e-324"; -0.0 -> "-0"; NaN -> "Error".
std::string exactText(double value);

}  // namespace tavlo

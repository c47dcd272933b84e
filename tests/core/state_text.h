// One-line text of the whole calculator state, for golden files and tests.
#pragma once

#include <string>

#include "core/calc_state.h"

namespace tavlo::testing {

// Formats a double as its 16 lowercase hex digits of the IEEE-754 bit
// pattern, or "nan" for any NaN. Example: 2.0 -> "4000000000000000".
std::string hexBits(double v);

// The whole state in the golden-file form:
// stack=[..] undo=N[..] input="" entering=0 exp=0 mantissa="" exponent=""
// mem=[-,-,-,-,-,-] sto=0 clr=0
std::string stateLine(const CalcState& s);

}  // namespace tavlo::testing

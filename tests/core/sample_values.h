// Finite doubles of every kind for round-trip tests over many values.
#pragma once

#include <vector>

namespace tavlo::testing {

// Finite doubles of every kind, each also negated: zeros, the extremes and
// the subnormals, neighbours of the display's form limits, random bit
// patterns, random short decimals across the exponent range, integers of
// every size up to 2^63 and powers of ten. The same list on every call.
std::vector<double> sampleValues();

}  // namespace tavlo::testing

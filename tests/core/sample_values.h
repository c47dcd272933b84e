// Finite doubles of every kind for round-trip tests over many values.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tavlo::testing {

// Finite doubles of every kind, each also negated: zeros, the extremes and
// the subnormals, neighbours of the display's form limits, random bit
// patterns, random short decimals across the exponent range, integers of
// every size up to 2^63 and powers of ten. The same list on every call.
std::vector<double> sampleValues();

// Runs `fault` (why a value fails a check, or "") on every value: "" when
// none fails, otherwise the number of failures and the first 20, each after
// its value's bits. Example: one failure -> "1 failures, first:\n
// 3ff0000000000000: \"1\" not accepted".
std::string faultsOver(const std::vector<double>& values,
                       const std::function<std::string(double)>& fault);

}  // namespace tavlo::testing

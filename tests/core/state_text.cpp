/*
 * Turns calculator states into text that is equal when the recorded parts are equal. Values are
 * written as bit patterns, not decimals, so 0 and -0 stay apart and no rounding hides a
 * difference. `stateLine` builds on the helpers and keeps a fixed field order, which golden files
 * depend on.
 */
#include "state_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace tavlo::testing {

std::string hexBits(double v) {
    if (std::isnan(v)) return "nan";
    // Sixteen digits and the closing NUL.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    return buf;
}

namespace {

std::string joinValues(const Stack& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += hexBits(values[i]);
    }
    return out;
}

std::string flag(bool b) {
    return b ? "1" : "0";
}

}  // namespace

std::string stateLine(const CalcState& s) {
    std::string out = "stack=[" + joinValues(s._stack) + "]";
    // The count tells no snapshots, "0[]", from one snapshot of an empty stack, "1[]".
    out += " undo=" + std::to_string(s._undoHistory.size()) + "[";
    for (std::size_t i = 0; i < s._undoHistory.size(); ++i) {
        if (i) out += ';';
        out += joinValues(s._undoHistory[i]);
    }
    out += "] input=\"" + s._input + "\" entering=" + flag(s._entering);
    out += " exp=" + flag(s._expMode) + " mantissa=\"" + s._mantissa + "\"";
    out += " exponent=\"" + s._exponent + "\" mem=[";
    bool first = true;
    for (const auto& [key, value] : s._memory) {
        if (!first) out += ',';
        first = false;
        out += value ? hexBits(*value) : "-";
    }
    out += "] sto=" + flag(s._storeMode) + " clr=" + flag(s._clearMode);
    return out;
}

}  // namespace tavlo::testing

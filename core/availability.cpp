#include "core/availability.h"

#include <algorithm>
#include <array>

#include "core/format.h"
#include "core/labels.h"

namespace tavlo {

namespace {

bool anyRegisterHoldsValue(const ButtonGridInputs& in) {
    if (in.memory == nullptr) return false;
    return std::any_of(in.memory->begin(), in.memory->end(),
                       [](const auto& reg) { return reg.second.has_value(); });
}

bool undoDisabled(const ButtonGridInputs& in) {
    return !in.canUndo;
}
bool emptyStack(const ButtonGridInputs& in) {
    return in.stackLength == 0;
}
bool fewerThanTwo(const ButtonGridInputs& in) {
    return in.stackLength < 2;
}
// While typing, the typed number becomes one of the two operands.
bool operatorDisabled(const ButtonGridInputs& in) {
    return in.entering ? in.stackLength < 1 : in.stackLength < 2;
}
bool idleOnEmptyStack(const ButtonGridInputs& in) {
    return !in.entering && in.stackLength == 0;
}
bool clearDisabled(const ButtonGridInputs& in) {
    return !in.entering && !anyRegisterHoldsValue(in);
}
bool notEntering(const ButtonGridInputs& in) {
    return !in.entering;
}

struct Rule {
    std::string_view label;
    bool (*disabled)(const ButtonGridInputs&);
};

// One row per label that can be disabled; every other label never is.
constexpr std::array kRules{
    Rule{kUndo, undoDisabled},
    Rule{kDrop, emptyStack},
    Rule{kSwap, fewerThanTwo},
    Rule{kRoll, fewerThanTwo},
    Rule{kAdd, operatorDisabled},
    Rule{kSubtract, operatorDisabled},
    Rule{kMultiply, operatorDisabled},
    Rule{kDivide, operatorDisabled},
    Rule{kEnter, idleOnEmptyStack},
    Rule{kClear, clearDisabled},
    Rule{kStore, emptyStack},
    Rule{kBackspace, notEntering},
    Rule{kChangeSign, idleOnEmptyStack},
};

bool registerHoldsValue(const ButtonGridInputs& in, std::string_view label) {
    if (in.memory == nullptr) return false;
    auto it = in.memory->find(label);
    return it != in.memory->end() && it->second.has_value();
}

}  // namespace

ButtonGridInputs buttonGridInputs(const CalcState& s) {
    ButtonGridInputs in;
    in.storeMode = s._storeMode;
    in.clearMode = s._clearMode;
    in.canUndo = s.canUndo();
    in.entering = s._entering;
    in.stackLength = static_cast<std::int64_t>(s._stack.size());
    in.memory = &s._memory;
    in.decimalPlaces = s._decimalPlaces;
    in.thousandsSep = s._thousandsSep;
    return in;
}

bool _isDisabled(const ButtonGridInputs& in, std::string_view label) {
    auto it = std::find_if(kRules.begin(), kRules.end(),
                           [label](const Rule& r) { return r.label == label; });
    return it != kRules.end() && it->disabled(in);
}

CalcButtonFlags calcButtonFlags(const ButtonGridInputs& in, std::string_view label) {
    CalcButtonFlags f;
    f.memoryKey = isMemoryLabel(label);
    f.holdsValue = f.memoryKey && registerHoldsValue(in, label);
    f.storeTarget = in.storeMode && f.memoryKey;
    f.clearTarget = in.clearMode && f.holdsValue;
    f.emptyMemory = f.memoryKey && !f.holdsValue;
    f.disabled = _isDisabled(in, label);
    f.tapEnabled = !f.disabled && (!f.emptyMemory || f.storeTarget);
    return f;
}

std::string memoryKeyText(const ButtonGridInputs& in, std::string_view label) {
    if (!isMemoryLabel(label)) return {};
    const std::string name(label);
    if (!registerHoldsValue(in, label)) return name + " is empty";
    const double value = *in.memory->find(label)->second;
    return name + " = " + _fmt(in.decimalPlaces, in.thousandsSep, value);
}

std::string memoryNews(bool wasStoreMode, bool wasClearMode, std::string_view label,
                       const ButtonGridInputs& after) {
    constexpr std::string_view kStoreOn = "store: choose a register";
    constexpr std::string_view kStoreOff = "store off";
    constexpr std::string_view kClearOn = "clear: choose a register";
    if (isMemoryLabel(label)) {
        if (wasStoreMode) {
            const bool stored = after.stackLength > 0 && registerHoldsValue(after, label);
            return stored ? memoryKeyText(after, label) : std::string(kStoreOff);
        }
        return wasClearMode ? std::string(label) + " cleared" : std::string();
    }
    if (label == kStore) return std::string(after.storeMode ? kStoreOn : kStoreOff);
    if (label == kClear && after.clearMode) return std::string(kClearOn);
    return {};
}

}  // namespace tavlo

/*
 * Decides which calculator keys are usable and what text goes with the memory registers.
 * buttonGridInputs condenses a CalcState into the few facts the rules need, and the functions in
 * namespace rule are predicates over those facts. A KeyDef may point to such a predicate, which
 * isUnavailable runs and calcButtonFlags combines with the register and mode flags. memoryNews
 * instead compares a finished press with the inputs taken after it.
 */
#include "core/availability.h"

#include <algorithm>
#include <array>

#include "core/format.h"
#include "core/keys.h"

namespace tavlo {

namespace {

// A register can be listed and still have no value, so the map's size is not enough; a null map
// counts as all empty.
bool anyRegisterHoldsValue(const ButtonGridInputs& in) {
    if (in.memory == nullptr) return false;
    return std::any_of(in.memory->begin(), in.memory->end(),
                       [](const auto& reg) { return reg.second.has_value(); });
}

bool registerHoldsValue(const ButtonGridInputs& in, std::string_view label) {
    if (in.memory == nullptr) return false;
    auto it = in.memory->find(label);
    return it != in.memory->end() && it->second.has_value();
}

}  // namespace

namespace rule {

bool cannotUndo(const ButtonGridInputs& in) {
    return !in.canUndo;
}
bool emptyStack(const ButtonGridInputs& in) {
    return in.stackLength == 0;
}
bool fewerThanTwo(const ButtonGridInputs& in) {
    return in.stackLength < 2;
}
// While typing, the typed number becomes one of the two operands.
bool operatorUnavailable(const ButtonGridInputs& in) {
    // With one value on the stack, a typed 3 makes the second operand (1 < 1 is false, available);
    // without typing, 1 < 2 makes it unavailable.
    return in.entering ? in.stackLength < 1 : in.stackLength < 2;
}
bool idleOnEmptyStack(const ButtonGridInputs& in) {
    return !in.entering && in.stackLength == 0;
}
// Values on the stack alone do not enable the key; it needs typing in progress or a filled
// register.
bool clearUnavailable(const ButtonGridInputs& in) {
    return !in.entering && !anyRegisterHoldsValue(in);
}
bool notEntering(const ButtonGridInputs& in) {
    return !in.entering;
}

}  // namespace rule
ButtonGridInputs buttonGridInputs(const CalcState& s) {
    ButtonGridInputs in;
    in.storeMode = s._storeMode;
    in.clearMode = s._clearMode;
    in.canUndo = s.canUndo();
    in.entering = s._entering;
    in.stackLength = static_cast<std::int64_t>(s._stack.size());
    // Points into s while the other fields are copies, so the result must not outlive s and should
    // be rebuilt after a press.
    in.memory = &s._memory;
    in.decimalPlaces = s._decimalPlaces;
    in.thousandsSep = s._thousandsSep;
    return in;
}

bool _isDisabled(const ButtonGridInputs& in, std::string_view label) {
    const KeyDef* key = findKey(label);
    return key != nullptr && isUnavailable(in, *key);
}

// A key without a rule is always available.
bool isUnavailable(const ButtonGridInputs& in, const KeyDef& key) {
    return key.unavailable != nullptr && key.unavailable(in);
}

CalcButtonFlags calcButtonFlags(const ButtonGridInputs& in, const KeyDef& key) {
    CalcButtonFlags f;
    f.memoryKey = key.effect == KeyEffect::Register;
    f.holdsValue = f.memoryKey && registerHoldsValue(in, key.label);
    f.storeTarget = in.storeMode && f.memoryKey;
    f.clearTarget = in.clearMode && f.holdsValue;
    f.emptyMemory = f.memoryKey && !f.holdsValue;
    f.disabled = isUnavailable(in, key);
    // An empty register accepts a tap only in store mode, where it can be filled.
    f.tapEnabled = !f.disabled && (!f.emptyMemory || f.storeTarget);
    return f;
}

CalcButtonFlags calcButtonFlags(const ButtonGridInputs& in, std::string_view label) {
    const KeyDef* key = findKey(label);
    if (key != nullptr) return calcButtonFlags(in, *key);
    // Matches _isDisabled, which reports an unknown label as not disabled.
    return {.tapEnabled = true};
}

std::string memoryKeyText(const ButtonGridInputs& in, const KeyDef& key) {
    if (key.effect != KeyEffect::Register) return {};
    const std::string name(key.label);
    if (!registerHoldsValue(in, key.label)) return name + " is empty";
    // Relies on the check above: map, entry and value all exist here.
    const double value = *in.memory->find(key.label)->second;
    return name + " = " + _fmt(in.decimalPlaces, in.thousandsSep, value);
}

std::string memoryKeyText(const ButtonGridInputs& in, std::string_view label) {
    const KeyDef* key = findKey(label);
    return key == nullptr ? std::string() : memoryKeyText(in, *key);
}

std::string memoryNews(const PressOutcome& outcome, const ButtonGridInputs& after) {
    constexpr std::string_view kStoreOn = "store: choose a register";
    constexpr std::string_view kStoreOff = "store off";
    constexpr std::string_view kClearOn = "clear: choose a register";
    const KeyDef* key = outcome.key;
    if (outcome.kind != PressOutcome::Kind::Key || key == nullptr) return {};
    if (key->effect == KeyEffect::Register) {
        if (outcome.wasStoreMode) {
            // With an empty stack the register may still hold an older value, which must not be
            // announced as just stored.
            const bool stored = after.stackLength > 0 && registerHoldsValue(after, key->label);
            return stored ? memoryKeyText(after, *key) : std::string(kStoreOff);
        }
        return outcome.wasClearMode ? std::string(key->label) + " cleared" : std::string();
    }
    if (key->effect == KeyEffect::ArmsStore)
        return std::string(after.storeMode ? kStoreOn : kStoreOff);
    // A press that leaves clear mode off falls through to no news.
    if (key->effect == KeyEffect::ArmsClear && after.clearMode) return std::string(kClearOn);
    return {};
}

}  // namespace tavlo

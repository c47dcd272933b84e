// Which keypad keys are available, and how memory keys are marked.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/calc_state.h"

namespace tavlo {

// The keypad's inputs, filled from the calculator state on every redraw.
struct KeypadInputs {
    bool storeMode = false;
    bool clearMode = false;
    bool canUndo = false;
    bool entering = false;
    std::int64_t stackLength = 0;
    const Registers* memory = nullptr;  // read-only view of the six registers
};

// Fills the keypad's inputs from a state record (memory points into `s`).
KeypadInputs keypadInputs(const CalcState& s);

// True when the key with `label` is shown as unavailable. Memory keys, digits,
// ".", "EXP" and "AC" are never disabled.
// Example: fresh state -> "DROP" true, "7" false; entering with stack [1] -> "+" false.
bool _isDisabled(const KeypadInputs& in, std::string_view label);

// The per-key flags, derived in order from the inputs.
struct KeyFlags {
    bool memoryKey = false;
    bool holdsValue = false;
    bool storeTarget = false;
    bool clearTarget = false;
    bool emptyMemory = false;
    bool disabled = false;
    bool tapEnabled = false;
};

// Example: store mode, empty "M2" -> storeTarget, emptyMemory, tapEnabled.
KeyFlags keyFlags(const KeypadInputs& in, std::string_view label);

}  // namespace tavlo

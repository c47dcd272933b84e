// Memory registers: the six memory keys and "STO".
#pragma once

#include <string_view>

#include "core/calc_state.h"

namespace tavlo {

// Applies memory key `key` (a key of _memory): stores level 1 in store mode,
// empties the register in memory-clear mode, otherwise recalls a held value
// (with one snapshot). Ends the mode it uses; never touches the entry.
// Example: store mode, stack [5] -> register holds 5, store mode off.
void memoryKey(CalcState& s, std::string_view key);

// "STO": toggles store mode and ends memory-clear mode.
void toggleStore(CalcState& s);

}  // namespace tavlo

// The command handler: one key label applied to the calculator state record.
#pragma once

#include <string_view>

#include "core/calc_state.h"

namespace tavlo {

// Applies one key label to `s`. Every keypad tap and every mapped hardware key
// arrives here. Memory keys and "STO" are handled first, then "UNDO"; every
// other label ends store and memory-clear mode and then selects its command.
// A label that names no command only ends the modes. Never fails.
// Example: stack [2], entry "3", label "+" -> stack [5], one snapshot [2].
void _onButton(CalcState& s, std::string_view label);

// Inserts `value` at level 1; every other value moves one level deeper.
// Example: stack [1, 2] (level 1 first), value 9 -> [9, 1, 2].
void _pushToStack(CalcState& s, double value);

// Records a copy of the stack at the end of the undo history, unless the
// limit is 0; then drops the oldest snapshot if the history is longer than
// the limit. At most one snapshot is dropped per call, so a lowered limit
// keeps a longer history's length. Example: limit 2, history [A, B],
// stack C -> [B, C].
void _saveUndo(CalcState& s);

// Pushes the number being typed: nothing when not entering; otherwise a
// snapshot, the converted entry at level 1 and the end of the entry.
// Example: entry "12.5", stack [] -> stack [12.5], entry over.
void _pushBuffer(CalcState& s);

}  // namespace tavlo

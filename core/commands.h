// The command handler: one key label applied to the calculator state record.
#pragma once

#include <string_view>

#include "core/calc_state.h"

namespace tavlo {

struct KeyDef;

// Applies one key label to `s`. Every keypad tap and every mapped hardware key
// arrives here. The key's row in the key table gives its command; every key
// but the memory keys, "STO" and "UNDO" ends store and memory-clear mode
// first. A label that names no key only ends the modes. Never fails.
// Example: stack [2], entry "3", label "+" -> stack [5], one snapshot [2].
void _onButton(CalcState& s, std::string_view label);

// _onButton for a label already looked up: `key` is its row, null for a text
// that names no key (which only ends the memory modes).
// Example: applyKey(s, &keyNamed(kAdd)) does what _onButton(s, "+") does.
void applyKey(CalcState& s, const KeyDef* key);

// The keys' commands, one per kind of key, as the key table names them. Each
// takes the record and the key's row (whose label only the digits and the
// memory keys read). They do not end the memory modes: _onButton does that first.
namespace command {
// "0".."9", ".", "EXP", "⌫": number entry. Example: digit(s, keyNamed("7")) on a fresh
// record -> entry "7".
void digit(CalcState& s, const KeyDef& key);
void point(CalcState& s, const KeyDef& key);
void exponent(CalcState& s, const KeyDef& key);
void backspace(CalcState& s, const KeyDef& key);
// "+/-": the entry's sign, or level 1's (one snapshot). Example: stack [2] ->
// [-2].
void changeSign(CalcState& s, const KeyDef& key);
// "ENTER": pushes the entry, or duplicates level 1. Example: stack [2] -> [2, 2].
void enter(CalcState& s, const KeyDef& key);
// "CLR": cancels the entry, or arms memory-clear mode.
void clear(CalcState& s, const KeyDef& key);
// "AC": empties the stack, the history, the registers and the entry.
void allClear(CalcState& s, const KeyDef& key);
// "DROP", "SWAP", "ROLL". Example: swap on [1, 2] -> [2, 1].
void drop(CalcState& s, const KeyDef& key);
void swap(CalcState& s, const KeyDef& key);
void roll(CalcState& s, const KeyDef& key);
// The four operators: level 2 op level 1 (a typed number first pushed).
// Example: divide on [2, 6] (level 1 first) -> [3]; on [0, 6] -> [NaN].
void add(CalcState& s, const KeyDef& key);
void subtract(CalcState& s, const KeyDef& key);
void multiply(CalcState& s, const KeyDef& key);
void divide(CalcState& s, const KeyDef& key);
// The functions (functions.h), under the operators' rule: a typed number is
// pushed first, exactly one snapshot is recorded, also when too few values
// are found, and then nothing else happens. The one-operand functions
// replace level 1 by their result; "%" and "Δ%" replace level 1 (x) by their
// result of level 2 (y) and x, y staying at level 2; "π" pushes π.
// Examples: squareRoot on [9] -> [3]; percent on [15, 200] (level 1 first)
// -> [30, 200]; pi with entry "2" on [] -> [π, 2].
void squareRoot(CalcState& s, const KeyDef& key);
void square(CalcState& s, const KeyDef& key);
void reciprocal(CalcState& s, const KeyDef& key);
void power(CalcState& s, const KeyDef& key);
void root(CalcState& s, const KeyDef& key);
void exponential(CalcState& s, const KeyDef& key);
void naturalLog(CalcState& s, const KeyDef& key);
void tenToThe(CalcState& s, const KeyDef& key);
void commonLog(CalcState& s, const KeyDef& key);
void absolute(CalcState& s, const KeyDef& key);
void percent(CalcState& s, const KeyDef& key);
void percentChange(CalcState& s, const KeyDef& key);
void pi(CalcState& s, const KeyDef& key);
// "M1".."M6": memoryKey (memory.h); "STO": toggleStore.
void memory(CalcState& s, const KeyDef& key);
void store(CalcState& s, const KeyDef& key);
// "UNDO": cancels the entry, or restores the newest snapshot.
void undo(CalcState& s, const KeyDef& key);
}  // namespace command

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

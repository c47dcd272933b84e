// Which keypad keys are available, and how memory keys are marked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/calc_state.h"
#include "core/press_outcome.h"

namespace tavlo {

struct KeyDef;

// The keypad's inputs, filled from the calculator state on every redraw.
struct ButtonGridInputs {
    bool storeMode = false;
    bool clearMode = false;
    bool canUndo = false;
    bool entering = false;
    std::int64_t stackLength = 0;
    const Registers* memory = nullptr;  // read-only view of the six registers
    // The stack display's two number settings, which the memory keys' texts
    // follow (see memoryKeyText).
    std::int64_t decimalPlaces = kDefaultDecimalPlaces;
    bool thousandsSep = kDefaultThousandsSep;
};

// Fills the keypad's inputs from a state record: the two modes, canUndo =
// entering or a non-empty undo history, entering, the stack size,
// memory = &s._memory (so the result must not outlive `s`), and the decimals
// and separator settings.
// Example: fresh state -> all false, stackLength 0, memory -> six empty registers.
ButtonGridInputs buttonGridInputs(const CalcState& s);

// The rules the key table gives its keys: each true when the key is shown
// unavailable. Example: fewerThanTwo with stackLength 1 -> true.
namespace rule {
bool cannotUndo(const ButtonGridInputs& in);        // !canUndo
bool emptyStack(const ButtonGridInputs& in);        // stackLength == 0
bool fewerThanTwo(const ButtonGridInputs& in);      // stackLength < 2
bool operatorUnavailable(const ButtonGridInputs& in);  // stackLength < (entering ? 1 : 2)
bool idleOnEmptyStack(const ButtonGridInputs& in);  // !entering && stackLength == 0
bool clearUnavailable(const ButtonGridInputs& in);  // !entering && no register holds a value
bool notEntering(const ButtonGridInputs& in);       // !entering
}  // namespace rule

// True when the key with `label` is shown as unavailable, by its row's rule. Labels compare by
// exact text ("−" is U+2212, "⌫" U+232B); reads only `in`:
//   "UNDO": !canUndo                "DROP", "STO": stackLength == 0
//   "SWAP", "ROLL": stackLength < 2
//   "+" "−" "×" "÷": stackLength < (entering ? 1 : 2)
//   "ENTER", "+/-": !entering && stackLength == 0
//   "CLR": !entering && no register holds a value (a null memory holds none)
//   "⌫": !entering
// Every other label (digits, ".", "EXP", "AC", "M1".."M6", unknown) never.
// Example: fresh state -> "DROP" true, "7" false; entering with stack [1] -> "+" false.
bool _isDisabled(const ButtonGridInputs& in, std::string_view label);
// The same for a key already looked up. Example: the "DROP" row on a fresh
// state -> true.
bool isUnavailable(const ButtonGridInputs& in, const KeyDef& key);

// The per-key flags, derived in this order from the inputs:
//   memoryKey   label is one of "M1".."M6"
//   holdsValue  memoryKey and its register has a value
//   storeTarget storeMode and memoryKey
//   clearTarget clearMode and holdsValue
//   emptyMemory memoryKey and not holdsValue
//   disabled    _isDisabled(in, label)
//   tapEnabled  !disabled and (!emptyMemory or storeTarget)
struct CalcButtonFlags {
    bool memoryKey = false;
    bool holdsValue = false;
    bool storeTarget = false;
    bool clearTarget = false;
    bool emptyMemory = false;
    bool disabled = false;
    bool tapEnabled = false;

    bool operator==(const CalcButtonFlags&) const = default;
};

// Example: store mode, empty "M2" -> storeTarget, emptyMemory, tapEnabled.
CalcButtonFlags calcButtonFlags(const ButtonGridInputs& in, const KeyDef& key);
// The same by label; a label that names no key is only tapEnabled.
CalcButtonFlags calcButtonFlags(const ButtonGridInputs& in, std::string_view label);

// What a memory key says of its register: "<label> = <value>", the value
// written as the stack display writes it (_fmt under the inputs' decimals and
// separator), or "<label> is empty"; "" for a label that is no memory key (a
// null memory holds no value).
// Examples: "M3" holding 12.5 -> "M3 = 12.5"; "M1" empty -> "M1 is empty";
// "M2" holding 1234.5, 2 decimals, separator -> "M2 = 1,234.50"; "STO" -> "".
std::string memoryKeyText(const ButtonGridInputs& in, const KeyDef& key);
std::string memoryKeyText(const ButtonGridInputs& in, std::string_view label);

// What an action just did to store mode, memory-clear mode or a register, in
// the words a screen reader says for it, from its outcome (its key and the
// two modes before it) and the inputs after it; "" when it did none of that
// (the new level 1 tells the rest), and after a redo or a paste. A stored value is written as memoryKeyText writes it.
// Examples: "STO" turning store mode on -> "store: choose a register"; "STO"
// turning it off -> "store off"; "CLR" with no entry -> "clear: choose a
// register"; "M3" in store mode with 5 at level 1 -> "M3 = 5"; "M3" in store
// mode with an empty stack -> "store off"; "M3" in memory-clear mode ->
// "M3 cleared"; "M3" recalling, or "7" ending store mode -> "".
std::string memoryNews(const PressOutcome& outcome, const ButtonGridInputs& after);

}  // namespace tavlo

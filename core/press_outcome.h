// What one action did to the calculator, worked out once per action and read
// by everyone who tells of it or follows it: the tape, redo and the screen
// reader's words for the memory modes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calc_state.h"

namespace tavlo {

struct KeyDef;

// One action's record.
struct PressOutcome {
    // What acted: a key (or a label that names none), a redo, a paste.
    enum class Kind { Key, Redo, Paste };
    Kind kind = Kind::Key;
    // Kind::Key: the key's row; null for a label that names no key.
    const KeyDef* key = nullptr;
    // Kind::Paste: the pasted text, trimmed (it points into the caller's text).
    std::string_view pasted;

    // The typed number the action ended (pushed or cancelled), exactly as the
    // input line showed it; none when no entry ended.
    std::optional<std::string> ended;
    // The undo history has a new newest snapshot (a recording), or lost one
    // (a restoring "UNDO").
    bool recorded = false;
    bool restored = false;
    // The stack differs bit for bit ("+/-" on 0 changes it).
    bool stackChanged = false;
    // A register's value differs (stored, cleared; a recall changes none).
    bool registerChanged = false;
    // The memory modes before and after, and whether a number was typed before.
    bool wasEntering = false;
    bool wasStoreMode = false;
    bool wasClearMode = false;
    bool storeMode = false;
    bool clearMode = false;

    // Whether the stack or a register changed.
    bool changedValues() const { return stackChanged || registerChanged; }
};

// Watches one action: made just before it, `outcome` just after. It keeps
// only what the action can change: the stack's length and its ends (every
// command but a restoring "UNDO" and redo changes only the length, levels 1
// and 2, or, "ROLL", turns it by one place), the six registers, the history's
// length and newest snapshot, the modes and the typed text; the whole stack
// only for an action that puts back a whole stack. So an action costs the
// same at any depth, unless it restores a stack.
// Example: PressWatch w(s, PressOutcome::Kind::Key, &keyNamed(kAdd)); then
// "+" on [3, 2] -> w.outcome(s): recorded, stackChanged, not registerChanged.
class PressWatch {
  public:
    PressWatch(const CalcState& s, PressOutcome::Kind kind, const KeyDef* key);

    // The record of the action, from the state after it.
    PressOutcome outcome(const CalcState& after) const;

    // The whole stack as it was, when it was kept (a restoring "UNDO" or a
    // redo with a snapshot to restore); empty otherwise. Leaves it moved out.
    Stack takeStack() { return std::move(_stack); }

  private:
    struct Ends {
        std::size_t depth = 0;
        std::optional<double> level1, level2, deepest;
        bool operator==(const Ends&) const;
    };
    static Ends ends(const CalcState& s);
    bool stackChanged(const CalcState& after) const;

    PressOutcome _before;  // kind, key and the "was" fields
    std::string _input;
    Ends _ends;
    bool _whole = false;
    Stack _stack;
    std::size_t _snapshots = 0;
    const Stack* _newest = nullptr;
    std::vector<std::optional<double>> _registers;
};

}  // namespace tavlo

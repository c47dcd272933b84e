// The calculator as a user interface sees it: one narrow facade over the state
// record. A front end presses labels, pastes text, reads the four display
// lines and the keys' flags, and sets the four screen settings; it never
// reaches into the record's containers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/availability.h"
#include "core/calc_state.h"
#include "core/press_outcome.h"
#include "core/tape.h"

namespace tavlo {

// One line of the stack display.
struct StackRowContent {
    bool isInput = false;  // the input line ("▶" and the typed text)
    int level = 0;         // 1..4 on a level line; 0 on the input line
    // A level line: the value as _fmt writes it, "" when the stack has no
    // value there. The input line: the typed text exactly ("" when empty).
    std::string text;
    bool highlighted = false;  // level 1 while no number is typed

    bool operator==(const StackRowContent&) const = default;
};

// The four lines, top to bottom.
using StackRows = std::array<StackRowContent, 4>;

// The lines for `s`: levels 4, 3, 2, 1 (level 1 highlighted) when no number
// is typed; levels 3, 2, 1 and the input line while one is. Values are
// formatted with the record's own decimals and separator settings.
// Example: stack [5, 2] (level 1 first), idle -> "" "" "2" "5"(highlighted);
// the same while typing "7" -> "" "2" "5" input "7".
StackRows stackRows(const CalcState& s);

// Level `level` (1 = the bottom) of `s`'s stack as the display writes it:
// _fmt with the record's decimals and separator; "" when the stack has no
// value there. Example: stack [1234.5, 7] with the separator on ->
// level 1 "1,234.5", level 2 "7", level 3 "".
std::string levelText(const CalcState& s, std::size_t level);

// The calculator behind a front end: the state record, plus what can be
// redone, which lives here beside the record and is never stored.
//
// Redo. Each "UNDO" that restores a snapshot keeps the stack it replaced;
// redo() restores the most recent of those and puts the stack "UNDO" restored
// back at the end of the undo history, so the pair is undone exactly and
// UNDO, redo, UNDO, redo step back and forth. What can be redone is
// forgotten by every action that records an undo snapshot or changes the
// stack, as the action's outcome tells (PressOutcome: the stack bit for bit,
// so that "+/-" on 0 changes it; the history's length and its newest
// snapshot, since at the limit a recording drops the oldest and keeps the
// length), and always by "AC". So:
//   "5" "ENTER" "3" "+" "UNDO" -> stack [3, 5], redo() -> stack [8];
//   "ENTER", "+/-" off an entry, "SWAP", "ROLL", an operator (also with fewer
//   than two values: it still records a snapshot), a memory recall, a paste
//   that ends an entry, "AC" -> nothing left to redo;
//   digits, ".", "EXP", "⌫", "CLR", "STO", storing or clearing a register,
//   a paste while no number is typed, "UNDO" cancelling an entry, a change of
//   settings -> what can be redone stays (the stack and history are as the
//   last "UNDO" left them).
// With the undo limit 0 no snapshot is recorded, so "UNDO" restores nothing
// and there is nothing to redo (snapshots recorded before the limit became 0
// are undone and redone as usual). Keeping a copy of the stack costs a copy
// per "UNDO" and per redo; any other action costs the same at any depth.
class Calculator {
  public:
    // The record, read only (for drawing and for tests).
    const CalcState& state() const { return _state; }

    // The tape of this calculator's commands, read only (see core/tape.h).
    // press, paste and redo write it. Example: after "12.5" "ENTER" "3" "×"
    // -> "12.5 ENTER → 12.5", "3 × → 37.5".
    const Tape& tape() const { return _tape; }

    // Applies one key label as _onButton does: the label is looked up here,
    // once. Never fails. Example: press("7"), press("ENTER") -> stack [7].
    void press(std::string_view label);
    // The same for a key already looked up (its row in the key table).
    // Example: press(keyNamed(kEnter)) -> what press("ENTER") does.
    void press(const KeyDef& key);

    // Pastes UTF-8 text as one action (see pasteNumber); false, with nothing
    // changed, when the text is rejected.
    bool paste(std::string_view text);

    // Redoes the latest "UNDO" that restored a snapshot (see above); true when
    // it did. While a number is typed, or with nothing to redo, nothing
    // changes and the result is false. Changes only the stack and the undo
    // history; store and memory-clear mode stay, as with "UNDO".
    // Example: stack [5] after "UNDO" replaced [8] -> true, stack [8].
    bool redo();

    // What the latest press did to the memory modes or a register, in words
    // (memoryNews); "" after any other action. Example: press("STO") ->
    // "store: choose a register"; then press("7") -> "".
    const std::string& memoryNews() const { return _memoryNews; }

    // Whether redo() would act now.
    bool canRedo() const { return !_state._entering && !_redone.empty(); }

    // The exact copy of level 1: while a number is typed the typed text,
    // otherwise exactText of level 1; "" when there is neither.
    // Examples: stack [3.141592653589793] with 2 decimals (shown "3.14") ->
    // "3.141592653589793"; entry "2.5e-" -> "2.5e-"; empty stack -> "".
    std::string exactLevel1Text() const;
    // The exact copy of level `level` (1 = the bottom), also those above the
    // four lines; "" when the stack has no value there. Example: stack
    // [2, 0.1] (level 1 first) with 0 decimals -> level 2 "0.1".
    std::string exactLevelText(std::size_t level) const;

    // The stack display's four lines for the present state, formatted once
    // per action (and per change of settings).
    const StackRows& rows() const { return _rows; }
    // How many values the stack holds. Example: after "5" "ENTER" "7" -> 1.
    std::size_t depth() const { return _state._stack.size(); }
    // levelText of the present state, for any level, also those above the
    // four lines. Example: 7 values, levelText(6) -> the sixth value.
    std::string levelText(std::size_t level) const { return tavlo::levelText(_state, level); }

    // The keypad's inputs and one key's flags for the present state.
    ButtonGridInputs buttonGrid() const { return buttonGridInputs(_state); }
    CalcButtonFlags flags(const KeyDef& key) const { return calcButtonFlags(buttonGridInputs(_state), key); }

    // The four screen settings; setting them changes nothing else.
    ScreenSettings settings() const;
    void setSettings(const ScreenSettings& settings);

  private:
    // Runs `action` (a key of `kind` Key, a redo or a paste) on the record
    // and follows what it did: what can be redone, the rows, the tape and the
    // memory words. `pasted` is a paste's trimmed text.
    template <typename Action>
    void act(PressOutcome::Kind kind, const KeyDef* key, Action action, std::string_view pasted = {});
    // Forgets or keeps what can be redone after an action (see above).
    void followRedo(const PressOutcome& outcome, PressWatch& watch);

    CalcState _state;
    // The stacks "UNDO" replaced, the most recent last.
    std::vector<Stack> _redone;
    std::string _memoryNews;
    Tape _tape;
    StackRows _rows = stackRows(_state);
};

}  // namespace tavlo

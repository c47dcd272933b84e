// The tape: one line per command that changed the stack or the registers, in
// order, as the window's own record of what was done. It lives as long as the
// calculator and is never stored; it keeps the latest kTapeLimit lines in a
// ring whose lines are reused, so its memory stays flat however long it runs.
//
// A line is what was entered and the command, then " → " and the new level 1
// as the stack display wrote it at that moment (levelText):
//   "12.5" "ENTER"            -> 12.5 ENTER → 12.5
//   "3" "×"                   -> 3 × → 37.5
//   "STO" "M2"                -> STO M2 → 37.5    (the register now holds level 1)
//   "M2" (a recall)           -> M2 → 37.5        (an entry in progress goes on and
//                                                   is written when it ends)
//   "SWAP", "UNDO", redo      -> SWAP → 3, UNDO → 12.5, redo → 37.5
//   "0" "÷"                   -> 0 ÷ → Error
//   "9" "√x"                  -> 9 √x → 3
//   "200" "ENTER" "15" "%"    -> 200 ENTER → 200, 15 % → 30 (200 stays at level 2)
//   "DROP" on [5]             -> DROP → empty     (nothing left on the stack)
//   "AC"                      -> AC               (no entry before it, no value)
//   "CLR" "M3" (held a value) -> CLR M3           (a cleared register, no value)
//   paste " 1,234 "           -> paste 1,234 → 1,234
// A paste is written as the trimmed text pasted and the number it typed, as the
// display would write it, although that number is only typed, not yet on the
// stack; the command that then enters it is written without repeating it
// ("ENTER → 1,234"), unless the entry was edited after the paste. A paste that
// ends a typed number first writes that as its "ENTER" line ("7 ENTER → 7",
// then "paste 3 → 3"). What was entered is the typed text the command ended,
// exactly as the input line showed it ("2.5e-3 ×"); a command that leaves the
// entry going (a recall, a store) has none.
// A command that enters a typed number always writes its line ("1 × → 5" on
// [5]), and so does a function that found its operands ("|x| → 8" on [8]);
// other commands that change neither the stack (bit for bit) nor a
// register write nothing: digits, ".", "EXP", "⌫", "STO", "CLR", "UNDO" or "DROP" cancelling
// an entry, "SWAP" of two equal values, an operator short of operands with no
// entry, a store with an empty stack, a recall of an empty register, "AC" on
// an empty calculator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calc_state.h"
#include "core/press_outcome.h"

namespace tavlo {

// The most lines the tape keeps; the oldest goes when one more is written.
inline constexpr std::size_t kTapeLimit = 1000;

// The arrow between a command and its result (" → ", U+2192).
inline constexpr std::string_view kTapeArrow = " \u2192 ";

// The commands of a redo and a paste, which have no key label.
inline constexpr std::string_view kTapeRedo = "redo";
inline constexpr std::string_view kTapePaste = "paste";

// A line's result when the command left the stack empty.
inline constexpr std::string_view kTapeEmpty = "empty";

// One line of the tape, in parts.
struct TapeLine {
    std::string command;  // what was entered and the command: "3 ×", "STO M2", "AC"
    bool hasResult = false;  // false for "AC" and a cleared register: no " → " part
    std::string shown;    // the new level 1 as the display wrote it, or kTapeEmpty
    std::optional<double> value;  // that level 1's value; none when the stack was empty
};

// The record itself, written by the Calculator around each action.
class Tape {
  public:
    // How many lines it holds now (at most kTapeLimit). Example: after
    // "1" "ENTER" "2" "+" -> 2.
    std::size_t size() const { return _lines.size(); }

    // How many lines were ever written, the dropped ones too: a viewer that
    // remembers it knows how many lines came since. Example: after 1,005
    // lines -> 1005, with size() 1000.
    std::uint64_t written() const { return _written; }

    // Line `i`, 0 the oldest kept, size() - 1 the newest; i < size().
    const TapeLine& line(std::size_t i) const;

    // Line `i` as the tape shows it. Example: "3 × → 37.5"; "AC".
    std::string text(std::size_t i) const;

    // Line `i` with its number in the exact-copy form (exactText), which
    // pastes back as the very same number. Example: with 2 decimals shown
    // "1 ÷ → 0.33", copied "1 ÷ → 0.3333333333333333".
    std::string copyText(std::size_t i) const;

    // The whole tape as plain text: copyText of each line, oldest first, each
    // ending with "\n"; "" when empty. Example: "12.5 ENTER → 12.5\nAC\n".
    std::string copyText() const;

    // Writes the line of one action, when it has one, from what it did and
    // the state after it; `level1` is the new level 1 as the stack display
    // writes it (levelText). Example: "+" on [3, 2] (level 1 first), recorded
    // and changing the stack, level1 "5" -> "+ → 5".
    void record(const PressOutcome& outcome, const CalcState& after, std::string_view level1);

  private:
    void recordKey(const PressOutcome& outcome, const CalcState& after, std::string_view level1);
    void recordPaste(const PressOutcome& outcome, const CalcState& after);
    // Writes a line: `prefix` and `command`, then, when `withResult`, level 1.
    void write(std::string_view prefix, std::string_view command, const CalcState& after,
               std::string_view level1, bool withResult);
    TapeLine& nextLine();

    std::vector<TapeLine> _lines;  // a ring once full: _first is the oldest
    std::size_t _first = 0;
    std::uint64_t _written = 0;

    // The entry a paste typed, while it stands as pasted (see above).
    std::optional<std::string> _pastedEntry;
};

}  // namespace tavlo

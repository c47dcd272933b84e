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

#include "core/availability.h"
#include "core/calc_state.h"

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

class Calculator {
  public:
    // The record, read only (for drawing and for tests).
    const CalcState& state() const { return _state; }

    // Applies one key label through _onButton. Never fails.
    // Example: press("7"), press("ENTER") -> stack [7].
    void press(std::string_view label);

    // Pastes UTF-8 text as one action (see pasteNumber); false, with nothing
    // changed, when the text is rejected.
    bool paste(std::string_view text);

    // The stack display's four lines for the present state.
    StackRows rows() const { return stackRows(_state); }
    // How many values the stack holds. Example: after "5" "ENTER" "7" -> 1.
    std::size_t depth() const { return _state._stack.size(); }

    // The keypad's inputs and one key's flags for the present state.
    ButtonGridInputs buttonGrid() const { return buttonGridInputs(_state); }
    CalcButtonFlags flags(std::string_view label) const { return calcButtonFlags(buttonGridInputs(_state), label); }

    // The four screen settings; setting them changes nothing else.
    ScreenSettings settings() const;
    void setSettings(const ScreenSettings& settings);

  private:
    CalcState _state;
};

}  // namespace tavlo

// Hardware keyboard mapping: one key event to at most one key label.
// Toolkit-neutral: the user interface turns its own key events into KeyEvent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

struct KeyDef;

enum class KeyKind { Down, Repeat, Up };

// The key's meaning independent of the character it produces.
enum class LogicalKey {
    Enter,
    NumpadEnter,
    Backspace,
    Escape,
    Delete,
    NumpadAdd,
    NumpadSubtract,
    NumpadMultiply,
    NumpadDecimal,
    NumpadDivide,
    Other,
};

struct KeyEvent {
    KeyKind kind = KeyKind::Down;
    std::u16string text;  // the character(s) produced, UTF-16; empty when none
    LogicalKey key = LogicalKey::Other;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

// The label for an event, or none. Reads only `text` and `key` (never `kind`
// or the modifiers). First by the character, only when `text` is exactly one
// UTF-16 code unit (a character outside the BMP is two units and is not
// mapped here): "0".."9" (ASCII only) -> the digit, "." -> ".", "+" -> "+",
// "-" -> "−" (U+2212), "*" -> "×", "/" -> "÷", "e" or "E" -> "EXP". Otherwise by
// the logical key: Enter and NumpadEnter -> "ENTER", Backspace -> "⌫",
// Escape -> "CLR", Delete -> "DROP", NumpadAdd -> "+", NumpadSubtract -> "−",
// NumpadMultiply -> "×", NumpadDivide -> "÷", NumpadDecimal -> "."; else none.
// Produces only these 20 labels. The view refers to static storage.
// Examples: text "*" -> "×"; text "-" -> "−"; NumpadDecimal with text "," -> ".";
// text "a" -> none; Enter with text "\r" -> "ENTER".
std::optional<std::string_view> _keyToLabel(const KeyEvent& event);

// The filtering of the global keyboard handler: the label to apply, or none
// when the event is declined. Key-up -> none; Ctrl, Alt or Meta held -> none;
// otherwise _keyToLabel(event). Key-repeat counts like key-down. Shift is not
// looked at: a character typed with Shift is judged by the character.
// Example: Down "7" -> "7"; Up "7" -> none; Down "1" with Ctrl -> none.
std::optional<std::string_view> labelForHardwareKey(const KeyEvent& event);

// The same two as key rows: the row _keyToLabel's label names, and the row
// labelForHardwareKey's names; null for none. So a mapped key needs no
// lookup by label. Example: text "*" -> the "×" row.
const KeyDef* keyForEvent(const KeyEvent& event);
const KeyDef* keyForHardwareKey(const KeyEvent& event);

// A short description of the hardware keys that produce `label`, derived from
// the key table: first the characters (as typed), then the logical
// keys ("Enter", "Backspace", "Esc", "Delete", "keypad +", "keypad -",
// "keypad *", "keypad /", "keypad ."), each name once, joined by " or ".
// Both Enter keys are named "Enter". None when no key produces `label`.
// Examples: "÷" -> "/ or keypad /"; "−" -> "- or keypad -"; "ENTER" -> "Enter";
// "EXP" -> "e or E"; "7" -> "7"; "DROP" -> "Delete"; "SWAP" -> none.
std::optional<std::string> keyHint(std::string_view label);
// The same for a key's row. Example: the "DROP" row -> "Delete".
std::optional<std::string> keyHint(const KeyDef& key);

}  // namespace tavlo

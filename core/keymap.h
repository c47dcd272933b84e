// Hardware keyboard mapping: one key event to at most one key label.
// Toolkit-neutral: the user interface turns its own key events into KeyEvent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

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

// The label for an event, from its character (exactly one UTF-16 unit) or its
// logical key; none for anything else. Reads nothing but the event.
// Examples: text "*" -> "×"; text "-" -> "−"; NumpadDecimal with text "," -> ".".
std::optional<std::string_view> _keyToLabel(const KeyEvent& event);

// The filtering of the global keyboard handler: the label to apply, or none
// when the event is declined (key-up, Ctrl/Alt/Meta held, or no label).
// Example: Down "7" -> "7"; Up "7" -> none; Down "1" with Ctrl -> none.
std::optional<std::string_view> labelForHardwareKey(const KeyEvent& event);

// A short description of the hardware keys that produce `label`, for hints,
// derived from the mapping tables; "no key" when none does.
// Examples: "÷" -> "/ or keypad /"; "DROP" -> "Delete"; "SWAP" -> "no key".
std::string keyHint(std::string_view label);

}  // namespace tavlo

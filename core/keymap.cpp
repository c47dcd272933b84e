/*
 * Maps a key event to a row of kKeys by two searches in turn, first for the character produced,
 * then for the logical key. The label functions run the same searches and read the label off the
 * row found, while the hardware variants first decline key-up events and held modifiers. keyHint
 * goes the other way, from a row to the names of the keys that give it. No state is kept between
 * calls; rows and labels returned point into the constant table.
 */
#include "core/keymap.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/keys.h"

namespace tavlo {

namespace {

// Every character the key table maps is ASCII, so that keyHint can spell it
// as it is.
static_assert(std::all_of(kKeys.begin(), kKeys.end(), [](const KeyDef& k) {
    return std::all_of(k.typed.begin(), k.typed.end(), [](char16_t c) { return c < 0x80; });
}));

// How keyHint names a logical key; both Enter keys are simply "Enter".
struct LogicalKeyName {
    LogicalKey key;
    std::string_view name;
};

// Each LogicalKey except Other needs an entry here, or keyHint would join an empty name into its
// text.
constexpr std::array kLogicalKeyNames{
    LogicalKeyName{LogicalKey::Enter, "Enter"},
    LogicalKeyName{LogicalKey::NumpadEnter, "Enter"},
    LogicalKeyName{LogicalKey::Backspace, "Backspace"},
    LogicalKeyName{LogicalKey::Escape, "Esc"},
    LogicalKeyName{LogicalKey::Delete, "Delete"},
    LogicalKeyName{LogicalKey::NumpadAdd, "keypad +"},
    LogicalKeyName{LogicalKey::NumpadSubtract, "keypad -"},
    LogicalKeyName{LogicalKey::NumpadMultiply, "keypad *"},
    LogicalKeyName{LogicalKey::NumpadDivide, "keypad /"},
    LogicalKeyName{LogicalKey::NumpadDecimal, "keypad ."},
};

std::string_view logicalKeyName(LogicalKey key) {
    for (const LogicalKeyName& n : kLogicalKeyNames) {
        if (n.key == key) return n.name;
    }
    return {};
}

// Other also fills the unused slots of `logical`, so without the first test an event with an
// unlisted key would match the first row, "M1".
bool givenByLogicalKey(const KeyDef& k, LogicalKey key) {
    return key != LogicalKey::Other && std::find(k.logical.begin(), k.logical.end(), key) != k.logical.end();
}

// Only the characters of the key table are mapped; every other character
// (letters, space, control characters, other scripts' digits, "," ...) falls
// through to the logical key.
const KeyDef* keyByCharacter(const std::u16string& text) {
    if (text.size() != 1) return nullptr;  // none, several, or a surrogate pair
    auto it = std::find_if(kKeys.begin(), kKeys.end(), [c = text[0]](const KeyDef& k) {
        return k.typed.find(c) != std::u16string_view::npos;
    });
    return it == kKeys.end() ? nullptr : it;
}

const KeyDef* keyByLogicalKey(LogicalKey key) {
    auto it = std::find_if(kKeys.begin(), kKeys.end(),
                           [key](const KeyDef& k) { return givenByLogicalKey(k, key); });
    return it == kKeys.end() ? nullptr : it;
}

std::optional<std::string_view> labelOfKey(const KeyDef* key) {
    if (key == nullptr) return std::nullopt;
    return key->label;
}

}  // namespace

const KeyDef* keyForEvent(const KeyEvent& event) {
    // The character wins over the key's meaning: text "5" with Delete gives the "5" row, not
    // "DROP".
    if (const KeyDef* key = keyByCharacter(event.text)) return key;
    return keyByLogicalKey(event.key);
}

const KeyDef* keyForHardwareKey(const KeyEvent& event) {
    if (event.kind == KeyKind::Up) return nullptr;
    if (event.ctrl || event.alt || event.meta) return nullptr;
    return keyForEvent(event);
}

std::optional<std::string_view> _keyToLabel(const KeyEvent& event) {
    return labelOfKey(keyForEvent(event));
}

std::optional<std::string_view> labelForHardwareKey(const KeyEvent& event) {
    return labelOfKey(keyForHardwareKey(event));
}

std::optional<std::string> keyHint(std::string_view label) {
    const KeyDef* key = findKey(label);
    if (key == nullptr) return std::nullopt;
    return keyHint(*key);
}

std::optional<std::string> keyHint(const KeyDef& key) {
    std::vector<std::string> names;
    auto add = [&names](std::string name) {
        // The "ENTER" row lists two keys that share one name; without this test its hint would
        // read "Enter or Enter".
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    };
    // The narrowing cast keeps the character because the assertion above limits `typed` to ASCII.
    for (char16_t c : key.typed) add(std::string(1, static_cast<char>(c)));
    for (LogicalKey k : key.logical) {
        if (k != LogicalKey::Other) add(std::string(logicalKeyName(k)));
    }
    // A row with neither characters nor logical keys, such as "SWAP", ends here, before front()
    // would read an empty vector.
    if (names.empty()) return std::nullopt;
    std::string hint = names.front();
    for (std::size_t i = 1; i < names.size(); ++i) hint += " or " + names[i];
    return hint;
}

}  // namespace tavlo

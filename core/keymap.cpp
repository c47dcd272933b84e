#include "core/keymap.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/labels.h"

namespace tavlo {

namespace {

// Table A: a single produced character decides first. Only these characters
// are mapped; every other character (letters, space, control characters, other
// scripts' digits, "," ...) falls through to the logical key.
struct CharRow {
    char16_t character;
    std::string_view label;
};

constexpr std::array kCharTable{
    CharRow{u'0', "0"},       CharRow{u'1', "1"},       CharRow{u'2', "2"},     CharRow{u'3', "3"},
    CharRow{u'4', "4"},       CharRow{u'5', "5"},       CharRow{u'6', "6"},     CharRow{u'7', "7"},
    CharRow{u'8', "8"},       CharRow{u'9', "9"},       CharRow{u'.', kPoint},  CharRow{u'+', kAdd},
    CharRow{u'-', kSubtract}, CharRow{u'*', kMultiply}, CharRow{u'/', kDivide}, CharRow{u'e', kExp},
    CharRow{u'E', kExp},
};

// keyHint spells table A's characters as themselves, which needs them ASCII.
static_assert(std::all_of(kCharTable.begin(), kCharTable.end(),
                          [](const CharRow& r) { return r.character < 0x80; }));

// Table B: the logical key, consulted when table A did not decide. `hint` is
// how keyHint names the key; both Enter keys are simply "Enter".
struct KeyRow {
    LogicalKey key;
    std::string_view label;
    std::string_view hint;
};

constexpr std::array kKeyTable{
    KeyRow{LogicalKey::Enter, kEnter, "Enter"},
    KeyRow{LogicalKey::NumpadEnter, kEnter, "Enter"},
    KeyRow{LogicalKey::Backspace, kBackspace, "Backspace"},
    KeyRow{LogicalKey::Escape, kClear, "Esc"},
    KeyRow{LogicalKey::Delete, kDrop, "Delete"},
    KeyRow{LogicalKey::NumpadAdd, kAdd, "keypad +"},
    KeyRow{LogicalKey::NumpadSubtract, kSubtract, "keypad -"},
    KeyRow{LogicalKey::NumpadMultiply, kMultiply, "keypad *"},
    KeyRow{LogicalKey::NumpadDivide, kDivide, "keypad /"},
    KeyRow{LogicalKey::NumpadDecimal, kPoint, "keypad ."},
};

std::optional<std::string_view> labelByCharacter(const std::u16string& text) {
    if (text.size() != 1) return std::nullopt;  // none, several, or a surrogate pair
    auto it = std::find_if(kCharTable.begin(), kCharTable.end(),
                           [c = text[0]](const CharRow& r) { return r.character == c; });
    if (it == kCharTable.end()) return std::nullopt;
    return it->label;
}

std::optional<std::string_view> labelByKey(LogicalKey key) {
    auto it = std::find_if(kKeyTable.begin(), kKeyTable.end(),
                           [key](const KeyRow& r) { return r.key == key; });
    if (it == kKeyTable.end()) return std::nullopt;
    return it->label;
}

}  // namespace

std::optional<std::string_view> _keyToLabel(const KeyEvent& event) {
    if (auto label = labelByCharacter(event.text)) return label;
    return labelByKey(event.key);
}

std::optional<std::string_view> labelForHardwareKey(const KeyEvent& event) {
    if (event.kind == KeyKind::Up) return std::nullopt;
    if (event.ctrl || event.alt || event.meta) return std::nullopt;
    return _keyToLabel(event);
}

std::optional<std::string> keyHint(std::string_view label) {
    std::vector<std::string> names;
    auto add = [&names](std::string name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    };
    for (const CharRow& r : kCharTable) {
        if (r.label == label) add(std::string(1, static_cast<char>(r.character)));
    }
    for (const KeyRow& r : kKeyTable) {
        if (r.label == label) add(std::string(r.hint));
    }
    if (names.empty()) return std::nullopt;
    std::string hint = names.front();
    for (std::size_t i = 1; i < names.size(); ++i) hint += " or " + names[i];
    return hint;
}

}  // namespace tavlo

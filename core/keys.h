// The calculator's keys, one row each: the label, the command, when the key
// is shown unavailable, the keyboard keys that give it, what a screen reader
// calls it, its role and its row on the keypad. Everything else that knows of
// keys (the command handler, the availability rules, the keyboard mapping and
// its hints, the keypad's look and spoken names, the keyboard reference, the
// tape) reads this table. Adding a key is one row here plus its command.
//
// A label is the exact text on a key and is also the name of its command;
// labels compare by exact characters (UTF-8 here). A label is looked up once,
// where it enters (findKey); from there the row itself is the key's identity.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "core/availability.h"
#include "core/commands.h"
#include "core/keymap.h"

namespace tavlo {

inline constexpr std::string_view kPoint = ".";
inline constexpr std::string_view kExp = "EXP";
inline constexpr std::string_view kBackspace = "\u232B";  // ⌫
inline constexpr std::string_view kChangeSign = "+/-";
inline constexpr std::string_view kEnter = "ENTER";
inline constexpr std::string_view kClear = "CLR";
inline constexpr std::string_view kAllClear = "AC";
inline constexpr std::string_view kDrop = "DROP";
inline constexpr std::string_view kSwap = "SWAP";
inline constexpr std::string_view kRoll = "ROLL";
inline constexpr std::string_view kAdd = "+";
inline constexpr std::string_view kSubtract = "\u2212";  // − MINUS SIGN
inline constexpr std::string_view kMultiply = "\u00D7";  // ×
inline constexpr std::string_view kDivide = "\u00F7";    // ÷
inline constexpr std::string_view kStore = "STO";
inline constexpr std::string_view kUndo = "UNDO";
// The functions, on the function sheet (not on the keypad).
inline constexpr std::string_view kSquareRoot = "\u221Ax";        // √x
inline constexpr std::string_view kSquare = "x\u00B2";            // x²
inline constexpr std::string_view kReciprocal = "1/x";
inline constexpr std::string_view kPower = "y\u02E3";             // yˣ
inline constexpr std::string_view kRoot = "\u02E3\u221Ay";        // ˣ√y
inline constexpr std::string_view kExponential = "e\u02E3";       // eˣ
inline constexpr std::string_view kNaturalLog = "ln";
inline constexpr std::string_view kTenToThe = "10\u02E3";         // 10ˣ
inline constexpr std::string_view kCommonLog = "log";
inline constexpr std::string_view kAbsolute = "|x|";
inline constexpr std::string_view kPercent = "%";
inline constexpr std::string_view kPercentChange = "\u0394%";     // Δ%
inline constexpr std::string_view kPiKey = "\u03C0";              // π

// A key's role on the keypad (and the function sheet's, Function); its index
// selects the key's colours.
enum class BtnStyle { Number, Operator, Action, Enter, Special, Memory, Undo, Function };

// What a key does to what "UNDO" left to redo (see Calculator).
enum class RedoRule {
    KeepUnlessChanged,  // forgotten when the key changed the stack or recorded a snapshot
    Undoes,             // a restoring press makes the stack it replaced redoable
    Forgets,            // always forgotten
};

// What kind of thing a key's command does, for those who tell of it (the
// screen reader's words for the memory modes, the tape).
enum class KeyEffect {
    Changes,    // works on the stack's first levels: "DROP", "SWAP", "+/-", "UNDO"
    Turns,      // moves the deepest value to level 1: "ROLL"
    Types,      // edits the number being typed only: the digits, ".", "EXP", "⌫"
    Enters,     // pushes a typed number first, then works: "ENTER", the operators
    Computes,   // pushes a typed number first, then puts its result in place of
                // its operands: the functions ("√x", "%", "π" ...)
    ArmsStore,  // switches store mode: "STO"
    ArmsClear,  // cancels the entry, or arms memory-clear mode: "CLR"
    ClearsAll,  // empties everything: "AC"
    Register,   // stores, clears or recalls its register: "M1".."M6"
};

// A key's row on the keypad or on the function sheet, 0 the top one;
// kOffKeypad for a key that the pad does not show.
inline constexpr int kOffKeypad = -1;

// One key. Only `label`, `run`, `spoken` and `style` are needed; the rest
// default to "none".
struct KeyDef {
    std::string_view label{};
    // The command; it gets the record and this row.
    void (*run)(CalcState&, const KeyDef& key) = nullptr;
    // True when the keypad shows the key unavailable; none: always available.
    bool (*unavailable)(const ButtonGridInputs&) = nullptr;
    // The characters that give this key when typed, each one UTF-16 unit
    // (ASCII, so that keyHint can spell them as they are).
    std::u16string_view typed{};
    // The keys that give it by their meaning, whatever character they make
    // (LogicalKey::Other ends the list).
    std::array<LogicalKey, 2> logical{LogicalKey::Other, LogicalKey::Other};
    // What a screen reader calls the key: "divide", "memory 3", "7".
    std::string_view spoken{};
    BtnStyle style = BtnStyle::Number;
    KeyEffect effect = KeyEffect::Changes;
    // Takes the role `enter` while store mode is on ("STO").
    bool litInStoreMode = false;
    // Keeps store and memory-clear mode instead of ending them first.
    bool keepsMemoryModes = false;
    // A long press opens the settings ("AC").
    bool holdOpensSettings = false;
    RedoRule redo = RedoRule::KeepUnlessChanged;
    // How many values it takes from the stack, a typed number counted: the
    // operators and the functions (0 for the other keys, and for "π").
    int operands = 0;
    // Its row on the keypad (kOffKeypad: none). The keypad shows its keys in
    // table order, row by row.
    int keypadRow = kOffKeypad;
    // Its row on the function sheet (kOffKeypad: none), likewise.
    int functionsRow = kOffKeypad;
};

namespace key_table {
using L = LogicalKey;
using S = BtnStyle;
constexpr std::array<LogicalKey, 2> only(LogicalKey k) {
    return {k, LogicalKey::Other};
}
constexpr KeyDef memory(std::string_view label, std::string_view spoken, int row) {
    return {.label = label,
            .run = command::memory,
            .spoken = spoken,
            .style = S::Memory,
            .effect = KeyEffect::Register,
            .keepsMemoryModes = true,
            .keypadRow = row};
}
constexpr KeyDef digit(std::string_view label, std::u16string_view typed, int row) {
    return {.label = label,
            .run = command::digit,
            .typed = typed,
            .spoken = label,
            .effect = KeyEffect::Types,
            .keypadRow = row};
}
constexpr KeyDef operation(std::string_view label, void (*run)(CalcState&, const KeyDef&),
                           std::u16string_view typed, LogicalKey numpad, std::string_view spoken,
                           int row) {
    return {.label = label,
            .run = run,
            .unavailable = rule::operatorUnavailable,
            .typed = typed,
            .logical = only(numpad),
            .spoken = spoken,
            .style = S::Operator,
            .effect = KeyEffect::Enters,
            .operands = 2,
            .keypadRow = row};
}
// A function of the function sheet: the availability of an operator for two
// operands, of "+/-" on a value for one, none for none.
constexpr KeyDef function(std::string_view label, void (*run)(CalcState&, const KeyDef&),
                          std::u16string_view typed, std::string_view spoken, int operands,
                          int row) {
    constexpr std::array<bool (*)(const ButtonGridInputs&), 3> kRules{
        nullptr, rule::idleOnEmptyStack, rule::operatorUnavailable};
    return {.label = label,
            .run = run,
            .unavailable = kRules[static_cast<std::size_t>(operands)],
            .typed = typed,
            .spoken = spoken,
            .style = S::Function,
            .effect = KeyEffect::Computes,
            .operands = operands,
            .functionsRow = row};
}
}  // namespace key_table

// Every key; the keypad's, in keypad order (top row first, left to right).
// clang-format off
inline constexpr auto kKeys = [] {
    using namespace key_table;
    return std::array{
        memory("M1", "memory 1", 0),
        memory("M2", "memory 2", 0),
        memory("M3", "memory 3", 0),
        memory("M4", "memory 4", 0),
        memory("M5", "memory 5", 0),
        memory("M6", "memory 6", 0),
        KeyDef{.label = kUndo, .run = command::undo, .unavailable = rule::cannotUndo, .spoken = "undo",
         .style = S::Undo, .keepsMemoryModes = true, .redo = RedoRule::Undoes, .keypadRow = 1},
        KeyDef{.label = kStore, .run = command::store, .unavailable = rule::emptyStack, .spoken = "store",
         .style = S::Action, .effect = KeyEffect::ArmsStore, .litInStoreMode = true, .keepsMemoryModes = true,
         .keypadRow = 1},
        KeyDef{.label = kClear, .run = command::clear, .unavailable = rule::clearUnavailable,
         .logical = only(L::Escape), .spoken = "clear", .style = S::Action, .effect = KeyEffect::ArmsClear,
         .keypadRow = 1},
        KeyDef{.label = kDrop, .run = command::drop, .unavailable = rule::emptyStack,
         .logical = only(L::Delete), .spoken = "drop", .style = S::Action, .keypadRow = 1},
        KeyDef{.label = kSwap, .run = command::swap, .unavailable = rule::fewerThanTwo, .spoken = "swap",
         .style = S::Action, .keypadRow = 1},
        KeyDef{.label = kRoll, .run = command::roll, .unavailable = rule::fewerThanTwo, .spoken = "roll",
         .style = S::Action, .effect = KeyEffect::Turns, .keypadRow = 1},
        KeyDef{.label = kEnter, .run = command::enter, .unavailable = rule::idleOnEmptyStack,
         .logical = {L::Enter, L::NumpadEnter}, .spoken = "enter", .style = S::Enter, .effect = KeyEffect::Enters,
         .keypadRow = 2},
        KeyDef{.label = kChangeSign, .run = command::changeSign, .unavailable = rule::idleOnEmptyStack,
         .spoken = "change sign", .style = S::Special, .keypadRow = 2},
        KeyDef{.label = kExp, .run = command::exponent, .typed = u"eE", .spoken = "exponent",
         .style = S::Special, .effect = KeyEffect::Types, .keypadRow = 2},
        KeyDef{.label = kBackspace, .run = command::backspace, .unavailable = rule::notEntering,
         .logical = only(L::Backspace), .spoken = "backspace", .style = S::Action, .effect = KeyEffect::Types,
         .keypadRow = 2},
        digit("7", u"7", 3),
        digit("8", u"8", 3),
        digit("9", u"9", 3),
        operation(kDivide, command::divide, u"/", L::NumpadDivide, "divide", 3),
        digit("4", u"4", 4),
        digit("5", u"5", 4),
        digit("6", u"6", 4),
        operation(kMultiply, command::multiply, u"*", L::NumpadMultiply, "multiply", 4),
        digit("1", u"1", 5),
        digit("2", u"2", 5),
        digit("3", u"3", 5),
        operation(kSubtract, command::subtract, u"-", L::NumpadSubtract, "subtract", 5),
        KeyDef{.label = kAllClear, .run = command::allClear, .spoken = "all clear", .style = S::Action,
         .effect = KeyEffect::ClearsAll, .holdOpensSettings = true, .redo = RedoRule::Forgets, .keypadRow = 6},
        digit("0", u"0", 6),
        KeyDef{.label = kPoint, .run = command::point, .typed = u".", .logical = only(L::NumpadDecimal),
         .spoken = "point", .effect = KeyEffect::Types, .keypadRow = 6},
        operation(kAdd, command::add, u"+", L::NumpadAdd, "add", 6),
        // The function sheet: powers and roots, then exponentials and
        // logarithms (each above its inverse), then the rest.
        function(kSquareRoot, command::squareRoot, u"Q", "square root", 1, 0),
        function(kSquare, command::square, u"W", "square", 1, 0),
        function(kPower, command::power, u"^", "power", 2, 0),
        function(kRoot, command::root, u"V", "root", 2, 0),
        function(kExponential, command::exponential, u"X", "e to the x", 1, 1),
        function(kNaturalLog, command::naturalLog, u"L", "natural logarithm", 1, 1),
        function(kTenToThe, command::tenToThe, u"H", "ten to the x", 1, 1),
        function(kCommonLog, command::commonLog, u"B", "common logarithm", 1, 1),
        function(kReciprocal, command::reciprocal, u"&", "reciprocal", 1, 2),
        function(kAbsolute, command::absolute, u"A", "absolute value", 1, 2),
        function(kPercent, command::percent, u"%", "percent", 2, 2),
        function(kPercentChange, command::percentChange, u"D", "percent change", 2, 2),
        function(kPiKey, command::pi, u"P", "pi", 0, 2),
    };
}();
// clang-format on

// The row of `label`, or null for a text that is no key's label. The one
// lookup of a label: where a label enters (a press by name, a mapped
// hardware key, a pasted character), never again for the same press.
// Examples: "÷" -> the divide row; "/" -> null.
constexpr const KeyDef* findKey(std::string_view label) {
    const auto* it = std::find_if(kKeys.begin(), kKeys.end(),
                                  [label](const KeyDef& k) { return k.label == label; });
    return it == kKeys.end() ? nullptr : it;
}

// The row of a label known when the program is built; a label that names no
// key does not compile. Example: keyNamed(kEnter).spoken -> "enter".
consteval const KeyDef& keyNamed(std::string_view label) {
    for (const KeyDef& key : kKeys) {
        if (key.label == label) return key;
    }
    throw "no key has this label";
}

// All labels, in table order.
inline constexpr std::array<std::string_view, kKeys.size()> kAllLabels = [] {
    std::array<std::string_view, kKeys.size()> labels{};
    std::transform(kKeys.begin(), kKeys.end(), labels.begin(),
                   [](const KeyDef& k) { return k.label; });
    return labels;
}();

// The rows of the keys whose effect is `effect`, in table order.
// Example: keysWith<KeyEffect::Register>() -> the rows of "M1" .. "M6".
template <KeyEffect effect>
constexpr auto keysWith() {
    constexpr auto count = std::count_if(kKeys.begin(), kKeys.end(),
                                         [](const KeyDef& k) { return k.effect == effect; });
    std::array<const KeyDef*, count> rows{};
    auto out = rows.begin();
    for (const KeyDef& k : kKeys) {
        if (k.effect == effect) *out++ = &k;
    }
    return rows;
}

// One of the memory keys "M1" to "M6", which name the six registers.
// Examples: "M3" -> true; "M7", "m3", "STO" -> false.
constexpr bool isMemoryLabel(std::string_view label) {
    const KeyDef* key = findKey(label);
    return key != nullptr && key->effect == KeyEffect::Register;
}

// The label of the one key with `effect`. Example: ArmsStore -> "STO".
constexpr std::string_view labelOf(KeyEffect effect) {
    const auto* it = std::find_if(kKeys.begin(), kKeys.end(),
                                  [effect](const KeyDef& k) { return k.effect == effect; });
    return it == kKeys.end() ? std::string_view{} : it->label;
}

// The memory keys' labels in table order: "M1" .. "M6".
inline constexpr auto kMemoryLabels = [] {
    constexpr auto rows = keysWith<KeyEffect::Register>();
    std::array<std::string_view, rows.size()> labels{};
    std::transform(rows.begin(), rows.end(), labels.begin(), [](const KeyDef* k) { return k->label; });
    return labels;
}();

// A pad: the rows of the keys it shows (those with a row in `row`: the
// keypad's keypadRow, the function sheet's functionsRow), in its order (top
// row first, left to right), and how many keys each of its rows holds.
template <int KeyDef::*row>
constexpr auto padKeys() {
    constexpr auto count =
        std::count_if(kKeys.begin(), kKeys.end(), [](const KeyDef& k) { return k.*row != kOffKeypad; });
    std::array<const KeyDef*, count> keys{};
    auto out = keys.begin();
    for (const KeyDef& k : kKeys) {
        if (k.*row != kOffKeypad) *out++ = &k;
    }
    return keys;
}
template <int KeyDef::*row>
constexpr auto padRowSizes() {
    constexpr auto keys = padKeys<row>();
    std::array<int, keys.back()->*row + 1> sizes{};
    for (const KeyDef* k : keys) ++sizes[static_cast<std::size_t>(k->*row)];
    return sizes;
}
// A pad's keys come row by row, from row 0, no row empty.
template <int KeyDef::*row>
constexpr bool isPadInRows() {
    constexpr auto keys = padKeys<row>();
    constexpr auto sizes = padRowSizes<row>();
    return std::is_sorted(keys.begin(), keys.end(),
                          [](const KeyDef* a, const KeyDef* b) { return a->*row < b->*row; }) &&
           keys.front()->*row == 0 && std::find(sizes.begin(), sizes.end(), 0) == sizes.end();
}

// The keypad. Example: kKeypad[6]->label -> "UNDO"; kKeypadRowSizes ->
// {6, 6, 4, 4, 4, 4, 4}.
inline constexpr auto kKeypad = padKeys<&KeyDef::keypadRow>();
inline constexpr auto kKeypadRowSizes = padRowSizes<&KeyDef::keypadRow>();
static_assert(isPadInRows<&KeyDef::keypadRow>());

// The function sheet's keys. Example: kFunctionPad[0]->label -> "√x";
// kFunctionPadRowSizes -> {4, 4, 5}.
inline constexpr auto kFunctionPad = padKeys<&KeyDef::functionsRow>();
inline constexpr auto kFunctionPadRowSizes = padRowSizes<&KeyDef::functionsRow>();
static_assert(isPadInRows<&KeyDef::functionsRow>());

}  // namespace tavlo

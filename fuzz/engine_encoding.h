// The byte encoding of a command sequence for the engine fuzz target, shared
// with the tool that turns golden key files into seeds.
//
// Each command starts with one byte b:
//   0..191    the key whose code is b % 64 in kFuzzKeyCodes; a code that no key
//             has yet does nothing

//   192..207  set the undo limit to kFuzzUndoLimits[b - 192]
//   208..223  set the display settings: decimals kFuzzDecimalPlaces[(b - 208) % 8],
//             thousands separator on when b - 208 >= 8
//   224..255  an arbitrary label: the next (b - 224) % 16 bytes (fewer at the end)
// Example: {24, 29, 12} -> "1", "0", "ENTER" (pushes 10).
//
// A key's code is its place in kFuzzKeyCodes, not in the key table, and that
// list only grows: a new key takes the next free code, so every seed keeps its
// meaning when keys are added or the table is reordered.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/keys.h"

namespace tavlo::fuzz {

// Every key's label at its code, in the order the keys came; append only.
// clang-format off
inline constexpr std::array<std::string_view, 45> kFuzzKeyCodes{
    "M1", "M2", "M3", "M4", "M5", "M6", kUndo, kStore, kClear, kDrop, kSwap, kRoll,
    kEnter, kChangeSign, kExp, kBackspace, "7", "8", "9", kDivide, "4", "5", "6", kMultiply,
    "1", "2", "3", kSubtract, kAllClear, "0", kPoint, kAdd,
    kSquareRoot, kSquare, kPower, kRoot, kExponential, kNaturalLog, kTenToThe, kCommonLog,
    kReciprocal, kAbsolute, kPercent, kPercentChange, kPiKey,
};
// clang-format on
inline constexpr std::size_t kFuzzKeyCodeCount = 64;  // codes 0..63

// Every key has exactly one code, and every code names a key.
static_assert(kFuzzKeyCodes.size() <= kFuzzKeyCodeCount);
static_assert(std::all_of(kKeys.begin(), kKeys.end(), [](const KeyDef& key) {
    return std::count(kFuzzKeyCodes.begin(), kFuzzKeyCodes.end(), key.label) == 1;
}));
static_assert(std::all_of(kFuzzKeyCodes.begin(), kFuzzKeyCodes.end(), [](std::string_view label) {
    return std::count(kAllLabels.begin(), kAllLabels.end(), label) == 1;
}));

inline constexpr std::uint8_t kFirstUndoLimitByte = 192;
inline constexpr std::uint8_t kFirstDisplayByte = 208;
inline constexpr std::uint8_t kFirstRawLabelByte = 224;
inline constexpr std::size_t kMaxRawLabelSize = 15;

inline constexpr std::array<std::int64_t, 16> kFuzzUndoLimits{
    -3,
    -1,
    0,
    1,
    2,
    3,
    4,
    5,
    7,
    10,
    11,
    20,
    100,
    1000,
    std::numeric_limits<std::int64_t>::max(),
    std::numeric_limits<std::int64_t>::min()};

inline constexpr std::array<std::int64_t, 8> kFuzzDecimalPlaces{
    -1, 0, 2, 8, 17, 20, 21, std::numeric_limits<std::int64_t>::min()};

struct FuzzCommand {
    enum class Kind { Label, UndoLimit, Display, Nothing } kind = Kind::Label;
    std::string_view label;     // Kind::Label
    std::int64_t number = 0;    // the undo limit or the decimal places
    bool thousandsSep = false;  // Kind::Display
};

// Decodes the command at `pos` and advances `pos` past it. `pos` < size.
inline FuzzCommand decodeCommand(const std::uint8_t* data, std::size_t size, std::size_t& pos) {
    const std::uint8_t b = data[pos++];
    FuzzCommand c;
    if (b < kFirstUndoLimitByte) {
        const std::size_t code = b % kFuzzKeyCodeCount;
        if (code < kFuzzKeyCodes.size()) {
            c.label = kFuzzKeyCodes[code];
        } else {
            c.kind = FuzzCommand::Kind::Nothing;
        }
    } else if (b < kFirstDisplayByte) {
        c.kind = FuzzCommand::Kind::UndoLimit;
        c.number = kFuzzUndoLimits[b - kFirstUndoLimitByte];
    } else if (b < kFirstRawLabelByte) {
        c.kind = FuzzCommand::Kind::Display;
        c.number = kFuzzDecimalPlaces[(b - kFirstDisplayByte) % kFuzzDecimalPlaces.size()];
        c.thousandsSep = b - kFirstDisplayByte >= 8;
    } else {
        std::size_t n = (b - kFirstRawLabelByte) % (kMaxRawLabelSize + 1);
        if (n > size - pos) n = size - pos;
        c.label = std::string_view(reinterpret_cast<const char*>(data + pos), n);
        pos += n;
    }
    return c;
}

// Encodes one line of a golden key file: a label, or "@undoLimit N" with N in
// kFuzzUndoLimits. None for a directive or label the encoding cannot hold.
// Example: "ENTER" -> {12}; "@undoLimit 5" -> {199}; "foo" -> {227, 'f', 'o', 'o'}.
inline std::optional<std::string> encodeKeyLine(std::string_view line) {
    for (std::size_t i = 0; i < kFuzzKeyCodes.size(); ++i) {
        if (kFuzzKeyCodes[i] == line) return std::string(1, static_cast<char>(i));
    }
    constexpr std::string_view kUndoDirective = "@undoLimit ";
    if (line.substr(0, kUndoDirective.size()) == kUndoDirective) {
        const std::string_view number = line.substr(kUndoDirective.size());
        for (std::size_t i = 0; i < kFuzzUndoLimits.size(); ++i) {
            if (number == std::to_string(kFuzzUndoLimits[i])) {
                return std::string(1, static_cast<char>(kFirstUndoLimitByte + i));
            }
        }
        return std::nullopt;
    }
    if (line.size() > kMaxRawLabelSize || (!line.empty() && line[0] == '@')) return std::nullopt;
    return static_cast<char>(kFirstRawLabelByte + line.size()) + std::string(line);
}

}  // namespace tavlo::fuzz

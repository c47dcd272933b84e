// The byte encoding of a command sequence for the engine fuzz target, shared
// with the tool that turns golden key files into seeds.
//
// Each command starts with one byte b:
//   0..191    the key label kAllLabels[b % 32]
//   192..207  set the undo limit to kFuzzUndoLimits[b - 192]
//   208..223  set the display settings: decimals kFuzzDecimalPlaces[(b - 208) % 8],
//             thousands separator on when b - 208 >= 8
//   224..255  an arbitrary label: the next (b - 224) % 16 bytes (fewer at the end)
// Example: {24, 29, 12} -> "1", "0", "ENTER" (pushes 10).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/keys.h"

namespace tavlo::fuzz {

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
    enum class Kind { Label, UndoLimit, Display } kind = Kind::Label;
    std::string_view label;     // Kind::Label
    std::int64_t number = 0;    // the undo limit or the decimal places
    bool thousandsSep = false;  // Kind::Display
};

// Decodes the command at `pos` and advances `pos` past it. `pos` < size.
inline FuzzCommand decodeCommand(const std::uint8_t* data, std::size_t size, std::size_t& pos) {
    const std::uint8_t b = data[pos++];
    FuzzCommand c;
    if (b < kFirstUndoLimitByte) {
        c.label = kAllLabels[b % kAllLabels.size()];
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
    for (std::size_t i = 0; i < kAllLabels.size(); ++i) {
        if (kAllLabels[i] == line) return std::string(1, static_cast<char>(i));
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

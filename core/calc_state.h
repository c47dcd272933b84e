// The calculator state record: everything the calculator knows while the
// window is open. Plain data; the operations that change it live in
// commands.h (stack, operators, undo), entry.h (number entry) and memory.h
// (registers).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

// The stack: index 0 is level 1 (the bottom line, the first operand).
// A deque makes pushing at level 1 and ROLL constant-time on deep stacks.
using Stack = std::deque<double>;

// Six memory registers "M1".."M6"; a register without a value is empty.
// std::map keeps the keys ordered, and "M1" < ... < "M6" compare in order.
using Registers = std::map<std::string, std::optional<double>, std::less<>>;

// Returns the six registers, all empty, in their order M1..M6.
Registers makeEmptyRegisters();

// Settings defaults; the settings layer declares the same values for storage.
inline constexpr std::int64_t kDefaultDecimalPlaces = -1;
inline constexpr bool kDefaultThousandsSep = false;
inline constexpr bool kDefaultHapticEnabled = true;
inline constexpr std::int64_t kDefaultUndoLimit = 10;

// The four settings the calculator record holds, as one value (what the
// settings layer loads and the screen applies). The record holds them as
// this part of itself, so they read as s._decimalPlaces.
struct ScreenSettings {
    std::int64_t _decimalPlaces = kDefaultDecimalPlaces;
    bool _thousandsSep = kDefaultThousandsSep;
    bool _hapticEnabled = kDefaultHapticEnabled;
    std::int64_t _undoLimit = kDefaultUndoLimit;

    bool operator==(const ScreenSettings&) const = default;
};

struct CalcState : ScreenSettings {
    // Stack and undo history. Snapshots are independent copies, oldest first.
    Stack _stack;
    std::deque<Stack> _undoHistory;

    // Number entry. Outside an entry the three texts are "" and _expMode is false.
    std::string _input;     // the whole number as typed and shown
    std::string _mantissa;  // in exponent mode: the mantissa fixed by "EXP"
    std::string _exponent;  // in exponent mode: the exponent typed so far
    bool _entering = false;
    bool _expMode = false;

    // Memory registers and the two memory modes (never both on).
    Registers _memory = makeEmptyRegisters();
    bool _storeMode = false;
    bool _clearMode = false;

    // The settings (_decimalPlaces -1 = automatic, _undoLimit 0 = record no
    // snapshot) are the ScreenSettings part above.

    // True when "UNDO" can act: an entry to cancel or a snapshot to restore.
    bool canUndo() const { return _entering || !_undoHistory.empty(); }

    // Two records are not compared: the settings part's comparison would
    // otherwise compare only the settings.
    bool operator==(const CalcState&) const = delete;
};

}  // namespace tavlo

// The 32 key labels. A label is the exact text on a keypad key and is also the
// name of its command; labels compare by exact characters (UTF-8 here).
#pragma once

#include <array>
#include <string_view>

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

inline constexpr std::array<std::string_view, 6> kMemoryLabels{"M1", "M2", "M3", "M4", "M5", "M6"};

// One of "M1" to "M6". Examples: "M3" -> true; "M7", "m3", "STO" -> false.
constexpr bool isMemoryLabel(std::string_view label) {
    for (std::string_view memory : kMemoryLabels) {
        if (memory == label) return true;
    }
    return false;
}

// All 32 labels, in keypad order (top row first, left to right).
inline constexpr std::array<std::string_view, 32> kAllLabels{
    "M1",      "M2",        "M3",   "M4",       "M5",  "M6",   //
    kUndo,     kStore,      kClear, kDrop,      kSwap, kRoll,  //
    kEnter,    kChangeSign, kExp,   kBackspace,                //
    "7",       "8",         "9",    kDivide,                   //
    "4",       "5",         "6",    kMultiply,                 //
    "1",       "2",         "3",    kSubtract,                 //
    kAllClear, "0",         kPoint, kAdd,                      //
};

}  // namespace tavlo

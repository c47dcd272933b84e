// How the keys of a pad (the keypad, the function sheet) look: roles, fonts,
// margins and the pads' geometry (the keys' colours sit beside the palette,
// in theme/key_colors.h). Plain C++ (no Qt): a pad's painter draws what these
// functions give.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/availability.h"
#include "core/keys.h"

namespace tavlo::ui::button_grid {

// A key's role (the key table's); the index selects its colours in the
// colour table (theme/key_colors.h).
using tavlo::BtnStyle;

// A key definition: its label (shown and sent as the command), its role in
// this build and its row in the key table.
struct BtnDef {
    std::string_view label;
    BtnStyle style;
    const KeyDef* key = nullptr;
};

// A pad of keys: the keys it shows, in its order (rows top to bottom, each
// left to right), how many keys each of its rows holds and the rows'
// relative heights. The keypad is one, the function sheet another; the
// geometry below is written once for both.
struct Pad {
    std::span<const KeyDef* const> keys;
    std::span<const int> rowSizes;
    std::span<const int> rowHeights;  // each row's share of the pad's height
};

// The keypad: the key table's keypad rows, in twelfths of the height (two
// half rows of memory and stack keys, five full rows).
inline constexpr std::array<int, 7> kKeypadRowTwelfths{1, 1, 2, 2, 2, 2, 2};
inline constexpr Pad kKeypadPad{kKeypad, kKeypadRowSizes, kKeypadRowTwelfths};
static_assert(kKeypadRowTwelfths.size() == kKeypadRowSizes.size());

// The function sheet: the key table's function rows, three rows of equal
// height.
inline constexpr std::array<int, 3> kFunctionRowHeights{1, 1, 1};
inline constexpr Pad kFunctionsPad{kFunctionPad, kFunctionPadRowSizes, kFunctionRowHeights};
static_assert(kFunctionRowHeights.size() == kFunctionPadRowSizes.size());

// All definitions of `pad` in its order for one build, from the key table:
// each key's role, but `enter` for the key lit in store mode ("STO") while
// `storeMode` is on. Example: buildKeys(kKeypadPad, true)[7] -> {"STO", Enter}.
std::vector<BtnDef> buildKeys(const Pad& pad, bool storeMode);

// 22 for every function of the function sheet (its role), 26 for the other
// one-character labels, 14 for the memory keys, 13 for the other labels (the
// ten words: "ENTER", "SWAP", "DROP", "ROLL", "CLR", "EXP", "+/-", "AC",
// "STO", "UNDO"). Examples: "ENTER" -> 13, "7" -> 26, "⌫" -> 26, "M1" -> 14,
// "√x" -> 22, "π" -> 22.
double fontSize(const KeyDef& key);

// 0.5 for the keypad's labels of three or more characters, 0 for the others
// and for every function (their symbols read as one). Examples: "+/-" ->
// 0.5, "AC" -> 0, "log" -> 0.
double letterSpacing(const KeyDef& key);

// The empty margin around a tile: 2 for memory keys, 3 for the others.
int margin(const BtnDef& def);

// What a screen reader says for a key, from the key table: "divide",
// "memory 3", "7".
inline std::string_view accessibleName(const KeyDef& key) {
    return key.spoken;
}

// A key's cell in a pad: its row's height and its share of the row's width.
struct Cell {
    double x, y, width, height;
};

// The cell of key `index` (`pad`'s order) in a pad of `width` x `height`:
// rows stacked from the top, row r rowHeights[r] / (their sum) of the
// height, its keys side by side with equal widths from the left edge (the
// rows' heights and the keys' widths are added up one by one). The one
// geometry of a pad: tiles are painted, keys take the pointer and the focus
// ring is drawn in these cells. An index outside the pad gives an empty cell
// at 0, 0.
// Examples: kKeypadPad, 6 ("UNDO") in 400 x 600 -> {0, 50, 400 / 6, 50};
// kFunctionsPad, 12 ("π") in 400 x 300 -> {320, 200, 80, 100}.
Cell cellRect(const Pad& pad, int index, double width, double height);

// A move of the keyboard focus across a pad (the arrow keys; Home and End
// where the pad's list has them).
enum class FocusMove { Left, Right, Up, Down, First, Last };

// The key (`pad`'s order) the focus moves to from key `index`. Left and
// Right step through the keys in reading order, across the ends of rows; the
// first key has nothing to its left and the last nothing to its right, so the
// focus stays. Up and Down go to the key of the row above or below whose
// centre is nearest by x to this key's centre (keys share a row's width
// equally), the left one of two equally near; from the top row Up and from the
// bottom row Down stay. First and Last go to the first and the last key. An
// index outside the pad gives 0.
// Examples (kKeypadPad): 5 ("M6") Right -> 6 ("UNDO"); 6 Left -> 5; 1 ("M2")
// Down -> 7 ("STO"); 7 Down -> 12 ("ENTER") (a tie between "ENTER" and
// "+/-"); 14 ("EXP") Up -> 9 ("DROP"); 31 ("+") Right -> 31. (kFunctionsPad):
// 1 ("x²") Up -> 1; 5 ("ln") Down -> 9 ("|x|"); 12 ("π") Up -> 7 ("log");
// 5 Last -> 12; 5 First -> 0.
int focusNeighbour(const Pad& pad, int index, FocusMove move);

}  // namespace tavlo::ui::button_grid

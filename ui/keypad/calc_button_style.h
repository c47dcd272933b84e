// How keypad keys look: roles, fonts, margins and the keypad's geometry (the
// keys' colours sit beside the palette, in theme/key_colors.h). Plain C++ (no
// Qt): the keypad's painter draws what these functions give.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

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

// The keypad's rows: how many keys each holds (the key table's keypad rows)
// and their relative heights (in twelfths of H).
inline constexpr auto kRowSizes = kKeypadRowSizes;
inline constexpr std::array<int, 7> kRowTwelfths{1, 1, 2, 2, 2, 2, 2};
static_assert(kRowTwelfths.size() == kRowSizes.size());

// How many keys the keypad has: the key table's keys with a keypad row.
inline constexpr std::size_t kKeyCount = kKeypad.size();

// All definitions in layout order for one build, from the key table: each
// key's role, but `enter` for the key lit in store mode ("STO") while
// `storeMode` is on. Example: buildKeys(true)[7] -> {"STO", Enter}.
std::array<BtnDef, kKeyCount> buildKeys(bool storeMode);

// 26 for one-character labels, 14 for the memory keys, 13 for the other
// labels (the ten words: "ENTER", "SWAP", "DROP", "ROLL", "CLR", "EXP", "+/-",
// "AC", "STO", "UNDO"). Examples: "ENTER" -> 13, "7" -> 26, "⌫" -> 26, "M1" -> 14.
double fontSize(const KeyDef& key);

// 0.5 for labels of three or more characters, 0 otherwise ("+/-" -> 0.5, "AC" -> 0).
double letterSpacing(std::string_view label);

// The empty margin around a tile: 2 for memory keys, 3 for the others.
int margin(const BtnDef& def);

// What a screen reader says for a key, from the key table: "divide",
// "memory 3", "7".
inline std::string_view accessibleName(const KeyDef& key) {
    return key.spoken;
}

// A key's cell in the keypad: its row's height and its share of the row's width.
struct Cell {
    double x, y, width, height;
};

// The cell of key `index` (0..31, layout order) in a keypad of `width` x
// `height`: rows stacked from the top, row r kRowTwelfths[r] / 12 of the
// height, its keys side by side with equal widths from the left edge (the
// rows' heights and the keys' widths are added up one by one). The one
// geometry of the keypad: tiles are painted, keys take the pointer and the
// focus ring is drawn in these cells. An index outside 0..31 gives an empty
// cell at 0, 0.
// Example: 6 ("UNDO") in 400 x 600 -> {0, 50, 400 / 6, 50}.
Cell cellRect(int index, double width, double height);

// A move of the keyboard focus across the keypad (the arrow keys).
enum class FocusMove { Left, Right, Up, Down };

// The key (0..31, layout order) the focus moves to from key `index`. Left and
// Right step through the keys in reading order, across the ends of rows; the
// first key has nothing to its left and the last nothing to its right, so the
// focus stays. Up and Down go to the key of the row above or below whose
// centre is nearest by x to this key's centre (keys share a row's width
// equally), the left one of two equally near; from the top row Up and from the
// bottom row Down stay. An index outside 0..31 gives 0.
// Examples: 5 ("M6") Right -> 6 ("UNDO"); 6 Left -> 5; 1 ("M2") Down -> 7
// ("STO"); 7 Down -> 12 ("ENTER") (a tie between "ENTER" and "+/-");
// 14 ("EXP") Up -> 9 ("DROP"); 31 ("+") Right -> 31.
int focusNeighbour(int index, FocusMove move);

}  // namespace tavlo::ui::button_grid

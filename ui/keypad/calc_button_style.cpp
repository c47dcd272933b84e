/*
 * Turns the key table into what the keypad draws and how focus moves across it. Keys are addressed
 * by a flat index in layout order; rowOf splits that index into a row and the row's first key, and
 * cellRect and focusNeighbour both build on the split. Nothing here keeps state, so calls may come
 * in any order.
 */
#include "ui/keypad/calc_button_style.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace tavlo::ui::button_grid {

namespace {

// Length in characters (code points) of a UTF-8 label.
std::size_t charCount(std::string_view s) {
    // UTF-8 bytes of the form 10xxxxxx continue a character, so only the others are counted: "⌫"
    // is three bytes and counts as 1.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::array<BtnDef, kKeyCount> buildKeys(bool storeMode) {
    std::array<BtnDef, kKeyCount> keys{};
    std::transform(kKeypad.begin(), kKeypad.end(), keys.begin(), [storeMode](const KeyDef* k) {
        // The condition groups as (storeMode && litInStoreMode), so Enter replaces the role only
        // when both hold; the table entry itself stays unchanged.
        return BtnDef{k->label, storeMode && k->litInStoreMode ? BtnStyle::Enter : k->style, k};
    });
    return keys;
}

double fontSize(const KeyDef& key) {
    if (charCount(key.label) == 1) return 26;
    return key.effect == KeyEffect::Register ? 14 : 13;
}

double letterSpacing(std::string_view label) {
    return charCount(label) >= 3 ? 0.5 : 0;
}

int margin(const BtnDef& def) {
    return def.style == BtnStyle::Memory ? 2 : 3;
}

namespace {

// The row of key `index` and the index of that row's first key.
struct RowPlace {
    int row, first;
};

RowPlace rowOf(int index) {
    int first = 0;
    for (int row = 0; row < int(kRowSizes.size()); ++row) {
        // A negative index would match row 0 here, so callers must check the range first, as
        // cellRect and focusNeighbour do.
        if (index < first + kRowSizes[row]) return {row, first};
        first += kRowSizes[row];
    }
    return {0, 0};
}

// The key of row `to` nearest by centre to key `column` of a row of `size`
// keys. Centres are compared as (2c + 1) / (2n), scaled to integers.
int nearestInRow(int column, int size, int to) {
    const int first = std::accumulate(kRowSizes.begin(), kRowSizes.begin() + to, 0);
    const int count = kRowSizes[to];
    int best = 0;
    for (int c = 1; c < count; ++c) {
        // Both centres are multiplied by 2 * size * count, which keeps the comparison exact. From
        // key 14 Up (column 2 of 4, to a row of 6): c = 2 gives |20 - 30| = 10, c = 3 gives |28 -
        // 30| = 2, c = 4 gives 6, so column 3 wins.
        const int distance = std::abs((2 * c + 1) * size - (2 * column + 1) * count);
        const int bestDistance = std::abs((2 * best + 1) * size - (2 * column + 1) * count);
        // Strictly less, so a tie keeps the left key.
        if (distance < bestDistance) best = c;
    }
    return first + best;
}

}  // namespace

Cell cellRect(int index, double width, double height) {
    constexpr int count = int(kKeyCount);
    if (index < 0 || index >= count) return {0, 0, 0, 0};
    const RowPlace at = rowOf(index);
    double y = 0;
    // The twelfths add up to 12, so the seven rows fill the height exactly; at height 600 row 2
    // starts at 50 + 50 = 100.
    for (int row = 0; row < at.row; ++row) y += height * kRowTwelfths[row] / 12;
    const double keyWidth = width / kRowSizes[at.row];
    double x = 0;
    for (int column = 0; column < index - at.first; ++column) x += keyWidth;
    return {x, y, keyWidth, height * kRowTwelfths[at.row] / 12};
}

int focusNeighbour(int index, FocusMove move) {
    constexpr int count = int(kKeyCount);
    if (index < 0 || index >= count) return 0;
    const RowPlace at = rowOf(index);
    switch (move) {
        case FocusMove::Left:
            return std::max(index - 1, 0);
        case FocusMove::Right:
            return std::min(index + 1, count - 1);
        case FocusMove::Up:
            if (at.row == 0) return index;
            return nearestInRow(index - at.first, kRowSizes[at.row], at.row - 1);
        case FocusMove::Down:
            if (at.row + 1 == int(kRowSizes.size())) return index;
            return nearestInRow(index - at.first, kRowSizes[at.row], at.row + 1);
    }
    return index;
}

}  // namespace tavlo::ui::button_grid

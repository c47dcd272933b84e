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

std::vector<BtnDef> buildKeys(const Pad& pad, bool storeMode) {
    std::vector<BtnDef> keys(pad.keys.size());
    std::transform(pad.keys.begin(), pad.keys.end(), keys.begin(), [storeMode](const KeyDef* k) {
        return BtnDef{k->label, storeMode && k->litInStoreMode ? BtnStyle::Enter : k->style, k};
    });
    return keys;
}

double fontSize(const KeyDef& key) {
    if (key.style == BtnStyle::Function) return 22;
    if (charCount(key.label) == 1) return 26;
    return key.effect == KeyEffect::Register ? 14 : 13;
}

double letterSpacing(const KeyDef& key) {
    return key.style != BtnStyle::Function && charCount(key.label) >= 3 ? 0.5 : 0;
}

int margin(const BtnDef& def) {
    return def.style == BtnStyle::Memory ? 2 : 3;
}

namespace {

// The row of key `index` of `pad` and the index of that row's first key.
struct RowPlace {
    int row, first;
};

RowPlace rowOf(const Pad& pad, int index) {
    int first = 0;
    for (int row = 0; row < int(pad.rowSizes.size()); ++row) {
        if (index < first + pad.rowSizes[row]) return {row, first};
        first += pad.rowSizes[row];
    }
    return {0, 0};
}

// The key of row `to` nearest by centre to key `column` of a row of `size`
// keys. Centres are compared as (2c + 1) / (2n), scaled to integers.
int nearestInRow(const Pad& pad, int column, int size, int to) {
    const int first = std::accumulate(pad.rowSizes.begin(), pad.rowSizes.begin() + to, 0);
    const int count = pad.rowSizes[to];
    int best = 0;
    for (int c = 1; c < count; ++c) {
        const int distance = std::abs((2 * c + 1) * size - (2 * column + 1) * count);
        const int bestDistance = std::abs((2 * best + 1) * size - (2 * column + 1) * count);
        if (distance < bestDistance) best = c;
    }
    return first + best;
}

}  // namespace

Cell cellRect(const Pad& pad, int index, double width, double height) {
    const int count = int(pad.keys.size());
    if (index < 0 || index >= count) return {0, 0, 0, 0};
    const RowPlace at = rowOf(pad, index);
    const int shares = std::accumulate(pad.rowHeights.begin(), pad.rowHeights.end(), 0);
    double y = 0;
    for (int row = 0; row < at.row; ++row) y += height * pad.rowHeights[row] / shares;
    const double keyWidth = width / pad.rowSizes[at.row];
    double x = 0;
    for (int column = 0; column < index - at.first; ++column) x += keyWidth;
    return {x, y, keyWidth, height * pad.rowHeights[at.row] / shares};
}

int focusNeighbour(const Pad& pad, int index, FocusMove move) {
    const int count = int(pad.keys.size());
    if (index < 0 || index >= count) return 0;
    const RowPlace at = rowOf(pad, index);
    const int size = pad.rowSizes[at.row];
    switch (move) {
        case FocusMove::Left:
            return std::max(index - 1, 0);
        case FocusMove::Right:
            return std::min(index + 1, count - 1);
        case FocusMove::Up:
            if (at.row == 0) return index;
            return nearestInRow(pad, index - at.first, size, at.row - 1);
        case FocusMove::Down:
            if (at.row + 1 == int(pad.rowSizes.size())) return index;
            return nearestInRow(pad, index - at.first, size, at.row + 1);
        case FocusMove::First:
            return 0;
        case FocusMove::Last:
            return count - 1;
    }
    return index;
}

}  // namespace tavlo::ui::button_grid

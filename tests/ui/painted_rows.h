// Reading the stack rows from the window's pixels: each row's label and
// value compared with the test's own rendering of the text it should show in
// the font and colour it should have, and which value a row paints. Works on
// images of any device pixel ratio.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include "tests/ui/painted_keys.h"

class QQuickItem;

namespace tavlo::ui::testing {

// The stack rows' texts as the program's documents give them: the label
// ("1:" or, on the input row, "▶") 13 px semi-bold (weight 600), 1 px apart
// on a level row; a value or the typed text "monospace" (DejaVu Sans Mono)
// light (weight 300), 28 px unless it must shrink; the note "copied" 16 px
// italic in the default family.
QFont expectedRowLabelFont(bool input);
QFont expectedRowValueFont(int pixelSize = 28);
QFont expectedNoteFont();

// A value as a row of `width` (the room right of the label's slot, logical
// pixels) should show it: 28 px when it fits; else the largest whole size
// down to 14 px that fits; else 14 px with the left end cut behind "…".
struct FittedValue {
    QString text;
    QFont font;
};
FittedValue fittedValue(const QString& value, qreal width);
// The room a value has in a row of the window's `width`: the width less the
// 16 px margin at each end and the label's 28 px slot. Example: 400 -> 340.
qreal valueRoom(qreal width);

// Where a row shows a text: the label in the slot at its left, 16 px in; the
// value right-aligned 16 px before its right end. Both centred in its height.
enum class RowPart { Label, Value };
// The part of `row` (window coordinates): the label's slot with the margin
// before it, or everything right of that. Example: a row of 400 x 48 at the
// top, Label -> (0, 0, 44 x 48).
QRectF rowPartRect(QQuickItem* row, RowPart part);

// How far what stack row `row` (a StackRow item) shows in its part `part` of
// `image` (a grab of its window) differs from `text` drawn by the test there
// in `font` and `colour` on the block's #111111, as textMismatch measures.
// Example: the bottom row of an empty stack, Label, "1:", amber -> 0; "2:"
// or grey -> well above kSameLabel.
double rowTextMismatch(const QImage& image, QQuickItem* row, RowPart part, const QString& text,
                       const QFont& font, QRgb colour);

// The brightest ink of `part` of `row` in `image` (the colour a stroke the
// text covers whole has) and the box of all its ink (device pixels).
struct RowInk {
    QRect box;
    QRgb strongest = 0;
};
RowInk rowInk(const QImage& image, QQuickItem* row, RowPart part);

// Which value a stack row paints now, read from its window's pixels: the
// value its accessible name says ("level 1: 15" -> "15"; "typing: 7" -> "7";
// "empty" -> "" when nothing is painted there), or "copied", whichever the
// value part shows in its font, fitted as fittedValue says, whatever the
// colours (also under a sheet's veil); else a text saying what it is not.
// Example: the bottom row after a double click on 15 -> "copied".
QString paintedValue(QQuickItem* row);

}  // namespace tavlo::ui::testing

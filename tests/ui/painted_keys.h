// Reading a pad of keys (the keypad, the function sheet's) from the window's
// pixels: the painted tiles found where they are drawn, and each tile's label
// compared with the test's own rendering of a text in the font a key's label
// should have (the stack rows' texts: painted_rows.h). Works on images of any device pixel ratio (the
// tiles in device pixels, the labels rendered at the image's ratio).
#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QQuickItem;
class QQuickWindow;
class QStaticText;

namespace tavlo::ui::testing {

// The keypad's labels row by row, top row first, each left to right, as a
// user reads them off the keys.
const QList<QStringList>& keypadRows();
// The same 32 labels in reading order. Example: [0] "M1", [17] "8", [31] "+".
QStringList keypadLabels();

// The function sheet's labels row by row, as a user reads them off its keys,
// and the same 13 in reading order. Example: functionLabels()[12] -> "π".
const QList<QStringList>& functionRows();
QStringList functionLabels();

// The font a key's label should be drawn in: the default family, medium
// weight; 13 px and 0.5 px apart for the ten word keys, 26 px for a
// one-character label, 14 px for the memory keys (0.5 px apart from three
// characters), 22 px for every function of the function sheet. Examples:
// "ENTER" -> 13 px, spaced 0.5; "7" -> 26 px; "log" -> 22 px, not spaced.
QFont expectedLabelFont(const QString& label);

// One tile as painted, in the image's device pixels: the rectangle its fill
// colour covers (the rounded corners and the shadow below left out) and that
// colour.
struct PaintedTile {
    QRect rect;
    QRgb fill = 0;
};

// The tiles painted in `area` (device pixels) of `image`: each group of
// touching pixels of another colour than `window` is one key (its tile, its
// label and its shadow), in reading order: by rows (tiles whose tops are
// within a few pixels) top to bottom, left to right in each. Groups smaller
// than 10 x 10 device pixels are left out.
QList<PaintedTile> paintedTiles(const QImage& image, const QRect& area, QRgb window);

// How far what `tile` of `image` shows differs from `label` drawn by the test
// in `foreground` on the tile's fill, in expectedLabelFont, centred in the
// tile on whole logical pixels, at the image's device pixel ratio: the sum of
// the colour differences of every pixel either of the two inks, relative to
// the ink of the test's rendering. The best of the positions up to one
// logical pixel off the centre. 0 for the same pixels; about 1 for a label
// whose ink lies elsewhere. Example: a tile painted with "8", label "8" ->
// 0; label "9" -> well above 0.2.
double labelMismatch(const QImage& image, const PaintedTile& tile, const QString& label,
                     QRgb foreground);

// The same for any text: `text` drawn by the test in `font` and `foreground`
// on `background` with the top left of its box (as QStaticText measures it)
// at `topLeft` (logical pixels of the window), compared with what `image`
// shows in `area` (device pixels). Example: a stack row's value.
double textMismatch(const QImage& image, const QRect& area, const QString& text, const QFont& font,
                    QRgb foreground, QRgb background, QPointF topLeft);

// The tile's centre in logical pixels (where a click lands on it).
QPoint logicalCentre(const PaintedTile& tile, qreal ratio);

// A label drawn as expected differs from the test's rendering by rounding at
// most; any other label differs by far more. Measured at 400 x 720, ratio 1,
// both themes: 0 for every key's own label; for the nearest other label 0.22
// ("M3" against "M5"), 0.27 ("M1", "M2"), 0.48 ("−", "+"), 0.51 ("8", "6";
// "9" is farther).
inline constexpr double kSameLabel = 0.02;
inline constexpr double kOtherLabel = 5 * kSameLabel;

// A pad as a user finds it: what assistive technology calls its tab stop,
// its labels in reading order, and the colour it lies on (`window`: the
// window's own colour, as it is now).
struct PadShown {
    QString name;
    QStringList labels;
    QRgb ground = 0;
    bool onWindow = false;
};
// The keypad ("keypad", on the window) and the function sheet's keys
// ("function keys", on the sheet's #FF1A1A1A).
PadShown keypadShown();
PadShown functionPadShown();

// The pad item whose accessible name is `name` ("keypad"), or nullptr.
QQuickItem* padItem(QQuickWindow* window, const QString& name);
// The keypad item, or nullptr.
QQuickItem* keypad(QQuickWindow* window);

// The pad's painted tiles in `image`, a grab of `window`.
QList<PaintedTile> padTiles(QQuickWindow* window, const QImage& image, const PadShown& pad);
QList<PaintedTile> keypadTiles(QQuickWindow* window, const QImage& image);

// What is wrong with the pad `image` (a grab of `window`) shows, one line
// per key: a tile per label must be painted, each in its key's cell (where
// the key takes the pointer) less the key's margin, to within a device pixel,
// and show its label (labelMismatch at most kSameLabel). With
// `againstOthers`, every other label of the pad must differ from the tile by
// kOtherLabel or more. Example: "8" and "9" painted on each other's tiles ->
// two lines.
QStringList padProblems(QQuickWindow* window, const QImage& image, const PadShown& pad,
                        bool againstOthers);
QStringList keypadProblems(QQuickWindow* window, const QImage& image, bool againstOthers);

// The labels of the keys of `labels` whose focus ring `window` shows now
// (one is expected), and of those that show part of one ("M1 partly: top
// outer #FF1A1A1A ..."), read at the middle of each side of the key's cell:
// the ring's dark outer stroke 1 px inside the cell's edge, its light inner
// stroke 3 px inside.
QStringList ringsShown(QQuickWindow* window, const QStringList& labels);

// The label of the key among `labels` that assistive technology is told has
// the focus (the key under its pad's ring); "" while none has.
// Example: the function sheet just opened -> "√x".
QString ringedKey(QQuickWindow* window, const QStringList& labels);

// Pixel work the stack rows' reading (painted_rows.h) shares. The summed
// channel differences of two colours (alpha left out).
// Example: #FF111111, #FF121314 -> 6.
int distance(QRgb a, QRgb b);
// `image` in a format whose lines are QRgb values (itself when it is one).
QImage rgbLines(const QImage& image);
// The pixel (x, y) of such an image.
QRgb pixelAt(const QImage& image, int x, int y);
// The box of the pixels of `image` in `area` unlike `ground`, the corner
// squares of side `corner` left out. Example: a tile's label's ink.
QRect inkBox(const QImage& image, const QRect& area, QRgb ground, int corner);
// `text` shaped in `font`, once (shaping takes longer than drawing).
const QStaticText& shapedText(const QString& text, const QFont& font);

}  // namespace tavlo::ui::testing

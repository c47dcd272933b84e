// What one row of the stack display shows, painted by one item: the label
// ("1:" or "▶") in a slot at the left and the value (or the note "copied")
// right-aligned in the rest, on the block's background. A long value first
// shrinks (down to 14 px), then loses digits at its left end behind an
// ellipsis, never its most significant digits without a mark.
//
// One node instead of two text items: a new value is shaped once and painted
// once, over the whole row, with no text layout kept by QML.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QString>

#include "ui/painted_node.h"
#include "ui/shaped_text.h"
#include "ui/stack_display/stack_display_model.h"
#include "ui/theme/theme_palette.h"

class QPainter;

namespace tavlo::ui {

// `text` fitted into `width`: in `font` when it fits, else in the largest
// whole pixel size down to `minimumPixelSize` that fits; at that size a text
// still too wide loses its left end behind "…". Shapes through `cache`.
// Example: 40 digits at 28 px in 300 px -> 14 px, "…" and the last digits
// that fit.
ShapedText fitText(const QFont& font, const QString& text, qreal width, int minimumPixelSize,
                   ShapeCache& cache);

// One row as painted, in the item's coordinates.
struct StackRowLayout {
    QRectF bounds;
    QColor background;
    ShapedText label;
    QColor labelColour;
    QPointF labelAt;  // top left of the label's box
    ShapedText value;
    QColor valueColour;
    QPointF valueAt;  // top left of the value's box
};

// Lays out a row of `size` as `row` says in the colours of `palette`, taking
// the value from `previous` where it did not change and shaping through
// `cache`. Example: level 1 highlighted with "42" in 400 x 48 -> "1:" amber
// at x 16, "42" white ending at x 384.
StackRowLayout layOutRow(const StackRowModel& row, const ThemePalette& palette, QSizeF size,
                         const StackRowLayout& previous, ShapeCache& cache);

// Paints `layout`: its background over its bounds, then label and value.
void paintRow(QPainter& painter, const StackRowLayout& layout);

class StackRowPainter : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavlo::ui::StackRowModel* row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(tavlo::ui::ThemePalette* theme READ theme WRITE setTheme NOTIFY themeChanged)

  public:
    explicit StackRowPainter(QQuickItem* parent = nullptr);

    StackRowModel* row() const { return _row; }
    void setRow(StackRowModel* row);
    ThemePalette* theme() const { return _theme; }
    void setTheme(ThemePalette* theme);

  signals:
    void rowChanged();
    void themeChanged();

  protected:
    bool canPaint() const override { return _row && _theme; }
    // The row is laid out again when it is next drawn.
    void redrawAll() override;
    std::function<void(QPainter&)> imagePainting() const override;
    QSGNode* updatePainterNodes(QSGNode* old) override;

  private:
    // The row as drawn now, laid out first if something changed.
    const StackRowLayout& layout() const;

    QPointer<StackRowModel> _row;
    QPointer<ThemePalette> _theme;
    mutable StackRowLayout _layout;
    mutable bool _stale = true;
};

}  // namespace tavlo::ui

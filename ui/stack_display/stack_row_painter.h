// What one line of the stack display shows, painted by one item: the label
// ("1:" or "▶") in a slot at the left and the value (or the note "copied")
// right-aligned in the rest, on the block's background. A long value first
// shrinks (down to 14 px), then loses digits at its left end behind an
// ellipsis, never its most significant digits without a mark.
//
// One node instead of two text items: a new value is shaped once and painted
// once, over the whole line, with no text layout kept by QML.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>

#include "ui/theme/theme_palette.h"
#include "ui/shaped_text.h"
#include "ui/stack_display/stack_display_model.h"

class QPainter;

namespace tavlo::ui {

// `text` fitted into `width`: in `font` when it fits, else in the largest
// whole pixel size down to `minimumPixelSize` that fits; at that size a text
// still too wide loses its left end behind "…". Shapes through `cache`.
// Example: 40 digits at 28 px in 300 px -> 14 px, "…" and the last digits
// that fit.
ShapedText fitText(const QFont& font, const QString& text, qreal width, int minimumPixelSize,
                   ShapeCache& cache);

// One line as painted, in the item's coordinates.
struct DrawnLine {
    QRectF bounds;
    QColor background;
    ShapedText label;
    QColor labelColour;
    QPointF labelAt;  // top left of the label's box
    ShapedText value;
    QColor valueColour;
    QPointF valueAt;  // top left of the value's box
};

// Lays out a line of `size` for `place` in the colours of `palette`, taking
// the value from `previous` where it did not change and shaping through
// `cache`. Example: level 1 highlighted with "42" in 400 x 48 -> "1:" amber
// at x 16, "42" white ending at x 384.
DrawnLine layOutLine(const StackRowModel& place, const ThemePalette& palette, QSizeF size,
                     const DrawnLine& previous, ShapeCache& cache);

// Paints `line`: its background over its bounds, then label and value.
void paintLine(QPainter& painter, const DrawnLine& line);

class StackRowPainter : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavlo::ui::StackRowModel* place READ place WRITE setPlace NOTIFY placeChanged)
    Q_PROPERTY(tavlo::ui::ThemePalette* theme READ theme WRITE setTheme NOTIFY themeChanged)
    // What the line paints now (read by tests and tools).
    Q_PROPERTY(QString drawnLabel READ drawnLabel NOTIFY drawnChanged)
    Q_PROPERTY(QString drawnValue READ drawnValue NOTIFY drawnChanged)
    Q_PROPERTY(QColor labelColor READ labelColor NOTIFY drawnChanged)
    Q_PROPERTY(QColor valueColor READ valueColor NOTIFY drawnChanged)
    Q_PROPERTY(QFont labelFont READ labelFont NOTIFY drawnChanged)
    Q_PROPERTY(QFont valueFont READ valueFont NOTIFY drawnChanged)
    Q_PROPERTY(QRectF labelRect READ labelRect NOTIFY drawnChanged)
    Q_PROPERTY(QRectF valueRect READ valueRect NOTIFY drawnChanged)

  public:
    explicit StackRowPainter(QQuickItem* parent = nullptr);

    StackRowModel* place() const { return _place; }
    void setPlace(StackRowModel* place);
    ThemePalette* theme() const { return _theme; }
    void setTheme(ThemePalette* theme);

    QString drawnLabel() const { return line().label.string(); }
    QString drawnValue() const { return line().value.string(); }
    QColor labelColor() const { return line().labelColour; }
    QColor valueColor() const { return line().valueColour; }
    QFont labelFont() const { return line().label.font; }
    QFont valueFont() const { return line().value.font; }
    QRectF labelRect() const { return {line().labelAt, line().label.text.size()}; }
    QRectF valueRect() const { return {line().valueAt, line().value.text.size()}; }

  signals:
    void placeChanged();
    void themeChanged();
    void drawnChanged();

  protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

  private:
    // The line is laid out again when it is next drawn or read.
    void invalidate();
    // The line as drawn now, laid out first if something changed.
    const DrawnLine& line() const;

    QPointer<StackRowModel> _place;
    QPointer<ThemePalette> _theme;
    mutable DrawnLine _line;
    mutable bool _stale = true;
};

}  // namespace tavlo::ui

#include "ui/stack_display/stack_row_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <cmath>
#include <optional>

#include "ui/painted_node.h"

namespace tavlo::ui {

namespace {

constexpr qreal kSideMargin = 16;   // left of the label, right of the value
constexpr qreal kLabelSlot = 28;    // the label's fixed slot
constexpr int kMinimumPixelSize = 14;

bool operator==(const DrawnLine& a, const DrawnLine& b) {
    return a.bounds == b.bounds && a.background == b.background && a.label == b.label &&
           a.labelColour == b.labelColour && a.labelAt == b.labelAt && a.value == b.value &&
           a.valueColour == b.valueColour && a.valueAt == b.valueAt;
}

// The top left of `text`'s box, its left edge at `left`, vertically centred
// in a line of `height`. Not rounded: the glyphs are placed as a text item
// would place them.
QPointF boxAt(const ShapedText& text, qreal left, qreal height) {
    return {left, (height - text.text.size().height()) / 2};
}

void drawText(QPainter& painter, const ShapedText& text, QPointF at, const QColor& colour) {
    painter.setPen(colour);
    painter.setFont(text.font);
    painter.drawStaticText(at, text.text);
}

// The software scene graph's node for one line: it covers the whole line
// with the background, so nothing under it is painted again and a change is
// redrawn over one plain rectangle.
class LineNode : public PainterNode {
  public:
    using PainterNode::PainterNode;

    void set(const DrawnLine& line) {
        if (_line && *_line == line) return;
        _line = line;
        markDirty(DirtyMaterial);
    }

    RenderingFlags flags() const override { return BoundedRectRendering | OpaqueRendering; }
    QRectF rect() const override { return _line ? _line->bounds : QRectF(); }

  protected:
    void paint(QPainter& painter) override {
        if (_line) paintLine(painter, *_line);
    }

  private:
    std::optional<DrawnLine> _line;
};

}  // namespace

ShapedText fitText(const QFont& font, const QString& text, qreal width, int minimumPixelSize,
                   ShapeCache& cache) {
    ShapedText shaped = cache.get(text, font);
    if (shaped.text.size().width() <= width) return shaped;
    // The largest size that fits: the text's width grows with the size.
    QFont smaller = font;
    int low = std::max(1, std::min(minimumPixelSize, font.pixelSize()));
    int high = font.pixelSize() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        smaller.setPixelSize(middle);
        if (QFontMetricsF(smaller).horizontalAdvance(text) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    smaller.setPixelSize(low);
    return cache.get(QFontMetricsF(smaller).elidedText(text, Qt::ElideLeft, width), smaller);
}

DrawnLine layOutLine(const StackRowModel& place, const ThemePalette& palette, QSizeF size,
                     const DrawnLine& previous, ShapeCache& cache) {
    DrawnLine line;
    line.bounds = QRectF(QPointF(0, 0), size);
    line.background = palette.stackBlock();
    const bool bright = place.isInput() || place.highlighted();
    const QString label = place.shownLabel();
    const QFont labelFont = place.labelFont();
    line.label = cache.get(label, labelFont);
    line.labelColour = bright ? palette.highlightLabel() : palette.levelLabel();
    line.labelAt = boxAt(line.label, kSideMargin, size.height());

    const qreal left = kSideMargin + kLabelSlot;
    const qreal right = size.width() - kSideMargin;
    const QString value = place.shownText();
    const QFont valueFont = place.valueFont();
    // A value that fitted the same width before still fits as it was.
    const bool same = previous.bounds.size() == size && previous.value.string() == value &&
                      previous.value.font == valueFont;
    line.value =
        same ? previous.value : fitText(valueFont, value, right - left, kMinimumPixelSize, cache);
    line.valueColour = place.copied() && !place.isInput() ? palette.note()
                       : bright                           ? palette.highlightValue()
                                                          : palette.value();
    line.valueAt = boxAt(line.value, right - line.value.text.size().width(), size.height());
    return line;
}

void paintLine(QPainter& painter, const DrawnLine& line) {
    painter.fillRect(line.bounds, line.background);
    drawText(painter, line.label, line.labelAt, line.labelColour);
    drawText(painter, line.value, line.valueAt, line.valueColour);
}

StackRowPainter::StackRowPainter(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void StackRowPainter::setPlace(StackRowModel* place) {
    if (_place == place) return;
    if (_place) disconnect(_place, nullptr, this, nullptr);
    _place = place;
    if (_place) {
        connect(_place, &StackRowModel::textChanged, this, &StackRowPainter::invalidate);
        connect(_place, &StackRowModel::lookChanged, this, &StackRowPainter::invalidate);
    }
    invalidate();
    emit placeChanged();
}

void StackRowPainter::setTheme(ThemePalette* theme) {
    if (_theme == theme) return;
    _theme = theme;
    invalidate();
    emit themeChanged();
}

void StackRowPainter::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) invalidate();
}

void StackRowPainter::invalidate() {
    _stale = true;
    update();
    emit drawnChanged();
}

const DrawnLine& StackRowPainter::line() const {
    if (_stale && _place && _theme) {
        _line = layOutLine(*_place, *_theme, size(), _line, _place->shapes());
        _stale = false;
    }
    return _line;
}

QSGNode* StackRowPainter::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const DrawnLine& drawn = line();
    if (!_place || !_theme || drawn.bounds.isEmpty()) {
        delete old;
        return nullptr;
    }
    if (!paintsDirectly(window())) {
        return paintedImageNode(window(), old, drawn.bounds,
                                [drawn](QPainter& painter) { paintLine(painter, drawn); });
    }
    auto* node = old ? static_cast<LineNode*>(old) : new LineNode(window());
    node->set(drawn);
    return node;
}

}  // namespace tavlo::ui

#include "ui/stack_display/stack_row_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <cmath>
#include <optional>

namespace tavlo::ui {

namespace {

constexpr qreal kSideMargin = 16;  // left of the label, right of the value
constexpr qreal kLabelSlot = 28;   // the label's fixed slot
constexpr int kMinimumPixelSize = 14;

bool operator==(const StackRowLayout& a, const StackRowLayout& b) {
    return a.bounds == b.bounds && a.background == b.background && a.label == b.label &&
           a.labelColour == b.labelColour && a.labelAt == b.labelAt && a.value == b.value &&
           a.valueColour == b.valueColour && a.valueAt == b.valueAt;
}

// The top left of `text`'s box, its left edge at `left`, vertically centred
// in a row of `height`. Not rounded: the glyphs are placed as a text item
// would row them.
QPointF boxAt(const ShapedText& text, qreal left, qreal height) {
    return {left, (height - text.text.size().height()) / 2};
}

void drawText(QPainter& painter, const ShapedText& text, QPointF at, const QColor& colour) {
    painter.setPen(colour);
    painter.setFont(text.font);
    painter.drawStaticText(at, text.text);
}

// The software scene graph's node for one row: it covers the whole row
// with the background, so nothing under it is painted again and a change is
// redrawn over one plain rectangle.
class StackRowNode : public PainterNode {
  public:
    using PainterNode::PainterNode;

    void set(const StackRowLayout& layout) {
        if (_layout && *_layout == layout) return;
        _layout = layout;
        markDirty(DirtyMaterial);
    }

    RenderingFlags flags() const override { return BoundedRectRendering | OpaqueRendering; }
    QRectF rect() const override { return _layout ? _layout->bounds : QRectF(); }

  protected:
    void paint(QPainter& painter) override {
        if (_layout) paintRow(painter, *_layout);
    }

  private:
    std::optional<StackRowLayout> _layout;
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

StackRowLayout layOutRow(const StackRowModel& row, const ThemePalette& palette, QSizeF size,
                         const StackRowLayout& previous, ShapeCache& cache) {
    StackRowLayout layout;
    layout.bounds = QRectF(QPointF(0, 0), size);
    layout.background = palette.stackBlock();
    const bool bright = row.isInput() || row.highlighted();
    layout.label = cache.get(row.shownLabel(), row.labelFont());
    layout.labelColour = bright ? palette.highlightLabel() : palette.levelLabel();
    layout.labelAt = boxAt(layout.label, kSideMargin, size.height());

    const qreal left = kSideMargin + kLabelSlot;
    const qreal right = size.width() - kSideMargin;
    const QString value = row.shownText();
    const QFont valueFont = row.valueFont();
    // A value that fitted the same width before still fits as it was.
    const bool same = previous.bounds.size() == size && previous.value.string() == value &&
                      previous.value.font == valueFont;
    layout.value =
        same ? previous.value : fitText(valueFont, value, right - left, kMinimumPixelSize, cache);
    layout.valueColour = row.copied() && !row.isInput() ? palette.note()
                         : bright                       ? palette.highlightValue()
                                                        : palette.value();
    layout.valueAt = boxAt(layout.value, right - layout.value.text.size().width(), size.height());
    return layout;
}

void paintRow(QPainter& painter, const StackRowLayout& layout) {
    painter.fillRect(layout.bounds, layout.background);
    drawText(painter, layout.label, layout.labelAt, layout.labelColour);
    drawText(painter, layout.value, layout.valueAt, layout.valueColour);
}

StackRowPainter::StackRowPainter(QQuickItem* parent) : PaintedItem(parent) {}

void StackRowPainter::setRow(StackRowModel* row) {
    if (_row == row) return;
    if (_row) disconnect(_row, nullptr, this, nullptr);
    _row = row;
    if (_row) {
        connect(_row, &StackRowModel::textChanged, this, &StackRowPainter::redrawAll);
        connect(_row, &StackRowModel::lookChanged, this, &StackRowPainter::redrawAll);
    }
    redrawAll();
    emit rowChanged();
}

void StackRowPainter::setTheme(ThemePalette* theme) {
    if (_theme == theme) return;
    if (_theme) disconnect(_theme, nullptr, this, nullptr);
    _theme = theme;
    // High contrast changes the row's colours (a row whose colours stay is
    // not painted again).
    if (_theme) connect(_theme, &ThemePalette::changed, this, &StackRowPainter::redrawAll);
    redrawAll();
    emit themeChanged();
}

void StackRowPainter::redrawAll() {
    _stale = true;
    update();
}

const StackRowLayout& StackRowPainter::layout() const {
    if (_stale && canPaint()) {
        _layout = layOutRow(*_row, *_theme, size(), _layout, _row->shapes());
        _stale = false;
    }
    return _layout;
}

std::function<void(QPainter&)> StackRowPainter::imagePainting() const {
    return [drawn = layout()](QPainter& painter) { paintRow(painter, drawn); };
}

QSGNode* StackRowPainter::updatePainterNodes(QSGNode* old) {
    auto* node = old ? static_cast<StackRowNode*>(old) : new StackRowNode(window());
    node->set(layout());
    return node;
}

}  // namespace tavlo::ui

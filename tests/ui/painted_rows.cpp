#include "tests/ui/painted_rows.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/ui/ui_test_support.h"

namespace tavlo::ui::testing {

namespace {

constexpr qreal kRowSide = 16;       // the stack rows' margin at each end
constexpr qreal kRowLabelSlot = 28;  // the label's slot
constexpr QRgb kStackBlock = 0xFF111111;

// `logical` (window coordinates) in the device pixels of `image`.
QRect devicePixels(const QImage& image, const QRectF& logical) {
    const qreal ratio = image.devicePixelRatio();
    return {QPointF(logical.topLeft() * ratio).toPoint(),
            QPointF(logical.bottomRight() * ratio).toPoint() - QPoint(1, 1)};
}

// Where `text` in `font` has the top left of its box in `part` of `row`.
QPointF rowTextAt(QQuickItem* row, RowPart part, const QString& text, const QFont& font) {
    const QRectF r = sceneRect(row);
    const QSizeF box = shapedText(text, font).size();
    const qreal left =
        part == RowPart::Label ? r.left() + kRowSide : r.right() - kRowSide - box.width();
    return {left, r.top() + (r.height() - box.height()) / 2};
}

// The colour most pixels of `area` (device pixels) of `image` have.
QRgb commonest(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[pixelAt(image, x, y)];
    }
    if (counts.isEmpty()) return 0;
    return std::max_element(counts.begin(), counts.end(), [](int a, int b) { return a < b; }).key();
}

// How far the shape of what `image` shows in `area` (device pixels) differs
// from `text` in `font` with the top left of its box at `topLeft` (logical),
// whatever the two colours: the test's text is drawn white on black for its
// coverage, each pixel is taken as the area's commonest colour plus coverage
// times one ink (fitted to the pixels), and what is left over is measured
// against that ink's whole. 0 for the same shape in any colours.
double shapeMismatch(const QImage& image, const QRect& area, const QString& text, const QFont& font,
                     QPointF topLeft) {
    const qreal ratio = image.devicePixelRatio();
    const QRgb ground = commonest(image, area);
    const QStaticText& shape = shapedText(text, font);
    const QRect box =
        QRectF(topLeft * ratio, shape.size() * ratio).toAlignedRect().adjusted(-2, -2, 2, 2);
    const QRect region = (box | inkBox(image, area, ground, 0)) & area & image.rect();
    if (region.isEmpty()) return std::numeric_limits<double>::infinity();
    QImage coverage(region.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.setDevicePixelRatio(ratio);
    coverage.fill(Qt::black);
    QPainter painter(&coverage);
    painter.translate(-QPointF(region.topLeft()) / ratio);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawStaticText(topLeft, shape);
    painter.end();
    const auto level = [](QRgb c) { return double(qRed(c) + qGreen(c) + qBlue(c)); };
    const double base = level(ground);
    // The ink that fits best: least squares over the region.
    double along = 0, norm = 0;
    for (int y = 0; y < region.height(); ++y) {
        for (int x = 0; x < region.width(); ++x) {
            const double c = qRed(pixelAt(coverage, x, y)) / 255.0;
            along += c * (level(pixelAt(image, region.left() + x, region.top() + y)) - base);
            norm += c * c;
        }
    }
    if (norm == 0) return std::numeric_limits<double>::infinity();
    const double ink = along / norm;
    double left = 0, whole = 0;
    for (int y = 0; y < region.height(); ++y) {
        for (int x = 0; x < region.width(); ++x) {
            const double c = qRed(pixelAt(coverage, x, y)) / 255.0;
            const double got = level(pixelAt(image, region.left() + x, region.top() + y)) - base;
            left += std::abs(got - c * ink);
            whole += std::abs(c * ink);
        }
    }
    return whole == 0 ? std::numeric_limits<double>::infinity() : left / whole;
}

// The value an accessible name of a stack row says: "level 1: 15" -> "15",
// "level 2: empty" -> "", "typing: 7" -> "7".
QString spokenValue(const QString& name) {
    const QString value = name.mid(name.indexOf(QStringLiteral(": ")) + 2);
    return name.startsWith(QStringLiteral("level ")) && value == QStringLiteral("empty") ? QString()
                                                                                         : value;
}

}  // namespace

QRectF rowPartRect(QQuickItem* row, RowPart part) {
    const QRectF r = sceneRect(row);
    const qreal split = r.left() + kRowSide + kRowLabelSlot;
    return part == RowPart::Label ? QRectF(r.left(), r.top(), split - r.left(), r.height())
                                  : QRectF(split, r.top(), r.right() - split, r.height());
}

QFont expectedRowLabelFont(bool input) {
    QFont font;
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, input ? 0 : 1);
    return font;
}

QFont expectedRowValueFont(int pixelSize) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Light);
    return font;
}

QFont expectedNoteFont() {
    QFont font;
    font.setPixelSize(16);
    font.setItalic(true);
    return font;
}

FittedValue fittedValue(const QString& value, qreal width) {
    for (int size = 28; size >= 14; --size) {
        if (QFontMetricsF(expectedRowValueFont(size)).horizontalAdvance(value) <= width) {
            return {value, expectedRowValueFont(size)};
        }
    }
    const QFont smallest = expectedRowValueFont(14);
    return {QFontMetricsF(smallest).elidedText(value, Qt::ElideLeft, width), smallest};
}

qreal valueRoom(qreal width) {
    return width - 2 * kRowSide - kRowLabelSlot;
}

double rowTextMismatch(const QImage& source, QQuickItem* row, RowPart part, const QString& text,
                       const QFont& font, QRgb colour) {
    return textMismatch(source, devicePixels(source, rowPartRect(row, part)), text, font, colour,
                        kStackBlock, rowTextAt(row, part, text, font));
}

RowInk rowInk(const QImage& source, QQuickItem* row, RowPart part) {
    const QImage image = rgbLines(source);
    const QRect area = devicePixels(image, rowPartRect(row, part)) & image.rect();
    RowInk ink;
    int farthest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int d = distance(pixelAt(image, x, y), kStackBlock);
            if (d == 0) continue;
            ink.box |= QRect(x, y, 1, 1);
            if (d > farthest) {
                farthest = d;
                ink.strongest = pixelAt(image, x, y) | 0xFF000000;
            }
        }
    }
    return ink;
}

QString paintedValue(QQuickItem* row) {
    if (!row || !row->window()) return QStringLiteral("<no row>");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(row);
    const QString name = iface ? iface->text(QAccessible::Name) : QString();
    const QImage image = rgbLines(grab(row->window()));
    const QRect area = devicePixels(image, rowPartRect(row, RowPart::Value));
    const QString spoken = spokenValue(name);
    if (inkBox(image, area, commonest(image, area), 0).isEmpty()) {
        return spoken.isEmpty() ? QString() : QStringLiteral("<nothing, not \"%1\">").arg(spoken);
    }
    const qreal room = valueRoom(sceneRect(row).width());
    for (const QString& candidate : {spoken, QStringLiteral("copied")}) {
        if (candidate.isEmpty()) continue;
        const FittedValue fitted = candidate == QStringLiteral("copied")
                                       ? FittedValue{candidate, expectedNoteFont()}
                                       : fittedValue(candidate, room);
        const QPointF at = rowTextAt(row, RowPart::Value, fitted.text, fitted.font);
        if (shapeMismatch(image, area, fitted.text, fitted.font, at) <= kSameLabel) {
            return candidate;
        }
    }
    return QStringLiteral("<neither \"%1\" nor \"copied\">").arg(spoken);
}

}  // namespace tavlo::ui::testing

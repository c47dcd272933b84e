#include "tests/ui/painted_keys.h"

#include <QAccessible>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "tests/ui/ui_test_support.h"

namespace tavlo::ui::testing {

namespace {

constexpr int kCornerRadius = 8;  // the tiles' rounded corners, logical pixels

// Whether (x, y) of a `size` rectangle lies in one of its corner squares
// of side `corner`.
bool inCorner(int x, int y, QSize size, int corner) {
    // For a width of 60 and a corner of 8, columns 0 to 7 and 52 to 59 qualify. With a corner of 0
    // no point inside the rectangle does, so nothing is skipped.
    const bool sideX = x < corner || x >= size.width() - corner;
    const bool sideY = y < corner || y >= size.height() - corner;
    return sideX && sideY;
}

}  // namespace

int distance(QRgb a, QRgb b) {
    // Ranges from 0 to 765 (three channels of 255). Colours that differ only in alpha count as
    // equal.
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

QImage rgbLines(const QImage& image) {
    // These formats store one 32-bit QRgb per pixel, with the same value for an opaque pixel, so
    // they need no conversion.
    switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            return image;
        default:
            return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
}

QRgb pixelAt(const QImage& image, int x, int y) {
    // Neither format nor bounds are checked here: the image must come from rgbLines and the point
    // must lie inside it.
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

QRect inkBox(const QImage& image, const QRect& area, QRgb ground, int corner) {
    // A null rectangle adds nothing to a union, so the first inked pixel becomes the box as it is.
    // An area without ink returns the null box, which mismatchAt can unite with its own box
    // unchanged.
    QRect box;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Corners are measured from the unclipped area, so a tile cut off by the image's edge
            // gets no false corners along the cut.
            if (inCorner(x - area.left(), y - area.top(), area.size(), corner)) continue;
            if (distance(line[x], ground) != 0) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

const QStaticText& shapedText(const QString& text, const QFont& font) {
    // The returned reference points into this hash, so use it before asking for another text,
    // whose insertion may move the entries. There is no lock: callers must stay on one thread.
    static QHash<QString, QStaticText> done;
    const QString key = font.toString() + QLatin1Char('\n') + text;
    auto found = done.find(key);
    if (found == done.end()) {
        QStaticText shape(text);
        shape.setTextFormat(Qt::PlainText);
        shape.prepare(QTransform(), font);
        found = done.insert(key, shape);
    }
    return *found;
}

namespace {

// How far what `image` shows in `area` (device pixels; `drawnInk` the box
// of its pixels unlike `ground`) differs from `text` drawn by the test in
// `font` and `foreground` on `ground`, the top left of its box at `topLeft`
// (logical pixels of the window): the summed colour differences over both
// inks, relative to the ink of the test's text. The area's corner squares
// of side `corner` (a tile's rounded corners) are left out.
double mismatchAt(const QImage& image, const QRect& area, const QRect& drawnInk,
                  const QString& text, const QFont& font, QRgb foreground, QRgb ground,
                  QPointF topLeft, int corner) {
    const qreal ratio = image.devicePixelRatio();
    const QStaticText& shape = shapedText(text, font);
    // The test's text inks inside its box, give or take a pixel or two.
    const QRect box =
        QRectF(topLeft * ratio, shape.size() * ratio).toAlignedRect().adjusted(-2, -2, 2, 2);
    // Taking in the drawn ink as well makes stray marks outside the expected text's box count as
    // differences.
    const QRect region = (box | drawnInk) & area & image.rect();
    if (region.isEmpty()) return std::numeric_limits<double>::infinity();
    QImage expected(region.size(), QImage::Format_ARGB32_Premultiplied);
    expected.setDevicePixelRatio(ratio);
    expected.fill(QColor::fromRgba(ground));
    QPainter painter(&expected);
    // Moves the region's top left to the small image's origin, in logical units. At ratio 2, a
    // region at device (120, 80) shifts by (-60, -40), so text at logical (62, 41) lands on device
    // pixel (4, 2), which stands for (124, 82) in the window.
    painter.translate(-QPointF(region.topLeft()) / ratio);
    painter.setPen(QColor::fromRgba(foreground));
    painter.setFont(font);
    painter.drawStaticText(topLeft, shape);
    painter.end();
    double differing = 0, ink = 0;
    for (int y = 0; y < region.height(); ++y) {
        const QRgb* want = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        const QRgb* got = reinterpret_cast<const QRgb*>(image.constScanLine(region.top() + y));
        for (int x = 0; x < region.width(); ++x) {
            const QPoint inArea = region.topLeft() + QPoint(x, y) - area.topLeft();
            if (inCorner(inArea.x(), inArea.y(), area.size(), corner)) continue;
            // Both sums run over the same pixels. If the test's text has an ink of 1000 and the
            // area shows bare ground, the differences are 1000 too and the result is 1.
            ink += distance(want[x], ground);
            differing += distance(got[region.left() + x], want[x]);
        }
    }
    // A text that leaves no ink, such as a blank one, matches only an area that shows bare ground;
    // this also avoids dividing by zero.
    if (ink == 0) return differing == 0 ? 0 : std::numeric_limits<double>::infinity();
    return differing / ink;
}

}  // namespace

const QList<QStringList>& keypadRows() {
    // The order must follow the painted layout, because keypadProblems matches the nth label to
    // the nth tile.
    static const QList<QStringList> rows{
        {"M1", "M2", "M3", "M4", "M5", "M6"},
        {"UNDO", "STO", "CLR", "DROP", "SWAP", "ROLL"},
        {"ENTER", "+/-", "EXP", QString::fromUtf8("⌫")},
        {"7", "8", "9", QString::fromUtf8("÷")},
        {"4", "5", "6", QString::fromUtf8("×")},
        {"1", "2", "3", QString::fromUtf8("−")},
        {"AC", "0", ".", "+"},
    };
    return rows;
}

QStringList keypadLabels() {
    QStringList labels;
    for (const QStringList& row : keypadRows()) labels += row;
    return labels;
}

const QList<QStringList>& functionRows() {
    static const QList<QStringList> rows{
        {QString::fromUtf8("√x"), QString::fromUtf8("x²"), QString::fromUtf8("yˣ"), QString::fromUtf8("ˣ√y")},
        {QString::fromUtf8("eˣ"), "ln", QString::fromUtf8("10ˣ"), "log"},
        {"1/x", "|x|", "%", QString::fromUtf8("Δ%"), QString::fromUtf8("π")},
    };
    return rows;
}

QStringList functionLabels() {
    QStringList labels;
    for (const QStringList& row : functionRows()) labels += row;
    return labels;
}

QFont expectedLabelFont(const QString& label) {
    static const QStringList words{"ENTER", "SWAP", "DROP", "ROLL", "CLR",
                                   "EXP",   "+/-",  "AC",   "STO",  "UNDO"};
    QFont font;
    font.setWeight(QFont::Medium);
    if (functionLabels().contains(label)) {
        font.setPixelSize(22);
        return font;
    }
    font.setPixelSize(words.contains(label) ? 13 : label.size() == 1 ? 26 : 14);
    font.setLetterSpacing(QFont::AbsoluteSpacing, label.size() >= 3 ? 0.5 : 0);
    return font;
}

namespace {

// The pixels of `image` unlike `window` in `area`, grouped: each group holds
// the pixels that touch one another (left, right, above, below).
class PixelGroups {
  public:
    PixelGroups(const QImage& image, const QRect& area, QRgb window)
        : _image(image), _area(area & image.rect()), _window(window),
          _taken(std::size_t(_area.width()) * std::size_t(_area.height()), false) {}

    // The group of the pixel (x, y) (window coordinates) when it is unlike
    // the window and in no group yet, else nothing.
    std::vector<QPoint> takeGroup(QPoint start) {
        std::vector<QPoint> pixels;
        if (!free(start)) return pixels;
        // An explicit stack replaces recursion, whose depth could grow with the number of pixels
        // in a tile.
        std::vector<QPoint> todo{start};
        take(start);
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            pixels.push_back(p);
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                if (!free(p + d)) continue;
                // Pixels are marked when pushed, not when popped; otherwise one reached from two
                // neighbours would enter the group twice.
                take(p + d);
                todo.push_back(p + d);
            }
        }
        return pixels;
    }

    const QRect& area() const { return _area; }

  private:
    std::size_t index(QPoint p) const {
        // Row by row from the area's own corner: with an area at (10, 20) that is 100 wide, (12,
        // 21) gives 1 * 100 + 2 = 102.
        return std::size_t(p.y() - _area.top()) * std::size_t(_area.width()) +
               std::size_t(p.x() - _area.left());
    }
    bool free(QPoint p) const {
        // The bounds test must come first, since index() is meaningful only inside the area.
        return _area.contains(p) && !_taken[index(p)] &&
               distance(pixelAt(_image, p.x(), p.y()), _window) != 0;
    }
    void take(QPoint p) { _taken[index(p)] = true; }

    // Held by reference, so the image must outlive this object. _area has to stay declared before
    // _taken, whose size is computed from it during construction.
    const QImage& _image;
    QRect _area;
    QRgb _window;
    std::vector<bool> _taken;
};

// The tile in a group of pixels: its fill is the colour most of them have,
// and the tile is where that colour is.
PaintedTile tileOf(const QImage& image, const std::vector<QPoint>& pixels) {
    QHash<QRgb, int> counts;
    for (const QPoint p : pixels) ++counts[pixelAt(image, p.x(), p.y()) | 0xFF000000];
    // Needs at least one pixel, as an empty hash has no largest entry; paintedTiles skips empty
    // groups before calling.
    const QRgb fill =
        std::max_element(counts.begin(), counts.end(), [](int a, int b) { return a < b; }).key();
    QRect rect;
    for (const QPoint p : pixels) {
        // Only fill pixels extend the rectangle, so the shadow and blended edges stay out, while a
        // label in the middle leaves the bounding box whole.
        if ((pixelAt(image, p.x(), p.y()) | 0xFF000000) == fill) rect |= QRect(p, QSize(1, 1));
    }
    return {rect, fill};
}

}  // namespace

QList<PaintedTile> paintedTiles(const QImage& source, const QRect& area, QRgb window) {
    const QImage image = rgbLines(source);
    PixelGroups groups(image, area, window);
    QList<PaintedTile> tiles;
    const QRect inside = groups.area();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Pixels of the window colour and those already grouped give an empty result, so each
            // group turns up once, at its first pixel in scan order.
            const std::vector<QPoint> pixels = groups.takeGroup(QPoint(x, y));
            if (pixels.empty()) continue;
            const PaintedTile tile = tileOf(image, pixels);
            if (tile.rect.width() >= 10 && tile.rect.height() >= 10) tiles.append(tile);
        }
    }
    // Tops of 100 and 102 count as one row and are ordered by their left edges. The order is
    // consistent only while tops within a row stay within 3 pixels and rows lie further apart.
    std::sort(tiles.begin(), tiles.end(), [](const PaintedTile& a, const PaintedTile& b) {
        if (std::abs(a.rect.top() - b.rect.top()) > 3) return a.rect.top() < b.rect.top();
        return a.rect.left() < b.rect.left();
    });
    return tiles;
}

double labelMismatch(const QImage& source, const PaintedTile& tile, const QString& label,
                     QRgb foreground) {
    const QImage image = rgbLines(source);
    const qreal ratio = image.devicePixelRatio();
    const QFont font = expectedLabelFont(label);
    const QSizeF box = shapedText(label, font).size();
    const QRectF logical(QPointF(tile.rect.topLeft()) / ratio, QSizeF(tile.rect.size()) / ratio);
    // A 60 x 40 logical tile at (10, 20) has its centre at (40, 40); a 15 x 31 text box would
    // start at (32.5, 24.5), which rounds to (33, 25).
    const QPointF centred(std::round(logical.center().x() - box.width() / 2),
                          std::round(logical.center().y() - box.height() / 2));
    // Rounded up so that the squares cover the whole curve: 8 logical pixels are 12 device pixels
    // at ratio 1.5.
    const int corner = int(std::ceil(kCornerRadius * ratio));
    const QRect drawnInk = inkBox(image, tile.rect, tile.fill, corner);
    double best = std::numeric_limits<double>::infinity();
    // Nine positions are tried, so a label rounded to a neighbouring logical pixel still matches.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            best = std::min(best, mismatchAt(image, tile.rect, drawnInk, label, font, foreground,
                                             tile.fill, centred + QPointF(dx, dy), corner));
        }
    }
    return best;
}

double textMismatch(const QImage& source, const QRect& area, const QString& text, const QFont& font,
                    QRgb foreground, QRgb background, QPointF topLeft) {
    const QImage image = rgbLines(source);
    return mismatchAt(image, area, inkBox(image, area, background, 0), text, font, foreground,
                      background, topLeft, 0);
}

QPoint logicalCentre(const PaintedTile& tile, qreal ratio) {
    // Half the size is added because QRect::center() rounds to whole pixels: a tile from 20 with
    // width 120 has its middle at 80, not 79.
    const QPointF centre =
        QPointF(tile.rect.topLeft()) + QPointF(tile.rect.width(), tile.rect.height()) / 2;
    return (centre / ratio).toPoint();
}

PadShown keypadShown() {
    return {QStringLiteral("keypad"), keypadLabels(), 0, true};
}

PadShown functionPadShown() {
    return {QStringLiteral("function keys"), functionLabels(), 0xFF1A1A1A, false};
}

QQuickItem* padItem(QQuickWindow* window, const QString& name) {
    for (QQuickItem* item : allItems(window->contentItem())) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
        if (iface && iface->role() == QAccessible::Grouping && iface->text(QAccessible::Name) == name) {
            return item;
        }
    }
    return nullptr;
}

QQuickItem* keypad(QQuickWindow* window) {
    return padItem(window, keypadShown().name);
}

QList<PaintedTile> padTiles(QQuickWindow* window, const QImage& image, const PadShown& pad) {
    QQuickItem* item = padItem(window, pad.name);
    if (!item) return {};
    const qreal ratio = image.devicePixelRatio();
    const QRectF area = sceneRect(item);
    const QRect device(QPointF(area.topLeft() * ratio).toPoint(),
                       QPointF(area.bottomRight() * ratio).toPoint() - QPoint(1, 1));
    return paintedTiles(image, device, pad.onWindow ? window->color().rgba() : pad.ground);
}

QList<PaintedTile> keypadTiles(QQuickWindow* window, const QImage& image) {
    return padTiles(window, image, keypadShown());
}

namespace {

QString describeRect(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What is wrong with `tile` as the tile of key `label`: its place, its label.
QString tileProblem(QQuickWindow* window, const QImage& image, const PaintedTile& tile,
                    const QString& label, const QStringList& others, bool againstOthers) {
    QQuickItem* key = keyItem(window, label);
    if (!key) return QStringLiteral("%1: no such key").arg(label);
    const qreal ratio = image.devicePixelRatio();
    const QRectF cell = tileRect(key);
    const QRect expected(QPointF(cell.topLeft() * ratio).toPoint(),
                         QPointF(cell.bottomRight() * ratio).toPoint() - QPoint(1, 1));
    if ((tile.rect.topLeft() - expected.topLeft()).manhattanLength() > 2 ||
        (tile.rect.bottomRight() - expected.bottomRight()).manhattanLength() > 2) {
        return QStringLiteral("%1: tile painted at %2, its cell's tile is %3")
            .arg(label, describeRect(tile.rect), describeRect(expected));
    }
    const QRgb foreground = keyOf(key)->foreground().rgba();
    const double same = labelMismatch(image, tile, label, foreground);
    QString nearest;
    double nearestMismatch = std::numeric_limits<double>::infinity();
    if (againstOthers) {
        for (const QString& other : others) {
            if (other == label) continue;
            const double m = labelMismatch(image, tile, other, foreground);
            if (m < nearestMismatch) {
                nearestMismatch = m;
                nearest = other;
            }
        }
    }
    if (same <= kSameLabel && nearestMismatch >= kOtherLabel) return {};
    return QStringLiteral("%1 (tile %2): differs by %3 from \"%1\", by %4 from \"%5\"")
        .arg(label, describeRect(tile.rect))
        .arg(same, 0, 'f', 3)
        .arg(nearestMismatch, 0, 'f', 3)
        .arg(nearest);
}

}  // namespace

QStringList padProblems(QQuickWindow* window, const QImage& image, const PadShown& pad,
                        bool againstOthers) {
    const QList<PaintedTile> tiles = padTiles(window, image, pad);
    const QStringList& labels = pad.labels;
    if (tiles.size() != labels.size()) {
        QStringList found;
        for (const PaintedTile& tile : tiles) found << describeRect(tile.rect);
        return {QStringLiteral("%1 tiles painted, not %2: %3")
                    .arg(tiles.size())
                    .arg(labels.size())
                    .arg(found.join("; "))};
    }
    QStringList problems;
    for (int i = 0; i < labels.size(); ++i) {
        const QString problem = tileProblem(window, image, tiles[i], labels[i], labels, againstOthers);
        if (!problem.isEmpty()) problems << problem;
    }
    return problems;
}

QStringList keypadProblems(QQuickWindow* window, const QImage& image, bool againstOthers) {
    return padProblems(window, image, keypadShown(), againstOthers);
}

namespace {

// The ring's two strokes: dark outside, light inside.
constexpr QRgb kRingOuter = 0xFF000000;
constexpr QRgb kRingInner = 0xFFFFFFFF;

// Where the ring is looked for: the outer stroke 1 px inside the middle of
// each side of the key's cell, the inner stroke 3 px inside (pixels the 2 px
// strokes cover whole, wherever the edge falls).
struct RingProbe {
    QPoint at;
    QRgb colour;
    const char* where;
};

QList<RingProbe> ringProbes(const QQuickItem* key) {
    const QRectF c = sceneRect(key);
    const int cx = int(c.center().x()), cy = int(c.center().y());
    const int top = int(std::floor(c.top())), left = int(std::floor(c.left()));
    const int bottom = int(std::ceil(c.bottom())), right = int(std::ceil(c.right()));
    return {{{cx, top + 1}, kRingOuter, "top outer"},
            {{cx, top + 3}, kRingInner, "top inner"},
            {{cx, bottom - 2}, kRingOuter, "bottom outer"},
            {{cx, bottom - 4}, kRingInner, "bottom inner"},
            {{left + 1, cy}, kRingOuter, "left outer"},
            {{left + 3, cy}, kRingInner, "left inner"},
            {{right - 2, cy}, kRingOuter, "right outer"},
            {{right - 4, cy}, kRingInner, "right inner"}};
}

}  // namespace

QStringList ringsShown(QQuickWindow* window, const QStringList& labels) {
    const QImage image = grab(window);
    QStringList rings;
    for (const QString& name : labels) {
        QQuickItem* key = keyItem(window, name);
        if (!key) {
            rings << name + ": no such key";
            continue;
        }
        QStringList misses;
        for (const RingProbe& p : ringProbes(key)) {
            const QRgb got = image.pixel(p.at);
            if (got != p.colour) misses << QStringLiteral("%1 %2").arg(p.where, hex(got));
        }
        if (misses.isEmpty()) rings << name;
        if (!misses.isEmpty() && misses.size() < 8) rings << name + " partly: " + misses.join(' ');
    }
    return rings;
}

QString ringedKey(QQuickWindow* window, const QStringList& labels) {
    for (const QString& label : labels) {
        QQuickItem* key = keyItem(window, label);
        QAccessibleInterface* iface = key ? QAccessible::queryAccessibleInterface(key) : nullptr;
        if (iface && iface->state().focused) return label;
    }
    return {};
}

}  // namespace tavlo::ui::testing

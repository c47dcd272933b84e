#include "tests/ui/high_contrast_support.h"

#include <QHash>
#include <QTest>
#include <cmath>
#include <cstdlib>

#include "tests/ui/painted_keys.h"

namespace tavlo::ui::testing {

namespace {

constexpr int kWaitMs = 10000;

// One channel's share of the luminance, from its sRGB value.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb c) {
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

// The colour most pixels of `area` have.
QRgb commonest(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) ++counts[pixelAt(image, x, y)];
    }
    QRgb best = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return best;
}

// The colours along a line of `image` from `from` in steps of `step`,
// `count` of them; a point outside the image ends the line.
QList<QRgb> along(const QImage& image, QPoint from, QPoint step, int count) {
    QList<QRgb> line;
    for (QPoint at = from; line.size() < count && image.valid(at); at += step) {
        line.append(pixelAt(image, at.x(), at.y()));
    }
    return line;
}

// One side read from `from` (outside) inward by `step`.
RingSide readSide(const QImage& ringed, const QImage& plain, const QString& side, QPoint from,
                  QPoint step, int count) {
    // A start outside the window begins at its edge.
    while (!ringed.valid(from) && count > 0) {
        from += step;
        --count;
    }
    const QList<QRgb> with = along(ringed, from, step, count);
    const QList<QRgb> without = along(plain, from, step, count);
    RingSide read{side};
    qsizetype first = 0;
    while (first < with.size() && with[first] == without.value(first)) ++first;
    qsizetype end = first;
    while (end < with.size() && with[end] != without.value(end)) ++end;
    read.width = int(end - first);
    if (read.width == 0) return read;
    QHash<QRgb, int> counts;
    for (qsizetype i = first; i < end; ++i) ++counts[with[i]];
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            read.ring = it.key();
        }
    }
    read.hasOutside = first > 0;
    read.outside = read.hasOutside ? with[first - 1] : 0;
    read.inside = with.value(end);
    return read;
}

}  // namespace

double contrastRatio(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Contrast contrastIn(const QImage& image, const QRect& area) {
    const QRect inside = area & image.rect();
    Contrast c;
    if (inside.isEmpty()) return c;
    c.ground = commonest(image, inside);
    int farthest = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = pixelAt(image, x, y);
            if (distance(p, c.ground) > farthest) {
                farthest = distance(p, c.ground);
                c.ink = p;
            }
        }
    }
    c.ratio = farthest > 0 ? contrastRatio(c.ink, c.ground) : 0;
    return c;
}

QString describe(const Contrast& contrast) {
    return QStringLiteral("%1 on %2 %3")
        .arg(hex(contrast.ink), hex(contrast.ground))
        .arg(contrast.ratio, 0, 'f', 2);
}

QStringList textProblems(const QImage& image, QQuickItem* root, const QRectF& view, double minimum,
                         const QString& name) {
    QStringList problems;
    for (QQuickItem* text : textItems(root)) {
        const QString shown = text->property("text").toString();
        const QRectF at = sceneRect(text);
        if (!text->isVisible() || text->opacity() == 0 || shown.isEmpty() || !view.contains(at)) {
            continue;
        }
        const Contrast c = contrastIn(image, at.toAlignedRect());
        if (c.ratio < minimum) {
            problems << QStringLiteral("%1 \"%2\": %3").arg(name, shown, c.ratio == 0 ? "no ink" : describe(c));
        }
    }
    return problems;
}

std::unique_ptr<TavloWindow> startInHighContrast(const QString& themeMode, FakePortal& portal,
                                                 bool gnome, bool keepFrames) {
    if (!portal.waitUntilReady()) return nullptr;
    if (!(gnome ? portal.setGnomeHighContrast(true) : portal.setContrast(1))) return nullptr;
    auto w = std::make_unique<TavloWindow>(WindowStart{.prefs = {{"themeMode", themeMode}},
                                                       .storeWaitMs = kPatientMs,
                                                       .systemWaitMs = kPatientMs,
                                                       .keepFrames = keepFrames});
    if (!w->ready() || !showsGround(w->window(), highGround(themeMode))) return nullptr;
    return w;
}

void addThemeRows() {
    QTest::addColumn<QString>("theme");
    QTest::newRow("dark") << "dark";
    QTest::newRow("light") << "light";
}

QRgb highGround(const QString& themeMode) {
    return themeMode == QLatin1String("light") ? kHighLightGround : kHighDarkGround;
}

bool showsGround(QQuickWindow* window, QRgb ground) {
    // Left of the keypad, below the stack: only the window's colour.
    return QTest::qWaitFor([&] { return grab(window).pixel(1, 194) == ground; }, kWaitMs);
}

QString firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return QStringLiteral("sizes %1x%2, %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    }
    const QImage la = rgbLines(a), lb = rgbLines(b);
    for (int y = 0; y < la.height(); ++y) {
        for (int x = 0; x < la.width(); ++x) {
            const QRgb pa = pixelAt(la, x, y), pb = pixelAt(lb, x, y);
            if ((pa | 0xFF000000) != (pb | 0xFF000000)) {
                return QStringLiteral("(%1, %2): %3, %4").arg(x).arg(y).arg(hex(pa), hex(pb));
            }
        }
    }
    return {};
}

QList<RingSide> ringSides(const QImage& ringed, const QImage& plain, const QRect& edge, int outset,
                          int depth) {
    const QImage with = rgbLines(ringed), without = rgbLines(plain);
    const QPoint c = edge.center();
    const int count = outset + depth;
    return {readSide(with, without, "top", {c.x(), edge.top() - outset}, {0, 1}, count),
            readSide(with, without, "bottom", {c.x(), edge.bottom() + outset}, {0, -1}, count),
            readSide(with, without, "left", {edge.left() - outset, c.y()}, {1, 0}, count),
            readSide(with, without, "right", {edge.right() + outset, c.y()}, {-1, 0}, count)};
}

QStringList ringProblems(const QList<RingSide>& sides, const QString& name) {
    QStringList problems;
    for (const RingSide& s : sides) {
        const QString at = name + ' ' + s.side + ": ";
        if (s.width < kRingWidth) {
            problems << at + QStringLiteral("%1 px across").arg(s.width);
            continue;
        }
        const double out = contrastRatio(s.ring, s.outside), in = contrastRatio(s.ring, s.inside);
        if ((s.hasOutside && out < kGrayedRatio) || in < kGrayedRatio) {
            problems << at + QStringLiteral("%1 between %2 outside (%3) and %4 inside (%5)")
                                 .arg(hex(s.ring), hex(s.outside))
                                 .arg(s.hasOutside ? QString::number(out, 'f', 2) : QStringLiteral("none"))
                                 .arg(hex(s.inside))
                                 .arg(in, 0, 'f', 2);
        }
    }
    return problems;
}

}  // namespace tavlo::ui::testing

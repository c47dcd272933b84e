// The window at a device pixel ratio above 1 (run with QT_SCALE_FACTOR 1.5
// and 2; TAVLO_EXPECTED_RATIO names the ratio the run must have): the tiles'
// edges on whole device pixels, every key's label crisp (it matches the
// test's rendering of the label at that ratio, not an enlarged one), and a
// stack value crisp too.
#include <QStaticText>
#include <QTest>
#include <cmath>

#include "tests/ui/painted_keys.h"
#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

class PixelRatioTest : public WindowTest {
    Q_OBJECT

  private slots:
    void windowHasTheAskedRatio();
    void tileEdgesOnWholeDevicePixels();
    void labelsMatchRenderingsAtTheRatio();
    void valueMatchesItsRenderingAtTheRatio();
};

// The run really has the ratio it is for: else every other check here would
// pass at ratio 1.
void PixelRatioTest::windowHasTheAskedRatio() {
    bool ok = false;
    const qreal asked = qEnvironmentVariable("TAVLO_EXPECTED_RATIO").toDouble(&ok);
    QVERIFY2(ok, "TAVLO_EXPECTED_RATIO is not set");
    QCOMPARE(_w->window()->effectiveDevicePixelRatio(), asked);
    const QImage image = grab(_w->window());
    QCOMPARE(image.devicePixelRatio(), asked);
    QCOMPARE(image.size(), (QSizeF(_w->window()->size()) * asked).toSize());
}

// Around every tile, the pixels just outside its straight edges are the
// window's colour and those just inside the tile's: no edge falls between
// two device pixels and is blended into both.
void PixelRatioTest::tileEdgesOnWholeDevicePixels() {
    const QImage image = grab(_w->window()).convertToFormat(QImage::Format_RGB32);
    const QList<PaintedTile> tiles = keypadTiles(_w->window(), image);
    QCOMPARE(tiles.size(), 32);
    const QRgb window = _w->window()->color().rgb();
    const int corner = int(std::ceil(8 * image.devicePixelRatio()));
    QStringList blended;
    for (const PaintedTile& tile : tiles) {
        const QRect r = tile.rect;
        const int midY = r.center().y();
        const int x = r.left() + corner;  // on the straight part of the top edge
        const QList<std::pair<QPoint, QRgb>> expected{
            {{r.left() - 1, midY}, window}, {{r.left(), midY}, tile.fill},
            {{r.right(), midY}, tile.fill}, {{r.right() + 1, midY}, window},
            {{x, r.top() - 1}, window},     {{x, r.top()}, tile.fill},
            {{x, r.bottom()}, tile.fill}};
        for (const auto& [at, colour] : expected) {
            if ((image.pixel(at) & 0xFFFFFF) != (colour & 0xFFFFFF)) {
                blended << QStringLiteral("tile %1,%2: pixel %3,%4 is %5, not %6")
                               .arg(r.x())
                               .arg(r.y())
                               .arg(at.x())
                               .arg(at.y())
                               .arg(hex(image.pixel(at)), hex(colour));
            }
        }
    }
    QVERIFY2(blended.isEmpty(), qPrintable(blended.join('\n')));
}

// Every key's label as painted matches the test's rendering at the ratio,
// in its key's cell, and differs clearly from every other label.
void PixelRatioTest::labelsMatchRenderingsAtTheRatio() {
    const QStringList problems = keypadProblems(_w->window(), grab(_w->window()), true);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// Level 1's value matches the test's rendering at the ratio: right-aligned
// 16 px from the right edge, centred in its 48 px line.
void PixelRatioTest::valueMatchesItsRenderingAtTheRatio() {
    _w->press({"4", "2", "ENTER"});
    const QList<QQuickItem*> lines = stackRowItems(_w->window());
    QCOMPARE(lines.size(), 4);
    const QRectF line = sceneRect(lines[3]);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(28);
    font.setWeight(QFont::Light);
    QStaticText box(QStringLiteral("42"));
    box.prepare(QTransform(), font);
    const QPointF topLeft(line.right() - 16 - box.size().width(),
                          line.top() + (line.height() - box.size().height()) / 2);
    const QImage image = grab(_w->window());
    const qreal ratio = image.devicePixelRatio();
    const QRect area(QPointF(QPointF(line.left() + 44, line.top()) * ratio).toPoint(),
                     QPointF(QPointF(line.right() - 16, line.bottom()) * ratio).toPoint() -
                         QPoint(1, 1));
    const double mismatch =
        textMismatch(image, area, QStringLiteral("42"), font, 0xFFFFFFFF, 0xFF111111, topLeft);
    QVERIFY2(mismatch <= kSameLabel, qPrintable(QStringLiteral("differs by %1").arg(mismatch)));
}

QTEST_MAIN(PixelRatioTest)
#include "pixel_ratio_test.moc"

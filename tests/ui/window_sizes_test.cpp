// The window at other widths than 400: the smallest it allows (300 x 560) and
// a wide one (900), one after the other, so that every check also covers the
// repainting after a width change. Read from the pixels: each key's tile in
// its cell (a row's width shared equally) with its label, and the stack
// lines' values fitted to the new width: at full size when they fit, shrunk
// when they do not, and at the smallest size cut at the left behind "…".
#include <QFontMetricsF>
#include <QStaticText>
#include <QTest>
#include <tuple>

#include "tests/ui/painted_keys.h"
#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr qreal kSide = 16;       // the stack lines' margin at each end
constexpr qreal kLabelSlot = 28;  // the level label's slot
constexpr int kLineHeight = 48;

// A value as the test expects a line to show it in `width` (logical pixels):
// its text and font.
struct Fitted {
    QString text;
    QFont font;
};

QFont valueFont(int pixelSize) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Light);
    return font;
}

// 28 px when it fits; else the largest whole size down to 14 px that fits;
// else 14 px with the left end cut behind "…".
Fitted fitted(const QString& value, qreal width) {
    for (int size = 28; size >= 14; --size) {
        if (QFontMetricsF(valueFont(size)).horizontalAdvance(value) <= width) {
            return {value, valueFont(size)};
        }
    }
    const QFont smallest = valueFont(14);
    return {QFontMetricsF(smallest).elidedText(value, Qt::ElideLeft, width), smallest};
}

// How far the value `line` (a stack line) paints in `image` differs from
// `expected`, right-aligned 16 px from the window's right edge in `width`
// and centred in the line's height, in `colour` on the stack block.
double valueMismatch(const QImage& image, QQuickItem* line, int width, const Fitted& expected,
                     QRgb colour) {
    QStaticText box(expected.text);
    box.prepare(QTransform(), expected.font);
    const QRectF bounds = sceneRect(line);
    const QPointF topLeft(width - kSide - box.size().width(),
                          bounds.top() + (kLineHeight - box.size().height()) / 2);
    const qreal ratio = image.devicePixelRatio();
    const QRect area(QPointF(QPointF(kSide + kLabelSlot, bounds.top()) * ratio).toPoint(),
                     QPointF(QPointF(width - kSide, bounds.bottom()) * ratio).toPoint() -
                         QPoint(1, 1));
    return textMismatch(image, area, expected.text, expected.font, colour, 0xFF111111, topLeft);
}

// One window size and what the two long values must come to there.
struct Step {
    QSize size;
    int thirdSize;  // the pixel size 2/3 should be shown at
    int typedSize;  // and the typed digits
    bool typedCut;  // whether the typed digits lose their left end
};

}  // namespace

class WindowSizesTest : public QObject {
    Q_OBJECT

  private slots:
    void keysAndValuesFollowTheWidth();
};

// From 400 x 720 to the minimum 300 x 560, to 900 x 720 and back: after
// each change every key is painted in its new cell with its label, and each
// long value is fitted anew.
void WindowSizesTest::keysAndValuesFollowTheWidth() {
    TavloWindow w;
    QVERIFY(w.ready());
    QQuickWindow* window = w.window();
    QCOMPARE(window->minimumSize(), QSize(300, 560));
    // Level 1 holds 2/3; 40 digits are typed on the input line below it.
    const QString third = QStringLiteral("0.6666666666666666");
    const QString typed = QStringLiteral("1234567890").repeated(4);
    w.press({"2", "ENTER", "3", QString::fromUtf8("÷")});
    w.press(typed.split(QString(), Qt::SkipEmptyParts));
    const QList<QQuickItem*> lines = stackLines(window);
    QCOMPARE(lines.size(), 4);

    const QList<Step> steps{{{400, 720}, 28, 14, false},
                            {{300, 560}, 22, 14, true},
                            {{900, 720}, 28, 28, false},
                            {{400, 720}, 28, 14, false}};
    for (const Step& step : steps) {
        const QString at = QStringLiteral("at %1 x %2: ").arg(step.size.width()).arg(step.size.height());
        window->resize(step.size);
        QTRY_COMPARE(window->contentItem()->size(), QSizeF(step.size));
        const QImage image = grab(window);
        QCOMPARE(image.size(), step.size * image.devicePixelRatio());

        // The keys: a row's width shared equally, tiles and labels painted there.
        for (const QStringList& row : keypadRows()) {
            for (const QString& label : row) {
                const QRectF cell = sceneRect(keyItem(window, label));
                QVERIFY2(qFuzzyCompare(cell.width(), qreal(step.size.width()) / row.size()),
                         qPrintable(at + label));
            }
        }
        const QStringList problems = keypadProblems(window, image, false);
        QVERIFY2(problems.isEmpty(), qPrintable(at + problems.join('\n')));

        // The values, right-aligned in the rest of their lines.
        const qreal room = step.size.width() - 2 * kSide - kLabelSlot;
        const QList<std::tuple<int, QString, QRgb, int, bool>> values{
            {2, third, 0xFFDDDDDD, step.thirdSize, false},
            {3, typed, 0xFFFFFFFF, step.typedSize, step.typedCut}};
        for (const auto& [line, value, colour, size, cut] : values) {
            const Fitted expected = fitted(value, room);
            // What the fitting must come to here, so that each step checks
            // what it means to.
            QCOMPARE(expected.font.pixelSize(), size);
            QCOMPARE(expected.text.startsWith(QChar(0x2026)), cut);
            const double mismatch =
                valueMismatch(image, lines[line], step.size.width(), expected, colour);
            QVERIFY2(mismatch <= kSameLabel,
                     qPrintable(at + QStringLiteral("line %1 differs by %2 from \"%3\" at %4 px")
                                         .arg(line)
                                         .arg(mismatch)
                                         .arg(expected.text)
                                         .arg(size)));
        }
    }
}

QTEST_MAIN(WindowSizesTest)
#include "window_sizes_test.moc"

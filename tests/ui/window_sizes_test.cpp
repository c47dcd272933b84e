// The window at other widths than 400: the smallest it allows (300 x 560) and
// a wide one (900), one after the other, so that every check also covers the
// repainting after a width change. Read from the pixels: each key's tile in
// its cell (a keypad row's width shared equally) with its label, and the stack
// rows' values fitted to the new width: at full size when they fit, shrunk
// when they do not, and at the smallest size cut at the left behind "…".
#include <QTest>
#include <tuple>

#include "tests/ui/painted_rows.h"
#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

// How far the value `row` (a stack row) paints in `image` differs from
// `expected` in `colour`, where a row shows its value.
double valueMismatch(const QImage& image, QQuickItem* row, const FittedValue& expected,
                     QRgb colour) {
    return rowTextMismatch(image, row, RowPart::Value, expected.text, expected.font, colour);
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
    const QList<QQuickItem*> lines = stackRowItems(window);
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
        const qreal room = valueRoom(step.size.width());
        const QList<std::tuple<int, QString, QRgb, int, bool>> values{
            {2, third, 0xFFDDDDDD, step.thirdSize, false},
            {3, typed, 0xFFFFFFFF, step.typedSize, step.typedCut}};
        for (const auto& [line, value, colour, size, cut] : values) {
            const FittedValue expected = fittedValue(value, room);
            // What the fitting must come to here, so that each step checks
            // what it means to.
            QCOMPARE(expected.font.pixelSize(), size);
            QCOMPARE(expected.text.startsWith(QChar(0x2026)), cut);
            const double mismatch =
                valueMismatch(image, lines[line], expected, colour);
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

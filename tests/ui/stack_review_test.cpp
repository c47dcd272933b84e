// The stack review in the real window: with the stack display focused, Up,
// Down, Home and End walk a mark over every line of the stack (the input line
// first while a number is typed, then level 1 up to the highest level held or
// shown), each line said once as the display writes it, the focus ring drawn
// around the reviewed line while it is shown. Reviewing changes nothing; a
// change of the stack or leaving the display ends it.
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr QRgb kRingOuter = 0xFF000000;

// One review step: the key, what is said, and the places (0 = top line)
// whose left edge shows the ring: all four while it is around the display.
struct ReviewStep {
    Qt::Key key;
    QString said;
    QList<int> ringed;
};
const QList<int> kWholeDisplay{0, 1, 2, 3};

// Five values, 1 deepest: level 1 holds 5, level 5 holds 1,234.5.
const QStringList kFiveValues{"1", "2", "3", "4", ".", "5", "ENTER", "2", "ENTER", "3", "ENTER",
                              "4", "ENTER", "5", "ENTER"};

// The places whose line shows the ring's outer stroke on its left edge,
// halfway down (the ring's rounded corners are elsewhere).
QList<int> ringedPlaces(QQuickWindow* window) {
    const QImage image = grab(window);
    const QList<QQuickItem*> lines = stackRowItems(window);
    QList<int> ringed;
    for (int p = 0; p < lines.size(); ++p) {
        const QRectF line = sceneRect(lines[p]);
        const QPoint edge(qRound(line.left()) + 1, qRound(line.center().y()));
        if (image.pixel(edge) == kRingOuter) ringed.append(p);
    }
    return ringed;
}

}  // namespace

Q_DECLARE_METATYPE(QList<ReviewStep>)

class StackReviewTest : public WindowTest {
    Q_OBJECT

  private slots:
    void keysWalkTheLines_data();
    void keysWalkTheLines();
    void aChangeEndsTheReview();
    void leavingEndsTheReview();
    void otherKeysAreDeclined();

  private:
    // Tab from the start: the stack display has the focus.
    bool focusStack();
    // Presses `key` and checks what is said once and where the ring is.
    void step(const ReviewStep& step);
    // The values grouped in thousands.
    void windowReady() override { _w->settings()->set(tavlo::kThousandsSepSetting, true); }
};

bool StackReviewTest::focusStack() {
    QTest::keyClick(_w->window(), Qt::Key_Tab);
    QQuickItem* focused = _w->window()->activeFocusItem();
    return focused && focused->objectName() == QLatin1String("stackDisplay");
}

void StackReviewTest::step(const ReviewStep& step) {
    QSignalSpy said(_w->screen(), &CalculatorScreenState::announced);
    const QString before = describe(_w->window());
    QTest::keyClick(_w->window(), step.key);
    const QString where = QKeySequence(step.key).toString() + QStringLiteral(" -> ") + step.said;
    QVERIFY2(said.size() == 1, qPrintable(where + ": said " + QString::number(said.size())));
    QCOMPARE(_w->screen()->announcement(), step.said);
    QTRY_COMPARE(ringedPlaces(_w->window()), step.ringed);
    QCOMPARE(describe(_w->window()), before);
}

void StackReviewTest::keysWalkTheLines_data() {
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<ReviewStep>>("steps");
    QTest::newRow("up_from_level_1_past_the_lines")
        << kFiveValues
        << QList<ReviewStep>{{Qt::Key_Up, "level 1: 5", {3}},
                             {Qt::Key_Up, "level 2: 4", {2}},
                             {Qt::Key_Up, "level 3: 3", {1}},
                             {Qt::Key_Up, "level 4: 2", {0}},
                             {Qt::Key_Up, "level 5: 1,234.5", kWholeDisplay},
                             {Qt::Key_Up, "level 5: 1,234.5", kWholeDisplay},
                             {Qt::Key_Down, "level 4: 2", {0}}};
    QTest::newRow("end_home_and_down_at_the_first")
        << kFiveValues
        << QList<ReviewStep>{{Qt::Key_End, "level 5: 1,234.5", kWholeDisplay},
                             {Qt::Key_Home, "level 1: 5", {3}},
                             {Qt::Key_Down, "level 1: 5", {3}}};
    QTest::newRow("down_starts_at_the_first")
        << QStringList{"7", "ENTER"} << QList<ReviewStep>{{Qt::Key_Down, "level 1: 7", {3}}};
    QTest::newRow("typing_the_input_line_first")
        << QStringList{"1", "ENTER", "2", "ENTER", "7"}
        << QList<ReviewStep>{{Qt::Key_Up, "typing: 7", {3}},
                             {Qt::Key_Up, "level 1: 2", {2}},
                             {Qt::Key_Up, "level 2: 1", {1}},
                             {Qt::Key_Up, "level 3: empty", {0}},
                             {Qt::Key_Up, "level 3: empty", {0}},
                             {Qt::Key_Home, "typing: 7", {3}}};
    QTest::newRow("empty_stack_the_shown_lines")
        << QStringList{}
        << QList<ReviewStep>{{Qt::Key_Up, "level 1: empty", {3}},
                             {Qt::Key_End, "level 4: empty", {0}}};
}

void StackReviewTest::keysWalkTheLines() {
    QFETCH(QStringList, labels);
    QFETCH(QList<ReviewStep>, steps);
    _w->press(labels);
    QVERIFY(focusStack());
    QTRY_COMPARE(ringedPlaces(_w->window()), kWholeDisplay);
    for (const ReviewStep& s : steps) {
        step(s);
        if (QTest::currentTestFailed()) return;
    }
}

// A key that changes the stack ends the review: the ring is around the
// display again and the next Up starts at level 1.
void StackReviewTest::aChangeEndsTheReview() {
    _w->press(kFiveValues);
    QVERIFY(focusStack());
    for (int i = 0; i < 3; ++i) QTest::keyClick(_w->window(), Qt::Key_Up);
    QCOMPARE(_w->screen()->announcement(), QStringLiteral("level 3: 3"));
    QTest::keyClick(_w->window(), Qt::Key_Plus);
    QCOMPARE(_w->screen()->announcement(), QStringLiteral("level 1: 9"));
    QTRY_COMPARE(ringedPlaces(_w->window()), kWholeDisplay);
    step({Qt::Key_Up, "level 1: 9", {3}});
}

// Tab away and back: the review starts again from the first line.
void StackReviewTest::leavingEndsTheReview() {
    _w->press(kFiveValues);
    QVERIFY(focusStack());
    QTest::keyClick(_w->window(), Qt::Key_End);
    QTest::keyClick(_w->window(), Qt::Key_Tab);
    QTest::keyClick(_w->window(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(_w->window()->activeFocusItem()->objectName(), QStringLiteral("stackDisplay"));
    QTRY_COMPARE(ringedPlaces(_w->window()), kWholeDisplay);
    step({Qt::Key_Up, "level 1: 5", {3}});
}

// Other keys, and the review keys with a modifier, are no review: nothing is
// said and the ring stays around the display.
void StackReviewTest::otherKeysAreDeclined() {
    _w->press(kFiveValues);
    QVERIFY(focusStack());
    QSignalSpy said(_w->screen(), &CalculatorScreenState::announced);
    QTest::keyClick(_w->window(), Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(_w->window(), Qt::Key_End, Qt::AltModifier);
    QTest::keyClick(_w->window(), Qt::Key_Left);
    QTest::keyClick(_w->window(), Qt::Key_PageUp);
    QCOMPARE(said.size(), 0);
    QTRY_COMPARE(ringedPlaces(_w->window()), kWholeDisplay);
}

QTEST_MAIN(StackReviewTest)
#include "stack_review_test.moc"

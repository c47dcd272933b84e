// The hint of the key under the pointer, read from the window's pixels on a
// clock the test steps: not there when the pointer arrives, there once the
// pointer has rested 700 ms, gone as soon as the pointer leaves the keypad,
// and drawn inside the keypad, clear of its key, for keys at every edge, in
// the default and in the narrowest window; and the stack display's depth
// hint, which waits the same delay and shows at the display's top.
#include <QAnimationDriver>
#include <QTest>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "tests/ui/painted_keys.h"
#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr int kDelayMs = 700;
constexpr int kFrameMs = 16;

// Qt's animations and QML timers on a clock that moves only when step()
// moves it, in frames of 16 ms. Installed for its lifetime.
//
// Qt runs the clock only while an animation runs: a QML Timer alone is a
// pause, which Qt waits out on a wall-clock timer instead. An endless
// animation of its own keeps the clock in charge of the timers too.
class SteppedClock : public QAnimationDriver {
  public:
    SteppedClock() {
        install();
        _keepRunning.setStartValue(0.0);
        _keepRunning.setEndValue(1.0);
        _keepRunning.setDuration(1000);
        _keepRunning.setLoopCount(-1);
        _keepRunning.start();
    }
    ~SteppedClock() override {
        _keepRunning.stop();
        uninstall();
    }

    // Moves the clock `ms` on, frame by frame, handling what each frame
    // posts (a timer started by an event starts on the next frame).
    void step(int ms) {
        QCoreApplication::processEvents();
        while (ms > 0) {
            const int frame = std::min(ms, kFrameMs);
            _now += frame;
            ms -= frame;
            advance();
            QCoreApplication::processEvents();
        }
    }

    qint64 elapsed() const override { return _now - _started; }

  protected:
    // Qt's timer counts from the moment the driver starts.
    void start() override {
        _started = _now;
        QAnimationDriver::start();
    }

  private:
    QVariantAnimation _keepRunning;
    qint64 _now = 0;
    qint64 _started = 0;
};

// The box of the pixels that differ between two images of one size, in
// logical pixels; empty when they are the same.
QRect changed(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
        }
    }
    const qreal ratio = a.devicePixelRatio();
    return QRectF(QPointF(box.topLeft()) / ratio, QSizeF(box.size()) / ratio).toAlignedRect();
}

QString describeRect(const QRectF& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class HintTimingTest : public WindowTest {
    Q_OBJECT

  private slots:
    void hintShowsAfterTheDelay();
    void hintGoesWhenThePointerLeaves();
    void anotherKeyWaitsItsOwnDelay();
    void hintStaysInsideTheKeypad_data();
    void hintStaysInsideTheKeypad();
    void depthHintWaitsTheDelayAtTheDisplaysTop();

  private:
    // The hints' delays on the test's clock.
    void windowReady() override { _clock = std::make_unique<SteppedClock>(); }
    void afterClose() override { _clock.reset(); }
    // Rests the pointer over the stack display (no key under it) and keeps
    // the window as it looks then.
    void restOutside();
    void hover(const QString& label);
    // Whether the window looks as it did with the pointer outside.
    bool looksAsWithoutHint() { return changed(_without, grab(_w->window())).isEmpty(); }

    std::unique_ptr<SteppedClock> _clock;
    QImage _without;
};

void HintTimingTest::restOutside() {
    QTest::mouseMove(_w->window(), QPoint(200, 20));
    _clock->step(2 * kDelayMs);
    _without = grab(_w->window());
}

void HintTimingTest::hover(const QString& label) {
    QQuickItem* key = keyItem(_w->window(), label);
    QVERIFY2(key, qPrintable("no key " + label));
    QTest::mouseMove(_w->window(), tileRect(key).center().toPoint());
}

// Nothing shows when the pointer arrives or 16 ms before the delay ends;
// the hint shows in the frame the delay ends.
void HintTimingTest::hintShowsAfterTheDelay() {
    restOutside();
    hover("DROP");
    _clock->step(0);
    QVERIFY2(looksAsWithoutHint(), "a hint at once");
    _clock->step(kDelayMs - kFrameMs);
    QVERIFY2(looksAsWithoutHint(), "a hint before the delay ended");
    _clock->step(2 * kFrameMs);
    QVERIFY2(!looksAsWithoutHint(), "no hint after the delay");
}

// Leaving the keypad for the stack display hides the hint at once, and it
// does not come back while the pointer stays away.
void HintTimingTest::hintGoesWhenThePointerLeaves() {
    restOutside();
    hover("SWAP");
    _clock->step(kDelayMs + kFrameMs);
    QVERIFY2(!looksAsWithoutHint(), "no hint after the delay");
    QTest::mouseMove(_w->window(), QPoint(200, 100));
    _clock->step(0);
    QVERIFY2(looksAsWithoutHint(), "the hint stays after the pointer left");
    _clock->step(2 * kDelayMs);
    QVERIFY2(looksAsWithoutHint(), "the hint came back with the pointer away");
}

// Moving from a key with its hint shown to another hides that hint, and the
// other key's hint waits its own delay.
void HintTimingTest::anotherKeyWaitsItsOwnDelay() {
    restOutside();
    hover("7");
    _clock->step(kDelayMs + kFrameMs);
    QVERIFY2(!looksAsWithoutHint(), "no hint after the delay");
    hover("8");
    _clock->step(kDelayMs - kFrameMs);
    QVERIFY2(looksAsWithoutHint(), "a hint before the new key's delay ended");
    _clock->step(2 * kFrameMs);
    QVERIFY2(!looksAsWithoutHint(), "no hint after the new key's delay");
}

void HintTimingTest::hintStaysInsideTheKeypad_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("width");
    const QStringList edges{"M1",    "M6", "UNDO", "ROLL", "ENTER", QString::fromUtf8("⌫"),
                            "AC",    "+",  "7",    "5"};
    for (const int width : {400, 300}) {
        for (const QString& label : edges) {
            QTest::newRow(qPrintable(QStringLiteral("%1_%2").arg(label).arg(width)))
                << label << width;
        }
    }
}

// The hint lies whole inside the keypad, clear of the key it names: below
// the keys of the top row, above the others, however near an edge the key is.
void HintTimingTest::hintStaysInsideTheKeypad() {
    QFETCH(QString, label);
    QFETCH(int, width);
    QQuickWindow* window = _w->window();
    window->resize(width, width == 300 ? 560 : 720);
    QTRY_COMPARE(window->contentItem()->width(), double(width));
    restOutside();
    hover(label);
    _clock->step(kDelayMs + kFrameMs);
    const QRect hint = changed(_without, grab(window));
    QVERIFY2(!hint.isEmpty(), "no hint after the delay");
    // The keypad's sides and bottom are the window's: a hint that reaches
    // them is cut off there, so it must end a pixel short of them.
    const QRectF pad = sceneRect(keypad(window)).adjusted(1, 1, -1, -1);
    const QRectF tile = tileRect(keyItem(window, label));
    QVERIFY2(pad.contains(QRectF(hint)),
             qPrintable("hint " + describeRect(hint) + " outside the keypad " + describeRect(pad)));
    QVERIFY2(!tile.intersects(QRectF(hint)),
             qPrintable("hint " + describeRect(hint) + " over its key " + describeRect(tile)));
}

// With five values on the stack the display's depth hint shows once the
// pointer has rested 700 ms on the display, not a frame before; it lies at
// the display's top, centred, in its upper half. It goes as soon as the
// pointer leaves, and when the pointer returns it waits the delay again.
void HintTimingTest::depthHintWaitsTheDelayAtTheDisplaysTop() {
    QQuickWindow* window = _w->window();
    _w->press({"1", "ENTER", "2", "ENTER", "3", "ENTER", "4", "ENTER", "5", "ENTER"});
    const QList<QQuickItem*> lines = stackRowItems(window);
    QCOMPARE(lines.size(), 4);
    const QRectF display = sceneRect(lines.first()) | sceneRect(lines.last());
    const QPoint onDisplay = display.center().toPoint();

    // The pointer comes from a key, so that the display's hover, and its
    // delay, start on the test's clock.
    hover("7");
    _clock->step(0);
    QTest::mouseMove(window, onDisplay);
    _clock->step(0);
    const QImage without = grab(window);
    _clock->step(kDelayMs - kFrameMs);
    const QRect early = changed(without, grab(window));
    QVERIFY2(early.isEmpty(), qPrintable("a depth hint before the delay ended: " + describeRect(early)));
    _clock->step(2 * kFrameMs);
    const QRect hint = changed(without, grab(window));
    QVERIFY2(!hint.isEmpty(), "no depth hint after the delay");
    const QString where = "hint " + describeRect(hint) + " in the display " + describeRect(display);
    QVERIFY2(display.contains(QRectF(hint)), qPrintable(where));
    QVERIFY2(hint.top() - display.top() <= 8, qPrintable("not at the top: " + where));
    QVERIFY2(hint.bottom() < display.center().y(), qPrintable("not in the upper half: " + where));
    const qreal leftGap = hint.left() - display.left();
    const qreal rightGap = display.right() - (hint.left() + hint.width());
    QVERIFY2(std::abs(leftGap - rightGap) <= 2, qPrintable("not centred: " + where));

    hover("7");
    _clock->step(0);
    QVERIFY2(changed(without, grab(window)).isEmpty(), "the depth hint stayed after the pointer left");
    QTest::mouseMove(window, onDisplay);
    _clock->step(kDelayMs - kFrameMs);
    QVERIFY2(changed(without, grab(window)).isEmpty(), "the depth hint came back before the delay");
    _clock->step(2 * kFrameMs);
    QCOMPARE(changed(without, grab(window)), hint);
}

QTEST_MAIN(HintTimingTest)
#include "hint_timing_test.moc"

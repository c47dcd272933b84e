// The hardware-key path through the real application-wide filter: key events
// enter through the platform layer into a shown window (as from a keyboard)
// while an item in the window holds the keyboard focus. A used event applies
// exactly one command and goes no further; a declined one reaches the window
// and its focus item as usual.
#include <QKeyEvent>
#include <QTest>

#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

// One key event as the platform delivers it.
struct Stroke {
    QEvent::Type type = QEvent::KeyPress;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat = false;
};

Stroke press(int key, const QString& text, Qt::KeyboardModifiers mods = {}) {
    return {QEvent::KeyPress, key, mods, text, false};
}
Stroke repeat(int key, const QString& text) {
    return {QEvent::KeyPress, key, {}, text, true};
}
Stroke release(int key, const QString& text, Qt::KeyboardModifiers mods = {}) {
    return {QEvent::KeyRelease, key, mods, text, false};
}
// Press and release, as one tap of a key.
QList<Stroke> tap(int key, const QString& text, Qt::KeyboardModifiers mods = {}) {
    return {press(key, text, mods), release(key, text, mods)};
}

bool isModifierKey(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_Shift;
}

// Records the key presses and releases that reach an object (after the
// application-wide filters), modifier keys left out.
class KeyRecorder : public QObject {
  public:
    QStringList seen;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!isModifierKey(key->key())) {
                seen.append(QStringLiteral("%1 %2")
                                .arg(event->type() == QEvent::KeyPress ? "press" : "release")
                                .arg(key->key(), 0, 16));
            }
        }
        return false;
    }
};

// A focused item that takes nothing, so declined events travel on.
class FocusSink : public QQuickItem {
  public:
    int presses = 0;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!isModifierKey(event->key())) ++presses;
        event->ignore();
    }
};

}  // namespace

Q_DECLARE_METATYPE(QList<Stroke>)

class HardwareKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void keysActOnCalculator_data();
    void keysActOnCalculator();
    void keysStillActAfterWindowLosesFocusItem();
    void keysActBehindOpenSettingsSheet();
};

void HardwareKeysTest::keysActOnCalculator_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QList<Stroke>>("strokes");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("stack");
    QTest::addColumn<int>("declinedPresses");

    const auto kp = Qt::KeypadModifier;
    QTest::newRow("key_down_types_once")
        << QStringList{} << QList<Stroke>{press(Qt::Key_7, "7")} << "7"
        << "" << 0;
    QTest::newRow("press_and_release_type_one_digit") << QStringList{} << tap(Qt::Key_7, "7") << "7"
                                                      << "" << 0;
    QTest::newRow("auto_repeat_types_again")
        << QStringList{}
        << QList<Stroke>{press(Qt::Key_7, "7"), repeat(Qt::Key_7, "7"), repeat(Qt::Key_7, "7"),
                         release(Qt::Key_7, "7")}
        << "777"
        << "" << 0;
    QTest::newRow("key_up_alone_does_nothing")
        << QStringList{} << QList<Stroke>{release(Qt::Key_7, "7")} << ""
        << "" << 0;
    QTest::newRow("ctrl_1_declined")
        << QStringList{} << tap(Qt::Key_1, "1", Qt::ControlModifier) << ""
        << "" << 1;
    QTest::newRow("alt_1_declined") << QStringList{} << tap(Qt::Key_1, "1", Qt::AltModifier) << ""
                                    << "" << 1;
    QTest::newRow("meta_1_declined") << QStringList{} << tap(Qt::Key_1, "1", Qt::MetaModifier) << ""
                                     << "" << 1;
    QTest::newRow("shift_judged_by_character")
        << QStringList{"6", "ENTER", "7"} << tap(Qt::Key_Asterisk, "*", Qt::ShiftModifier) << ""
        << "42" << 0;
    QTest::newRow("shift_equals_plus_adds")
        << QStringList{"6", "ENTER", "7"} << tap(Qt::Key_Plus, "+", Qt::ShiftModifier) << ""
        << "13" << 0;
    QTest::newRow("escape_is_clr") << QStringList{"1", "2"} << tap(Qt::Key_Escape, "\x1b") << ""
                                   << "" << 0;
    QTest::newRow("delete_is_drop")
        << QStringList{"1", "2", "ENTER", "3", "ENTER"} << tap(Qt::Key_Delete, "\x7f") << ""
        << "12" << 0;
    QTest::newRow("return_is_enter") << QStringList{"1", "2"} << tap(Qt::Key_Return, "\r") << ""
                                     << "12" << 0;
    QTest::newRow("keypad_enter_is_enter")
        << QStringList{"1", "2"} << tap(Qt::Key_Enter, "\r", kp) << ""
        << "12" << 0;
    QTest::newRow("keypad_digit_by_character") << QStringList{} << tap(Qt::Key_5, "5", kp) << "5"
                                               << "" << 0;
    QTest::newRow("keypad_comma_decimal_is_point")
        << QStringList{"1"} << tap(Qt::Key_Comma, ",", kp) << "1."
        << "" << 0;
    QTest::newRow("backspace_removes_digit")
        << QStringList{"1", "2"} << tap(Qt::Key_Backspace, "\b") << "1"
        << "" << 0;
    QTest::newRow("hyphen_subtracts")
        << QStringList{"5", "ENTER", "3"} << tap(Qt::Key_Minus, "-") << ""
        << "2" << 0;
    QTest::newRow("slash_divides")
        << QStringList{"8", "ENTER", "2"} << tap(Qt::Key_Slash, "/") << ""
        << "4" << 0;
    QTest::newRow("lower_e_is_exp") << QStringList{"2"} << tap(Qt::Key_E, "e") << "2e0"
                                    << "" << 0;
    QTest::newRow("letter_declined") << QStringList{"2"} << tap(Qt::Key_A, "a") << "2"
                                     << "" << 1;
    QTest::newRow("space_declined") << QStringList{"2"} << tap(Qt::Key_Space, " ") << "2"
                                    << "" << 1;
    QTest::newRow("arrow_declined") << QStringList{"2"} << tap(Qt::Key_Left, "") << "2"
                                    << "" << 1;
    QTest::newRow("three_digits_three_commands")
        << QStringList{} << tap(Qt::Key_1, "1") + tap(Qt::Key_2, "2") + tap(Qt::Key_3, "3") << "123"
        << "" << 0;
}

void HardwareKeysTest::keysActOnCalculator() {
    QFETCH(QStringList, setup);
    QFETCH(QList<Stroke>, strokes);
    QFETCH(QString, input);
    QFETCH(QString, stack);
    QFETCH(int, declinedPresses);

    TavloWindow w;
    QVERIFY(w.ready());
    QQuickWindow* window = w.window();
    FocusSink sink;
    sink.setParentItem(window->contentItem());
    sink.setFocus(true);
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(sink.hasActiveFocus());
    w.press(setup);
    KeyRecorder recorder;
    window->installEventFilter(&recorder);

    for (const Stroke& s : strokes) {
        qt_handleKeyEvent(window, s.type, s.key, s.modifiers, s.text, s.autoRepeat);
        QCoreApplication::processEvents();
    }

    // The stack lines as a screen reader reads them: the typed text, or none.
    QCOMPARE(describe(window), QStringLiteral("stack %1 | input %2 | ").arg(stack, input));

    // A used press goes no further; a declined one reaches the window and
    // the focus item. Releases are always declined.
    int releases = 0;
    for (const Stroke& s : strokes) releases += s.type == QEvent::KeyRelease;
    QCOMPARE(recorder.seen.filter("press").size(), declinedPresses);
    QCOMPARE(recorder.seen.filter("release").size(), releases);
    QCOMPARE(sink.presses, declinedPresses);
    window->removeEventFilter(&recorder);
    sink.setParentItem(nullptr);
}

// The handler is global: with no focus item at all, keys still act.
void HardwareKeysTest::keysStillActAfterWindowLosesFocusItem() {
    TavloWindow w;
    QVERIFY(w.ready());
    QQuickWindow* window = w.window();
    if (window->activeFocusItem()) window->activeFocusItem()->setFocus(false);
    QTest::keyClick(window, Qt::Key_4);
    QTest::keyClick(window, Qt::Key_2);
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(describe(window), QStringLiteral("stack 42 | input  | "));
}

// The handler is global: with the settings sheet open (and holding the
// focus), keys act on the calculator behind it and the sheet stays open.
void HardwareKeysTest::keysActBehindOpenSettingsSheet() {
    TavloWindow w;
    QVERIFY(w.ready());
    QQuickWindow* window = w.window();
    w.screen()->buttonGrid()->longPress(keyIndex("AC"));
    QTRY_VERIFY(settingsSheetOpen(window));
    const QList<Stroke> strokes = tap(Qt::Key_9, "9") + tap(Qt::Key_Return, "\r") +
                                  tap(Qt::Key_4, "4") + tap(Qt::Key_Asterisk, "*") +
                                  tap(Qt::Key_Escape, "\x1b");
    for (const Stroke& s : strokes) {
        qt_handleKeyEvent(window, s.type, s.key, s.modifiers, s.text, s.autoRepeat);
        QCoreApplication::processEvents();
    }
    QCOMPARE(describe(window), QStringLiteral("stack 36 | input  | "));
    // Escape is CLR for the calculator (memory-clear mode), not a close.
    QCOMPARE(w.screen()->announcement(), QStringLiteral("clear: choose a register"));
    QVERIFY(settingsSheetOpen(window));
}

QTEST_MAIN(HardwareKeysTest)
#include "hardware_keys_test.moc"

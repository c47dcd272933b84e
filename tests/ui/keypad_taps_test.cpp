// Keypad taps in the real window: what a tap sends, the haptic impact before
// it, keys that ignore taps, the long press on "AC", what assistive
// technology is told about each key, and each key's hint.
#include <QAccessible>
#include <QTest>

#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

// How a tap reaches the keypad: the mouse on the real key, the model's tap
// as the view calls it, or the press action assistive technology calls on
// the key's accessible interface. All three pass the same door.
enum class Via { Mouse, Model, Accessible };

// Gives the suffix that tap_data() adds to a case name, so that a failing row shows its route:
// "operator_adds" becomes "operator_adds_by_mouse".
const char* viaName(Via via) {
    switch (via) {
        case Via::Mouse:
            return "_by_mouse";
        case Via::Model:
            return "_by_model";
        case Via::Accessible:
            return "_by_accessible_press";
    }
    // An enum variable can hold a value outside its enumerators, so the function still needs a
    // return after the switch.
    return "";
}

}  // namespace

// Lets Via be stored in a QTest data column and fetched again with QFETCH. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Via)

class KeypadTapsTest : public WindowTest {
    Q_OBJECT

  private slots:
    // QTest pairs slots by name: X_data() fills the table, then X() runs once per row. Renaming
    // one of a pair without the other breaks the link.
    void tap_data();
    void tap();
    void longPressOnAllClearOpensSettings_data();
    void longPressOnAllClearOpensSettings();
    void longPressOnOtherKeyDoesNothing();
    void tapOnAllClearClears();
    void inkOnlyOnKeysThatRespond_data();
    void inkOnlyOnKeysThatRespond();
    void accessibleNames_data();
    void accessibleNames();
    void keysThatIgnoreTapsAreNotEnabled();
    void hints_data();
    void hints();

  private:
    // The keys' haptics recorded.
    WindowStart windowStart() override {
        // The callback reads _w when it is called, not when the recorder is built. The text it
        // returns is kept in impacts, so each entry shows the window as it was at that impact.
        _haptics = std::make_unique<RecordingHaptics>([this] { return describe(_w->window()); });
        // The window start gets a bare pointer; ownership stays with _haptics.
        return {.haptics = _haptics.get()};
    }
    // The recorder is freed in this hook and not earlier, because windowStart() handed out a bare
    // pointer to it.
    void afterClose() override { _haptics.reset(); }
    void mouseTap(const QString& label);
    std::unique_ptr<RecordingHaptics> _haptics;
};

// A missing key records a failure and returns from this helper alone; the calling test carries on
// with its next line.
void KeypadTapsTest::mouseTap(const QString& label) {
    QQuickItem* key = keyItem(_w->window(), label);
    QVERIFY2(key, qPrintable("no key " + label));
    QTest::mouseClick(_w->window(), Qt::LeftButton, {}, sceneRect(key).center().toPoint());
}

void KeypadTapsTest::tap_data() {
    QTest::addColumn<Via>("via");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<bool>("haptics");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("impacts");

    struct Case {
        const char* name;
        QStringList setup;
        bool haptics;
        const char* key;
        const char* after;
        int impacts;
    };
    // `after` and describe() share one form: stack, entry, then filled registers. In
    // "memory_key_recalls" the setup stores 5 in M3 and DROP empties the stack, so the 5 in "stack
    // 5 | input  | M3=5" can come only from the recall. In "operator_adds" the 3 is still in the
    // entry when "+" is tapped, and 2 + 3 leaves 5.
    const QList<Case> cases{
        {"digit_with_haptics_impact_then_label", {}, true, "5", "stack  | input 5 | ", 1},
        {"digit_without_haptics_label_only", {}, false, "5", "stack  | input 5 | ", 0},
        {"disabled_swap_nothing", {"5", "ENTER"}, true, "SWAP", "stack 5 | input  | ", 0},
        {"disabled_undo_nothing", {}, true, "UNDO", "stack  | input  | ", 0},
        {"empty_memory_key_nothing", {"5", "ENTER"}, true, "M1", "stack 5 | input  | ", 0},
        {"memory_key_recalls",
         {"5", "ENTER", "STO", "M3", "DROP"},
         true,
         "M3",
         "stack 5 | input  | M3=5",
         1},
        {"empty_store_target_stores",
         {"5", "ENTER", "STO"},
         true,
         "M2",
         "stack 5 | input  | M2=5",
         1},
        {"clear_target_clears",
         {"5", "ENTER", "STO", "M2", "CLR"},
         false,
         "M2",
         "stack 5 | input  | ",
         0},
        {"operator_adds", {"2", "ENTER", "3"}, true, "+", "stack 5 | input  | ", 1},
    };
    // Crosses the nine cases with the three routes, giving 27 rows; the expected text and impact
    // count do not depend on the route.
    for (const Case& c : cases) {
        for (const Via via : {Via::Mouse, Via::Model, Via::Accessible}) {
            const QByteArray name = QByteArray(c.name) + viaName(via);
            QTest::newRow(name.constData())
                << via << c.setup << c.haptics << QString::fromUtf8(c.key)
                << QString::fromUtf8(c.after) << c.impacts;
        }
    }
}

void KeypadTapsTest::tap() {
    QFETCH(Via, via);
    QFETCH(QStringList, setup);
    QFETCH(bool, haptics);
    QFETCH(QString, key);
    QFETCH(QString, after);
    QFETCH(int, impacts);
    _w->press(setup);
    // Set after the setup, so the row's choice governs the tap under test.
    _w->settings()->set(tavlo::kHapticEnabledSetting, haptics);
    _haptics->impacts.clear();  // the setup's clicks
    // Proves the order of impact and label. For "digit_with_haptics" this is "stack  | input  | ";
    // an impact requested after the label was sent would have recorded "input 5" and differed.
    const QString before = describe(_w->window());

    if (via == Via::Mouse) {
        mouseTap(key);
    } else if (via == Via::Model) {
        _w->screen()->buttonGrid()->tap(keyIndex(key));
    } else {
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(keyItem(_w->window(), key));
        // Both pointers are checked because the next line calls through them.
        QVERIFY(iface && iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    // Compared at once, without polling: by whichever route, the tap must have taken full effect
    // when its call returns.
    QCOMPARE(describe(_w->window()), after);
    QCOMPARE(_haptics->impacts.size(), impacts);
    // The impact is requested before the label is sent.
    for (const QString& atImpact : _haptics->impacts) QCOMPARE(atImpact, before);
    QVERIFY(!settingsSheet(_w->window()));  // never loaded
}

// There is no row for Via::Accessible; the test's else branch would run it as a long press on the
// model.
void KeypadTapsTest::longPressOnAllClearOpensSettings_data() {
    QTest::addColumn<Via>("via");
    QTest::newRow("held_with_the_mouse") << Via::Mouse;
    QTest::newRow("long_press_on_the_model") << Via::Model;
}

// Opens the settings (the signal) and sends nothing: the stack, the entry and
// the registers stay, and no haptic impact is requested.
void KeypadTapsTest::longPressOnAllClearOpensSettings() {
    QFETCH(Via, via);
    // Leaves 5 on the stack, 5 in M1 and 7 in the entry, so a change to any of the three parts
    // shows in describe().
    _w->press({"5", "ENTER", "STO", "M1", "7"});
    _haptics->impacts.clear();  // the setup's clicks
    const QString before = describe(_w->window());
    if (via == Via::Mouse) {
        QQuickItem* ac = keyItem(_w->window(), "AC");
        QVERIFY(ac);
        const QPoint at = sceneRect(ac).center().toPoint();
        QTest::mousePress(_w->window(), Qt::LeftButton, {}, at);
        // The button is still down here, so the sheet has to appear because of the hold and not
        // because of the release.
        QTRY_VERIFY(settingsSheet(_w->window()));
        // Released after the hold: the timestamp says it was held 1.5 s.
        QTest::mouseRelease(_w->window(), Qt::LeftButton, {}, at, 1500);
    } else {
        _w->screen()->buttonGrid()->longPress(keyIndex("AC"));
    }
    // Polled, since the sheet can exist before it has finished opening.
    QTRY_VERIFY(settingsSheetOpen(_w->window()));
    QCOMPARE(describe(_w->window()), before);
    QCOMPARE(_haptics->impacts.size(), 0);
}

void KeypadTapsTest::longPressOnOtherKeyDoesNothing() {
    _w->press({"5", "ENTER"});
    const QString before = describe(_w->window());
    // Covers keys of different kinds: a digit, a clearing key, a register that is empty here, and
    // ENTER.
    for (const QString& label : {QStringLiteral("7"), QStringLiteral("CLR"), QStringLiteral("M1"),
                                 QStringLiteral("ENTER")}) {
        _w->screen()->buttonGrid()->longPress(keyIndex(label));
    }
    QQuickItem* seven = keyItem(_w->window(), "7");
    const QPoint at = sceneRect(seven).center().toPoint();
    QTest::mousePress(_w->window(), Qt::LeftButton, {}, at);
    // Nothing visible marks the end of a hold that has no effect, so the test waits a fixed time
    // instead of polling.
    QTest::qWait(1200);  // past the long-press threshold
    QTest::mouseRelease(_w->window(), Qt::LeftButton, {}, at, 1500);
    QVERIFY(!settingsSheet(_w->window()));  // never loaded
    // Also shows that the release after the hold did not count as a tap, which would have left
    // "stack 5 | input 7 | ".
    QCOMPARE(describe(_w->window()), before);
    QCOMPARE(_haptics->impacts.size(), 0);
}

void KeypadTapsTest::tapOnAllClearClears() {
    // Fills the stack (5 and 6), M1 and the entry (7), so that the empty text expected below means
    // all three were cleared.
    _w->press({"5", "ENTER", "STO", "M1", "6", "ENTER", "7"});
    _haptics->impacts.clear();  // the setup's clicks
    mouseTap("AC");
    QCOMPARE(describe(_w->window()), QStringLiteral("stack  | input  | "));
    QVERIFY(reportedUnavailable(keyItem(_w->window(), "UNDO")));  // nothing to undo
    QCOMPARE(_haptics->impacts.size(), 1);
    // Gives a sheet opened by mistake time to appear before its absence is checked.
    QTest::qWait(100);
    QVERIFY(!settingsSheet(_w->window()));  // never loaded
}

void KeypadTapsTest::inkOnlyOnKeysThatRespond_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("ink");
    // Nothing is pressed before these rows run, so SWAP and ÷ have no values to work on and M2
    // holds nothing.
    QTest::newRow("digit_shows_ink") << "7" << true;
    QTest::newRow("exp_shows_ink") << "EXP" << true;
    QTest::newRow("disabled_swap_no_ink") << "SWAP" << false;
    QTest::newRow("disabled_divide_no_ink") << QString::fromUtf8("÷") << false;
    QTest::newRow("empty_memory_no_ink") << "M2" << false;
}

// While pressed, a key that responds lightens under the pointer (the ink);
// one that ignores taps keeps its exact colour.
void KeypadTapsTest::inkOnlyOnKeysThatRespond() {
    QFETCH(QString, key);
    QFETCH(bool, ink);
    QQuickWindow* w = _w->window();
    QQuickItem* item = keyItem(w, key);
    QVERIFY(item);
    const QString background = hex(keyOf(item)->background());
    const QRectF cell = sceneRect(item);
    // A point away from the label, where the plain background is painted. For a cell with left 10,
    // width 50 and centre y 40 it is (25, 52).
    const QPoint probe(int(cell.left() + cell.width() * 0.3), int(cell.center().y()) + 12);
    // Waits until the key is painted; otherwise the "differs from background" check below could
    // pass on a frame without the key.
    QTRY_COMPARE(pixelHex(w, probe), background);
    QTest::mousePress(w, Qt::LeftButton, {}, cell.center().toPoint());
    if (ink) {
        QTRY_VERIFY(pixelHex(w, probe) != background);
    } else {
        // The absence of ink cannot be polled for, so the pixel is compared after a fixed time in
        // which ink would have shown.
        QTest::qWait(300);
        QCOMPARE(pixelHex(w, probe), background);
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, cell.center().toPoint());
    // The release completes a tap, so the background is read again from the model instead of
    // reusing the earlier value. The longer timeout leaves room for the ink to fade.
    QTRY_COMPARE_WITH_TIMEOUT(pixelHex(w, probe), hex(keyOf(item)->background()), 3000);
}

void KeypadTapsTest::accessibleNames_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");

    QTest::newRow("divide") << QString::fromUtf8("÷") << "divide";
    QTest::newRow("multiply") << QString::fromUtf8("×") << "multiply";
    // This label is the minus sign U+2212, not the keyboard's hyphen; the lookup needs the key's
    // exact label.
    QTest::newRow("subtract") << QString::fromUtf8("−") << "subtract";
    QTest::newRow("add") << "+"
                         << "add";
    QTest::newRow("backspace") << QString::fromUtf8("⌫") << "backspace";
    QTest::newRow("change_sign") << "+/-"
                                 << "change sign";
    QTest::newRow("point") << "."
                           << "point";
    QTest::newRow("all_clear") << "AC"
                               << "all clear";
    QTest::newRow("enter") << "ENTER"
                           << "enter";
    QTest::newRow("digit_is_itself") << "7"
                                     << "7";
    QTest::newRow("zero_is_itself") << "0"
                                    << "0";
    for (int m = 1; m <= 6; ++m) {
        const QByteArray name = "memory_" + QByteArray::number(m);
        QTest::newRow(name.constData())
            << QStringLiteral("M%1").arg(m) << QStringLiteral("memory %1").arg(m);
    }
}

void KeypadTapsTest::accessibleNames() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    QQuickItem* item = keyItem(_w->window(), key);
    QVERIFY(item);
    // Checks the model first and the accessible interface after it, so a failure tells a wrong
    // name from one that was not passed on.
    QCOMPARE(keyOf(item)->accessibleName(), name);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->role(), QAccessible::Button);
}

// Every key has a name of its own; a key that ignores taps is not enabled,
// and one that responds is.
void KeypadTapsTest::keysThatIgnoreTapsAreNotEnabled() {
    // Leaves one value on the stack and only M3 filled, so the walk meets both keys that respond
    // and keys that ignore taps.
    _w->press({"5", "ENTER", "STO", "M3"});
    QStringList names;
    int keys = 0;
    for (QQuickItem* item : allItems(_w->window()->contentItem())) {
        const CalcButtonModel* key = keyOf(item);
        // The walk visits all items of the window; those that are not keys have no model.
        if (!key) continue;
        ++keys;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
        QVERIFY(iface);
        const QString name = iface->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(key->label()));
        names.append(name);
        QVERIFY2(reportedUnavailable(item) == !key->tapEnabled(), qPrintable(key->label()));
    }
    // Without this count the loop would also pass if it had found no keys at all.
    QCOMPARE(keys, 32);
    names.removeDuplicates();
    // Still 32 after duplicates are removed, so no two keys share a name.
    QCOMPARE(names.size(), 32);
    // The loop only shows that the interface agrees with the model; these four fix the expected
    // answer for known keys, so both being wrong together is caught.
    QVERIFY(reportedUnavailable(keyItem(_w->window(), "M1")));     // empty register
    QVERIFY(reportedUnavailable(keyItem(_w->window(), "SWAP")));   // one value on the stack
    QVERIFY(!reportedUnavailable(keyItem(_w->window(), "M3")));    // recalls
    QVERIFY(!reportedUnavailable(keyItem(_w->window(), "DROP")));
}

void KeypadTapsTest::hints_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("hint");
    const QString byFocus = QStringLiteral("Tab, then arrows and Space");
    // Separates the label from the way to reach it, as in "DROP  —  Delete".
    const QString dash = QStringLiteral("  \u2014  ");
    QTest::newRow("own_key") << "DROP"
                             << "DROP" + dash + "Delete";
    QTest::newRow("two_keys") << QString::fromUtf8("÷")
                              << QString::fromUtf8("÷") + dash + "/ or keypad /";
    QTest::newRow("digit") << "7"
                           << "7" + dash + "7";
    QTest::newRow("swap_by_focus") << "SWAP"
                                   << "SWAP" + dash + byFocus;
    QTest::newRow("roll_by_focus") << "ROLL"
                                   << "ROLL" + dash + byFocus;
    QTest::newRow("change_sign_by_focus") << "+/-"
                                          << "+/-" + dash + byFocus;
    QTest::newRow("store_by_focus") << "STO"
                                    << "STO" + dash + byFocus;
    // A register's hint has a second line with its state; M4 is empty because nothing is stored
    // first.
    QTest::newRow("memory_by_focus") << "M4"
                                     << "M4" + dash + byFocus + "\nM4 is empty";
    QTest::newRow("undo_also_ctrl_z_and_redo_chords")
        << "UNDO" << "UNDO" + dash + "Ctrl+Z (redo: Ctrl+Shift+Z or Ctrl+Y), or " + byFocus;
    QTest::newRow("all_clear_hold_for_settings")
        << "AC"
        << "AC" + dash + byFocus + "; hold for the settings (also Ctrl+,)";
}

// The tooltip says how to reach each key from the keyboard.
void KeypadTapsTest::hints() {
    QFETCH(QString, key);
    QFETCH(QString, hint);
    QCOMPARE(keyOf(keyItem(_w->window(), key))->hint(), hint);
}

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// after it.
QTEST_MAIN(KeypadTapsTest)
#include "keypad_taps_test.moc"

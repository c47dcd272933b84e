// The keypad from the keyboard alone, through the real key filter: Tab and
// Shift+Tab into and out of the keypad, the arrow keys moving the focus ring
// across the keys in reading order, Space pressing the ringed key through the
// input door (availability rules and haptics as for a tap), all 32 keys in
// both themes with the ring read from the pixels.
#include <QAccessible>
#include <QTest>
#include <cmath>

#include "core/keys.h"
#include "tests/ui/painted_keys.h"
#include "tests/ui/ui_test_support.h"
#include "ui/keypad/calc_button_style.h"
#include "ui/utf8.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

// The ring's two strokes: dark outside, light inside.
constexpr QRgb kRingOuter = 0xFF000000;
constexpr QRgb kRingInner = 0xFFFFFFFF;

// The one place the test picks a theme.
bool useTheme(TavloWindow& w, bool dark) {
    if (!dark) w.settings()->set(tavlo::kThemeModeSetting, tavlo::DisplayMode::Light);
    return waitForBackground(w.window(), dark ? kDarkWindow : kLightWindow);
}

// One key stroke (press and release) as the platform delivers it, through
// the application-wide key filter to the focused item.
void stroke(QQuickWindow* window, int key, const QString& text = {},
            Qt::KeyboardModifiers mods = {}) {
    qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, mods, text);
    QCoreApplication::processEvents();
}
void tab(QQuickWindow* w) {
    stroke(w, Qt::Key_Tab, "\t");
}
void backtab(QQuickWindow* w) {
    stroke(w, Qt::Key_Backtab, {}, Qt::ShiftModifier);
}
void space(QQuickWindow* w) {
    stroke(w, Qt::Key_Space, " ");
}

// The labels of the keypad's keys whose ring the window shows now.
QStringList ringsShown(QQuickWindow* window) {
    return testing::ringsShown(window, keypadLabels());
}

QAccessible::State accessibleState(QQuickItem* item) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    return iface ? iface->state() : QAccessible::State();
}

// The label of the keypad's key assistive technology is told has the focus
// (the key under the ring); "" while none has.
QString focusedLabel(TavloWindow& w) {
    return ringedKey(w.window(), keypadLabels());
}

// Moves the ring to `label` with the arrow keys only: down to its row, then
// along the row (each step read back from the drawn layout).
bool arrowTo(TavloWindow& w, const QString& label) {
    const QRectF target = sceneRect(keyItem(w.window(), label));
    for (int step = 0; step < 40 && focusedLabel(w) != label; ++step) {
        const QRectF at = sceneRect(keyItem(w.window(), focusedLabel(w)));
        if (at.center().y() < target.top()) {
            stroke(w.window(), Qt::Key_Down);
        } else {
            stroke(w.window(),
                   at.center().x() < target.center().x() ? Qt::Key_Right : Qt::Key_Left);
        }
    }
    return focusedLabel(w) == label;
}

// One key pressed with Space: the labels that make it available first (as
// keypad taps would, without the rules) and the calculator afterwards.
struct SpaceCase {
    const char* name;
    const char* key;
    QStringList setup;
    const char* after;
};
const QList<SpaceCase> kSpaceCases{
    {"M1_stores", "M1", {"5", "ENTER", "STO"}, "stack 5 | input  | M1=5"},
    {"M2_recalls", "M2", {"5", "ENTER", "STO", "M2", "DROP"}, "stack 5 | input  | M2=5"},
    {"M3_clears", "M3", {"5", "ENTER", "STO", "M3", "CLR"}, "stack 5 | input  | "},
    {"M4_stores", "M4", {"7", "ENTER", "STO"}, "stack 7 | input  | M4=7"},
    {"M5_recalls", "M5", {"2", "ENTER", "STO", "M5"}, "stack 2,2 | input  | M5=2"},
    {"M6_stores_level_1", "M6", {"1", "ENTER", "2", "ENTER", "STO"}, "stack 2,1 | input  | M6=2"},
    {"UNDO_restores", "UNDO", {"5", "ENTER", "6", "ENTER"}, "stack 5 | input  | "},
    {"STO_store_mode", "STO", {"5", "ENTER"}, "stack 5 | input  |  | store"},
    {"CLR_cancels_entry", "CLR", {"1", "2"}, "stack  | input  | "},
    {"DROP", "DROP", {"1", "ENTER", "2", "ENTER"}, "stack 1 | input  | "},
    {"SWAP", "SWAP", {"1", "ENTER", "2", "ENTER"}, "stack 1,2 | input  | "},
    {"ROLL", "ROLL", {"1", "ENTER", "2", "ENTER", "3", "ENTER"}, "stack 1,3,2 | input  | "},
    {"ENTER", "ENTER", {"4", "2"}, "stack 42 | input  | "},
    {"change_sign", "+/-", {"4", "2", "ENTER"}, "stack -42 | input  | "},
    {"EXP", "EXP", {"2"}, "stack  | input 2e0 | "},
    {"backspace", "\u232B", {"1", "2"}, "stack  | input 1 | "},
    {"digit_7", "7", {}, "stack  | input 7 | "},
    {"digit_8", "8", {}, "stack  | input 8 | "},
    {"digit_9", "9", {}, "stack  | input 9 | "},
    {"divide", "\u00F7", {"8", "ENTER", "2", "ENTER"}, "stack 4 | input  | "},
    {"digit_4", "4", {}, "stack  | input 4 | "},
    {"digit_5", "5", {}, "stack  | input 5 | "},
    {"digit_6", "6", {}, "stack  | input 6 | "},
    {"multiply", "\u00D7", {"6", "ENTER", "7", "ENTER"}, "stack 42 | input  | "},
    {"digit_1", "1", {}, "stack  | input 1 | "},
    {"digit_2", "2", {}, "stack  | input 2 | "},
    {"digit_3", "3", {}, "stack  | input 3 | "},
    {"subtract", "\u2212", {"5", "ENTER", "3", "ENTER"}, "stack 2 | input  | "},
    {"AC_clears_all", "AC", {"5", "ENTER", "STO", "M1", "6"}, "stack  | input  | "},
    {"digit_0", "0", {}, "stack  | input 0 | "},
    {"point", ".", {"1"}, "stack  | input 1. | "},
    {"add", "+", {"2", "ENTER", "3", "ENTER"}, "stack 5 | input  | "},
};

}  // namespace

class KeypadFocusTest : public WindowTest {
    Q_OBJECT

  private slots:
    void everyKeyBySpace_data();
    void everyKeyBySpace();
    void arrows_data();
    void arrows();
    void neighboursFollowTheDrawnLayout_data();
    void neighboursFollowTheDrawnLayout();
    void tabLeadsIntoAndOutOfKeypad();
    void noRingWithoutKeyboard();
    void sheetGivesTheFocusBack_data();
    void sheetGivesTheFocusBack();
    void focusNotFromKeyboardShowsRingFirst();
    void calculatorKeysStillReachCalculator();
    void tabStaysInOpenSettingsSheet();
    void heldSpacePressesOnce();

  private:
    // The keys' haptics recorded; the window active.
    WindowStart windowStart() override;
    void windowReady() override;
    void afterClose() override { _haptics.reset(); }
    // Tab to the stack display, Tab into the keypad: the ring shows on M1.
    bool tabIntoKeypad();
    std::unique_ptr<RecordingHaptics> _haptics;
};

WindowStart KeypadFocusTest::windowStart() {
    _haptics = std::make_unique<RecordingHaptics>([this] { return describe(_w->window()); });
    return {.haptics = _haptics.get()};
}

void KeypadFocusTest::windowReady() {
    _w->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(_w->window()));
}

bool KeypadFocusTest::tabIntoKeypad() {
    tab(_w->window());
    tab(_w->window());
    return focusedLabel(*_w) == "M1";
}

void KeypadFocusTest::everyKeyBySpace_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("after");

    for (const bool dark : {true, false}) {
        for (const SpaceCase& c : kSpaceCases) {
            const QByteArray name = QByteArray(dark ? "dark_" : "light_") + c.name;
            QTest::newRow(name.constData())
                << dark << QString::fromUtf8(c.key) << c.setup << QString::fromUtf8(c.after);
        }
    }
}

// Each key is reached with Tab and the arrows and pressed with Space. Where
// it is unavailable in a fresh calculator, Space does nothing there first
// (no change, no impact, reported disabled); after the setup it acts as a
// tap would, with the impact before the command.
void KeypadFocusTest::everyKeyBySpace() {
    QFETCH(bool, dark);
    QFETCH(QString, key);
    QFETCH(QStringList, setup);
    QFETCH(QString, after);
    QVERIFY(useTheme(*_w, dark));
    QQuickWindow* window = _w->window();
    QQuickItem* item = keyItem(window, key);
    QVERIFY(item);
    QCOMPARE(ringsShown(window), QStringList());

    QVERIFY(tabIntoKeypad());
    QCOMPARE(ringsShown(window), QStringList{"M1"});
    QVERIFY(arrowTo(*_w, key));
    QCOMPARE(ringsShown(window), QStringList{key});
    QVERIFY(accessibleState(item).focused);

    if (!keyOf(item)->tapEnabled()) {
        QVERIFY(accessibleState(item).disabled);
        const QString fresh = describe(window);
        space(window);
        QCOMPARE(describe(window), fresh);
        QCOMPARE(_haptics->impacts, QStringList());
    }
    _w->press(setup);
    _haptics->impacts.clear();  // the setup's clicks
    QVERIFY2(keyOf(item)->tapEnabled(), "the setup makes the key available");
    // Also on the colours of a store or clear target.
    QCOMPARE(ringsShown(window), QStringList{key});
    QVERIFY(!accessibleState(item).disabled);
    const QString before = describe(window);
    space(window);
    QCOMPARE(describe(window), after);
    QCOMPARE(_haptics->impacts, QStringList{before});
    // The ring stays on the key it pressed.
    QCOMPARE(focusedLabel(*_w), key);
    QCOMPARE(ringsShown(window), QStringList{key});
}

void KeypadFocusTest::arrows_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<QString>("focused");
    const int L = Qt::Key_Left, R = Qt::Key_Right, U = Qt::Key_Up, D = Qt::Key_Down;
    const Qt::KeyboardModifiers none;
    QTest::newRow("right_along_the_row") << QList<int>{R, R} << none << "M3";
    QTest::newRow("right_across_the_row_end") << QList<int>{R, R, R, R, R, R} << none << "UNDO";
    QTest::newRow("left_across_the_row_start") << QList<int>{R, R, R, R, R, R, L} << none << "M6";
    QTest::newRow("left_on_the_first_key_stays") << QList<int>{L} << none << "M1";
    QTest::newRow("up_on_the_top_row_stays") << QList<int>{R, U} << none << "M2";
    QTest::newRow("down_same_column_six_keys") << QList<int>{R, R, D} << none << "CLR";
    QTest::newRow("down_tie_goes_left") << QList<int>{R, D, D} << none << "ENTER";
    QTest::newRow("down_nearest_by_x") << QList<int>{R, R, R, D, D} << none << "EXP";
    QTest::newRow("down_nearest_by_x_other_side") << QList<int>{R, R, D, D} << none << "+/-";
    QTest::newRow("up_from_four_to_six_keys") << QList<int>{D, D, R, R, U} << none << "DROP";
    QTest::newRow("down_to_the_bottom_row") << QList<int>{D, D, D, D, D, D, R} << none << "0";
    QTest::newRow("down_on_the_bottom_row_stays")
        << QList<int>{D, D, D, D, D, D, D} << none << "AC";
    QTest::newRow("right_on_the_last_key_stays")
        << QList<int>{D, D, D, D, D, D, R, R, R, R} << none << "+";
    QTest::newRow("ctrl_arrow_does_not_move")
        << QList<int>{R, D} << Qt::KeyboardModifiers(Qt::ControlModifier) << "M1";
    QTest::newRow("number_block_arrows_move")
        << QList<int>{R, D} << Qt::KeyboardModifiers(Qt::KeypadModifier) << "STO";
}

// The arrows move the ring in reading order and between rows to the key
// nearest by x; the ring shows on that key only.
void KeypadFocusTest::arrows() {
    QFETCH(QList<int>, keys);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(QString, focused);
    QVERIFY(tabIntoKeypad());
    for (const int key : keys) stroke(_w->window(), key, {}, mods);
    QCOMPARE(focusedLabel(*_w), focused);
    QCOMPARE(ringsShown(_w->window()), QStringList{focused});
    QCOMPARE(_haptics->impacts, QStringList());
}

void KeypadFocusTest::neighboursFollowTheDrawnLayout_data() {
    QTest::addColumn<bool>("sheet");  // the function sheet's keys, else the keypad's
    QTest::addColumn<int>("rowCount");
    QTest::newRow("keypad") << false << 7;
    QTest::newRow("function_sheet") << true << 3;
}

// Every move from every key of the pad, against the layout as drawn: left
// and right in reading order (by rows, then x), up and down to the nearest
// centre by x in the row above or below, the left one of two equally near,
// first and last to the ends.
void KeypadFocusTest::neighboursFollowTheDrawnLayout() {
    QFETCH(bool, sheet);
    QFETCH(int, rowCount);
    if (sheet) QVERIFY(openFunctionSheet(_w->window()));
    const button_grid::Pad& pad = sheet ? button_grid::kFunctionsPad : button_grid::kKeypadPad;
    QList<QList<QQuickItem*>> rows;
    for (const QString& label : sheet ? functionLabels() : keypadLabels()) {
        QQuickItem* item = keyItem(_w->window(), label);
        QVERIFY(item);
        if (rows.isEmpty() || sceneRect(item).top() > sceneRect(rows.last().first()).top() + 1)
            rows.append(QList<QQuickItem*>());
        rows.last().append(item);
    }
    QCOMPARE(rows.size(), rowCount);
    QList<QQuickItem*> order;
    for (const auto& row : rows) order += row;
    const auto nearest = [](const QList<QQuickItem*>& row, double x) {
        QQuickItem* best = row.first();
        for (QQuickItem* k : row) {
            if (std::abs(sceneRect(k).center().x() - x) <
                std::abs(sceneRect(best).center().x() - x) - 1e-6)
                best = k;
        }
        return best;
    };
    using button_grid::FocusMove;
    for (int r = 0; r < rows.size(); ++r) {
        for (QQuickItem* k : rows[r]) {
            const int i = int(order.indexOf(k));
            const double x = sceneRect(k).center().x();
            const QList<std::pair<FocusMove, QQuickItem*>> expected{
                {FocusMove::Left, order[std::max(i - 1, 0)]},
                {FocusMove::Right, order[std::min(i + 1, int(order.size()) - 1)]},
                {FocusMove::Up, r == 0 ? k : nearest(rows[r - 1], x)},
                {FocusMove::Down, r == rows.size() - 1 ? k : nearest(rows[r + 1], x)},
                {FocusMove::First, order.first()},
                {FocusMove::Last, order.last()}};
            for (const auto& [move, to] : expected) {
                const QString what =
                    QStringLiteral("%1 move %2").arg(keyOf(k)->label()).arg(int(move));
                QVERIFY2(button_grid::focusNeighbour(pad, i, move) == order.indexOf(to), qPrintable(what));
            }
        }
    }
}

// Tab: the stack display, then the keypad; Tab again and Shift+Tab leave it
// for the stack display. The ring shows only while the keypad has the focus,
// and comes back on the key it left.
void KeypadFocusTest::tabLeadsIntoAndOutOfKeypad() {
    QQuickWindow* window = _w->window();
    QVERIFY(tabIntoKeypad());
    stroke(window, Qt::Key_Right);
    QCOMPARE(ringsShown(window), QStringList{"M2"});
    QQuickItem* keypadFocus = window->activeFocusItem();
    QVERIFY(keypadFocus && keypadFocus->inherits("tavlo::ui::ButtonGridFocus"));

    // The stack display's ring: the same two strokes inside its top edge.
    const QPoint displayOuter(200, 2), displayInner(200, 4);
    QVERIFY(pixelHex(window, displayOuter) != hex(kRingOuter));
    tab(window);
    QVERIFY(window->activeFocusItem() != keypadFocus);
    QCOMPARE(accessibleState(window->activeFocusItem()).focused, true);
    QCOMPARE(ringsShown(window), QStringList());
    QCOMPARE(pixelHex(window, displayOuter), hex(kRingOuter));
    QCOMPARE(pixelHex(window, displayInner), hex(kRingInner));
    QVERIFY(!keyOf(keyItem(window, "M2"))->focused());

    backtab(window);
    QCOMPARE(window->activeFocusItem(), keypadFocus);
    QCOMPARE(ringsShown(window), QStringList{"M2"});
    backtab(window);
    QVERIFY(window->activeFocusItem() != keypadFocus);
    QCOMPARE(ringsShown(window), QStringList());
}

// A mouse tap shows no ring. The settings sheet takes the focus and the
// ring with it; once it has closed (and gone from the screen) the focus is
// back on the keypad, as a popup gives it back (the same on Qt 6.4, which
// leaves it on the window by itself, and 6.8): no ring shows until the
// keyboard asks, so the first Space only shows it on the key that had it
// and presses nothing, the next presses that key.
void KeypadFocusTest::noRingWithoutKeyboard() {
    QQuickWindow* window = _w->window();
    QTest::mouseClick(window, Qt::LeftButton, {},
                      sceneRect(keyItem(window, "7")).center().toPoint());
    QCOMPARE(describe(window), QStringLiteral("stack  | input 7 | "));
    QCOMPARE(ringsShown(window), QStringList());
    QTest::mouseMove(window, QPoint(200, 100));  // no hover hint over the keys

    QVERIFY(tabIntoKeypad());
    QVERIFY(arrowTo(*_w, "8"));
    QQuickItem* keypadFocus = window->activeFocusItem();
    _w->screen()->buttonGrid()->longPress(keyIndex("AC"));
    QTRY_VERIFY(settingsSheetOpen(window));
    QCOMPARE(focusedLabel(*_w), QString());
    QCOMPARE(ringsShown(window), QStringList());
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 100));  // the dimmed part
    QTRY_VERIFY(!settingsSheet(window) || !settingsSheet(window)->property("visible").toBool());
    QCOMPARE(window->activeFocusItem(), keypadFocus);
    QCOMPARE(ringsShown(window), QStringList());
    space(window);
    QCOMPARE(describe(window), QStringLiteral("stack  | input 7 | "));
    QCOMPARE(ringsShown(window), QStringList{"8"});
    space(window);
    QCOMPARE(describe(window), QStringLiteral("stack  | input 78 | "));
}

// Each sheet, opened from the keyboard while the stack display has the
// focus, gives it back to the stack display when it closes (by F1 for the
// reference, by a click outside for the settings).
void KeypadFocusTest::sheetGivesTheFocusBack_data() {
    QTest::addColumn<int>("openKey");
    QTest::addColumn<bool>("closeByKey");
    QTest::newRow("settings_sheet_ctrl_comma_then_click_outside") << int(Qt::Key_Comma) << false;
    QTest::newRow("keyboard_reference_f1_then_f1") << int(Qt::Key_F1) << true;
}

void KeypadFocusTest::sheetGivesTheFocusBack() {
    QFETCH(int, openKey);
    QFETCH(bool, closeByKey);
    QQuickWindow* window = _w->window();
    tab(window);  // the stack display
    QQuickItem* stackFocus = window->activeFocusItem();
    QVERIFY(stackFocus);
    const auto open = [&] {
        if (openKey == Qt::Key_Comma) stroke(window, Qt::Key_Comma, ",", Qt::ControlModifier);
        else stroke(window, Qt::Key_F1);
    };
    open();
    QTRY_VERIFY(window->activeFocusItem() != stackFocus);  // the open sheet has it
    if (closeByKey) open();
    else QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 20));  // above the sheet
    QTRY_COMPARE(window->activeFocusItem(), stackFocus);
}

// Focus given to the keypad another way than by Tab (here as a pointer
// would) shows no ring; the first Space or arrow only shows it, on the key
// that had it, and presses or moves nothing.
void KeypadFocusTest::focusNotFromKeyboardShowsRingFirst() {
    QQuickWindow* window = _w->window();
    QVERIFY(tabIntoKeypad());
    QVERIFY(arrowTo(*_w, "8"));
    QQuickItem* keypadFocus = window->activeFocusItem();
    tab(window);  // out to the stack display
    keypadFocus->forceActiveFocus(Qt::MouseFocusReason);
    QCOMPARE(window->activeFocusItem(), keypadFocus);
    QCOMPARE(ringsShown(window), QStringList());
    space(window);
    QCOMPARE(ringsShown(window), QStringList{"8"});
    QCOMPARE(describe(window), QStringLiteral("stack  | input  | "));
    space(window);
    QCOMPARE(describe(window), QStringLiteral("stack  | input 8 | "));

    tab(window);
    keypadFocus->forceActiveFocus(Qt::MouseFocusReason);
    QCOMPARE(ringsShown(window), QStringList());
    stroke(window, Qt::Key_Right);
    QCOMPARE(ringsShown(window), QStringList{"8"});
    stroke(window, Qt::Key_Right);
    QCOMPARE(ringsShown(window), QStringList{"9"});
}

// With the ring on the keypad, the calculator's own keys still act at once
// and the ring stays where it is.
void KeypadFocusTest::calculatorKeysStillReachCalculator() {
    QQuickWindow* window = _w->window();
    QVERIFY(tabIntoKeypad());
    stroke(window, Qt::Key_Down);  // UNDO
    stroke(window, Qt::Key_1, "1");
    stroke(window, Qt::Key_2, "2");
    stroke(window, Qt::Key_Return, "\r");
    stroke(window, Qt::Key_3, "3");
    stroke(window, Qt::Key_Plus, "+", Qt::ShiftModifier);
    stroke(window, Qt::Key_4, "4");
    stroke(window, Qt::Key_Escape, "\x1b");
    QCOMPARE(describe(window), QStringLiteral("stack 15 | input  | "));
    stroke(window, Qt::Key_Z, "z", Qt::ControlModifier);
    QCOMPARE(describe(window), QStringLiteral("stack 12 | input  | "));
    QCOMPARE(focusedLabel(*_w), QStringLiteral("UNDO"));
    QCOMPARE(ringsShown(window), QStringList{"UNDO"});
    QCOMPARE(_haptics->impacts, QStringList());
}

// With the settings sheet open, Tab and Shift+Tab run through its controls
// only, past its last and first control too: never to the stack or keypad
// behind it.
void KeypadFocusTest::tabStaysInOpenSettingsSheet() {
    QQuickWindow* window = _w->window();
    QVERIFY(tabIntoKeypad());
    _w->screen()->buttonGrid()->longPress(keyIndex("AC"));
    QTRY_VERIFY(settingsSheetOpen(window));
    const auto* sheetItem = settingsSheet(window)->property("contentItem").value<QQuickItem*>();
    QVERIFY(sheetItem);
    const auto inSheet = [&] {
        const QQuickItem* focus = window->activeFocusItem();
        while (focus && focus != sheetItem) focus = focus->parentItem();
        return focus != nullptr;
    };
    for (int i = 0; i < 20; ++i) {
        tab(window);
        QVERIFY2(inSheet(), qPrintable(QStringLiteral("Tab %1").arg(i + 1)));
    }
    for (int i = 0; i < 20; ++i) {
        backtab(window);
        QVERIFY2(inSheet(), qPrintable(QStringLiteral("Shift+Tab %1").arg(i + 1)));
    }
    QCOMPARE(focusedLabel(*_w), QString());  // no key ringed behind the sheet
}

// Holding Space presses the key once, as holding a mouse button does.
void KeypadFocusTest::heldSpacePressesOnce() {
    QQuickWindow* window = _w->window();
    QVERIFY(tabIntoKeypad());
    QVERIFY(arrowTo(*_w, "7"));
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Space, {}, " ");
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Space, {}, " ", true);
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Space, {}, " ", true);
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Space, {}, " ");
    QCoreApplication::processEvents();
    QCOMPARE(describe(window), QStringLiteral("stack  | input 7 | "));
    stroke(window, Qt::Key_Space, " ", Qt::ShiftModifier);
    QCOMPARE(describe(window), QStringLiteral("stack  | input 7 | "));
}

QTEST_MAIN(KeypadFocusTest)
#include "keypad_focus_test.moc"

// Hints in the real window, driven through the pointer, the application-wide
// key filter and the settings: a memory key's hint and accessible description
// carry its register's value as the stack display writes it, the stack
// display's hint and description tell how many values are above its top line,
// and the key with the focus ring shows its hint as hovering does.
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

// Long enough for the hint's delay on a busy machine; the tests wait for
// conditions, never for a time.
constexpr int kWaitMs = 10000;

// The text of the hint bubble `name` ("keyHint", "depthHint") while it
// shows, "" while it does not.
QString shownHint(QQuickWindow* window, const QString& name) {
    for (QQuickItem* item : allItems(window->contentItem())) {
        if (item->objectName() != name) continue;
        if (!item->isVisible()) return {};
        const QList<QQuickItem*> texts = textItems(item);
        return texts.isEmpty() ? QStringLiteral("<no text>") : texts[0]->property("text").toString();
    }
    return QStringLiteral("<no hint bubble %1>").arg(name);
}

// What assistive technology reads as the item's description.
QString accessibleDescription(QQuickItem* item) {
    QAccessibleInterface* iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return iface ? iface->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

// The stack display (the accessible list "stack").
QQuickItem* stackDisplay(QQuickWindow* window) {
    for (QQuickItem* item : allItems(window->contentItem())) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
        if (iface && iface->role() == QAccessible::List && iface->text(QAccessible::Name) == "stack") {
            return item;
        }
    }
    return nullptr;
}

// Types `text` key by key into the window, through the key filter.
void typeText(QQuickWindow* window, const QString& text) {
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// Types `text` on the keyboard, then Enter: through the key filter.
void enter(QQuickWindow* window, const QString& text) {
    typeText(window, text);
    QTest::keyClick(window, Qt::Key_Return);
}

void clickKey(QQuickWindow* window, const QString& label) {
    QTest::mouseClick(window, Qt::LeftButton, {}, sceneRect(keyItem(window, label)).center().toPoint());
}

// Stores level 1 in `memory` with the pointer (STO, then the memory key);
// the pointer stays on the memory key.
void storeIn(QQuickWindow* window, const QString& memory) {
    clickKey(window, "STO");
    clickKey(window, memory);
    QTest::mouseMove(window, sceneRect(keyItem(window, memory)).center().toPoint());
}

const QString kByFocus = QStringLiteral("M3  \u2014  Tab, then arrows and Space\n");

}  // namespace

class HintTextsTest : public WindowTest {
    Q_OBJECT

  private slots:
    void registerInHintAndDescription();
    void registerTextChangesOnlyWithRegisterOrSettings();
    void depthInHintAndDescription_data();
    void depthInHintAndDescription();
    void depthHintFollowsTheStack();
    void focusRingKeyShowsItsHint();
};

// Set, change, a change of decimals and separator while the hint shows,
// clear: the hint shown over M3 and its description follow each.
void HintTextsTest::registerInHintAndDescription() {
    QQuickWindow* window = _w->window();
    QQuickItem* m3 = keyItem(window, "M3");
    QVERIFY(m3);
    QTest::mouseMove(window, sceneRect(m3).center().toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(shownHint(window, "keyHint"), kByFocus + "M3 is empty", kWaitMs);
    QCOMPARE(accessibleDescription(m3), QStringLiteral("M3 is empty"));

    enter(window, "12.5");
    storeIn(window, "M3");
    QTRY_COMPARE_WITH_TIMEOUT(shownHint(window, "keyHint"), kByFocus + "M3 = 12.5", kWaitMs);
    QCOMPARE(accessibleDescription(m3), QStringLiteral("M3 = 12.5"));

    enter(window, "1234.5");
    storeIn(window, "M3");
    QTRY_COMPARE_WITH_TIMEOUT(shownHint(window, "keyHint"), kByFocus + "M3 = 1234.5", kWaitMs);
    QCOMPARE(accessibleDescription(m3), QStringLiteral("M3 = 1234.5"));

    // The settings change while the hint shows; it follows at once.
    _w->settings()->set(tavlo::kDecimalPlacesSetting, 2);
    QCOMPARE(shownHint(window, "keyHint"), kByFocus + "M3 = 1234.50");
    QCOMPARE(accessibleDescription(m3), QStringLiteral("M3 = 1234.50"));
    _w->settings()->set(tavlo::kThousandsSepSetting, true);
    QCOMPARE(shownHint(window, "keyHint"), kByFocus + "M3 = 1,234.50");
    QCOMPARE(accessibleDescription(m3), QStringLiteral("M3 = 1,234.50"));

    // Esc is CLR: memory-clear mode; M3 then empties its register.
    QTest::keyClick(window, Qt::Key_Escape);
    clickKey(window, "M3");
    QCOMPARE(shownHint(window, "keyHint"), kByFocus + "M3 is empty");
    QCOMPARE(accessibleDescription(m3), QStringLiteral("M3 is empty"));
    // Another register's keys say their own.
    QCOMPARE(accessibleDescription(keyItem(window, "M1")), QStringLiteral("M1 is empty"));
}

// Typing and operators leave a memory key's texts as they were (no work per
// key press), a store and a change of decimals renew them.
void HintTextsTest::registerTextChangesOnlyWithRegisterOrSettings() {
    QQuickWindow* window = _w->window();
    enter(window, "5");
    storeIn(window, "M2");
    CalcButtonModel* m2 = keyOf(keyItem(window, "M2"));
    QSignalSpy changes(m2, &CalcButtonModel::changed);
    typeText(window, "123");
    QTest::keyClick(window, Qt::Key_Plus);
    QTest::keyClick(window, Qt::Key_Delete);
    QCOMPARE(changes.count(), 0);
    _w->settings()->set(tavlo::kDecimalPlacesSetting, 4);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(accessibleDescription(keyItem(window, "M2")), QStringLiteral("M2 = 5.0000"));
    _w->settings()->set(tavlo::kUndoLimitSetting, 5);  // no setting the register text shows
    QCOMPARE(changes.count(), 1);
}

void HintTextsTest::depthInHintAndDescription_data() {
    QTest::addColumn<int>("values");
    QTest::addColumn<QString>("typing");
    QTest::addColumn<QString>("depth");
    QTest::newRow("4_values_all_shown") << 4 << "" << "";
    QTest::newRow("4_values_while_typing") << 4 << "9" << "4 values, 1 above level 3";
    QTest::newRow("5_values") << 5 << "" << "5 values, 1 above level 4";
    QTest::newRow("100_values") << 100 << "" << "100 values, 96 above level 4";
    QTest::newRow("3_values_while_typing_all_shown") << 3 << "9" << "";
}

// The depth through the stack display's hint and accessible description. The
// hint is proven on screen first with one value more, so that its absence
// afterwards is no matter of time.
void HintTextsTest::depthInHintAndDescription() {
    QFETCH(int, values);
    QFETCH(QString, typing);
    QFETCH(QString, depth);
    QQuickWindow* window = _w->window();
    QQuickItem* display = stackDisplay(window);
    QVERIFY(display);
    const int extra = std::max(1, 5 - values);
    for (int i = 0; i < values + extra; ++i) enter(window, QString::number(i + 1));
    QTest::mouseMove(window, sceneRect(display).center().toPoint());
    QTRY_VERIFY_WITH_TIMEOUT(shownHint(window, "depthHint").endsWith(" above level 4"), kWaitMs);

    for (int i = 0; i < extra; ++i) QTest::keyClick(window, Qt::Key_Delete);  // DROP: `values` left
    typeText(window, typing);
    QCOMPARE(shownHint(window, "depthHint"), depth);
    QCOMPARE(accessibleDescription(display), depth);
    QCOMPARE(_w->bottomValue(), typing.isEmpty() ? QString::number(values) : typing);
}

// The depth hint follows the stack while it shows, goes when the pointer
// leaves the display, and comes back after the delay when the pointer
// returns, telling the depth as it is then. (The delay itself, frame by
// frame, is in hint_timing_test.)
void HintTextsTest::depthHintFollowsTheStack() {
    QQuickWindow* window = _w->window();
    QQuickItem* display = stackDisplay(window);
    for (int i = 0; i < 7; ++i) enter(window, QString::number(i));
    QTest::mouseMove(window, sceneRect(display).center().toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(shownHint(window, "depthHint"), QStringLiteral("7 values, 3 above level 4"),
                              kWaitMs);
    QTest::keyClick(window, Qt::Key_Plus);
    QCOMPARE(shownHint(window, "depthHint"), QStringLiteral("6 values, 2 above level 4"));
    QTest::mouseMove(window, sceneRect(keyItem(window, "7")).center().toPoint());
    QCOMPARE(shownHint(window, "depthHint"), QString());
    QCOMPARE(accessibleDescription(display), QStringLiteral("6 values, 2 above level 4"));
    QTest::keyClick(window, Qt::Key_Delete);  // DROP while the pointer is away
    QTest::mouseMove(window, sceneRect(display).center().toPoint());
    QCOMPARE(shownHint(window, "depthHint"), QString());  // not at once: after the delay
    QTRY_COMPARE_WITH_TIMEOUT(shownHint(window, "depthHint"), QStringLiteral("5 values, 1 above level 4"),
                              kWaitMs);
}

// Tab, Tab puts the focus ring on M1: its hint shows with the pointer away
// from the keypad, moves with the ring, and goes with it.
void HintTextsTest::focusRingKeyShowsItsHint() {
    QQuickWindow* window = _w->window();
    QTest::mouseMove(window, QPoint(200, 100));  // over the stack display
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(shownHint(window, "keyHint"),
                              QStringLiteral("M1  \u2014  Tab, then arrows and Space\nM1 is empty"), kWaitMs);
    QTest::keyClick(window, Qt::Key_Down);  // UNDO, below M1
    QTRY_COMPARE_WITH_TIMEOUT(shownHint(window, "keyHint"),
                              QStringLiteral("UNDO  \u2014  Ctrl+Z (redo: Ctrl+Shift+Z or Ctrl+Y), or Tab, then arrows and Space"), kWaitMs);
    // The pointer over a key wins over the ring.
    QTest::mouseMove(window, sceneRect(keyItem(window, "DROP")).center().toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(shownHint(window, "keyHint"), QStringLiteral("DROP  \u2014  Delete"), kWaitMs);
    QTest::mouseMove(window, QPoint(200, 100));
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);  // back to the stack: the ring goes
    QCOMPARE(shownHint(window, "keyHint"), QString());
}

QTEST_MAIN(HintTextsTest)
#include "hint_texts_test.moc"

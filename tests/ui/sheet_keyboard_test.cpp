// The settings sheet without a mouse and for assistive technology: Tab and
// Shift+Tab through every control in reading order with the focus ring on the
// focused one, Space chooses a focused segment, a window shorter than the
// sheet scrolls to its last control, and each control's accessible name and
// role.
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/sheet_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

class SheetKeyboardTest : public QObject {
    Q_OBJECT

  public:
    static void initMain() { useOwnFolders(); }

  private slots:
    void tabOrderWithFocusRing();
    void spaceChoosesFocusedSegment();
    void shortWindowScrolls();
    void accessibleNames_data();
    void accessibleNames();
};

// Tab runs through every control of the sheet in reading order and
// Shift+Tab back; the focused control shows its ring, no other does.
void SheetKeyboardTest::tabOrderWithFocusRing() {
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    QStringList order{kCloseSettings};
    order << kDecimalLabels << "Thousands Separator"
          << "Haptic Touch" << kThemeLabels << kUndoLabels;
    QList<QQuickItem*> controls;
    for (const QString& name : order) {
        controls.append(controlNamed(w, name));
        QVERIFY2(controls.last(), qPrintable(notFound()));
        QVERIFY2(focusRingOf(controls.last()), qPrintable(notFound()));
    }
    for (QQuickItem* c : controls) QVERIFY(!ringShown(c));

    const auto check = [&](int at, const char* how) {
        QQuickItem* focused = w.window()->activeFocusItem();
        const QString where = QStringLiteral("%1 to %2").arg(how, order[at]);
        QVERIFY2(focused == controls[at],
                 qPrintable(where + ", focus on " + (focused ? accessibleName(focused) : "none")));
        for (int i = 0; i < controls.size(); ++i)
            QVERIFY2(ringShown(controls[i]) == (i == at), qPrintable(where + ": ring " + order[i]));
    };
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(w.window(), Qt::Key_Tab);
        check(i, "Tab");
        if (QTest::currentTestFailed()) return;
    }
    for (int i = order.size() - 2; i >= 0; --i) {
        QTest::keyClick(w.window(), Qt::Key_Backtab, Qt::ShiftModifier);
        check(i, "Shift+Tab");
        if (QTest::currentTestFailed()) return;
    }
    QVERIFY(settingsSheetOpen(w.window()));
}

// Space on a focused segment chooses it, as a click would.
void SheetKeyboardTest::spaceChoosesFocusedSegment() {
    TavloWindow w;
    QVERIFY(w.ready());
    w.press(kPush1234_5);
    QVERIFY(openByLongPress(w));
    SHEET_FIND(four, segment(w, "4"));
    SettingsSheetState* copies = copiesOf(w);
    QVERIFY2(copies, qPrintable(notFound()));
    for (int i = 0; i < 5; ++i) QTest::keyClick(w.window(), Qt::Key_Tab);  // close, Auto..4
    QCOMPARE(w.window()->activeFocusItem(), four);
    QSignalSpy calls(w.settings(), &SettingsModel::screenSettingsChanged);
    QTest::keyClick(w.window(), Qt::Key_Space);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(w.screen()->state()._decimalPlaces, 4);
    QCOMPARE(selectedSegments(w), (QStringList{"4", "Dark", "10"}));
    QCOMPARE(w.bottomValue(), QStringLiteral("1234.5000"));
    QVERIFY(settingsSheetOpen(w.window()));
    QCOMPARE(w.storedPrefs(), (QJsonObject{{"decimalPlaces", 4}}));
}

// In a window shorter than the sheet, the sheet is as tall as the window,
// its content scrolls, and the last control can be reached and used.
void SheetKeyboardTest::shortWindowScrolls() {
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(openInShortWindow(w, 360));
    SHEET_FIND(flick, flickable(w));
    SHEET_FIND(back, background(w));
    QCOMPARE(sceneRect(back).height(), 360.0);
    QCOMPARE(sceneRect(back).top(), 0.0);
    QVERIFY2(flick->property("contentHeight").toReal() > flick->height(),
             qPrintable(QString::number(flick->property("contentHeight").toReal())));

    SHEET_FIND(twenty, segment(w, "20"));
    QVERIFY(sceneRect(twenty).bottom() > 360);
    const QRectF area = sceneRect(flick);
    dragInSteps(w.window(), QPoint(qRound(area.right()) - 10, qRound(area.bottom()) - 20),
                QPoint(0, -300));
    QTRY_VERIFY(!flick->property("moving").toBool());
    QVERIFY2(area.contains(sceneRect(twenty)),
             qPrintable(QString::number(sceneRect(twenty).top())));
    click(w, twenty);
    QCOMPARE(selectedSegments(w), (QStringList{"Auto", "Dark", "20"}));
    QCOMPARE(w.screen()->state()._undoLimit, qint64(20));
    QVERIFY(settingsSheetOpen(w.window()));
}

void SheetKeyboardTest::accessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("close_button") << kCloseSettings << "Close settings";
    for (const QString& label : kDecimalLabels)
        QTest::addRow("decimals_%s", qPrintable(label)) << label << "Decimal Places " + label;
    for (const QString& label : kThemeLabels)
        QTest::addRow("display_%s", qPrintable(label)) << label << "Display Mode " + label;
    const QStringList undoRows{"infinity", "5", "10", "20"};
    for (int i = 0; i < kUndoLabels.size(); ++i)
        QTest::addRow("undo_%s", qPrintable(undoRows[i]))
            << kUndoLabels[i] << "Undo Memory Limit " + kUndoLabels[i];
    QTest::newRow("separator_switch") << "Thousands Separator"
                                      << "Thousands Separator";
    QTest::newRow("haptic_switch") << "Haptic Touch"
                                   << "Haptic Touch";
}

// Each control tells assistive technology its name; segments are radio
// buttons whose checked state is the selection, the close button a button.
void SheetKeyboardTest::accessibleNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    SHEET_FIND(item, controlNamed(w, control));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    if (item->objectName() == QLatin1String(kSegmentName)) {
        QCOMPARE(iface->role(), QAccessible::RadioButton);
        QCOMPARE(bool(iface->state().checked), item->property("selected").toBool());
    } else if (item->objectName() == QLatin1String(kCloseName)) {
        QCOMPARE(iface->role(), QAccessible::Button);
    }
}

QTEST_MAIN(SheetKeyboardTest)
#include "sheet_keyboard_test.moc"

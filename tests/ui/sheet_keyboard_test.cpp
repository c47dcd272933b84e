// The settings sheet without a mouse and for assistive technology: Tab and
// Shift+Tab through one stop per setting in reading order with the focus ring
// on the focused one, the arrows choose within a choice, a window shorter than the
// sheet scrolls to its last control, each control's accessible name and
// role, and the rows a screen reader meets are the settings table's.
#include <QAccessible>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/painted_rows.h"
#include "tests/ui/sheet_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

// The first interface named `name` with `role` at or below `iface`, depth
// first.
QAccessibleInterface* findAccessible(QAccessibleInterface* iface, QAccessible::Role role,
                                     const QString& name) {
    if (!iface) return nullptr;
    if (iface->role() == role && iface->text(QAccessible::Name) == name) return iface;
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface* found = findAccessible(iface->child(i), role, name)) return found;
    }
    return nullptr;
}

// The setting rows below `iface` as a screen reader meets them, in reading
// order: a choice as "Title: label, label* ..." (the checked one starred), a
// switch as "Title: switch on" or "off". The close button is no setting.
void collectRows(QAccessibleInterface* iface, QStringList* rows) {
    if (iface->role() == QAccessible::Grouping) {
        QStringList labels;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* segment = iface->child(i);
            if (segment->role() != QAccessible::RadioButton) continue;
            labels.append(segment->text(QAccessible::Name) + (segment->state().checked ? "*" : ""));
        }
        rows->append(iface->text(QAccessible::Name) + ": " + labels.join(", "));
        return;
    }
    if (iface->role() == QAccessible::CheckBox) {  // what a switch is to assistive technology
        const bool on = iface->state().checked;
        rows->append(iface->text(QAccessible::Name) + (on ? ": switch on" : ": switch off"));
        return;
    }
    for (int i = 0; i < iface->childCount(); ++i) collectRows(iface->child(i), rows);
}

// The same rows as the settings table declares them, each selection the
// setting's default.
QStringList tableRows() {
    QStringList rows;
    for (const tavlo::SettingDescriptor* setting : tavlo::kSettings) {
        const QString title = setting->title.toString();
        if (setting->kind == tavlo::SettingKind::Switch) {
            rows.append(title +
                        (std::get<bool>(setting->defaultValue) ? ": switch on" : ": switch off"));
            continue;
        }
        QStringList labels;
        for (const tavlo::SettingOption& option : setting->options) {
            labels.append(option.label.toString() +
                          (option.value == setting->defaultValue ? "*" : ""));
        }
        rows.append(title + ": " + labels.join(", "));
    }
    return rows;
}

}  // namespace

class SheetKeyboardTest : public QObject {
    Q_OBJECT

  public:
    static void initMain() { useOwnFolders(); }

  private slots:
    void tabOrderWithFocusRing();
    void arrowsChooseWithinAChoice();
    void arrowFromNoSelection();
    void sheetIsADialog();
    void shortWindowScrolls();
    void accessibleNames_data();
    void accessibleNames();
    void rowsComeFromTheSettingsTable();
};

// The sheet opens with the focus on its first setting; Tab runs through one
// stop per setting (a choice's stop is its selected segment) and the close
// button, in reading order and round again, and Shift+Tab back; the focused
// control shows its ring, no other does.
void SheetKeyboardTest::tabOrderWithFocusRing() {
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    const QStringList order{"Auto", "Thousands Separator", "Haptic Touch", "Dark", "10",
                            kCloseSettings};
    QList<QQuickItem*> controls;
    for (const QString& name : order) {
        controls.append(controlNamed(w, name));
        QVERIFY2(controls.last(), qPrintable(notFound()));
        QVERIFY2(focusRingOf(controls.last()), qPrintable(notFound()));
    }

    const auto check = [&](int at, const char* how) {
        QQuickItem* focused = w.window()->activeFocusItem();
        const QString where = QStringLiteral("%1 to %2").arg(how, order[at]);
        QVERIFY2(focused == controls[at],
                 qPrintable(where + ", focus on " + (focused ? accessibleName(focused) : "none")));
        for (int i = 0; i < controls.size(); ++i)
            QVERIFY2(ringShown(controls[i]) == (i == at), qPrintable(where + ": ring " + order[i]));
    };
    QTRY_VERIFY(w.window()->activeFocusItem() == controls[0]);
    check(0, "open");
    for (int i = 1; i <= order.size(); ++i) {
        QTest::keyClick(w.window(), Qt::Key_Tab);
        check(i % order.size(), "Tab");
        if (QTest::currentTestFailed()) return;
    }
    for (int i = order.size() - 1; i >= 0; --i) {
        QTest::keyClick(w.window(), Qt::Key_Backtab, Qt::ShiftModifier);
        check(i, "Shift+Tab");
        if (QTest::currentTestFailed()) return;
    }
    QVERIFY(settingsSheetOpen(w.window()));
}

// Within a choice the arrows choose the segment before or after, as a click
// does (applied, stored), and the focus and its ring go with the selection;
// at either end they change nothing. Space chooses the focused segment.
void SheetKeyboardTest::arrowsChooseWithinAChoice() {
    TavloWindow w;
    QVERIFY(w.ready());
    w.press(kPush1234_5);
    QVERIFY(openByLongPress(w));
    QTRY_VERIFY(w.window()->activeFocusItem() == controlNamed(w, "Auto"));
    QSignalSpy calls(w.settings(), &SettingsModel::screenSettingsChanged);
    const struct {
        Qt::Key key;
        const char* selected;
        int calls;
    } steps[] = {{Qt::Key_Right, "0", 1}, {Qt::Key_Down, "2", 2}, {Qt::Key_Right, "4", 3},
                 {Qt::Key_Right, "8", 4}, {Qt::Key_Right, "8", 4}, {Qt::Key_Left, "4", 5},
                 {Qt::Key_Space, "4", 6}};
    for (const auto& step : steps) {
        QTest::keyClick(w.window(), step.key);
        const QString where = QKeySequence(step.key).toString() + " to " + step.selected;
        QCOMPARE(selectedSegments(w), (QStringList{step.selected, "Dark", "10"}));
        QQuickItem* selected = controlNamed(w, step.selected);
        QVERIFY2(w.window()->activeFocusItem() == selected, qPrintable(where));
        QVERIFY2(ringShown(selected), qPrintable(where));
        QVERIFY2(calls.size() == step.calls, qPrintable(where));
    }
    QCOMPARE(paintedValue(stackRowItems(w.window()).value(3)), QStringLiteral("1234.5000"));
    QCOMPARE(w.bottomValue(), QStringLiteral("1234.5000"));
    QVERIFY(settingsSheetOpen(w.window()));
    QCOMPARE(w.storedPrefs(), (QJsonObject{{"decimalPlaces", 4}}));
}

// A value no segment offers (3 decimals stored) selects none: the choice's
// stop is the choice itself, and Right chooses the first segment.
void SheetKeyboardTest::arrowFromNoSelection() {
    TavloWindow w({{"decimalPlaces", 3}});
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    QCOMPARE(selectedSegments(w), (QStringList{"Dark", "10"}));
    QTRY_VERIFY(w.window()->activeFocusItem() != nullptr);
    QCOMPARE(accessibleName(w.window()->activeFocusItem()), QStringLiteral("Decimal Places"));
    QTest::keyClick(w.window(), Qt::Key_Right);
    QCOMPARE(selectedSegments(w), (QStringList{"Auto", "Dark", "10"}));
    QCOMPARE(w.window()->activeFocusItem(), controlNamed(w, "Auto"));
    QCOMPARE(w.storedPrefs().value("decimalPlaces").toInteger(), -1);
}

// Screen readers meet the open sheet as the dialog "Settings".
void SheetKeyboardTest::sheetIsADialog() {
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    SHEET_FIND(flick, flickable(w));
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(flick->parentItem());
    QVERIFY(dialog);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("Settings"));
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
    QCOMPARE(w.storedPrefs().value("undoLimit").toInteger(), 20);
    QVERIFY(settingsSheetOpen(w.window()));
}

void SheetKeyboardTest::accessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("choice");
    QTest::newRow("close_button") << kCloseSettings << "Close settings" << "" << "";
    const auto segmentRows = [](const char* row, const QStringList& labels,
                                const QStringList& rowNames, const QString& choice) {
        for (int i = 0; i < labels.size(); ++i)
            QTest::addRow("%s_%s", row, qPrintable(rowNames[i]))
                << labels[i] << labels[i]
                << QStringLiteral("%1 of %2").arg(i + 1).arg(labels.size()) << choice;
    };
    segmentRows("decimals", kDecimalLabels, kDecimalLabels, "Decimal Places");
    segmentRows("display", kThemeLabels, kThemeLabels, "Display Mode");
    segmentRows("undo", kUndoLabels, {"infinity", "5", "10", "20"}, "Undo Memory Limit");
    QTest::newRow("separator_switch") << "Thousands Separator"
                                      << "Thousands Separator" << "" << "";
    QTest::newRow("haptic_switch") << "Haptic Touch"
                                   << "Haptic Touch" << "" << "";
}

// Each control tells assistive technology its name; segments are radio
// buttons whose checked state is the selection, the close button a button.
void SheetKeyboardTest::accessibleNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, place);
    QFETCH(QString, choice);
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
        QCOMPARE(iface->text(QAccessible::Description), place);
        // The choice around it carries the setting's title.
        QAccessibleInterface* group = iface->parent();
        while (group && group->role() != QAccessible::Grouping) group = group->parent();
        QVERIFY(group);
        QCOMPARE(group->text(QAccessible::Name), choice);
    } else if (item->objectName() == QLatin1String(kCloseName)) {
        QCOMPARE(iface->role(), QAccessible::Button);
    }
}

// The dialog "Settings" holds one row per setting of the settings table, in
// its order, each with the table's title, kind and offered labels, the
// default selected or switched; a setting added to the table appears here.
void SheetKeyboardTest::rowsComeFromTheSettingsTable() {
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    QAccessibleInterface* dialog = findAccessible(QAccessible::queryAccessibleInterface(w.window()),
                                                  QAccessible::Dialog, "Settings");
    QVERIFY(dialog);
    QStringList rows;
    collectRows(dialog, &rows);
    QCOMPARE(rows, tableRows());
    QCOMPARE(rows.size(), qsizetype(tavlo::kSettings.size()));
}

QTEST_MAIN(SheetKeyboardTest)
#include "sheet_keyboard_test.moc"

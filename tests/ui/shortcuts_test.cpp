// The desktop chords through the real application-wide key filter and the
// real clipboard: Ctrl+V and Shift+Insert paste (never merging with a number
// being typed, rejecting malformed text whole, once per chord however long it
// is held, one redraw per paste), Ctrl+C copies level 1, Ctrl+Shift+C copies
// it exactly (and that text pastes back as the same value), Ctrl+Z undoes,
// Ctrl+Shift+Z and Ctrl+Y redo, and Ctrl+, opens the settings.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include "core/entry.h"
#include "core/format.h"
#include "tests/ui/painted_rows.h"
#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

// What describe() reads from the window for `stack` (level 1 first) and the
// typed text `input`, no register holding a value.
QString shownAs(const QString& stack, const QString& input) {
    return QStringLiteral("stack %1 | input %2 | ").arg(stack, input);
}

// A chord as the platform delivers it: press (optionally repeated), release.
void chord(QQuickWindow* window, int key, Qt::KeyboardModifiers mods, int repeats = 0) {
    qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, QString(), false);
    for (int i = 0; i < repeats; ++i) {
        qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, QString(), true);
    }
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, mods, QString(), false);
    QCoreApplication::processEvents();
}

void ctrlV(QQuickWindow* window, int repeats = 0) {
    chord(window, Qt::Key_V, Qt::ControlModifier, repeats);
}

}  // namespace

class ShortcutsTest : public WindowTest {
    Q_OBJECT

  private slots:
    void paste_data();
    void paste();
    void pasteIsOneRedraw();
    void heldPasteChordPastesOnce();
    void hugeClipboardIsRejectedAndTheNextKeyActs();
    void ctrlCCopiesLevel1();
    void ctrlZUndoes();
    void exactCopy_data();
    void exactCopy();
    void exactCopyOfNothingCopiesNothing();
    void redo_data();
    void redo();
    void heldRedoChordRepeats();
    void ctrlCommaOpensTheSettings();
};

void ShortcutsTest::paste_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("shiftInsert");
    QTest::addColumn<QString>("input");  // after the paste
    QTest::addColumn<QString>("stack");  // after the paste
    QTest::addColumn<QString>("announcement");

    const QString nothing = QStringLiteral("nothing pasted");
    QTest::newRow("idle_types_the_number") << QStringList{"9", "ENTER"} << "2.5" << false << "2.5"
                                           << "9"
                                           << "typing: 2.5";
    QTest::newRow("typed_digit_is_entered_first") << QStringList{"7"} << "3" << false << "3"
                                                  << "7"
                                                  << "typing: 3";
    QTest::newRow("typed_decimal_is_entered_first")
        << QStringList{"1", ".", "5"} << "2.5" << false << "2.5"
        << "1.5"
        << "typing: 2.5";
    QTest::newRow("typed_exponent_is_entered_first")
        << QStringList{"1", "EXP", "2"} << "2.5e3" << false << "2.5e3"
        << "100"
        << "typing: 2.5e3";
    QTest::newRow("shift_insert_pastes") << QStringList{"7"} << "-3" << true << "-3"
                                         << "7"
                                         << "typing: -3";
    QTest::newRow("thousands_groups_accepted") << QStringList{} << "1,234.5" << false << "1234.5"
                                               << ""
                                               << "typing: 1234.5";
    QTest::newRow("copied_forms_accepted") << QStringList{}
                                           << QString::fromUtf8(
                                                  "\u00A0\u2212"
                                                  "5\u2009\n")
                                           << false << "-5"
                                           << ""
                                           << "typing: -5";
    QTest::newRow("decimal_comma_rejected_typing_kept")
        << QStringList{"7"} << "3,14" << false << "7"
        << "" << nothing;
    QTest::newRow("european_grouping_rejected")
        << QStringList{"4", "ENTER"} << "1.234,56" << true << ""
        << "4" << nothing;
    QTest::newRow("word_rejected") << QStringList{"4", "ENTER"} << "Error" << false << ""
                                   << "4" << nothing;
    QTest::newRow("empty_clipboard_rejected") << QStringList{"4", "ENTER"} << "" << false << ""
                                              << "4" << nothing;
    // The limit counts the number itself: the white space around it, a
    // byte-order mark too, does not count, whatever it takes in UTF-16.
    const QString digits256 = QString(256, QChar('7'));
    QTest::newRow("longest_number_after_a_byte_order_mark_accepted")
        << QStringList{} << QChar(0xFEFF) + digits256 + "\n" << false << digits256 << ""
        << "typing: " + digits256;
    QTest::newRow("one_digit_more_rejected") << QStringList{} << digits256 + "7" << false << ""
                                             << "" << nothing;
}

void ShortcutsTest::paste() {
    QFETCH(QStringList, setup);
    QFETCH(QString, clipboard);
    QFETCH(bool, shiftInsert);
    QFETCH(QString, input);
    QFETCH(QString, stack);
    QFETCH(QString, announcement);
    QQuickWindow* window = _w->window();
    _w->press(setup);
    QGuiApplication::clipboard()->setText(clipboard);

    if (shiftInsert) {
        chord(window, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        ctrlV(window);
    }

    QCOMPARE(describe(window), shownAs(stack, input));
    QCOMPARE(_w->screen()->announcement(), announcement);
}

// A paste of many characters is one action: the bottom line changes once (one
// redraw), one announcement. A rejected paste redraws nothing, and each
// rejection is announced once.
void ShortcutsTest::pasteIsOneRedraw() {
    QQuickWindow* window = _w->window();
    QSignalSpy redraws(_w->screen()->stackDisplay()->row(3), &StackRowModel::textChanged);
    QSignalSpy announcements(_w->screen(), &CalculatorScreenState::announced);
    QGuiApplication::clipboard()->setText("-12,345,678.90125e-12");
    ctrlV(window);
    QCOMPARE(describe(window), shownAs("", "-12345678.90125e-12"));
    QCOMPARE(redraws.size(), 1);
    QCOMPARE(announcements.size(), 1);

    redraws.clear();
    announcements.clear();
    QGuiApplication::clipboard()->setText("12 apples");
    ctrlV(window);
    ctrlV(window);
    QCOMPARE(redraws.size(), 0);
    QCOMPARE(_w->screen()->announcement(), QStringLiteral("nothing pasted"));
    QCOMPARE(announcements.size(), 2);  // heard twice, each once
}

// Auto-repeat of a held Ctrl+V pastes nothing more.
void ShortcutsTest::heldPasteChordPastesOnce() {
    QGuiApplication::clipboard()->setText("5");
    ctrlV(_w->window(), 4);
    QCOMPARE(describe(_w->window()), shownAs("", "5"));
    chord(_w->window(), Qt::Key_Insert, Qt::ShiftModifier, 3);
    QCOMPARE(describe(_w->window()), shownAs("5", "5"));
}

// 200,000 digits are rejected whole and the typed number stays; the next key
// then acts on it.
void ShortcutsTest::hugeClipboardIsRejectedAndTheNextKeyActs() {
    _w->press({"8"});
    QGuiApplication::clipboard()->setText(QString(200000, QChar('9')));
    QSignalSpy redraws(_w->screen()->stackDisplay()->row(3), &StackRowModel::textChanged);
    ctrlV(_w->window());
    QCOMPARE(redraws.size(), 0);
    QCOMPARE(describe(_w->window()), shownAs("", "8"));
    QTest::keyClick(_w->window(), Qt::Key_1);
    QCOMPARE(describe(_w->window()), shownAs("", "81"));
    QCOMPARE(_w->screen()->stackDisplay()->row(3)->shownText(), QStringLiteral("81"));
}

// Ctrl+C puts level 1 on the clipboard exactly as displayed and shows the
// note on its line; while a number is typed, level 1 is the line above it.
void ShortcutsTest::ctrlCCopiesLevel1() {
    QQuickWindow* window = _w->window();
    _w->settings()->set(tavlo::kThousandsSepSetting, true);
    _w->press({"1", "2", "3", "4", ".", "5", "ENTER"});
    QGuiApplication::clipboard()->setText("before");
    chord(window, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1,234.5"));
    QTRY_VERIFY(_w->screen()->stackDisplay()->row(3)->copied());
    QCOMPARE(_w->screen()->stackDisplay()->row(3)->shownText(), QStringLiteral("copied"));

    _w->press({"UNDO", "7", "ENTER", "9"});
    chord(window, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7"));
    QTRY_VERIFY(_w->screen()->stackDisplay()->row(2)->copied());
    QCOMPARE(describe(window), shownAs("7", "9"));
}

// Ctrl+Z is UNDO: it cancels an entry and restores a snapshot.
void ShortcutsTest::ctrlZUndoes() {
    _w->press({"2", "ENTER", "3", "+", "4"});
    chord(_w->window(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(describe(_w->window()), shownAs("5", ""));
    chord(_w->window(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(describe(_w->window()), shownAs("2", ""));
}

void ctrlShiftC(QQuickWindow* window) {
    chord(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
}

// Ctrl+Shift+C copies level 1 exactly, whatever the display settings, or the
// typed text; the note shows on level 1's line as after a double click, and
// the screen reader hears "copied". Pasting the copy back (Ctrl+V, ENTER)
// gives the same double, whose exact copy is the same text again.
void ShortcutsTest::exactCopy_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<qint64>("decimals");
    QTest::addColumn<bool>("separators");
    QTest::addColumn<QString>("shown");   // level 1 (or the typed text) as displayed
    QTest::addColumn<QString>("copied");  // the clipboard afterwards
    QTest::addColumn<int>("notePlace");   // where "copied" shows

    const QStringList pi{"3", ".", "1", "4", "1", "5", "9", "2", "6", "5",
                         "3", "5", "8", "9", "7", "9", "3", "ENTER"};
    QTest::newRow("pi_shown_with_2_decimals") << pi << qint64(2) << false << "3.14"
                                              << "3.141592653589793" << 3;
    QTest::newRow("pi_shown_with_8_decimals_and_separators")
        << pi << qint64(8) << true << "3.14159265"
        << "3.141592653589793" << 3;
    QTest::newRow("separators_left_out")
        << QStringList{"1", "2", "3", "4", ".", "5", "ENTER"} << qint64(-1) << true << "1,234.5"
        << "1234.5" << 3;
    QTest::newRow("rounding_error_kept")
        << QStringList{".", "1", "ENTER", ".", "2", "+"} << qint64(2) << false << "0.30"
        << "0.30000000000000004" << 3;
    QTest::newRow("tiny_value_in_exponent_form")
        << QStringList{"1", ".", "5", "EXP", "+/-", "7", "ENTER"} << qint64(4) << true << "0.0000"
        << "1.5e-7" << 3;
    QTest::newRow("large_value_in_exponent_form")
        << QStringList{"2", "EXP", "3", "0", "0", "ENTER"} << qint64(2) << true << "2e+300"
        << "2e+300" << 3;
    QTest::newRow("negative_zero_keeps_its_sign")
        << QStringList{"0", "+/-", "ENTER"} << qint64(2) << false << "0.00"
        << "-0" << 3;
    QTest::newRow("error_as_shown") << QStringList{"1", "ENTER", "0", "\u00F7"} << qint64(2)
                                    << true << "Error"
                                    << "Error" << 3;
    QTest::newRow("infinity_as_shown")
        << QStringList{"1", "EXP", "9", "9", "9", "ENTER"} << qint64(-1) << false << "Infinity"
        << "Infinity" << 3;
    QTest::newRow("typed_text_while_typing")
        << QStringList{"4", "ENTER", "1", "2", ".", "5", "0"} << qint64(2) << true << "12.50"
        << "12.50" << 2;
}

void ShortcutsTest::exactCopy() {
    QFETCH(QStringList, setup);
    QFETCH(qint64, decimals);
    QFETCH(bool, separators);
    QFETCH(QString, shown);
    QFETCH(QString, copied);
    QFETCH(int, notePlace);
    QQuickWindow* window = _w->window();
    _w->settings()->set(tavlo::kDecimalPlacesSetting, decimals);
    _w->settings()->set(tavlo::kThousandsSepSetting, separators);
    _w->press(setup);
    const QList<QQuickItem*> lines = stackRowItems(window);
    QCOMPARE(paintedValue(lines[3]), shown);
    const QString level1 = paintedValue(lines[notePlace]);
    QGuiApplication::clipboard()->setText("before");

    ctrlShiftC(window);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
    QTRY_COMPARE(paintedValue(lines[notePlace]), QStringLiteral("copied"));
    QCOMPARE(_w->screen()->announcement(), QStringLiteral("copied"));
    // Ctrl+C still copies level 1 as its line shows it.
    chord(window, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), level1);

    if (copied == "Error" || copied.contains("Infinity")) return;  // words do not paste
    // The value copied: level 1's, whose exact copy `copied` is, or the typed
    // number's; its exact copy names it alone (no two doubles share one).
    const bool typing = describe(window).contains(" | input " + copied + " | ");
    const QString exact = typing ? QString::fromStdString(tavlo::exactText(
                                       tavlo::parseEntry(copied.toStdString())))
                                 : copied;
    QGuiApplication::clipboard()->setText(copied);
    ctrlV(window);
    QVERIFY2(describe(window).contains(" | input " + QString(copied).remove('+') + " | "),
             qPrintable(describe(window)));
    _w->press({"ENTER"});
    ctrlShiftC(window);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), exact);
}

// With an empty stack and nothing typed the clipboard keeps its text and no
// note shows.
void ShortcutsTest::exactCopyOfNothingCopiesNothing() {
    QGuiApplication::clipboard()->setText("before");
    ctrlShiftC(_w->window());
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(!_w->screen()->stackDisplay()->row(3)->copied());
}

// Steps are key labels, "^Z" (Ctrl+Z), "^Y" (Ctrl+Y), "^+Z" (Ctrl+Shift+Z)
// and "limit0" (the undo limit set to 0 in the settings).
void ShortcutsTest::redo_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("stack");  // level 1 first
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("bottom");  // the bottom line as drawn

    const QStringList added{"5", "ENTER", "3", "+"};  // [8], snapshots [] and [5]
    QTest::newRow("undo_redo_undo_redo") << added + QStringList{"^Z", "^+Z", "^Z", "^Y"} << "8"
                                         << ""
                                         << "8";
    QTest::newRow("undo_redo_undo") << added + QStringList{"^Z", "^Y", "^Z"} << "5"
                                    << ""
                                    << "5";
    QTest::newRow("two_undos_two_redos")
        << QStringList{"1", "ENTER", "2", "ENTER", "3", "ENTER", "^Z", "^Z", "^+Z", "^Y"}
        << "3,2,1"
        << ""
        << "3";
    QTest::newRow("push_clears_redo") << added + QStringList{"^Z", "7", "ENTER", "^+Z", "^Y"}
                                      << "7,5"
                                      << ""
                                      << "7";
    QTest::newRow("redo_while_typing_changes_nothing")
        << added + QStringList{"^Z", "7", "^+Z", "^Y"} << "5"
        << "7"
        << "7";
    QTest::newRow("redo_after_the_entry_is_cancelled")
        << added + QStringList{"^Z", "7", "^Z", "^Y"} << "8"
        << ""
        << "8";
    QTest::newRow("undo_limit_0_nothing_to_redo")
        << QStringList{"limit0"} + added + QStringList{"^Z", "^+Z", "^Y"} << "8"
        << ""
        << "8";
    QTest::newRow("nothing_to_redo") << added + QStringList{"^Y"} << "8"
                                     << ""
                                     << "8";
}

void ShortcutsTest::redo() {
    QFETCH(QStringList, steps);
    QFETCH(QString, stack);
    QFETCH(QString, input);
    QFETCH(QString, bottom);
    QQuickWindow* window = _w->window();
    for (const QString& step : steps) {
        if (step == "^Z") {
            chord(window, Qt::Key_Z, Qt::ControlModifier);
        } else if (step == "^Y") {
            chord(window, Qt::Key_Y, Qt::ControlModifier);
        } else if (step == "^+Z") {
            chord(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else if (step == "limit0") {
            _w->settings()->set(tavlo::kUndoLimitSetting, 0);
        } else {
            _w->press({step});
        }
    }
    QCOMPARE(describe(window), shownAs(stack, input));
    QCOMPARE(paintedValue(stackRowItems(window)[3]), bottom);
}

// Holding Ctrl+Shift+Z redoes once per repeat, as holding Ctrl+Z undoes.
void ShortcutsTest::heldRedoChordRepeats() {
    QQuickWindow* window = _w->window();
    _w->press({"1", "ENTER", "2", "ENTER", "3", "ENTER", "4", "ENTER"});
    chord(window, Qt::Key_Z, Qt::ControlModifier, 2);
    QCOMPARE(describe(window), shownAs("1", ""));
    chord(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 1);
    QCOMPARE(describe(window), shownAs("3,2,1", ""));
    chord(window, Qt::Key_Y, Qt::ControlModifier, 5);
    QCOMPARE(describe(window), shownAs("4,3,2,1", ""));
}

void ShortcutsTest::ctrlCommaOpensTheSettings() {
    QVERIFY(!settingsSheetOpen(_w->window()));
    chord(_w->window(), Qt::Key_Comma, Qt::ControlModifier);
    QTRY_VERIFY(settingsSheetOpen(_w->window()));
}

QTEST_MAIN(ShortcutsTest)
#include "shortcuts_test.moc"

// The desktop chords through the real application-wide key filter and the
// real clipboard: Ctrl+V and Shift+Insert paste (never merging with a number
// being typed, rejecting malformed text whole, once per chord however long it
// is held, one redraw per paste), Ctrl+C copies level 1, Ctrl+Z undoes and
// Ctrl+, opens the settings.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

QString stackText(const tavlo::CalcState& s) {
    QStringList values;
    for (const double v : s._stack) values.append(QString::number(v, 'g', 17));
    return values.join(',');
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

class ShortcutsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void paste_data();
    void paste();
    void pasteIsOneRedraw();
    void heldPasteChordPastesOnce();
    void hugeClipboardIsRejectedAndTheNextKeyActs();
    void ctrlCCopiesLevel1();
    void ctrlZUndoes();
    void ctrlCommaOpensTheSettings();

  private:
    std::unique_ptr<TavloWindow> _w;
};

void ShortcutsTest::init() {
    _w = std::make_unique<TavloWindow>();
    QVERIFY(_w->ready());
}

void ShortcutsTest::cleanup() {
    _w.reset();
}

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

    const tavlo::CalcState& state = _w->screen()->state();
    QCOMPARE(QString::fromStdString(state._input), input);
    QCOMPARE(stackText(state), stack);
    QCOMPARE(_w->screen()->announcement(), announcement);
    // What the window shows follows the state.
    const StackRowModel* bottom = _w->screen()->stackDisplay()->place(3);
    QCOMPARE(bottom->isInput(), !input.isEmpty());
    if (!input.isEmpty()) QCOMPARE(bottom->shownText(), input);
}

// A paste of many characters is one action: the bottom line changes once (one
// redraw), one announcement. A rejected paste redraws nothing, and each
// rejection is announced once.
void ShortcutsTest::pasteIsOneRedraw() {
    QQuickWindow* window = _w->window();
    QSignalSpy redraws(_w->screen()->stackDisplay()->place(3), &StackRowModel::textChanged);
    QSignalSpy announcements(_w->screen(), &CalculatorScreenState::announced);
    QGuiApplication::clipboard()->setText("-12,345,678.90125e-12");
    ctrlV(window);
    QCOMPARE(QString::fromStdString(_w->screen()->state()._input), "-12345678.90125e-12");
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
    QCOMPARE(QString::fromStdString(_w->screen()->state()._input), "5");
    QCOMPARE(stackText(_w->screen()->state()), QString());
    chord(_w->window(), Qt::Key_Insert, Qt::ShiftModifier, 3);
    QCOMPARE(QString::fromStdString(_w->screen()->state()._input), "5");
    QCOMPARE(stackText(_w->screen()->state()), QStringLiteral("5"));
}

// 200,000 digits are rejected whole and the typed number stays; the next key
// then acts on it.
void ShortcutsTest::hugeClipboardIsRejectedAndTheNextKeyActs() {
    _w->press({"8"});
    QGuiApplication::clipboard()->setText(QString(200000, QChar('9')));
    QSignalSpy redraws(_w->screen()->stackDisplay()->place(3), &StackRowModel::textChanged);
    ctrlV(_w->window());
    QCOMPARE(redraws.size(), 0);
    QCOMPARE(QString::fromStdString(_w->screen()->state()._input), "8");
    QTest::keyClick(_w->window(), Qt::Key_1);
    QCOMPARE(QString::fromStdString(_w->screen()->state()._input), "81");
    QCOMPARE(_w->screen()->stackDisplay()->place(3)->shownText(), QStringLiteral("81"));
}

// Ctrl+C puts level 1 on the clipboard exactly as displayed and shows the
// note on its line; while a number is typed, level 1 is the line above it.
void ShortcutsTest::ctrlCCopiesLevel1() {
    QQuickWindow* window = _w->window();
    _w->settings()->setThousandsSep(true);
    _w->press({"1", "2", "3", "4", ".", "5", "ENTER"});
    QGuiApplication::clipboard()->setText("before");
    chord(window, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1,234.5"));
    QTRY_VERIFY(_w->screen()->stackDisplay()->place(3)->copied());
    QCOMPARE(_w->screen()->stackDisplay()->place(3)->shownText(), QStringLiteral("copied"));

    _w->press({"UNDO", "7", "ENTER", "9"});
    chord(window, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7"));
    QTRY_VERIFY(_w->screen()->stackDisplay()->place(2)->copied());
    QCOMPARE(QString::fromStdString(_w->screen()->state()._input), "9");
}

// Ctrl+Z is UNDO: it cancels an entry and restores a snapshot.
void ShortcutsTest::ctrlZUndoes() {
    _w->press({"2", "ENTER", "3", "+", "4"});
    chord(_w->window(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(stackText(_w->screen()->state()), QStringLiteral("5"));
    QVERIFY(!_w->screen()->state()._entering);
    chord(_w->window(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(stackText(_w->screen()->state()), QStringLiteral("2"));
}

void ShortcutsTest::ctrlCommaOpensTheSettings() {
    QVERIFY(!settingsSheetOpen(_w->window()));
    chord(_w->window(), Qt::Key_Comma, Qt::ControlModifier);
    QTRY_VERIFY(settingsSheetOpen(_w->window()));
}

QTEST_MAIN(ShortcutsTest)
#include "shortcuts_test.moc"

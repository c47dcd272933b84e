// Closing the settings sheet: the close button (clicked, or Space after a
// Shift+Tab from the first setting), a tap on the dimmed window and a drag down each close it and
// nothing reaches the calculator beneath; Escape and Return act on the
// calculator and leave the sheet open.
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/sheet_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {
// How the sheet is dismissed.
enum class Close { Button, DimTap, DragDown, SpaceOnButton };
}  // namespace

Q_DECLARE_METATYPE(Close)

class SheetClosingTest : public QObject {
    Q_OBJECT

  public:
    static void initMain() { useOwnFolders(); }

  private slots:
    void closes_data();
    void closes();
    void keysThatDoNotClose_data();
    void keysThatDoNotClose();
};

void SheetClosingTest::closes_data() {
    QTest::addColumn<Close>("how");
    QTest::newRow("close_button_click") << Close::Button;
    QTest::newRow("tap_on_dimmed_part") << Close::DimTap;
    QTest::newRow("drag_sheet_down") << Close::DragDown;
    QTest::newRow("space_on_close_button_after_shift_tab") << Close::SpaceOnButton;
}

// Each way closes the sheet and nothing reaches the calculator beneath.
void SheetClosingTest::closes() {
    QFETCH(Close, how);
    TavloWindow w;
    QVERIFY(w.ready());
    w.press({"5", "ENTER"});
    QVERIFY(openByLongPress(w));
    SHEET_FIND(back, background(w));
    SHEET_FIND(close, closeButton(w));
    const QRectF sheet = sceneRect(back);
    switch (how) {
        case Close::Button:
            click(w, close);
            break;
        case Close::DimTap:
            QTest::mouseClick(w.window(), Qt::LeftButton, {}, QPoint(200, 100));
            break;
        case Close::DragDown:
            dragInSteps(w.window(), QPoint(qRound(sheet.center().x()), qRound(sheet.top()) + 30),
                        QPoint(0, 300));
            break;
        case Close::SpaceOnButton:
            QTRY_VERIFY(w.window()->activeFocusItem() == controlNamed(w, "Auto"));
            QTest::keyClick(w.window(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(w.window()->activeFocusItem(), close);
            QVERIFY(ringShown(close));
            QTest::keyClick(w.window(), Qt::Key_Space);
            break;
    }
    QTRY_VERIFY(!settingsSheetOpen(w.window()));
    QTRY_VERIFY(sheetGone(w));
    QCOMPARE(describe(w.window()), QStringLiteral("stack 5 | input  | "));
}

void SheetClosingTest::keysThatDoNotClose_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");  // describe() after the key
    QTest::newRow("escape_cancels_the_entry") << int(Qt::Key_Escape) << "stack 5 | input  | ";
    QTest::newRow("return_pushes_the_entry") << int(Qt::Key_Return) << "stack 7,5 | input  | ";
}

// Escape and Return act on the calculator behind the sheet and leave it open:
// it does not start to close, then or within the next 400 ms.
void SheetClosingTest::keysThatDoNotClose() {
    QFETCH(int, key);
    QFETCH(QString, shown);
    TavloWindow w;
    QVERIFY(w.ready());
    w.press({"5", "ENTER", "7"});
    QVERIFY(openByLongPress(w));
    QObject* sheet = sheetOf(w);
    QVERIFY2(sheet, qPrintable(notFound()));
    QSignalSpy closing(sheet, SIGNAL(aboutToHide()));
    QVERIFY(closing.isValid());
    QTest::keyClick(w.window(), Qt::Key(key));
    QCOMPARE(describe(w.window()), shown);
    // Watches for a late close: returns early, failing, as soon as one starts.
    const bool closed =
        QTest::qWaitFor([&] { return !closing.isEmpty() || !settingsSheetOpen(w.window()); }, 400);
    QVERIFY2(!closed, "the sheet started to close");
    QVERIFY(settingsSheetOpen(w.window()));
    QVERIFY(sheetOf(w)->property("visible").toBool());
}

QTEST_MAIN(SheetClosingTest)
#include "sheet_closing_test.moc"

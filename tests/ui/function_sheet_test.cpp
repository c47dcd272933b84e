// The function sheet in the real window, as a sheet: Ctrl+F through the
// application-wide key filter opens and closes it over the keypad (the stack
// in view above it), a click outside closes it, Esc stays CLR, one sheet
// shows at a time and the focus comes back where it was; nothing of it is
// made before the first Ctrl+F, and nothing of it stays once it has closed.
// Its keys act while it stays open, pressed as a user presses them (a click,
// Space on the ringed key, a screen reader's press, the typed keys), through
// the input door. (That a click on each sheet key presses it and nothing
// under it: key_labels_test.)
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/painted_keys.h"
#include "tests/ui/ui_test_support.h"
#include "ui/keypad/button_grid_model.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr int kWaitMs = 10000;

// The keypad's keys and the sheet's, as models: 32 before Ctrl+F.
int keyModels(const TavloWindow& w) {
    return int(w.screen()->findChildren<CalcButtonModel*>().size());
}

// Types `text` key by key into the window, through the key filter.
void typeText(QQuickWindow* window, const QString& text) {
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// The sheets a user opens from the keyboard, by their chords.
struct SheetChord {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* objectName;
};
const SheetChord kSheetChords[] = {
    {"functions", Qt::Key_F, Qt::ControlModifier, "functionSheet"},
    {"settings", Qt::Key_Comma, Qt::ControlModifier, "settingsSheet"},
    {"reference", Qt::Key_F1, Qt::NoModifier, "keyboardReference"},
    {"tape", Qt::Key_H, Qt::ControlModifier, "tape"},
};

QObject* sheetNamed(QQuickWindow* window, const char* objectName) {
    return window->findChild<QObject*>(QString::fromLatin1(objectName));
}

bool opened(QQuickWindow* window, const char* objectName) {
    const QObject* sheet = sheetNamed(window, objectName);
    return sheet && sheet->property("opened").toBool();
}

// Whether the item with the keyboard focus lies on the sheet.
bool focusOnSheet(QQuickWindow* window, const char* objectName) {
    const QObject* sheet = sheetNamed(window, objectName);
    auto* content = sheet ? sheet->property("contentItem").value<QQuickItem*>() : nullptr;
    for (QQuickItem* item = window->activeFocusItem(); content && item; item = item->parentItem()) {
        if (item == content) return true;
    }
    return false;
}

QRectF sheetArea(QQuickWindow* window) {
    QObject* sheet = functionSheet(window);
    auto* back = sheet ? sheet->property("background").value<QQuickItem*>() : nullptr;
    return back ? sceneRect(back) : QRectF();
}

}  // namespace

class FunctionSheetTest : public WindowTest {
    Q_OBJECT

  private slots:
    void madeOnlyWhenOpened();
    void ctrlFOpensAndCloses();
    void clickOutsideCloses();
    void escapeIsClr();
    void oneSheetAtATime_data();
    void oneSheetAtATime();
    void coversTheKeypadAtAnySize_data();
    void coversTheKeypadAtAnySize();
    void typedKeysActWhileOpen_data();
    void typedKeysActWhileOpen();
    void sheetKeysActWhileOpen();
};

// Before the first Ctrl+F there is no sheet and no model of its keys; once
// it has closed again, neither is left.
void FunctionSheetTest::madeOnlyWhenOpened() {
    QQuickWindow* window = _w->window();
    QVERIFY(!functionSheet(window));
    QCOMPARE(keyModels(*_w), 32);
    QVERIFY(openFunctionSheet(window));
    QCOMPARE(keyModels(*_w), 32 + 13);
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!functionSheet(window), kWaitMs);
    QTRY_COMPARE(keyModels(*_w), 32);
}

// Ctrl+F opens the dialog "functions" headed "Functions" with the focus on
// its keys; Ctrl+F closes and unloads it, and it opens again.
void FunctionSheetTest::ctrlFOpensAndCloses() {
    QQuickWindow* window = _w->window();
    QVERIFY(openFunctionSheet(window));
    auto* content = functionSheet(window)->property("contentItem").value<QQuickItem*>();
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(content->parentItem());
    QVERIFY(dialog);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("functions"));
    QStringList texts;
    for (QQuickItem* text : textItems(content)) texts << text->property("text").toString();
    QVERIFY2(texts.contains("Functions"), qPrintable(texts.join(", ")));
    QTRY_VERIFY(focusOnSheet(window, "functionSheet"));
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!functionSheet(window), kWaitMs);
    QVERIFY(openFunctionSheet(window));
}

// A click above the sheet (level 1's line) closes it and changes nothing;
// a click on the dimmed keypad above the sheet closes it and presses no key
// there; once it has gone, the keypad's keys take clicks again.
void FunctionSheetTest::clickOutsideCloses() {
    QQuickWindow* window = _w->window();
    typeText(window, "5");
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(openFunctionSheet(window));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 150));
    QTRY_VERIFY_WITH_TIMEOUT(!functionSheet(window), kWaitMs);
    QCOMPARE(describe(window), QStringLiteral("stack 5 | input  | "));
    QVERIFY(openFunctionSheet(window));
    const QPoint enter = sceneRect(keyItem(window, "ENTER")).center().toPoint();
    QVERIFY(!sheetArea(window).contains(enter));
    QTest::mouseClick(window, Qt::LeftButton, {}, enter);
    QTRY_VERIFY_WITH_TIMEOUT(!functionSheet(window), kWaitMs);
    QCOMPARE(describe(window), QStringLiteral("stack 5 | input  | "));
    QTest::mouseClick(window, Qt::LeftButton, {}, enter);
    QCOMPARE(describe(window), QStringLiteral("stack 5,5 | input  | "));
}

// Esc cancels the typed number behind the open sheet, which does not even
// begin to close.
void FunctionSheetTest::escapeIsClr() {
    QQuickWindow* window = _w->window();
    typeText(window, "5");
    QTest::keyClick(window, Qt::Key_Return);
    typeText(window, "7");
    QVERIFY(openFunctionSheet(window));
    QSignalSpy closing(functionSheet(window), SIGNAL(aboutToHide()));
    QVERIFY(closing.isValid());
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(describe(window), QStringLiteral("stack 5 | input  | "));
    QCOMPARE(closing.size(), 0);
    QVERIFY(functionSheetOpen(window));
}

void FunctionSheetTest::oneSheetAtATime_data() {
    QTest::addColumn<int>("first");  // in kSheetChords
    QTest::addColumn<int>("then");
    for (int other = 1; other < int(std::size(kSheetChords)); ++other) {
        QTest::newRow(qPrintable(QStringLiteral("functions_over_the_%1").arg(kSheetChords[other].name)))
            << other << 0;
        QTest::newRow(qPrintable(QStringLiteral("%1_over_the_functions").arg(kSheetChords[other].name)))
            << 0 << other;
    }
}

// The sheet asked for replaces the open one and takes the focus; the first
// is gone. Its own chord then closes the second (F1, Ctrl+H, Ctrl+F; the
// settings by a click outside), and the focus is back on the stack, where
// Tab had put it before both.
void FunctionSheetTest::oneSheetAtATime() {
    QFETCH(int, first);
    QFETCH(int, then);
    const SheetChord& a = kSheetChords[first];
    const SheetChord& b = kSheetChords[then];
    QQuickWindow* window = _w->window();
    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem* stack = window->activeFocusItem();
    QVERIFY(stack && spokenName(stack) == "stack");
    QTest::keyClick(window, a.key, a.modifiers);
    QTRY_VERIFY_WITH_TIMEOUT(opened(window, a.objectName), kWaitMs);
    QTest::keyClick(window, b.key, b.modifiers);
    QTRY_VERIFY_WITH_TIMEOUT(!sheetNamed(window, a.objectName) && opened(window, b.objectName), kWaitMs);
    QTRY_VERIFY(focusOnSheet(window, b.objectName));
    if (QLatin1String(b.name) == "settings") {
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, 5));
    } else {
        QTest::keyClick(window, b.key, b.modifiers);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!sheetNamed(window, b.objectName), kWaitMs);
    QCOMPARE(window->activeFocusItem(), stack);
}

void FunctionSheetTest::coversTheKeypadAtAnySize_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("smallest") << QSize(300, 560);
    QTest::newRow("wide") << QSize(900, 600);
    QTest::newRow("tall") << QSize(400, 1000);
}

// Made smaller, wider or taller while open, the sheet still lies over the
// keypad only, below the four stack lines, down to the window's bottom, its
// 13 keys painted there with their labels.
void FunctionSheetTest::coversTheKeypadAtAnySize() {
    QFETCH(QSize, size);
    QQuickWindow* window = _w->window();
    QVERIFY(openFunctionSheet(window));
    window->resize(size);
    QTRY_COMPARE(window->contentItem()->size(), QSizeF(size));
    const qreal stackBottom = sceneRect(stackRowItems(window).last()).bottom();
    QTRY_VERIFY2(sheetArea(window).top() > stackBottom, qPrintable(QString::number(sheetArea(window).top())));
    QTRY_COMPARE(sheetArea(window).bottom(), qreal(size.height()));
    QTRY_VERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(sceneRect(padItem(window, "function keys"))));
    const QStringList problems = padProblems(window, grab(window), functionPadShown(), true);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void FunctionSheetTest::typedKeysActWhileOpen_data() {
    QTest::addColumn<QString>("before");  // typed first ("_" for Enter)
    QTest::addColumn<QString>("typed");   // the function's key
    QTest::addColumn<QString>("after");   // the calculator as describe() reads it
    QTest::newRow("Q_square_root") << "9" << "Q" << "stack 3";
    QTest::newRow("W_square") << "9" << "W" << "stack 81";
    QTest::newRow("caret_power") << "2_10" << "^" << "stack 1024";
    QTest::newRow("V_root") << "8_3" << "V" << "stack 2";
    QTest::newRow("X_e_to_the_x") << "0" << "X" << "stack 1";
    QTest::newRow("L_natural_logarithm") << "1" << "L" << "stack 0";
    QTest::newRow("H_ten_to_the_x") << "3" << "H" << "stack 1000";
    QTest::newRow("B_common_logarithm") << "1000" << "B" << "stack 3";
    QTest::newRow("ampersand_reciprocal") << "4" << "&" << "stack 0.25";
    QTest::newRow("A_absolute_value") << "0_5-" << "A" << "stack 5";
    QTest::newRow("percent") << "200_15" << "%" << "stack 30,200";
    QTest::newRow("D_percent_change") << "50_75" << "D" << "stack 50,50";
    QTest::newRow("P_pi") << "" << "P" << "stack 3.141592653589793";
}

// Each function's typed key (upper case, through the key filter) acts behind
// the open sheet, which stays open.
void FunctionSheetTest::typedKeysActWhileOpen() {
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QQuickWindow* window = _w->window();
    QVERIFY(openFunctionSheet(window));
    for (const QChar c : before) {
        if (c == '_') {
            QTest::keyClick(window, Qt::Key_Return);
        } else {
            QTest::keyClick(window, c.toLatin1());
        }
    }
    QTest::keyClick(window, typed[0].toLatin1(), typed[0].isLetter() ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(describe(window), after + " | input  | ");
    QVERIFY(functionSheetOpen(window));
}

// A click on a painted key, Space on the ringed key and a screen reader's
// press each act once, through the door (an unavailable key ignores them),
// and the sheet stays open; the screen reader hears the new level 1.
void FunctionSheetTest::sheetKeysActWhileOpen() {
    QQuickWindow* window = _w->window();
    QVERIFY(openFunctionSheet(window));
    const QImage image = grab(window);
    const QList<PaintedTile> tiles = padTiles(window, image, functionPadShown());
    QCOMPARE(tiles.size(), 13);
    const auto clickTile = [&](const QString& label) {
        const QPoint at = logicalCentre(tiles[functionLabels().indexOf(label)], image.devicePixelRatio());
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
    };
    clickTile(QString::fromUtf8("√x"));  // nothing to take the root of
    QCOMPARE(describe(window), QStringLiteral("stack  | input  | "));
    typeText(window, "16");
    clickTile(QString::fromUtf8("√x"));
    QTRY_COMPARE(describe(window), QStringLiteral("stack 4 | input  | "));
    QCOMPARE(_w->screen()->announcement(), QStringLiteral("level 1: 4"));
    // Space on the ringed key, the first since the sheet opened.
    QTRY_COMPARE(ringedKey(window, functionLabels()), QString::fromUtf8("√x"));
    QTest::keyClick(window, Qt::Key_Space);
    QCOMPARE(describe(window), QStringLiteral("stack 2 | input  | "));
    // The press action of assistive technology.
    QAccessibleInterface* square = QAccessible::queryAccessibleInterface(keyItem(window, QString::fromUtf8("x²")));
    QVERIFY(square && square->actionInterface());
    square->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(describe(window), QStringLiteral("stack 4 | input  | "));
    QVERIFY(functionSheetOpen(window));
}

QTEST_MAIN(FunctionSheetTest)
#include "function_sheet_test.moc"

// The tape in the real window: Ctrl+H through the application-wide key filter
// shows and hides it over the keypad (the stack in view above); its lines,
// as a screen reader reads the list "tape" and as painted, are the commands
// in order with the newest in view; keys act behind it and it follows; "Copy
// tape" and Ctrl+Shift+H put the whole tape on the real clipboard, each
// number pasting back as the same value; one sheet at a time; Up, Down,
// Home, End, Page Up and Page Down read it line by line.
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QTest>

#include "core/tape.h"
#include "tests/ui/ui_test_support.h"

using namespace tavlo;
using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr int kWaitMs = 10000;

QObject* tapeSheet(QQuickWindow* window) {
    return popupNamed(window, QStringLiteral("tape"));
}

bool tapeOpen(QQuickWindow* window) {
    return popupOpen(window, QStringLiteral("tape"));
}

QQuickItem* named(QQuickWindow* window, const QString& name) {
    QObject* sheet = tapeSheet(window);
    auto* content = sheet ? sheet->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!content) return nullptr;
    for (QQuickItem* item : allItems(content)) {
        if (item->objectName() == name) return item;
    }
    return nullptr;
}

// The list's line items that exist now, top to bottom.
QList<QQuickItem*> lineItems(QQuickWindow* window) {
    QList<QQuickItem*> lines;
    QQuickItem* list = named(window, QStringLiteral("tapeLines"));
    if (!list) return lines;
    for (QQuickItem* item : allItems(list)) {
        if (item->objectName() == "tapeLine" && item->isVisible()) lines.append(item);
    }
    std::sort(lines.begin(), lines.end(),
              [](QQuickItem* a, QQuickItem* b) { return sceneRect(a).top() < sceneRect(b).top(); });
    return lines;
}

// What a screen reader reads of the list "tape": its children's names.
QStringList spokenLines(QQuickWindow* window) {
    QStringList spoken;
    QQuickItem* list = named(window, QStringLiteral("tapeLines"));
    QAccessibleInterface* iface = list ? QAccessible::queryAccessibleInterface(list) : nullptr;
    if (!iface) return spoken;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child && child->role() == QAccessible::ListItem) spoken.append(child->text(QAccessible::Name));
    }
    return spoken;
}

}  // namespace

class TapeTest : public WindowTest {
    Q_OBJECT

  private slots:
    void ctrlHShowsAndHides();
    void listsTheCommandsInOrder();
    void followsKeysWhileOpen();
    void copiesThroughTheClipboard();
    void oneSheetAtATime();
    void readsLineByLine();
    void keepsTheLatestLinesWhileOpen();
    void coversTheKeypadAtAnySize_data();
    void coversTheKeypadAtAnySize();
    void ringLeavesRoomBeforeTheText();

  private:
    void openWithCtrlH();
    void typeStoreAndUndo();
};

void TapeTest::openWithCtrlH() {
    QTest::keyClick(_w->window(), Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(tapeOpen(_w->window()), kWaitMs);
}

// "12.5 ENTER 3 × STO M2 UNDO", typed on the keyboard but for STO and M2,
// which have no key of their own.
void TapeTest::typeStoreAndUndo() {
    QQuickWindow* window = _w->window();
    for (const char c : QByteArray("12.5")) QTest::keyClick(window, c);
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, '3');
    QTest::keyClick(window, Qt::Key_Asterisk);
    _w->press({"STO", "M2"});
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
}

const QStringList kStoreAndUndoLines{"12.5 ENTER \u2192 12.5", "3 \u00D7 \u2192 37.5",
                                     "STO M2 \u2192 37.5", "UNDO \u2192 12.5"};

void TapeTest::ctrlHShowsAndHides() {
    QQuickWindow* window = _w->window();
    QVERIFY(!tapeSheet(window));  // loaded on first use only
    openWithCtrlH();
    const QQuickItem* background = tapeSheet(window)->property("background").value<QQuickItem*>();
    QTRY_VERIFY2(sceneRect(background).top() >= 192,  // over the keypad, the stack in view
                 qPrintable(QString::number(sceneRect(background).top())));
    QCOMPARE(grab(window).pixel(20, int(sceneRect(background).top()) + 40),
             QColor(_w->app()->theme()->sheet()).rgba());
    QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!tapeSheet(window), kWaitMs);  // closed and unloaded
    openWithCtrlH();
}

// 12.5 ENTER 3 × STO M2 UNDO as the list's items say it and as they are painted,
// the newest at the bottom in view and drawn in the title's colour.
void TapeTest::listsTheCommandsInOrder() {
    QQuickWindow* window = _w->window();
    typeStoreAndUndo();
    openWithCtrlH();
    QQuickItem* list = named(window, QStringLiteral("tapeLines"));
    QVERIFY(list);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::List);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("tape"));
    QTRY_COMPARE(spokenLines(window), kStoreAndUndoLines);
    const QList<QQuickItem*> lines = lineItems(window);
    QCOMPARE(lines.size(), kStoreAndUndoLines.size());
    const QImage image = grab(window);
    const QRgb sheet = QColor(_w->app()->theme()->sheet()).rgba();
    for (QQuickItem* line : lines) {
        const LabelInk ink = inkIn(image, sceneRect(line).toAlignedRect(), sheet);
        QVERIFY2(!ink.box.isEmpty(), qPrintable(spokenName(line) + " is not painted"));
        QVERIFY(sceneRect(list).contains(sceneRect(line)));
    }
    const LabelInk newest = inkIn(image, sceneRect(lines.last()).toAlignedRect(), sheet);
    QCOMPARE(hex(newest.strongest), hex(QColor(_w->app()->theme()->sheetTitle()).rgba()));
}

// Keys act behind the open tape, and the list takes each line as it comes,
// the newest staying in view also when the lines fill more than the list.
void TapeTest::followsKeysWhileOpen() {
    QQuickWindow* window = _w->window();
    openWithCtrlH();
    QTRY_VERIFY(named(window, QStringLiteral("tapeEmpty"))->isVisible());
    QTest::keyClick(window, '7');
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_COMPARE(spokenLines(window), QStringList{"7 ENTER \u2192 7"});
    for (int i = 0; i < 30; ++i) QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(_w->bottomValue(), QStringLiteral("7"));
    QVERIFY(tapeOpen(window));
    QQuickItem* list = named(window, QStringLiteral("tapeLines"));
    QTRY_COMPARE(list->property("count").toInt(), 31);
    const auto lastIndex = [&] {
        const QList<QQuickItem*> lines = lineItems(window);
        return lines.isEmpty() ? -1 : lines.last()->property("index").toInt();
    };
    QTRY_COMPARE(lastIndex(), 30);
    QQuickItem* last = lineItems(window).last();
    QCOMPARE(spokenName(last), QStringLiteral("ENTER \u2192 7"));
    QTRY_VERIFY(sceneRect(list).contains(sceneRect(last)));
}

// The button and the chord both put the whole tape on the real clipboard,
// and every number there pastes back (Ctrl+V) as the line's own value.
void TapeTest::copiesThroughTheClipboard() {
    QQuickWindow* window = _w->window();
    _w->press({"1", "ENTER", "3", "\u00F7"});
    typeStoreAndUndo();
    const QString expected = "1 ENTER \u2192 1\n3 \u00F7 \u2192 0.3333333333333333\n" +
                             kStoreAndUndoLines.join('\n') + '\n';
    QGuiApplication::clipboard()->setText(QStringLiteral("nothing yet"));
    QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), expected);

    QGuiApplication::clipboard()->setText(QStringLiteral("nothing yet"));
    openWithCtrlH();
    QQuickItem* button = named(window, QStringLiteral("copyTapeButton"));
    QVERIFY(button);
    QCOMPARE(spokenName(button), QStringLiteral("Copy tape"));
    QTRY_VERIFY(sceneRect(button).bottom() < window->height());
    QTest::mouseClick(window, Qt::LeftButton, {}, sceneRect(button).center().toPoint());
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(_w->screen()->announcement(), QStringLiteral("tape copied"));
    // A screen reader's press of the button copies the same.
    QGuiApplication::clipboard()->setText(QStringLiteral("nothing yet"));
    QAccessibleInterface* pressable = QAccessible::queryAccessibleInterface(button);
    QVERIFY(pressable && pressable->actionInterface());
    QCOMPARE(pressable->role(), QAccessible::Button);
    pressable->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), expected);

    // Each line's number pasted (Ctrl+V, Enter) alone on the stack has that
    // very text as its exact copy (Ctrl+Shift+C): the same number, which no
    // other shares.
    QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!tapeSheet(window), kWaitMs);
    for (const QString& line : expected.split('\n', Qt::SkipEmptyParts)) {
        const QString number = line.section(QStringLiteral(" \u2192 "), -1);
        _w->press({"AC"});
        QGuiApplication::clipboard()->setText(number);
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(describe(window), QStringLiteral("stack %1 | input  | ").arg(number));
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), number);
    }
}

// Ctrl+H over the keyboard reference or the settings replaces it; F1 and
// Ctrl+, over the tape replace the tape.
void TapeTest::oneSheetAtATime() {
    QQuickWindow* window = _w->window();
    openWithCtrlH();
    QTest::keyClick(window, Qt::Key_F1);
    const auto reference = [window] { return window->findChild<QObject*>("keyboardReference"); };
    QTRY_VERIFY_WITH_TIMEOUT(!tapeSheet(window) && reference(), kWaitMs);
    openWithCtrlH();
    QTRY_VERIFY_WITH_TIMEOUT(!reference(), kWaitMs);
    QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!tapeSheet(window) && settingsSheetOpen(window), kWaitMs);
    openWithCtrlH();
    QTRY_VERIFY_WITH_TIMEOUT(!settingsSheet(window), kWaitMs);
}

// Opens with the focus on the newest line; the keys move it line by line,
// stopping at either end, each focused line in view and named as it reads.
void TapeTest::readsLineByLine() {
    QQuickWindow* window = _w->window();
    _w->press({"1", "ENTER"});
    for (int i = 0; i < 39; ++i) _w->press({"1", "+"});
    openWithCtrlH();
    const auto focused = [&] { return spokenName(window->activeFocusItem()); };
    const auto line = [](int n) {
        return n == 1 ? QStringLiteral("1 ENTER \u2192 1") : QStringLiteral("1 + \u2192 %1").arg(n);
    };
    QTRY_COMPARE(focused(), line(40));
    QQuickItem* list = named(window, QStringLiteral("tapeLines"));
    const struct {
        Qt::Key key;
        int line;  // 0: somewhere between, a page away
    } steps[] = {{Qt::Key_Down, 40}, {Qt::Key_Up, 39}, {Qt::Key_Up, 38}, {Qt::Key_Home, 1},
                 {Qt::Key_Up, 1},    {Qt::Key_Down, 2}, {Qt::Key_End, 40}, {Qt::Key_PageUp, 0}};
    for (const auto& step : steps) {
        QTest::keyClick(window, step.key);
        QQuickItem* item = window->activeFocusItem();
        const QString how = QKeySequence(step.key).toString();
        if (step.line) QCOMPARE(focused(), line(step.line));
        QVERIFY2(item && item->objectName() == "tapeLine", qPrintable(how));
        QTRY_VERIFY2(sceneRect(list).contains(sceneRect(item)), qPrintable(how + " out of view"));
    }
    const int page = window->activeFocusItem()->property("index").toInt() + 1;
    QVERIFY2(page > 1 && page < 39, qPrintable(QString::number(page)));
    QTest::keyClick(window, Qt::Key_PageDown);
    QCOMPARE(focused(), line(40));
}

// Open while the tape passes its bound: the oldest lines leave the list as
// new ones come, Home reaching the oldest kept and End the newest.
void TapeTest::keepsTheLatestLinesWhileOpen() {
    QQuickWindow* window = _w->window();
    _w->press({"1", "ENTER"});
    for (std::size_t i = 0; i + 10 < kTapeLimit; ++i) _w->press({"1", "+"});
    openWithCtrlH();
    for (int i = 0; i < 15; ++i) _w->press({"1", "+"});
    QQuickItem* list = named(window, QStringLiteral("tapeLines"));
    QTRY_COMPARE(list->property("count").toInt(), int(kTapeLimit));
    const auto focused = [&] { return spokenName(window->activeFocusItem()); };
    // 1,006 lines written ("1 ENTER → 1", then "1 + → 2" to "1 + → 1006"):
    // the oldest six gone.
    QTRY_COMPARE(focused(), QStringLiteral("1 + \u2192 %1").arg(kTapeLimit + 6));
    QTest::keyClick(window, Qt::Key_Home);
    QTRY_COMPARE(focused(), QStringLiteral("1 + \u2192 7"));
    QTest::keyClick(window, Qt::Key_Down);
    QTRY_COMPARE(focused(), QStringLiteral("1 + \u2192 8"));
    QTest::keyClick(window, Qt::Key_End);
    QTRY_COMPARE(focused(), QStringLiteral("1 + \u2192 %1").arg(kTapeLimit + 6));
}

void TapeTest::coversTheKeypadAtAnySize_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("smallest") << QSize(300, 560);
    QTest::newRow("wide") << QSize(900, 600);
    QTest::newRow("tall") << QSize(400, 1000);
}

// Made smaller, wider or taller while open, the tape still covers the keypad
// only (the four stack lines in view above it), its newest line painted at
// the bottom in view, its button inside the window.
void TapeTest::coversTheKeypadAtAnySize() {
    QFETCH(QSize, size);
    QQuickWindow* window = _w->window();
    _w->press({"1", "ENTER"});
    for (int i = 0; i < 25; ++i) _w->press({"1", "+"});
    openWithCtrlH();
    window->resize(size);
    QTRY_COMPARE(window->contentItem()->size(), QSizeF(size));
    const QQuickItem* background = tapeSheet(window)->property("background").value<QQuickItem*>();
    QTRY_COMPARE(sceneRect(background).top(), 193.0);  // the stack's 192 and the divider
    QTRY_COMPARE(sceneRect(background).bottom(), qreal(size.height()));
    QQuickItem* list = named(window, QStringLiteral("tapeLines"));
    const auto newest = [&]() -> QQuickItem* {
        for (QQuickItem* line : lineItems(window)) {
            if (line->property("index").toInt() == 25 && sceneRect(list).contains(sceneRect(line))) return line;
        }
        return nullptr;
    };
    QTRY_VERIFY(newest());
    QCOMPARE(spokenName(newest()), QStringLiteral("1 + \u2192 26"));
    const QRgb sheet = QColor(_w->app()->theme()->sheet()).rgba();
    QVERIFY(!inkIn(grab(window), sceneRect(newest()).toAlignedRect(), sheet).box.isEmpty());
    // The focus on it shows whole: the ring's bottom edge, 2 px below the
    // line, is painted too, not cut off by the list's edge.
    const QRect ring = sceneRect(newest()).toAlignedRect().adjusted(-2, -2, 2, 2);
    const QRect bottomEdge(ring.left() + 8, ring.bottom() - 1, ring.width() - 16, 2);
    QTRY_VERIFY2(inkIn(grab(window), bottomEdge, sheet).box.width() > bottomEdge.width() / 2,
                 qPrintable(QStringLiteral("ring's bottom edge at y %1").arg(ring.bottom())));
    QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(sceneRect(named(window, "copyTapeButton"))));
}

// The focus ring of a line stands clear of its text: at least 3 px of the
// sheet between the ring's left stroke and the first glyph.
void TapeTest::ringLeavesRoomBeforeTheText() {
    QQuickWindow* window = _w->window();
    typeStoreAndUndo();
    openWithCtrlH();
    QTRY_COMPARE(spokenName(window->activeFocusItem()), kStoreAndUndoLines.last());
    const QRgb sheet = QColor(_w->app()->theme()->sheet()).rgba();
    const int room = roomInsideRing(grab(window), window->activeFocusItem(), sheet);
    QVERIFY2(room >= 3, qPrintable(QStringLiteral("%1 px between the ring and the text").arg(room)));
}

QTEST_MAIN(TapeTest)
#include "tape_test.moc"

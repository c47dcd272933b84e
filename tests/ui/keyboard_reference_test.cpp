// The keyboard reference in the real window: F1 through the application-wide
// key filter opens it and closes it again, a click outside closes it, its
// rows (as shown, and as a screen reader reads them) name the keys that act,
// each doing what its row says when pressed, and the chords the program
// answers; the calculator's keys act while it is open, and it loads only when
// first opened.
#include <QAccessible>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMap>
#include <QSet>
#include <QTest>
#include <map>
#include <set>

#include "core/keys.h"
#include "tests/ui/ui_test_support.h"
#include "ui/input_door.h"
#include "ui/utf8.h"

using namespace tavlo;
using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr int kWaitMs = 10000;

// Types `text` key by key into the window, through the key filter.
void typeText(QQuickWindow* window, const QString& text) {
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

QObject* reference(QQuickWindow* window) {
    return window->findChild<QObject*>(QStringLiteral("keyboardReference"));
}

bool referenceOpen(QQuickWindow* window) {
    return popupOpen(window, QStringLiteral("keyboardReference"));
}

// The row items, top to bottom.
QList<QQuickItem*> rowItems(QQuickWindow* window) {
    QList<QQuickItem*> rows;
    QObject* sheet = reference(window);
    auto* content = sheet ? sheet->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!content) return rows;
    for (QQuickItem* item : allItems(content)) {
        if (item->objectName() == "referenceRow") rows.append(item);
    }
    return rows;
}

}  // namespace

class KeyboardReferenceTest : public WindowTest {
    Q_OBJECT

  private slots:
    void loadsOnlyWhenOpened();
    void f1OpensAndF1Closes();
    void clickOutsideCloses();
    void rowsAreTheKeyTableAndTheChords();
    void keyRowsNameWhatTheKeysDo();
    void keysActWhileOpen();
    void readsRowByRow();
    void ringLeavesRoomBeforeTheText();
    void lastRowShowsItsWholeRing();

  private:
    void openWithF1();
};

void KeyboardReferenceTest::openWithF1() {
    QTest::keyClick(_w->window(), Qt::Key_F1);
    QTRY_VERIFY_WITH_TIMEOUT(referenceOpen(_w->window()), kWaitMs);
}

// Nothing of the reference, nor the controls it is made of, is there before
// the first F1.
void KeyboardReferenceTest::loadsOnlyWhenOpened() {
    QVERIFY(!reference(_w->window()));
    QVERIFY(!controlsLoaded());
    openWithF1();
    QVERIFY(controlsLoaded());
}

void KeyboardReferenceTest::f1OpensAndF1Closes() {
    QQuickWindow* window = _w->window();
    openWithF1();
    QTest::keyClick(window, Qt::Key_F1);
    QTRY_VERIFY_WITH_TIMEOUT(!reference(window), kWaitMs);  // closed and unloaded
    openWithF1();  // and again
}

// A click above the sheet (on the stack display) closes it.
void KeyboardReferenceTest::clickOutsideCloses() {
    QQuickWindow* window = _w->window();
    typeText(window, "5");
    QTest::keyClick(window, Qt::Key_Return);
    openWithF1();
    const auto* sheet = reference(window);
    const QQuickItem* background = sheet->property("background").value<QQuickItem*>();
    QVERIFY(background);
    QVERIFY2(sceneRect(background).top() > 192,  // the stack stays in view above it
             qPrintable(QString::number(sceneRect(background).top())));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 150));  // level 1's line
    QTRY_VERIFY_WITH_TIMEOUT(!reference(window), kWaitMs);
    QCOMPARE(_w->bottomValue(), QStringLiteral("5"));
}

// The rows in order: the key rows (keypad order), then the chords, then the
// focus keys; the chord rows name every
// chord the program answers exactly once, each row's chords doing one thing.
void KeyboardReferenceTest::rowsAreTheKeyTableAndTheChords() {
    openWithF1();
    const QList<ReferenceRowShown> rows = referenceRowsShown(_w->window());
    QVERIFY(!rows.isEmpty());
    for (const ReferenceRowShown& row : rows) {
        QVERIFY2(!row.keys.isEmpty() && !row.action.isEmpty(), qPrintable(row.keys + " | " + row.action));
        QCOMPARE(row.spoken, row.keys + ": " + row.action);
    }
    // The key rows in keypad order (which keys each names, and that they do
    // what the row says, is keyRowsNameWhatTheKeysDo's).
    qsizetype i = 0;
    for (const std::string_view label : kAllLabels) {
        if (i < rows.size() && (rows[i].action == qstr(label) || rows[i].action.startsWith(qstr(label) + " ("))) ++i;
    }
    QVERIFY2(i > 0, "no key rows first");
    const std::map<QString, DesktopShortcut> chords = answeredChords();
    std::set<QString> named;
    for (; i < rows.size() && !rows[i].keys.startsWith("Tab"); ++i) {
        const QStringList names = rows[i].keys.split(QStringLiteral(" or "));
        std::set<DesktopShortcut> does;
        for (const QString& name : names) {
            const auto chord = chords.find(name);
            QVERIFY2(chord != chords.end(), qPrintable(name + " is no chord of the program"));
            QVERIFY2(named.insert(name).second, qPrintable(name + " listed twice"));
            does.insert(chord->second);
        }
        QVERIFY2(does.size() == 1, qPrintable(rows[i].keys + " do different things"));
    }
    QCOMPARE(named.size(), chords.size());
    // Then Tab and Space, then one row per list (list_navigation_test.cpp).
    const QStringList focusKeys{"Tab, Shift+Tab", "Space"};
    for (const QString& keys : focusKeys) QCOMPARE(rows.value(i++).keys, keys);
}

// What a user meets pressing the keys the rows name: from a calculator with
// 2 and 3 on the stack and 5 typed, every key of the keyboard that changes
// anything is named in exactly one key row, and it does exactly what a press
// of that row's key (on the keypad, or on the function sheet) does from the
// same start; every key a row names does so. (The rows' own texts are not the expectation here: the keys are.)
void KeyboardReferenceTest::keyRowsNameWhatTheKeysDo() {
    QQuickWindow* window = _w->window();
    openWithF1();
    QList<ReferenceRowShown> rows = referenceRowsShown(window);
    // The key rows come first; each one's action is its key label, maybe
    // followed by the label's spoken name: "7", "\u2212 (minus)".
    QMap<QString, QString> rowOfName;  // key name -> the label of its row
    QMap<QString, int> rowsNaming;
    for (const ReferenceRowShown& row : rows) {
        QString label;
        for (const std::string_view l : kAllLabels) {
            if (row.action == qstr(l) || row.action.startsWith(qstr(l) + " (")) label = qstr(l);
        }
        if (label.isEmpty()) break;  // the chords begin
        for (const QString& name : row.keys.split(QStringLiteral(" or "))) {
            rowOfName[name] = label;
            ++rowsNaming[name];
        }
    }
    QVERIFY2(!rowOfName.isEmpty(), "no key rows");
    // Closed again: the keys act the same behind it. The function sheet
    // open, so that a row's function is pressed on its key there, as a
    // user presses it (the keypad's keys are pressed as before, behind it).
    QTest::keyClick(window, Qt::Key_F1);
    QTRY_VERIFY_WITH_TIMEOUT(!reference(window), kWaitMs);
    QVERIFY(openFunctionSheet(window));
    const auto fromStart = [this] { _w->press({"AC", "2", "ENTER", "3", "ENTER", "5"}); };
    const auto stateNow = [window] { return describe(window); };
    fromStart();
    const QString start = stateNow();

    QSet<QString> pressedNames;
    for (const KeyboardKey& k : keyboardKeys()) {
        // Sent as a keyboard sends it, with its text (QTest gives none for
        // keypad and special keys).
        fromStart();
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
        QCoreApplication::sendEvent(window, &press);
        QCoreApplication::sendEvent(window, &release);
        const QString byKey = stateNow();
        if (byKey == start) {
            QVERIFY2(!rowOfName.contains(k.name), qPrintable(k.name + " is named but does nothing"));
            continue;
        }
        pressedNames.insert(k.name);
        QVERIFY2(rowOfName.contains(k.name), qPrintable(k.name + " acts but no row names it"));
        QVERIFY2(rowsNaming.value(k.name) == 1, qPrintable(k.name + " is named in several rows"));
        fromStart();
        _w->press({rowOfName.value(k.name)});
        QVERIFY2(stateNow() == byKey, qPrintable(QStringLiteral("%1: the key gives \"%2\", the row's %3 \"%4\"")
                                                     .arg(k.name, byKey, rowOfName.value(k.name), stateNow())));
    }
    for (auto it = rowOfName.cbegin(); it != rowOfName.cend(); ++it) {
        QVERIFY2(pressedNames.contains(it.key()), qPrintable(it.key() + " is named but is no key that acts"));
    }
}

// Digits, Enter and a chord act behind the open sheet, which stays open.
void KeyboardReferenceTest::keysActWhileOpen() {
    QQuickWindow* window = _w->window();
    openWithF1();
    typeText(window, "42");
    QTest::keyClick(window, Qt::Key_Return);
    typeText(window, "8");
    QTest::keyClick(window, Qt::Key_Plus);
    QCOMPARE(_w->bottomValue(), QStringLiteral("50"));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(_w->bottomValue(), QStringLiteral("42"));
    QVERIFY(referenceOpen(window));
}

// A list to read: it opens as the dialog "Keyboard reference" with the focus
// on its first row; Up, Down, Page Up, Page Down, Home and End move the
// focus row by row, stopping at either end, the focused row ringed and
// scrolled into the sheet's view, where a screen reader reads it.
void KeyboardReferenceTest::readsRowByRow() {
    openWithF1();
    QQuickWindow* window = _w->window();
    const QList<QQuickItem*> rows = rowItems(window);
    QVERIFY(rows.size() > 20);
    auto* content = reference(window)->property("contentItem").value<QQuickItem*>();
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(content->parentItem());
    QVERIFY(dialog);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("Keyboard reference"));

    const auto focusedRow = [&] { return rows.indexOf(window->activeFocusItem()); };
    const auto check = [&](int at, const QString& how) {
        QVERIFY2(focusedRow() == at, qPrintable(how + ": focus on row " + QString::number(focusedRow())));
        QQuickItem* ring = nullptr;
        for (QQuickItem* child : rows[at]->childItems())
            if (child->objectName() == "focusRing") ring = child;
        QVERIFY2(ring && ring->isVisible(), qPrintable(how + ": no ring"));
        const QRectF shown = sceneRect(content);
        QVERIFY2(shown.contains(sceneRect(rows[at])), qPrintable(how + ": row out of view"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(rows[at]);
        QVERIFY(iface && iface->state().focused);
        QCOMPARE(iface->role(), QAccessible::ListItem);
    };
    QTRY_VERIFY(focusedRow() == 0);
    check(0, "open");
    const struct {
        Qt::Key key;
        int row;  // -1: the last
    } steps[] = {{Qt::Key_Up, 0},  {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 3},
                 {Qt::Key_End, -1}, {Qt::Key_Down, -1}, {Qt::Key_Home, 0}};
    for (const auto& step : steps) {
        QTest::keyClick(window, step.key);
        check(step.row < 0 ? int(rows.size()) - 1 : step.row, QKeySequence(step.key).toString());
        if (QTest::currentTestFailed()) return;
    }
    QTest::keyClick(window, Qt::Key_PageDown);
    const int page = focusedRow();
    QVERIFY2(page > 1 && page < rows.size() - 1, qPrintable(QString::number(page)));
    check(page, "Page Down");
    QTest::keyClick(window, Qt::Key_PageUp);
    check(0, "Page Up");
}

// The focus ring of a row stands clear of its text: at least 3 px of the
// sheet between the ring's left stroke and the first glyph.
void KeyboardReferenceTest::ringLeavesRoomBeforeTheText() {
    QQuickWindow* window = _w->window();
    openWithF1();
    QTRY_VERIFY(spokenName(window->activeFocusItem()).startsWith("Esc: "));
    const QRgb sheet = QColor(_w->app()->theme()->sheet()).rgba();
    const int room = roomInsideRing(grab(window), window->activeFocusItem(), sheet);
    QVERIFY2(room >= 3, qPrintable(QStringLiteral("%1 px between the ring and the text").arg(room)));
}

// At the end of the list the last row's ring is in view all round: its
// bottom stroke shows below the row, inside the window.
void KeyboardReferenceTest::lastRowShowsItsWholeRing() {
    QQuickWindow* window = _w->window();
    openWithF1();
    QTRY_VERIFY(spokenName(window->activeFocusItem()).startsWith("Esc: "));
    const QList<ReferenceRowShown> rows = referenceRowsShown(window);
    QTest::keyClick(window, Qt::Key_End);
    QTRY_COMPARE(spokenName(window->activeFocusItem()), rows.last().spoken);
    QVERIFY(_w->drawFrames(1));
    const QImage image = grab(window);
    const QRectF row = sceneRect(window->activeFocusItem());
    const QRgb ring = QColor(_w->app()->theme()->focusRing()).rgba();
    const int x = qRound(row.center().x());
    int strokeBelow = -1;
    for (int y = qCeil(row.bottom()) - 1; y < image.height() && strokeBelow < 0; ++y) {
        if (image.pixel(x, y) == ring) strokeBelow = y;
    }
    QVERIFY2(strokeBelow >= 0, qPrintable(QStringLiteral("no ring below the row's bottom at %1 (window %2 high)")
                                              .arg(row.bottom()).arg(image.height())));
}

QTEST_MAIN(KeyboardReferenceTest)
#include "keyboard_reference_test.moc"

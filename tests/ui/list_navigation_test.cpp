// What the keyboard reference says of moving in lists, against what the
// lists do: the rows after Tab and Space name one list each, every list of
// the window has its row, and from an item in the middle of each list every
// key its row names moves there, every other key that moves in some list
// does not (the keypad's ring, the function sheet's, the stack review, a
// settings choice, the reference itself and the tape, each driven from the
// keyboard).
#include <QAccessible>
#include <QTest>
#include <functional>
#include <iterator>

#include "core/keys.h"
#include "tests/ui/painted_keys.h"
#include "tests/ui/ui_test_support.h"

using namespace tavlo;
using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr int kWaitMs = 10000;

QObject* reference(QQuickWindow* window) {
    return window->findChild<QObject*>(QStringLiteral("keyboardReference"));
}

// F1, then waits until the reference is open.
bool openReference(QQuickWindow* window) {
    QTest::keyClick(window, Qt::Key_F1);
    return QTest::qWaitFor([window] {
        const QObject* sheet = reference(window);
        return sheet && sheet->property("opened").toBool();
    }, kWaitMs);
}

// The rows that follow Tab's and Space's: the lists' rows.
QList<ReferenceRowShown> navigationRows(QQuickWindow* window) {
    QList<ReferenceRowShown> rows;
    bool lists = false;
    for (const ReferenceRowShown& row : referenceRowsShown(window)) {
        if (lists) rows.append(row);
        lists = lists || row.keys == "Space";
    }
    return rows;
}

// A key that moves in some list, as the reference names it.
struct NavigationKey {
    Qt::Key key;
    const char* name;     // "Page Up"
    const char* rowName;  // "page_up"
};

const NavigationKey kNavigationKeys[] = {
    {Qt::Key_Left, "\u2190", "left"},        {Qt::Key_Right, "\u2192", "right"},
    {Qt::Key_Up, "\u2191", "up"},            {Qt::Key_Down, "\u2193", "down"},
    {Qt::Key_Home, "Home", "home"},          {Qt::Key_End, "End", "end"},
    {Qt::Key_PageUp, "Page Up", "page_up"},  {Qt::Key_PageDown, "Page Down", "page_down"},
};

// Presses `key` `times` times.
void keys(QQuickWindow* window, Qt::Key key, int times) {
    for (int i = 0; i < times; ++i) QTest::keyClick(window, key);
}

// One list of the window as a user meets it: what the reference says its
// keys do there, how the focus comes to an item in its middle (with items
// before and after it; false when it did not), and where in the list the
// focus is (what a user sees or hears of it).
struct ListDriver {
    const char* rowName;
    QString action;
    std::function<bool(TavloWindow&)> enter;
    std::function<QString(TavloWindow&)> where;
};

const QList<ListDriver>& listDrivers() {
    const auto focusName = [](TavloWindow& w) { return spokenName(w.window()->activeFocusItem()); };
    static const QList<ListDriver> drivers{
        {"keypad", "on the keypad: move the focus ring",
         [](TavloWindow& w) {
             keys(w.window(), Qt::Key_Tab, 2);  // the stack, then the keypad: M1
             keys(w.window(), Qt::Key_Down, 3);
             keys(w.window(), Qt::Key_Right, 1);
             return ringedKey(w.window(), keypadLabels()) == "8";
         },
         [](TavloWindow& w) { return ringedKey(w.window(), keypadLabels()); }},
        {"functions", "on the function sheet: move the focus ring, Home and End to the first and last key",
         [](TavloWindow& w) {
             if (!openFunctionSheet(w.window())) return false;
             keys(w.window(), Qt::Key_Right, 1);
             keys(w.window(), Qt::Key_Down, 1);
             return ringedKey(w.window(), functionLabels()) == "ln";
         },
         [](TavloWindow& w) { return ringedKey(w.window(), functionLabels()); }},
        {"stack", "on the stack: read it level by level",
         [](TavloWindow& w) {
             for (const char* value : {"1", "2", "3", "4", "5", "6"}) w.press({value, "ENTER"});
             keys(w.window(), Qt::Key_Tab, 1);
             keys(w.window(), Qt::Key_Up, 3);
             return w.screen()->announcement() == "level 3: 4";
         },
         [](TavloWindow& w) { return w.screen()->announcement(); }},
        {"choice", "in a settings choice: choose the one before or after",
         [focusName](TavloWindow& w) {
             w.settings()->set(tavlo::kDecimalPlacesSetting, std::int64_t{2});
             QTest::keyClick(w.window(), Qt::Key_Comma, Qt::ControlModifier);
             return QTest::qWaitFor([&] { return focusName(w) == "2"; }, kWaitMs);
         },
         focusName},
        {"reference", "in this reference: read it row by row",
         [focusName](TavloWindow& w) {
             QTest::keyClick(w.window(), Qt::Key_F1);
             if (!QTest::qWaitFor([&] { return focusName(w).startsWith("Esc: "); }, kWaitMs)) return false;
             keys(w.window(), Qt::Key_Down, 5);
             return focusName(w) != "";
         },
         focusName},
        {"tape", "in the tape: read it line by line",
         [focusName](TavloWindow& w) {
             w.press({"1", "ENTER"});
             for (int i = 0; i < 30; ++i) w.press({"1", "+"});
             QTest::keyClick(w.window(), Qt::Key_H, Qt::ControlModifier);
             if (!QTest::qWaitFor([&] { return focusName(w) == "1 + \u2192 31"; }, kWaitMs)) return false;
             keys(w.window(), Qt::Key_Up, 10);
             return focusName(w) == "1 + \u2192 21";
         },
         focusName},
    };
    return drivers;
}

}  // namespace

class ListNavigationTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void oneRowPerList();
    void rowsAreWhatTheListsDo_data();
    void rowsAreWhatTheListsDo();

  private:
    std::unique_ptr<TavloWindow> _w;
};

void ListNavigationTest::init() {
    _w = std::make_unique<TavloWindow>();
    QVERIFY(_w->ready());
}

void ListNavigationTest::cleanup() {
    _w.reset();
}

// After Tab's and Space's rows the reference has one row per list of the
// window, in the order of listDrivers(), and nothing else.
void ListNavigationTest::oneRowPerList() {
    QVERIFY(openReference(_w->window()));
    QStringList shown, lists;
    for (const ReferenceRowShown& row : navigationRows(_w->window())) shown.append(row.action);
    for (const ListDriver& list : listDrivers()) lists.append(list.action);
    QCOMPARE(shown, lists);
}

void ListNavigationTest::rowsAreWhatTheListsDo_data() {
    QTest::addColumn<int>("list");  // in listDrivers()
    QTest::addColumn<int>("key");   // in kNavigationKeys
    for (int list = 0; list < listDrivers().size(); ++list) {
        for (int key = 0; key < int(std::size(kNavigationKeys)); ++key) {
            QTest::newRow(qPrintable(QStringLiteral("%1_%2").arg(listDrivers()[list].rowName,
                                                                kNavigationKeys[key].rowName)))
                << list << key;
        }
    }
}

// Each list's row says which keys move in it: from an item in its middle,
// every key the row names moves the focus (or the ring, or the stack's
// reading) to another item, and every other key that moves in some list
// moves nothing there.
void ListNavigationTest::rowsAreWhatTheListsDo() {
    QFETCH(int, list);
    QFETCH(int, key);
    const ListDriver& driver = listDrivers()[list];
    const NavigationKey& pressed = kNavigationKeys[key];
    QQuickWindow* window = _w->window();
    QVERIFY(openReference(window));
    QString named;
    for (const ReferenceRowShown& row : navigationRows(window)) {
        if (row.action == driver.action) named = row.keys;
    }
    QVERIFY2(!named.isEmpty(), qPrintable("no row says \"" + driver.action + "\""));
    const bool moves = named.split(QStringLiteral(", ")).contains(QString::fromUtf8(pressed.name));
    QTest::keyClick(window, Qt::Key_F1);
    QTRY_VERIFY_WITH_TIMEOUT(!reference(window), kWaitMs);

    QVERIFY2(driver.enter(*_w), qPrintable("the focus is on " + driver.where(*_w)));
    const QString before = driver.where(*_w);
    QTest::keyClick(window, pressed.key);
    const QString what = QStringLiteral("%1 (the row names %2) from %3").arg(pressed.name, named, before);
    if (moves) {
        QTRY_VERIFY2(driver.where(*_w) != before, qPrintable(what + ": nothing moved"));
    } else {
        QVERIFY2(driver.where(*_w) == before, qPrintable(what + ": moved to " + driver.where(*_w)));
    }
}

QTEST_MAIN(ListNavigationTest)
#include "list_navigation_test.moc"

// The context menu in the real window: a right click anywhere opens it at
// the pointer (over a stack line with that line's two copies first) and
// presses no key; Shift+F10 and the Menu key open it at the keyboard focus;
// a screen reader finds each entry with its chord and, while it would do
// nothing, grayed; a grayed entry takes no choice; the other entries do what
// their chords do, through the real clipboard; while it is open the keys are
// its own, and Esc closes it and nothing else; it is made on first use and
// drawn in the theme's colours.
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr int kWaitMs = 10000;

QObject* contextMenu(QQuickWindow* window) {
    return popupNamed(window, QStringLiteral("contextMenu"));
}

bool menuOpen(QQuickWindow* window) {
    return popupOpen(window, QStringLiteral("contextMenu"));
}

// One entry as assistive technology finds it.
struct EntryShown {
    QString name;
    QString keyBinding;  // of its press action: ";;Ctrl+C"
    bool grayed = false;
    bool focused = false;
    QRect rect;          // on the screen
};

// The open menu's entries, in order, read from the accessible popup menu.
QList<EntryShown> entries(QQuickWindow* window) {
    QList<EntryShown> shown;
    QObject* menu = contextMenu(window);
    auto* content = menu ? menu->property("contentItem").value<QQuickItem*>() : nullptr;
    QAccessibleInterface* popup =
        content ? QAccessible::queryAccessibleInterface(content->parentItem()) : nullptr;
    if (!popup || popup->role() != QAccessible::PopupMenu) return shown;
    for (int i = 0; i < popup->childCount(); ++i) {
        QAccessibleInterface* entry = popup->child(i);
        if (!entry || entry->role() != QAccessible::MenuItem || entry->state().invisible) continue;
        QAccessibleActionInterface* action = entry->actionInterface();
        const QStringList bindings =
            action ? action->keyBindingsForAction(QAccessibleActionInterface::pressAction()) : QStringList();
        shown.append({entry->text(QAccessible::Name), bindings.join(';'), bool(entry->state().disabled),
                      bool(entry->state().focused), entry->rect()});
    }
    return shown;
}

QStringList names(const QList<EntryShown>& shown) {
    QStringList out;
    for (const EntryShown& e : shown) out.append(e.name);
    return out;
}

QStringList grayedNames(const QList<EntryShown>& shown) {
    QStringList out;
    for (const EntryShown& e : shown) {
        if (e.grayed) out.append(e.name);
    }
    return out;
}

// The point of the window at the middle of entry `name`; none when absent.
std::optional<QPoint> entryPoint(QQuickWindow* window, const QString& name) {
    for (const EntryShown& e : entries(window)) {
        if (e.name == name) return window->mapFromGlobal(e.rect.center());
    }
    return std::nullopt;
}

void rightClick(QQuickWindow* window, QPoint at) {
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at);
}

// The middle of stack row `row` (0 = top .. 3 = bottom).
QPoint rowPoint(QQuickWindow* window, int row) {
    return sceneRect(stackRowItems(window).at(row)).center().toPoint();
}

void key(QQuickWindow* window, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(window, Qt::Key(key), mods);
}

// What every entry after a line's own is called and which chord it shows, as
// the chord table has them.
const QList<QPair<QString, QString>> kEntries{
    {"Copy", ";;Ctrl+C"},          {"Copy exactly", ";;Ctrl+Shift+C"},
    {"Paste", ";;Ctrl+V"},         {"Undo", ";;Ctrl+Z"},
    {"Redo", ";;Ctrl+Shift+Z"},    {"Functions", ";;Ctrl+F"},
    {"Tape", ";;Ctrl+H"},
    {"Copy tape", ";;Ctrl+Shift+H"}, {"Keyboard reference", ";;F1"},
    {"Settings", ";;Ctrl+,"},
};

}  // namespace

class ContextMenuTest : public WindowTest {
    Q_OBJECT

  private slots:
    void madeOnFirstOpen();
    void entriesShowTheirChords();
    void onAStackLineTheLineComesFirst();
    void copyLevelExactly();
    void pasteFromTheMenu();
    void grayed_data();
    void grayed();
    void aGrayedEntryTakesNoChoice();
    void rightClickPressesNoKey();
    void noMenuOverAnOpenSheet();
    void keysAreTheMenusWhileOpen();
    void onlyItsChordsOpenIt();
    void keyboardOpensAtTheFocus_data();
    void keyboardOpensAtTheFocus();
    void opensASheetAndTheFocusComesBack();
    void drawnInTheThemesColours_data();
    void drawnInTheThemesColours();

  private:
    void openAt(QPoint at) {
        rightClick(_w->window(), at);
        QTRY_VERIFY_WITH_TIMEOUT(menuOpen(_w->window()), kWaitMs);
    }
    // Chooses the entry `name` with a click.
    void choose(const QString& name) {
        const std::optional<QPoint> at = entryPoint(_w->window(), name);
        QVERIFY2(at, qPrintable("no entry " + name));
        QTest::mouseClick(_w->window(), Qt::LeftButton, Qt::NoModifier, *at);
    }
};

// Nothing of the menu exists before it first opens, nor the toolkit's
// controls it is made of: it costs nothing at start.
void ContextMenuTest::madeOnFirstOpen() {
    QVERIFY(!contextMenu(_w->window()));
    QVERIFY(!controlsLoaded());
    openAt(rowPoint(_w->window(), 0));
    QVERIFY(contextMenu(_w->window()));
    QVERIFY(controlsLoaded());
}

void ContextMenuTest::entriesShowTheirChords() {
    // On the keypad, off the stack lines: no line's entries.
    openAt(sceneRect(keyItem(_w->window(), "5")).center().toPoint());
    const QList<EntryShown> shown = entries(_w->window());
    QCOMPARE(shown.size(), kEntries.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QCOMPARE(shown[i].name, kEntries[i].first);
        QCOMPARE(shown[i].keyBinding, kEntries[i].second);
    }
}

void ContextMenuTest::onAStackLineTheLineComesFirst() {
    _w->press({"5", "ENTER", "7", "ENTER"});
    openAt(rowPoint(_w->window(), 2));  // level 2 of levels 4..1
    const QStringList shown = names(entries(_w->window()));
    QCOMPARE(shown.mid(0, 3), (QStringList{"Copy level 2", "Copy level 2 exactly", "Copy"}));
    QCOMPARE(shown.size(), kEntries.size() + 2);
    key(_w->window(), Qt::Key_Escape);
    // While a number is typed the lines move up: the row above the input
    // line is level 1.
    _w->press({"3"});
    openAt(rowPoint(_w->window(), 2));
    QCOMPARE(names(entries(_w->window())).first(), QStringLiteral("Copy level 1"));
    key(_w->window(), Qt::Key_Escape);
    openAt(rowPoint(_w->window(), 3));  // the input line is no level's
    QCOMPARE(names(entries(_w->window())).first(), QStringLiteral("Copy"));
    key(_w->window(), Qt::Key_Escape);
    // From the keyboard: the line the stack review is on.
    key(_w->window(), Qt::Key_Return);
    key(_w->window(), Qt::Key_Tab);
    key(_w->window(), Qt::Key_Up);
    key(_w->window(), Qt::Key_Up);  // the typed line is gone: level 1, then level 2
    key(_w->window(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(menuOpen(_w->window()), kWaitMs);
    QCOMPARE(names(entries(_w->window())).first(), QStringLiteral("Copy level 2"));
}

// Shown with 2 decimals, copied with all its digits, with the line's note.
void ContextMenuTest::copyLevelExactly() {
    changeSetting(*_w->settings(), "decimalPlaces", 2);
    _w->press({"1", "ENTER", "3", "\u00F7", "5", "ENTER"});
    QGuiApplication::clipboard()->clear();
    openAt(rowPoint(_w->window(), 2));
    choose("Copy level 2 exactly");
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("0.3333333333333333"), kWaitMs);
    QVERIFY(!menuOpen(_w->window()));
    QTRY_COMPARE_WITH_TIMEOUT(_w->screen()->announcement(), QStringLiteral("copied"), kWaitMs);
    // As shown, without the exact digits.
    openAt(rowPoint(_w->window(), 2));
    choose("Copy level 2");
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("0.33"), kWaitMs);
}

void ContextMenuTest::pasteFromTheMenu() {
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    openAt(rowPoint(_w->window(), 1));
    choose("Paste");
    QTRY_COMPARE_WITH_TIMEOUT(describe(_w->window()), QStringLiteral("stack  | input 42 | "), kWaitMs);
    key(_w->window(), Qt::Key_Return);
    QCOMPARE(describe(_w->window()), QStringLiteral("stack 42 | input  | "));
}

void ContextMenuTest::grayed_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("grayed");
    QTest::newRow("fresh_window") << QStringList{} << "Error"
                                  << QStringList{"Copy", "Copy exactly", "Paste", "Undo", "Redo", "Copy tape"};
    QTest::newRow("a_number_on_the_clipboard")
        << QStringList{} << " 1,234 " << QStringList{"Copy", "Copy exactly", "Undo", "Redo", "Copy tape"};
    QTest::newRow("typing_on_an_empty_stack")
        << QStringList{"7"} << "" << QStringList{"Copy", "Paste", "Redo", "Copy tape"};
    QTest::newRow("a_value_on_the_stack") << QStringList{"5", "ENTER"} << "abc" << QStringList{"Paste", "Redo"};
    QTest::newRow("after_undo") << QStringList{"5", "ENTER", "UNDO"} << "" << QStringList{"Copy", "Copy exactly", "Paste", "Undo"};
}

// Each entry that would do nothing now is grayed, the clipboard checked with
// the paste's own rules as the menu opens.
void ContextMenuTest::grayed() {
    QFETCH(QStringList, keys);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, grayed);
    _w->press(keys);
    QGuiApplication::clipboard()->setText(clipboard);
    openAt(sceneRect(keyItem(_w->window(), "AC")).center().toPoint());
    QCOMPARE(grayedNames(entries(_w->window())), grayed);
}

// A click or Enter on a grayed entry: nothing happens, the menu stays.
void ContextMenuTest::aGrayedEntryTakesNoChoice() {
    QGuiApplication::clipboard()->setText(QStringLiteral("Error"));
    openAt(rowPoint(_w->window(), 1));
    choose("Undo");
    QCoreApplication::processEvents();
    QVERIFY(menuOpen(_w->window()));
    key(_w->window(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!menuOpen(_w->window()), kWaitMs);
    // From the keyboard the first entry that acts is highlighted; Up twice
    // from "Functions" reaches the grayed "Undo".
    key(_w->window(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(menuOpen(_w->window()), kWaitMs);
    key(_w->window(), Qt::Key_Up);
    key(_w->window(), Qt::Key_Up);
    const QList<EntryShown> shown = entries(_w->window());
    const auto focused = std::find_if(shown.begin(), shown.end(), [](const EntryShown& e) { return e.focused; });
    QVERIFY(focused != shown.end());
    QCOMPARE(focused->name, QStringLiteral("Undo"));
    QVERIFY(focused->grayed);
    key(_w->window(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(menuOpen(_w->window()));
    QCOMPARE(describe(_w->window()), QStringLiteral("stack  | input  | "));
}

void ContextMenuTest::rightClickPressesNoKey() {
    _w->press({"5", "ENTER"});
    for (const QString& label : {QStringLiteral("7"), QStringLiteral("DROP"), QStringLiteral("AC")}) {
        openAt(sceneRect(keyItem(_w->window(), label)).center().toPoint());
        key(_w->window(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!menuOpen(_w->window()), kWaitMs);
        QCOMPARE(describe(_w->window()), QStringLiteral("stack 5 | input  | "));
    }
}

// A right click on an open sheet is the sheet's: no menu over it; one
// beside it closes the sheet, as any press outside does.
void ContextMenuTest::noMenuOverAnOpenSheet() {
    key(_w->window(), Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(popupOpen(_w->window(), "tape"), kWaitMs);
    rightClick(_w->window(), sceneRect(keyItem(_w->window(), "5")).center().toPoint());  // under the tape
    QCoreApplication::processEvents();
    QVERIFY(!menuOpen(_w->window()));
    QVERIFY(popupOpen(_w->window(), "tape"));
    rightClick(_w->window(), rowPoint(_w->window(), 1));  // the stack, beside the tape
    QTRY_VERIFY_WITH_TIMEOUT(!popupNamed(_w->window(), "tape"), kWaitMs);
    QVERIFY(!menuOpen(_w->window()));
    // With no sheet left, a right click opens the menu again.
    openAt(rowPoint(_w->window(), 1));
}

// While the menu is open a digit is no calculator key, and Esc closes the
// menu without cancelling the number being typed.
void ContextMenuTest::keysAreTheMenusWhileOpen() {
    _w->press({"7"});
    openAt(rowPoint(_w->window(), 0));
    QTest::keyClick(_w->window(), Qt::Key_5, Qt::NoModifier);
    key(_w->window(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!menuOpen(_w->window()), kWaitMs);
    QCOMPARE(describe(_w->window()), QStringLiteral("stack  | input 7 | "));
    key(_w->window(), Qt::Key_Escape);  // now CLR again
    QCOMPARE(describe(_w->window()), QStringLiteral("stack  | input  | "));
}

// Every other chord of the chord table does its own thing and opens no menu.
void ContextMenuTest::onlyItsChordsOpenIt() {
    for (const DesktopChord& chord : desktopChords()) {
        if (chord.shortcut == DesktopShortcut::ContextMenu) continue;
        QTest::keyClick(_w->window(), chord.key, chord.modifiers);
        QCoreApplication::processEvents();
        QVERIFY2(!menuOpen(_w->window()), chord.name.data());
    }
}

void ContextMenuTest::keyboardOpensAtTheFocus_data() {
    QTest::addColumn<int>("chordKey");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("shift_f10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("menu_key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
}

// Tab to the keypad, the ring moved onto "9": the menu opens over that key,
// with the first entry that acts under the keyboard.
void ContextMenuTest::keyboardOpensAtTheFocus() {
    QFETCH(int, chordKey);
    QFETCH(int, modifiers);
    _w->press({"5", "ENTER"});
    key(_w->window(), Qt::Key_Tab);
    key(_w->window(), Qt::Key_Tab);
    for (int i = 0; i < 3; ++i) key(_w->window(), Qt::Key_Down);  // M1 -> UNDO -> ENTER -> 7
    key(_w->window(), Qt::Key_Right);
    key(_w->window(), Qt::Key_Right);
    QVERIFY(keyOf(keyItem(_w->window(), "9"))->focused());
    key(_w->window(), chordKey, Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY_WITH_TIMEOUT(menuOpen(_w->window()), kWaitMs);
    const QList<EntryShown> shown = entries(_w->window());
    QVERIFY(!shown.isEmpty() && shown.first().focused);
    QCOMPARE(shown.first().name, QStringLiteral("Copy"));
    QObject* menu = contextMenu(_w->window());
    const QRectF menuRect(menu->property("x").toReal(), menu->property("y").toReal(),
                          menu->property("width").toReal(), menu->property("height").toReal());
    const QPointF middle = sceneRect(keyItem(_w->window(), "9")).center();
    // At the key's middle, or moved only as far as the window's edge asks.
    QVERIFY2(menuRect.adjusted(-1, -1, 1, 1).contains(middle) || qAbs(menuRect.left() - middle.x()) < 1 ||
                 qAbs(menuRect.top() - middle.y()) < 1,
             qPrintable(QStringLiteral("menu at %1,%2 %3x%4, key at %5,%6")
                            .arg(menuRect.x()).arg(menuRect.y()).arg(menuRect.width()).arg(menuRect.height())
                            .arg(middle.x()).arg(middle.y())));
    // Closed, the ring is back on the key it was on.
    key(_w->window(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!menuOpen(_w->window()), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(keyOf(keyItem(_w->window(), "9"))->focused(), kWaitMs);
}

// "Keyboard reference" from the menu opens the reference; once it closes, the
// focus is back on the stack where it was before the menu.
void ContextMenuTest::opensASheetAndTheFocusComesBack() {
    key(_w->window(), Qt::Key_Tab);
    QQuickItem* stack = _w->window()->activeFocusItem();
    QVERIFY(stack && stack->objectName() == "stackDisplay");
    key(_w->window(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(menuOpen(_w->window()), kWaitMs);
    choose("Keyboard reference");
    QTRY_VERIFY_WITH_TIMEOUT(popupOpen(_w->window(), "keyboardReference"), kWaitMs);
    key(_w->window(), Qt::Key_F1);
    QTRY_VERIFY_WITH_TIMEOUT(!popupNamed(_w->window(), "keyboardReference"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(_w->window()->activeFocusItem(), stack, kWaitMs);
}

void ContextMenuTest::drawnInTheThemesColours_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QRgb>("window");
    QTest::addColumn<QRgb>("fill");
    QTest::newRow("dark") << "dark" << kDarkWindow << QRgb(0xFF2A2A2A);
    QTest::newRow("light") << "light" << kLightWindow << QRgb(0xFFFFFFFF);
}

// The menu's fill inside its border, and an entry's words in ink on it.
void ContextMenuTest::drawnInTheThemesColours() {
    QFETCH(QString, mode);
    QFETCH(QRgb, window);
    QFETCH(QRgb, fill);
    changeSetting(*_w->settings(), "themeMode", mode);
    QVERIFY(waitForBackground(_w->window(), window));
    openAt(rowPoint(_w->window(), 1));
    const QList<EntryShown> shown = entries(_w->window());
    QVERIFY(!shown.isEmpty());
    const QRect entry(_w->window()->mapFromGlobal(shown.first().rect.topLeft()), shown.first().rect.size());
    const QImage image = grab(_w->window());
    QCOMPARE(hex(image.pixel(entry.right() - 4, entry.top() + 2)), hex(fill));
    const LabelInk ink = inkIn(image, entry.adjusted(8, 2, -entry.width() / 2, -2), fill);
    QVERIFY2(!ink.box.isEmpty(), "no words drawn on the first entry");
}

QTEST_MAIN(ContextMenuTest)
#include "context_menu_test.moc"

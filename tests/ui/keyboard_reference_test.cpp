// The keyboard reference in the real window: F1 through the application-wide
// key filter opens it and closes it again, a click outside closes it, its
// rows (as shown, and as a screen reader reads them) are the keys the core's
// key table maps and the chords the program answers, the calculator's keys
// act while it is open, and it loads only when first opened.
#include <QAccessible>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTest>
#include <map>
#include <set>

#include "core/keymap.h"
#include "core/labels.h"
#include "tests/ui/ui_test_support.h"
#include "ui/input_door.h"

using namespace tavlo;
using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr int kWaitMs = 10000;

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Types `text` key by key into the window, through the key filter.
void typeText(QQuickWindow* window, const QString& text) {
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

QObject* reference(QQuickWindow* window) {
    return window->findChild<QObject*>(QStringLiteral("keyboardReference"));
}

bool referenceOpen(QQuickWindow* window) {
    const QObject* sheet = reference(window);
    return sheet && sheet->property("opened").toBool();
}

// One shown row: its two texts, and what assistive technology reads.
struct ShownRow {
    QString keys, action, spoken;
};

QList<ShownRow> shownRows(QQuickWindow* window) {
    QList<ShownRow> rows;
    QObject* sheet = reference(window);
    auto* content = sheet ? sheet->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!content) return rows;
    for (QQuickItem* item : allItems(content)) {
        if (item->objectName() != "referenceRow") continue;
        ShownRow row;
        for (QQuickItem* text : textItems(item)) {
            if (text->objectName() == "referenceKeys") row.keys = text->property("text").toString();
            if (text->objectName() == "referenceAction") row.action = text->property("text").toString();
        }
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
        row.spoken = iface ? iface->text(QAccessible::Name) : QString();
        rows.append(row);
    }
    return rows;
}

// Every chord the program answers, found by trying each printable and
// special key under every combination of Ctrl, Shift, Alt and Meta, and
// named as the documents name chords. Example: Ctrl + Key_V -> "Ctrl+V".
std::map<QString, DesktopShortcut> answeredChords() {
    QList<int> keys;
    for (int key = Qt::Key_Space; key <= Qt::Key_AsciiTilde; ++key) keys.append(key);
    for (int key = Qt::Key_Escape; key <= Qt::Key_Escape + 0xff; ++key) keys.append(key);
    std::map<QString, DesktopShortcut> found;
    for (int m = 0; m < 16; ++m) {
        const Qt::KeyboardModifiers mods =
            (m & 1 ? Qt::ControlModifier : Qt::NoModifier) | (m & 2 ? Qt::ShiftModifier : Qt::NoModifier) |
            (m & 4 ? Qt::AltModifier : Qt::NoModifier) | (m & 8 ? Qt::MetaModifier : Qt::NoModifier);
        for (const int key : keys) {
            const DesktopShortcut chord = desktopShortcut(QKeyEvent(QEvent::KeyPress, key, mods));
            if (chord == DesktopShortcut::None) continue;
            QString name;
            if (mods & Qt::ControlModifier) name += "Ctrl+";
            if (mods & Qt::ShiftModifier) name += "Shift+";
            if (mods & Qt::AltModifier) name += "Alt+";
            if (mods & Qt::MetaModifier) name += "Meta+";
            name += key == Qt::Key_Insert ? QStringLiteral("Insert")
                                          : QKeySequence(key).toString(QKeySequence::PortableText);
            found[name] = chord;
        }
    }
    return found;
}

// Whether the process has mapped a library of Qt Quick Controls.
bool controlsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("QuickControls2");
}

}  // namespace

class KeyboardReferenceTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void loadsOnlyWhenOpened();
    void f1OpensAndF1Closes();
    void clickOutsideCloses();
    void rowsAreTheKeyTableAndTheChords();
    void keysActWhileOpen();

  private:
    void openWithF1();
    std::unique_ptr<TavloWindow> _w;
};

void KeyboardReferenceTest::init() {
    _w = std::make_unique<TavloWindow>();
    QVERIFY(_w->ready());
}

void KeyboardReferenceTest::cleanup() {
    _w.reset();
}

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
    QVERIFY(_w->screen()->keyboardReference());
    QTest::keyClick(window, Qt::Key_F1);
    QTRY_VERIFY_WITH_TIMEOUT(!reference(window), kWaitMs);  // closed and unloaded
    QVERIFY(!_w->screen()->keyboardReference());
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

// The rows in order: a row per label a key of the keyboard gives (keypad
// order), then the chords, then the focus keys; the chord rows name every
// chord the program answers exactly once, each row's chords doing one thing.
void KeyboardReferenceTest::rowsAreTheKeyTableAndTheChords() {
    openWithF1();
    const QList<ShownRow> rows = shownRows(_w->window());
    QVERIFY(!rows.isEmpty());
    for (const ShownRow& row : rows) {
        QVERIFY2(!row.keys.isEmpty() && !row.action.isEmpty(), qPrintable(row.keys + " | " + row.action));
        QCOMPARE(row.spoken, row.keys + ": " + row.action);
    }
    qsizetype i = 0;
    for (const std::string_view label : kAllLabels) {
        const std::string keys = keyHint(label);
        if (keys == "no key") continue;
        QVERIFY2(i < rows.size(), "too few rows");
        QCOMPARE(rows[i].keys, QString::fromStdString(keys));
        QVERIFY2(rows[i].action.startsWith(qs(label)), qPrintable(rows[i].action));
        ++i;
    }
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
    QCOMPARE(rows.size() - i, 3);
    QCOMPARE(rows[i].keys, QStringLiteral("Tab, Shift+Tab"));
    QCOMPARE(rows[i + 1].keys, QStringLiteral("\u2190, \u2192, \u2191, \u2193"));
    QCOMPARE(rows[i + 2].keys, QStringLiteral("Space"));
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

QTEST_MAIN(KeyboardReferenceTest)
#include "keyboard_reference_test.moc"

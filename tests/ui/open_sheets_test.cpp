// The two modal sheets, the settings and the keyboard reference, as a user
// meets them together with the calculator: one sheet at a time (the one
// asked for replaces the open one and takes the focus), Esc over the
// reference, the chords acting behind either sheet, the reference scrolling
// in the smallest window, and the store's late answer while the settings
// sheet is open.
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "tests/ui/painted_rows.h"
#include "tests/ui/sheet_test_support.h"
#include "tests/ui/theme_frames.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr int kWaitMs = 10000;

enum class Sheet { Settings, Reference };

QObject* referenceSheet(QQuickWindow* window) {
    return window->findChild<QObject*>(QStringLiteral("keyboardReference"));
}

QObject* sheetObject(QQuickWindow* window, Sheet sheet) {
    return sheet == Sheet::Settings ? settingsSheet(window) : referenceSheet(window);
}

bool isOpen(QQuickWindow* window, Sheet sheet) {
    const QObject* drawer = sheetObject(window, sheet);
    return drawer && drawer->property("opened").toBool();
}

// Opens `sheet` from the keyboard (Ctrl+, or F1) and waits until it is open.
bool openWithKeys(QQuickWindow* window, Sheet sheet) {
    if (sheet == Sheet::Settings) {
        QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    } else {
        QTest::keyClick(window, Qt::Key_F1);
    }
    return QTest::qWaitFor([&] { return isOpen(window, sheet); }, kWaitMs);
}

// Whether the item with the keyboard focus lies on `sheet`.
bool focusOn(QQuickWindow* window, Sheet sheet) {
    const QObject* drawer = sheetObject(window, sheet);
    auto* content = drawer ? drawer->property("contentItem").value<QQuickItem*>() : nullptr;
    for (QQuickItem* item = window->activeFocusItem(); content && item; item = item->parentItem()) {
        if (item == content) return true;
    }
    return false;
}

// Types `text` key by key into the window, through the key filter.
void typeText(QQuickWindow* window, const QString& text) {
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// The rows of the open reference, top to bottom.
QList<QQuickItem*> referenceRows(QQuickWindow* window) {
    QList<QQuickItem*> rows;
    QObject* drawer = referenceSheet(window);
    auto* content = drawer ? drawer->property("contentItem").value<QQuickItem*>() : nullptr;
    for (QQuickItem* item : allItems(content)) {
        if (item->objectName() == "referenceRow") rows.append(item);
    }
    return rows;
}

// The part of the window the open reference shows: its background, within
// the window.
QRectF referenceArea(QQuickWindow* window) {
    QObject* drawer = referenceSheet(window);
    auto* back = drawer ? drawer->property("background").value<QQuickItem*>() : nullptr;
    return back ? sceneRect(back) & QRectF(QPointF(0, 0), QSizeF(window->size())) : QRectF();
}

}  // namespace

Q_DECLARE_METATYPE(Sheet)

class OpenSheetsTest : public QObject {
    Q_OBJECT

  public:
    static void initMain() { useOwnFolders(); }

  private slots:
    void oneSheetAtATime_data();
    void oneSheetAtATime();
    void escapeOverTheReferenceIsClr();
    void chordsActBehindEitherSheet_data();
    void chordsActBehindEitherSheet();
    void referenceScrollsInTheSmallestWindow();
    void lateStoreAnswerReachesTheOpenSheet();
};

void OpenSheetsTest::oneSheetAtATime_data() {
    QTest::addColumn<Sheet>("first");
    QTest::addColumn<Sheet>("then");
    QTest::addColumn<bool>("fromStack");  // Tab to the stack display first
    QTest::newRow("f1_over_the_settings") << Sheet::Settings << Sheet::Reference << false;
    QTest::newRow("ctrl_comma_over_the_reference") << Sheet::Reference << Sheet::Settings << false;
    QTest::newRow("f1_over_the_settings_from_the_stack")
        << Sheet::Settings << Sheet::Reference << true;
    QTest::newRow("ctrl_comma_over_the_reference_from_the_stack")
        << Sheet::Reference << Sheet::Settings << true;
}

// Asking for the other sheet while one is open closes the open one and opens
// the other, which then holds the keyboard focus; the first is gone for good.
// When the second closes too, the focus is back where it was before both.
void OpenSheetsTest::oneSheetAtATime() {
    QFETCH(Sheet, first);
    QFETCH(Sheet, then);
    QFETCH(bool, fromStack);
    TavloWindow w;
    QVERIFY(w.ready());
    QQuickWindow* window = w.window();
    if (fromStack) QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem* focusBefore = window->activeFocusItem();
    QVERIFY(openWithKeys(window, first));
    QVERIFY(openWithKeys(window, then));
    QTRY_VERIFY_WITH_TIMEOUT(!sheetObject(window, first), kWaitMs);  // closed and unloaded
    QVERIFY(isOpen(window, then));
    QVERIFY2(focusOn(window, then), qPrintable(QStringLiteral("the focus is on %1")
                                                   .arg(window->activeFocusItem()
                                                            ? window->activeFocusItem()->metaObject()->className()
                                                            : "nothing")));
    if (!fromStack) return;
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, 20));  // outside
    QTRY_VERIFY_WITH_TIMEOUT(!sheetObject(window, then), kWaitMs);
    QCOMPARE(window->activeFocusItem(), focusBefore);
}

// Esc is CLR behind the open reference as everywhere: it cancels the typed
// number and leaves the reference open, not even starting to close.
void OpenSheetsTest::escapeOverTheReferenceIsClr() {
    TavloWindow w;
    QVERIFY(w.ready());
    QQuickWindow* window = w.window();
    typeText(window, "5");
    QTest::keyClick(window, Qt::Key_Return);
    typeText(window, "7");
    QVERIFY(openWithKeys(window, Sheet::Reference));
    QSignalSpy closing(referenceSheet(window), SIGNAL(aboutToHide()));
    QVERIFY(closing.isValid());
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(w.bottomValue(), QStringLiteral("5"));
    QCOMPARE(closing.size(), 0);
    QVERIFY(isOpen(window, Sheet::Reference));
}

void OpenSheetsTest::chordsActBehindEitherSheet_data() {
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("bottomLine");  // what level 1's line shows after
    QTest::addColumn<QString>("clipboard");   // what the clipboard holds after
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    for (const Sheet sheet : {Sheet::Settings, Sheet::Reference}) {
        const QString name = sheet == Sheet::Settings ? "settings_" : "reference_";
        QTest::newRow(qPrintable(name + "ctrl_v_pastes"))
            << sheet << int(Qt::Key_V) << ctrl << "2.5" << "2.5";  // typed, as by hand
        QTest::newRow(qPrintable(name + "ctrl_c_copies_as_shown"))
            << sheet << int(Qt::Key_C) << ctrl << "3.14" << "3.14";
        QTest::newRow(qPrintable(name + "ctrl_shift_c_copies_exactly"))
            << sheet << int(Qt::Key_C) << ctrlShift << "3.14" << "3.14159";
        QTest::newRow(qPrintable(name + "ctrl_z_undoes"))
            << sheet << int(Qt::Key_Z) << ctrl << "1.00" << "2.5";
    }
}

// With two decimals shown and 1 and 3.14159 on the stack, each chord acts on
// the calculator behind the open sheet, which stays open.
void OpenSheetsTest::chordsActBehindEitherSheet() {
    QFETCH(Sheet, sheet);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, bottomLine);
    QFETCH(QString, clipboard);
    TavloWindow w({{"decimalPlaces", 2}});
    QVERIFY(w.ready());
    QQuickWindow* window = w.window();
    for (const QString& number : {QStringLiteral("1"), QStringLiteral("3.14159")}) {
        typeText(window, number);
        QTest::keyClick(window, Qt::Key_Return);
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("2.5"));
    QVERIFY(openWithKeys(window, sheet));
    QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QTRY_COMPARE(paintedValue(stackRowItems(window).value(3)), bottomLine);
    QVERIFY(isOpen(window, sheet));
}

// In the smallest window (300 x 560) the reference is taller than the part
// of the window it may cover: it stays below the stack display, its first
// row shows, its last does not, and dragging its content up brings the last
// row into view.
void OpenSheetsTest::referenceScrollsInTheSmallestWindow() {
    TavloWindow w;
    QVERIFY(w.ready());
    QQuickWindow* window = w.window();
    window->resize(300, 560);
    QTRY_COMPARE(window->contentItem()->height(), 560.0);
    QVERIFY(openWithKeys(window, Sheet::Reference));
    const QList<QQuickItem*> rows = referenceRows(window);
    QVERIFY(rows.size() > 2);
    const QRectF shown = referenceArea(window);
    const QString where = QStringLiteral("the reference shows %1,%2 %3x%4")
                              .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height());
    QVERIFY2(shown.top() >= sceneRect(stackRowItems(window).last()).bottom(), qPrintable(where));
    QVERIFY2(shown.contains(sceneRect(rows.first())), qPrintable(where));
    QVERIFY2(!shown.contains(sceneRect(rows.last())), qPrintable("the last row shows at once; " + where));

    QObject* drawer = referenceSheet(window);
    auto* flick = drawer->property("contentItem").value<QQuickItem*>();
    QVERIFY(flick);
    // Drags of most of the sheet's height, each from near its bottom, until
    // the content comes to rest with its last row in view (or it no longer
    // moves).
    const QPoint from(qRound(shown.center().x()), qRound(shown.bottom()) - 10);
    for (int drag = 0; drag < 20 && !shown.contains(sceneRect(rows.last())); ++drag) {
        const qreal before = sceneRect(rows.last()).top();
        dragInSteps(window, from, QPoint(0, -int(shown.height()) + 30));
        QTRY_VERIFY(!flick->property("moving").toBool());
        if (sceneRect(rows.last()).top() == before) break;
    }
    QVERIFY2(shown.contains(sceneRect(rows.last())), qPrintable("the last row never showed; " + where));
    QVERIFY(isOpen(window, Sheet::Reference));
}

// The store answers only after the settings sheet has opened: the sheet then
// shows the stored settings, except one the user changed on it meanwhile,
// which keeps the user's value, in force and in the file.
void OpenSheetsTest::lateStoreAnswerReachesTheOpenSheet() {
    std::optional<HeldStore> held;
    TavloWindow w(WindowStart{
        .prefs = {{"decimalPlaces", 2}, {"themeMode", "light"}, {"undoLimit", 5}},
        .storeWaitMs = 0,  // the store is held: any bound passes
        .beforeStart = [&held](tavlo::PreferencesProvider& p) { held.emplace(p); },
        .waitForStore = false});
    QVERIFY(w.ready());
    w.press(kPush1234_5);
    QVERIFY(openWithKeys(w.window(), Sheet::Settings));
    QCOMPARE(selectedSegments(w), (QStringList{"Auto", "Dark", "10"}));
    SHEET_FIND(twenty, segment(w, "20"));
    click(w, twenty);  // the user's choice, made before the answer
    QCOMPARE(selectedSegments(w), (QStringList{"Auto", "Dark", "20"}));

    held->open();
    QVERIFY(w.waitForStore());
    QTRY_COMPARE(selectedSegments(w), (QStringList{"2", "Light", "20"}));
    QCOMPARE(w.bottomValue(), QStringLiteral("1234.50"));
    QVERIFY(settingsSheetOpen(w.window()));
    QCOMPARE(w.storedPrefs().value("undoLimit").toInteger(), 20);
    // In force: six pushes are all undone (the stored limit, 5, keeps five).
    for (int i = 0; i < 6; ++i) w.press({"1", "ENTER"});
    for (int i = 0; i < 6; ++i) w.press({"UNDO"});
    QCOMPARE(w.bottomValue(), QStringLiteral("1234.50"));
}

QTEST_MAIN(OpenSheetsTest)
#include "open_sheets_test.moc"

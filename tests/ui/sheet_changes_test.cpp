// What the settings sheet's controls change: each applies at once behind the
// open sheet and is stored, in the order copy, callback, owner; quick
// toggles; a reopened sheet shows the changed values; opening and closing
// alone writes nothing.
#include <QFile>
#include <QJsonValue>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/sheet_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

const char* const kModeNames[] = {"dark", "light", "system"};

// The sheet's copy of the setting stored under `key`, as it would be stored.
QJsonValue copyValue(const SettingsSheetState* c, const QString& key) {
    return storedForm(c->value(settingRow(key)));
}

// The value in force: the settings model's, which the screen and the theme
// follow.
QJsonValue ownerValue(const TavloWindow& w, const QString& key) {
    const tavlo::ScreenSettings s = w.settings()->screenSettings();
    if (key == "decimalPlaces") return qint64(s._decimalPlaces);
    if (key == "thousandsSep") return s._thousandsSep;
    if (key == "hapticEnabled") return s._hapticEnabled;
    if (key == "undoLimit") return qint64(s._undoLimit);
    return kModeNames[int(w.settings()->themeMode())];
}

QString text(const QJsonValue& v) {
    if (v.isBool()) return v.toBool() ? "true" : "false";
    if (v.isDouble()) return QString::number(v.toInteger());
    return v.toString();
}

// Records, in order, each change of the sheet's copies ("copy <value of
// key>") and each change the settings apply ("<key> <value in force>").
void recordSheet(const TavloWindow& w, SettingsSheetState* c, const QString& key,
                 QObject* context, QStringList* log) {
    QObject::connect(c, &SettingsSheetState::changed, context,
                     [=] { log->append("copy " + text(copyValue(c, key))); });
    const auto applied = [=, &w] { log->append(key + " " + text(ownerValue(w, key))); };
    const bool mode = key == "themeMode";
    if (mode) QObject::connect(w.settings(), &SettingsModel::themeModeChanged, context, applied);
    if (!mode) QObject::connect(w.settings(), &SettingsModel::screenSettingsChanged, context, applied);
}

// Light mode chosen behind the open sheet: the window turns light and stays
// dimmed; the sheet keeps its own background.
void checkLightBehindSheet(const TavloWindow& w) {
    QVERIFY(waitForBackground(w.window(), kLightWindow));
    QTRY_VERIFY2(dimmedOver(grab(w.window()).pixel(1, 194), kLightWindow),
                 qPrintable(pixelHex(w.window(), {1, 194})));
    SHEET_FIND(back, background(w));
    const QRectF sheet = sceneRect(back);
    QCOMPARE(pixelHex(w.window(), {qRound(sheet.left()) + 5, qRound(sheet.bottom()) - 5}),
             hex(kSheetBackground));
}

}  // namespace

class SheetChangesTest : public QObject {
    Q_OBJECT

  public:
    static void initMain() { useOwnFolders(); }

  private slots:
    void tappingTwoSelectsOnlyTwo();
    void controlAppliesAtOnceAndIsStored_data();
    void controlAppliesAtOnceAndIsStored();
    void hapticOffAndOnQuickly();
    void reopeningShowsChangedValues();
    void openAndCloseWritesNothing_data();
    void openAndCloseWritesNothing();
};

// From 3 stored decimals (no segment selected), a click on "2" selects "2"
// alone and the stack shows two decimals while the sheet is open.
void SheetChangesTest::tappingTwoSelectsOnlyTwo() {
    TavloWindow w({{"decimalPlaces", 3}});
    QVERIFY(w.ready());
    w.press(kPush1234_5);
    QCOMPARE(w.bottomValue(), QStringLiteral("1234.500"));
    QVERIFY(openByLongPress(w));
    SHEET_FIND(two, segment(w, "2"));
    click(w, two);
    QCOMPARE(selectedSegments(w), (QStringList{"2", "Dark", "10"}));
    QCOMPARE(w.bottomValue(), QStringLiteral("1234.50"));
    QVERIFY(settingsSheetOpen(w.window()));
    QCOMPARE(w.storedPrefs(), (QJsonObject{{"decimalPlaces", 2}}));
}

void SheetChangesTest::controlAppliesAtOnceAndIsStored_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimals_4_reformat_stack") << "4"
                                               << "decimalPlaces" << QJsonValue(4) << "1234.5000";
    QTest::newRow("decimals_0_round") << "0"
                                      << "decimalPlaces" << QJsonValue(0) << "1235";
    QTest::newRow("auto_again_stored_again") << "Auto"
                                             << "decimalPlaces" << QJsonValue(-1) << "1234.5";
    QTest::newRow("separator_on") << "Thousands Separator"
                                  << "thousandsSep" << QJsonValue(true) << "1,234.5";
    QTest::newRow("haptics_off") << "Haptic Touch"
                                 << "hapticEnabled" << QJsonValue(false) << "1234.5";
    QTest::newRow("light_mode") << "Light"
                                << "themeMode" << QJsonValue("light") << "1234.5";
    QTest::newRow("system_mode") << "System"
                                 << "themeMode" << QJsonValue("system") << "1234.5";
    QTest::newRow("dark_again_stored_again") << "Dark"
                                             << "themeMode" << QJsonValue("dark") << "1234.5";
    QTest::newRow("undo_limit_20") << "20"
                                   << "undoLimit" << QJsonValue(20) << "1234.5";
    QTest::newRow("undo_limit_infinity")
        << kUndoLabels[0] << "undoLimit" << QJsonValue(0) << "1234.5";
}

// A click on a control sets the sheet's copy, then calls its callback once
// with the value; the owner applies it at once behind the open sheet (the
// copy already holds it then) and the file gets it.
void SheetChangesTest::controlAppliesAtOnceAndIsStored() {
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, shown);
    TavloWindow w;
    QVERIFY(w.ready());
    w.press(kPush1234_5);
    QVERIFY(openByLongPress(w));
    SettingsSheetState* copies = copiesOf(w);
    QVERIFY2(copies, qPrintable(notFound()));
    const bool changes = ownerValue(w, key) != value;

    QObject context;
    QStringList log;
    recordSheet(w, copies, key, &context, &log);
    QList<QJsonValue> copyWhenApplied;
    const auto applied = [&] { copyWhenApplied.append(copyValue(copies, key)); };
    connect(w.settings(), &SettingsModel::screenSettingsChanged, &context, applied);
    connect(w.settings(), &SettingsModel::themeModeChanged, &context, applied);

    SHEET_FIND(item, controlNamed(w, control));
    click(w, item);
    QCOMPARE(log, (QStringList{"copy " + text(value), key + " " + text(value)}));
    QCOMPARE(ownerValue(w, key), value);
    QVERIFY(!changes || !copyWhenApplied.isEmpty());
    for (const QJsonValue& v : copyWhenApplied) QCOMPARE(v, value);

    // In force behind the sheet, which stays open.
    QVERIFY(settingsSheetOpen(w.window()));
    QCOMPARE(w.bottomValue(), shown);
    if (key == "themeMode" && value == QJsonValue("light")) {
        checkLightBehindSheet(w);
        if (QTest::currentTestFailed()) return;
    }
    QCOMPARE(w.storedPrefs(), (QJsonObject{{key, value}}));
}

// Off and on again in quick succession: two callbacks in that order, and the
// file ends with the last one.
void SheetChangesTest::hapticOffAndOnQuickly() {
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    SettingsSheetState* copies = copiesOf(w);
    QVERIFY2(copies, qPrintable(notFound()));
    QList<bool> calls;
    connect(w.settings(), &SettingsModel::screenSettingsChanged, copies,
            [&] { calls.append(w.settings()->screenSettings()._hapticEnabled); });
    SHEET_FIND(toggle, switchOf(w, "Haptic Touch"));
    click(w, toggle);
    click(w, toggle);
    QCOMPARE(calls, (QList<bool>{false, true}));
    QVERIFY(w.settings()->screenSettings()._hapticEnabled);
    QVERIFY(toggle->property("checked").toBool());
    QCOMPARE(w.storedPrefs(), (QJsonObject{{"hapticEnabled", true}}));
}

// Closed after changes and opened again: a new sheet whose fresh copies show
// the changed values.
void SheetChangesTest::reopeningShowsChangedValues() {
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    for (const QString& name : {QStringLiteral("4"), QStringLiteral("Light"), kUndoLabels[0],
                                QStringLiteral("Thousands Separator")}) {
        QQuickItem* control = controlNamed(w, name);
        QVERIFY2(control, qPrintable(notFound()));
        click(w, control);
    }
    SHEET_FIND(close, closeButton(w));
    click(w, close);
    QTRY_VERIFY(sheetGone(w));
    QVERIFY(openByLongPress(w));
    const SettingsSheetState* copies = copiesOf(w);
    QVERIFY2(copies, qPrintable(notFound()));
    QCOMPARE(copyValue(copies, "decimalPlaces"), QJsonValue(4));
    QCOMPARE(copyValue(copies, "themeMode"), QJsonValue("light"));
    QCOMPARE(copyValue(copies, "undoLimit"), QJsonValue(0));
    QCOMPARE(copyValue(copies, "thousandsSep"), QJsonValue(true));
    QCOMPARE(selectedSegments(w), (QStringList{"4", "Light", kUndoLabels[0]}));
    QVERIFY(switchChecked(w, "Thousands Separator"));
    QVERIFY(switchChecked(w, "Haptic Touch"));
}

void SheetChangesTest::openAndCloseWritesNothing_data() {
    QTest::addColumn<QJsonObject>("prefs");
    QTest::newRow("no_file_stays_absent") << QJsonObject{};
    QTest::newRow("stored_file_unchanged")
        << QJsonObject{{"decimalPlaces", 2}, {"themeMode", "light"}, {"undoLimit", 0}};
}

// Opened and closed without a change, the sheet leaves the preferences file
// as it was, absent or byte for byte.
void SheetChangesTest::openAndCloseWritesNothing() {
    QFETCH(QJsonObject, prefs);
    TavloWindow w(prefs);
    QVERIFY(w.ready());
    const auto fileBytes = [&w] {
        QFile file(w.prefsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
    };
    const QByteArray before = fileBytes();
    QCOMPARE(before == "<absent>", prefs.isEmpty());
    QVERIFY(openByLongPress(w));
    SHEET_FIND(close, closeButton(w));
    click(w, close);
    QTRY_VERIFY(!settingsSheetOpen(w.window()));
    w.waitForStore();
    w.provider().waitForPendingWrites();
    QCOMPARE(fileBytes(), before);
}

QTEST_MAIN(SheetChangesTest)
#include "sheet_changes_test.moc"

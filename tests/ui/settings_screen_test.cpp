// Settings through the screen and the root: what a stored preferences file
// does to the window once the store answers, and what a change does at once
// and then writes into the file.
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <limits>

#include "settings/settings.h"
#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

const QStringList kPush1234_5{"1", "2", "3", "4", ".", "5", "ENTER"};

// The five settings in force, as the settings model holds them for the
// screen (the four it applies) and the root (the display mode).
QJsonObject settingsInForce(const TavloStart& start) {
    const tavlo::ScreenSettings s = start.settings.screenSettings();
    return {{"decimalPlaces", qint64(s._decimalPlaces)},
            {"thousandsSep", s._thousandsSep},
            {"hapticEnabled", s._hapticEnabled},
            {"undoLimit", qint64(s._undoLimit)},
            {"themeMode", tavlo::displayModeText(start.settings.themeMode()).toString()}};
}

// Waits until the provider has answered every request made so far.
bool waitForAnswers(tavlo::PreferencesProvider& provider) {
    bool answered = false;
    QObject context;
    provider.requestInstance(
        &context, [&answered](tavlo::PreferencesStore&) { answered = true; },
        [&answered] { answered = true; });
    return QTest::qWaitFor([&answered] { return answered; });
}

}  // namespace

class SettingsScreenTest : public QObject {
    Q_OBJECT

  private slots:
    void storedSettingsFormatValues_data();
    void storedSettingsFormatValues();
    void outOfRangeDecimalsStillShow_data();
    void outOfRangeDecimalsStillShow();
    void decimalPlacesReformatAtOnceAndAreStored_data();
    void decimalPlacesReformatAtOnceAndAreStored();
    void screenSettingsAreStored_data();
    void screenSettingsAreStored();
    void hapticsOffTakesEffectOnNextTap();
    void storedLightModeMakesRootLight();
    void freshStartIsDark();
    void chosenModeIsStoredAgainWhenUnchanged();
    void openingAndClosingSheetChangesNothing();
    void userChangeWinsOverLateLoad_data();
    void userChangeWinsOverLateLoad();
};

// What a stored file does to the values shown once the store has answered.
// A value of the wrong type ends the load at its key; nothing is range-checked.
void SettingsScreenTest::storedSettingsFormatValues_data() {
    QTest::addColumn<QJsonObject>("prefs");
    QTest::addColumn<qint64>("decimals");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<QString>("shown");

    QTest::newRow("three_decimals_with_separator")
        << QJsonObject{{"decimalPlaces", 3}, {"thousandsSep", true}} << qint64(3) << true
        << "1,234.500";
    QTest::newRow("nothing_stored_defaults") << QJsonObject{} << qint64(-1) << false << "1234.5";
    QTest::newRow("separator_only")
        << QJsonObject{{"thousandsSep", true}} << qint64(-1) << true << "1,234.5";
    QTest::newRow("wrong_type_ends_load_at_its_key")
        << QJsonObject{{"decimalPlaces", "three"}, {"thousandsSep", true}} << qint64(-1) << false
        << "1234.5";
    QTest::newRow("wrong_type_after_loaded_key")
        << QJsonObject{{"decimalPlaces", 2}, {"thousandsSep", "yes"}} << qint64(2) << false
        << "1234.50";
    QTest::newRow("other_negative_is_automatic")
        << QJsonObject{{"decimalPlaces", -7}} << qint64(-7) << false << "1234.5";
}

void SettingsScreenTest::storedSettingsFormatValues() {
    QFETCH(QJsonObject, prefs);
    QFETCH(qint64, decimals);
    QFETCH(bool, separator);
    QFETCH(QString, shown);
    TavloWindow w(prefs);
    QVERIFY(w.ready());
    QCOMPARE(w.settings()->screenSettings()._decimalPlaces, decimals);
    QCOMPARE(w.settings()->screenSettings()._thousandsSep, separator);
    w.press(kPush1234_5);
    QCOMPARE(w.bottomValue(), shown);
}

// Decimal places beyond the offered ones are not validated when loaded: the
// window still shows the value on its line and nothing breaks.
void SettingsScreenTest::outOfRangeDecimalsStillShow_data() {
    QTest::addColumn<qint64>("decimals");
    QTest::newRow("twenty_five") << qint64(25);
    QTest::newRow("ten_thousand") << qint64(10000);
    QTest::newRow("largest_integer") << std::numeric_limits<qint64>::max();
}

void SettingsScreenTest::outOfRangeDecimalsStillShow() {
    QFETCH(qint64, decimals);
    TavloWindow w({{"decimalPlaces", decimals}});
    QVERIFY(w.ready());
    QCOMPARE(w.settings()->screenSettings()._decimalPlaces, decimals);
    w.press(kPush1234_5);
    QVERIFY2(w.bottomValue().startsWith(QStringLiteral("1234.5")), qPrintable(w.bottomValue()));
    QCOMPARE(sceneRect(stackRowItems(w.window()).value(3)).height(), 48.0);
}

void SettingsScreenTest::decimalPlacesReformatAtOnceAndAreStored_data() {
    QTest::addColumn<qint64>("decimals");
    QTest::addColumn<QString>("shown");
    QTest::newRow("four_decimals") << qint64(4) << "1,234.5000";
    QTest::newRow("eight_decimals") << qint64(8) << "1,234.50000000";
    QTest::newRow("two_decimals") << qint64(2) << "1,234.50";
    QTest::newRow("no_decimals_tie_rounds_up") << qint64(0) << "1,235";
    QTest::newRow("automatic") << qint64(-1) << "1,234.5";
}

// The stack behind is reformatted within the call, before any event runs;
// the file holds the new value afterwards and keeps the other settings.
void SettingsScreenTest::decimalPlacesReformatAtOnceAndAreStored() {
    QFETCH(qint64, decimals);
    QFETCH(QString, shown);
    TavloWindow w({{"decimalPlaces", 3}, {"thousandsSep", true}});
    QVERIFY(w.ready());
    w.press(kPush1234_5);
    QCOMPARE(w.bottomValue(), QStringLiteral("1,234.500"));

    w.settings()->set(tavlo::kDecimalPlacesSetting, decimals);
    QCOMPARE(w.bottomValue(), shown);
    QCOMPARE(w.settings()->screenSettings()._decimalPlaces, decimals);

    const QJsonObject stored = w.storedPrefs();
    QCOMPARE(stored.value("decimalPlaces").toInteger(-99), decimals);
    QCOMPARE(stored.value("thousandsSep").toBool(false), true);
}

void SettingsScreenTest::screenSettingsAreStored_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("separator_on") << "thousandsSep" << QJsonValue(true);
    QTest::newRow("haptics_off") << "hapticEnabled" << QJsonValue(false);
    QTest::newRow("undo_limit_20") << "undoLimit" << QJsonValue(20);
    QTest::newRow("undo_limit_zero") << "undoLimit" << QJsonValue(0);
    QTest::newRow("decimals_8") << "decimalPlaces" << QJsonValue(8);
}

void SettingsScreenTest::screenSettingsAreStored() {
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    TavloWindow w;
    QVERIFY(w.ready());
    SettingsModel* s = w.settings();
    changeSetting(*s, key, value);
    // In force at once...
    const tavlo::ScreenSettings c = s->screenSettings();
    const QJsonObject inForce{{"thousandsSep", c._thousandsSep},
                              {"hapticEnabled", c._hapticEnabled},
                              {"undoLimit", qint64(c._undoLimit)},
                              {"decimalPlaces", qint64(c._decimalPlaces)}};
    QCOMPARE(inForce.value(key), value);
    // ...and stored, with its stored type, as the only key written.
    const QJsonObject stored = w.storedPrefs();
    QCOMPARE(stored.value(key), value);
    QCOMPARE(stored.keys(), QStringList{key});
}

// Switched off, the next tap requests no impact.
void SettingsScreenTest::hapticsOffTakesEffectOnNextTap() {
    class CountingHaptics : public Haptics {
      public:
        void lightImpact() override { ++count; }
        int count = 0;
    } haptics;
    TavloWindow w(WindowStart{.haptics = &haptics});
    QVERIFY(w.ready());
    w.screen()->buttonGrid()->tap(keyIndex("1"));
    QCOMPARE(haptics.count, 1);
    w.settings()->set(tavlo::kHapticEnabledSetting, false);
    w.screen()->buttonGrid()->tap(keyIndex("2"));
    QCOMPARE(haptics.count, 1);
    QCOMPARE(describe(w.window()), QStringLiteral("stack  | input 12 | "));
}

// A stored "light" makes the root light after loading: its mode, the
// window's background and the keypad's colours.
void SettingsScreenTest::storedLightModeMakesRootLight() {
    TavloWindow w({{"themeMode", "light"}});
    QVERIFY(w.ready());
    QCOMPARE(w.settings()->themeMode(), tavlo::DisplayMode::Light);
    QVERIFY(!w.app()->theme()->dark());
    QVERIFY(waitForBackground(w.window(), kLightWindow));
    QTRY_COMPARE(pixelHex(w.window(), {1, 194}), hex(kLightWindow));
    QCOMPARE(hex(keyOf(keyItem(w.window(), "7"))->background()), hex(0xFFE8E8E8));
}

void SettingsScreenTest::freshStartIsDark() {
    TavloWindow w;
    QVERIFY(w.ready());
    QCOMPARE(w.settings()->themeMode(), tavlo::DisplayMode::Dark);
    QVERIFY(w.app()->theme()->dark());
    QTRY_COMPARE(pixelHex(w.window(), {1, 194}), hex(kDarkWindow));
}

// Choosing the mode in force changes nothing on screen but writes it again:
// with the file removed in between, it comes back holding that mode.
void SettingsScreenTest::chosenModeIsStoredAgainWhenUnchanged() {
    TavloWindow w;
    QVERIFY(w.ready());
    w.settings()->set(tavlo::kThemeModeSetting, tavlo::DisplayMode::Light);
    QCOMPARE(w.storedPrefs().value("themeMode").toString(), QStringLiteral("light"));
    QVERIFY(QFile::remove(w.prefsPath()));
    w.settings()->set(tavlo::kThemeModeSetting, tavlo::DisplayMode::Light);
    QVERIFY(!w.app()->theme()->dark());
    QCOMPARE(w.storedPrefs().value("themeMode").toString(), QStringLiteral("light"));
}

// Opening the settings sheet and closing it without a change leaves the
// calculator and the settings as they were and writes nothing.
void SettingsScreenTest::openingAndClosingSheetChangesNothing() {
    TavloWindow w;
    QVERIFY(w.ready());
    w.press({"1", "2", "ENTER", "3"});
    const QString before = describe(w.window());
    const tavlo::ScreenSettings settingsBefore = w.settings()->screenSettings();
    w.screen()->buttonGrid()->longPress(keyIndex("AC"));
    QTRY_VERIFY(settingsSheetOpen(w.window()));
    QVERIFY(QMetaObject::invokeMethod(settingsSheet(w.window()), "close"));
    QTRY_VERIFY(!settingsSheetOpen(w.window()));
    QCOMPARE(describe(w.window()), before);
    QVERIFY(w.settings()->screenSettings() == settingsBefore);
    QCOMPARE(w.settings()->themeMode(), tavlo::DisplayMode::Dark);
    w.waitForStore();
    w.provider().waitForPendingWrites();
    QVERIFY2(!QFile::exists(w.prefsPath()), "the preferences file was written");
}

// The store's first answer comes after start-up stopped waiting for it, and
// the user has changed one setting in the meantime: the change stays in force
// and in the file; the answer fills only the other settings, in the load
// order and ending at a value of the wrong type.
void SettingsScreenTest::userChangeWinsOverLateLoad_data() {
    QTest::addColumn<QJsonObject>("prefs");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QJsonObject>("inForce");

    const QJsonObject stored{{"decimalPlaces", 4},
                             {"thousandsSep", true},
                             {"hapticEnabled", false},
                             {"undoLimit", 5},
                             {"themeMode", "light"}};
    const auto with = [](QJsonObject values, const QString& key, const QJsonValue& value) {
        values.insert(key, value);
        return values;
    };
    QTest::newRow("decimals") << stored << "decimalPlaces" << QJsonValue(2)
                              << with(stored, "decimalPlaces", 2);
    QTest::newRow("separator") << stored << "thousandsSep" << QJsonValue(false)
                               << with(stored, "thousandsSep", false);
    QTest::newRow("haptics") << stored << "hapticEnabled" << QJsonValue(true)
                             << with(stored, "hapticEnabled", true);
    QTest::newRow("undo_limit") << stored << "undoLimit" << QJsonValue(20)
                                << with(stored, "undoLimit", 20);
    QTest::newRow("display_mode_does_not_jump_back")
        << stored << "themeMode" << QJsonValue("dark") << with(stored, "themeMode", "dark");

    const QJsonObject defaults{{"decimalPlaces", -1},
                               {"thousandsSep", false},
                               {"hapticEnabled", true},
                               {"undoLimit", 10},
                               {"themeMode", "dark"}};
    QTest::newRow("wrong_type_still_ends_the_load")
        << QJsonObject{{"decimalPlaces", 4},
                       {"thousandsSep", true},
                       {"hapticEnabled", "yes"},
                       {"undoLimit", 5}}
        << "decimalPlaces" << QJsonValue(2)
        << with(with(defaults, "decimalPlaces", 2), "thousandsSep", true);
    QTest::newRow("changed_key_stored_with_wrong_type")
        << QJsonObject{{"decimalPlaces", "two"}, {"thousandsSep", true}} << "decimalPlaces"
        << QJsonValue(2) << with(defaults, "decimalPlaces", 2);
}

void SettingsScreenTest::userChangeWinsOverLateLoad() {
    QFETCH(QJsonObject, prefs);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QJsonObject, inForce);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("preferences.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(prefs).toJson());
    file.close();

    tavlo::PreferencesProvider provider(dir.path());
    TavloStart start(&provider);
    // What start-up does once its wait is over: the answer is applied when it
    // comes (never inside this call).
    start.settings.load();
    changeSetting(start.settings, key, value);
    QCOMPARE(settingsInForce(start).value(key), value);

    QVERIFY(waitForAnswers(provider));
    QCOMPARE(settingsInForce(start), inForce);
    QCOMPARE(start.app.theme()->dark(), inForce.value("themeMode") != "light");
    provider.waitForPendingWrites();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject expectedFile = prefs;
    expectedFile.insert(key, value);
    QCOMPARE(QJsonDocument::fromJson(file.readAll()).object(), expectedFile);
}

QTEST_MAIN(SettingsScreenTest)
#include "settings_screen_test.moc"

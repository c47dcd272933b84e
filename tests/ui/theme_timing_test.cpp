// Colours and timings read from the frames the window shows: the stored
// theme in every frame from the first, also when the store answers late (the
// default first, then one fade); a key's colours final in the frame after
// the command that changed them; the theme fade and the "copied" note on a
// clock the test steps; and a 64-bit stored value kept whole.
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QTest>
#include <optional>

#include "tests/ui/stepped_clock.h"
#include "tests/ui/theme_frames.h"
#include "tests/ui/painted_rows.h"
#include "tests/ui/ui_test_support.h"
#include "ui/settings_sheet/settings_sheet_state.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

Q_DECLARE_METATYPE(tavlo::ui::testing::ThemeSample)
Q_DECLARE_METATYPE(tavlo::DisplayMode)

namespace {

// The colour drawn at the key's tile, left of its label, and the colour of its
// label's whole pixels.
QString tileColour(const QImage& image, QQuickItem* key) {
    return hex(image.pixel(tileSamplePoint(key)));
}
QString labelColour(const QImage& image, QQuickItem* key) {
    return hex(labelInk(image, key).strongest);
}

// Whether the line's note "copied" is in the frame: pixels of the note's
// colour (the figures are drawn in others).
bool showsNote(const QImage& frame, QQuickItem* line, QRgb noteColour) {
    const QRect area = sceneRect(line).toAlignedRect() & frame.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (frame.pixel(x, y) == noteColour) return true;
        }
    }
    return false;
}

}  // namespace

class ThemeTimingTest : public QObject {
    Q_OBJECT

  private slots:
    void firstFramesShowTheStoredTheme_data();
    void firstFramesShowTheStoredTheme();
    void lateStoreAnswerFadesOnce();
    void keyColoursAreFinalAfterACommand();
    void themeFadeTakes200msForWindowAndKeys_data();
    void themeFadeTakes200msForWindowAndKeys();
    void copiedNoteLastsOneSecondFromTheFirstDoubleClick();
    void valueBeyond32BitsIsKeptWhole();
};

void ThemeTimingTest::firstFramesShowTheStoredTheme_data() {
    QTest::addColumn<QJsonObject>("prefs");
    QTest::addColumn<ThemeSample>("shown");
    QTest::newRow("light_stored") << QJsonObject{{"themeMode", "light"}} << kLightSample;
    QTest::newRow("dark_stored") << QJsonObject{{"themeMode", "dark"}} << kDarkSample;
    QTest::newRow("nothing_stored") << QJsonObject{} << kDarkSample;
}

// Every frame from the first on shows the stored theme, backdrop and keys:
// nothing fades in at start.
void ThemeTimingTest::firstFramesShowTheStoredTheme() {
    QFETCH(QJsonObject, prefs);
    QFETCH(ThemeSample, shown);
    TavloWindow w(WindowStart{.prefs = prefs, .storeWaitMs = kPatientMs, .keepFrames = true});
    QVERIFY(w.ready());
    const QString atStart = startFault(w, shown);
    QVERIFY2(atStart.isEmpty(), qPrintable(atStart));
}

// A store that answers after start-up's bound: the window shows the default
// (dark) until the answer comes, then passes to the stored theme in one fade.
void ThemeTimingTest::lateStoreAnswerFadesOnce() {
    SteppedClock clock;
    std::optional<HeldStore> held;
    TavloWindow w(WindowStart{.prefs = {{"themeMode", "light"}},
                              .storeWaitMs = 0,  // the store is held: any bound passes
                              .beforeStart = [&held](tavlo::PreferencesProvider& p) { held.emplace(p); },
                              .waitForStore = false,
                              .keepFrames = true});
    QVERIFY(w.ready());
    const QString atStart = startFault(w, kDarkSample);
    QVERIFY2(atStart.isEmpty(), qPrintable(atStart));

    held->open();
    QVERIFY(w.waitForStore());  // the stored "light" has been applied
    const QList<FadeFrame> fade = stepThroughFade(w, clock, clock.now(), 16, 400);
    const QString fault = fadeFault(fade, kDarkSample, kLightSample);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}
// A command that changes a key's availability or mark changes its colours in
// the next frame, with no fade.
void ThemeTimingTest::keyColoursAreFinalAfterACommand() {
    TavloWindow w;
    QVERIFY(w.ready());
    w.press({"1", "ENTER"});
    QVERIFY(w.drawFrames(1));
    const CalcButtonModel* swap = keyOf(keyItem(w.window(), "SWAP"));
    QCOMPARE(swap->foreground().alpha(), 80);  // unavailable with one value

    w.press({"2", "ENTER", "STO"});
    QCOMPARE(swap->foreground().alpha(), 255);
    QQuickItem* m4 = keyItem(w.window(), "M4");
    QCOMPARE(hex(keyOf(m4)->background()), hex(0xFF4A3000));  // a store target
    QVERIFY(w.drawFrames(1));
    const QImage frame = grab(w.window());
    QCOMPARE(labelColour(frame, keyItem(w.window(), "SWAP")), hex(swap->foreground()));
    QCOMPARE(tileColour(frame, m4), hex(0xFF4A3000));
    QCOMPARE(labelColour(frame, m4), hex(0xFFFFCC44));
}

void ThemeTimingTest::themeFadeTakes200msForWindowAndKeys_data() {
    QTest::addColumn<QJsonObject>("prefs");
    QTest::addColumn<tavlo::DisplayMode>("chosen");
    QTest::addColumn<ThemeSample>("from");
    QTest::addColumn<ThemeSample>("to");
    QTest::newRow("dark_to_light")
        << QJsonObject{} << tavlo::DisplayMode::Light << kDarkSample << kLightSample;
    QTest::newRow("light_to_dark") << QJsonObject{{"themeMode", "light"}}
                                   << tavlo::DisplayMode::Dark << kLightSample << kDarkSample;
}

// A theme change fades over 200 ms of the test's clock: at every step the
// backdrop and the keys show the same point of the fade, the point the time
// says (not there yet at 192 ms, there at 208 ms).
void ThemeTimingTest::themeFadeTakes200msForWindowAndKeys() {
    QFETCH(QJsonObject, prefs);
    QFETCH(tavlo::DisplayMode, chosen);
    QFETCH(ThemeSample, from);
    QFETCH(ThemeSample, to);
    SteppedClock clock;
    TavloWindow w(WindowStart{.prefs = prefs, .storeWaitMs = kPatientMs, .keepFrames = true});
    QVERIFY(w.ready());
    QVERIFY(w.drawFrames(1));
    QCOMPARE(describe(themeSample(w.drawnFrames().last(), w.window())), describe(from));

    const qint64 start = clock.now();
    w.settings()->set(tavlo::kThemeModeSetting, chosen);
    const QList<FadeFrame> fade = stepThroughFade(w, clock, start, 16, 400);
    const QString fault = fadeFault(fade, from, to);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The note shows for one second of the test's clock from the clipboard's
// confirmation of the first double click; a second one 0.4 s later copies
// again (the clipboard holds the value once more) but does not prolong the
// note, and once gone the note does not come back.
void ThemeTimingTest::copiedNoteLastsOneSecondFromTheFirstDoubleClick() {
    SteppedClock clock;
    TavloWindow w(WindowStart{.keepFrames = true});
    QVERIFY(w.ready());
    w.screen()->stackDisplay()->setNoteTimer(&clock);
    w.press({"4", "2", "ENTER"});
    QQuickItem* bottom = stackRowItems(w.window()).value(3);
    QVERIFY(bottom);
    const QRgb note = w.app()->theme()->note().rgba();
    const auto noteShown = [&] {
        return w.drawFrames(1) && showsNote(w.drawnFrames().last(), bottom, note) &&
               paintedValue(bottom) == "copied";
    };
    const auto valueShown = [&] {
        return w.drawFrames(1) && !showsNote(w.drawnFrames().last(), bottom, note) &&
               paintedValue(bottom) == "42";
    };
    QVERIFY(valueShown());

    const QPoint on = sceneRect(bottom).center().toPoint();
    const qint64 start = clock.now();
    QTest::mouseDClick(w.window(), Qt::LeftButton, {}, on);
    QTRY_COMPARE(clock.pendingTimers(), 1);  // the clipboard has confirmed
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
    QVERIFY(noteShown());

    clock.advanceTo(start + 400);
    QVERIFY(noteShown());
    QGuiApplication::clipboard()->setText(QStringLiteral("sentinel"));
    QTest::mouseDClick(w.window(), Qt::LeftButton, {}, on);
    QTRY_COMPARE(clock.pendingTimers(), 2);  // the second copy is confirmed
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
    clock.advanceTo(start + 999);
    QVERIFY(noteShown());
    clock.advanceTo(start + 1000);
    QVERIFY(valueShown());
    clock.advanceTo(start + 1400);  // the second copy's second ends: nothing changes
    QVERIFY(valueShown());
    QCOMPARE(clock.pendingTimers(), 0);
}

// A decimals value beyond 32 bits arrives whole, selects no segment, and is
// stored back unchanged when another setting changes.
void ThemeTimingTest::valueBeyond32BitsIsKeptWhole() {
    constexpr qint64 kHuge = 5000000000;
    TavloWindow w({{"decimalPlaces", double(kHuge)}});
    QVERIFY(w.ready());
    QCOMPARE(w.settings()->screenSettings()._decimalPlaces, kHuge);
    w.screen()->buttonGrid()->longPress(keyIndex("AC"));
    QTRY_VERIFY(settingsSheetOpen(w.window()));
    auto* copies = qobject_cast<SettingsSheetState*>(
        settingsSheet(w.window())->property("sheetState").value<QObject*>());
    QVERIFY(copies);
    const int decimals = settingRow("decimalPlaces");
    QCOMPARE(copies->value(decimals), tavlo::SettingValue{std::int64_t{kHuge}});
    const QVariantList options = copies->rows().value(decimals).toMap().value("options").toList();
    QCOMPARE(options.size(), qsizetype(tavlo::kDecimalPlacesOptions.size()));
    for (const QVariant& option : options) {
        QVERIFY(!option.toMap().value("selected").toBool());
    }
    copies->choose(settingRow("thousandsSep"), 1);
    const QJsonObject stored = w.storedPrefs();
    QCOMPARE(stored.value("thousandsSep").toBool(), true);
    QCOMPARE(stored.value("decimalPlaces").toInteger(), kHuge);
}

QTEST_MAIN(ThemeTimingTest)
#include "theme_timing_test.moc"

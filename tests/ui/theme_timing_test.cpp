// Colours and timings measured on the frames the window draws: the stored
// theme from the very first frame, a key's colours final in the frame after
// the command that changed them, the theme fade bounded on both sides, the
// "copied" note's one second bounded on both sides and not restarted, and a
// 64-bit stored value kept whole.
#include <QElapsedTimer>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/ui_test_support.h"
#include "ui/settings_sheet/settings_sheet_state.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr QRgb kDarkWindow = 0xFF1A1A1A;
constexpr QRgb kLightWindow = 0xFFF2F2F7;

// The colour drawn at the key's tile, left of its label, and the colour of its
// label's whole pixels.
QString tileColour(const QImage& image, QQuickItem* key) {
    return hex(image.pixel(tileSamplePoint(key)));
}
QString labelColour(const QImage& image, QQuickItem* key) {
    return hex(labelInk(image, key).strongest);
}

}  // namespace

class ThemeTimingTest : public QObject {
    Q_OBJECT

  private slots:
    void firstFrameHasTheStoredTheme_data();
    void firstFrameHasTheStoredTheme();
    void keyColoursAreFinalAfterACommand();
    void themeFadeTakes200ms();
    void copiedNoteLastsOneSecondFromTheFirstDoubleClick();
    void valueBeyond32BitsIsKeptWhole();
};

void ThemeTimingTest::firstFrameHasTheStoredTheme_data() {
    QTest::addColumn<QJsonObject>("prefs");
    QTest::addColumn<uint>("background");
    QTest::newRow("light_stored") << QJsonObject{{"themeMode", "light"}} << uint(kLightWindow);
    QTest::newRow("dark_stored") << QJsonObject{{"themeMode", "dark"}} << uint(kDarkWindow);
    QTest::newRow("nothing_stored") << QJsonObject{} << uint(kDarkWindow);
}

// Every frame from the first on is drawn in the stored theme: nothing fades
// in at start.
void ThemeTimingTest::firstFrameHasTheStoredTheme() {
    QFETCH(QJsonObject, prefs);
    QFETCH(uint, background);
    TavloWindow w(prefs);
    QVERIFY(w.ready());
    QVERIFY(w.drawFrames(12));  // the frames a fade would have drawn
    QVERIFY(!w.drawnBackgrounds().isEmpty());
    for (const QRgb drawn : w.drawnBackgrounds()) QCOMPARE(hex(drawn), hex(background));
    QCOMPARE(pixelHex(w.window(), {1, 194}), hex(background));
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

// Dark to light takes 200 ms: the window is not light in any frame drawn
// sooner, and it is light once the fade is over (bounded loosely above, for
// a loaded machine); every frame in between is on the way.
void ThemeTimingTest::themeFadeTakes200ms() {
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(w.drawFrames(2));
    const qsizetype before = w.drawnBackgrounds().size();
    QElapsedTimer clock;
    QList<qint64> at;
    QObject context;
    connect(w.window(), &QQuickWindow::frameSwapped, &context, [&] { at.append(clock.elapsed()); });
    clock.start();
    w.app()->setThemeMode(tavlo::DisplayMode::Light);
    while (w.drawnBackgrounds().last() != kLightWindow && clock.elapsed() < 3000) {
        QVERIFY(w.drawFrames(1));
    }
    const QList<QRgb> drawn = w.drawnBackgrounds().mid(before);
    QCOMPARE(drawn.size(), at.size());
    QCOMPARE(hex(drawn.last()), hex(kLightWindow));
    const qsizetype firstLight = drawn.indexOf(kLightWindow);
    QVERIFY2(at[firstLight] >= 195, qPrintable(QString::number(at[firstLight])));
    QVERIFY2(at[firstLight] <= 200 + 600, qPrintable(QString::number(at[firstLight])));
    QVERIFY(firstLight >= 2);  // frames in between were drawn, so it faded
    for (qsizetype i = 0; i < firstLight; ++i) {
        const int red = qRed(drawn[i]);
        QVERIFY2(red >= 0x1A && red < 0xF2, qPrintable(hex(drawn[i])));
    }
}

// The note shows for one second from the first double click; a second one
// within that second copies again but does not prolong the note.
void ThemeTimingTest::copiedNoteLastsOneSecondFromTheFirstDoubleClick() {
    TavloWindow w;
    QVERIFY(w.ready());
    w.press({"4", "2", "ENTER"});
    StackRowModel* bottom = w.screen()->stackDisplay()->place(3);
    QElapsedTimer clock;
    qint64 shownAt = -1, goneAt = -1;
    QObject context;
    connect(bottom, &StackRowModel::lookChanged, &context, [&] {
        if (bottom->copied() && shownAt < 0) shownAt = clock.elapsed();
        if (!bottom->copied() && shownAt >= 0 && goneAt < 0) goneAt = clock.elapsed();
    });
    clock.start();
    bottom->onDoubleTap();
    QTRY_VERIFY(shownAt >= 0);
    QTest::qWait(400);  // the second double click comes 0.4 s later
    QVERIFY(bottom->copied());
    bottom->onDoubleTap();
    QTRY_VERIFY_WITH_TIMEOUT(goneAt >= 0, 5000);
    const qint64 shown = goneAt - shownAt;
    QVERIFY2(shown >= 999 && shown < 1350, qPrintable(QString::number(shown)));
}

// A decimals value beyond 32 bits arrives whole, selects no segment, and is
// stored back unchanged when another setting changes.
void ThemeTimingTest::valueBeyond32BitsIsKeptWhole() {
    constexpr qint64 kHuge = 5000000000;
    TavloWindow w({{"decimalPlaces", double(kHuge)}});
    QVERIFY(w.ready());
    QCOMPARE(w.screen()->state()._decimalPlaces, kHuge);
    w.screen()->buttonGrid()->longPress(keyIndex("AC"));
    QTRY_VERIFY(settingsSheetOpen(w.window()));
    SettingsSheetState* copies = w.screen()->settingsSheet();
    QVERIFY(copies);
    QCOMPARE(copies->decimalPlaces(), kHuge);
    for (const QVariant& option : copies->decimalOptions()) {
        QVERIFY(!option.toMap().value("selected").toBool());
    }
    copies->setThousandsSep(true);
    const QJsonObject stored = w.storedPrefs();
    QCOMPARE(stored.value("thousandsSep").toBool(), true);
    QCOMPARE(stored.value("decimalPlaces").toInteger(), kHuge);
}

QTEST_MAIN(ThemeTimingTest)
#include "theme_timing_test.moc"

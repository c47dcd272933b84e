// High contrast on the keys, read from the window's pixels while the
// stand-in portal asks for it: every key's label against its tile (7:1, a
// grayed key's 3:1) on the keypad and the function sheet in both themes, with
// keys available and grayed, in store and clear mode; a grayed key drawn
// without border or tile; the store and clear targets told apart; the focus
// ring 4 px across and 3:1 against both sides; in force from the first frame
// by the portal's contrast key or GNOME's, followed live and back to the
// normal pixels exactly, and the theme fade in the variant. ctest runs it
// under dbus-run-session.
#include <QTest>

#include "tests/ui/high_contrast_support.h"
#include "tests/ui/painted_keys.h"
#include "tests/ui/stepped_clock.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

// The keys a state is reached by, pressed as a user does.
const QStringList kFresh;
const QStringList kTwoValues{"1", "2", "ENTER", "3", "ENTER"};
const QStringList kTyping{"1", "ENTER", "2", "ENTER", "3"};
const QStringList kStoreMode{"5", "ENTER", "STO"};
const QStringList kClearMode{"5", "ENTER", "STO", "M2", "CLR"};

// What is wrong with `label`'s key in `image`: its label under 7:1 against
// its tile (3:1 for a key that cannot act now), or, for a key that cannot
// act, a border or a tile where the ground shows beside it; for one that can,
// no border at 3:1 against the ground. (The focus ring lies over the border
// of its key: focusRing reads that one.)
QString keyProblem(QQuickWindow* window, const QImage& image, const QString& label) {
    QQuickItem* item = keyItem(window, label);
    if (!item) return label + ": no such key";
    const bool grayed = reportedUnavailable(item);
    const QRectF cell = sceneRect(item);
    const int inset = keyOf(item)->margin() + 8;  // inside the tile's rounded border
    const Contrast text = contrastIn(image, cell.toAlignedRect().adjusted(inset, inset, -inset, -inset));
    const double minimum = grayed ? kGrayedRatio : kTextRatio;
    const QString what = label + (grayed ? " (grayed)" : "");
    if (text.ratio < minimum) {
        return what + " label: " + (text.ratio == 0 ? QStringLiteral("no ink") : describe(text));
    }
    if (keyOf(item)->focused()) return {};
    // In the cell's margin, by the tile's rounded corner (and right of a
    // sheet's outline along the window's edge).
    const QRgb ground = image.pixel(cell.topLeft().toPoint() + QPoint(2, 1));
    const QRectF tile = tileRect(item);
    const QRgb border = image.pixel(qRound(tile.left()) + 1, qRound(tile.center().y()));
    const QRgb fill = image.pixel(tileSamplePoint(item));
    if (grayed && (border != ground || fill != ground)) {
        return what + QStringLiteral(": border %1 and tile %2 drawn on %3").arg(hex(border), hex(fill), hex(ground));
    }
    if (!grayed && (contrastRatio(border, ground) < kGrayedRatio || border == fill)) {
        return what + QStringLiteral(": border %1 inside tile %2 on %3").arg(hex(border), hex(fill), hex(ground));
    }
    return {};
}

// The ring's four sides around `item`'s cell: the picture with it and the
// one without.
QStringList cellRingProblems(const QImage& ringed, const QImage& plain, QQuickItem* item,
                             const QString& name) {
    return ringProblems(ringSides(ringed, plain, sceneRect(item).toAlignedRect(), 2, 10), name);
}

void key(QQuickWindow* window, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(window, Qt::Key(key), mods);
}

// Tab to the keypad (the stack first) and the arrows to `label`'s key.
bool ringOnKeypadKey(QQuickWindow* window, const QString& label) {
    key(window, Qt::Key_Tab);
    key(window, Qt::Key_Tab);
    for (int i = 0; i < keyIndex(label); ++i) key(window, Qt::Key_Right);
    QQuickItem* item = keyItem(window, label);
    return item && keyOf(item)->focused();
}

}  // namespace

Q_DECLARE_METATYPE(tavlo::ui::testing::ThemeSample)

class HighContrastKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void keysInHighContrast_data();
    void keysInHighContrast();
    void storeAndClearTargetsApart_data();
    void storeAndClearTargetsApart();
    void focusRing_data();
    void focusRing();
    void inTheFirstFrame_data();
    void inTheFirstFrame();
    void followsTheDesktopLive_data();
    void followsTheDesktopLive();
    void themeFadeInHighContrast();
};

void HighContrastKeysTest::keysInHighContrast_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<bool>("functions");
    for (const char* theme : {"dark", "light"}) {
        const auto row = [theme](const char* state, const QStringList& presses, bool functions) {
            QTest::addRow("%s_%s", theme, state) << QString(theme) << presses << functions;
        };
        row("fresh_most_grayed", kFresh, false);
        row("two_values_all_available", kTwoValues, false);
        row("typing", kTyping, false);
        row("store_mode", kStoreMode, false);
        row("clear_mode", kClearMode, false);
        row("function_sheet_grayed", kFresh, true);
        row("function_sheet_available", kTwoValues, true);
    }
}

// Every key of the pad, from the pixels: its label against its tile, and its
// tile and border as it can act or not.
void HighContrastKeysTest::keysInHighContrast() {
    TAVLO_HIGH_CONTRAST_CASE(w);
    QFETCH(QStringList, presses);
    QFETCH(bool, functions);
    w->press(presses);
    if (functions) QVERIFY(openFunctionSheet(w->window()));
    const QStringList labels = functions ? functionLabels() : keypadLabels();
    const QImage image = grab(w->window());
    QStringList problems;
    int grayed = 0;
    for (const QString& label : labels) {
        const QString problem = keyProblem(w->window(), image, label);
        if (!problem.isEmpty()) problems << problem;
        if (reportedUnavailable(keyItem(w->window(), label))) ++grayed;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    // Both kinds were there to measure where the state has them.
    QVERIFY(grayed < labels.size());
    if (presses.isEmpty()) QVERIFY(grayed > 0);
}

void HighContrastKeysTest::storeAndClearTargetsApart_data() {
    addThemeRows();
}

// M2 holding a value: as a store target, as a clear target and as itself,
// three different tiles and labels.
void HighContrastKeysTest::storeAndClearTargetsApart() {
    TAVLO_HIGH_CONTRAST_CASE(w);
    QQuickWindow* window = w->window();
    QQuickItem* m2 = keyItem(window, "M2");
    struct Look {
        QRgb fill;
        Contrast label;
    };
    const auto look = [&] {
        const QImage image = grab(window);
        const QRectF cell = sceneRect(m2);
        return Look{image.pixel(tileSamplePoint(m2)),
                    contrastIn(image, cell.toAlignedRect().adjusted(10, 10, -10, -10))};
    };
    w->press({"5", "ENTER", "STO", "M2"});
    const Look plain = look();
    w->press({"STO"});
    const Look store = look();
    w->press({"STO", "CLR"});  // store off, then clear mode
    const Look clear = look();
    for (const Look* l : {&plain, &store, &clear}) {
        QVERIFY2(l->label.ratio >= kTextRatio, qPrintable(describe(l->label)));
    }
    const auto apart = [](const Look& a, const Look& b) {
        return a.fill != b.fill && a.label.ink != b.label.ink;
    };
    QVERIFY2(apart(store, clear) && apart(store, plain) && apart(clear, plain),
             qPrintable(QStringLiteral("fills %1 %2 %3, labels %4 %5 %6")
                            .arg(hex(plain.fill), hex(store.fill), hex(clear.fill), hex(plain.label.ink),
                                 hex(store.label.ink), hex(clear.label.ink))));
}

void HighContrastKeysTest::focusRing_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("ringed");  // a key, or "stack"
    for (const char* theme : {"dark", "light"}) {
        const auto row = [theme](const char* what, const QStringList& presses, const char* ringed) {
            QTest::addRow("%s_%s", theme, what) << QString(theme) << presses << QString::fromUtf8(ringed);
        };
        row("digit", kTwoValues, "8");
        row("operator", kTwoValues, "÷");
        row("grayed_operator", kFresh, "÷");
        row("empty_register", kFresh, "M3");
        row("store_target", kStoreMode, "M2");
        row("clear_target", kClearMode, "M2");
        row("enter_lit_for_store", kStoreMode, "STO");
        row("stack", kTwoValues, "stack");
        row("function_grayed", kFresh, "√x");
        row("function_available", kTwoValues, "√x");
    }
}

// Read across each side, where the ring differs from the picture without
// it: 4 px or more, and 3:1 against the window outside and the tile (or the
// stack's block) inside.
void HighContrastKeysTest::focusRing() {
    TAVLO_HIGH_CONTRAST_CASE(w);
    QFETCH(QStringList, presses);
    QFETCH(QString, ringed);
    QQuickWindow* window = w->window();
    w->press(presses);
    QImage plain, withRing;
    QQuickItem* around = nullptr;
    if (functionLabels().contains(ringed)) {
        // The sheet opens with the ring on its first key; the key after the
        // next takes it (none beside the first has it then).
        QVERIFY(openFunctionSheet(window));
        around = keyItem(window, ringed);
        QTRY_VERIFY(keyOf(around)->focused());
        withRing = grab(window);
        key(window, Qt::Key_Right);
        key(window, Qt::Key_Right);
        QTRY_VERIFY(!keyOf(around)->focused());
        plain = grab(window);
    } else if (ringed == "stack") {
        plain = grab(window);
        key(window, Qt::Key_Tab);
        around = window->activeFocusItem();
        QVERIFY(around && around->objectName() == "stackDisplay");
        withRing = grab(window);
    } else {
        plain = grab(window);
        QVERIFY(ringOnKeypadKey(window, ringed));
        around = keyItem(window, ringed);
        withRing = grab(window);
    }
    const QStringList problems = cellRingProblems(withRing, plain, around, ringed);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void HighContrastKeysTest::inTheFirstFrame_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("gnome");
    QTest::addColumn<ThemeSample>("sample");
    QTest::newRow("dark_contrast_key") << "dark" << false << kHighDarkSample;
    QTest::newRow("light_contrast_key") << "light" << false << kHighLightSample;
    QTest::newRow("dark_gnome_key") << "dark" << true << kHighDarkSample;
    QTest::newRow("light_gnome_key") << "light" << true << kHighLightSample;
}

// The desktop asks before the program starts: every frame from the first
// shows high contrast, and the first is the very picture the window settles
// on.
void HighContrastKeysTest::inTheFirstFrame() {
    TAVLO_BUS_CASE(true);
    QFETCH(QString, theme);
    QFETCH(bool, gnome);
    QFETCH(ThemeSample, sample);
    FakePortal portal(0);
    const auto w = startInHighContrast(theme, portal, gnome, true);
    QVERIFY2(w, "no window in high contrast");
    const QString atStart = startFault(*w, sample);
    QVERIFY2(atStart.isEmpty(), qPrintable(atStart));
    QVERIFY(!w->drawnFrames().isEmpty());
    const QString first = firstDifference(w->drawnFrames().first(), grab(w->window()));
    QVERIFY2(first.isEmpty(), qPrintable(first));
}

void HighContrastKeysTest::followsTheDesktopLive_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("gnome");
    QTest::addColumn<QString>("sheet");  // open while the desktop changes, or none
    QTest::newRow("dark_contrast_key") << "dark" << false << "";
    QTest::newRow("light_contrast_key") << "light" << false << "";
    QTest::newRow("dark_gnome_key") << "dark" << true << "";
    QTest::newRow("light_gnome_key") << "light" << true << "";
    QTest::newRow("dark_tape_open") << "dark" << false << "tape";
    QTest::newRow("light_settings_open") << "light" << false << "settingsSheet";
}

// A window in high contrast from its start shows a picture; a window started
// without it shows that same picture once the desktop asks for it, and its
// own first picture again once the desktop no longer does.
void HighContrastKeysTest::followsTheDesktopLive() {
    TAVLO_BUS_CASE(true);
    QFETCH(QString, theme);
    QFETCH(bool, gnome);
    QFETCH(QString, sheet);
    const QStringList presses{"5", "ENTER", "STO", "M2", "7", "ENTER", "8"};
    const auto prepare = [&](TavloWindow& w) {
        w.press(presses);
        if (sheet.isEmpty()) return true;
        QQuickWindow* window = w.window();
        sheet == "tape" ? key(window, Qt::Key_H, Qt::ControlModifier) : key(window, Qt::Key_Comma, Qt::ControlModifier);
        return QTest::qWaitFor([&] { return popupOpen(window, sheet); });
    };
    FakePortal portal(0);
    QImage fromStart;
    {
        const auto w = startInHighContrast(theme, portal, gnome);
        QVERIFY2(w, "no window in high contrast");
        QVERIFY(prepare(*w));
        fromStart = grab(w->window());
    }
    const auto ask = [&](bool on) { return gnome ? portal.setGnomeHighContrast(on) : portal.setContrast(on ? 1 : 0); };
    QVERIFY(ask(false));
    TavloWindow w(WindowStart{.prefs = {{"themeMode", theme}}, .storeWaitMs = kPatientMs, .systemWaitMs = kPatientMs});
    QVERIFY(w.ready());
    QVERIFY(prepare(w));
    const QImage normal = grab(w.window());
    QVERIFY(normal.pixel(1, 194) != highGround(theme));

    QVERIFY(ask(true));
    QVERIFY(showsGround(w.window(), highGround(theme)));
    const QString on = firstDifference(grab(w.window()), fromStart);
    QVERIFY2(on.isEmpty(), qPrintable("live against from the start: " + on));

    QVERIFY(ask(false));
    QVERIFY(showsGround(w.window(), normal.pixel(1, 194)));
    const QString off = firstDifference(grab(w.window()), normal);
    QVERIFY2(off.isEmpty(), qPrintable("off against never on: " + off));
}

// Dark to light in high contrast: the window and a key pass from black to
// white over the 200 ms, as in the normal variant.
void HighContrastKeysTest::themeFadeInHighContrast() {
    TAVLO_BUS_CASE(true);
    FakePortal portal(0);
    SteppedClock clock;
    const auto w = startInHighContrast("dark", portal, false, true);
    QVERIFY2(w, "no window in high contrast");
    w->settings()->set(tavlo::kThemeModeSetting, tavlo::DisplayMode::Light);
    const QList<FadeFrame> fade = stepThroughFade(*w, clock, clock.now(), 16, 400);
    const QString fault = fadeFault(fade, kHighDarkSample, kHighLightSample);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(HighContrastKeysTest)
#include "high_contrast_keys_test.moc"

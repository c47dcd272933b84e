// The system colour-scheme probe: the value parsing and the GTK fallback as
// tables, the portal on a private session bus (a stand-in that answers like
// the real one, or late when the test says), the whole window following it
// in the "system" mode from its first frame, switching to and from that
// mode while running, a bus without a portal, and the fallback without any
// bus. ctest runs it twice, under dbus-run-session and without a bus; each
// case runs in its own run and fails there when its bus (or its absence) is
// not as that run promises.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "tests/ui/fake_portal.h"
#include "tests/ui/stepped_clock.h"
#include "tests/ui/theme_frames.h"
#include "tests/ui/ui_test_support.h"
#include "ui/theme/desktop_appearance.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

// A private GTK configuration: GTK_THEME and XDG_CONFIG_HOME for one test.
class GtkSetting {
  public:
    GtkSetting(const QByteArray& gtkTheme, const QByteArray& settingsIni) {
        qputenv("GTK_THEME", gtkTheme);
        qputenv("XDG_CONFIG_HOME", _dir.path().toUtf8());
        if (!settingsIni.isNull()) {
            QDir(_dir.path()).mkpath("gtk-3.0");
            QFile file(iniPath());
            if (file.open(QIODevice::WriteOnly)) file.write(settingsIni);
        }
    }
    ~GtkSetting() {
        qputenv("GTK_THEME", "");
        qputenv("XDG_CONFIG_HOME", _previousConfigHome);
    }
    QString iniPath() const { return _dir.filePath("gtk-3.0/settings.ini"); }

  private:
    QByteArray _previousConfigHome = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir _dir;
};

const QByteArray kPreferDarkIni = "[Settings]\ngtk-application-prefer-dark-theme=1\n";

// A window with "system" stored that waits for the store and the portal,
// keeping its frames.
WindowStart systemModeStart() {
    return {.prefs = {{"themeMode", "system"}},
            .storeWaitMs = kPatientMs,
            .systemWaitMs = kPatientMs,
            .keepFrames = true};
}

// What the window shows after a step of the test's clock longer than any
// fade, in a new frame.
ThemeSample settled(TavloWindow& w, SteppedClock& clock) {
    clock.advanceTo(clock.now() + 1000);
    if (!w.drawFrames(1) || w.drawnFrames().isEmpty()) return {};
    return themeSample(w.drawnFrames().last(), w.window());
}

// Steps the test's clock until the window shows `sample` (the portal's
// answer comes on the wall clock; the fade then runs on the test's).
bool settlesOn(TavloWindow& w, SteppedClock& clock, const ThemeSample& sample) {
    return QTest::qWaitFor([&] { return settled(w, clock) == sample; });
}

// A second listener to the portal in this process: once it has seen a
// change, the window's listener has been handed the same change.
class PortalWitness {
  public:
    PortalWitness() { _scheme.start(); }
    bool answered() { return QTest::qWaitFor([this] { return _scheme.answered(); }); }
    bool sees(bool dark) {
        return QTest::qWaitFor([&] { return _scheme.prefersDark() == dark; });
    }

  private:
    DesktopAppearance _scheme;
};

}  // namespace

Q_DECLARE_METATYPE(std::optional<uint>)
Q_DECLARE_METATYPE(tavlo::ui::testing::ThemeSample)

class ColorSchemeTest : public QObject {
    Q_OBJECT

  private slots:
    void portalColorSchemeValues_data();
    void portalColorSchemeValues();
    void gtkFallback_data();
    void gtkFallback();

    void portalDecides_data();
    void portalDecides();
    void settingChangedIsFollowed();
    void systemModeFirstFramesFollowPortal_data();
    void systemModeFirstFramesFollowPortal();
    void latePortalAnswerFadesOnceFromTheFallback();
    void systemModeWindowFollowsPortal();
    void switchingToSystemFollowsPortal();
    void portalChangeAfterLeavingSystemIsIgnored();
    void busWithoutPortalKeepsTheFallback();
    void withoutBusFallsBackAtOnce_data();
    void withoutBusFallsBackAtOnce();
};

void ColorSchemeTest::portalColorSchemeValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<std::optional<uint>>("expected");

    QTest::newRow("dark_variant_in_variant")
        << dbusVariant(dbusVariant(uint(1))) << std::optional<uint>(1);
    QTest::newRow("light_variant_in_variant")
        << dbusVariant(dbusVariant(uint(2))) << std::optional<uint>(2);
    QTest::newRow("no_preference_variant_in_variant")
        << dbusVariant(dbusVariant(uint(0))) << std::optional<uint>(0);
    QTest::newRow("setting_changed_single_variant")
        << dbusVariant(uint(1)) << std::optional<uint>(1);
    QTest::newRow("plain_uint") << QVariant(uint(2)) << std::optional<uint>(2);
    QTest::newRow("empty_value") << QVariant() << std::optional<uint>();
    QTest::newRow("empty_inside_variant") << dbusVariant(QVariant()) << std::optional<uint>();
    QTest::newRow("text_is_no_scheme")
        << dbusVariant(dbusVariant(QStringLiteral("dark"))) << std::optional<uint>();
}

void ColorSchemeTest::portalColorSchemeValues() {
    QFETCH(QVariant, value);
    QFETCH(std::optional<uint>, expected);
    QCOMPARE(portalColorScheme(value), expected);
}

void ColorSchemeTest::gtkFallback_data() {
    QTest::addColumn<QString>("gtkTheme");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("dark");

    const QByteArray none;  // no settings.ini
    QTest::newRow("theme_suffix_dark") << "Adwaita:dark" << none << true;
    QTest::newRow("theme_suffix_dark_overrides_ini_off")
        << "Adwaita:dark" << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=0\n")
        << true;
    QTest::newRow("nothing_set_is_light") << "" << none << false;
    QTest::newRow("ini_prefers_dark_1") << "" << kPreferDarkIni << true;
    QTest::newRow("ini_prefers_dark_true")
        << "" << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=true\n") << true;
    QTest::newRow("ini_spaces_around_equals")
        << "" << QByteArray("[Settings]\ngtk-application-prefer-dark-theme = 1\n") << true;
    QTest::newRow("ini_off_0") << ""
                               << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=0\n")
                               << false;
    QTest::newRow("ini_off_false")
        << "" << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=false\n") << false;
    QTest::newRow("ini_other_keys_only")
        << "" << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\n") << false;
    QTest::newRow("theme_name_without_suffix") << "Adwaita-dark" << none << false;
    QTest::newRow("theme_without_suffix_then_ini") << "Adwaita" << kPreferDarkIni << true;
}

void ColorSchemeTest::gtkFallback() {
    QFETCH(QString, gtkTheme);
    QFETCH(QByteArray, ini);
    QFETCH(bool, dark);
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    if (!ini.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    QCOMPARE(gtkPrefersDark(gtkTheme, path), dark);
}

void ColorSchemeTest::portalDecides_data() {
    QTest::addColumn<uint>("portal");
    QTest::addColumn<QByteArray>("gtkTheme");
    QTest::addColumn<bool>("dark");

    QTest::newRow("portal_dark") << uint(1) << QByteArray() << true;
    QTest::newRow("portal_light_over_gtk_dark") << uint(2) << QByteArray("Adwaita:dark") << false;
    QTest::newRow("no_preference_gtk_dark") << uint(0) << QByteArray("Adwaita:dark") << true;
    QTest::newRow("no_preference_nothing_else_light") << uint(0) << QByteArray() << false;
}

// The probe never waits for the bus, and it decides nothing until the
// portal answers (no fallback first, so nothing flips at start); then the
// portal's answer decides, "no preference" leaving the GTK fallback.
void ColorSchemeTest::portalDecides() {
    TAVLO_BUS_CASE(true);
    QFETCH(uint, portal);
    QFETCH(QByteArray, gtkTheme);
    QFETCH(bool, dark);
    GtkSetting gtk(gtkTheme, QByteArray());
    FakePortal fake(portal);
    QVERIFY(fake.waitUntilReady());

    DesktopAppearance scheme;
    QSignalSpy changed(&scheme, &DesktopAppearance::prefersDarkChanged);
    scheme.start();
    QVERIFY(!scheme.answered());
    QTRY_VERIFY(fake.reads() >= 1);
    // The reply was sent before this round trip's: after it, only local
    // delivery of the reply remains.
    fake.reads();
    QTRY_VERIFY(scheme.answered());
    QCOMPARE(scheme.prefersDark(), dark);
    QCOMPARE(changed.size(), 1);  // one answer, never a fallback before it
}

void ColorSchemeTest::settingChangedIsFollowed() {
    TAVLO_BUS_CASE(true);
    GtkSetting gtk("", QByteArray());
    FakePortal fake(1);
    QVERIFY(fake.waitUntilReady());
    DesktopAppearance scheme;
    QSignalSpy changed(&scheme, &DesktopAppearance::prefersDarkChanged);
    scheme.start();
    QTRY_VERIFY(scheme.prefersDark());

    QVERIFY(fake.setColorScheme(2));
    QTRY_VERIFY(!scheme.prefersDark());
    // Another key with a "dark" value, and the same value again: neither is
    // a change (the count below would show one; the signals arrive in order).
    QVERIFY(fake.emitOtherKey());
    QVERIFY(fake.setColorScheme(2));
    QVERIFY(fake.setColorScheme(1));
    QTRY_VERIFY(scheme.prefersDark());
    QVERIFY(fake.setColorScheme(0));  // no preference: the GTK setting, light
    QTRY_VERIFY(!scheme.prefersDark());
    QCOMPARE(changed.size(), 4);  // dark, light, dark, light
}

void ColorSchemeTest::systemModeFirstFramesFollowPortal_data() {
    QTest::addColumn<uint>("portal");
    QTest::addColumn<QByteArray>("gtkTheme");
    QTest::addColumn<ThemeSample>("shown");
    QTest::newRow("portal_light_over_gtk_dark")
        << uint(2) << QByteArray("Adwaita:dark") << kLightSample;
    QTest::newRow("portal_dark_over_gtk_light") << uint(1) << QByteArray() << kDarkSample;
}

// With "system" stored, every frame from the first shows the portal's
// scheme, not the default and not the GTK fallback.
void ColorSchemeTest::systemModeFirstFramesFollowPortal() {
    TAVLO_BUS_CASE(true);
    QFETCH(uint, portal);
    QFETCH(QByteArray, gtkTheme);
    QFETCH(ThemeSample, shown);
    GtkSetting gtk(gtkTheme, QByteArray());
    FakePortal fake(portal);
    QVERIFY(fake.waitUntilReady());
    TavloWindow w(systemModeStart());
    QVERIFY(w.ready());
    const QString atStart = startFault(w, shown);
    QVERIFY2(atStart.isEmpty(), qPrintable(atStart));
}

// A portal that answers after start-up's bound: the GTK fallback (light)
// from the first frame, then the portal's dark in one fade.
void ColorSchemeTest::latePortalAnswerFadesOnceFromTheFallback() {
    TAVLO_BUS_CASE(true);
    GtkSetting gtk("", QByteArray());  // the fallback: light
    FakePortal fake(1);
    QVERIFY(fake.waitUntilReady());
    QVERIFY(fake.holdReads());
    SteppedClock clock;
    TavloWindow w(WindowStart{.prefs = {{"themeMode", "system"}},
                              .storeWaitMs = kPatientMs,
                              .systemWaitMs = 0,  // the portal is held: any bound passes
                              .keepFrames = true});
    QVERIFY(w.ready());
    const QString atStart = startFault(w, kLightSample);
    QVERIFY2(atStart.isEmpty(), qPrintable(atStart));

    QCOMPARE(fake.releaseReads(), 1u);
    // The answer arrives on the wall clock and starts the fade (the theme in
    // force turns dark); the fade's time is the test's from there.
    QVERIFY(QTest::qWaitFor([&] { return w.app()->theme()->dark(); }));
    const QList<FadeFrame> fade = stepThroughFade(w, clock, clock.now(), 16, 400);
    const QString fault = fadeFault(fade, kLightSample, kDarkSample);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The whole chain: a stored "system" mode, the portal saying dark, then
// light, then dark again, and the backdrop and the keys following.
void ColorSchemeTest::systemModeWindowFollowsPortal() {
    TAVLO_BUS_CASE(true);
    GtkSetting gtk("", QByteArray());
    FakePortal fake(1);
    QVERIFY(fake.waitUntilReady());
    SteppedClock clock;
    TavloWindow w(systemModeStart());
    QVERIFY(w.ready());
    QCOMPARE(describe(settled(w, clock)), describe(kDarkSample));

    QVERIFY(fake.setColorScheme(2));
    QVERIFY(settlesOn(w, clock, kLightSample));
    QVERIFY(fake.setColorScheme(1));
    QVERIFY(settlesOn(w, clock, kDarkSample));
}

// Choosing "system" while running: the window takes the portal's scheme
// (asked then) and follows its changes.
void ColorSchemeTest::switchingToSystemFollowsPortal() {
    TAVLO_BUS_CASE(true);
    GtkSetting gtk("Adwaita:dark", QByteArray());  // the fallback says dark: only the portal is light
    FakePortal fake(2);
    QVERIFY(fake.waitUntilReady());
    SteppedClock clock;
    TavloWindow w(WindowStart{.storeWaitMs = kPatientMs, .keepFrames = true});
    QVERIFY(w.ready());
    QCOMPARE(describe(settled(w, clock)), describe(kDarkSample));

    w.settings()->set(tavlo::kThemeModeSetting, tavlo::DisplayMode::System);
    QVERIFY(settlesOn(w, clock, kLightSample));
    QVERIFY(fake.setColorScheme(1));
    QVERIFY(settlesOn(w, clock, kDarkSample));
}

// After leaving "system" for "light", the portal's change to dark reaches
// the program but changes nothing.
void ColorSchemeTest::portalChangeAfterLeavingSystemIsIgnored() {
    TAVLO_BUS_CASE(true);
    GtkSetting gtk("", QByteArray());
    FakePortal fake(1);
    QVERIFY(fake.waitUntilReady());
    SteppedClock clock;
    TavloWindow w(systemModeStart());
    QVERIFY(w.ready());
    QCOMPARE(describe(settled(w, clock)), describe(kDarkSample));
    QVERIFY(fake.setColorScheme(2));  // followed while in "system"
    QVERIFY(settlesOn(w, clock, kLightSample));

    w.settings()->set(tavlo::kThemeModeSetting, tavlo::DisplayMode::Light);
    PortalWitness witness;
    QVERIFY(witness.answered());
    QVERIFY(fake.setColorScheme(1));
    QVERIFY(witness.sees(true));
    // settled() delivers what is queued before it steps past any fade.
    QCOMPARE(describe(settled(w, clock)), describe(kLightSample));
}

// A session bus on which no portal runs: start-up does not wait for it, the
// GTK fallback is in force from the first frame, and it stays.
void ColorSchemeTest::busWithoutPortalKeepsTheFallback() {
    TAVLO_BUS_CASE(true);
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    QVERIFY(!bus->isServiceRegistered(kPortalService));
    QVERIFY2(!bus->activatableServiceNames().value().contains(kPortalService),
             "a portal can be started on this bus");
    GtkSetting gtk("", QByteArray());  // the fallback: light, where the default is dark

    // The probe decides from the bus's error, without a bound of its own.
    DesktopAppearance scheme;
    scheme.start();
    QVERIFY(QTest::qWaitFor([&] { return scheme.answered(); }));
    QVERIFY(!scheme.prefersDark());

    SteppedClock clock;
    TavloWindow w(systemModeStart());
    QVERIFY(w.ready());
    const QString atStart = startFault(w, kLightSample);
    QVERIFY2(atStart.isEmpty(), qPrintable(atStart));
    QCOMPARE(describe(settled(w, clock)), describe(kLightSample));
    w.press({"7", "ENTER"});  // the window works
    QCOMPARE(w.bottomValue(), QStringLiteral("7"));
}

void ColorSchemeTest::withoutBusFallsBackAtOnce_data() {
    QTest::addColumn<QByteArray>("gtkTheme");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("dark");
    QTest::newRow("gtk_theme_dark") << QByteArray("Adwaita:dark") << QByteArray() << true;
    QTest::newRow("gtk_ini_dark") << QByteArray() << kPreferDarkIni << true;
    QTest::newRow("nothing_light") << QByteArray() << QByteArray() << false;
}

// With no bus the fallback is in force as soon as start() returns and
// stays; nothing waits for a bus.
void ColorSchemeTest::withoutBusFallsBackAtOnce() {
    TAVLO_BUS_CASE(false);
    QFETCH(QByteArray, gtkTheme);
    QFETCH(QByteArray, ini);
    QFETCH(bool, dark);
    GtkSetting gtk(gtkTheme, ini);
    DesktopAppearance scheme;
    QSignalSpy changed(&scheme, &DesktopAppearance::prefersDarkChanged);
    scheme.start();
    QVERIFY(scheme.answered());
    QCOMPARE(scheme.prefersDark(), dark);
    QCoreApplication::processEvents();  // nothing queued changes it later
    QCOMPARE(scheme.prefersDark(), dark);
    QCOMPARE(changed.size(), 1);
}

QTEST_MAIN(ColorSchemeTest)
#include "color_scheme_test.moc"

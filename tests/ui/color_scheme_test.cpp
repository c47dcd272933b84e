// The system colour-scheme probe: the value parsing and the GTK fallback as
// tables, the portal on a private session bus (a stand-in that answers like
// the real one), the whole window following it in the "system" mode, and
// the fallback without any bus. The portal cases skip themselves when no
// session bus is there; ctest runs them under dbus-run-session.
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

#include "tests/ui/ui_test_support.h"
#include "ui/theme/system_color_scheme.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr auto kService = "org.freedesktop.portal.Desktop";
constexpr auto kControlPath = "/org/tavlo/test/portal";
constexpr auto kControlInterface = "org.tavlo.test.PortalControl";

QVariant dbusVariant(const QVariant& inner) {
    return QVariant::fromValue(QDBusVariant(inner));
}

bool sessionBusUsable() {
    return QDBusConnection::sessionBus().isConnected();
}

// The stand-in portal, started with an initial colour scheme and stopped
// when this goes.
class FakePortal {
  public:
    explicit FakePortal(uint scheme) {
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _process.start(TAVLO_FAKE_PORTAL, {QString::number(scheme)});
    }
    ~FakePortal() {
        _process.terminate();
        if (!_process.waitForFinished(3000)) _process.kill();
        _process.waitForFinished(3000);
        // Wait until the bus has dropped the name, for the next test.
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        for (int i = 0; i < 300 && bus->isServiceRegistered(kService); ++i) QTest::qWait(10);
    }
    // Waits for "ready": the name is owned.
    bool waitUntilReady() {
        if (!_process.waitForStarted(5000)) return false;
        while (!_process.canReadLine()) {
            if (!_process.waitForReadyRead(5000)) return false;
        }
        return _process.readLine().trimmed() == "ready";
    }
    bool setColorScheme(uint scheme) { return call("SetColorScheme", {scheme}); }
    bool emitOtherKey() { return call("EmitOtherKey", {}); }
    uint reads() {
        QDBusInterface control(kService, kControlPath, kControlInterface);
        const QDBusReply<uint> reply = control.call("Reads");
        return reply.isValid() ? reply.value() : 0;
    }

  private:
    bool call(const char* method, const QVariantList& args) {
        QDBusInterface control(kService, kControlPath, kControlInterface);
        return control.callWithArgumentList(QDBus::Block, method, args).type() ==
               QDBusMessage::ReplyMessage;
    }
    QProcess _process;
};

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

}  // namespace

Q_DECLARE_METATYPE(std::optional<uint>)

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
    void systemModeWindowFollowsPortal();
    void systemModeFirstFrameFollowsPortal();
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
    if (!sessionBusUsable()) QSKIP("no session bus (ctest runs this under dbus-run-session)");
    QFETCH(uint, portal);
    QFETCH(QByteArray, gtkTheme);
    QFETCH(bool, dark);
    GtkSetting gtk(gtkTheme, QByteArray());
    FakePortal fake(portal);
    QVERIFY(fake.waitUntilReady());

    SystemColorScheme scheme;
    QSignalSpy changed(&scheme, &SystemColorScheme::prefersDarkChanged);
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
    if (!sessionBusUsable()) QSKIP("no session bus (ctest runs this under dbus-run-session)");
    GtkSetting gtk("", QByteArray());
    FakePortal fake(1);
    QVERIFY(fake.waitUntilReady());
    SystemColorScheme scheme;
    QSignalSpy changed(&scheme, &SystemColorScheme::prefersDarkChanged);
    scheme.start();
    QTRY_VERIFY(scheme.prefersDark());

    QVERIFY(fake.setColorScheme(2));
    QTRY_VERIFY(!scheme.prefersDark());
    QVERIFY(fake.emitOtherKey());  // another key with a "dark" value
    QVERIFY(fake.setColorScheme(2));
    QTest::qWait(200);
    QVERIFY(!scheme.prefersDark());
    QVERIFY(fake.setColorScheme(1));
    QTRY_VERIFY(scheme.prefersDark());
    QVERIFY(fake.setColorScheme(0));  // no preference: the GTK setting, light
    QTRY_VERIFY(!scheme.prefersDark());
    QCOMPARE(changed.size(), 4);  // dark, light, dark, light
}

// The whole chain: a stored "system" mode, the portal saying dark, then
// light, and the window's background and keys following.
void ColorSchemeTest::systemModeWindowFollowsPortal() {
    if (!sessionBusUsable()) QSKIP("no session bus (ctest runs this under dbus-run-session)");
    GtkSetting gtk("", QByteArray());
    FakePortal fake(1);
    QVERIFY(fake.waitUntilReady());
    TavloWindow w({{"themeMode", "system"}});
    QVERIFY(w.ready());
    QCOMPARE(w.settings()->themeMode(), tavlo::DisplayMode::System);
    QTRY_VERIFY(w.app()->theme()->dark());
    QVERIFY(waitForBackground(w.window(), 0xFF1A1A1A));

    QVERIFY(fake.setColorScheme(2));
    QTRY_VERIFY(!w.app()->theme()->dark());
    QVERIFY(waitForBackground(w.window(), 0xFFF2F2F7));
    QTRY_COMPARE(pixelHex(w.window(), {1, 194}), hex(0xFFF2F2F7));
    QCOMPARE(hex(keyOf(keyItem(w.window(), "7"))->background()), hex(0xFFE8E8E8));

    QVERIFY(fake.setColorScheme(1));
    QTRY_VERIFY(w.app()->theme()->dark());
    QVERIFY(waitForBackground(w.window(), 0xFF1A1A1A));
    QCOMPARE(hex(keyOf(keyItem(w.window(), "7"))->background()), hex(0xFF2C2C2C));
}

// With "system" stored, a portal that says dark and a GTK setting that says
// light, every frame the window draws is dark, from the first on.
void ColorSchemeTest::systemModeFirstFrameFollowsPortal() {
    if (!sessionBusUsable()) QSKIP("no session bus (ctest runs this under dbus-run-session)");
    GtkSetting gtk("", QByteArray());  // the fallback: light
    FakePortal fake(1);
    QVERIFY(fake.waitUntilReady());
    TavloWindow w({{"themeMode", "system"}});
    QVERIFY(w.ready());
    QVERIFY(w.drawFrames(12));  // the frames a fade would have drawn
    for (const QRgb drawn : w.drawnBackgrounds()) QCOMPARE(hex(drawn), hex(0xFF1A1A1A));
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
    if (sessionBusUsable()) QSKIP("a session bus is there (ctest runs this without one)");
    QFETCH(QByteArray, gtkTheme);
    QFETCH(QByteArray, ini);
    QFETCH(bool, dark);
    GtkSetting gtk(gtkTheme, ini);
    SystemColorScheme scheme;
    scheme.start();
    QCOMPARE(scheme.prefersDark(), dark);
    QTest::qWait(200);
    QCOMPARE(scheme.prefersDark(), dark);
}

QTEST_MAIN(ColorSchemeTest)
#include "color_scheme_test.moc"

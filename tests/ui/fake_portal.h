// The stand-in desktop portal of the UI tests (tavlo_fake_portal), and which
// run of a test program that uses it this is: with a private session bus or
// with none (ctest runs such a program twice).
#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>

namespace tavlo::ui::testing {

inline constexpr auto kPortalService = "org.freedesktop.portal.Desktop";
inline constexpr auto kPortalControlPath = "/org/tavlo/test/portal";
inline constexpr auto kPortalControlInterface = "org.tavlo.test.PortalControl";

// A value inside a variant, as the portal sends it.
inline QVariant dbusVariant(const QVariant& inner) {
    return QVariant::fromValue(QDBusVariant(inner));
}

inline bool sessionBusUsable() {
    return QDBusConnection::sessionBus().isConnected();
}

// Which run this is: ctest runs this program twice and says so in
// TAVLO_TEST_SESSION_BUS, "present" under dbus-run-session, "absent"
// without a bus. A case meant for the other run skips itself; a case whose
// run was meant to have what it needs fails without it, so a run whose bus
// went missing cannot pass with every portal case skipped. Run by hand (the
// variable unset), every case that cannot run skips.
enum class BusCase { Run, Skip, Fail };
inline BusCase busCase(bool needsBus) {
    if (sessionBusUsable() == needsBus) return BusCase::Run;
    const QByteArray run = qgetenv("TAVLO_TEST_SESSION_BUS");
    const bool meantForThisRun = run == (needsBus ? "present" : "absent");
    return meantForThisRun ? BusCase::Fail : BusCase::Skip;
}

// Starts a case that needs a session bus (true) or needs there to be none.
#define TAVLO_BUS_CASE(needsBus)                                                      \
    do {                                                                              \
        const BusCase verdict = busCase(needsBus);                                    \
        if (verdict == BusCase::Skip) QSKIP("a case of the other run");               \
        if (verdict == BusCase::Fail) {                                               \
            QFAIL((needsBus) ? "no usable session bus in the run meant to have one"   \
                             : "a session bus in the run meant to have none");        \
        }                                                                             \
    } while (false)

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
        for (int i = 0; i < 300 && bus->isServiceRegistered(kPortalService); ++i) QTest::qWait(10);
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
    // The other keys: the appearance's contrast, GNOME's high-contrast and
    // text-scaling-factor (none has a value until set).
    bool setContrast(uint contrast) { return call("SetContrast", {contrast}); }
    bool setGnomeHighContrast(bool on) { return call("SetGnomeHighContrast", {on}); }
    bool setTextScale(double scale) { return call("SetTextScale", {scale}); }
    bool emitOtherKey() { return call("EmitOtherKey", {}); }
    // Reads wait from now on until releaseReads().
    bool holdReads() { return call("HoldReads", {}); }
    // Answers the held reads; how many there were.
    uint releaseReads() {
        QDBusInterface control(kPortalService, kPortalControlPath, kPortalControlInterface);
        const QDBusReply<uint> reply = control.call("ReleaseReads");
        return reply.isValid() ? reply.value() : 0;
    }
    uint reads() {
        QDBusInterface control(kPortalService, kPortalControlPath, kPortalControlInterface);
        const QDBusReply<uint> reply = control.call("Reads");
        return reply.isValid() ? reply.value() : 0;
    }

  private:
    bool call(const char* method, const QVariantList& args) {
        QDBusInterface control(kPortalService, kPortalControlPath, kPortalControlInterface);
        return control.callWithArgumentList(QDBus::Block, method, args).type() ==
               QDBusMessage::ReplyMessage;
    }
    QProcess _process;
};


}  // namespace tavlo::ui::testing

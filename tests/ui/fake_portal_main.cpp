// A stand-in for the desktop portal's settings interface, for tests on a
// private session bus. It owns org.freedesktop.portal.Desktop and answers
// org.freedesktop.portal.Settings.Read for ("org.freedesktop.appearance",
// "color-scheme") with the value inside a variant inside a variant, as the
// real portal does, and for the other keys the test has given a value
// (the appearance's "contrast", GNOME's "high-contrast" and
// "text-scaling-factor"); any other key is "not found". A control object
// lets the test change the values (which emits SettingChanged), emit a change
// of another key, count the reads, and hold the answers to reads back until
// it releases them (a late portal).
//
// Usage: tavlo_fake_portal <initial color-scheme: 0 none, 1 dark, 2 light> [signal]
// Prints "ready" on stdout once the name is owned. With a signal number, the
// first read of the colour scheme is not answered: the program that sent it
// gets that signal instead (while it waits for the answer), and "signalled
// PID" is printed.
#include <signal.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr auto kService = "org.freedesktop.portal.Desktop";
constexpr auto kPath = "/org/freedesktop/portal/desktop";
constexpr auto kControlPath = "/org/tavlo/test/portal";
constexpr auto kNamespace = "org.freedesktop.appearance";
constexpr auto kKey = "color-scheme";
constexpr auto kContrast = "contrast";
constexpr auto kGnomeA11y = "org.gnome.desktop.a11y.interface";
constexpr auto kGnomeHighContrast = "high-contrast";
constexpr auto kGnomeInterface = "org.gnome.desktop.interface";
constexpr auto kTextScalingFactor = "text-scaling-factor";

class Settings : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

  public:
    uint scheme = 0;
    uint reads = 0;
    int signalReader = 0;  // a signal for the next reader instead of an answer
    bool holding = false;  // reads are answered only when released
    std::vector<QDBusMessage> held;
    // The values of the other keys the test has set, by namespace and key.
    std::map<std::pair<QString, QString>, QVariant> others;

    // The answer to a read of the colour scheme: the value in a variant in
    // a variant.
    QDBusVariant value() const { return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme))); }

  public slots:
    // Read(s namespace, s key) -> v, holding the value as a variant.
    QDBusVariant Read(const QString& ns, const QString& key, const QDBusMessage& message) {
        ++reads;
        if (signalReader != 0) {
            const uint pid =
                QDBusConnection::sessionBus().interface()->servicePid(message.service());
            ::kill(static_cast<pid_t>(pid), std::exchange(signalReader, 0));
            std::printf("signalled %u\n", pid);
            std::fflush(stdout);
            message.setDelayedReply(true);  // never answered
            return {};
        }
        const auto other = others.find({ns, key});
        if (other != others.end()) return QDBusVariant(QVariant::fromValue(QDBusVariant(other->second)));
        if (ns != kNamespace || key != kKey) {
            message.setDelayedReply(true);
            QDBusConnection::sessionBus().send(message.createErrorReply(
                "org.freedesktop.portal.Error.NotFound", "Requested setting not found"));
            return {};
        }
        if (holding) {
            message.setDelayedReply(true);
            held.push_back(message);
            return {};
        }
        return value();
    }

  signals:
    void SettingChanged(const QString& ns, const QString& key, const QDBusVariant& value);
};

class Control : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tavlo.test.PortalControl")

  public:
    explicit Control(Settings* settings) : _settings(settings) {}

  public slots:
    // Changes the value and announces it like the portal: SettingChanged
    // with the value in one variant.
    void SetColorScheme(uint scheme) {
        _settings->scheme = scheme;
        emit _settings->SettingChanged(kNamespace, kKey, QDBusVariant(scheme));
    }
    // Gives the appearance's contrast (1 high), GNOME's high-contrast and
    // its text-scaling-factor a value, announced like the portal.
    void SetContrast(uint contrast) { set(kNamespace, kContrast, contrast); }
    void SetGnomeHighContrast(bool on) { set(kGnomeA11y, kGnomeHighContrast, on); }
    void SetTextScale(double scale) { set(kGnomeInterface, kTextScalingFactor, scale); }
    // Announces a change of another appearance key, carrying a dark value.
    void EmitOtherKey() {
        emit _settings->SettingChanged(kNamespace, "accent-color", QDBusVariant(uint(1)));
    }
    uint Reads() const { return _settings->reads; }
    // From now on reads wait for ReleaseReads.
    void HoldReads() { _settings->holding = true; }
    // Answers the reads held so far with the value of now, and the
    // following ones at once; returns how many were answered.
    uint ReleaseReads() {
        _settings->holding = false;
        const std::vector<QDBusMessage> held = std::exchange(_settings->held, {});
        for (const QDBusMessage& read : held) {
            QDBusConnection::sessionBus().send(
                read.createReply(QVariant::fromValue(_settings->value())));
        }
        return uint(held.size());
    }

  private:
    void set(const char* ns, const char* key, const QVariant& value) {
        _settings->others[{ns, key}] = value;
        emit _settings->SettingChanged(ns, key, QDBusVariant(value));
    }

    Settings* _settings;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "tavlo_fake_portal: no session bus\n");
        return 1;
    }
    Settings settings;
    settings.scheme = argc > 1 ? QString(argv[1]).toUInt() : 0;
    settings.signalReader = argc > 2 ? QString(argv[2]).toInt() : 0;
    Control control(&settings);
    const auto exported = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals;
    if (!bus.registerObject(kPath, &settings, exported) ||
        !bus.registerObject(kControlPath, &control, exported) || !bus.registerService(kService)) {
        std::fprintf(stderr, "tavlo_fake_portal: cannot register: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "fake_portal_main.moc"

/*
 * Keeps one dark-or-light answer in step with the desktop. start() works out the GTK fallback,
 * subscribes to the portal's changes and sends one asynchronous read. The reply and later signals
 * go through setFromPortal() to setDark(), which alone stores the answer and emits the signal.
 * Call start() before waitForAnswer(), which would otherwise settle on a fallback that was not yet
 * read.
 */
#include "ui/theme/system_color_scheme.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

namespace tavlo::ui {

namespace {

constexpr auto kService = "org.freedesktop.portal.Desktop";
constexpr auto kPath = "/org/freedesktop/portal/desktop";
constexpr auto kInterface = "org.freedesktop.portal.Settings";
constexpr auto kNamespace = "org.freedesktop.appearance";
constexpr auto kKey = "color-scheme";
// Longer than the usual start-up wait (kSystemWaitMs, 300): a reply after 600 ms finds the
// fallback in force and still replaces it.
constexpr int kPortalTimeoutMs = 1000;

constexpr uint kPreferDark = 1;
constexpr uint kPreferLight = 2;

QString gtkSettingsIni() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/gtk-3.0/settings.ini";
}

}  // namespace

std::optional<uint> portalColorScheme(const QVariant& value) {
    QVariant v = value;
    // The bound of 4 ends the unwrapping even if the value is nested deeper; what is left then
    // fails toUInt() and gives no scheme.
    for (int depth = 0; depth < 4 && v.canConvert<QDBusVariant>() &&
                        v.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth) {
        v = v.value<QDBusVariant>().variant();
    }
    bool ok = false;
    const uint scheme = v.toUInt(&ok);
    if (!ok) return std::nullopt;
    return scheme;
}

bool gtkPrefersDark(const QString& gtkTheme, const QString& settingsIniPath) {
    if (gtkTheme.endsWith(QLatin1String(":dark"))) return true;
    QFile file(settingsIniPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const int eq = line.indexOf('=');
        // Section headers and commented-out entries do not match the name, so they are passed
        // over. The first match decides: "= TRUE" gives true, "=0" gives false.
        if (eq < 0 || line.left(eq).trimmed() != "gtk-application-prefer-dark-theme") continue;
        const QString value = line.mid(eq + 1).trimmed().toLower();
        return value == "1" || value == "true";
    }
    return false;
}

SystemColorScheme::SystemColorScheme(QObject* parent) : QObject(parent) {}

void SystemColorScheme::start() {
    if (_started) return;
    _started = true;
    _fallbackDark = gtkPrefersDark(qEnvironmentVariable("GTK_THEME"), gtkSettingsIni());

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        setDark(_fallbackDark);
        return;
    }
    // Subscribed before the read is sent, so that a change made in between is not missed.
    bus.connect(kService, kPath, kInterface, "SettingChanged", this,
                SLOT(onSettingChanged(QDBusMessage)));
    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Read");
    read << QString(kNamespace) << QString(kKey);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, kPortalTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        QDBusPendingReply<QDBusVariant> reply = *w;
        if (reply.isError() || !setFromPortal(QVariant::fromValue(reply.value()))) {
            setDark(_fallbackDark);
        }
        // Deleted later because the watcher is still emitting the signal that runs this lambda.
        w->deleteLater();
    });
}

void SystemColorScheme::waitForAnswer(int timeoutMs) {
    if (!_answered) {
        QEventLoop loop;
        connect(this, &SystemColorScheme::prefersDarkChanged, &loop, &QEventLoop::quit);
        // The loop is the timer's context, so a timeout still pending when the answer comes first
        // goes away with the loop.
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!_answered) setDark(_fallbackDark);
}

void SystemColorScheme::onSettingChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 3 || args[0].toString() != kNamespace || args[1].toString() != kKey) return;
    setFromPortal(args[2]);
}

bool SystemColorScheme::setFromPortal(const QVariant& value) {
    const auto scheme = portalColorScheme(value);
    if (!scheme) return false;
    if (*scheme == kPreferDark) {
        setDark(true);
    } else if (*scheme == kPreferLight) {
        setDark(false);
    } else {
        setDark(_fallbackDark);  // no preference: the GTK setting decides
    }
    return true;
}

void SystemColorScheme::setDark(bool dark) {
    const bool first = !_answered;
    _answered = true;
    // The first answer is announced even when it equals the initial false; without that,
    // waitForAnswer() would sit out its whole timeout on a light desktop.
    if (_dark == dark && !first) return;
    _dark = dark;
    emit prefersDarkChanged();
}

}  // namespace tavlo::ui

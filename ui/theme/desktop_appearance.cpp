#include "ui/theme/desktop_appearance.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace tavlo::ui {

namespace {

constexpr auto kService = "org.freedesktop.portal.Desktop";
constexpr auto kPath = "/org/freedesktop/portal/desktop";
constexpr auto kInterface = "org.freedesktop.portal.Settings";
constexpr auto kAppearance = "org.freedesktop.appearance";
constexpr auto kColorScheme = "color-scheme";
constexpr auto kContrast = "contrast";
constexpr auto kGnomeA11y = "org.gnome.desktop.a11y.interface";
constexpr auto kGnomeHighContrast = "high-contrast";
constexpr auto kGnomeInterface = "org.gnome.desktop.interface";
constexpr auto kTextScalingFactor = "text-scaling-factor";
constexpr int kPortalTimeoutMs = 1000;

constexpr uint kPreferDark = 1;
constexpr uint kPreferLight = 2;
constexpr uint kHighContrast = 1;
constexpr double kSmallestTextScale = 0.5;
constexpr double kLargestTextScale = 3;

QString gtkSettingsIni() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/gtk-3.0/settings.ini";
}

// The value inside the variants the portal wraps it in.
QVariant unwrapped(const QVariant& value) {
    QVariant v = value;
    for (int depth = 0; depth < 4 && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
        v = v.value<QDBusVariant>().variant();
    }
    return v;
}

}  // namespace

std::optional<uint> portalColorScheme(const QVariant& value) {
    bool ok = false;
    const uint scheme = unwrapped(value).toUInt(&ok);
    if (!ok) return std::nullopt;
    return scheme;
}

std::optional<bool> portalHighContrast(const QVariant& value) {
    const QVariant v = unwrapped(value);
    if (v.metaType() == QMetaType::fromType<bool>()) return v.toBool();
    if (v.metaType() != QMetaType::fromType<uint>() && v.metaType() != QMetaType::fromType<int>()) {
        return std::nullopt;
    }
    return v.toUInt() == kHighContrast;
}

std::optional<double> portalTextScale(const QVariant& value) {
    const QVariant v = unwrapped(value);
    if (v.metaType() != QMetaType::fromType<double>()) return std::nullopt;
    const double scale = v.toDouble();
    if (!std::isfinite(scale) || scale <= 0) return std::nullopt;
    return std::clamp(scale, kSmallestTextScale, kLargestTextScale);
}

bool gtkPrefersDark(const QString& gtkTheme, const QString& settingsIniPath) {
    if (gtkTheme.endsWith(QLatin1String(":dark"))) return true;
    QFile file(settingsIniPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const int eq = line.indexOf('=');
        if (eq < 0 || line.left(eq).trimmed() != "gtk-application-prefer-dark-theme") continue;
        const QString value = line.mid(eq + 1).trimmed().toLower();
        return value == "1" || value == "true";
    }
    return false;
}

DesktopAppearance::DesktopAppearance(QObject* parent) : QObject(parent) {}

void DesktopAppearance::start() {
    if (_started) return;
    _started = true;
    _fallbackDark = gtkPrefersDark(qEnvironmentVariable("GTK_THEME"), gtkSettingsIni());

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        setDark(_fallbackDark);
        return;
    }
    bus.connect(kService, kPath, kInterface, "SettingChanged", this,
                SLOT(onSettingChanged(QDBusMessage)));
    read(
        kAppearance, kColorScheme,
        [this](const QVariant& v) {
            if (!setFromPortal(v)) setDark(_fallbackDark);
        },
        [this] { setDark(_fallbackDark); });
    read(
        kAppearance, kContrast,
        [this](const QVariant& v) {
            _hasContrastKey = true;
            setHighContrast(portalHighContrast(v).value_or(false));
        },
        [this] {
            read(
                kGnomeA11y, kGnomeHighContrast,
                [this](const QVariant& v) { setHighContrast(portalHighContrast(v).value_or(false)); },
                [] {});
        });
    read(
        kGnomeInterface, kTextScalingFactor,
        [this](const QVariant& v) { setTextScale(portalTextScale(v).value_or(1)); }, [] {});
}

void DesktopAppearance::read(const char* ns, const char* key, std::function<void(const QVariant&)> value,
                             std::function<void()> missing) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Read");
    message << QString(ns) << QString(key);
    ++_pending;
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(message, kPortalTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, value = std::move(value), missing = std::move(missing)](QDBusPendingCallWatcher* w) {
                QDBusPendingReply<QDBusVariant> reply = *w;
                if (reply.isError()) {
                    missing();
                } else {
                    value(QVariant::fromValue(reply.value()));
                }
                w->deleteLater();
                readDone();
            });
}

void DesktopAppearance::readDone() {
    --_pending;
}

void DesktopAppearance::waitForAnswer(int timeoutMs) {
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    // Every answer comes as an event of this loop; between them it sleeps.
    while (_pending > 0 && timeout.isActive()) loop.processEvents(QEventLoop::WaitForMoreEvents);
    if (!_answered) setDark(_fallbackDark);
}

void DesktopAppearance::onSettingChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 3) return;
    const QString ns = args[0].toString();
    const QString key = args[1].toString();
    if (ns == kAppearance && key == kColorScheme) {
        setFromPortal(args[2]);
    } else if (ns == kAppearance && key == kContrast) {
        _hasContrastKey = true;
        if (const auto on = portalHighContrast(args[2])) setHighContrast(*on);
    } else if (ns == kGnomeA11y && key == kGnomeHighContrast && !_hasContrastKey) {
        if (const auto on = portalHighContrast(args[2])) setHighContrast(*on);
    } else if (ns == kGnomeInterface && key == kTextScalingFactor) {
        if (const auto scale = portalTextScale(args[2])) setTextScale(*scale);
    }
}

bool DesktopAppearance::setFromPortal(const QVariant& value) {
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

void DesktopAppearance::setDark(bool dark) {
    const bool first = !_answered;
    _answered = true;
    if (_dark == dark && !first) return;
    _dark = dark;
    emit prefersDarkChanged();
}

void DesktopAppearance::setHighContrast(bool on) {
    if (_highContrast == on) return;
    _highContrast = on;
    emit highContrastChanged();
}

void DesktopAppearance::setTextScale(double scale) {
    if (_textScale == scale) return;
    _textScale = scale;
    emit textScaleChanged();
}

}  // namespace tavlo::ui

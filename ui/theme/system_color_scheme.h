// Whether the operating system prefers a dark appearance, and when that
// changes. Asks the freedesktop portal ("org.freedesktop.appearance",
// "color-scheme") asynchronously and follows its SettingChanged signal; when
// the portal fails or has no preference, or without a bus, falls back to
// GTK_THEME ending in ":dark", then gtk-application-prefer-dark-theme in the
// GTK 3 settings, then light. The fallback is not applied while the portal
// may still answer, so the scheme never flips fallback -> portal at start.
#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QVariant>
#include <optional>

namespace tavlo::ui {

// The portal's color-scheme value (0 none, 1 dark, 2 light) from a Read reply
// or a SettingChanged value, unwrapping variants inside variants.
// Example: QDBusVariant(QDBusVariant(1u)) -> 1.
std::optional<uint> portalColorScheme(const QVariant& value);

// The GTK fallback: GTK_THEME "Adwaita:dark" -> true; otherwise the
// gtk-application-prefer-dark-theme entry of the given settings.ini.
bool gtkPrefersDark(const QString& gtkTheme, const QString& settingsIniPath);

class SystemColorScheme : public QObject {
    Q_OBJECT
  public:
    explicit SystemColorScheme(QObject* parent = nullptr);

    // Starts following the system once; the first answer comes later
    // (at once when there is no session bus).
    void start();
    // Runs the event loop until the first answer, at most `timeoutMs`; then
    // takes the fallback if the portal has not answered. For start-up only.
    void waitForAnswer(int timeoutMs);
    // True once the portal or the fallback has decided.
    bool answered() const { return _answered; }
    bool prefersDark() const { return _dark; }

  signals:
    // The first answer, and every change after it.
    void prefersDarkChanged();

  private slots:
    void onSettingChanged(const QDBusMessage& message);

  private:
    // False when the value is no colour scheme.
    bool setFromPortal(const QVariant& value);
    void setDark(bool dark);

    bool _started = false;
    bool _answered = false;
    bool _fallbackDark = false;
    bool _dark = false;
};

}  // namespace tavlo::ui

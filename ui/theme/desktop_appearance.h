// What the desktop asks of the window's appearance, and when that changes:
// a dark or light colour scheme, high contrast, and a text size. Asks the
// freedesktop portal (org.freedesktop.portal.Settings) asynchronously and
// follows its SettingChanged signal:
//   colour scheme   "org.freedesktop.appearance" "color-scheme" (1 dark,
//                   2 light); when the portal fails or has no preference, or
//                   without a bus, GTK_THEME ending in ":dark", then
//                   gtk-application-prefer-dark-theme in the GTK 3 settings,
//                   then light. The fallback is not applied while the portal
//                   may still answer, so the scheme never flips fallback ->
//                   portal at start.
//   high contrast   "org.freedesktop.appearance" "contrast" (1 high); where
//                   the portal has no such key, GNOME's
//                   "org.gnome.desktop.a11y.interface" "high-contrast";
//                   otherwise off.
//   text size       "org.gnome.desktop.interface" "text-scaling-factor";
//                   otherwise 1.
#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace tavlo::ui {

// The portal's color-scheme value (0 none, 1 dark, 2 light) from a Read reply
// or a SettingChanged value, unwrapping variants inside variants.
// Example: QDBusVariant(QDBusVariant(1u)) -> 1.
std::optional<uint> portalColorScheme(const QVariant& value);

// Whether a portal value asks for high contrast: the appearance's contrast
// (an unsigned number, 1 high) or GNOME's high-contrast (a boolean), inside
// variants as portalColorScheme unwraps them; none for a value of another
// kind. Examples: QDBusVariant(1u) -> true; QDBusVariant(0u) -> false;
// QDBusVariant(true) -> true; QDBusVariant("x") -> none.
std::optional<bool> portalHighContrast(const QVariant& value);

// A text-scaling-factor from the portal: a number between 0.5 and 3 (one
// outside is taken as its nearest bound); none for anything else.
// Examples: QDBusVariant(1.25) -> 1.25; QDBusVariant(10.0) -> 3;
// QDBusVariant(0.0) -> none; QDBusVariant("big") -> none.
std::optional<double> portalTextScale(const QVariant& value);

// The GTK fallback: GTK_THEME "Adwaita:dark" -> true; otherwise the
// gtk-application-prefer-dark-theme entry of the given settings.ini.
bool gtkPrefersDark(const QString& gtkTheme, const QString& settingsIniPath);

class DesktopAppearance : public QObject {
    Q_OBJECT
  public:
    explicit DesktopAppearance(QObject* parent = nullptr);

    // Starts following the desktop once; the first answers come later
    // (at once when there is no session bus).
    void start();
    // Runs the event loop until every first answer is in, at most
    // `timeoutMs`; then takes the fallbacks for what has not answered. For
    // start-up only.
    void waitForAnswer(int timeoutMs);
    // True once the portal or the fallback has decided the colour scheme.
    bool answered() const { return _answered; }
    bool prefersDark() const { return _dark; }
    bool highContrast() const { return _highContrast; }
    double textScale() const { return _textScale; }

  signals:
    // The first answer, and every change after it.
    void prefersDarkChanged();
    // Every change.
    void highContrastChanged();
    void textScaleChanged();

  private slots:
    void onSettingChanged(const QDBusMessage& message);

  private:
    // Reads `key` of `ns` from the portal; `value` gets the answer, `missing`
    // runs when there is none (an error, no such key).
    void read(const char* ns, const char* key, std::function<void(const QVariant&)> value,
              std::function<void()> missing);
    // One read answered (or given up).
    void readDone();
    // False when the value is no colour scheme.
    bool setFromPortal(const QVariant& value);
    void setDark(bool dark);
    void setHighContrast(bool on);
    void setTextScale(double scale);

    bool _started = false;
    bool _answered = false;
    bool _fallbackDark = false;
    bool _dark = false;
    bool _highContrast = false;
    // The portal has the appearance's own contrast key: GNOME's is then not
    // followed.
    bool _hasContrastKey = false;
    double _textScale = 1;
    int _pending = 0;  // reads not yet answered
};

}  // namespace tavlo::ui

// The five settings as one C++ model: typed values (64-bit integers end to
// end, the display mode as an enumeration), loaded from the preferences store
// and stored on every change. Created once at start and handed to the root,
// the screen and the settings sheet's state, which read and change it; QML
// meets the settings only through those two.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include "core/calc_state.h"
#include "settings/settings.h"

namespace tavlo {
class PreferencesProvider;
}

namespace tavlo::ui {

class SettingsModel : public QObject {
    Q_OBJECT

  public:
    // A model with the defaults, loading from and storing to `provider`
    // (nullptr: nothing is loaded or stored).
    explicit SettingsModel(PreferencesProvider* provider, QObject* parent = nullptr);

    DisplayMode themeMode() const { return _themeMode; }
    ScreenSettings screenSettings() const { return _screen; }

    // Asks the store for the five settings and applies them when it answers
    // (the display mode, then the four screen settings in their load order;
    // a value of the wrong type ends that load as the settings layer says).
    // A setting the user has changed before the answer keeps the user's value.
    // Returns at once. Example: {"undoLimit": 0} stored ->
    // value(kUndoLimitSetting) 0 later.
    void load();

    // The same, but waits up to `timeoutMs` for the answer, so the first
    // frame can show the stored values. True when they were applied; false
    // when the store did not answer in time (the answer is applied later).
    bool loadWithin(int timeoutMs);

    // The value in force of `setting`, one of kSettings.
    // Example: value(kUndoLimitSetting) after setting 20 -> std::int64_t{20}.
    SettingValue value(const SettingDescriptor& setting) const;

    // A change of `setting`, one of kSettings: applies the value first (the
    // change signal), then stores it under the setting's key, one write per
    // call, also when the value is unchanged. A value of another kind than
    // the setting's (a boolean for the undo limit) changes nothing.
    // Example: set(kUndoLimitSetting, 20) -> value(kUndoLimitSetting) 20, then
    // "undoLimit": 20 stored; set(kThemeModeSetting, DisplayMode::Light) ->
    // themeMode() Light, then "themeMode": "light" stored.
    void set(const SettingDescriptor& setting, SettingValue value);

  signals:
    void screenSettingsChanged();
    void themeModeChanged();

  private:
    void apply(PreferencesStore& store);
    void keepUserChanges(DisplayMode& mode, ScreenSettings& screen) const;
    template <typename T>
    void change(T ScreenSettings::*field, QStringView key, T value);
    void changeThemeMode(DisplayMode mode);

    QPointer<PreferencesProvider> _preferences;
    ScreenSettings _screen;
    DisplayMode _themeMode = DisplayMode::Dark;
    bool _loaded = false;
    QSet<QString> _changed;  // keys of the settings the user has changed
};

}  // namespace tavlo::ui

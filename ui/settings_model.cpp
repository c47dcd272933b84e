#include "ui/settings_model.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <type_traits>
#include <variant>

#include "settings/preferences_provider.h"
#include "settings/preferences_store.h"

namespace tavlo::ui {

SettingsModel::SettingsModel(PreferencesProvider* provider, QObject* parent)
    : QObject(parent), _preferences(provider) {}

void SettingsModel::load() {
    if (!_preferences) return;
    // Dropped if the model has gone before the store answers.
    _preferences->requestInstance(this, [this](PreferencesStore& store) { apply(store); });
}

bool SettingsModel::loadWithin(int timeoutMs) {
    if (!_preferences) return false;
    bool answered = false;
    QEventLoop loop;
    QObject waiting;  // dropping it drops the answer that came too late
    _preferences->requestInstance(
        &waiting,
        [this, &answered, &loop](PreferencesStore& store) {
            answered = true;
            apply(store);
            loop.quit();
        },
        [&answered, &loop] {
            answered = true;
            loop.quit();
        });
    if (!answered) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (answered) return _loaded;
    // Too late for the first frame: the next request applies the stored
    // values when the store answers.
    load();
    return false;
}

void SettingsModel::apply(PreferencesStore& store) {
    DisplayMode mode = loadDisplayMode(store);
    ScreenSettings screen = _screen;
    loadScreenSettings(store, screen);
    keepUserChanges(mode, screen);
    _loaded = true;
    if (mode != _themeMode) {
        _themeMode = mode;
        emit themeModeChanged();
    }
    if (!(screen == _screen)) {
        _screen = screen;
        emit screenSettingsChanged();
    }
}

// An answer that comes after the user has changed a setting (the first read
// took longer than start-up waits) holds the value from before the change.
void SettingsModel::keepUserChanges(DisplayMode& mode, ScreenSettings& screen) const {
    if (_changed.contains(kThemeModeSetting.key.toString())) mode = _themeMode;
    for (const ScreenSetting& setting : kScreenSettings) {
        if (!_changed.contains(setting.setting->key.toString())) continue;
        std::visit([&](auto field) { screen.*field = _screen.*field; }, setting.field);
    }
}

template <typename T>
void SettingsModel::change(T ScreenSettings::*field, QStringView key, T value) {
    _screen.*field = value;
    _changed.insert(key.toString());
    emit screenSettingsChanged();
    if (!_preferences) return;
    _preferences->requestInstance(nullptr, [key = key.toString(), value](PreferencesStore& store) {
        storeScreenSetting(store, key, value);
    });
}

namespace {

// The screen setting `setting` is, or nullptr (the display mode).
const ScreenSetting* screenSettingOf(const SettingDescriptor& setting) {
    for (const ScreenSetting& screen : kScreenSettings) {
        if (screen.setting == &setting) return &screen;
    }
    return nullptr;
}

}  // namespace

SettingValue SettingsModel::value(const SettingDescriptor& setting) const {
    if (const ScreenSetting* screen = screenSettingOf(setting)) {
        return std::visit([this](auto field) { return SettingValue{_screen.*field}; },
                          screen->field);
    }
    if (&setting == &kThemeModeSetting) return _themeMode;
    return setting.defaultValue;  // not one of the table's settings
}

void SettingsModel::set(const SettingDescriptor& setting, SettingValue value) {
    if (value.index() != setting.defaultValue.index()) return;
    if (const ScreenSetting* screen = screenSettingOf(setting)) {
        std::visit(
            [&](auto field) {
                using T = std::remove_reference_t<decltype(_screen.*field)>;
                change<T>(field, setting.key, std::get<T>(value));
            },
            screen->field);
    } else if (&setting == &kThemeModeSetting) {
        changeThemeMode(std::get<DisplayMode>(value));
    }
}

void SettingsModel::changeThemeMode(DisplayMode mode) {
    if (mode != DisplayMode::Light && mode != DisplayMode::System) mode = DisplayMode::Dark;
    _themeMode = mode;
    _changed.insert(kThemeModeSetting.key.toString());
    emit themeModeChanged();
    if (!_preferences) return;
    _preferences->requestInstance(
        nullptr, [mode](PreferencesStore& store) { storeDisplayMode(store, mode); });
}

}  // namespace tavlo::ui

/*
 * Keeps the window's display mode and derives from it whether the theme is dark. The stored mode
 * and a user's choice both pass through setThemeMode, which ends in updateDark; a change of the
 * system's scheme enters at updateDark directly. Only a user's choice is written back to the
 * store.
 */
#include "ui/app_state.h"

#include "settings/preferences_provider.h"
#include "settings/settings.h"
#include "ui/system_color_scheme.h"

namespace tavlo::ui {

namespace {
constexpr int kDark = static_cast<int>(DisplayMode::Dark);
constexpr int kLight = static_cast<int>(DisplayMode::Light);
constexpr int kSystem = static_cast<int>(DisplayMode::System);
}  // namespace

TavloAppState::TavloAppState(QObject* parent) : QObject(parent) {}

TavloAppState::~TavloAppState() = default;

QObject* TavloAppState::preferences() const {
    return _preferences;
}

void TavloAppState::setPreferences(QObject* preferences) {
    auto* provider = qobject_cast<PreferencesProvider*>(preferences);
    if (_preferences == provider) return;
    _preferences = provider;
    emit preferencesChanged();
}

void TavloAppState::componentComplete() {
    if (!_preferences) return;
    // The answer is dropped if this root has gone by then.
    _preferences->requestInstance(this, [this](PreferencesStore& store) {
        // Not onThemeModeChanged, which would write the value just read back to the store.
        setThemeMode(static_cast<int>(loadDisplayMode(store)));
    });
}

void TavloAppState::onThemeModeChanged(int mode) {
    setThemeMode(mode);
    if (!_preferences) return;
    // Read back after setThemeMode, so an unknown mode is stored as dark: 7 becomes 0. The lambda
    // holds this copy and needs nothing of this object.
    const auto stored = static_cast<DisplayMode>(_themeMode);
    _preferences->requestInstance(
        nullptr, [stored](PreferencesStore& store) { storeDisplayMode(store, stored); });
}

void TavloAppState::setThemeMode(int mode) {
    if (mode != kLight && mode != kSystem) mode = kDark;
    if (_themeMode != mode) {
        _themeMode = mode;
        emit themeModeChanged();
    }
    // Created at the first switch to system and then kept; in the fixed modes updateDark ignores
    // it.
    if (mode == kSystem && !_system) {
        _system = new SystemColorScheme(this);
        connect(_system, &SystemColorScheme::prefersDarkChanged, this, &TavloAppState::updateDark);
        _system->start();
    }
    updateDark();
}

void TavloAppState::updateDark() {
    bool dark = _themeMode == kDark;
    if (_themeMode == kSystem) dark = _system && _system->prefersDark();
    if (_dark == dark) return;
    _dark = dark;
    emit darkChanged();
}

}  // namespace tavlo::ui

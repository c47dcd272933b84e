#include "ui/app_state.h"

#include "ui/system_color_scheme.h"

namespace tavlo::ui {

namespace {
constexpr int kDark = 0;
constexpr int kLight = 1;
constexpr int kSystem = 2;
}  // namespace

TavloAppState::TavloAppState(QObject* parent) : QObject(parent) {}

TavloAppState::~TavloAppState() = default;

QObject* TavloAppState::preferences() const {
    return _preferences;
}

void TavloAppState::setPreferences(QObject* preferences) {
    if (_preferences == preferences) return;
    _preferences = preferences;
    emit preferencesChanged();
}

void TavloAppState::componentComplete() {}

void TavloAppState::onThemeModeChanged(int mode) {
    setThemeMode(mode);
}

void TavloAppState::setThemeMode(int mode) {
    if (mode != kLight && mode != kSystem) mode = kDark;
    if (_themeMode != mode) {
        _themeMode = mode;
        emit themeModeChanged();
    }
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

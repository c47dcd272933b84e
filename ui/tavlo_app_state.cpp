#include "ui/tavlo_app_state.h"

#include "ui/theme/desktop_appearance.h"

namespace tavlo::ui {

TavloAppState::TavloAppState(SettingsModel* settings, QObject* parent)
    : QObject(parent), _settings(settings), _desktop(new DesktopAppearance(this)) {
    connect(_settings, &SettingsModel::themeModeChanged, this, &TavloAppState::followMode);
    connect(_desktop, &DesktopAppearance::prefersDarkChanged, this, &TavloAppState::updateDark);
    connect(_desktop, &DesktopAppearance::highContrastChanged, this, &TavloAppState::updateContrast);
}

TavloAppState::~TavloAppState() = default;

void TavloAppState::prepareFirstFrame(int systemWaitMs) {
    _desktop->start();
    _desktop->waitForAnswer(systemWaitMs);
    updateDark();
    updateContrast();
    _shown = true;
}

void TavloAppState::followMode() {
    if (themeMode() == DisplayMode::System) _desktop->start();
    updateDark();
}

void TavloAppState::updateContrast() {
    _palette.setHighContrast(_desktop->highContrast(), _shown);
}

void TavloAppState::updateDark() {
    bool dark = _palette.dark();
    switch (themeMode()) {
        case DisplayMode::Dark:
            dark = true;
            break;
        case DisplayMode::Light:
            dark = false;
            break;
        case DisplayMode::System:
            // Until the system has answered, the theme in force stays.
            if (_desktop->answered()) dark = _desktop->prefersDark();
            break;
    }
    _palette.setDark(dark, _shown);
}

}  // namespace tavlo::ui

/*
 * Turns the display mode, and in system mode the desktop's answer, into one dark-or-light choice
 * for the palette. Mode changes and system answers both end in updateDark(), which works the
 * choice out afresh. The system watcher is made when system mode is first in force, and then kept.
 */
#include "ui/tavlo_app_state.h"

#include "ui/theme/system_color_scheme.h"

namespace tavlo::ui {

TavloAppState::TavloAppState(SettingsModel* settings, QObject* parent)
    : QObject(parent), _settings(settings) {
    connect(_settings, &SettingsModel::themeModeChanged, this, &TavloAppState::followMode);
}

TavloAppState::~TavloAppState() = default;

void TavloAppState::prepareFirstFrame(int systemWaitMs) {
    if (themeMode() == DisplayMode::System) {
        followMode();
        // followMode() has just made sure that _system exists.
        _system->waitForAnswer(systemWaitMs);
    }
    updateDark();
    // Set only after updateDark(), so that the first theme jumps into place instead of fading.
    _shown = true;
}

void TavloAppState::followMode() {
    if (themeMode() == DisplayMode::System && !_system) {
        _system = new SystemColorScheme(this);
        connect(_system, &SystemColorScheme::prefersDarkChanged, this, &TavloAppState::updateDark);
        _system->start();
    }
    updateDark();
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
            if (_system && _system->answered()) dark = _system->prefersDark();
            break;
    }
    _palette.setDark(dark, _shown);
}

}  // namespace tavlo::ui

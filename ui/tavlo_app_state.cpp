#include "ui/tavlo_app_state.h"

#include <QGuiApplication>

#include "ui/theme/desktop_appearance.h"

namespace tavlo::ui {

TavloAppState::TavloAppState(SettingsModel* settings, QObject* parent)
    : QObject(parent), _settings(settings), _desktop(new DesktopAppearance(this)) {
    connect(_settings, &SettingsModel::themeModeChanged, this, &TavloAppState::followMode);
    connect(_desktop, &DesktopAppearance::prefersDarkChanged, this, &TavloAppState::updateDark);
    connect(_desktop, &DesktopAppearance::highContrastChanged, this, &TavloAppState::updateContrast);
    connect(_desktop, &DesktopAppearance::textScaleChanged, this, &TavloAppState::updateTextScale);
}

TavloAppState::~TavloAppState() = default;

void TavloAppState::prepareFirstFrame(int systemWaitMs) {
    _desktop->start();
    _desktop->waitForAnswer(systemWaitMs);
    updateDark();
    updateContrast();
    updateTextScale();
    _shown = true;
}

void TavloAppState::followMode() {
    if (themeMode() == DisplayMode::System) _desktop->start();
    updateDark();
}

// On X11 the desktop's text size is its font DPI (Xft.dpi, which KDE's font
// DPI and GNOME's text scaling both set), and Qt already draws the window at
// that pixel ratio: the portal's text-scaling-factor would count it twice.
void TavloAppState::updateTextScale() {
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    _zoom.setDesktopFactor(x11 ? 1.0 : _desktop->textScale());
}

void TavloAppState::updateContrast() {
    _palette.setHighContrast(_desktop->highContrast());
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

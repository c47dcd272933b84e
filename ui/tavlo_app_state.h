// The root's state (TavloAppState): the display mode of the whole window and
// the theme it selects, with the high contrast the desktop asks for. Made
// once at start, before the window, so that the first frame already has the
// stored mode and the desktop's contrast; the settings sheet changes the mode
// through the settings model.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "settings/settings.h"
#include "ui/theme/theme_palette.h"
#include "ui/window_zoom.h"
#include "ui/settings_model.h"

namespace tavlo::ui {

class DesktopAppearance;

class TavloAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created once at start")
    // The colours of the theme in force.
    Q_PROPERTY(tavlo::ui::ThemePalette* theme READ theme CONSTANT)
    // How much larger the window draws everything (the desktop's text size,
    // then the user's zoom chords).
    Q_PROPERTY(tavlo::ui::WindowZoom* zoom READ zoom CONSTANT)

  public:
    // `settings` must outlive this state.
    explicit TavloAppState(SettingsModel* settings, QObject* parent = nullptr);
    ~TavloAppState() override;

    ThemePalette* theme() { return &_palette; }
    WindowZoom* zoom() { return &_zoom; }

    // Before the window is shown: asks the desktop for its appearance
    // (its colour scheme, for the system mode, and its contrast), waiting at
    // most `systemWaitMs` for the answers (then the fallbacks hold until the
    // answers come), and takes the theme of the mode in force and the
    // contrast. Nothing fades; every later change does.
    void prepareFirstFrame(int systemWaitMs);

  private:
    DisplayMode themeMode() const { return _settings->themeMode(); }
    void followMode();
    void updateDark();
    void updateContrast();
    void updateTextScale();

    SettingsModel* _settings;
    ThemePalette _palette;
    WindowZoom _zoom;
    DesktopAppearance* _desktop;
    bool _shown = false;  // after prepareFirstFrame: changes fade
};

}  // namespace tavlo::ui

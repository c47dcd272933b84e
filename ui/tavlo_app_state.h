// The root's state (TavloAppState): the display mode of the whole window and
// the theme it selects. Made once at start, before the window, so that the
// first frame already has the stored mode; the settings sheet changes the
// mode through the settings model.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "settings/settings.h"
#include "ui/theme/theme_palette.h"
#include "ui/settings_model.h"

namespace tavlo::ui {

class SystemColorScheme;

class TavloAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created once at start")
    // The colours of the theme in force.
    Q_PROPERTY(tavlo::ui::ThemePalette* theme READ theme CONSTANT)

  public:
    // `settings` must outlive this state.
    explicit TavloAppState(SettingsModel* settings, QObject* parent = nullptr);
    ~TavloAppState() override;

    ThemePalette* theme() { return &_palette; }

    // Before the window is shown: takes the theme of the mode in force. In
    // system mode it asks the system first, waiting at most `systemWaitMs`
    // for its answer (then the fallback holds until the answer comes).
    // Nothing fades; every later change does.
    void prepareFirstFrame(int systemWaitMs);

  private:
    DisplayMode themeMode() const { return _settings->themeMode(); }
    void followMode();
    void updateDark();

    SettingsModel* _settings;
    ThemePalette _palette;
    SystemColorScheme* _system = nullptr;
    bool _shown = false;  // after prepareFirstFrame: changes fade
};

}  // namespace tavlo::ui

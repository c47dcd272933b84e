// The root's state (TavloAppState): the display mode of the whole window and
// the theme it selects. Made once at start, before the window, so that the
// first frame already has the stored mode; the settings sheet changes the
// mode through the settings model.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "settings/settings.h"
#include "ui/palette.h"
#include "ui/settings_model.h"

namespace tavlo::ui {

class SystemColorScheme;

class TavloAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created once at start")
    Q_PROPERTY(tavlo::ui::SettingsModel::Mode themeMode READ mode NOTIFY themeModeChanged)
    // The brightness of the theme in force.
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(tavlo::ui::ThemePalette* palette READ palette CONSTANT)
    Q_PROPERTY(tavlo::ui::SettingsModel* settings READ settings CONSTANT)

  public:
    // `settings` must outlive this state.
    explicit TavloAppState(SettingsModel* settings, QObject* parent = nullptr);
    ~TavloAppState() override;

    DisplayMode themeMode() const { return _settings->themeMode(); }
    SettingsModel::Mode mode() const { return _settings->mode(); }
    bool dark() const { return _palette.dark(); }
    ThemePalette* palette() { return &_palette; }
    SettingsModel* settings() const { return _settings; }

    // Before the window is shown: takes the theme of the mode in force. In
    // system mode it asks the system first, waiting at most `systemWaitMs`
    // for its answer (then the fallback holds until the answer comes).
    // Nothing fades; every later change does.
    void prepareFirstFrame(int systemWaitMs);

    // Applies `mode` (the window changes theme), then stores it, also when
    // unchanged. Example: onThemeModeChanged(Light) -> dark() false, "light" stored.
    Q_INVOKABLE void onThemeModeChanged(tavlo::ui::SettingsModel::Mode mode);
    void onThemeModeChanged(DisplayMode mode);

  signals:
    void themeModeChanged();
    void darkChanged();

  private:
    void followMode();
    void updateDark();

    SettingsModel* _settings;
    ThemePalette _palette;
    SystemColorScheme* _system = nullptr;
    bool _shown = false;  // after prepareFirstFrame: changes fade
};

}  // namespace tavlo::ui

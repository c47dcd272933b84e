// Start-up of the window, shared by the program and its tests: the settings
// model and the root's state are made before the window, the stored settings
// and the system's colour scheme are read within short bounds, and only then
// is the window loaded, so its first frame has the stored theme.
#pragma once

#include "ui/tavlo_app_state.h"
#include "ui/calculator_screen_state.h"
#include "ui/settings_model.h"

#include <thread>

class QQmlApplicationEngine;

namespace tavlo {
class PreferencesProvider;
}

namespace tavlo::ui {

// How long start-up waits for the preferences file and for the desktop
// portal before the window is shown. The file is small; a store or portal
// that answers later still applies its answer then, with the theme fade.
inline constexpr int kStoreWaitMs = 500;
inline constexpr int kSystemWaitMs = 300;

class TavloStart {
  public:
    // The objects outlive the engine that load() fills: declare this first.
    // The keypad asks `haptics` for light impacts (none: the desktop's).
    explicit TavloStart(PreferencesProvider* provider, Haptics* haptics = nullptr);

    // Starts reading the system's fonts in the background (the window's
    // text needs them, and the main thread has other work first), reads the
    // stored settings (at most `storeWaitMs`), then, in system mode, the
    // system's scheme (at most `systemWaitMs`).
    void prepare(int storeWaitMs = kStoreWaitMs, int systemWaitMs = kSystemWaitMs);

    // Loads the root window (Main.qml) into `engine` and registers the
    // screen's keyboard handler; false when it failed.
    bool load(QQmlApplicationEngine& engine);

    SettingsModel settings;
    TavloAppState app;
    CalculatorScreenState screen;

  private:
    // Fills Qt's font database (fontconfig's set-up and the font list) while
    // the main thread reads the settings and the QML engine loads its types;
    // the font database is thread-safe, so a font used meanwhile waits for it.
    std::jthread _fontsRead;
};

}  // namespace tavlo::ui

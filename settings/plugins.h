// Start-up registration of the platform plug-ins the settings need: first the
// application-data directory provider, then the preferences store, which
// keeps its file in that folder. Each registration is guarded on its own: a
// failure prints one diagnostic line to stderr and start goes on.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "settings/preferences_provider.h"

namespace tavlo {

// The application-data directory provider: the program's own folder for its
// data. On Linux with the names below: $XDG_DATA_HOME/Tavlo/Tavlo (by default
// ~/.local/share/Tavlo/Tavlo).
class AppDataDirectory {
  public:
    // The folder "Tavlo/Tavlo" in the platform's data location (organisation
    // and application, as Qt names an application's own folder), created if
    // missing; whatever names the application object has. Throws
    // std::runtime_error when the platform gives no data location or the
    // folder cannot be created.
    // Example: XDG_DATA_HOME=/tmp/d -> path() "/tmp/d/Tavlo/Tavlo".
    static AppDataDirectory resolve();

    // A provider for a folder chosen by the caller (tests); nothing is created.
    explicit AppDataDirectory(QString path) : _path(std::move(path)) {}

    const QString& path() const { return _path; }

  private:
    QString _path;
};

// What the registration produced, for main to pass on to the user interface.
struct RegisteredPlugins {
    std::optional<AppDataDirectory> appData;  // empty when its registration failed
    // Never null: when its registration failed, an unusable provider (every
    // request fails, so loads do nothing and writes are not kept).
    std::unique_ptr<PreferencesProvider> preferences;
};

// The two registration steps; replaceable so that tests can make one fail.
struct PluginRegistrationSteps {
    // The application-data directory provider.
    std::function<AppDataDirectory()> appData = &AppDataDirectory::resolve;
    // The preferences store, given the folder (nullptr when the directory
    // provider failed). The default throws without a folder; otherwise it
    // creates the provider and starts reading the file (prefetch) so that the
    // first request is answered soon.
    std::function<std::unique_ptr<PreferencesProvider>(const AppDataDirectory*)> preferences =
        &makePreferencesProvider;

    static std::unique_ptr<PreferencesProvider> makePreferencesProvider(
        const AppDataDirectory* appData);
};

// The names the diagnostic lines give the two plug-ins.
inline constexpr char kAppDataPluginName[] = "application-data directory provider";
inline constexpr char kPreferencesPluginName[] = "preferences store";

// Runs the steps in order, each in its own try/catch. A step that throws
// prints exactly one line to stderr,
//   tavlo: could not register plug-in "<name>": <error>
// and the next step runs all the same. Prints nothing else.
// Example: the folder cannot be created -> one line for the directory
// provider, one for the preferences store (it has no folder), and an
// unusable preferences provider in the result.
RegisteredPlugins registerPlugins(const PluginRegistrationSteps& steps = {});

}  // namespace tavlo

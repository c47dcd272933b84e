/*
 * Builds the start-up result in two guarded steps: the folder found by the first is handed to the
 * second, and an exception in either ends only that step.
 */
#include "settings/plugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace tavlo {
namespace {

// Used for both folder levels, so changing it makes the program look elsewhere and miss
// preferences already stored.
constexpr char kProgramName[] = "Tavlo";

void printDiagnostic(const char* plugin, const char* error) {
    std::fprintf(stderr, "tavlo: could not register plug-in \"%s\": %s\n", plugin, error);
    std::fflush(stderr);
}

// Runs one registration step; a failure becomes one diagnostic line.
template <typename Step>
void guarded(const char* plugin, Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        printDiagnostic(plugin, error.what());
    } catch (...) {
        printDiagnostic(plugin, "unknown error");
    }
}

}  // namespace

AppDataDirectory AppDataDirectory::resolve() {
    // The generic location carries no organisation or application name, so the path does not
    // depend on what QCoreApplication was given.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) throw std::runtime_error("the platform gives no application-data folder");
    const QString name = QString::fromLatin1(kProgramName);
    const QString path = data + '/' + name + '/' + name;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(path)) {
        throw std::runtime_error("cannot create the folder " +
                                 QDir::toNativeSeparators(path).toStdString());
    }
    return AppDataDirectory(path);
}

std::unique_ptr<PreferencesProvider> PluginRegistrationSteps::makePreferencesProvider(
    const AppDataDirectory* appData) {
    if (appData == nullptr) throw std::runtime_error("no application-data folder to keep it in");
    auto provider = std::make_unique<PreferencesProvider>(appData->path());
    provider->prefetch();
    return provider;
}

RegisteredPlugins registerPlugins(const PluginRegistrationSteps& steps) {
    RegisteredPlugins plugins;
    guarded(kAppDataPluginName, [&] { plugins.appData.emplace(steps.appData()); });
    guarded(kPreferencesPluginName, [&] {
        // The pointer refers into this local result, so a step must not keep it after returning.
        plugins.preferences = steps.preferences(plugins.appData ? &*plugins.appData : nullptr);
    });
    // Also covers a replaced step that returns null without throwing, which prints no diagnostic.
    if (!plugins.preferences) plugins.preferences = PreferencesProvider::makeUnusable();
    return plugins;
}

}  // namespace tavlo

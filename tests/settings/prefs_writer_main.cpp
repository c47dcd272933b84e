// A second Tavlo-like process for the tests: writes COUNT integer keys
// PREFIX0 .. PREFIX<COUNT-1> (key i holds i) one change at a time into the
// preferences file of FOLDER, waits for the writes and exits 0 (2 when the
// store cannot be had, 1 on wrong usage).
// Usage: tavlo_prefs_writer FOLDER PREFIX COUNT
//
// With --crash-holding-lock FOLDER it instead takes the lock of that folder's
// preferences file and ends at once without releasing it, as a program that
// crashes in the middle of a write would.
#include <QCoreApplication>
#include <QLockFile>
#include <QStringList>
#include <cstdlib>

#include "settings/preferences_provider.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QStringLiteral("--crash-holding-lock")) {
        auto* lock = new QLockFile(args[2] + QStringLiteral("/preferences.json.lock"));
        if (!lock->tryLock(0)) return 3;
        std::_Exit(0);  // no destructors: the lock file stays behind
    }
    if (args.size() != 4) return 1;
    const QString prefix = args[2];
    const int count = args[3].toInt();

    tavlo::PreferencesProvider provider(args[1]);
    provider.requestInstance(
        &app,
        [&](tavlo::PreferencesStore& store) {
            for (int i = 0; i < count; ++i) store.setInt(prefix + QString::number(i), i);
            provider.waitForPendingWrites();
            QCoreApplication::exit(0);
        },
        [] { QCoreApplication::exit(2); });
    return QCoreApplication::exec();
}

// The program behind main(); see run.h.
#include "run.h"

#include <QtQml/qqmlextensionplugin.h>

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "quit_on_signal.h"
#include "settings/plugins.h"
#include "startup_trace.h"
#include "ui/startup.h"

// Links the static QML module Tavlo (Qt names its loader TavloPlugin).
Q_IMPORT_QML_PLUGIN(TavloPlugin)

namespace tavlo::app {

int runTavlo(int argc, char* argv[]) {
    const StartupTrace trace;
    // The software scene graph starts faster and uses less memory than OpenGL
    // for this flat interface, and cannot abort where OpenGL is missing. Qt's
    // own QT_QUICK_BACKEND still overrides it.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    // A window's update request otherwise waits 5 ms on a timer before the
    // frame is drawn; a calculator answers a key in the next frame.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME")) {
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    }
    QGuiApplication app(argc, argv);
    trace.mark("application");
    // The program's names: its window class, and its own data folder's.
    QGuiApplication::setOrganizationName("Tavlo");
    QGuiApplication::setApplicationName("Tavlo");
    QGuiApplication::setApplicationDisplayName("Tavlo");
    // Lets Wayland shells match the window to its launcher entry and icon.
    QGuiApplication::setDesktopFileName("org.tavlo.Tavlo");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QuitOnSignal quitOnSignal;

    // Both outlive the engine: the window refers to them.
    const tavlo::RegisteredPlugins plugins = tavlo::registerPlugins();
    tavlo::ui::TavloStart start(plugins.preferences.get());
    // The stored display mode (and in system mode the system's scheme) is in
    // force before the window draws its first frame.
    start.prepare();
    // A signal during the waits above: end here, without showing the window.
    if (quitOnSignal.received()) return 0;
    trace.mark("settings");

    QQmlApplicationEngine engine;
    trace.mark("engine");
    if (!start.load(engine)) return 1;
    trace.mark("window");
    trace.markFirstFrame(qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst()));
    if (quitOnSignal.received()) return 0;
    return QGuiApplication::exec();
}

}  // namespace tavlo::app

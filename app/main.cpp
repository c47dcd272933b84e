// Tavlo's entry point: choose the renderer, register the platform plug-ins,
// then show the root window.
#include <QtQml/qqmlextensionplugin.h>

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "quit_on_signal.h"
#include "settings/plugins.h"

Q_IMPORT_QML_PLUGIN(TavloPlugin)

int main(int argc, char* argv[]) {
    // The software scene graph starts faster and uses less memory than OpenGL
    // for this flat interface, and cannot abort where OpenGL is missing. Qt's
    // own QT_QUICK_BACKEND still overrides it.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName("Tavlo");
    // Lets Wayland shells match the window to its launcher entry and icon.
    QGuiApplication::setDesktopFileName("org.tavlo.Tavlo");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QuitOnSignal quitOnSignal;

    // Outlives the engine: the window holds a pointer to the provider.
    const tavlo::RegisteredPlugins plugins = tavlo::registerPlugins();

    QQmlApplicationEngine engine;
    engine.addImportPath("qrc:/qt/qml");
    engine.setInitialProperties(
        {{"preferences", QVariant::fromValue<QObject*>(plugins.preferences.get())}});
    engine.load(QUrl("qrc:/qt/qml/Tavlo/Main.qml"));
    if (engine.rootObjects().isEmpty()) return 1;
    return QGuiApplication::exec();
}

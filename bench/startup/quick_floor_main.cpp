// The Qt Quick floor for the start-up and key-to-pixel measurements: the
// smallest Qt Quick window that shows a line of text and answers every key by
// drawing it, appended to that line. It starts the way Tavlo starts (software
// scene graph, no update timer), so the difference between the two is what
// Tavlo's own window costs over the toolkit's.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace {

constexpr char kWindow[] = R"(
import QtQuick
Window {
    width: 400
    height: 720
    visible: true
    title: "Quick echo"
    Text {
        id: echo
        focus: true
        text: "Tavlo start-up floor"
        font.family: "DejaVu Sans Mono"
        font.pixelSize: 28
        Keys.onPressed: event => {
            const shown = echo.text + event.text
            echo.text = shown.length > 40 ? event.text : shown
        }
    }
}
)";

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME")) {
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    }
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(kWindow);
    return engine.rootObjects().isEmpty() ? 1 : QGuiApplication::exec();
}

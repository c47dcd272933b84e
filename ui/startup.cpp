#include "ui/startup.h"

#include <QFontDatabase>
#include <QQmlApplicationEngine>

namespace tavlo::ui {

TavloStart::TavloStart(PreferencesProvider* provider)
    : settings(provider), app(&settings), screen(&settings, app.palette()) {}

void TavloStart::prepare(int storeWaitMs, int systemWaitMs) {
    if (!_fontsRead.joinable()) _fontsRead = std::jthread([] { QFontDatabase::families(); });
    settings.loadWithin(storeWaitMs);
    app.prepareFirstFrame(systemWaitMs);
}

bool TavloStart::load(QQmlApplicationEngine& engine) {
    engine.addImportPath("qrc:/qt/qml");
    engine.setInitialProperties(
        {{"app", QVariant::fromValue(&app)}, {"calculator", QVariant::fromValue(&screen)}});
    engine.load(QUrl("qrc:/qt/qml/Tavlo/Main.qml"));
    if (engine.rootObjects().isEmpty()) return false;
    screen.start();
    return true;
}

}  // namespace tavlo::ui

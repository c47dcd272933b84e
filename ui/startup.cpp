#include "ui/startup.h"

#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QQmlComponent>

namespace tavlo::ui {

TavloStart::TavloStart(PreferencesProvider* provider, Haptics* haptics)
    : settings(provider), app(&settings), screen(&settings, app.theme(), app.zoom(), haptics) {}

void TavloStart::prepare(int storeWaitMs, int systemWaitMs) {
    if (!_fontsRead.joinable()) _fontsRead = std::jthread([] { QFontDatabase::families(); });
    settings.loadWithin(storeWaitMs);
    app.prepareFirstFrame(systemWaitMs);
}

bool TavloStart::load(QQmlApplicationEngine& engine) {
    const QUrl main(QStringLiteral("qrc:/qt/qml/Tavlo/Main.qml"));
    engine.addImportPath("qrc:/qt/qml");
    // QML loads the window's types on its own thread (QtQuick's take a
    // while); this thread loads the fonts of the window's text meanwhile, and
    // then waits in load() for what is left.
    const QQmlComponent types(&engine, main, QQmlComponent::Asynchronous);
    screen.prepareFonts();
    engine.setInitialProperties(
        {{"app", QVariant::fromValue(&app)}, {"screenState", QVariant::fromValue(&screen)}});
    engine.load(main);
    if (engine.rootObjects().isEmpty()) return false;
    screen.start();
    return true;
}

}  // namespace tavlo::ui

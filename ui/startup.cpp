#include "ui/startup.h"

#include <QQmlApplicationEngine>

namespace tavlo::ui {

TavloStart::TavloStart(PreferencesProvider* provider) : settings(provider), app(&settings) {}

void TavloStart::prepare(int storeWaitMs, int systemWaitMs) {
    settings.loadWithin(storeWaitMs);
    app.prepareFirstFrame(systemWaitMs);
}

bool TavloStart::load(QQmlApplicationEngine& engine) {
    engine.addImportPath("qrc:/qt/qml");
    engine.setInitialProperties({{"app", QVariant::fromValue(&app)}});
    engine.load(QUrl("qrc:/qt/qml/Tavlo/Main.qml"));
    return !engine.rootObjects().isEmpty();
}

}  // namespace tavlo::ui

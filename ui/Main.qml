// The root of the window (TavloApp): the display mode, the theme it selects,
// and the one calculator screen.
import QtQuick
import QtQuick.Window
import Tavlo

Window {
    id: root

    // Platform services handed in by main (the preferences provider).
    required property QtObject platform

    width: 400
    height: 720
    minimumWidth: 300
    minimumHeight: 560
    visible: true
    title: "Tavlo"
    color: app.dark ? "#1A1A1A" : "#F2F2F7"

    Behavior on color { ColorAnimation { duration: 200 } }

    TavloAppState {
        id: app
        preferences: root.platform
    }

    CalculatorScreen {
        anchors.fill: parent
        dark: app.dark
        themeMode: app.themeMode
        preferences: root.platform
        onThemeModeChangeRequested: mode => app.onThemeModeChanged(mode)
    }
}

// The root of the window (TavloApp): the display mode, the theme it selects,
// and the one calculator screen.
import QtQuick
import QtQuick.Window
import Tavlo

Window {
    id: root

    // The preferences store's provider, handed in by main.
    required property QtObject preferences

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
        preferences: root.preferences
    }

    CalculatorScreen {
        anchors.fill: parent
        dark: app.dark
        themeMode: app.themeMode
        preferences: root.preferences
        onThemeModeChangeRequested: mode => app.onThemeModeChanged(mode)
    }
}

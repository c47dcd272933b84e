// The root of the window: the theme the display mode selects, and
// the one calculator screen.
import QtQuick
import Tavlo

Window {
    id: root

    // The root's state, made by main before the window so that the first
    // frame already has the stored display mode.
    required property TavloAppState app
    // The calculator screen's state, made by main with the settings.
    required property CalculatorScreenState screenState
    readonly property ThemePalette theme: app.theme

    width: 400
    height: 720
    minimumWidth: 300
    minimumHeight: 560
    visible: true
    title: "Tavlo"
    // Passes to the other theme over 200 ms with everything else: the
    // palette moves the colours.
    color: theme.window

    CalculatorScreen {
        anchors.fill: parent
        theme: root.theme
        screenState: root.screenState
    }
}

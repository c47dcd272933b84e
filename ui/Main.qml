// The root of the window: the theme the display mode selects, and
// the one calculator screen, drawn at the window's zoom.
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
    // How much larger everything is drawn (the desktop's text size, the
    // zoom chords): the window's own sizes times this.
    readonly property real zoom: app.zoom.factor

    width: 400 * zoom
    height: 720 * zoom
    minimumWidth: 300 * zoom
    minimumHeight: 560 * zoom
    visible: true
    title: "Tavlo"
    // Passes to the other theme over 200 ms with everything else: the
    // palette moves the colours.
    color: theme.window

    // A zoom keeps what the window shows: its size changes with the factor.
    property real zoomShown: zoom
    onZoomChanged: {
        const ratio = zoom / zoomShown
        zoomShown = zoom
        width = Math.round(width * ratio)
        height = Math.round(height * ratio)
    }

    // Laid out in the window's own sizes, then drawn larger: keys, text and
    // margins grow together, and text is drawn at its zoomed size.
    CalculatorScreen {
        width: parent.width / root.zoom
        height: parent.height / root.zoom
        scale: root.zoom
        transformOrigin: Item.TopLeft
        zoom: root.zoom
        theme: root.theme
        screenState: root.screenState
    }
}

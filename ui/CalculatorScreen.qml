// The calculator screen: the stack display above a one-pixel divider above
// the keypad. Its state owns the calculator for the life of the screen.
import QtQuick
import Tavlo

Item {
    id: screen

    // Inputs from the root.
    required property ThemePalette palette
    required property CalculatorScreenState calc

    readonly property CalculatorScreenState state: calc
    // The open settings sheet, or null.
    readonly property var settingsSheet: sheetLoader.item

    // Opens a new settings sheet with copies of the settings of this moment.
    function openSettings() {
        if (sheetLoader.item && sheetLoader.item.opened)
            return
        sheetLoader.active = false
        sheetLoader.setSource("SettingsSheet.qml", {
            state: calc.newSettingsSheet(),
            palette: screen.palette
        })
        sheetLoader.active = true
        sheetLoader.item.open()
    }

    Connections {
        target: screen.calc
        function onSettingsRequested() { screen.openSettings() }
    }

    // Tells screen readers about the new level 1 after a command and about a
    // copy; the item itself draws nothing.
    Item {
        Accessible.role: Accessible.StatusBar
        Accessible.name: calc.announcement
    }

    // The settings sheet and the controls it needs load on first use, so
    // they cost nothing at start.
    Loader {
        id: sheetLoader
        active: false
        anchors.fill: parent
    }

    Connections {
        target: sheetLoader.item
        // Unloaded a moment later (not inside its own signal), unless a new
        // sheet has been opened in between.
        function onClosed() {
            Qt.callLater(() => {
                if (sheetLoader.item && !sheetLoader.item.visible)
                    sheetLoader.active = false
            })
        }
    }

    Column {
        anchors.fill: parent

        StackDisplay {
            id: display
            width: parent.width
            model: calc.stackDisplay
            palette: screen.palette
        }

        Rectangle {
            width: parent.width
            height: 1
            color: screen.palette.divider
        }

        ButtonGrid {
            width: parent.width
            height: parent.height - display.height - 1
            model: calc.keypad
            palette: screen.palette
        }
    }
}

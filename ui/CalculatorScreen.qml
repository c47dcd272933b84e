// The calculator screen: the stack display above a one-pixel divider above
// the keypad. Its state owns the calculator for the life of the screen.
import QtQuick
import Tavlo

Item {
    id: screen

    // Inputs from the root.
    required property ThemePalette theme
    required property CalculatorScreenState calc

    // The settings sheet: loaded when the screen's state has one open (its
    // controls load on first use, so they cost nothing at start), unloaded
    // when it has closed.
    Connections {
        target: screen.calc
        function onSettingsSheetChanged() {
            sheetLoader.active = false
            if (!screen.calc.settingsSheet)
                return
            sheetLoader.setSource("SettingsSheet.qml", {
                sheetState: screen.calc.settingsSheet,
                theme: screen.theme
            })
            sheetLoader.active = true
            sheetLoader.item.open()
        }
    }

    // The keyboard reference (F1), loaded and unloaded the same way. It
    // covers at most the keypad, so the stack stays in view while keys act.
    Connections {
        target: screen.calc
        function onKeyboardReferenceChanged() {
            referenceLoader.active = false
            if (!screen.calc.keyboardReference)
                return
            referenceLoader.setSource("KeyboardReference.qml", {
                reference: screen.calc.keyboardReference,
                theme: screen.theme,
                coverHeight: screen.height - display.height - 1
            })
            referenceLoader.active = true
            referenceLoader.item.open()
        }
        function onKeyboardReferenceCloseRequested() {
            if (referenceLoader.item)
                referenceLoader.item.close()
        }
    }

    Loader {
        id: referenceLoader
        active: false
        anchors.fill: parent
    }

    Connections {
        target: referenceLoader.item
        function onClosed() { screen.calc.keyboardReferenceClosed() }
    }

    // Tells screen readers about the new level 1 after a command and about a
    // copy: a note in a status bar, shown anew for each announcement; a
    // screen reader says a note as it is shown (its text, without a role).
    // Neither item draws anything.
    Item {
        Accessible.role: Accessible.StatusBar
        Item {
            id: note
            Accessible.role: Accessible.Notification
            Accessible.name: calc.announcement
        }
        Connections {
            target: calc
            function onAnnounced() {
                note.visible = false
                note.visible = true
            }
        }
    }

    Loader {
        id: sheetLoader
        active: false
        anchors.fill: parent
    }

    Connections {
        target: sheetLoader.item
        function onClosed() { screen.calc.settingsClosed() }
    }

    Column {
        anchors.fill: parent

        StackDisplay {
            id: display
            width: parent.width
            model: calc.stackDisplay
            theme: screen.theme
        }

        Rectangle {
            width: parent.width
            height: 1
            color: screen.theme.divider
        }

        ButtonGrid {
            width: parent.width
            height: parent.height - display.height - 1
            model: calc.buttonGrid
            theme: screen.theme
        }
    }
}

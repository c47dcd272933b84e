// The calculator screen: the stack display above a one-pixel divider above
// the keypad. Its state owns the calculator for the life of the screen.
import QtQuick
import Tavlo

Item {
    id: screen

    // Inputs from the root.
    required property ThemePalette theme
    required property CalculatorScreenState screenState

    // The keyboard reference (F1), loaded while the screen's state has one
    // open. It covers at most the keypad, so the stack stays in view while
    // keys act.
    SheetLoader {
        id: referenceLoader
        anchors.fill: parent
        sheet: screen.screenState.keyboardReference
        sheetFile: "KeyboardReference.qml"
        theme: screen.theme
        extraProperties: ({ coverHeight: screen.height - display.height - 1 })
        onOpening: screen.sheetOpening()
        onClosed: {
            screen.screenState.keyboardReferenceClosed()
            screen.sheetClosed()
        }
    }

    // The tape (Ctrl+H), loaded the same way while it is shown; it covers the
    // keypad as the reference does and follows the keys that act behind it.
    SheetLoader {
        id: tapeLoader
        anchors.fill: parent
        sheet: screen.screenState.tape
        sheetFile: "Tape.qml"
        theme: screen.theme
        extraProperties: ({ cover: keypad, screenState: screen.screenState })
        onOpening: screen.sheetOpening()
        onClosed: {
            screen.screenState.tapeClosed()
            screen.sheetClosed()
        }
    }

    // The item that had the keyboard focus before a sheet opened. When the
    // last open sheet closes, the focus goes back to it, taken as a popup
    // gives it back (a key there shows no focus ring until the keyboard moves
    // it): the same on Qt 6.4, whose popups leave it on the window, and 6.8.
    // A sheet that replaces another (F1 over the settings, Ctrl+, over the
    // reference, Ctrl+H over either) opens before the other has gone: the
    // focus of before both.
    property Item focusBeforeSheets: null
    function openSheets() {
        return [screen.screenState.settingsSheet, screen.screenState.keyboardReference, screen.screenState.tape]
            .filter(s => s).length
    }
    function sheetOpening() {
        if (openSheets() < 2)
            focusBeforeSheets = Window.activeFocusItem
    }
    function sheetClosed() {
        if (openSheets() > 0)
            return
        if (focusBeforeSheets)
            focusBeforeSheets.forceActiveFocus(Qt.PopupFocusReason)
        focusBeforeSheets = null
    }

    Connections {
        target: screen.screenState
        function onKeyboardReferenceCloseRequested() {
            if (referenceLoader.item)
                referenceLoader.item.close()
        }
        function onTapeCloseRequested() {
            if (tapeLoader.item)
                tapeLoader.item.close()
        }
        function onSettingsSheetCloseRequested() {
            if (settingsLoader.item)
                settingsLoader.item.close()
        }
    }

    // Tells screen readers about the new level 1 after a command and about a
    // copy, once per announcement, as plain text. Qt 6.8 and later send it as
    // an announcement, which a screen reader says as it is; before 6.8 (no
    // announce), a note in a status bar is shown anew, which a screen reader
    // says as it is shown (Orca 43: its text, without a role; Orca 48 would
    // say "notification" first, hence the announcement where Qt has it).
    // Neither item draws anything.
    Item {
        Accessible.role: Accessible.StatusBar
        Item {
            id: note
            Accessible.role: Accessible.Notification
            Accessible.name: screen.screenState.announcement
        }
        Connections {
            target: screen.screenState
            function onAnnounced() {
                if (note.Accessible.announce) {
                    note.Accessible.announce(screen.screenState.announcement)
                } else {
                    note.visible = false
                    note.visible = true
                }
            }
        }
    }

    // The settings sheet, loaded the same way (its controls load on first
    // use, so they cost nothing at start).
    SheetLoader {
        id: settingsLoader
        anchors.fill: parent
        sheet: screen.screenState.settingsSheet
        sheetFile: "SettingsSheet.qml"
        theme: screen.theme
        onOpening: screen.sheetOpening()
        onClosed: {
            screen.screenState.settingsClosed()
            screen.sheetClosed()
        }
    }

    Column {
        anchors.fill: parent

        StackDisplay {
            id: display
            width: parent.width
            model: screen.screenState.stackDisplay
            theme: screen.theme
        }

        Rectangle {
            width: parent.width
            height: 1
            color: screen.theme.divider
        }

        ButtonGrid {
            id: keypad
            width: parent.width
            height: parent.height - display.height - 1
            model: screen.screenState.buttonGrid
            theme: screen.theme
        }
    }
}

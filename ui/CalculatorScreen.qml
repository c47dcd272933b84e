// The calculator screen: the stack display above a one-pixel divider above
// the keypad. Its state owns the calculator for the life of the screen.
import QtQuick
import Tavlo

Item {
    id: screen

    // Inputs from the root.
    required property ThemePalette theme
    required property CalculatorScreenState screenState

    // The sheets over the calculator (the settings, the keyboard reference,
    // the tape), loaded on first use while the screen's state has one open:
    // the settings over the whole window, the others over the keypad only,
    // so that the stack stays in view while keys act.
    SheetLoader {
        anchors.fill: parent
        host: screen.screenState.sheets
        theme: screen.theme
        screenState: screen.screenState
        keypad: buttonGrid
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
            id: buttonGrid
            width: parent.width
            height: parent.height - display.height - 1
            model: screen.screenState.buttonGrid
            theme: screen.theme
            takesPointer: !screen.screenState.sheets.showing
        }
    }
}

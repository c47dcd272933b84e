// The calculator screen: the stack display above a one-pixel divider above
// the keypad. Its state owns the calculator for the life of the screen.
import QtQuick
import Tavlo

Item {
    id: screen

    // Inputs from the root.
    required property ThemePalette theme
    required property CalculatorScreenState screenState
    // The window's zoom, which the sheets and the menu (drawn over the
    // window, not in this item) take as their scale.
    property real zoom: 1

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
        zoom: screen.zoom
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

    // The context menu, made when it first opens: a right click anywhere
    // on the screen (over a stack line, it copies that line first), and
    // Shift+F10 or the Menu key at the keyboard focus; the input door
    // decides (a right click presses no key). (Untyped, so that the
    // toolkit's controls load only with it.)
    property var contextMenu: null
    function openMenu(x, y, level, byKeyboard) {
        if (!contextMenu) {
            contextMenu = Qt.createComponent("ContextMenu.qml").createObject(screen, {
                theme: screen.theme,
                entries: screen.screenState.contextMenu,
                zoom: Qt.binding(() => screen.zoom)
            })
        }
        contextMenu.openAt(x, y, level, byKeyboard)
    }
    // The stack level whose line is at `x`, `y` of the screen; 0 off the lines.
    function levelAt(x, y) {
        const at = display.mapFromItem(screen, x, y)
        if (at.x < 0 || at.y < 0 || at.x >= display.width || at.y >= display.height)
            return 0
        return display.model.levelOfRow(Math.floor(at.y / display.rowHeight))
    }
    Connections {
        target: screen.screenState
        // At the pointer, or at the middle of what has the focus: the ringed
        // key, a stack line under review, or the focused item.
        function onContextMenuRequested(atPointer, x, y) {
            if (atPointer) {
                const p = screen.mapFromItem(null, x, y)
                screen.openMenu(p.x, p.y, screen.levelAt(p.x, p.y), false)
                return
            }
            const focused = screen.Window.activeFocusItem
            const item = focused && focused.ringedKey ? focused.ringedKey : focused
            if (!item) {
                screen.openMenu(screen.width / 2, screen.height / 3, 0, true)
                return
            }
            const middle = item.mapToItem(screen, item.width / 2, item.height / 2)
            const review = focused === display ? display.model.reviewRow : -1
            screen.openMenu(middle.x, middle.y, review >= 0 ? display.model.levelOfRow(review) : 0, true)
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

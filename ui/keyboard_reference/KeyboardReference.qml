// The keyboard reference: a modal sheet rising from the bottom over the
// keypad, listing every key of the keyboard and every chord with what it
// does. F1 (through the input door) or a press outside closes it; the
// calculator's keys keep acting behind it, and the stack stays in view above.
// It reads as a list: it opens with the focus on the first row, Up and Down
// (Page Up, Page Down, Home, End) move the focus row by row, the focused row
// ringed and scrolled into view, and a screen reader says each row as the
// focus reaches it.
import QtQuick
import Tavlo

BottomSheet {
    id: sheet
    objectName: "keyboardReference"

    // Input from the screen: the reference's rows.
    required property KeyboardReferenceState sheetState

    // At most over the keypad, so that the stack stays in view.
    coverHeight: keypad.height
    bodyHeight: content.implicitHeight
    title: "Keyboard reference"
    heading: "Keyboard"
    headerHeight: 44
    Component.onCompleted: firstControl = rows.itemAt(0)

    // The rows a page moves by: as many as the sheet shows of rows this tall.
    function pageOf(row) {
        return Math.max(1, Math.floor(sheet.height / Math.max(1, row.height + content.spacing)) - 1)
    }
    ListNavigator {
        id: navigator
        place: ListNavigator.Reference
    }

    Column {
        id: content
        width: sheet.availableWidth
        topPadding: 4
        bottomPadding: 20
        leftPadding: 20
        rightPadding: 20
        spacing: 4
        Accessible.role: Accessible.List
        Accessible.name: "keys"

        Repeater {
            id: rows
            model: sheet.sheetState.rows
            delegate: Item {
                id: row
                objectName: "referenceRow"
                required property var modelData
                required property int index
                readonly property string keys: modelData.keys
                readonly property string action: modelData.action
                width: content.width - content.leftPadding - content.rightPadding
                // The texts in the middle of 4 px of room, inside the ring.
                height: Math.max(keysText.implicitHeight, actionText.implicitHeight) + 4
                Accessible.role: Accessible.ListItem
                Accessible.name: keys + ": " + action

                Keys.onPressed: event => {
                    const to = navigator.target(event.key, event.modifiers, row.index, rows.count, sheet.pageOf(row))
                    if (to < 0)
                        return
                    event.accepted = true
                    rows.itemAt(to).forceActiveFocus(Qt.TabFocusReason)
                }
                // The ring shows whole, also around the last row.
                onActiveFocusChanged: {
                    if (activeFocus)
                        sheet.scrollTo(ring)
                }
                ListRowRing {
                    id: ring
                    shown: row.activeFocus
                    strokeColor: sheet.theme.focusRing
                    strokeWidth: sheet.theme.ringWidth
                }

                Text {
                    id: keysText
                    objectName: "referenceKeys"
                    y: 2
                    width: Math.round(row.width * 0.42)
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    text: row.keys
                    color: sheet.theme.accent
                    font.pixelSize: 14
                    Accessible.ignored: true
                }
                Text {
                    id: actionText
                    objectName: "referenceAction"
                    x: keysText.width + 8
                    y: 2
                    width: row.width - x
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    text: row.action
                    color: sheet.theme.value
                    font.pixelSize: 14
                    Accessible.ignored: true
                }
            }
        }
    }
}

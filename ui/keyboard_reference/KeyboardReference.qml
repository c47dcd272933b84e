// The keyboard reference: a modal sheet rising from the bottom over the
// keypad, listing every key of the keyboard and every chord with what it
// does. F1 (through the input door) or a press outside closes it; the
// calculator's keys keep acting behind it, and the stack stays in view above.
import QtQuick
import Tavlo

BottomSheet {
    id: sheet
    objectName: "keyboardReference"

    // Input from the screen: the reference's rows (the colours come as
    // `theme`, the most it may cover, the keypad's height, as `coverHeight`).
    required property KeyboardReferenceState sheetState

    bodyHeight: content.implicitHeight

    Column {
        id: content
        width: sheet.availableWidth
        topPadding: 12
        bottomPadding: 20
        leftPadding: 20
        rightPadding: 20
        spacing: 4
        Accessible.role: Accessible.List
        Accessible.name: "keyboard reference"

        Item {
            width: content.width - content.leftPadding - content.rightPadding
            height: 44
            Text {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignLeft
                text: "Keyboard"
                color: sheet.theme.sheetTitle
                font.pixelSize: 20
                font.weight: Font.DemiBold
            }
        }

        Repeater {
            model: sheet.sheetState.rows
            delegate: Item {
                id: row
                objectName: "referenceRow"
                required property var modelData
                readonly property string keys: modelData.keys
                readonly property string action: modelData.action
                width: content.width - content.leftPadding - content.rightPadding
                height: Math.max(keysText.implicitHeight, actionText.implicitHeight) + 4
                Accessible.role: Accessible.ListItem
                Accessible.name: keys + ": " + action

                Text {
                    id: keysText
                    objectName: "referenceKeys"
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

// The keyboard reference: a modal sheet rising from the bottom over the
// keypad, listing every key of the keyboard and every chord with what it
// does. F1 (through the input door) or a press outside closes it; the
// calculator's keys keep acting behind it, and the stack stays in view above.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tavlo

Drawer {
    id: sheet
    objectName: "keyboardReference"

    // Inputs from the screen: the reference's rows, the colours, and the
    // most the sheet may cover (the keypad's height).
    required property KeyboardReferenceState reference
    required property ThemePalette theme
    required property real coverHeight

    edge: Qt.BottomEdge
    modal: true
    dim: true
    dragMargin: 0
    width: parent ? parent.width : 0
    height: Math.min(content.implicitHeight + topPadding + bottomPadding, coverHeight)
    padding: 0
    focus: true

    Material.theme: sheet.theme.dark ? Material.Dark : Material.Light
    Material.accent: sheet.theme.accent

    Overlay.modal: Rectangle { color: sheet.theme.sheetDim }

    // Rounded top corners, square bottom; it takes every press on the sheet.
    background: Item {
        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: sheet.theme.sheet
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Math.min(parent.height, 16)
            color: sheet.theme.sheet
        }
    }

    contentItem: Flickable {
        id: flick
        clip: true
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        focus: true
        // The sheet is dark in both modes: its indicator takes the dark
        // theme's light colour, also while the window is light.
        ScrollIndicator.vertical: ScrollIndicator { Material.theme: Material.Dark }

        Column {
            id: content
            width: flick.width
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
                model: sheet.reference.rows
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
}

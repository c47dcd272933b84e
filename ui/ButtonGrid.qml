// The keypad: seven rows (two half rows of memory and stack keys, five full
// rows), equal widths within a row, filling the height it is given.
import QtQuick
import Tavlo

Item {
    id: grid

    required property ButtonGridModel model
    required property ThemePalette palette

    // The key under the pointer, and whether its hint shows.
    property Item hoveredKey: null
    property bool hintShown: false

    function hoverChanged(key, hovered) {
        if (hovered) {
            hoveredKey = key
            hintShown = false
            hintDelay.restart()
        } else if (hoveredKey === key) {
            hoveredKey = null
            hintShown = false
            hintDelay.stop()
        }
    }

    Timer {
        id: hintDelay
        interval: 700
        onTriggered: grid.hintShown = grid.hoveredKey !== null
    }

    Column {
        anchors.fill: parent

        Repeater {
            model: 7
            delegate: Row {
                id: row
                required property int index
                readonly property var keys: grid.model.rowKeys(index)
                width: grid.width
                // Rows 1 and 2 are H/12, the others H/6; together exactly H.
                height: grid.height * grid.model.rowTwelfths(index) / 12

                Repeater {
                    model: row.keys
                    delegate: CalcButton {
                        id: keyButton
                        required property KeypadKey modelData
                        key: modelData
                        palette: grid.palette
                        width: row.width / row.keys.length
                        height: row.height
                        onTapped: grid.model.tap(modelData.label)
                        onLongPressed: grid.model.longPress(modelData.label)
                        onAccessiblePressed: grid.model.accessiblePress(modelData.label)
                        onHoveredChanged: grid.hoverChanged(keyButton, hovered)
                    }
                }
            }
        }
    }

    // The hint of the key under the pointer, above the key, inside the keypad.
    Rectangle {
        id: hint
        visible: grid.hintShown && grid.hoveredKey !== null
        z: 10
        readonly property point keyPos: grid.hoveredKey
            ? grid.hoveredKey.mapToItem(grid, 0, 0) : Qt.point(0, 0)
        width: hintText.implicitWidth + 16
        height: hintText.implicitHeight + 10
        radius: 4
        color: grid.palette.hintFill
        border.color: grid.palette.hintBorder
        x: Math.max(2, Math.min(grid.width - width - 2,
                                keyPos.x + (grid.hoveredKey ? grid.hoveredKey.width / 2 : 0) - width / 2))
        y: keyPos.y >= height + 4 ? keyPos.y - height - 2
                                   : keyPos.y + (grid.hoveredKey ? grid.hoveredKey.height : 0) + 2
        Text {
            id: hintText
            anchors.centerIn: parent
            // Centred by its anchors; within its own width it starts at the left.
            horizontalAlignment: Text.AlignLeft
            text: grid.hoveredKey ? grid.hoveredKey.key.hint : ""
            color: grid.palette.hintText
            font.pixelSize: 12
        }
    }
}

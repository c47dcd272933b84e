// The keypad: seven rows (two half rows of memory and stack keys, five full
// rows), equal widths within a row, filling the height it is given.
import QtQuick
import Tavlo

Item {
    id: grid

    required property ButtonGridModel model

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
                        required property KeypadKey modelData
                        key: modelData
                        dark: grid.model.dark
                        width: row.width / row.keys.length
                        height: row.height
                        onTapped: grid.model.tap(modelData.label)
                        onLongPressed: grid.model.longPress(modelData.label)
                    }
                }
            }
        }
    }
}

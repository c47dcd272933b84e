// A grey label above a row of the settings sheet.
import QtQuick
import Tavlo

Item {
    id: sheetLabel
    objectName: "sheetLabel"
    required property ThemePalette theme
    property alias text: label.text
    property real topGap: 0
    width: label.implicitWidth
    height: label.implicitHeight + topGap

    Text {
        id: label
        anchors.bottom: parent.bottom
        horizontalAlignment: Text.AlignLeft
        color: sheetLabel.theme.sheetLabel
        font.pixelSize: 14
    }
}

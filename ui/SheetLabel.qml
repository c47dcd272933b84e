// A grey label above a row of the settings sheet.
import QtQuick

Item {
    property alias text: label.text
    property real topGap: 0
    width: label.implicitWidth
    height: label.implicitHeight + topGap

    Text {
        id: label
        anchors.bottom: parent.bottom
        color: "#999999"
        font.pixelSize: 14
    }
}

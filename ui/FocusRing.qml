// The visible keyboard-focus ring drawn around a sheet control.
import QtQuick

Rectangle {
    objectName: "focusRing"
    property bool shown: false
    anchors.fill: parent
    anchors.margins: -3
    radius: 8
    color: "transparent"
    border.width: 2
    border.color: "#88BBDD"
    visible: shown
}

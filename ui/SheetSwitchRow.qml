// A settings row with its label at the left and a switch at the right.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Item {
    id: row
    property alias text: label.text
    property bool checked: false
    property real topGap: 0
    signal toggledTo(bool on)

    height: 44 + topGap

    Text {
        id: label
        anchors.left: parent.left
        anchors.verticalCenter: toggle.verticalCenter
        color: "#999999"
        font.pixelSize: 15
    }

    Switch {
        id: toggle
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        checked: row.checked
        focusPolicy: Qt.TabFocus | Qt.ClickFocus
        Material.accent: "#88BBDD"
        Accessible.name: row.text
        // Material's handle is drawn with a shader effect, which the software
        // renderer skips: draw the track and handle with plain items.
        indicator: Item {
            implicitWidth: 44
            implicitHeight: 24
            x: toggle.width - width - toggle.rightPadding
            y: (toggle.height - height) / 2
            Rectangle {
                anchors.centerIn: parent
                width: 36
                height: 14
                radius: 7
                color: toggle.checked ? Qt.rgba(0.533, 0.733, 0.867, 0.5) : "#555555"
            }
            Rectangle {
                width: 20
                height: 20
                radius: 10
                anchors.verticalCenter: parent.verticalCenter
                x: toggle.checked ? parent.width - width : 0
                color: toggle.checked ? "#88BBDD" : "#BDBDBD"
                border.width: 1
                border.color: "#33000000"
                Behavior on x { NumberAnimation { duration: 120 } }
            }
        }
        onToggled: row.toggledTo(checked)
        FocusRing { shown: toggle.visualFocus }
    }
}

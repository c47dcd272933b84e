// A settings row with its label at the left and a switch at the right.
import QtQuick
import Tavlo
import QtQuick.Controls
import QtQuick.Controls.Material

Item {
    id: row
    objectName: "sheetSwitchRow"
    required property ThemePalette theme
    property alias text: label.text
    property bool checked: false
    property real topGap: 0
    // The row's one tab stop.
    readonly property Item control: toggle
    signal toggledTo(bool on)

    height: 44 + topGap

    Text {
        id: label
        anchors.left: parent.left
        anchors.verticalCenter: toggle.verticalCenter
        horizontalAlignment: Text.AlignLeft
        color: row.theme.sheetLabel
        font.pixelSize: 15
    }

    Switch {
        id: toggle
        objectName: "sheetSwitch"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        checked: row.checked
        focusPolicy: Qt.TabFocus | Qt.ClickFocus
        Material.accent: row.theme.accent
        Accessible.name: row.text
        // Material's own content item: the same empty Text, but with its
        // alignment stated. An empty Text with an implicit alignment asks the
        // input method for the direction, which crashes Qt 6.4 on a Wayland
        // compositor without a seat (tests/ui/text_alignment_test.cpp).
        contentItem: Text {
            leftPadding: toggle.indicator.width + toggle.spacing
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            text: toggle.text
            font: toggle.font
        }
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
                color: toggle.checked ? row.theme.switchTrackOn : row.theme.switchTrackOff
            }
            Rectangle {
                width: 20
                height: 20
                radius: 10
                anchors.verticalCenter: parent.verticalCenter
                x: toggle.checked ? parent.width - width : 0
                color: toggle.checked ? row.theme.accent : row.theme.switchKnobOff
                border.width: 1
                border.color: row.theme.switchKnobBorder
                Behavior on x { NumberAnimation { duration: 120 } }
            }
        }
        onToggled: row.toggledTo(checked)
        FocusRing { shown: toggle.visualFocus; strokeColor: row.theme.focusRing; strokeWidth: row.theme.ringWidth }
    }
}

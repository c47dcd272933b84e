// A sheet's close button (BottomSheet draws it): a cross. Click or Space
// closes.
import QtQuick
import Tavlo

Item {
    id: button
    objectName: "sheetClose"
    required property ThemePalette theme
    // What screen readers call it: "Close settings".
    required property string name
    signal activated()

    width: 40
    height: 40
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: button.name
    Accessible.onPressAction: button.activated()
    Keys.onSpacePressed: button.activated()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: tap.pressed ? button.theme.closePressed : "transparent"
    }
    // The cross: two thin bars.
    Repeater {
        model: [45, -45]
        Rectangle {
            required property int modelData
            anchors.centerIn: parent
            width: 18
            height: 2
            radius: 1
            color: button.theme.closeIcon
            rotation: modelData
        }
    }
    FocusRing {
        shown: button.activeFocus
        radius: width / 2
        strokeColor: button.theme.focusRing
        strokeWidth: button.theme.ringWidth
    }
    // A MouseArea accepts the press, so nothing beneath the sheet sees it.
    MouseArea { id: tap; anchors.fill: parent; onClicked: button.activated() }
}

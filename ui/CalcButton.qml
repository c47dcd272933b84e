// One key: a raised rounded tile in its role's colours with its label, a tap
// when tap-enabled and, for "AC", a long press. The ink while pressed, the
// hint under the pointer and the keyboard-focus ring are drawn once for the
// whole keypad (ButtonGrid).
import QtQuick
import Tavlo

Item {
    id: button

    required property KeypadKey key
    required property ThemePalette palette
    signal tapped()
    signal longPressed()
    // The press action of assistive technology.
    signal accessiblePressed()
    // A press that the key takes begins at `position` (in the tile), or ends.
    signal pressedAt(point position)
    signal released()

    // The tile inside the key's margins, where the ink is drawn.
    readonly property Item tile: tile

    // A key that does not respond to taps is not pressable for assistive
    // technology either, and reports itself unavailable.
    enabled: key.tapEnabled

    Accessible.role: Accessible.Button
    Accessible.name: key.accessibleName
    Accessible.description: key.disabled ? "unavailable" : ""
    Accessible.onPressAction: button.accessiblePressed()
    // The keypad's keyboard focus (arrows and Space) rests on this key.
    Accessible.focusable: true
    Accessible.focused: key.focused

    Item {
        id: tile
        anchors.fill: parent
        anchors.margins: button.key.margin

        // The raised look: a soft shadow one pixel below the tile.
        Rectangle {
            x: 0
            y: 1.5
            width: parent.width
            height: parent.height
            radius: 8
            color: button.palette.keyShadow
        }

        Rectangle {
            id: face
            objectName: "keyFace"
            anchors.fill: parent
            radius: 8
            color: button.key.background
        }

        Text {
            objectName: "keyLabel"
            anchors.centerIn: parent
            // Centred by its anchors; within its own width it starts at the left
            // (centring there would move some labels by part of a pixel).
            horizontalAlignment: Text.AlignLeft
            text: button.key.label
            color: button.key.foreground
            font: button.key.font
        }
    }

    TapHandler {
        id: tap
        onPressedChanged: {
            if (pressed && button.key.tapEnabled)
                button.pressedAt(Qt.point(point.position.x - tile.x, point.position.y - tile.y))
            else if (!pressed)
                button.released()
        }
        onTapped: if (button.key.tapEnabled) button.tapped()
        onLongPressed: if (button.key.hasLongPress) button.longPressed()
    }
}

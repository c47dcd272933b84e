// One key: its cell, a tap when tap-enabled and, for "AC", a long press, and
// what assistive technology knows of it. It draws nothing itself: the tiles
// and labels (KeypadTiles), the ink while pressed, the hint under the pointer
// and the keyboard-focus ring are drawn once for the whole keypad (ButtonGrid).
import QtQuick
import Tavlo

Item {
    id: button

    required property KeypadKey key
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

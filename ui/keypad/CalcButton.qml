// One key: its cell, the presses it forwards and what assistive technology
// knows of it. It draws nothing itself and decides nothing: the tiles and
// labels (ButtonGridPainter), the ink while pressed, the hint under the
// pointer and the keyboard-focus ring are drawn once for the whole pad
// (ButtonGrid), and the input door decides what a press does.
import QtQuick
import Tavlo

Item {
    id: button

    required property CalcButtonModel key
    signal tapped()
    signal longPressed()
    // The press action of assistive technology.
    signal accessiblePressed()
    // A press begins at `position` (in the tile), or ends.
    signal pressedAt(point position)
    signal released()

    // The tile inside the key's margins, where the ink is drawn.
    readonly property Item tile: tile

    Accessible.role: Accessible.Button
    Accessible.name: key.accessibleName
    // The description (a memory key's register, "M3 = 5") is the key
    // model's, read when asked (calc_button_accessible): a change sends no
    // event, so Orca 48 does not say a stored value again beside the store's
    // own announcement when the key has the focus ring.
    Accessible.onPressAction: button.accessiblePressed()
    // The pad's keyboard focus (arrows and Space) rests on this key.
    Accessible.focusable: true
    Accessible.focused: key.focused

    Item {
        id: tile
        anchors.fill: parent
        anchors.margins: button.key.margin
    }

    TapHandler {
        onPressedChanged: {
            if (pressed)
                button.pressedAt(Qt.point(point.position.x - tile.x, point.position.y - tile.y))
            else
                button.released()
        }
        onTapped: button.tapped()
        onLongPressed: button.longPressed()
    }
}

// One key: a raised rounded tile in its role's colours with its label, ink
// feedback while pressed, a tap when tap-enabled and, for "AC", a long press.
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
    // The pointer rests on the key (the keypad shows its hint after a delay).
    readonly property bool hovered: hover.hovered

    readonly property bool pressed: tap.pressed && key.tapEnabled

    // A key that does not respond to taps is not pressable for assistive
    // technology either, and reports itself unavailable.
    enabled: key.tapEnabled

    Accessible.role: Accessible.Button
    Accessible.name: key.accessibleName
    Accessible.description: key.disabled ? "unavailable" : ""
    Accessible.onPressAction: button.accessiblePressed()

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

        // Ink: a faint white highlight while pressed and a splash that grows
        // from the press point to the whole tile, inside the rounded outline.
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: button.palette.ink
            opacity: button.pressed ? 0.10 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }

        Rectangle {
            id: splash
            property real progress: 0
            property point origin: Qt.point(tile.width / 2, tile.height / 2)
            x: origin.x * (1 - progress)
            y: origin.y * (1 - progress)
            width: tile.width * progress
            height: tile.height * progress
            radius: Math.max(8, Math.min(width, height) / 2)
            color: button.palette.ink
            opacity: 0
            visible: opacity > 0

            ParallelAnimation {
                id: splashAnim
                NumberAnimation { target: splash; property: "progress"; from: 0; to: 1; duration: 250; easing.type: Easing.OutQuad }
                SequentialAnimation {
                    NumberAnimation { target: splash; property: "opacity"; to: 0.14; duration: 60 }
                    PauseAnimation { duration: 140 }
                    NumberAnimation { target: splash; property: "opacity"; to: 0; duration: 250 }
                }
            }
        }

        Text {
            objectName: "keyLabel"
            anchors.centerIn: parent
            // Centred by its anchors; within its own width it starts at the left
            // (centring there would move some labels by part of a pixel).
            horizontalAlignment: Text.AlignLeft
            text: button.key.label
            color: button.key.foreground
            font.pixelSize: button.key.fontSize
            font.weight: 500
            font.letterSpacing: button.key.letterSpacing
        }
    }

    HoverHandler {
        id: hover
    }

    TapHandler {
        id: tap
        onPressedChanged: {
            if (pressed && button.key.tapEnabled) {
                splash.origin = Qt.point(point.position.x - tile.x, point.position.y - tile.y)
                splashAnim.restart()
            }
        }
        onTapped: if (button.key.tapEnabled) button.tapped()
        onLongPressed: if (button.key.hasLongPress) button.longPressed()
    }
}

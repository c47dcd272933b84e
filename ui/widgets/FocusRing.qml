// The visible keyboard-focus ring drawn around a control. With an inner
// colour it is two strokes side by side (e.g. dark outside, light inside),
// which shows on any background. Each stroke `strokeWidth` wide (the
// palette's ringWidth: thicker in high contrast), inward from its edge.
import QtQuick

Rectangle {
    objectName: "focusRing"
    id: ring
    property bool shown: false
    // The stroke's colour, from the palette (the sheet's focusRing, or the
    // keypad's and the stack's ringOuter).
    required property color strokeColor
    // The colour of a second stroke just inside the first; none when transparent.
    property color innerColor: "transparent"
    property int strokeWidth: 2
    anchors.fill: parent
    anchors.margins: -3
    radius: 8
    color: "transparent"
    border.width: strokeWidth
    border.color: strokeColor
    visible: shown

    Rectangle {
        anchors.fill: parent
        anchors.margins: ring.border.width
        radius: Math.max(0, ring.radius - ring.border.width)
        color: "transparent"
        border.width: ring.border.width
        border.color: ring.innerColor
        visible: ring.innerColor.a > 0
    }
}

// A hint bubble: a line or two of small text on a dark, bordered rectangle
// sized to it. The keypad's key hints and the stack display's depth hint;
// their owners place it and say when it shows.
import QtQuick
import Tavlo

Rectangle {
    id: bubble

    required property ThemePalette theme
    property alias text: hintText.text
    // The widest the bubble may be; a longer text wraps between words.
    property real maximumWidth: Infinity

    z: 10
    width: hintText.width + 16
    height: hintText.height + 10
    radius: 4
    color: bubble.theme.hintFill
    border.color: bubble.theme.hintBorder

    // The text unwrapped, for its natural width (its longest line): a
    // wrapping Text's own implicit width is wider than its lines in Qt 6.4.
    Text {
        id: natural
        visible: false
        horizontalAlignment: Text.AlignLeft
        text: hintText.text
        font: hintText.font
    }
    Text {
        id: hintText
        anchors.centerIn: parent
        // Centred by its anchors; within its own width it starts at the left.
        horizontalAlignment: Text.AlignLeft
        width: Math.min(natural.implicitWidth, bubble.maximumWidth - 16)
        wrapMode: Text.WordWrap
        color: bubble.theme.hintText
        font.pixelSize: 12
    }
}

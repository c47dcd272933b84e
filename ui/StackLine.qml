// One line of the stack display: a level line ("1:" and its value) or the
// input line ("▶" and the typed text). A double click on a level line copies
// its value; the note "copied" then shows for a second.
import QtQuick
import Tavlo

Item {
    id: line

    required property StackPlace place
    required property ThemePalette palette

    height: 48

    Accessible.role: Accessible.StaticText
    Accessible.name: place.accessibleText

    Text {
        id: label
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        horizontalAlignment: Text.AlignLeft
        text: line.place.shownLabel
        color: line.place.isInput || line.place.highlighted ? line.palette.highlightLabel
                                                             : line.palette.levelLabel
        font: line.place.labelFont
    }

    Text {
        id: value
        anchors.left: label.right
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: line.place.shownText
        readonly property bool note: line.place.copied && !line.place.isInput
        color: note ? line.palette.note
                    : (line.place.isInput || line.place.highlighted ? line.palette.highlightValue
                                                                    : line.palette.value)
        font: line.place.valueFont
        // A long value first shrinks, then loses digits at its left end behind
        // an ellipsis, never its most significant digits without a mark.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 14
        elide: Text.ElideLeft
    }

    MouseArea {
        anchors.fill: parent
        enabled: !line.place.isInput
        onDoubleClicked: line.place.onDoubleTap()
    }
}

// One line of the stack display: a level line ("1:" and its value) or the
// input line ("▶" and the typed text). A double click on a level line copies
// its value; the note "copied" then shows for a second.
import QtQuick
import Tavlo

Item {
    id: line

    required property StackRowModel place
    required property ThemePalette theme

    height: 48

    Accessible.role: Accessible.StaticText
    Accessible.name: place.accessibleText

    // The label, and the value right-aligned in the rest of the line; a long
    // value shrinks, then loses digits at its left end behind an ellipsis.
    StackRowPainter {
        anchors.fill: parent
        place: line.place
        theme: line.theme
    }

    MouseArea {
        anchors.fill: parent
        enabled: !line.place.isInput
        onDoubleClicked: line.place.onDoubleTap()
    }
}

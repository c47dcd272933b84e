// One row of the stack display: a level row ("1:" and its value) or the
// input row ("▶" and the typed text). A double click on a level row copies
// its value; the note "copied" then shows for a second.
import QtQuick
import Tavlo

Item {
    id: stackRow

    required property StackRowModel row
    required property ThemePalette theme

    Accessible.role: Accessible.StaticText
    Accessible.name: row.accessibleText

    // The label, and the value right-aligned in the rest of the row; a long
    // value shrinks, then loses digits at its left end behind an ellipsis.
    StackRowPainter {
        anchors.fill: parent
        row: stackRow.row
        theme: stackRow.theme
    }

    MouseArea {
        anchors.fill: parent
        enabled: !stackRow.row.isInput
        onDoubleClicked: stackRow.row.onDoubleTap()
    }
}

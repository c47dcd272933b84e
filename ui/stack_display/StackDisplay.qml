// Stack levels 4..1, or levels 3..1 and the input line while a number is
// typed. Always four lines of 48: it never grows, shrinks or scrolls.
import QtQuick
import Tavlo

Rectangle {
    id: display

    required property StackDisplayModel model
    required property ThemePalette theme

    height: 4 * 48
    color: theme.stackBlock

    // A tab stop of its own, so that Tab and Shift+Tab lead into and out of
    // the keypad; a screen reader reads the stack lines from here.
    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: "stack"

    Column {
        anchors.fill: parent

        Repeater {
            model: display.model.places
            delegate: StackRow {
                required property StackRowModel modelData
                place: modelData
                theme: display.theme
                width: display.width
            }
        }
    }

    FocusRing {
        shown: display.activeFocus
        anchors.margins: 1
        radius: 6
        strokeColor: display.theme.ringOuter
        innerColor: display.theme.ringInner
    }
}

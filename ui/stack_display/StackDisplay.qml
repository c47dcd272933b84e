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
    // How many values are above the top line, when some are.
    Accessible.description: display.model.depthText

    // Hovering says how deep the stack is, when it holds more values than
    // the lines show: after the keys' hint delay, at the top of the display,
    // and it follows every change while it shows.
    property bool depthHintDue: false
    HoverHandler {
        id: hover
        onHoveredChanged: {
            display.depthHintDue = false
            if (hovered)
                depthDelay.restart()
            else
                depthDelay.stop()
        }
    }
    Timer {
        id: depthDelay
        interval: 700
        onTriggered: display.depthHintDue = hover.hovered
    }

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

    HintBubble {
        objectName: "depthHint"
        theme: display.theme
        visible: display.depthHintDue && text !== ""
        x: Math.round((display.width - width) / 2)
        y: 6
        text: display.model.depthText
    }

    FocusRing {
        shown: display.activeFocus
        anchors.margins: 1
        radius: 6
        strokeColor: display.theme.ringOuter
        innerColor: display.theme.ringInner
    }
}

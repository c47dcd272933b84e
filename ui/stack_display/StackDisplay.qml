// Stack levels 4..1, or levels 3..1 and the input row while a number is
// typed. Always four rows of 48: it never grows, shrinks or scrolls.
import QtQuick
import Tavlo

Rectangle {
    id: display
    objectName: "stackDisplay"

    required property StackDisplayModel model
    required property ThemePalette theme

    // Each row's height.
    readonly property int rowHeight: 48
    height: 4 * rowHeight
    color: theme.stackBlock

    // A tab stop of its own, so that Tab and Shift+Tab lead into and out of
    // the keypad; a screen reader reads the stack rows from here.
    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: "stack"
    // How many values are above the top row, when some are.
    Accessible.description: display.model.depthText

    // The review: Up, Down, Home and End move a mark over the stack's rows,
    // each said as it is reached; the ring marks a shown row under it.
    Keys.onPressed: event => {
        event.accepted = display.model.reviewKey(event.key, event.modifiers)
    }
    onActiveFocusChanged: {
        if (!activeFocus)
            display.model.endReview()
    }

    // Hovering says how deep the stack is, when it holds more values than
    // the rows show: after the keys' hint delay, at the top of the display,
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
            model: display.model.rows
            delegate: StackRow {
                required property StackRowModel modelData
                row: modelData
                theme: display.theme
                width: display.width
                height: display.rowHeight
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

    // Around the display, or around the reviewed row while the mark is on
    // one.
    Item {
        readonly property int row: display.model.reviewRow
        y: row < 0 ? 0 : row * display.rowHeight
        width: display.width
        height: row < 0 ? display.height : display.rowHeight
        FocusRing {
            shown: display.activeFocus
            anchors.margins: 1
            radius: 6
            strokeColor: display.theme.ringOuter
            innerColor: display.theme.ringInner
            strokeWidth: display.theme.ringWidth
        }
    }
}

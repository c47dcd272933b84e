// The tape (Ctrl+H): a sheet over the keypad listing every command of this
// window and its result, oldest at the top, the newest at the bottom and in
// view. The calculator's keys keep acting while it is open and the list
// follows them; the stack stays in view above. "Copy tape" (or Ctrl+Shift+H)
// puts the whole tape on the clipboard. It reads as a list named "tape": it
// opens with the focus on the newest line, and Up and Down (Page Up, Page
// Down, Home, End) move the focus line by line, each line said as the focus
// reaches it.
import QtQuick
import Tavlo

BottomSheet {
    id: sheet
    objectName: "tape"

    // Input from the screen: the lines.
    required property TapeState sheetState

    // Over the keypad, whatever the window's size.
    coverHeight: keypad.height
    bodyHeight: coverHeight - bodyTop
    title: "Tape"
    headerHeight: 28
    firstControl: lines

    // The lines a page moves by: as many as the list shows.
    readonly property int page: Math.max(1, Math.floor(lines.height / lineHeight) - 1)
    readonly property int lineHeight: 30
    ListNavigator {
        id: navigator
        place: ListNavigator.Tape
    }

    // "Copy tape": a plain button (the toolkit's own has a fixed corner
    // radius here) at the right end of the header.
    headerItems: Rectangle {
        id: copyButton
        objectName: "copyTapeButton"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: copyText.implicitWidth + 24
        height: 32
        radius: 6
        color: copyArea.pressed ? sheet.theme.accent : "transparent"
        border.width: 1
        border.color: sheet.theme.accent
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: copyText.text
        Accessible.onPressAction: sheet.screenState.copyTape()
        Keys.onSpacePressed: sheet.screenState.copyTape()

        Text {
            id: copyText
            anchors.centerIn: parent
            text: "Copy tape"
            color: copyArea.pressed ? sheet.theme.sheet : sheet.theme.accent
            font.pixelSize: 14
            Accessible.ignored: true
        }
        MouseArea {
            id: copyArea
            anchors.fill: parent
            onClicked: sheet.screenState.copyTape()
        }
        FocusRing {
            shown: copyButton.activeFocus
            anchors.margins: -3
            radius: 8
            strokeColor: sheet.theme.focusRing
            strokeWidth: sheet.theme.ringWidth
        }
    }

    Item {
        id: content
        width: sheet.availableWidth
        height: sheet.bodyHeight

        Text {
            objectName: "tapeEmpty"
            visible: lines.count === 0
            anchors.centerIn: lines
            text: "No commands yet"
            color: sheet.theme.sheetLabel
            font.pixelSize: 14
            Accessible.ignored: true
        }

        ListView {
            id: lines
            objectName: "tapeLines"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 9
            leftMargin: 20
            rightMargin: 20
            // Room for the focus ring around the first and the last line.
            topMargin: 3
            bottomMargin: 3
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: sheet.sheetState
            currentIndex: count - 1
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: "tape"

            // No scrolling animation: the line asked for is in view at once.
            highlightMoveDuration: 0
            highlightMoveVelocity: -1

            // Line `at` current, in view and, while the list has the focus,
            // focused, so that a screen reader reads it.
            // (The line that had the focus may go as the list scrolls far.)
            function show(at) {
                const focused = activeFocus
                currentIndex = Math.max(0, Math.min(count - 1, at))
                forceLayout()
                positionViewAtIndex(currentIndex, ListView.Contain)
                ringInView()
                if (focused && currentItem)
                    currentItem.forceActiveFocus(Qt.TabFocusReason)
            }
            // Contain brings the line itself into view, not the room its focus
            // ring takes in the margins: scrolls on by that room.
            function ringInView() {
                if (!currentItem)
                    return
                const below = currentItem.y + currentItem.height + bottomMargin - (contentY + height)
                if (below > 0)
                    contentY += below
                const above = contentY - (currentItem.y - topMargin)
                if (above > 0)
                    contentY -= above
            }
            // The newest line in view, and under the focus when the list has it.
            // Once the list has laid out the new lines, unless a reading key
            // has moved the focus since.
            property bool following: false
            function follow() {
                currentIndex = count - 1
                if (following)
                    return
                following = true
                Qt.callLater(() => {
                    if (following)
                        show(count - 1)
                    following = false
                })
            }
            // The keys read from the line with the focus (handled here, not in
            // the line, which may leave the view as the list scrolls).
            Keys.onPressed: event => {
                const to = navigator.target(event.key, event.modifiers, currentIndex, count, sheet.page)
                if (to < 0)
                    return
                event.accepted = true
                following = false
                show(to)
            }
            onCountChanged: follow()
            // A window made smaller keeps the current line in view.
            onHeightChanged: Qt.callLater(() => {
                positionViewAtIndex(currentIndex, ListView.Contain)
                ringInView()
            })
            Component.onCompleted: positionViewAtEnd()
            onActiveFocusChanged: {
                if (activeFocus && currentItem)
                    currentItem.forceActiveFocus(Qt.TabFocusReason)
            }

            delegate: Item {
                id: line
                objectName: "tapeLine"
                required property string text
                required property int index
                width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                height: sheet.lineHeight
                Accessible.role: Accessible.ListItem
                Accessible.name: line.text

                ListRowRing {
                    shown: line.activeFocus
                    strokeColor: sheet.theme.focusRing
                    strokeWidth: sheet.theme.ringWidth
                }
                Text {
                    objectName: "tapeLineText"
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideMiddle
                    text: line.text
                    color: line.index === lines.count - 1 ? sheet.theme.sheetTitle : sheet.theme.value
                    font.family: "DejaVu Sans Mono"
                    font.pixelSize: 15
                    Accessible.ignored: true
                }
            }
        }
    }
}

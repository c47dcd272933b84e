// The context menu: the commands of Tavlo beside its keys, each entry with
// its chord at its right, grayed while it would do nothing (the entries and
// their states are ContextMenuState's, made anew each time it opens). The
// arrows move over every entry, the grayed ones too (so that a screen reader
// tells them, "Paste Ctrl+V grayed"), Enter or a click chooses one that can
// act; Esc or a click outside closes the menu; while it is open the keys are
// its own.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tavlo

Menu {
    id: menu
    objectName: "contextMenu"

    required property ThemePalette theme
    required property ContextMenuState entries
    // The window's zoom: the menu is drawn larger from its top left corner,
    // which stays at the point it opens at.
    property real zoom: 1
    scale: zoom
    transformOrigin: Popup.TopLeft

    // The entry chosen: it runs once the menu has closed, so that a sheet it
    // opens finds the focus where it was before the menu.
    property int chosen: -1
    // What had the keyboard focus before the menu: it has it again after,
    // and a keypad key that had the focus ring has it again.
    property Item focusBefore: null
    property bool ringBefore: false

    // Opens at `x`, `y` (in the parent's coordinates), on the line of stack
    // level `level` (0: on none); opened from the keyboard, the first
    // entry that can act is highlighted, as desktop menus do.
    function openAt(x, y, level, byKeyboard) {
        chosen = -1
        focusBefore = parent.Window.activeFocusItem
        ringBefore = focusBefore !== null && focusBefore.ringedKey !== undefined && focusBefore.ringedKey !== null
        entries.prepare(level)
        popup(x, y)
        if (byKeyboard) {
            for (let i = 0; i < count; ++i) {
                if (itemAt(i).shown && itemAt(i).menuAvailable) {
                    currentIndex = i
                    break
                }
            }
        }
    }

    // A press outside closes the menu and goes no further.
    modal: true
    dim: false
    // Shown and gone at once, as desktop menus are.
    enter: null
    exit: null
    margins: 4
    topPadding: 6
    bottomPadding: 6
    leftPadding: 0
    rightPadding: 0
    Material.theme: menu.theme.dark ? Material.Dark : Material.Light
    Overlay.modal: Item {}

    onOpened: entries.shown = true
    onClosed: {
        entries.shown = false
        const focus = focusBefore
        const ring = ringBefore
        const row = chosen
        focusBefore = null
        chosen = -1
        // After the popup has given the focus back its own way (Qt 6.4 to
        // the window's content, 6.8 to the item itself, without its ring).
        Qt.callLater(() => {
            if (focus)
                focus.forceActiveFocus(Qt.PopupFocusReason)
            if (ring)
                focus.showRing()
            if (row >= 0)
                entries.choose(row)
        })
    }

    // The toolkit's list, without a scroll indicator for screen readers to
    // count among the entries (the menu fits in the smallest window).
    contentItem: ListView {
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: false
        clip: true
        currentIndex: menu.currentIndex
    }

    background: Rectangle {
        objectName: "contextMenuBackground"
        implicitWidth: 264
        color: menu.theme.menuFill
        border.width: 1
        border.color: menu.theme.menuBorder
        radius: 6
    }

    Instantiator {
        model: menu.entries
        delegate: MenuItem {
            id: entry
            objectName: "contextMenuEntry"
            required property int index
            required property string words
            required property string chord
            required property bool available
            required property bool groupStart
            required property bool shown
            // What assistive technology tells of the entry: its chord (as
            // its accelerator) and whether it can act.
            readonly property string menuChord: chord
            readonly property bool menuAvailable: available
            Accessible.role: Accessible.MenuItem
            Accessible.name: words

            text: words
            // A stack line's entries, while the menu is on no line: not
            // there, and passed over by the arrows.
            visible: shown
            enabled: shown
            height: shown ? (groupStart ? 9 : 0) + 32 : 0
            topPadding: groupStart ? 9 : 0
            bottomPadding: 0
            leftPadding: 16
            rightPadding: 16
            indicator: null
            arrow: null
            onTriggered: menu.chosen = index
            // A grayed entry takes no choice: Enter and Space do nothing on it.
            Keys.onPressed: event => {
                const choosing = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                                 || event.key === Qt.Key_Space
                event.accepted = choosing && !entry.available
            }

            // ... nor a click: taken over the whole entry, above the
            // entry's own handling.
            MouseArea {
                anchors.fill: parent
                z: 1
                enabled: !entry.available
                acceptedButtons: Qt.AllButtons
            }

            contentItem: Item {
                Text {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.words
                    color: !entry.available ? menu.theme.menuGrayed
                           : entry.highlighted ? menu.theme.menuHighlightText : menu.theme.menuText
                    font.pixelSize: 14
                    Accessible.ignored: true
                }
                Text {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.chord
                    color: !entry.available ? menu.theme.menuGrayed
                           : entry.highlighted ? menu.theme.menuHighlightChord : menu.theme.menuChord
                    font.pixelSize: 13
                    Accessible.ignored: true
                }
            }
            background: Item {
                Rectangle {
                    visible: entry.groupStart
                    x: 0
                    y: 4
                    width: parent.width
                    height: 1
                    color: menu.theme.menuBorder
                }
                Rectangle {
                    x: 4
                    y: entry.topPadding
                    width: parent.width - 8
                    height: parent.height - entry.topPadding
                    radius: 4
                    color: entry.highlighted ? menu.theme.menuHighlight : "transparent"
                }
            }
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
    }
}

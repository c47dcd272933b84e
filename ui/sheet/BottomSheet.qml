// A modal sheet rising from the bottom edge over the dimmed window: rounded
// top corners in the sheet colour, as tall as its content up to
// `coverHeight`, scrolling beyond that. It takes every press that no control
// on it takes, so nothing beneath reacts. The settings sheet and the keyboard
// reference are both one; each puts its content inside. Screen readers hear
// it as a dialog named `title`; once open, the focus is on `firstControl`.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tavlo

Drawer {
    id: sheet

    required property ThemePalette theme
    // The content's height; the sheet is as tall, up to coverHeight.
    property real bodyHeight: 0
    // The most of the window the sheet may cover.
    property real coverHeight: parent ? parent.height : bodyHeight
    // The content, placed in the sheet's scrolling area at its full width.
    default property alias body: flick.flickableData
    // The dialog's name for screen readers.
    property string title
    // Takes the focus as the sheet opens, so that a screen reader says the
    // dialog and that control. None: the sheet holds the focus itself.
    property Item firstControl: null

    // Scrolls the content the least that shows all of `item` (or its top,
    // when it is taller than the sheet).
    function scrollTo(item) {
        const top = item.mapToItem(flick.contentItem, 0, 0).y
        const bottom = top + item.height
        if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(bottom - flick.height, flick.contentHeight - flick.height)
        if (top < flick.contentY)
            flick.contentY = Math.max(0, top)
    }

    // The popup's own item is what screen readers see as the dialog.
    Component.onCompleted: flick.parent.Accessible.name = Qt.binding(() => sheet.title)
    onOpened: {
        if (firstControl)
            firstControl.forceActiveFocus(Qt.TabFocusReason)
    }

    edge: Qt.BottomEdge
    modal: true
    dim: true
    dragMargin: 0
    width: parent ? parent.width : 0
    height: Math.min(bodyHeight + topPadding + bottomPadding, coverHeight)
    // Every side explicitly: Qt 6.8's Material Drawer sets its own top
    // padding (its corner radius), which `padding` alone does not override.
    padding: 0
    topPadding: 0
    bottomPadding: 0
    leftPadding: 0
    rightPadding: 0
    focus: true

    Material.theme: sheet.theme.dark ? Material.Dark : Material.Light
    Material.accent: sheet.theme.accent

    Overlay.modal: Rectangle { color: sheet.theme.sheetDim }

    // Rounded top corners, square bottom.
    background: Item {
        objectName: "sheetBackground"
        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: sheet.theme.sheet
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Math.min(parent.height, 16)
            color: sheet.theme.sheet
        }
    }

    contentItem: Flickable {
        id: flick
        objectName: "sheetFlickable"
        clip: true
        contentWidth: width
        contentHeight: sheet.bodyHeight
        boundsBehavior: Flickable.StopAtBounds
        // Holds the focus when the sheet opens, so the first Tab reaches the
        // sheet's first control and none shows a focus ring before then.
        focus: true
        // The sheet is dark in both modes: its indicator takes the dark theme's
        // light colour, also while the window is light.
        ScrollIndicator.vertical: ScrollIndicator { Material.theme: Material.Dark }
    }
}

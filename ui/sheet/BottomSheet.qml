// A modal sheet rising from the bottom edge over the dimmed window: rounded
// top corners in the sheet colour, as tall as its header and body up to
// `coverHeight`, scrolling beyond that. It takes every press that no control
// on it takes, so nothing beneath reacts. Every sheet of the screen is one
// (SheetLoader makes them): it draws the header, the heading and, when the
// sheet asks, a close button, and the sheet puts its body below. Screen
// readers hear it as a dialog named `title`; once open, the focus is on
// `firstControl`.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tavlo

Drawer {
    id: sheet

    // Inputs from the screen (SheetLoader); each sheet adds its own
    // `sheetState`.
    required property ThemePalette theme
    required property CalculatorScreenState screenState
    // The keypad: a sheet that covers it alone takes its height as coverHeight.
    required property Item keypad
    // The window's zoom: the sheet is laid out in the window's own sizes, as
    // the screen beneath, and drawn larger from its bottom left corner.
    property real zoom: 1

    // The dialog's name for screen readers.
    property string title
    // The words at the top of the header; the title unless a sheet says
    // otherwise.
    property string heading: title
    // The header's line below its top margin: the heading (and the close
    // button, and the sheet's own header items) centred on it.
    property real headerHeight: 48
    // A close button at the right end of the header: a cross, named "Close"
    // and the title; a click or Space closes the sheet.
    property bool closable: false
    // A sheet's own items on the header's line (e.g. a button at its right).
    property alias headerItems: headerSlot.data
    // Where the body begins, below the header.
    readonly property real bodyTop: header.height
    // The body's height; the sheet is as tall as header and body, up to
    // coverHeight.
    property real bodyHeight: 0
    // The most of the window the sheet may cover (the window's own size: a
    // drawer's parent is the window's overlay, in the window's pixels).
    property real coverHeight: parent ? parent.height / zoom : bodyTop + bodyHeight
    // The body, placed below the header in the sheet's scrolling area at its
    // full width.
    default property alias body: bodyArea.data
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

    scale: zoom
    transformOrigin: Popup.BottomLeft
    edge: Qt.BottomEdge
    modal: true
    dim: true
    dragMargin: 0
    width: parent ? parent.width / zoom : 0
    height: Math.min(flick.contentHeight + topPadding + bottomPadding, coverHeight)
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

    // The dim. A drawer gives it its own width, which is the window's own
    // width while the window is drawn larger: it reaches over the whole
    // window whatever the zoom, and so does where it takes presses.
    Overlay.modal: Item {
        id: dimmer
        containmentMask: dim
        Rectangle {
            id: dim
            width: dimmer.width * sheet.zoom
            height: dimmer.height
            color: sheet.theme.sheetDim
        }
    }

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
        // In high contrast no veil sets the sheet apart from what it lies
        // beside: a line just outside its top edge and corners (its sides
        // and bottom beyond the window's edges).
        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            anchors.bottomMargin: -radius
            radius: 18
            color: "transparent"
            border.width: 2
            border.color: sheet.theme.sheetEdge
            visible: sheet.theme.highContrast
        }
    }

    contentItem: Flickable {
        id: flick
        objectName: "sheetFlickable"
        clip: true
        contentWidth: width
        contentHeight: sheet.bodyTop + sheet.bodyHeight
        boundsBehavior: Flickable.StopAtBounds
        // Holds the focus when the sheet opens, so the first Tab reaches the
        // sheet's first control and none shows a focus ring before then.
        focus: true
        // The sheet is dark in both modes: its indicator takes the dark theme's
        // light colour, also while the window is light (but on high
        // contrast's light sheet, the light theme's dark one).
        ScrollIndicator.vertical: ScrollIndicator {
            Material.theme: sheet.theme.highContrast && !sheet.theme.dark ? Material.Light : Material.Dark
        }

        // The header scrolls with the body: 12 px above its line.
        Item {
            id: header
            width: flick.width
            height: 12 + sheet.headerHeight

            Item {
                id: headerLine
                y: 12
                width: parent.width
                height: sheet.headerHeight

                Text {
                    objectName: "sheetTitle"
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignLeft
                    text: sheet.heading
                    color: sheet.theme.sheetTitle
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                }
                // Made only for a sheet that has one.
                Loader {
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    active: sheet.closable
                    sourceComponent: SheetCloseButton {
                        name: "Close " + sheet.title.toLowerCase()
                        theme: sheet.theme
                        onActivated: sheet.close()
                    }
                }
                // The sheet's own header items, on the same line.
                Item {
                    id: headerSlot
                    anchors.fill: parent
                }
            }
        }

        Item {
            id: bodyArea
            y: sheet.bodyTop
            width: flick.width
            height: sheet.bodyHeight
        }
    }
}

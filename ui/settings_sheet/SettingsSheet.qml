// The settings sheet: a modal sheet rising from the bottom over the
// calculator. It works on its own copies of the five settings, taken when it
// opens; every change applies at once through the settings model.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tavlo

Drawer {
    id: sheet
    objectName: "settingsSheet"

    // Inputs from the screen: the sheet's state, with its copies of the
    // settings taken in C++ as the sheet opens, and the colours.
    required property SettingsSheetState sheetState
    required property ThemePalette theme
    readonly property SettingsSheetState copies: sheetState

    edge: Qt.BottomEdge
    modal: true
    dim: true
    dragMargin: 0
    width: parent ? parent.width : 0
    height: Math.min(content.implicitHeight + topPadding + bottomPadding,
                     parent ? parent.height : content.implicitHeight)
    padding: 0
    focus: true

    Material.theme: sheet.theme.dark ? Material.Dark : Material.Light
    Material.accent: sheet.theme.accent

    Overlay.modal: Rectangle { color: sheet.theme.sheetDim }

    // Rounded top corners, square bottom. It takes every press that no
    // control takes, so nothing beneath the sheet reacts to it.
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
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        // Holds the focus when the sheet opens, so the first Tab reaches the
        // close button and no control shows a focus ring before then.
        focus: true
        // The sheet is dark in both modes: its indicator takes the dark theme's
        // light colour, also while the window is light.
        ScrollIndicator.vertical: ScrollIndicator { Material.theme: Material.Dark }

        Column {
            id: content
            width: flick.width
            topPadding: 12
            bottomPadding: 28
            leftPadding: 20
            rightPadding: 20
            spacing: 6

            // Header: the title and the close button.
            Item {
                width: content.width - content.leftPadding - content.rightPadding
                height: 48
                Text {
                    anchors.left: parent.left
                    objectName: "sheetTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignLeft
                    text: "Settings"
                    color: sheet.theme.sheetTitle
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                }
                SheetCloseButton {
                    id: closeButton
                    theme: sheet.theme
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    onActivated: sheet.close()
                }
            }

            SheetLabel { theme: sheet.theme; text: copies.decimalTitle; topGap: 10 }
            SegmentRow {
                theme: sheet.theme
                title: copies.decimalTitle
                options: copies.decimalOptions
                onChosen: index => copies.chooseDecimal(index)
            }

            SheetSwitchRow {
                theme: sheet.theme
                width: content.width - content.leftPadding - content.rightPadding
                topGap: 14
                text: copies.thousandsTitle
                checked: copies.thousandsSep
                onToggledTo: on => copies.setThousandsSep(on)
            }
            SheetSwitchRow {
                theme: sheet.theme
                width: content.width - content.leftPadding - content.rightPadding
                text: copies.hapticTitle
                checked: copies.hapticEnabled
                onToggledTo: on => copies.setHapticEnabled(on)
            }

            SheetLabel { theme: sheet.theme; text: copies.themeTitle; topGap: 14 }
            SegmentRow {
                theme: sheet.theme
                title: copies.themeTitle
                options: copies.themeOptions
                onChosen: index => copies.chooseTheme(index)
            }

            SheetLabel { theme: sheet.theme; text: copies.undoTitle; topGap: 14 }
            SegmentRow {
                theme: sheet.theme
                title: copies.undoTitle
                options: copies.undoOptions
                onChosen: index => copies.chooseUndo(index)
            }
        }
    }
}

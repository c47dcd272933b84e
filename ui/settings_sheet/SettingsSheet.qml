// The settings sheet: a modal sheet rising from the bottom over the
// calculator. It works on its own copies of the five settings, taken when it
// opens; every change applies at once through the settings model. Screen
// readers hear it as the dialog "Settings"; it opens with the focus on its
// first setting, each setting one tab stop.
import QtQuick
import Tavlo

BottomSheet {
    id: sheet
    objectName: "settingsSheet"

    // Inputs from the screen: the sheet's state, with its copies of the
    // settings taken in C++ as the sheet opens (the colours come as `theme`).
    required property SettingsSheetState sheetState
    readonly property SettingsSheetState copies: sheetState

    bodyHeight: content.implicitHeight
    title: "Settings"
    firstControl: decimals

    Column {
        id: content
        width: sheet.availableWidth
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
            id: decimals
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

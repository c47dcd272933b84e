// The settings sheet: a modal sheet rising from the bottom over the
// calculator. It works on its own copies of the settings, taken when it
// opens; every change applies at once through the settings model. Its rows
// come from the sheet's state, one per setting in the settings table's
// order: a title above a choice of segments, or a title beside a switch.
// Screen readers hear it as the dialog "Settings"; it opens with the focus on
// its first setting, each setting one tab stop.
import QtQuick
import Tavlo

BottomSheet {
    id: sheet
    objectName: "settingsSheet"

    // Input from the screen: the sheet's state, with its copies of the
    // settings taken in C++ as the sheet opens.
    required property SettingsSheetState sheetState
    readonly property SettingsSheetState copies: sheetState

    bodyHeight: content.implicitHeight
    title: "Settings"
    closable: true
    firstControl: rows.count > 0 && rows.itemAt(0) ? rows.itemAt(0).control : null

    Column {
        id: content
        width: sheet.availableWidth
        topPadding: 6
        bottomPadding: 28
        leftPadding: 20
        rightPadding: 20
        spacing: 6

        // As many rows as settings: a change of a value keeps the rows (and
        // the focus within them).
        Repeater {
            id: rows
            model: copies.rows.length
            delegate: Loader {
                id: rowLoader
                required property int index
                readonly property var row: copies.rows[index]
                // The row's one tab stop.
                readonly property Item control: item ? item.control : null
                // A gap above each group; two switches in a row form one.
                readonly property real topGap: {
                    if (index === 0)
                        return 10
                    const previous = copies.rows[index - 1]
                    return previous.kind === "switch" && row.kind === "switch" ? 0 : 14
                }
                sourceComponent: row.kind === "switch" ? switchRow : choiceRow

                Component {
                    id: choiceRow
                    Column {
                        readonly property Item control: choice
                        spacing: content.spacing
                        SheetLabel { theme: sheet.theme; text: rowLoader.row.title; topGap: rowLoader.topGap }
                        SegmentRow {
                            id: choice
                            theme: sheet.theme
                            title: rowLoader.row.title
                            options: rowLoader.row.options
                            onChosen: index => copies.choose(rowLoader.index, index)
                        }
                    }
                }
                Component {
                    id: switchRow
                    SheetSwitchRow {
                        theme: sheet.theme
                        width: content.width - content.leftPadding - content.rightPadding
                        topGap: rowLoader.topGap
                        text: rowLoader.row.title
                        checked: rowLoader.row.checked
                        onToggledTo: on => copies.choose(rowLoader.index, on ? 1 : 0)
                    }
                }
            }
        }
    }
}

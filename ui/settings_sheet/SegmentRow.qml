// A row of selectable segments, side by side from the left, each just wide
// enough for its label. Segments come from the sheet's state as
// {label, selected, accessibleName}; a tap or Space chooses one.
import QtQuick
import Tavlo

Row {
    id: row
    property string title
    required property ThemePalette theme
    property var options: []
    signal chosen(int index)

    spacing: 8

    Repeater {
        model: row.options
        delegate: SegmentButton {
            required property var modelData
            required property int index
            theme: row.theme
            label: modelData.label
            selected: modelData.selected
            accessibleName: modelData.accessibleName
            onTapped: row.chosen(index)
        }
    }
}

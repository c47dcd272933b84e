// A choice: selectable segments side by side from the left, each just wide
// enough for its label, the one in force selected. Segments come from the
// sheet's state as {label, selected}. The choice is one tab stop, its focus
// on the selected segment: Left and Up choose the segment before, Right and
// Down the one after, as a tap does (from none selected, the first); a tap or
// Space chooses one. Screen readers hear the choice's title, then the
// segment and its place ("2", "3 of 5").
import QtQuick
import Tavlo

FocusScope {
    id: choice
    required property string title
    required property ThemePalette theme
    property var options: []
    signal chosen(int index)

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    // The selected segment's index; -1 while the value in force is none of
    // the offered ones.
    readonly property int selectedIndex: {
        for (let i = 0; i < options.length; ++i) {
            if (options[i].selected)
                return i
        }
        return -1
    }

    ListNavigator {
        id: navigator
        place: ListNavigator.Choice
    }
    Keys.onPressed: event => {
        const to = navigator.target(event.key, event.modifiers, selectedIndex, options.length)
        if (to < 0)
            return
        event.accepted = true
        if (to !== selectedIndex)
            chosen(to)
    }

    Row {
        id: row
        spacing: 8

        // As many segments as options: a change of the selection keeps the
        // segments (and the focus among them).
        Repeater {
            model: choice.options.length
            delegate: SegmentButton {
                required property int index
                theme: choice.theme
                label: choice.options[index].label
                selected: choice.options[index].selected
                place: (index + 1) + " of " + choice.options.length
                focus: selected
                onTapped: choice.chosen(index)
            }
        }
    }
}

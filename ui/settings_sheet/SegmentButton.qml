// One selectable segment: a small box with a thin border and its label.
// Screen readers hear it as a radio button: its label, then its place.
import QtQuick
import Tavlo

Item {
    id: segment
    objectName: "sheetSegment"
    required property ThemePalette theme
    property string label
    property bool selected: false
    // Its place among its choice's segments: "3 of 5".
    property string place
    signal tapped()

    width: Math.max(44, text.implicitWidth + 24)
    height: 34

    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.description: place
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: segment.tapped()
    Keys.onSpacePressed: segment.tapped()

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: segment.selected ? segment.theme.selectedFill : segment.theme.segmentFill
        border.width: 1
        border.color: segment.selected ? segment.theme.accent : segment.theme.segmentBorder
    }
    Text {
        id: text
        // Centred on whole pixels: Qt 6.4 and 6.8 draw text at a half pixel
        // differently. Within its own width it starts at the left.
        x: Math.round((segment.width - width) / 2)
        y: Math.round((segment.height - height) / 2)
        horizontalAlignment: Text.AlignLeft
        text: segment.label
        color: segment.selected ? segment.theme.accent : segment.theme.segmentLabel
        font.pixelSize: 14
    }
    FocusRing {
        shown: segment.activeFocus
        strokeColor: segment.theme.focusRing
        strokeWidth: segment.theme.ringWidth
    }
    // A MouseArea accepts the press, so nothing beneath the sheet sees it.
    MouseArea { anchors.fill: parent; onClicked: segment.tapped() }
}

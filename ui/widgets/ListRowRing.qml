// The focus ring of a list's row (a tape line, a keyboard reference row):
// around the row with room between its sides and the row's text, as the
// keypad's ring leaves room around a key's label, so that it never touches
// the first or last glyph. Above and below, the rows' own height gives it.
import QtQuick

FocusRing {
    anchors.leftMargin: -6
    anchors.rightMargin: -6
    anchors.topMargin: -2
    anchors.bottomMargin: -2
    radius: 4
}

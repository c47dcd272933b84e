// The function sheet (Ctrl+F): a sheet over the keypad holding the function
// keys (roots, powers, logarithms, percent, π) in the keypad's look, three
// rows of them, the stack in view above. Its keys are a pad of their own
// (ButtonGrid, with the model the sheet's state is): painted, inked, hinted,
// ringed and spoken as the keypad's keys are, grayed while too few values
// are there, and each press goes through the input door while the sheet
// stays open. Ctrl+F again or a click outside closes it. A screen reader
// hears the dialog "functions", then the ringed first key: the focus is on
// the keys from the start, the arrows, Home and End move the ring and Space
// presses the ringed key.
import QtQuick
import Tavlo

BottomSheet {
    id: sheet
    objectName: "functionSheet"

    // Input from the screen: the sheet's keys.
    required property ButtonGridModel sheetState

    // At most over the keypad, so that the stack stays in view; the keys as
    // tall as the keypad's full rows.
    coverHeight: keypad.height
    bodyHeight: Math.round(keypad.height / 2)
    title: "functions"
    heading: "Functions"
    headerHeight: 28
    firstControl: pad.focusItem

    ButtonGrid {
        id: pad
        objectName: "functionPad"
        width: sheet.availableWidth
        height: sheet.bodyHeight
        model: sheet.sheetState
        theme: sheet.theme
        name: "function keys"
        description: "arrow keys, Home and End move between the keys, Space presses the key"
    }
}

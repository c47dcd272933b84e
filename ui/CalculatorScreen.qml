// The calculator screen: the stack display above a one-pixel divider above
// the keypad. Its state owns the calculator for the life of the screen.
import QtQuick
import Tavlo

Item {
    id: screen

    // Inputs from the root.
    property bool dark: true
    property int themeMode: 0
    property QtObject preferences
    signal themeModeChangeRequested(int mode)

    readonly property alias state: calc

    CalculatorScreenState {
        id: calc
        keypad.dark: screen.dark
        preferences: screen.preferences
    }

    Column {
        anchors.fill: parent

        StackDisplay {
            id: display
            width: parent.width
            model: calc.stackDisplay
        }

        Rectangle {
            width: parent.width
            height: 1
            color: "#333333"
        }

        ButtonGrid {
            width: parent.width
            height: parent.height - display.height - 1
            model: calc.keypad
        }
    }
}

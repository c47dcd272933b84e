// Loads a modal sheet while its state is set, opens it, and unloads it when
// the state goes. The sheet gets its state as `sheetState`, the colours as
// `theme`, and `extraProperties` as they are at the moment it opens.
// `closed` says the open sheet has closed (by its own close button, Escape
// or a press outside). The keyboard focus then goes back to the item that
// had it when the sheet opened (taken as a popup gives it back, so a key
// there shows no focus ring until the keyboard moves it), whichever Qt: 6.8's
// popups do this themselves, 6.4's leave the focus on the window.
import QtQuick
import Tavlo

Loader {
    id: loader

    // The open sheet's state; null while none is open.
    property QtObject sheet
    // The sheet's QML file, e.g. "SettingsSheet.qml".
    required property string sheetFile
    required property ThemePalette theme
    property var extraProperties: ({})

    signal closed()

    active: false
    // The item that had the keyboard focus when the sheet opened.
    property Item focusBefore: null

    onSheetChanged: {
        active = false
        if (!sheet)
            return
        focusBefore = Window.activeFocusItem
        const properties = Object.assign({ sheetState: sheet, theme: theme }, extraProperties)
        setSource(sheetFile, properties)
        active = true
        item.open()
    }

    Connections {
        target: loader.item
        function onClosed() {
            if (loader.focusBefore)
                loader.focusBefore.forceActiveFocus(Qt.PopupFocusReason)
            loader.focusBefore = null
            loader.closed()
        }
    }
}

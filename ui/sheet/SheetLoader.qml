// Loads a modal sheet while its state is set, opens it, and unloads it when
// the state goes. The sheet gets its state as `sheetState`, the colours as
// `theme`, and `extraProperties` as they are at the moment it opens.
// `opening` says a sheet is about to open (the focus is still where it was);
// `closed` says the open sheet has closed (by its own close button, a press
// outside, or on request).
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

    signal opening()
    signal closed()

    active: false

    onSheetChanged: {
        active = false
        if (!sheet)
            return
        opening()
        const properties = Object.assign({ sheetState: sheet, theme: theme }, extraProperties)
        setSource(sheetFile, properties)
        active = true
        item.open()
    }

    Connections {
        target: loader.item
        function onClosed() { loader.closed() }
    }
}

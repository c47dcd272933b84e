// Shows the sheets the screen's sheet host opens: for each, an item made from
// the sheet's QML file (a BottomSheet), given its state as `sheetState`, the
// colours as `theme`, the screen's state as `screenState` and the keypad,
// which a sheet may cover alone, as `keypad`; opened at once, closed when the
// host asks, and gone once it has closed, which the host hears. Two show
// together only while one that another replaced is closing.
import QtQuick
import Tavlo

Item {
    id: loader

    required property SheetHost host
    required property ThemePalette theme
    required property CalculatorScreenState screenState
    required property Item keypad
    // The window's zoom, each sheet's scale.
    property real zoom: 1

    // The sheets' items shown now (opening, open or closing).
    property var shown: []

    // `sheet` has closed: it goes (a moment later, not inside its own
    // signal), and then its state.
    function sheetClosed(sheet) {
        shown = shown.filter(s => s !== sheet)
        const state = sheet.sheetState
        sheet.destroy()
        host.closed(state)
    }

    Connections {
        target: loader.host
        function onOpened(state, file) {
            loader.host.opening(loader.Window.activeFocusItem)
            const sheet = Qt.createComponent(file).createObject(loader, {
                sheetState: state,
                theme: loader.theme,
                screenState: loader.screenState,
                keypad: loader.keypad,
                zoom: Qt.binding(() => loader.zoom)
            })
            loader.shown = loader.shown.concat([sheet])
            // The window's end closes every sheet too, after the loader.
            sheet.closed.connect(() => {
                if (loader)
                    loader.sheetClosed(sheet)
            })
            sheet.open()
        }
        function onCloseRequested(state) {
            for (const sheet of loader.shown) {
                if (sheet.sheetState === state)
                    sheet.close()
            }
        }
    }
}

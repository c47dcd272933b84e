// A pad of keys, filling the size it is given, its rows and cells as its
// model says (button_grid::cellRect): the keypad (seven rows, two half rows
// of memory and stack keys and five full rows) and the function sheet's
// keys (three equal rows). Equal widths within a row.
import QtQuick
import Tavlo

Item {
    id: grid

    required property ButtonGridModel model
    required property ThemePalette theme
    // What assistive technology calls the pad's one tab stop, and how to
    // use it.
    property string name: "keypad"
    property string description: "arrow keys move between the keys, Space presses the key"
    // The pad's one tab stop (a sheet gives it the focus as it opens).
    readonly property Item focusItem: focusArea
    // Whether the keys take the pointer (hover, presses); the keypad takes
    // none while a sheet lies over it. Presses from the keyboard and from
    // assistive technology act either way.
    property bool takesPointer: true

    // The key under the pointer; the key whose hint is due (the key under
    // the pointer, else the key with the focus ring), and whether its hint
    // shows, after the same delay either way.
    property Item hoveredKey: null
    readonly property Item hintKey: hoveredKey ? hoveredKey
                                               : (focusKey && focusKey.key.focused ? focusKey : null)
    property bool hintShown: false
    // The key being pressed (its highlight shows), or null, and the key the
    // ink was last drawn on (its splash fades out after the release).
    property Item pressedKey: null
    property Item inkKey: null
    // The key that last took the keyboard focus (its ring shows while it
    // holds it).
    property Item focusKey: null

    // The key item at a point of the pad, or null.
    function keyAt(x, y) {
        return keys.childAt(x, y)
    }

    function hover(key) {
        if (key !== hoveredKey)
            hoveredKey = key
    }
    onTakesPointerChanged: if (!takesPointer) hover(null)

    onHintKeyChanged: {
        hintShown = false
        if (hintKey)
            hintDelay.restart()
        else
            hintDelay.stop()
    }

    // One hover handler for all keys.
    HoverHandler {
        id: hoverHandler
        enabled: grid.takesPointer
        onPointChanged: grid.hover(hovered ? grid.keyAt(point.position.x, point.position.y) : null)
        onHoveredChanged: if (!hovered) grid.hover(null)
    }

    Timer {
        id: hintDelay
        interval: 700
        onTriggered: grid.hintShown = grid.hintKey !== null
    }

    // Every key's shadow, tile and label, in the keys' cells.
    ButtonGridPainter {
        anchors.fill: parent
        model: grid.model
        shadowColor: grid.theme.keyShadow
    }

    // The keys' items, one per cell: the cells the tiles are painted in.
    // Not enabled while the pad takes no pointer: their presses go then.
    Item {
        id: keys
        anchors.fill: parent
        enabled: grid.takesPointer

        Repeater {
            model: grid.model.keys
            delegate: CalcButton {
                id: keyButton
                required property int index
                required property CalcButtonModel modelData
                readonly property rect cell: grid.model.cell(index, grid.width, grid.height)
                key: modelData
                x: cell.x
                y: cell.y
                width: cell.width
                height: cell.height
                onTapped: grid.model.tap(index)
                onLongPressed: grid.model.longPress(index)
                onAccessiblePressed: grid.model.tap(index)
                onPressedAt: position => {
                    if (grid.model.takesTap(index))
                        ink.press(keyButton, position)
                }
                onReleased: if (grid.pressedKey === keyButton) grid.pressedKey = null
                readonly property bool holdsFocus: modelData.focused
                onHoldsFocusChanged: if (holdsFocus) grid.focusKey = keyButton
            }
        }
    }

    // The keyboard-focus ring, inside the focused key's cell: a dark outer
    // and a light inner stroke, so it shows in both themes and on every key
    // colour. Under the ink, as a part of the key. In high contrast one
    // thicker stroke a pixel inside the cell, over the tile's border: the
    // window on one side of it, the tile's fill on the other.
    Item {
        readonly property Item key: grid.focusKey
        // In high contrast the ring lies over the tile's border: it takes
        // the whole pixels the painter gives the tile (each edge rounded).
        readonly property bool snapped: grid.theme.highContrast
        visible: key !== null && key.key.focused
        x: !key ? 0 : snapped ? Math.round(key.x) : key.x
        y: !key ? 0 : snapped ? Math.round(key.y) : key.y
        width: !key ? 0 : snapped ? Math.round(key.x + key.width) - Math.round(key.x) : key.width
        height: !key ? 0 : snapped ? Math.round(key.y + key.height) - Math.round(key.y) : key.height

        FocusRing {
            shown: true
            anchors.margins: grid.theme.highContrast ? 1 : 0
            radius: 10
            strokeColor: grid.theme.ringOuter
            innerColor: grid.theme.ringInner
            strokeWidth: grid.theme.ringWidth
        }
    }

    // Ink on the pressed key: a faint white highlight while pressed and a
    // splash that grows from the press point to the whole tile, inside its
    // rounded outline. One for the whole pad, placed over the key.
    Item {
        id: ink
        readonly property Item tile: grid.inkKey ? grid.inkKey.tile : null
        readonly property point at: tile ? tile.mapToItem(grid, 0, 0) : Qt.point(0, 0)
        x: at.x
        y: at.y
        width: tile ? tile.width : 0
        height: tile ? tile.height : 0
        visible: tile !== null

        function press(key, position) {
            grid.pressedKey = key
            grid.inkKey = key
            splash.origin = position
            splashAnim.restart()
        }

        Rectangle {
            anchors.fill: parent
            radius: 8
            color: grid.theme.ink
            opacity: grid.pressedKey ? 0.10 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }

        Rectangle {
            id: splash
            property real progress: 0
            property point origin: Qt.point(ink.width / 2, ink.height / 2)
            x: origin.x * (1 - progress)
            y: origin.y * (1 - progress)
            width: ink.width * progress
            height: ink.height * progress
            radius: Math.max(8, Math.min(width, height) / 2)
            color: grid.theme.ink
            opacity: 0
            visible: opacity > 0

            ParallelAnimation {
                id: splashAnim
                NumberAnimation { target: splash; property: "progress"; from: 0; to: 1; duration: 250; easing.type: Easing.OutQuad }
                SequentialAnimation {
                    NumberAnimation { target: splash; property: "opacity"; to: 0.14; duration: 60 }
                    PauseAnimation { duration: 140 }
                    NumberAnimation { target: splash; property: "opacity"; to: 0; duration: 250 }
                }
            }
        }
    }

    // The hint of the key under the pointer (or with the focus ring), above
    // the key, inside the pad.
    HintBubble {
        id: hint
        objectName: "keyHint"
        theme: grid.theme
        // No wider than the pad less its margins: a longer hint (AC's;
        // UNDO's in a narrow window) wraps instead of running out of the window.
        maximumWidth: grid.width - 4
        visible: grid.hintShown && grid.hintKey !== null
        // The key's place in the pad (its keys' item fills the pad), bound
        // to its cell, so that the hint follows a window resized under it.
        readonly property point keyPos: grid.hintKey
            ? Qt.point(grid.hintKey.x, grid.hintKey.y) : Qt.point(0, 0)
        x: Math.max(2, Math.min(grid.width - width - 2,
                                keyPos.x + (grid.hintKey ? grid.hintKey.width / 2 : 0) - width / 2))
        y: keyPos.y >= height + 4 ? keyPos.y - height - 2
                                   : keyPos.y + (grid.hintKey ? grid.hintKey.height : 0) + 2
        text: grid.hintKey ? grid.hintKey.key.hint : ""
    }

    // The pad's one tab stop: the arrow keys move the focus ring across
    // the keys and Space presses the ringed key (ButtonGridFocus decides).
    ButtonGridFocus {
        id: focusArea
        anchors.fill: parent
        model: grid.model
        ringedKey: grid.focusKey && grid.focusKey.key.focused ? grid.focusKey : null
        Accessible.role: Accessible.Grouping
        Accessible.name: grid.name
        Accessible.description: grid.description
    }
}

// The one door through which every input reaches the calculator: keypad
// taps, the keyboard-focus and accessibility presses of a key, hardware keys,
// pastes and the desktop shortcuts. The rules that depend on where an input
// comes from are decided here and nowhere else; then each label goes to the
// command handler, and one redraw follows each user action.
#pragma once

#include <QPointF>
#include <QString>
#include <Qt>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "core/calculator.h"
#include "ui/sheet/sheets.h"
#include "ui/window_zoom.h"

class QKeyEvent;

namespace tavlo {
struct KeyDef;
}

namespace tavlo::ui {

class Haptics;

// The desktop shortcuts that live only in what the calculator declines.
enum class DesktopShortcut {
    None,
    Copy,
    ExactCopy,
    Paste,
    OpenSettings,
    Undo,
    Redo,
    KeyboardReference,
    Tape,
    CopyTape,
    Functions,
    ContextMenu,
    ZoomIn,
    ZoomOut,
    ZoomReset,
};

// One chord: the modifiers held (exactly; the keypad's modifier aside) and the
// key, what it runs, its name as the documents spell it and what it does.
struct DesktopChord {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    DesktopShortcut shortcut;
    std::string_view name;    // "Ctrl+V"
    std::string_view action;  // "paste a number"
};

// Every desktop chord, one row each; desktopShortcut, the keyboard reference
// and the keys' hints all read this table. Chords of one shortcut follow
// each other. Example: the rows of Paste: Ctrl+V, Shift+Insert.
std::span<const DesktopChord> desktopChords();

// The names of the chords of `shortcut`, joined by " or ", in table order.
// Example: Paste -> "Ctrl+V or Shift+Insert"; Undo -> "Ctrl+Z".
QString chordNames(DesktopShortcut shortcut);

// The shortcut that presses `key` as its tap does, None for every key that
// has none. Examples: the "UNDO" row -> Undo; the "7" row -> None.
DesktopShortcut shortcutPressing(const KeyDef& key);

// The shortcut of the table row that matches a key press: Ctrl+C -> Copy;
// Ctrl+Shift+C -> ExactCopy; Ctrl+V and Shift+Insert -> Paste; Ctrl+, ->
// OpenSettings; Ctrl+Z -> Undo; Ctrl+Shift+Z and Ctrl+Y -> Redo; F1 ->
// KeyboardReference; Ctrl+H -> Tape; Ctrl+Shift+H -> CopyTape; Ctrl+F ->
// Functions; Shift+F10 and Menu -> ContextMenu; Ctrl+Plus, Ctrl+Shift+Plus
// and Ctrl+= -> ZoomIn; Ctrl+Minus -> ZoomOut; Ctrl+0 -> ZoomReset
// (the keypad's keys too); anything else (other
// modifiers held too, key releases) -> None. Examples: Key_Z with Ctrl and
// Shift -> Redo; Key_Y with Ctrl and
// Shift -> None.
DesktopShortcut desktopShortcut(const QKeyEvent& event);

class InputDoor {
  public:
    // What the door asks of the screen. `changed` redraws once after an
    // action that reached the calculator; `rejected` tells assistive
    // technology that a paste changed nothing; `sheet` opens or toggles a
    // sheet over the calculator.
    struct Screen {
        std::function<void()> changed;
        std::function<void()> pasteRejected;
        std::function<void()> copyLevel1;
        std::function<void()> copyLevel1Exactly;
        std::function<void(SheetKind, SheetRequest)> sheet;
        std::function<void()> copyTape;
        std::function<QString()> clipboardText;
        // Opens the context menu at `at` in the window, or at the keyboard
        // focus (none).
        std::function<void(std::optional<QPointF> at)> contextMenu;
        // Whether the context menu is open: its keys are its own then.
        std::function<bool()> menuShown;
        // Whether a sheet is shown: a press there is the sheet's.
        std::function<bool()> sheetShown;
        // Zooms the window a step in or out, or back to its own size.
        std::function<void(WindowZoom::Step)> zoom;
    };

    InputDoor(Calculator& calculator, Screen screen, Haptics* haptics);

    // A press of the keypad key `key`: a click or touch, Space on the key
    // with the keyboard focus, or the press action of assistive technology.
    // All follow the keypad's rules: a key that is not tap-enabled ignores
    // the press, and a light haptic impact (when enabled) comes before the
    // key acts. True when the key took it. Example: "SWAP" with one value on
    // the stack -> false, no impact, nothing changes.
    bool pressKey(const KeyDef& key);

    // Whether pressKey(key) would act now. Example: "M1" with an empty
    // register and no memory mode -> false.
    bool takesPress(const KeyDef& key) const;

    // A long press of a keypad key: only "AC" has one; it opens the settings
    // and sends no label and no impact. True when it did.
    bool longPressKey(const KeyDef& key);

    // A hardware key event (the global keyboard handler). A key-down or
    // key-repeat that maps to a label is applied without the keypad's
    // availability rules or haptics; a declined key that is a desktop
    // shortcut runs it, but only undo and redo on auto-repeat (holding
    // Ctrl+V pastes once). While the context menu is open every key is
    // declined, so that it reaches the menu (Esc closes the menu, not CLR).
    // True when the event was used. Example: "7" down -> "7" applied, true;
    // "a" down -> false.
    bool hardwareKey(const QKeyEvent& event);

    // A press of the right mouse button at `at` in the window: it opens the
    // context menu there and presses no key. Nothing while the menu or a
    // sheet is shown (the press is theirs: it closes them). True when it
    // opened the menu. Example: a right press on the key "7" -> the menu
    // at the pointer, nothing typed.
    bool rightClick(QPointF at);

    // Applies one key as a mapped hardware key does: no availability rule,
    // no haptics, one redraw. Example: keyNamed(kEnter) with no entry
    // duplicates level 1.
    void applyKey(const KeyDef& key);

    // Pastes `text` as one action (see Calculator::paste, which decides what
    // it accepts): one redraw when it is accepted; when rejected nothing
    // changes and pasteRejected runs. A text far longer than any accepted
    // one is rejected without being converted.
    bool paste(const QString& text);

    // Runs a desktop shortcut as its chord does (the context menu's entries
    // run theirs here). Example: Undo -> "UNDO" applied, one redraw.
    void runShortcut(DesktopShortcut shortcut);

    // Whether runShortcut(shortcut) would do anything now: a copy needs a
    // value at level 1 (an exact copy: or a number being typed), a paste a clipboard text
    // that the paste accepts, undo and redo something to undo or redo,
    // copying the tape a line on it; the sheets and the menu always open.
    // Example: Undo on a fresh calculator -> false; Paste with "42" on the
    // clipboard -> true, with "Error" -> false.
    bool wouldRun(DesktopShortcut shortcut) const;

  private:
    // Whether the paste would accept `text` (the length rule, then the
    // calculator's).
    bool wouldPaste(const QString& text) const;
    // Whether the context menu is open (its keys are its own then).
    bool menuShown() const;

    Calculator& _calc;
    Screen _screen;
    Haptics* _haptics;
};

}  // namespace tavlo::ui

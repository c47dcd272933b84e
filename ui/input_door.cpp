#include "ui/input_door.h"

#include <QKeyEvent>
#include <QStringList>
#include <algorithm>
#include <array>
#include <string>

#include "core/keymap.h"
#include "core/keys.h"
#include "core/paste.h"
#include "ui/haptics.h"
#include "ui/key_filter.h"
#include "ui/utf8.h"

namespace tavlo::ui {

namespace {
// How many times the longest accepted paste a clipboard text may be before
// the door rejects it unread.
constexpr std::size_t kPasteLengthFactor = 64;

// What the shortcuts that more than one chord runs do.
constexpr std::string_view kPasteAction = "paste a number";
constexpr std::string_view kRedoAction = "redo what UNDO undid";
constexpr std::string_view kZoomInAction = "zoom in: the whole window larger, for this window only";
constexpr std::string_view kContextMenuAction = "open the context menu (everything Tavlo can do)";

constexpr std::array kChords{
    DesktopChord{Qt::ControlModifier, Qt::Key_C, DesktopShortcut::Copy, "Ctrl+C", "copy level 1"},
    DesktopChord{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C, DesktopShortcut::ExactCopy,
                 "Ctrl+Shift+C", "copy level 1 exactly (all its digits, no separators)"},
    DesktopChord{Qt::ControlModifier, Qt::Key_V, DesktopShortcut::Paste, "Ctrl+V", kPasteAction},
    DesktopChord{Qt::ShiftModifier, Qt::Key_Insert, DesktopShortcut::Paste, "Shift+Insert",
                 kPasteAction},
    DesktopChord{Qt::ControlModifier, Qt::Key_Z, DesktopShortcut::Undo, "Ctrl+Z", "UNDO"},
    DesktopChord{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, DesktopShortcut::Redo,
                 "Ctrl+Shift+Z", kRedoAction},
    DesktopChord{Qt::ControlModifier, Qt::Key_Y, DesktopShortcut::Redo, "Ctrl+Y",
                 kRedoAction},
    DesktopChord{Qt::ControlModifier, Qt::Key_Comma, DesktopShortcut::OpenSettings, "Ctrl+,",
                 "open the settings"},
    DesktopChord{Qt::NoModifier, Qt::Key_F1, DesktopShortcut::KeyboardReference, "F1",
                 "open or close this keyboard reference"},
    DesktopChord{Qt::ControlModifier, Qt::Key_H, DesktopShortcut::Tape, "Ctrl+H",
                 "show or hide the tape (every command and its result)"},
    DesktopChord{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_H, DesktopShortcut::CopyTape,
                 "Ctrl+Shift+H", "copy the whole tape"},
    // F for functions: no find to give way to, and a screen reader's own
    // commands take its own modifier, not Ctrl.
    DesktopChord{Qt::ControlModifier, Qt::Key_F, DesktopShortcut::Functions, "Ctrl+F",
                 "open or close the function sheet (roots, powers, logarithms, percent, \u03C0)"},
    // As documents and browsers zoom; "+" is shifted on some keyboards, not
    // on others, and "=" shares its key.
    DesktopChord{Qt::ControlModifier, Qt::Key_Plus, DesktopShortcut::ZoomIn, "Ctrl+Plus",
                 kZoomInAction},
    DesktopChord{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Plus, DesktopShortcut::ZoomIn,
                 "Ctrl+Shift+Plus", kZoomInAction},
    DesktopChord{Qt::ControlModifier, Qt::Key_Equal, DesktopShortcut::ZoomIn, "Ctrl+=",
                 kZoomInAction},
    DesktopChord{Qt::ControlModifier, Qt::Key_Minus, DesktopShortcut::ZoomOut, "Ctrl+Minus",
                 "zoom out"},
    DesktopChord{Qt::ControlModifier, Qt::Key_0, DesktopShortcut::ZoomReset, "Ctrl+0",
                 "zoom back to the desktop's text size"},
    DesktopChord{Qt::ShiftModifier, Qt::Key_F10, DesktopShortcut::ContextMenu, "Shift+F10",
                 kContextMenuAction},
    DesktopChord{Qt::NoModifier, Qt::Key_Menu, DesktopShortcut::ContextMenu, "Menu",
                 kContextMenuAction},
};

}  // namespace

DesktopShortcut shortcutPressing(const KeyDef& key) {
    // Compares addresses, not labels: `key` must be the key table's own row, and a copy of the
    // UNDO row would give None.
    return &key == &keyNamed(kUndo) ? DesktopShortcut::Undo : DesktopShortcut::None;
}

std::span<const DesktopChord> desktopChords() {
    return kChords;
}

QString chordNames(DesktopShortcut shortcut) {
    QStringList names;
    for (const DesktopChord& chord : kChords) {
        if (chord.shortcut != shortcut) continue;
        names.append(qstr(chord.name));
    }
    return names.join(QStringLiteral(" or "));
}

DesktopShortcut desktopShortcut(const QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress) return DesktopShortcut::None;
    // The comparison below is exact, so the keypad flag has to go first: Shift with the keypad's
    // Insert arrives as Shift plus Keypad, becomes plain Shift and matches the Shift+Insert row.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const auto it = std::find_if(kChords.begin(), kChords.end(), [&](const DesktopChord& chord) {
        return chord.modifiers == mods && chord.key == event.key();
    });
    return it == kChords.end() ? DesktopShortcut::None : it->shortcut;
}

InputDoor::InputDoor(Calculator& calculator, Screen screen, Haptics* haptics)
    : _calc(calculator), _screen(std::move(screen)), _haptics(haptics) {}

bool InputDoor::takesPress(const KeyDef& key) const {
    return _calc.flags(key).tapEnabled;
}

bool InputDoor::pressKey(const KeyDef& key) {
    // Refused before the impact and the redraw, so an unavailable key has no effect at all.
    if (!takesPress(key)) return false;
    if (_calc.state()._hapticEnabled && _haptics) _haptics->lightImpact();
    _calc.press(key);
    _screen.changed();
    return true;
}

bool InputDoor::longPressKey(const KeyDef& key) {
    // Goes by the key's own flag, not by its label, and does not ask whether the key is
    // tap-enabled.
    if (!key.holdOpensSettings) return false;
    _screen.sheet(SheetKind::Settings, SheetRequest::Open);
    return true;
}

bool InputDoor::hardwareKey(const QKeyEvent& event) {
    if (menuShown()) return false;
    if (const KeyDef* key = keyForHardwareKey(toKeyEvent(event))) {
        applyKey(*key);
        return true;
    }
    const DesktopShortcut shortcut = desktopShortcut(event);
    if (shortcut == DesktopShortcut::None) return false;
    // Used either way, so that a held chord does not reach other items. Only
    // undo and redo repeat while held, as the calculator's own keys do.
    const bool repeats = shortcut == DesktopShortcut::Undo || shortcut == DesktopShortcut::Redo;
    if (!event.isAutoRepeat() || repeats) runShortcut(shortcut);
    return true;
}

bool InputDoor::rightClick(QPointF at) {
    const bool shown = menuShown() || (_screen.sheetShown && _screen.sheetShown());
    if (shown || !_screen.contextMenu) return false;
    _screen.contextMenu(at);
    return true;
}

bool InputDoor::menuShown() const {
    return _screen.menuShown && _screen.menuShown();
}

void InputDoor::applyKey(const KeyDef& key) {
    _calc.press(key);
    _screen.changed();
}

namespace {
// A clipboard many times longer than the longest text a paste accepts (white
// space around a number included) is not even converted.
bool farTooLongToPaste(const QString& text) {
    return text.size() > qsizetype(kPasteLengthFactor * kMaxPasteLength);
}
}  // namespace

bool InputDoor::wouldPaste(const QString& text) const {
    return !farTooLongToPaste(text) && pasteLabels(text.toUtf8().toStdString()).has_value();
}

bool InputDoor::paste(const QString& text) {
    if (farTooLongToPaste(text) || !_calc.paste(text.toUtf8().toStdString())) {
        _screen.pasteRejected();
        return false;
    }
    _screen.changed();
    return true;
}

bool InputDoor::wouldRun(DesktopShortcut shortcut) const {
    switch (shortcut) {
        case DesktopShortcut::Copy:
            return _calc.depth() > 0;
        case DesktopShortcut::ExactCopy:
            return !_calc.exactLevel1Text().empty();
        case DesktopShortcut::Paste:
            return wouldPaste(_screen.clipboardText());
        case DesktopShortcut::Undo:
            return _calc.state().canUndo();
        case DesktopShortcut::Redo:
            return _calc.canRedo();
        case DesktopShortcut::CopyTape:
            return _calc.tape().size() > 0;
        case DesktopShortcut::OpenSettings:
        case DesktopShortcut::KeyboardReference:
        case DesktopShortcut::Tape:
        case DesktopShortcut::Functions:
        case DesktopShortcut::ContextMenu:
        case DesktopShortcut::ZoomIn:
        case DesktopShortcut::ZoomOut:
        case DesktopShortcut::ZoomReset:
            return true;
        case DesktopShortcut::None:
            break;
    }
    return false;
}

void InputDoor::runShortcut(DesktopShortcut shortcut) {
    switch (shortcut) {
        case DesktopShortcut::Copy:
            _screen.copyLevel1();
            break;
        case DesktopShortcut::ExactCopy:
            _screen.copyLevel1Exactly();
            break;
        case DesktopShortcut::Paste:
            paste(_screen.clipboardText());
            break;
        case DesktopShortcut::OpenSettings:
            _screen.sheet(SheetKind::Settings, SheetRequest::Open);
            break;
        case DesktopShortcut::Undo:
            applyKey(keyNamed(kUndo));
            break;
        case DesktopShortcut::Redo:
            if (_calc.redo()) _screen.changed();
            break;
        case DesktopShortcut::KeyboardReference:
            _screen.sheet(SheetKind::KeyboardReference, SheetRequest::Toggle);
            break;
        case DesktopShortcut::Tape:
            _screen.sheet(SheetKind::Tape, SheetRequest::Toggle);
            break;
        case DesktopShortcut::CopyTape:
            _screen.copyTape();
            break;
        case DesktopShortcut::Functions:
            _screen.sheet(SheetKind::Functions, SheetRequest::Toggle);
            break;
        case DesktopShortcut::ContextMenu:
            if (_screen.contextMenu) _screen.contextMenu(std::nullopt);
            break;
        case DesktopShortcut::ZoomIn:
            if (_screen.zoom) _screen.zoom(WindowZoom::Step::In);
            break;
        case DesktopShortcut::ZoomOut:
            if (_screen.zoom) _screen.zoom(WindowZoom::Step::Out);
            break;
        case DesktopShortcut::ZoomReset:
            if (_screen.zoom) _screen.zoom(WindowZoom::Step::Reset);
            break;
        case DesktopShortcut::None:
            break;
    }
}

}  // namespace tavlo::ui

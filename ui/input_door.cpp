#include "ui/input_door.h"

#include <QKeyEvent>
#include <string>

#include "core/keymap.h"
#include "core/labels.h"
#include "core/paste.h"
#include "ui/haptics.h"
#include "ui/key_filter.h"

namespace tavlo::ui {

namespace {
// How many times the longest accepted paste a clipboard text may be before
// the door rejects it unread.
constexpr std::size_t kPasteLengthFactor = 64;
}  // namespace

DesktopShortcut desktopShortcut(const QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress) return DesktopShortcut::None;
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        switch (event.key()) {
            case Qt::Key_C:
                return DesktopShortcut::Copy;
            case Qt::Key_V:
                return DesktopShortcut::Paste;
            case Qt::Key_Comma:
                return DesktopShortcut::OpenSettings;
            case Qt::Key_Z:
                return DesktopShortcut::Undo;
            default:
                return DesktopShortcut::None;
        }
    }
    if (mods == Qt::ShiftModifier && event.key() == Qt::Key_Insert) return DesktopShortcut::Paste;
    return DesktopShortcut::None;
}

InputDoor::InputDoor(Calculator& calculator, Screen screen, Haptics* haptics)
    : _calc(calculator), _screen(std::move(screen)), _haptics(haptics) {}

bool InputDoor::takesPress(std::string_view label) const {
    return _calc.flags(label).tapEnabled;
}

bool InputDoor::pressKey(std::string_view label) {
    if (!takesPress(label)) return false;
    if (_calc.state()._hapticEnabled && _haptics) _haptics->lightImpact();
    _calc.press(label);
    _screen.changed();
    return true;
}

bool InputDoor::longPressKey(std::string_view label) {
    if (label != kAllClear) return false;
    _screen.openSettings();
    return true;
}

bool InputDoor::hardwareKey(const QKeyEvent& event) {
    if (const auto label = labelForHardwareKey(toKeyEvent(event))) {
        applyLabel(*label);
        return true;
    }
    const DesktopShortcut shortcut = desktopShortcut(event);
    if (shortcut == DesktopShortcut::None) return false;
    // Used either way, so that a held chord does not reach other items. Only
    // undo repeats while held, as the calculator's own keys do.
    if (!event.isAutoRepeat() || shortcut == DesktopShortcut::Undo) runShortcut(shortcut);
    return true;
}

void InputDoor::applyLabel(std::string_view label) {
    _calc.press(label);
    _screen.changed();
}

bool InputDoor::paste(const QString& text) {
    // A clipboard many times longer than the longest text a paste accepts
    // (white space around a number included) is not even converted.
    const bool farTooLong = text.size() > qsizetype(kPasteLengthFactor * kMaxPasteLength);
    if (farTooLong || !_calc.paste(text.toUtf8().toStdString())) {
        _screen.pasteRejected();
        return false;
    }
    _screen.changed();
    return true;
}

void InputDoor::runShortcut(DesktopShortcut shortcut) {
    switch (shortcut) {
        case DesktopShortcut::Copy:
            _screen.copyLevel1();
            break;
        case DesktopShortcut::Paste:
            paste(_screen.clipboardText());
            break;
        case DesktopShortcut::OpenSettings:
            _screen.openSettings();
            break;
        case DesktopShortcut::Undo:
            applyLabel(kUndo);
            break;
        case DesktopShortcut::None:
            break;
    }
}

}  // namespace tavlo::ui

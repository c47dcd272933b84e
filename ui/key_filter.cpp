#include "ui/key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tavlo::ui {

namespace {

LogicalKey logicalKey(const QKeyEvent& event) {
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (event.key()) {
        case Qt::Key_Return:
            return LogicalKey::Enter;
        case Qt::Key_Enter:
            return keypad ? LogicalKey::NumpadEnter : LogicalKey::Enter;
        case Qt::Key_Backspace:
            return LogicalKey::Backspace;
        case Qt::Key_Escape:
            return LogicalKey::Escape;
        case Qt::Key_Delete:
            return LogicalKey::Delete;
        default:
            break;
    }
    if (!keypad) return LogicalKey::Other;
    switch (event.key()) {
        case Qt::Key_Plus:
            return LogicalKey::NumpadAdd;
        case Qt::Key_Minus:
            return LogicalKey::NumpadSubtract;
        case Qt::Key_Asterisk:
            return LogicalKey::NumpadMultiply;
        case Qt::Key_Slash:
            return LogicalKey::NumpadDivide;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return LogicalKey::NumpadDecimal;
        default:
            return LogicalKey::Other;
    }
}

}  // namespace

KeyEvent toKeyEvent(const QKeyEvent& event) {
    KeyEvent out;
    if (event.type() == QEvent::KeyRelease) {
        out.kind = KeyKind::Up;
    } else {
        out.kind = event.isAutoRepeat() ? KeyKind::Repeat : KeyKind::Down;
    }
    out.text = event.text().toStdU16String();
    out.key = logicalKey(event);
    const Qt::KeyboardModifiers mods = event.modifiers();
    out.ctrl = mods.testFlag(Qt::ControlModifier);
    out.alt = mods.testFlag(Qt::AltModifier);
    out.meta = mods.testFlag(Qt::MetaModifier);
    return out;
}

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
            default:
                return DesktopShortcut::None;
        }
    }
    if (mods == Qt::ShiftModifier && event.key() == Qt::Key_Insert) return DesktopShortcut::Paste;
    return DesktopShortcut::None;
}

HardwareKeyFilter::HardwareKeyFilter(Apply apply, QObject* parent)
    : HardwareKeyFilter(std::move(apply), {}, parent) {}

HardwareKeyFilter::HardwareKeyFilter(Apply apply, OnShortcut shortcut, QObject* parent)
    : QObject(parent), _apply(std::move(apply)), _shortcut(std::move(shortcut)) {}

void HardwareKeyFilter::install() {
    QCoreApplication::instance()->installEventFilter(this);
}

bool HardwareKeyFilter::handleHardwareKey(const QKeyEvent& event) {
    const auto label = labelForHardwareKey(toKeyEvent(event));
    if (!label) return false;
    _apply(*label);
    return true;
}

bool HardwareKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    // A declined event is re-sent to each item on its way to the focus item;
    // act only on its first delivery, to the window.
    if (!watched->isWindowType()) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (handleHardwareKey(key)) return true;
    const DesktopShortcut shortcut = _shortcut ? desktopShortcut(key) : DesktopShortcut::None;
    if (shortcut == DesktopShortcut::None) return false;
    _shortcut(shortcut);
    return true;
}

}  // namespace tavlo::ui

#include "ui/key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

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
    // From here on only keypad keys get a name. The main plus key gives Other and is known by its
    // text, while the keypad's gives NumpadAdd.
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
        // The keypad's decimal key sends a period or a comma depending on the keyboard layout.
        case Qt::Key_Comma:
            return LogicalKey::NumpadDecimal;
        default:
            return LogicalKey::Other;
    }
}

}  // namespace

KeyEvent toKeyEvent(const QKeyEvent& event) {
    KeyEvent out;
    // Release is tested first, so a release flagged as auto-repeat is still Up, not Repeat.
    if (event.type() == QEvent::KeyRelease) {
        out.kind = KeyKind::Up;
    } else {
        out.kind = event.isAutoRepeat() ? KeyKind::Repeat : KeyKind::Down;
    }
    out.text = event.text().toStdU16String();
    out.key = logicalKey(event);
    // Shift gets no field; it shows only in the text it produces.
    const Qt::KeyboardModifiers mods = event.modifiers();
    out.ctrl = mods.testFlag(Qt::ControlModifier);
    out.alt = mods.testFlag(Qt::AltModifier);
    out.meta = mods.testFlag(Qt::MetaModifier);
    return out;
}

HardwareKeyFilter::HardwareKeyFilter(Handler handler, RightPress rightPress, QObject* parent)
    : QObject(parent), _handler(std::move(handler)), _rightPress(std::move(rightPress)) {}

void HardwareKeyFilter::install() {
    // The application object must exist before this call.
    QCoreApplication::instance()->installEventFilter(this);
}

bool HardwareKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (!key && type != QEvent::MouseButtonPress) return false;
    // A declined event is re-sent to each item on its way to the focus item;
    // act only on its first delivery, to the window.
    if (!watched->isWindowType()) return false;
    if (key) return _handler(static_cast<const QKeyEvent&>(*event));
    const auto& press = static_cast<const QMouseEvent&>(*event);
    return press.button() == Qt::RightButton && _rightPress && _rightPress(press.position());
}

}  // namespace tavlo::ui

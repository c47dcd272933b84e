#include "ui/keypad/button_grid_focus.h"

#include <QAccessible>
#include <QKeyEvent>
#include <optional>

namespace tavlo::ui {

namespace {

// Modifiers that make a key something else than a plain press (Shift+Space,
// Ctrl+arrow); the keypad flag of the number block's arrows is allowed.
bool hasCommandModifier(const QKeyEvent& event) {
    return (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier;
}

// The arrow key `key` as a focus move; none for any other key.
std::optional<button_grid::FocusMove> focusMoveForKey(int key) {
    switch (key) {
        case Qt::Key_Left:
            return button_grid::FocusMove::Left;
        case Qt::Key_Right:
            return button_grid::FocusMove::Right;
        case Qt::Key_Up:
            return button_grid::FocusMove::Up;
        case Qt::Key_Down:
            return button_grid::FocusMove::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

ButtonGridFocus::ButtonGridFocus(QQuickItem* parent) : QQuickItem(parent) {
    setActiveFocusOnTab(true);
}

void ButtonGridFocus::setModel(ButtonGridModel* model) {
    if (_model == model) return;
    if (_model) _model->setFocusShown(false);
    _model = model;
    if (_model) _model->setFocusShown(false);
    emit modelChanged();
}

void ButtonGridFocus::setRingedKey(QQuickItem* key) {
    if (_ringedKey == key) return;
    _ringedKey = key;
    if (key && hasActiveFocus()) {
        QAccessibleEvent event(key, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
    emit ringedKeyChanged();
}

void ButtonGridFocus::focusInEvent(QFocusEvent* event) {
    const bool byKeyboard =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // Focus from the keyboard shows the ring, and the ringed key becomes the
    // focused object for assistive technology (setRingedKey): the keypad
    // does not report itself focused first, which Qt's own handler would
    // (Orca 48 then says "keypad" and its description before each first key).
    if (!byKeyboard) QQuickItem::focusInEvent(event);
    if (_model) _model->setFocusShown(byKeyboard);
}

void ButtonGridFocus::focusOutEvent(QFocusEvent* event) {
    QQuickItem::focusOutEvent(event);
    if (_model) _model->setFocusShown(false);
}

void ButtonGridFocus::keyPressEvent(QKeyEvent* event) {
    const std::optional<button_grid::FocusMove> move = focusMoveForKey(event->key());
    if (!_model || hasCommandModifier(*event)) {
        event->ignore();
    } else if (move) {
        if (_model->focusShown()) {
            _model->moveFocus(*move);
        } else {
            _model->setFocusShown(true);
        }
    } else if (event->key() == Qt::Key_Space) {
        if (event->isAutoRepeat()) return;  // used, but a held Space presses once
        if (_model->focusShown()) {
            _model->focusPress();
        } else {
            _model->setFocusShown(true);
        }
    } else {
        event->ignore();
    }
}

void ButtonGridFocus::keyReleaseEvent(QKeyEvent* event) {
    const bool ours = event->key() == Qt::Key_Space || focusMoveForKey(event->key());
    if (!ours || !_model || hasCommandModifier(*event)) event->ignore();
}

}  // namespace tavlo::ui

#include "ui/keypad/button_grid_focus.h"

#include <QAccessible>
#include <QKeyEvent>
#include <optional>

#include "ui/widgets/list_navigator.h"

namespace tavlo::ui {

namespace {

// The step of `event` in the list at `place` as a focus move; none for a key
// that is no move of that pad or one pressed with a modifier.
std::optional<button_grid::FocusMove> focusMoveFor(ListPlace place, const QKeyEvent& event) {
    const std::optional<ListStep> step = listStep(place, event.key(), event.modifiers());
    if (!step) return std::nullopt;
    switch (*step) {
        case ListStep::Back:
            return button_grid::FocusMove::Left;
        case ListStep::On:
            return button_grid::FocusMove::Right;
        case ListStep::Above:
            return button_grid::FocusMove::Up;
        case ListStep::Below:
            return button_grid::FocusMove::Down;
        case ListStep::First:
            return button_grid::FocusMove::First;
        case ListStep::Last:
            return button_grid::FocusMove::Last;
        default:
            return std::nullopt;
    }
}

// Space with no modifier: presses the ringed key.
bool isPress(const QKeyEvent& event) {
    return event.key() == Qt::Key_Space && isPlainKey(event.modifiers());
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

void ButtonGridFocus::showRing() {
    if (_model && hasActiveFocus()) _model->setFocusShown(true);
}

void ButtonGridFocus::focusInEvent(QFocusEvent* event) {
    const bool byKeyboard =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // Focus from the keyboard shows the ring, and the ringed key becomes the
    // focused object for assistive technology (setRingedKey): the pad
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
    const std::optional<button_grid::FocusMove> move =
        _model ? focusMoveFor(_model->place(), *event) : std::nullopt;
    if (!_model || (!move && !isPress(*event))) {
        event->ignore();
    } else if (move) {
        if (_model->focusShown()) {
            _model->moveFocus(*move);
        } else {
            _model->setFocusShown(true);
        }
    } else if (event->isAutoRepeat()) {
        return;  // used, but a held Space presses once
    } else if (_model->focusShown()) {
        _model->focusPress();
    } else {
        _model->setFocusShown(true);
    }
}

void ButtonGridFocus::keyReleaseEvent(QKeyEvent* event) {
    if (!_model || (!focusMoveFor(_model->place(), *event) && !isPress(*event))) event->ignore();
}

}  // namespace tavlo::ui

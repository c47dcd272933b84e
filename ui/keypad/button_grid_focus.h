// A pad's keyboard focus: one tab stop for the whole pad (the keypad, the
// function sheet). While it has the focus, the arrow keys (and Home and End
// where the pad's list has them) move a focus ring across the keys and Space
// presses the ringed key as a tap does. Keys that are unavailable keep their
// place in the order (their Space does nothing), so the ring never jumps over
// a key because of the calculator's state. For assistive technology the key
// under the ring is the focused object, not the pad.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>

#include "ui/keypad/button_grid_model.h"

namespace tavlo::ui {

class ButtonGridFocus : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavlo::ui::ButtonGridModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The item of the key under the ring while the ring shows, else null
    // (ButtonGrid binds it).
    Q_PROPERTY(QQuickItem* ringedKey READ ringedKey WRITE setRingedKey NOTIFY ringedKeyChanged)

  public:
    explicit ButtonGridFocus(QQuickItem* parent = nullptr);

    ButtonGridModel* model() const { return _model; }
    void setModel(ButtonGridModel* model);
    QQuickItem* ringedKey() const { return _ringedKey; }
    // A key item that takes the ring becomes the focused object for
    // assistive technology (a screen reader says it: "swap, push button"),
    // as long as the pad holds the keyboard focus. Example: Right on "M1"
    // -> the "M2" item gets a focus event.
    void setRingedKey(QQuickItem* key);

    // Shows the ring on the key that holds the keypad's focus, as the
    // keyboard's arrival does, while the keypad has the focus (a context
    // menu opened from the keyboard gives the ring back this way).
    // Example: Tab into the keypad, the menu opened and closed -> the ring
    // on the key it was on.
    Q_INVOKABLE void showRing();

  signals:
    void modelChanged();
    void ringedKeyChanged();

  protected:
    // The ring shows when the focus came from the keyboard (Tab, Shift+Tab),
    // not when it was given another way (by code, or the set-focus action of
    // assistive technology); it goes with the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A move of the pad's list (the arrows; Home and End on the function
    // sheet) moves the ring, or shows it where it is when it was hidden.
    // Space (no modifier) presses the ringed key through the model's
    // focusPress, once per press (a held Space does not repeat); while the
    // ring is hidden it only shows the ring. Every other key is left to
    // travel on (Tab moves the focus on as usual).
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    QPointer<ButtonGridModel> _model;
    QPointer<QQuickItem> _ringedKey;
};

}  // namespace tavlo::ui

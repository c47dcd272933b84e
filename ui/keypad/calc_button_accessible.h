// What assistive technology is told about a keypad key. The key's QML
// (CalcButton) declares its role, name, focus and press action;
// this interface reports them and adds what Qt 6.4's own interface for Qt
// Quick items leaves out: a key that is not enabled (it ignores presses) is
// reported disabled, so a screen reader says "unavailable" / "grayed" and
// AT-SPI clients see it neither enabled nor sensitive. A memory key's
// description (its register) is read from the key's model when asked, with
// no change event (a store announces itself once). The keypad's tab stop
// (ButtonGridFocus) is reported focused only while no key is under its ring.
#pragma once

namespace tavlo::ui {

// Installs the interface factory for keypad keys (items with a `key`
// property holding a CalcButtonModel) and the keypad's tab stop. Installing
// again does nothing. Must run before assistive technology first asks about a
// key; the calculator screen does it when it is made.
void installCalcButtonAccessibility();

}  // namespace tavlo::ui

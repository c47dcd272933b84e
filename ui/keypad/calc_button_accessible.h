// What assistive technology is told about a key of a pad (the keypad, the
// function sheet). The key's QML
// (CalcButton) declares its role, name, focus and press action;
// this interface reports them and adds what Qt 6.4's own interface for Qt
// Quick items leaves out: a key that is not enabled (it ignores presses) is
// reported disabled, so a screen reader says "unavailable" / "grayed" and
// AT-SPI clients see it neither enabled nor sensitive. A memory key's
// description (its register) is read from the key's model when asked, with
// no change event (a store announces itself once). A pad's tab stop
// (ButtonGridFocus) is reported focused only while no key is under its ring.
#pragma once

namespace tavlo::ui {

// Installs the interface factory for the keys of the pads (items with a
// `key` property for a CalcButtonModel, also while it is still unset, as
// when assistive technology asks about a sheet's key being made) and the
// pads' tab stops. Installing again does nothing. Must run before assistive
// technology first asks about a key; the calculator screen does it when it
// is made.
void installCalcButtonAccessibility();

}  // namespace tavlo::ui

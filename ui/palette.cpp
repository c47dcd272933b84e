#include "ui/palette.h"

namespace tavlo::ui {

void ThemePalette::setDark(bool dark, bool animate) {
    if (_dark == dark) return;
    _dark = dark;
    // Bindings re-evaluate while `changed` is delivered, so the views' colour
    // behaviours see `fading` set exactly for the colours of this change.
    if (animate) {
        _fading = true;
        emit fadingChanged();
    }
    emit changed();
    if (animate) {
        _fading = false;
        emit fadingChanged();
    }
}

}  // namespace tavlo::ui

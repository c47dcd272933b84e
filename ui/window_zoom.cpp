#include "ui/window_zoom.h"

#include <algorithm>

namespace tavlo::ui {

void WindowZoom::setDesktopFactor(double factor) {
    set(factor, _step);
}

void WindowZoom::step(Step step) {
    switch (step) {
        case Step::In:
            set(_desktop, std::min(_step + 1, kSteps.size() - 1));
            break;
        case Step::Out:
            set(_desktop, _step == 0 ? 0 : _step - 1);
            break;
        case Step::Reset:
            set(_desktop, kOwnSize);
            break;
    }
}

void WindowZoom::set(double desktop, std::size_t step) {
    if (desktop == _desktop && step == _step) return;
    _desktop = desktop;
    _step = step;
    emit factorChanged();
}

}  // namespace tavlo::ui

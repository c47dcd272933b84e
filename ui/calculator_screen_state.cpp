#include "ui/calculator_screen_state.h"

#include <QGuiApplication>

#include "core/commands.h"
#include "ui/key_filter.h"

namespace tavlo::ui {

CalculatorScreenState::CalculatorScreenState(QObject* parent)
    : QObject(parent),
      _stackDisplay(new StackDisplayModel(QGuiApplication::clipboard(), this)),
      _keypad(new ButtonGridModel([this](std::string_view label) { applyLabel(label); },
                                  [this] { emit settingsRequested(); }, &_desktopHaptics, this)) {
    redraw();
}

// Destroying the filter removes it from the application.
CalculatorScreenState::~CalculatorScreenState() = default;

void CalculatorScreenState::componentComplete() {
    _keyFilter =
        std::make_unique<HardwareKeyFilter>([this](std::string_view label) { applyLabel(label); });
    _keyFilter->install();
}

void CalculatorScreenState::onButton(const QString& label) {
    applyLabel(label.toStdString());
}

void CalculatorScreenState::applyLabel(std::string_view label) {
    _onButton(_state, label);
    redraw();
}

void CalculatorScreenState::redraw() {
    _stackDisplay->update(_state._stack, _state._input, _state._entering, _state._decimalPlaces,
                          _state._thousandsSep);
    _keypad->update(keypadInputs(_state), _state._hapticEnabled);
    emit stateChanged();
}

}  // namespace tavlo::ui

#include "core/calculator.h"

#include "core/commands.h"
#include "core/format.h"
#include "core/paste.h"

namespace tavlo {

StackRows stackRows(const CalcState& s) {
    // Place p (0 = top) shows level `top - p`; while a number is typed the
    // bottom place is the input line and the levels move up by one.
    StackRows lines;
    const int top = s._entering ? 3 : 4;
    for (int p = 0; p < top; ++p) {
        StackRowContent& line = lines[static_cast<std::size_t>(p)];
        line.level = top - p;
        const auto index = static_cast<std::size_t>(line.level - 1);
        if (index < s._stack.size()) {
            line.text = _fmt(s._decimalPlaces, s._thousandsSep, s._stack[index]);
        }
        line.highlighted = line.level == 1 && !s._entering;
    }
    if (s._entering) {
        lines[3].isInput = true;
        lines[3].text = s._input;
    }
    return lines;
}

void Calculator::press(std::string_view label) {
    _onButton(_state, label);
}

bool Calculator::paste(std::string_view text) {
    return pasteNumber(_state, text);
}

ScreenSettings Calculator::settings() const {
    return {_state._decimalPlaces, _state._thousandsSep, _state._hapticEnabled, _state._undoLimit};
}

void Calculator::setSettings(const ScreenSettings& settings) {
    _state._decimalPlaces = settings._decimalPlaces;
    _state._thousandsSep = settings._thousandsSep;
    _state._hapticEnabled = settings._hapticEnabled;
    _state._undoLimit = settings._undoLimit;
}

}  // namespace tavlo

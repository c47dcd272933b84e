#include "core/commands.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/entry.h"
#include "core/keys.h"
#include "core/memory.h"

namespace tavlo {

Registers makeEmptyRegisters() {
    Registers r;
    for (std::string_view key : kMemoryLabels) r.emplace(std::string(key), std::nullopt);
    return r;
}

void _pushToStack(CalcState& s, double value) {
    s._stack.push_front(value);
}

void _saveUndo(CalcState& s) {
    if (s._undoLimit == 0) return;
    s._undoHistory.push_back(s._stack);
    if (static_cast<std::int64_t>(s._undoHistory.size()) > s._undoLimit) {
        s._undoHistory.pop_front();
    }
}

void _pushBuffer(CalcState& s) {
    if (!s._entering) return;
    _saveUndo(s);
    _pushToStack(s, parseEntry(s._input));
    _clearInput(s);
}

namespace {

double popLevel1(CalcState& s) {
    double v = s._stack.front();
    s._stack.pop_front();
    return v;
}

template <double (*op)(double y, double x)>
void applyOperator(CalcState& s) {
    if (s._entering) {
        _pushBuffer(s);  // records the one snapshot, then pushes the entry
    } else {
        _saveUndo(s);
    }
    if (s._stack.size() < 2) return;
    double x = popLevel1(s);
    double y = popLevel1(s);
    _pushToStack(s, op(y, x));
}

double plus(double y, double x) {
    return y + x;
}
double minus(double y, double x) {
    return y - x;
}
double times(double y, double x) {
    return y * x;
}
// A zero divisor of either sign gives NaN, not an infinity.
double over(double y, double x) {
    return x == 0.0 ? std::numeric_limits<double>::quiet_NaN() : y / x;
}

}  // namespace

namespace command {

void digit(CalcState& s, std::string_view label) {
    entryDigit(s, label[0]);
}
void point(CalcState& s, std::string_view) {
    entryPoint(s);
}
void exponent(CalcState& s, std::string_view) {
    entryExp(s);
}
void backspace(CalcState& s, std::string_view) {
    entryBackspace(s);
}

void changeSign(CalcState& s, std::string_view) {
    if (s._entering) {
        entryChangeSign(s);
    } else if (!s._stack.empty()) {
        _saveUndo(s);
        s._stack.front() = -s._stack.front();  // flips the sign bit: 0 -> -0, NaN stays NaN
    }
}

void enter(CalcState& s, std::string_view) {
    if (s._entering) {
        _pushBuffer(s);
    } else if (!s._stack.empty()) {
        _saveUndo(s);
        _pushToStack(s, s._stack.front());
    }
}

void clear(CalcState& s, std::string_view) {
    if (s._entering) {
        _clearInput(s);
    } else {
        s._clearMode = true;
    }
}

void allClear(CalcState& s, std::string_view) {
    s._undoHistory.clear();
    s._stack.clear();
    for (auto& reg : s._memory) reg.second.reset();
    _clearInput(s);
}

void drop(CalcState& s, std::string_view) {
    if (s._entering) {
        _clearInput(s);
    } else if (!s._stack.empty()) {
        _saveUndo(s);
        s._stack.pop_front();
    }
}

void swap(CalcState& s, std::string_view) {
    if (s._entering || s._stack.size() < 2) return;
    _saveUndo(s);
    std::swap(s._stack[0], s._stack[1]);
}

void roll(CalcState& s, std::string_view) {
    if (s._entering || s._stack.size() < 2) return;
    _saveUndo(s);
    double deepest = s._stack.back();
    s._stack.pop_back();
    s._stack.push_front(deepest);
}

void add(CalcState& s, std::string_view) {
    applyOperator<plus>(s);
}
void subtract(CalcState& s, std::string_view) {
    applyOperator<minus>(s);
}
void multiply(CalcState& s, std::string_view) {
    applyOperator<times>(s);
}
void divide(CalcState& s, std::string_view) {
    applyOperator<over>(s);
}

void memory(CalcState& s, std::string_view label) {
    memoryKey(s, label);
}
void store(CalcState& s, std::string_view) {
    toggleStore(s);
}

void undo(CalcState& s, std::string_view) {
    if (s._entering) {
        _clearInput(s);
    } else if (!s._undoHistory.empty()) {
        s._stack = std::move(s._undoHistory.back());
        s._undoHistory.pop_back();
    }
}

}  // namespace command

void _onButton(CalcState& s, std::string_view label) {
    const KeyDef* key = findKey(label);
    if (key == nullptr || !key->keepsMemoryModes) {
        s._storeMode = false;
        s._clearMode = false;
    }
    if (key != nullptr) key->run(s, label);
}

}  // namespace tavlo

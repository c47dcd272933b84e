#include "core/commands.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/entry.h"
#include "core/functions.h"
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
    // Snapshots recorded under an earlier limit stay in the history and can still be undone.
    if (s._undoLimit == 0) return;
    s._undoHistory.push_back(s._stack);
    if (static_cast<std::int64_t>(s._undoHistory.size()) > s._undoLimit) {
        s._undoHistory.pop_front();
    }
}

void _pushBuffer(CalcState& s) {
    if (!s._entering) return;
    // The snapshot comes before the push, so undo removes the entered number; _clearInput comes
    // last because parseEntry reads _input.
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

// The rule of every command that computes (the operators, the functions):
// a typed number is pushed first, with the one snapshot, or else the one
// snapshot is recorded; then true when the stack holds `count` values.
bool takeOperands(CalcState& s, std::size_t count) {
    if (s._entering) {
        _pushBuffer(s);  // records the one snapshot, then pushes the entry
    } else {
        _saveUndo(s);
    }
    return s._stack.size() >= count;
}

// y op x in place of both.
template <double (*op)(double y, double x)>
void applyOperator(CalcState& s) {
    if (!takeOperands(s, 2)) return;
    double x = popLevel1(s);
    double y = popLevel1(s);
    _pushToStack(s, op(y, x));
}

// f(x) in place of x.
template <double (*f)(double x)>
void applyFunction(CalcState& s) {
    if (!takeOperands(s, 1)) return;
    s._stack.front() = f(s._stack.front());
}

// f(y, x) in place of x; y stays at level 2.
template <double (*f)(double y, double x)>
void applyKeepingY(CalcState& s) {
    if (!takeOperands(s, 2)) return;
    s._stack.front() = f(s._stack[1], s._stack.front());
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

void digit(CalcState& s, const KeyDef& key) {
    entryDigit(s, key.label[0]);
}
void point(CalcState& s, const KeyDef&) {
    entryPoint(s);
}
void exponent(CalcState& s, const KeyDef&) {
    entryExp(s);
}
void backspace(CalcState& s, const KeyDef&) {
    entryBackspace(s);
}

void changeSign(CalcState& s, const KeyDef&) {
    if (s._entering) {
        entryChangeSign(s);
    } else if (!s._stack.empty()) {
        _saveUndo(s);
        s._stack.front() = -s._stack.front();  // flips the sign bit: 0 -> -0, NaN stays NaN
    }
}

void enter(CalcState& s, const KeyDef&) {
    if (s._entering) {
        _pushBuffer(s);
    } else if (!s._stack.empty()) {
        _saveUndo(s);
        _pushToStack(s, s._stack.front());
    }
}

void clear(CalcState& s, const KeyDef&) {
    if (s._entering) {
        _clearInput(s);
    } else {
        // applyKey has already switched both modes off for this key, so store and clear mode are
        // not on together.
        s._clearMode = true;
    }
}

void allClear(CalcState& s, const KeyDef&) {
    s._undoHistory.clear();
    s._stack.clear();
    for (auto& reg : s._memory) reg.second.reset();
    _clearInput(s);
}

void drop(CalcState& s, const KeyDef&) {
    if (s._entering) {
        _clearInput(s);
    } else if (!s._stack.empty()) {
        _saveUndo(s);
        s._stack.pop_front();
    }
}

void swap(CalcState& s, const KeyDef&) {
    if (s._entering || s._stack.size() < 2) return;
    _saveUndo(s);
    std::swap(s._stack[0], s._stack[1]);
}

void roll(CalcState& s, const KeyDef&) {
    if (s._entering || s._stack.size() < 2) return;
    _saveUndo(s);
    // The deepest value moves to level 1 and the others go one deeper: [1, 2, 3] becomes [3, 1,
    // 2].
    double deepest = s._stack.back();
    s._stack.pop_back();
    s._stack.push_front(deepest);
}

void add(CalcState& s, const KeyDef&) {
    applyOperator<plus>(s);
}
void subtract(CalcState& s, const KeyDef&) {
    applyOperator<minus>(s);
}
void multiply(CalcState& s, const KeyDef&) {
    applyOperator<times>(s);
}
void divide(CalcState& s, const KeyDef&) {
    applyOperator<over>(s);
}

void squareRoot(CalcState& s, const KeyDef&) {
    applyFunction<math::squareRoot>(s);
}
void square(CalcState& s, const KeyDef&) {
    applyFunction<math::square>(s);
}
void reciprocal(CalcState& s, const KeyDef&) {
    applyFunction<math::reciprocal>(s);
}
void power(CalcState& s, const KeyDef&) {
    applyOperator<math::power>(s);
}
void root(CalcState& s, const KeyDef&) {
    applyOperator<math::root>(s);
}
void exponential(CalcState& s, const KeyDef&) {
    applyFunction<math::exponential>(s);
}
void naturalLog(CalcState& s, const KeyDef&) {
    applyFunction<math::naturalLog>(s);
}
void tenToThe(CalcState& s, const KeyDef&) {
    applyFunction<math::tenToThe>(s);
}
void commonLog(CalcState& s, const KeyDef&) {
    applyFunction<math::commonLog>(s);
}
void absolute(CalcState& s, const KeyDef&) {
    applyFunction<math::absolute>(s);
}
void percent(CalcState& s, const KeyDef&) {
    applyKeepingY<math::percent>(s);
}
void percentChange(CalcState& s, const KeyDef&) {
    applyKeepingY<math::percentChange>(s);
}
void pi(CalcState& s, const KeyDef&) {
    takeOperands(s, 0);
    _pushToStack(s, math::kPi);
}

void memory(CalcState& s, const KeyDef& key) {
    memoryKey(s, key.label);
}
void store(CalcState& s, const KeyDef&) {
    toggleStore(s);
}

void undo(CalcState& s, const KeyDef&) {
    if (s._entering) {
        _clearInput(s);
    } else if (!s._undoHistory.empty()) {
        // The replaced stack is not kept here; the moved-from snapshot is popped at once.
        s._stack = std::move(s._undoHistory.back());
        s._undoHistory.pop_back();
    }
}

}  // namespace command

void _onButton(CalcState& s, std::string_view label) {
    applyKey(s, findKey(label));
}

void applyKey(CalcState& s, const KeyDef* key) {
    // The modes end before the command runs; the other way round, the clear mode that CLR arms
    // would be wiped at once.
    if (key == nullptr || !key->keepsMemoryModes) {
        s._storeMode = false;
        s._clearMode = false;
    }
    if (key != nullptr) key->run(s, *key);
}

}  // namespace tavlo

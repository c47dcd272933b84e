#include "core/commands.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/entry.h"
#include "core/labels.h"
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

void cmdEnter(CalcState& s, std::string_view) {
    if (s._entering) {
        _pushBuffer(s);
    } else if (!s._stack.empty()) {
        _saveUndo(s);
        _pushToStack(s, s._stack.front());
    }
}

void cmdChangeSign(CalcState& s, std::string_view) {
    if (s._entering) {
        entryChangeSign(s);
    } else if (!s._stack.empty()) {
        _saveUndo(s);
        s._stack.front() = -s._stack.front();  // flips the sign bit: 0 -> -0, NaN stays NaN
    }
}

void cmdClear(CalcState& s, std::string_view) {
    if (s._entering) {
        _clearInput(s);
    } else {
        s._clearMode = true;
    }
}

void cmdAllClear(CalcState& s, std::string_view) {
    s._undoHistory.clear();
    s._stack.clear();
    for (auto& reg : s._memory) reg.second.reset();
    _clearInput(s);
}

void cmdDrop(CalcState& s, std::string_view) {
    if (s._entering) {
        _clearInput(s);
    } else if (!s._stack.empty()) {
        _saveUndo(s);
        s._stack.pop_front();
    }
}

void cmdSwap(CalcState& s, std::string_view) {
    if (s._entering || s._stack.size() < 2) return;
    _saveUndo(s);
    std::swap(s._stack[0], s._stack[1]);
}

void cmdRoll(CalcState& s, std::string_view) {
    if (s._entering || s._stack.size() < 2) return;
    _saveUndo(s);
    double deepest = s._stack.back();
    s._stack.pop_back();
    s._stack.push_front(deepest);
}

double applyOperator(std::string_view op, double y, double x) {
    if (op == kAdd) return y + x;
    if (op == kSubtract) return y - x;
    if (op == kMultiply) return y * x;
    // Division: a zero divisor of either sign gives NaN, not an infinity.
    return x == 0.0 ? std::numeric_limits<double>::quiet_NaN() : y / x;
}

void cmdOperator(CalcState& s, std::string_view op) {
    if (s._entering) {
        _pushBuffer(s);  // records the one snapshot, then pushes the entry
    } else {
        _saveUndo(s);
    }
    if (s._stack.size() < 2) return;
    double x = popLevel1(s);
    double y = popLevel1(s);
    _pushToStack(s, applyOperator(op, y, x));
}

void cmdDigit(CalcState& s, std::string_view label) {
    entryDigit(s, label[0]);
}
void cmdPoint(CalcState& s, std::string_view) {
    entryPoint(s);
}
void cmdExp(CalcState& s, std::string_view) {
    entryExp(s);
}
void cmdBackspace(CalcState& s, std::string_view) {
    entryBackspace(s);
}

struct Command {
    std::string_view label;
    void (*run)(CalcState&, std::string_view label);
};

// The commands that end store and memory-clear mode first (see _onButton).
constexpr std::array kCommands{
    Command{"0", cmdDigit},
    Command{"1", cmdDigit},
    Command{"2", cmdDigit},
    Command{"3", cmdDigit},
    Command{"4", cmdDigit},
    Command{"5", cmdDigit},
    Command{"6", cmdDigit},
    Command{"7", cmdDigit},
    Command{"8", cmdDigit},
    Command{"9", cmdDigit},
    Command{kPoint, cmdPoint},
    Command{kExp, cmdExp},
    Command{kBackspace, cmdBackspace},
    Command{kChangeSign, cmdChangeSign},
    Command{kEnter, cmdEnter},
    Command{kClear, cmdClear},
    Command{kAllClear, cmdAllClear},
    Command{kDrop, cmdDrop},
    Command{kSwap, cmdSwap},
    Command{kRoll, cmdRoll},
    Command{kAdd, cmdOperator},
    Command{kSubtract, cmdOperator},
    Command{kMultiply, cmdOperator},
    Command{kDivide, cmdOperator},
};

void undo(CalcState& s) {
    if (s._entering) {
        _clearInput(s);
    } else if (!s._undoHistory.empty()) {
        s._stack = std::move(s._undoHistory.back());
        s._undoHistory.pop_back();
    }
}

}  // namespace

void _onButton(CalcState& s, std::string_view label) {
    if (s._memory.find(label) != s._memory.end()) {
        memoryKey(s, label);
        return;
    }
    if (label == kStore) {
        toggleStore(s);
        return;
    }
    if (label == kUndo) {
        undo(s);
        return;
    }
    s._storeMode = false;
    s._clearMode = false;
    auto it = std::find_if(kCommands.begin(), kCommands.end(),
                           [label](const Command& c) { return c.label == label; });
    if (it != kCommands.end()) it->run(s, label);
}

}  // namespace tavlo

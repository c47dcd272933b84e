/*
 * Works out what one action did by comparing the calculator's state before and after it. The
 * constructor copies the parts the action may alter, and outcome checks those copies against the
 * new state to fill in the record. Whether the whole stack or just its ends were copied decides
 * how stackChanged compares.
 */
#include "core/press_outcome.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/keys.h"

namespace tavlo {

namespace {

// Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to itself when the bits match.
bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameValue(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}

// Whether the action puts back a whole stack: a restoring "UNDO", a redo.
bool restoresWholeStack(PressOutcome::Kind kind, const KeyDef* key) {
    if (kind == PressOutcome::Kind::Key) return key != nullptr && key->redo == RedoRule::Undoes;
    return true;
}

}  // namespace

bool PressWatch::Ends::operator==(const Ends& o) const {
    return depth == o.depth && sameValue(level1, o.level1) && sameValue(level2, o.level2) &&
           sameValue(deepest, o.deepest);
}

PressWatch::Ends PressWatch::ends(const CalcState& s) {
    const std::size_t n = s._stack.size();
    // A level beyond the depth is none: [5] gives level 1 and deepest 5, level 2 none.
    auto at = [&](std::size_t i) { return i < n ? std::optional(s._stack[i]) : std::nullopt; };
    return {n, at(0), at(1), n ? std::optional(s._stack.back()) : std::nullopt};
}

PressWatch::PressWatch(const CalcState& s, PressOutcome::Kind kind, const KeyDef* key)
    : _ends(ends(s)),
      _whole(restoresWholeStack(kind, key)),
      _snapshots(s._undoHistory.size()),
      _newest(s._undoHistory.empty() ? nullptr : &s._undoHistory.back()) {
    _before.kind = kind;
    _before.key = key;
    _before.wasEntering = s._entering;
    _before.wasStoreMode = s._storeMode;
    _before.wasClearMode = s._clearMode;
    if (s._entering) _input = s._input;
    if (_whole) _stack = s._stack;
    _registers.reserve(s._memory.size());
    for (const auto& [name, value] : s._memory) _registers.push_back(value);
}

bool PressWatch::stackChanged(const CalcState& after) const {
    // This reads the kept stack, so outcome must run before takeStack moves it out.
    if (_whole) {
        return !std::equal(_stack.begin(), _stack.end(), after._stack.begin(), after._stack.end(),
                           sameBits);
    }
    if (!(ends(after) == _ends)) return true;
    // A "ROLL" that acted (no entry, two values or more) turned the stack by
    // one place, which leaves it as it was only when all its values are alike.
    const bool turned = _before.key != nullptr && _before.key->effect == KeyEffect::Turns &&
                        !_before.wasEntering && _ends.depth >= 2;
    // The ends can miss a turn: [5, 5, 5, 7, 5, 5] keeps all of them, but the neighbours 5 and 7
    // differ, so it counts as changed.
    return turned && std::adjacent_find(after._stack.begin(), after._stack.end(),
                                        [](double a, double b) { return !sameBits(a, b); }) !=
                         after._stack.end();
}

PressOutcome PressWatch::outcome(const CalcState& after) const {
    PressOutcome out = _before;
    if (_before.wasEntering && !after._entering) out.ended = _input;
    const Stack* newest = after._undoHistory.empty() ? nullptr : &after._undoHistory.back();
    out.restored = after._undoHistory.size() < _snapshots;
    // A recording may leave the length unchanged if an old snapshot is dropped, so the newest
    // one's address is compared too; _newest is never dereferenced.
    out.recorded = !out.restored && (after._undoHistory.size() > _snapshots || newest != _newest);
    out.stackChanged = stackChanged(after);
    auto held = _registers.begin();
    for (const auto& [name, value] : after._memory) {
        // Registers are matched by position, not name, so both states must list them in the same
        // order.
        if (held == _registers.end() || !sameValue(*held++, value)) out.registerChanged = true;
    }
    out.storeMode = after._storeMode;
    out.clearMode = after._clearMode;
    return out;
}

}  // namespace tavlo

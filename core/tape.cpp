#include "core/tape.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/calculator.h"
#include "core/entry.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/text.h"

namespace tavlo {

namespace {

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameValue(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}

// The effect of the key `label`; a text that is no key's label counts as a
// command on the stack (redo and paste pass "").
KeyEffect effectOf(std::string_view label) {
    const KeyDef* key = findKey(label);
    return key == nullptr ? KeyEffect::Changes : key->effect;
}

// Whether the key `label` restores a whole stack ("UNDO").
bool restoresStack(std::string_view label) {
    const KeyDef* key = findKey(label);
    return key != nullptr && key->redo == RedoRule::Undoes;
}

}  // namespace

const TapeLine& Tape::line(std::size_t i) const {
    return _lines[(_first + i) % _lines.size()];
}

std::string Tape::text(std::size_t i) const {
    const TapeLine& l = line(i);
    if (!l.hasResult) return l.command;
    std::string out = l.command;
    out += kTapeArrow;
    out += l.shown;
    return out;
}

std::string Tape::copyText(std::size_t i) const {
    const TapeLine& l = line(i);
    if (!l.hasResult) return l.command;
    std::string out = l.command;
    out += kTapeArrow;
    out += l.value ? exactText(*l.value) : l.shown;
    return out;
}

std::string Tape::copyText() const {
    std::string out;
    for (std::size_t i = 0; i < size(); ++i) {
        out += copyText(i);
        out += '\n';
    }
    return out;
}

void Tape::before(const CalcState& s, std::string_view label) {
    _wasEntering = s._entering;
    _wasStoreMode = s._storeMode;
    _wasClearMode = s._clearMode;
    // Typing, "STO" and "CLR" change neither the stack nor a register. A
    // "+/-" while typing is watched like any command and finds no change.
    const KeyEffect effect = effectOf(label);
    if (effect == KeyEffect::Types) _pastedEntry.reset();
    _watched = effect != KeyEffect::Types && effect != KeyEffect::ArmsStore &&
               effect != KeyEffect::ArmsClear;
    if (!_watched) return;
    _input.assign(s._input);
    _label = label;
    _ends = ends(s);
    // "UNDO" and redo put back a whole stack: compared whole. Every other
    // command changes only the length or levels 1 and 2, except "ROLL",
    // which moves the deepest value (see changed()).
    _whole = restoresStack(label) || label.empty();
    if (_whole) _stack.assign(s._stack.begin(), s._stack.end());
    _registers.clear();
    for (const auto& [name, value] : s._memory) _registers.push_back(value);
}

Tape::Ends Tape::ends(const CalcState& s) {
    const std::size_t n = s._stack.size();
    auto at = [&](std::size_t i) { return i < n ? std::optional(s._stack[i]) : std::nullopt; };
    return {n, at(0), at(1), n ? std::optional(s._stack.back()) : std::nullopt};
}

bool Tape::changed(const CalcState& s) const {
    auto held = _registers.begin();
    for (const auto& [name, value] : s._memory) {
        if (held == _registers.end() || !sameValue(*held++, value)) return true;
    }
    if (_whole) {
        return !std::equal(_stack.begin(), _stack.end(), s._stack.begin(), s._stack.end(),
                           sameBits);
    }
    const Ends now = ends(s);
    if (now.depth != _ends.depth || !sameValue(now.level1, _ends.level1) ||
        !sameValue(now.level2, _ends.level2) || !sameValue(now.deepest, _ends.deepest))
        return true;
    // A "ROLL" that acted (no entry, two values or more) turned the stack by
    // one place, which leaves it as it was only when all its values are alike.
    if (effectOf(_label) == KeyEffect::Turns && !_wasEntering && now.depth >= 2) {
        return std::adjacent_find(s._stack.begin(), s._stack.end(), [](double a, double b) {
                   return !sameBits(a, b);
               }) != s._stack.end();
    }
    return false;
}

void Tape::afterPress(const CalcState& s, std::string_view label) {
    if (!_watched) return;
    // A typed number that the command entered counts as a change, also when
    // the stack comes out as it was ("1 ×" on [5]).
    const KeyEffect effect = effectOf(label);
    const bool entered = _wasEntering && !s._entering && effect == KeyEffect::Enters;
    if (entered || changed(s)) {
        // What was entered: the typed number this command ended ("AC" writes
        // itself alone), unless a paste line has written it already.
        const bool ended = _wasEntering && !s._entering && effect != KeyEffect::ClearsAll;
        const bool pasted = _pastedEntry && *_pastedEntry == _input;
        std::string prefix = ended && !pasted ? _input + " " : std::string{};
        const bool register_ = effect == KeyEffect::Register;
        if (register_ && _wasStoreMode) prefix += std::string(labelOf(KeyEffect::ArmsStore)) + " ";
        const bool cleared = register_ && _wasClearMode;
        if (cleared) prefix += std::string(labelOf(KeyEffect::ArmsClear)) + " ";
        write(prefix, label, s, !cleared && effect != KeyEffect::ClearsAll);
    }
    if (!s._entering) _pastedEntry.reset();
}

void Tape::afterRedo(const CalcState& s) {
    if (changed(s)) write({}, kTapeRedo, s, true);
}

void Tape::afterPaste(const CalcState& s, std::string_view text) {
    TapeLine& l = nextLine();
    l.command.assign(kTapePaste);
    l.command += ' ';
    l.command += text;
    l.hasResult = true;
    const double value = parseEntry(s._input);
    l.value = value;
    l.shown = _fmt(s._decimalPlaces, s._thousandsSep, value);
    _pastedEntry = s._input;
}

void Tape::write(std::string_view prefix, std::string_view command, const CalcState& s,
                 bool withResult) {
    TapeLine& l = nextLine();
    l.command.assign(prefix);
    l.command += command;
    l.hasResult = withResult;
    if (s._stack.empty()) {
        l.value.reset();
        l.shown.assign(kTapeEmpty);
    } else {
        l.value = s._stack.front();
        l.shown = levelText(s, 1);
    }
}

TapeLine& Tape::nextLine() {
    ++_written;
    if (_lines.size() < kTapeLimit) return _lines.emplace_back();
    TapeLine& reused = _lines[_first];
    _first = (_first + 1) % _lines.size();
    return reused;
}

}  // namespace tavlo

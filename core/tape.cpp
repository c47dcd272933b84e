#include "core/tape.h"

#include "core/entry.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/text.h"

namespace tavlo {

namespace {

// The effect of the action's key; one that has none (redo, paste, a label
// that names no key) counts as a command on the stack.
KeyEffect effectOf(const PressOutcome& outcome) {
    return outcome.key == nullptr ? KeyEffect::Changes : outcome.key->effect;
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

void Tape::record(const PressOutcome& outcome, const CalcState& after, std::string_view level1) {
    switch (outcome.kind) {
        case PressOutcome::Kind::Key:
            recordKey(outcome, after, level1);
            break;
        case PressOutcome::Kind::Redo:
            if (outcome.changedValues()) write({}, kTapeRedo, after, level1, true);
            break;
        case PressOutcome::Kind::Paste:
            recordPaste(outcome, after);
            break;
    }
}

void Tape::recordKey(const PressOutcome& outcome, const CalcState& after, std::string_view level1) {
    // Typing, "STO" and "CLR" change neither the stack nor a register. A
    // "+/-" while typing is a command like any other and changes nothing.
    const KeyEffect effect = effectOf(outcome);
    if (effect == KeyEffect::Types) _pastedEntry.reset();
    if (effect == KeyEffect::Types || effect == KeyEffect::ArmsStore || effect == KeyEffect::ArmsClear)
        return;
    // A typed number that the command entered counts as a change, also when
    // the stack comes out as it was ("1 ×" on [5]); so does a function that
    // found its operands, also when its result is what it replaced
    // ("|x|" on [8]).
    const bool computes = effect == KeyEffect::Computes;
    const bool entered = outcome.ended && (effect == KeyEffect::Enters || computes);
    const bool computed =
        computes && after._stack.size() >= static_cast<std::size_t>(outcome.key->operands);
    if (entered || computed || outcome.changedValues()) {
        // What was entered: the typed number this command ended ("AC" writes
        // itself alone), unless a paste line has written it already.
        const bool ended = outcome.ended && effect != KeyEffect::ClearsAll;
        const bool pasted = ended && _pastedEntry == outcome.ended;
        std::string prefix = ended && !pasted ? *outcome.ended + " " : std::string{};
        const bool register_ = effect == KeyEffect::Register;
        if (register_ && outcome.wasStoreMode) prefix += std::string(labelOf(KeyEffect::ArmsStore)) + " ";
        const bool cleared = register_ && outcome.wasClearMode;
        if (cleared) prefix += std::string(labelOf(KeyEffect::ArmsClear)) + " ";
        write(prefix, outcome.key ? outcome.key->label : std::string_view{}, after, level1,
              !cleared && effect != KeyEffect::ClearsAll);
    }
    if (!after._entering) _pastedEntry.reset();
}

void Tape::recordPaste(const PressOutcome& outcome, const CalcState& after) {
    TapeLine& l = nextLine();
    l.command.assign(kTapePaste);
    l.command += ' ';
    l.command += outcome.pasted;
    l.hasResult = true;
    const double value = parseEntry(after._input);
    l.value = value;
    l.shown = _fmt(after._decimalPlaces, after._thousandsSep, value);
    _pastedEntry = after._input;
}

void Tape::write(std::string_view prefix, std::string_view command, const CalcState& after,
                 std::string_view level1, bool withResult) {
    TapeLine& l = nextLine();
    l.command.assign(prefix);
    l.command += command;
    l.hasResult = withResult;
    if (after._stack.empty()) {
        l.value.reset();
        l.shown.assign(kTapeEmpty);
    } else {
        l.value = after._stack.front();
        l.shown.assign(level1);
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

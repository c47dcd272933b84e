#include "core/calculator.h"

#include "core/commands.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/paste.h"

namespace tavlo {

namespace {

// The text of level 1 among the display's lines; "" when the stack is empty.
std::string_view level1Text(const StackRows& rows) {
    for (const StackRowContent& row : rows) {
        if (!row.isInput && row.level == 1) return row.text;
    }
    return {};
}

}  // namespace

std::string levelText(const CalcState& s, std::size_t level) {
    if (level < 1 || level > s._stack.size()) return {};
    return _fmt(s._decimalPlaces, s._thousandsSep, s._stack[level - 1]);
}

StackRows stackRows(const CalcState& s) {
    // Place p (0 = top) shows level `top - p`; while a number is typed the
    // bottom place is the input line and the levels move up by one.
    StackRows lines;
    const int top = s._entering ? 3 : 4;
    for (int p = 0; p < top; ++p) {
        StackRowContent& line = lines[static_cast<std::size_t>(p)];
        line.level = top - p;
        line.text = levelText(s, static_cast<std::size_t>(line.level));
        line.highlighted = line.level == 1 && !s._entering;
    }
    if (s._entering) {
        lines[3].isInput = true;
        lines[3].text = s._input;
    }
    return lines;
}

template <typename Action>
void Calculator::act(PressOutcome::Kind kind, const KeyDef* key, Action action,
                     std::string_view pasted) {
    PressWatch watch(_state, kind, key);
    action();
    PressOutcome outcome = watch.outcome(_state);
    outcome.pasted = pasted;
    followRedo(outcome, watch);
    _rows = stackRows(_state);
    _tape.record(outcome, _state, level1Text(_rows));
    _memoryNews = tavlo::memoryNews(outcome, buttonGridInputs(_state));
}

void Calculator::followRedo(const PressOutcome& outcome, PressWatch& watch) {
    if (outcome.kind == PressOutcome::Kind::Redo) return;
    const RedoRule rule = outcome.key == nullptr ? RedoRule::KeepUnlessChanged : outcome.key->redo;
    switch (rule) {
        case RedoRule::Undoes:
            // A restoring "UNDO" makes the stack it replaced redoable;
            // cancelling an entry changes neither.
            if (outcome.restored) _redone.push_back(watch.takeStack());
            break;
        case RedoRule::Forgets:
            _redone.clear();
            break;
        case RedoRule::KeepUnlessChanged:
            if (outcome.recorded || outcome.restored || outcome.stackChanged) _redone.clear();
            break;
    }
}

void Calculator::press(std::string_view label) {
    const KeyDef* key = findKey(label);
    act(PressOutcome::Kind::Key, key, [&] { applyKey(_state, key); });
}

void Calculator::press(const KeyDef& key) {
    act(PressOutcome::Kind::Key, &key, [&] { applyKey(_state, &key); });
}

bool Calculator::paste(std::string_view text) {
    if (!pasteLabels(text)) return false;
    // A typed number that the paste ends is entered as "ENTER" enters it,
    // with its own line on the tape, before the pasted number is typed.
    if (_state._entering) press(keyNamed(kEnter));
    act(PressOutcome::Kind::Paste, nullptr, [&] { pasteNumber(_state, text); }, trimmed(text));
    return true;
}

bool Calculator::redo() {
    if (!canRedo()) return false;
    act(PressOutcome::Kind::Redo, nullptr, [&] {
        _state._undoHistory.push_back(std::move(_state._stack));
        _state._stack = std::move(_redone.back());
        _redone.pop_back();
    });
    return true;
}

std::string Calculator::exactLevel1Text() const {
    if (_state._entering) return _state._input;
    return exactLevelText(1);
}

std::string Calculator::exactLevelText(std::size_t level) const {
    if (level < 1 || level > _state._stack.size()) return "";
    return exactText(_state._stack[level - 1]);
}

ScreenSettings Calculator::settings() const {
    return static_cast<const ScreenSettings&>(_state);
}

void Calculator::setSettings(const ScreenSettings& settings) {
    static_cast<ScreenSettings&>(_state) = settings;
    _rows = stackRows(_state);
}

}  // namespace tavlo

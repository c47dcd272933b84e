#include "core/calculator.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "core/commands.h"
#include "core/format.h"
#include "core/keys.h"
#include "core/paste.h"

namespace tavlo {

namespace {

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// What an action may change that makes redo meaningless: the stack (kept
// only while something can be redone) and the undo history, which a
// recording lengthens or, at the limit, gives a new last snapshot.
class ChangeWatch {
  public:
    ChangeWatch(const CalcState& s, bool keepStack)
        : _snapshots(s._undoHistory.size()),
          _last(s._undoHistory.empty() ? nullptr : &s._undoHistory.back()) {
        if (keepStack) _stack = s._stack;
    }

    // Whether the history or (when kept) the stack differs in `s` now.
    bool changed(const CalcState& s) const {
        const Stack* last = s._undoHistory.empty() ? nullptr : &s._undoHistory.back();
        if (s._undoHistory.size() != _snapshots || last != _last) return true;
        return _stack && !std::equal(_stack->begin(), _stack->end(), s._stack.begin(),
                                     s._stack.end(), sameBits);
    }

  private:
    std::size_t _snapshots;
    const Stack* _last;
    std::optional<Stack> _stack;
};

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
void Calculator::forgetRedoIfChanged(Action action) {
    const ChangeWatch watch(_state, !_redone.empty());
    action();
    if (watch.changed(_state)) _redone.clear();
}

void Calculator::press(std::string_view label) {
    const bool wasStoreMode = _state._storeMode;
    const bool wasClearMode = _state._clearMode;
    pressRecorded(label);
    _memoryNews = tavlo::memoryNews(wasStoreMode, wasClearMode, label, buttonGridInputs(_state));
}

void Calculator::pressRecorded(std::string_view label) {
    _tape.before(_state, label);
    pressOnly(label);
    _tape.afterPress(_state, label);
}

void Calculator::pressOnly(std::string_view label) {
    const KeyDef* key = findKey(label);
    const RedoRule rule = key == nullptr ? RedoRule::KeepUnlessChanged : key->redo;
    if (rule == RedoRule::Undoes) {
        // A restoring "UNDO" shortens the history; the stack it replaced
        // becomes redoable. Cancelling an entry changes neither.
        const std::size_t snapshots = _state._undoHistory.size();
        Stack replaced = snapshots == 0 || _state._entering ? Stack{} : _state._stack;
        _onButton(_state, label);
        if (_state._undoHistory.size() < snapshots) _redone.push_back(std::move(replaced));
        return;
    }
    forgetRedoIfChanged([&] { _onButton(_state, label); });
    if (rule == RedoRule::Forgets) _redone.clear();
}

bool Calculator::paste(std::string_view text) {
    // A typed number that the paste ends is entered as "ENTER" enters it,
    // with its own line on the tape, before the pasted number is typed.
    if (_state._entering && pasteLabels(text)) pressRecorded(kEnterBeforePaste);
    bool pasted = false;
    forgetRedoIfChanged([&] { pasted = pasteNumber(_state, text); });
    if (pasted) _tape.afterPaste(_state, trimmed(text));
    if (pasted) _memoryNews.clear();
    return pasted;
}

bool Calculator::redo() {
    if (!canRedo()) return false;
    _tape.before(_state, {});
    _state._undoHistory.push_back(std::move(_state._stack));
    _state._stack = std::move(_redone.back());
    _redone.pop_back();
    _tape.afterRedo(_state);
    _memoryNews.clear();
    return true;
}

std::string Calculator::exactLevel1Text() const {
    if (_state._entering) return _state._input;
    if (_state._stack.empty()) return "";
    return exactText(_state._stack.front());
}

ScreenSettings Calculator::settings() const {
    return static_cast<const ScreenSettings&>(_state);
}

void Calculator::setSettings(const ScreenSettings& settings) {
    static_cast<ScreenSettings&>(_state) = settings;
}

}  // namespace tavlo

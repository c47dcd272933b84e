// Fuzz target tavlo_fuzz_engine: arbitrary command sequences (see
// engine_encoding.h) applied with _onButton; after every command the state
// record's invariants are checked and the process aborts on a violation;
// after a function key also the operators' rule (see checkFunction).
// Level 1 is formatted under several settings after every command (every
// value reaches the stack at level 1), its display text is checked, and in
// automatic mode pasting that text back must give the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "core/calc_state.h"
#include "core/commands.h"
#include "core/entry.h"
#include "core/format.h"
#include "core/functions.h"
#include "core/keys.h"
#include "core/paste.h"
#include "fuzz/engine_encoding.h"

namespace tavlo::fuzz {
namespace {

[[noreturn]] void fail(const CalcState& s, const char* what, std::string_view detail = {}) {
    std::fprintf(stderr,
                 "invariant violated: %s %.*s\n  input=\"%s\" mantissa=\"%s\" exponent=\"%s\" "
                 "entering=%d exp=%d sto=%d clr=%d stack=%zu undo=%zu limit=%lld\n",
                 what, static_cast<int>(detail.size()), detail.data(), s._input.c_str(),
                 s._mantissa.c_str(), s._exponent.c_str(), s._entering, s._expMode, s._storeMode,
                 s._clearMode, s._stack.size(), s._undoHistory.size(),
                 static_cast<long long>(s._undoLimit));
    std::abort();
}

void require(bool ok, const CalcState& s, const char* what, std::string_view detail = {}) {
    if (!ok) fail(s, what, detail);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Optional "-", one or more digits, optionally "." and zero or more digits.
bool isMantissaText(std::string_view t) {
    std::size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    const std::size_t begin = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    if (i == begin) return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    return i == t.size();
}

// "" or optional "-" followed by up to three digits.
bool isExponentText(std::string_view t) {
    if (!t.empty() && t[0] == '-') t.remove_prefix(1);
    if (t.size() > 3) return false;
    for (char c : t) {
        if (!isDigit(c)) return false;
    }
    return true;
}

void checkEntry(const CalcState& s) {
    if (!s._entering) {
        require(s._input.empty() && s._mantissa.empty() && s._exponent.empty(), s,
                "entry texts not empty outside an entry");
        require(!s._expMode, s, "exponent mode without an entry");
        return;
    }
    if (!s._expMode) {
        require(isMantissaText(s._input), s, "mantissa input of a wrong form");
        return;
    }
    require(isExponentText(s._exponent), s, "exponent of a wrong form");
    require(s._mantissa == "1" || isMantissaText(s._mantissa), s, "mantissa of a wrong form");
    const std::string shown = s._mantissa + "e" + (s._exponent.empty() ? "0" : s._exponent);
    require(s._input == shown, s, "input is not mantissa + e + exponent");
}

void checkMemory(const CalcState& s) {
    require(!(s._storeMode && s._clearMode), s, "both memory modes on");
    require(s._memory.size() == kMemoryLabels.size(), s, "not six registers");
    std::size_t i = 0;
    for (const auto& reg : s._memory) {
        require(reg.first == kMemoryLabels[i++], s, "registers not M1..M6 in order");
    }
}

// A recording adds at most one snapshot, and only up to the limit unless the
// history already was longer.
void checkUndoGrowth(const CalcState& s, std::size_t before) {
    const std::size_t after = s._undoHistory.size();
    if (after <= before) return;
    require(after == before + 1, s, "history grew by more than one snapshot");
    require(static_cast<std::int64_t>(after) <= s._undoLimit, s, "history grew past the limit");
}

bool isDisplayChar(char c) {
    return isDigit(c) || c == '-' || c == '.' || c == ',' || c == 'e' || c == '+';
}

void checkDisplayText(const CalcState& s, double v, const std::string& text) {
    if (std::isnan(v)) return require(text == "Error", s, "NaN not shown as Error", text);
    if (std::isinf(v)) {
        return require(text == (v > 0 ? "Infinity" : "-Infinity"), s, "infinity text", text);
    }
    require(!text.empty() && text[0] != ',', s, "display text empty or starting with ','", text);
    for (char c : text) require(isDisplayChar(c), s, "character outside the display set", text);
}

// Pasting the automatic-mode texts of a finite value (with and without the
// separator) types the same keys, and those keys give the value back.
void checkPasteRoundTrip(const CalcState& s, double v) {
    const std::string plain = _fmt(-1, false, v);
    const std::string grouped = _fmt(-1, true, v);
    const auto labels = pasteLabels(plain);
    require(labels.has_value(), s, "display text not accepted by paste", plain);
    require(pasteLabels(grouped) == labels, s, "grouped text pastes other keys", grouped);
    CalcState pasted;
    for (std::string_view label : *labels) _onButton(pasted, label);
    _onButton(pasted, kEnter);
    require(pasted._stack.size() == 1, s, "paste did not push one value", plain);
    const double back = pasted._stack.front();
    require(back == v, s, "pasted value differs", plain);
    require(_fmt(-1, false, back) == plain, s, "pasted value shows another text", plain);
}

void checkLevel1(const CalcState& s) {
    if (s._stack.empty()) return;
    const double v = s._stack.front();
    checkDisplayText(s, v, _fmt(-1, false, v));
    checkDisplayText(s, v, _fmt(-1, true, v));
    checkDisplayText(s, v, _fmt(s._decimalPlaces, s._thousandsSep, v));
    if (std::isfinite(v)) checkPasteRoundTrip(s, v);
}

// The bits of a value; NaNs compare equal.
bool sameValue(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// What a function key finds: the stack with the typed number pushed, and
// how many snapshots there are.
struct FunctionStart {
    Stack pushed;
    std::size_t snapshots = 0;
};

FunctionStart functionStart(const CalcState& s) {
    FunctionStart start{s._stack, s._undoHistory.size()};
    if (s._entering) start.pushed.push_front(parseEntry(s._input));
    return start;
}

// A function key (one that computes): the typed number was pushed first,
// exactly one snapshot was recorded (where the limit leaves room), and then
// short of operands nothing else changed; otherwise "π" pushed π, and any
// other left the levels beyond its operands as they were, taking one level
// or none.
void checkFunction(const CalcState& s, FunctionStart start, const KeyDef& key) {
    require(!s._entering, s, "a function left a number being typed", key.label);
    const bool room = s._undoLimit > 0 && static_cast<std::int64_t>(start.snapshots) < s._undoLimit;
    if (room) {
        require(s._undoHistory.size() == start.snapshots + 1, s,
                "a function did not record exactly one snapshot", key.label);
    }
    Stack& pushed = start.pushed;
    const auto operands = static_cast<std::size_t>(key.operands);
    std::size_t taken = 0;
    if (pushed.size() < operands) {
        require(s._stack.size() == pushed.size(), s,
                "a function short of operands changed the stack", key.label);
    } else if (operands == 0) {
        require(s._stack.size() == pushed.size() + 1 && sameValue(s._stack.front(), math::kPi), s,
                "pi did not push pi", key.label);
        pushed.push_front(math::kPi);
    } else {
        require(s._stack.size() + 1 >= pushed.size() && s._stack.size() <= pushed.size(), s,
                "a function took more than one level or added one", key.label);
        taken = pushed.size() - s._stack.size();
    }
    const std::size_t kept = pushed.size() < operands ? 0 : operands;
    for (std::size_t k = kept; k < pushed.size(); ++k) {
        require(sameValue(s._stack[k - taken], pushed[k]), s,
                "a function changed a level beyond its operands", key.label);
    }
}

void apply(CalcState& s, const FuzzCommand& c) {
    switch (c.kind) {
        case FuzzCommand::Kind::Label:
            _onButton(s, c.label);
            break;
        case FuzzCommand::Kind::UndoLimit:
            s._undoLimit = c.number;
            break;
        case FuzzCommand::Kind::Display:
            s._decimalPlaces = c.number;
            s._thousandsSep = c.thousandsSep;
            break;
        case FuzzCommand::Kind::Nothing:
            break;
    }
}

}  // namespace
}  // namespace tavlo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavlo;
    using namespace tavlo::fuzz;
    CalcState s;
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t undoBefore = s._undoHistory.size();
        const FuzzCommand command = decodeCommand(data, size, pos);
        const KeyDef* key =
            command.kind == FuzzCommand::Kind::Label ? findKey(command.label) : nullptr;
        const bool computes = key != nullptr && key->effect == KeyEffect::Computes;
        FunctionStart start = computes ? functionStart(s) : FunctionStart{};
        apply(s, command);
        if (computes) checkFunction(s, std::move(start), *key);
        checkEntry(s);
        checkMemory(s);
        checkUndoGrowth(s, undoBefore);
        volatile double typed = parseEntry(s._input);
        (void)typed;
        checkLevel1(s);
    }
    for (double v : s._stack) {
        checkDisplayText(s, v, _fmt(s._decimalPlaces, s._thousandsSep, v));
        checkDisplayText(s, v, _fmt(-1, true, v));
    }
    return 0;
}

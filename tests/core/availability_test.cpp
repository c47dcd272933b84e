// Keypad availability and memory-key flags, on states reached through the
// command handler and on hand-made inputs at the rule boundaries.
#include "core/availability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "core/keys.h"

namespace tavlo {
namespace {

// Splits a space-separated list of labels.
std::vector<std::string> words(std::string_view list) {
    // Runs of spaces count as one separator and an empty list gives no words. The tables below
    // rely on this when they join label lists, and the "fresh_state" case presses nothing.
    std::vector<std::string> out;
    std::istringstream in{std::string(list)};
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// A set drops order and duplicates, so the expected lists in the tables may name their labels in
// any order.
std::set<std::string> labels(std::string_view list) {
    const std::vector<std::string> w = words(list);
    return {w.begin(), w.end()};
}

// Labels spelled out here ("−" U+2212, "×", "÷", "⌫" U+232B).
#define OPS "+ \u2212 \u00D7 \u00F7"
#define DIGITS "0 1 2 3 4 5 6 7 8 9"
// Adjacent string literals join into one. These lists carry no space at either end, so whatever is
// joined to them must bring its own, as " . EXP AC" does; without it two labels would fuse into
// one word.
#define ALWAYS DIGITS " . EXP AC"
#define MEMS "M1 M2 M3 M4 M5 M6"

// One walk through the command handler and the flags expected at its end. Each label list is the
// complete set for its flag: a key missing from a list is expected not to have that flag.
struct StateCase {
    // Also becomes part of the test's name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::int64_t undoLimit;
    const char* presses;  // labels given to the command handler, in order
    bool entering;        // the state reached, checked before the flags
    std::int64_t stackLength;
    bool canUndo;
    const char* disabled;
    const char* tapEnabled;
    const char* storeTargets;
    const char* clearTargets;
    const char* emptyMemory;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StateCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class Availability : public ::testing::TestWithParam<StateCase> {};

// Presses the keys of the case, confirms that they led to the intended state, then gathers the
// labels that carry each flag over the whole keypad and compares them as sets. A set mismatch
// shows at once which labels are extra or missing.
TEST_P(Availability, FlagsForAllKeypadLabels) {
    const StateCase& c = GetParam();
    CalcState s;
    // Set before the first press, because the limit governs the snapshots taken while the keys are
    // handled.
    s._undoLimit = c.undoLimit;
    for (const std::string& label : words(c.presses)) _onButton(s, label);
    const ButtonGridInputs in = buttonGridInputs(s);
    // ASSERT rather than EXPECT: if the presses led to another state, the flag comparisons below
    // would only report errors that follow from it.
    ASSERT_EQ(in.entering, c.entering);
    ASSERT_EQ(in.stackLength, c.stackLength);
    ASSERT_EQ(in.canUndo, c.canUndo);

    std::set<std::string> disabled, tap, store, clear, empty, memoryKeys, holding;
    for (const KeyDef* key : kKeypad) {
        const CalcButtonFlags f = calcButtonFlags(in, *key);
        const std::string l(key->label);
        // `disabled` and `tapEnabled` are not opposites. An empty memory key outside store mode
        // has neither: in "fresh_state" M1 to M6 are missing from both lists and appear only under
        // emptyMemory.
        if (f.disabled) disabled.insert(l);
        if (f.tapEnabled) tap.insert(l);
        if (f.storeTarget) store.insert(l);
        if (f.clearTarget) clear.insert(l);
        if (f.emptyMemory) empty.insert(l);
        if (f.memoryKey) memoryKeys.insert(l);
        if (f.holdsValue) holding.insert(l);
    }
    EXPECT_EQ(disabled, labels(c.disabled));
    EXPECT_EQ(tap, labels(c.tapEnabled));
    EXPECT_EQ(store, labels(c.storeTargets));
    EXPECT_EQ(clear, labels(c.clearTargets));
    EXPECT_EQ(empty, labels(c.emptyMemory));
    // The same in every case: being a memory key depends on the label and not on the state.
    EXPECT_EQ(memoryKeys, labels(MEMS));
    for (std::string_view m : kMemoryLabels) {
        // at() throws for a missing key, so this also requires that all the registers exist, with
        // an empty optional for those that hold nothing.
        const bool holds = s._memory.at(std::string(m)).has_value();
        EXPECT_EQ(holding.count(std::string(m)) == 1, holds) << m;
    }
}

// The rows differ in few points, so neighbours show what decides a flag. With "1 ENTER 2" the
// operators are enabled, since the entry serves as second operand, but SWAP and ROLL are not,
// since they count only the stack. "5 ENTER" with undo limit 0 leaves no snapshot, so UNDO is
// disabled. M4 holding a value enables CLR, and emptying M4 disables it again. In
// "store_mode_with_empty_stack" UNDO takes back the ENTER but not the store mode, so the memory
// keys remain targets although STO itself is disabled.
INSTANTIATE_TEST_SUITE_P(
    States, Availability,
    ::testing::Values(
        StateCase{"fresh_state", 10, "", false, 0, false,
                  "UNDO DROP SWAP ROLL " OPS " ENTER CLR STO \u232B +/-", ALWAYS, "", "", MEMS},
        StateCase{"typing_7_on_empty_stack", 10, "7", true, 0, true, "DROP SWAP ROLL STO " OPS,
                  ALWAYS " UNDO ENTER CLR \u232B +/-", "", "", MEMS},
        StateCase{"typing_exponent_on_empty_stack", 10, "7 EXP", true, 0, true,
                  "DROP SWAP ROLL STO " OPS, ALWAYS " UNDO ENTER CLR \u232B +/-", "", "", MEMS},
        StateCase{"one_value_while_typing", 10, "1 ENTER 2", true, 1, true, "SWAP ROLL",
                  ALWAYS " UNDO DROP STO ENTER CLR \u232B +/- " OPS, "", "", MEMS},
        StateCase{"two_values_while_typing", 10, "1 ENTER 2 ENTER 3", true, 2, true, "",
                  ALWAYS " UNDO DROP SWAP ROLL STO ENTER CLR \u232B +/- " OPS, "", "", MEMS},
        StateCase{"two_values_idle", 10, "1 ENTER 2 ENTER", false, 2, true, "CLR \u232B",
                  ALWAYS " UNDO DROP SWAP ROLL STO ENTER +/- " OPS, "", "", MEMS},
        StateCase{"one_value_idle_empty_history", 0, "5 ENTER", false, 1, false,
                  "UNDO SWAP ROLL CLR \u232B " OPS, ALWAYS " DROP STO ENTER +/-", "", "", MEMS},
        StateCase{"only_m4_holds_value", 10, "5 ENTER STO M4", false, 1, true,
                  "SWAP ROLL \u232B " OPS, ALWAYS " UNDO DROP STO ENTER CLR +/- M4", "", "",
                  "M1 M2 M3 M5 M6"},
        StateCase{"m4_emptied_again", 10, "5 ENTER STO M4 CLR M4", false, 1, true,
                  "SWAP ROLL CLR \u232B " OPS, ALWAYS " UNDO DROP STO ENTER +/-", "", "", MEMS},
        StateCase{"store_mode", 10, "5 ENTER STO M1 STO", false, 1, true, "SWAP ROLL \u232B " OPS,
                  ALWAYS " UNDO DROP STO ENTER CLR +/- " MEMS, MEMS, "", "M2 M3 M4 M5 M6"},
        StateCase{"store_mode_all_registers_empty", 10, "5 ENTER STO", false, 1, true,
                  "SWAP ROLL CLR \u232B " OPS, ALWAYS " UNDO DROP STO ENTER +/- " MEMS, MEMS, "",
                  MEMS},
        StateCase{"clear_mode_with_m1_and_m3", 10, "5 ENTER STO M1 STO M3 CLR", false, 1, true,
                  "SWAP ROLL \u232B " OPS, ALWAYS " UNDO DROP STO ENTER CLR +/- M1 M3", "", "M1 M3",
                  "M2 M4 M5 M6"},
        StateCase{"clear_mode_without_values", 10, "CLR", false, 0, false,
                  "UNDO DROP SWAP ROLL " OPS " ENTER CLR STO \u232B +/-", ALWAYS, "", "", MEMS},
        StateCase{"neither_mode_with_m1_and_m3", 10, "5 ENTER STO M1 STO M3", false, 1, true,
                  "SWAP ROLL \u232B " OPS, ALWAYS " UNDO DROP STO ENTER CLR +/- M1 M3", "", "",
                  "M2 M4 M5 M6"},
        StateCase{"store_mode_with_empty_stack", 10, "5 ENTER STO UNDO", false, 0, false,
                  "UNDO DROP SWAP ROLL " OPS " ENTER CLR STO \u232B +/-", ALWAYS " " MEMS, MEMS, "",
                  MEMS}),
    [](const auto& info) { return std::string(info.param.name); });

// The keypad shows "DROP" unavailable while typing on an empty stack, yet the
// command handler still cancels the entry with it.
TEST(Availability, DropShownDisabledWhileTypingOnEmptyStackStillCancels) {
    CalcState s;
    _onButton(s, "7");
    // The stack is empty and DROP looks at nothing else. UNDO and CLR are available because an
    // entry is open.
    EXPECT_TRUE(_isDisabled(buttonGridInputs(s), "DROP"));
    EXPECT_FALSE(_isDisabled(buttonGridInputs(s), "UNDO"));
    EXPECT_FALSE(_isDisabled(buttonGridInputs(s), "CLR"));
    // Pressed straight through the handler, which does not refuse it. The entry ends without its 7
    // reaching the stack.
    _onButton(s, "DROP");
    EXPECT_FALSE(s._entering);
    EXPECT_TRUE(s._stack.empty());
}

TEST(KeypadInputsFromState, CopiesModesCountsAndViewsMemory) {
    CalcState s;
    // The fields are set by hand, so each input can be traced to one field without the side
    // effects of key presses.
    s._stack = {1.0, 2.0, 3.0};
    s._storeMode = true;
    ButtonGridInputs in = buttonGridInputs(s);
    EXPECT_TRUE(in.storeMode);
    EXPECT_FALSE(in.clearMode);
    EXPECT_FALSE(in.canUndo);  // no entry, no snapshot
    EXPECT_FALSE(in.entering);
    EXPECT_EQ(in.stackLength, 3);
    // Compares addresses: the inputs point to the state's registers instead of copying them, so
    // they must not be used after the state is gone.
    EXPECT_EQ(in.memory, &s._memory);

    // The modes, the counts and canUndo were copied when `in` was built, so it has to be built
    // again after these changes.
    s._storeMode = false;
    s._clearMode = true;
    s._undoHistory.push_back({});
    in = buttonGridInputs(s);
    EXPECT_FALSE(in.storeMode);
    EXPECT_TRUE(in.clearMode);
    EXPECT_TRUE(in.canUndo);  // a snapshot to restore
}

// Hand-made inputs at the boundaries of each rule.
struct RuleCase {
    // The inputs are free of each other here, so a row may combine values that key presses would
    // not produce, such as an open entry with nothing to undo.
    const char* name;
    std::string_view label;
    bool entering;
    std::int64_t stackLength;
    bool canUndo;
    bool disabled;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class DisabledRule : public ::testing::TestWithParam<RuleCase> {};

// Tests the rule for one label alone, with all registers empty, so that CLR can be enabled only by
// an open entry.
TEST_P(DisabledRule, MatchesRule) {
    const RuleCase& c = GetParam();
    // Must live as long as `in`, which keeps only its address.
    const Registers empty = makeEmptyRegisters();
    ButtonGridInputs in;
    in.entering = c.entering;
    in.stackLength = c.stackLength;
    in.canUndo = c.canUndo;
    in.memory = &empty;
    EXPECT_EQ(_isDisabled(in, c.label), c.disabled);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, DisabledRule,
    ::testing::Values(RuleCase{"undo_reads_only_can_undo", "UNDO", true, 5, false, true},
                      RuleCase{"undo_available", "UNDO", false, 0, true, false},
                      RuleCase{"drop_ignores_entering", "DROP", true, 0, true, true},
                      RuleCase{"drop_one_value", "DROP", false, 1, false, false},
                      RuleCase{"swap_one_value_while_typing", "SWAP", true, 1, true, true},
                      RuleCase{"swap_two_values_while_typing", "SWAP", true, 2, true, false},
                      RuleCase{"roll_one_value", "ROLL", false, 1, false, true},
                      RuleCase{"roll_many_values", "ROLL", false, 7, false, false},
                      RuleCase{"add_typing_empty_stack", "+", true, 0, true, true},
                      RuleCase{"add_typing_one_value", "+", true, 1, true, false},
                      RuleCase{"minus_idle_one_value", "\u2212", false, 1, false, true},
                      RuleCase{"minus_idle_two_values", "\u2212", false, 2, false, false},
                      RuleCase{"times_typing_one_value", "\u00D7", true, 1, true, false},
                      RuleCase{"divide_idle_one_value", "\u00F7", false, 1, false, true},
                      RuleCase{"enter_typing_empty_stack", "ENTER", true, 0, true, false},
                      RuleCase{"enter_idle_empty_stack", "ENTER", false, 0, false, true},
                      RuleCase{"enter_idle_one_value", "ENTER", false, 1, false, false},
                      RuleCase{"clr_idle_no_values", "CLR", false, 3, true, true},
                      RuleCase{"clr_typing", "CLR", true, 0, true, false},
                      RuleCase{"sto_ignores_entering", "STO", true, 0, true, true},
                      RuleCase{"sto_one_value", "STO", false, 1, false, false},
                      RuleCase{"backspace_idle", "\u232B", false, 4, true, true},
                      RuleCase{"backspace_typing", "\u232B", true, 0, true, false},
                      RuleCase{"change_sign_idle_empty", "+/-", false, 0, false, true},
                      RuleCase{"change_sign_typing_empty", "+/-", true, 0, true, false},
                      RuleCase{"change_sign_idle_one_value", "+/-", false, 1, false, false},
                      RuleCase{"ascii_hyphen_is_not_minus", "-", false, 0, false, false},
                      RuleCase{"ascii_x_is_not_times", "x", false, 0, false, false},
                      RuleCase{"lowercase_undo_is_not_undo", "undo", false, 0, false, false},
                      RuleCase{"unknown_label", "FOO", false, 0, false, false},
                      RuleCase{"empty_label", "", false, 0, false, false},
                      RuleCase{"all_clear_never", "AC", false, 0, false, false},
                      RuleCase{"memory_key_never", "M1", false, 0, false, false},
                      RuleCase{"square_root_idle_empty", "\u221Ax", false, 0, false, true},
                      RuleCase{"square_root_typing_empty", "\u221Ax", true, 0, true, false},
                      RuleCase{"square_root_idle_one_value", "\u221Ax", false, 1, false, false},
                      RuleCase{"power_typing_empty", "y\u02E3", true, 0, true, true},
                      RuleCase{"power_typing_one_value", "y\u02E3", true, 1, true, false},
                      RuleCase{"power_idle_one_value", "y\u02E3", false, 1, false, true},
                      RuleCase{"percent_idle_two_values", "%", false, 2, false, false},
                      RuleCase{"pi_idle_empty_never", "\u03C0", false, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The function sheet's keys on states reached through the command handler:
// one-operand keys are unavailable with nothing to work on, two-operand keys
// as the operators, "π" never.
struct FunctionStateCase {
    const char* name;
    const char* presses;
    const char* disabled;
};

void PrintTo(const FunctionStateCase& c, std::ostream* os) {
    *os << c.name;
}

class FunctionAvailability : public ::testing::TestWithParam<FunctionStateCase> {};

TEST_P(FunctionAvailability, FlagsForAllFunctionKeys) {
    CalcState s;
    for (const std::string& label : words(GetParam().presses)) _onButton(s, label);
    const ButtonGridInputs in = buttonGridInputs(s);
    std::set<std::string> disabled, tap;
    for (const KeyDef* key : kFunctionPad) {
        const CalcButtonFlags f = calcButtonFlags(in, *key);
        if (f.disabled) disabled.insert(std::string(key->label));
        if (f.tapEnabled) tap.insert(std::string(key->label));
        EXPECT_FALSE(f.memoryKey || f.storeTarget || f.clearTarget || f.emptyMemory) << key->label;
    }
    EXPECT_EQ(disabled, labels(GetParam().disabled));
    std::set<std::string> all;
    for (const KeyDef* key : kFunctionPad) all.insert(std::string(key->label));
    for (const std::string& label : disabled) all.erase(label);
    EXPECT_EQ(tap, all);
}

// The one-operand keys ("√x" "x²" "eˣ" "ln" "10ˣ" "log" "1/x" "|x|") and the
// two-operand keys ("yˣ" "ˣ√y" "%" "Δ%").
#define ONE "\u221Ax x\u00B2 e\u02E3 ln 10\u02E3 log 1/x |x|"
#define TWO "y\u02E3 \u02E3\u221Ay % \u0394%"

INSTANTIATE_TEST_SUITE_P(
    States, FunctionAvailability,
    ::testing::Values(FunctionStateCase{"fresh_state", "", ONE " " TWO},
                      FunctionStateCase{"typing_on_an_empty_stack", "7", TWO},
                      FunctionStateCase{"one_value_idle", "5 ENTER", TWO},
                      FunctionStateCase{"one_value_while_typing", "5 ENTER 6", ""},
                      FunctionStateCase{"two_values_idle", "5 ENTER 6 ENTER", ""},
                      FunctionStateCase{"store_mode_with_one_value", "5 ENTER STO", TWO},
                      FunctionStateCase{"emptied_by_undo", "5 ENTER UNDO", ONE " " TWO}),
    [](const auto& info) { return std::string(info.param.name); });

#undef ONE
#undef TWO

// A null memory pointer is valid input and reads as if all registers were empty.
TEST(KeyFlagsWithoutMemoryView, MemoryKeysCountAsEmpty) {
    ButtonGridInputs in;  // memory is null
    in.stackLength = 2;
    // The two values on the stack do not count for CLR, which looks for an open entry or a filled
    // register.
    EXPECT_TRUE(_isDisabled(in, "CLR"));
    const CalcButtonFlags m2 = calcButtonFlags(in, "M2");
    EXPECT_TRUE(m2.memoryKey);
    EXPECT_FALSE(m2.holdsValue);
    EXPECT_TRUE(m2.emptyMemory);
    EXPECT_FALSE(m2.tapEnabled);
    // Store mode alone makes the key tappable, because storing does not depend on what the
    // register holds.
    in.storeMode = true;
    EXPECT_TRUE(calcButtonFlags(in, "M2").tapEnabled);
}

TEST(KeyFlagsNonMemory, NeverMemoryFlags) {
    CalcState s;
    s._memory["M1"] = 1.0;
    s._storeMode = true;
    ButtonGridInputs in = buttonGridInputs(s);
    in.clearMode = true;  // both modes at once: the flags still follow their rules
    // The first three resemble memory labels but differ in case, number or length; the last two
    // are ordinary keys. With M1 filled and both modes on, a loose label match would set at least
    // one flag.
    for (std::string_view label : {"m1", "M7", "M", "7", "STO"}) {
        const CalcButtonFlags f = calcButtonFlags(in, label);
        EXPECT_FALSE(f.memoryKey || f.holdsValue || f.storeTarget || f.clearTarget || f.emptyMemory)
            << label;
    }
    const CalcButtonFlags m1 = calcButtonFlags(in, "M1");
    // Neither mode excludes the other in the flags: M1 is a target for storing because store mode
    // is on, and for clearing because clear mode is on and it holds a value.
    EXPECT_TRUE(m1.storeTarget && m1.clearTarget && m1.holdsValue && m1.tapEnabled);
}

// What a memory key says of its register: set from the record's own
// settings, as the stack display formats values.
struct MemoryTextCase {
    const char* name;
    std::string_view label;
    std::optional<double> value;  // stored in the label's register when it is one
    // -1 stands for automatic, as in the settings sheet's "Auto" option; other values fix the
    // number of digits after the point.
    std::int64_t decimalPlaces;
    bool thousandsSep;
    std::string_view text;
};

void PrintTo(const MemoryTextCase& c, std::ostream* os) {
    *os << c.name;
}

class MemoryKeyText : public ::testing::TestWithParam<MemoryTextCase> {};

// Builds the text from a full state instead of hand-made inputs, so it also covers that
// buttonGridInputs passes on the two format settings.
TEST_P(MemoryKeyText, FollowsRegisterAndSettings) {
    const MemoryTextCase& c = GetParam();
    CalcState s;
    // Keeps labels such as "STO" and "m3" from being used as register names; for those the
    // expected text is empty.
    if (isMemoryLabel(c.label)) s._memory[std::string(c.label)] = c.value;
    s._memory["M6"] = 99.0;  // another register's value never shows
    s._decimalPlaces = c.decimalPlaces;
    s._thousandsSep = c.thousandsSep;
    EXPECT_EQ(memoryKeyText(buttonGridInputs(s), c.label), c.text);
}

// The values are picked so that a wrong format shows. 2.5 with no decimals must give 3, where
// rounding half to even would give 2. 1234.5 with two decimals needs both the padding zero and the
// separator. 1234567 needs the separator twice and no decimal point. NaN gives "Error" in spite of
// the two decimals asked for.
INSTANTIATE_TEST_SUITE_P(
    Memory, MemoryKeyText,
    ::testing::Values(
        MemoryTextCase{"held_value_auto", "M3", 12.5, -1, false, "M3 = 12.5"},
        MemoryTextCase{"empty_register", "M1", std::nullopt, -1, false, "M1 is empty"},
        MemoryTextCase{"fixed_decimals_and_separator", "M2", 1234.5, 2, true, "M2 = 1,234.50"},
        MemoryTextCase{"zero_decimals_rounds", "M4", 2.5, 0, false, "M4 = 3"},
        MemoryTextCase{"separator_on_auto", "M5", 1234567.0, -1, true, "M5 = 1,234,567"},
        MemoryTextCase{"not_a_number_is_error", "M3", std::nan(""), 2, false, "M3 = Error"},
        MemoryTextCase{"no_memory_key", "STO", std::nullopt, -1, false, ""},
        MemoryTextCase{"lowercase_is_no_memory_key", "m3", std::nullopt, -1, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Default inputs have a null memory pointer, and the text must then be that of an empty register.
TEST(MemoryKeyTextWithoutMemoryView, SaysEmpty) {
    EXPECT_EQ(memoryKeyText(ButtonGridInputs{}, "M2"), "M2 is empty");
}

#undef OPS
#undef DIGITS
#undef ALWAYS
#undef MEMS

}  // namespace
}  // namespace tavlo

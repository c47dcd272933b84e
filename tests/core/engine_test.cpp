// Stack commands, operators, undo and memory, driven through _onButton.
// Sequences that read well as key-by-key state dumps live in the golden
// files under tests/data; the tests here cover what those show poorly:
// which commands record a snapshot, the limit rule on its own, copies that
// must not alias, the memory-mode transitions, and invariants under long
// random key sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "core/functions.h"
#include "core/keys.h"
#include "state_text.h"

namespace tavlo {
namespace {

using Keys = std::vector<std::string_view>;

// Labels go straight to _onButton in order, and all state lives in s, so a sequence may be split
// over several calls with checks or direct edits in between.
void press(CalcState& s, const Keys& labels) {
    for (auto label : labels) _onButton(s, label);
}

// Bit patterns of the values, level 1 first: -0 and NaN compare exactly.
std::vector<std::string> bits(const Stack& values) {
    // Comparing doubles with == would not do here: NaN differs from itself, and -0 equals 0. Text
    // made from the bits avoids both.
    std::vector<std::string> out;
    for (double v : values) out.push_back(testing::hexBits(v));
    return out;
}

// Oldest snapshot first, since _saveUndo appends at the back. A snapshot of an empty stack becomes
// an empty inner list, which still counts as one entry.
std::vector<std::vector<std::string>> historyBits(const CalcState& s) {
    std::vector<std::vector<std::string>> out;
    for (const Stack& snap : s._undoHistory) out.push_back(bits(snap));
    return out;
}

using Bits = std::vector<std::string>;
// IEEE 754 doubles in hex, sign and exponent in the first three digits. For 5.0, 401 is 1025, less
// the bias 1023 gives 2, and the next digit 4 adds a quarter: 1.25 * 2^2 = 5.
const std::string k1 = "3ff0000000000000";  // 1.0
const std::string k2 = "4000000000000000";  // 2.0
const std::string k5 = "4014000000000000";  // 5.0
const std::string k7 = "401c000000000000";  // 7.0

TEST(Engine, FreshRecordHasInitialValues) {
    CalcState s;
    EXPECT_EQ(testing::stateLine(s),
              "stack=[] undo=0[] input=\"\" entering=0 exp=0 mantissa=\"\" exponent=\"\" "
              "mem=[-,-,-,-,-,-] sto=0 clr=0");
    // The state line shows six empty registers as dashes but not their names, so the keys are
    // compared separately.
    std::vector<std::string> keys;
    for (const auto& reg : s._memory) keys.push_back(reg.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"M1", "M2", "M3", "M4", "M5", "M6"}));
    // The state line leaves out the settings, so a changed default would show only in these
    // checks.
    EXPECT_EQ(s._decimalPlaces, -1);
    EXPECT_FALSE(s._thousandsSep);
    EXPECT_TRUE(s._hapticEnabled);
    EXPECT_EQ(s._undoLimit, 10);
    EXPECT_FALSE(s.canUndo());
}

TEST(Engine, TypicalSequenceAddsAndRecordsTwoSnapshots) {
    CalcState s;
    // ENTER records the empty stack and "+" records [2], so the history prints as two snapshots
    // with nothing before the semicolon. The 3 is still an entry when "+" arrives; pushing it and
    // adding share one snapshot.
    press(s, {"2", "ENTER", "3", "+"});
    EXPECT_EQ(testing::stateLine(s),
              "stack=[4014000000000000] undo=2[;4000000000000000] input=\"\" entering=0 exp=0 "
              "mantissa=\"\" exponent=\"\" mem=[-,-,-,-,-,-] sto=0 clr=0");
}

// The labels spelled out as bytes, so a wrong character in the table of
// labels (an ASCII hyphen for the minus sign, say) shows here.
TEST(Engine, OperatorLabelsAreTheUnicodeSigns) {
    // The UTF-8 bytes of U+2212, U+00D7, U+00F7 and, for backspace, U+232B.
    EXPECT_EQ(kSubtract, "\xE2\x88\x92");
    EXPECT_EQ(kMultiply, "\xC3\x97");
    EXPECT_EQ(kDivide, "\xC3\xB7");
    EXPECT_EQ(kBackspace, "\xE2\x8C\xAB");
    CalcState s;
    // This also fixes the operand order: level 2 minus level 1 is 9 - 4 = 5, where the reverse
    // would give -5.
    press(s, {"9", "ENTER", "4", "\xE2\x88\x92"});
    EXPECT_EQ(bits(s._stack), Bits{k5});
}

// Labels arrive as views; a view into a longer text must match by its own
// characters only.
TEST(Engine, LabelsMatchByViewNotByTerminator) {
    CalcState s;
    // The view covers "ENTER", but the next byte in memory is X and not a terminator. Code that
    // read on to the terminator would see "ENTERX", an unknown label, and 7 would not reach the
    // stack.
    press(s, {"7", std::string_view("ENTERX", 5)});
    EXPECT_EQ(bits(s._stack), Bits{k7});
    // Seen as "M1", this stores 7. The next view, also "M1", recalls it to give [7, 7], and the
    // "+" cut from "+-" adds the two to 14.
    press(s, {"STO", std::string_view("M12", 2)});
    ASSERT_TRUE(s._memory.at("M1").has_value());
    press(s, {std::string_view("M1X", 2)});
    EXPECT_EQ(bits(s._stack), (Bits{k7, k7}));
    press(s, {std::string_view("+-", 1)});
    EXPECT_EQ(bits(s._stack), Bits{"402c000000000000"});  // 14
}

// ---- Which commands record a snapshot -------------------------------------

struct RecordCase {
    const char* name;
    // Keys pressed before the one under test. They may record snapshots of their own, which count
    // as history that must stay unchanged.
    Keys setup;
    std::string_view label;
    bool records;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures;
// without it the struct would appear as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class Recording : public ::testing::TestWithParam<RecordCase> {};

// The whole history is compared, not just its length, so a press that adds the wrong stack or
// alters an older snapshot fails too.
TEST_P(Recording, RecordsExactlyOneSnapshotOfTheStackBefore) {
    const RecordCase& c = GetParam();
    CalcState s;
    // At the limit, a new snapshot pushes out the oldest, and the result would no longer be the
    // old history plus one.
    s._undoLimit = 100;  // nothing is dropped
    press(s, c.setup);
    const auto historyBefore = historyBits(s);
    // An entry being typed is not on the stack yet. After 2 ENTER 3, the snapshot expected from
    // multiply is [2], not [3, 2], so one UNDO takes back both the push of the entry and the
    // product.
    const Bits stackBefore = bits(s._stack);
    _onButton(s, c.label);
    auto expected = historyBefore;
    if (c.records) expected.push_back(stackBefore);
    EXPECT_EQ(historyBits(s), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Recording,
    ::testing::Values(
        RecordCase{"enter_with_entry_records", {"4"}, kEnter, true},
        RecordCase{"enter_duplicating_records", {"4", "ENTER"}, kEnter, true},
        RecordCase{"enter_on_empty_stack_records_none", {}, kEnter, false},
        RecordCase{"drop_with_entry_records_none", {"4", "ENTER", "5"}, kDrop, false},
        RecordCase{"drop_of_a_value_records", {"4", "ENTER"}, kDrop, true},
        RecordCase{"drop_on_empty_stack_records_none", {}, kDrop, false},
        RecordCase{"swap_of_two_values_records", {"1", "ENTER", "2", "ENTER"}, kSwap, true},
        RecordCase{"swap_of_one_value_records_none", {"1", "ENTER"}, kSwap, false},
        RecordCase{
            "swap_while_typing_records_none", {"1", "ENTER", "2", "ENTER", "3"}, kSwap, false},
        RecordCase{"roll_of_two_values_records", {"1", "ENTER", "2", "ENTER"}, kRoll, true},
        RecordCase{"roll_of_one_value_records_none", {"1", "ENTER"}, kRoll, false},
        RecordCase{
            "roll_while_typing_records_none", {"1", "ENTER", "2", "ENTER", "3"}, kRoll, false},
        RecordCase{"change_sign_of_a_value_records", {"1", "ENTER"}, kChangeSign, true},
        RecordCase{"change_sign_while_typing_records_none", {"1"}, kChangeSign, false},
        RecordCase{"change_sign_on_empty_stack_records_none", {}, kChangeSign, false},
        RecordCase{"add_on_empty_stack_records", {}, kAdd, true},
        RecordCase{"subtract_with_one_value_records", {"1", "ENTER"}, kSubtract, true},
        RecordCase{"multiply_pushing_an_entry_records_once", {"2", "ENTER", "3"}, kMultiply, true},
        RecordCase{"divide_two_values_records", {"1", "ENTER", "2", "ENTER"}, kDivide, true},
        RecordCase{"digit_records_none", {"1", "ENTER"}, "7", false},
        RecordCase{"point_records_none", {"1", "ENTER"}, kPoint, false},
        RecordCase{"exp_records_none", {"1", "ENTER"}, kExp, false},
        RecordCase{"backspace_records_none", {"1", "ENTER", "5"}, kBackspace, false},
        RecordCase{"clr_records_none", {"1", "ENTER"}, kClear, false},
        RecordCase{"sto_records_none", {"1", "ENTER"}, kStore, false},
        RecordCase{"storing_memory_key_records_none", {"1", "ENTER", "STO"}, "M1", false},
        RecordCase{
            "clearing_memory_key_records_none", {"1", "ENTER", "STO", "M1", "CLR"}, "M1", false},
        RecordCase{"recalling_memory_key_records", {"1", "ENTER", "STO", "M1"}, "M1", true},
        RecordCase{"recall_while_typing_records", {"1", "ENTER", "STO", "M1", "5"}, "M1", true},
        RecordCase{"empty_register_records_none", {"1", "ENTER"}, "M2", false},
        RecordCase{"square_root_on_empty_stack_records", {}, kSquareRoot, true},
        RecordCase{"square_root_of_a_value_records", {"4", "ENTER"}, kSquareRoot, true},
        RecordCase{"logarithm_pushing_an_entry_records_once", {"4"}, kNaturalLog, true},
        RecordCase{"power_with_one_value_records", {"1", "ENTER"}, kPower, true},
        RecordCase{"root_pushing_an_entry_records_once", {"8", "ENTER", "3"}, kRoot, true},
        RecordCase{"percent_pushing_an_entry_records_once", {"2", "ENTER", "3"}, kPercent, true},
        RecordCase{"percent_change_on_empty_stack_records", {}, kPercentChange, true},
        RecordCase{"pi_records", {"1", "ENTER"}, kPiKey, true},
        RecordCase{"pi_pushing_an_entry_records_once", {"2"}, kPiKey, true},
        RecordCase{"unknown_label_records_none", {"1", "ENTER"}, "NOPE", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The functions on the stack ------------------------------------------

// The stack after the presses (level 1 first) and how many snapshots they
// recorded; no number is being typed afterwards.
struct FunctionCase {
    const char* name;
    Keys presses;
    std::vector<double> stack;
    std::size_t snapshots;
};

void PrintTo(const FunctionCase& c, std::ostream* os) {
    *os << c.name;
}

class Functions : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(Functions, TakeTheirOperandsAsTheOperatorsDo) {
    const FunctionCase& c = GetParam();
    CalcState s;
    press(s, c.presses);
    EXPECT_EQ(bits(s._stack), bits(Stack(c.stack.begin(), c.stack.end())));
    EXPECT_EQ(s._undoHistory.size(), c.snapshots);
    EXPECT_FALSE(s._entering);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Keys, Functions,
    ::testing::Values(
        FunctionCase{"typed_number_is_pushed_first", {"9", kSquareRoot}, {3}, 1},
        FunctionCase{"one_operand_replaces_level_1_only",
                     {"5", "ENTER", "9", "ENTER", kSquareRoot},
                     {3, 5},
                     3},
        FunctionCase{
            "power_raises_level_2_to_level_1", {"2", "ENTER", "1", "0", kPower}, {1024}, 2},
        FunctionCase{
            "root_takes_the_level_1th_root_of_level_2", {"2", "7", "ENTER", "3", kRoot}, {3}, 2},
        FunctionCase{"odd_root_of_a_negative", {"8", "+/-", "ENTER", "3", kRoot}, {-2}, 2},
        FunctionCase{"percent_keeps_y_at_level_2",
                     {"2", "0", "0", "ENTER", "1", "5", kPercent},
                     {30, 200},
                     2},
        FunctionCase{"percent_then_plus_adds_it",
                     {"2", "0", "0", "ENTER", "1", "5", kPercent, kAdd},
                     {230},
                     3},
        FunctionCase{"percent_change_keeps_y_at_level_2",
                     {"5", "0", "ENTER", "7", "5", kPercentChange},
                     {50, 50},
                     2},
        FunctionCase{"one_operand_on_an_empty_stack_changes_nothing", {kSquareRoot}, {}, 1},
        FunctionCase{"two_operands_with_one_value_change_nothing", {"5", "ENTER", kPower}, {5}, 2},
        FunctionCase{"two_operands_short_still_push_the_entry", {"5", kRoot}, {5}, 1},
        FunctionCase{"percent_short_still_pushes_the_entry", {"5", kPercent}, {5}, 1},
        FunctionCase{"pi_on_an_empty_stack", {kPiKey}, {math::kPi}, 1},
        FunctionCase{"pi_pushes_the_typed_number_first", {"2", kPiKey}, {math::kPi, 2}, 1},
        FunctionCase{"pi_after_an_exponent_entry", {"1", kExp, kPiKey}, {math::kPi, 1}, 1},
        FunctionCase{"function_of_an_error_is_an_error",
                     {"1", "ENTER", "0", kDivide, kNaturalLog},
                     {kNaN},
                     3},
        FunctionCase{"undefined_result_is_an_error", {"1", "+/-", kCommonLog}, {kNaN}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The limit rule of _saveUndo ------------------------------------------

// Each snapshot in these rows is a one-value stack; the stack at the call is
// [100]. `history` is before the call, `expected` after it, oldest first.
struct LimitCase {
    const char* name;
    // Signed, so that rows can hold negative limits.
    std::int64_t limit;
    std::vector<double> history;
    std::vector<double> expected;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name << " (limit " << c.limit << ")";
}

class SaveUndoLimit : public ::testing::TestWithParam<LimitCase> {};

// _saveUndo is called directly on a planted history, so a row can start with more snapshots than
// its limit allows, as happens when the limit is lowered later.
TEST_P(SaveUndoLimit, KeepsTheTabledSnapshots) {
    const LimitCase& c = GetParam();
    CalcState s;
    s._undoLimit = c.limit;
    for (double marker : c.history) s._undoHistory.push_back(Stack{marker});
    s._stack = Stack{100.0};
    _saveUndo(s);
    std::vector<double> got;
    for (const Stack& snap : s._undoHistory) {
        // Must stop the test here on failure, because front() on an empty snapshot is undefined
        // behaviour.
        ASSERT_EQ(snap.size(), 1u);
        got.push_back(snap.front());
    }
    EXPECT_EQ(got, c.expected);
    // Recording copies the stack; it must not move it away or change it.
    EXPECT_EQ(bits(s._stack), bits(Stack{100.0}));
}

// Guards against a narrower type in the limit rule: cut to 32 bits this value becomes -1, and the
// row using it would end as {100} instead of {0, 100}.
constexpr std::int64_t kHugeLimit = std::numeric_limits<std::int64_t>::max();

// Apart from limit zero, which leaves the history as it is, the rows fit one rule: append, then
// drop a single oldest snapshot if the history is now longer than the limit. With limit 3, {0, 1,
// 2} grows to four and loses 0. With limit 2, five snapshots grow to six and shrink back to five,
// so a lowered limit never trims the excess at once.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaveUndoLimit,
    ::testing::Values(LimitCase{"limit_zero_records_nothing", 0, {0, 1, 2}, {0, 1, 2}},
                      LimitCase{"limit_zero_on_empty_history", 0, {}, {}},
                      LimitCase{"below_limit_appends", 10, {0, 1, 2}, {0, 1, 2, 100}},
                      LimitCase{"reaching_limit_keeps_all", 3, {0, 1}, {0, 1, 100}},
                      LimitCase{"at_limit_drops_the_oldest", 3, {0, 1, 2}, {1, 2, 100}},
                      LimitCase{
                          "lowered_limit_drops_only_one", 2, {0, 1, 2, 3, 4}, {1, 2, 3, 4, 100}},
                      LimitCase{"limit_one_replaces_the_only_snapshot", 1, {0}, {100}},
                      LimitCase{"limit_one_from_empty", 1, {}, {100}},
                      LimitCase{"huge_limit_appends", kHugeLimit, {0}, {0, 100}},
                      // A negative stored limit is applied unchanged: the history is
                      // always longer than it, so each recording replaces the oldest.
                      LimitCase{"negative_limit_keeps_the_length", -1, {0, 1, 2}, {1, 2, 100}},
                      LimitCase{"negative_limit_on_empty_history", -5, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Snapshots and registers are independent copies ----------------------

TEST(Snapshots, LaterStackChangesLeaveThemAlone) {
    CalcState s;
    press(s, {"1", "ENTER", "2", "ENTER"});
    const auto recorded = historyBits(s);
    ASSERT_EQ(recorded, (std::vector<Bits>{{}, {k1}}));
    // Written straight into the stack, past the commands, so a snapshot sharing its storage would
    // change as well.
    s._stack[0] = 99.0;
    s._stack[1] = 98.0;
    // These record three more snapshots. The total of five stays below the default limit of 10, so
    // indexes 0 and 1 still name the two oldest.
    press(s, {"SWAP", "+/-", "ROLL"});
    EXPECT_EQ(historyBits(s)[0], Bits{});
    EXPECT_EQ(historyBits(s)[1], Bits{k1});
}

TEST(Snapshots, RestoredStackDoesNotAliasTheRemainingOnes) {
    CalcState s;
    press(s, {"1", "ENTER", "ENTER", "ENTER"});  // snapshots [], [1], [1,1]
    press(s, {"UNDO"});
    ASSERT_EQ(bits(s._stack), (Bits{k1, k1}));
    // Spoils the restored stack in place. The next UNDO must still bring back [1], untouched by
    // the 7.
    s._stack[0] = 7.0;
    press(s, {"UNDO"});
    EXPECT_EQ(bits(s._stack), Bits{k1});
    press(s, {"UNDO"});
    EXPECT_EQ(bits(s._stack), Bits{});
    EXPECT_TRUE(s._undoHistory.empty());
}

TEST(Snapshots, RegistersAreNotPartOfThem) {
    CalcState s;
    // M1 first holds 5 and is then overwritten with 7. Only the two ENTERs record, so two UNDOs
    // empty the stack, while both registers keep the 7 stored after those snapshots were taken.
    press(s, {"5", "ENTER", "STO", "M1", "7", "ENTER", "STO", "M1", "STO", "M2"});
    press(s, {"UNDO", "UNDO"});
    EXPECT_EQ(bits(s._stack), Bits{});
    ASSERT_TRUE(s._memory.at("M1").has_value());
    ASSERT_TRUE(s._memory.at("M2").has_value());
    EXPECT_EQ(*s._memory.at("M1"), 7.0);
    EXPECT_EQ(*s._memory.at("M2"), 7.0);
    // The UNDO takes back the recall, the only recorded step here. M2 stays empty, since emptying
    // a register cannot be undone.
    press(s, {"M1", "CLR", "M2", "UNDO"});  // recall, empty M2, undo the recall
    EXPECT_EQ(bits(s._stack), Bits{});
    EXPECT_TRUE(s._memory.at("M1").has_value());
    EXPECT_FALSE(s._memory.at("M2").has_value());
}

TEST(Snapshots, StoredValueIsACopyOfLevel1) {
    CalcState s;
    press(s, {"5", "ENTER", "STO", "M3"});
    s._stack.front() = 9.0;
    press(s, {"+/-", "DROP"});
    EXPECT_EQ(*s._memory.at("M3"), 5.0);
}

TEST(Snapshots, DeepStackRollAndUndoKeepOrder) {
    CalcState s;
    // Each value equals its index, so a misplaced level shows at once. ROLL brings the deepest
    // value to level 1 and moves the others one level deeper, leaving 998 at index 999.
    for (int i = 0; i < 1000; ++i) s._stack.push_back(i);  // level 1 = 0, deepest = 999
    press(s, {"ROLL"});
    ASSERT_EQ(s._stack.size(), 1000u);
    EXPECT_EQ(s._stack[0], 999.0);
    EXPECT_EQ(s._stack[1], 0.0);
    EXPECT_EQ(s._stack[999], 998.0);
    press(s, {"UNDO"});
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(s._stack[i], i) << "level " << i + 1;
}

// ---- Memory-mode transitions ----------------------------------------------

enum class Mode { Off, Store, Clear };

// Lets a failed comparison print the mode by name.
std::ostream& operator<<(std::ostream& os, Mode m) {
    return os << (m == Mode::Off ? "off" : m == Mode::Store ? "store" : "clear");
}

struct ModeCase {
    const char* name;
    Mode from;
    // Whether a digit is being typed when the label arrives; CLR depends on it.
    bool entering;
    std::string_view label;
    Mode expected;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class MemoryModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(MemoryModes, FollowTheTransitionTable) {
    const ModeCase& c = GetParam();
    CalcState s;
    press(s, {"1", "ENTER"});
    // The entry has to be typed before the modes are set, because a digit ends either mode.
    if (c.entering) press(s, {"2"});
    s._storeMode = c.from == Mode::Store;
    s._clearMode = c.from == Mode::Clear;
    _onButton(s, c.label);
    const Mode got = s._storeMode ? Mode::Store : s._clearMode ? Mode::Clear : Mode::Off;
    // Needed beside the next check: the line above reports Store when both flags are set and would
    // hide a leftover clear flag.
    EXPECT_FALSE(s._storeMode && s._clearMode);
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MemoryModes,
    ::testing::Values(
        ModeCase{"sto_from_off_arms_store", Mode::Off, false, kStore, Mode::Store},
        ModeCase{"sto_from_store_ends_it", Mode::Store, false, kStore, Mode::Off},
        ModeCase{"sto_from_clear_switches", Mode::Clear, false, kStore, Mode::Store},
        ModeCase{"memory_key_from_off", Mode::Off, false, "M4", Mode::Off},
        ModeCase{"memory_key_ends_store", Mode::Store, false, "M4", Mode::Off},
        ModeCase{"memory_key_ends_clear", Mode::Clear, false, "M4", Mode::Off},
        ModeCase{"undo_keeps_off", Mode::Off, false, kUndo, Mode::Off},
        ModeCase{"undo_keeps_store", Mode::Store, false, kUndo, Mode::Store},
        ModeCase{"undo_keeps_clear", Mode::Clear, false, kUndo, Mode::Clear},
        ModeCase{"undo_with_entry_keeps_store", Mode::Store, true, kUndo, Mode::Store},
        ModeCase{"clr_from_off_arms_clear", Mode::Off, false, kClear, Mode::Clear},
        ModeCase{"clr_from_store_arms_clear", Mode::Store, false, kClear, Mode::Clear},
        ModeCase{"clr_from_clear_stays", Mode::Clear, false, kClear, Mode::Clear},
        ModeCase{"clr_with_entry_ends_store", Mode::Store, true, kClear, Mode::Off},
        ModeCase{"clr_with_entry_ends_clear", Mode::Clear, true, kClear, Mode::Off},
        ModeCase{"digit_ends_store", Mode::Store, false, "3", Mode::Off},
        ModeCase{"enter_ends_clear", Mode::Clear, false, kEnter, Mode::Off},
        ModeCase{"ac_ends_store", Mode::Store, false, kAllClear, Mode::Off},
        ModeCase{"swap_doing_nothing_ends_clear", Mode::Clear, false, kSwap, Mode::Off},
        ModeCase{"backspace_with_no_entry_ends_store", Mode::Store, false, kBackspace, Mode::Off},
        ModeCase{"unknown_label_ends_store", Mode::Store, false, "M0", Mode::Off},
        ModeCase{"empty_label_ends_clear", Mode::Clear, false, "", Mode::Off},
        ModeCase{"function_ends_store", Mode::Store, false, kSquareRoot, Mode::Off},
        ModeCase{"function_while_typing_ends_clear", Mode::Clear, true, kPercent, Mode::Off},
        ModeCase{"function_short_of_operands_ends_store", Mode::Store, false, kPower, Mode::Off},
        ModeCase{"pi_ends_clear", Mode::Clear, false, kPiKey, Mode::Off}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Invariants under random key sequences ---------------------------------

bool isEntryKey(std::string_view label, bool entering) {
    // Keys that may edit the typed entry but must leave stack and history alone. The sign key
    // belongs here only during an entry; otherwise it negates level 1 and records a snapshot.
    // Callers must therefore pass the entry state from before the press.
    return (label.size() == 1 && label[0] >= '0' && label[0] <= '9') || label == kPoint ||
           label == kExp || label == kBackspace || (label == kChangeSign && entering);
}

void checkInvariants(const CalcState& s) {
    // A digit must come before any point: "0." and "-12.5" match, ".5" and a lone "-" do not.
    // Being static, both patterns are compiled once and not on each of the many calls.
    static const std::regex mantissa(R"(-?[0-9]+(\.[0-9]*)?)");
    // Up to three digits, and possibly none: an exponent just begun is empty, and after a sign
    // change it is "-".
    static const std::regex exponent(R"(-?[0-9]{0,3})");
    if (!s._entering) {
        EXPECT_TRUE(s._input.empty() && s._mantissa.empty() && s._exponent.empty());
        EXPECT_FALSE(s._expMode);
    } else if (!s._expMode) {
        EXPECT_TRUE(std::regex_match(s._input, mantissa)) << s._input;
    } else {
        EXPECT_TRUE(std::regex_match(s._exponent, exponent)) << s._exponent;
        EXPECT_TRUE(std::regex_match(s._mantissa, mantissa)) << s._mantissa;
        // The shown text must follow from its two parts. Mantissa "2" with no exponent digits
        // reads "2e0", and with exponent "-" it reads "2e-".
        EXPECT_EQ(s._input, s._mantissa + "e" + (s._exponent.empty() ? "0" : s._exponent));
    }
    EXPECT_FALSE(s._storeMode && s._clearMode);
    // Asserted before the loop, which steps through the registers with an iterator that has no end
    // check. A failure leaves only this helper, not the calling test.
    ASSERT_EQ(s._memory.size(), 6u);
    auto it = s._memory.begin();
    for (std::string_view key : kMemoryLabels) EXPECT_EQ((it++)->first, key);
}

TEST(Invariants, HoldUnderRandomLabels) {
    std::vector<std::string_view> labels(kAllLabels.begin(), kAllLabels.end());
    // Labels that name no key: empty text, the ASCII hyphen in place of the minus sign, and a
    // register that does not exist.
    labels.insert(labels.end(), {"", "-", "M7"});
    // The fixed seed makes a failure repeatable with the same standard library; the distribution
    // below may pick differently in another one.
    std::mt19937 rng(20240607);
    std::uniform_int_distribution<std::size_t> pick(0, labels.size() - 1);
    const std::int64_t limits[] = {0, 1, 2, 5, 10, 20};
    CalcState s;
    // Stops at the first failing step, since later steps would only report the same broken state
    // again.
    for (int step = 0; step < 20000 && !::testing::Test::HasFailure(); ++step) {
        // The history is not cleared when the limit changes, so it can start out longer than the
        // new limit.
        if (step % 500 == 0) s._undoLimit = limits[rng() % 6];
        // Keeps levels 1 to 3 and stops the stack from growing without bound. It has to come
        // before the copy below, or the cut would look like an effect of the key.
        if (s._stack.size() > 50 && rng() % 4 == 0) s._stack.resize(3);
        const std::string_view label = labels[pick(rng)];
        const CalcState before = s;
        _onButton(s, label);
        // Adds the step and label to failures in the rest of this pass, including those raised
        // inside checkInvariants.
        SCOPED_TRACE(::testing::Message() << "step " << step << " label '" << label << "'");
        checkInvariants(s);
        const auto grown = static_cast<std::int64_t>(s._undoHistory.size());
        const auto had = static_cast<std::int64_t>(before._undoHistory.size());
        // With limit 0 the history may not grow. Otherwise it may grow up to the limit, or stay at
        // a greater length it already had: 10 snapshots under a limit lowered to 2 become 11 and
        // drop back to 10.
        EXPECT_LE(grown, s._undoLimit == 0 ? had : std::max(had, s._undoLimit));
        if (isEntryKey(label, before._entering)) {
            EXPECT_EQ(bits(s._stack), bits(before._stack));
            EXPECT_EQ(historyBits(s), historyBits(before));
        }
        if (label == kUndo) {
            EXPECT_EQ(s._storeMode, before._storeMode);
            EXPECT_EQ(s._clearMode, before._clearMode);
        }
        // A recall during typing puts the value on the stack beneath the entry, and typing goes
        // on. "M7" passes this test too and must leave the entry alone just the same.
        if (label.size() == 2 && label[0] == 'M') {  // memory keys never touch the entry
            EXPECT_EQ(s._entering, before._entering);
            EXPECT_EQ(s._input, before._input);
        }
    }
}

}  // namespace
}  // namespace tavlo

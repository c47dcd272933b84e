// Redo through the Calculator facade: what "UNDO" replaced comes back, the
// actions that forget it and those that keep it, redo while typing and with
// the undo limit 0, and redo as the exact inverse of "UNDO" over random key
// sequences (the whole state record compared, not only the stack).
#include "core/calculator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "state_text.h"

namespace tavlo {
namespace {

// Runs space-separated steps: a key label; "REDO" (calc.redo()); "LIMIT<n>"
// (the undo limit set to n); "PASTE:<text>" (a paste of the text).
void run(Calculator& calc, const std::string& steps) {
    std::istringstream in(steps);
    for (std::string step; in >> step;) {
        if (step == "REDO") {
            calc.redo();
        } else if (step.starts_with("LIMIT")) {
            ScreenSettings settings = calc.settings();
            settings._undoLimit = std::stoll(step.substr(5));
            calc.setSettings(settings);
        } else if (step.starts_with("PASTE:")) {
            calc.paste(step.substr(6));
        } else {
            calc.press(step);
        }
    }
}

// The stack as "8" or "3,5" (level 1 first), the typed text after "|" when
// a number is typed, and "sto" while store mode is on.
std::string show(const CalcState& s) {
    std::ostringstream out;
    for (std::size_t i = 0; i < s._stack.size(); ++i) out << (i ? "," : "") << s._stack[i];
    if (s._entering) out << " | " << s._input;
    if (s._storeMode) out << " sto";
    return out.str();
}

struct RedoCase {
    const char* name;
    std::string steps;
    std::string shown;    // show() afterwards
    std::size_t history;  // snapshots afterwards
    bool canRedo;         // afterwards
};

void PrintTo(const RedoCase& c, std::ostream* os) {
    *os << c.name;
}

class Redo : public ::testing::TestWithParam<RedoCase> {};

TEST_P(Redo, Sequences) {
    Calculator calc;
    run(calc, GetParam().steps);
    EXPECT_EQ(show(calc.state()), GetParam().shown);
    EXPECT_EQ(calc.state()._undoHistory.size(), GetParam().history);
    EXPECT_EQ(calc.canRedo(), GetParam().canRedo);
}

// "5 ENTER 3 +" leaves stack [8] and the snapshots [] and [5]; "UNDO" then
// restores [5] and keeps [8] for redo.
const std::string kAdded = "5 ENTER 3 + ";
const std::string kUndone = kAdded + "UNDO ";

INSTANTIATE_TEST_SUITE_P(
    Table, Redo,
    ::testing::Values(
        RedoCase{"undo_keeps_the_replaced_stack", kUndone, "5", 1, true},
        RedoCase{"redo_restores_it_and_its_snapshot", kUndone + "REDO", "8", 2, false},
        RedoCase{"undo_after_redo_steps_back_again", kUndone + "REDO UNDO", "5", 1, true},
        RedoCase{"undo_redo_undo_redo", kUndone + "REDO UNDO REDO", "8", 2, false},
        RedoCase{"two_undos_redo_newest_first",
                 "1 ENTER 2 ENTER 3 ENTER UNDO UNDO REDO", "2,1", 2, true},
        RedoCase{"two_undos_two_redos", "1 ENTER 2 ENTER 3 ENTER UNDO UNDO REDO REDO", "3,2,1", 3,
                 false},
        RedoCase{"nothing_to_redo_changes_nothing", kAdded + "REDO", "8", 2, false},
        RedoCase{"redo_past_the_last_changes_nothing", kUndone + "REDO REDO", "8", 2, false},
        // Actions that record a snapshot or change the stack forget it.
        RedoCase{"push_forgets", kUndone + "7 ENTER REDO", "7,5", 2, false},
        RedoCase{"enter_duplicating_forgets", kUndone + "ENTER REDO", "5,5", 2, false},
        RedoCase{"operator_on_one_value_records_and_forgets", kUndone + "+ REDO", "5", 2, false},
        RedoCase{"memory_recall_forgets", kAdded + "STO M1 UNDO M1 REDO", "8,5", 2, false},
        RedoCase{"paste_ending_an_entry_forgets", kUndone + "7 PASTE:2 REDO", "7,5 | 2", 2, false},
        RedoCase{"all_clear_forgets_even_on_an_empty_stack", "5 ENTER UNDO AC REDO", "", 0, false},
        // At the limit a recording drops the oldest snapshot and keeps the
        // length, and "+" on one value leaves the stack as it was.
        RedoCase{"recording_at_the_limit_forgets",
                 "5 ENTER + + 6 ENTER UNDO LIMIT2 + REDO", "5", 3, false},
        // With no snapshot recorded, "+/-" on 0 still changes the stack (to -0).
        RedoCase{"sign_of_zero_counts_as_a_change",
                 "0 ENTER 1 ENTER UNDO LIMIT0 +/- REDO", "-0", 1, false},
        // With no snapshot recorded, a "ROLL" that moves only values between
        // level 2 and the deepest still changes the stack.
        RedoCase{"roll_turning_only_middle_values_forgets",
                 "1 ENTER ENTER 2 ENTER 1 ENTER ENTER 0 + UNDO LIMIT0 ROLL REDO", "1,1,1,2,1", 5,
                 false},
        RedoCase{"roll_of_equal_values_keeps_it",
                 "1 ENTER ENTER ENTER 0 + UNDO LIMIT0 ROLL REDO", "1,1,1", 4, false},
        // What leaves the stack and history alone keeps it.
        RedoCase{"typing_keeps_it_but_redo_waits", kUndone + "7 REDO", "5 | 7", 1, false},
        RedoCase{"clr_ends_the_entry_then_redo_acts", kUndone + "7 CLR REDO", "8", 2, false},
        RedoCase{"undo_cancelling_an_entry_keeps_it", kUndone + "7 UNDO REDO", "8", 2, false},
        RedoCase{"paste_while_idle_keeps_it", kUndone + "PASTE:2 CLR REDO", "8", 2, false},
        RedoCase{"rejected_paste_keeps_it", kUndone + "PASTE:3,14 REDO", "8", 2, false},
        RedoCase{"storing_keeps_it_and_redo_keeps_store_mode", kUndone + "STO M1 STO REDO",
                 "8 sto", 2, false},
        // Undo limit 0: "UNDO" restores nothing, so there is nothing to redo;
        // snapshots recorded before the limit became 0 still undo and redo.
        RedoCase{"limit_0_nothing_to_redo", "LIMIT0 " + kUndone + "REDO", "8", 0, false},
        RedoCase{"limit_0_set_after_undo_redo_acts", kUndone + "LIMIT0 REDO", "8", 2, false},
        RedoCase{"limit_0_set_after_undo_redo_then_undo", kUndone + "LIMIT0 REDO UNDO", "5", 1,
                 true},
        // The functions undo and redo as "+" does.
        RedoCase{"function_undo_restores_its_operand", "9 ENTER \u221Ax UNDO", "9", 1, true},
        RedoCase{"function_redo_gives_its_result", "9 ENTER \u221Ax UNDO REDO", "3", 2, false},
        RedoCase{"function_with_entry_undoes_the_entry_too", "9 \u221Ax UNDO", "", 0, true},
        RedoCase{"power_undo_redo", "2 ENTER 1 0 y\u02E3 UNDO REDO", "1024", 2, false},
        RedoCase{"percent_undo_keeps_y", "2 0 0 ENTER 1 5 % UNDO", "200", 1, true},
        RedoCase{"percent_redo", "2 0 0 ENTER 1 5 % UNDO REDO", "30,200", 2, false},
        RedoCase{"pi_undo_redo", "\u03C0 UNDO REDO", "3.14159", 1, false},
        RedoCase{"function_short_of_operands_records_and_forgets", kUndone + "y\u02E3 REDO", "5", 2,
                 false},
        RedoCase{"function_leaving_the_value_alike_forgets", "8 ENTER 1 + UNDO |x| REDO", "8", 2,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// Over random key sequences, a redo right after an "UNDO" that restored a
// snapshot gives back the whole record as it was before that "UNDO", a
// further "UNDO" the record as that "UNDO" left it, and a further redo the
// record before it again (from where the sequence goes on).
TEST(Redo, IsTheExactInverseOfUndo) {
    const std::vector<std::string> keys{"1", "2", "0", ".", "EXP", "+/-", "ENTER", "ENTER",
                                        "+",   "\u2212", "\u00D7", "\u00F7", "DROP", "SWAP",
                                        "ROLL", "CLR", "UNDO", "UNDO", "STO", "M1", "M2",
                                        "\u221Ax", "y\u02E3", "%", "\u03C0"};
    std::mt19937 random(25);
    int checked = 0;
    for (int round = 0; round < 400; ++round) {
        Calculator calc;
        ScreenSettings settings = calc.settings();
        settings._undoLimit = std::int64_t(round % 4) * 2 + 1;
        calc.setSettings(settings);
        for (int k = 0; k < 30; ++k) {
            calc.press(keys[random() % keys.size()]);
            const std::string before = testing::stateLine(calc.state());
            const std::size_t snapshots = calc.state()._undoHistory.size();
            calc.press(kUndo);
            if (calc.state()._undoHistory.size() == snapshots) continue;  // nothing restored
            const std::string undone = testing::stateLine(calc.state());
            ASSERT_TRUE(calc.redo());
            ASSERT_EQ(testing::stateLine(calc.state()), before);
            calc.press(kUndo);
            ASSERT_EQ(testing::stateLine(calc.state()), undone);
            ASSERT_TRUE(calc.redo());
            ASSERT_EQ(testing::stateLine(calc.state()), before);
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace tavlo

// The facade a user interface drives: the four display lines for every kind
// of state, settings that change the lines but nothing else, and a paste in
// memory-clear mode seen through the lines and the memory keys' flags.
#include "core/calculator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/paste.h"

namespace tavlo {
namespace {

// A line as a short text: "4:" / "1*:5" (highlighted) / ">7" (input line).
std::string show(const StackRowContent& line) {
    if (line.isInput) return ">" + line.text;
    return std::to_string(line.level) + (line.highlighted ? "*:" : ":") + line.text;
}

std::vector<std::string> show(const StackRows& lines) {
    std::vector<std::string> out;
    for (const StackRowContent& line : lines) out.push_back(show(line));
    return out;
}

struct LinesCase {
    const char* name;
    std::vector<const char*> keys;
    std::vector<std::string> lines;  // top to bottom
};

void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << c.name;
}

class Lines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(Lines, LayOutLevelsAndTheInputLine) {
    Calculator calc;
    for (const char* key : GetParam().keys) calc.press(key);
    EXPECT_EQ(show(calc.rows()), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Lines,
    ::testing::Values(
        LinesCase{"empty_idle", {}, {"4:", "3:", "2:", "1*:"}},
        LinesCase{"one_value_on_the_bottom_line", {"5", "ENTER"}, {"4:", "3:", "2:", "1*:5"}},
        LinesCase{
            "six_values_show_levels_4_to_1",
            {"1", "ENTER", "2", "ENTER", "3", "ENTER", "4", "ENTER", "5", "ENTER", "6", "ENTER"},
            {"4:3", "3:4", "2:5", "1*:6"}},
        LinesCase{"typing_moves_levels_up_without_highlight",
                  {"2", "ENTER", "5", "ENTER", "7"},
                  {"3:", "2:2", "1:5", ">7"}},
        LinesCase{"typing_on_empty_stack", {"."}, {"3:", "2:", "1:", ">0."}},
        LinesCase{"exponent_shown_as_typed", {"2", "EXP", "+/-"}, {"3:", "2:", "1:", ">2e-"}},
        LinesCase{"nan_shows_error", {"1", "ENTER", "0", "\u00F7"}, {"4:", "3:", "2:", "1*:Error"}},
        LinesCase{"entry_ended_by_backspace_restores_levels",
                  {"4", "ENTER", "9", "\u232B"},
                  {"4:", "3:", "2:", "1*:4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The decimals and separator settings reach the level lines, never the
// typed text; setting them changes no calculator value.
TEST(Lines, FollowTheDisplaySettings) {
    Calculator calc;
    for (const char* key :
         {"1", "2", "3", "4", "5", ".", "6", "7", "8", "ENTER", "1", "2", "3", "4", "5"}) {
        calc.press(key);
    }
    ScreenSettings settings = calc.settings();
    settings._decimalPlaces = 2;
    settings._thousandsSep = true;
    calc.setSettings(settings);
    EXPECT_EQ(show(calc.rows()), (std::vector<std::string>{"3:", "2:", "1:12,345.68", ">12345"}));
    EXPECT_EQ(calc.state()._stack, Stack{12345.678});
    EXPECT_EQ(calc.state()._input, "12345");
    EXPECT_EQ(calc.settings(), settings);
}

// A paste is one action on the facade too: rejected text leaves the lines.
TEST(Calculator, PasteEndsTheEntryThenTypes) {
    Calculator calc;
    calc.press("7");
    EXPECT_TRUE(calc.paste("3"));
    EXPECT_EQ(show(calc.rows()), (std::vector<std::string>{"3:", "2:", "1:7", ">3"}));
    const StackRows before = calc.rows();
    EXPECT_FALSE(calc.paste("3,14"));
    EXPECT_EQ(calc.rows(), before);
}

// ---- A paste in memory-clear mode ------------------------------------------

// A pasted text and what the user then sees: the lines right after the paste
// and after pressing "M1", which holds 5. An accepted paste types keys, and
// like any typed key it ends memory-clear mode, so "M1" recalls; a rejected
// one changes nothing, so "M1" is still the one the next memory key empties.
struct ClearModePasteCase {
    const char* name;
    std::string text;
    std::vector<std::string> afterPaste;  // top to bottom
    std::vector<std::string> afterM1;
    bool m1HoldsValue;  // after "M1"
};

void PrintTo(const ClearModePasteCase& c, std::ostream* os) {
    *os << c.name;
}

class PasteInClearMode : public ::testing::TestWithParam<ClearModePasteCase> {};

TEST_P(PasteInClearMode, EndsTheModeOnlyWhenAccepted) {
    const ClearModePasteCase& c = GetParam();
    Calculator calc;
    for (const char* key : {"5", "ENTER", "STO", "M1", "DROP", "CLR"}) calc.press(key);
    ASSERT_TRUE(calc.flags(keyNamed("M1")).clearTarget) << "CLR with no entry marks M1 for emptying";
    const bool accepted = c.afterPaste.back().starts_with(">");

    EXPECT_EQ(calc.paste(c.text), accepted);
    EXPECT_EQ(show(calc.rows()), c.afterPaste);
    EXPECT_EQ(calc.flags(keyNamed("M1")).clearTarget, !accepted);
    EXPECT_FALSE(calc.flags(keyNamed("M1")).storeTarget);

    calc.press("M1");
    EXPECT_EQ(show(calc.rows()), c.afterM1);
    EXPECT_EQ(calc.flags(keyNamed("M1")).holdsValue, c.m1HoldsValue);
    EXPECT_FALSE(calc.flags(keyNamed("M1")).clearTarget);
}

const std::vector<std::string> kEmptyIdle{"4:", "3:", "2:", "1*:"};

INSTANTIATE_TEST_SUITE_P(
    Table, PasteInClearMode,
    ::testing::Values(
        ClearModePasteCase{"digits_end_the_mode_and_m1_recalls",
                           "3",
                           {"3:", "2:", "1:", ">3"},
                           {"3:", "2:", "1:5", ">3"},
                           true},
        ClearModePasteCase{"leading_point_ends_the_mode",
                           ".5",
                           {"3:", "2:", "1:", ">0.5"},
                           {"3:", "2:", "1:5", ">0.5"},
                           true},
        ClearModePasteCase{"signs_and_exponent_end_the_mode",
                           "-2.5e-3",
                           {"3:", "2:", "1:", ">-2.5e-3"},
                           {"3:", "2:", "1:5", ">-2.5e-3"},
                           true},
        ClearModePasteCase{"grouped_and_padded_ends_the_mode",
                           "\u00A01,234\n",
                           {"3:", "2:", "1:", ">1234"},
                           {"3:", "2:", "1:5", ">1234"},
                           true},
        ClearModePasteCase{"rejected_decimal_comma_keeps_the_mode",
                           "3,14",
                           kEmptyIdle,
                           kEmptyIdle,
                           false},
        ClearModePasteCase{"rejected_empty_text_keeps_the_mode", "", kEmptyIdle, kEmptyIdle, false},
        ClearModePasteCase{"rejected_overlong_text_keeps_the_mode",
                           std::string(kMaxPasteLength + 1, '9'),
                           kEmptyIdle,
                           kEmptyIdle,
                           false}),
    [](const auto& info) { return std::string(info.param.name); });

// What the latest press said of the memory modes and registers, for a
// screen reader: the keys pressed, then the words after the last of them.
struct MemoryNewsCase {
    const char* name;
    std::vector<std::string> keys;
    std::string news;
};

void PrintTo(const MemoryNewsCase& c, std::ostream* os) {
    *os << c.name;
}

class MemoryNewsAfter : public ::testing::TestWithParam<MemoryNewsCase> {};

TEST_P(MemoryNewsAfter, TheLastPress) {
    const MemoryNewsCase& c = GetParam();
    Calculator calc;
    calc.setSettings({._decimalPlaces = 2, ._thousandsSep = true});
    for (const std::string& key : c.keys) calc.press(key);
    EXPECT_EQ(calc.memoryNews(), c.news);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MemoryNewsAfter,
    ::testing::Values(
        MemoryNewsCase{"store_on", {"5", "ENTER", "STO"}, "store: choose a register"},
        MemoryNewsCase{"store_again_off", {"5", "ENTER", "STO", "STO"}, "store off"},
        MemoryNewsCase{"stored_as_the_display_writes_it",
                       {"1", "2", "3", "4", ".", "5", "ENTER", "STO", "M3"},
                       "M3 = 1,234.50"},
        MemoryNewsCase{"stored_while_typing_is_level_1_not_the_entry",
                       {"4", "ENTER", "7", "STO", "M1"},
                       "M1 = 4.00"},
        MemoryNewsCase{"store_with_empty_stack_stores_nothing", {"STO", "M2"}, "store off"},
        MemoryNewsCase{"store_with_empty_stack_keeps_what_it_held",
                       {"5", "ENTER", "STO", "M1", "DROP", "STO", "M1"},
                       "store off"},
        MemoryNewsCase{"clear_on", {"5", "ENTER", "STO", "M2", "CLR"}, "clear: choose a register"},
        MemoryNewsCase{"cleared", {"5", "ENTER", "STO", "M2", "CLR", "M2"}, "M2 cleared"},
        MemoryNewsCase{"store_from_clear_mode", {"CLR", "STO"}, "store: choose a register"},
        MemoryNewsCase{"clear_from_store_mode", {"STO", "CLR"}, "clear: choose a register"},
        MemoryNewsCase{"recall_says_nothing_here", {"5", "ENTER", "STO", "M2", "M2"}, ""},
        MemoryNewsCase{"a_digit_ending_store_mode_says_nothing_here", {"STO", "7"}, ""},
        MemoryNewsCase{"clr_cancelling_an_entry_says_nothing_here", {"7", "CLR"}, ""},
        MemoryNewsCase{"undo_keeps_the_mode_and_says_nothing", {"5", "ENTER", "STO", "UNDO"}, ""},
        MemoryNewsCase{"other_commands_say_nothing", {"2", "ENTER", "3", "+"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryNewsAfter, PasteAndRedoSayNothing) {
    Calculator calc;
    calc.press("5");
    calc.press("ENTER");
    calc.press("STO");
    ASSERT_EQ(calc.memoryNews(), "store: choose a register");
    ASSERT_TRUE(calc.paste("7"));
    EXPECT_EQ(calc.memoryNews(), "");
    calc.press("STO");
    calc.press("ENTER");
    calc.press("UNDO");
    ASSERT_TRUE(calc.redo());
    EXPECT_EQ(calc.memoryNews(), "");
}

}  // namespace
}  // namespace tavlo

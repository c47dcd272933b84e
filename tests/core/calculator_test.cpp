// The facade a user interface drives: the four display lines for every kind
// of state, and settings that change the lines but nothing else.
#include "core/calculator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace tavlo

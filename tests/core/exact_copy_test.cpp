// The exact copy of level 1: the same text whatever the decimals and
// separator settings, the typed text while a number is typed, the words as
// shown; and, over many values, a text that pastes back as the very same
// double and carries exactly the digits of the standard library's shortest
// round-trip conversion.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/calculator.h"
#include "core/format.h"
#include "core/keys.h"
#include "sample_values.h"
#include "state_text.h"

namespace tavlo {
namespace {

// Runs space-separated steps: a key label, or "PASTE:<text>".
void run(Calculator& calc, const std::string& steps) {
    std::istringstream in(steps);
    for (std::string step; in >> step;) {
        if (step.starts_with("PASTE:")) {
            calc.paste(step.substr(6));
        } else {
            calc.press(step);
        }
    }
}

struct ExactCase {
    const char* name;
    std::string steps;
    std::int64_t decimals;
    bool separators;
    std::string shown;   // level 1 or the input line, as displayed
    std::string copied;  // the exact copy
};

void PrintTo(const ExactCase& c, std::ostream* os) {
    *os << c.name;
}

class ExactCopy : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactCopy, CopiesTheValueNotTheDisplay) {
    const ExactCase& c = GetParam();
    Calculator calc;
    ScreenSettings settings = calc.settings();
    settings._decimalPlaces = c.decimals;
    settings._thousandsSep = c.separators;
    calc.setSettings(settings);
    run(calc, c.steps);
    EXPECT_EQ(calc.rows()[3].text, c.shown);
    EXPECT_EQ(calc.exactLevel1Text(), c.copied);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExactCopy,
    ::testing::Values(
        ExactCase{"pi_with_2_decimals", "PASTE:3.141592653589793 ENTER", 2, false, "3.14",
                  "3.141592653589793"},
        ExactCase{"pi_with_0_decimals", "PASTE:3.141592653589793 ENTER", 0, true, "3",
                  "3.141592653589793"},
        ExactCase{"separators_left_out", "PASTE:1234.5 ENTER", -1, true, "1,234.5", "1234.5"},
        ExactCase{"separators_and_decimals_left_out", "PASTE:1234567.891 ENTER", 8, true,
                  "1,234,567.89100000", "1234567.891"},
        ExactCase{"sum_with_its_rounding_error", "0 . 1 ENTER 0 . 2 +", 4, false, "0.3000",
                  "0.30000000000000004"},
        ExactCase{"third_with_auto", "1 ENTER 3 \u00F7", -1, false, "0.3333333333333333",
                  "0.3333333333333333"},
        ExactCase{"integer_without_point_zero", "PASTE:1e15 ENTER", -1, true,
                  "1,000,000,000,000,000.0", "1000000000000000"},
        ExactCase{"from_1e21_in_exponent_form", "PASTE:1234567890123456789012 ENTER", 2, false,
                  "1.2345678901234568e+21", "1.2345678901234568e+21"},
        ExactCase{"twenty_digit_integer", "PASTE:12345678901234567890 ENTER", -1, true,
                  "12,345,678,901,234,567,000.0", "12345678901234567000"},
        ExactCase{"small_value_in_exponent_form", "PASTE:1.5e-7 ENTER", 2, false, "0.00",
                  "1.5e-7"},
        ExactCase{"smallest_subnormal", "PASTE:5e-324 ENTER", 20, false,
                  "0.00000000000000000000", "5e-324"},
        ExactCase{"largest_double", "PASTE:1.7976931348623157e308 ENTER", -1, true,
                  "1.7976931348623157e+308", "1.7976931348623157e+308"},
        ExactCase{"negative_value", "PASTE:-2.5 ENTER", 0, false, "-3", "-2.5"},
        ExactCase{"negative_zero_keeps_its_sign", "0 +/- ENTER", 2, false, "0.00", "-0"},
        ExactCase{"error_as_shown", "1 ENTER 0 \u00F7", 2, true, "Error", "Error"},
        ExactCase{"infinity_as_shown", "PASTE:1e999 ENTER", 2, true, "Infinity", "Infinity"},
        ExactCase{"minus_infinity_as_shown", "PASTE:-1e999 ENTER", -1, false, "-Infinity",
                  "-Infinity"},
        ExactCase{"empty_stack_copies_nothing", "", 2, false, "", ""},
        // While a number is typed: the typed text, exactly.
        ExactCase{"typed_text", "4 ENTER 1 2 . 5 0", 2, true, "12.50", "12.50"},
        ExactCase{"typed_exponent", "2 . 5 EXP +/- 3", -1, false, "2.5e-3", "2.5e-3"},
        ExactCase{"typed_exponent_without_digits", "2 EXP +/-", -1, false, "2e-", "2e-"}),
    [](const auto& info) { return std::string(info.param.name); });

// The significant digits of a number text: no sign, point, exponent, or
// leading and trailing zeros. Example: "-0.00120e+5" -> "12".
std::string significantDigits(const std::string& text) {
    std::string digits;
    for (char c : text.substr(0, text.find_first_of("eE"))) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

// Why the exact copy of `value` is not a shortest text that pastes back as
// `value` bit for bit, or "".
std::string exactCopyFault(double value) {
    const std::string text = exactText(value);
    char shortest[64];
    const auto end =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
    const std::string reference(shortest, end);
    if (significantDigits(text) != significantDigits(reference)) {
        return "\"" + text + "\" has other digits than \"" + reference + "\"";
    }
    Calculator calc;
    if (!calc.paste(text)) return "\"" + text + "\" not accepted by paste";
    calc.press(kEnter);
    const double back = calc.state()._stack.front();
    if (std::bit_cast<std::uint64_t>(back) != std::bit_cast<std::uint64_t>(value)) {
        return "\"" + text + "\" came back as " + testing::hexBits(back);
    }
    return "";
}

TEST(ExactCopy, EveryFiniteValuePastesBackBitForBit) {
    const std::vector<double> values = testing::sampleValues();
    ASSERT_GT(values.size(), 30000u);
    EXPECT_EQ(testing::faultsOver(values, exactCopyFault), "");
}

// The calculator's own copy of level 1 is that text: a value pushed by
// pasting the exact copy of another value copies the same text again.
TEST(ExactCopy, Level1CopyIsTheExactText) {
    int checked = 0;
    for (double value : testing::sampleValues()) {
        if (++checked % 7 != 0) continue;  // a sample is enough here
        Calculator calc;
        ASSERT_TRUE(calc.paste(exactText(value)));
        calc.press(kEnter);
        ASSERT_EQ(calc.exactLevel1Text(), exactText(value)) << testing::hexBits(value);
    }
}

}  // namespace
}  // namespace tavlo

// Number entry texts and the conversion of the typed text at push.
#include "core/entry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tavlo {
namespace {

struct ParseCase {
    const char* name;
    const char* text;
    double expected;
};

class ParseEntry : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseEntry, GivesExactDouble) {
    const ParseCase& c = GetParam();
    const double got = parseEntry(c.text);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(c.expected))
        << c.text << " gave " << got;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseEntry,
    ::testing::Values(
        ParseCase{"plain", "12.5", 12.5}, ParseCase{"trailing_point", "1.", 1.0},
        ParseCase{"negative_zero", "-0", -0.0}, ParseCase{"leading_zero_after_sign", "-07", -7.0},
        ParseCase{"point_then_exponent", "-2.e0", -2.0},
        ParseCase{"exponent_leading_zeros", "7e001", 70.0}, ParseCase{"overflow", "1e999", kInf},
        ParseCase{"negative_overflow", "-1e999", -kInf}, ParseCase{"underflow", "1e-999", 0.0},
        ParseCase{"negative_underflow_keeps_sign", "-1e-999", -0.0},
        ParseCase{"zero_with_huge_exponent", "0e999", 0.0},
        ParseCase{"long_zeros_then_digit_underflows", "0.0000001e-999", 0.0},
        ParseCase{"small_mantissa_big_exponent", "0.001e310", 1e307},
        ParseCase{"exponent_minus_alone", "5e-", 0.0}, ParseCase{"empty", "", 0.0},
        ParseCase{"minus_alone", "-", 0.0}, ParseCase{"plus_sign", "+5", 0.0},
        ParseCase{"letters", "Error", 0.0}, ParseCase{"infinity_word", "inf", 0.0},
        ParseCase{"leading_point", ".5", 0.0}, ParseCase{"upper_case_exponent", "1E5", 0.0},
        ParseCase{"trailing_space", "1 ", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlo

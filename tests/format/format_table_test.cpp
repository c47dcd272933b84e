// The worked results and edge cases of the display formatting, each row with
// the text for the separator off and on.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/format.h"

namespace {

// Stands for automatic formatting. Any negative count means the same, which the rows with -7 and
// the lowest int64 check.
constexpr std::int64_t kAuto = -1;
// Formatted as a word whatever the number of decimals, so the rows try it with several counts and
// with both signs.
constexpr double kInf = std::numeric_limits<double>::infinity();
// Also used negated in a row, since the sign bit of a NaN must not show up in the text.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One input with both expected texts. The two differ only when the integer part has four or more
// digits; a row with fewer digits, an exponent, "Infinity" or "Error" repeats the same text to
// show that the separator leaves it alone.
struct Row {
    // Shown in the failure trace; keep it unique so that a failing row can be found.
    const char* name;
    double value;
    // As wide as the formatter's parameter, so rows can pass the extremes of int64: the largest
    // value acts as 20 decimals, the lowest as automatic.
    std::int64_t decimals;
    const char* separatorOff;
    const char* separatorOn;
};

// Computed inputs, formed as the calculator forms them.
double sum(double a, double b) {
    // The addition is done on doubles, so 0.1 and 0.2 give 0.30000000000000004 and not the double
    // nearest to 0.3. The automatic text shows that difference, two decimals hide it.
    return a + b;
}
double quotient(double a, double b) {
    // The double parameters matter: the row passes the integers 2 and 3, which are converted
    // before dividing, so the result is 0.666... and not 0.
    return a / b;
}

// Values written as integers, such as 1000, are allowed in these braces because they are constants
// that a double holds exactly. Rounding works on the stored double, not on the literal: 1.005 lies
// just below the tie and gives "1.00", while 999.995 lies just above it, gives "1000.00" and
// thereby gains a group. New rows need both texts, also where they are equal.
const Row kRows[] = {
    // Worked results.
    {"grouping_integer_digits_auto", 1234567.891, kAuto, "1234567.891", "1,234,567.891"},
    {"two_decimals_round_down", 1234567.891, 2, "1234567.89", "1,234,567.89"},
    {"zero_decimals_round_up", 1234567.891, 0, "1234568", "1,234,568"},
    {"eight_decimals_pad_zeros", 1234567.891, 8, "1234567.89100000", "1,234,567.89100000"},
    {"negative_auto_groups_after_sign", -1234.5, kAuto, "-1234.5", "-1,234.5"},
    {"negative_two_decimals", -1234.5, 2, "-1234.50", "-1,234.50"},
    {"negative_tie_away_from_zero", -1234.5, 0, "-1235", "-1,235"},
    {"four_digit_integer", 1000, kAuto, "1000", "1,000"},
    {"three_digits_never_grouped", 100, kAuto, "100", "100"},
    {"largest_integer_text", 123456789012345, kAuto, "123456789012345", "123,456,789,012,345"},
    {"negative_fifteen_nines", -999999999999999, kAuto, "-999999999999999", "-999,999,999,999,999"},
    {"1e15_switches_to_shortest_with_point_zero", 1e15, kAuto, "1000000000000000.0",
     "1,000,000,000,000,000.0"},
    {"1e15_two_decimals", 1e15, 2, "1000000000000000.00", "1,000,000,000,000,000.00"},
    {"1e15_plus_half", 1e15 + 0.5, kAuto, "1000000000000000.5", "1,000,000,000,000,000.5"},
    {"1e20_plain_with_point_zero", 1e20, kAuto, "100000000000000000000.0",
     "100,000,000,000,000,000,000.0"},
    {"1e21_auto_exponent", 1e21, kAuto, "1e+21", "1e+21"},
    {"1e21_fixed_0_exponent", 1e21, 0, "1e+21", "1e+21"},
    {"1e21_fixed_2_exponent", 1e21, 2, "1e+21", "1e+21"},
    {"1e21_fixed_8_exponent", 1e21, 8, "1e+21", "1e+21"},
    {"1e21_fixed_20_exponent", 1e21, 20, "1e+21", "1e+21"},
    {"1_5e21_fixed_4_exponent_fraction_untouched", 1.5e21, 4, "1.5e+21", "1.5e+21"},
    {"largest_finite_double", std::numeric_limits<double>::max(), kAuto, "1.7976931348623157e+308",
     "1.7976931348623157e+308"},
    {"point_one_plus_point_two_auto", sum(0.1, 0.2), kAuto, "0.30000000000000004",
     "0.30000000000000004"},
    {"point_one_plus_point_two_fixed_2", sum(0.1, 0.2), 2, "0.30", "0.30"},
    {"two_thirds_fixed_4", quotient(2, 3), 4, "0.6667", "0.6667"},
    {"one_millionth_plain", 0.000001, kAuto, "0.000001", "0.000001"},
    {"below_one_millionth_exponent", 1.5e-7, kAuto, "1.5e-7", "1.5e-7"},
    {"tiny_fixed_4_zeros", 1.5e-7, 4, "0.0000", "0.0000"},
    {"zero_auto", 0.0, kAuto, "0", "0"},
    {"negative_zero_auto_no_sign", -0.0, kAuto, "0", "0"},
    {"negative_rounding_to_zero_keeps_sign", -0.001, 2, "-0.00", "-0.00"},
    {"exact_tie_away_from_zero", 2.5, 0, "3", "3"},
    {"double_below_tie_rounds_down", 1.005, 2, "1.00", "1.00"},
    {"double_above_tie_rounds_up_and_carries", 999.995, 2, "1000.00", "1,000.00"},
    {"infinity_auto", kInf, kAuto, "Infinity", "Infinity"},
    {"infinity_fixed_0", kInf, 0, "Infinity", "Infinity"},
    {"infinity_fixed_8", kInf, 8, "Infinity", "Infinity"},
    {"infinity_fixed_20", kInf, 20, "Infinity", "Infinity"},
    {"minus_infinity_auto", -kInf, kAuto, "-Infinity", "-Infinity"},
    {"minus_infinity_fixed_2", -kInf, 2, "-Infinity", "-Infinity"},
    {"minus_infinity_fixed_20", -kInf, 20, "-Infinity", "-Infinity"},
    {"nan_auto", kNaN, kAuto, "Error", "Error"},
    {"nan_fixed_0", kNaN, 0, "Error", "Error"},
    {"nan_fixed_4", kNaN, 4, "Error", "Error"},
    {"nan_fixed_20", kNaN, 20, "Error", "Error"},
    {"negative_nan", -kNaN, kAuto, "Error", "Error"},
    {"nan_decimals_above_20", kNaN, 21, "Error", "Error"},
    // Edges: the switch from integer text to the shortest text at 1e15.
    {"fifteen_nines_no_point", 999999999999999, kAuto, "999999999999999", "999,999,999,999,999"},
    {"minus_1e15_point_zero", -1e15, kAuto, "-1000000000000000.0", "-1,000,000,000,000,000.0"},
    // Edges: zeros in automatic and fixed modes.
    {"zero_fixed_2", 0.0, 2, "0.00", "0.00"},
    {"negative_zero_fixed_2_no_sign", -0.0, 2, "0.00", "0.00"},
    {"negative_zero_fixed_0_no_sign", -0.0, 0, "0", "0"},
    {"negative_rounding_to_zero_fixed_0", -0.4, 0, "-0", "-0"},
    {"negative_tie_to_minus_one", -0.5, 0, "-1", "-1"},
    // Edges: grouping touches only the digits before the point.
    {"fraction_never_grouped", 1234.56789, kAuto, "1234.56789", "1,234.56789"},
    {"long_fraction_fixed_20", 1234.5, 20, "1234.50000000000000000000",
     "1,234.50000000000000000000"},
    {"exponent_three_digits_untouched", 1e300, kAuto, "1e+300", "1e+300"},
    {"negative_exponent_three_digits_untouched", -1e-300, kAuto, "-1e-300", "-1e-300"},
    {"exponent_with_fraction_untouched", -1.2345e100, 3, "-1.2345e+100", "-1.2345e+100"},
    {"four_digits_after_sign", -1000, kAuto, "-1000", "-1,000"},
    {"six_digits_two_groups", 123456, kAuto, "123456", "123,456"},
    {"seven_digits_three_groups", -1234567, 0, "-1234567", "-1,234,567"},
    {"twenty_one_integer_digits_fixed", 999999999999999868928.0, 1, "999999999999999868928.0",
     "999,999,999,999,999,868,928.0"},
    // Decimal places beyond the offered range.
    {"decimals_21_as_20", 0.1, 21, "0.10000000000000000555", "0.10000000000000000555"},
    {"decimals_huge_as_20", 2.5, std::numeric_limits<std::int64_t>::max(), "2.50000000000000000000",
     "2.50000000000000000000"},
    {"decimals_20_exact_value", 0.1, 20, "0.10000000000000000555", "0.10000000000000000555"},
    {"any_negative_decimals_automatic", 1234.5, -7, "1234.5", "1,234.5"},
    {"lowest_decimals_automatic", 1234.5, std::numeric_limits<std::int64_t>::min(), "1234.5",
     "1,234.5"},
};

// Formats each row twice, without and with the separator, so that one table covers both settings
// and a grouping error shows up beside the ungrouped text it came from.
TEST(FormatTable, WorkedResultsAndEdges) {
    for (const Row& row : kRows) {
        // Adds the row's name to any failure in this pass of the loop; without it a message would
        // show the two texts but not the case.
        SCOPED_TRACE(row.name);
        // EXPECT rather than ASSERT, so one wrong row does not hide the results of the rows after
        // it.
        EXPECT_EQ(tavlo::_fmt(row.decimals, false, row.value), row.separatorOff);
        EXPECT_EQ(tavlo::_fmt(row.decimals, true, row.value), row.separatorOn);
    }
}

}  // namespace

// The functions' arithmetic at ordinary values and at its edges: signed
// zeros, infinities, NaN, the largest and smallest doubles, the subnormals,
// overflow and underflow, poles, negative bases and roots, 0⁰ and 1^∞. Each
// row names what it shows; results compare bit for bit (any NaN counts as
// the one NaN, which the display shows as "Error"). The irrational results
// are the correctly rounded doubles, as tests/core/make_function_reference.py
// works them out.
#include "core/functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "state_text.h"

namespace tavlo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = 0x1p-1074;              // the smallest subnormal
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;  // 1.4142135623730951

struct EdgeCase {
    const char* name;
    double (*f)(double y, double x);
    double y;  // level 2; unused by a function of x alone
    double x;  // level 1
    double expected;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

template <double (*f)(double)>
double ofX(double, double x) {
    return f(x);
}

constexpr auto sqrtX = ofX<math::squareRoot>;
constexpr auto squareX = ofX<math::square>;
constexpr auto reciprocalX = ofX<math::reciprocal>;
constexpr auto expX = ofX<math::exponential>;
constexpr auto lnX = ofX<math::naturalLog>;
constexpr auto tenToX = ofX<math::tenToThe>;
constexpr auto logX = ofX<math::commonLog>;
constexpr auto absX = ofX<math::absolute>;
constexpr auto power = math::power;
constexpr auto root = math::root;
constexpr auto percent = math::percent;
constexpr auto change = math::percentChange;

class Edges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(Edges, GiveTheTabledResultBitForBit) {
    const EdgeCase& c = GetParam();
    EXPECT_EQ(testing::hexBits(c.f(c.y, c.x)), testing::hexBits(c.expected))
        << "y = " << c.y << ", x = " << c.x;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    SquareRoot, Edges,
    ::testing::Values(
        EdgeCase{"of_9_is_3", sqrtX, 0, 9, 3},
        EdgeCase{"of_2_correctly_rounded", sqrtX, 0, 2, kSqrt2},
        EdgeCase{"of_zero_is_zero", sqrtX, 0, 0.0, 0.0},
        EdgeCase{"of_minus_zero_is_minus_zero", sqrtX, 0, -0.0, -0.0},
        EdgeCase{"of_a_negative_is_nan", sqrtX, 0, -1, kNaN},
        EdgeCase{"of_the_smallest_negative_is_nan", sqrtX, 0, -kTiny, kNaN},
        EdgeCase{"of_infinity_is_infinity", sqrtX, 0, kInf, kInf},
        EdgeCase{"of_minus_infinity_is_nan", sqrtX, 0, -kInf, kNaN},
        EdgeCase{"of_nan_is_nan", sqrtX, 0, kNaN, kNaN},
        EdgeCase{"of_the_smallest_subnormal", sqrtX, 0, kTiny, 0x1p-537},
        EdgeCase{"of_the_largest_double", sqrtX, 0, kMax, 0x1.fffffffffffffp+511}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Square, Edges,
    ::testing::Values(
        EdgeCase{"of_3_is_9", squareX, 0, 3, 9},
        EdgeCase{"of_minus_3_is_9", squareX, 0, -3, 9},
        EdgeCase{"of_a_tenth_rounds_once", squareX, 0, 0.1, 0x1.47ae147ae147cp-7},
        EdgeCase{"of_minus_zero_is_zero", squareX, 0, -0.0, 0.0},
        EdgeCase{"overflows_to_infinity", squareX, 0, 1e200, kInf},
        EdgeCase{"of_the_largest_root_stays_finite", squareX, 0, 0x1.fffffffffffffp+511,
                 0x1.ffffffffffffep+1023},
        EdgeCase{"into_the_subnormals_exactly", squareX, 0, 0x1p-537, kTiny},
        EdgeCase{"underflows_to_zero", squareX, 0, 1e-200, 0.0},
        EdgeCase{"of_minus_infinity_is_infinity", squareX, 0, -kInf, kInf},
        EdgeCase{"of_nan_is_nan", squareX, 0, kNaN, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Reciprocal, Edges,
    ::testing::Values(
        EdgeCase{"of_4_is_a_quarter", reciprocalX, 0, 4, 0.25},
        EdgeCase{"of_3_correctly_rounded", reciprocalX, 0, 3, 0x1.5555555555555p-2},
        EdgeCase{"of_zero_is_nan", reciprocalX, 0, 0.0, kNaN},
        EdgeCase{"of_minus_zero_is_nan", reciprocalX, 0, -0.0, kNaN},
        EdgeCase{"of_infinity_is_zero", reciprocalX, 0, kInf, 0.0},
        EdgeCase{"of_minus_infinity_is_minus_zero", reciprocalX, 0, -kInf, -0.0},
        EdgeCase{"of_the_smallest_subnormal_overflows", reciprocalX, 0, kTiny, kInf},
        EdgeCase{"of_the_largest_double_is_subnormal", reciprocalX, 0, kMax, 0x1p-1024},
        EdgeCase{"of_nan_is_nan", reciprocalX, 0, kNaN, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Power, Edges,
    ::testing::Values(
        EdgeCase{"two_to_the_10_is_1024", power, 2, 10, 1024},
        EdgeCase{"two_to_the_half_is_the_root", power, 2, 0.5, kSqrt2},
        EdgeCase{"negative_base_odd_power", power, -2, 3, -8},
        EdgeCase{"negative_base_even_power", power, -2, 2, 4},
        EdgeCase{"three_to_the_34_rounds_its_tie_to_even", power, 3, 34, 16677181699666568.0},
        EdgeCase{"ten_to_the_23_is_the_nearest_double", power, 10, 23, 1e23},
        EdgeCase{"zero_to_the_zero_is_1", power, 0.0, 0.0, 1},
        EdgeCase{"nan_to_the_zero_is_nan", power, kNaN, 0.0, kNaN},
        EdgeCase{"one_to_the_nan_is_nan", power, 1, kNaN, kNaN},
        EdgeCase{"one_to_the_infinity_is_1", power, 1, kInf, 1},
        EdgeCase{"one_to_minus_infinity_is_1", power, 1, -kInf, 1},
        EdgeCase{"minus_one_to_the_infinity_is_1", power, -1, kInf, 1},
        EdgeCase{"infinity_to_the_zero_is_1", power, kInf, 0.0, 1},
        EdgeCase{"zero_to_a_negative_is_nan", power, 0.0, -1, kNaN},
        EdgeCase{"minus_zero_to_a_negative_is_nan", power, -0.0, -3, kNaN},
        EdgeCase{"zero_to_minus_infinity_is_nan", power, 0.0, -kInf, kNaN},
        EdgeCase{"zero_to_a_positive_is_zero", power, 0.0, 3, 0.0},
        EdgeCase{"minus_zero_to_an_odd_power_is_minus_zero", power, -0.0, 3, -0.0},
        EdgeCase{"minus_zero_to_an_even_power_is_zero", power, -0.0, 2, 0.0},
        EdgeCase{"zero_to_the_infinity_is_zero", power, 0.0, kInf, 0.0},
        EdgeCase{"negative_base_fractional_power_is_nan", power, -8, 1.0 / 3, kNaN},
        EdgeCase{"minus_infinity_to_a_fraction_is_nan", power, -kInf, 0.5, kNaN},
        EdgeCase{"minus_infinity_to_a_negative_fraction_is_nan", power, -kInf, -0.5, kNaN},
        EdgeCase{"minus_infinity_to_an_odd_power", power, -kInf, 3, -kInf},
        EdgeCase{"minus_infinity_to_an_even_power", power, -kInf, 2, kInf},
        EdgeCase{"minus_infinity_to_a_negative_odd_power", power, -kInf, -3, -0.0},
        EdgeCase{"infinity_to_a_negative_is_zero", power, kInf, -1, 0.0},
        EdgeCase{"more_than_one_to_the_infinity", power, 2, kInf, kInf},
        EdgeCase{"less_than_one_to_the_infinity", power, 0.5, kInf, 0.0},
        EdgeCase{"more_than_one_to_minus_infinity", power, 2, -kInf, 0.0},
        EdgeCase{"overflows_to_infinity", power, 10, 400, kInf},
        EdgeCase{"negative_overflows_to_minus_infinity", power, -10, 401, -kInf},
        EdgeCase{"two_to_the_1023_is_the_top_power", power, 2, 1023, 0x1p1023},
        EdgeCase{"two_to_the_1024_overflows", power, 2, 1024, kInf},
        EdgeCase{"two_to_the_minus_1074_is_the_smallest_subnormal", power, 2, -1074, kTiny},
        EdgeCase{"two_to_the_minus_1075_ties_to_zero", power, 2, -1075, 0.0},
        EdgeCase{"underflows_to_zero", power, 10, -400, 0.0},
        EdgeCase{"nan_base_is_nan", power, kNaN, 2, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Root, Edges,
    ::testing::Values(
        EdgeCase{"cube_root_of_27_is_exactly_3", root, 27, 3, 3},
        EdgeCase{"fifth_root_of_32_is_exactly_2", root, 32, 5, 2},
        EdgeCase{"odd_root_of_a_negative", root, -8, 3, -2},
        EdgeCase{"even_root_of_a_negative_is_nan", root, -8, 2, kNaN},
        EdgeCase{"fractional_root_of_a_negative_is_nan", root, -8, 1.5, kNaN},
        EdgeCase{"square_root_of_2_correctly_rounded", root, 2, 2, kSqrt2},
        EdgeCase{"cube_root_of_2_correctly_rounded", root, 2, 3, 0x1.428a2f98d728bp+0},
        EdgeCase{"negative_root_is_the_reciprocal_root", root, 8, -3, 0.5},
        EdgeCase{"negative_odd_root_of_a_negative", root, -8, -3, -0.5},
        EdgeCase{"half_root_is_the_square", root, 16, 0.5, 256},
        EdgeCase{"root_one_and_a_half_of_8_is_4", root, 8, 1.5, 4},
        EdgeCase{"zeroth_root_is_nan", root, 5, 0.0, kNaN},
        EdgeCase{"minus_zeroth_root_is_nan", root, 5, -0.0, kNaN},
        EdgeCase{"root_of_zero_is_zero", root, 0.0, 2, 0.0},
        EdgeCase{"odd_root_of_minus_zero_is_minus_zero", root, -0.0, 3, -0.0},
        EdgeCase{"even_root_of_minus_zero_is_zero", root, -0.0, 2, 0.0},
        EdgeCase{"negative_root_of_zero_is_nan", root, 0.0, -2, kNaN},
        EdgeCase{"infinite_root_of_zero_is_zero", root, 0.0, kInf, 0.0},
        EdgeCase{"root_of_infinity_is_infinity", root, kInf, 3, kInf},
        EdgeCase{"negative_root_of_infinity_is_zero", root, kInf, -3, 0.0},
        EdgeCase{"odd_root_of_minus_infinity", root, -kInf, 3, -kInf},
        EdgeCase{"even_root_of_minus_infinity_is_nan", root, -kInf, 2, kNaN},
        EdgeCase{"infinite_root_is_1", root, 5, kInf, 1},
        EdgeCase{"minus_infinite_root_is_1", root, 5, -kInf, 1},
        EdgeCase{"any_root_of_1_is_1", root, 1, 7, 1},
        EdgeCase{"odd_root_of_minus_1", root, -1, 3, -1},
        EdgeCase{"root_of_the_smallest_subnormal", root, kTiny, 2, 0x1p-537},
        EdgeCase{"cube_root_of_a_subnormal_exactly", root, 27 * kTiny, 3, 0x3p-358},
        EdgeCase{"small_root_overflows", root, 1e308, 0.5, kInf},
        EdgeCase{"small_root_underflows", root, 0.5, 0.0001, 0.0},
        EdgeCase{"nan_root_is_nan", root, 3, kNaN, kNaN},
        EdgeCase{"root_of_nan_is_nan", root, kNaN, 3, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Exponential, Edges,
    ::testing::Values(
        EdgeCase{"of_zero_is_1", expX, 0, 0.0, 1},
        EdgeCase{"of_minus_zero_is_1", expX, 0, -0.0, 1},
        EdgeCase{"of_1_is_e", expX, 0, 1, 0x1.5bf0a8b145769p+1},
        EdgeCase{"of_a_tiny_negative_rounds_to_1", expX, 0, -1e-300, 1},
        EdgeCase{"of_the_log_of_the_largest_is_finite", expX, 0, 709.782712893384,
                 0x1.fffffffffff2ap+1023},
        EdgeCase{"just_beyond_overflows", expX, 0, 0x1.62e42fefa39fp+9, kInf},
        EdgeCase{"of_710_overflows", expX, 0, 710, kInf},
        EdgeCase{"the_smallest_subnormal_result", expX, 0, -745.1332191019411, kTiny},
        EdgeCase{"just_below_underflows_to_zero", expX, 0, -0x1.74910d52d3052p+9, 0.0},
        EdgeCase{"of_minus_746_is_zero", expX, 0, -746, 0.0},
        EdgeCase{"of_infinity_is_infinity", expX, 0, kInf, kInf},
        EdgeCase{"of_minus_infinity_is_zero", expX, 0, -kInf, 0.0},
        EdgeCase{"of_nan_is_nan", expX, 0, kNaN, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    NaturalLog, Edges,
    ::testing::Values(
        EdgeCase{"of_1_is_zero", lnX, 0, 1, 0.0},
        EdgeCase{"of_e_is_1", lnX, 0, 0x1.5bf0a8b145769p+1, 1},
        EdgeCase{"just_above_1", lnX, 0, 1 + 0x1p-52, 0x1.fffffffffffffp-53},
        EdgeCase{"just_below_1", lnX, 0, 1 - 0x1p-53, -0x1p-53},
        EdgeCase{"of_zero_is_nan", lnX, 0, 0.0, kNaN},
        EdgeCase{"of_minus_zero_is_nan", lnX, 0, -0.0, kNaN},
        EdgeCase{"of_a_negative_is_nan", lnX, 0, -1, kNaN},
        EdgeCase{"of_minus_infinity_is_nan", lnX, 0, -kInf, kNaN},
        EdgeCase{"of_infinity_is_infinity", lnX, 0, kInf, kInf},
        EdgeCase{"of_the_smallest_subnormal", lnX, 0, kTiny, -0x1.74385446d71c3p+9},
        EdgeCase{"of_the_largest_double", lnX, 0, kMax, 0x1.62e42fefa39efp+9},
        EdgeCase{"of_nan_is_nan", lnX, 0, kNaN, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    TenToThe, Edges,
    ::testing::Values(
        EdgeCase{"of_2_is_100", tenToX, 0, 2, 100},
        EdgeCase{"of_minus_3_is_the_nearest_to_a_thousandth", tenToX, 0, -3, 0.001},
        EdgeCase{"of_zero_is_1", tenToX, 0, 0.0, 1},
        EdgeCase{"of_minus_zero_is_1", tenToX, 0, -0.0, 1},
        EdgeCase{"of_22_is_exact", tenToX, 0, 22, 1e22},
        EdgeCase{"of_23_is_the_nearest_double", tenToX, 0, 23, 1e23},
        EdgeCase{"of_308_is_finite", tenToX, 0, 308, 1e308},
        EdgeCase{"of_309_overflows", tenToX, 0, 309, kInf},
        EdgeCase{"of_400_overflows", tenToX, 0, 400, kInf},
        EdgeCase{"of_minus_323_is_subnormal", tenToX, 0, -323, 0x0.0000000000002p-1022},
        EdgeCase{"of_minus_324_is_zero", tenToX, 0, -324, 0.0},
        EdgeCase{"of_minus_400_is_zero", tenToX, 0, -400, 0.0},
        EdgeCase{"of_a_half_correctly_rounded", tenToX, 0, 0.5, 0x1.94c583ada5b53p+1},
        EdgeCase{"of_a_huge_number_overflows", tenToX, 0, 1e300, kInf},
        EdgeCase{"of_a_huge_negative_is_zero", tenToX, 0, -1e300, 0.0},
        EdgeCase{"of_infinity_is_infinity", tenToX, 0, kInf, kInf},
        EdgeCase{"of_minus_infinity_is_zero", tenToX, 0, -kInf, 0.0},
        EdgeCase{"of_nan_is_nan", tenToX, 0, kNaN, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CommonLog, Edges,
    ::testing::Values(
        EdgeCase{"of_1000_is_3", logX, 0, 1000, 3},
        EdgeCase{"of_a_thousandth_is_minus_3", logX, 0, 0.001, -3},
        EdgeCase{"of_1_is_zero", logX, 0, 1, 0.0},
        EdgeCase{"of_2_correctly_rounded", logX, 0, 2, 0x1.34413509f79ffp-2},
        EdgeCase{"of_the_nearest_to_1e23_is_23", logX, 0, 1e23, 23},
        EdgeCase{"of_the_nearest_to_a_power_of_ten_is_its_exponent", logX, 0, 1e-300, -300},
        EdgeCase{"of_a_subnormal_power_of_ten_is_its_own", logX, 0, 1e-320,
                 -0x1.400000511df19p+8},
        EdgeCase{"of_the_smallest_subnormal", logX, 0, kTiny, -0x1.434e6420f4374p+8},
        EdgeCase{"of_the_largest_double", logX, 0, kMax, 0x1.34413509f79ffp+8},
        EdgeCase{"of_zero_is_nan", logX, 0, 0.0, kNaN},
        EdgeCase{"of_minus_zero_is_nan", logX, 0, -0.0, kNaN},
        EdgeCase{"of_a_negative_is_nan", logX, 0, -1, kNaN},
        EdgeCase{"of_minus_infinity_is_nan", logX, 0, -kInf, kNaN},
        EdgeCase{"of_infinity_is_infinity", logX, 0, kInf, kInf},
        EdgeCase{"of_nan_is_nan", logX, 0, kNaN, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Absolute, Edges,
    ::testing::Values(
        EdgeCase{"of_minus_3_is_3", absX, 0, -3, 3},
        EdgeCase{"of_3_is_3", absX, 0, 3, 3},
        EdgeCase{"of_minus_zero_is_zero", absX, 0, -0.0, 0.0},
        EdgeCase{"of_the_smallest_negative", absX, 0, -kTiny, kTiny},
        EdgeCase{"of_minus_infinity_is_infinity", absX, 0, -kInf, kInf},
        EdgeCase{"of_nan_is_nan", absX, 0, kNaN, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Percent, Edges,
    ::testing::Values(
        EdgeCase{"fifteen_percent_of_200_is_30", percent, 200, 15, 30},
        EdgeCase{"twelve_and_a_half_percent_of_80_is_10", percent, 80, 12.5, 10},
        EdgeCase{"of_a_negative", percent, -200, 15, -30},
        EdgeCase{"three_percent_of_a_tenth_rounds_once", percent, 0.1, 3, 0x1.89374bc6a7efap-9},
        EdgeCase{"of_zero_is_zero", percent, 0.0, 5, 0.0},
        EdgeCase{"of_minus_zero_is_minus_zero", percent, -0.0, 5, -0.0},
        EdgeCase{"minus_zero_percent_is_minus_zero", percent, 5, -0.0, -0.0},
        EdgeCase{"beyond_the_range_is_infinity", percent, 1e308, 1000, kInf},
        EdgeCase{"the_product_may_pass_the_range", percent, 1e308, 50, 1e308 / 2},
        EdgeCase{"too_small_is_zero", percent, kTiny, 1, 0.0},
        EdgeCase{"of_infinity_is_infinity", percent, kInf, 5, kInf},
        EdgeCase{"zero_percent_of_infinity_is_nan", percent, kInf, 0.0, kNaN},
        EdgeCase{"nan_percent_is_nan", percent, 5, kNaN, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    PercentChange, Edges,
    ::testing::Values(
        EdgeCase{"from_50_to_75_is_50", change, 50, 75, 50},
        EdgeCase{"from_200_to_150_is_minus_25", change, 200, 150, -25},
        EdgeCase{"no_change_is_zero", change, 5, 5, 0.0},
        EdgeCase{"from_zero_is_nan", change, 0.0, 5, kNaN},
        EdgeCase{"from_minus_zero_is_nan", change, -0.0, 5, kNaN},
        EdgeCase{"from_a_negative", change, -50, -75, 50},
        EdgeCase{"the_difference_may_pass_the_range", change, 1e308, -1e308, -200},
        EdgeCase{"beyond_the_range_is_infinity", change, 1, 1e307, kInf},
        EdgeCase{"between_subnormals", change, kTiny, 2 * kTiny, 100},
        EdgeCase{"to_infinity_is_infinity", change, 5, kInf, kInf},
        EdgeCase{"from_a_negative_to_infinity", change, -5, kInf, -kInf},
        EdgeCase{"from_infinity_is_nan", change, kInf, 5, kNaN},
        EdgeCase{"from_nan_is_nan", change, kNaN, 5, kNaN},
        EdgeCase{"to_nan_is_nan", change, 5, kNaN, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The search for the exact root beside pow's answer, which the table above
// cannot reach on x86-64 (extended precision finds those roots by itself):
// given an answer a unit off, as a double-only pow gives, the exact root;
// given no exact root nearby, the answer unchanged.
TEST(ExactRootNear, FindsTheExactRootAUnitAway) {
    const auto up = [](double v) { return std::nextafter(v, kInf); };
    const auto down = [](double v) { return std::nextafter(v, 0.0); };
    struct Row {
        const char* name;
        double near, y, x, expected;
    };
    const Row rows[] = {
        {"a_unit_above_the_cube_root_of_27", up(3), 27, 3, 3},
        {"a_unit_below_the_fifth_root_of_32", down(2), 32, 5, 2},
        {"the_exact_root_itself", 3, 27, 3, 3},
        {"a_reciprocal_root_a_unit_above", up(0.5), 8, -3, 0.5},
        {"the_cube_root_of_a_subnormal_a_unit_below", down(0x3p-358), 27 * kTiny, 3, 0x3p-358},
        {"a_large_odd_part", up(3.0 * 7 * 11 * 13), std::pow(3.0 * 7 * 11 * 13, 4), 4, 3.0 * 7 * 11 * 13},
        {"two_units_away_is_not_searched", up(up(3)), 27, 3, up(up(3))},
        {"no_exact_root_keeps_the_answer", up(kSqrt2), 2, 2, up(kSqrt2)},
        {"a_fractional_root_keeps_the_answer", up(4), 8, 1.5, up(4)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(testing::hexBits(math::exactRootNear(row.near, row.y, row.x)),
                  testing::hexBits(row.expected));
    }
}

TEST(Pi, IsTheNearestDouble) {
    EXPECT_EQ(testing::hexBits(math::kPi), "400921fb54442d18");
}

}  // namespace
}  // namespace tavlo

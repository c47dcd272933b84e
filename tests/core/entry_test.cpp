// Number entry texts and the conversion of the typed text at push.
// Key-by-key entry sequences are in the golden files (tests/data/entry_*);
// here: the conversion on its own, row by row, and random typing checked
// against the C library's strtod as an independent converter.
#include "core/entry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "state_text.h"

namespace tavlo {
namespace {

using namespace std::string_view_literals;

// One row of the conversion tables. The name becomes part of the generated test name, so within
// one table it must be unique and hold just letters, digits and underscores.
struct ParseCase {
    const char* name;
    // A view carries its own length, so a row can hold a NUL byte: "1\0"sv is two characters,
    // where a plain C string would end after the "1" and be accepted.
    std::string_view text;
    double expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ParseCase.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name << " \"";
    for (char ch : c.text) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first comparison, so
        // they are escaped too. The masks below keep the digit index within 0 to 15 even then. A
        // NUL byte prints as \x00.
        if (ch >= ' ' && ch <= '~') {
            *os << ch;
        } else {
            *os << "\\x"
                << "0123456789abcdef"[(ch >> 4) & 0xF] << "0123456789abcdef"[ch & 0xF];
        }
    }
    *os << "\"";
}

class ParseEntry : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseEntry, GivesExactDouble) {
    const ParseCase& c = GetParam();
    const double got = parseEntry(c.text);
    // Bits are compared because == holds between 0.0 and -0.0, which would hide a lost or an
    // unwanted sign on a zero result.
    EXPECT_EQ(testing::hexBits(got), testing::hexBits(c.expected)) << c.text << " gave " << got;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
// Lets a row state the expected double by its bit pattern, so that the expectation does not rest
// on the compiler's own decimal conversion. A pattern of 1 is the smallest subnormal, about
// 4.94e-324.
constexpr double bitsToDouble(std::uint64_t b) {
    return std::bit_cast<double>(b);
}

// Rows that test rounding sit right at a boundary. For example, 9007199254740993 is 2^53 + 1,
// exactly halfway between the doubles 2^53 and 2^53 + 2, and the tie goes to the even one, 2^53.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseEntry,
    ::testing::Values(
        ParseCase{"plain", "12.5", 12.5}, ParseCase{"trailing_point", "1.", 1.0},
        ParseCase{"point_zero", "0.", 0.0}, ParseCase{"one_thousandth", "0.001", 0.001},
        ParseCase{"negative_zero", "-0", -0.0}, ParseCase{"negative_zero_point", "-0.", -0.0},
        ParseCase{"leading_zero_after_sign", "-07", -7.0},
        ParseCase{"leading_zeros", "00012", 12.0}, ParseCase{"point_then_exponent", "-2.e0", -2.0},
        ParseCase{"exponent_leading_zeros", "7e001", 70.0},
        ParseCase{"negative_exponent", "1e-5", 0.00001},
        ParseCase{"three_digit_exponent", "2.5e123", 2.5e123},
        ParseCase{"ties_to_even", "9007199254740993", 9007199254740992.0},
        ParseCase{"long_mantissa_rounds_once", "12345678901234567890123",
                  bitsToDouble(0x4484ea15b273b38aULL)},
        ParseCase{"long_mantissa_small_exponent", "123456789012345678901234567890e-330",
                  bitsToDouble(0x01752a64e34ba0d3ULL)},
        ParseCase{"largest_finite", "1.7976931348623158e308", bitsToDouble(0x7fefffffffffffffULL)},
        ParseCase{"smallest_normal", "2.2250738585072014e-308",
                  bitsToDouble(0x0010000000000000ULL)},
        ParseCase{"largest_subnormal", "2.2250738585072011e-308",
                  bitsToDouble(0x000fffffffffffffULL)},
        ParseCase{"subnormal", "1e-310", bitsToDouble(0x000012688b70e62bULL)},
        ParseCase{"negative_subnormal", "-1e-310", bitsToDouble(0x800012688b70e62bULL)},
        ParseCase{"smallest_subnormal", "5e-324", bitsToDouble(1)},
        ParseCase{"just_above_half_the_smallest", "2.4703282292062328e-324", bitsToDouble(1)}),
    [](const auto& info) { return std::string(info.param.name); });

// Too large gives infinity and too small gives zero, both with the sign of the text. Mantissa and
// exponent have to be judged together: 0.001e310 is the finite 1e307 although its exponent alone
// is past 308, and 0e999 stays zero. The rows at 2.4703282292062327e-324 lie just under half the
// smallest subnormal and so round to zero.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, ParseEntry,
    ::testing::Values(ParseCase{"overflow", "1e999", kInf},
                      ParseCase{"negative_overflow", "-1e999", -kInf},
                      ParseCase{"just_above_largest", "1.7976931348623159e308", kInf},
                      ParseCase{"negative_just_above_largest", "-1.7976931348623159e308", -kInf},
                      ParseCase{"underflow", "1e-999", 0.0},
                      ParseCase{"negative_underflow_keeps_sign", "-1e-999", -0.0},
                      ParseCase{"just_below_half_the_smallest", "2.4703282292062327e-324", 0.0},
                      ParseCase{"negative_just_below_half_the_smallest", "-2.4703282292062327e-324",
                                -0.0},
                      ParseCase{"zero_with_huge_exponent", "0e999", 0.0},
                      ParseCase{"negative_zero_with_huge_exponent", "-0.000e999", -0.0},
                      ParseCase{"long_zeros_then_digit_underflows", "0.0000001e-999", 0.0},
                      ParseCase{"small_mantissa_big_exponent", "0.001e310", 1e307},
                      ParseCase{"big_mantissa_negative_exponent", "123456e-999", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts the conversion does not accept as a whole give +0.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseEntry,
    ::testing::Values(
        ParseCase{"exponent_minus_alone", "5e-", 0.0},
        ParseCase{"negative_mantissa_exponent_minus_alone", "-5e-", 0.0},
        ParseCase{"exponent_without_digits", "5e", 0.0}, ParseCase{"empty", "", 0.0},
        ParseCase{"minus_alone", "-", 0.0}, ParseCase{"plus_sign", "+5", 0.0},
        ParseCase{"plus_in_exponent", "1e+5", 0.0}, ParseCase{"double_minus", "--1", 0.0},
        ParseCase{"double_minus_in_exponent", "1e--1", 0.0},
        ParseCase{"exponent_without_mantissa", "e5", 0.0}, ParseCase{"letters", "Error", 0.0},
        ParseCase{"infinity_word", "inf", 0.0}, ParseCase{"nan_word", "nan", 0.0},
        ParseCase{"hexadecimal", "0x10", 0.0}, ParseCase{"leading_point", ".5", 0.0},
        ParseCase{"negative_leading_point", "-.5", 0.0}, ParseCase{"two_points", "1.2.3", 0.0},
        ParseCase{"point_in_exponent", "1e2.5", 0.0}, ParseCase{"upper_case_exponent", "1E5", 0.0},
        ParseCase{"comma", "1,5", 0.0}, ParseCase{"leading_space", " 1", 0.0},
        ParseCase{"trailing_space", "1 ", 0.0}, ParseCase{"embedded_nul", "1\0"sv, 0.0},
        ParseCase{"trailing_garbage", "12abc", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts longer than any double's digits, built at run time.
TEST(ParseEntryLong, ZeroRunsAndExponentsCombine) {
    // 400 zeros go past the decimal range of a double, which ends near 1e308 and 5e-324, so the
    // mantissa alone would already overflow or underflow.
    const std::string zeros(400, '0');
    // The 1 is decimal place 401, so the value is 1e-401 times 1e400, which is 0.1.
    EXPECT_EQ(parseEntry("0." + zeros + "1e400"), 0.1);
    // Here 1e400 times 1e-400 is exactly 1. Converting the mantissa to a double first would give
    // infinity.
    EXPECT_EQ(parseEntry("1" + zeros + "e-400"), 1.0);
    EXPECT_EQ(parseEntry("1" + zeros), kInf);
    EXPECT_EQ(parseEntry("-1" + zeros), -kInf);
    // The value is -1e-401, which underflows to a zero that keeps its minus sign.
    const double tiny = parseEntry("-0." + zeros + "1");
    // This check passes for either zero, so the sign needs the separate signbit check below.
    EXPECT_EQ(tiny, 0.0);
    EXPECT_TRUE(std::signbit(tiny));
    // A thousand threes differ from one third by far less than the spacing of doubles there, so
    // the correctly rounded result is the same double as 1.0 / 3.0.
    EXPECT_EQ(parseEntry("0." + std::string(1000, '3')), 1.0 / 3.0);
}

// ---- Random typing: text forms and the pushed value ------------------------

// The value the typed text must give: strtod reads the same forms, except
// that it would stop before a trailing "e-" instead of rejecting the text.
double expectedValue(const std::string& input) {
    // For "5e-" strtod would return 5, while the conversion gives +0. The size test comes first
    // because size() - 2 would wrap around on a shorter text.
    if (input.size() >= 2 && input.compare(input.size() - 2, 2, "e-") == 0) return 0.0;
    char* end = nullptr;
    const double v = std::strtod(input.c_str(), &end);
    // A text read in part would make the comparison meaningless, so strtod must have reached the
    // end. A text ending in a bare "e" would fail here as well.
    EXPECT_EQ(end, input.c_str() + input.size()) << "strtod stopped early on " << input;
    return v;
}

TEST(EntryTyping, RandomKeysPushTheValueOfTheText) {
    // Repeated entries act as weights. ENTER is 1 of 20, so 40000 steps press it about 2000 times,
    // and the three erase entries keep texts from growing too long.
    const std::vector<std::string_view> keys{"0",   "1",   "2", "3", "4", "5",    "6",
                                             "7",   "8",   "9", "9", "0", ".",    "EXP",
                                             "+/-", "+/-", "⌫", "⌫", "⌫", "ENTER"};
    // The fixed seed makes a failing step repeatable with the same standard library. The
    // distribution's algorithm is left to the implementation, so another library may pick other
    // keys.
    std::mt19937 rng(77);
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    CalcState s;
    s._undoLimit = 0;
    int pushes = 0;
    for (int step = 0; step < 40000 && !::testing::Test::HasFailure(); ++step) {
        const std::string_view key = keys[pick(rng)];
        // The text and the entering flag have to be saved before the key is handled, since ENTER
        // ends the entry whose text is checked afterwards.
        const std::string before = s._input;
        const bool wasEntering = s._entering;
        _onButton(s, key);
        // Lasts until the end of this loop step, so the trace is also attached to a failure
        // reported inside expectedValue.
        SCOPED_TRACE(::testing::Message()
                     << "step " << step << " key " << key << " after \"" << before << "\"");
        if (key == "ENTER") {
            // Without a number being typed there is no text to compare with, so this press is
            // neither checked nor counted.
            if (!wasEntering) continue;
            ++pushes;
            ASSERT_FALSE(s._stack.empty());
            // The front of the stack is the value just pushed.
            EXPECT_EQ(testing::hexBits(s._stack.front()), testing::hexBits(expectedValue(before)));
            if (s._stack.size() > 100) s._stack.clear();
        } else if (s._entering) {
            // Unfinished texts are converted after each key as well, so forms such as a trailing
            // "e-" are checked even when they are never pushed.
            EXPECT_EQ(testing::hexBits(parseEntry(s._input)),
                      testing::hexBits(expectedValue(s._input)));
        }
    }
    EXPECT_GT(pushes, 1000);  // the sequence did exercise the push
}

}  // namespace
}  // namespace tavlo

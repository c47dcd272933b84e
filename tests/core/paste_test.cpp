// Pasting a number: which texts are accepted, the keys they type, and the
// round trip display text -> paste -> ENTER -> the same display text for
// many doubles in automatic mode, with and without the thousands separator.
#include "core/paste.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/calc_state.h"
#include "core/commands.h"
#include "core/format.h"
#include "sample_values.h"
#include "state_text.h"

namespace tavlo {
namespace {

using namespace std::string_view_literals;
using Labels = std::vector<std::string_view>;

// Shows control characters in test names and messages.
std::string visible(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Bytes of a multi-byte UTF-8 character fall outside this range whether `char` is signed
        // (negative) or unsigned (128 and up), so the Unicode minus comes out as \xe2\x88\x92.
        if (c >= ' ' && c <= '~') {
            out.push_back(c);
        } else {
            out += "\\x";
            // The mask is needed where `char` is signed: the byte 0xE2 is then -30, shifting gives
            // -2, and only `& 0xF` turns that into 14, the index of "e".
            out.push_back("0123456789abcdef"[(c >> 4) & 0xF]);
            out.push_back("0123456789abcdef"[c & 0xF]);
        }
    }
    return out;
}

// Presses `labels` on a fresh calculator, then "ENTER".
CalcState typeAndEnter(const Labels& labels, std::string* inputLine = nullptr) {
    CalcState s;
    for (std::string_view label : labels) _onButton(s, label);
    // Copied before "ENTER" is pressed, because "ENTER" ends the entry and the typed line is what
    // the caller wants to compare.
    if (inputLine != nullptr) *inputLine = s._input;
    _onButton(s, "ENTER");
    return s;
}

// ---- Accepted texts ---------------------------------------------------------

struct AcceptCase {
    const char* name;
    std::string_view text;
    Labels labels;          // the keys, derived by hand from the paste rules
    std::string_view line;  // the input line after typing them
    const char* number;     // the same number for strtod, the independent converter
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `AcceptCase`. Without it a failing case would not be shown by its name and readable text.
void PrintTo(const AcceptCase& c, std::ostream* os) {
    *os << c.name << " \"" << visible(c.text) << "\"";
}

class PasteAccepts : public ::testing::TestWithParam<AcceptCase> {};

// Checks three stages in turn, so a failure tells which one broke: the text to keys, the keys to
// the input line, and the line to the pushed double.
TEST_P(PasteAccepts, TypesTheKeysAndPushesTheValue) {
    const AcceptCase& c = GetParam();
    const auto labels = pasteLabels(c.text);
    // An ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(labels.has_value());
    EXPECT_EQ(*labels, c.labels);

    std::string line;
    const CalcState s = typeAndEnter(*labels, &line);
    EXPECT_EQ(line, c.line);
    // One text is one number, so a second value would mean that some key ended the entry early.
    // The ASSERT also guards `front()` on an empty stack.
    ASSERT_EQ(s._stack.size(), 1u);
    // Compares bit patterns because `==` holds for 0 and -0: the "-0" case would pass with its
    // sign lost. It also demands the very double that `strtod` gives, not a near one.
    EXPECT_EQ(testing::hexBits(s._stack.front()), testing::hexBits(std::strtod(c.number, nullptr)));
}

// The mantissa's "+/-" comes after all its digits, while the exponent's comes right after "EXP"
// and before its digits: "-2.5e-3" gives 2 . 5 +/- EXP +/- 3. Commas, plus signs and outer white
// space type nothing. The input line can differ from the keys: ".5" reads "0.5", and the three
// keys of "007" leave "7". Each `name` becomes part of a test name, so it must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PasteAccepts,
    ::testing::Values(
        AcceptCase{"integer", "42", {"4", "2"}, "42", "42"},
        AcceptCase{
            "grouped_decimal", "1,234.5", {"1", "2", "3", "4", ".", "5"}, "1234.5", "1234.5"},
        AcceptCase{"grouped_negative_integer",
                   "-1,234,567",
                   {"1", "2", "3", "4", "5", "6", "7", "+/-"},
                   "-1234567",
                   "-1234567"},
        AcceptCase{"negative_mantissa_and_exponent",
                   "-2.5e-3",
                   {"2", ".", "5", "+/-", "EXP", "+/-", "3"},
                   "-2.5e-3",
                   "-2.5e-3"},
        AcceptCase{
            "plus_exponent_sign_types_nothing", "1e+21", {"1", "EXP", "2", "1"}, "1e21", "1e21"},
        AcceptCase{"upper_case_exponent", "1E5", {"1", "EXP", "5"}, "1e5", "1e5"},
        AcceptCase{"three_exponent_digits_largest_double",
                   "1.7976931348623157e+308",
                   {"1", ".", "7", "9", "7", "6", "9", "3",   "1", "3", "4",
                    "8", "6", "2", "3", "1", "5", "7", "EXP", "3", "0", "8"},
                   "1.7976931348623157e308",
                   "1.7976931348623157e308"},
        AcceptCase{
            "smallest_subnormal", "5e-324", {"5", "EXP", "+/-", "3", "2", "4"}, "5e-324", "5e-324"},
        AcceptCase{"exponent_leading_zeros", "7e001", {"7", "EXP", "0", "0", "1"}, "7e001", "70"},
        AcceptCase{"negative_zero_exponent", "1e-0", {"1", "EXP", "+/-", "0"}, "1e-0", "1"},
        AcceptCase{"leading_point", ".5", {".", "5"}, "0.5", "0.5"},
        AcceptCase{"negative_leading_point", "-.5", {".", "5", "+/-"}, "-0.5", "-0.5"},
        AcceptCase{"trailing_point", "5.", {"5", "."}, "5.", "5"},
        AcceptCase{"point_then_exponent", "2.e3", {"2", ".", "EXP", "3"}, "2.e3", "2000"},
        AcceptCase{"leading_zeros_collapse", "007", {"0", "0", "7"}, "7", "7"},
        AcceptCase{"negative_zero", "-0", {"0", "+/-"}, "-0", "-0"},
        AcceptCase{"small_fraction",
                   "0.000001",
                   {"0", ".", "0", "0", "0", "0", "0", "1"},
                   "0.000001",
                   "0.000001"},
        AcceptCase{"surrounding_white_space", " \t12\r\n", {"1", "2"}, "12", "12"},
        AcceptCase{"trailing_line_end", "3.25\n", {"3", ".", "2", "5"}, "3.25", "3.25"},
        AcceptCase{"grouped_fifteen_digit_with_point_zero",
                   "1,000,000,000,000,000.0",
                   {"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                    ".", "0"},
                   "1000000000000000.0",
                   "1e15"},
        AcceptCase{"plus_mantissa_sign", "+5", {"5"}, "5", "5"},
        AcceptCase{"unicode_minus_sign", "\u22125", {"5", "+/-"}, "-5", "-5"},
        AcceptCase{
            "unicode_minus_in_exponent", "1e\u22125", {"1", "EXP", "+/-", "5"}, "1e-5", "1e-5"},
        AcceptCase{"plus_mantissa_and_exponent", "+1e+3", {"1", "EXP", "3"}, "1e3", "1000"},
        AcceptCase{"one_thousands_group", "1,234", {"1", "2", "3", "4"}, "1234", "1234"},
        AcceptCase{"three_digit_lead_groups_and_fraction",
                   "12,345,678.5",
                   {"1", "2", "3", "4", "5", "6", "7", "8", ".", "5"},
                   "12345678.5",
                   "12345678.5"},
        AcceptCase{
            "grouped_with_exponent", "1,000e3", {"1", "0", "0", "0", "EXP", "3"}, "1000e3", "1e6"},
        AcceptCase{"vertical_tab_and_form_feed_trimmed", "\v\f1\v", {"1"}, "1", "1"},
        AcceptCase{"no_break_spaces_trimmed", "\u00A042\u00A0", {"4", "2"}, "42", "42"},
        AcceptCase{"thin_and_narrow_spaces_trimmed", "\u2009\u202F7\u2009\u3000", {"7"}, "7", "7"},
        AcceptCase{
            "zero_width_space_and_byte_order_mark_trimmed", "\uFEFF\u200B8\u200B", {"8"}, "8", "8"},
        AcceptCase{"long_mantissa_beyond_double_digits",
                   "12345678901234567890123",
                   {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2",
                    "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "3"},
                   "12345678901234567890123",
                   "12345678901234567890123"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Rejected texts ---------------------------------------------------------

struct RejectCase {
    const char* name;
    // A view carries its own length, which `embedded_nul` needs: its `sv` literal counts the NUL,
    // whereas converting a plain literal would stop there and leave the acceptable text "1".
    std::string_view text;
};

void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.name << " \"" << visible(c.text) << "\"";
}

class PasteRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(PasteRejects, GivesNone) {
    // Looks at the conversion alone. That a rejected text also leaves the calculator as it was is
    // checked in `NeverMergesAndRejectsWhole`.
    EXPECT_FALSE(pasteLabels(GetParam().text).has_value());
}

// The comma rows mark out the grouping rule from every side: one to three digits lead, exactly
// three follow each comma, and no comma stands in a fraction or exponent. So "1,234" is accepted
// above, but "1234,567", "1,2345" and "3,14" are not. An exponent has at most three digits,
// counted with leading zeros, hence "1e0005" fails. In the last row the literal is split because
// "\x805" would be read as one hexadecimal escape.
INSTANTIATE_TEST_SUITE_P(
    Table, PasteRejects,
    ::testing::Values(
        RejectCase{"empty", ""}, RejectCase{"white_space_only", " \t\r\n"},
        RejectCase{"error_text", "Error"}, RejectCase{"infinity_text", "Infinity"},
        RejectCase{"negative_infinity_text", "-Infinity"}, RejectCase{"nan_word", "NaN"},
        RejectCase{"word", "hello"}, RejectCase{"number_then_word", "12abc"},
        RejectCase{"exponent_without_digits", "1e"},
        RejectCase{"exponent_plus_without_digits", "1e+"},
        RejectCase{"exponent_minus_without_digits", "1e-"},
        RejectCase{"four_exponent_digits", "1e1000"},
        RejectCase{"four_exponent_digits_leading_zeros", "1e0005"},
        RejectCase{"four_negative_exponent_digits", "1e-1000"}, RejectCase{"two_points", "1.2.3"},
        RejectCase{"point_alone", "."}, RejectCase{"minus_alone", "-"},
        RejectCase{"minus_point", "-."}, RejectCase{"plus_alone", "+"},
        RejectCase{"plus_and_minus", "+-5"}, RejectCase{"unicode_minus_twice", "\u2212\u22125"},
        RejectCase{"double_minus", "--5"}, RejectCase{"double_exponent_sign", "1e+-5"},
        RejectCase{"exponent_without_mantissa", "e5"},
        RejectCase{"point_exponent_without_digits", ".e5"},
        RejectCase{"point_in_exponent", "1e5.5"}, RejectCase{"two_exponents", "5e3e2"},
        RejectCase{"trailing_minus", "5-"}, RejectCase{"inner_space", "1 2"},
        RejectCase{"inner_space_in_exponent", "1e 5"},
        RejectCase{"inner_no_break_space", "1\u00A0234"}, RejectCase{"embedded_nul", "1\0"sv},
        RejectCase{"hexadecimal", "0x10"}, RejectCase{"en_dash_sign", "\u20135"},
        RejectCase{"fullwidth_digit", "\uFF11"}, RejectCase{"commas_only", ",,"},
        RejectCase{"two_numbers", "1\n2"}, RejectCase{"decimal_comma", "3,14"},
        RejectCase{"decimal_comma_after_zero", "0,5"}, RejectCase{"one_digit_group", "1,2"},
        RejectCase{"european_grouping", "1.234,56"}, RejectCase{"comma_in_exponent", "1e,5"},
        RejectCase{"comma_in_fraction", "0.123,456"}, RejectCase{"leading_comma", ",123"},
        RejectCase{"trailing_comma", "1,234,"}, RejectCase{"four_digit_group", "1,2345"},
        RejectCase{"four_digit_lead", "1234,567"}, RejectCase{"two_commas", "1,,234"},
        RejectCase{"comma_after_sign", "-,123"}, RejectCase{"malformed_utf8", "5\xE2\x88"},
        RejectCase{"lone_continuation_byte", "\x80" "5"}),
    [](const auto& info) { return std::string(info.param.name); });

// The length limit counts the trimmed text: 256 digits pass, 257 do not, and
// white space around the limit does not count.
TEST(PasteLimit, CountsTheTrimmedText) {
    // The parentheses matter: they choose the constructor taking a count and a character, where
    // braces would ask for a list of characters.
    const std::string atLimit(kMaxPasteLength, '7');
    ASSERT_TRUE(pasteLabels(atLimit).has_value());
    // Each digit types one key, so the number of keys equals the length of the text and shows that
    // nothing was cut off.
    EXPECT_EQ(pasteLabels(atLimit)->size(), kMaxPasteLength);
    // Five white space characters make the raw text 261 long, yet the 256 left after trimming are
    // within the limit.
    EXPECT_TRUE(pasteLabels("  \n" + atLimit + "\t ").has_value());
    EXPECT_FALSE(pasteLabels(atLimit + "7").has_value());
    EXPECT_FALSE(pasteLabels(std::string(200000, '9')).has_value());
}

// ---- A paste into every kind of state ---------------------------------------

// Where the calculator stands when the text is pasted. Every state has 10 on
// the stack below what it types.
struct Before {
    const char* name;
    Labels keys;
    // Expected when the paste is rejected, since "ENTER" then acts as if nothing had been pasted.
    Stack enterAlone;   // the stack after ENTER alone (no paste)
    // Differs from `enterAlone` when no number is being typed: "ENTER" alone duplicates the 10,
    // but after a paste it pushes the pasted value over a single 10.
    Stack belowPasted;  // the stack under the pasted value after ENTER
};

// Stacks are written level 1 first. In the two typing rows both stacks are equal, because the
// number being typed is pushed either by "ENTER" or by the paste that ends it. Store mode does not
// stop "ENTER" from duplicating, so that row expects the same as idle.
const Before kBefore[] = {
    {"idle", {"1", "0", "ENTER"}, {10, 10}, {10}},
    {"typing_1.5", {"1", "0", "ENTER", "1", ".", "5"}, {1.5, 10}, {1.5, 10}},
    {"typing_1e2", {"1", "0", "ENTER", "1", "EXP", "2"}, {100, 10}, {100, 10}},
    {"store_mode", {"1", "0", "ENTER", "STO"}, {10, 10}, {10}},
};

// A pasted text and what it types; `line` empty when it is rejected.
struct Pasted {
    const char* name;
    // Owns its characters, as the "huge" row builds its text at run time and a view of that
    // temporary would dangle.
    std::string text;
    std::string_view line;  // the input line right after the paste
    // Not read for rejected rows, which hold 0 as a filler.
    double value;           // what ENTER then pushes
};

// An empty `line` is the mark of rejection, so an accepted row must give its line. The "huge" row
// is made of digits alone and thus fails on length, not on form.
const Pasted kPasted[] = {
    {"decimal", "2.5", "2.5", 2.5},
    {"negative", "-3", "-3", -3},
    {"exponent", "2.5e3", "2.5e3", 2500},
    {"decimal_comma", "3,14", "", 0},
    {"one_digit_group", "1,2", "", 0},
    {"european_grouping", "1.234,56", "", 0},
    {"thousands_group", "1,234.5", "1234.5", 1234.5},
    {"plus_sign", "+5", "5", 5},
    {"unicode_minus", "\u22125", "-5", -5},
    {"padded", " 42 ", "42", 42},
    {"huge", std::string(200000, '9'), "", 0},
};

// A paste never merges with a number being typed: that number is pushed as
// ENTER pushes it and the paste starts a new entry. A rejected text changes
// nothing at all, store mode included.
TEST(PasteIntoState, NeverMergesAndRejectsWhole) {
    // Every state meets every text, 4 x 11 = 44 pairs, each on its own calculator so that no pair
    // sees what another left behind.
    for (const Before& before : kBefore) {
        for (const Pasted& pasted : kPasted) {
            SCOPED_TRACE(std::string(before.name) + " + " + pasted.name);
            CalcState s;
            for (std::string_view key : before.keys) _onButton(s, key);
            // Taken after the state's keys and before the paste, so it is the exact record a
            // rejected paste must leave.
            const std::string untouched = testing::stateLine(s);
            const bool accepted = pasteNumber(s, pasted.text);
            // Stops the test on a mismatch, because the expectations below are chosen by
            // `accepted` and would only report follow-on errors.
            ASSERT_EQ(accepted, !pasted.line.empty());
            if (!accepted) {
                // The text covers the undo snapshots, the entry's parts, memory and the modes as
                // well as the stack, so a rejected paste that merely recorded a snapshot would
                // fail too.
                EXPECT_EQ(testing::stateLine(s), untouched);
            } else {
                EXPECT_EQ(s._input, pasted.line);
                EXPECT_FALSE(s._storeMode);
            }
            // Pressed in both branches: it shows what an accepted paste pushes, and that a
            // rejected one left an entry that can still be finished.
            _onButton(s, "ENTER");
            Stack expected = before.enterAlone;
            if (accepted) {
                expected = before.belowPasted;
                // The front is level 1. For "typing_1.5" with "-3" the result is {-3, 1.5, 10}; a
                // merge of the two numbers would leave just one value above the 10.
                expected.push_front(pasted.value);
            }
            EXPECT_EQ(s._stack, expected);
            EXPECT_FALSE(s._entering);
        }
    }
}

// ---- Display text -> paste -> the same display text -------------------------

// Why pasting the display texts of `value` does not give them back, or "".
// The grouped text pastes the same keys as the plain one, so one typing
// serves both.
std::string roundTripFault(double value) {
    // Returns at the first fault, in an order where each step relies on the one before: accepted,
    // same keys for both texts, one value pushed, same texts again, same double. The text in the
    // message lets `faultsOver` report many values in one failure.
    const std::string plain = _fmt(-1, false, value);
    const std::string grouped = _fmt(-1, true, value);
    const auto labels = pasteLabels(plain);
    if (!labels) return "\"" + plain + "\" not accepted";
    // Compares the optionals themselves, so a grouped text that is rejected also counts as a
    // difference from the keys of the plain one.
    if (pasteLabels(grouped) != labels) return "\"" + grouped + "\" pastes other keys";
    const CalcState s = typeAndEnter(*labels);
    if (s._stack.size() != 1) return "\"" + plain + "\" pushed no single value";
    const double back = s._stack.front();
    if (_fmt(-1, false, back) != plain) {
        return "\"" + plain + "\" came back as \"" + _fmt(-1, false, back) + "\"";
    }
    if (_fmt(-1, true, back) != grouped) {
        return "\"" + grouped + "\" came back as \"" + _fmt(-1, true, back) + "\"";
    }
    // Equal text does not prove an equal value: a display that rounded 0.1 + 0.2 to "0.3" would
    // pass both text checks and be caught here.
    if (back != value) return "\"" + plain + "\" same text, other value " + testing::hexBits(back);
    return "";
}

TEST(PasteRoundTrip, DisplayTextPastesBackToTheSameText) {
    const std::vector<double> values = testing::sampleValues();
    // Keeps the property from passing on a list that has shrunk; an empty one would give no faults
    // at all.
    ASSERT_GT(values.size(), 30000u);
    // Expecting "" makes GoogleTest print the report itself, with the failing values, when it is
    // not empty.
    EXPECT_EQ(testing::faultsOver(values, roundTripFault), "");
}

// The texts the property relies on: exponent "+" signs, three exponent digits
// and grouped integers longer than 15 digits do occur among the samples.
TEST(PasteRoundTrip, SamplesReachTheDisplayForms) {
    // The flags gather over the whole list, as one sample per form is enough. Without this test a
    // change to the samples could leave the round trip passing while it no longer met these forms.
    const std::vector<double> values = testing::sampleValues();
    bool plusExponent = false, threeDigitExponent = false, longGrouped = false;
    for (double value : values) {
        const std::string plain = _fmt(-1, false, value);
        plusExponent |= plain.find("e+") != std::string::npos;
        // True when a plus sign and three characters end the text: in "1e+100" index 6 - 4 = 2 is
        // the "+", while in "1e+21" index 1 is the "e". The size check comes first, since the
        // unsigned subtraction would wrap on shorter texts.
        threeDigitExponent |= plain.size() > 4 && plain[plain.size() - 4] == '+';
        // Five groups after at least one leading digit make 16 digits or more, as in
        // 1,000,000,000,000,000 for 1e15.
        longGrouped |= _fmt(-1, true, value).find(",000,000,000,000,000") != std::string::npos;
    }
    EXPECT_TRUE(plusExponent);
    EXPECT_TRUE(threeDigitExponent);
    EXPECT_TRUE(longGrouped);
}

}  // namespace
}  // namespace tavlo

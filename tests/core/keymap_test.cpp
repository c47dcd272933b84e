// Hardware keyboard mapping: character table, logical-key table, filtering
// of key-up and modifier events, and the key hints.
#include "core/keymap.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "core/keys.h"

namespace tavlo {
namespace {

// Expected labels spelled out here, not taken from the library's constants.
constexpr std::string_view kMinus = "\u2212";  // MINUS SIGN
constexpr std::string_view kTimes = "\u00D7";
constexpr std::string_view kObelus = "\u00F7";
constexpr std::string_view kErase = "\u232B";
// The functions' labels.
constexpr std::string_view kSqrt = "\u221Ax";
constexpr std::string_view kSq = "x\u00B2";
constexpr std::string_view kPow = "y\u02E3";
constexpr std::string_view kXRoot = "\u02E3\u221Ay";
constexpr std::string_view kExpX = "e\u02E3";
constexpr std::string_view kTenX = "10\u02E3";
constexpr std::string_view kDeltaPercent = "\u0394%";
constexpr std::string_view kPiLabel = "\u03C0";

using Label = std::optional<std::string_view>;
// Expected when an event is declined, which is different from a label with empty text.
constexpr Label kNone = std::nullopt;

// Builds a key-down event. With the default logical key Other just the text can decide, and with
// an empty text just the logical key can. The modifiers keep KeyEvent's defaults, which the tables
// rely on being off.
KeyEvent down(std::u16string text, LogicalKey key = LogicalKey::Other) {
    KeyEvent e;
    e.kind = KeyKind::Down;
    e.text = std::move(text);
    e.key = key;
    return e;
}

// Takes the event by value and returns the changed copy, so a shared event such as `seven` below
// stays as it was.
KeyEvent withKind(KeyEvent e, KeyKind kind) {
    e.kind = kind;
    return e;
}

// This and the next two helpers each set one flag and leave the others alone, so they can be
// nested: withMeta(withAlt(withCtrl(e))) has all three set.
KeyEvent withCtrl(KeyEvent e) {
    e.ctrl = true;
    return e;
}
KeyEvent withAlt(KeyEvent e) {
    e.alt = true;
    return e;
}
KeyEvent withMeta(KeyEvent e) {
    e.meta = true;
    return e;
}

// Compared as text so that a failure prints readable labels. The quotes keep a missing label,
// none, apart from an empty one, which shows as a pair of quotes.
std::string show(const Label& l) {
    return l ? "\"" + std::string(*l) + "\"" : std::string("none");
}

// One key event and the answer expected for it. The expected label is a view, so it must refer to
// text that outlives the test run, such as the literals and constants used in the tables.
struct MapCase {
    const char* name;
    KeyEvent event;
    Label expected;  // what the keyboard handler hands to the command handler
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}

// All three tables below feed this one suite, so each of their rows runs through the same two
// checks.
class HardwareKey : public ::testing::TestWithParam<MapCase> {};

// The handler's answer; on a plain key-down (no modifier) the mapping alone
// must give the same answer.
TEST_P(HardwareKey, GivesExpectedLabel) {
    const MapCase& c = GetParam();
    EXPECT_EQ(show(labelForHardwareKey(c.event)), show(c.expected));
    const KeyEvent& e = c.event;
    // Other events are left out because the handler and the mapping may rightly differ there. For
    // a key-up of "7" the handler gives none while the mapping still gives "7".
    if (e.kind == KeyKind::Down && !e.ctrl && !e.alt && !e.meta) {
        EXPECT_EQ(show(_keyToLabel(e)), show(c.expected)) << "mapping alone";
    }
}

// Shared by the three tables. GoogleTest needs names that are unique within a table and made of
// letters, digits and underscores, so a new row's name must keep to that.
auto caseName = [](const auto& info) { return std::string(info.param.name); };

// Table A, steps 1-8: one character decides.
INSTANTIATE_TEST_SUITE_P(
    CharacterTable, HardwareKey,
    ::testing::Values(
        MapCase{"step1_digit_0", down(u"0"), "0"}, MapCase{"step1_digit_1", down(u"1"), "1"},
        MapCase{"step1_digit_2", down(u"2"), "2"}, MapCase{"step1_digit_3", down(u"3"), "3"},
        MapCase{"step1_digit_4", down(u"4"), "4"}, MapCase{"step1_digit_5", down(u"5"), "5"},
        MapCase{"step1_digit_6", down(u"6"), "6"}, MapCase{"step1_digit_7", down(u"7"), "7"},
        MapCase{"step1_digit_8", down(u"8"), "8"}, MapCase{"step1_digit_9", down(u"9"), "9"},
        MapCase{"step2_full_stop", down(u"."), "."}, MapCase{"step3_plus", down(u"+"), "+"},
        MapCase{"step4_hyphen_gives_minus_sign", down(u"-"), kMinus},
        MapCase{"step5_asterisk_gives_times", down(u"*"), kTimes},
        MapCase{"step6_slash_gives_obelus", down(u"/"), kObelus},
        MapCase{"step7_lower_e_gives_exp", down(u"e"), "EXP"},
        MapCase{"step8_upper_e_gives_exp", down(u"E"), "EXP"}),
    caseName);

// The functions' keys, which the keypad's characters leave free: upper-case
// letters (as Emacs Calc's commands) and symbols.
INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, HardwareKey,
    ::testing::Values(MapCase{"upper_q_square_root", down(u"Q"), kSqrt},
                      MapCase{"upper_w_square", down(u"W"), kSq},
                      MapCase{"ampersand_reciprocal", down(u"&"), "1/x"},
                      MapCase{"caret_power", down(u"^"), kPow},
                      MapCase{"upper_v_root", down(u"V"), kXRoot},
                      MapCase{"upper_x_e_to_the_x", down(u"X"), kExpX},
                      MapCase{"upper_l_natural_log", down(u"L"), "ln"},
                      MapCase{"upper_h_ten_to_the_x", down(u"H"), kTenX},
                      MapCase{"upper_b_common_log", down(u"B"), "log"},
                      MapCase{"upper_a_absolute", down(u"A"), "|x|"},
                      MapCase{"percent_sign_percent", down(u"%"), "%"},
                      MapCase{"upper_d_percent_change", down(u"D"), kDeltaPercent},
                      MapCase{"upper_p_pi", down(u"P"), kPiLabel},
                      MapCase{"lower_q_declined", down(u"q"), kNone},
                      MapCase{"lower_l_declined", down(u"l"), kNone},
                      MapCase{"lower_p_declined", down(u"p"), kNone},
                      MapCase{"ctrl_upper_q_declined", withCtrl(down(u"Q")), kNone},
                      MapCase{"key_up_caret_declined", withKind(down(u"^"), KeyKind::Up), kNone},
                      MapCase{"typed_root_sign_declined", down(u"\u221A"), kNone},
                      MapCase{"typed_pi_declined", down(u"\u03C0"), kNone}),
    caseName);

// Table B, steps 9-19: the logical key decides when no mapped character does.
// The control characters that real Enter/Backspace/Escape/Delete keys produce
// are part of the events, since table A must not take them.
INSTANTIATE_TEST_SUITE_P(
    LogicalKeyTable, HardwareKey,
    ::testing::Values(
        MapCase{"step9_enter", down(u"\r", LogicalKey::Enter), "ENTER"},
        MapCase{"step10_keypad_enter", down(u"\r", LogicalKey::NumpadEnter), "ENTER"},
        MapCase{"step11_backspace", down(u"\b", LogicalKey::Backspace), kErase},
        MapCase{"step12_escape", down(u"\x1b", LogicalKey::Escape), "CLR"},
        MapCase{"step13_delete", down(u"\x7f", LogicalKey::Delete), "DROP"},
        MapCase{"step14_keypad_plus", down(u"", LogicalKey::NumpadAdd), "+"},
        MapCase{"step15_keypad_minus", down(u"", LogicalKey::NumpadSubtract), kMinus},
        MapCase{"step16_keypad_multiply", down(u"", LogicalKey::NumpadMultiply), kTimes},
        MapCase{"step17_keypad_divide", down(u"", LogicalKey::NumpadDivide), kObelus},
        MapCase{"step18_keypad_decimal", down(u"", LogicalKey::NumpadDecimal), "."},
        MapCase{"step19_other_key_without_text", down(u"", LogicalKey::Other), kNone},
        MapCase{"step19_other_key_with_unmapped_text", down(u"a", LogicalKey::Other), kNone},
        MapCase{"enter_without_text", down(u"", LogicalKey::Enter), "ENTER"},
        MapCase{"keypad_enter_with_newline", down(u"\n", LogicalKey::NumpadEnter), "ENTER"},
        MapCase{"delete_without_text", down(u"", LogicalKey::Delete), "DROP"}),
    caseName);

// The edge cases of the keyboard handler.
INSTANTIATE_TEST_SUITE_P(
    Edges, HardwareKey,
    ::testing::Values(
        MapCase{"key_up_digit_declined", withKind(down(u"7"), KeyKind::Up), kNone},
        MapCase{"key_up_enter_declined", withKind(down(u"\r", LogicalKey::Enter), KeyKind::Up),
                kNone},
        MapCase{"key_up_unmapped_declined", withKind(down(u"a"), KeyKind::Up), kNone},
        MapCase{"key_repeat_digit_accepted", withKind(down(u"7"), KeyKind::Repeat), "7"},
        MapCase{"key_repeat_backspace_accepted",
                withKind(down(u"\b", LogicalKey::Backspace), KeyKind::Repeat), kErase},
        MapCase{"ctrl_1_declined", withCtrl(down(u"1")), kNone},
        MapCase{"alt_1_declined", withAlt(down(u"1")), kNone},
        MapCase{"meta_1_declined", withMeta(down(u"1")), kNone},
        MapCase{"ctrl_enter_declined", withCtrl(down(u"\r", LogicalKey::Enter)), kNone},
        MapCase{"ctrl_alt_meta_declined", withMeta(withAlt(withCtrl(down(u"+")))), kNone},
        MapCase{"shift_1_exclamation_declined", down(u"!"), kNone},
        MapCase{"keypad_plus_with_character", down(u"+", LogicalKey::NumpadAdd), "+"},
        MapCase{"keypad_minus_with_hyphen", down(u"-", LogicalKey::NumpadSubtract), kMinus},
        MapCase{"keypad_decimal_comma_gives_point", down(u",", LogicalKey::NumpadDecimal), "."},
        MapCase{"keypad_decimal_point_gives_point", down(u".", LogicalKey::NumpadDecimal), "."},
        MapCase{"character_decides_before_logical_key", down(u"5", LogicalKey::Delete), "5"},
        MapCase{"comma_alone_declined", down(u","), kNone},
        MapCase{"letter_declined", down(u"a"), kNone},
        MapCase{"letter_x_declined", down(u"x"), kNone},
        MapCase{"space_declined", down(u" "), kNone}, MapCase{"tab_declined", down(u"\t"), kNone},
        MapCase{"arrow_declined", down(u""), kNone}, MapCase{"equals_declined", down(u"="), kNone},
        MapCase{"typed_minus_sign_declined", down(u"\u2212"), kNone},
        MapCase{"typed_times_sign_declined", down(u"\u00D7"), kNone},
        MapCase{"typed_obelus_declined", down(u"\u00F7"), kNone},
        MapCase{"non_bmp_digit_declined", down(u"\U0001D7D5"), kNone},
        MapCase{"non_bmp_character_falls_to_logical_key",
                down(u"\U0001D7D5", LogicalKey::NumpadEnter), "ENTER"},
        MapCase{"lone_surrogate_declined", down(std::u16string(1, char16_t{0xD835})), kNone},
        MapCase{"two_digits_declined", down(u"12"), kNone},
        MapCase{"two_characters_fall_to_logical_key", down(u"+-", LogicalKey::NumpadAdd), "+"},
        MapCase{"digit_then_combining_mark_declined", down(u"7\u0301"), kNone},
        MapCase{"arabic_indic_digit_declined", down(u"\u0663"), kNone},
        MapCase{"fullwidth_digit_declined", down(u"\uFF17"), kNone},
        MapCase{"superscript_digit_declined", down(u"\u00B2"), kNone},
        MapCase{"nul_character_declined", down(std::u16string(1, u'\0')), kNone}),
    caseName);

// The mapping reads only the character and the logical key.
TEST(KeyToLabel, IgnoresKindAndModifiers) {
    // The mapping must answer the same for each variant of this event. Declining key-ups and
    // modifiers is therefore the work of labelForHardwareKey alone, and moving that filter into
    // the mapping would break this test.
    const KeyEvent seven = down(u"7");
    EXPECT_EQ(show(_keyToLabel(withKind(seven, KeyKind::Up))), show("7"));
    EXPECT_EQ(show(_keyToLabel(withKind(seven, KeyKind::Repeat))), show("7"));
    EXPECT_EQ(show(_keyToLabel(withMeta(withAlt(withCtrl(seven))))), show("7"));
    // An empty text leaves the decision to the logical key, so this covers the second table as the
    // events above cover the character table.
    const KeyEvent del = down(u"", LogicalKey::Delete);
    EXPECT_EQ(show(_keyToLabel(withKind(withCtrl(del), KeyKind::Up))), show("DROP"));
}

// Every single UTF-16 unit and every logical key: only the 20 labels of the
// keypad's keys and the 13 functions' come out, and each of them does.
TEST(KeyToLabel, ProducesExactlyTheDocumentedLabels) {
    std::set<std::string> produced;
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        auto label = _keyToLabel(down(std::u16string(1, static_cast<char16_t>(unit))));
        if (label) produced.emplace(*label);
    }
    for (LogicalKey key :
         {LogicalKey::Enter, LogicalKey::NumpadEnter, LogicalKey::Backspace, LogicalKey::Escape,
          LogicalKey::Delete, LogicalKey::NumpadAdd, LogicalKey::NumpadSubtract,
          LogicalKey::NumpadMultiply, LogicalKey::NumpadDecimal, LogicalKey::NumpadDivide,
          LogicalKey::Other}) {
        auto label = _keyToLabel(down(u"", key));
        if (label) produced.emplace(*label);
    }
    const std::set<std::string> expected{"0",
                                         "1",
                                         "2",
                                         "3",
                                         "4",
                                         "5",
                                         "6",
                                         "7",
                                         "8",
                                         "9",
                                         ".",
                                         "+",
                                         "EXP",
                                         "ENTER",
                                         "CLR",
                                         "DROP",
                                         std::string(kMinus),
                                         std::string(kTimes),
                                         std::string(kObelus),
                                         std::string(kErase),
                                         std::string(kSqrt),
                                         std::string(kSq),
                                         "1/x",
                                         std::string(kPow),
                                         std::string(kXRoot),
                                         std::string(kExpX),
                                         "ln",
                                         std::string(kTenX),
                                         "log",
                                         "|x|",
                                         "%",
                                         std::string(kDeltaPercent),
                                         std::string(kPiLabel)};
    ASSERT_EQ(expected.size(), 33u);
    EXPECT_EQ(produced, expected);
    for (const std::string& label : produced) {
        bool known = false;
        for (std::string_view l : kAllLabels) known = known || l == label;
        EXPECT_TRUE(known) << label << " is no key's label";
    }
}

// A label and the hint text expected for it. The null pointer marks a label without a key, so that
// the table can stay constexpr with plain literals.
struct HintCase {
    std::string_view label;
    const char* hint;  // nullptr: no key gives the label
};

// One row per keypad label, in keypad order.
constexpr HintCase kHints[] = {
    {"M1", nullptr},
    {"M2", nullptr},
    {"M3", nullptr},
    {"M4", nullptr},
    {"M5", nullptr},
    {"M6", nullptr},
    {"UNDO", nullptr},
    {"STO", nullptr},
    {"CLR", "Esc"},
    {"DROP", "Delete"},
    {"SWAP", nullptr},
    {"ROLL", nullptr},
    {"ENTER", "Enter"},
    {"+/-", nullptr},
    {"EXP", "e or E"},
    {kErase, "Backspace"},
    {"7", "7"},
    {"8", "8"},
    {"9", "9"},
    {kObelus, "/ or keypad /"},
    {"4", "4"},
    {"5", "5"},
    {"6", "6"},
    {kTimes, "* or keypad *"},
    {"1", "1"},
    {"2", "2"},
    {"3", "3"},
    {kMinus, "- or keypad -"},
    {"AC", nullptr},
    {"0", "0"},
    {".", ". or keypad ."},
    {"+", "+ or keypad +"},
};

// Rows are matched to the keypad by index, so adding, removing or moving a key means changing
// kHints at the same place.
TEST(KeyHint, CoversEveryKeypadLabel) {
    // A difference in length stops the build, which also keeps the loop's index valid for both
    // tables.
    static_assert(std::size(kHints) == kKeypad.size());
    for (std::size_t i = 0; i < kKeypad.size(); ++i) {
        // A row out of place ends the test here. Going on would compare hints for labels that no
        // longer line up with the keypad and bury the real cause under later mismatches.
        ASSERT_EQ(kHints[i].label, kKeypad[i]->label) << "row " << i;
        // The null pointer has to be turned into an empty optional first, because building a
        // std::string from it is undefined behavior.
        const std::optional<std::string> expected =
            kHints[i].hint ? std::optional<std::string>(kHints[i].hint) : std::nullopt;
        EXPECT_EQ(keyHint(kHints[i].label), expected) << kHints[i].label;
    }
}

// Hints are looked up by keypad label, not by the character typed. The minus sign U+2212 has the
// hint "- or keypad -", yet the hyphen itself has none.
TEST(KeyHint, UnknownAndLookalikeLabelsHaveNoKey) {
    EXPECT_EQ(keyHint("-"), std::nullopt);  // the typed hyphen is not a label
    EXPECT_EQ(keyHint("*"), std::nullopt);
    EXPECT_EQ(keyHint("/"), std::nullopt);
    // EXP is the label here; "e" is just one of the keys that give it.
    EXPECT_EQ(keyHint("e"), std::nullopt);
    EXPECT_EQ(keyHint(""), std::nullopt);
    // The lookup is case-sensitive: "ENTER" has a hint and "enter" has none.
    EXPECT_EQ(keyHint("enter"), std::nullopt);
}

}  // namespace
}  // namespace tavlo

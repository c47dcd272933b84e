// The tape through the Calculator facade: which command writes which line (a
// table of key sequences), the bound of kTapeLimit lines with the oldest
// dropped, and the copy form, each of whose numbers pastes back as the very
// same double.
#include "core/tape.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/calculator.h"

namespace tavlo {
namespace {

// Runs space-separated steps: a key label; "REDO" (calc.redo());
// "PASTE:<text>" (a paste of the text); "LIMIT<n>" (the undo limit n);
// "DP<n>" (n decimals shown); "SEP" (the thousands separator on).
void run(Calculator& calc, const std::string& steps) {
    std::istringstream in(steps);
    // Steps split at whitespace, so a pasted text cannot hold a space: "PASTE:12 3" pastes 12 and
    // then presses the key 3.
    for (std::string step; in >> step;) {
        // Settings are read afresh for each step and only one field is changed, so "DP2 SEP"
        // leaves both in effect.
        ScreenSettings settings = calc.settings();
        if (step == "REDO") {
            calc.redo();
        } else if (step.starts_with("PASTE:")) {
            // The result of the paste is dropped here, so a rejected text does not stop the
            // sequence; RejectedPasteWritesNothing relies on that.
            calc.paste(step.substr(6));
        } else if (step.starts_with("LIMIT")) {
            settings._undoLimit = std::stoll(step.substr(5));
            calc.setSettings(settings);
        } else if (step.starts_with("DP")) {
            // The number may be negative: "DP-1" stores -1, after which ValuesAsShownThen expects
            // 0.3333333333333333 where DP2 gave 0.33.
            settings._decimalPlaces = std::stoll(step.substr(2));
            calc.setSettings(settings);
        } else if (step == "SEP") {
            settings._thousandsSep = true;
            calc.setSettings(settings);
        } else {
            // Every step not matched above lands here, a misspelt one too; the "foo" of
            // NoOpsWriteNothing is sent this way on purpose.
            calc.press(step);
        }
    }
}

std::vector<std::string> shownLines(const Tape& tape) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < tape.size(); ++i) lines.push_back(tape.text(i));
    return lines;
}

struct TapeCase {
    const char* name;
    std::string steps;
    std::vector<std::string> lines;  // Tape::text of each line, oldest first
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TapeCase; without it a failure prints the raw bytes of the case.
void PrintTo(const TapeCase& c, std::ostream* os) {
    *os << c.name;
}

class TapeLines : public testing::TestWithParam<TapeCase> {};

TEST_P(TapeLines, WritesOneLinePerChange) {
    Calculator calc;
    run(calc, GetParam().steps);
    EXPECT_EQ(shownLines(calc.tape()), GetParam().lines) << GetParam().steps;
    // Catches a line that was written but is no longer kept; the two counts agree only while a
    // case stays within kTapeLimit lines.
    EXPECT_EQ(calc.tape().written(), GetParam().lines.size());
}

const TapeCase kTapeCases[] = {
    {"StoreThenUndo",
     "1 2 . 5 ENTER 3 × STO M2 UNDO",
     {"12.5 ENTER → 12.5", "3 × → 37.5", "STO M2 → 37.5", "UNDO → 12.5"}},
    {"RedoAfterUndo", "1 2 . 5 ENTER 3 × UNDO REDO",
     {"12.5 ENTER → 12.5", "3 × → 37.5", "UNDO → 12.5", "redo → 37.5"}},
    {"DuplicateAndSwap", "1 ENTER 3 ENTER ENTER SWAP DROP SWAP",
     {"1 ENTER → 1", "3 ENTER → 3", "ENTER → 3", "DROP → 3", "SWAP → 1"}},
    {"RollAndChangeSign", "1 ENTER 2 ENTER 3 ENTER ROLL +/-",
     {"1 ENTER → 1", "2 ENTER → 2", "3 ENTER → 3", "ROLL → 1", "+/- → -1"}},
    {"DivisionByZeroIsError", "1 ENTER 0 ÷", {"1 ENTER → 1", "0 ÷ → Error"}},
    {"OverflowIsInfinity", "1 EXP 3 0 8 ENTER 1 0 ×",
     {"1e308 ENTER → 1e+308", "10 × → Infinity"}},
    {"ExponentEntryAsTyped", "2 . 5 EXP +/- 3 ENTER", {"2.5e-3 ENTER → 0.0025"}},
    {"OperatorPushesShortOfOperands", "5 +", {"5 + → 5"}},
    {"EnteredNumberLeavingTheStackAlike", "5 ENTER 1 × 0 +",
     {"5 ENTER → 5", "1 × → 5", "0 + → 5"}},
    {"RollOfAlikeValuesWritesNothing", "5 ENTER ENTER ENTER ROLL",
     {"5 ENTER → 5", "ENTER → 5", "ENTER → 5"}},
    {"RollMovingOnlyAMiddleValue", "LIMIT0 1 ENTER ENTER 2 ENTER 1 ENTER ENTER ROLL",
     {"1 ENTER → 1", "ENTER → 1", "2 ENTER → 2", "1 ENTER → 1", "ENTER → 1", "ROLL → 1"}},
    {"EmptyStackAfterDrop", "5 ENTER DROP", {"5 ENTER → 5", "DROP → empty"}},
    {"UndoToEmpty", "5 ENTER UNDO", {"5 ENTER → 5", "UNDO → empty"}},
    {"AllClearAlone", "5 ENTER 7 STO M1 AC", {"5 ENTER → 5", "STO M1 → 5", "AC"}},
    {"AllClearOfRegistersOnly", "5 ENTER STO M1 DROP AC",
     {"5 ENTER → 5", "STO M1 → 5", "DROP → empty", "AC"}},
    {"RecallPushes", "5 ENTER STO M1 DROP M1",
     {"5 ENTER → 5", "STO M1 → 5", "DROP → empty", "M1 → 5"}},
    {"RecallWhileTypingLeavesTheEntry", "5 ENTER STO M1 7 M1 ENTER",
     {"5 ENTER → 5", "STO M1 → 5", "M1 → 5", "7 ENTER → 7"}},
    {"ClearedRegisterWithoutValue", "5 ENTER STO M1 CLR M1 CLR M1",
     {"5 ENTER → 5", "STO M1 → 5", "CLR M1"}},
    {"StoreOverSameValueChangesNothing", "5 ENTER STO M1 STO M1", {"5 ENTER → 5", "STO M1 → 5"}},
    {"PasteThenEnter", "SEP PASTE:1,234 ENTER", {"paste 1,234 → 1,234", "ENTER → 1,234"}},
    {"PasteEndsTypedNumber", "7 PASTE:3 +", {"7 ENTER → 7", "paste 3 → 3", "+ → 10"}},
    {"PasteEditedAfterwards", "PASTE:12 3 ENTER", {"paste 12 → 12", "123 ENTER → 123"}},
    {"RejectedPasteWritesNothing", "7 PASTE:3,14", {}},
    {"ValuesAsShownThen", "DP2 1 ENTER 3 ÷ DP-1 ENTER", {"1 ENTER → 1.00", "3 ÷ → 0.33",
                                                          "ENTER → 0.3333333333333333"}},
    {"UndoLimitZeroStillWrites", "LIMIT0 5 ENTER 6 + UNDO", {"5 ENTER → 5", "6 + → 11"}},
    {"TypingAndModesWriteNothing", "1 2 . EXP ⌫ +/- STO STO CLR CLR", {}},
    {"CancelledEntriesWriteNothing", "7 DROP 8 UNDO 9 CLR 4 AC", {}},
    {"NoOpsWriteNothing", "+ ENTER DROP SWAP ROLL +/- UNDO REDO M3 STO M2 AC foo", {}},
    {"FunctionWithTypedNumber", "9 √x", {"9 √x → 3"}},
    {"PercentKeepsY", "2 0 0 ENTER 1 5 % +",
     {"200 ENTER → 200", "15 % → 30", "+ → 230"}},
    {"FunctionLeavingTheValueAlike", "8 ENTER |x| 1 ENTER x²",
     {"8 ENTER → 8", "|x| → 8", "1 ENTER → 1", "x² → 1"}},
    {"TwoOperandFunction", "2 ENTER 1 0 yˣ", {"2 ENTER → 2", "10 yˣ → 1024"}},
    {"PercentChangeOfAlikeValues", "5 ENTER ENTER Δ%", {"5 ENTER → 5", "ENTER → 5", "Δ% → 0"}},
    {"FunctionErrorLine", "1 +/- ln", {"-1 ln → Error"}},
    {"PiAloneAndAfterAnEntry", "π 2 π",
     {"π → 3.141592653589793", "2 π → 3.141592653589793"}},
    {"FunctionShortPushesTheEntry", "5 yˣ", {"5 yˣ → 5"}},
    {"FunctionsShortOfOperandsWriteNothing", "√x ln yˣ % 5 ENTER yˣ ˣ√y % Δ%", {"5 ENTER → 5"}},
};

// The case name becomes the end of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tape, TapeLines, testing::ValuesIn(kTapeCases),
                         [](const testing::TestParamInfo<TapeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(TapeBound, KeepsTheLatestLinesOnly) {
    Calculator calc;
    run(calc, "1 ENTER");
    const std::size_t extra = 5;
    // Starts at 1 because "1 ENTER" has already written the first line; each "1 +" then adds one
    // line and one to the value, so line n holds n.
    for (std::size_t i = 1; i < kTapeLimit + extra; ++i) run(calc, "1 +");
    const Tape& tape = calc.tape();
    EXPECT_EQ(tape.written(), kTapeLimit + extra);
    // Asserted, since the indexes used below are valid only if the tape is exactly full.
    ASSERT_EQ(tape.size(), kTapeLimit);
    // Line n ("1 + → n") for n = 2..1005: the oldest kept is the sixth.
    EXPECT_EQ(tape.text(0), "1 + → " + std::to_string(extra + 1));
    EXPECT_EQ(tape.text(kTapeLimit - 1), "1 + → " + std::to_string(kTapeLimit + extra));
    // Steps of exactly one show that no line between the two ends is missing, repeated or out of
    // order.
    for (std::size_t i = 1; i < tape.size(); ++i) {
        ASSERT_EQ(*tape.line(i).value, *tape.line(i - 1).value + 1) << i;
    }
}

// Comparing bits tells -0 from 0, which == on doubles does not.
std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// Each number of the copy, pasted into a fresh calculator and entered, is the
// line's own value, bit for bit; the whole copy is the lines joined.
TEST(TapeCopy, EachNumberPastesBackExactly) {
    Calculator calc;
    // Values that are hard to write back exactly: 1/3, 22/7, 1e21, -0, the smallest subnormal
    // 5e-324 and 0.1 + 0.2, which needs 17 digits. The paste and the ENTER after it write a line
    // each, which makes twelve.
    run(calc,
        "DP2 SEP 1 ENTER 3 ÷ 2 2 ENTER 7 ÷ 1 EXP 2 1 ENTER 0 +/- ENTER PASTE:5e-324 "
        "ENTER 1 2 3 4 5 6 7 . 8 9 ENTER . 1 ENTER . 2 + 1 EXP +/- 7 ENTER");
    const Tape& tape = calc.tape();
    ASSERT_EQ(tape.size(), 12u);
    std::string joined;
    for (std::size_t i = 0; i < tape.size(); ++i) {
        const std::string line = tape.copyText(i);
        joined += line + "\n";
        const TapeLine& l = tape.line(i);
        ASSERT_TRUE(l.value) << line;
        const std::size_t arrow = line.rfind(kTapeArrow);
        ASSERT_NE(arrow, std::string::npos) << line;
        const std::string number = line.substr(arrow + kTapeArrow.size());
        // A fresh calculator has neither DP2 nor SEP set and starts with an empty stack, so the
        // depth of 1 below means that ENTER did not duplicate the pasted number.
        Calculator back;
        ASSERT_TRUE(back.paste(number)) << line;
        back.press("ENTER");
        ASSERT_EQ(back.depth(), 1u);
        EXPECT_EQ(bits(back.state()._stack.front()), bits(*l.value)) << line;
    }
    EXPECT_EQ(tape.copyText(), joined);
    // Shown with two decimals and separators, copied exactly.
    EXPECT_EQ(tape.text(1), "3 ÷ → 0.33");
    EXPECT_EQ(tape.copyText(1), "3 ÷ → 0.3333333333333333");
    EXPECT_EQ(tape.text(8), "1234567.89 ENTER → 1,234,567.89");
    EXPECT_EQ(tape.copyText(8), "1234567.89 ENTER → 1234567.89");
    EXPECT_EQ(tape.copyText(5), "-0 ENTER → -0");
}

TEST(TapeCopy, LinesWithoutNumbersAsShown) {
    Calculator calc;
    // After DROP the stack is empty, so the first STO M1 has nothing to store and the expected
    // copy has no line for it.
    run(calc, "5 ENTER 0 ÷ DROP STO M1 5 ENTER STO M1 CLR M1 AC");
    EXPECT_EQ(calc.tape().copyText(),
              "5 ENTER → 5\n0 ÷ → Error\nDROP → empty\n5 ENTER → 5\nSTO M1 → 5\nCLR M1\nAC\n");
    // A tape without lines copies as an empty text, not as a lone line break.
    EXPECT_EQ(Calculator{}.tape().copyText(), "");
}

}  // namespace
}  // namespace tavlo

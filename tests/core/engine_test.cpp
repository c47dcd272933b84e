// Stack commands, operators, undo and memory, driven through _onButton.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "core/commands.h"
#include "state_text.h"

namespace tavlo {
namespace {

void press(CalcState& s, std::initializer_list<std::string_view> labels) {
    for (auto label : labels) _onButton(s, label);
}

TEST(Engine, FreshRecordHasInitialValues) {
    CalcState s;
    EXPECT_EQ(testing::stateLine(s),
              "stack=[] undo=0[] input=\"\" entering=0 exp=0 mantissa=\"\" exponent=\"\" "
              "mem=[-,-,-,-,-,-] sto=0 clr=0");
    EXPECT_EQ(s._decimalPlaces, -1);
    EXPECT_FALSE(s._thousandsSep);
    EXPECT_TRUE(s._hapticEnabled);
    EXPECT_EQ(s._undoLimit, 10);
}

TEST(Engine, TypicalSequenceAddsAndRecordsTwoSnapshots) {
    CalcState s;
    press(s, {"2", "ENTER", "3", "+"});
    EXPECT_EQ(testing::stateLine(s),
              "stack=[4014000000000000] undo=2[;4000000000000000] input=\"\" entering=0 exp=0 "
              "mantissa=\"\" exponent=\"\" mem=[-,-,-,-,-,-] sto=0 clr=0");
}

}  // namespace
}  // namespace tavlo

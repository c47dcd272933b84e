// Presses a working session through the Calculator facade, as the window
// does: `tavlo_bench_presses [ROUNDS]` runs the session ROUNDS times (default
// 2,000) and prints the number of presses. bench/pressinstructions.sh counts
// the instructions inside Calculator::press under callgrind.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/calculator.h"
#include "core/keys.h"

namespace {

// Numbers typed with point, sign and exponent, entered, combined, swapped,
// stored, recalled and undone; the stack's depth stays the same from round
// to round.
constexpr std::string_view kSession[] = {
    "1", "2", ".", "5", "ENTER", "3", tavlo::kMultiply, "STO", "M2", "7", "+/-", "+",
    "UNDO", "4", "EXP", "2", "+/-", tavlo::kDivide, "ENTER", tavlo::kBackspace, "9",
    "8", tavlo::kSubtract, "SWAP", "M2", "ROLL", "DROP", "DROP", "DROP",
};

}  // namespace

int main(int argc, char** argv) {
    const long rounds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    tavlo::Calculator calc;
    long presses = 0;
    for (long r = 0; r < rounds; ++r) {
        for (std::string_view label : kSession) {
            calc.press(label);
            ++presses;
        }
    }
    std::printf("%ld presses, depth %zu\n", presses, calc.depth());
    return 0;
}

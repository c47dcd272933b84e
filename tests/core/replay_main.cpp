// tavlo_replay: drives the calculator from key labels on standard input and
// prints the whole state after each line. A line starting with "@" is a
// directive ("@undoLimit N"); every other line, empty or not, is one label.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>

#include "core/commands.h"
#include "state_text.h"

namespace {

bool applyDirective(tavlo::CalcState& s, const std::string& line) {
    const std::string name = "@undoLimit ";
    if (line.rfind(name, 0) != 0) return false;
    const char* first = line.data() + name.size();
    const char* last = line.data() + line.size();
    std::int64_t limit = 0;
    auto [end, ec] = std::from_chars(first, last, limit);
    if (ec != std::errc() || end != last) return false;
    s._undoLimit = limit;
    return true;
}

}  // namespace

int main() {
    tavlo::CalcState state;
    std::string line;
    long lineNo = 0;
    while (std::getline(std::cin, line)) {
        ++lineNo;
        if (!line.empty() && line.front() == '@') {
            if (!applyDirective(state, line)) {
                std::cerr << "tavlo_replay: line " << lineNo
                          << ": unknown or malformed directive: " << line << '\n';
                return 2;
            }
        } else {
            tavlo::_onButton(state, line);
        }
        std::cout << tavlo::testing::stateLine(state) << '\n';
    }
    return 0;
}

// tavlo_format: prints the display text of doubles given on standard input.
// Each line is "HEXBITS DP SEP": the 16 hex digits of the IEEE-754 bit
// pattern, the decimal places (decimal integer, negative = automatic) and the
// separator flag (0 or 1), separated by blanks. Prints one text per line.
// A line that does not read exits with status 1 and names the line on stderr.
// Example: "4004000000000000 0 0" -> "3" (2.5 with no decimals).
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/format.h"

namespace {

struct Request {
    double value;
    std::int64_t decimals;
    bool separator;
};

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    constexpr std::string_view kBlanks = " \t\r";
    for (std::size_t pos = line.find_first_not_of(kBlanks); pos != std::string_view::npos;
         pos = line.find_first_not_of(kBlanks, pos)) {
        const std::size_t end = std::min(line.find_first_of(kBlanks, pos), line.size());
        fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return fields;
}

// Reads the whole field as an integer in `base`; nothing else may follow.
template <typename Int>
std::optional<Int> readInteger(std::string_view field, int base) {
    Int number{};
    const auto [end, error] =
        std::from_chars(field.data(), field.data() + field.size(), number, base);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return number;
}

std::optional<Request> parseLine(std::string_view line) {
    const auto fields = splitFields(line);
    if (fields.size() != 3 || fields[0].size() != 16 || fields[0][0] == '-') return std::nullopt;
    const auto bits = readInteger<std::uint64_t>(fields[0], 16);
    const auto decimals = readInteger<std::int64_t>(fields[1], 10);
    if (!bits || !decimals || (fields[2] != "0" && fields[2] != "1")) return std::nullopt;
    return Request{std::bit_cast<double>(*bits), *decimals, fields[2] == "1"};
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        const auto request = parseLine(line);
        if (!request) {
            std::cout.flush();
            std::cerr << "tavlo_format: line " << number << ": expected \"HEXBITS DP SEP\", got \""
                      << line << "\"\n";
            return 1;
        }
        std::cout << tavlo::_fmt(request->decimals, request->separator, request->value) << '\n';
    }
    return 0;
}

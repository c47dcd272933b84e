// Compares the display formatting with the independent reference in every
// mode (automatic and 0..20 decimals, separator off and on) over generated
// families of doubles chosen to hit the hard cases of both conversions.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/format.h"
#include "format_oracle.h"

namespace {

__extension__ typedef unsigned __int128 Uint128;

using Values = std::vector<double>;

constexpr std::uint64_t kSeed = 20240611;

// Groups like the reference. The regular expression is the slow step, and
// its matches depend only on which characters are digits, other word
// characters or neither, never on which digit stands where. So it runs once
// per shape of integer part (each digit replaced by "0"), and its commas are
// carried over to the real digits.
class Grouper {
  public:
    std::string operator()(const std::string& base) {
        const std::size_t start = !base.empty() && base[0] == '-' ? 1 : 0;
        const std::size_t dot = base.find('.', start);
        const std::size_t end = dot == std::string::npos ? base.size() : dot;
        std::string shape = base.substr(start, end - start);
        for (char& c : shape) c = std::isdigit(static_cast<unsigned char>(c)) ? '0' : c;
        auto found = shapes_.find(shape);
        if (found == shapes_.end()) {
            found = shapes_.emplace(shape, tavlo::oracle::groupedText(shape)).first;
        }
        std::string grouped = base.substr(0, start);
        std::size_t next = start;  // next character of base to copy
        for (const char c : found->second) {
            const bool inserted = next == end || c != shape[next - start];
            grouped += inserted ? ',' : base[next++];
        }
        return grouped.append(base, end);
    }

  private:
    std::map<std::string, std::string, std::less<>> shapes_;
};

std::string hexBits(double value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text;
}

// Which fixed decimals a value is checked with: all of 0..20, or four of
// them that rotate from value to value so that each is used about equally
// often.
enum class Decimals { kAll, kRotating };

// Checks automatic mode and the chosen fixed decimals, separator off and on,
// for every value; reports the first few differences.
void expectMatchesReference(const Values& values, Decimals decimals) {
    Grouper group;
    int failures = 0;
    long checked = 0;
    auto check = [&](double value, std::int64_t places, const std::string& expected) {
        for (const bool separator : {false, true}) {
            const std::string grouped = separator ? group(expected) : std::string();
            const std::string& wanted = separator ? grouped : expected;
            const std::string actual = tavlo::_fmt(places, separator, value);
            ++checked;
            if (actual == wanted || ++failures > 10) continue;
            ADD_FAILURE() << "value bits " << hexBits(value) << " decimals " << places
                          << " separator " << separator << ": got \"" << actual << "\", expected \""
                          << wanted << "\"";
        }
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        const tavlo::oracle::Reference reference(values[i]);
        check(values[i], -1, reference.automatic());
        for (int places = 0; places <= 20; ++places) {
            const bool chosen =
                decimals == Decimals::kAll || (static_cast<int>(i % 21) - places + 21) % 5 == 0;
            if (chosen) check(values[i], places, reference.fixed(places));
        }
    }
    EXPECT_EQ(failures, 0) << "of " << checked << " texts";
}

// Adds value, its negation and both neighbours of each.
void addWithNeighbours(Values& out, double value) {
    for (const double v : {value, -value}) {
        out.push_back(v);
        out.push_back(std::nextafter(v, std::numeric_limits<double>::infinity()));
        out.push_back(std::nextafter(v, -std::numeric_limits<double>::infinity()));
    }
}

double fromText(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// Counts of the random families; together at least 100,000 values.
constexpr int kRandomBits = 30000;
constexpr int kShortDecimals = 25000;
constexpr int kNearIntegerLimits = 4000;  // x6 with neighbours and signs
constexpr int kBinaryTies = 2000;         // x6
constexpr int kDecimalTies = 2000;        // x6
constexpr int kSubnormals = 5000;
static_assert(kRandomBits + kShortDecimals + 6 * (kNearIntegerLimits + kBinaryTies + kDecimalTies) +
                  kSubnormals >=
              100000);

TEST(FormatCrossCheck, RandomBitPatterns) {
    std::mt19937_64 rng(kSeed);
    Values values;
    for (int i = 0; i < kRandomBits; ++i) values.push_back(std::bit_cast<double>(rng()));
    expectMatchesReference(values, Decimals::kRotating);
}

// Up to 8 significant digits, exponents -30..30, either sign.
TEST(FormatCrossCheck, ShortDecimalsAcrossExponents) {
    std::mt19937_64 rng(kSeed + 1);
    std::uniform_int_distribution<int> digitCount(1, 8), exponent(-30, 30), coin(0, 1);
    Values values;
    for (int i = 0; i < kShortDecimals; ++i) {
        std::string digits;
        const int count = digitCount(rng);
        for (int d = 0; d < count; ++d) digits += char('0' + rng() % 10);
        const std::string sign = coin(rng) ? "-" : "";
        values.push_back(fromText(sign + digits + "e" + std::to_string(exponent(rng))));
    }
    expectMatchesReference(values, Decimals::kRotating);
}

// Integers and halves around the integer-text limit 1e15, 2^53 and 1e21.
TEST(FormatCrossCheck, AroundIntegerLimits) {
    std::mt19937_64 rng(kSeed + 2);
    const double centres[] = {1e15, 9007199254740992.0, 1e21, 1e16};
    const double steps[] = {1.0, 0.5, 0.25, 2.0, 1024.0};
    std::uniform_int_distribution<int> offset(-200, 200);
    Values values;
    for (int i = 0; i < kNearIntegerLimits; ++i) {
        const double centre = centres[i % 4], step = steps[(i / 4) % 5];
        addWithNeighbours(values, centre + offset(rng) * step);
    }
    expectMatchesReference(values, Decimals::kRotating);
}

// a / 2^j with a odd: exactly j decimals ending in 5, a tie at j - 1 decimals
// (0.125, 2.5, 1.0625 ...), and their neighbours just below and above.
TEST(FormatCrossCheck, ExactBinaryTies) {
    std::mt19937_64 rng(kSeed + 3);
    std::uniform_int_distribution<std::uint64_t> numerator(0, (1u << 24) - 1);
    std::uniform_int_distribution<int> power(1, 21);
    Values values;
    for (int i = 0; i < kBinaryTies; ++i) {
        addWithNeighbours(values, std::ldexp(double(numerator(rng) | 1), -power(rng)));
    }
    expectMatchesReference(values, Decimals::kAll);
}

// Decimal texts ending in 5 (8.345, 1.005, 999.995 ...): their doubles lie
// just off the tie, on either side; with neighbours.
TEST(FormatCrossCheck, DecimalTiesAndNeighbours) {
    std::mt19937_64 rng(kSeed + 4);
    const std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    std::uniform_int_distribution<int> places(1, 8), integerDigits(0, 6);
    Values values;
    for (int i = 0; i < kDecimalTies; ++i) {
        std::string text = std::to_string(rng() % kPowersOfTen[integerDigits(rng)]);
        text += ".";
        for (int d = places(rng); d > 1; --d) text += char('0' + rng() % 10);
        addWithNeighbours(values, fromText(text + "5"));
    }
    expectMatchesReference(values, Decimals::kAll);
}

TEST(FormatCrossCheck, Subnormals) {
    std::mt19937_64 rng(kSeed + 5);
    Values values = {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                     std::nextafter(std::numeric_limits<double>::min(), 0.0)};
    for (int i = 0; i < kSubnormals; ++i) {
        const std::uint64_t bits =
            (rng() & ((std::uint64_t{1} << 52) - 1)) | (rng() & (1ull << 63));
        values.push_back(std::bit_cast<double>(bits));
    }
    expectMatchesReference(values, Decimals::kRotating);
}

// Powers of ten and of two with their neighbours (the asymmetric rounding
// interval at powers of two), the plain/exponent switches at 1e-6 and 1e21,
// and decimal integers lying exactly halfway between two doubles (1e23).
TEST(FormatCrossCheck, PowersAndHalfwayDecimals) {
    Values values = {0.0,
                     -0.0,
                     std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::max()};
    for (int p = -330; p <= 308; ++p) addWithNeighbours(values, fromText("1e" + std::to_string(p)));
    for (int p = -1074; p <= 1023; ++p) addWithNeighbours(values, std::ldexp(1.0, p));
    for (const char* text : {"1e23", "9e22", "5e22", "8.5e22", "1.5e-6", "9.5e-7", "9.99999e20"}) {
        addWithNeighbours(values, fromText(text));
    }
    // s * 10^p exactly halfway between two doubles, below 2^127.
    for (Uint128 s = 1; s < 200; ++s) {
        Uint128 x = s;
        for (int p = 0; p < 38 && x < (Uint128)1 << 126; ++p, x *= 10) {
            const auto high = static_cast<std::uint64_t>(x >> 64);
            const int bits = high != 0 ? 128 - std::countl_zero(high)
                                       : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
            if (bits <= 53) continue;  // exactly representable
            const Uint128 half = (Uint128)1 << (bits - 54);
            if ((x & (2 * half - 1)) == half)
                addWithNeighbours(
                    values, fromText(std::to_string(std::uint64_t(s)) + "e" + std::to_string(p)));
        }
    }
    expectMatchesReference(values, Decimals::kRotating);
}

}  // namespace

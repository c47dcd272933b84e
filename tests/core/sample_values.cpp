/*
 * Builds the list of doubles that the round-trip tests run over and turns the faults found into
 * one message. The list starts with hand-picked values and their nearest neighbours, then takes
 * random bit patterns, decimals and integers, and powers of ten. Everything up to there is
 * mirrored with the opposite sign at the end, so a new group of values belongs before that step.
 * Infinities and NaNs are dropped wherever a step can produce them.
 */
#include "sample_values.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "state_text.h"

namespace tavlo::testing {

namespace {

double fromBits(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}

// Walks `count` doubles up and down from `centre`, keeping the finite ones.
void addNeighbours(std::vector<double>& out, double centre, int count) {
    double up = centre, down = centre;
    for (int i = 0; i < count; ++i) {
        // Stepping up from the largest double gives infinity and stays there. The check below
        // drops those, while the steps down still add values.
        up = std::nextafter(up, std::numeric_limits<double>::infinity());
        down = std::nextafter(down, -std::numeric_limits<double>::infinity());
        for (double x : {up, down}) {
            if (std::isfinite(x)) out.push_back(x);
        }
    }
}

}  // namespace

std::vector<double> sampleValues() {
    using L = std::numeric_limits<double>;
    std::vector<double> v{0.0,
                          -0.0,
                          L::max(),
                          L::min(),
                          L::denorm_min(),
                          1e15,
                          1e15 + 0.5,
                          999999999999999.0,
                          1e21,
                          1e20,
                          1e-6,
                          1e-7,
                          0.1 + 0.2,
                          1.0 / 3.0,
                          1234567.891,
                          2.5e123,
                          9007199254740992.0,
                          9007199254740993.0};
    for (double centre : {1e15, 1e21, 1e-6, 1e-7, 1.0, 9007199254740992.0, L::max(), L::min()}) {
        addNeighbours(v, centre, 40);
    }
    addNeighbours(v, 0.0, 40);  // the smallest subnormals

    // The fixed seed makes a failure repeatable. The draws share one generator, so adding one
    // changes the random values after it.
    std::mt19937_64 rng(20240917);
    for (int i = 0; i < 8000; ++i) {  // random bit patterns
        const double x = fromBits(rng());
        if (std::isfinite(x)) v.push_back(x);
    }
    // The range reaches past both ends of double: `strtod` then gives zero or a subnormal, which
    // is kept, or infinity, which is dropped.
    std::uniform_int_distribution<int> digitCount(1, 17), exponent(-330, 310);
    for (int i = 0; i < 8000; ++i) {  // random short decimals across the exponent range
        std::string text;
        const int n = digitCount(rng);
        for (int d = 0; d < n; ++d) text.push_back(static_cast<char>('0' + rng() % 10));
        text += "e" + std::to_string(exponent(rng));
        const double x = std::strtod(text.c_str(), nullptr);
        if (std::isfinite(x)) v.push_back(x);
    }
    for (int i = 0; i < 3000; ++i) {  // integers of every size up to 2^63
        // The width is 1 to 63, so the shift below is 63 to 1 and never 64, which would be
        // undefined.
        const int bitsWide = static_cast<int>(rng() % 63) + 1;
        v.push_back(static_cast<double>(rng() >> (64 - bitsWide)));
    }
    double power = 1.0;
    for (int k = 0; k <= 22; ++k, power *= 10) {
        for (double x : {power - 1, power, power + 1, power / 2}) v.push_back(x);
    }
    // Fixed before the loop, because `v` grows inside it and a live `size()` would never be
    // reached.
    const std::size_t positives = v.size();
    for (std::size_t i = 0; i < positives; ++i) v.push_back(-v[i]);
    return v;
}

std::string faultsOver(const std::vector<double>& values,
                       const std::function<std::string(double)>& fault) {
    std::string report;
    int failures = 0;
    for (double value : values) {
        const std::string why = fault(value);
        if (why.empty()) continue;
        // Counts every failure but writes only the first 20, which keeps the message readable.
        if (++failures <= 20) report += "\n  " + hexBits(value) + ": " + why;
    }
    if (failures == 0) return "";
    return std::to_string(failures) + " failures, first:" + report;
}

}  // namespace tavlo::testing

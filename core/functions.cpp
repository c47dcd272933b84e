#include "core/functions.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/entry.h"

namespace tavlo::math {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Extended precision (the x87's 64-bit significand on x86-64): computed
// there and rounded once to a double, a result is off by at most a hair
// more than half a unit in the last place.
using Wide = long double;

double narrow(Wide v) {
    return static_cast<double>(v);
}

bool isInteger(double x) {
    return std::isfinite(x) && std::trunc(x) == x;
}

// Every double of magnitude 2^53 or more is even.
bool isOddInteger(double x) {
    return isInteger(x) && std::fabs(x) < 0x1p53 && std::fmod(x, 2.0) != 0.0;
}

// A positive finite double as m × 2^e with m odd. Example: 12 -> {3, 2}.
struct OddScaled {
    std::uint64_t m;
    std::int64_t e;
};

OddScaled oddScaled(double v) {
    int exponent = 0;
    const double fraction = std::frexp(v, &exponent);  // v = fraction × 2^exponent, 0.5 <= fraction < 1
    auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64 - 11));
    std::int64_t e = std::int64_t(exponent) - (64 - 11);
    while ((m & 1U) == 0) {
        m >>= 1;
        ++e;
    }
    return {m, e};
}

// Whether c^n is exactly y, for positive finite c and y and an integer n
// other than 0. c = m × 2^e with m odd gives c^n = m^n × 2^(n e): for n > 0
// the odd parts and the powers of two must agree; for n < 0 the power is a
// double only when m is 1.
bool isExactPower(double c, std::int64_t n, double y) {
    const OddScaled base = oddScaled(c);
    const OddScaled target = oddScaled(y);
    if (target.e % n != 0 || target.e / n != base.e) return false;
    if (n < 0) return base.m == 1 && target.m == 1;
    std::uint64_t odd = 1;
    for (std::int64_t i = 0; i < n; ++i) {
        if (base.m != 1 && odd > target.m / base.m) return false;  // beyond y's odd part already
        odd *= base.m;
        if (base.m == 1) break;
    }
    return odd == target.m;
}

// The x-th root of a positive y by extended-precision pow, then the exact
// root near it.
double positiveRoot(double y, double x) {
    return exactRootNear(narrow(std::pow(Wide(y), Wide(1) / Wide(x))), y, x);
}

}  // namespace

double exactRootNear(double near, double y, double x) {
    if (!isInteger(x) || x == 0.0 || std::fabs(x) >= 0x1p62 || !std::isfinite(y) || y <= 0 ||
        !std::isfinite(near) || near <= 0) {
        return near;
    }
    const auto n = static_cast<std::int64_t>(x);
    for (double c : {near, std::nextafter(near, 0.0), std::nextafter(near, kInf)}) {
        if (c > 0 && std::isfinite(c) && isExactPower(c, n, y)) return c;
    }
    return near;
}

double squareRoot(double x) {
    return std::sqrt(x);
}

double square(double x) {
    return x * x;
}

double reciprocal(double x) {
    return x == 0.0 ? kNaN : 1.0 / x;
}

double power(double y, double x) {
    if (std::isnan(y) || std::isnan(x)) return kNaN;
    if (y == 0.0 && x < 0.0) return kNaN;
    // C's pow gives -inf to a fraction an infinity or a zero; it has no more
    // of a real value than -8 to the 1/3.
    if (y < 0.0 && std::isfinite(x) && !isInteger(x)) return kNaN;
    return narrow(std::pow(Wide(y), Wide(x)));
}

double root(double y, double x) {
    if (std::isnan(y) || std::isnan(x) || x == 0.0) return kNaN;
    if (y == 0.0) {
        if (x < 0.0) return kNaN;
        return isOddInteger(x) ? y : 0.0;
    }
    if (y < 0.0) return isOddInteger(x) ? -positiveRoot(-y, x) : kNaN;
    return positiveRoot(y, x);
}

double exponential(double x) {
    return narrow(std::exp(Wide(x)));
}

double naturalLog(double x) {
    if (std::isnan(x) || x <= 0.0) return kNaN;
    return narrow(std::log(Wide(x)));
}

double tenToThe(double x) {
    if (std::isnan(x)) return kNaN;
    if (isInteger(x)) {
        // Beyond these every power of ten is an infinity or a zero.
        if (x > 400) return kInf;
        if (x < -400) return 0.0;
        // The nearest double to 1e<n>, as the entry reads "1e<n>".
        return parseEntry("1e" + std::to_string(static_cast<int>(x)));
    }
    return narrow(std::pow(Wide(10), Wide(x)));
}

double commonLog(double x) {
    if (std::isnan(x) || x <= 0.0) return kNaN;
    return narrow(std::log10(Wide(x)));
}

double absolute(double x) {
    return std::fabs(x);
}

double percent(double y, double x) {
    return narrow(Wide(y) * Wide(x) / Wide(100));
}

double percentChange(double y, double x) {
    if (y == 0.0) return kNaN;
    return narrow(Wide(100) * (Wide(x) - Wide(y)) / Wide(y));
}

}  // namespace tavlo::math

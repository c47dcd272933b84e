// Reference texts computed from the exact value of the double. Deliberately
// simple and slow; shares no code with the library's formatting.
#include "format_oracle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tavlo::oracle {
namespace {

// Unsigned big integer in base 10^9, least significant limb first, so that
// its decimal digits can be read off directly.
using Limbs = std::vector<std::uint32_t>;
// Each limb stays below 10^9, which fits in 32 bits, and a limb times any 32-bit factor plus a
// carry still fits in 64 bits.
constexpr std::uint32_t kLimbBase = 1000000000;

// Schoolbook multiplication in place: each limb keeps the product modulo 10^9 and hands the
// quotient on to the next, more significant limb. A number of zero stays zero, because no carry
// arises and no limb is added.
void multiply(Limbs& number, std::uint32_t factor) {
    std::uint64_t carry = 0;
    std::uint32_t* limb = number.data();
    // The end pointer is taken once, before any push_back; the loop has finished with both
    // pointers by the time the vector may reallocate.
    for (std::uint32_t* const end = limb + number.size(); limb != end; ++limb) {
        const std::uint64_t product = std::uint64_t{*limb} * factor + carry;
        *limb = static_cast<std::uint32_t>(product % kLimbBase);
        carry = product / kLimbBase;
    }
    // What is left of the carry becomes new top limbs. A carry is below the factor, so for a
    // factor under 10^9 this adds at most one limb.
    for (; carry != 0; carry /= kLimbBase) {
        number.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
    }
}

// Multiplies number by base^exponent, for base 2 or 5 and a non-negative exponent; an exponent of
// 0 leaves it unchanged. Whole chunks go first, then single factors: 5^1074 takes 89 chunks of
// 5^12 and 6 single fives.
void multiplyByPower(Limbs& number, std::uint32_t base, int exponent) {
    // base^chunk stays below 10^9: 2^29 or 5^12.
    const int chunk = base == 2 ? 29 : 12;
    std::uint32_t chunkFactor = 1;
    for (int i = 0; i < chunk; ++i) chunkFactor *= base;
    for (; exponent >= chunk; exponent -= chunk) multiply(number, chunkFactor);
    for (; exponent > 0; --exponent) multiply(number, base);
}

// Decimal digits without leading zeros ("0" for zero).
std::string toDecimal(const Limbs& number) {
    // Nine characters per limb, all '0' at first. Limb 0 fills the last nine, so {5, 1} gives
    // "000000001000000005" and then "1000000005".
    std::string text(9 * number.size(), '0');
    for (std::size_t i = 0; i < number.size(); ++i) {
        std::uint32_t limb = number[i];
        for (std::size_t d = 0; d < 9; ++d, limb /= 10) {
            text[text.size() - 1 - 9 * i - d] = static_cast<char>('0' + limb % 10);
        }
    }
    // For an all-zero number the search returns npos, and the minimum with size - 1 keeps one '0'.
    // The number needs at least one limb, or size - 1 would wrap round.
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    return text;
}

// Adds one to a string of decimal digits; "999" becomes "1000".
std::string increment(std::string digits) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    // Only nines were passed, so the result is one digit longer than the input. roundedUp relies
    // on that growth to notice the carry.
    if (i == 0) return "1" + digits;
    ++digits[i - 1];
    return digits;
}

// A decimal number 0.digits x 10^exponent.
struct Scientific {
    // Most significant digit first, with the decimal point in front of it: 123.45 is {"12345", 3}
    // and 0.00015 is {"15", -3}.
    std::string digits;
    int exponent = 0;
};

// Tells whether strtod turns the candidate back into exactly this double. A candidate that
// overflows reads as infinity and so never equals a finite magnitude. The candidates have at most
// 17 digits, which leaves ample room in the buffer.
bool roundTrips(const Scientific& candidate, double magnitude) {
    char text[64];
    std::snprintf(text, sizeof text, "0.%se%d", candidate.digits.c_str(), candidate.exponent);
    return std::strtod(text, nullptr) == magnitude;
}

// The next larger number with the same count of digits. On a carry out of the top, "999" with
// exponent 3 becomes "1000", loses its last zero and gets exponent 4, so 0.999e3 turns into
// 0.100e4.
Scientific roundedUp(const Scientific& truncated) {
    Scientific up{increment(truncated.digits), truncated.exponent};
    if (up.digits.size() > truncated.digits.size()) {
        up.digits.pop_back();
        ++up.exponent;
    }
    return up;
}

// Compares the dropped digits 0.rest with one half: -1, 0 or 1.
int compareWithHalf(std::string_view rest) {
    // Nothing dropped counts as below half, and so does any first digit under 5, whatever follows
    // it.
    if (rest.empty() || rest[0] < '5') return -1;
    if (rest[0] > '5') return 1;
    // After a leading 5 only zeros make an exact tie: "5000" gives 0 and "5001" gives 1.
    return rest.find_first_not_of('0', 1) == std::string_view::npos ? 0 : 1;
}

// The shortest digits that read back as `magnitude`; of two, the nearer,
// and of two equally near, the even one. exact is the magnitude's digits.
Scientific shortestDigits(const Scientific& exact, double magnitude) {
    // A view into exact.digits, which the lambdas and rest below share; it stays valid because
    // exact outlives the call.
    const std::string_view all = exact.digits;
    auto truncated = [&](int k) {
        std::string digits(all.substr(0, static_cast<std::size_t>(k)));
        digits.resize(static_cast<std::size_t>(k), '0');
        return Scientific{digits, exact.exponent};
    };
    auto restAfter = [&](int k) {
        const auto size = static_cast<std::size_t>(k);
        return all.size() > size ? all.substr(size) : std::string_view();
    };
    // Only the two k-digit neighbours of the exact value need a try. The numbers that read back as
    // magnitude form an interval around it, so if any k-digit number lies in it, one of these
    // neighbours does too.
    auto exists = [&](int k) {
        return roundTrips(truncated(k), magnitude) ||
               (!restAfter(k).empty() && roundTrips(roundedUp(truncated(k)), magnitude));
    };
    int low = 1, high = 17;  // exists(high) always holds for a double
    // Binary search for the smallest k. It works because exists stays true once it is true: a
    // k-digit number is also a k+1-digit number ending in 0. For 0.1 + 0.2 lengths 9, 13, 15 and
    // 16 fail, which leaves 17.
    while (low < high) {
        const int mid = (low + high) / 2;
        if (exists(mid)) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    const Scientific down = truncated(low);
    const std::string_view rest = restAfter(low);
    if (rest.empty()) return down;
    const Scientific up = roundedUp(down);
    const bool downOk = roundTrips(down, magnitude), upOk = roundTrips(up, magnitude);
    // When just one neighbour reads back, it wins even if the other lies nearer to the exact
    // value.
    if (downOk != upOk) return downOk ? down : up;
    const int side = compareWithHalf(rest);
    if (side == 0) return (down.digits.back() - '0') % 2 == 0 ? down : up;
    // The smallest subnormal is 4.94...e-324. Both 4e-324 and 5e-324 read back as it, and the
    // dropped digits start with 9, so the result is 5.
    return side < 0 ? down : up;
}

std::string withoutTrailingZeros(std::string digits) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
}

// ECMAScript's four layouts of s (k digits) and n, with ".0" on integers.
std::string layout(const std::string& s, int n) {
    const int k = static_cast<int>(s.size());
    // Integral values: 1e15 has s "1" and n 16, so 15 zeros are added before ".0". 1e20 with n 21
    // is the last power of ten written out; 1e21 falls through to the exponent form.
    if (k <= n && n <= 21) return s + std::string(static_cast<std::size_t>(n - k), '0') + ".0";
    if (0 < n && n <= 21) return s.substr(0, n) + "." + s.substr(static_cast<std::size_t>(n));
    // n from -5 to 0 puts -n zeros after the point: 0.000001 has n -5. For 1.5e-7 n is -6, so it
    // takes the exponent form below.
    if (-6 < n && n <= 0) return "0." + std::string(static_cast<std::size_t>(-n), '0') + s;
    std::string text = s.substr(0, 1);
    if (k > 1) text += "." + s.substr(1);
    // The exponent is n - 1 because one digit stands before the point here, while n counts from a
    // point in front of all digits.
    return text + "e" + (n - 1 < 0 ? "-" : "+") + std::to_string(std::abs(n - 1));
}

// ECMAScript toFixed below 1e21 in magnitude, from the exact digits.
std::string fixedText(const ExactDecimal& exact, bool belowZero, int decimals) {
    const auto places = static_cast<std::size_t>(decimals);
    auto fractionDigit = [&](std::size_t i) {
        return i < exact.fraction.size() ? exact.fraction[i] : '0';
    };
    std::string n = exact.integer;  // N = the digits up to 10^-decimals
    n.reserve(exact.integer.size() + places + 2);
    for (std::size_t i = 0; i < places; ++i) n += fractionDigit(i);
    // The first dropped digit settles the rounding because the digits are exact. 1.005 is stored
    // as 1.00499..., so two decimals see a 4 and give "1.00"; 999.995 is stored slightly above, so
    // "99999" becomes "100000" and then "1000.00".
    if (fractionDigit(places) >= '5') n = increment(n);  // ties go up: away from zero
    n.erase(0, std::min(n.find_first_not_of('0'), n.size() - 1));
    if (places > 0) {
        // Puts back the zeros that the erase took from small values: 0.05 with two places has N
        // "5", padded to "005" and printed as "0.05".
        if (n.size() < places + 1) n.insert(0, places + 1 - n.size(), '0');
        n.insert(n.size() - places, 1, '.');
    }
    if (belowZero) n.insert(0, 1, '-');
    return n;
}

}  // namespace

ExactDecimal exactDecimal(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The 11 exponent bits; all ones means an infinity or a NaN, which have no decimal expansion.
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    if (field == 0x7ff) throw std::invalid_argument("exactDecimal: not finite");
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    // A normal number has an implicit leading 1 bit and an exponent bias of 1023, and the 52
    // fraction bits make it 1075. Zero and subnormals have no such bit and keep the fixed exponent
    // -1074.
    if (field != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = field - 1075;
    }
    Limbs number;
    number.reserve(90);  // 2^1024 and 2^53 * 5^1074 both fit in 90 limbs
    // The mantissa is below 2^53, about 9.007e15, so two limbs hold it. The upper one may be 0;
    // toDecimal drops the leading zeros.
    number.push_back(static_cast<std::uint32_t>(mantissa % kLimbBase));
    number.push_back(static_cast<std::uint32_t>(mantissa / kLimbBase));
    ExactDecimal result;
    // Taken from the sign bit, so -0.0 counts as negative here, although value < 0 is false for
    // it.
    result.negative = (bits >> 63) != 0;
    if (exponent >= 0) {
        multiplyByPower(number, 2, exponent);
        result.integer = toDecimal(number);
        return result;
    }
    const auto places = static_cast<std::size_t>(-exponent);
    // m / 2^p equals m * 5^p / 10^p, so multiplying by 5^p leaves only a decimal point to place.
    // For 2.5 p is 51 and the digits are 25 followed by 50 zeros, split into "2" and "5000...".
    multiplyByPower(number, 5, -exponent);  // value = number / 10^places
    std::string digits = toDecimal(number);
    // Values below 1 have too few digits, so zeros are put in front until exactly one integer
    // digit, "0", remains.
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    result.integer = digits.substr(0, digits.size() - places);
    result.fraction = digits.substr(digits.size() - places);
    while (!result.fraction.empty() && result.fraction.back() == '0') result.fraction.pop_back();
    return result;
}

namespace {

// Expects a non-zero finite value: zero has no non-zero digit from which the digits could start.
// The search runs on the magnitude, and the sign comes back at the end.
std::string shortestOf(const ExactDecimal& exact, double value) {
    Scientific all;
    if (exact.integer != "0") {
        // 12.5 becomes {"125", 2}; in the other branch 0.00125 has two zeros after the point and
        // becomes {"125", -2}.
        all = {exact.integer + exact.fraction, static_cast<int>(exact.integer.size())};
    } else {
        const std::size_t zeros = exact.fraction.find_first_not_of('0');
        all = {exact.fraction.substr(zeros), -static_cast<int>(zeros)};
    }
    // Without trailing zeros, digits left over after a cut always mean a real remainder, which
    // shortestDigits takes for granted when it tries rounding up.
    all.digits = withoutTrailingZeros(all.digits);
    const Scientific best = shortestDigits(all, std::fabs(value));
    return (exact.negative ? "-" : "") + layout(withoutTrailingZeros(best.digits), best.exponent);
}

}  // namespace

std::string shortestText(double value) {
    // Infinities are answered first because exactDecimal throws for them; a NaN would reach that
    // throw.
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return shortestOf(exactDecimal(value), value);
}

Reference::Reference(double value) : value_(value) {
    if (std::isnan(value)) {
        automatic_ = "Error";
    } else if (std::isinf(value)) {
        automatic_ = shortestText(value);
    } else {
        exact_ = exactDecimal(value);
        // At most 15 digits means below 1e15: 999999999999999 is printed as an integer, while 1e15
        // has 16 digits and gets ".0" from the shortest text. Zero always takes the integer path,
        // which keeps it away from shortestOf, and -0.0 prints "0" since it is not below zero.
        const bool integerText = exact_.fraction.empty() && exact_.integer.size() <= 15;
        automatic_ =
            integerText ? (value < 0 ? "-" : "") + exact_.integer : shortestOf(exact_, value);
    }
}

std::string Reference::fixed(int decimals) const {
    if (std::isnan(value_)) return "Error";
    // True for the infinities as well as for magnitudes from 1e21 up. Below that, decimals must
    // not be negative, because fixedText converts it to an unsigned count.
    if (!(std::fabs(value_) < 1e21)) return automatic_;  // the shortest text
    return fixedText(exact_, value_ < 0, decimals);
}

std::string groupedText(const std::string& base) {
    // A comma goes where the digits that follow up to the end of their run come in threes. \B
    // rules out a place before the first digit, and also the one between "+" and "300" in
    // "1e+300", so such exponents stay whole. Being static, the pattern is compiled once.
    static const std::regex pattern(R"(\B(?=(\d{3})+(?!\d)))", std::regex::ECMAScript);
    const std::size_t start = !base.empty() && base[0] == '-' ? 1 : 0;
    const std::size_t dot = base.find('.', start);
    const std::string integer =
        base.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    const std::string rest = dot == std::string::npos ? "" : base.substr(dot);
    return base.substr(0, start) + std::regex_replace(integer, pattern, ",") + rest;
}

}  // namespace tavlo::oracle

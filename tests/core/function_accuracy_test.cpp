// eˣ, ln, 10ˣ, log, yˣ and ˣ√y against their exact results. The inputs and
// results are tests/data/function_reference.txt, made by
// tests/core/make_function_reference.py (exact rationals and 100-digit
// decimals): some twenty thousand inputs over the whole range and near its
// edges, each with its correctly rounded and its exact result. A result a
// person checks by eye (10ˣ of an integer, log of a power of ten, an integer
// power, an exact root) must be the correctly rounded one bit for bit; any
// other must be within one unit in the last place of the exact result. Each
// function's largest error is printed.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/functions.h"
#include "state_text.h"

namespace tavlo {
namespace {

struct Reference {
    int line = 0;
    double y = 0;  // level 2; 0 for a function of x alone
    double x = 0;
    double rounded = 0;  // the correctly rounded result
    long double exact = 0;
    bool eye = false;
};

double fromHex(const std::string& hex) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(hex, nullptr, 16)));
}

// The lines of the reference file for `function` ("exp", "power" ...).
std::vector<Reference> readReference(const std::string& function) {
    std::ifstream in(TAVLO_SOURCE_DIR "/tests/data/function_reference.txt");
    std::vector<Reference> out;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        std::string name, y, x, rounded, exact, klass;
        fields >> name >> y >> x >> rounded >> exact >> klass;
        if (name != function) continue;
        Reference r;
        r.line = number;
        r.y = y == "-" ? 0.0 : fromHex(y);
        r.x = fromHex(x);
        r.rounded = fromHex(rounded);
        r.exact = exact == "=" ? static_cast<long double>(r.rounded)
                               : std::strtold(exact.c_str(), nullptr);
        r.eye = klass == "eye";
        out.push_back(r);
    }
    return out;
}

// The spacing of the doubles at the exact value v: 2^(e - 52) for v in
// [2^e, 2^(e + 1)), never below the smallest subnormal's, and the top
// binade's beyond the range.
long double ulpAt(long double v) {
    const int e = std::ilogb(std::fabs(v));
    const int clamped = e > 1023 ? 1023 : e < -1022 ? -1022 : e;
    return std::ldexp(1.0L, clamped - 52);
}

// |got - exact| in units in the last place of the exact result; 0 for an
// infinity where the result is beyond the range; infinite for a NaN or an
// infinity where a finite result was due.
long double ulpError(double got, const Reference& r) {
    if (std::isnan(got)) return INFINITY;
    if (std::isinf(got)) return got == r.rounded ? 0.0L : INFINITY;
    return std::fabs(static_cast<long double>(got) - r.exact) / ulpAt(r.exact);
}

struct Function {
    const char* name;  // the reference file's
    const char* label;
    double (*f)(double y, double x);
};

void PrintTo(const Function& f, std::ostream* os) {
    *os << f.name;
}

template <double (*f)(double)>
double ofX(double, double x) {
    return f(x);
}

const Function kFunctions[] = {
    {"exp", "e\u02E3", ofX<math::exponential>},
    {"ln", "ln", ofX<math::naturalLog>},
    {"tentothe", "10\u02E3", ofX<math::tenToThe>},
    {"log", "log", ofX<math::commonLog>},
    {"power", "y\u02E3", math::power},
    {"root", "\u02E3\u221Ay", math::root},
};

std::string operands(const Reference& r, bool two) {
    std::ostringstream out;
    out.precision(17);
    if (two) out << "y = " << r.y << " (" << testing::hexBits(r.y) << "), ";
    out << "x = " << r.x << " (" << testing::hexBits(r.x) << ")";
    return out.str();
}

class Accuracy : public ::testing::TestWithParam<Function> {};

TEST_P(Accuracy, WithinOneUlpAndExactWhereAPersonChecks) {
    const Function& fn = GetParam();
    const bool two = fn.f == math::power || fn.f == math::root;
    const std::vector<Reference> refs = readReference(fn.name);
    ASSERT_GE(refs.size(), 1500u) << "the reference file lacks " << fn.name;
    long double worst = 0;
    const Reference* worstAt = &refs.front();
    int notRounded = 0, eyes = 0, failures = 0;
    for (const Reference& r : refs) {
        const double got = fn.f(r.y, r.x);
        const long double error = ulpError(got, r);
        const bool correctlyRounded = testing::hexBits(got) == testing::hexBits(r.rounded);
        notRounded += !correctlyRounded;
        eyes += r.eye;
        if (error > worst) worst = error, worstAt = &r;
        const bool fails = error > 1.0L || (r.eye && !correctlyRounded);
        if (fails && ++failures <= 20) {
            ADD_FAILURE() << fn.label << " at " << operands(r, two) << " (reference line " << r.line
                          << "): got " << testing::hexBits(got) << ", correctly rounded "
                          << testing::hexBits(r.rounded) << ", " << static_cast<double>(error)
                          << " ulp off" << (r.eye ? ", a result checked by eye" : "");
        }
    }
    EXPECT_EQ(failures, 0);
    std::printf(
        "%s: %zu inputs (%d checked by eye), largest error %.6f ulp at %s, %d not correctly "
        "rounded\n",
        fn.label, refs.size(), eyes, static_cast<double>(worst), operands(*worstAt, two).c_str(),
        notRounded);
}

INSTANTIATE_TEST_SUITE_P(Functions, Accuracy, ::testing::ValuesIn(kFunctions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlo

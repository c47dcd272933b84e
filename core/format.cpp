// Number formatting for the stack display: base text from double-conversion,
// then optional grouping of the integer digits.
#include "core/format.h"

#include <double-conversion/double-conversion.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tavlo {
namespace {

using double_conversion::DoubleToStringConverter;
using double_conversion::StringBuilder;

constexpr std::int64_t kMaxDecimals = 20;
// Automatic mode writes integral values below this magnitude as integers.
constexpr double kIntegerLimit = 1e15;
// From this magnitude on the fixed conversion falls back to the shortest one.
constexpr double kFixedLimit = 1e21;
// Longest base text: "-", 21 integer digits, ".", 20 decimals (43 chars);
// shortest texts stay below 26 chars.
constexpr int kBaseCapacity = 64;
// Grouping adds at most one "," per digit.
constexpr int kGroupedCapacity = 2 * kBaseCapacity;

// Shortest round-trip text in ECMAScript form, with ".0" after integral
// values written without an exponent (1e15 -> "1000000000000000.0").
const DoubleToStringConverter& shortestConverter() {
    static const DoubleToStringConverter converter(
        DoubleToStringConverter::UNIQUE_ZERO |
            DoubleToStringConverter::EMIT_POSITIVE_EXPONENT_SIGN |
            DoubleToStringConverter::EMIT_TRAILING_DECIMAL_POINT |
            DoubleToStringConverter::EMIT_TRAILING_ZERO_AFTER_POINT,
        "Infinity", "NaN", 'e', -6, 21, 6, 0);
    return converter;
}

// Each writer puts a base text into `out` (kBaseCapacity chars) and returns
// its length.
int writeShortest(double value, char* out) {
    StringBuilder builder(out, kBaseCapacity);
    shortestConverter().ToShortest(value, &builder);
    const int length = builder.position();
    builder.Finalize();
    return length;
}

int writeInteger(double value, char* out) {
    const auto result = std::to_chars(out, out + kBaseCapacity, static_cast<std::int64_t>(value));
    return static_cast<int>(result.ptr - out);
}

// ECMAScript toFixed: exact ties away from zero; -0 gives no sign, a negative
// value that rounds to zero keeps it; 1e21 and above in magnitude (and the
// infinities) take the shortest conversion.
int writeFixed(double value, int decimals, char* out) {
    if (!(std::fabs(value) < kFixedLimit)) return writeShortest(value, out);
    StringBuilder builder(out, kBaseCapacity);
    DoubleToStringConverter::EcmaScriptConverter().ToFixed(value, decimals, &builder);
    const int length = builder.position();
    builder.Finalize();
    return length;
}

int writeAutomatic(double value, char* out) {
    const bool integral = std::trunc(value) == value;
    if (integral && std::fabs(value) < kIntegerLimit) return writeInteger(value, out);
    return writeShortest(value, out);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isWordChar(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Copies the digit run text[begin, end) to out, with "," where
// /\B(?=(\d{3})+(?!\d))/ matches: before each group of three counted from the
// run's end, and at the run's start only if a word character precedes it.
int copyGroupedRun(const char* text, int partStart, int begin, int end, char* out) {
    int n = 0;
    const bool startMatches = begin > partStart && isWordChar(text[begin - 1]);
    for (int i = begin; i < end; ++i) {
        if ((end - i) % 3 == 0 && (i > begin || startMatches)) out[n++] = ',';
        out[n++] = text[i];
    }
    return n;
}

// Groups the integer part of a base text (before the first "."; a leading
// "-" set aside) and copies the rest unchanged. Returns the length in out.
int groupDigits(const char* text, int length, char* out) {
    int n = 0;
    int pos = 0;
    if (length > 0 && text[0] == '-') out[n++] = text[pos++];
    const void* dot = std::memchr(text + pos, '.', static_cast<std::size_t>(length - pos));
    const int intEnd = dot ? static_cast<int>(static_cast<const char*>(dot) - text) : length;
    const int partStart = pos;
    while (pos < intEnd) {
        if (!isDigit(text[pos])) {
            out[n++] = text[pos++];
            continue;
        }
        int runEnd = pos;
        while (runEnd < intEnd && isDigit(text[runEnd])) ++runEnd;
        n += copyGroupedRun(text, partStart, pos, runEnd, out + n);
        pos = runEnd;
    }
    std::memcpy(out + n, text + intEnd, static_cast<std::size_t>(length - intEnd));
    return n + (length - intEnd);
}

}  // namespace

std::string _fmt(std::int64_t decimalPlaces, bool thousandsSep, double value) {
    if (std::isnan(value)) return "Error";
    char base[kBaseCapacity];
    const int length =
        decimalPlaces < 0
            ? writeAutomatic(value, base)
            : writeFixed(value, static_cast<int>(std::min(decimalPlaces, kMaxDecimals)), base);
    if (!thousandsSep) return std::string(base, static_cast<std::size_t>(length));
    char grouped[kGroupedCapacity];
    return std::string(grouped, static_cast<std::size_t>(groupDigits(base, length, grouped)));
}

}  // namespace tavlo

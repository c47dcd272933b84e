// Number formatting for the stack display: base text from double-conversion,
// then optional grouping of the integer digits.
#include "core/format.h"

#include <double-conversion/double-conversion.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/text.h"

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

// Shortest round-trip text in the same form, without the ".0" and with the
// sign of negative zero (-0.0 -> "-0").
const DoubleToStringConverter& exactConverter() {
    static const DoubleToStringConverter converter(
        DoubleToStringConverter::EMIT_POSITIVE_EXPONENT_SIGN, "Infinity", "NaN", 'e', -6, 21, 6, 0);
    return converter;
}

// Each writer puts a base text into `out` (kBaseCapacity chars) and returns
// a view of it.
std::string_view finish(StringBuilder& builder, const char* out) {
    const auto length = static_cast<std::size_t>(builder.position());
    builder.Finalize();
    return {out, length};
}

std::string_view writeShortest(double value, char* out) {
    StringBuilder builder(out, kBaseCapacity);
    shortestConverter().ToShortest(value, &builder);
    return finish(builder, out);
}

std::string_view writeInteger(double value, char* out) {
    const auto result = std::to_chars(out, out + kBaseCapacity, static_cast<std::int64_t>(value));
    return {out, static_cast<std::size_t>(result.ptr - out)};
}

// ECMAScript toFixed: exact ties away from zero; -0 gives no sign, a negative
// value that rounds to zero keeps it; 1e21 and above in magnitude (and the
// infinities) take the shortest conversion.
std::string_view writeFixed(double value, int decimals, char* out) {
    if (!(std::fabs(value) < kFixedLimit)) return writeShortest(value, out);
    StringBuilder builder(out, kBaseCapacity);
    DoubleToStringConverter::EcmaScriptConverter().ToFixed(value, decimals, &builder);
    return finish(builder, out);
}

std::string_view writeAutomatic(double value, char* out) {
    const bool integral = std::trunc(value) == value;
    if (integral && std::fabs(value) < kIntegerLimit) return writeInteger(value, out);
    return writeShortest(value, out);
}

bool isWordChar(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Copies the digit run text[begin, end) of the integer part to out, with ","
// where /\B(?=(\d{3})+(?!\d))/ matches: before each group of three counted
// from the run's end, and at the run's start only if a word character
// precedes it within the part. Returns the number of chars written.
std::size_t copyGroupedRun(std::string_view part, std::size_t begin, std::size_t end, char* out) {
    std::size_t n = 0;
    const bool startMatches = begin > 0 && isWordChar(part[begin - 1]);
    for (std::size_t i = begin; i < end; ++i) {
        if ((end - i) % 3 == 0 && (i > begin || startMatches)) out[n++] = ',';
        out[n++] = part[i];
    }
    return n;
}

// Groups the integer part of a base text (before the first "."; a leading
// "-" set aside) and copies the rest unchanged. Returns the length in out.
std::size_t groupDigits(std::string_view text, char* out) {
    std::size_t n = 0;
    if (!text.empty() && text[0] == '-') {
        out[n++] = '-';
        text.remove_prefix(1);
    }
    const std::string_view part = text.substr(0, text.find('.'));
    for (std::size_t pos = 0; pos < part.size();) {
        if (!isDigit(part[pos])) {
            out[n++] = part[pos++];
            continue;
        }
        std::size_t runEnd = pos;
        while (runEnd < part.size() && isDigit(part[runEnd])) ++runEnd;
        n += copyGroupedRun(part, pos, runEnd, out + n);
        pos = runEnd;
    }
    const std::string_view rest = text.substr(part.size());
    std::memcpy(out + n, rest.data(), rest.size());
    return n + rest.size();
}

}  // namespace

std::string _fmt(std::int64_t decimalPlaces, bool thousandsSep, double value) {
    if (std::isnan(value)) return "Error";
    char base[kBaseCapacity];
    const std::string_view text =
        decimalPlaces < 0
            ? writeAutomatic(value, base)
            : writeFixed(value, static_cast<int>(std::min(decimalPlaces, kMaxDecimals)), base);
    if (!thousandsSep) return std::string(text);
    char grouped[kGroupedCapacity];
    return std::string(grouped, groupDigits(text, grouped));
}

std::string exactText(double value) {
    if (std::isnan(value)) return "Error";
    char out[kBaseCapacity];
    StringBuilder builder(out, kBaseCapacity);
    exactConverter().ToShortest(value, &builder);
    return std::string(finish(builder, out));
}

}  // namespace tavlo

#include "core/paste.h"

#include <array>
#include <cstddef>
#include <string>

#include "core/labels.h"

namespace tavlo {
namespace {

constexpr std::array<std::string_view, 10> kDigitLabels{"0", "1", "2", "3", "4",
                                                        "5", "6", "7", "8", "9"};
constexpr std::size_t kMaxExponentDigits = 3;
constexpr std::string_view kSpace = " \t\r\n";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Adds the label of every digit from `i` on; returns the index after them.
std::size_t typeDigits(std::string_view t, std::size_t i, std::vector<std::string_view>& out) {
    for (; i < t.size() && isDigit(t[i]); ++i) out.push_back(kDigitLabels[t[i] - '0']);
    return i;
}

std::string withoutCommas(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ',') out.push_back(c);
    }
    return out;
}

// The mantissa: optional "-", digits, optional "." and digits, at least one
// digit. Adds its labels and returns the index after it, or none.
std::optional<std::size_t> typeMantissa(std::string_view t, std::vector<std::string_view>& out) {
    const bool negative = !t.empty() && t[0] == '-';
    std::size_t i = negative ? 1 : 0;
    const std::size_t begin = i;
    i = typeDigits(t, i, out);
    std::size_t digits = i - begin;
    if (i < t.size() && t[i] == '.') {
        out.push_back(kPoint);
        const std::size_t fraction = i + 1;
        i = typeDigits(t, fraction, out);
        digits += i - fraction;
    }
    if (digits == 0) return std::nullopt;
    if (negative) out.push_back(kChangeSign);
    return i;
}

// The exponent from `i` (just after "e" or "E"): optional sign, 1 to 3
// digits, nothing after them. Adds "EXP" and its labels.
bool typeExponent(std::string_view t, std::size_t i, std::vector<std::string_view>& out) {
    out.push_back(kExp);
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') out.push_back(kChangeSign);
        ++i;
    }
    const std::size_t begin = i;
    i = typeDigits(t, i, out);
    const std::size_t digits = i - begin;
    return digits >= 1 && digits <= kMaxExponentDigits && i == t.size();
}

}  // namespace

std::optional<std::vector<std::string_view>> pasteLabels(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t last = text.find_last_not_of(kSpace);
    const std::string number = withoutCommas(text.substr(first, last - first + 1));
    const std::string_view t = number;

    std::vector<std::string_view> labels;
    const std::optional<std::size_t> end = typeMantissa(t, labels);
    if (!end) return std::nullopt;
    if (*end == t.size()) return labels;
    if (t[*end] != 'e' && t[*end] != 'E') return std::nullopt;
    if (!typeExponent(t, *end + 1, labels)) return std::nullopt;
    return labels;
}

}  // namespace tavlo

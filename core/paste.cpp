#include "core/paste.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/commands.h"
#include "core/entry.h"
#include "core/keys.h"
#include "core/text.h"

namespace tavlo {
namespace {

constexpr std::array<std::string_view, 10> kDigitLabels{"0", "1", "2", "3", "4",
                                                        "5", "6", "7", "8", "9"};
constexpr std::string_view kUnicodeMinus = "\u2212";

// Code points trimmed from both ends: Unicode's White_Space characters, plus
// the zero-width space and the byte-order mark that copies often carry.
bool isSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Decodes the code point of well-formed UTF-8 starting at `t[i]` and its
// length; a malformed sequence gives U+FFFD (never a space) and length 1.
std::pair<char32_t, std::size_t> decodeAt(std::string_view t, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(t[i]);
    const std::size_t n = b0 < 0x80 ? 1 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    if (n == 0 || i + n > t.size()) return {0xFFFD, 1};
    if (n == 1) return {b0, 1};
    char32_t c = b0 & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(t[i + k]);
        if ((b & 0xC0) != 0x80) return {0xFFFD, 1};
        c = (c << 6) | (b & 0x3F);
    }
    return {c, n};
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto [c, n] = decodeAt(text, begin);
        if (!isSpace(c)) break;
        begin += n;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = end - 1;  // back to the first byte of the last code point
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        const auto [c, n] = decodeAt(text, start);
        if (start + n != end || !isSpace(c)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

namespace {

std::size_t digitsFrom(std::string_view t, std::size_t i) {
    std::size_t end = i;
    while (end < t.size() && isDigit(t[end])) ++end;
    return end - i;
}

// Reads an optional sign at `i`; returns whether it is negative and moves `i`.
bool readSign(std::string_view t, std::size_t& i) {
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) return t[i++] == '-';
    if (t.substr(i).starts_with(kUnicodeMinus)) {
        i += kUnicodeMinus.size();
        return true;
    }
    return false;
}

void typeDigits(std::string_view digits, std::vector<std::string_view>& out) {
    for (char c : digits) out.push_back(kDigitLabels[c - '0']);
}

// The integer part at `i`: plain digits, or 1 to 3 digits then groups of ","
// and three digits. Adds its digits; returns how many, or none when a comma
// stands anywhere else.
std::optional<std::size_t> readInteger(std::string_view t, std::size_t& i,
                                       std::vector<std::string_view>& out) {
    std::size_t lead = digitsFrom(t, i);
    typeDigits(t.substr(i, lead), out);
    i += lead;
    std::size_t count = lead;
    if (i >= t.size() || t[i] != ',') return count;
    if (lead < 1 || lead > 3) return std::nullopt;
    while (i < t.size() && t[i] == ',') {
        if (digitsFrom(t, i + 1) != 3) return std::nullopt;
        typeDigits(t.substr(i + 1, 3), out);
        i += 4;
        count += 3;
    }
    return count;
}

// The mantissa from `i`: sign, integer part, optional "." and digits.
std::optional<std::size_t> readMantissa(std::string_view t, std::vector<std::string_view>& out) {
    std::size_t i = 0;
    const bool negative = readSign(t, i);
    const auto integer = readInteger(t, i, out);
    if (!integer) return std::nullopt;
    std::size_t digits = *integer;
    if (i < t.size() && t[i] == '.') {
        out.push_back(kPoint);
        const std::size_t fraction = digitsFrom(t, i + 1);
        typeDigits(t.substr(i + 1, fraction), out);
        i += 1 + fraction;
        digits += fraction;
    }
    if (digits == 0) return std::nullopt;
    if (negative) out.push_back(kChangeSign);
    return i;
}

// The exponent from `i` (just after "e" or "E"): optional sign, 1 to 3
// digits, nothing after them. Adds "EXP" and its labels.
bool readExponent(std::string_view t, std::size_t i, std::vector<std::string_view>& out) {
    out.push_back(kExp);
    if (readSign(t, i)) out.push_back(kChangeSign);
    const std::size_t digits = digitsFrom(t, i);
    typeDigits(t.substr(i, digits), out);
    return digits >= 1 && digits <= kMaxExponentDigits && i + digits == t.size();
}

}  // namespace

std::optional<std::vector<std::string_view>> pasteLabels(std::string_view text) {
    const std::string_view t = trimmed(text);
    if (t.empty() || t.size() > kMaxPasteLength) return std::nullopt;

    std::vector<std::string_view> labels;
    const std::optional<std::size_t> end = readMantissa(t, labels);
    if (!end) return std::nullopt;
    if (*end == t.size()) return labels;
    if (t[*end] != 'e' && t[*end] != 'E') return std::nullopt;
    if (!readExponent(t, *end + 1, labels)) return std::nullopt;
    return labels;
}

bool pasteNumber(CalcState& s, std::string_view text) {
    const auto labels = pasteLabels(text);
    if (!labels) return false;
    if (s._entering) applyKey(s, &keyNamed(kEnter));
    for (std::string_view label : *labels) _onButton(s, label);
    return true;
}

}  // namespace tavlo

/*
 * Edits a number as text while it is typed and converts the finished text to a double. Outside
 * exponent mode the keys edit _input directly; in exponent mode _mantissa and _exponent hold the
 * parts and _rebuildBuffer derives _input from them, so a change to either part must be followed
 * by a rebuild. parseEntry checks the text with validateEntry before converting it, and uses the
 * reported leading exponent only when the value is out of range.
 */
#include "core/entry.h"

#include "core/text.h"

#include <charconv>
#include <cstddef>
#include <limits>

namespace tavlo {

namespace {

std::size_t exponentDigitCount(const std::string& exponent) {
    // A leading minus does not count against the digit limit: "-12" has two digits.
    return exponent.size() - (!exponent.empty() && exponent.front() == '-' ? 1 : 0);
}

// Toggles a leading "-" on `text`: "5" -> "-5", "-5" -> "5", "" -> "-".
void toggleLeadingMinus(std::string& text) {
    if (!text.empty() && text.front() == '-') {
        text.erase(0, 1);
    } else {
        text.insert(0, 1, '-');
    }
}

// Scans a run of digits from `i`; returns the index after it.
std::size_t skipDigits(std::string_view t, std::size_t i) {
    while (i < t.size() && isDigit(t[i])) ++i;
    return i;
}

// Checks the whole text against the accepted grammar. On success reports the
// decimal exponent of the first significant digit (for range decisions) and
// whether every mantissa digit is zero.
bool validateEntry(std::string_view t, long long& leadExponent, bool& allZero) {
    // At least one digit must precede the point, but none need follow it: "5." passes, while ".5"
    // and "1e+5" fail.
    std::size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    const std::size_t intBegin = i;
    i = skipDigits(t, i);
    const std::size_t intEnd = i;
    if (intEnd == intBegin) return false;
    std::size_t fracBegin = i, fracEnd = i;
    if (i < t.size() && t[i] == '.') {
        fracBegin = i + 1;
        fracEnd = i = skipDigits(t, fracBegin);
    }
    long long exponent = 0;
    if (i < t.size() && t[i] == 'e') {
        ++i;
        bool negative = i < t.size() && t[i] == '-';
        if (negative) ++i;
        const std::size_t expBegin = i;
        i = skipDigits(t, i);
        if (i == expBegin) return false;
        // Cap the exponent's magnitude; anything this large is out of range anyway.
        for (std::size_t k = expBegin; k < i && exponent < 1'000'000'000; ++k) {
            // The loop condition keeps the result below ten billion, so it cannot overflow long
            // long.
            exponent = exponent * 10 + (t[k] - '0');
        }
        if (negative) exponent = -exponent;
    }
    if (i != t.size()) return false;

    // Position of the first non-zero digit, as a power of ten.
    allZero = true;
    // The first integer digit of "250" stands for 10^2, so position starts at 2 and falls by one
    // per leading zero.
    long long position = static_cast<long long>(intEnd - intBegin) - 1;
    for (std::size_t k = intBegin; k < intEnd; ++k, --position) {
        if (t[k] != '0') {
            allZero = false;
            break;
        }
    }
    if (allZero) {
        // The first fraction digit stands for 10^-1; for "0.005" the scan stops at -3.
        position = -1;
        for (std::size_t k = fracBegin; k < fracEnd; ++k, --position) {
            if (t[k] != '0') {
                allZero = false;
                break;
            }
        }
    }
    // For "250e3" this is 2 + 3 = 5. When allZero is true the value has no meaning.
    leadExponent = position + exponent;
    return true;
}

}  // namespace

void _clearInput(CalcState& s) {
    s._input.clear();
    s._mantissa.clear();
    s._exponent.clear();
    s._expMode = false;
    s._entering = false;
}

void _rebuildBuffer(CalcState& s) {
    if (!s._expMode) return;
    // An empty exponent is written as 0, so "2.5" followed by EXP reads "2.5e0" and still parses.
    s._input = s._mantissa + "e" + (s._exponent.empty() ? std::string("0") : s._exponent);
}

void entryDigit(CalcState& s, char digit) {
    if (s._expMode) {
        if (exponentDigitCount(s._exponent) < kMaxExponentDigits) s._exponent.push_back(digit);
    } else {
        if (s._input == "0") {
            s._input = std::string(1, digit);
        } else {
            s._input.push_back(digit);
        }
        s._mantissa = s._input;
    }
    s._entering = true;
    _rebuildBuffer(s);
}

void entryPoint(CalcState& s) {
    if (s._expMode) return;
    if (s._input.find('.') != std::string::npos) return;
    // Supplies the digit that validateEntry requires before the point.
    if (s._input.empty()) s._input = "0";
    s._input.push_back('.');
    s._mantissa = s._input;
    s._entering = true;
    _rebuildBuffer(s);
}

void entryExp(CalcState& s) {
    if (s._expMode) return;
    // Taken from _input, because backspace shortens _input without updating _mantissa. With
    // nothing typed, EXP starts from "1e0".
    s._mantissa = s._input.empty() ? std::string("1") : s._input;
    s._exponent.clear();
    s._expMode = true;
    s._entering = true;
    _rebuildBuffer(s);
}

void entryBackspace(CalcState& s) {
    if (!s._entering) return;
    if (s._expMode) {
        // The shown "0" was not typed, so one press turns "2.5e0" back into "2.5" and leaves
        // exponent mode.
        if (s._exponent.empty()) {
            s._expMode = false;
            s._input = s._mantissa;
            s._mantissa.clear();
            return;
        }
        s._exponent.pop_back();
        _rebuildBuffer(s);
        return;
    }
    if (!s._input.empty()) s._input.pop_back();
    // A lone minus is no number, so deleting the 5 of "-5" ends the entry.
    if (s._input.empty() || s._input == "-") _clearInput(s);
}

void entryChangeSign(CalcState& s) {
    // In exponent mode the sign belongs to the exponent: "2.5e3" becomes "2.5e-3".
    if (s._expMode) {
        toggleLeadingMinus(s._exponent);
        _rebuildBuffer(s);
    } else {
        toggleLeadingMinus(s._input);
        s._mantissa = s._input;
    }
}

double parseEntry(std::string_view text) {
    long long leadExponent = 0;
    bool allZero = true;
    // The check must come first: from_chars alone would also accept "inf" or "nan". Rejected text
    // counts as 0.
    if (!validateEntry(text, leadExponent, allZero)) return 0.0;
    const bool negative = text.front() == '-';
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched on overflow and on underflow alike.
        const bool overflow = !allZero && leadExponent > 0;
        // The sign of leadExponent is enough to tell the two apart: "1e999" gives infinity,
        // "1e-999" gives 0.
        value = overflow ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -value : value;
    }
    if (ec != std::errc() || end != text.data() + text.size()) return 0.0;
    return value;
}

}  // namespace tavlo

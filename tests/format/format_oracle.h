// A slow, independent reference for the display text of a double, used only
// by the tests: exact decimal expansion with a small big integer, rounding on
// those digits, a shortest-digits search that checks round trips with
// std::strtod, and grouping with std::regex.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavlo::oracle {

// The exact value of a finite double in decimal: integer digits without
// leading zeros ("0" for magnitudes below 1) and fraction digits without
// trailing zeros ("" for integral values).
// Example: 2.5 -> {false, "2", "5"}; -0.125 -> {true, "0", "125"}.
struct ExactDecimal {
    bool negative = false;
    std::string integer;
    std::string fraction;
};
ExactDecimal exactDecimal(double value);

// ECMAScript NumberToString with ".0" after integral values written without
// an exponent. value is finite and non-zero, or infinite.
// Example: 1e15 -> "1000000000000000.0"; 1.5e-7 -> "1.5e-7".
std::string shortestText(double value);

// The ungrouped reference texts of one value: automatic (integers below
// 1e15, otherwise shortestText) and ECMAScript toFixed with 0..20 decimals
// (-0 without a sign). NaN gives "Error" in every mode.
// Example: Reference(2.5): automatic() "2.5", fixed(0) "3", fixed(2) "2.50".
class Reference {
  public:
    explicit Reference(double value);
    const std::string& automatic() const { return automatic_; }
    std::string fixed(int decimals) const;

  private:
    double value_;
    ExactDecimal exact_;  // empty for NaN and the infinities
    std::string automatic_;
};

// Sets aside a leading "-", replaces /\B(?=(\d{3})+(?!\d))/g in the part
// before the first "." with "," (std::regex, ECMAScript grammar), and puts
// the pieces back together. Example: "-1234.5678" -> "-1,234.5678".
std::string groupedText(const std::string& base);

}  // namespace tavlo::oracle

// The arithmetic of the functions beyond the four operators: roots, powers,
// logarithms, percent and pi. Plain functions of doubles; the commands in
// commands.h apply them to the stack.
//
// Exactness: √x, x², 1/x and |x| are correctly rounded (IEEE arithmetic);
// eˣ, ln, 10ˣ, log, yˣ and ˣ√y are computed in extended precision and rounded
// once to a double, so each is within one unit in the last place of the
// correctly rounded result (and almost always that result). The answers a
// person checks by eye are exact: 10ˣ of an integer is the double nearest to
// that power of ten, log of such a double is the integer (down to 1e-311;
// a smaller subnormal one is too far from its power: log 1e-320 is
// -320.000004834948), yˣ is exact wherever the power is a double (2 yˣ 10 is
// 1024), and ˣ√y is the exact root wherever that is a double.
//
// A result that is undefined or a pole is NaN (shown as "Error"); one beyond
// the double range is an infinity of its sign, one too small a zero. A NaN
// operand gives NaN.
#pragma once

namespace tavlo::math {

// √x. Examples: 9 -> 3; 2 -> 1.4142135623730951; -0 -> -0; -1 -> NaN;
// +inf -> +inf; -inf -> NaN.
double squareRoot(double x);

// x × x. Examples: 3 -> 9; -0 -> 0; 1e200 -> +inf; -inf -> +inf.
double square(double x);

// 1 ÷ x; a zero of either sign gives NaN, as "÷" by zero does.
// Examples: 4 -> 0.25; 0 -> NaN; -inf -> -0; 5e-324 -> +inf.
double reciprocal(double x);

// y to the power x, as C's pow, but: a NaN operand gives NaN (also 1 yˣ NaN
// and NaN yˣ 0), and 0 to a negative power (a pole, also -inf) gives NaN.
// A negative y (also -inf) with a finite non-integer x gives NaN; an
// infinite x with a negative y is C's limit of |y| to it (-2 to inf -> inf,
// -1 to inf -> 1). Examples: (2, 10) -> 1024; (2, 0.5) -> 1.4142135623730951;
// (-2, 3) -> -8; (0, 0) -> 1; (-8, 1/3) -> NaN; (-inf, 0.5) -> NaN;
// (0, -1) -> NaN; (10, 400) -> +inf; (1, inf) -> 1.
double power(double y, double x);

// The x-th root of y: y to the power 1/x, exact wherever the exact root is a
// double. An odd integer x takes the root of a negative y (-8, 3) -> -2;
// any other x with a negative y gives NaN. x = 0 gives NaN; a zero y gives
// 0 for x > 0 (-0 for an odd integer x and y = -0) and NaN for x < 0 (a
// pole). An infinite x gives 1 for y > 0. Examples: (27, 3) -> 3; (32, 5) ->
// 2; (2, 2) -> 1.4142135623730951; (8, -3) -> 0.5; (-8, 2) -> NaN; (16, 0.5)
// -> 256; (+inf, 3) -> +inf.
double root(double y, double x);

// The exact x-th root of a positive y when it is `near` or one of its two
// neighbouring doubles and x is an integer; otherwise `near` itself. root
// takes `near` from pow in extended precision, which on x86-64 is already the
// exact root wherever that is a double; where long double is no wider than
// double, pow's answer can be a unit off (27 to the 1/3 as
// 3.0000000000000004), and this finds the exact one. Examples:
// (3.0000000000000004, 27, 3) -> 3; (0.5000000000000001, 8, -3) -> 0.5;
// (1.4142135623730951, 2, 2) -> 1.4142135623730951 (no exact root);
// (4.000000000000001, 8, 1.5) -> 4.000000000000001 (no integer root).
double exactRootNear(double near, double y, double x);

// e to the x. Examples: 0 -> 1; 1 -> 2.718281828459045; 710 -> +inf;
// -inf -> 0; -746 -> 0.
double exponential(double x);

// The natural logarithm; 0 (either sign) and negative x give NaN.
// Examples: 1 -> 0; 2.718281828459045 -> 1; +inf -> +inf; 0 -> NaN; -1 -> NaN.
double naturalLog(double x);

// 10 to the x; for an integer x the double nearest to that power of ten.
// Examples: 2 -> 100; -3 -> 0.001 (the double nearest); 0.5 ->
// 3.1622776601683795; 309 -> +inf; -324 -> 0; -inf -> 0.
double tenToThe(double x);

// The common (base-ten) logarithm; 0 (either sign) and negative x give NaN.
// Examples: 1000 -> 3; 0.001 -> -3; 2 -> 0.3010299956639812; 0 -> NaN.
double commonLog(double x);

// |x|. Examples: -3 -> 3; -0 -> 0; -inf -> +inf; NaN -> NaN.
double absolute(double x);

// x percent of y: y × x ÷ 100. Examples: (200, 15) -> 30; (80, 12.5) -> 10;
// (1e308, 1000) -> 1e309 is beyond the range: +inf.
double percent(double y, double x);

// The change from y to x in percent: 100 × (x − y) ÷ y; y = 0 (either sign)
// gives NaN, as "÷" by zero does. Examples: (50, 75) -> 50; (200, 150) ->
// -25; (0, 5) -> NaN.
double percentChange(double y, double x);

// π, the double nearest to it.
inline constexpr double kPi = 3.141592653589793;

}  // namespace tavlo::math

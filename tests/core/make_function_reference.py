#!/usr/bin/env python3
"""Writes the reference values of the functions eˣ, ln, 10ˣ, log, yˣ and ˣ√y.

    python3 tests/core/make_function_reference.py > tests/data/function_reference.txt

Python's standard library only. Each value is worked out exactly where it is
a rational number (integer powers: fractions.Fraction) and otherwise with
decimal at 100 significant digits (exp, ln, log10 of the exact input; powers
as exp(x * ln y)), then rounded once to the nearest double (ties to even) for
the correctly rounded result. The inputs are the same on every run (a fixed
random seed), so the file changes only when this script does.

One line per input, fields separated by one space:

    FUNCTION Y X ROUNDED EXACT CLASS

FUNCTION is exp, ln, tentothe, log, power or root; Y and X are the operands
as the 16 hex digits of their IEEE-754 bits, level 2 (y) then level 1 (x), Y
"-" for a function of x alone; ROUNDED is the correctly rounded result, also
as bits; EXACT the exact result to 21 significant digits, or "=" where it is
ROUNDED itself (a double: 2 to the 10, the root 3 of 27); CLASS is "eye" for a result a person
checks by eye (powers of ten and their logarithms, integer powers, exact
roots), which must be ROUNDED bit for bit, and "any" for the rest, which must
be within one unit in the last place of EXACT.
"""

import decimal
import math
import random
import struct
import sys
from fractions import Fraction

PRECISION = 100
CTX = decimal.Context(prec=PRECISION, Emax=10**7, Emin=-(10**7), traps=[])
D = decimal.Decimal
MIN_SUBNORMAL = 2.0**-1074
MAX = sys.float_info.max
RNG = random.Random(41)


def bits(v):
    return "%016x" % struct.unpack("<Q", struct.pack("<d", v))[0]


def from_bits(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def nearest(exact):
    """The double nearest to a Fraction or Decimal, ties to even; beyond the
    range an infinity, below half the smallest subnormal a zero."""
    try:
        return float(exact)
    except OverflowError:
        return math.inf if exact > 0 else -math.inf


def text(exact):
    if isinstance(exact, Fraction):
        exact = CTX.divide(D(exact.numerator), D(exact.denominator))
    return format(exact, ".20e")


# ---- the exact results --------------------------------------------------


def exact_exp(x):
    return CTX.exp(D(x))


def exact_ln(x):
    return CTX.ln(D(x))


def exact_log(x):
    return CTX.log10(D(x))


def exact_power(y, x):
    """y to the power x: a Fraction for an integer x where that stays small,
    else a Decimal; None where there is no real result (a NaN)."""
    if y == 0:
        return Fraction(0) if x > 0 else None
    if x == int(x):
        size = Fraction(y).numerator.bit_length() + Fraction(y).denominator.bit_length()
        if abs(x) * size <= 200000:
            return Fraction(y) ** int(x)
        return CTX.power(D(y), D(int(x)))
    if y < 0:
        return None
    return CTX.exp(CTX.multiply(D(x), CTX.ln(D(y))))


def exact_tentothe(x):
    return exact_power(10.0, x)


def exact_root(y, x):
    """The x-th root of y: |y| to the power 1/x, negative for a negative y
    and an odd integer x."""
    if y == 0 or x == 0:
        return None
    sign = 1
    if y < 0:
        if not (x == int(x) and int(x) % 2 == 1):
            return None
        sign, y = -1, -y
    inverse = CTX.divide(D(1), D(x))
    magnitude = CTX.exp(CTX.multiply(inverse, CTX.ln(D(y))))
    return magnitude if sign > 0 else -magnitude


EXACT = {
    "exp": lambda y, x: exact_exp(x),
    "ln": lambda y, x: exact_ln(x),
    "log": lambda y, x: exact_log(x),
    "tentothe": lambda y, x: exact_tentothe(x),
    "power": exact_power,
    "root": exact_root,
}
TWO_OPERANDS = {"power", "root"}

lines = []


def add(function, y, x, klass="any", known=None):
    """One reference line; `known` is the exact result when the caller knows
    it (a root it built), else it is worked out here."""
    exact = known if known is not None else EXACT[function](y, x)
    if exact is None:
        raise ValueError("no result for %s(%r, %r)" % (function, y, x))
    y_field = bits(y) if function in TWO_OPERANDS else "-"
    shown = "=" if is_double(exact) or exact == 0 else text(exact)
    line = (function, y_field, bits(x), bits(nearest(exact)), shown, klass)
    lines.append(" ".join(line))


def is_double(exact):
    """Whether an exact result is itself a double."""
    return isinstance(exact, Fraction) and math.isfinite(nearest(exact)) and Fraction(nearest(exact)) == exact


# ---- input sets --------------------------------------------------------------


def uniform(lo, hi, n):
    return [RNG.uniform(lo, hi) for _ in range(n)]


def log_uniform_positive(lo_exp, hi_exp, n):
    """Doubles whose binary exponent is uniform in [lo_exp, hi_exp] (down into
    the subnormals), with random significands."""
    out = []
    for _ in range(n):
        e = RNG.randint(lo_exp, hi_exp)
        v = math.ldexp(1.0 + RNG.random(), e)
        if v == 0:
            v = MIN_SUBNORMAL
        out.append(v)
    return out


def random_positive_bits(n):
    """Positive finite doubles from random bit patterns (subnormals included)."""
    out = []
    while len(out) < n:
        v = from_bits(RNG.getrandbits(63))
        if math.isfinite(v) and v > 0:
            out.append(v)
    return out


def neighbours(v, k):
    """v and its k nearest doubles on each side."""
    out = [v]
    up = down = v
    for _ in range(k):
        up, down = math.nextafter(up, math.inf), math.nextafter(down, -math.inf)
        out += [up, down]
    return out


def near_one():
    out = []
    for j in range(1, 54):
        out += [1 + 2.0**-j, 1 - 2.0**-j]
    out += neighbours(1.0, 40)[1:]
    for _ in range(120):
        j = RNG.randint(1, 52)
        out.append(1 + RNG.uniform(-1, 1) * 2.0**-j)
    return [v for v in out if v > 0 and v != 1]


def tiny_both_signs(n):
    values = log_uniform_positive(-1074, -1, n)
    return [v if RNG.random() < 0.5 else -v for v in values]


def exp_inputs():
    xs = uniform(-745.13, 709.78, 700)
    xs += uniform(-745.13, -708.4, 250)  # subnormal results
    xs += uniform(700.0, 709.7827, 120)  # near overflow
    xs += neighbours(709.782712893384, 6)  # the last finite result and the first infinity
    xs += neighbours(-745.1332191019411, 6)  # the smallest subnormal result and zero
    xs += tiny_both_signs(200)  # near 0
    xs += [float(k) for k in range(-745, 710, 5)]
    xs += [RNG.uniform(-1, 1) * 2.0 ** RNG.randint(-30, 9) for _ in range(150)]
    return [x for x in xs if -745.2 < x < 709.79]


def log_inputs():
    xs = random_positive_bits(600)
    xs += log_uniform_positive(-1074, 1023, 300)
    xs += near_one()
    xs += [math.ldexp(1.0, e) for e in range(-1074, 1024, 7)]
    xs += log_uniform_positive(-1074, -1023, 80)  # subnormal inputs
    xs += neighbours(MAX, 0) + [math.nextafter(MAX, 0) for _ in range(1)]
    xs += [float(RNG.randint(2, 10**6)) for _ in range(100)]
    return xs


def ln_inputs():
    xs = log_inputs()
    # Near e^k, where the logarithm is near an integer.
    for _ in range(150):
        k = RNG.randint(-744, 709)
        xs += neighbours(math.exp(k), 1)
    return [x for x in xs if 0 < x < math.inf]


def common_log_inputs():
    xs = log_inputs()
    # A few doubles on each side of the doubles nearest to powers of ten.
    for n in range(-320, 309, 3):
        xs += neighbours(float("1e%d" % n), 2)[1:]
    return [x for x in xs if 0 < x < math.inf]


def tentothe_inputs():
    xs = uniform(-323.6, 308.25, 700)
    xs += uniform(-323.6, -307.66, 200)  # subnormal results
    xs += uniform(300.0, 308.2547, 100)  # near overflow
    xs += neighbours(308.25471555991675, 4)
    xs += tiny_both_signs(200)  # near 0: results near 1
    for _ in range(150):  # just off the integers
        n = float(RNG.randint(-323, 308))
        xs += [math.nextafter(n, math.inf), math.nextafter(n, -math.inf)]
    xs += [n + 0.5 for n in range(-323, 308, 4)]
    return [x for x in xs if x != int(x)]


def power_inputs():
    pairs = []
    # Positive y across the range, x such that the result's binary exponent
    # is uniform from the subnormals to the overflow.
    for y in log_uniform_positive(-1074, 1023, 900):
        if y == 1:
            continue
        t = RNG.uniform(-1076, 1024.5)
        x = t / math.log2(y)
        pairs.append((y, x))
    # y near 1, large x.
    for y in near_one():
        t = RNG.uniform(-700, 700)
        pairs.append((y, t / math.log(y)))
    # Negative y, integer x.
    for _ in range(200):
        y = -RNG.uniform(0.5, 40)
        limit = int(700 / math.log(abs(y))) if abs(y) > 1.01 else 200
        pairs.append((y, float(RNG.randint(-limit, limit))))
    # Random integer exponents of random bases.
    for _ in range(200):
        y = RNG.uniform(0, 3)
        pairs.append((y, float(RNG.randint(-60, 60))))
    # Subnormal results.
    for _ in range(150):
        y = RNG.uniform(0.01, 0.99)
        t = RNG.uniform(-1074, -1022)
        pairs.append((y, t / math.log2(y)))
    return [(y, x) for (y, x) in pairs if y != 0]


def root_inputs():
    pairs = []
    # Integer roots of y across the range.
    for y in log_uniform_positive(-1074, 1023, 500):
        pairs.append((y, float(RNG.choice([2, 3, 4, 5, 6, 7, 9, 10, 12, 17, 31, 100, 1000]))))
    # Real x, both signs, a result in range.
    for y in log_uniform_positive(-1074, 1023, 500):
        if y == 1:
            continue
        t = RNG.uniform(-1070, 1020)
        x = math.log2(y) / t
        pairs.append((y, x))
    # Negative integer x.
    for y in log_uniform_positive(-1074, 1023, 200):
        pairs.append((y, -float(RNG.randint(1, 50))))
    # Odd roots of negatives.
    for y in log_uniform_positive(-1074, 1023, 250):
        pairs.append((-y, float(RNG.choice([1, 3, 5, 7, 9, 11, 13, 21, 99, 101, 1001, -3, -5]))))
    # y near 1.
    for y in near_one():
        pairs.append((y, float(RNG.randint(2, 40))))
    return pairs


# ---- the results a person checks by eye ---------------------------------------


def eye_powers_of_ten():
    for n in range(-400, 401):
        add("tentothe", 0.0, float(n), "eye")


def eye_logs_of_powers_of_ten():
    """log of the double nearest to each power of ten that has one: the
    integer down to 1e-311 (checked here). Deeper in the subnormals that
    double is far enough from the power that its logarithm is not the
    integer (log 1e-320 is -320.000004834948); the correctly rounded result
    is what counts there too."""
    for n in range(-323, 309):
        x = float("1e%d" % n)
        if n >= -311:
            assert nearest(exact_log(x)) == n, n
        add("log", 0.0, x, "eye")


def eye_integer_powers():
    """Integer powers whose result is a double: of the integers -12..12, of
    the powers of two (down to the smallest subnormal) and of ten. The other
    integer powers of small integers (3 to the -2, 11 to the 40) are
    within one unit in the last place like any power."""
    pairs = [(float(y), float(x)) for y in range(-12, 13) for x in range(-40, 80) if y != 0 or x > 0]
    pairs += [(2.0, float(x)) for x in range(-1076, 1025) if x % 3 == 0 or abs(x) > 1000]
    for base, step in ((0.5, 9), (-2.0, 9), (-0.5, 11), (4.0, 7), (0.25, 11), (8.0, 5), (1024.0, 1)):
        e = math.log2(abs(base))
        pairs += [(base, float(x)) for x in range(-1100, 1100, step) if -1076 <= x * e <= 1024]
    pairs += [(10.0, float(x)) for x in range(-30, 31)]
    for y, x in pairs:
        exact = exact_power(y, x)
        add("power", y, x, "eye" if is_double(exact) else "any")


def eye_roots():
    """Roots that are doubles: c^n is a double and its n-th root is c, for
    small integers and dyadic c (odd part m, c = m 2^k), scaled into the
    subnormals and to the top of the range, of negatives for odd n; the
    negative roots of powers of two; and roots with a dyadic x."""
    odd_parts = [1, 3, 5, 7, 9, 11, 13, 15, 25, 27, 99, 127, 255, 1023, 4095, 65535,
                 208063, 2097151, 67108863, 94906265]
    seen = set()
    for m in odd_parts:
        for n in range(1, 60):
            power_bits = (m**n).bit_length()
            if power_bits > 53:
                break
            low = math.ceil(-1074 / n)  # c^n a multiple of the smallest subnormal
            high = (1024 - power_bits) // n  # c^n below 2^1024
            if high < low:
                continue
            ks = {low, low + 1, 0, high}
            ks |= set(RNG.sample(range(low, high + 1), min(2, high - low + 1)))
            for k in sorted(ks):
                c = Fraction(m) * Fraction(2) ** k
                if not is_double(c) or not is_double(c**n):
                    continue
                for sign in (1, -1) if n % 2 == 1 else (1,):
                    y = sign * float(c**n)
                    if (y, n) in seen:
                        continue
                    seen.add((y, n))
                    add("root", y, float(n), "eye", sign * c)
    for n in range(1, 40):
        for k in (-20, -3, -1, 1, 2, 5, 20):
            if -1074 <= -k * n <= 1023:
                c = Fraction(2) ** k
                add("root", float(c**-n), -float(n), "eye", c)
    # The x-th root with x = p/q is the power q/p: c^p's root is c^q.
    for c, p, q in ((2, 3, 2), (3, 3, 4), (2, 5, 2), (2, 5, 8), (4, 3, 2), (5, 3, 2), (7, 3, 1),
                    (2, 1, 4), (3, 1, 2), (2, 10, 1)):
        add("root", float(Fraction(c) ** p), float(Fraction(p, q)), "eye", Fraction(c) ** q)


def main():
    for x in exp_inputs():
        add("exp", 0.0, x)
    for x in ln_inputs():
        add("ln", 0.0, x)
    for x in tentothe_inputs():
        add("tentothe", 0.0, x)
    for x in common_log_inputs():
        add("log", 0.0, x)
    for y, x in power_inputs():
        add("power", y, x)
    for y, x in root_inputs():
        add("root", y, x)
    eye_powers_of_ten()
    eye_logs_of_powers_of_ten()
    eye_integer_powers()
    eye_roots()
    out = sys.stdout
    out.write("# The functions' reference values: made by tests/core/make_function_reference.py\n")
    out.write("# (python3, fractions and decimal at %d digits); see that file for the fields.\n" % PRECISION)
    out.write("# Regenerate, do not edit: python3 tests/core/make_function_reference.py > THIS_FILE\n")
    for line in lines:
        out.write(line + "\n")


if __name__ == "__main__":
    main()

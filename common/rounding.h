// Rounding rules shared by the child programs (JIS Z8401).
//
// The rule is the project's RoundMethod as the calculation file carries it:
//   0          rule B, round half up; a scaled fraction of 0.499 or more rounds up
//   any other  rule A, round half to even; a tie is a scaled fraction within
//              0.5 +- 0.0001
// Both rules round the magnitude and put the sign back afterwards.
#pragma once

/// x rounded to n decimals (n < 0 rounds to tens, hundreds, ...) by `rule`.
/// 0 stays 0.
double RoundJis(double x, int n, int rule);

/// x rounded to n decimals to the nearest value, as a hand calculation of a
/// printed formula rounds it; only a tie (a scaled fraction of 0.5 up to
/// binary noise) goes by `rule`. Rule 0 of RoundJis also rounds up a scaled
/// fraction of 0.499 up to 0.5, which the printed result would not match.
double RoundNearest(double x, int n, int rule);

/// base^n by repeated squaring; n = 0 gives 1, n < 0 gives 1 / base^|n|.
double IntPow(double base, int n);

/// Integer part, truncated toward zero (2.9 -> 2, -2.9 -> -2).
/// Values beyond the int range saturate; NaN gives 0.
int ToInteger(double x);

/// Report form: with c != 0 exactly RoundJis(x, c); with c = 0, x rounded to
/// b decimals plus one more for each factor of ten by which x lies below 1
/// (0.0012345 with b = 2 -> 5 decimals -> 0.00123). Values of 1 and more keep
/// b decimals.
double RoundSignificant(double x, int b, int c, int rule);

/// Generator form: with c != 0 exactly RoundJis(x, c); with c = 0, |x| is
/// kept to b + 1 significant digits (b = 3: 123.456 -> 123.5, 0.012345 ->
/// 0.01235). The sign of x is kept.
double RoundSignificantGen(double x, int b, int c, int rule);

/// Decimal exponent e with x / 10^e in [1, 10), searched up to 19 steps;
/// a value of 0 or less gives -20.
int FormatExponent(double x);

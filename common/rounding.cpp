#include "common/rounding.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kMaxScaleSteps = 100;          // factors of ten tried by the significant-digit forms
constexpr double kRuleBThreshold = 0.501;    // rule B: fraction >= 0.499 rounds up
constexpr double kTieLow = 0.4999;           // rule A: a fraction strictly inside
constexpr double kTieHigh = 0.5001;          //   (kTieLow, kTieHigh) is a tie
constexpr double kTieNoise = 1e-9;           // RoundNearest: a fraction this near 0.5 is a tie,
constexpr double kTieNoiseRelative = 1e-13;  //   or this near relative to the scaled value
constexpr int kGuardDigits = 15;             // rule A: guard = 10^(h - 15) of the value's magnitude 10^h

bool IsEven(int n) { return n % 2 == 0; }

}  // namespace

int ToInteger(double x)
{
    if (std::isnan(x)) return 0;
    if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(x);
}

double IntPow(double base, int n)
{
    // |n| as unsigned, so INT_MIN does not overflow.
    unsigned m = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    double result = 1.0;
    while (m != 0) {
        if (m % 2 == 1) result *= base;
        m /= 2;
        if (m != 0) base *= base;
    }
    return n < 0 ? 1.0 / result : result;
}

double RoundJis(double x, int n, int rule)
{
    const bool negative = x < 0;
    const double a = std::fabs(x);
    if (a == 0) return 0;

    const double p = IntPow(10.0, n);
    const double e = a * p;
    double r;
    if (rule == 0) {
        r = std::floor(e + kRuleBThreshold);
    } else {
        const int h = ToInteger(std::log10(e));
        // 15 - h computed in long long: h saturates for infinite e.
        const long long guardExp = static_cast<long long>(kGuardDigits) - h;
        const double guard = 1.0 / IntPow(10.0, static_cast<int>(std::clamp<long long>(guardExp, INT_MIN, INT_MAX)));
        const double g = std::floor(e + guard);
        const double d = e - g;
        if (kTieLow < d && d < kTieHigh)
            r = IsEven(ToInteger(g)) ? g : g + 1;
        else
            r = std::floor(e + 0.5 + guard);
    }
    const double y = r / p;
    return negative ? -y : y;
}

double RoundNearest(double x, int n, int rule)
{
    const double e = std::fabs(x) * IntPow(10.0, n);
    const double fraction = e - std::floor(e);
    const double noise = std::fmax(kTieNoise, e * kTieNoiseRelative);
    if (std::fabs(fraction - 0.5) <= noise) return RoundJis(x, n, rule);
    const double y = std::floor(e + 0.5) / IntPow(10.0, n);
    return x < 0 ? -y : y;
}

double RoundSignificant(double x, int b, int c, int rule)
{
    int k = b;
    double y = x;
    for (int i = 0; i < kMaxScaleSteps; ++i) {
        if (y >= 1.0) break;
        y *= 10;
        ++k;
    }
    return RoundJis(x, c != 0 ? c : k, rule);
}

double RoundSignificantGen(double x, int b, int c, int rule)
{
    double y = std::fabs(x);
    int decimals = b;
    if (y >= 1.0) {
        for (int k = 0; k < kMaxScaleSteps && y >= 10.0; ++k) {
            y /= 10;
            --decimals;
        }
    } else {
        for (int k = 0; k < kMaxScaleSteps && y < 1.0; ++k) {
            y *= 10;
            ++decimals;
        }
    }
    return RoundJis(x, c != 0 ? c : decimals, rule);
}

int FormatExponent(double x)
{
    if (1 <= x && x < 10) return 0;
    const bool up = x < 1;
    int i = 1;
    for (; i < 20; ++i) {
        x = up ? x * 10 : x / 10;
        if (1 <= x && x < 10) break;
    }
    return up ? -i : i;
}

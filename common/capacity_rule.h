// The horizontal capacity check of a push direction: the seismic demand kh*W
// against the horizontal capacity
//   Ra = sqrt(2*mu - 1 + r*(mu - 1)^2) * Py,
// Py the horizontal force at the elastic-limit step, mu the allowable
// ductility factor, r the post-yield stiffness ratio from the elastic-limit
// and ultimate states. The results window computes it and writes it to its
// summary, the report checks the summary against it and repeats the
// decision: both take it from here.
#pragma once

#include <cmath>

/// r from the elastic-limit (Py, dy) and ultimate (Pu, du) states:
///   r = ((Pu - Py) * dy) / ((du - dy) * Py)
/// 0 when both steps are the same, when the denominator is 0 (or so small
/// that r is no number), or when r is not >= 0 (a falling branch).
inline double CapacitySlopeRatio(double Py, double dy, double Pu, double du, bool sameStep)
{
    if (sameStep) return 0.0;
    const double denominator = (du - dy) * Py;
    if (denominator == 0.0) return 0.0;
    const double r = ((Pu - Py) * dy) / denominator;
    return r >= 0.0 && std::isfinite(r) ? r : 0.0;  // a denominator too small for a number counts as 0
}

/// The capacity factor sqrt(2*mu - 1 + r*(mu - 1)^2); 0 where the radicand
/// is below 0 (mu below one half) or beyond a double.
inline double CapacityFactor(double mu, double r)
{
    const double radicand = 2.0 * mu - 1.0 + (mu - 1.0) * (mu - 1.0) * r;
    return radicand >= 0.0 && std::isfinite(radicand) ? std::sqrt(radicand) : 0.0;
}

/// The factor as Ra takes it: to 6 decimals, a half to even (the default
/// rounding mode of rint).
inline double CapacityFactorInRa(double factor)
{
    constexpr double kFactorUnits = 1e6;
    return std::rint(factor * kFactorUnits) / kFactorUnits;
}

/// Seismic demand kh * W [kN]; W the weight of the check [kN].
inline double CapacityDemand(double weightW, double khCheck) { return weightW * khCheck; }

/// The capacity covers the demand: the check passes unless the demand exceeds
/// Ra, compared as the values are held (equality passes). An Ra of 0 or less
/// (no real capacity factor, mu below one half, gives 0) covers nothing.
inline bool CapacityCovers(double ra, double demand) { return ra > 0.0 && !(demand > ra); }

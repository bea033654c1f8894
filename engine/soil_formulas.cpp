/*
 * Evaluates closed formulas without shared state; angles come in degrees, and only the passive
 * coefficient converts them.
 */
#include "engine/soil_formulas.h"

#include "common/field_domains.h"
#include "engine/angles.h"

#include <cmath>

namespace tornquil {

double BatterFactor(double d)
{
    // The outer pieces hold at their ends, +-30 degrees (0.33 and 2.24).
    if (d >= -30.0 && d <= -20.0) return 0.71 - 0.051 * d;
    // Neighbouring pieces meet at their joints: at -20 both give 1.73, at 20 both 0.50.
    if (d > -20.0 && d <= -10.0) return 0.95 - 0.039 * d;
    if (d > -10.0 && d < 0.0) return 1.0 - 0.034 * d;
    if (d > 0.0 && d < 10.0) return 1.0 - 0.026 * d;
    if (d >= 10.0 && d < 20.0) return 0.98 - 0.024 * d;
    if (d >= 20.0 && d <= 30.0) return 0.84 - 0.017 * d;
    // Zero, NaN and batters beyond 30 degrees land here.
    return 1.0;
}

double RoadBridgeKh(double alphaE0, double B) { return (1.0 / 0.3) * alphaE0 * std::pow(B / 0.3, -0.75); }

double PassiveCoefficient(double phi, double delta, double psi)
{
    const double f = phi * kDegree, dl = delta * kDegree, p = psi * kDegree;
    const double cp = std::cos(p), cpd = std::cos(p + dl);
    // The domains keep r in [0, 1) (field_domains::PassiveHasValue).
    const double root = 1.0 - std::sqrt(field_domains::PassiveRootRatio(phi, delta, psi));
    // A ratio of 1 would make root 0 and divide by zero.
    return std::pow(std::cos(f + p), 2) / (cp * cp * cpd * root * root);
}

}  // namespace tornquil

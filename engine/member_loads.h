// Pure formulas of the member loads and soil values.
#pragma once

namespace tornquil {

/// Factor on the subgrade reaction coefficient of a pile battered by d
/// degrees against the direction of loading (1 at d = 0 and for |d| >= 30).
double BatterFactor(double d);

/// Coulomb passive coefficient of a wall inclined at psi with level ground;
/// phi, delta, psi in degrees.
double PassiveCoefficient(double phi, double delta, double psi);

}  // namespace tornquil

// Pure formulas of the soil values of the members.
#pragma once

namespace tornquil {

/// Factor on the subgrade reaction coefficient of a pile battered by d
/// degrees against the direction of loading: 1 at d = 0, 0.33 at d = 30 and
/// 2.24 at d = -30, continuous between; 1 beyond +-30, where the method gives
/// no factor (the screens refuse such a batter).
double BatterFactor(double d);

/// Coulomb passive coefficient of a wall inclined at psi with level ground;
/// phi, delta, psi in degrees.
double PassiveCoefficient(double phi, double delta, double psi);

}  // namespace tornquil

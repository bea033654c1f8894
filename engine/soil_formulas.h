// Pure formulas of the soil values of the members.
#pragma once

namespace tornquil {

/// Deformation modulus of a soil per SPT blow count [kN/m2]: E0 = 2800 N,
/// the road-bridge code's estimate of E0 from N.
inline constexpr double kE0PerN = 2800.0;

/// The road-bridge code's coefficient of horizontal subgrade reaction [kN/m3]:
///   Kh = (1/0.3) alpha E0 (B / 0.3)^(-3/4)
/// alphaE0: alpha times the deformation modulus [kN/m2]; B: the loaded width
/// [m] (sqrt(D / beta) for a pile of diameter D). 0.3 m is the width of the
/// code's loading plate.
double RoadBridgeKh(double alphaE0, double B);

/// Factor on the subgrade reaction coefficient of a pile battered by d
/// degrees against the direction of loading: 1 at d = 0, 0.33 at d = 30 and
/// 2.24 at d = -30, continuous between; 1 beyond +-30, where the method gives
/// no factor (the screens refuse such a batter).
double BatterFactor(double d);

/// Coulomb passive coefficient of a wall inclined at psi with level ground;
/// phi, delta, psi in degrees.
double PassiveCoefficient(double phi, double delta, double psi);

}  // namespace tornquil

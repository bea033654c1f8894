// What each field of a project may hold, as the calculation file carries it:
// its range, sign and written precision, one row per field. Halvane's run
// check and Open, and the calculation-file reader of the child programs,
// apply the same row, and refuse in the screen's words.
#pragma once

#include "common/run_rules.h"

#include <optional>
#include <string>
#include <vector>

namespace field_domains {

/// One field's domain. `name` is the writer's name of the field, "(*)"
/// standing for any index ("KuiTable(*)(*).Diameter"). An open edge is
/// excluded: the method has no value there (a root of 2μ − 1, a division by
/// a pitch or by n − 1). `decimals` is the precision the writer writes.
struct Domain {
    const char* name;
    run_rules::ScreenField field;
    double low, high;
    bool lowOpen, highOpen;
    int decimals;
};

/// Every row, in the file's order.
const std::vector<Domain>& Domains();

/// The row of a writer's field name; none for a field without one.
const Domain* DomainOf(const std::string& name);

/// "0.50 を超え 99.99 以下、小数 2 桁まで": what the field takes.
std::string Allowed(const Domain& domain);

/// Whether `value` lies in the domain, at its written precision.
bool Holds(const Domain& domain, double value);

/// "基本条件画面の「許容塑性率」 -1.3 は扱えません（0.50 を超え …）": the
/// refusal of `value`, `item` (a pile, a layer or nothing) before the field.
std::string Refusal(const Domain& domain, double value, const std::string& item = "");

/// The smallest step of the field (one unit of its last written decimal).
double Step(const Domain& domain);

/// A pile's wall leaves a bore: thinner than half its diameter (mm).
constexpr bool WallLeavesBore(double thick_mm, double diameter_mm) { return thick_mm < diameter_mm / 2.0; }

inline constexpr run_rules::ScreenField kPileThickWall{"杭寸法画面", "「肉厚」"};

// ---- Relations that keep an operand of the analysis inside its domain.

/// The pushover runs ceil((final - initial) / increment) + 1 steps of kh:
/// at least one when the final kh is no lower than the initial.
constexpr bool KhFinalReachable(double initial, double final) { return final >= initial; }

/// The root's argument of Coulomb's passive coefficient of a pile battered
/// psi with wall friction delta in a soil of friction angle phi (degrees):
///   Kp = cos²(φ + ψ) / (cos²ψ cos(ψ + δ) (1 - √r)²),
///   r = sin φ sin(φ - δ) / (cos(ψ + δ) cos ψ)
double PassiveRootRatio(double phi, double delta, double psi);

/// Kp has a value: cos ψ and cos(ψ + δ) above 0 and 0 ≤ r < 1.
bool PassiveHasValue(double phi, double delta, double psi);

/// Why a layer's passive coefficient has no value on a pile battered ±tilt
/// (the wall friction taken by its rule, WallFrictionUsed); empty when it has one.
std::string NoPassiveCoefficient(double phi, double typedDelta, int wallFrictionRule, double tiltDeg);

/// Why the final kh is below the initial one.
std::string KhFinalBelowInitial(double initial, double final);

inline constexpr run_rules::ScreenField kFrictionAngle{"土質条件画面", "「内部摩擦角φ」"};
inline constexpr run_rules::ScreenField kWallFriction{"土質条件画面", "「壁面摩擦角δ」"};
inline constexpr run_rules::ScreenField kKhFinal{"基本条件画面", "「最終設計震度」"};

}  // namespace field_domains

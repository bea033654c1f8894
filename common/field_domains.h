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

}  // namespace field_domains

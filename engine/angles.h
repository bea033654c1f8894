// The circle's constant and the degree.
#pragma once

#include <cmath>

namespace tornquil {

inline const double kPi = std::acos(-1.0);
inline const double kDegree = kPi / 180.0;  // [rad]

}  // namespace tornquil

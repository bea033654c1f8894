// Values of one run that the records and element routines read: the
// settings of the GAIBU block and the state of the current direction and step.
#pragma once

#include "common/cal_codes.h"
#include "common/rounding.h"

namespace tornquil {

struct JobValues {
    double KhCurrent = 0.0;  // signed seismic coefficient of the current step
    double DirSign = 1.0;    // (-1)^d for direction index d
    int RoundRule = 0;       // rule of RoundJis: 0 or 1
    double CtoNDenom = 0.0;  // X of qu = N / X (cohesion -> N value)
    StudyDirection DirCaption = StudyDirection::Perp;
    double SoilFactor[3] = {};   // 0: Kh correction alpha; 1, 2: pressure-limit factors sand, clay
    double KuiSelfWeight = 0.0;  // 1: pile weight counts in the pull-out capacity
    int PassiveFormula = 0;      // 0: sigma K + 2c sqrt(K), else sigma K + 2c
    int WallFrictionRule = 0;    // non-zero: wall friction delta = -phi / 6
    double MpFactor = 0.0;       // correction factor of the full plastic moment

    double Round(double x, int decimals) const { return RoundJis(x, decimals, RoundRule); }
};

}  // namespace tornquil

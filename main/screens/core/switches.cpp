/*
 * Works out which inputs the option choices turn on, from plain flags, grid texts and pile
 * diameters, and returns the answer as values for the caller to apply. The functions share no
 * state and can be called in any order. Treatments are numbered in two ways: the driving switches
 * index them by k from 0, while the box lookup gives the option number 7 + k.
 */
#include "main/screens/core/switches.h"

#include "common/run_rules.h"

BasicSwitches Op_gm0Switches(const BasicOptions& options)
{
    BasicSwitches s;
    s.curDirNo = options.studyPerp ? 1 : 2;
    s.examParaList = options.studyPara;
    s.examPerpList = options.studyPerp;
    s.pcPages = options.pcPier;
    s.blockInputs = options.rcPier;
    s.crossesBeams = options.studyPerp != options.beamsPerp;
    s.beamDirection = options.pcPier;
    return s;
}

namespace {

/// Diameter (mm) of KuiTable(p)(q); 0 outside the table.
double DiameterOf(const Project& prj, int p, int q)
{
    if (p < 0 || q < 0 || p >= static_cast<int>(prj.KuiTable.size()) || q >= static_cast<int>(prj.KuiTable[p].size()))
        return 0.0;
    return prj.KuiTable[p][q].KuiDim.Diameter;
}

}  // namespace

bool HoroLenTabUsable(const GridText& heights, const Project& prj, const std::array<int16_t, 2>& screenCount,
                      bool pcPier)
{
    for (int r = 1; r < heights.Rows(); ++r)
        if (ValOf(heights.TextMatrix(r, 1)) == 0) return false;
    const bool beamsPara = !run_rules::CapBeamsAcrossFace(prj.BeamDir);
    const int rows = beamsPara ? screenCount[1] : screenCount[0];
    // A count of 0 skips this loop, so the pier type alone decides.
    for (int j = 1; j <= rows; ++j) {
        double diameter = beamsPara ? DiameterOf(prj, 0, j) : DiameterOf(prj, j, 0);
        // DiameterOf gives 0 for a missing record too, so both cases fall back to the first pile.
        if (diameter == 0) diameter = beamsPara ? DiameterOf(prj, 1, j) : DiameterOf(prj, j, 1);
        if (diameter == 0) return false;
    }
    return pcPier;
}

DrivingSwitches Op_gm4Switches(const std::array<bool, 17>& chosen)
{
    DrivingSwitches s;
    s.driven = chosen[0];
    s.inner = chosen[1];
    for (int k = 0; k < 6; ++k) s.treatment[k] = s.inner && chosen[7 + k];
    return s;
}

int TreatmentOfDrivingBox(int box)
{
    switch (box) {
    case 5:
    case 6: return 7;   // 最終打撃方式: a and N
    case 7: return 8;   // セメントミルク, tip sand: N
    case 8: return 9;   // セメントミルク, tip gravel: N
    case 9: return 12;  // コンクリート, hard cohesive soil: qu
    default: return -1;
    }
}

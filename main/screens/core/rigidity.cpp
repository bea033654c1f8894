#include "main/screens/core/rigidity.h"

#include "main/screens/core/controls.h"

#include <algorithm>

namespace {

void Finish(JobukoEIRecord& ei, int section, double concreteE)
{
    ei.I[section] = ei.b[section] * ei.h[section] * ei.h[section] * ei.h[section] / 12.0;
    ei.EI[section] = concreteE * ei.I[section];
}

double DiameterOf(const Project& prj, int p, int q)
{
    if (p < 0 || q < 0 || p >= static_cast<int>(prj.KuiTable.size()) || q >= static_cast<int>(prj.KuiTable[p].size()))
        return 0.0;
    return prj.KuiTable[p][q].KuiDim.Diameter;
}

}  // namespace

JobukoEIRecord Cal_jobukoEI(int index, Project& prj, const RigidityInputs& in,
                            const std::array<double, 2>& tributaryWidth)
{
    JobukoEIRecord ei;
    const double width = prj.CalDirection != StudyDirection::Perp ? tributaryWidth[0] : tributaryWidth[1];
    if (index == 0) {
        ei.h[0] = RcSlabThick(prj, in.pavement);
        prj.Jobuko.SlabThick = ei.h[0];
        ei.b[0] = width;
        Finish(ei, 0, prj.ConcreteE);
        ei.Count = 1;
        return ei;
    }
    if (Code(prj.CalDirection) == prj.BeamDir) {
        const double diameter = prj.CalDirection != StudyDirection::Perp ? DiameterOf(prj, 0, prj.ExamPosPerpNo + 1)
                                                                         : DiameterOf(prj, prj.ExamPosParaNo + 1, 0);
        // The third height is the mean of the other two: f = 1.5 and a = 0.4 give 1.5, 1.1 and
        // 1.3.
        ei.h[0] = in.f;
        ei.h[1] = in.f - in.a;
        ei.h[2] = (ei.h[0] + ei.h[1]) / 2;
        for (int s = 0; s < 3; ++s) {
            ei.b[s] = diameter / 1000.0;
            Finish(ei, s, prj.ConcreteE);
        }
        ei.Count = 3;
        return ei;
    }
    ei.h[0] = in.sectModeFG ? in.f + in.g : in.sectModeFGA ? in.f + in.g - in.a : in.g;
    // Section 0 is taken by the horizontal part, so at most ten width items fit and later ones are
    // ignored.
    const int widths = std::min<int>(static_cast<int>(in.widthItems.size()), kEISections - 1);
    for (int i = 0; i < widths; ++i) ei.h[i + 1] = ValOf(in.widthItems[i]);
    ei.Count = static_cast<int16_t>(widths + 1);
    for (int s = 0; s < ei.Count; ++s) {
        ei.b[s] = width;
        Finish(ei, s, prj.ConcreteE);
    }
    return ei;
}

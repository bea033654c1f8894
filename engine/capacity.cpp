#include "engine/capacity.h"

#include "engine/fatal_error.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tornquil {

namespace {
constexpr double kSteelUnitWeight = 77.0;  // [kN/m3], whatever the section's own value

// Ultimate tip resistance qd [kN/m2] of a pile placed by inner excavation, by
// its tip treatment: the road-bridge code's table for inner-excavation piles
// (N: mean N at the tip, a: embedment into the bearing layer / diameter,
// qu: unconfined compressive strength [kN/m2]).
constexpr double kFinalDrivingPerNa = 60.0;     // final driving: qd = 300/5 N a
constexpr double kCementSandPerN = 150.0;       // cement milk jetted and mixed, sand tip: qd = 150 N
constexpr double kCementGravelPerN = 200.0;     // cement milk jetted and mixed, gravel tip: qd = 200 N
constexpr double kConcreteSandGravel = 3000.0;  // concrete placed, sand and gravel: qd = 3000
constexpr double kConcreteGoodGravel = 5000.0;  // concrete placed, good gravel: qd = 5000
constexpr double kConcreteClayPerQu = 3.0;      // concrete placed, hard cohesive soil: qd = 3 qu
}  // namespace

void ComputeCapacity(CPile& pile)
{
    ComputeBearing(pile);
    GroupByLayer(pile);
}

void ComputeBearing(CPile& pile)
{
    for (int k = 0; k < 2; ++k) {
        if (pile.DriveValue[k] < 0.0) {
            char text[64];
            std::snprintf(text, sizeof text, "%g", pile.DriveValue[k]);
            throw FatalInputError(LineText(pile.LineNo) + "杭先端の N 値 " + text + " が負です");
        }
    }
    ComputePileWeight(pile);
    if (pile.DrivingMethod == FileCode(cal_codes::PileInstall::Driven)) {
        DrivenFriction(pile);
        DrivenCapacity(pile);
    } else if (pile.DrivingMethod == FileCode(cal_codes::PileInstall::InnerExcavation)) {
        NakaboriFriction(pile);
        NakaboriCapacity(pile);
    }
    const CSectionData& tip = *pile.FileBuzai.front()->Zai;
    pile.YieldLoad[0] = pile.YieldLoad[1] = tip.Area * tip.YieldStress;
    pile.PushCapacity = pile.PushUltimate < pile.YieldLoad[0] ? pile.PushUltimate : pile.YieldLoad[0];
    const double pull = pile.Job->KuiSelfWeight * pile.PileWeight + pile.PullUltimate;
    pile.PullCapacity = pull < pile.YieldLoad[1] ? pull : pile.YieldLoad[1];
}

// W = sum of A x 77 x l over the file members, rounded once: with the
// sections as analysed (corroded) and with the sound sections (before
// corrosion). l is the member's length along the pile's axis: its modelled
// length (unrounded; a pile battered out of the frame's plane is modelled as
// its projection) over cos(batter). Neither the members' lengths nor the
// axis length L are taken to the millimetre first: a head level between
// millimetres would weigh the steel a fraction of a millimetre off, and a
// battered pile's members to the millimetre drift off its axis.
void ComputePileWeight(CPile& pile)
{
    const double alongAxis = 1.0 / std::cos(pile.SideBatter * kDegree);
    for (const CFrameMember* m : pile.FileBuzai) {
        const double l = m->RawLength * alongAxis;
        pile.PileWeight += m->Zai->Area * kSteelUnitWeight * l;
        pile.PileWeightSound += m->Zai->SoundArea * kSteelUnitWeight * l;
    }
    pile.PileWeight = pile.Job->Round(pile.PileWeight, 3);
    pile.PileWeightSound = pile.Job->Round(pile.PileWeightSound, 3);
}

static void FrictionStart(CPile& pile)
{
    const CSectionData& tip = *pile.FileBuzai.front()->Zai;
    const double d = tip.Diameter - 2.0 * tip.Corrosion;
    pile.Perimeter = pile.Job->Round(kPi * d, 3);
    pile.SteelArea = tip.Area;
    pile.TipArea = kPi * d * d / 4.0;
}

static void AddFriction(CPile& pile, double clayFactor, double sandFactor)
{
    // Skin friction resultants [kN/m of perimeter]: clay factor * c * l, sand factor * N * l.
    FrictionStart(pile);
    for (CFrameMember* m : pile.FileBuzai) {
        if (!(m->NValue > 0.0 || m->Cohesion > 0.0)) continue;
        m->Length = pile.Job->Round(m->Length, 3);
        const double l = m->Length;
        if (m->CohesionMid > 0.0) {
            m->CohesionMid = pile.Job->Round(m->CohesionMid, 1);
            m->ClayFriction = pile.Job->Round(m->CohesionMid * clayFactor * l, 1);
            pile.ClayFrictionSum += m->ClayFriction;
            pile.FrictionSum += m->ClayFriction;
        } else {
            m->SandFriction = pile.Job->Round(m->NValue * sandFactor * l, 1);
            pile.SandFrictionSum += m->SandFriction;
            pile.FrictionSum += m->SandFriction;
        }
    }
}

void DrivenFriction(CPile& pile) { AddFriction(pile, 1.0, 2.0); }

void NakaboriFriction(CPile& pile)
{
    if (pile.NakaboriCode != FileCode(cal_codes::InnerFriction::SandNClayHalfC)) {
        AddFriction(pile, 0.8, 2.0);
    } else {
        AddFriction(pile, 0.5, 1.0);
    }
    const double* dv = pile.DriveValue;
    using enum cal_codes::InnerTip;
    switch (pile.NakaboriMethod) {
    case FileCode(FinalDriving): pile.TipResistance = kFinalDrivingPerNa * dv[0] * dv[1]; break;
    case FileCode(CementMilkSand): pile.TipResistance = kCementSandPerN * dv[0]; break;
    case FileCode(CementMilkGravel): pile.TipResistance = kCementGravelPerN * dv[0]; break;
    case FileCode(ConcreteSandGravel): pile.TipResistance = kConcreteSandGravel; break;
    case FileCode(ConcreteGoodGravel): pile.TipResistance = kConcreteGoodGravel; break;
    default: pile.TipResistance = kConcreteClayPerQu * dv[0]; break;
    }
}

void DrivenCapacity(CPile& pile)
{
    const CFrameMember& tip = *pile.FileBuzai.front();
    if (tip.CohesionMid > 0.0) {  // tip in clay: 8 c At DV2
        pile.TipResistance = tip.CohesionMid;
        pile.PushUltimate =
            8.0 * tip.CohesionMid * pile.TipArea * pile.DriveValue[2] + pile.Perimeter * pile.FrictionSum;
    } else {  // tip in sand: 300 N At DV2, N the mean of the two tip values
        const double nMean = (pile.DriveValue[0] + pile.DriveValue[1]) / 2.0;
        pile.TipResistance = nMean;
        pile.PushUltimate = pile.DriveValue[2] * pile.TipArea * 300.0 * nMean + pile.Perimeter * pile.FrictionSum;
    }
    pile.PullUltimate = pile.Perimeter * pile.FrictionSum;
}

void NakaboriCapacity(CPile& pile)
{
    pile.PushUltimate = pile.TipResistance * pile.TipArea + pile.FrictionSum * pile.Perimeter;
    pile.PullUltimate = pile.FrictionSum * pile.Perimeter;
}

void GroupByLayer(CPile& pile)
{
    // Groups of neighbouring members in one layer, from the highest embedded
    // member down; the group's lengths and terms accumulate on its first
    // member, whose own adhesion stays its own: its pressure limits read it.
    int top = static_cast<int>(pile.FileBuzai.size()) - 1;
    while (top >= 0 && !(pile.FileBuzai[top]->NValue > 0.0)) --top;
    if (top < 0) return;
    // The group's adhesion as its clay terms took it: the mean of its
    // members' mid-depth adhesions over their lengths, sum c l / sum l [kN/m2].
    double cohesionLength = 0.0;  // sum c l of the group so far [kN/m]
    const auto closeGroup = [&cohesionLength](CFrameMember& group) {
        group.GroupCohesion = group.InitLength > 0.0 ? cohesionLength / group.InitLength : 0.0;
    };
    CFrameMember* group = pile.FileBuzai[top];
    group->InitLength = group->Length;
    cohesionLength = group->CohesionMid * group->Length;
    pile.LayerGroupCount = 1;
    for (int k = top - 1; k >= 0; --k) {
        CFrameMember* m = pile.FileBuzai[k];
        if (m->Doso == group->Doso) {
            group->InitLength += m->Length;
            cohesionLength += m->CohesionMid * m->Length;
            group->SandFriction += m->SandFriction;
            group->ClayFriction += m->ClayFriction;
            m->InitLength = 0.0;
        } else {
            closeGroup(*group);
            m->InitLength = m->Length;
            group = m;
            cohesionLength = m->CohesionMid * m->Length;
            ++pile.LayerGroupCount;
        }
    }
    closeGroup(*group);
}

void SetPressureLimits(CPile& pile, int d)
{
    for (const auto* list : {&pile.FileBuzai, &pile.Buzai}) {
        double sigma = 0.0;  // overburden [kN/m2]
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            CFrameMember& m = **it;
            if (m.NValue <= 0.0 && m.CohesionMid <= 0.0) {
                m.PressLimitTop = m.PressLimitBottom = 0.0;
                continue;
            }
            const double K = m.Kp[d], c = m.CohesionMid;
            auto limit = [&](double s) {
                return pile.Job->PassiveFormula != 0 ? s * K + 2.0 * c : s * K + 2.0 * c * std::sqrt(K);
            };
            m.PressLimitTop = limit(sigma);
            sigma += m.Doso->UnitWeight * std::fabs(m.NodeI->Y - m.NodeJ->Y);
            m.PressLimitBottom = limit(sigma);
            const double factor = c > 0.0 ? pile.Job->SoilFactor[2] : pile.Job->SoilFactor[1];
            m.PressLimitTop *= factor;
            m.PressLimitBottom *= factor;
        }
    }
}

}  // namespace tornquil

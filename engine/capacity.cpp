#include "engine/records.h"

#include "engine/fatal_error.h"
#include "engine/frame_analysis.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tornquil {

namespace {
constexpr double kSteelUnitWeight = 77.0;  // [kN/m3], whatever the section's own value
}

void CPile::ComputeCapacity()
{
    ComputeBearing();
    GroupByLayer();
}

void CPile::ComputeBearing()
{
    for (int k = 0; k < 2; ++k) {
        if (DriveValue[k] < 0.0) {
            char text[64];
            std::snprintf(text, sizeof text, "%g", DriveValue[k]);
            throw FatalInputError(LineText(LineNo) + "杭先端の N 値 " + text + " が負です");
        }
    }
    ComputePileWeight();
    if (DrivingMethod == 0) {
        DrivenFriction();
        DrivenCapacity();
    } else if (DrivingMethod == 1) {
        NakaboriFriction();
        NakaboriCapacity();
    }
    const CSectionData& tip = *FileBuzai.front()->Zai;
    YieldLoad[0] = YieldLoad[1] = tip.Area * tip.YieldStress;
    PushCapacity = PushUltimate < YieldLoad[0] ? PushUltimate : YieldLoad[0];
    const double pull = Job->KuiSelfWeight * PileWeight + PullUltimate;
    PullCapacity = pull < YieldLoad[1] ? pull : YieldLoad[1];
}

// W = sum of A x 77 x l over the file members: with the sections as analysed
// (corroded) and with the sound sections (before corrosion). l is the
// member's share of the pile's axis length L as the report prints it: the
// modelled length H (the members' unrounded lengths, a pile battered out of
// the frame's plane modelled as its projection) over cos(batter), to the
// millimetre. Adding up the members' millimetre lengths instead would drift
// a millimetre or so off L down a battered pile, or along a head level between
// millimetres. A pile of one section weighs 77 A L.
void CPile::ComputePileWeight()
{
    double modelled = 0.0;
    for (const CFrameMember* m : FileBuzai) modelled += m->RawLength;
    const double axis = Job->Round(modelled / std::cos(SideBatter * kDegree), 3);
    const double axisPerModelled = modelled > 0.0 ? axis / modelled : 0.0;
    for (const CFrameMember* m : FileBuzai) {
        const double l = m->RawLength * axisPerModelled;
        PileWeight += m->Zai->Area * kSteelUnitWeight * l;
        PileWeightSound += m->Zai->SoundArea * kSteelUnitWeight * l;
    }
    PileWeight = Job->Round(PileWeight, 3);
    PileWeightSound = Job->Round(PileWeightSound, 3);
}

void CPile::FrictionStart()
{
    const CSectionData& tip = *FileBuzai.front()->Zai;
    const double d = tip.Diameter - 2.0 * tip.Corrosion;
    Perimeter = Job->Round(kPi * d, 3);
    SteelArea = tip.Area;
    TipArea = kPi * d * d / 4.0;
}

void CPile::AddFriction(double clayFactor, double sandFactor)
{
    // Skin friction resultants [kN/m of perimeter]: clay factor * c * l, sand factor * N * l.
    FrictionStart();
    for (CFrameMember* m : FileBuzai) {
        if (!(m->NValue > 0.0 || m->Cohesion > 0.0)) continue;
        m->Length = Job->Round(m->Length, 3);
        const double l = m->Length;
        if (m->CohesionMid > 0.0) {
            m->CohesionMid = Job->Round(m->CohesionMid, 1);
            m->ClayFriction = Job->Round(m->CohesionMid * clayFactor * l, 1);
            ClayFrictionSum += m->ClayFriction;
            FrictionSum += m->ClayFriction;
        } else {
            m->SandFriction = Job->Round(m->NValue * sandFactor * l, 1);
            SandFrictionSum += m->SandFriction;
            FrictionSum += m->SandFriction;
        }
    }
}

void CPile::DrivenFriction() { AddFriction(1.0, 2.0); }

void CPile::NakaboriFriction()
{
    if (NakaboriCode != 0) {
        AddFriction(0.8, 2.0);
    } else {
        AddFriction(0.5, 1.0);
    }
    const double* dv = DriveValue;
    switch (NakaboriMethod) {
    case 0: TipResistance = 60.0 * dv[0] * dv[1]; break;
    case 1: TipResistance = 150.0 * dv[0]; break;
    case 2: TipResistance = 200.0 * dv[0]; break;
    case 3: TipResistance = 3000.0; break;
    case 4: TipResistance = 5000.0; break;
    default: TipResistance = 3.0 * dv[0]; break;
    }
}

void CPile::DrivenCapacity()
{
    const CFrameMember& tip = *FileBuzai.front();
    if (tip.CohesionMid > 0.0) {  // tip in clay: 8 c At DV2
        TipResistance = tip.CohesionMid;
        PushUltimate = 8.0 * tip.CohesionMid * TipArea * DriveValue[2] + Perimeter * FrictionSum;
    } else {  // tip in sand: 300 N At DV2, N the mean of the two tip values
        const double nMean = (DriveValue[0] + DriveValue[1]) / 2.0;
        TipResistance = nMean;
        PushUltimate = DriveValue[2] * TipArea * 300.0 * nMean + Perimeter * FrictionSum;
    }
    PullUltimate = Perimeter * FrictionSum;
}

void CPile::NakaboriCapacity()
{
    PushUltimate = TipResistance * TipArea + FrictionSum * Perimeter;
    PullUltimate = FrictionSum * Perimeter;
}

void CPile::GroupByLayer()
{
    // Groups of neighbouring members in one layer, from the highest embedded
    // member down; the group's lengths and terms accumulate on its first
    // member, whose own adhesion stays its own: its pressure limits read it.
    int top = static_cast<int>(FileBuzai.size()) - 1;
    while (top >= 0 && !(FileBuzai[top]->NValue > 0.0)) --top;
    if (top < 0) return;
    // The group's adhesion as its clay terms took it: the mean of its
    // members' mid-depth adhesions over their lengths, sum c l / sum l [kN/m2].
    double cohesionLength = 0.0;  // sum c l of the group so far [kN/m]
    const auto closeGroup = [&cohesionLength](CFrameMember& group) {
        group.GroupCohesion = group.InitLength > 0.0 ? cohesionLength / group.InitLength : 0.0;
    };
    CFrameMember* group = FileBuzai[top];
    group->InitLength = group->Length;
    cohesionLength = group->CohesionMid * group->Length;
    LayerGroupCount = 1;
    for (int k = top - 1; k >= 0; --k) {
        CFrameMember* m = FileBuzai[k];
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
            ++LayerGroupCount;
        }
    }
    closeGroup(*group);
}

void CPile::SetPressureLimits(int d)
{
    for (const auto* list : {&FileBuzai, &Buzai}) {
        double sigma = 0.0;  // overburden [kN/m2]
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            CFrameMember& m = **it;
            if (m.NValue <= 0.0 && m.CohesionMid <= 0.0) {
                m.PressLimitTop = m.PressLimitBottom = 0.0;
                continue;
            }
            const double K = m.Kp[d], c = m.CohesionMid;
            auto limit = [&](double s) {
                return Job->PassiveFormula != 0 ? s * K + 2.0 * c : s * K + 2.0 * c * std::sqrt(K);
            };
            m.PressLimitTop = limit(sigma);
            sigma += m.Doso->UnitWeight * std::fabs(m.NodeI->Y - m.NodeJ->Y);
            m.PressLimitBottom = limit(sigma);
            const double factor = c > 0.0 ? Job->SoilFactor[2] : Job->SoilFactor[1];
            m.PressLimitTop *= factor;
            m.PressLimitBottom *= factor;
        }
    }
}

}  // namespace tornquil

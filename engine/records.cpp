/*
 * Turns line records and job settings into sections, soil layers, nodes, members and piles,
 * working out the derived values as each object is built. A member takes its coordinates,
 * stiffness, plastic moment and soil values from the nodes, section and layer it is given, so
 * these must be complete before it is made. It then passes its stiffness and geometry on to its
 * two element matrices. Piles come last: they list members and sum their lengths, which the member
 * constructor has already set.
 */
#include "engine/records.h"

#include "common/exchange_files.h"
#include "common/rounding.h"
#include "common/wall_friction.h"
#include "engine/fatal_error.h"
#include "engine/soil_formulas.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tornquil {

namespace {

/// The cohesion of a member in clay at its mid depth, and the N value that
/// gives its qu where the layer gives none.
void SetCohesion(CFrameMember& member, double factor)
{
    // Cohesion at the mean depth z of the member: c = (z + z0) * grad + c0.
    const double z = (std::fabs(member.NodeI->Y) + std::fabs(member.NodeJ->Y)) / 2.0;
    // The layer's cohesion and gradient must already be copied into the member. Nodes at Y = -4
    // and -6 give z = 5; with z0 = 0, grad = 2000 and c0 = 10000 the result is 20000, and qu is
    // 40000.
    member.CohesionMid = (z + member.Doso->CohesionBase) * member.CohesionGrad + member.Cohesion;
    member.Qu = 2.0 * member.CohesionMid;
    // An N value already taken from the layer, or worked out from its E0, wins over the one from
    // qu.
    if (member.NValue > 0.0) return;
    member.NValue = member.Job->Round(factor * member.Qu / 1000.0, 3);  // qu = N / X  [kN/m2 -> N]
}

/// The passive coefficients of a member in soil, battered either way.
void SetPassiveCoefficient(CFrameMember& member)
{
    // The two entries differ only in the sign of the batter, so a member with Angle 0 gets the
    // same coefficient twice.
    member.Kp[0] = PassiveCoefficient(member.Doso->Phi, member.Doso->WallFriction, member.Angle);
    member.Kp[1] = PassiveCoefficient(member.Doso->Phi, member.Doso->WallFriction, -member.Angle);
    if (!std::isfinite(member.Kp[0]) || !std::isfinite(member.Kp[1])) {
        char text[160];
        std::snprintf(text,
                      sizeof text,
                      "内部摩擦角 %g 度、壁面摩擦角 %g 度では受働土圧係数を計算できません",
                      member.Doso->Phi,
                      member.Doso->WallFriction);
        throw FatalInputError(LinePlace(member.LineNo) + "の部材: " + text);
    }
}

}  // namespace

CSectionData::CSectionData(const CLineRecord& v, const JobValues& job)
    : LineNo(v.LineNo),
      Kind(v.CodeValue(1, ToSectionKind, "断面の種類", "-32768〜2")),
      AuxCode(v.IntValue(12)),
      NLCode(v.CodeValue(11, ToNonlinearModel, "非線形モデル", "-32768〜32767")),
      Diameter(v.Value(2)),
      Thick(v.Value(3)),
      Value7(v.Value(7)),
      E(v.Value(8)),
      Area(v.Value(4)),
      Inertia(v.Value(5)),
      Corrosion(v.Value(9)),
      YieldStress(v.Value(10))
{
    const double D = Diameter, t = Thick, c = Corrosion, sy = YieldStress;
    // Holds the area before corrosion; the branches below replace it where they work the area out
    // from dimensions.
    SoundArea = Area;
    if (Kind == SectionKind::Rectangle) {
        // Rectangle b x h: A = b h (to 6 decimals), I = h^3 b / 12.
        Area = RoundSignificant(D * t, 2, 6, job.RoundRule);
        // Here Diameter is the width b and Thick the height h: 0.5 by 1.2 gives 1.728 * 0.5 / 12 =
        // 0.072.
        Inertia = t * t * t * D / 12.0;
        SoundArea = Area;
        return;
    }
    if (Kind == SectionKind::PipeFromDt || c != 0.0) {
        // Corrosion removes the outer surface; the inner diameter stays D - 2t.
        const double outer = D - 2.0 * c, inner = D - 2.0 * t;
        // With D = 0.8, t = 0.010 and c = 0.001 the outer diameter is 0.798 and the inner 0.780,
        // so the area falls from about 0.02482 to 0.02231.
        Area = kPi * (outer * outer - inner * inner) / 4.0;
        SoundArea = c != 0.0 ? kPi * (D * D - inner * inner) / 4.0 : Area;
        Inertia = kPi * (std::pow(outer, 4) - std::pow(inner, 4)) / 64.0;
        Z = Inertia / (D / 2.0 - c);
        Zp = 4.0 / 3.0 * (std::pow(D / 2.0 - c, 3) - std::pow(D / 2.0 - t, 3));
    } else if (D <= 0.0) {
        // A deck section given by A and I alone (no pipe): nothing to derive.
        return;
    } else {
        // Catalogue A and I kept as given [m2, m4].
        Z = Inertia / (D / 2.0);
        Zp = 4.0 / 3.0 * (std::pow(D / 2.0, 3) - std::pow(D / 2.0 - t, 3));
    }
    // Area, Z and Zp are already net of corrosion, so the yield force and moments are too.
    Ny = Area * sy;
    My = Z * sy;
    Mp = Zp * sy;
    My2 = Z * sy;
    PhiY = sy / E / (D / 2.0);
}

std::string LinePlace(int lineNo) { return std::string(kFrameFile) + " " + std::to_string(lineNo) + "行目"; }

std::string LineText(int lineNo) { return LinePlace(lineNo) + ": "; }

int CLineRecord::IntValue(int k) const
{
    const double value = Value(k);
    // The open bounds lie one beyond the int range because the cast drops the fraction:
    // 2147483647.9 still fits. Written as a negated test, it also turns away NaN, which fails
    // every comparison.
    if (!(value > -2147483649.0 && value < 2147483648.0)) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", value);
        throw FatalInputError((LineNo > 0 ? LineText(LineNo) : std::string(kFrameFile) + ": ") + "整数の値 " + text +
                              " を扱えません");
    }
    return static_cast<int>(value);
}

CSoilLayer::CSoilLayer(const CLineRecord& v, int wallFrictionRule)
    : Kh(v.Value(3)),
      NValue(v.Value(1)),
      Cohesion(v.Value(5)),
      CohesionGrad(v.Value(6)),
      CohesionBase(v.Value(7)),
      E0(v.Value(2)),
      UnitWeight(v.Value(8)),
      Phi(v.Value(9)),
      WallFriction(v.Value(10)),
      KhMethod(v.IntValue(4))
{
    // A coefficient given as 0 marks the layer as soil (+1) or not (-1).
    if (Kh == 0.0) Kh = (NValue > 0.0 || Cohesion > 0.0) ? 1.0 : -1.0;
    // Replaces the value read from the record, and needs Phi, so it runs after the initialisers.
    WallFriction = WallFrictionUsed(wallFrictionRule, WallFriction, Phi);
}

CFrameNode::CFrameNode(double x, double y, int supportCode, int subCode)
    : X(x),
      Y(y),
      SupportCode(supportCode),
      SubCode(subCode)
{
    SetDofFlags();
}

// A flag of 1 leaves a direction free and 0 holds it. Codes other than 0, 1 and 3 hold one
// direction, picked by SubCode: 0 holds y, 1 holds x, anything else the rotation.
void CFrameNode::SetDofFlags()
{
    // The support code is the number of free DOFs (x, y, rotation).
    double x = 1.0, y = 1.0, r = 1.0;
    if (SupportCode == 3) {
    } else if (SupportCode == 0) {
        x = y = r = 0.0;
    } else if (SupportCode == 1) {
        x = y = 0.0;
    } else if (SubCode == 0) {
        y = 0.0;
    } else if (SubCode == 1) {
        x = 0.0;
    } else {
        r = 0.0;
    }
    Dof[0] = x;
    Dof[1] = y;
    Dof[2] = r;
}

CFrameMember::CFrameMember(CFrameNode* nodeI, CFrameNode* nodeJ, CSectionData* zai, CSoilLayer* doso, const Ends& ends,
                           const JobValues& job)
    : NodeI(nodeI),
      NodeJ(nodeJ),
      Zai(zai),
      Job(&job),
      HingeFlag(ends.hingeFlag),
      RigidI(ends.rigidI),
      RigidJ(ends.rigidJ),
      Doso(doso),
      ReleaseI(ends.releaseI),
      ReleaseJ(ends.releaseJ),
      Angle(ends.angle),
      Flag9(ends.flag9)
{
    MpLimit = zai->NLCode == NonlinearModel::DirectInput ? zai->MomentPt[2] : zai->Mp;

    // N value of the member: the layer's, else E0 = 2800 N.
    if (doso->NValue > 0.0) {
        NValue = doso->NValue;
    } else if (doso->E0 > 0.0) {
        NValue = doso->E0 / kE0PerN;
    }
    if (doso->Cohesion > 0.0) Cohesion = doso->Cohesion;
    if (doso->CohesionGrad > 0.0) CohesionGrad = doso->CohesionGrad;

    const double dx = nodeJ->X - nodeI->X, dy = nodeJ->Y - nodeI->Y;
    RawLength = std::sqrt(dx * dx + dy * dy);
    // A raw length of 3.0 with rigid ends of 0.2 and 0.1 leaves 2.7.
    ClearLength = RawLength - RigidI - RigidJ;

    if (doso->NValue > 0.0 || doso->Cohesion > 0.0) {
        // Must follow the N value and cohesion assignments above, since SetCohesion reads both.
        if (doso->Cohesion > 0.0) SetCohesion(*this, job.CtoNDenom);
        SetPassiveCoefficient(*this);
    }

    EA = zai->E * zai->Area;
    EI = zai->E * zai->Inertia;
    EACur = EA;
    EICur = EI;
    KhCur = KhBase;
    ECur = zai->E;
    StepIncr[0] = EA;
    StepIncr[1] = EI;
    StepIncr[2] = KhBase;
    ZaiValue7 = zai->Value7;

    CosA = dx / RawLength;
    // The sign is turned so that a member running towards smaller Y has a positive sine: dx = 0,
    // dy = -5 gives cosine 0 and sine 1.
    SinA = -dy / RawLength;
    BatterSin = std::sin(-Angle * kDegree);
    BatterCos = -std::cos(Angle * kDegree);

    // Both matrices hold their own copies, so a later change to the member's values has to be set
    // in each of them as well.
    for (CElementMatrix* m : {&StiffMatrix, &ForceMatrix}) {
        m->EA = EA;
        m->EI = EI;
        m->ClearLength = ClearLength;
        m->RigidZoneI = RigidI;
        m->RigidZoneJ = RigidJ;
        m->CosA = CosA;
        m->SinA = SinA;
        m->ReleaseI = ReleaseI;
        m->ReleaseJ = ReleaseJ;
    }

    // Rounded only now, so that the clear length and direction cosines come from the unrounded
    // length; pile totals add up the rounded one.
    Length = job.Round(RawLength, 3);
    InitLength = Length;
}

CPile::CPile(const CLineRecord& v, const JobValues& job)
    : Job(&job),
      LineNo(v.LineNo),
      DrivingMethod(v.IntValue(1)),
      NakaboriMethod(v.IntValue(2)),
      NakaboriCode(v.IntValue(3)),
      TipCode(v.CodeValue(7, ToChainTip, "杭先端の条件", "-1〜3"))
{
    for (int k = 0; k < 3; ++k) DriveValue[k] = v.Value(4 + k);
}

// Each call adds to the totals, so a member passed twice counts twice. Lengths 2, 3 and 4.5, the
// first without N value or cohesion, give a total of 9.5 and an embedded length of 7.5.
void CPile::AddFileBuzai(CFrameMember* m)
{
    FileBuzai.push_back(m);
    FileBuzaiCount = static_cast<int>(FileBuzai.size());
    TotalLength += m->Length;
    if (m->NValue > 0.0 || m->Cohesion != 0.0) {
        ++EmbeddedCount;
        EmbeddedLength += m->Length;
    }
}

// Fills a list separate from the file members and leaves the length totals alone; members with
// soil also enter the embedded list, in the same order.
void CPile::AddBuzai(CFrameMember* m)
{
    Buzai.push_back(m);
    BuzaiCount = static_cast<int>(Buzai.size());
    if (m->NValue > 0.0 || m->Cohesion > 0.0) EmbeddedBuzai.push_back(m);
}

}  // namespace tornquil

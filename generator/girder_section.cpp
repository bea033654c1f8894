// Hollow-girder deck: joints between the girders, the girder loads per span,
// the composite section of one girder with its share of joint concrete and
// the two curb sections. Lengths in m, areas in m2, loads in kN/m.
#include "generator/girder_section.h"
#include "common/run_rules.h"

#include <cmath>

#include "common/rounding.h"
#include "generator/section.h"

namespace {

constexpr double kCm2PerM2 = 1.0e4;
constexpr double kCm3PerM3 = 1.0e6;
constexpr double kCm4PerM4 = 1.0e8;
constexpr double kCmPerM = 1.0e2;
constexpr double kLongGirder_m = 10.0;  // from this girder length on, three solid end parts

double Ratio(double num, double den)
{
    return den != 0.0 ? num / den : 0.0;  // an empty section has no centroid: 0
}

struct RawPart {
    double A, arm, I;  // m2, m, m4
};

/// Rounds each part to report units (A 0.1 cm2, arm 0.1 cm, I 0.1 cm4; A*arm and
/// A*arm^2 formed from the rounded values, 0.1 cm3 / cm4), keeps the parts and
/// returns their sums in m2, m3, m4, m4.
template <std::size_t N>
CSectionSums SumParts(const std::array<RawPart, N>& raw, std::array<CSectionPart, N>& parts, int rule)
{
    CSectionSums cm;
    for (std::size_t k = 0; k < N; ++k) {
        CSectionPart& p = parts[k];
        p.A = RoundJis(raw[k].A * kCm2PerM2, 1, rule);
        p.Arm = RoundJis(raw[k].arm * kCmPerM, 1, rule);
        p.I = RoundJis(raw[k].I * kCm4PerM4, 1, rule);
        p.AArm = RoundJis(p.A * p.Arm, 1, rule);
        p.AArm2 = RoundJis(p.A * p.Arm * p.Arm, 1, rule);
        cm.A += p.A;
        cm.AArm += p.AArm;
        cm.AArm2 += p.AArm2;
        cm.I += p.I;
    }
    return {cm.A / kCm2PerM2, cm.AArm / kCm3PerM3, cm.AArm2 / kCm4PerM4, cm.I / kCm4PerM4};
}

/// Torsion constant of an a x b rectangle, a and b rounded to 0.1 mm, the
/// result to 1 cm4: J = k(a, b) a b^3.
double RectTorsionJ(double a, double b, int rule)
{
    a = RoundJis(a, 4, rule);
    b = RoundJis(b, 4, rule);
    const double k = (a != 0.0 && b != 0.0) ? RectTorsionCoef(a, b) : 0.0;
    return RoundJis(k * a * b * b * b * kCm4PerM4, 0, rule) / kCm4PerM4;
}

}  // namespace

void CBeamSection::ComputeCurbs(int rule)
{
    const double d1 = HoroDim_m[1], d2 = HoroDim_m[2], d3 = HoroDim_m[3];
    for (int s = 0; s < 2; ++s) {
        const double w = Cal->CurbWidth[s];
        double A = 0.0, S = 0.0;         // area (m2), first moment about the outer edge (m3)
        if (Cal->CurbPattern[s] == 1) {  // the pavement strip over curb and flange
            A = (w + d1) * Cal->Pavement;
            S = (w + d1) * A / 2.0;
        }
        A = d3 * w + A + d1 * d1 / 2.0 + (d3 - d1 - d2) * d1;
        S = d3 * w * w / 2.0 + S + (d1 * d1 / 2.0) * (d1 / 3.0 + w) + (d3 - d1 - d2) * d1 * (d1 / 2.0 + w);
        CurbArea[s] = A;
        CurbMoment[s] = S;
        CurbCentroid[s] = RoundJis(Ratio(S, A), 3, rule);
        CurbWeight[s] = A * Cal->CurbUnitWeight;
    }
}

void CBeamSection::ComputeGirderSection(int rule)
{
    ComputeCurbs(rule);
    const auto& d = HoroDim_m;
    VoidArea = RoundJis((d[7] * d[10] - d[6] * d[6] - d[7] * d[4] / 2.0) * kCm2PerM2, 1, rule) / kCm2PerM2;
    if (HoroDim_m[9] == 0.0) HoroDim_m[9] = d[3] - d[1] - d[2];

    const double d0 = d[0], d1 = d[1], d2 = d[2], d3 = d[3], d4 = d[4], d6 = d[6], d7 = d[7];
    const double d9 = d[9], d10 = d[10];
    const double g = JointGap, f = FillCentroid, m = ModRatio;

    // About the horizontal axis, y up from the girder bottom.
    const std::array<RawPart, 8> vert{{
        {d0 * d9, d9 / 2.0, d0 * d9 * d9 * d9 / 12.0},                                 // bottom slab
        {d6 * d6, d9 + d6 / 3.0, 2.0 * d6 * d6 * d6 * d6 / 36.0},                      // two lower haunches
        {(d0 - d7) * d10, d9 + d10 / 2.0, (d0 - d7) * d10 * d10 * d10 / 12.0},         // webs
        {d7 * d4 / 2.0, d9 + d10 - d4 / 3.0, d7 * d4 * d4 * d4 / 36.0},                // upper haunch
        {d0 * d1, d9 + d10 + d1 / 2.0, d0 * d1 * d1 * d1 / 12.0},                      // top slab
        {d1 * d1, d9 + d10 + 2.0 * d1 / 3.0, 2.0 * d1 * d1 * d1 * d1 / 36.0},          // flange roots
        {(d0 + 2.0 * d1) * d2, d3 - d2 / 2.0, (d0 + 2.0 * d1) * d2 * d2 * d2 / 12.0},  // flange
        {m * g * f, f / 2.0, m * g * f * f * f / 12.0},                                // joint concrete
    }};
    VertSums = SumParts(vert, VertParts, rule);
    VertArea = RoundJis(VertSums.A, 4, rule);

    // About the vertical axis, x from the left edge of the top flange.
    const double half = (d0 - d7) / 2.0;
    const std::array<RawPart, 13> horz{{
        {d0 * d9, d1 + d0 / 2.0, d9 * d0 * d0 * d0 / 12.0},
        {d6 * d6 / 2.0, d1 + half + d6 / 3.0, d6 * d6 * d6 * d6 / 36.0},
        {d6 * d6 / 2.0, d1 + half + d7 - d6 / 3.0, d6 * d6 * d6 * d6 / 36.0},
        {(d0 - d7) * d10 / 2.0, d1 + (d0 - d7) / 4.0, d10 * half * half * half / 12.0},
        {(d0 - d7) * d10 / 2.0, d1 + d7 + 3.0 * (d0 - d7) / 4.0, d10 * half * half * half / 12.0},
        {d4 * d7 / 4.0, d1 + half + d7 / 6.0, d4 * (d7 / 2.0) * (d7 / 2.0) * (d7 / 2.0) / 36.0},
        {d4 * d7 / 4.0, d1 + half + 5.0 * d7 / 6.0, d4 * (d7 / 2.0) * (d7 / 2.0) * (d7 / 2.0) / 36.0},
        {d1 * d1 / 2.0, 2.0 * d1 / 3.0, d1 * d1 * d1 * d1 / 36.0},
        {d1 * d1 / 2.0, d1 + d0 + d1 / 3.0, d1 * d1 * d1 * d1 / 36.0},
        {d0 * d1, d1 + d0 / 2.0, d1 * d0 * d0 * d0 / 12.0},
        {(d0 + 2.0 * d1) * d2, d1 + d0 / 2.0, d2 * (d0 + 2.0 * d1) * (d0 + 2.0 * d1) * (d0 + 2.0 * d1) / 12.0},
        {m * g * f / 2.0, d1 - g / 4.0, m * f * g * g * g / 12.0},
        {m * g * f / 2.0, d1 + d0 + g / 4.0, m * f * g * g * g / 12.0},
    }};
    HorzSums = SumParts(horz, HorzParts, rule);

    // Saint-Venant torsion: bottom slab with joint, the two webs, the flange.
    TorsionJ = RectTorsionJ(m * g + d0, d9, rule) + 2.0 * RectTorsionJ(d10, half + m * g / 2.0, rule) +
               RectTorsionJ(d0 + 2.0 * d1, d1 + d2, rule);
}

void PrepareBeamSection(CPierModel& model)
{
    CBeamSection& b = *model.Beam;
    const auto& d = b.HoroDim_m;
    const double d0 = d[0], d1 = d[1], d2 = d[2], d3 = d[3];
    const int n = b.Cal->HoroPerGirder;

    b.DeckBreadth = run_rules::CapBeamsAcrossFace(model.Cal.BeamDir) ? model.Cal.DeckWidth : model.Cal.DeckLength;
    const double x = b.DeckBreadth - (b.Cal->CurbWidth[0] + b.Cal->CurbWidth[1] + 2.0 * d1) - n * d0;
    if (n >= 2) {
        b.JointGapFull = model.RoundJis(x / (n - 1), 3);
        b.FlangeGapFull = model.RoundJis(b.JointGapFull - 2.0 * d1, 3);
        b.JointGap = model.RoundJis((n - 1) * b.JointGapFull / n, 3);
        b.FlangeGap = model.RoundJis(b.FlangeGapFull - (b.JointGapFull - b.JointGap), 3);
    } else {  // one girder per group has no joint
        b.JointGapFull = b.FlangeGapFull = b.JointGap = b.FlangeGap = 0.0;
    }
    b.FillHeight = d3 - d1 - d2;
    const double h = b.FillHeight;
    b.FillArea = model.RoundJis(b.JointGap * h + d1 * d1 + d1 * b.FlangeGap, 6);
    b.FillAreaFull = model.RoundJis(b.JointGapFull * h + d1 * d1 + d1 * b.FlangeGapFull, 3);
    b.FillMoment =
        model.RoundJis(b.JointGap * h * h / 2.0 + d1 * d1 * (d1 / 3.0 + h) + d1 * b.FlangeGap * (d1 / 2.0 + h), 6);
    b.FillCentroid = model.RoundJis(Ratio(b.FillMoment, b.FillArea), 3);
    b.FillWeight = model.RoundJis(b.FillAreaFull * b.Cal->FillUnitWeight, 3);
    b.GirderWeight = model.RoundJis(b.HoroProp_m[0][0] * b.Cal->HoroUnitWeight, 3);
    b.ModRatio = model.RoundJis(Ratio(b.FillConcE_kN_m2, b.HoroE_kN_m2), 4);

    b.ComputeGirderSection(model.Cal.RoundMethod);

    // Girder loads per span: the solid end parts (k of length P1 and two of P2,
    // less the cap-beam overlap) fill the void over the span KS.
    const double shareOfJoint = n > 0 ? (n - 1) * b.FillWeight / n : 0.0;
    for (int i = 0; i < b.HoroSpanCount(); ++i) {
        const double SL = b.SpanValue(4, i), KS = b.SpanValue(5, i);
        const double P1 = b.SpanValue(8, i), P2 = b.SpanValue(9, i);
        const double k = SL >= kLongGirder_m ? 3.0 : 2.0;
        const double solid =
            (k * P1 + 2.0 * P2 - (b.BeamRow(i, 0) + b.BeamRow(i + 1, 0)) / 2.0) * b.VoidArea * b.Cal->HoroUnitWeight;
        const double girder = model.RoundJis(b.GirderWeight + Ratio(solid, KS), 3);
        b.SpanTables[CBeamSection::kGirderLoadTable].at(i) = girder;
        b.SpanTables[CBeamSection::kUnitLoadTable].at(i) = model.RoundJis(girder + shareOfJoint, 3);
        b.SpanTables[CBeamSection::kGroupLoadTable].at(i) = model.RoundJis(n * girder + (n - 1) * b.FillWeight, 3);
    }

    b.VertCentroid = model.RoundJis(Ratio(b.VertSums.AArm, b.VertSums.A), 3);
    b.HorzArea = b.HorzSums.A;
    b.HorzCentroid = model.RoundJis(Ratio(b.HorzSums.AArm, b.HorzSums.A), 3);
    // Steiner corrections: the vertical one to 0.1 cm4, the horizontal one to 0.001 m4.
    b.VertInertia =
        RoundSignificantGen(b.VertSums.AArm2 + b.VertSums.I -
                                model.RoundJis(b.VertCentroid * b.VertCentroid * b.VertArea * kCm4PerM4, 1) / kCm4PerM4,
                            3,
                            0,
                            model.Cal.RoundMethod);
    b.HorzInertia = RoundSignificantGen(b.HorzSums.AArm2 + b.HorzSums.I -
                                            model.RoundJis(b.HorzCentroid * b.HorzCentroid * b.HorzArea, 3),
                                        3,
                                        0,
                                        model.Cal.RoundMethod);

    // The 8-part sums back in report units.
    b.VertSums.A *= kCm2PerM2;
    b.VertSums.AArm *= kCm3PerM3;
    b.VertSums.AArm2 *= kCm4PerM4;
    b.VertSums.I *= kCm4PerM4;
}

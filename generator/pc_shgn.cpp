// Lines of the report summary "shgn.csv" that describe a PC deck: the cap
// beam, girders and curbs, the deck section rows, and the deck weights of
// the frame along a cap beam or across the cap beams.
#include "generator/pc_shgn.h"
#include "common/run_rules.h"

#include <cmath>
#include <string>
#include <vector>

#include "generator/deck_totals.h"
#include "generator/output_file.h"
#include "generator/section.h"

namespace {

// Joins the first count values with commas and leaves none after the last; a count of 0 gives an
// empty string. The scale is applied before formatting, so 0.6 with a scale of 1000 is written as
// 600.000. The array must hold at least count values.
std::string JoinFixed3(const double* values, int count, double scale = 1.0)
{
    std::string line;
    for (int k = 0; k < count; ++k) line += FormatLine(k + 1 < count ? "%.3f," : "%.3f", values[k] * scale);
    return line;
}

// The model keeps lengths in metres while some lines print mm or cm. Areas take the square of 100
// and second moments its fourth power: 0.24 m2 prints as 2400.000 cm2.
constexpr double kMmPerM = 1000.0;
constexpr double kCmPerM = 100.0;
constexpr double kCm2PerM2 = 1.0e4;
constexpr double kCm4PerM4 = 1.0e8;

}  // namespace

// The row is taken by value, so the properties recomputed into its fields stay in this copy and
// the model's own row keeps its values.
std::string ShgnSectionRowLine(CSectionData row)
{
    SectionProps(row);  // area m2, second moment m4
    return FormatLine(
        "%.3f,%.3f,%.3f,%.3f,%.3f", row.Dim1, row.Dim2, row.Area * kCm2PerM2, row.Inertia * kCm4PerM4, row.YoungE);
}

// Appends the lines in a fixed order, with each count ahead of the rows it covers. The model must
// already have its Beam, which is dereferenced at once.
void AppendShgnBeamLines(CPierModel& model, std::vector<std::string>& lines)
{
    const CBeamSection& b = *model.Beam;
    lines.push_back(FormatLine("%d", model.Cal.BeamDir));
    lines.push_back(JoinFixed3(b.Cal->BeamDim.data(), 7));
    lines.push_back(FormatLine("%d,%d", b.BeamCount(), b.HoroSpanCount()));
    for (int m = 0; m < b.BeamCount(); ++m) lines.push_back(FormatLine("%.3f,%.3f", b.BeamRow(m, 0), b.BeamRow(m, 1)));
    for (int m = 0; m < b.HoroSpanCount(); ++m)
        lines.push_back(FormatLine("%.3f,%.3f,%.3f", b.SpanValue(4, m), b.SpanValue(8, m), b.SpanValue(9, m)));
    lines.push_back(FormatLine("%.3f", b.Cal->BeamUnitWeight));
    lines.push_back(FormatLine("%d", b.Cal->HoroSectNo));
    // These dimensions are held in metres and printed in mm, unlike BeamDim above, which goes out
    // as stored.
    lines.push_back(JoinFixed3(b.HoroDim_m.data(), 10, kMmPerM));
    lines.push_back(FormatLine("%d,%.3f,%.3f", b.Cal->HoroPerGirder, b.Cal->HoroUnitWeight, b.HoroE_kN_m2));
    lines.push_back(FormatLine("%.4f,%.3f", b.ModRatio, b.GirderWeight));
    // HoroProp_m is indexed by property first, so each pass writes one line with all seven
    // properties for the same j.
    for (int j = 0; j < 2; ++j) {
        const auto& p = b.HoroProp_m;
        lines.push_back(
            FormatLine("%f,%f,%f,%f,%f,%f,%f", p[0][j], p[1][j], p[2][j], p[3][j], p[4][j], p[5][j], p[6][j]));
    }
    lines.push_back(FormatLine("%f,%f", b.VoidArea, b.LoadedLength));
    // One line per part, then the line of sums, both as stored. Only the centroid, area and
    // inertia after them are converted from metres to cm units.
    for (const CSectionPart& part : b.VertParts)
        lines.push_back(FormatLine("%.1f,%.2f,%.1f,%.1f,%.1f", part.A, part.Arm, part.AArm, part.AArm2, part.I));
    lines.push_back(FormatLine("%.1f,%.1f,%.1f,%.1f", b.VertSums.A, b.VertSums.AArm, b.VertSums.AArm2, b.VertSums.I));
    lines.push_back(
        FormatLine("%.6f,%.6f,%.6f", b.VertCentroid * kCmPerM, b.VertArea * kCm2PerM2, b.VertInertia * kCm4PerM4));
    lines.push_back(FormatLine("%.3f,%.3f,%.3f", b.DeckBreadth, b.FillAreaFull, b.FillWeight));
    lines.push_back(FormatLine("%.3f,%.3f,%.3f,%.3f", b.JointGapFull, b.FlangeGapFull, b.JointGap, b.FlangeGap));
    lines.push_back(FormatLine("%.3f,%.3f,%.3f,%.3f", b.FillHeight, b.FillArea, b.FillMoment, b.FillCentroid));
    lines.push_back(FormatLine("%.3f,%.3f", b.Cal->FillUnitWeight, b.FillConcE_kN_m2));
    lines.push_back(FormatLine(
        "%.3f,%d,%.3f,%d", b.Cal->CurbWidth[0], b.Cal->CurbPattern[0], b.Cal->CurbWidth[1], b.Cal->CurbPattern[1]));
    lines.push_back(FormatLine("%.3f,%.3f,%.3f", b.Cal->Pavement, b.Cal->CurbUnitWeight, b.Cal->PaveUnitWeight));
    lines.push_back(FormatLine("%d", model.DeckSectionCount));
    // The deck rows stand at the start of Sections, so k indexes them directly. The size test
    // keeps the loop inside the list when it is shorter than DeckSectionCount.
    for (int k = 0; k < model.DeckSectionCount && k < static_cast<int>(model.Sections.size()); ++k)
        lines.push_back(ShgnSectionRowLine(*model.Sections[k]));
}

// MakeBeamDeckWeightTable has to run first: it fills DeckWeightRows and the totals printed here.
// It also adds member weights onto DeckWeightSum, which this function replaces with W, so running
// it afterwards would add them to W.
void AppendShgnBeamWeightLines(CPierModel& model, std::vector<std::string>& lines)
{
    CBeamSection& b = *model.Beam;
    // The two frame directions have different layouts. The first ends with its own return, and the
    // code after that block serves frames across the cap beams.
    const bool alongBeam = !run_rules::FrameCrossesBeams(model.Cal.BeamDir, model.Cal.CalDirection);
    const int rows = static_cast<int>(model.DeckWeightRows.size());
    if (alongBeam) {
        model.DeckWeightSum = SuperstructureWeight(model);
        // W must be set before this product. With kh 0.15 and W 1234.56 kN the inertia force is
        // 185.184 kN.
        model.DeckInertia = model.RoundJis(model.DesignKh * model.DeckWeightSum, 3);
        lines.push_back(FormatLine("%.3f,%.3f", model.DeckWeightSum, model.DeckInertia));
        lines.push_back(FormatLine("%.3f,%.3f,%.3f", b.LineLoad[0], b.LineLoad[1], b.LineLoad[2]));
        lines.push_back(
            FormatLine("%.3f,%.3f,%.3f,%.3f", b.TotalBeamWeight, b.TotalGirderWeight, b.TotalStripWeight, b.PaveLoad));
        // An empty ItemLength prints 0.000, so the line keeps its three fields.
        lines.push_back(
            FormatLine("%.3f,%d,%d", b.ItemLength.empty() ? 0.0 : b.ItemLength[0], b.ExamNo, b.HoroSpanCount()));
        auto span = [&](int k) {
            lines.push_back(FormatLine("%.3f,%.3f,%.3f", b.SpanValue(8, k), b.SpanValue(9, k), b.SpanValue(5, k)));
            lines.push_back(FormatLine("%.3f,%.3f,%.3f", b.GirderLoad(k), b.UnitLoad(k), b.GroupLoad(k)));
        };
        span(b.ExamSpan);
        // An inner position also prints the span before ExamSpan. With four spans, ExamNo 2 writes
        // both spans, while ExamNo 0 or 4, at either end, writes just one.
        if (b.ExamNo != 0 && b.ExamNo != b.HoroSpanCount()) span(b.ExamSpan - 1);
        lines.push_back(FormatLine("%d", rows));
        // These row weights were rounded after the unrounded sum was taken, so they may differ
        // from TotalBeamWeight in the last digit when added up.
        for (const CDeckWeightRow& row : model.DeckWeightRows)
            lines.push_back(
                FormatLine("%.3f,%.3f,%.3f,%.3f,%d", row.LoadI, row.LoadJ, row.Length, row.Weight, row.SectionRow));
        for (int s = 0; s < 2; ++s)
            lines.push_back(
                FormatLine("%.3f,%.3f,%.3f,%.3f", b.CurbArea[s], b.CurbMoment[s], b.CurbCentroid[s], b.CurbWeight[s]));
        return;
    }

    model.DeckWeightSum = SuperstructureWeight(model);
    model.DeckInertia = model.RoundJis(model.DesignKh * model.DeckWeightSum, 3);
    lines.push_back(FormatLine("%.3f,%.3f", model.DeckWeightSum, model.DeckInertia));
    lines.push_back(FormatLine("%d,%.3f", static_cast<int>(model.ConnectorChains.size()), b.LineLoad[0]));
    // Chain m, beam row m and entry m of ItemLength and ItemWeight belong together, because the
    // weight table fills both lists in chain order. An entry beyond either list prints as 0.000.
    for (std::size_t m = 0; m < model.ConnectorChains.size(); ++m) {
        // A connector chain is represented by its first member, so KuiMembers must not be empty.
        const CFrameMember& c = *model.ConnectorChains[m]->KuiMembers.front();
        const int row = static_cast<int>(m);
        // The first field is twice column 0 plus column 1 of the beam row: 0.5 and 1.2 give 2.200.
        // The load intensity is printed as a magnitude, whatever its sign in the table.
        lines.push_back(FormatLine("%.3f,%.3f,%.3f,%.3f,%.3f",
                                   2.0 * b.BeamRow(row, 0) + b.BeamRow(row, 1),
                                   m < b.ItemLength.size() ? b.ItemLength[m] : 0.0,
                                   std::fabs(c.Table(1)),
                                   m < b.ItemWeight.size() ? b.ItemWeight[m] : 0.0,
                                   c.NodeJ->ConnectorWeight()));
    }
    lines.push_back(
        FormatLine("%.3f,%.3f,%.3f,%.3f", b.TotalBeamWeight, b.TotalGirderWeight, b.TotalStripWeight, b.PaveLoad));
    lines.push_back(FormatLine("%d,%d,%.6f", b.ExamNo, b.HoroSpanCount(), b.GirderRatio));
    // Every span is listed here, whereas the layout along a cap beam prints just those at the
    // examined position.
    for (int m = 0; m < b.HoroSpanCount(); ++m)
        lines.push_back(
            FormatLine("%.3f,%.3f,%.3f,%.3f", b.GirderLoad(m), b.UnitLoad(m), b.GroupLoad(m), b.SpanValue(5, m)));
    // The curbs as the span loads take them (to 0.001), not as printf rounds them.
    lines.push_back(FormatLine("%.3f,%.3f", model.RoundJis(b.CurbWeight[0], 3), model.RoundJis(b.CurbWeight[1], 3)));
    // LoadedLength is the summed length of the rows that follow.
    lines.push_back(FormatLine("%d,%.3f", rows, b.LoadedLength));
    // Here the rows were rounded before summing, so the printed weights add up to
    // TotalGirderWeight. They all come from members with SectionRow 0, so that column is left out.
    for (const CDeckWeightRow& row : model.DeckWeightRows)
        lines.push_back(FormatLine("%.3f,%.3f,%.3f,%.3f", row.LoadI, row.LoadJ, row.Length, row.Weight));
}

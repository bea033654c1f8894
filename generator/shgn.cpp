// The report summary "shgn.csv" and the direction flag "hoko.qqq". The report
// writer reads the summary line by line, so every group below keeps its order
// and its number of lines.
#include "generator/shgn.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/wall_friction.h"
#include "generator/deck_totals.h"
#include "generator/frame_file.h"
#include "generator/output_file.h"
#include "generator/pc_shgn.h"
#include "generator/section.h"

namespace {

constexpr double kMmPerM = 1000.0;
constexpr double kCm2PerM2 = 1.0e4;
constexpr double kCm4PerM4 = 1.0e8;

// Superstructure of the RC slab deck: cross fall and pavement, then the
// section row of the first deck member.
void AppendSlabDeckLines(CPierModel& m, std::vector<std::string>& lines)
{
    lines.push_back(FormatLine("%.3f,%.3f", m.Cal.Rc.Apron, m.Cal.Rc.PaveThick));
    if (m.DeckMembers.empty()) {
        // No deck member: the line stays, so the reader keeps its place.
        lines.push_back(ShgnSectionRowLine(CSectionData{}));
        return;
    }
    lines.push_back(ShgnSectionRowLine(*m.Sections.at(m.DeckMembers.front()->SectionRow)));
}

// The connecting slab: thickness, unit weight, pavement thickness, pavement
// unit weight, cross fall (%), and its load (kN).
void AppendConnectingSlabLine(const CPierModel& m, std::vector<std::string>& lines)
{
    if (!(m.Cal.SlabWidth > 0.0)) return;
    lines.push_back(FormatLine("%.3f,%.3f,%.3f,%.3f,%.3f,%.3f",
                               m.Cal.ApSlab[0],
                               m.Cal.ApSlab[1],
                               m.Cal.ApSlab[2],
                               m.Cal.ApSlab[3],
                               m.Cal.ApSlab[4],
                               m.SlabLoad));
}

// Corrosion ranges of the piles of the frame's first line: the row
// `Cal.ExamPerp.First` across the face line, the column `Cal.ExamPara.First` along it.
// Each pile has its own ranges: a range that ends at the ground ends at the
// ground of that pile.
void AppendCorrosionLines(const CPierModel& m, std::vector<std::string>& lines)
{
    const bool across = m.Cal.CalDirection == StudyDirection::Perp;
    const int piles = across ? m.Cal.KuiCountPerp : m.Cal.KuiCountPara;
    for (int p = 0; p < piles; ++p) {
        const CKui& kui = across ? m.Pile(m.Cal.ExamPerp.First, p) : m.Pile(p, m.Cal.ExamPara.First);
        lines.push_back(FormatLine("%d,%.3f,%.3f", kui.ZoneCount - 1, kui.HeadNode->Z, kui.KuiNodes.at(0)->Z));
        for (int h = 1; h < kui.ZoneCount; ++h) {
            const CKuiZone& zone = *kui.Zones.at(h);
            lines.push_back(FormatLine(
                "%.3f,%.6f,%d,%.6f", zone.Level, zone.Rate_m_year * kMmPerM, zone.Protect(), zone.Thick * kMmPerM));
        }
    }
}

bool IsGround(const cal::SoilLayer& layer)
{
    return layer.NValue != 0.0 || layer.Cohesion != 0.0 || layer.CohesionGrad != 0.0;
}

/// The wall friction angle the pages print for a layer (degrees): with
/// rule 1 it follows from the internal friction angle, delta = -phi / 6.
double WallFriction(const CPierModel& m, const cal::SoilLayer& layer)
{
    return WallFrictionUsed(m.Cal.WallFrictionRule, layer.WallFriction, layer.Phi);
}

// One pile of the frame: dimensions, the soil along it from the ground down,
// its layers and its elements from the head down.
void AppendPileLines(CPierModel& m, CKui& kui, std::vector<std::string>& lines)
{
    kui.FreeLength();
    CKuiSpec& kuiSpec = *kui.Spec;
    const int d = Index(m.Cal.CalDirection);

    // Topmost element in a layer that resists (N, cohesion or its gradient);
    // -1 when the pile has none: the ground is then taken at the tip.
    int ground = -1;
    for (int i = kui.MemberCount - 1; i >= 0; --i)
        if (IsGround(*kui.Layers.at(kui.KuiMembers.at(i)->LayerIdx))) {
            ground = i;
            break;
        }
    const double groundZ = ground >= 0 ? kui.KuiMembers.at(ground)->NodeJ->Z : kui.KuiNodes.at(0)->Z;

    lines.push_back(FormatLine("%d,%d", kui.MemberCount, kui.SectionCount));
    // The head's place in the frame, then after the other values its place
    // across the frame: along the face line, or the row's distance from it;
    // then 1 where the frame sees the pile's batter from the side (it models
    // the pile's projection).
    const bool sideOn = kuiSpec.Cal->TiltAngle != 0.0 && !BatterInFramePlane(m);
    lines.push_back(FormatLine("%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f",
                               kuiSpec.Diameter_m * kMmPerM,
                               kuiSpec.Cal->Length,
                               kuiSpec.FreeLength,
                               kuiSpec.Cal->EmbedLength,
                               kuiSpec.Cal->TiltAngle,
                               d == 0 ? kui.HeadNode->X : kui.HeadNode->Y,
                               groundZ,
                               kui.DeckEmbedLength,
                               d == 0 ? kui.HeadNode->Y : kui.HeadNode->X) +
                    (sideOn ? ",1" : ""));
    lines.push_back(FormatLine("%.3f", kuiSpec.Cal->SectChangePos));
    for (int part = 0; part < kui.SectionCount && part < 2; ++part) {
        lines.push_back(FormatLine("%.3f,%.3f,%.3f,%d",
                                   kuiSpec.Thick_m[part] * kMmPerM,
                                   m.RoundJis(kuiSpec.CatArea[part] * kCm2PerM2, 1),
                                   m.RoundJis(kuiSpec.CatInertia[part] * kCm4PerM4, 1),
                                   kuiSpec.Cal->KuiType[part]));
        if (kuiSpec.SectionCode == Code(SectionKind::PipeFromDt)) {  // formula values: not kept as catalogue values
            kuiSpec.CatArea[part] = 0.0;
            kuiSpec.CatInertia[part] = 0.0;
        }
    }

    lines.push_back(FormatLine("%d", ground + 1));
    for (int i = ground; i >= 0; --i) {
        const CFrameMember& member = *kui.KuiMembers.at(i);
        cal::SoilLayer& layer = *kui.Layers.at(member.LayerIdx);
        layer.WallFriction = WallFriction(m, layer);
        lines.push_back(FormatLine("%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f",
                                   member.NodeJ->Z,
                                   layer.NValue,
                                   layer.Cohesion,
                                   layer.CohesionGrad,
                                   layer.CohesionBase,
                                   layer.UnitWeight,
                                   layer.Phi,
                                   layer.WallFriction,
                                   layer.Kh,
                                   layer.E0));
    }

    // The layers as typed, each once, from the top down. After their first
    // values the soil the pages print beside N, and 1 for a layer below the
    // tip: one deeper than the layer of the element at the tip, which the
    // modelled pile does not reach (a boring log deeper than the pile).
    const int tipLayer = kui.KuiMembers.empty() ? 0 : kui.KuiMembers.front()->LayerIdx;
    lines.push_back(FormatLine("%d", kui.LayerCount - 1));
    for (int l = 1; l < kui.LayerCount; ++l) {
        const cal::SoilLayer& layer = *kui.Layers.at(l);
        lines.push_back(FormatLine("%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d",
                                   layer.Top,
                                   layer.NValue,
                                   layer.Cohesion,
                                   layer.CohesionGrad,
                                   layer.CohesionBase,
                                   layer.Kh,
                                   layer.UnitWeight,
                                   layer.Phi,
                                   WallFriction(m, layer),
                                   l > tipLayer ? 1 : 0));
    }

    for (int i = kui.MemberCount - 1; i >= 0; --i) {
        CFrameMember& member = *kui.KuiMembers.at(i);
        member.Length = m.RoundJis(member.Length, 3);
        const CSectionData& row = *m.Sections.at(member.SectionRow);  // area cm2, second moment cm4
        // Then the yield stress of its section row, and 1 where the steel grade gives it.
        lines.push_back(FormatLine("%.3f,%.3f,%.3f,%.3f,%.3f,%.1f,%.1f,%.3f,%d",
                                   member.NodeJ->Z,
                                   member.NodeI->Z,
                                   member.Length,
                                   (row.Dim1 - 2.0 * row.CorrosionT) * kMmPerM,
                                   (row.Dim2 - row.CorrosionT) * kMmPerM,
                                   row.Area,
                                   row.Inertia,
                                   row.YieldStress,
                                   kuiSpec.YieldByGrade.at(member.SectIdx == 1 ? 1 : 0) ? 1 : 0));
    }
}

// The piles of the frame in the order of the frame-model file's Pile block.
void AppendFramePileLines(CPierModel& m, std::vector<std::string>& lines)
{
    lines.push_back(FormatLine("%d", m.Cal.KuiLengthMode));
    // The studied rows beyond the first, then the first one's number (from 1)
    // as the screen lists the frames.
    const bool across = m.Cal.CalDirection == StudyDirection::Perp;
    lines.push_back(FormatLine("%d,%d",
                               across ? m.Cal.ExamPerp.Extra : m.Cal.ExamPara.Extra,
                               (across ? m.Cal.ExamPerp.First : m.Cal.ExamPara.First) + 1));
    for (CKui* kui : m.FramePiles()) AppendPileLines(m, *kui, lines);
}

// Deck weight table of the RC slab deck with its total and kh times the total.
void AppendSlabDeckWeightLines(const CPierModel& m, std::vector<std::string>& lines)
{
    lines.push_back(FormatLine("%d", static_cast<int>(m.DeckWeightRows.size())));
    for (const CDeckWeightRow& row : m.DeckWeightRows)
        lines.push_back(FormatLine("%.3f,%.3f,%.3f,%.3f", row.LoadI, row.LoadJ, row.Length, row.Weight));
    lines.push_back(FormatLine("%.3f,%.3f", m.DeckWeightSum, m.DeckInertia));
}

// A crane load of a crane case, as the frame takes it (a crane mark in
// another case is none).
bool IsCraneLoad(const CGaibuLoad& load)
{
    using namespace load_cases;
    const bool craneCase = load.LoadKind == kCranePerp || load.LoadKind == kCranePara ||
                           load.LoadKind == kCraneSeismicPerp || load.LoadKind == kCraneSeismicPara;
    return craneCase && load.CraneFlag != FileCode(cal_codes::LoadSource::Other);
}

// Crane totals, the first load case of the study direction with its loads,
// and the two kh correction factors.
void AppendTailLines(const CPierModel& m, std::vector<std::string>& lines)
{
    const int d = Index(m.Cal.CalDirection);
    std::string crane = FormatLine("%.3f,%.3f,%.3f", m.CraneH[d], m.CraneEqH[d], m.Gaibu->CraneEqV[d]);
    // The crane's horizontal load the pushover keeps, only where there is one.
    if (const double kept = CraneHorizontalKept(m); kept != 0.0) crane += FormatLine(",%.3f", kept);
    lines.push_back(crane);
    const int c = d == 0 ? m.CaseIndexPerp[0] : m.CaseIndexPara[0];
    const CGaibuCase* lc = m.Gaibu->Find(c);
    // Then the count of its crane loads at rest, only where there is one.
    const auto atRest =
        lc ? std::count_if(lc->Loads.begin(),
                           lc->Loads.end(),
                           [](const CGaibuLoad& load) { return IsCraneLoad(load) && load.CraneState == 0; })
           : 0;
    lines.push_back(atRest > 0 ? FormatLine("%d,%d", c, static_cast<int>(atRest)) : FormatLine("%d", c));
    if (lc) {
        // Then the height above the deck at which its horizontal seismic load
        // acts (m; 0 where the case puts no moment on the deck).
        lines.push_back(FormatLine("%.3f,%.3f,%.3f,%d,%.3f",
                                   lc->SumV,
                                   lc->SumKhV,
                                   lc->Cal->Surcharge,
                                   lc->LoadCount(),
                                   lc->Cal->MomentFlag * lc->Cal->MomentHeight));
        if (lc->LoadCount() > 0) {
            std::string values;
            for (const CGaibuLoad& load : lc->Loads) values += (values.empty() ? "" : ",") + FormatLine("%.3f", load.V);
            lines.push_back(values);
        }
    }
    lines.push_back(FormatLine("%.1f,%.1f", m.Cal.KhAlpha[0], m.Cal.KhAlpha[1]));
}

}  // namespace

std::vector<std::string> ShgnHeadLines(const CPierModel& model)
{
    constexpr int kUnusedField = 0;  // fifth field of line 5: nothing is defined for it
    return {
        FormatLine("%d,%d,%d,%d,%.3f,%.3f,%.3f",
                   Code(model.Cal.PierType),
                   model.Cal.BatterPileFlag,
                   Code(model.CalMethod),
                   Code(model.Cal.CalDirection),
                   model.Cal.ConcreteFck,
                   model.Cal.ConcreteE,
                   model.Cal.DivPitch),
        FormatLine("%.3f,%.3f,%.3f,%d,%d,%d,%d,%d",
                   model.Cal.ServiceLife,
                   model.Cal.CathodicYears,
                   model.Cal.CathodicRate,
                   model.Cal.ExamPara.Count,
                   model.Cal.ExamPerp.Count,
                   model.Cal.RoundMethod,
                   model.Cal.KuiWeightMode[0],
                   model.Cal.KuiWeightMode[1]),
        FormatLine("%.3f,%.3f,%.3f,%.3f",
                   model.Cal.KhParam[0],
                   model.Cal.KhParam[1],
                   model.Cal.KhParam[2],
                   model.Cal.KhParam[3]),
        FormatLine("%.3f,%.3f,%.3f,%.3f,%.3f,%d,%d,%d",
                   model.Cal.DeckLength,
                   model.Cal.DeckWidth,
                   model.Cal.DeckTopLevel,
                   model.Cal.DeckBottomLevel,
                   model.Cal.SlabWidth,
                   model.Cal.SlabMode,
                   model.Cal.SlabJoint[0],
                   model.Cal.SlabJoint[1]),
        FormatLine("%.3f,%.3f,%.3f,%.3f,%d",
                   model.Cal.DesignDepth[0],
                   model.Cal.DesignDepth[1],
                   model.Cal.SlopePos[0],
                   model.Cal.SlopePos[1],
                   kUnusedField),
        FormatLine("%d,%d", model.Cal.KuiCountPara, model.Cal.KuiCountPerp),
        FormatLine("%.3f", model.Cal.CalDirection == StudyDirection::Perp ? model.TribWidthPerp : model.TribWidthPara),
    };
}

std::vector<std::string> ShgnLines(CPierModel& model)
{
    const bool rcDeck = model.Cal.PierType == PierKind::Rc;
    std::vector<std::string> lines = ShgnHeadLines(model);
    if (rcDeck)
        AppendSlabDeckLines(model, lines);
    else
        AppendShgnBeamLines(model, lines);
    AppendConnectingSlabLine(model, lines);
    AppendCorrosionLines(model, lines);
    AppendFramePileLines(model, lines);
    if (rcDeck)
        AppendSlabDeckWeightLines(model, lines);
    else
        AppendShgnBeamWeightLines(model, lines);
    AppendTailLines(model, lines);
    return lines;
}

void WriteShgn(CPierModel& model)
{
    WriteCrLfLines(model.Outputs, model.Folder / kShgnFile, ShgnLines(model));
    WriteCrLfLines(model.Outputs, model.Folder / kDirectionFile, {FormatLine("%11d", Code(model.Cal.CalDirection))});
}

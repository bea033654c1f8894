// Span lengths of the superstructure's nonlinear model and the five warning
// flags of "CHK_DATA" (one "%d" per line, CR LF).
#include "generator/chk_data.h"

#include <array>
#include <string>
#include <vector>

#include "generator/output_file.h"

void SetSpanLengths(CPierModel& model)
{
    // Spans between consecutive distinct pile heads of the first line of the
    // frame: X along a row (direction 0), Y along a column (direction 1).
    std::vector<CDeckSpan*>& spans = model.DeckSpans[0];
    std::size_t i = 0;
    if (model.Cal.CalDirection == StudyDirection::Perp) {
        for (int p = 1; p < model.Cal.KuiCountPerp && i < spans.size(); ++p) {
            const double d = model.Pile(model.Cal.ExamPerp.First, p).HeadNode->X -
                             model.Pile(model.Cal.ExamPerp.First, p - 1).HeadNode->X;
            if (d > 0.0) spans[i++]->SpanLength = d;
        }
    } else {
        for (int r = 1; r < model.Cal.KuiCountPara && i < spans.size(); ++r) {
            const double d = model.Pile(r, model.Cal.ExamPara.First).HeadNode->Y -
                             model.Pile(r - 1, model.Cal.ExamPara.First).HeadNode->Y;
            if (d > 0.0) spans[i++]->SpanLength = d;
        }
    }
    // PC deck: the girder spans take the span lengths written with the girders.
    if (model.Cal.PierType == PierKind::Pc && model.Beam) {
        const std::vector<std::array<double, 8>>& girderSpans = model.Beam->Cal->Spans;  // GL first
        for (std::size_t k = 0; k < model.DeckSpans[1].size() && k < girderSpans.size(); ++k)
            model.DeckSpans[1][k]->SpanLength = girderSpans[k][0];
    }
}

namespace {

/// Wall thickness of the part of the pile that the element lies in.
double WallThick(const CKuiSpec& kuiSpec, const CFrameMember& member)
{
    return member.SectIdx == 1 ? kuiSpec.Thick_m[1] : kuiSpec.Thick_m[0];
}

}  // namespace

int CheckCorrodedThickness(const CPierModel& model)
{
    for (const CKui* kui : model.FramePiles())
        for (const CFrameMember* member : kui->KuiMembers)
            if (kui->Zones.at(member->ZoneIdx)->Thick >= WallThick(*kui->Spec, *member)) return 1;
    return 0;
}

int CheckSoilLayers(const CPierModel& model)
{
    using cal_codes::KhMethod;
    for (const CKui* kui : model.FramePiles())
        for (int s = 1; s < kui->LayerCount; ++s) {
            const cal::SoilLayer& layer = *kui->Layers.at(s);
            if ((layer.NValue == 0.0 && layer.Cohesion == 0.0) || layer.UnitWeight == 0.0 ||
                (layer.KhMethod == KhMethod::Given && layer.Kh <= 0.0) ||
                (layer.KhMethod == KhMethod::RoadBridgeE0 && layer.E0 <= 0.0))
                return 1;
        }
    return 0;
}

int CheckPileDimensions(const CPierModel& model)
{
    for (const CKui* kui : model.FramePiles())
        for (const CFrameMember* member : kui->KuiMembers)
            if (kui->Spec->Diameter_m == 0.0 || WallThick(*kui->Spec, *member) == 0.0) return 1;
    return 0;
}

int CheckCorrectionFactors(const CPierModel& model)
{
    return (model.Cal.KhCorr <= 0.0 || model.Cal.LimitCorrSand <= 0.0 || model.Cal.LimitCorrClay <= 0.0) ? 1 : 0;
}

int CheckSpanLengths(const CPierModel& model)
{
    // A record beyond the frame's spans got no length and builds nothing.
    for (const CDeckSpan* span : model.DeckSpans[0])
        if (span->SpanLength > 0.0 && (span->RigidI + span->Len1) + (span->RigidJ + span->Len2) > span->SpanLength)
            return 1;
    return 0;
}

void WriteChkData(CPierModel& model)
{
    const int flags[] = {CheckCorrodedThickness(model),
                         CheckSoilLayers(model),
                         CheckPileDimensions(model),
                         CheckCorrectionFactors(model),
                         CheckSpanLengths(model)};
    std::vector<std::string> lines;
    for (int flag : flags) lines.push_back(FormatLine("%d", flag));
    WriteCrLfLines(model.Outputs, model.Folder / kChkFile, lines);
}

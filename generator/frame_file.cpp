// The frame-model file "WIN_GZT2.CAL" for the analysis engine.
#include <string>
#include <vector>

#include "common/frame_blocks.h"
#include "common/frame_formats.h"
#include "generator/output_file.h"
#include "generator/pier_model.h"

namespace {

std::string MemberList(const CKui& kui)
{
    std::string list;
    for (int i = 0; i < kui.MemberCount; ++i) {
        if (i > 0) list += ",";
        list += FormatLine(frame_format::kChainMember, kui.KuiMembers.at(i)->MemberIndex);
    }
    return list;
}

/// A block the analysis reads only where it is written: its head and rows,
/// nothing without rows.
void AppendOptionalBlock(std::vector<std::string>& out, FrameBlock block, const std::vector<std::string>& rows)
{
    if (rows.empty()) return;
    out.push_back(BlockHead(block, static_cast<int>(rows.size())));
    out.insert(out.end(), rows.begin(), rows.end());
}

// The section table holds cm2 and cm4; the file takes m2 and m4.
void AppendSectionBlock(const std::vector<CSectionData*>& sections, std::vector<std::string>& out)
{
    out.push_back(BlockHead(FrameBlock::Zai, static_cast<int>(sections.size())));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const CSectionData& s = *sections[i];
        out.push_back(FormatLine(frame_format::kSection,
                                 Code(s.Kind),
                                 s.Dim1,
                                 s.Dim2,
                                 s.Area / 1.0e4,
                                 s.Inertia / 1.0e8,
                                 s.CatModulus,
                                 s.UnitWeight,
                                 s.YoungE,
                                 s.CorrosionT,
                                 s.YieldStress,
                                 Code(s.MphiModel),
                                 s.DeckFlag,
                                 s.MphiM[0],
                                 s.MphiPhi[0],
                                 s.MphiM[1],
                                 s.MphiPhi[1],
                                 s.MphiM[2],
                                 s.MphiPhi[2],
                                 static_cast<int>(i)));
    }
}

void AppendSoilBlock(const std::vector<cal::SoilLayer*>& soilRows, std::vector<std::string>& out)
{
    out.push_back(BlockHead(FrameBlock::Doso, static_cast<int>(soilRows.size())));
    for (std::size_t i = 0; i < soilRows.size(); ++i) {
        const cal::SoilLayer& l = *soilRows[i];
        out.push_back(FormatLine(frame_format::kSoilLayer,
                                 l.NValue,
                                 l.E0,
                                 l.Kh,
                                 cal_codes::FrameKhCode(l.KhMethod),
                                 l.Cohesion,
                                 l.CohesionGrad,
                                 l.CohesionBase,
                                 l.UnitWeight,
                                 l.Phi,
                                 l.WallFriction,
                                 static_cast<int>(i)));
    }
}

/// `parallel`: the frame of the parallel direction, whose horizontal
/// coordinate is Y.
void AppendNodeBlock(const std::vector<CFrameNode*>& nodes, bool parallel, std::vector<std::string>& out)
{
    out.push_back(BlockHead(FrameBlock::Stten, static_cast<int>(nodes.size())));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const CFrameNode& n = *nodes[i];
        out.push_back(FormatLine(frame_format::kNode,
                                 parallel ? n.Y : n.X,
                                 n.Z,
                                 n.Support,
                                 n.SupportSub,
                                 n.LoadH(),
                                 n.LoadV(),
                                 n.LoadM(),
                                 static_cast<int>(i)));
    }
}

/// `batterInPlane`: the piles' batter lies in the frame's plane.
void AppendMemberBlock(const std::vector<CFrameMember*>& members, bool batterInPlane, std::vector<std::string>& out)
{
    out.push_back(BlockHead(FrameBlock::Buzai, static_cast<int>(members.size())));
    for (const CFrameMember* m : members) {
        out.push_back(FormatLine(frame_format::kMember,
                                 m->NodeIndexI,
                                 m->NodeIndexJ,
                                 m->SectionRow,
                                 m->SoilRow,
                                 m->RigidI,
                                 m->RigidJ,
                                 m->TypeCode,
                                 batterInPlane ? m->Tilt : 0.0,
                                 Code(m->MemberCode),
                                 m->EndCodeI,
                                 m->EndCodeJ));
        // Line loads to the micro-kN/m: over a member's length they add up to
        // the weights the report prints (kN to 3 decimals).
        out.push_back(
            FormatLine(frame_format::kMemberLoads, m->Table(1), m->Table(2), m->Table(3), m->Table(4), m->Table(7)));
    }
}

}  // namespace

// The transfer method keeps a loaded node's H and gives its weight no seismic
// share: where a working crane shares its node with other weight, that
// weight is listed to take its share still.
void CPierModel::AppendCraneNodeWeights(std::vector<std::string>& out) const
{
    if (CalMethod != CalculationMethod::Transfer) return;
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
        const CFrameNode& n = *Nodes[i];
        const double crane = n.Crane().Weight();
        if (n.LoadH() == 0.0 || crane == 0.0 || n.LoadV() == crane) continue;
        rows.push_back(FormatLine(frame_format::kCraneNodeWeight, static_cast<int>(i), n.LoadV() - crane));
    }
    AppendOptionalBlock(out, FrameBlock::CraneNodeWeight, rows);
}

void CPierModel::WriteFrameLines(bool parallel)
{
    std::vector<std::string> out;

    out.push_back(BlockHead(FrameBlock::Gaibu, Code(Cal.PierType)));
    out.push_back(FormatLine(frame_format::kRunSettings,
                             Code(CalMethod),
                             Cal.DivPitch,
                             Cal.RoundMethod,
                             Cal.CtoNDenom,
                             Code(Cal.CalDirection),
                             MaxSteps,
                             Cal.IterLimit,
                             Cal.KhParam[0],
                             Cal.KhParam[2],
                             Cal.KhCorr,
                             Cal.LimitCorrSand,
                             Cal.LimitCorrClay,
                             Cal.KuiSelfWeight,
                             Cal.PassiveFormula,
                             Cal.WallFrictionRule));
    out.push_back(FormatLine(frame_format::kCheckSettings,
                             Cal.ConvTol[0],
                             Cal.ConvTol[1],
                             Cal.ConvTol[2],
                             Cal.MpFactor,
                             Cal.AllowDuctility,
                             Cal.ThetaMethod,
                             Cal.KhParam[3],
                             DeckWeight));

    AppendSectionBlock(Sections, out);

    AppendSoilBlock(SoilRows, out);

    AppendNodeBlock(Nodes, parallel, out);

    AppendCraneNodeWeights(out);

    AppendMemberBlock(Members, BatterInFramePlane(), out);

    const std::vector<CKui*> piles = FramePiles();
    out.push_back(BlockHead(FrameBlock::Pile, static_cast<int>(piles.size() + DeckChains.size())));
    for (const CKui* kui : piles) {
        out.push_back(FormatLine(frame_format::kPileChain,
                                 Cal.DrivingMethod,
                                 Cal.NakaboriMethod,
                                 Cal.NakaboriCode,
                                 kui->DriveValue[0],
                                 kui->DriveValue[1],
                                 kui->DriveValue[2],
                                 Code(kui->TipCode),
                                 kui->MemberCount));
        out.push_back(MemberList(*kui));
    }
    for (const CKui* chain : DeckChains) {
        out.push_back(FormatLine(frame_format::kDeckChain,
                                 Cal.DrivingMethod,
                                 Cal.NakaboriMethod,
                                 Cal.NakaboriCode,
                                 Code(chain->TipCode),
                                 chain->MemberCount));
        out.push_back(MemberList(*chain));
    }

    AppendSideBatters(piles, out);

    out.push_back(BlockHead(FrameBlock::End, 0));
    WriteCrLfLines(Outputs, Folder / kFrameFile, out);
}

// A pile battered out of the frame's plane stands in the frame as its
// projection and its members carry no batter: the analysis takes only its
// weight along the axis from this block.
void CPierModel::AppendSideBatters(const std::vector<CKui*>& piles, std::vector<std::string>& out) const
{
    if (BatterInFramePlane()) return;
    std::vector<std::string> rows;
    for (std::size_t p = 0; p < piles.size(); ++p) {
        const double tilt = piles[p]->Spec->TiltAngle;
        if (tilt != 0.0) rows.push_back(FormatLine(frame_format::kSideBatter, static_cast<int>(p), tilt));
    }
    AppendOptionalBlock(out, FrameBlock::SideBatter, rows);
}

bool CPierModel::BatterInFramePlane() const
{
    return (Cal.KuiTiltDir == 1) == (Cal.CalDirection != StudyDirection::Perp);
}

void CPierModel::WriteFrameFile() { WriteFrameLines(false); }

void CPierModel::WriteFrameFileParallel() { WriteFrameLines(true); }

// The frame-model file "WIN_GZT2.CAL" for the analysis engine.
#include "generator/frame_file.h"

#include <string>
#include <vector>

#include "common/cal_codes.h"
#include "common/frame_blocks.h"
#include "common/frame_formats.h"
#include "generator/output_file.h"

namespace {

// Joins the MemberIndex values in the order of KuiMembers, which DivideOneKui fills from the tip
// up to the head. MemberCount sets the length of the list, so it must match KuiMembers: a larger
// count makes at() throw. A count of zero gives an empty line.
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
    // Callers can pass whatever they collected: an empty list adds not even a head with a zero
    // count, unlike the section, soil and node blocks, whose heads are written regardless.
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
        // Area is divided by 1.0e4 and Inertia by 1.0e8, so 250 cm2 becomes 0.025 m2 and 50000 cm4
        // becomes 0.0005 m4. The other values go out in the units the table holds. The row ends
        // with its position in the table, counted from 0.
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
        // KhMethod is translated by FrameKhCode instead of being written as it stands; the other
        // soil values pass through unchanged. As in the section block, the row closes with its
        // position from 0.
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
        // Only the horizontal coordinate depends on the direction; Z is the vertical one in both
        // frames. The closing index is the node's position in model.Nodes, the same number by
        // which AppendCraneNodeWeights names a node.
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
    // The count is that of members, not of lines: each member takes two lines, so 3 members give a
    // head with 3 followed by 6 lines.
    out.push_back(BlockHead(FrameBlock::Buzai, static_cast<int>(members.size())));
    for (const CFrameMember* m : members) {
        // A batter out of the frame's plane is written here as 0.0. For the piles the angle then
        // goes out through AppendSideBatters, which asks the same BatterInFramePlane, so it
        // appears in one of the two places and not in both.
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
void AppendCraneNodeWeights(const CPierModel& model, std::vector<std::string>& out)
{
    if (model.CalMethod != CalculationMethod::Transfer) return;
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < model.Nodes.size(); ++i) {
        const CFrameNode& n = *model.Nodes[i];
        const double crane = n.Crane().Weight();
        // Skips nodes without horizontal load, nodes without crane weight and nodes whose whole
        // vertical load is the crane's. With H = 50, a crane weight of 300 and V = 500 the node is
        // listed with 200; with V = 300 nothing is left to list. The comparisons are exact, so
        // even a tiny remainder gives a row.
        if (n.LoadH() == 0.0 || crane == 0.0 || n.LoadV() == crane) continue;
        rows.push_back(FormatLine(frame_format::kCraneNodeWeight, static_cast<int>(i), n.LoadV() - crane));
    }
    AppendOptionalBlock(out, FrameBlock::CraneNodeWeight, rows);
}

// Gathers the blocks in memory and writes them in one go at the end, so an exception while
// building them leaves the write unreached. `parallel` only switches the node coordinate, while
// the batter plane is taken from Cal.CalDirection; the two must agree, as they do in Generate, or
// coordinates and tilts would belong to different frames.
void WriteFrameLines(CPierModel& model, bool parallel)
{
    std::vector<std::string> out;

    // The number in this head is the pier type's code, where the heads of the table blocks carry a
    // row count.
    out.push_back(BlockHead(FrameBlock::Gaibu, Code(model.Cal.PierType)));
    out.push_back(FormatLine(frame_format::kRunSettings,
                             Code(model.CalMethod),
                             model.Cal.DivPitch,
                             model.Cal.RoundMethod,
                             model.Cal.CtoNDenom,
                             Code(model.Cal.CalDirection),
                             model.MaxSteps,
                             model.Cal.IterLimit,
                             model.Cal.KhParam[0],
                             model.Cal.KhParam[2],
                             model.Cal.KhCorr,
                             model.Cal.LimitCorrSand,
                             model.Cal.LimitCorrClay,
                             model.Cal.KuiSelfWeight,
                             model.Cal.PassiveFormula,
                             model.Cal.WallFrictionRule));
    out.push_back(FormatLine(frame_format::kCheckSettings,
                             model.Cal.ConvTol[0],
                             model.Cal.ConvTol[1],
                             model.Cal.ConvTol[2],
                             model.Cal.MpFactor,
                             model.Cal.AllowDuctility,
                             model.Cal.ThetaMethod,
                             model.Cal.KhParam[3],
                             model.DeckWeight));

    AppendSectionBlock(model.Sections, out);

    AppendSoilBlock(model.SoilRows, out);

    AppendNodeBlock(model.Nodes, parallel, out);

    // Follows the node block because its rows refer to nodes by their position there.
    AppendCraneNodeWeights(model, out);

    AppendMemberBlock(model.Members, BatterInFramePlane(model), out);

    // The list is fetched once and passed on to AppendSideBatters, whose rows name a pile by its
    // position in it; the pile lines below must keep that order.
    const std::vector<CKui*> piles = model.FramePiles();
    // One count covers piles and deck chains together: 4 piles and 2 chains give 6, each with a
    // settings line and a member list.
    out.push_back(BlockHead(FrameBlock::Pile, static_cast<int>(piles.size() + model.DeckChains.size())));
    for (const CKui* kui : piles) {
        out.push_back(FormatLine(frame_format::kPileChain,
                                 model.Cal.DrivingMethod,
                                 model.Cal.NakaboriMethod,
                                 model.Cal.NakaboriCode,
                                 kui->DriveValue[0],
                                 kui->DriveValue[1],
                                 kui->DriveValue[2],
                                 Code(kui->TipCode),
                                 kui->MemberCount));
        out.push_back(MemberList(*kui));
    }
    // Deck chains come after the piles, so that the piles keep the positions from 0 that the side
    // batters refer to. Their line passes no drive values.
    for (const CKui* chain : model.DeckChains) {
        out.push_back(FormatLine(frame_format::kDeckChain,
                                 model.Cal.DrivingMethod,
                                 model.Cal.NakaboriMethod,
                                 model.Cal.NakaboriCode,
                                 Code(chain->TipCode),
                                 chain->MemberCount));
        out.push_back(MemberList(*chain));
    }

    AppendSideBatters(model, piles, out);

    out.push_back(BlockHead(FrameBlock::End, 0));
    WriteCrLfLines(model.Outputs, model.Folder / kFrameFile, out);
}

// A pile battered out of the frame's plane stands in the frame as its
// projection and its members carry no batter: the analysis takes only its
// weight along the axis from this block.
void AppendSideBatters(const CPierModel& model, const std::vector<CKui*>& piles, std::vector<std::string>& out)
{
    if (BatterInFramePlane(model)) return;
    std::vector<std::string> rows;
    for (std::size_t p = 0; p < piles.size(); ++p) {
        const double tilt = piles[p]->Spec->Cal->TiltAngle;
        // Vertical piles get no row but still count in p: tilts of 0, 15, 0 and -15 degrees give
        // rows for piles 1 and 3.
        if (tilt != 0.0) rows.push_back(FormatLine(frame_format::kSideBatter, static_cast<int>(p), tilt));
    }
    AppendOptionalBlock(out, FrameBlock::SideBatter, rows);
}

bool BatterInFramePlane(const CPierModel& model)
{
    // Compares two yes/no answers: batter along the face line, and a frame other than Perp. Both
    // yes or both no means in plane; one of each means the frame sees the batter from the side.
    // Any KuiTiltDir other than AlongFace counts as across, the same split by which AxisOf leans a
    // pile in Y or X.
    return (model.Cal.KuiTiltDir == FileCode(cal_codes::BatterPlane::AlongFace)) ==
           (model.Cal.CalDirection != StudyDirection::Perp);
}

// Generate calls this one for StudyDirection::Perp and the parallel writer for any other
// direction.
void WriteFrameFile(CPierModel& model) { WriteFrameLines(model, false); }

void WriteFrameFileParallel(CPierModel& model) { WriteFrameLines(model, true); }

#include "sweeps/tests/field_sweep.h"

#include "common/cal_file.h"
#include "main/model/exampositions.h"
#include "main/model/inputcheck.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace field_sweep {
namespace {

bool Starts(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

/// The load case the run examines (GaibuCaseNo in the study direction's range).
int ExaminedCase(const Project& p)
{
    Project copy = p;
    Adjust_GaibuCaseNo(copy);
    return copy.GaibuCaseNo;
}

bool CraneCase(int c) { return c == 2 || c == 3 || c == 8 || c == 9; }

/// A reason that holds for a field kind whatever the pier: fields no screen
/// lets the user type (the model's settings without an input control, kept
/// from "NEWFILE.QSB" from file to file), and fields of load cases the
/// pushover never runs (the cases each external force is used in, as the
/// model defines them).
struct KindReason {
    const char* kind;
    const char* reason;
};
constexpr const char* kNoControl = "no input control: kept from NEWFILE.QSB from file to file";
constexpr const char* kOldCrane = "no input control: the crane loads of files of version 21000 or lower";
constexpr const char* kHidden = "on the soil screen's frame that the main window hides and disables";
constexpr const char* kUplift = "the uplift of the ordinary case (常時), which the pushover does not run";
constexpr const char* kHiddenPile =
    "on the pile-dimension screen's frame or box that the main window hides and disables: a setting of the "
    "allowable-stress design, which the pushover does not make";
constexpr const char* kGirderSpacing =
    "a value of the girder-length table printed on the check list: the girders' weight takes of a span its span "
    "length SL, calculated span KS, P1 and P2, the girder members their girder length GL, and nothing else";
constexpr KindReason kKindReasons[] = {
    {"DesignMethod", kNoControl},
    {"MaterialFactor", kNoControl},
    {"CoefRowA()", kNoControl},
    {"CoefRowB()", kNoControl},
    {"StructFactor()", kNoControl},
    {"KhRowFlag()", kNoControl},
    {"KhRowValue()", kNoControl},
    {"SeisMethod", kNoControl},
    {"DesignKh", kNoControl},
    {"RegionKh", kNoControl},
    {"GroundFactor", kNoControl},
    {"ImportanceFactor", kNoControl},
    {"LoadWidthMode", kNoControl},
    {"LoadWidth", kNoControl},
    {"StressCheckMethod", kNoControl},
    {"Jobuko.CurbMode", kNoControl},
    {"KuiTable()().EffThick()", kNoControl},
    {"KuiTable()().RebarRatio()", kNoControl},
    {"KuiTable()().EdgeDist()", kNoControl},
    {"Gaibu.CraneState()", kOldCrane},
    {"Gaibu.CranePosMode()", kOldCrane},
    {"Gaibu.CranePos()", kOldCrane},
    {"Gaibu.CraneH()", kOldCrane},
    {"Gaibu.CraneEqState()", kOldCrane},
    {"Gaibu.CraneEqPosMode()", kOldCrane},
    {"Gaibu.CraneEqPos()", kOldCrane},
    {"Gaibu.CraneEqH()", kOldCrane},
    {"NegFriction", kHidden},
    {"KhAlpha()", kHidden},
    {"KuiTable()().SkinFriction", "on no screen: the soil screen leaves it out"},
    {"KuiTable()().BearingLayer()", "on no screen: the soil screen leaves it out"},
    {"KuiTable()().CatalogFlag", "the catalogue switch: the section it chose is stored either way"},
    {"Gaibu.SeaUnitWeight", kUplift},
    {"Gaibu.WaveHeight", kUplift},
    {"Gaibu.WaveFormula", kUplift},
    {"SeaLevel", kNoControl},
    {"KuiHeadCut", kHiddenPile},
    {"BucklingMethod", kHiddenPile},
    {"KuiTable()().JointReduction", kHiddenPile},
    {"KuiTable()().MpCorr", kHiddenPile},
    {"HoroLen().L1", kGirderSpacing},
    {"HoroLen().L2", kGirderSpacing},
    {"HoroLen().P3", kGirderSpacing},
    {"ConcreteFck",
     "the deck concrete's design strength, printed on the check list: the deck's M-phi points are typed, so no "
     "calculation derives anything from it"},
};

/// The tip values of an inner-excavation pile that its construction method
/// (中堀鋼管における施工方法) takes: method 0 (最終打撃方式) the embedment
/// ratio and the blow's N, 1 and 2 the cement-milk N of a sand or a gravel
/// tip, 5 the qu of hard clay; 3 and 4 (concrete in sand or gravel) none.
bool TipValueTaken(const std::string& kind, int nakaboriMethod)
{
    const struct {
        const char* kind;
        int method;
    } taken[] = {
        {"KuiTable()().EmbedRatio", 0},
        {"KuiTable()().TipNBlow", 0},
        {"KuiTable()().TipNMilkSand", 1},
        {"KuiTable()().TipNMilkGravel", 2},
        {"KuiTable()().TipQu", 5},
    };
    for (const auto& t : taken)
        if (kind == t.kind && nakaboriMethod == t.method) return true;
    return false;
}

bool InnerExcavationTipValue(const std::string& kind)
{
    for (const char* k : {"KuiTable()().EmbedRatio",
                          "KuiTable()().TipNBlow",
                          "KuiTable()().TipNMilkSand",
                          "KuiTable()().TipNMilkGravel",
                          "KuiTable()().TipQu"})
        if (kind == k) return true;
    return false;
}

constexpr const char* kOtherBlock =
    "the superstructure's nonlinear model of the other kind of frame (along a cap beam, or across the cap beams)";

/// A PC pier whose examined frame runs along one cap beam: its deck is that
/// beam alone, the girders a line load on it.
bool AlongCapBeam(const Project& p)
{
    return p.PierType == PierKind::Pc && (p.BeamDir == 0) == (p.CalDirection == StudyDirection::Perp);
}

/// The girder spans (HoroLen rows, from 1) whose weight a frame along a cap
/// beam puts on its beam: the span on each side of an inner beam, the one
/// span beside an outer beam.
std::vector<int> CarriedSpans(const Project& p)
{
    const bool perp = p.CalDirection == StudyDirection::Perp;
    const std::vector<ExamPosEntry>& frames = perp ? p.ExamPosPerp : p.ExamPosPara;
    const int exam = perp ? p.ExamPosPerpNo : p.ExamPosParaNo;
    if (exam < 0 || exam + 1 >= static_cast<int>(frames.size())) return {};
    const int firstLine = frames[static_cast<std::size_t>(exam) + 1].FirstRow - 1;
    const int span = firstLine == p.HoroSpanCount ? firstLine - 1 : firstLine;
    const bool outer = exam == 0 || exam == p.HoroSpanCount;
    if (outer) return {span + 1};
    return {span, span + 1};
}

/// Why a girder-span value reaches no output of a frame along a cap beam:
/// the beam carries the girders' weight per metre, which takes of a span its
/// span length SL (whether it counts two or three solid end parts P1, from
/// 10 m on), calculated span KS and end lengths P1, P2; the girder length GL
/// is the span of the girder members of a frame across the cap beams.
std::optional<std::string> GirderSpanReason(const std::string& kind, const std::vector<int>& at, const Project& p)
{
    if (!Starts(kind, "HoroLen().") || !AlongCapBeam(p)) return std::nullopt;
    for (const char* weight : {"HoroLen().SL", "HoroLen().KS", "HoroLen().P1", "HoroLen().P2"})
        if (kind == weight) {
            const std::vector<int> carried = CarriedSpans(p);
            if (!at.empty() && std::find(carried.begin(), carried.end(), at[0]) != carried.end()) return std::nullopt;
            return "a girder span that does not rest on the cap beam the frame runs along";
        }
    return "the girder length, the span of the girder members of a frame across the cap beams: this frame runs "
           "along one";
}

/// A PC pier keeps two blocks of the superstructure's nonlinear model, each
/// its member rows and the M-phi tables d and d + 3: block 1 that of a frame
/// along a cap beam (the cap-beam spans), block 2 that of a frame across the
/// cap beams (the girder spans). True when the block at `at` is the other
/// frame's.
bool OtherFramesBlock(const Project& p, const std::string& kind, const std::vector<int>& at)
{
    if (p.PierType != PierKind::Pc || at.empty()) return false;
    const int own = AlongCapBeam(p) ? 1 : 2;
    if (kind == "Jobuko.BlockModel.MphiM()()" || kind == "Jobuko.BlockModel.MphiPhi()()") {
        const int table = at[0];
        const int block = table == 1 || table == 4 ? 1 : table == 2 || table == 5 ? 2 : 0;
        return block != 0 && block != own;
    }
    return at[0] != own;
}

/// Of a PC frame across the cap beams, the first carries curb 0 at its deck
/// edge and the last curb 1 (each with its pattern, and the pavement over it
/// in pattern B); true when the curb at `at` lies at an edge the examined
/// frame does not reach. A frame along a cap beam carries both.
bool CurbBeyondTheFrame(const Project& p, const std::vector<int>& at)
{
    if (p.PierType != PierKind::Pc || AlongCapBeam(p) || at.empty()) return false;
    const bool perp = p.CalDirection == StudyDirection::Perp;
    const int exam = perp ? p.ExamPosPerpNo : p.ExamPosParaNo;
    const int frames = p.ExamPosCount[perp ? 0 : 1];
    return at[0] == 0 ? exam != 0 : exam != frames - 1;
}

/// Of a frame along the face line, whether it carries a connecting slab
/// `slabWidth` wide, as the decks decide (SlabBesideFrameAlongFace); a
/// frame across it always does.
bool CarriesSlab(const Project& p, double slabWidth)
{
    if (p.CalDirection == StudyDirection::Perp) return true;
    const auto entry = static_cast<std::size_t>(p.ExamPosParaNo + 1);
    if (p.ExamPosParaNo < 0 || entry >= p.ExamPosPara.size()) return true;
    return SlabBesideFrameAlongFace(p.ExamPosPara[entry].FirstRow, p.ExamPosCount[1], slabWidth);
}

/// A slab of any width stands beside another frame than the one examined.
bool SlabBesideOtherFrame(const Project& p, const std::vector<int>&)
{
    constexpr double kSomeWidth = 1.0;  // m
    return !CarriesSlab(p, kSomeWidth);
}

/// The examined frame carries no slab: none is there, or it stands beside another frame.
bool SlabNotCarried(const Project& p, const std::vector<int>&) { return !CarriesSlab(p, p.SlabWidth); }

constexpr const char* kSlabBesideOtherFrame =
    "the connecting slab along the face line: only the frame whose first pile line is the last examined "
    "position carries it";

/// A reason that holds for a field kind on a pier of some configuration.
struct ConfigReason {
    const char* kind;
    bool (*applies)(const Project& p, const std::vector<int>& at);
    const char* reason;
};
const ConfigReason kConfigReasons[] = {
    {"Gaibu.Traction",
     [](const Project&, const std::vector<int>&) { return true; },
     "the traction case (牽引時), which the pushover does not run"},
    {"Gaibu.BerthForce",
     [](const Project&, const std::vector<int>&) { return true; },
     "the berthing case (接岸時), which the pushover does not run"},
    {"Gaibu.BerthMode",
     [](const Project&, const std::vector<int>&) { return true; },
     "the berthing case (接岸時), which the pushover does not run"},
    {"BeamDir",
     [](const Project& p, const std::vector<int>&) { return p.PierType == PierKind::Rc; },
     "the cap beams' direction of a PC pier: this pier is RC"},
    {"SlabMode",
     [](const Project& p, const std::vector<int>&) { return p.SlabWidth == 0; },
     "no connecting slab: its width is 0"},
    {"SlabJoint()",
     [](const Project& p, const std::vector<int>&) { return p.SlabWidth == 0; },
     "no connecting slab: its width is 0"},
    {"Jobuko.ApSlab()",
     [](const Project& p, const std::vector<int>&) { return p.SlabWidth == 0; },
     "no connecting slab: its width is 0"},
    {"ExamPosParaNo",
     [](const Project& p, const std::vector<int>&) { return p.CalDirection == StudyDirection::Perp; },
     "the examined frame of the other study direction (法線平行方向)"},
    {"ExamPosPerpNo",
     [](const Project& p, const std::vector<int>&) { return p.CalDirection != StudyDirection::Perp; },
     "the examined frame of the other study direction (法線直角方向)"},
    {"KuiTiltDir",
     [](const Project& p, const std::vector<int>&) {
         for (const auto& [i, j] : FramePileCells(p))
             if (p.KuiTable.at(static_cast<std::size_t>(i)).at(static_cast<std::size_t>(j)).KuiDim.TiltAngle != 0)
                 return false;
         return true;
     },
     "the batter direction: no pile of the frame examined is battered"},
    {"Jobuko.BeamSectMode",
     [](const Project& p, const std::vector<int>&) { return AlongCapBeam(p); },
     "the section of the cap beam's horizontal part, a member of a frame across the cap beams: this frame runs "
     "along one"},
    {"Jobuko.HoroJoint",
     [](const Project& p, const std::vector<int>&) { return AlongCapBeam(p); },
     "the girders' joint to the cap beams: a frame along a cap beam holds no girder member"},
    {"Jobuko.HoroE",
     [](const Project& p, const std::vector<int>&) { return AlongCapBeam(p); },
     "the girders' Young's modulus: a frame along a cap beam holds no girder member"},
    {"Jobuko.FillConcE",
     [](const Project& p, const std::vector<int>&) { return AlongCapBeam(p); },
     "the modulus of the concrete between the girders: a frame along a cap beam holds no girder member"},
    {"Jobuko.BlockModel.BeamAttr()",
     [](const Project& p, const std::vector<int>&) { return AlongCapBeam(p); },
     "the member types of the cap beam's parts in a frame across the cap beams: this frame runs along one"},
    {"Jobuko.BlockModel.VertWidth()",
     [](const Project& p, const std::vector<int>&) { return AlongCapBeam(p); },
     "a width of the cap beam's vertical part, whose M-phi table serves a frame across the cap beams"},
    {"KuiTable()().EmbedLength",
     [](const Project& p, const std::vector<int>&) { return p.RigidZone == 0; },
     "the embedded length, the rigid zone at the pile head, which this pier does not take (剛域の考慮: 考慮しない)"},
    {"SlabWidth", SlabBesideOtherFrame, kSlabBesideOtherFrame},
    {"Jobuko.ApSlab()", SlabNotCarried, kSlabBesideOtherFrame},
    {"SlabMode",
     [](const Project& p, const std::vector<int>&) { return p.CalDirection != StudyDirection::Perp; },
     "the connecting slab's treatment (member or load), which a frame across the face line takes: along the face "
     "line the slab is a line load"},
    {"SlabJoint()",
     [](const Project& p, const std::vector<int>&) { return p.CalDirection != StudyDirection::Perp; },
     "the joints of the deck's far end and the connecting slab, which a frame across the face line takes: a frame "
     "along it has no such end"},
    {"DeckBottomLevel",
     [](const Project& p, const std::vector<int>&) {
         if (p.PierType != PierKind::Pc || p.KuiLengthMode != 0) return false;
         for (const KuiRecord& column : p.KuiTable.at(0)) {
             const KuiFskRecord& fsk = column.KuiFsk;
             for (int k = 1; k <= fsk.FskCount && k < static_cast<int>(fsk.FskLimitMode.size()); ++k)
                 if (fsk.FskLimitMode[static_cast<std::size_t>(k)] == 2) return false;
         }
         return true;
     },
     "the typed underside of a PC deck, whose cap beams set the frame's levels: only a pile length from the "
     "underside or a corrosion limit at it takes it"},
    {"Jobuko.BeamRows().Width",
     [](const Project& p, const std::vector<int>& at) {
         const int exam = p.CalDirection == StudyDirection::Perp ? p.ExamPosPerpNo : p.ExamPosParaNo;
         return AlongCapBeam(p) && !at.empty() && at[0] != exam + 1;
     },
     "the vertical-part width of a cap beam other than the one the frame runs along"},
    {"Jobuko.BlockModel.RigidLen()()()",
     [](const Project& p, const std::vector<int>& at) {
         return OtherFramesBlock(p, "Jobuko.BlockModel.RigidLen()()()", at);
     },
     kOtherBlock},
    {"Jobuko.BlockModel.MemberLen()()()",
     [](const Project& p, const std::vector<int>& at) {
         return OtherFramesBlock(p, "Jobuko.BlockModel.MemberLen()()()", at);
     },
     kOtherBlock},
    {"Jobuko.BlockModel.MemberAttr()()()",
     [](const Project& p, const std::vector<int>& at) {
         return OtherFramesBlock(p, "Jobuko.BlockModel.MemberAttr()()()", at);
     },
     kOtherBlock},
    {"Jobuko.BlockModel.MphiM()()",
     [](const Project& p, const std::vector<int>& at) {
         return OtherFramesBlock(p, "Jobuko.BlockModel.MphiM()()", at);
     },
     kOtherBlock},
    {"Jobuko.BlockModel.MphiPhi()()",
     [](const Project& p, const std::vector<int>& at) {
         return OtherFramesBlock(p, "Jobuko.BlockModel.MphiPhi()()", at);
     },
     kOtherBlock},
    {"Jobuko.Curb().Pattern",
     CurbBeyondTheFrame,
     "the pattern of the curb at a deck edge that the frame across the cap beams does not reach: the first frame "
     "carries curb 0, the last curb 1 (its width sets the girders' joints in every frame)"},
    {"Jobuko.Jijyu().Upper()",
     [](const Project& p, const std::vector<int>& at) { return !at.empty() && at[0] != Index(p.CalDirection) + 1; },
     "the self-weight table of the other study direction"},
    {"Jobuko.Jijyu().Weight()",
     [](const Project& p, const std::vector<int>& at) { return !at.empty() && at[0] != Index(p.CalDirection) + 1; },
     "the self-weight table of the other study direction"},
};

}  // namespace

std::optional<std::string> UnusedReason(const std::string& field, const Project& p)
{
    const std::string kind = FieldKind(field);
    for (const KindReason& r : kKindReasons)
        if (kind == r.kind) return r.reason;
    const std::vector<int> at = FieldIndices(field);
    for (const ConfigReason& r : kConfigReasons)
        if (kind == r.kind && r.applies(p, at)) return r.reason;
    if (const std::optional<std::string> girder = GirderSpanReason(kind, at, p)) return girder;
    if (InnerExcavationTipValue(kind) && !TipValueTaken(kind, p.NakaboriMethod))
        return "a tip value of another construction method of the inner-excavation pile than this pier's";
    if ((kind == "KuiSpanPara()" && p.CalDirection == StudyDirection::Perp) ||
        (kind == "KuiSpanPerp()" && p.CalDirection != StudyDirection::Perp)) {
        // The position of pile line k across the frame: the frame's own line
        // and its tributary width, which reaches to the lines next to it.
        bool near = false;
        for (const auto& [i, j] : FramePileCells(p))
            if (!at.empty() && std::abs(at[0] - (p.CalDirection == StudyDirection::Perp ? i : j)) <= 1) near = true;
        if (!near) return "the position of a pile line that neither holds the frame examined nor bounds its width";
    }
    // Row 0 holds each pile column's corrosion, which the frame's piles share:
    // along the face line the frame holds the piles of its own columns only.
    if (Starts(field, "KuiTable(0)(") && at.size() >= 2 && p.CalDirection != StudyDirection::Perp) {
        bool own = false;
        for (const auto& [i, j] : FramePileCells(p)) own = own || j == at[1];
        if (!own) return "the corrosion of a pile column outside the frame examined";
    }
    if (Starts(field, "KuiTable(") && at.size() >= 2 && at[0] > 0) {
        const std::vector<std::string> frame = FramePileWords(p);
        if (std::find(frame.begin(), frame.end(), PileWords(at[0], at[1])) == frame.end())
            return "a pile outside the frame examined";
    }
    if (kind == "CaseFlag()" && !at.empty() && at[0] != ExaminedCase(p) % 6)
        return "the switch of a load case the run does not examine";
    if (!Starts(field, "Gaibu.") || at.empty()) return std::nullopt;
    const int c = at[0];
    if (c < 0 || c >= kLoadCaseCount) return std::nullopt;
    const auto u = static_cast<std::size_t>(c);
    if (c != ExaminedCase(p)) return "a load case the run does not examine";
    if (kind == "Gaibu.UpliftFlag()" && c != 0 && c != 6)
        return "the uplift of the ordinary case (常時) only: the screen stores 0 in any other case";
    if (kind == "Gaibu.MomentFlag()" && p.Gaibu.MomentHeight[u] == 0)
        return "the seismic moment acts at its height, which is 0";
    if (kind == "Gaibu.MomentHeight()" && p.Gaibu.MomentFlag[u] == 0)
        return "the height of a seismic moment that is not applied";
    const bool craneColumn = kind == "Gaibu.Loads().H()" || kind == "Gaibu.Loads().M()" ||
                             kind == "Gaibu.Loads().CraneFlag()" || kind == "Gaibu.Loads().CraneState()";
    if (craneColumn && !CraneCase(c)) return "a crane column of a case without cranes: the screen stores it 0";
    if (craneColumn && at.size() >= 2 && kind != "Gaibu.Loads().CraneFlag()" &&
        p.Gaibu.Loads[u].CraneFlag.at(static_cast<std::size_t>(at[1])) == 0)
        return "a crane column of a load that is no crane load: the screen stores it 0";
    // A crane at rest (休止時) bears on the deck by its weight alone, whose
    // seismic force is kh x V as of any other vertical load.
    if ((kind == "Gaibu.Loads().H()" || kind == "Gaibu.Loads().M()" || kind == "Gaibu.Loads().CraneFlag()") &&
        at.size() >= 2 && p.Gaibu.Loads[u].CraneState.at(static_cast<std::size_t>(at[1])) == 0)
        return "the horizontal force, moment or crane mark of a crane at rest (休止時): the run takes its weight "
               "alone, with kh x V as its seismic force";
    return std::nullopt;
}

}  // namespace field_sweep

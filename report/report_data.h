// The job object of Drosset and the report records it owns. The job reads the
// job files and the generator's report summary "shgn.csv" into these records,
// then writes the report chapter by chapter in a fixed order (WriteReport);
// later chapters read what earlier ones stored.
//
// Glossary of the domain words kept in the names: Kui pile, Horo hollow
// girder, Skjn design conditions (chapter 1), Shgn report summary, Gryk
// external forces (chapter 2), Hsig load-displacement history (chapter 4),
// Kssa capacity check (chapter 7), Sij and Ksij axial bearing capacity
// (chapter 6), Keka results summary (chapter 8), Siji bearing, Pil section
// forces (chapter 5), Dmn its forms, Sgn the forms of chapter 3.
#pragma once

#include "common/cal_codes.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/exchange_files.h"
#include "common/pushover_limits.h"
#include "common/report_pages.h"
#include "platform/files.h"

namespace drosset {

/// The report's own files: its chapters, forms and figures and its run mark
/// (kReportMarkFile). The check list's ("CHK..." forms, "QSB_00CHCK.PDT")
/// are Wessary's.
bool IsReportFile(std::string_view name);

/// A required report input that is missing or unusable. The program writes
/// the text to standard error and ends with exit code 1.
class FatalInputError : public std::runtime_error {
public:
    explicit FatalInputError(const std::string& text)
        : std::runtime_error(text)
    {
    }
};

/// General values of the report summary (lines L1-L7, L33, L36, L37, L70-L73).
struct CShgnBasic {
    PierKind PierType = PierKind::Pc;
    int BatterPileFlag = 0;  // 0 vertical piles only
    int CalcMethod = 0;      // code of the CalculationMethod the analysis used
    StudyDirection CalDirection = StudyDirection::Perp;
    double DivPitch = 0;      // pile element pitch (m)
    int DesignLife = 0;       // years
    int ProtectLife = 0;      // life of the cathodic protection (years)
    double ProtectRate = 0;   // cathodic-protection efficiency
    int KuiLayoutA = 0;       // pile positions across the width (piles per row)
    int KuiLayoutB = 0;       // pile positions along the length (rows along the face line)
    double KhDesign = 0;      // seismic coefficient of the check
    double DeckLength = 0;    // along the face line (m)
    double DeckWidth = 0;     // across the face line (m)
    double DeckTopLevel = 0;  // (m)
    double DeckBottomLevel = 0;
    double ApSlabLength = 0;  // connecting slab (m); 0 = none
    int ApSlabSurchargeMode = 0;
    double DesignDepthFront = 0;
    double DesignDepthBack = 0;
    double SlopeStart = 0;  // sea-bed slope (m)
    double SlopeEnd = 0;
    int KuiCountPara = 0;  // pile rows along the face line
    int KuiCountPerp = 0;  // pile rows across the face line
    double LoadWidth = 0;  // loading width of the examined frame (m)
    // Connecting slab: thickness (m), unit weight (kN/m3), pavement thickness
    // (m) and unit weight, cross slope (%), weight (kN).
    double ApSlabThick = 0;
    double ApSlabUnitWeight = 0;
    double ApPaveThick = 0;
    double ApPaveUnitWeight = 0;
    double ApSlabSlope = 0;
    double ApSlabWeight = 0;
    int KuiLengthMode = 0;                    // 0: the pile's embedded length in the deck counts
    int StudyRowSpan = 0;                     // studied pile rows minus one (0 or 1)
    int StudyFirstRow = 0;                    // the first studied row as the screen numbers it; 0: not given
    std::array<double, 2> CraneHorizontal{};  // kN, load conditions 2 and 3
    double CraneWeight = 0;                   // kN
    // kN: the crane's horizontal load on deck nodes without vertical load,
    // which the frame methods keep at every step (0: none, or an older file)
    double CraneKeptHorizontal = 0;
    int LoadCond = -1;         // 0 常時, 1 地震時, 2 クレーン時, 3 クレーン + 地震時; negative: none
    double ConcLoadTotal = 0;  // kN
    double Surcharge = 0;      // kN/m2
    double LoadArm = 0;        // height above the deck at which its horizontal seismic load acts (m)
    int ConcLoadCount = 0;
    std::vector<double> ConcLoad;  // kN
    int CranesAtRest = 0;          // crane loads at rest (休止時): their weight only, no horizontal load
    // Computed by chapter 2 and read by the later chapters (kN).
    double SuperWeight = 0;    // superstructure weight
    double SurchargeLoad = 0;  // surcharge times the loaded area
    double VerticalTotal = 0;
    double HorizontalTotal = 0;
    // Chapter 6: the first pile's bearing selectors decide the form set of all.
    int DrivingType = 0;       // 0 driven pile, otherwise inner-excavation pile
    int SkinFrictionCode = 0;  // inner-excavation pile: 0 Ni*Li and 0.5*Cai*Li, otherwise 2*Ni*Li and 0.8*Cai*Li
    int InstallMethod = 0;     // installation method of the inner-excavation pile, 0..5
    int ShaftFriction = 1;     // the capacity formulas carry the shaft term

    /// Piles of one studied row: across the face line in direction 0, along it otherwise.
    int KuiPerRow() const { return CalDirection == StudyDirection::Perp ? KuiCountPerp : KuiCountPara; }
    /// Frames of the study direction the frame model examines: the distinct
    /// pile positions, a pair of rows at one position being one frame.
    int ExaminedFrames() const { return CalDirection == StudyDirection::Perp ? KuiLayoutB : KuiLayoutA; }
};

/// RC slab deck (PierKind::Rc): lines L8, L9, L47-L49.
struct CRcDeckData {
    double CrossSlope = 0;     // %
    double RcSlabWidth = 0;    // m
    double RcSlabThick = 0;    // m
    double RcSlabArea = 0;     // cm2
    double RcSlabInertia = 0;  // cm4
    double RcSlabModulus = 0;  // kN/m2
    int RcSlabInertiaExp = 0;  // decimal exponents for the mantissa x 10^e notation
    int RcSlabModulusExp = 0;
    std::vector<std::array<double, 4>> RcRow;  // deck rows
    double RcWeight = 0;                       // superstructure weight (kN)
};

/// Hollow-girder deck (PierKind::Pc): lines L10-L32, L50-L69.
/// Span and part vectors grow to the largest slot written.
struct CPcDeckData {
    int BeamDir = 0;                     // cap beams: 0 perpendicular, 1 parallel to the face line
    std::array<double, 7> CapBeamDim{};  // a..g (m)
    int CapBeamCount = 0;
    std::vector<double> CapBeamH1, CapBeamH2;
    int SpanCount = 0;
    std::vector<double> SpanLength;  // girder length of the span (m)
    std::vector<double> SpanP1, SpanP2, CalcSpan;
    double BeamUnitWeight = 0;
    int HoroIndex = 0;                 // slot of the girder's designation
    std::array<double, 10> HoroDim{};  // mm
    int GirderCount = 0;
    double HoroUnitWeight = 0;
    double HoroWeight = 0;
    std::array<double, 2> HoroArea{}, HoroYTop{}, HoroInertia{};  // m2, m (centroid to top edge), m4
    double HoroVoidArea = 0;
    double PaveLength = 0;
    double CastYTop = 0, CastArea = 0, CastInertia = 0;  // cm, cm2, cm4
    double SlabWidth = 0, InterArea = 0, InterLoad = 0;
    double InterTopWidth = 0, InterBottomWidth = 0, InterConvWidth = 0;
    double InterDepth = 0;
    double InterUnitWeight = 0;
    std::array<double, 2> CurbWidth{};
    std::array<int, 2> CurbShape{};
    double CurbUnitWeight = 0;  // the curb concrete's, which weighs the curbs
    double PaveThick = 0, PaveUnitWeight = 0;
    // Member sections: width, thickness, area (cm2), second moment (cm4), modulus.
    std::vector<double> SectB, SectT, SectA, SectI, SectE;
    std::vector<int> SectIExp, SectEExp;
    // Superstructure loads.
    double SuperTotal = 0;
    std::array<double, 3> LineLoad{};
    double CapBeamWeight = 0, SlabWeight = 0, JointWeight = 0, PaveWeight = 0;
    int BeamIndex = 0;
    double HoroCountInWidth = 0;
    std::vector<double> HoroConvLoad, HoroInterLoad, SlabLoad;
    // Deck parts.
    double PartCount = 0;  // an integer held as a double
    std::vector<double> PartA, PartB, PartC, PartD;
    std::vector<int> PartKind;
    std::array<int, 3> PartKindCount{};
    int PartsUniform = 0;
    std::array<double, 2> CurbWeight{};
};

/// The piles under one cap beam: the pile positions along it, those across
/// the face line (KuiLayoutA) for beams across it, those along it
/// (KuiLayoutB) for beams along it, as the frame model builds the beam.
int PilesUnderCapBeam(const CShgnBasic& b, const CPcDeckData& pc);

/// Corrosion zones of one pile across the examined row (L34-L35). From
/// HeadLevel down to ZoneLevel[0] the pile does not corrode; zone k reaches
/// from ZoneLevel[k] down to the next zone's level, the last one to TipLevel.
struct CCorrosionRow {
    int ZoneCount = 0;
    double HeadLevel = 0;
    double TipLevel = 0;
    std::vector<double> ZoneLevel;
    std::vector<double> ZoneRate;  // mm per year
    std::vector<int> ZoneKind;     // 0 no protection, 1 cathodic protection
};

/// Pile section (L39-L41). Zone vectors hold at least the two section zones
/// above and below the joint.
struct CKuiSection {
    double Diameter = 0;       // mm
    double Length = 0;         // as typed: from the frame's head, or from the deck's underside (m)
    double TiltAngle = 0;      // degrees
    double PosX = 0;           // position in the frame (m)
    double VirtualGround = 0;  // level (m)
    double HeadExtension = 0;  // along the axis from the frame's head to where Length starts (m)
    // The head's place across the frame (m): along the face line, or in a
    // frame along it the row's distance as the slope's positions measure
    // it. Summaries written before it lack it.
    std::optional<double> PosAcross;
    // The frame sees the pile's batter from the side (the batter lies out of
    // the frame's plane): the frame models the pile's projection.
    bool SideOn = false;
    double JointPos = 0;  // from where Length starts to the change of wall thickness (m); 0 = none
    std::vector<double> ZoneThick = std::vector<double>(2);  // mm
    std::vector<double> ZoneArea = std::vector<double>(2);
    std::vector<double> ZoneInertia = std::vector<double>(2);
    std::vector<int> ZoneGrade = std::vector<int>(2);  // 0 SKK400, 1 SKK490
};

/// Series of one member chain: position along the chain and the values there.
struct CDiagramData {
    std::vector<double> Pos, Disp, Moment, Shear, Axial;
};

/// Axial bearing data of one pile as the engine computed them
/// ("kui_siji.csv"): forces in kN, lengths in m.
struct CKuiBearing {
    int DrivingType = 0;  // 0 driven pile, otherwise inner-excavation pile
    int SkinFrictionCode = 0;
    int InstallMethod = 0;          // inner-excavation pile, 0..5
    double Diameter = 0;            // D of the tip section (m)
    double Corrosion = 0;           // corrosion of the tip section (m); B = D - 2 x corrosion
    double Perimeter = 0;           // U = pi * B, rounded to 3 decimals
    double TipArea = 0;             // Ap (m2)
    double TipValue = 0;            // driven: mean tip N (sand) or cohesion Cp (clay); inner-excavation: qd (kN/m2)
    double PlugRatio = 0;           // alpha
    double TipN1 = 0, TipN2 = 0;    // driven: N at the tip and mean N within 4 B above it
    double RuPush = 0, RuPull = 0;  // ultimate push-in and pull-out capacities
    double SumSand = 0, SumClay = 0;
    double WeightBefore = 0, WeightAfter = 0;  // pile self weight before and after corrosion (kN)
    // One row per layer along the shaft, from the head down; the last is the bearing layer.
    std::vector<double> RowLi, RowNi, RowSand, RowCi, RowClay;

    int RowCount() const { return static_cast<int>(RowLi.size()); }
};

/// One studied pile (L38-L46).
struct CKuiData {
    CKuiSection Section;
    int ElemCount = 0;
    int ZoneCount = 0;
    // The soil along the pile, one row per element from the ground down: a
    // row starts a layer, or continues the one above where a joint or a
    // corrosion band's end cuts it (see StartsLayer).
    int LayerCount = 0;
    std::vector<double> LayerTop, LayerN, LayerC0, LayerKz, LayerGamma, LayerPhi, LayerDelta;
    // The pile's soil layers as typed, each once: top, N, cohesion and its
    // gradient; then unit weight, internal and wall friction angles, and
    // whether the layer lies below the tip, which summaries written before
    // them lack (then all four are empty).
    int RowCount2 = 0;
    std::vector<double> Row2Top, Row2Prop1, Row2Prop2, Row2Prop3;
    std::vector<double> Row2Gamma, Row2Phi, Row2Delta;
    std::vector<bool> Row2BelowTip;

    /// Whether soil row p starts a layer: the ground's row, or a row whose
    /// top is one of the typed layers' tops. The other rows begin at a
    /// joint or a corrosion band's end inside a layer.
    bool StartsLayer(int p) const;

    /// The tops of the layers met along the pile, from the ground down.
    std::vector<double> LayerTops() const;
    // Elements from the head to the tip.
    std::vector<double> ElemTop, ElemBottom, ElemLength, ElemDiameter, ElemThick, ElemArea, ElemInertia;
    // The yield stress of each element's section (kN/m2) and whether the
    // steel grade gives it; empty where the summary lacks them.
    std::vector<double> ElemYield;
    std::vector<bool> ElemYieldByGrade;

    CDiagramData Series;      // from the tip up
    CDiagramData HeadSeries;  // the same from the head down
    double EmbedTop = 0;      // ground surface, measured from the tip (m)
    std::string FigureName;   // moment diagram of the step being reported (chapter 5)

    CKuiBearing Bearing;
    // Bearing checks of the reported steps, per direction (chapter 6 for
    // chapter 8): 0 push-in, 1 pull-out; |N| at the head (kN); allowable Ra (kN).
    std::array<std::vector<int>, 2> LoadSenseHistory;
    std::array<std::vector<double>, 2> HeadAxialHistory;
    std::array<std::vector<double>, 2> AllowCapHistory;

    /// HeadSeries := Series reversed, positions measured from the head
    /// (L - Pos with L the last position). Axial stays empty.
    void BuildHeadSeries();
};

/// Pile states of one step, one digit per pile (a state string less its
/// leading letter). Bending: 0 elastic, 1 yield zone, 2 plastic zone, 3
/// plastic below ground. Axial: 0 none, 1 plastic in pushing, 2 in pulling.
struct CStateRow {
    int Count = 0;
    std::vector<int> Digits;
};

/// The step history of one push direction ("h_sig%d.csv") and its capacity
/// summary as the results window leaves it ("RSLT%d.DAT"). Entry 0 of each
/// history is the unloaded state; data row k of the file is entry k + 1.
struct CHsigDirection {
    std::vector<double> Load;  // horizontal load (kN)
    std::vector<double> Disp;  // mean pile-head displacement along the push (mm), negative against it
    std::vector<double> Kh;    // seismic coefficient of the step
    std::vector<int> Iter;     // iterations of the step
    std::vector<CStateRow> BendRows, AxialRows;
    int ElasticStep = 0;  // 0-based data rows
    int UltStep = 0;
    double Py = 0;                             // capacity at the elastic limit (kN)
    double CapFactor = 0;                      // Ra / Py, as the analysis rounds it
    double Ra = 0;                             // horizontal capacity (kN)
    double DispElastic = 0;                    // mm
    double LoadElastic = 0;                    // kN
    double DispUlt = 0;                        // mm
    double LoadUlt = 0;                        // kN
    double RRatio = 0;                         // secondary to primary slope; 0 when not used
    DirectionEnd End = DirectionEnd::Unknown;  // why the engine ended the direction
    PushoverLimits Limits;                     // the limits the pile states reach
    SmallestSlope Smallest;                    // the curve's smallest slope ratio, as the results window finds it

    /// Data rows of the history (its entries less the unloaded state).
    int StepCount() const { return Load.empty() ? 0 : static_cast<int>(Load.size()) - 1; }
    /// The seismic coefficient of the last step (0 without steps).
    double LastKh() const { return Kh.empty() ? 0.0 : Kh.back(); }
    /// What Py rests on (an elastic limit for a history not read from a file).
    CheckBasis Basis() const { return Limits.LastStep < 0 ? CheckBasis::ElasticLimit : Check_Basis(Limits); }
    /// What chose the step of the check (the limit named for a history not
    /// read from a file).
    CheckStepChoice Choice() const
    {
        return Limits.LastStep < 0 ? CheckStepChoice::NamedLimit : Check_StepChoice(Limits, ElasticStep, Smallest);
    }
    /// Whether the ultimate step is the user's, set in the results window.
    bool UltimateChosen() const { return Limits.LastStep >= 0 && UltimateSetInWindow(Limits, UltStep); }
    /// The step the frame did not carry, where what ended the direction
    /// bounds Py by its load.
    std::optional<NextStep> Next() const;
    /// The verdict of Ra against the demand: without a limit, N.G. only from
    /// an upper bound of Py. `usesRatio`: the capacity includes θ.
    CapacityVerdict Verdict(double demand, bool usesRatio) const
    {
        return Capacity_Verdict(Basis(), Ra, demand, Ra_Bound(Next(), CapFactor, usesRatio));
    }
    /// The lines after the verdict: why a direction without a limit fails or
    /// cannot be judged. `demandText`: kh W as the page prints it.
    std::vector<std::string> VerdictNotes(double demand, bool usesRatio, const std::string& demandText) const
    {
        return ::VerdictNotes(Verdict(demand, usesRatio), Basis(), End, Next(), CapFactor, demandText);
    }
    /// The lines the pages print about the check: its limit (or none, up to
    /// which kh, with Py a lower bound), the ultimate state when it is not an
    /// ordinary later step, and what ended the direction. `usesRatio`: the
    /// capacity includes the slope ratio θ.
    std::vector<std::string> Notes(bool usesRatio) const;
};

/// The steps a section-force output of one direction reports ("KJGRAPH.DAT"):
/// 0-based steps, mode 0 none, 1 the elastic limit only, 2 a range set by hand.
struct COutputChoice {
    int FirstStep = 0;
    int LastStep = -1;
    int Mode = 0;
};

/// A node of the analysed frame ("datalist.csv").
struct CReportNode {
    int Number = 0;       // as written, 0-based
    double X = 0, Y = 0;  // m
    double XCopy = 0;     // X as read
    int Support = 3;      // free degrees of freedom: 0 fixed, 1 pin, 2 roller, 3 free
    int SupportSub = 0;   // roller: 0 horizontal, otherwise vertical
};

/// A member of the analysed frame: two lines of "datalist.csv" and one line
/// of each "data_pmax%d.csv".
struct CReportMember {
    int NodeI = 0, NodeJ = 0;  // positions in the node list
    double E = 0;              // kN/m2
    double A = 0;              // m2
    double I = 0;              // m4
    double NValue = 0;
    double Kh = 0;               // kN/m3; above 0 marks a soil-spring member
    double KhIn = 0, KhOut = 0;  // Kh for inward and outward batter
    double Extra1 = 0, Extra2 = 0;
    double E0 = 0;     // kN/m2
    int KhMethod = 0;  // 0 direct, 1 1500 N, 2 Yokoyama, 3 from N, 4 from E0, 5 1500 N from qu
    double Beta = 0;   // 1/m, the pile's characteristic value a road-bridge Kh takes; 0 off the piles
    int EExp = 0, AExp = 0, IExp = 0, KhExp = 0, KhInExp = 0, KhOutExp = 0;  // decimal exponents
    std::array<double, 2> Kp{};        // passive earth-pressure coefficient, per direction
    std::array<double, 2> PhuUpper{};  // upper limits of the soil reaction (kN/m2)
    std::array<double, 2> PhuLower{};
};

/// The frame lists of the analysis.
struct CReportFrame {
    std::vector<CReportNode> Nodes;
    std::vector<CReportMember> Members;
};

/// Caption of push direction d (0 first) of a frame across or along the face line.
const char* DirectionCaption(StudyDirection calDirection, int d);

/// Caption of studied row `r` where two rows are studied, so that the two
/// piles of one row place are named apart ("前列" 杭 3列目, "後列" 杭 3列目);
/// "" where one row is studied.
const char* StudiedRowCaption(int studyRowSpan, int r);

/// The text of a fatal error for a required report input that is missing,
/// or (with the reason of platform/files.h) that cannot be read.
std::string MissingFileText(const std::string& name, const std::string& reason = kFileMissing);

/// `value` with the fewest decimals, from `fewest` to `most`, that show it
/// exactly (a diameter of 0.897 or 0.8862 m, a slope of 0.02 or 0.015), else
/// with `most`: a value a printed formula uses as it is.
std::string ExactDecimals(double value, int fewest, int most);

/// Columns of the field of a note line in chapters 4 and 7, whose form
/// puts four blanks before it.
constexpr int kNoteColumns = 80;

/// `text` in lines of at most `columns` columns of the page (CP932 bytes):
/// a line ends after one of `marks` where the next piece does not fit on it,
/// and a piece wider than a line goes on at a character. The lines after
/// the first start with two blanks.
std::vector<std::string> BrokenLines(const std::string& text, std::size_t columns,
                                     const std::vector<std::string>& marks);

/// A note of the check of a direction (CheckNotes, VerdictNotes) in lines of
/// at most `columns`, broken after its own pauses: "：", "、", "）".
std::vector<std::string> NoteLines(const std::string& note, std::size_t columns = kNoteColumns);

/// `notes` each in its lines (NoteLines), one after another.
std::vector<std::string> NotesInLines(const std::vector<std::string>& notes, std::size_t columns = kNoteColumns);

/// Names of the hollow-girder designations, by slot: 16 for catalogue
/// edition 0, 31 for the others. A slot outside the table gives "".
class HoroNameTable {
public:
    explicit HoroNameTable(int edition = 0);
    std::string operator[](int slot) const;
    int size() const { return static_cast<int>(names_.size()); }

private:
    std::vector<const char*> names_;
};

/// The one job of a Drosset run: what the readers take from the job files
/// and what each chapter stores for the later ones. The steps that fill it
/// and write the report are free functions of their own files, run in their
/// order by WriteReport (write_report.h).
class CReportData {
public:
    static constexpr const char* kCalDataFile = "CAL_DATA";
    static constexpr const char* kTimeDateFile = "TIMEDATE";
    static constexpr const char* kPcHoroFile = "PC_HORO";

    /// A job that reads and writes in `folder` (the program folder).
    explicit CReportData(std::filesystem::path folder);

    std::filesystem::path Folder;
    JobHeader Header;  // run date and time, job title
    int HoroEdition = 0;
    HoroNameTable HoroNames;
    int RoundRule = 0;                   // rounding rule of the run (L2.6)
    std::array<int, 2> KuiWeightMode{};  // pile weight of the bearing checks: [0] push-in, [1] pull-out

    CShgnBasic Basic;
    std::unique_ptr<CRcDeckData> RcDeck;  // only for PierKind::Rc
    std::unique_ptr<CPcDeckData> PcDeck;  // only for PierKind::Pc
    std::vector<CCorrosionRow> CorrosionRows;
    std::vector<CKuiData> KuiList;  // studied piles, row by row
    int ItemCounter = 0;            // running item number of chapter 2's load totals

    // Step histories (ReadHsig). The header of the second direction's file is kept.
    std::array<CHsigDirection, 2> Hsig;
    double Mu = 0;     // allowable ductility factor
    int UseRFlag = 0;  // ThetaRule code: FromRatio when the capacity uses the slope ratio
    bool UsesRatio() const { return UseRFlag != FileCode(cal_codes::ThetaRule::Zero); }
    double KhCheck = 0;  // design seismic coefficient of the check
    double WeightW = 0;  // weight W (kN)

    // Output choice of the results window ("KJGRAPH.DAT"), per direction.
    std::array<COutputChoice, 2> PileOutput;
    std::array<COutputChoice, 2> DeckOutput;
    CReportFrame Frame;                         // frame lists (ReadDataList)
    std::vector<std::string> FrameFigureFiles;  // the sheets of the frame-model figure
    int DeckChainCount = 0;                     // superstructure chains in each "jbD"/"jbH" file
    int ConnectorChainCount = 0;                // other chains, after them in those files
    // The chains of the step being reported; Pos in horizontal distances
    // from each chain's first point once LevelDeckChains has run.
    std::vector<CDiagramData> DeckChainList;
    std::vector<std::vector<double>> DeckChainAlong;  // their positions along the members, as read
    std::string DeckFigureName;                       // their diagram
};

/// The seismic coefficient of step s (0-based) of direction d; 0 for a step
/// the history does not hold.
double StepKh(const CReportData& job, int d, int s);

/// Element i of a list read from a file. Each reader checks a count against
/// the rows it counts, and a list against the places the chapters take from
/// it, when the file is read (naming the file and line); an index outside a
/// list is then a fault of this program, which throws std::out_of_range
/// rather than print a value the file does not hold as 0.
template <class T>
T Element(const std::vector<T>& v, int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= v.size())
        throw std::out_of_range("報告書の一覧に " + std::to_string(i + 1) + " 番目の値がありません（" +
                                std::to_string(v.size()) + " 個）");
    return v[static_cast<std::size_t>(i)];
}

}  // namespace drosset

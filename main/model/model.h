// Project data model of the main program Halvane, and the program state that
// goes with it.
//
// How the model is reached
// ------------------------
// The whole project lives in one value of type `Project`; the program holds
// one instance, the global `Prj`, from start-up to exit. Screens, file
// commands, the writer and the readers work on it in place:
//
//     Prj.Jobuko.BeamDim[3], Prj.Gaibu.Surcharge[1], Prj.KuiTable[i][j].KuiDim.Length
//
// Procedures that act on the project take a `Project&` that defaults to
// `Prj`, so tests can use a local project. Because the project is one value,
// a caller can keep a copy and put it back (a failed read restores the model).
//
// The program state of the shell that the model and files use (`DataVersion`,
// `AppPath`, `DataDir`, `DataFileName`, `ModifiedSinceSave`,
// `ModifiedSinceCal`, the title texts) lives apart, in the global `App`.
//
// The catalogues (`Catalogues()`: the girder and steel-pile catalogues) are
// read at start-up and survive New and Open; they are not part of the
// project and live in "main/model/catalog.h".
//
// Conventions
// -----------
// * Field names are the established ones. A 16-bit integer is `int16_t`, a
//   double is `double`, text is UTF-8 `std::string`.
// * Array indices are the established ones: an array written (a..b) has
//   b + 1 elements and is indexed from 0 even where element 0 is unused
//   (pile rows, soil layers, corrosion ranges and loads count from 1).
// * Fixed bounds stay fixed-size (`std::array`); arrays whose bound follows
//   a count are `std::vector`s sized to count + 1.
// * Lengths and levels in m unless a comment says otherwise.
#pragma once

#include "common/cal_codes.h"
#include "common/written_fields.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/cal_codes.h"

// ---------------------------------------------------------------------------
// Limits of the counts that the project file carries.
constexpr int kMaxKuiRows = cal_codes::kMaxPileLines;     // pile rows per direction
constexpr int kMaxFskCount = 8;                           // corrosion ranges per pile column
constexpr int kMaxDosoCount = cal_codes::kMaxSoilLayers;  // soil layers per pile
constexpr int kMaxLoadCount = cal_codes::kMaxLoads;       // concentrated loads per load case
constexpr int kMaxJijyuCount = 50;                        // self-weight ranges per direction
constexpr int kMaxBlockRows = 10;                         // member rows per group of BlockModel
constexpr int kMaxVertWidths = 10;                        // widths of the cap beam's vertical part
constexpr int kLoadCaseCount = 10;                        // LoadCase 0..9: 0-5 perpendicular, 6-9 parallel

// ---------------------------------------------------------------------------
// Settings and scalars

/// One frame that can be examined.
struct ExamPosEntry {
    int16_t FirstRow = 0;   // first pile row of the frame (from 1)
    int16_t GroupFlag = 0;  // 0 one pile row, 1 several rows grouped
    bool operator==(const ExamPosEntry&) const = default;
};

/// Soil factors of the whole pier.
struct DosoFactorsRecord {
    double KhCorr = 0;             // correction factor of the horizontal subgrade reaction coefficient
    double LimitCorrSand = 0;      // correction of the reaction's upper limit, sandy soil
    double LimitCorrClay = 0;      // the same, cohesive soil
    int16_t PassiveFormula = 0;    // passive earth pressure: 0 式1, 1 式2
    int16_t WallFrictionRule = 0;  // 0 δ per layer, 1 δ = -φ/6
    bool operator==(const DosoFactorsRecord&) const = default;
};

// ---------------------------------------------------------------------------
// Superstructure (Jobuko)

/// One cap-beam row: H = the dimension h of the row (m), Width = the largest
/// pile diameter of the row (m); the horizontal part is 2H + Width wide.
struct BeamRow {
    double H = 0;
    double Width = 0;
    bool operator==(const BeamRow&) const = default;
};

/// One curb: (0) sea side, (1) land side.
struct CurbRecord {
    int16_t Used = 0;     // set to 1 by the readers for each side read
    double Width = 0;     // curb width (m)
    double Spare = 0;     // not written to the file
    int16_t Pattern = 0;  // curb shape: 0 パターンA, 1 パターンB
    bool operator==(const CurbRecord&) const = default;
};

/// Deck self-weight distribution of an RC pier along one direction; ranges
/// 1..Count with ascending upper bounds measured from the deck edge.
struct JijyuTable {
    int16_t Count = 0;
    std::array<double, kMaxJijyuCount + 1> Upper{};   // m
    std::array<double, kMaxJijyuCount + 1> Weight{};  // kN/m2
    bool operator==(const JijyuTable&) const = default;
};

/// Nonlinear member model of the superstructure.
/// Member-row groups d: 0 deck block (RC), 1 cap beam along the girders,
/// 2 hollow girder. M-φ kinds m: 0 deck block, 1 cap beam pile-head part,
/// 2 hollow girder, 3 cap beam horizontal part, 4 cap beam general part,
/// 5 cap beam haunch, 6 + w cap beam vertical part of width VertWidth[w].
struct BlockModelRecord {
    std::array<int16_t, 3> Count{};                                                   // rows per group, 0..10
    std::array<std::array<std::array<double, 2>, kMaxBlockRows + 1>, 3> RigidLen{};   // [d][k][end i/j]
    std::array<std::array<std::array<double, 3>, kMaxBlockRows + 1>, 3> MemberLen{};  // [d][k][member 1/2; 2 unused]
    std::array<std::array<std::array<int16_t, 3>, kMaxBlockRows + 1>, 3>
        MemberAttr{};                                 // [d][k][member 1..3]: 0 linear, 1 nonlinear
    std::array<int16_t, 2> BeamAttr{};                // horizontal (0), vertical (1) part
    std::array<std::array<double, 3>, 16> MphiM{};    // [m][p] kN*m
    std::array<std::array<double, 3>, 16> MphiPhi{};  // [m][p] 1e-4 1/m
    int16_t VertWidthCount = 0;                       // 0..10
    std::array<double, kMaxVertWidths> VertWidth{};   // m
    bool operator==(const BlockModelRecord&) const = default;
};

struct JobukoBlock {
    double HoroE = 0;                                         // Young's modulus of the hollow girders
    double FillConcE = 0;                                     // Young's modulus of the concrete between the girders
    int16_t BeamCount = 0;                                    // cap-beam rows
    std::vector<BeamRow> BeamRows = std::vector<BeamRow>(1);  // 0..BeamCount, used from 1
    std::array<double, 9> BeamDim{};                          // cap-beam dimensions a..i; 0..6 are written
    std::array<CurbRecord, 2> Curb{};
    double CurbPaveThick = 0;             // pavement thickness with the curbs
    int16_t HoroPerGirder = 0;            // girders per girder unit
    int16_t BeamSectMode = 0;             // 0 連接部+杭頭部, 1 連接部+一般部, 2 連接部のみ
    int16_t HoroJoint = 0;                // girder/cap-beam joint: 0 rigid, 1 pinned
    std::array<double, 5> UnitWeights{};  // kN/m3: cap beam, girder, fill concrete, curb concrete, pavement
    int16_t CurbMode = 0;                 // no input control
    std::array<JijyuTable, 3> Jijyu{};    // (1) perpendicular, (2) parallel; (0) unused
    double SlabThick = 0;                 // RC slab thickness
    double PaveThick = 0;                 // deck pavement thickness
    double Apron = 0;                     // apron gradient (%)
    std::array<double, 5>
        ApSlab{};  // connecting slab: thickness, self weight, pavement thickness, pavement self weight, apron (%)
    BlockModelRecord BlockModel{};
    bool operator==(const JobukoBlock&) const = default;
};

/// Lengths of one girder span (m), in declaration order.
struct HoroLenRow {
    double SL = 0;  // span length
    double GL = 0;  // girder length
    double KS = 0;  // calculated span
    double L1 = 0;  // lateral spacings
    double L2 = 0;
    double P1 = 0;
    double P2 = 0;
    double P3 = 0;
    bool operator==(const HoroLenRow&) const = default;
};

// ---------------------------------------------------------------------------
// External forces (Gaibu)

/// Concentrated loads of one load case; rows 1..LoadCount used, row 0 never.
struct ConcLoad {
    std::array<double, kMaxLoadCount + 1> X{};            // position (m)
    std::array<double, kMaxLoadCount + 1> V{};            // vertical load (kN)
    std::array<double, kMaxLoadCount + 1> H{};            // horizontal load (kN), crane loads only
    std::array<double, kMaxLoadCount + 1> M{};            // moment (kN*m), crane loads only
    std::array<int16_t, kMaxLoadCount + 1> CraneFlag{};   // 1 crane load
    std::array<int16_t, kMaxLoadCount + 1> CraneState{};  // 0 休止時, 1 作業時
    bool operator==(const ConcLoad&) const = default;
};

/// External forces of all load cases, indexed by LoadCase 0..9
/// (0 常時, 1 地震時, 2 クレーン, 3 クレーン+地震, 4 牽引, 5 接岸; 6..9 = 0..3 parallel).
/// The crane settings are indexed by load direction: (0) perpendicular, (1) parallel.
struct GaibuBlock {
    std::array<int16_t, kLoadCaseCount> LoadCount{};
    std::array<ConcLoad, kLoadCaseCount> Loads{};
    std::array<double, kLoadCaseCount> Surcharge{};   // kN/m2
    std::array<double, kLoadCaseCount> UpliftFlag{};  // 0 or 1, held as a real
    std::array<int16_t, kLoadCaseCount> MomentFlag{};
    std::array<double, kLoadCaseCount> MomentHeight{};  // m
    int16_t BerthMode = 0;                              // 0 常時, 1 異常時
    double BerthForce = 0;                              // kN per pile row
    double Traction = 0;                                // kN per pile row
    int16_t WaveFormula = 0;                            // 0 P = 2 γw H, 1 P = 4 γw H
    double SeaUnitWeight = 0;                           // γw, kN/m3
    double WaveHeight = 0;                              // H, m
    std::array<int16_t, 2> CraneState{};
    std::array<int16_t, 2> CraneEqState{};
    std::array<double, 2> CraneH{};
    std::array<double, 2> CraneEqH{};
    std::array<int16_t, 2> CranePosMode{};
    std::array<double, 2> CranePos{};
    std::array<int16_t, 2> CraneEqPosMode{};
    std::array<double, 2> CraneEqPos{};
    bool operator==(const GaibuBlock&) const = default;
};

// ---------------------------------------------------------------------------
// Pile table (KuiTable)

/// Pile dimensions ("$杭寸法").
struct KuiDimRecord {
    std::array<std::string, 2> SteelGrade{};  // grade text above/below the joint; not written
    std::array<int16_t, 2> KuiType{};         // 0 SKK400, 1 otherwise
    double Length = 0;                        // total pile length (m)
    double EmbedLength = 0;                   // embedded length (m)
    double TiltAngle = 0;                     // batter angle (degrees), 0 vertical
    double Diameter = 0;                      // mm
    std::array<double, 2> Thick{};            // wall thickness above/below the joint (mm)
    std::array<double, 2> EffThick{};         // effective thickness, pushing/pulling
    std::array<double, 2> RebarRatio{};       // pushing/pulling
    std::array<double, 4> EdgeDist{};         // (0),(1) parallel, (2),(3) perpendicular
    double SectChangePos = 0;                 // m
    double JointReduction = 0;                // %
    int16_t CatalogFlag = 0;                  // 1 diameter and thicknesses from the catalogue
    double YieldStress = 0;                   // kN/m2, 0 = by steel grade
    double MpCorr = 0;                        // correction of the full plastic moment
    int16_t NLModel = 0;                      // 0 bilinear, 1 trilinear, 2 Chen, 3 direct
    std::array<double, 3> Moment{};           // M1..M3 (kN*m)
    std::array<double, 3> Curvature{};        // φ1..φ3 (1e-4 1/m)
    bool operator==(const KuiDimRecord&) const = default;
};

/// Tip bearing data ("$杭打設"); the file carries the group of DrivingMethod.
struct KuiDrivingRecord {
    double TipN = 0;            // method 0
    double MeanN4D = 0;         // method 0
    double PlugRatio = 0;       // method 0
    double EmbedRatio = 0;      // method 1
    double TipNBlow = 0;        // method 1
    double TipNMilkSand = 0;    // method 1
    double TipNMilkGravel = 0;  // method 1
    double TipQu = 0;           // method 1
    double PlugEffect = 0;      // method 2
    double TipNEmbed = 0;       // method 2
    bool operator==(const KuiDrivingRecord&) const = default;
};

/// Corrosion ("$腐食"), meaningful in KuiTable[0][j]; ranges 1..FskCount.
/// RowPos .. VirtualGround are derived by the soil screen and not written.
struct KuiFskRecord {
    int16_t FskCount = 0;
    std::array<std::string, kMaxFskCount + 1> FskLimitText{};
    std::array<double, kMaxFskCount + 1> FskUpper{};       // level (m)
    std::array<double, kMaxFskCount + 1> FskRate{};        // mm/year
    std::array<int16_t, kMaxFskCount + 1> FskProtect{};    // 0 none, 1 cathodic
    std::array<int16_t, kMaxFskCount + 1> FskLimitMode{};  // 0 FskUpper, 1 virtual ground, 2 deck bottom
    double RowPos = 0;
    double VirtualGroundX = 0;
    double HeadLevel = 0;
    double VirtualGround = 0;
    bool operator==(const KuiFskRecord&) const = default;
};

/// Soil layers ("$土質条件"), layers 1..DosoCount.
struct KuiDosoRecord {
    int16_t DosoCount = 0;
    std::array<double, kMaxDosoCount + 1> DosoTop{};  // level of the layer top (m)
    std::array<double, kMaxDosoCount + 1> Cohesion{};
    std::array<double, kMaxDosoCount + 1> CohesionGrad{};
    std::array<double, kMaxDosoCount + 1> CohesionBase{};
    std::array<int16_t, kMaxDosoCount + 1> BearingLayer{};  // 0 no, 1 bearing, 2 not in negative friction
    std::array<int16_t, kMaxDosoCount + 1> KhMethod{};      // 1..6
    std::array<double, kMaxDosoCount + 1> NValue{};
    std::array<double, kMaxDosoCount + 1> Kh{};
    std::array<double, kMaxDosoCount + 1> E0{};
    int16_t SkinFriction = 0;
    std::array<double, kMaxDosoCount + 1> UnitWeight{};    // kN/m3
    std::array<double, kMaxDosoCount + 1> Phi{};           // degrees
    std::array<double, kMaxDosoCount + 1> WallFriction{};  // degrees
    bool operator==(const KuiDosoRecord&) const = default;
};

struct KuiRecord {
    KuiDimRecord KuiDim;
    KuiDrivingRecord KuiDriving;
    KuiFskRecord KuiFsk;
    KuiDosoRecord KuiDoso;
    bool operator==(const KuiRecord&) const = default;
};

/// KuiTable[i][j]: row i = 0..KuiCountPara, column j = 0..KuiCountPerp.
/// Row 0 and column 0 hold representative records; [0][j] carries the
/// corrosion of pile column j.
using KuiTableType = std::vector<std::vector<KuiRecord>>;

// ---------------------------------------------------------------------------
// The project

struct Project {
    // Identification and method
    std::string JobName;
    PierKind PierType = PierKind::Pc;
    int16_t BatterPileFlag = 0;  // 0 vertical piles, 1 battered piles
    int16_t CalMethod = 0;       // 0 frame, 1 transfer matrix + frame, 2 transfer matrix
    int16_t DesignMethod = 0;    // 0 allowable stress, 1 limit state; no input control
    StudyDirection CalDirection = StudyDirection::Perp;
    int16_t RoundMethod = 0;  // 0 JIS Z8401 rule B, 1 rule A

    // Material and analysis control
    double ConcreteFck = 0;  // N/mm2
    double MpFactor = 0;
    double AllowDuctility = 0;
    int16_t ThetaMethod = 0;          // 0 θ = 0, 1 computed
    double ConcreteE = 0;             // kN/mm2
    std::array<double, 3> ConvTol{};  // %
    double MaterialFactor = 0;
    int16_t IterLimit = 0;
    double DivPitch = 0;  // m
    std::array<double, 8> CoefRowA{};
    std::array<double, 8> CoefRowB{};
    std::array<double, 4> StructFactor{};
    std::array<int16_t, 4> KhRowFlag{};
    std::array<double, 4> KhRowValue{};
    std::array<double, 4> KhParam{};  // initial, final, increment, check

    // Load cases examined
    std::array<int16_t, 6> CaseFlag{};
    std::array<int16_t, 6> CaseIndexPerp{};  // derived from CaseFlag
    std::array<int16_t, 4> CaseIndexPara{};  // derived from CaseIndexPerp
    int16_t GaibuCaseNo = 0;

    // Pier dimensions
    double DeckLength = 0;
    double DeckWidth = 0;
    double DeckTopLevel = 0;
    double DeckBottomLevel = 0;
    double SlabWidth = 0;
    int16_t SlabMode = 0;                 // 0 as a member, 1 as a load
    std::array<int16_t, 2> SlabJoint{};   // 0 固定 .. 4 鉛直ローラー
    std::array<double, 2> DesignDepth{};  // front, back
    std::array<double, 2> SlopePos{};     // start, end
    double SeaLevel = 0;

    // Pile rows: the pair (KuiCountPara, KuiCountPerp) indexed by direction,
    // 0 parallel, 1 perpendicular.
    std::array<int16_t, 2> KuiCount{};
    int16_t& KuiCountPara() { return KuiCount[0]; }
    int16_t& KuiCountPerp() { return KuiCount[1]; }
    int16_t KuiCountPara() const { return KuiCount[0]; }
    int16_t KuiCountPerp() const { return KuiCount[1]; }
    std::vector<double> KuiSpanPara = std::vector<double>(2);  // 0..KuiCountPara+1, used from 1
    std::vector<double> KuiSpanPerp = std::vector<double>(2);  // 0..KuiCountPerp+1, used from 1
    int16_t BeamDir = 0;                                       // cap beams run 0 perpendicular, 1 parallel

    // Load width and examined positions
    int16_t LoadWidthMode = 0;
    double LoadWidth = 0;
    std::vector<ExamPosEntry> ExamPosPara = std::vector<ExamPosEntry>(1);  // 1..frames
    std::vector<ExamPosEntry> ExamPosPerp = std::vector<ExamPosEntry>(1);  // 1..frames
    int16_t ExamPosParaNo = 0;                                             // 0-based chosen frame
    int16_t ExamPosPerpNo = 0;
    std::string ExamPosParaRows;
    std::string ExamPosPerpRows;
    std::array<int16_t, 2> ExamPosCount{};  // (0) perpendicular, (1) parallel

    // Durability, soil conversion, seismic coefficients
    double CathodicRate = 0;
    double ServiceLife = 0;    // years
    double CathodicYears = 0;  // years
    double CtoNDenom = 0;
    int16_t SeisMethod = 0;  // 0 DesignKh given directly
    double DesignKh = 0;
    double RegionKh = 0;
    double GroundFactor = 0;
    double ImportanceFactor = 0;

    // Pile and driving settings
    int16_t KuiTipCond = 0;  // 0 pin, 1 free, 2 fixed
    int16_t KuiLengthMode = 0;
    int16_t KuiHeadCut = 0;
    int16_t BucklingMethod = 0;
    int16_t StressCheckMethod = 0;
    int16_t KuiTiltDir = 0;
    int16_t KuiSelfWeight = 0;
    int16_t RigidZone = 0;
    std::array<int16_t, 2> KuiWeightMode{};  // pushing, pulling: 0 before, 1 after corrosion
    int16_t DrivingMethod = 0;               // 0 driven, 1 inner excavation, 2 embedded
    int16_t NakaboriCode = 0;
    int16_t NakaboriMethod = 0;

    // Soil settings
    int16_t NegFriction = 0;
    std::array<double, 2> KhAlpha{};  // α from N values, from E0 values
    DosoFactorsRecord DosoFactors;

    // Superstructure
    int16_t HoroSectNo = 0;  // 0-based index into HoroCatalog
    int16_t HoroSpanCount = 0;
    std::vector<HoroLenRow> HoroLen = std::vector<HoroLenRow>(1);  // 0..HoroSpanCount, used from 1
    JobukoBlock Jobuko;

    // External forces
    GaibuBlock Gaibu;

    // Piles
    KuiTableType KuiTable = KuiTableType(1, std::vector<KuiRecord>(1));

    // Saved copies for change detection (Save_Snapshot) and the writer
    std::vector<double> KuiSpanParaSaved = std::vector<double>(2);
    std::vector<double> KuiSpanPerpSaved = std::vector<double>(2);
    KuiTableType KuiTableSaved = KuiTableType(1, std::vector<KuiRecord>(1));
    double SavedKuiCountPara = 0;
    double SavedKuiCountPerp = 0;
    JobukoBlock JobukoSaved;
    GaibuBlock GaibuSaved;

    bool operator==(const Project&) const = default;
};

/// The project of the running program.
extern Project Prj;

// ---------------------------------------------------------------------------
// Program state of the shell that the model and files use (GUI-free).

struct ProgramState {
    float DataVersion =
        written_fields::kProgramVersion;  // 20000 + 1000a + 100b + c of SysVerText "a.b.c", read at start
    std::string SysVerText;               // version text of "SYSVER.DAT"
    std::string AppPath;                  // program folder (no trailing "/")
    std::string AppTitle = "Kelvorina";   // title of the program's message boxes
    std::string DataDir;                  // folder of the project file, with its trailing "/"
    std::string DataFileName;             // project file name with its extension
    std::string Caption;                  // main window caption as last set
    int16_t ModifiedSinceSave = 0;        // -1 changed since the last read or write
    int16_t ModifiedSinceCal = 0;         // -1 changed since the last run
    int16_t KuiCountLoaded = 0;           // -1 once a file's pile rows were read; start-up clears it
    int16_t GaibuLoaded = 0;              // -1 once a file's load cases were read: the load-case
                                          // selector then skips one store of its grid
};

extern ProgramState App;

// ---------------------------------------------------------------------------
// Operations on the model

/// Re-dimensions a pile table to rows 0..para and columns 0..perp, keeping
/// the records that stay inside the new bounds; new records are empty.
void Resize_KuiTable(KuiTableType& table, int para, int perp);

/// KuiType of a steel grade text: 0 when its strength number (characters
/// 4 to 6, "SKK400") is 400, 1 otherwise ("SKK490").
int16_t KuiTypeOf(std::string_view steelGrade);

/// CaseIndexPerp(i) = i when CaseFlag(i) >= 1, else -1;
/// CaseIndexPara(j) = j + 6 when CaseIndexPerp(j) >= 0, else -1.
void Derive_CaseIndex(Project& prj = Prj);

/// The RC deck's slab thickness 床板厚, its depth less its pavement:
///   SlabThick = DeckTopLevel - DeckBottomLevel - Jobuko.PaveThick   [m]
/// No screen types it; the project takes it from the typed levels and
/// pavement whenever it is written, so that they reach the deck section.
/// The rigidity button takes it with the pavement its box holds.
double RcSlabThick(const Project& prj);
double RcSlabThick(const Project& prj, double pavement);
void Derive_SlabThick(Project& prj = Prj);

/// Moves GaibuCaseNo into the range of the study direction: 0..5 for
/// CalDirection 0, 6 and up otherwise.
void Adjust_GaibuCaseNo(Project& prj = Prj);

/// "常時", "地震時", "クレーン設置時", "クレーン設置時＋地震時", "牽引時",
/// "接岸時" for codes 0..5, and 6..9 for 0..3; "" for any other code.
std::string LoadCaseName(int code);

/// The load case the external-force screen shows for the stored one: that
/// case when its list offers it (地震時 while CaseFlag(1) is 1,
/// クレーン設置時＋地震時 while CaseFlag(3) is 1, both when both flags are
/// 0), else the first case offered, numbered for CalDirection (+ 6 when
/// parallel); the stored case when the list offers none.
int16_t OfferedGaibuCase(const Project& prj);

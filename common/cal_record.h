// The record of the calculation file "TVK_WIN.CAL": every value of every
// line, in the file's units and the file's order (common/cal_file.h reads it).
#pragma once

#include "common/cal_codes.h"

#include <array>
#include <string>
#include <vector>

namespace cal {

struct CorrosionRow {
    double Upper = 0.0;  // upper limit (m); no level when LimitMode is not 0
    double Rate = 0.0;   // mm/year
    int Protect = 0;     // cal_codes::FskProtect
    int LimitMode = 0;   // cal_codes::FskLimitMode
};

struct Mphi {
    std::array<double, 3> M{};    // kN*m
    std::array<double, 3> Phi{};  // 1e-4 /m
};

struct PileSpec {
    std::array<int, 2> KuiType{};  // above / below the joint
    double Length = 0.0;           // m
    int NLModel = 0;
    double EmbedLength = 0.0;  // m
    double MpCorr = 0.0;
    double TiltAngle = 0.0;  // degrees
    double YieldStress = 0.0;
    double Diameter = 0.0;             // mm
    std::array<double, 2> Thick{};     // mm
    Mphi Points;                       // moments on the upper line, curvatures on the lower
    std::array<double, 2> EffThick{};  // push-in, pull-out
    double SectChangePos = 0.0;        // m from the head
    double JointReduction = 0.0;       // %
    std::array<double, 2> RebarRatio{};
    std::array<double, 4> EdgeDist{};  // 0, 1 along the face line; 2, 3 across
    int CatalogFlag = 0;               // >= 1: two catalogue lines follow
    /// Catalogue area (cm2), second moment (cm4), modulus (cm3), length (cm)
    /// of the upper and the lower part.
    std::array<std::array<double, 4>, 2> Catalog{};
};

struct SoilLayer {
    double Top = 0.0;  // level (m)
    double Cohesion = 0.0, UnitWeight = 0.0;
    double CohesionGrad = 0.0, Phi = 0.0;
    double CohesionBase = 0.0, WallFriction = 0.0;
    int Bearing = 0;  // cal_codes::BearingLayer, written "1.000"
    cal_codes::KhMethod KhMethod = cal_codes::KhMethod::Given;
    double NValue = 0.0;
    double Kh = 0.0;  // kN/m3
    double E0 = 0.0;  // kN/m2
};

struct Pile {
    PileSpec Spec;
    /// The driving block's values in file order: 3 lines (driven), 5 (inner
    /// excavation) or 2 (embedded), as DrivingMethod says.
    std::vector<double> Driving;
    int SkinFriction = 0;
    std::vector<SoilLayer> Layers;
};

struct ConcLoad {
    double X = 0.0, V = 0.0, H = 0.0, M = 0.0;  // m, kN, kN, kN*m
    int CraneFlag = 0;
    int CraneState = 0;
};

struct LoadCase {
    double Surcharge = 0.0;
    int MomentFlag = 0;
    double MomentHeight = 0.0;
    int UpliftFlag = 0;
    std::vector<ConcLoad> Loads;
};

struct CraneLines {
    int State = 0, PosMode = 0;
    double Pos = 0.0, H = 0.0;
    int EqState = 0, EqPosMode = 0;
    double EqPos = 0.0, EqH = 0.0;
};

struct DeckSegment {
    double RigidI = 0.0, RigidJ = 0.0;
    double Len1 = 0.0, Len2 = 0.0;
    std::array<int, 3> Attr{};  // cal_codes::MemberAttr
};

struct BeamWidth {
    double Width = 0.0;
    Mphi Curve;
};

struct SelfWeightPoint {
    double Position = 0.0;  // m
    double Weight = 0.0;
};

struct ExaminedPosition {
    int No = 0, First = 0, Extra = 0, Count = 0;
    std::string Rows;  // the row list's text line
};

struct PcDeck {
    std::array<double, 7> BeamDim{};
    int BeamSectMode = 0, HoroJoint = 0;
    std::vector<std::array<double, 2>> BeamRows;  // h, width
    double BeamUnitWeight = 0.0;
    int HoroSectNo = 0;
    std::array<double, 10> HoroDim{};                 // mm
    std::array<std::array<double, 8>, 2> HoroProp{};  // cm units, gross and net
    double HoroUnitWeight = 0.0;
    double HoroE = 0.0;  // kN/mm2
    int HoroPerGirder = 0;
    std::vector<std::array<double, 8>> Spans;  // GL SL KS L1 L2 P1 P2 P3
    double FillUnitWeight = 0.0;
    double FillConcE = 0.0;  // kN/mm2
    int CurbMode = 0;
    std::array<double, 2> CurbWidth{};  // sea side first
    std::array<int, 2> CurbPattern{};
    double Pavement = 0.0, CurbUnitWeight = 0.0, PaveUnitWeight = 0.0;
};

struct RcDeck {
    std::array<std::vector<SelfWeightPoint>, 2> SelfWeight;  // perpendicular, parallel
    double Apron = 0.0;                                      // %
    double SlabThick = 0.0, PaveThick = 0.0;
};

/// "$上部工　塑性": the RC deck's one group, or the PC deck's two groups with
/// their curves, the horizontal part's curve and the vertical part's widths.
struct DeckModel {
    std::vector<std::vector<DeckSegment>> Groups;
    std::vector<Mphi> Curves;  // in file order
    int HorizontalAttr = 0, VerticalAttr = 0;
    std::vector<BeamWidth> Widths;
};

}  // namespace cal

struct CalFile {
    std::string JobName;  // line 2, as written
    PierKind PierType = PierKind::Pc;
    int BatterPileFlag = 0, CalMethod = 0, DesignMethod = 0;
    StudyDirection CalDirection = StudyDirection::Perp;
    double ConcreteFck = 0.0, MpFactor = 0.0, AllowDuctility = 0.0;
    int ThetaMethod = 0;
    double ConcreteE = 0.0;  // kN/mm2
    std::array<double, 3> ConvTol{};
    double MaterialFactor = 0.0;
    int IterLimit = 0;
    double DivPitch = 0.0;
    std::array<std::array<double, 2>, 8> CoefRows{};
    std::array<double, 4> StructFactor{};
    std::array<int, 4> KhRowFlag{};
    std::array<double, 4> KhRowValue{};
    std::array<double, 4> KhParam{};
    std::array<int, 6> CaseFlag{};

    double DeckLength = 0.0, DeckWidth = 0.0, DeckTopLevel = 0.0, DeckBottomLevel = 0.0, SlabWidth = 0.0;
    int SlabMode = 0;
    std::array<int, 2> SlabJoint{};
    std::array<double, 2> DesignDepth{}, SlopePos{};
    double SeaLevel = 0.0;
    int KuiCountPara = 0, KuiCountPerp = 0;
    std::vector<double> KuiPosPara, KuiPosPerp;  // count + 1 coordinates each
    int BeamDir = 0, RoundMethod = 0;
    cal::ExaminedPosition ExamPara, ExamPerp;
    double CathodicRate = 0.0, ServiceLife = 0.0, CathodicYears = 0.0;
    std::vector<std::vector<cal::CorrosionRow>> Corrosion;  // per pile column
    double CtoNDenom = 0.0;
    int SeisMethod = 0;
    double DesignKh = 0.0;  // SeisMethod 0
    double RegionKh = 0.0, GroundFactor = 0.0, ImportanceFactor = 0.0;

    cal::PcDeck Pc;  // PierKind::Pc
    cal::RcDeck Rc;  // PierKind::Rc
    std::array<double, 5> ApSlab{};

    int KuiTipCond = 0, KuiLengthMode = 0, KuiHeadCut = 0, BucklingMethod = 0, KuiTiltDir = 0;
    int KuiSelfWeight = 0, RigidZone = 0;
    std::array<int, 2> KuiWeightMode{};
    int DrivingMethod = 0, NakaboriCode = 0, NakaboriMethod = 0;
    std::vector<cal::Pile> Piles;  // row by row, KuiCountPerp a row

    int NegFriction = 0;
    double KhCorr = 0.0;
    int PassiveFormula = 0, WallFrictionRule = 0;
    std::array<double, 2> KhAlpha{};
    double LimitCorrSand = 0.0, LimitCorrClay = 0.0;

    int LoadCase = 0;
    double SeaUnitWeight = 0.0, WaveHeight = 0.0;
    double Traction = 0.0, BerthForce = 0.0;
    int BerthMode = 0;
    std::array<cal::CraneLines, 2> Cranes;  // perpendicular, parallel
    std::array<cal::LoadCase, 10> Cases;    // 0-5 perpendicular, 6-9 parallel

    cal::DeckModel Deck;
};

// Largest counts the reader accepts; a count beyond them (or negative) is a
// damaged file, not a model.
constexpr int kCalMaxCorrosionRows = 8;  // corrosion zones per pile column
constexpr int kCalMaxSelfWeightPoints = 198;
constexpr int kCalMaxBeamRows = 20;  // cap-beam h rows
constexpr int kCalMaxGirderSpans = 98;
constexpr int kCalMaxDeckSpans = 10;  // nonlinear deck segments per group
constexpr int kCalMaxBeamItems = 10;  // widths of the cap beam's vertical part

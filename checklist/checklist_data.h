// The job of Wessary, the input check list: every input item of the
// calculation file "TVK_WIN.CAL" as written (file units: m, mm, cm2, cm4,
// kN/m3, N/mm2, kN/mm2, degrees, %; curvatures in 1e-4 /m) and the
// hollow-girder catalogue edition.
// Texts taken from files (job name, examined-position texts, girder name)
// are CP932 bytes as read.
#pragma once

#include "common/cal_codes.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cal_codes.h"


/// One corrosion zone of a pile column.
struct CKuiZone {
    double Upper = 0.0;     // upper limit (m)
    double Rate = 0.0;      // corrosion rate (mm/year)
    int Protect = 0;        // 0 none, 1 electric protection, 2 coating
    int VirtualGround = 0;  // non-zero: the upper limit is the virtual ground surface
};

/// One soil layer of a pile.
struct CSoilLayer {
    double Top = 0.0;           // level of the layer top (m)
    double Cohesion = 0.0;      // Co
    double UnitWeight = 0.0;    // kN/m3
    double CohesionGrad = 0.0;  // kz
    double Phi = 0.0;           // internal friction angle (degrees)
    double CohesionBase = 0.0;  // reference level of the cohesion (m)
    double WallFriction = 0.0;  // degrees
    int Bearing = 0;            // bearing-layer switch
    cal_codes::KhMethod KhMethod = cal_codes::KhMethod::Given;
    double NValue = 0.0;
    double Kh = 0.0;  // kN/m3
    double E0 = 0.0;  // kN/m2
};

/// Moments M1..M3 (kN*m) and curvatures phi1..phi3 (1e-4 /m) of a section.
struct CMphi {
    std::array<double, 3> M{};
    std::array<double, 3> Phi{};
};

/// Pile dimensions of one pile position.
struct CKuiSpec {
    std::array<int, 2> KuiType{};  // steel grade above / below the joint (0 SKK400, 1 SKK490)
    double Length = 0.0;           // m
    int NLModel = 0;               // 0 bilinear, 1 trilinear, 2 Chen, 3 direct input
    double EmbedLength = 0.0;      // m
    double TiltAngle = 0.0;        // degrees
    double YieldStress = 0.0;
    double Diameter = 0.0;          // mm
    std::array<double, 2> Thick{};  // mm, above / below the joint
    CMphi Mphi;                     // direct-input model
    double SectChangePos = 0.0;     // m
    int CatalogFlag = 0;
};

/// One pile position: its dimensions, corrosion zones, soil layers and tip
/// values of the driving method.
struct CKui {
    CKuiSpec Spec;
    std::vector<CKuiZone> Zones;
    std::vector<CSoilLayer> Layers;
    std::array<double, 3> Drive{};  // by driving method (see ReadDriving)
};

/// A concentrated load of a load case.
struct CConcLoad {
    double X = 0.0, V = 0.0, H = 0.0, M = 0.0;  // m, kN, kN, kN*m
    int CraneFlag = 0;                          // non-zero: a crane load
    int CraneState = 0;                         // 0 at rest, 1 working
};

struct CLoadCase {
    double Surcharge = 0.0;  // kN/m2
    int MomentFlag = 0;
    double MomentHeight = 0.0;
    int UpliftFlag = 0;
    std::vector<CConcLoad> Loads;
};

/// A change point of the RC slab self weight.
struct CFrameNode {
    double Position = 0.0;  // m
    double Weight = 0.0;    // kN/m2
};

/// A nonlinear deck segment.
struct CDeckSegment {
    double RigidI = 0.0, RigidJ = 0.0;  // rigid lengths (m)
    double Len1 = 0.0, Len2 = 0.0;      // member lengths (m)
    std::array<int, 3> Attr{};          // 0 linear, 1 nonlinear
};

/// A width of the cap beam's vertical part and its section.
struct CBeamWidth {
    double Width = 0.0;  // m
    CMphi Mphi;
};

/// Cap beam, hollow girders and curbs of a PC pier.
struct CBeamSection {
    std::array<double, 7> BeamDim{};  // a..e lengths, f, g section sizes (m)
    std::vector<double> BeamH;        // h of each row (m)
    int SectRule = 0;                 // horizontal-part section rule
    int HoroJoint = 0;                // 0 rigid, other pin
    double BeamUnitWeight = 0.0;
    int HoroSectNo = 0;                               // catalogue number of the girder
    std::array<std::array<double, 8>, 2> HoroProp{};  // A yu yl ep I wu wl wp: gross, converted
    double HoroUnitWeight = 0.0;
    double HoroE = 0.0;
    int HoroPerGirder = 0;
    /// Per span: pier span length, girder length, KS, L1, L2, P1, P2, P3.
    std::vector<std::array<double, 8>> Spans;
    double FillUnitWeight = 0.0;
    double FillConcE = 0.0;
    std::array<double, 2> CurbWidth{};  // sea side first
    std::array<int, 2> CurbShape{};
    double Pavement = 0.0;
    double CurbUnitWeight = 0.0;
    double PaveUnitWeight = 0.0;
};

/// Nonlinear deck data of a PC pier: two sets of segments with parts A and B,
/// the horizontal part, and the vertical part per width.
struct CPcDeckModel {
    std::array<std::vector<CDeckSegment>, 2> Segments;
    std::array<CMphi, 2> PartA, PartB;
    CMphi Horizontal;
    int HorizontalAttr = 0, VerticalAttr = 0;
    std::vector<CBeamWidth> Widths;
};

struct CCheckListData {
    std::filesystem::path Folder = ".";  // the program folder

    int HoroEdition = 0;  // 0, 1, 2 select HoroData.hro, .hro2, .hro3

    // Header and analysis settings
    std::string JobName;  // whole, as written
    PierKind PierType = PierKind::Pc;
    int PierShape = 0;
    int CalMethod = 0;
    int DesignMethod = 0;
    StudyDirection CalDirection = StudyDirection::Perp;
    double ConcreteFck = 0.0;
    double MpFactor = 0.0;
    double AllowDuctility = 0.0;
    int ThetaMethod = 0;
    double ConcreteE = 0.0;
    std::array<double, 3> ConvTol{};  // horizontal, vertical, rotation
    double MaterialFactor = 0.0;
    int IterLimit = 0;
    double DivPitch = 0.0;
    std::array<double, 4> KhParam{};  // initial, final, increment, check seismic coefficient
    std::array<int, 6> CaseFlag{};
    std::array<int, 6> CaseIndexPerp{};
    std::array<int, 4> CaseIndexPara{};

    // Deck geometry and plan
    double DeckLength = 0.0, DeckWidth = 0.0;
    double DeckTopLevel = 0.0, DeckBottomLevel = 0.0;
    double SlabWidth = 0.0;
    int SlabMode = 0;
    std::array<int, 2> SlabJoint{};       // sea side, land side
    std::array<double, 2> DesignDepth{};  // front, rear
    std::array<double, 2> SlopePos{};     // start, end
    int KuiCountPara = 0;                 // R, pile rows
    int KuiCountPerp = 0;                 // C, piles per row
    std::vector<double> KuiPosPara;       // P(0) = 0, P(1..R+1)
    std::vector<double> KuiPosPerp;       // Q(0) = 0, Q(1..C+1)
    int BeamDir = 0;
    int RoundMethod = 0;
    std::string ExamPosParaText;  // whole, as written
    int ExamPerpFirst = 0;        // first pile row of the examined perpendicular frame
    int ExamPerpExtra = 0;        // 1: the frame has a front and a rear row
    std::string ExamPosPerpText;
    double CathodicRate = 0.0, ServiceLife = 0.0, CathodicYears = 0.0;
    double CtoNDenom = 0.0;
    int SeisMethod = 0;

    // RC deck
    std::array<std::vector<CFrameNode>, 2> SelfWeight;  // perpendicular, parallel
    double CrossSlope = 0.0;
    double RcSlabThick = 0.0;
    double RcPavement = 0.0;

    // PC deck
    CBeamSection Beam;

    // Connecting slab: thickness, self weight, pavement thickness, pavement self weight, slope
    std::array<double, 5> ApSlab{};

    // Piles
    int KuiTipCond = 0;
    int KuiHeadPos = 0;
    int KuiSelfWeight = 0;
    int RigidZone = 0;
    std::vector<CKui> Piles;  // KuiIndex(row, column)

    // Driving
    std::array<int, 2> KuiWeightMode{};  // pushing, pulling
    int DrivingMethod = 0;
    int NakaboriCode = 0;
    int NakaboriMethod = 0;

    // Soil
    double KhCorr = 0.0;  // alpha_k
    int PassiveFormula = 0;
    int WallFrictionRule = 0;
    double LimitCorrSand = 0.0;  // alpha_p
    double LimitCorrClay = 0.0;

    // Loads
    int LoadCase = 0;
    std::array<CLoadCase, 10> Cases;

    // Nonlinear deck data
    std::vector<CDeckSegment> RcSegments;
    CMphi BlockMphi;
    CPcDeckModel PcModel;

    CKui& Pile(int row, int column);
    const CKui& Pile(int row, int column) const;

    /// Reads "TVK_WIN.CAL" of the folder.
    void ReadCalFile();
};

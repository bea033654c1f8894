// Records of the generated frame: piles with their corrosion zones, specs and
// soil layers, frame nodes and members, superstructure spans and load cases.
// Lengths in m, forces in kN, moments in kN*m, stresses in kN/m2.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/cal_codes.h"
#include "common/cal_file.h"
#include "common/frame_codes.h"

struct CFrameNode;
struct CFrameMember;

/// One corrosion zone of a pile column, shared by the column's piles: the
/// reader's corrosion row (none for zone 0, the zone above the first row,
/// unprotected and of no rate) and what the generator converts or derives.
struct CKuiZone {
    static constexpr double kLevelToResolve = 99909.0;  // level given by a mode, not a number

    const cal::CorrosionRow* Cal = nullptr;
    double Level = 0.0;        // upper limit of the zone (m)
    double Rate_m_year = 0.0;  // corrosion rate (the file gives mm/year)
    double Thick = 0.0;        // corrosion thickness (m)

    /// 0 unprotected, 1 cathodic protection, other: no corrosion.
    int Protect() const { return Cal != nullptr ? Cal->Protect : 0; }
    /// 0 a level, 1 virtual ground surface, 2 deck underside.
    int LimitMode() const { return Cal != nullptr ? Cal->LimitMode : 0; }
};

/// Dimensions and properties of one pile: the reader's block of the pile,
/// and what the generator converts or derives from it.
struct CKuiSpec {
    const cal::PileSpec* Cal = nullptr;  // the reader's block (lengths m, batter degrees, M kN*m)
    double FreeLength = 0.0;             // length of the elements above the ground (m)
    double Diameter_m = 0.0;             // outer diameter (the file gives mm)
    std::array<double, 2> Thick_m{};     // wall thickness above / below the joint (the file gives mm)
    // The code of the pile's section rows (SectionKind): PipeFromDt, or
    // Catalogue for a file's flag of 1 or more; a flag below 0 kept as it came.
    int SectionCode = 0;
    std::array<double, 2> CatArea{};     // m2, upper / lower part
    std::array<double, 2> CatInertia{};  // m4
    std::array<double, 2> CatModulus{};  // m3
    std::array<double, 2> CatLength{};   // m
    CFrameNode* SectNode = nullptr;      // section-change node
    NonlinearModel NLModel = NonlinearModel::Bilinear;
    std::array<double, 2> Yield{};       // yield stress above / below the joint (kN/m2)
    std::array<bool, 2> YieldByGrade{};  // the steel grade gives Yield (0 typed above; always below)
    std::array<double, 3> Curvatures{};  // M-phi curvatures (1/m; the file gives 1e-4 /m)
};

/// Crane loads standing on one deck node (kN).
struct CCraneShare {
    double H = 0.0;    // crane in operation: horizontal force
    double V = 0.0;    // crane in operation: weight
    double EqH = 0.0;  // working crane under earthquake: horizontal force
    double EqV = 0.0;  // working crane under earthquake: weight

    /// The weight of the working cranes, whose horizontal force stands for
    /// their seismic load.
    double Weight() const { return V + EqV; }
};

/// A node of the generated frame: X across the face line, Z elevation, Y along it (m).
struct CFrameNode {
    double X = 0.0;
    double Z = 0.0;
    double Y = 0.0;
    int Support = 3;     // number of free degrees of freedom: 0 fixed .. 3 free
    int SupportSub = 0;  // which roller when Support is 2
    int Support2 = 3;

    int FileIndex = -1;  // Stten row in the frame-model file
    int LoadPoint = 0;   // 1: made or marked for a concentrated load or a curb point

    /// Self-weight intensity of an RC slab's change point; the same storage
    /// as LoadV, which the deck builders then fill.
    double Weight() const { return loadV_; }
    void SetWeight(double w) { loadV_ = w; }

    // Loads of the examined load case on the node.
    double& LoadH() { return loadH_; }  // kN
    double& LoadV() { return loadV_; }  // kN, same storage as Weight
    double& LoadM() { return loadM_; }  // kN*m
    /// The crane loads' part of these loads, kept apart from the other
    /// loads that share the node (kN): H of the crane in operation, H and V
    /// of a working crane under earthquake.
    CCraneShare& Crane() { return crane_; }
    const CCraneShare& Crane() const { return crane_; }
    double& ConnectorWeight() { return connectorWeight_; }  // kN, cap-beam strip over a pile line
    double LoadH() const { return loadH_; }
    double LoadV() const { return loadV_; }
    double LoadM() const { return loadM_; }
    double ConnectorWeight() const { return connectorWeight_; }

private:
    double loadH_ = 0.0;
    double loadV_ = 0.0;
    double loadM_ = 0.0;
    CCraneShare crane_;
    double connectorWeight_ = 0.0;
};

/// An element of the generated frame.
struct CFrameMember {
    double RigidI = 0.0;
    double RigidJ = 0.0;
    CFrameNode* NodeI = nullptr;
    CFrameNode* NodeJ = nullptr;
    double Length = 0.0;
    int NodeIndexI = -1;
    int NodeIndexJ = -1;
    int MemberIndex = -1;
    int SectionRow = 0;
    int SoilRow = 0;
    int ZoneIdx = 0;    // corrosion zone of a pile element
    int SectIdx = 0;    // section part: 0 upper, 1 lower
    int LayerIdx = 0;   // soil layer
    int SectBreak = 0;  // 1: the element ends at the section change
    double Tilt = 0.0;  // batter angle (degrees)
    int TypeCode = 0;   // 0 linear, 1 nonlinear
    int EndCodeI = 0;   // 1 pinned, 0 rigid
    int EndCodeJ = 0;
    MemberKind MemberCode = MemberKind::PileElement;
    /// Distributed loads of the examined load case, tables t = 1..7 at t - 1
    /// (1-2, 3-4, 5-6 start/end pairs in kN/m, 3-4 the vertical load; 7 a single value).
    std::array<double, 7> LoadTables{};

    /// Length = |NodeJ - NodeI|, unrounded.
    void CalcLength();

    double& Table(int t) { return LoadTables.at(t - 1); }
    double Table(int t) const { return LoadTables.at(t - 1); }
};

/// One pile of the plan grid (also used as a chain of deck members).
struct CKui {
    int ZoneCount = 0;     // zone 0 included
    int SectionCount = 1;  // 2 with a section change
    int LayerCount = 0;    // layer 0 included
    std::array<double, 3> DriveValue{};
    std::vector<CFrameNode*> KuiNodes;      // tip first, head last
    std::vector<CFrameMember*> KuiMembers;  // element i joins nodes i and i + 1
    int NodeCount = 0;
    int MemberCount = 0;
    ChainTip TipCode = ChainTip::Deck;
    CFrameNode* HeadNode = nullptr;  // shared by piles whose heads coincide
    std::vector<CKuiZone*> Zones;    // zone 0 and the corrosion zones
    CKuiSpec* Spec = nullptr;
    std::vector<cal::SoilLayer*> Layers;  // layer 0 and the soil layers as the reader gives them
    double DeckEmbedLength = 0.0;         // axis from the head node down to the deck underside (m); < 0: head below it

    /// Thick of every zone for the service life `life` (years), of which
    /// `protectedYears` under cathodic protection of efficiency `efficiency`.
    void CorrosionThick(double life, double protectedYears, double efficiency);
    /// Sum of the element lengths above the ground (layer 0); lengths become unrounded.
    void FreeLength();
};

/// One span of the superstructure's nonlinear model: the reader's segment
/// (rigid lengths, member lengths at the i and j ends, attributes; m) and
/// what the generator derives from it.
struct CDeckSpan : cal::DeckSegment {
    double EndI = 0.0;  // RigidI + Len1
    double EndJ = 0.0;  // RigidJ + Len2
    double SpanLength = 0.0;
};

/// One row of the deck weight table of the report summary.
struct CDeckWeightRow {
    std::array<double, 3> Start{};  // X, Y, Z of the member's start node (m)
    std::array<double, 3> End{};    // X, Y, Z of its end node (m)
    double LoadI = 0.0;             // intensity at the start (table 3)
    double LoadJ = 0.0;             // intensity at the end (table 4)
    double Length = 0.0;            // m
    double Weight = 0.0;            // kN
    int SectionRow = 0;             // frame along a cap beam only
};

/// The load cases LoadCase 0..9 by number, and the kinds of load they mark:
/// the perpendicular direction's cases from 0, the parallel one's from 6
/// (ordinary, seismic, crane, crane seismic); traction and berthing.
namespace load_cases {
constexpr int kSeismicPerp = 1, kCranePerp = 2, kCraneSeismicPerp = 3;
constexpr int kTraction = 4, kBerthing = 5;
constexpr int kSeismicPara = 7, kCranePara = 8, kCraneSeismicPara = 9;
}  // namespace load_cases

/// One concentrated load of a load case: the reader's load (position m,
/// V and H kN, M kN*m, crane flag and state) and the kind the generator
/// gives it.
struct CGaibuLoad : cal::ConcLoad {
    int LoadKind = 0;  // 0, or the crane, traction or berthing case of load_cases
};

/// One load case.
struct CGaibuCase {
    std::vector<CGaibuLoad> Loads;       // LoadCount = Loads.size()
    const cal::LoadCase* Cal = nullptr;  // the reader's case: surcharge, deck moment, uplift
    double SumV = 0.0;
    double SumKhV = 0.0;

    int LoadCount() const { return static_cast<int>(Loads.size()); }
};

/// The ten load cases, numbered as LoadCase 0..9.
struct CGaibuData {
    static constexpr int kCaseCount = 10;
    std::array<CGaibuCase, kCaseCount> Cases;
    std::array<double, 2> Trailing{};
    std::array<double, 2> CraneEqV{};  // vertical crane loads of the crane + earthquake case, per direction (kN)

    /// Load case c, or nullptr when c is none of the ten (-1: not examined).
    const CGaibuCase* Find(int c) const { return c >= 0 && c < kCaseCount ? &Cases[c] : nullptr; }
};

// The model of Mirelka's job: the calculation file as read, the records of
// the examined frame that the steps of the job (generate.h) fill in, and the
// helpers every step shares.
#pragma once

#include "common/cal_codes.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/cal_file.h"
#include "common/exchange_files.h"
#include "common/frame_codes.h"
#include "generator/beam_section.h"
#include "generator/records.h"
#include "generator/section.h"
#include "platform/files.h"

/// Owns records of one type for the whole run; hands out non-owning pointers.
template <class T>
class RecordArena {
public:
    T* Make()
    {
        items_.push_back(std::make_unique<T>());
        return items_.back().get();
    }
    void Clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<std::unique_ptr<T>> items_;
};

class CPierModel {
public:
    static constexpr int kMphiTableCount = 15;  // tables 0..4 and 5 + cap-beam item

    CPierModel();

    /// Renames the outputs written so far into place (the job's last step).
    void CommitOutputs();
    void FreeModel();


    // Deck builders and their shared routines.

    // The five model checks of CHK_DATA, each 0 (clear) or 1 (raised).

    /// Rounding by the project's rule.
    double RoundJis(double x, int decimals) const;

    int KuiIndex(int row, int column) const;
    /// Pile of row r, column c; throws when outside the pile grid.
    CKui& Pile(int row, int column) const;
    /// Piles of the frame of the study direction: direction 0 every pile of the
    /// examined rows, direction 1 every pile of the examined columns.
    std::vector<CKui*> FramePiles() const;
    /// "法線平行方向 r 列目・法線直角方向 c 列目の杭": a pile of the grid in the
    /// numbers the input screens give it (rows and columns from 1).
    std::string PileWords(const CKui& kui) const;

    CFrameNode* NewNode() { return nodeArena_.Make(); }
    CFrameMember* NewMember() { return memberArena_.Make(); }

    /// Folder of the input and output files (the program folder at run time).
    std::filesystem::path Folder;
    /// "CHK_DATA", the frame model, "shgn.csv" and "hoko.qqq" as temporary
    /// files until the job ends: a failure leaves the last run's files whole.
    OutputSet Outputs;

    /// The calculation file as its reader gives it, in the file's units. The
    /// model reads a file value here wherever it uses it unchanged; the
    /// members below hold what the model converts, derives or changes.
    CalFile Cal;

    // Control values
    CalculationMethod CalMethod = CalculationMethod::Frame;  // Cal.CalMethod as its enum
    int MaxSteps = 0;                                        // load steps of the kh range
    double ConcreteE_kN_m2 = 0.0;  // the deck concrete's Young's modulus (Cal.ConcreteE is kN/mm2)
    std::array<int, 6> CaseIndexPerp{};
    std::array<int, 6> CaseIndexPara{};

    // Plan grid (Cal.DeckLength runs along the face line, Y; Cal.DeckWidth
    // across it, X; Cal.KuiCountPara rows of Cal.KuiCountPerp piles)
    std::vector<double> KuiPosPara;  // 0, row Y coordinates, far edge
    std::vector<double> KuiPosPerp;  // 0, column X coordinates, far edge
    std::vector<CKui*> Piles;        // at KuiIndex(r, c)

    // Examined position
    double TribWidthPerp = 0.0;
    double TribWidthPara = 0.0;
    std::vector<CFrameNode*> HeadListPerp;
    std::vector<CFrameNode*> HeadListPara;

    // The design kh: as given (Cal.SeisMethod 0), or the region's kh times
    // the ground and importance factors, rounded by the project's rule.
    double DesignKh = 0.0;

    // Superstructure
    std::unique_ptr<CBeamSection> Beam;                  // pier type 0
    std::array<std::vector<CFrameNode*>, 2> JijyuNodes;  // self-weight change points per direction
    std::array<int, 2> JijyuCount{};                     // change points as read; the RC deck then counts its members
    CFrameMember* SlabMember = nullptr;
    CFrameNode* SlabEndNode = nullptr;

    // External forces
    double TractionPull = 0.0;  // kN, -|Cal.Traction|: the towing load as the frame applies it
    double WavePressure = 0.0;  // kN/m2: sea unit weight x 2 x wave height, rounded
    // The crane horizontal loads of the frame's deck nodes per direction
    // (kN), summed as the deck is built; the file's crane lines are not used.
    std::array<double, 2> CraneH{}, CraneEqH{};
    std::vector<const CFrameNode*> CraneNodes;  // deck nodes whose H is summed in CraneH or CraneEqH
    std::unique_ptr<CGaibuData> Gaibu;

    // Superstructure nonlinear model
    std::array<std::vector<CDeckSpan*>, 2> DeckSpans;
    // The M–φ tables: moments (kN*m) and curvatures (1/m; the file's are
    // 1e-4 /m); table 5 + i is that of the cap beam's width i. -1.0: point not given.
    std::vector<std::array<double, 3>> MphiMoment;
    std::vector<std::array<double, 3>> MphiCurv;

    // Deck of the examined frame
    std::vector<CFrameMember*> DeckMembers;  // in order along the frame
    int BeamDeckCount = 0;                   // deck members of a PC deck
    std::vector<CFrameNode*> BeamDeckNodes;  // member 0's NodeI, then each member's NodeJ
    std::vector<CKui*> ConnectorChains;      // one connector member each (frame across the cap beams)
    int DeckSectionCount = 0;                // deck rows at the start of Sections
    std::vector<CDeckWeightRow> DeckWeightRows;
    double DeckWeightSum = 0.0;                  // kN
    double DeckInertia = 0.0;                    // kh * weight (kN)
    double DeckWeight = 0.0;                     // W of the frame (kN)
    double SlabLoad = 0.0;                       // connecting slab (kN)
    double SurchargeLine = 0.0;                  // surcharge per metre of deck and slab member (kN/m)
    std::array<CFrameNode*, 2> PaveEdgeNodes{};  // paved strip ends of a frame along a cap beam

    // Output lists
    std::vector<CSectionData*> Sections;
    std::vector<cal::SoilLayer*> SoilRows;
    std::vector<CFrameNode*> Nodes;
    std::vector<CFrameMember*> Members;
    std::vector<CKui*> DeckChains;

    // Record owners (released once, by FreeModel)
    RecordArena<CKui> kuiArena_;
    RecordArena<CKuiZone> zoneArena_;
    RecordArena<CKuiSpec> specArena_;
    RecordArena<cal::SoilLayer> layerArena_;
    RecordArena<CFrameNode> nodeArena_;
    RecordArena<CFrameMember> memberArena_;
    RecordArena<CDeckSpan> spanArena_;
    RecordArena<CSectionData> sectionArena_;
};

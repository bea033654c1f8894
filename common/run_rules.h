// The rules that refuse a project before a run, each kept once: Halvane's
// input and run checks apply them to the project (values as the calculation
// file carries them) and speak the screens' words; the child programs'
// readers apply them to the files written from it and name the file, the
// line and the screen's field (ScreenField), so that a file made by hand or
// damaged is refused where the screens would have refused its project.
#pragma once

#include "common/cal_codes.h"
#include "common/pile_axis.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace run_rules {

/// A field as the screens show it: the screen and the field's caption.
struct ScreenField {
    const char* screen;
    const char* caption;  // with its brackets, as the screen's words quote it
};

/// "杭寸法画面の「傾斜角」".
std::string Words(const ScreenField& field);

/// "法線平行方向 i 列目・法線直角方向 j 列目の杭": pile (i, j) as the
/// screens' selectors name it.
std::string PileWords(int i, int j);

// Basic-conditions screen.
inline constexpr ScreenField kDeckLength{"基本条件画面", "「上部工の延長」"};
inline constexpr ScreenField kDeckWidth{"基本条件画面", "「上部工の幅」"};
inline constexpr ScreenField kDeckTopLevel{"基本条件画面", "「上部工天端高」"};
inline constexpr ScreenField kDeckBottomLevel{"基本条件画面", "「上部工下端高」"};
inline constexpr ScreenField kPileRowCount{"基本条件画面", "「杭の本数」"};
inline constexpr ScreenField kDesignDepth[2]{{"基本条件画面", "「設計水深 前面」"},
                                             {"基本条件画面", "「設計水深 背面」"}};
inline constexpr ScreenField kCorrosionUpper{"基本条件画面（腐食）", "「範囲上限 (m)」"};
inline constexpr ScreenField kExaminedFrame{"基本条件画面", "「検討位置」"};
/// The four boxes of KhParam(0..3): the pushover's first and last kh, its
/// step, and the kh the capacity is checked at.
inline constexpr ScreenField kSeismicSettings[4]{{"基本条件画面", "「初期設計震度」"},
                                                 {"基本条件画面", "「最終設計震度」"},
                                                 {"基本条件画面", "「設計震度の増分値」"},
                                                 {"基本条件画面", "「照査用設計震度」"}};
inline constexpr const ScreenField& kKhIncrement = kSeismicSettings[2];
inline constexpr ScreenField kAllowDuctility{"基本条件画面", "「許容塑性率」"};
inline constexpr ScreenField kConvergence{"基本条件画面", "「収束計算条件」"};
inline constexpr ScreenField kMpFactor{"基本条件画面", "「全塑性モーメントの補正係数」"};
// Pile dimensions screen.
inline constexpr ScreenField kPileLength{"杭寸法画面", "「杭全長」"};
inline constexpr ScreenField kPileDiameter{"杭寸法画面", "「杭径」"};
inline constexpr ScreenField kPileThick[2]{{"杭寸法画面", "「肉厚」"}, {"杭寸法画面", "「接合より下の肉厚」"}};
inline constexpr ScreenField kPileBatter{"杭寸法画面", "「傾斜角」"};
// Superstructure screen.
inline constexpr ScreenField kPavement{"上部工画面", "「舗装厚」"};
// Soil screen.
inline constexpr ScreenField kLayerTop{"土質条件画面", "「層上限の標高」"};
inline constexpr ScreenField kLayerGround{"土質条件画面", "「N値(回)」「粘着力Co」"};
inline constexpr ScreenField kLayerUnitWeight{"土質条件画面", "「単位体積重量(kN/m3)」"};
inline constexpr ScreenField kLayerKh{"土質条件画面", "「地盤反力係数 Kh」"};
inline constexpr ScreenField kLayerE0{"土質条件画面", "「変形係数 E0」"};
inline constexpr const char* kDrivingScreen = "杭打設画面";

/// A box the run needs: its value is not 0 (a box left empty reads 0).
constexpr bool Given(double value) { return value != 0.0; }

/// A pile size the run needs (length, diameter, wall): above 0.
constexpr bool SizeGiven(double value) { return value > 0.0; }

/// The deck's bottom lies below its top.
constexpr bool DeckLevelsInOrder(double top, double bottom) { return bottom < top; }

/// A level of the ground or of a corrosion range lies no higher than the
/// deck bottom (a level is asked, not a depth).
constexpr bool LevelBelowDeck(double level, double deckBottom) { return !(level > deckBottom); }

/// A design depth: 0 is the box left empty, any other lies below the deck.
constexpr bool DesignDepthBelowDeck(double depth, double deckBottom)
{
    return depth == 0.0 || LevelBelowDeck(depth, deckBottom);
}

/// The first corrosion range of a pile column given by value (limit mode 0)
/// has its upper limit below the deck; the other modes take a level of
/// their own.
constexpr bool CorrosionUpperBelowDeck(int limitMode, double upper, double deckBottom)
{
    return limitMode != FileCode(cal_codes::CorrosionTop::Given) || LevelBelowDeck(upper, deckBottom);
}

/// The steepest pile batter (degrees either way) the batter correction of Kh
/// covers: its table ends at -30 and +30 degrees.
inline constexpr double kSteepestBatterDeg = 30.0;

/// A batter (degrees, as the file carries it) the batter correction covers.
bool BatterWithinTable(double tiltDeg);

/// A frame along the face line is studied for a single pile column: rows
/// standing together (a group flag of 1 on the examined frame, or "1,2" in
/// its row list) are studied across it only.
bool FrameStudiable(StudyDirection direction, const std::string& paraRows, int groupFlag);

/// An RC deck keeps a slab under its pavement (slab thickness as the file
/// carries it, m).
constexpr bool SlabLeft(double slabThick) { return slabThick > 0.0; }

/// What a soil layer lacks for its Kh method; None when it has it all.
enum class LayerFault {
    None,
    NoGround,      // neither an N value nor a cohesion: no ground to the analysis
    NoUnitWeight,  // no unit weight
    NoKh,          // method 1 (given) without a Kh
    NoE0,          // method 5 (E0) without an E0
};

/// A soil layer's values as the calculation file carries them.
struct LayerValues {
    double NValue = 0.0, Cohesion = 0.0, UnitWeight = 0.0;
    cal_codes::KhMethod Method = cal_codes::KhMethod::Given;
    double Kh = 0.0, E0 = 0.0;
};

LayerFault CheckLayer(const LayerValues& layer);

/// The field a layer fault names.
ScreenField LayerFaultField(LayerFault fault);

/// The tip values the driving screen shows for the driving method (and,
/// for inner excavation, its work method): each caption with the index of
/// its line in the pile's driving block (3 lines driven, 5 inner
/// excavation, 2 embedded); none where the tip takes no typed value.
std::vector<std::pair<const char*, int>> TipFields(int drivingMethod, int nakaboriMethod);

/// A pile has a tip value when any of its tip fields is not 0 (a pile added
/// by raising a pile-row count starts with all of them 0).
bool TipGiven(const std::vector<double>& drivingLines, int drivingMethod, int nakaboriMethod);

/// A pile stands in the ground when the top of one of its soil layers lies
/// above its tip (levels, m): the pushover needs a pile of the examined
/// frame in the ground.
bool PileInGround(const std::vector<double>& layerTops, double tip);
inline constexpr const char* kFrameOutOfGroundWords =
    "検討位置の杭がどれも地盤の中にありません（土層がないか、どの層の上限も杭先端より下です）";

/// The piles of the examined frame as (parallel row i, perpendicular row j),
/// 1-based: across the face line (Perp) the pile rows firstRow ..
/// firstRow + groupFlag with every j, along it the pile columns with every i.
std::vector<std::pair<int, int>> FramePiles(StudyDirection direction, int firstRow, int groupFlag, int countPara,
                                            int countPerp);

// ----- Codes, the examined case, the deck's pile rows and its cap beams' M-φ.

inline constexpr ScreenField kLayerKhMethod{"土質条件画面", "「Kh値の計算方法」"};
inline constexpr ScreenField kExaminedCase{"他外力画面", "「検討ケース」"};
inline constexpr ScreenField kBeamWidthList{"上部工画面", "「受梁(鉛直部)の断面性能」の「幅 (m)」"};

/// A soil layer's Kh method is one of the screen's methods (1..6 as the
/// files number them).
constexpr bool KhMethodKnown(int code)
{
    return code >= cal_codes::FileCode(cal_codes::KhMethod::Given) &&
           code <= cal_codes::FileCode(cal_codes::KhMethod::ClayQuN);
}

/// The seismic cases the external-force screen offers, numbered within the
/// study direction (the parallel direction's codes less 6): 地震時 (1) and
/// クレーン設置時＋地震時 (3).
inline constexpr int kOfferedCases[] = {1, 3};

/// The case examined (numbered within its direction) is one the screen
/// offers and the conditions examine: its case flag is exactly 1. With
/// another flag the frame would load a case no summary carries.
constexpr bool CaseOffered(int caseInDirection, int flag)
{
    return (caseInDirection == kOfferedCases[0] || caseInDirection == kOfferedCases[1]) && flag == 1;
}

/// A PC deck stands on at least this many pile rows in each direction.
inline constexpr int kLeastPcPileRows = 2;
inline constexpr const char* kPcPileRowsWords = "ＰＣ横桟橋では杭列は２本以上必要です";

/// The pile rows of one direction carry the deck: a PC deck needs two.
constexpr bool PileRowsCarryDeck(PierKind kind, int count) { return kind != PierKind::Pc || count >= kLeastPcPileRows; }

/// The one reading of the cap beams' direction (受梁の設置位置): 0 across
/// the face line (法線直角方向), 1 along it. A code outside them, which every
/// door refuses, reads as along it wherever a project still holds it.
constexpr bool CapBeamsAcrossFace(int beamDir) { return beamDir == 0; }

/// The frame of a PC deck crosses the cap beams (they stand across the
/// frame, one vertical part over each pile line): cap beams across the face
/// line (beamDir 0) with a frame along it, or the other way round.
constexpr bool FrameCrossesBeams(int beamDir, StudyDirection direction)
{
    return CapBeamsAcrossFace(beamDir) != (direction == StudyDirection::Perp);
}

/// Across the cap beams a nonlinear vertical part takes its M-φ points from
/// the deck screen's width list, by the cap beam's width exactly (widths as
/// the file carries them, to the millimetre): a width the list lacks leaves
/// the part without points. Gives the first cap beam (0-based) whose width
/// the list lacks; -1 when each has its item or the points are not used.
int BeamWithoutMphi(PierKind kind, int beamDir, StudyDirection direction, int verticalAttr,
                    const std::vector<double>& beamWidths, const std::vector<double>& listedWidths);

// ---- Rules on the pile axis (pile_geometry): the head, the underside, the
// rigid zone, the corrosion ranges and the cap beam as the frame model
// places them. Lengths in m unless named otherwise.

inline constexpr ScreenField kEmbedLength{"杭寸法画面", "「埋込み長」"};
inline constexpr ScreenField kCorrosionRate{"基本条件画面（腐食）", "「腐食速度(mm/年)」"};
inline constexpr ScreenField kCapBeamParts{"上部工画面", "「受梁－桁長諸元」"};

/// The least pile a run leaves below the head, below a rigid zone and above
/// the ground (m): the frame model keeps lengths to the millimetre, so a
/// shorter flexible part may round to none.
inline constexpr double kLeastFlexible_m = 0.01;
/// Lengths are typed to the millimetre: a difference far below it is rounding.
inline constexpr double kLengthNoise_m = 1e-6;

/// A length typed from the deck's underside reaches kLeastFlexible_m below
/// the head node (an underside above a PC head shortens the frame's pile).
bool LengthReachesBelowHead(const pile_geometry::Axis& axis, double length);

enum class RigidZoneFault {
    None,
    ReachesTip,     // the embedded length leaves less than kLeastFlexible_m to the tip
    ReachesGround,  // or ends less than kLeastFlexible_m above the top of soil layer 1
};

/// With the rigid zone, the embedded length `embed` from the head is rigid;
/// `groundTop` is the top of the pile's soil layer 1 (none without soil).
RigidZoneFault CheckRigidZone(const pile_geometry::Axis& axis, double length, double embed,
                              std::optional<double> groundTop);

/// The upper level of a corrosion range by its limit mode: the level typed
/// (0), the ground (1: the top of soil layer 1 of the column's first divided
/// pile, or its tip without soil), the deck's underside at the pile (2).
double CorrosionUpperLevel(int limitMode, double typed, double ground, double soffit);

/// A range's corrosion allowance over the service life (m): the rate (mm a
/// year) the whole life unprotected (protect 0), reduced by the cathodic
/// protection's efficiency over its years (1), none otherwise.
double CorrosionAllowance(double rate_mm_year, int protect, double lifeYears, double protectedYears, double efficiency);

/// A pile's section for the corrosion rule: the joint's position from the
/// head (m, 0 without one), the walls above and below it, the diameter (mm).
struct PileSection {
    double sectChangePos = 0.0;
    std::array<double, 2> thick_mm{};
    double diameter_mm = 0.0;
};

/// A corrosion range of a pile column: its upper level and allowance.
struct CorrosionRange {
    double upper = 0.0;
    double allowance = 0.0;
};

/// A range that eats a part of the pile: range (0-based), part (0 above the
/// joint or the whole pile, 1 below it) and whether it eats the wall or
/// reaches half the diameter.
struct CorrosionFault {
    int range = 0;
    int part = 0;
    bool throughWall = false;
};

/// Every range that reaches a part of the pile leaves steel of it: its
/// allowance below the part's wall and below half the diameter. A range runs
/// from its upper level down to the next range's (the last to the tip),
/// clipped to the pile between head and tip.
std::optional<CorrosionFault> CheckCorrosion(const pile_geometry::Axis& axis, const PileSection& section,
                                             const std::vector<CorrosionRange>& ranges);

/// The frame runs along the cap beams (a PC pier whose beams lie across the
/// face line studied across it, or along it studied along it).
bool FrameAlongCapBeam(PierKind kind, int beamDir, StudyDirection direction);

/// The cap beam under `lines` pile lines: the general stretches (a haunch c
/// on each side of a general part d) and the inner pile-head parts e the
/// frame model lays between the end parts b (at least one stretch).
struct CapBeamParts {
    int stretches = 1, innerParts = 0;
};
CapBeamParts CapBeamPartsOf(int lines);

/// The cap beam's length 2b + n(2c + d) + m e from its dimensions a to g.
double CapBeamLength(const std::array<double, 7>& beamDim, int lines);

/// The beam runs from one deck edge to the other: its length is the deck's
/// along the frame, to half a millimetre.
bool CapBeamSpansDeck(double beamLength, double deckLength);

}  // namespace run_rules

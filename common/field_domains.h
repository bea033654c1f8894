// What each field of a project may hold, as the calculation file carries it:
// its range, sign and written precision, one row per field. Halvane's run
// check and Open, and the calculation-file reader of the child programs,
// apply the same row, and refuse in the screen's words.
#pragma once

#include "common/field_domain_rows.h"
#include "common/run_rules.h"

#include <optional>
#include <string>
#include <vector>

namespace field_domains {

/// The row of a writer's field name (an indexed name, "KuiTable(2)(3).Length",
/// or a row's own name). A name without a row is an error: throws
/// std::logic_error naming it.
const Domain& DomainOf(const std::string& name);

/// The row of `name`, or none: for a name that may be no field at all
/// (a box no user reaches).
const Domain* FindDomain(const std::string& name);

/// "0.50 を超え 99.99 以下、小数 2 桁まで": what the field takes.
std::string Allowed(const Domain& domain);

/// `value` in whole steps of the field's last written decimal, as the writer
/// rounds it (half away from zero on its 15-digit decimal form); none when
/// the value is not finite or has more decimals than the field carries
/// (900.0005 in a field of three), which no writer writes.
std::optional<long long> WrittenSteps(const Domain& domain, double value);

/// `value` as the file carries it: rounded to the field's decimals.
double Rounded(const Domain& domain, double value);

/// Whether `value` carries no more decimals than the field.
bool Precise(const Domain& domain, double value);

/// Whether `value` lies in the domain, at its written precision: compared in
/// whole steps of the last written decimal, never on sums of doubles.
bool Holds(const Domain& domain, double value);

/// "基本条件画面の「許容塑性率」 -1.3 は扱えません（0.50 を超え …）": the
/// refusal of `value`, `item` (a pile, a layer or nothing) before the field.
std::string Refusal(const Domain& domain, double value, const std::string& item = "");

/// One line of the table for the list of every field: its name, screen and
/// field, what it takes and why.
std::string Described(const Domain& domain);

/// The smallest step of the field (one unit of its last written decimal).
double Step(const Domain& domain);

/// A pile's wall leaves a bore: thinner than half its diameter (mm).
constexpr bool WallLeavesBore(double thick_mm, double diameter_mm) { return thick_mm < diameter_mm / 2.0; }

inline constexpr run_rules::ScreenField kPileThickWall{"杭寸法画面", "「肉厚」"};

// ---- Relations that keep an operand of the analysis inside its domain.

/// The pushover runs ceil((final - initial) / increment) + 1 steps of kh:
/// at least one when the final kh is no lower than the initial.
constexpr bool KhFinalReachable(double initial, double final) { return final >= initial; }

/// The root's argument of Coulomb's passive coefficient of a pile battered
/// psi with wall friction delta in a soil of friction angle phi (degrees):
///   Kp = cos²(φ + ψ) / (cos²ψ cos(ψ + δ) (1 - √r)²),
///   r = sin φ sin(φ - δ) / (cos(ψ + δ) cos ψ)
double PassiveRootRatio(double phi, double delta, double psi);

/// Kp has a value: cos ψ and cos(ψ + δ) above 0 and 0 ≤ r < 1.
bool PassiveHasValue(double phi, double delta, double psi);

/// Why a layer's passive coefficient has no value on a pile battered ±tilt
/// (the wall friction taken by its rule, WallFrictionUsed); empty when it has one.
std::string NoPassiveCoefficient(double phi, double typedDelta, int wallFrictionRule, double tiltDeg);

/// Why the final kh is below the initial one.
std::string KhFinalBelowInitial(double initial, double final);

inline constexpr run_rules::ScreenField kFrictionAngle{"土質条件画面", "「内部摩擦角φ」"};
inline constexpr run_rules::ScreenField kWallFriction{"土質条件画面", "「壁面摩擦角δ」"};
inline constexpr const run_rules::ScreenField& kKhFinal = run_rules::kSeismicSettings[1];

// ---- Relations between fields, each stated once: Open and the run check
// (main/model/domaincheck.h) and the calculation-file reader
// (common/cal_file_rules.h) apply the same function.

inline constexpr run_rules::ScreenField kGirderCount{"上部工画面", "「桁本数」"};

/// A pile of the examined frame: how the screens name it, its soil layers'
/// tops and its tip (levels, m).
struct FramePileGround {
    std::string name;
    std::vector<double> layerTops;
    double tip = 0.0;
};

/// The pushover needs a pile of the examined frame in the ground
/// (run_rules::PileInGround): "" when one stands in it or the frame has no
/// pile; otherwise why not, naming each pile on a line of its own, and what
/// to do: "検討位置の杭がどれも地盤の中にありません（…）。\n  <pile>…\nこれらの杭の…".
std::string FrameOutOfGround(const std::vector<FramePileGround>& piles);

/// The girders of a unit across the deck: the deck's breadth across them
/// (m), both curbs' widths (m), a girder's bottom width d0 and its top
/// flange's overhang d1 (m), and their count n.
struct GirderUnit {
    double breadth = 0.0, curbs = 0.0, bottom = 0.0, overhang = 0.0;
    int count = 0;
};

/// The joint between two neighbouring girders' bottoms (m), the deck less
/// the curbs, the two outer overhangs and the n bottoms, over n - 1 joints:
///   joint = (B - (curbs + 2 d1) - n d0) / (n - 1)
/// 0 for fewer than two girders (the count's own domain refuses those).
double GirderJoint(const GirderUnit& unit);

/// The girders fit the deck: the joint between two neighbours keeps their
/// flanges (d0 + 2 d1 wide) from overlapping, the flange gap joint - 2 d1
/// not negative (touching flanges fit), to the rounding of the millimetres
/// the file keeps:
///   joint >= 2 d1, that is n (d0 + 2 d1) <= B - curbs
bool GirdersFitDeck(const GirderUnit& unit);

/// The most girders of `unit` that fit its deck (GirdersFitDeck), up to the
/// count's own domain; 1 when not even two do.
int MostGirdersFitting(GirderUnit unit);

/// "30 本ではホロー桁（下幅 … m）が … に収まりません（フランジの間 -0.272 m、…）".
std::string GirderFitWhy(const GirderUnit& unit);

/// A frame the pier can examine: its first pile row (1-based), its group
/// flag (1: more rows stand with it) and every row in it.
struct ExamFrame {
    int firstRow = 0, groupFlag = 0;
    std::vector<int> rows;
};

/// The frames of one study direction, from the positions of the pile rows
/// across it (`positions[r]`, rows r = 1..count). Along the face line
/// (`everyRowAtOnePlace`) every row standing at one position joins one
/// frame, in the order of its lowest row; across it only two consecutive
/// rows at one position pair, any other row stands alone.
std::vector<ExamFrame> ExamFrames(const std::vector<double>& positions, int count, bool everyRowAtOnePlace);

/// The caption of a frame as the screen's list shows it and the file
/// carries it: the prefix of its direction, its rows joined by ","
/// right-aligned in 20 characters (no padding when longer), and "  列目".
std::string FrameCaption(bool everyRowAtOnePlace, const std::vector<int>& rows);

/// The examined frame as the file gives it (chosen index, first row 0-based,
/// group flag, count of frames, caption) is one of the pier's `frames` over
/// `rowCount` pile rows (its group flag only on rows standing together; one
/// row of them may stand alone), and its caption names that frame's first row and no
/// row past the pier (a caption made by hand may list more rows, "1,2,3",
/// or a range, "19～20"); "" when it is, otherwise what is wrong in the
/// screen's words (after "「検討位置」"). `captionWrong` tells the caption
/// alone is wrong.
struct ExamFrameGiven {
    int chosen = 0, firstRow0 = 0, groupFlag = 0, count = 0;
    std::string caption;
};
std::string ExamFrameFault(const ExamFrameGiven& given, const std::vector<ExamFrame>& frames, int rowCount,
                           bool everyRowAtOnePlace, bool& captionWrong);

}  // namespace field_domains

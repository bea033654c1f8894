// What settles the capacity check of a push direction and what ended its
// analysis, in the words the results window and the report both print.
// The limit steps come from the step table's pile states, so that files
// written before the engine recorded its end reason read the same way.
//
// A direction in which no pile reaches its elastic limit (bending state 2
// or 3) nor its axial capacity up to the last accepted step has no Py: the
// load of the last step is a lower bound of it, and so is the capacity from
// that bound (with r = 0). The check then passes when that capacity covers
// the demand. Where the engine ended the direction because the frame did
// not carry the next step's load (the displacement limit, a step that did
// not converge, a singular frame), that load bounds Py from above: the check
// fails when the capacity from it falls short of the demand too. Otherwise
// it cannot be made in the analysed range.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Mean pile-head displacement beyond which the engine ends a direction [m]:
/// far past any ultimate state of a pier, it stops a frame that no longer
/// carries the load.
inline constexpr double kDisplacementStop = 3.0;

/// A pile's bending state in a step ("M" and a digit per pile in the step
/// tables): the furthest state of its members along their moment-curvature
/// curves.
enum class PileBending : int {
    Elastic = 0,
    Yielded = 1,          // past the first break of the curve
    Plastic = 2,          // a plastic hinge: the pier's elastic limit
    PlasticInGround = 3,  // a plastic hinge below the ground: the ultimate state
};

/// The digit the step tables write.
constexpr int Code(PileBending state) { return static_cast<int>(state); }

/// Why the engine stopped pushing a direction (the value after the check
/// values in the headers of "h_sig<d>.csv" and "KEKKA<d>.DAT"); 0 in files
/// written without it.
enum class DirectionEnd : int {
    Unknown = 0,
    NoConvergence = 1,      // the next step did not converge within the iteration limit
    StepLimit = 2,          // every load step up to the final design seismic coefficient was accepted
    DisplacementLimit = 3,  // the next step moved the pile heads beyond kDisplacementStop
    Singular = 4,           // the frame became a mechanism (a zero pivot) at the next step
    Cancelled = 5,          // the run was cancelled
};
constexpr int kLastDirectionEnd = 5;

/// The end code read from a file: a value outside the known ones is Unknown.
DirectionEnd DirectionEndOf(int code);

/// The steps (0-based) at which the piles' states first reach a limit; -1
/// for a limit never reached.
struct PushoverLimits {
    int ElasticLimit = -1;  // a pile in bending state 2 or 3
    int AxialLimit = -1;    // a pile at its push-in or pull-out capacity
    int Ultimate = -1;      // a pile plastic below ground (state 3)
    int LastStep = -1;      // the last accepted step
};

/// The largest state digit of a state string ("M0120" -> 2); the leading
/// letter and anything that is no digit are skipped, 0 when there is none.
int LargestStateDigit(std::string_view states);

/// The limit steps from the largest bending and axial digit of every step
/// (step 0 first).
PushoverLimits Find_PushoverLimits(std::span<const int> largestBend, std::span<const int> largestAxial);

/// The change of slope along a load-displacement curve, as the results
/// window shows it under "勾配変化", and the step where it is smallest: the
/// window checks there where that comes before the elastic limit.
constexpr double kNoSlopeRatio = 100.0;  // above every ratio that counts
struct SmallestSlope {
    int Step = -1;  // 0-based; -1 where no step counts
    double Ratio = kNoSlopeRatio;
};
struct SlopeRatios {
    std::vector<double> Ratio;  // per element; element 0 (the origin) 0
    SmallestSlope Smallest;
};

/// `force` [kN] and `disp` (along the push, any one unit) of element 0 (the
/// origin) and of each step after it (element e is step e - 1). The ratio
/// at element e is the slope after it over the slope before it (from the
/// origin for the first): 1 where either is no number or the slope before
/// is 0, and 0 at the last element. The smallest counts from element 2 on
/// and above 0 only; of equal ratios the earlier step stays.
SlopeRatios Find_SlopeRatios(std::span<const double> force, std::span<const double> disp);

/// What Py of the check rests on.
enum class CheckBasis {
    ElasticLimit,  // a pile's elastic limit in bending
    AxialLimit,    // a pile's axial capacity, before any bending limit
    NotReached,    // no limit up to the last step: Py is at least the last step's load
};
CheckBasis Check_Basis(const PushoverLimits& limits);

enum class CapacityVerdict { Ok, Ng, NotJudged };

/// The step after the last accepted one, which the frame did not carry.
struct NextStep {
    int Step = 0;     // 0-based
    double Kh = 0;    // seismic coefficient
    double Load = 0;  // horizontal load [kN]
};

/// The step a direction could not take, where what ended it bounds Py by
/// that step's load: the displacement limit, a step that did not converge
/// or a singular frame (not the step limit, a cancel or an unknown end).
/// From the accepted steps' kh and loads (step 0 first): kh grows by one
/// increment a step and the load is affine in kh, so each grows by the same
/// amount again. None with fewer than two steps or a load that does not grow.
std::optional<NextStep> Next_Step(DirectionEnd end, std::span<const double> kh, std::span<const double> load);

/// The capacity from the next step's load, `factor` x load: an upper bound
/// of Ra where the capacity does not use the slope ratio θ (which the
/// analysed range leaves open); none otherwise.
std::optional<double> Ra_Bound(const std::optional<NextStep>& next, double factor, bool usesRatio);

/// The verdict of Ra against the demand (CapacityCovers). On a direction
/// that reached no limit, Ra is a lower bound: it passes, or it fails when
/// `raBound` (the capacity from an upper bound of Py) falls short of the
/// demand too, or it cannot be judged.
CapacityVerdict Capacity_Verdict(CheckBasis basis, double ra, double demand,
                                 std::optional<double> raBound = std::nullopt);

// ---- words ----------------------------------------------------------------

/// The caption of the setting that widens the analysed range (screen 1).
inline constexpr const char* kWidenSetting = "基本条件の「最終設計震度」";

/// "弾性限界に達していません（kh = 1.000 まで）".
std::string NotReachedText(double lastKh);
/// "解析範囲内では照査できません（基本条件の「最終設計震度」を大きくしてください）"
/// for a direction that ended at its final kh (or an unknown end); for any
/// other end, what ended it and the setting that narrows the analysed range.
std::string NotJudgedText(DirectionEnd end = DirectionEnd::Unknown);
/// Why a direction that reached no limit fails, with the numbers that check
/// by hand: the step the frame did not carry bounds Py, and the capacity
/// from that bound, `factor` x load (both as printed), falls short of the
/// demand printed as `demandText`.
std::vector<std::string> UpperBoundNotes(const NextStep& next, double factor, const std::string& demandText);
/// The lines after the verdict of a direction: the upper bound and its check
/// where a direction that reached no limit fails, why it cannot be judged
/// and what to change where it cannot; none otherwise. `factor`: Ra / Py.
std::vector<std::string> VerdictNotes(CapacityVerdict verdict, CheckBasis basis, DirectionEnd end,
                                      const std::optional<NextStep>& next, double factor,
                                      const std::string& demandText);
/// "Py は最終ステップの荷重（下限値）", or the load of the step checked
/// (0-based) where that is not the last.
std::string LowerBoundText(const PushoverLimits& limits, int checkStep);
/// Why a capacity that would include the slope ratio takes θ = 0: a
/// direction that reached no elastic limit has no second slope. Empty for
/// every other basis.
std::string ThetaNotUsedText(CheckBasis basis);
/// What ended the direction after `lastStep` (0-based) at `lastKh`; empty
/// for Unknown.
std::string DirectionEndText(DirectionEnd end, int lastStep, double lastKh);
/// What chose the step the check uses (0-based): the limit the words name
/// (the last step where none was reached), the smallest slope ratio before
/// that limit (the window's cap), or the user in the results window.
enum class CheckStepChoice { NamedLimit, SmallestSlope, ResultsWindow };
CheckStepChoice Check_StepChoice(const PushoverLimits& limits, int checkStep, const SmallestSlope& smallest);
/// Whether the ultimate step the check uses is the user's, not the first
/// step of a pile plastic below ground (nor the last step where none was).
bool UltimateSetInWindow(const PushoverLimits& limits, int ultimateStep);

/// The limit the check rests on, in words: the elastic limit with its step
/// (and that it is the first step's, for a weak pier), the axial limit
/// before any bending limit, or not reached; where the check uses another
/// step (0-based), that step and what chose it.
std::string CheckBasisText(const PushoverLimits& limits, double lastKh, int checkStep, const SmallestSlope& smallest);
/// The ultimate state in words when it is not an ordinary later step: set
/// in the results window, not reached (the last step stands for it), or at
/// the step of the check itself; empty otherwise. `checkStep` and
/// `ultimateStep` as the check uses them (0-based). The slope ratio is named
/// (θ = 0) only where the capacity uses it (`usesRatio`): otherwise the
/// pages print no θ.
std::string UltimateText(const PushoverLimits& limits, int checkStep, int ultimateStep, bool usesRatio);
/// The lines about the check of a direction, as the window and the pages
/// print them: its limit (or none, up to which kh, with Py a lower bound)
/// and the step checked where that is another, the ultimate state when it
/// is not an ordinary later step, why θ is 0 where the capacity would use
/// it but no limit was reached, and what ended the direction. `checkStep`,
/// `ultimateStep` as the check uses them; `smallest`: the curve's smallest
/// slope ratio; `usesRatio`: the capacity includes the slope ratio θ.
std::vector<std::string> CheckNotes(const PushoverLimits& limits, double lastKh, int checkStep, int ultimateStep,
                                    const SmallestSlope& smallest, DirectionEnd end, bool usesRatio);
/// The verdict as the pages print it: "O.K.", "N.G." or "照査不能".
const char* VerdictMark(CapacityVerdict verdict);

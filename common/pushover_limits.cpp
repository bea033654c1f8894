/*
 * Turns the step results of one push direction into limit steps, a verdict on its capacity and the
 * Japanese sentences that explain both. Find_PushoverLimits reduces the pile digits to steps and
 * Check_Basis ranks them; Next_Step and Ra_Bound supply the upper bound that lets Capacity_Verdict
 * fail a direction without a limit. VerdictNotes and CheckNotes then collect their lines from the
 * smaller text functions. Nothing is kept between calls, and steps stay 0-based until StepText
 * prints them.
 */
#include "common/pushover_limits.h"

#include "common/capacity_rule.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

/// `value` with `decimals` decimals, as printed.
std::string Decimals(double value, int decimals)
{
    char text[64];
    // snprintf ends the text inside the buffer, so a longer number is cut at 63 characters and
    // does not overrun.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

/// "1.000": a seismic coefficient as the pages print it.
std::string KhText(double kh) { return Decimals(kh, 3); }

/// "第12ステップ": a 0-based step as the tables number it.
std::string StepText(int step) { return "第" + std::to_string(step + 1) + "ステップ"; }

/// "杭頭変位が 3.0 m を超え": the displacement stop in words.
std::string DisplacementStopText() { return "杭頭変位が " + Decimals(kDisplacementStop, 1) + " m を超え"; }

// Both precisions also enter a calculation: UpperBoundNotes reads the printed digits back and
// multiplies them.
constexpr int kFactorDecimals = 6;  // the capacity factor as the pages print it
constexpr int kLoadDecimals = 3;    // loads and capacities [kN]

/// The setting to change, for a direction that the engine ended before its
/// final kh: a smaller increment brings the last carried step closer to the
/// load the frame did not carry.
constexpr const char* kIncrementSetting = "基本条件の「設計震度の増分値」";
constexpr const char* kIterationSetting = "「収束打切り回数」";

}  // namespace

DirectionEnd DirectionEndOf(int code)
{
    // The range test relies on the codes running from 0 to kLastDirectionEnd without a gap. A new
    // end must raise that constant, or it reads as Unknown.
    return code >= 0 && code <= kLastDirectionEnd ? static_cast<DirectionEnd>(code) : DirectionEnd::Unknown;
}

int LargestStateDigit(std::string_view states)
{
    int largest = 0;
    // Digits are compared one at a time, so "M1302" gives 3. Starting at 1 passes over the letter,
    // and an empty string runs no round.
    for (std::size_t i = 1; i < states.size(); ++i)
        if (states[i] >= '0' && states[i] <= '9') largest = std::max(largest, states[i] - '0');
    return largest;
}

PushoverLimits Find_PushoverLimits(std::span<const int> largestBend, std::span<const int> largestAxial)
{
    PushoverLimits limits;
    // With no steps this is 0 - 1 = -1, the value at which CheckNotes returns no lines.
    limits.LastStep = static_cast<int>(largestBend.size()) - 1;
    for (std::size_t s = 0; s < largestBend.size(); ++s) {
        const int step = static_cast<int>(s);
        const int bend = largestBend[s];
        // The bending digits set the number of steps; a step without an axial digit counts as one
        // without an axial limit.
        const int axial = s < largestAxial.size() ? largestAxial[s] : 0;
        // The tests for < 0 keep the first step of each limit. Bending digits 0, 1, 2, 3 give
        // ElasticLimit 2 and Ultimate 3, while 0, 1, 3 set both to step 2, because 3 passes the
        // test for Plastic too.
        if (limits.ElasticLimit < 0 && bend >= Code(PileBending::Plastic)) limits.ElasticLimit = step;
        if (limits.AxialLimit < 0 && axial > 0) limits.AxialLimit = step;
        if (limits.Ultimate < 0 && bend >= Code(PileBending::PlasticInGround)) limits.Ultimate = step;
    }
    return limits;
}

SlopeRatios Find_SlopeRatios(std::span<const double> force, std::span<const double> disp)
{
    const std::size_t elements = std::min(force.size(), disp.size());
    SlopeRatios slopes;
    // Element 0 exists even for empty input, so the vector is never empty.
    slopes.Ratio.assign(std::max<std::size_t>(elements, 1), 0.0);
    // Forces 0, 100, 180, 220 at displacements 0, 1, 2, 3 give the ratios 80 / 100 = 0.8 at
    // element 1 and 40 / 80 = 0.5 at element 2, then 0 at the last. The smallest is 0.5 at step 1,
    // since element 1 does not compete.
    for (std::size_t e = 1; e < elements; ++e) {
        double ratio = 0.0;
        if (e + 1 < elements) {
            // An undefined or zero slope before counts as no change.
            const double runAfter = disp[e + 1] - disp[e];
            const double runBefore = disp[e] - disp[e - 1];
            ratio = 1.0;
            if (runAfter != 0.0 && runBefore != 0.0) {
                const double after = (force[e + 1] - force[e]) / runAfter;
                const double before = (force[e] - force[e - 1]) / runBefore;
                // A run too short for its slope to be a number counts as undefined too.
                if (before != 0.0 && std::isfinite(after / before)) ratio = after / before;
            }
        }
        slopes.Ratio[e] = ratio;
        // A flat or falling stretch gives a ratio of 0 or less and is passed over. The search
        // starts at kNoSlopeRatio, so a ratio of 100 or more is not taken either, and Step stays
        // -1 when nothing qualifies.
        if (e > 1 && ratio > 0.0 && ratio < slopes.Smallest.Ratio) slopes.Smallest = {static_cast<int>(e) - 1, ratio};
    }
    return slopes;
}

CheckBasis Check_Basis(const PushoverLimits& limits)
{
    // Bending has precedence whenever it was reached, whichever step came first: ElasticLimit 7
    // with AxialLimit 4 gives ElasticLimit.
    if (limits.ElasticLimit >= 0) return CheckBasis::ElasticLimit;
    if (limits.AxialLimit >= 0) return CheckBasis::AxialLimit;
    return CheckBasis::NotReached;
}

std::optional<NextStep> Next_Step(DirectionEnd end, std::span<const double> kh, std::span<const double> load)
{
    const bool bounds =
        end == DirectionEnd::NoConvergence || end == DirectionEnd::DisplacementLimit || end == DirectionEnd::Singular;
    const std::size_t steps = std::min(kh.size(), load.size());
    if (!bounds || steps < 2) return std::nullopt;
    const double lastLoad = load[steps - 1], previousLoad = load[steps - 2];
    // Written as a negation so that a load that is NaN also gives no next step.
    if (!(lastLoad > previousLoad)) return std::nullopt;
    const double lastKh = kh[steps - 1];
    // The count of accepted steps is the 0-based index of the one after them. From kh 0.10 and
    // 0.15 with loads 200 and 290 this gives step 2, kh 0.20 and load 380.
    return NextStep{static_cast<int>(steps), lastKh + (lastKh - kh[steps - 2]), lastLoad + (lastLoad - previousLoad)};
}

std::optional<double> Ra_Bound(const std::optional<NextStep>& next, double factor, bool usesRatio)
{
    if (!next || usesRatio) return std::nullopt;
    return factor * next->Load;
}

CapacityVerdict Capacity_Verdict(CheckBasis basis, double ra, double demand, std::optional<double> raBound)
{
    // Passing is tested first because a lower bound that covers the demand settles the check on
    // any basis. With no limit reached, ra 145 and raBound 190, a demand of 170 lies between the
    // two and is not judged, while a demand of 220 exceeds both and fails. Without a raBound such
    // a direction cannot fail.
    if (CapacityCovers(ra, demand)) return CapacityVerdict::Ok;
    if (basis != CheckBasis::NotReached) return CapacityVerdict::Ng;
    return raBound && !CapacityCovers(*raBound, demand) ? CapacityVerdict::Ng : CapacityVerdict::NotJudged;
}

std::string NotReachedText(double lastKh) { return "弾性限界に達していません（kh = " + KhText(lastKh) + " まで）"; }

std::string NotJudgedText(DirectionEnd end)
{
    // This opens a bracket that each return below has to close.
    const std::string notJudged = "解析範囲内では照査できません（";
    switch (end) {
    case DirectionEnd::NoConvergence: return notJudged + "収束せず計算終了）";
    case DirectionEnd::DisplacementLimit: return notJudged + DisplacementStopText() + "計算終了）";
    case DirectionEnd::Singular: return notJudged + "骨組が不安定となり計算終了）";
    case DirectionEnd::Cancelled: return notJudged + "計算が中止されました）";
    // These two ends go on to the advice to widen the range after the switch. NotJudgedAdvice
    // returns nothing for the same two, so the advice is not given twice; keep both switches in
    // step.
    case DirectionEnd::StepLimit:
    case DirectionEnd::Unknown: break;
    }
    return notJudged + kWidenSetting + "を大きくしてください）";
}

namespace {

/// What to change where a direction that the engine ended before its final
/// kh cannot be judged; empty where NotJudgedText says it.
std::string NotJudgedAdvice(DirectionEnd end)
{
    switch (end) {
    case DirectionEnd::NoConvergence:
        return std::string(kIncrementSetting) + "を小さく、" + kIterationSetting + "を大きくしてください";
    case DirectionEnd::DisplacementLimit:
    case DirectionEnd::Singular: return std::string(kIncrementSetting) + "を小さくしてください";
    case DirectionEnd::Cancelled: return "計算を中止せずに実行してください";
    case DirectionEnd::StepLimit:
    case DirectionEnd::Unknown: break;
    }
    return "";
}

}  // namespace

// The "<" in the second line is fixed text, not a comparison made here, so call this only for a
// direction already judged Ng through its upper bound.
std::vector<std::string> UpperBoundNotes(const NextStep& next, double factor, const std::string& demandText)
{
    // The capacity from the operands as printed, so that it checks by hand.
    const std::string factorText = Decimals(factor, kFactorDecimals);
    const std::string loadText = Decimals(next.Load, kLoadDecimals);
    // A factor of 1/3 prints as 0.333333, and with a load of 3000.000 the line shows 999.999,
    // where the unrounded product would show 1000.000.
    const double bound = std::strtod(factorText.c_str(), nullptr) * std::strtod(loadText.c_str(), nullptr);
    return {
        StepText(next.Step) + "（kh = " + KhText(next.Kh) + "）の荷重を支えられず Py ≦ " + loadText + " kN（上限値）",
        "Ra ≦ " + factorText + " × " + loadText + " = " + Decimals(bound, kLoadDecimals) + " < kh W = " + demandText};
}

std::vector<std::string> VerdictNotes(CapacityVerdict verdict, CheckBasis basis, DirectionEnd end,
                                      const std::optional<NextStep>& next, double factor, const std::string& demandText)
{
    // An Ng on a limit that was reached passes this test and leaves at the next one without lines.
    if (verdict == CapacityVerdict::Ng && basis == CheckBasis::NotReached && next)
        return UpperBoundNotes(*next, factor, demandText);
    if (verdict != CapacityVerdict::NotJudged) return {};
    std::vector<std::string> notes{NotJudgedText(end)};
    if (std::string advice = NotJudgedAdvice(end); !advice.empty()) notes.push_back(std::move(advice));
    return notes;
}

std::string LowerBoundText(const PushoverLimits& limits, int checkStep)
{
    return "Py は" + (checkStep == limits.LastStep ? std::string("最終ステップ") : StepText(checkStep)) +
           "の荷重（下限値）";
}

std::string ThetaNotUsedText(CheckBasis basis)
{
    return basis == CheckBasis::NotReached ? "弾性限界に達していないため θ = 0 として算定" : "";
}

std::string DirectionEndText(DirectionEnd end, int lastStep, double lastKh)
{
    // These words place the end at the step after the last accepted one: lastStep 11 reads as the
    // step following the 12th. The step limit and a cancel name the last step itself and do not
    // use them.
    const std::string after = StepText(lastStep) + "（kh = " + KhText(lastKh) + "）の次で";
    switch (end) {
    case DirectionEnd::NoConvergence: return after + "収束せず計算終了";
    case DirectionEnd::StepLimit: return StepText(lastStep) + "（kh = " + KhText(lastKh) + "）で最終設計震度に到達";
    case DirectionEnd::DisplacementLimit: return after + DisplacementStopText() + "計算終了";
    case DirectionEnd::Singular: return after + "骨組が不安定（剛性行列が特異）となり計算終了";
    case DirectionEnd::Cancelled: return StepText(lastStep) + "で計算が中止されました";
    case DirectionEnd::Unknown: break;
    }
    return "";
}

namespace {

/// The step of the limit the words name: the elastic limit, the axial limit
/// before it, or the last step where none was reached.
int NamedCheckStep(const PushoverLimits& limits)
{
    switch (Check_Basis(limits)) {
    case CheckBasis::ElasticLimit: return limits.ElasticLimit;
    case CheckBasis::AxialLimit: return limits.AxialLimit;
    case CheckBasis::NotReached: break;
    }
    // This is -1 for a direction without steps.
    return limits.LastStep;
}

/// "0.859": a slope ratio as the results window shows it.
std::string RatioText(double ratio) { return VbFormat(ratio, "#0.000"); }

}  // namespace

CheckStepChoice Check_StepChoice(const PushoverLimits& limits, int checkStep, const SmallestSlope& smallest)
{
    // Tested first, so a smallest slope that falls on the named limit counts as the limit and
    // CheckBasisText adds no words about the choice.
    if (checkStep == NamedCheckStep(limits)) return CheckStepChoice::NamedLimit;
    // The window caps the step at the smallest ratio only where a limit was reached.
    if (Check_Basis(limits) != CheckBasis::NotReached && checkStep == smallest.Step)
        return CheckStepChoice::SmallestSlope;
    return CheckStepChoice::ResultsWindow;
}

bool UltimateSetInWindow(const PushoverLimits& limits, int ultimateStep)
{
    // Only the steps are compared: a choice in the window that equals the default step reads as
    // not set there.
    return ultimateStep != (limits.Ultimate >= 0 ? limits.Ultimate : limits.LastStep);
}

std::string CheckBasisText(const PushoverLimits& limits, double lastKh, int checkStep, const SmallestSlope& smallest)
{
    std::string text;
    switch (Check_Basis(limits)) {
    case CheckBasis::ElasticLimit:
        text = limits.ElasticLimit == 0 ? "第1ステップで弾性限界に達しています"
                                        : StepText(limits.ElasticLimit) + "で弾性限界に達しました";
        break;
    case CheckBasis::AxialLimit:
        text = "曲げより先に軸方向の限界に達しました（" + StepText(limits.AxialLimit) + "）";
        break;
    case CheckBasis::NotReached: text = NotReachedText(lastKh); break;
    }
    // The limit is already named, and this adds the step checked where it differs. With
    // ElasticLimit 7 and both checkStep and smallest.Step at 4, the text names the 8th step, then
    // the ratio and the 5th step.
    switch (Check_StepChoice(limits, checkStep, smallest)) {
    case CheckStepChoice::NamedLimit: break;
    case CheckStepChoice::SmallestSlope:
        text += "：照査は勾配変化が最小（" + RatioText(smallest.Ratio) + "）の" + StepText(checkStep);
        break;
    case CheckStepChoice::ResultsWindow: text += "：照査は結果画面で指定した" + StepText(checkStep); break;
    }
    return text;
}

std::string UltimateText(const PushoverLimits& limits, int checkStep, int ultimateStep, bool usesRatio)
{
    const std::string theta = usesRatio && ultimateStep == checkStep ? "（θ = 0）" : "";
    // This test has to come first: after it ultimateStep is known to be the default, so an
    // Ultimate below 0 means that the last step stands in for it.
    if (UltimateSetInWindow(limits, ultimateStep))
        return "終局状態は結果画面で指定した" + StepText(ultimateStep) + "です" + theta;
    if (limits.Ultimate < 0) return "終局状態に達していません（最終ステップを終局とします）";
    // Beyond this line both steps are equal, so whether θ is named depends on usesRatio alone.
    if (ultimateStep != checkStep) return "";
    const bool named = checkStep == NamedCheckStep(limits);
    return std::string("終局状態は") + (named ? "弾性限界" : "照査ステップ") + "と同じステップです" + theta;
}

std::vector<std::string> CheckNotes(const PushoverLimits& limits, double lastKh, int checkStep, int ultimateStep,
                                    const SmallestSlope& smallest, DirectionEnd end, bool usesRatio)
{
    // Without this return StepText would print step -1 as the 0th step.
    if (limits.LastStep < 0) return {};
    std::vector<std::string> notes{CheckBasisText(limits, lastKh, checkStep, smallest)};
    // The lines are pushed in the order they are printed. The first is there for any direction
    // with steps; the others join only when their condition holds.
    if (Check_Basis(limits) == CheckBasis::NotReached) notes.push_back(LowerBoundText(limits, checkStep));
    if (std::string ult = UltimateText(limits, checkStep, ultimateStep, usesRatio); !ult.empty())
        notes.push_back(std::move(ult));
    if (std::string theta = ThetaNotUsedText(Check_Basis(limits)); usesRatio && !theta.empty())
        notes.push_back(std::move(theta));
    // The end belongs to the last accepted step, so LastStep is passed here and not checkStep.
    if (std::string words = DirectionEndText(end, limits.LastStep, lastKh); !words.empty())
        notes.push_back(std::move(words));
    return notes;
}

const char* VerdictMark(CapacityVerdict verdict)
{
    switch (verdict) {
    case CapacityVerdict::Ok: return "O.K.";
    case CapacityVerdict::Ng: return "N.G.";
    case CapacityVerdict::NotJudged: break;
    }
    return "照査不能";
}

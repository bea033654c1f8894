#include "common/pushover_limits.h"

#include "common/capacity_rule.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kElasticLimitState = 2;  // plastic zone; 3 is plastic below ground
constexpr int kUltimateState = 3;

/// `value` with `decimals` decimals, as printed.
std::string Decimals(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

/// "1.000": a seismic coefficient as the pages print it.
std::string KhText(double kh) { return Decimals(kh, 3); }

/// "第12ステップ": a 0-based step as the tables number it.
std::string StepText(int step) { return "第" + std::to_string(step + 1) + "ステップ"; }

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
    return code >= 0 && code <= kLastDirectionEnd ? static_cast<DirectionEnd>(code) : DirectionEnd::Unknown;
}

int LargestStateDigit(std::string_view states)
{
    int largest = 0;
    for (std::size_t i = 1; i < states.size(); ++i)
        if (states[i] >= '0' && states[i] <= '9') largest = std::max(largest, states[i] - '0');
    return largest;
}

PushoverLimits Find_PushoverLimits(std::span<const int> largestBend, std::span<const int> largestAxial)
{
    PushoverLimits limits;
    limits.LastStep = static_cast<int>(largestBend.size()) - 1;
    for (std::size_t s = 0; s < largestBend.size(); ++s) {
        const int step = static_cast<int>(s);
        const int bend = largestBend[s];
        const int axial = s < largestAxial.size() ? largestAxial[s] : 0;
        if (limits.ElasticLimit < 0 && bend >= kElasticLimitState) limits.ElasticLimit = step;
        if (limits.AxialLimit < 0 && axial > 0) limits.AxialLimit = step;
        if (limits.Ultimate < 0 && bend >= kUltimateState) limits.Ultimate = step;
    }
    return limits;
}

CheckBasis Check_Basis(const PushoverLimits& limits)
{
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
    if (!(lastLoad > previousLoad)) return std::nullopt;
    const double lastKh = kh[steps - 1];
    return NextStep{static_cast<int>(steps), lastKh + (lastKh - kh[steps - 2]), lastLoad + (lastLoad - previousLoad)};
}

std::optional<double> Ra_Bound(const std::optional<NextStep>& next, double factor, bool usesRatio)
{
    if (!next || usesRatio) return std::nullopt;
    return factor * next->Load;
}

CapacityVerdict Capacity_Verdict(CheckBasis basis, double ra, double demand, std::optional<double> raBound)
{
    if (CapacityCovers(ra, demand)) return CapacityVerdict::Ok;
    if (basis != CheckBasis::NotReached) return CapacityVerdict::Ng;
    return raBound && !CapacityCovers(*raBound, demand) ? CapacityVerdict::Ng : CapacityVerdict::NotJudged;
}

std::string NotReachedText(double lastKh) { return "弾性限界に達していません（kh = " + KhText(lastKh) + " まで）"; }

std::string NotJudgedText(DirectionEnd end)
{
    const std::string notJudged = "解析範囲内では照査できません（";
    switch (end) {
    case DirectionEnd::NoConvergence: return notJudged + "収束せず計算終了）";
    case DirectionEnd::DisplacementLimit: return notJudged + "杭頭変位が 3.0 m を超え計算終了）";
    case DirectionEnd::Singular: return notJudged + "骨組が不安定となり計算終了）";
    case DirectionEnd::Cancelled: return notJudged + "計算が中止されました）";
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

std::vector<std::string> UpperBoundNotes(const NextStep& next, double factor, const std::string& demandText)
{
    // The capacity from the operands as printed, so that it checks by hand.
    const std::string factorText = Decimals(factor, kFactorDecimals);
    const std::string loadText = Decimals(next.Load, kLoadDecimals);
    const double bound = std::strtod(factorText.c_str(), nullptr) * std::strtod(loadText.c_str(), nullptr);
    return {
        StepText(next.Step) + "（kh = " + KhText(next.Kh) + "）の荷重を支えられず Py ≦ " + loadText + " kN（上限値）",
        "Ra ≦ " + factorText + " × " + loadText + " = " + Decimals(bound, kLoadDecimals) + " < kh W = " + demandText};
}

std::vector<std::string> VerdictNotes(CapacityVerdict verdict, CheckBasis basis, DirectionEnd end,
                                      const std::optional<NextStep>& next, double factor, const std::string& demandText)
{
    if (verdict == CapacityVerdict::Ng && basis == CheckBasis::NotReached && next)
        return UpperBoundNotes(*next, factor, demandText);
    if (verdict != CapacityVerdict::NotJudged) return {};
    std::vector<std::string> notes{NotJudgedText(end)};
    if (std::string advice = NotJudgedAdvice(end); !advice.empty()) notes.push_back(std::move(advice));
    return notes;
}

std::string LowerBoundText() { return "Py は最終ステップの荷重（下限値）"; }

std::string ThetaNotUsedText(CheckBasis basis)
{
    return basis == CheckBasis::NotReached ? "弾性限界に達していないため θ = 0 として算定" : "";
}

std::string DirectionEndText(DirectionEnd end, int lastStep, double lastKh)
{
    const std::string after = StepText(lastStep) + "（kh = " + KhText(lastKh) + "）の次で";
    switch (end) {
    case DirectionEnd::NoConvergence: return after + "収束せず計算終了";
    case DirectionEnd::StepLimit: return StepText(lastStep) + "（kh = " + KhText(lastKh) + "）で最終設計震度に到達";
    case DirectionEnd::DisplacementLimit: return after + "杭頭変位が 3.0 m を超え計算終了";
    case DirectionEnd::Singular: return after + "骨組が不安定（剛性行列が特異）となり計算終了";
    case DirectionEnd::Cancelled: return StepText(lastStep) + "で計算が中止されました";
    case DirectionEnd::Unknown: break;
    }
    return "";
}

std::string CheckBasisText(const PushoverLimits& limits, double lastKh, int checkStep)
{
    std::string text;
    int limitStep = limits.LastStep;
    switch (Check_Basis(limits)) {
    case CheckBasis::ElasticLimit:
        limitStep = limits.ElasticLimit;
        text = limitStep == 0 ? "第1ステップで弾性限界に達しています" : StepText(limitStep) + "で弾性限界に達しました";
        break;
    case CheckBasis::AxialLimit:
        limitStep = limits.AxialLimit;
        text = "曲げより先に軸方向の限界に達しました（" + StepText(limitStep) + "）";
        break;
    case CheckBasis::NotReached: text = NotReachedText(lastKh); break;
    }
    if (checkStep != limitStep) text += "：照査は" + StepText(checkStep);
    return text;
}

std::string UltimateText(const PushoverLimits& limits, int elasticStep, int ultimateStep, bool usesRatio)
{
    if (limits.Ultimate < 0) return "終局状態に達していません（最終ステップを終局とします）";
    if (ultimateStep == elasticStep)
        return usesRatio ? "終局状態は弾性限界と同じステップです（θ = 0）" : "終局状態は弾性限界と同じステップです";
    return "";
}

std::vector<std::string> CheckNotes(const PushoverLimits& limits, double lastKh, int checkStep, int ultimateStep,
                                    DirectionEnd end, bool usesRatio)
{
    if (limits.LastStep < 0) return {};
    std::vector<std::string> notes{CheckBasisText(limits, lastKh, checkStep)};
    if (Check_Basis(limits) == CheckBasis::NotReached) notes.push_back(LowerBoundText());
    if (std::string ult = UltimateText(limits, checkStep, ultimateStep, usesRatio); !ult.empty())
        notes.push_back(std::move(ult));
    if (std::string theta = ThetaNotUsedText(Check_Basis(limits)); usesRatio && !theta.empty())
        notes.push_back(std::move(theta));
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

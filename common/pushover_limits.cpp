#include "common/pushover_limits.h"

#include "common/capacity_rule.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kElasticLimitState = 2;  // plastic zone; 3 is plastic below ground
constexpr int kUltimateState = 3;

/// "1.000": a seismic coefficient as the pages print it.
std::string KhText(double kh)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", kh);
    return text;
}

/// "第12ステップ": a 0-based step as the tables number it.
std::string StepText(int step) { return "第" + std::to_string(step + 1) + "ステップ"; }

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

CapacityVerdict Capacity_Verdict(CheckBasis basis, double ra, double demand)
{
    if (CapacityCovers(ra, demand)) return CapacityVerdict::Ok;
    return basis == CheckBasis::NotReached ? CapacityVerdict::NotJudged : CapacityVerdict::Ng;
}

std::string NotReachedText(double lastKh) { return "弾性限界に達していません（kh = " + KhText(lastKh) + " まで）"; }

std::string NotJudgedText()
{
    return std::string("解析範囲内では照査できません（") + kWidenSetting + "を大きくしてください）";
}

std::string LowerBoundText() { return "Py は最終ステップの荷重（下限値）"; }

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

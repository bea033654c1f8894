/*
 * Turns stored moment results into what the moment pictures show: world windows, scales, axis
 * ticks, node points and read-out texts. The picture's size in view.Pic must be set first, because
 * the width of the moment windows depends on it; the ranges come next and the scales last, since a
 * scale divides the picture by the window's span. Pile windows carry the moment on x and the
 * position on y, deck windows the reverse, and TabNodes swaps its points the same way, so points
 * and windows fit together. The read-out picks among those same points, so its node index counts
 * in their order.
 */
#include "main/results/moment_diagram.h"

#include "common/axis_ticks.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFar = 99999999.9;       // start of the range search
constexpr double kMinSpan = 1e-6;         // a window never gets narrower
constexpr double kEmptyHalfLength = 1.0;  // [m] window of a chain without nodes
constexpr double kEmptyMoment = 100.0;    // [kN*m]
constexpr double kRangeMargin = 1.0;      // [m] beside the positions
constexpr std::size_t kMaxTicks = 2000;
// Room kept between the largest moment and the picture's edge at full view:
// a dot and a pixel [picture units].
constexpr double kDotRoom = kDotRadius + 15;

// Starts inside out, with minima at kFar and maxima at -kFar, so the first Widen sets all four
// bounds. Empty looks at posMin alone, which relies on positions staying below kFar.
struct Extent {
    double posMin = kFar, posMax = -kFar, momMin = kFar, momMax = -kFar;
    bool Empty() const { return posMin == kFar; }
    void Widen(double pos, double mom)
    {
        posMin = std::min(posMin, pos);
        posMax = std::max(posMax, pos);
        momMin = std::min(momMin, mom);
        momMax = std::max(momMax, mom);
    }
};

// Widens over both directions and all their steps. StepRows and the node count are capped by the
// sizes of the vectors; k is checked against Pos[d] only, so Mom[d] must be at least as long.
void WidenByChain(Extent& e, const ResultsData& data, const MomentChain& chain, int nodeCount)
{
    for (int d = 0; d < 2; ++d) {
        for (int s = 0; s < data.StepRows[d] && s < static_cast<int>(chain.Steps.size()); ++s) {
            const MomentStep& step = chain.Steps[s];
            const int n = std::min<int>(nodeCount, static_cast<int>(step.Pos[d].size()));
            for (int k = 0; k < n; ++k) e.Widen(step.Pos[d][k], step.Mom[d][k]);
        }
    }
}

/// Positions from min - 1 up to Int(max + 0.9) + 1 [m].
void PositionWindow(const Extent& e, double& lo, double& hi)
{
    if (e.Empty()) {
        lo = -kEmptyHalfLength;
        hi = kEmptyHalfLength;
        return;
    }
    lo = e.posMin - kRangeMargin;
    // The top stays at least 0.9 m above the highest position: 12.05 gives floor(12.95) + 1 = 13,
    // and 12.3 gives floor(13.2) + 1 = 14.
    hi = std::floor(e.posMax + 0.9) + kRangeMargin;
}

/// Half-width of the moment window; halfExtent is half the picture along
/// the moment axis [picture units].
double MomentHalfWidth(const Extent& e, double halfExtent)
{
    // Without this test the untouched start values would be taken for a moment of kFar.
    if (e.Empty()) return kEmptyMoment;
    return MomentWindowHalf(std::max(std::fabs(e.momMin), std::fabs(e.momMax)), halfExtent);
}

/// The Format pattern that prints every multiple of `unit` in full: as many
/// decimals as the unit has (0.25 -> "0.00", 2.5 -> "0.0", 500 -> "0").
std::string LabelPattern(double unit)
{
    constexpr int kMostDecimals = 6;
    int decimals = 0;
    // Counts how often the unit must be multiplied by ten to become whole: 0.25, 2.5, 25 makes two
    // decimals. The tolerance grows with the value, because repeated multiplication in binary may
    // miss the whole number slightly.
    for (double scaled = unit; decimals < kMostDecimals && std::fabs(scaled - std::round(scaled)) > 1e-9 * scaled;
         scaled *= 10)
        ++decimals;
    return decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

}  // namespace

RgbColor NodeStateColor(int code)
{
    switch (code) {
    case 0: return kColorCyan;
    case 1: return kColorYellow;
    case 2: return kColorDeepOrange;
    default: return kColorCrimson;
    }
}

double MomentLimit(double m)
{
    // The result can fall short of m by up to about 10: 1209 gives floor(12.99) = 12, so 1200.
    // MomentWindowHalf makes up for this.
    const double limit = std::floor(m / 100 + 0.9) * 100;
    return limit > 0 ? limit : kEmptyMoment;
}

double MomentWindowHalf(double m, double halfExtent)
{
    const double limit = MomentLimit(m);
    // On a picture this small the divisor below would be zero or negative, so the plain limit is
    // used. The negated form also catches a NaN.
    if (!(halfExtent > kDotRoom)) return limit;
    // The extreme lies kDotRoom picture units inside the edge when
    // m <= M (1 - kDotRoom / halfExtent).
    const double needed = std::ceil(m / (1 - kDotRoom / halfExtent) / 100) * 100;
    // For m = 0 the needed width is 0 and the limit of 100 wins; for a large m the room for the
    // dot usually decides.
    return std::max(limit, needed);
}

void Calc_MomentRange(const ResultsData& data, MomentView& view)
{
    // One extent over all piles, both directions and all steps, so the full view keeps its scale
    // when another pile, step or direction is shown.
    Extent piles;
    for (int p = 0; p < data.KuiCount && p < static_cast<int>(data.KuiMoment.size()); ++p) {
        WidenByChain(piles, data, data.KuiMoment[p], data.KuiMoment[p].NodeCount);
    }
    const double M = MomentHalfWidth(piles, (view.Pic.Width - view.Pic.Left) / 2.0);
    for (int t = 0; t < kPileTabs; ++t) {
        GraphWindow& win = view.Win[t];
        win.XMin = -M;
        win.XMax = M;
        PositionWindow(piles, win.YMin, win.YMax);
    }

    Extent deck;
    WidenByChain(deck, data, data.JobuMoment, data.JbNodeCount);
    // The deck's moment runs along the picture's height, so half the height counts here, where the
    // piles take half the width.
    const double Md = MomentHalfWidth(deck, (view.Pic.Height - view.Pic.Top) / 2.0);
    for (int t = kPileTabs; t < kMomentTabs; ++t) {
        GraphWindow& win = view.Win[t];
        PositionWindow(deck, win.XMin, win.XMax);
        win.YMin = -Md;
        win.YMax = Md;
    }
}

// The lower bound on the span keeps the division finite for an empty or reversed window. The zoom
// functions are handed this function as their fit, so its signature must suit them too.
void Fit_MomentWindow(GraphWindow& win, const PicScale& pic)
{
    win.ScaleX = (pic.Width - pic.Left) / std::max(win.XMax - win.XMin, kMinSpan);
    win.ScaleY = (pic.Height - pic.Top) / std::max(win.YMax - win.YMin, kMinSpan);
}

void Set_MomentScales(const ResultsData& data, MomentView& view)
{
    Calc_MomentRange(data, view);
    for (GraphWindow& win : view.Win) Fit_MomentWindow(win, view.Pic);
}

double MomentLabelStep(double lo, double hi) { return TickSearch((hi - lo) / 2).unit; }

std::vector<MomentTick> MomentTicks(double lo, double hi)
{
    std::vector<MomentTick> ticks;
    if (!(lo < hi)) return ticks;
    const double unit = MomentLabelStep(lo, hi);
    const double half = unit / 2;
    const std::string pattern = LabelPattern(unit);
    // Every half unit strictly inside; the whole units long and labelled.
    for (double k = std::floor(lo / half); ticks.size() < kMaxTicks; ++k) {
        const double v = k * half;
        if (v >= hi) break;
        if (!(lo < v)) continue;
        const bool isLong = std::fmod(k, 2.0) == 0;
        ticks.push_back({v, isLong, isLong ? VbFormat(v, pattern) : ""});
    }
    return ticks;
}

std::vector<MomentNode> TabNodes(const ResultsData& data, int t, int p, int s)
{
    std::vector<MomentNode> nodes;
    const int d = TabDirection(t);
    const MomentChain* chain = nullptr;
    int count = 0;
    if (IsPileTab(t)) {
        if (p < 0 || p >= data.KuiCount || p >= static_cast<int>(data.KuiMoment.size())) return nodes;
        chain = &data.KuiMoment[p];
        count = chain->NodeCount;
    } else {
        chain = &data.JobuMoment;
        count = data.JbNodeCount;
    }
    if (s < 0 || s >= static_cast<int>(chain->Steps.size())) return nodes;
    const MomentStep& step = chain->Steps[s];
    // Steps may hold fewer nodes than the chain's count. Mom[d] and NodeState[d] are read with the
    // same index and must be as long as Pos[d].
    count = std::min<int>(count, static_cast<int>(step.Pos[d].size()));
    for (int n = 0; n < count; ++n) {
        const double pos = step.Pos[d][n], mom = step.Mom[d][n];
        if (IsPileTab(t))
            nodes.push_back({mom, pos, step.NodeState[d][n]});
        else
            nodes.push_back({pos, mom, step.NodeState[d][n]});
    }
    return nodes;
}

MomentReadout Moment_Readout(const ResultsData& data, const MomentView& view, int t, double x, double y, double reach)
{
    MomentReadout r;
    const int p = IsPileTab(t) ? view.MomKuiRow[t] : 0;
    const std::vector<MomentNode> nodes = TabNodes(data, t, p, view.MomStep[t]);
    // Starting from the squared reach makes it the limit of the search, and comparing squares
    // needs no root. A node exactly at the reach still counts while none has been found.
    double nearest = reach * reach;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        // Distances are taken on the picture, since the two world axes have different units and
        // scales.
        const ScreenPoint q = GraphToScreen(view.Win[t], nodes[n].X, nodes[n].Y);
        const double d2 = (q.Y - y) * (q.Y - y) + (q.X - x) * (q.X - x);
        // The nearer node; of two as near, the first in node order.
        if (d2 < nearest || (d2 == nearest && r.Node < 0)) {
            r.Node = static_cast<int>(n);
            nearest = d2;
        }
    }
    if (r.Node < 0) return r;
    const MomentNode& node = nodes[r.Node];
    if (IsPileTab(t)) {
        r.LengthCaption = "杭長(m)";
        r.LengthText = VbFormat(nodes.back().Y - node.Y, "#0.000");  // from the node to the pile's last node
        r.MomentText = VbFormat(node.X, "###0.000");
    } else {
        r.LengthCaption = "上部工長(m)";
        r.LengthText = VbFormat(node.X, "#0.000");
        r.MomentText = VbFormat(node.Y, "###0.000");
    }
    r.MomentCaption = "モーメント(kN･m)";
    return r;
}

ScreenPoint Readout_Position(double x, double y, int picLeft, int picTop)
{
    // A click at y = 5000 puts the frame's top at 5100; at y = 6000 the top is 5255, so the frame
    // ends at 5900, again 100 from the click.
    const double top = y < kReadoutBelowLimit ? y + kReadoutOffset : y - kReadoutOffset - kReadoutHeight;
    return {static_cast<int>(std::floor(x + kReadoutOffset + picLeft)), static_cast<int>(std::floor(top + picTop))};
}

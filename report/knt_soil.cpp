// The soil-layer boundaries of the study-condition figure: a level every
// pile carries runs across the row, the top of a layer is joined from pile
// to pile where the neighbour carries the same layer at nearly the same
// level, and elsewhere a short tick across the pile marks it, so that piles
// whose logs differ show each log where it was met instead of lines
// converging on a point. No join runs steep, across another pile or across
// another boundary. Boundaries closer on a pile than a readable gap would
// make a hatch: the lower ones are left to the level table, and so are
// those that would stand above the seabed drawn (a log typed higher than
// the seabed where a battered pile's axis meets it).
#include "report/knt_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace drosset::knt {

namespace {

// A layer is joined between neighbouring piles only where its top lies
// within kJoinRise on both, and its join on the page rises no more than one
// in kFlattestJoin: a drafter draws a layer that falls further between two
// borings as ticks at each, since the log says nothing of the ground
// between them.
constexpr double kJoinRise = 0.5;  // m
constexpr int kFlattestJoin = 4;   // run over rise

/// The soil rows of one pile for the boundary drawing: boundary q (q >= 1)
/// is the top of row q, between rows q - 1 and q. Only the boundaries above
/// the pile's tip are drawn: a layer met below it is not the pile's.
struct SoilBlock {
    std::vector<double> top, prop1, prop2, prop3;
    std::vector<bool> shown;  // boundary q drawn at this pile
    std::vector<bool> done;   // boundary q drawn, or left to the level table

    int Count() const { return static_cast<int>(top.size()); }
    double Top(int q) const { return top[static_cast<std::size_t>(q)]; }
    /// The boundary at level v, or -1.
    int At(double v) const
    {
        for (int q = 1; q < Count(); ++q)
            if (std::fabs(Top(q) - v) <= kLevelSlack) return q;
        return -1;
    }
};

/// Row a of A and row b of B are the same layer: all three properties equal.
bool SameLayer(const SoilBlock& A, int a, const SoilBlock& B, int b)
{
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    return A.prop1[ua] == B.prop1[ub] && A.prop2[ua] == B.prop2[ub] && A.prop3[ua] == B.prop3[ub];
}

}  // namespace

/// The boundary drawing of one figure: the soil rows of each pile, the
/// level runs drawn or planned (two running over each other stand a
/// readable gap apart, also those of piles that cross) and every boundary
/// drawn so far.
class SoilBoundaries {
public:
    explicit SoilBoundaries(KntWriter& w);

    /// A level every pile of the row carries runs across the row once: from
    /// the top down, each a readable gap below the last one kept.
    void AcrossTheRow();

    /// The top of each layer of pile j joined to the top of the same layer
    /// on pile j + 1, in order down both piles (the joins never cross).
    void JoinNeighbours();

    /// The outermost piles' boundaries below level 0 run on to the page
    /// edge on the right and to the leader column on the left.
    void ToEdges();

    /// A boundary joined to neither neighbour: a tick across its pile.
    void Ticks();

    /// The levels of the boundaries drawn, pile by pile from the top.
    std::vector<double> ShownLevels() const;

private:
    struct LevelRun {
        int from, to, y;
    };

    SoilBlock& Block(int j) { return blocks_[static_cast<std::size_t>(j)]; }
    /// The x where pile j's axis (soffit point to tip) meets level v.
    double AxisX(int j, double v) const;
    /// Pile j's axis on the page, soffit point to tip.
    PageSegment AxisSegment(int j) const;
    bool Fits(int x1, int x2, int y) const;
    void Line(int x1, double y1, int x2, double y2);
    bool CrossesDrawn(const PageSegment& s) const;
    /// A join from pile j to pile k a drafter signs: flat enough, under the
    /// seabed, across no other pile and no boundary drawn.
    bool MayJoin(int j, int k, const PageSegment& s) const;
    /// Whether boundary q of pile j is drawn there already or stands a
    /// readable gap from every other boundary drawn at that pile.
    bool Clear(int j, int q);
    void Show(int j, int q);
    void Leave(int j, int q);
    bool IsAcross(double v) const;
    /// Joins the layers of piles j and j + 1.
    void JoinPair(int j);
    void ToEdge(int j, int edge);

    KntWriter& w_;
    int n_;
    std::vector<SoilBlock> blocks_;
    std::vector<LevelRun> runs_;
    std::vector<PageSegment> drawn_;  // every boundary drawn so far
    std::vector<double> across_;      // the levels run across the row
};

SoilBoundaries::SoilBoundaries(KntWriter& w)
    : w_(w),
      n_(w.PileCount()),
      blocks_(static_cast<std::size_t>(n_))
{
    for (int j = 0; j < n_; ++j) {
        const CKuiData* kui = w_.Pile(j);
        SoilBlock& blk = Block(j);
        const double tip = w_.NodeY(w_.fig_.KuiTipNode[static_cast<std::size_t>(j)]);
        const int count = kui ? std::clamp(kui->RowCount2, 0, kMaxSoilRows) : 0;
        for (int q = 0; q < count; ++q) {
            const double top = Element(kui->Row2Top, q);
            if (q > 0 && !(top > tip + kLevelSlack)) break;  // at or below the tip
            blk.top.push_back(top);
            blk.prop1.push_back(Element(kui->Row2Prop1, q));
            blk.prop2.push_back(Element(kui->Row2Prop2, q));
            blk.prop3.push_back(Element(kui->Row2Prop3, q));
        }
        blk.shown.assign(blk.top.size(), false);
        blk.done.assign(blk.top.size(), false);
    }
}

double SoilBoundaries::AxisX(int j, double v) const
{
    const int tn = w_.fig_.KuiTipNode[static_cast<std::size_t>(j)];
    double px = w_.NodeX(tn - 1), py = 0;
    const int flags = IntersectLines(
        kFarLeft, v, kFarRight, v, w_.NodeX(tn - 1), w_.NodeY(tn - 1), w_.NodeX(tn), w_.NodeY(tn), px, py);
    return flags == 0 || flags == 1 ? px : w_.NodeX(tn - 1);
}

PageSegment SoilBoundaries::AxisSegment(int j) const
{
    const int tn = w_.fig_.KuiTipNode[static_cast<std::size_t>(j)];
    return PageSegment{w_.X(w_.NodeX(tn - 1)), w_.Y(w_.NodeY(tn - 1)), w_.X(w_.NodeX(tn)), w_.Y(w_.NodeY(tn))};
}

bool SoilBoundaries::Fits(int x1, int x2, int y) const
{
    return std::none_of(runs_.begin(), runs_.end(), [&](const LevelRun& r) {
        return std::min(std::max(x1, x2), r.to) > std::max(std::min(x1, x2), r.from) && r.y != y &&
               std::abs(r.y - y) < kBoundaryGap;
    });
}

void SoilBoundaries::Line(int x1, double y1, int x2, double y2)
{
    w_.Line(x1, w_.Y(y1), x2, w_.Y(y2), 2, kLineWidth);
    w_.lowestSoilLine_ = std::min({w_.lowestSoilLine_, y1, y2});
    if (w_.Y(y1) == w_.Y(y2)) runs_.push_back({std::min(x1, x2), std::max(x1, x2), w_.Y(y1)});
    drawn_.push_back({x1, w_.Y(y1), x2, w_.Y(y2)});
}

bool SoilBoundaries::CrossesDrawn(const PageSegment& s) const
{
    return std::any_of(drawn_.begin(), drawn_.end(), [&](const PageSegment& d) { return SegmentsCross(s, d); });
}

bool SoilBoundaries::MayJoin(int j, int k, const PageSegment& s) const
{
    if (std::abs(s.y2 - s.y1) * kFlattestJoin > std::abs(s.x2 - s.x1) || !w_.UnderSeabed(s)) return false;
    for (int other = 0; other < n_; ++other)
        if (other != j && other != k && SegmentsCross(s, AxisSegment(other))) return false;
    return !CrossesDrawn(s);
}

bool SoilBoundaries::Clear(int j, int q)
{
    const SoilBlock& blk = Block(j);
    if (blk.shown[static_cast<std::size_t>(q)]) return true;
    for (int other = 1; other < blk.Count(); ++other)
        if (other != q && blk.shown[static_cast<std::size_t>(other)] &&
            std::abs(w_.Y(blk.Top(other)) - w_.Y(blk.Top(q))) < kBoundaryGap)
            return false;
    return true;
}

void SoilBoundaries::Show(int j, int q)
{
    Block(j).shown[static_cast<std::size_t>(q)] = Block(j).done[static_cast<std::size_t>(q)] = true;
}

void SoilBoundaries::Leave(int j, int q)
{
    Block(j).done[static_cast<std::size_t>(q)] = true;
    if (!w_.forms_.levelTable) w_.needed_.levelTable = true;  // its level stands in the table
}

bool SoilBoundaries::IsAcross(double v) const
{
    return std::any_of(across_.begin(), across_.end(), [v](double a) { return std::fabs(a - v) <= kLevelSlack; });
}

void SoilBoundaries::AcrossTheRow()
{
    if (n_ <= 1) return;
    int lastY = std::numeric_limits<int>::min() / 2;
    for (int q = 1; q < Block(0).Count(); ++q) {
        const double v = Block(0).Top(q);
        bool everyPile = true;
        for (int j = 1; j < n_ && everyPile; ++j) everyPile = Block(j).At(v) > 0;
        if (!everyPile) continue;
        int first = w_.X(AxisX(0, v)), last = first;
        for (int j = 1; j < n_; ++j) {
            first = std::min(first, w_.X(AxisX(j, v)));
            last = std::max(last, w_.X(AxisX(j, v)));
        }
        if (!w_.UnderSeabed({first, w_.Y(v), last, w_.Y(v)})) continue;  // partly over the seabed: pile by pile
        const bool kept = w_.Y(v) - lastY >= kBoundaryGap;
        if (kept) {
            across_.push_back(v);
            lastY = w_.Y(v);
            if (v < 0.0)
                runs_.push_back({w_.model_.ColLeft[1], w_.rightEdge_, w_.Y(v)});
            else
                runs_.push_back({first, last, w_.Y(v)});
        }
        for (int j = 0; j < n_; ++j) kept ? Show(j, Block(j).At(v)) : Leave(j, Block(j).At(v));
    }
}

void SoilBoundaries::JoinNeighbours()
{
    for (int j = 0; j + 1 < n_; ++j) JoinPair(j);
}

void SoilBoundaries::JoinPair(int j)
{
    // A layer that one pile lacks (it thins out between them) is passed
    // over, one at a time: a join that skipped more would run across other
    // layers.
    constexpr int kMostSkipped = 1;
    SoilBlock& A = Block(j);
    SoilBlock& B = Block(j + 1);
    int next = 1;
    for (int q = 1; q < A.Count(); ++q) {
        if (IsAcross(A.Top(q))) {
            // The level runs from pile to pile in their order along it,
            // which battered piles may change at depth.
            const double v = A.Top(q);
            std::vector<int> along(static_cast<std::size_t>(n_));
            for (int k = 0; k < n_; ++k) along[static_cast<std::size_t>(k)] = k;
            std::stable_sort(
                along.begin(), along.end(), [&](int a, int b) { return w_.X(AxisX(a, v)) < w_.X(AxisX(b, v)); });
            const int from = along[static_cast<std::size_t>(j)], to = along[static_cast<std::size_t>(j) + 1];
            const int t = B.At(v);
            const double toLevel = to == j + 1 ? B.Top(t) : v;
            Line(w_.X(AxisX(from, v)), v, w_.X(AxisX(to, toLevel)), toLevel);
            next = t + 1;
            continue;
        }
        if (A.done[static_cast<std::size_t>(q)] && !A.shown[static_cast<std::size_t>(q)]) continue;
        for (int t = next; t < B.Count() && t <= next + kMostSkipped; ++t) {
            if (!SameLayer(A, q, B, t)) continue;
            if (B.done[static_cast<std::size_t>(t)] && !B.shown[static_cast<std::size_t>(t)]) break;
            const int x1 = w_.X(AxisX(j, A.Top(q))), x2 = w_.X(AxisX(j + 1, B.Top(t)));
            const bool level = w_.Y(A.Top(q)) == w_.Y(B.Top(t));
            next = t + 1;
            if (std::fabs(A.Top(q) - B.Top(t)) > kJoinRise + kLevelSlack ||
                !MayJoin(j, j + 1, {x1, w_.Y(A.Top(q)), x2, w_.Y(B.Top(t))}))
                break;  // a tick at each pile
            if (Clear(j, q) && Clear(j + 1, t) && (!level || Fits(x1, x2, w_.Y(A.Top(q))))) {
                Line(x1, A.Top(q), x2, B.Top(t));
                Show(j, q);
                Show(j + 1, t);
            } else {
                Leave(j, q), Leave(j + 1, t);
            }
            break;
        }
    }
}

void SoilBoundaries::ToEdge(int j, int edge)
{
    SoilBlock& blk = Block(j);
    for (int q = 1; q < blk.Count(); ++q) {
        const double v = blk.Top(q);
        if (!(v < 0.0)) continue;
        const PageSegment run{w_.X(AxisX(j, v)), w_.Y(v), edge, w_.Y(v)};
        const bool fitting = Fits(run.x1, edge, run.y1) && !CrossesDrawn(run) && w_.UnderSeabed(run);
        if (!blk.shown[static_cast<std::size_t>(q)]) {
            if (blk.done[static_cast<std::size_t>(q)]) continue;
            if (!Clear(j, q) || !fitting) {
                Leave(j, q);
                continue;
            }
        }
        if (!fitting) continue;  // drawn at the pile already
        Line(w_.X(AxisX(j, v)), v, edge, v);
        Show(j, q);
    }
}

void SoilBoundaries::ToEdges()
{
    if (n_ == 0) return;
    ToEdge(n_ - 1, w_.rightEdge_);
    ToEdge(0, w_.model_.ColLeft[1]);  // to the leader column: the label column stays free for the seabed's label
}

void SoilBoundaries::Ticks()
{
    // Reaching out of its walls by at most a sixth of the free width to
    // each neighbour, so that the piles still stand clear between them.
    constexpr int kFreeShare = 6;
    for (int j = 0; j < n_; ++j) {
        const SoilBlock& blk = Block(j);
        const int wall = w_.WallOf(j);
        for (int q = 1; q < blk.Count(); ++q) {
            if (blk.done[static_cast<std::size_t>(q)]) continue;
            if (!Clear(j, q)) {
                Leave(j, q);
                continue;
            }
            const double v = blk.Top(q);
            const int x = w_.X(AxisX(j, v));
            int half = wall + w_.textSize_ / 2;
            for (const int k : {j - 1, j + 1})
                if (k >= 0 && k < n_) {
                    const int apart = std::abs(w_.X(AxisX(k, v)) - x);
                    half =
                        std::min({half, apart * 2 / 5, wall + std::max(0, apart - wall - w_.WallOf(k)) / kFreeShare});
                }
            const PageSegment tick{x - half, w_.Y(v), x + half, w_.Y(v)};
            if (!Fits(tick.x1, tick.x2, tick.y1) || CrossesDrawn(tick) || !w_.UnderSeabed(tick)) {
                Leave(j, q);
                continue;
            }
            Line(x - half, v, x + half, v);
            Show(j, q);
        }
    }
}

std::vector<double> SoilBoundaries::ShownLevels() const
{
    std::vector<double> levels;
    for (const SoilBlock& blk : blocks_)
        for (int q = 1; q < blk.Count(); ++q)
            if (blk.shown[static_cast<std::size_t>(q)]) levels.push_back(blk.Top(q));
    return levels;
}

void KntWriter::SoilLayers()
{
    SoilBoundaries boundaries(*this);
    boundaries.AcrossTheRow();
    boundaries.JoinNeighbours();
    boundaries.ToEdges();
    boundaries.Ticks();
    const std::vector<double> levels = boundaries.ShownLevels();
    soilLevels_.insert(soilLevels_.end(), levels.begin(), levels.end());
}

}  // namespace drosset::knt

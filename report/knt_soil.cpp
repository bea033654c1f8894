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

void KntWriter::SoilLayers()
{
    const int n = PileCount();
    std::vector<SoilBlock> blocks(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        const CKuiData* kui = Pile(j);
        SoilBlock& blk = blocks[static_cast<std::size_t>(j)];
        const double tip = NodeY(fig_.KuiTipNode[static_cast<std::size_t>(j)]);
        const int count = kui ? std::clamp(kui->RowCount2, 0, kMaxSoilRows) : 0;
        for (int q = 0; q < count; ++q) {
            const double top = At(kui->Row2Top, q);
            if (q > 0 && !(top > tip + kLevelSlack)) break;  // at or below the tip
            blk.top.push_back(top);
            blk.prop1.push_back(At(kui->Row2Prop1, q));
            blk.prop2.push_back(At(kui->Row2Prop2, q));
            blk.prop3.push_back(At(kui->Row2Prop3, q));
        }
        blk.shown.assign(blk.top.size(), false);
        blk.done.assign(blk.top.size(), false);
    }
    const auto block = [&](int j) -> SoilBlock& { return blocks[static_cast<std::size_t>(j)]; };
    // The x where pile j's axis (soffit point to tip) meets level v.
    const auto axisX = [&](int j, double v) {
        const int tn = fig_.KuiTipNode[static_cast<std::size_t>(j)];
        double px = NodeX(tn - 1), py = 0;
        const int flags =
            IntersectLines(kFarLeft, v, kFarRight, v, NodeX(tn - 1), NodeY(tn - 1), NodeX(tn), NodeY(tn), px, py);
        return flags == 0 || flags == 1 ? px : NodeX(tn - 1);
    };
    // The level boundaries drawn or planned (page x from, to and y): where
    // two run over each other, they must stand a readable gap apart, also
    // those of piles that cross.
    struct LevelRun {
        int from, to, y;
    };
    std::vector<LevelRun> runs;
    const auto fits = [&](int x1, int x2, int y) {
        return std::none_of(runs.begin(), runs.end(), [&](const LevelRun& r) {
            return std::min(std::max(x1, x2), r.to) > std::max(std::min(x1, x2), r.from) && r.y != y &&
                   std::abs(r.y - y) < kBoundaryGap;
        });
    };
    std::vector<PageSegment> drawn;  // every boundary drawn so far
    const auto line = [&](int x1, double y1, int x2, double y2) {
        Line(x1, Y(y1), x2, Y(y2), 2, kLineWidth);
        lowestSoilLine_ = std::min({lowestSoilLine_, y1, y2});
        if (Y(y1) == Y(y2)) runs.push_back({std::min(x1, x2), std::max(x1, x2), Y(y1)});
        drawn.push_back({x1, Y(y1), x2, Y(y2)});
    };
    const auto crossesDrawn = [&](const PageSegment& s) {
        return std::any_of(drawn.begin(), drawn.end(), [&](const PageSegment& d) { return SegmentsCross(s, d); });
    };
    // Pile j's axis on the page, soffit point to tip.
    const auto axisSegment = [&](int j) {
        const int tn = fig_.KuiTipNode[static_cast<std::size_t>(j)];
        return PageSegment{X(NodeX(tn - 1)), Y(NodeY(tn - 1)), X(NodeX(tn)), Y(NodeY(tn))};
    };
    // A join from pile j to pile k a drafter signs: flat enough, under the
    // seabed, across no other pile and no boundary drawn.
    const auto mayJoin = [&](int j, int k, const PageSegment& s) {
        if (std::abs(s.y2 - s.y1) * kFlattestJoin > std::abs(s.x2 - s.x1) || !UnderSeabed(s)) return false;
        for (int other = 0; other < n; ++other)
            if (other != j && other != k && SegmentsCross(s, axisSegment(other))) return false;
        return !crossesDrawn(s);
    };
    // Whether boundary q of pile j is drawn there already or stands a
    // readable gap from every other boundary drawn at that pile.
    const auto clear = [&](int j, int q) {
        const SoilBlock& blk = block(j);
        if (blk.shown[static_cast<std::size_t>(q)]) return true;
        for (int other = 1; other < blk.Count(); ++other)
            if (other != q && blk.shown[static_cast<std::size_t>(other)] &&
                std::abs(Y(blk.Top(other)) - Y(blk.Top(q))) < kBoundaryGap)
                return false;
        return true;
    };
    const auto show = [&](int j, int q) {
        block(j).shown[static_cast<std::size_t>(q)] = block(j).done[static_cast<std::size_t>(q)] = true;
    };
    const auto leave = [&](int j, int q) {
        block(j).done[static_cast<std::size_t>(q)] = true;
        if (!forms_.levelTable) needed_.levelTable = true;  // its level stands in the table
    };

    // A level every pile of the row carries runs across the row once: from
    // the top down, each a readable gap below the last one kept.
    std::vector<double> across;
    if (n > 1) {
        int lastY = std::numeric_limits<int>::min() / 2;
        for (int q = 1; q < block(0).Count(); ++q) {
            const double v = block(0).Top(q);
            bool everyPile = true;
            for (int j = 1; j < n && everyPile; ++j) everyPile = block(j).At(v) > 0;
            if (!everyPile) continue;
            int first = X(axisX(0, v)), last = first;
            for (int j = 1; j < n; ++j) {
                first = std::min(first, X(axisX(j, v)));
                last = std::max(last, X(axisX(j, v)));
            }
            if (!UnderSeabed({first, Y(v), last, Y(v)})) continue;  // partly over the seabed: pile by pile
            const bool kept = Y(v) - lastY >= kBoundaryGap;
            if (kept) {
                across.push_back(v);
                lastY = Y(v);
                if (v < 0.0)
                    runs.push_back({model_.ColLeft[1], kRightEdge, Y(v)});
                else
                    runs.push_back({first, last, Y(v)});
            }
            for (int j = 0; j < n; ++j) kept ? show(j, block(j).At(v)) : leave(j, block(j).At(v));
        }
    }
    const auto isAcross = [&](double v) {
        return std::any_of(across.begin(), across.end(), [v](double a) { return std::fabs(a - v) <= kLevelSlack; });
    };

    // The top of each layer of pile j joined to the top of the same layer on
    // pile j + 1, in order down both piles (the joins never cross). A layer
    // that one pile lacks (it thins out between them) is passed over, one
    // at a time: a join that skipped more would run across other layers.
    constexpr int kMostSkipped = 1;
    for (int j = 0; j + 1 < n; ++j) {
        SoilBlock& A = block(j);
        SoilBlock& B = block(j + 1);
        int next = 1;
        for (int q = 1; q < A.Count(); ++q) {
            const auto join = [&](int t) {
                line(X(axisX(j, A.Top(q))), A.Top(q), X(axisX(j + 1, B.Top(t))), B.Top(t));
                show(j, q);
                show(j + 1, t);
            };
            if (isAcross(A.Top(q))) {
                // The level runs from pile to pile in their order along it,
                // which battered piles may change at depth.
                const double v = A.Top(q);
                std::vector<int> along(static_cast<std::size_t>(n));
                for (int k = 0; k < n; ++k) along[static_cast<std::size_t>(k)] = k;
                std::stable_sort(
                    along.begin(), along.end(), [&](int a, int b) { return X(axisX(a, v)) < X(axisX(b, v)); });
                const int from = along[static_cast<std::size_t>(j)], to = along[static_cast<std::size_t>(j) + 1];
                const int t = B.At(v);
                const double toLevel = to == j + 1 ? B.Top(t) : v;
                line(X(axisX(from, v)), v, X(axisX(to, toLevel)), toLevel);
                next = t + 1;
                continue;
            }
            if (A.done[static_cast<std::size_t>(q)] && !A.shown[static_cast<std::size_t>(q)]) continue;
            for (int t = next; t < B.Count() && t <= next + kMostSkipped; ++t) {
                if (!SameLayer(A, q, B, t)) continue;
                if (B.done[static_cast<std::size_t>(t)] && !B.shown[static_cast<std::size_t>(t)]) break;
                const int x1 = X(axisX(j, A.Top(q))), x2 = X(axisX(j + 1, B.Top(t)));
                const bool level = Y(A.Top(q)) == Y(B.Top(t));
                next = t + 1;
                if (std::fabs(A.Top(q) - B.Top(t)) > kJoinRise + kLevelSlack ||
                    !mayJoin(j, j + 1, {x1, Y(A.Top(q)), x2, Y(B.Top(t))}))
                    break;  // a tick at each pile
                if (clear(j, q) && clear(j + 1, t) && (!level || fits(x1, x2, Y(A.Top(q)))))
                    join(t);
                else
                    leave(j, q), leave(j + 1, t);
                break;
            }
        }
    }

    // The outermost piles' boundaries below level 0 run on to the page edge
    // on the right and to the leader column on the left.
    const auto toEdge = [&](int j, int edge) {
        SoilBlock& blk = block(j);
        for (int q = 1; q < blk.Count(); ++q) {
            const double v = blk.Top(q);
            if (!(v < 0.0)) continue;
            const PageSegment run{X(axisX(j, v)), Y(v), edge, Y(v)};
            const bool fitting = fits(run.x1, edge, run.y1) && !crossesDrawn(run) && UnderSeabed(run);
            if (!blk.shown[static_cast<std::size_t>(q)]) {
                if (blk.done[static_cast<std::size_t>(q)]) continue;
                if (!clear(j, q) || !fitting) {
                    leave(j, q);
                    continue;
                }
            }
            if (!fitting) continue;  // drawn at the pile already
            line(X(axisX(j, v)), v, edge, v);
            show(j, q);
        }
    };
    if (n > 0) {
        toEdge(n - 1, kRightEdge);
        toEdge(0, model_.ColLeft[1]);  // to the leader column: the label column stays free for the seabed's label
    }

    // A boundary joined to neither neighbour: a tick across its pile,
    // reaching out of its walls by at most a sixth of the free width to
    // each neighbour, so that the piles still stand clear between them.
    constexpr int kFreeShare = 6;
    for (int j = 0; j < n; ++j) {
        const SoilBlock& blk = block(j);
        const int wall = WallOf(j);
        for (int q = 1; q < blk.Count(); ++q) {
            if (blk.done[static_cast<std::size_t>(q)]) continue;
            if (!clear(j, q)) {
                leave(j, q);
                continue;
            }
            const double v = blk.Top(q);
            const int x = X(axisX(j, v));
            int half = wall + textSize_ / 2;
            for (const int k : {j - 1, j + 1})
                if (k >= 0 && k < n) {
                    const int apart = std::abs(X(axisX(k, v)) - x);
                    half = std::min({half, apart * 2 / 5, wall + std::max(0, apart - wall - WallOf(k)) / kFreeShare});
                }
            const PageSegment tick{x - half, Y(v), x + half, Y(v)};
            if (!fits(tick.x1, tick.x2, tick.y1) || crossesDrawn(tick) || !UnderSeabed(tick)) {
                leave(j, q);
                continue;
            }
            line(x - half, v, x + half, v);
            show(j, q);
        }
    }
    for (const SoilBlock& blk : blocks)
        for (int q = 1; q < blk.Count(); ++q)
            if (blk.shown[static_cast<std::size_t>(q)]) soilLevels_.push_back(blk.Top(q));
}

}  // namespace drosset::knt

// The soil-layer boundaries of the study-condition figure: the top of a
// layer is joined from pile to pile where the neighbour carries the same
// layer; elsewhere a short tick across the pile marks it, so that piles
// whose logs differ show each log where it was met instead of lines
// converging on a point.
#include "report/knt_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace drosset::knt {

namespace {

/// The soil rows of one pile for the boundary drawing: boundary q (q >= 1)
/// is the top of row q, between rows q - 1 and q. Only the boundaries above
/// the pile's tip are drawn: a layer met below it is not the pile's.
struct SoilBlock {
    std::vector<double> top, prop1, prop2, prop3;
    std::vector<bool> drawn;  // boundary q joined to a neighbour or run on to an edge

    int Count() const { return static_cast<int>(top.size()); }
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
        blk.drawn.assign(blk.top.size(), false);
    }
    // The x where pile j's axis (soffit point to tip) meets level v.
    const auto axisX = [&](int j, double v) {
        const int tn = fig_.KuiTipNode[static_cast<std::size_t>(j)];
        double px = NodeX(tn - 1), py = 0;
        const int flags =
            IntersectLines(kFarLeft, v, kFarRight, v, NodeX(tn - 1), NodeY(tn - 1), NodeX(tn), NodeY(tn), px, py);
        return flags == 0 || flags == 1 ? px : NodeX(tn - 1);
    };
    const auto line = [&](int x1, double y1, int x2, double y2) {
        Line(x1, Y(y1), x2, Y(y2), 2, kLineWidth);
        lowestSoilLine_ = std::min({lowestSoilLine_, y1, y2});
    };

    // The top of each layer of pile j joined to the top of the same layer on
    // pile j + 1, in order down both piles (the joins never cross). A layer
    // that one pile lacks (it thins out between them) is passed over, one
    // at a time: a join that skipped more would run across other layers.
    constexpr int kMostSkipped = 1;
    for (int j = 0; j + 1 < n; ++j) {
        SoilBlock& A = blocks[static_cast<std::size_t>(j)];
        SoilBlock& B = blocks[static_cast<std::size_t>(j + 1)];
        int next = 1;
        for (int q = 1; q < A.Count(); ++q)
            for (int t = next; t < B.Count() && t <= next + kMostSkipped; ++t) {
                if (!SameLayer(A, q, B, t)) continue;
                line(X(axisX(j, A.top[static_cast<std::size_t>(q)])),
                     A.top[static_cast<std::size_t>(q)],
                     X(axisX(j + 1, B.top[static_cast<std::size_t>(t)])),
                     B.top[static_cast<std::size_t>(t)]);
                A.drawn[static_cast<std::size_t>(q)] = B.drawn[static_cast<std::size_t>(t)] = true;
                next = t + 1;
                break;
            }
    }

    // The outermost piles' boundaries below level 0 run on to the page edge
    // on the right and to the leader column on the left.
    const auto toEdge = [&](int j, int edge) {
        SoilBlock& blk = blocks[static_cast<std::size_t>(j)];
        for (int q = 1; q < blk.Count(); ++q) {
            const double v = blk.top[static_cast<std::size_t>(q)];
            if (!(v < 0.0)) continue;
            line(X(axisX(j, v)), v, edge, v);
            blk.drawn[static_cast<std::size_t>(q)] = true;
        }
    };
    if (n > 0) {
        toEdge(n - 1, kRightEdge);
        toEdge(0, model_.ColLeft[1]);  // to the leader column: the label column stays free for the seabed's label
    }

    // A boundary joined to neither neighbour: a tick across its pile, short
    // of the neighbours' ticks.
    for (int j = 0; j < n; ++j) {
        const SoilBlock& blk = blocks[static_cast<std::size_t>(j)];
        const int wall = PageCoord(fig_.KuiRadius[static_cast<std::size_t>(j)] * model_.Scale);
        for (int q = 1; q < blk.Count(); ++q) {
            if (blk.drawn[static_cast<std::size_t>(q)]) continue;
            const double v = blk.top[static_cast<std::size_t>(q)];
            const int x = X(axisX(j, v));
            int half = wall + textSize_ / 2;
            for (const int k : {j - 1, j + 1})
                if (k >= 0 && k < n) half = std::min(half, std::abs(X(axisX(k, v)) - x) * 2 / 5);
            line(x - half, v, x + half, v);
        }
    }
}

}  // namespace drosset::knt

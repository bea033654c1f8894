// The soil-layer boundaries of the study-condition figure, drawn from pile
// to pile where the same layer continues.
#include "report/knt_writer.h"

#include <algorithm>
#include <vector>

namespace drosset::knt {

namespace {

/// The soil rows of one pile for the boundary drawing: level q is the top of
/// row q (boundary q lies between rows q - 1 and q); from the row count on,
/// the level 2 m below the tip.
struct SoilBlock {
    int count = 0;
    bool below = false;
    double belowLevel = 0;
    std::vector<int> matched;
    std::vector<double> x;
    std::vector<double> top, prop1, prop2, prop3;

    double Level(int q) const { return q < count ? top[static_cast<std::size_t>(q)] : belowLevel; }
    double& X(int q)
    {
        if (static_cast<std::size_t>(q) >= x.size()) x.resize(static_cast<std::size_t>(q) + 1, 0.0);
        return x[static_cast<std::size_t>(q)];
    }
    int& Matched(int q)
    {
        if (static_cast<std::size_t>(q) >= matched.size()) matched.resize(static_cast<std::size_t>(q) + 1, 0);
        return matched[static_cast<std::size_t>(q)];
    }
};

/// Rows a of A and b of B are the same layer: all three properties equal.
bool SameLayer(const SoilBlock& A, int a, const SoilBlock& B, int b)
{
    if (a < 0 || b < 0 || a >= A.count || b >= B.count) return false;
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
        blk.count = kui ? std::clamp(kui->RowCount2, 0, kMaxSoilRows) : 0;
        for (int q = 0; q < blk.count; ++q) {
            blk.top.push_back(At(kui->Row2Top, q));
            blk.prop1.push_back(At(kui->Row2Prop1, q));
            blk.prop2.push_back(At(kui->Row2Prop2, q));
            blk.prop3.push_back(At(kui->Row2Prop3, q));
        }
        blk.belowLevel = NodeY(fig_.KuiTipNode[static_cast<std::size_t>(j)]) - kBelowTip;
    }
    // The x where pile j's axis (soffit point to tip) meets level v; the
    // soffit point's x above it or below the tip.
    const auto axisX = [&](int j, double v) {
        const int tn = fig_.KuiTipNode[static_cast<std::size_t>(j)];
        double px = NodeX(tn - 1), py = 0;
        const int flags =
            IntersectLines(kFarLeft, v, kFarRight, v, NodeX(tn - 1), NodeY(tn - 1), NodeX(tn), NodeY(tn), px, py);
        return flags == 0 || flags == 1 ? px : NodeX(tn - 1);
    };
    const auto line = [&](double x1, double y1, double x2, double y2) {
        Line(X(x1), Y(y1), X(x2), Y(y2), 2, kLineWidth);
        lowestSoilLine_ = std::min({lowestSoilLine_, y1, y2});
    };

    for (int j = 0; j + 1 < n; ++j) {
        SoilBlock& A = blocks[static_cast<std::size_t>(j)];
        SoilBlock& B = blocks[static_cast<std::size_t>(j + 1)];
        int k = 1;
        B.matched.assign(static_cast<std::size_t>(std::max(B.count, 0)), 0);
        // Each boundary of pile j to the same layer's boundary on pile j + 1.
        for (int q = 1; q < A.count; ++q) {
            A.X(q) = axisX(j, A.Level(q));
            int t = 0;
            if (SameLayer(A, q - 1, B, k - 1)) {
                t = k;
            } else {
                int found = -1;
                for (int mm = k; mm < B.count; ++mm)
                    if (SameLayer(B, mm - 1, A, q - 1)) {
                        found = mm;
                        break;
                    }
                if (B.count == 1)
                    for (int m2 = 0; m2 < A.count; ++m2)
                        if (SameLayer(A, m2, B, 0)) {
                            found = 0;
                            break;
                        }
                if (found >= 0 && found <= B.count - 1) {
                    t = found;
                } else if (k < B.count) {
                    t = k - 1;  // the layer ends at pile j + 1's previous boundary
                } else {
                    t = B.count + 2;  // carried below pile j + 1's tip
                    B.below = true;
                }
            }
            B.X(t) = axisX(j + 1, B.Level(t));
            B.Matched(t) = q;
            line(A.X(q), A.Level(q), B.X(t), B.Level(t));
            k = t + 1;
            if (k > B.count - 1) k = B.count + 1;
        }
        // Boundaries of pile j + 1 that no boundary of pile j reached.
        for (int q = 1; q < B.count; ++q) {
            if (B.Matched(q) != 0) continue;
            B.X(q) = axisX(j + 1, B.Level(q));
            int found = -1;
            for (int mm = k; mm < A.count; ++mm)
                if (SameLayer(A, mm, B, q)) {
                    found = mm;
                    break;
                }
            if (A.count == 1) {
                int last = -1;
                for (int m2 = 0; m2 < B.count; ++m2)
                    if (SameLayer(B, m2, A, 0)) last = m2;
                if (last == 0) found = 0;
            }
            int t = 0;
            if (found >= 0 && found <= A.count - 1)
                t = found;
            else if (k < A.count)
                t = k - 1;
            else
                t = A.count + 2;
            line(axisX(j, A.Level(t)), A.Level(t), B.X(q), B.Level(q));
        }
    }

    // The outermost piles' boundaries below level 0 run on to the page edge
    // on the right and to the leader column on the left.
    const auto toEdge = [&](int j, int edge) {
        SoilBlock& blk = blocks[static_cast<std::size_t>(j)];
        for (int q = 1; q < blk.count; ++q) {
            if (!(blk.Level(q) < 0.0)) continue;
            Line(X(blk.X(q)), Y(blk.Level(q)), edge, Y(blk.Level(q)), 2, kLineWidth);
        }
        if (blk.below) {  // a layer carried below the tip: from the tip's x
            const int tn = fig_.KuiTipNode[static_cast<std::size_t>(j)];
            Line(X(NodeX(tn)), Y(blk.belowLevel), edge, Y(blk.belowLevel), 2, kLineWidth);
            lowestSoilLine_ = std::min(lowestSoilLine_, blk.belowLevel);
        }
    };
    if (n > 0) {
        toEdge(n - 1, kRightEdge);
        toEdge(0, model_.ColLeft[1]);  // to the leader column: the label column stays free for the seabed's label
    }
}

}  // namespace drosset::knt

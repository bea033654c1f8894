// The drawing model of the study-condition figure: the superstructure cut
// along the frame and each pile of the studied row.
#include "report/knt_model.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "common/run_rules.h"
#include "report/figure_geometry.h"
#include "report/knt_levels.h"

namespace drosset {

namespace {

using knt::kFarLeft;
using knt::kFarRight;

/// The point where the line through (x1, y1) and (x2, y2) meets the level y;
/// the first point when the line is horizontal.
void CutAtLevel(double y, double x1, double y1, double x2, double y2, double& px, double& py)
{
    px = x1;
    py = y1;
    IntersectLines(x1, y1, x2, y2, kFarLeft, y, kFarRight, y, px, py);
}

struct Point {
    double x, y;
};

Point NodeAt(const CFigureModel& m, int k)
{
    return Point{m.NodeX[static_cast<std::size_t>(k)], m.NodeY[static_cast<std::size_t>(k)]};
}

/// The RC deck block cut along the frame, `W` wide, its top rising by the
/// cross slope (%), and the connecting slab on its right.
void AddRcDeck(CFigureModel& m, const CReportData& job, int i, double W, double crossSlope)
{
    const CShgnBasic& b = job.Basic;
    const double top = b.DeckTopLevel;
    const double bottom = b.DeckBottomLevel;
    const auto node = [&m](int k) { return NodeAt(m, k); };
    const double rise = b.CalDirection == StudyDirection::Perp ? W * crossSlope / 100 : 0;
    const double shift = knt::RowDeckRise(job, i);
    m.AddNode(0, shift + top);
    m.AddNode(W, shift + top + rise);
    m.AddNode(W, node(1).y - (top - bottom));
    m.AddNode(0, shift + bottom);
    m.AddLine(0, 1, 0, 0);
    m.AddLine(1, 2, 0, 0);
    m.AddLine(2, 3, 0, 0);
    m.AddLine(3, 0, 0, 0);
    if (b.CalDirection == StudyDirection::Perp && b.ApSlabLength > 0) {  // the connecting slab on the right
        const Point p1 = node(1);
        m.AddNode(p1.x + b.ApSlabLength, p1.y + b.ApSlabLength * b.ApSlabSlope / 100);
        m.AddNode(node(4).x, node(4).y - b.ApSlabThick);
        m.AddNode(p1.x, p1.y - b.ApSlabThick);
        m.AddLine(1, 4, 0, 0);
        m.AddLine(4, 5, 0, 0);
        m.AddLine(5, 6, 0, 0);
    }
}

/// Along the cap beam: its elevation, `W` long, the soffit deepened over
/// each pile, and the deck and pavement above it.
void AddCapBeamAlong(CFigureModel& m, const CShgnBasic& b, const CPcDeckData& pc, double W)
{
    const double top = b.DeckTopLevel;
    const auto d = [&pc](int k) { return pc.CapBeamDim[static_cast<std::size_t>(k - 1)]; };  // d1 .. d7
    const auto node = [&m](int k) { return NodeAt(m, k); };
    // Along the cap beam: its elevation, the soffit deepened over each pile.
    const double beamTop = top - d(7) - pc.PaveThick;
    m.AddNode(0, beamTop);
    m.AddNode(W, beamTop);
    m.AddNode(W, beamTop - d(6));
    m.AddNode(W - d(2), beamTop - d(6));
    const auto step = [&](double dx, double dy) {
        const Point last = node(static_cast<int>(m.NodeX.size()) - 1);
        m.AddNode(last.x - dx, last.y + dy);
    };
    for (int g = 0; g < PilesUnderCapBeam(b, pc) - 2; ++g) {
        step(d(3), d(1));
        step(d(4), 0);
        step(d(3), -d(1));
        step(d(5), 0);
    }
    step(d(3), d(1));
    step(d(4), 0);
    step(d(3), -d(1));
    step(d(2), 0);
    const int outline = static_cast<int>(m.NodeX.size());
    for (int k = 0; k < outline; ++k) m.AddLine(k, (k + 1) % outline, 0, 0);
    m.AddNode(0, top);
    m.AddNode(W, top);
    m.AddLine(0, outline, 0, 0);
    m.AddLine(outline, outline + 1, 0, 0);
    m.AddLine(outline + 1, 1, 0, 0);
    m.AddNode(0, top - pc.PaveThick);
    m.AddNode(W, top - pc.PaveThick);
    m.AddLine(outline + 2, outline + 3, 0, 0);
}

/// Across the cap beams: the inverted-T section of each beam, the deck over
/// them, and the girders' top and soffit between them.
void AddCapBeamsAcross(CFigureModel& m, const CShgnBasic& b, const CPcDeckData& pc)
{
    const double top = b.DeckTopLevel;
    const auto d = [&pc](int k) { return pc.CapBeamDim[static_cast<std::size_t>(k - 1)]; };  // d1 .. d7
    const auto node = [&m](int k) { return NodeAt(m, k); };
    // Across the cap beams: the inverted-T section of each beam.
    const double girderTop = top - pc.PaveThick;
    double centre = 0;
    for (int k = 0; k <= pc.SpanCount; ++k) {
        const double a = Element(pc.CapBeamH1, k);
        const double stem = Element(pc.CapBeamH2, k);
        const int first = static_cast<int>(m.NodeX.size());
        double x = centre - stem / 2;
        double y = girderTop;
        const double moves[8][2] = {
            {0, 0}, {0, -d(7)}, {-a, 0}, {0, -d(6)}, {stem + 2 * a, 0}, {0, d(6)}, {-a, 0}, {0, d(7)}};
        for (const auto& mv : moves) {
            x += mv[0];
            y += mv[1];
            m.AddNode(x, y);
        }
        for (int e = 0; e < 8; ++e) m.AddLine(first + e, first + (e + 1) % 8, 0, 0);
        if (k < pc.SpanCount) centre += Element(pc.SpanLength, k);  // the span after beam k; none after the last
    }
    const int count = static_cast<int>(m.NodeX.size());
    m.AddNode(node(0).x, top);
    m.AddNode(node(count - 1).x, top);
    m.AddLine(0, count, 0, 0);
    m.AddLine(count, count + 1, 0, 0);
    m.AddLine(count + 1, count - 1, 0, 0);
    for (int k = 0; k < pc.SpanCount; ++k) {
        m.AddLine(8 * k + 7, 8 * k + 8, 0, 0);   // girder top between the beams
        m.AddLine(8 * k + 5, 8 * k + 10, 0, 0);  // girder soffit from ledge to ledge
    }
}

/// Pile s of the studied row: its axis from the deck's soffit, where it
/// stands `e` below the deck's axis, to its tip, its walls down to the front
/// design depth, and its joint mark; its radius, axis angle and tip node go
/// to the figure's lists. On an RC deck across the face line its head rises
/// with the cross slope (%); along the face line the row's deck stands
/// `rowRise` above its typed levels, the soffit included. A length typed
/// from the deck's underside starts where the frame model puts it:
/// HeadExtension down the axis from the head, at the typed underside, which
/// on a PC deck need not be the cap beam's drawn soffit.
void AddPile(CKntFigure& fig, const CShgnBasic& b, const CKuiSection& s, double e, double typedSoffit, bool rc,
             double crossSlope, double rowRise)
{
    const double soffit = typedSoffit + rowRise;
    CFigureModel& m = fig.Model;
    const double ground = b.DesignDepthFront;
    const auto node = [&m](int k) { return NodeAt(m, k); };
    const double theta = s.TiltAngle * std::numbers::pi / 180;
    double inDeck = e / std::cos(theta);
    // Along the axis from the drawn soffit to the tip.
    double length =
        (b.KuiLengthMode != FileCode(cal_codes::PileHead::MidDeck) ? s.Length + s.HeadExtension : s.Length) - inDeck;
    double axis = (s.TiltAngle + 270) * std::numbers::pi / 180;
    // The joint lies its typed distance along the axis below the pile's top:
    // the head, or where the length leaves the deck out, the soffit the
    // axis meets HeadExtension below the head (the frame model's length).
    double joint = s.JointPos == 0 ? 0 : s.HeadExtension + s.JointPos;
    if (s.SideOn) {  // the frame's projection: drawn vertical with the projected lengths, the joint's too
        length *= std::cos(theta);
        inDeck *= std::cos(theta);
        joint *= std::cos(theta);
        axis = 3 * std::numbers::pi / 2;
    }
    const double r = s.Diameter / 1000 / 2;
    fig.KuiRadius.push_back(r);
    fig.KuiAxisAngle.push_back(axis);
    const double ux = std::cos(axis);
    const double uy = std::sin(axis);
    const double rise = rc && b.CalDirection == StudyDirection::Perp ? s.PosX * crossSlope / 100 : 0;

    const int P = static_cast<int>(m.NodeX.size());
    const int nodes = joint > 0 ? 15 : 12;
    for (int k = 0; k < nodes; ++k) m.AddNode(0, 0);
    const auto set = [&m, P](int k, double x, double y) {
        m.NodeX[static_cast<std::size_t>(P + k)] = x;
        m.NodeY[static_cast<std::size_t>(P + k)] = y;
    };
    const auto at = [&node, P](int k) { return node(P + k); };
    const auto perpendicular = [&](int k, int from, int to, double dist) {
        double px = 0, py = 0;
        PerpendicularPoint(at(from).x, at(from).y, at(to).x, at(to).y, dist, px, py);
        set(k, px, py);
    };
    const auto cut = [&](int k, double level, int from, int to) {
        double px = 0, py = 0;
        CutAtLevel(level, at(from).x, at(from).y, at(to).x, at(to).y, px, py);
        set(k, px, py);
    };
    set(0, s.PosX + inDeck * ux, soffit + rise);           // the axis at the soffit
    set(1, at(0).x + length * ux, at(0).y + length * uy);  // the tip
    set(2, at(0).x - inDeck * ux, at(0).y - inDeck * uy);  // the head
    m.AddLine(P + 2, P + 1, 3, 1);
    fig.KuiTipNode.push_back(P + 1);
    perpendicular(3, 1, 2, r);
    perpendicular(4, 1, 2, -r);
    perpendicular(5, 2, 1, -r);
    perpendicular(6, 2, 1, r);
    cut(7, soffit, 3, 5);
    cut(8, soffit, 4, 6);
    cut(9, ground, 0, 1);
    cut(10, ground, 7, 5);
    cut(11, ground, 8, 6);
    m.AddLine(P + 7, P + 3, 1, 0);
    m.AddLine(P + 3, P + 4, 1, 0);
    m.AddLine(P + 4, P + 8, 1, 0);
    // The head cut horizontally at its left corner.
    const double cutLevel = at(3).y;
    cut(2, cutLevel, 0, 2);
    cut(4, cutLevel, 4, 8);
    m.AddLine(P + 7, P + 5, 0, 1);
    m.AddLine(P + 5, P + 6, 0, 1);
    m.AddLine(P + 6, P + 8, 0, 1);
    m.AddLine(P + 2, P + 9, 3, 2);
    m.AddLine(P + 7, P + 10, 0, 2);
    m.AddLine(P + 8, P + 11, 0, 2);
    if (joint > 0) {
        set(12, at(0).x + (joint - inDeck) * ux, at(0).y + (joint - inDeck) * uy);
        perpendicular(13, 0, 12, -r);
        perpendicular(14, 0, 12, r);
        m.AddLine(P + 13, P + 14, 0, 3);
    }
}

}  // namespace

CKntFigure BuildKntModel(const CReportData& job, int i)
{
    const CShgnBasic& b = job.Basic;
    CKntFigure fig;
    const int n = b.KuiPerRow();
    const double W = b.CalDirection == StudyDirection::Perp ? b.DeckWidth : b.DeckLength;
    const double top = b.DeckTopLevel;
    const double bottom = b.DeckBottomLevel;
    const bool rc = b.PierType == PierKind::Rc;
    const double crossSlope = job.RcDeck ? job.RcDeck->CrossSlope : 0;
    const CPcDeckData pc = job.PcDeck ? *job.PcDeck : CPcDeckData{};
    const auto d = [&pc](int k) { return pc.CapBeamDim[static_cast<std::size_t>(k - 1)]; };  // d1 .. d7
    if (rc)
        AddRcDeck(fig.Model, job, i, W, crossSlope);
    else if (!run_rules::FrameCrossesBeams(pc.BeamDir, b.CalDirection))
        AddCapBeamAlong(fig.Model, b, pc, W);
    else
        AddCapBeamsAcross(fig.Model, b, pc);

    // The piles of row i.
    const double e = rc ? (top + bottom) / 2 - bottom
                        : (top - pc.PaveThick - ((d(6) - d(1)) / 2 + d(7))) - (top - pc.PaveThick - d(6) - d(7));
    const double soffit = rc ? bottom : top - d(6) - d(7) - pc.PaveThick;
    const double rowRise = knt::RowDeckRise(job, i);
    for (int j = 0; j < n; ++j) {
        const std::size_t index = static_cast<std::size_t>(i * n + j);
        if (index >= job.KuiList.size()) break;
        const CKuiSection& s = job.KuiList[index].Section;
        AddPile(fig, b, s, e, soffit, rc, crossSlope, rowRise);
    }
    return fig;
}

}  // namespace drosset

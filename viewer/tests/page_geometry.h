// The page rules' own geometry, on Qt's QLineF and QRectF: whether a line
// runs through a box, and how far a box stands from a point or a line. The
// rules never measure with the writers' geometry (report/label_boxes.h,
// report/label_placement.h), so that a fault there cannot pass both.
#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace page_geometry {

/// Whether `p` lies strictly inside `box` (not on its edge).
inline bool StrictlyInside(const QRectF& box, QPointF p)
{
    return p.x() > box.left() && p.x() < box.right() && p.y() > box.top() && p.y() < box.bottom();
}

/// The four edges of a box, clockwise from its top.
inline std::array<QLineF, 4> Edges(const QRectF& box)
{
    return {QLineF(box.topLeft(), box.topRight()),
            QLineF(box.topRight(), box.bottomRight()),
            QLineF(box.bottomRight(), box.bottomLeft()),
            QLineF(box.bottomLeft(), box.topLeft())};
}

/// Whether `line` runs through the inside of `box`: an end inside it, or
/// two points where it meets the edges with the inside between them (a
/// line along an edge, or through a corner only, touches without entering).
inline bool Enters(const QRectF& box, const QLineF& line)
{
    if (!(box.width() > 0 && box.height() > 0)) return false;
    if (StrictlyInside(box, line.p1()) || StrictlyInside(box, line.p2())) return true;
    std::vector<QPointF> meets;
    for (const QLineF& edge : Edges(box)) {
        QPointF at;
        if (line.intersects(edge, &at) == QLineF::BoundedIntersection) meets.push_back(at);
    }
    for (std::size_t a = 0; a < meets.size(); ++a)
        for (std::size_t b = a + 1; b < meets.size(); ++b)
            if (StrictlyInside(box, (meets[a] + meets[b]) / 2)) return true;
    return false;
}

/// Distance from `p` to `box` (0 on or inside it).
inline double Distance(const QRectF& box, QPointF p)
{
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

/// Distance from `p` to the segment `line`.
inline double Distance(const QLineF& line, QPointF p)
{
    const QPointF d = line.p2() - line.p1();
    const double length2 = QPointF::dotProduct(d, d);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - line.p1(), d) / length2, 0.0, 1.0) : 0.0;
    const QPointF foot = line.p1() + t * d;
    return std::hypot(p.x() - foot.x(), p.y() - foot.y());
}

/// Distance from `box` to the segment `line` (0 where they meet): apart,
/// the nearest points are an end of the line or a corner of the box.
inline double Distance(const QRectF& box, const QLineF& line)
{
    if (Distance(box, line.p1()) == 0 || Distance(box, line.p2()) == 0) return 0;
    for (const QLineF& edge : Edges(box))
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection) return 0;
    double nearest = std::min(Distance(box, line.p1()), Distance(box, line.p2()));
    for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()})
        nearest = std::min(nearest, Distance(line, corner));
    return nearest;
}

/// Whether segments `a` and `b` cross: each runs from one side of the
/// other to its other side. Segments that only touch (an end on the other,
/// or on one line) do not cross.
inline bool Cross(const QLineF& a, const QLineF& b)
{
    const auto side = [](const QLineF& l, QPointF p) {
        const double turn = (l.x2() - l.x1()) * (p.y() - l.y1()) - (l.y2() - l.y1()) * (p.x() - l.x1());
        return turn > 0 ? 1 : turn < 0 ? -1 : 0;
    };
    return side(a, b.p1()) * side(a, b.p2()) < 0 && side(b, a.p1()) * side(b, a.p2()) < 0;
}

/// The box a horizontal text record inks: `cells` half-width cells of
/// size / 2 from its baseline start (x, y), its full height above the
/// baseline and a tenth of it below.
inline QRectF RecordBox(double x, double y, double size, int cells)
{
    return QRectF(QPointF(x, y - size), QPointF(x + cells * size / 2, y + size / 10));
}

/// The gap across the page between two boxes that stand on one line (their
/// heights overlap); none for boxes on different lines. Negative where
/// they overlap.
inline std::optional<double> GapOnOneLine(const QRectF& a, const QRectF& b)
{
    if (!(a.top() < b.bottom() && b.top() < a.bottom())) return std::nullopt;
    return std::max(a.left() - b.right(), b.left() - a.right());
}

}  // namespace page_geometry

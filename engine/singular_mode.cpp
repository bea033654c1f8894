#include "engine/singular_mode.h"

#include <algorithm>
#include <cmath>

namespace tornquil {

namespace {

constexpr double kRigidFit = 1.0e-3;      // misfit of a rigid-body motion, of the largest displacement
constexpr double kComponentShare = 0.01;  // a smaller component of a motion does not count
constexpr double kLeastExtent = 1.0;      // [m]: a rotation counts over at least this length

/// The node that moves most: the largest translation, or the largest rotation
/// when no node translates.
ModeReading MovesMost(const std::vector<NodeMode>& nodes)
{
    ModeReading reading;
    double most = 0.0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const double t = std::hypot(nodes[k].U, nodes[k].V);
        if (t > most) {
            most = t;
            reading.Node = static_cast<int>(k);
            reading.Component = std::fabs(nodes[k].U) >= std::fabs(nodes[k].V) ? 0 : 1;
        }
    }
    if (reading.Node >= 0) return reading;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        if (std::fabs(nodes[k].R) > most) {
            most = std::fabs(nodes[k].R);
            reading.Node = static_cast<int>(k);
            reading.Component = 2;
        }
    }
    return reading;
}

}  // namespace

ModeReading ReadMode(const std::vector<NodeMode>& nodes)
{
    if (nodes.empty()) return {};
    const double count = static_cast<double>(nodes.size());
    double centreX = 0.0, centreY = 0.0, a = 0.0, b = 0.0;
    double xMin = nodes[0].X, xMax = nodes[0].X, yMin = nodes[0].Y, yMax = nodes[0].Y;
    for (const NodeMode& n : nodes) {
        centreX += n.X / count;
        centreY += n.Y / count;
        a += n.U / count;
        b += n.V / count;
        xMin = std::min(xMin, n.X), xMax = std::max(xMax, n.X);
        yMin = std::min(yMin, n.Y), yMax = std::max(yMax, n.Y);
    }
    const double extent = std::max({xMax - xMin, yMax - yMin, kLeastExtent});

    // The rotation r that fits the translations best about the centroid.
    double moment = 0.0, inertia = 0.0;
    for (const NodeMode& n : nodes) {
        const double dx = n.X - centreX, dy = n.Y - centreY;
        moment += n.U * dy + n.V * dx;
        inertia += dx * dx + dy * dy;
    }
    const double r = inertia > 0.0 ? moment / inertia : 0.0;

    double largest = 0.0, misfit = 0.0;
    for (const NodeMode& n : nodes) {
        const double dx = n.X - centreX, dy = n.Y - centreY;
        largest = std::max({largest, std::fabs(n.U), std::fabs(n.V), extent * std::fabs(n.R)});
        misfit = std::max(
            {misfit, std::fabs(n.U - (a + r * dy)), std::fabs(n.V - (b + r * dx)), extent * std::fabs(n.R - r)});
    }
    if (!(largest > 0.0) || !(misfit <= kRigidFit * largest)) return MovesMost(nodes);

    ModeReading reading;
    const double turn = extent * std::fabs(r);
    const double share = kComponentShare * std::max({std::fabs(a), std::fabs(b), turn});
    if (turn > share) {
        reading.Motion = FreeMotion::Rotation;
    } else if (std::fabs(a) > share && std::fabs(b) > share) {
        reading.Motion = FreeMotion::Oblique;
    } else {
        reading.Motion = std::fabs(a) > share ? FreeMotion::Horizontal : FreeMotion::Vertical;
    }
    return reading;
}

}  // namespace tornquil

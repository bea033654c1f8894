// What a singular stiffness matrix leaves free, read from the mode of its
// zero pivot (solver.h): the node displacements of a motion the frame makes
// without resistance. Either the whole frame moves as a rigid body, which
// means a support is missing in that direction, or a part of it moves, told
// by the node that moves most.
#pragma once

#include <vector>

namespace tornquil {

/// One node of the frame and the mode's displacement there.
struct NodeMode {
    double X = 0.0, Y = 0.0;  // position [m], Y the elevation
    double U = 0.0;           // along X
    double V = 0.0;           // along Y, downward
    double R = 0.0;           // rotation, clockwise
};

enum class FreeMotion {
    Part,        // not the whole frame
    Horizontal,  // the whole frame translates along X
    Vertical,    // the whole frame translates along Y
    Oblique,     // both
    Rotation,    // the whole frame turns
};

struct ModeReading {
    FreeMotion Motion = FreeMotion::Part;
    int Node = -1;      // Part: the node that moves most (its translation; its rotation when none translates)
    int Component = 0;  // of that node: 0 along X, 1 along Y, 2 rotation
};

/// The mode is a rigid-body motion when u = a + r (Y - Yc), v = b + r (X - Xc)
/// and a rotation of r fit every node to a thousandth of its largest
/// displacement (a rotation counted over the frame's extent); r, a and b by
/// least squares about the centroid (Xc, Yc). A component below a hundredth
/// of the largest one does not count. No node, or a mode that moves nothing:
/// Part with node -1.
ModeReading ReadMode(const std::vector<NodeMode>& nodes);

}  // namespace tornquil

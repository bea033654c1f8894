#include "engine/singular_reason.h"

#include "engine/solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace tornquil {

namespace {
std::string Fixed3(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

/// Whether `node` lies on the segment of `member` (within 1 mm).
bool LiesOn(const CFrameNode& node, const CFrameMember& member)
{
    constexpr double kTolerance_m = 1.0e-3;
    const double ax = member.NodeI->X, ay = member.NodeI->Y;
    const double dx = member.NodeJ->X - ax, dy = member.NodeJ->Y - ay;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0)) return false;
    const double along = ((node.X - ax) * dx + (node.Y - ay) * dy) / length;
    const double across = std::fabs((node.X - ax) * dy - (node.Y - ay) * dx) / length;
    return across <= kTolerance_m && along >= -kTolerance_m && along <= length + kTolerance_m;
}
}  // namespace

std::vector<double> StiffnessTimes(const CFrameAnalysis& job, const std::vector<double>& x,
                                   std::vector<double>& magnitude)
{
    const size_t n = static_cast<size_t>(job.DofCount);
    std::vector<double> y(n, 0.0);
    magnitude.assign(n, 0.0);
    const auto add = [&](const double* dof, int size, const double* cells) {
        for (int k = 0; k < size; ++k) {
            if (!(dof[k] > 0.0)) continue;
            const size_t row = static_cast<size_t>(dof[k]) - 1;
            for (int j = 0; j < size; ++j) {
                if (!(dof[j] > 0.0)) continue;
                const size_t col = static_cast<size_t>(dof[j]) - 1;
                y[row] += cells[k * size + j] * x[col];
                magnitude[row] += std::fabs(cells[k * size + j] * x[col]);
            }
        }
    };
    for (const CFrameMember* m : job.FrameMembers) add(m->Dof, 6, m->StiffMatrix.WMat);
    size_t p = 0;
    for (const auto& pile : job.PileList) {
        if (job.PileSpringNodes.empty() || !pile->IsPileChain()) continue;
        add(job.PileSpringNodes[p]->Dof, 3, pile->SpringMatrix);
        ++p;
    }
    return y;
}

std::string NodePlace(const CFrameAnalysis& job, const CFrameNode& node)
{
    const std::string at = "(x = " + Fixed3(node.X) + " m, y = " + Fixed3(node.Y) + " m)";
    if (node.Index >= 0) return "節点 " + std::to_string(node.Index + 1) + " " + at;
    // A node of the subdivision: the file member it lies on.
    for (size_t m = 0; m < job.FileBuzaiList.size(); ++m)
        if (LiesOn(node, *job.FileBuzaiList[m])) return "部材 " + std::to_string(m + 1) + " 上の点 " + at;
    return at;
}

bool TranslationIsFree(const CFrameAnalysis& job, int component)
{
    // Every free DOF of that component moved by 1: in every equation the
    // forces it takes cancel to rounding (a member moved as a whole), unless
    // a spring or a support holds it.
    constexpr double kCancelled = 1.0e-9;
    std::vector<double> x(static_cast<size_t>(job.DofCount), 0.0);
    for (const auto& node : job.NodeList) {
        const int equation = static_cast<int>(node->Dof[component]) - 1;
        if (equation >= 0 && equation < job.DofCount) x[static_cast<size_t>(equation)] = 1.0;
    }
    std::vector<double> magnitude;
    const std::vector<double> force = StiffnessTimes(job, x, magnitude);
    bool moved = false;
    for (size_t k = 0; k < force.size(); ++k) {
        if (!(std::fabs(force[k]) <= kCancelled * magnitude[k])) return false;
        moved = moved || magnitude[k] > 0.0;
    }
    return moved;
}

int MovingPileTip(const CFrameAnalysis& job, const std::vector<const CFrameNode*>& nodes,
                  const std::vector<NodeMode>& shape)
{
    constexpr double kShare = 0.01;  // of the largest translation
    double largest = 0.0;
    for (const NodeMode& n : shape) largest = std::max(largest, std::hypot(n.U, n.V));
    int moving = -1;
    double most = kShare * largest;
    for (size_t p = 0; p < job.PileList.size(); ++p) {
        const CPile& pile = *job.PileList[p];
        if (!pile.IsPileChain() || pile.Buzai.empty()) continue;
        const auto at = std::find(nodes.begin(), nodes.end(), pile.Buzai.front()->NodeI);  // chains run tip first
        if (at == nodes.end()) continue;
        const NodeMode& tip = shape[static_cast<size_t>(at - nodes.begin())];
        if (std::hypot(tip.U, tip.V) > most) {
            most = std::hypot(tip.U, tip.V);
            moving = static_cast<int>(p);
        }
    }
    return moving;
}

std::string SingularReason(const CFrameAnalysis& job, bool* supports)
{
    if (supports) *supports = false;
    static constexpr const char* kJointAdvice = "(節点の支持条件と部材端の結合を確認してください)";
    if (job.SingularEquation < 0) return kJointAdvice;
    const std::vector<double> mode =
        job.UseDenseSolver
            ? SingularModeDense(job.DenseMatrix, static_cast<std::size_t>(job.DofCount), job.SingularEquation)
            : job.Solver->SingularMode();
    // The nodes with equations (in the transfer methods the pile nodes inside
    // the springs have none) and the mode's displacements there.
    std::vector<const CFrameNode*> nodes;
    std::vector<NodeMode> shape;
    for (const auto& node : job.NodeList) {
        if (!job.PileSpringNodes.empty() && node->InFrame == 0) continue;
        NodeMode n{node->X, node->Y};
        double* const values[3] = {&n.U, &n.V, &n.R};
        for (int c = 0; c < 3; ++c) {
            const int equation = static_cast<int>(node->Dof[c]) - 1;
            if (equation >= 0 && equation < static_cast<int>(mode.size())) *values[c] = mode[equation];
        }
        nodes.push_back(node);
        shape.push_back(n);
    }
    ModeReading reading = ReadMode(shape);
    if (reading.Motion == FreeMotion::Part) {
        // Several motions may be free at once, the mode a mix of them: a
        // translation of the whole frame that the stiffness does not resist
        // is what the engineer must know first.
        const bool horizontal = TranslationIsFree(job, 0), vertical = TranslationIsFree(job, 1);
        if (horizontal || vertical)
            reading.Motion = horizontal && vertical ? FreeMotion::Oblique
                             : horizontal           ? FreeMotion::Horizontal
                                                    : FreeMotion::Vertical;
    }
    if (reading.Motion != FreeMotion::Part) {
        if (supports) *supports = true;
        static constexpr const char* kSupportAdvice = "(杭先端支持条件と、上部工・連接版の結合条件を確認してください)";
        switch (reading.Motion) {
        case FreeMotion::Horizontal:
            return std::string(": 骨組全体が水平方向に動けます。水平方向の支持がありません") + kSupportAdvice;
        case FreeMotion::Vertical:
            return std::string(": 骨組全体が鉛直方向に動けます。鉛直方向の支持がありません") + kSupportAdvice;
        case FreeMotion::Oblique:
            return std::string(": 骨組全体が水平方向にも鉛直方向にも動けます。支持がありません") + kSupportAdvice;
        default: return std::string(": 骨組全体が回転できます。回転を止める支持がありません") + kSupportAdvice;
        }
    }
    if (reading.Node < 0) return kJointAdvice;
    const char* const kDisplacement[3] = {"水平変位", "鉛直変位", "回転"};
    const int tipPile = MovingPileTip(job, nodes, shape);
    if (supports) *supports = tipPile >= 0;
    if (tipPile >= 0) {
        // A motion of a tip is held by the settings of the screens: the tip
        // condition and the joints of the deck ends. The pile goes by its
        // number ("杭 n: "), which the main program turns into the screens'.
        const CFrameNode* tip = job.PileList[static_cast<size_t>(tipPile)]->Buzai.front()->NodeI;
        const NodeMode& moved = shape[static_cast<size_t>(std::find(nodes.begin(), nodes.end(), tip) - nodes.begin())];
        return ": 杭 " + std::to_string(tipPile + 1) + ": 杭先端の" +
               kDisplacement[std::fabs(moved.U) >= std::fabs(moved.V) ? 0 : 1] +
               "に剛性がありません(杭先端支持条件を「ピン」か「固定」にするか、上部工・連接版の結合条件を"
               "確認してください)";
    }
    return ": " + NodePlace(job, *nodes[static_cast<size_t>(reading.Node)]) + " の" + kDisplacement[reading.Component] +
           "に剛性がありません" + kJointAdvice;
}

}  // namespace tornquil

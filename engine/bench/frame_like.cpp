/*
 * Generates a plane frame of piles joined by deck beams as element matrices with their equation
 * numbers, and brings it into the forms a solver needs: coupling pattern, sparse matrix or dense
 * matrix. FrameLikeSystem comes first, and the other functions only read its result. Equation
 * number -1 marks a held displacement throughout, and assembly leaves out its rows and columns.
 * Element matrices are stored row by row, in the order of the element's equation list.
 */
#include "engine/bench/frame_like.h"

#include <array>
#include <cmath>
#include <random>

namespace tornquil {

namespace {

constexpr double kPileSpacing_m = 5.0;
constexpr double kFreeLength_m = 10.0;
constexpr double kEmbeddedLength_m = 40.0;
constexpr int kFreePieces = 3;
constexpr double kBatter = 0.176;     // tan 10 degrees
constexpr double kPileEA_kN = 7.4e6;  // steel pipe 1000 x 12
constexpr double kPileEI_kNm2 = 9.2e5;
constexpr double kDeckEA_kN = 1.0e7;
constexpr double kDeckEI_kNm2 = 5.0e6;
constexpr double kWinkler_kN_m2 = 2.0e4;  // kh * D, spring per metre of pile

struct Point {
    double x, y;
};  // y downward [m]

// Plane frame member in global axes: K = T^T k T, DOFs (x, y, rotation) at i then j.
std::vector<double> FrameMemberStiffness(Point a, Point b, double EA, double EI, double springPerLength)
{
    // The two points must differ, since the length divides everything below.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double L = std::sqrt(dx * dx + dy * dy);
    const double c = dx / L, s = dy / L;
    const double ea = EA / L, k12 = 12.0 * EI / (L * L * L), k6 = 6.0 * EI / (L * L);
    const double k4 = 4.0 * EI / L, k2 = 2.0 * EI / L;
    const double local[6][6] = {{ea, 0, 0, -ea, 0, 0},
                                {0, k12, k6, 0, -k12, k6},
                                {0, k6, k4, 0, -k6, k2},
                                {-ea, 0, 0, ea, 0, 0},
                                {0, -k12, -k6, 0, k12, -k6},
                                {0, k6, k2, 0, -k6, k4}};
    // T turns global displacements into the member's own axes. A vertical pile piece runs upward
    // from the tip while y points down, so c = 0 and s = -1, and its axial displacement is -y.
    double T[6][6] = {};
    for (int e = 0; e < 2; ++e) {
        T[3 * e][3 * e] = c;
        T[3 * e][3 * e + 1] = s;
        T[3 * e + 1][3 * e] = -s;
        T[3 * e + 1][3 * e + 1] = c;
        T[3 * e + 2][3 * e + 2] = 1.0;
    }
    std::vector<double> K(36, 0.0);
    for (int r = 0; r < 6; ++r)
        for (int q = 0; q < 6; ++q) {
            double sum = 0.0;
            for (int u = 0; u < 6; ++u)
                for (int v = 0; v < 6; ++v) sum += T[u][r] * local[u][v] * T[v][q];
            K[static_cast<std::size_t>(r * 6 + q)] = sum;
        }
    // Lumped horizontal soil springs at both ends.
    K[0] += springPerLength * L / 2.0;
    // Row 3, column 3 is the global x of end j. The springs are added after the rotation, so they
    // stay horizontal on a battered pile too. A 0.5 m piece with 2.0e4 kN/m2 gets 5000 kN/m at
    // each end.
    K[3 * 6 + 3] += springPerLength * L / 2.0;
    return K;
}

}  // namespace

// Each pile adds 3 * embeddedPieces + 10 equations: 7 for its given nodes (the tip keeps only its
// rotation), 3 for each embedded cut node and 6 for the two free ones. One pile in 80 pieces gives
// 7 + 237 + 6 = 250. Both counts should be at least 1.
ElementSystem FrameLikeSystem(int piles, int embeddedPieces, unsigned seed)
{
    // The same seed repeats the same frame with the same standard library, as long as the order of
    // the draws below is kept.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> scatter(0.8, 1.2);

    ElementSystem system;
    std::vector<Point> where;
    std::vector<std::array<int, 3>> dofs;
    auto addNode = [&](Point p, bool heldInPlane) {
        where.push_back(p);
        std::array<int, 3> d{};
        // Numbers are handed out in order of creation, so the order of the addNode calls fixes the
        // layout of the matrix.
        for (int k = 0; k < 3; ++k) d[static_cast<std::size_t>(k)] = heldInPlane && k < 2 ? -1 : system.equationCount++;
        dofs.push_back(d);
        return static_cast<int>(where.size()) - 1;
    };

    // Given nodes first: head, ground point, tip of every pile.
    std::vector<std::array<int, 3>> pileNodes;
    for (int p = 0; p < piles; ++p) {
        // Piles 1, 4, 7 and so on lean: their ground point lies 1.76 m and their tip 8.8 m to the
        // side of the head.
        const double batter = p % 3 == 1 ? kBatter : 0.0;
        const double x0 = p * kPileSpacing_m;
        const int head = addNode({x0, 0.0}, false);
        const int ground = addNode({x0 + batter * kFreeLength_m, kFreeLength_m}, false);
        const int tip =
            addNode({x0 + batter * (kFreeLength_m + kEmbeddedLength_m), kFreeLength_m + kEmbeddedLength_m}, true);
        pileNodes.push_back({head, ground, tip});
    }

    auto addMember = [&](int a, int b, double EA, double EI, double spring) {
        ElementSystem::Element e;
        for (int node : {a, b})
            for (int d : dofs[static_cast<std::size_t>(node)]) e.equations.push_back(d);
        e.matrix = FrameMemberStiffness(
            where[static_cast<std::size_t>(a)], where[static_cast<std::size_t>(b)], EA, EI, spring);
        system.elements.push_back(std::move(e));
    };
    // Cut nodes after all given nodes; members run from the tip to the head.
    auto cut = [&](int from, int to, int pieces, double EA, double EI, double spring) {
        // Copies, not references: addNode appends to the same vector and may move its storage.
        const Point a = where[static_cast<std::size_t>(from)], b = where[static_cast<std::size_t>(to)];
        int previous = from;
        for (int k = 1; k < pieces; ++k) {
            const double f = static_cast<double>(k) / pieces;
            const int node = addNode({a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)}, false);
            addMember(previous, node, EA, EI, spring);
            previous = node;
        }
        addMember(previous, to, EA, EI, spring);
    };
    for (const auto& [head, ground, tip] : pileNodes) {
        // Drawn once per pile, so all its pieces share one EA and EI; the embedded part also
        // shares one spring value.
        const double EA = kPileEA_kN * scatter(random), EI = kPileEI_kNm2 * scatter(random);
        cut(tip, ground, embeddedPieces, EA, EI, kWinkler_kN_m2 * scatter(random));
        cut(ground, head, kFreePieces, EA, EI, 0.0);
    }
    // Beams join neighbouring heads and make the piles one system; a single pile gets none.
    for (int p = 0; p + 1 < piles; ++p)
        addMember(pileNodes[static_cast<std::size_t>(p)][0],
                  pileNodes[static_cast<std::size_t>(p) + 1][0],
                  kDeckEA_kN,
                  kDeckEI_kNm2,
                  0.0);

    // Sized only now, because each cut node has raised the equation count.
    system.load.assign(static_cast<std::size_t>(system.equationCount), 0.0);
    for (const auto& nodes : pileNodes) {
        const auto& head = dofs[static_cast<std::size_t>(nodes[0])];
        // Heads are never held, so their equation numbers are valid indices.
        system.load[static_cast<std::size_t>(head[0])] = 100.0 * scatter(random);   // H [kN]
        system.load[static_cast<std::size_t>(head[1])] = 1000.0 * scatter(random);  // V [kN], downward
    }
    return system;
}

CouplingPattern PatternOf(const ElementSystem& system)
{
    CouplingPattern pattern(system.equationCount);
    for (const auto& e : system.elements) pattern.Couple(e.equations);
    return pattern;
}

void AssembleInto(const ElementSystem& system, SparseSolver& solver)
{
    // Members meeting at a node add to the same cells, so the matrix has to start from zero.
    solver.Clear();
    for (const auto& e : system.elements) {
        const std::size_t m = e.equations.size();
        for (std::size_t k = 0; k < m; ++k)
            for (std::size_t j = 0; j < m; ++j)
                if (e.equations[k] >= 0 && e.equations[j] >= 0)
                    solver.Add(e.equations[k], e.equations[j], e.matrix[k * m + j]);
    }
}

// Looks up each cell's place once, so that repeated assemblies can skip the search. Held cells get
// kNoSlot instead of being left out: an element of six equations always takes 36 entries, which
// keeps the list in step with the matrices.
std::vector<std::size_t> CellSlots(const ElementSystem& system, const SparseSolver& solver)
{
    std::vector<std::size_t> slots;
    for (const auto& e : system.elements)
        for (int row : e.equations)
            for (int column : e.equations)
                slots.push_back(row >= 0 && column >= 0 ? solver.Slot(row, column) : kNoSlot);
    return slots;
}

// The slots must come from CellSlots for this system and a solver of the same pattern; nothing
// here checks that.
void AssembleInto(const ElementSystem& system, const std::vector<std::size_t>& slots, SparseSolver& solver)
{
    solver.Clear();
    std::size_t next = 0;
    for (const auto& e : system.elements)
        for (double cell : e.matrix) {
            if (slots[next] != kNoSlot) solver.AddAt(slots[next], cell);
            // Advances past held cells as well, or all later values would land in wrong places.
            ++next;
        }
}

std::vector<double> AssembleDense(const ElementSystem& system)
{
    // Widened before squaring, since n * n exceeds a 32-bit int from n = 46341.
    const std::size_t n = static_cast<std::size_t>(system.equationCount);
    std::vector<double> K(n * n, 0.0);
    for (const auto& e : system.elements) {
        const std::size_t m = e.equations.size();
        for (std::size_t k = 0; k < m; ++k)
            for (std::size_t j = 0; j < m; ++j)
                if (e.equations[k] >= 0 && e.equations[j] >= 0)
                    K[static_cast<std::size_t>(e.equations[k]) * n + static_cast<std::size_t>(e.equations[j])] +=
                        e.matrix[k * m + j];
    }
    return K;
}

}  // namespace tornquil

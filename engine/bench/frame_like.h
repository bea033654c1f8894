#pragma once

// Linear systems assembled from element matrices, shaped like the frame
// models of a pier: for the solver's test and benchmark.

#include "engine/solver.h"

#include <cstddef>
#include <vector>

namespace tornquil {

struct ElementSystem {
    struct Element {
        std::vector<int> equations;  // 0-based; -1 = fixed DOF
        std::vector<double> matrix;  // equations.size()^2 cells, row-major
    };
    int equationCount = 0;
    std::vector<Element> elements;
    std::vector<double> load;
};

// A pier frame: `piles` piles under a deck beam, each pile a free length cut
// into 3 pieces and an embedded length cut into `embeddedPieces` pieces with
// Winkler springs, tips held but free to rotate, every third pile battered.
// Nodes are numbered like the frame method numbers them: the given nodes
// (heads, ground points, tips) first, the nodes made by cutting after them.
// Loads: horizontal and vertical at the heads, 0 elsewhere.
ElementSystem FrameLikeSystem(int piles, int embeddedPieces, unsigned seed = 1);

CouplingPattern PatternOf(const ElementSystem& system);

// Both add the element cells in element order onto zeroed entries.
void AssembleInto(const ElementSystem& system, SparseSolver& solver);
std::vector<double> AssembleDense(const ElementSystem& system);

// The same through slots found once (kNoSlot for a cell of a fixed DOF).
inline constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
std::vector<std::size_t> CellSlots(const ElementSystem& system, const SparseSolver& solver);
void AssembleInto(const ElementSystem& system, const std::vector<std::size_t>& slots, SparseSolver& solver);

}  // namespace tornquil

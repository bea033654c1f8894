// Beam elements up a vertical pile assembled as a plain stiffness matrix,
// (lateral displacement, rotation) per node, node 0 the tip held as its tip
// code says: the reference the pile springs are checked against.
#pragma once

#include "engine/solver.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace tornquil::test {

struct LateralChain {
    int n = 0;
    std::vector<double> K;
    std::vector<int> inner;  // DOFs neither held at the tip nor at the top
};

/// A chain of `elements` elements, K still 0; the tip free (code 1), pinned
/// (2: lateral 0) or fixed (3: lateral and rotation 0).
inline LateralChain EmptyLateralChain(int elements, int tipCode)
{
    LateralChain chain;
    chain.n = 2 * (elements + 1);
    chain.K.assign(static_cast<std::size_t>(chain.n * chain.n), 0.0);
    const int firstFree = tipCode == 1 ? 0 : tipCode == 2 ? 1 : 2;
    for (int k = firstFree; k < chain.n - 2; ++k) chain.inner.push_back(k);
    return chain;
}

/// K += the 6 x 6 matrix k of element e (tip first), whose rows at[0..3] are
/// its (lateral, rotation) at end i and at end j.
inline void AddLateralElement(LateralChain& chain, int e, const double k[36], const int at[4])
{
    const int n = chain.n;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            chain.K[static_cast<std::size_t>((2 * e + r) * n + 2 * e + c)] += k[at[r] * 6 + at[c]];
}

/// Every node's (lateral, rotation) for the given top values, the inner DOFs
/// free of load: K_ii x_i = -K_it u_top.
inline std::vector<double> LateralDisplacements(const LateralChain& chain, double lateralTop, double rotTop)
{
    const int n = chain.n, m = static_cast<int>(chain.inner.size());
    std::vector<double> d(static_cast<std::size_t>(n), 0.0);
    d[static_cast<std::size_t>(n - 2)] = lateralTop;
    d[static_cast<std::size_t>(n - 1)] = rotTop;
    std::vector<double> Kii(static_cast<std::size_t>(m * m)), x(static_cast<std::size_t>(m));
    for (int r = 0; r < m; ++r) {
        const std::size_t row = static_cast<std::size_t>(chain.inner[static_cast<std::size_t>(r)] * n);
        for (int c = 0; c < m; ++c)
            Kii[static_cast<std::size_t>(r * m + c)] =
                chain.K[row + static_cast<std::size_t>(chain.inner[static_cast<std::size_t>(c)])];
        x[static_cast<std::size_t>(r)] = -(chain.K[row + static_cast<std::size_t>(n - 2)] * lateralTop +
                                           chain.K[row + static_cast<std::size_t>(n - 1)] * rotTop);
    }
    EXPECT_EQ(SolveDense(Kii, x), SolveStatus::Solved);
    for (int r = 0; r < m; ++r)
        d[static_cast<std::size_t>(chain.inner[static_cast<std::size_t>(r)])] = x[static_cast<std::size_t>(r)];
    return d;
}

/// (lateral, rotation) stiffness at the top with every other DOF condensed
/// out: K_tt - K_ti K_ii^-1 K_it, row-major 2 x 2.
inline void CondensedTopStiffness(const LateralChain& chain, double top[4])
{
    const int n = chain.n;
    for (int u = 0; u < 2; ++u) {
        const std::vector<double> d = LateralDisplacements(chain, u == 0 ? 1.0 : 0.0, u == 1 ? 1.0 : 0.0);
        for (int t = 0; t < 2; ++t) {
            double force = 0.0;
            for (int c = 0; c < n; ++c)
                force += chain.K[static_cast<std::size_t>((n - 2 + t) * n + c)] * d[static_cast<std::size_t>(c)];
            top[t * 2 + u] = force;
        }
    }
}

}  // namespace tornquil::test

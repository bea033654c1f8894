/*
 * Checks the forces a member reports against values worked out independently from known
 * displacements, loads and subgrade values. The parametrised test puts displacements on the nodes
 * of a ready-built member, multiplies its force matrix by them term by term, and compares the
 * product with the end forces and then with the values at the rigid-zone faces. The other tests
 * compare a reused member with newly built ones after each kh change, and a loaded beam with the
 * closed-form results.
 */
#include "engine/member_forces.h"
#include "engine/member_loads.h"
#include "engine/pile_springs.h"
#include "engine/records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>

namespace tornquil {
namespace member_forces_test {

CLineRecord Values(std::vector<double> v) { return CLineRecord{std::move(v)}; }

// Holds everything the member refers to, declared ahead of it so that it is built first and
// destroyed last. Displacements set on a and b after construction reach FillEndForces through the
// member's node pointers.
struct Member {
    JobValues job;
    CSectionData zai{Values({0, 1.0, 0.012, 0, 0, 0, 0, 2.0e8, 0, 235000, 0, 0}), job};
    CSoilLayer air{Values({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0};
    CFrameNode a, b;
    CFrameMember m;
    Member(double x1, double y1, CFrameMember::Ends ends, double beta)
        : a(0, 0, 3, 0),
          b(x1, y1, 3, 0),
          m(&a, &b, &zai, &air, ends, job)
    {
        // The member and its two matrices each hold a Beta of their own, so all three get the same
        // value before the loads and the force matrix are built. The cases pass -1 for the plain
        // form and 0.4 for the soil form.
        m.Beta = beta;
        for (CElementMatrix* e : {&m.StiffMatrix, &m.ForceMatrix}) {
            e->Beta = beta;
            e->AxialFactor = 1.0;
        }
        BuildMemberLoads(m);
        m.ForceMatrix.BuildForceMatrix();
    }
};

struct EndCase {
    double x1, y1, rigidI, rigidJ;
    int releaseJ;
    double beta;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const EndCase& c) { return os << c.why; }
class EndForces : public testing::TestWithParam<EndCase> {};

// Without member loads both forms report (-N_i, -V_i, M_i, N_j, V_j, -M_j),
// (N, V, M) = K R d; the plain form reaches end j by statics.
TEST_P(EndForces, SameConventionInBothForms)
{
    const EndCase& c = GetParam();
    CFrameMember::Ends ends;
    ends.rigidI = c.rigidI;
    ends.rigidJ = c.rigidJ;
    ends.releaseJ = c.releaseJ;
    Member mem(c.x1, c.y1, ends, c.beta);
    CFrameMember& m = mem.m;
    const double d[6] = {0.001, -0.002, 0.0005, -0.0007, 0.003, -0.0011};
    for (int k = 0; k < 3; ++k) {
        mem.a.Disp[k] = d[k];
        mem.b.Disp[k] = d[3 + k];
    }
    double k[6];
    for (int r = 0; r < 6; ++r) {
        k[r] = 0;
        for (int q = 0; q < 6; ++q) k[r] += m.ForceMatrix.KMat[CElementMatrix::Index(r, q)] * d[q];
    }
    FillEndForces(m);
    const double expected[6] = {-k[0], -k[1], k[2], k[3], k[4], -k[5]};
    for (int r = 0; r < 6; ++r)
        EXPECT_NEAR(m.EndForce[r], expected[r], 1e-6 * (1 + std::fabs(expected[r]))) << c.why << r;

    // Local displacements R d.
    const double c0 = m.CosA, s0 = m.SinA;
    EXPECT_NEAR(m.LocalDisp[3], c0 * d[3] + s0 * d[4], 1e-15);
    EXPECT_NEAR(m.LocalDisp[4], -s0 * d[3] + c0 * d[4], 1e-15);

    RigidZoneFaceForces(m);
    // With rigidI = 0.5 the moment at the face is M_i - 0.5 V_i and its lateral displacement v_i +
    // 0.5 times the rotation. At end j the face lies before the node, so the arm enters with the
    // opposite sign.
    if (c.rigidI > 0) {
        EXPECT_NEAR(m.FaceForce[0][2], k[2] - c.rigidI * k[1], 1e-6 * (1 + std::fabs(k[2])));
        EXPECT_DOUBLE_EQ(m.FaceDisp[0][1], m.LocalDisp[1] + c.rigidI * m.LocalDisp[2]);
    }
    if (c.rigidJ > 0) {
        EXPECT_DOUBLE_EQ(m.FaceDisp[1][1], m.LocalDisp[4] - c.rigidJ * m.LocalDisp[5]);
    } else {
        EXPECT_EQ(m.FaceForce[1][2], 0.0) << "no zone, entries untouched";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EndForces,
                         testing::Values(EndCase{4, 0, 0, 0, 0, -1, "plain, horizontal"},
                                         EndCase{3, -4, 0.5, 0.3, 0, -1, "plain, inclined, rigid zones"},
                                         EndCase{3, 4, 0.5, 0.3, 1, -1, "plain, pinned at j"},
                                         EndCase{0, 2, 0, 0, 0, 0.4, "soil form"}));

// Beta follows the member's kh through every change (to the bits a member
// that never computed one gets) and stays while kh keeps its bits.
TEST(ComputeBeta, FollowsTheMembersKh)
{
    Member kept(0.0, -1.0, {}, -1.0);
    // The second 5000 is an unchanged kh, and 0.0 followed by -0.0 is a change that == cannot see.
    for (double kh : {5000.0, 5000.0, 20000.0, 0.0, -0.0, 5000.0, 1.0e-300}) {
        kept.m.KhCur = kh;
        ComputeBeta(kept.m);
        Member fresh(0.0, -1.0, {}, -1.0);
        fresh.m.KhCur = kh;
        ComputeBeta(fresh.m);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(kept.m.Beta), std::bit_cast<std::uint64_t>(fresh.m.Beta)) << "kh " << kh;
    }
}

TEST(SectionForces, UniformLoadOnAFixedBeam)
{
    // The nodes are not displaced, so the load alone gives the forces: 36 of shear and 36 of
    // moment at each end, 18 of moment at midspan.
    const double L = 6.0, q = 12.0;
    JobValues job;
    CSectionData zai(Values({0, 1.0, 0.012, 0, 0, 0, 0, 2.0e8, 0, 235000, 0, 0}), job);
    CSoilLayer air(Values({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0);
    CFrameNode a(0, 0, 0, 0), b(L, 0, 0, 0);
    CFrameMember m(&a, &b, &zai, &air, CFrameMember::Ends{}, job);
    m.LoadI2 = m.LoadJ2 = q;
    BuildMemberLoads(m);
    m.ForceMatrix.BuildForceMatrix();
    SectionForces(m, L / 2);
    EXPECT_NEAR(m.SectionForce[1], 0.0, 1e-9) << "no shear at midspan";
    EXPECT_NEAR(m.SectionForce[2], q * L * L / 24, 1e-9) << "midspan moment";
    FillEndForces(m);
    EXPECT_NEAR(m.EndForce[1], q * L / 2, 1e-9);
    EXPECT_NEAR(m.EndForce[2], -q * L * L / 12, 1e-9);
    EXPECT_NEAR(m.EndForce[4], -q * L / 2, 1e-9);
    EXPECT_NEAR(m.EndForce[5], -q * L * L / 12, 1e-9);
}

}  // namespace member_forces_test
}  // namespace tornquil

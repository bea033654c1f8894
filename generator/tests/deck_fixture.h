// A model read from a fixture and built up to its deck, and checks of the
// deck members shared by the deck builders' tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/deck.h"
#include "generator/split_member.h"
#include "generator/tests/model_fixture.h"

/// Reads a fixture and runs the job up to the deck; `edit` may change the
/// model before the deck is built.
struct DeckFixture : DividedFixture {
    template <class Edit>
    DeckFixture(const std::string& name, Edit edit)
        : DividedFixture(name)
    {
        edit(model);
        BuildDeck(model);
    }
    explicit DeckFixture(const std::string& name)
        : DeckFixture(name, [](CPierModel&) {})
    {
    }
};

struct MemberRow {
    double si, sj;  // along-coordinates of the ends (m)
    int row, type;
    double rigidI, rigidJ;
    double q3 = 0.0, q4 = 0.0;  // tables 3 and 4 (kN/m)
};

inline void ExpectMembers(const CPierModel& m, const std::vector<MemberRow>& rows)
{
    const int d = Index(m.Cal.CalDirection);
    ASSERT_EQ(m.DeckMembers.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const CFrameMember& member = *m.DeckMembers[k];
        const MemberRow& r = rows[k];
        EXPECT_DOUBLE_EQ(AlongOf(*member.NodeI, d), r.si) << "member " << k;
        EXPECT_DOUBLE_EQ(AlongOf(*member.NodeJ, d), r.sj) << "member " << k;
        EXPECT_EQ(member.SectionRow, r.row) << "member " << k;
        EXPECT_EQ(member.TypeCode, r.type) << "member " << k;
        EXPECT_EQ(member.RigidI, r.rigidI) << "member " << k;
        EXPECT_EQ(member.RigidJ, r.rigidJ) << "member " << k;
        // The hand value, or the one that carries a weight rounded to 3
        // decimals (kN) over the member's length.
        const double roundedWeight = 0.0005 / FrameLength(member, d) + 1e-9;
        EXPECT_NEAR(member.Table(3), r.q3, roundedWeight) << "member " << k;
        EXPECT_NEAR(member.Table(4), r.q4, roundedWeight) << "member " << k;
        EXPECT_EQ(member.MemberCode, MemberKind::Deck);
        if (k > 0) {
            EXPECT_EQ(member.NodeI, m.DeckMembers[k - 1]->NodeJ) << "one chain of nodes";
        }
    }
}

/// Member counts of the deck chains, in order.
inline std::vector<int> ChainSizes(const CPierModel& m)
{
    std::vector<int> sizes;
    for (const CKui* chain : m.DeckChains) {
        EXPECT_EQ(chain->MemberCount, static_cast<int>(chain->KuiMembers.size()));
        sizes.push_back(chain->MemberCount);
    }
    return sizes;
}

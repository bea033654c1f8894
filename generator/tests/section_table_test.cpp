/*
 * Runs BuildSectionTable on pier models read from .cal fixtures and checks the section and soil
 * rows it makes, together with the node, member and row indices it writes back into the frame. The
 * table needs a frame that is already divided: DividedFixture hands one over, while the
 * yield-stress test loads, prepares and builds in that order. Elements point to rows by index, so
 * the tests start from an element, follow its index and compare the row with the pile's spec, zone
 * and layer. Deck members are laid by hand where deck numbering is examined.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model_fixture.h"
#include "platform/textfile.h"

#include "generator/read_cal_file.h"
#include "generator/section_table.h"

namespace section_table_test {

// Compares exactly, without a tolerance, so a row must hold the layer's own values. The layer's
// top level is left out: two layers at different depths with equal values count as the same.
bool SameSoilValues(const cal::SoilLayer& a, const cal::SoilLayer& b)
{
    return a.NValue == b.NValue && a.E0 == b.E0 && a.Kh == b.Kh && a.KhMethod == b.KhMethod &&
           a.Cohesion == b.Cohesion && a.CohesionGrad == b.CohesionGrad && a.CohesionBase == b.CohesionBase &&
           a.UnitWeight == b.UnitWeight && a.Phi == b.Phi && a.WallFriction == b.WallFriction;
}

class PileSectionTableTest : public testing::TestWithParam<const char*> {};

// Every pile element gets the one row that matches its part and zone, the
// numbering follows the lists, and rows occur once.
TEST_P(PileSectionTableTest, RowsAndIndicesOfThePileElements)
{
    DividedFixture f(GetParam());
    CPierModel& m = f.model;
    BuildSectionTable(m);

    const std::vector<CKui*> piles = m.FramePiles();
    const CKuiSpec& first = *piles.front()->Spec;
    ASSERT_FALSE(m.Sections.empty());
    // Row 0 belongs to the upper part of the first pile in a zone without corrosion, hence
    // thickness index 0 and a CorrosionT of 0.
    EXPECT_EQ(m.Sections[0]->Dim1, first.Diameter_m);
    EXPECT_EQ(m.Sections[0]->Dim2, first.Thick_m[0]);
    EXPECT_EQ(m.Sections[0]->CorrosionT, 0.0);
    EXPECT_EQ(m.Sections[0]->UnitWeight, 77.0 * m.Cal.KuiSelfWeight);
    EXPECT_TRUE(SameSoilValues(*m.SoilRows.at(0), *piles.front()->Layers.at(0)));

    for (std::size_t i = 0; i < m.Nodes.size(); ++i) EXPECT_EQ(m.Nodes[i]->FileIndex, static_cast<int>(i));
    for (std::size_t i = 0; i < m.Members.size(); ++i) {
        const CFrameMember& member = *m.Members[i];
        EXPECT_EQ(member.MemberIndex, static_cast<int>(i));
        EXPECT_EQ(member.NodeIndexI, member.NodeI->FileIndex);
        EXPECT_EQ(member.NodeIndexJ, member.NodeJ->FileIndex);
        // A new node starts with FileIndex -1, so the equalities above would also hold for a node
        // that was never numbered; these two checks rule that out.
        EXPECT_GE(member.NodeIndexI, 0);
        EXPECT_GE(member.NodeIndexJ, 0);
    }

    std::size_t pileMembers = 0;
    bool lowerPart = false;
    for (const CKui* kui : piles) {
        const CKuiSpec& kuiSpec = *kui->Spec;
        for (int k = 0; k < kui->MemberCount; ++k) {
            const CFrameMember& member = *kui->KuiMembers[k];
            ++pileMembers;
            EXPECT_EQ(member.TypeCode, 1);
            const CSectionData& row = *m.Sections.at(member.SectionRow);
            // Part 0 lies above the section change and part 1 below it; the same index picks the
            // thickness and the yield stress.
            const int p = member.SectIdx;
            lowerPart = lowerPart || p == 1;
            EXPECT_EQ(row.Dim1, kuiSpec.Diameter_m);
            EXPECT_EQ(row.Dim2, kuiSpec.Thick_m[p]);
            EXPECT_EQ(row.CorrosionT, kui->Zones.at(member.ZoneIdx)->Thick);
            EXPECT_EQ(Code(row.Kind), kuiSpec.SectionCode);
            EXPECT_EQ(row.YieldStress, kuiSpec.Yield[p]);
            EXPECT_EQ(row.DeckFlag, 0);
            EXPECT_TRUE(SameSoilValues(*m.SoilRows.at(member.SoilRow), *kui->Layers.at(member.LayerIdx)));
        }
    }
    // Holds because these fixtures reach the table without deck members, although a deck row is
    // made all the same.
    EXPECT_EQ(m.Members.size(), pileMembers);
    // Only rc0_special.cal has frame piles with a second part. Without this check the part 1
    // comparisons could drop out of the loop unnoticed.
    EXPECT_EQ(lowerPart, std::string(GetParam()) == "rc0_special.cal");

    // The first match is taken, so no two pile rows or soil rows are alike.
    for (std::size_t a = 0; a < m.Sections.size(); ++a)
        for (std::size_t b = a + 1; b < m.Sections.size(); ++b) {
            const CSectionData& x = *m.Sections[a];
            const CSectionData& y = *m.Sections[b];
            // Rows with DeckFlag 1 are exempt, as only pile rows are held to be unique.
            EXPECT_FALSE(x.DeckFlag == 0 && y.DeckFlag == 0 && x.Dim1 == y.Dim1 && x.Dim2 == y.Dim2 &&
                         x.CorrosionT == y.CorrosionT && x.Kind == y.Kind && x.YieldStress == y.YieldStress)
                << a << " and " << b;
        }
    for (std::size_t a = 0; a < m.SoilRows.size(); ++a)
        for (std::size_t b = a + 1; b < m.SoilRows.size(); ++b)
            EXPECT_FALSE(SameSoilValues(*m.SoilRows[a], *m.SoilRows[b])) << a << " and " << b;

    // Area in cm2 and second moment in cm4, rounded to 0.1.
    const double pi = std::acos(-1.0);
    for (const CSectionData* row : m.Sections) {
        // Catalogue pipes and rectangles are passed over, since the pipe formula below need not
        // give their values.
        if (row->Kind != SectionKind::PipeFromDt) continue;
        // Corrosion eats the outside only. With D 0.8, t 0.012 and c 0.005 the outer diameter is
        // 0.790 and the inner stays 0.776, which gives 172.2 cm2 and 131970.8 cm4.
        const double outer = row->Dim1 - 2.0 * row->CorrosionT;
        const double inner = row->Dim1 - 2.0 * row->Dim2;
        const double area = pi / 4.0 * (outer * outer - inner * inner) * 1.0e4;
        const double inertia = pi / 64.0 * (std::pow(outer, 4) - std::pow(inner, 4)) * 1.0e8;
        // Rounding to 0.1 moves a value by at most 0.05; the small extra term absorbs
        // floating-point error.
        EXPECT_NEAR(row->Area, area, 0.05 + 1e-9);
        EXPECT_NEAR(row->Inertia, inertia, 0.05 + 1e-6);
        // The tolerance above would also accept an unrounded area, so ten times the area must be a
        // whole number.
        EXPECT_DOUBLE_EQ(row->Area * 10.0, std::round(row->Area * 10.0));
    }

    // RC deck: its rectangle row follows the pile rows.
    const CSectionData& deck = *m.Sections.back();
    EXPECT_EQ(deck.Kind, SectionKind::Rectangle);
    EXPECT_EQ(deck.DeckFlag, 1);
    EXPECT_EQ(deck.MphiModel, NonlinearModel::DirectInput);
    // The deck strip is as wide as the tributary width of the examined direction, and its depth is
    // the slab thickness. rc1.cal takes the parallel branch.
    EXPECT_EQ(deck.Dim1, m.Cal.CalDirection == StudyDirection::Perp ? m.TribWidthPerp : m.TribWidthPara);
    EXPECT_EQ(deck.Dim2, m.Cal.Rc.SlabThick);
    EXPECT_EQ(deck.YoungE, m.ConcreteE_kN_m2);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PileSectionTableTest,
                         testing::Values("rc0.cal", "rc1.cal", "rc0_special.cal", "rc0_batter.cal"));

// The grade code is no part of the row match. The copied spec keeps its yield stresses, and with
// equal numbers the second pile finds the first pile's row.
TEST(SectionTableTest, PilesDifferingOnlyInGradeShareARow)
{
    DividedFixture f("rc0.cal");
    CPierModel& m = f.model;
    const std::vector<CKui*> piles = m.FramePiles();
    ASSERT_GE(piles.size(), 2u);
    cal::PileSpec otherGrade = *piles.front()->Spec->Cal;
    otherGrade.KuiType = {3, 3};
    // A separate spec keeps the change to the second pile; writing through the existing pointer
    // would alter each pile that shares it.
    CKuiSpec* other = m.specArena_.Make();
    *other = *piles.front()->Spec;
    other->Cal = &otherGrade;
    piles[1]->Spec = other;
    BuildSectionTable(m);
    EXPECT_EQ(piles[1]->KuiMembers.back()->SectionRow, piles[0]->KuiMembers.back()->SectionRow);
}

struct JointYieldCase {
    const char* grades[2];  // the grade-code lines above and below the joint, 11 columns
    const char* typed;      // the yield-stress field, 11 columns
    double upper, lower;    // kN/m2 on the rows of the two parts
    const char* why;
};
// GoogleTest finds this through the argument's namespace and prints the reason in place of the
// struct's raw bytes.
void PrintTo(const JointYieldCase& c, std::ostream* os) { *os << c.why; }

/// rc0_special.cal with every pile given `c`'s grades and typed yield stress.
std::string SpecialWith(const JointYieldCase& c)
{
    std::string bytes = testsupport::ReadBytes(Fixture("rc0_special.cal"));
    // Overwrites the start of each line that ends with the given label. The label is converted to
    // CP932 first because the file's bytes are searched as they stand, and the CR LF ties the
    // match to the line's end.
    const auto firstValues = [&bytes](const char* labelUtf8, const std::string& value) {
        const std::string label = Utf8ToCp932(labelUtf8) + "\r\n";
        int replaced = 0;
        for (std::size_t at = bytes.find(label); at != std::string::npos; at = bytes.find(label, at + label.size())) {
            const std::size_t begin = bytes.rfind("\r\n", at) + 2;
            // As many bytes go in as come out, so the label does not move and `at` stays valid for
            // the next search. This is why the values must fill their columns exactly.
            bytes.replace(begin, value.size(), value);
            ++replaced;
        }
        // A label that matches nothing would leave the fixture as it was, and the test would then
        // judge the wrong input.
        EXPECT_GT(replaced, 0) << labelUtf8;
    };
    firstValues("     $杭種類（接合より上）", c.grades[0]);
    firstValues("     $杭種類（接合より下）", c.grades[1]);
    // The line begins with two fields of 11 columns, the batter angle and then the yield stress.
    // Writing both sets every pile's angle to 0.0.
    firstValues("     $傾斜角,降伏応力度", std::string("        0.0") + c.typed);
    return bytes;
}

class JointYieldTest : public testing::TestWithParam<JointYieldCase> {};

// A pile's typed yield stress holds above its joint; below it, and on both
// parts where 0 is typed, each part takes its own grade's.
TEST_P(JointYieldTest, BothPartsOfAJointedPileTakeTheirYieldStress)
{
    const JointYieldCase& c = GetParam();
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / kCalFile, SpecialWith(c));
    CPierModel m;
    m.Folder = dir.path();
    // The loader is given only the folder, so the text has to be stored there under kCalFile
    // beforehand. BuildDeck is not called, as only pile elements are looked at.
    LoadModelFromCalFile(m);
    PrepareFrame(m);
    BuildSectionTable(m);
    int jointed = 0;
    for (const CKui* kui : m.FramePiles()) {
        if (kui->SectionCount != 2) continue;
        ++jointed;
        for (const CFrameMember* member : kui->KuiMembers)
            EXPECT_EQ(m.Sections.at(member->SectionRow)->YieldStress, member->SectIdx == 0 ? c.upper : c.lower)
                << c.why << ": element of part " << member->SectIdx;
    }
    // Piles with one section are skipped above, so this makes sure that at least one jointed pile
    // was compared.
    EXPECT_GT(jointed, 0);
}

// Grade code 1 stands for 315000 and code 0 for 235000. In the last case the typed 300000 replaces
// 315000 above the joint, while the part below stays at 235000. The middle case shows that a typed
// value does not carry down even when both grades are equal.
INSTANTIATE_TEST_SUITE_P(GradesAndTyped, JointYieldTest,
                         testing::Values(
                             JointYieldCase{
                                 {"          1", "          0"}, "       0.00", 315000, 235000, "0: each grade's own"},
                             JointYieldCase{{"          1", "          1"},
                                            "  355000.00",
                                            355000,
                                            315000,
                                            "typed on one grade: below the joint the grade's 315000"},
                             JointYieldCase{{"          1", "          0"},
                                            "  300000.00",
                                            300000,
                                            235000,
                                            "typed on two grades: below the joint the lower grade's"}));

struct DeckCase {
    const char* fixture;
    double slabWidth;
    bool slabLast;
    bool slabRow;  // a connecting-slab row is expected
};
void PrintTo(const DeckCase& c, std::ostream* os)
{
    *os << c.fixture << ", slab width " << c.slabWidth << (c.slabLast ? ", slab last" : "");
}

class DeckSectionTest : public testing::TestWithParam<DeckCase> {};

// Two deck members on three deck nodes; the slab member is the last one or not.
TEST_P(DeckSectionTest, DeckRowsAndNumbering)
{
    const DeckCase& c = GetParam();
    DividedFixture f(c.fixture);
    CPierModel& m = f.model;
    const int d = Index(m.Cal.CalDirection);
    std::vector<CFrameNode*> deckNodes;
    for (int i = 0; i < 3; ++i) {
        deckNodes.push_back(m.NewNode());
        deckNodes.back()->X = i;
    }
    m.JijyuNodes[d] = deckNodes;
    // One less than the number of nodes: three nodes bound two deck members.
    m.JijyuCount[d] = 2;
    m.DeckMembers.clear();
    for (int i = 0; i < 2; ++i) {
        CFrameMember* member = m.NewMember();
        member->NodeI = deckNodes[i];
        member->NodeJ = deckNodes[i + 1];
        member->MemberCode = MemberKind::Deck;
        m.DeckMembers.push_back(member);
    }
    m.Cal.SlabWidth = c.slabWidth;
    // The expected slab depth is the sum of the entries, 0.3 + 0.05 = 0.35.
    m.Cal.ApSlab = {0.3, 0.0, 0.05, 0.0, 0.0};
    m.SlabMember = c.slabLast ? m.DeckMembers.back() : m.DeckMembers.front();
    CKui* chain = m.kuiArena_.Make();
    // Set to a different value first, so that finding ChainTip::Deck afterwards proves
    // BuildSectionTable changed it.
    chain->TipCode = ChainTip::Fixed;
    m.DeckChains.push_back(chain);

    BuildSectionTable(m);

    // The three nodes made here are numbered after all pile nodes, in the order they were laid.
    const int pileNodes = static_cast<int>(m.Nodes.size()) - 3;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(deckNodes[i]->FileIndex, pileNodes + i);
    // The deck row is the last one, or the last but one when a connecting-slab row follows it.
    const int deckRow = static_cast<int>(m.Sections.size()) - (c.slabRow ? 2 : 1);
    EXPECT_EQ(m.Sections.at(deckRow)->DeckFlag, 1);
    // Deck members come after the pile members, so the first of the two has index size - 2. Adding
    // 0u makes the comparison unsigned on both sides.
    EXPECT_EQ(m.Members.size() - 2, m.DeckMembers.front()->MemberIndex + 0u);
    EXPECT_EQ(m.DeckMembers.back()->NodeIndexJ, pileNodes + 2);
    EXPECT_EQ(m.DeckMembers.front()->SectionRow, deckRow);
    EXPECT_EQ(chain->TipCode, ChainTip::Deck);
    if (c.slabRow) {
        const CSectionData& slab = *m.Sections.back();
        EXPECT_EQ(m.SlabMember->SectionRow, deckRow + 1);
        EXPECT_EQ(slab.Kind, SectionKind::Rectangle);
        EXPECT_EQ(slab.Dim1, m.TribWidthPerp);
        EXPECT_DOUBLE_EQ(slab.Dim2, 0.35);
        // Square metres become cm2 rounded to 0.1: a width of 5 gives 1.75 m2, then 175000 / 10 =
        // 17500.0.
        EXPECT_DOUBLE_EQ(slab.Area, std::round(m.TribWidthPerp * 0.35 * 1.0e5) / 10.0);
    } else {
        // Without a row of its own the slab member shares the deck's.
        EXPECT_EQ(m.SlabMember->SectionRow, deckRow);
    }
}

// A slab row needs a positive slab width, the slab as the last deck member and the perpendicular
// frame. Each case after the first breaks one of these conditions.
INSTANTIATE_TEST_SUITE_P(Cases, DeckSectionTest,
                         testing::Values(DeckCase{"rc0.cal", 2.0, true, true}, DeckCase{"rc0.cal", 0.0, true, false},
                                         DeckCase{"rc0.cal", 2.0, false, false},
                                         DeckCase{"rc1.cal", 2.0, true, false}));

}  // namespace section_table_test

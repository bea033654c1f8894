/*
 * Checks LoadModelFromCalFile against whole calculation files: each test loads a fixture or a
 * temporary file and compares the resulting CPierModel, or the refusal message, with known values.
 * The two value-for-value tests cover unit conversion, the numbering of piles, zones and layers,
 * and which objects are shared rather than copied. They end on the last section of the file,
 * because a reader that took one line too many or too few would get those values wrong. The
 * refusal tests write an altered copy of a good file into a temporary folder, point the model's
 * Folder at it and look for a fragment of the std::runtime_error text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model_fixture.h"
#include "platform/textfile.h"

#include "generator/read_cal_file.h"

namespace read_cal_file_test {

// Absolute tolerance for results of scaling or addition that may differ from the decimal literal
// in the last bits. Doubles under EXPECT_EQ must match bit for bit, so even reordering a
// conversion in the reader can fail them.
constexpr double kTol = 1e-12;

// Expected values are literals that belong to rc0.cal, so an edit to that fixture has to be
// carried over here. ASSERT_* stands before an index or pointer that would be invalid if the check
// failed, and EXPECT_* elsewhere, so that one run reports as many differences as possible.
TEST(LoadModelFromCalFileTest, RcPierValueForValue)
{
    // The fixture object owns the model. The reference m, and every reference taken from it below,
    // is valid only while f lives.
    ReadFixture f("rc0.cal");
    const CPierModel& m = f.model;

    EXPECT_EQ(m.Cal.PierType, PierKind::Rc);
    EXPECT_EQ(m.Cal.CalDirection, StudyDirection::Perp);
    EXPECT_EQ(m.Cal.ConcreteFck, 24.0);
    EXPECT_EQ(m.Cal.AllowDuctility, 2.5);
    EXPECT_EQ(m.ConcreteE_kN_m2, 25.0e6) << "kN/mm2 -> kN/m2";
    EXPECT_EQ(m.Cal.ConcreteE, 25.0) << "the record keeps the file's kN/mm2";
    EXPECT_EQ(m.Cal.IterLimit, 50);
    EXPECT_EQ(m.Cal.DivPitch, 0.5);
    EXPECT_EQ(m.Cal.KhParam[3], 0.15);
    // 0.99 / 0.02 is 49.5, which rounds up to 50, and the added 1 gives 51.
    EXPECT_EQ(m.MaxSteps, 51) << "ceil((1.0 - 0.01) / 0.02) + 1";

    // Unused slots hold -1. The two directions use separate index ranges, one from 0 and the other
    // from 6, and these indices select entries in Gaibu->Cases: slot 1 is case 1 here and case 7
    // in the other direction.
    EXPECT_EQ(m.CaseIndexPerp, (std::array<int, 6>{0, 1, -1, -1, -1, -1}));
    EXPECT_EQ(m.CaseIndexPara, (std::array<int, 6>{6, 7, -1, -1, -1, -1}));

    EXPECT_EQ(m.Cal.DeckLength, 15.0);
    EXPECT_EQ(m.Cal.DeckWidth, 13.0);
    EXPECT_EQ(m.Cal.SlabWidth, 5.0);
    // Pile positions are bracketed by the deck edges: the first entry is 0 and the last is the
    // deck length, so three piles give five entries and pile k (from 1) sits at index k.
    // KuiPosPerp follows the same layout with the deck width.
    EXPECT_EQ(m.KuiPosPara, (std::vector<double>{0.0, 2.5, 7.5, 12.5, 15.0}));
    EXPECT_EQ(m.KuiPosPerp, (std::vector<double>{0.0, 1.5, 6.5, 11.5, 13.0}));
    EXPECT_EQ(m.Piles.size(), 9u);

    EXPECT_EQ(m.Cal.ExamPara.No, 2);
    EXPECT_EQ(m.Cal.ExamPara.First, 2);
    EXPECT_EQ(m.Cal.ExamPara.Count, 3);
    EXPECT_EQ(m.Cal.ExamPerp.No, 1);
    EXPECT_EQ(m.Cal.ExamPerp.First, 1);
    EXPECT_EQ(m.Cal.ExamPerp.Extra, 0);
    EXPECT_EQ(m.Cal.ServiceLife, 50.0);
    EXPECT_EQ(m.Cal.CathodicYears, 30.0);
    EXPECT_EQ(m.Cal.CathodicRate, 0.9);

    // Corrosion rows: a typed level and one at the virtual ground surface.
    const CKui& top = m.Pile(0, 1);
    // Zone 0 exists without a row in the file, so two corrosion rows give three zones.
    ASSERT_EQ(top.ZoneCount, 3);
    EXPECT_EQ(top.Zones[1]->Level, 1.0);
    EXPECT_NEAR(top.Zones[1]->Rate_m_year, 0.0001, kTol) << "mm/year -> m/year";
    EXPECT_EQ(top.Zones[2]->Level, 99909.0) << "a limit given by a mode waits for the division";
    // This compares addresses. Zone 2 points at record 1 of its column because zone 0 takes no
    // record, which shifts the numbering by one.
    EXPECT_EQ(top.Zones[2]->Cal, &m.Cal.Corrosion[1][1]) << "the model's own record, not a copy";
    EXPECT_EQ(top.Zones[2]->Protect(), 1);
    EXPECT_EQ(top.Zones[2]->LimitMode(), 1);
    EXPECT_EQ(top.Zones[0]->Cal, nullptr) << "zone 0 has no row";
    EXPECT_EQ(top.Zones[0]->Protect(), 0);
    // Piles (0, 1) and (2, 1) have the same second index and hold the same pointer, so a change to
    // a zone made through one pile is seen by the other.
    EXPECT_EQ(m.Pile(2, 1).Zones[2], top.Zones[2]) << "the column shares the zone objects";
    EXPECT_EQ(m.Pile(2, 1).ZoneCount, 3);

    EXPECT_EQ(m.DesignKh, 0.15);

    // Self-weight tables: edge, one change point, far edge.
    ASSERT_EQ(m.JijyuNodes[0].size(), 3u);
    // The count covers only the change points between the edges, hence 1 here against 3 nodes.
    EXPECT_EQ(m.JijyuCount[0], 1);
    EXPECT_EQ(m.JijyuNodes[0][2]->X, 13.0);
    EXPECT_EQ(m.JijyuNodes[0][0]->Weight(), 0.0);
    EXPECT_EQ(m.JijyuNodes[0][2]->Weight(), 25.0);
    // Along table 0 the X coordinate varies and Y is fixed at 7.5, which is KuiPosPara[2]. Table 1
    // swaps the roles, with X fixed at 11.5, which is KuiPosPerp[3].
    EXPECT_EQ(m.JijyuNodes[0][1]->Y, 7.5) << "the examined row's coordinate";
    ASSERT_EQ(m.JijyuNodes[1].size(), 3u);
    EXPECT_EQ(m.JijyuNodes[1][2]->Y, 15.0);
    EXPECT_EQ(m.JijyuNodes[1][0]->X, 11.5) << "the examined column's coordinate";
    EXPECT_EQ(m.Cal.Rc.Apron, 2.0);
    EXPECT_EQ(m.Cal.Rc.SlabThick, 1.0);
    EXPECT_EQ(m.Cal.Rc.PaveThick, 0.1);

    EXPECT_EQ(m.Cal.ApSlab[1], 24.0);
    EXPECT_EQ(m.Cal.ApSlab[4], 2.0);
    // The next checks dereference the node, so a null pointer has to end the test here.
    ASSERT_NE(m.SlabEndNode, nullptr);
    // Deck width 13.0 plus slab width 5.0.
    EXPECT_EQ(m.SlabEndNode->X, 18.0);
    EXPECT_EQ(m.SlabEndNode->Support, 1);
    EXPECT_EQ(m.SlabMember->NodeJ, m.SlabEndNode);

    EXPECT_EQ(m.Cal.KuiTipCond, 1);
    EXPECT_EQ(m.Cal.KuiSelfWeight, 1);
    EXPECT_EQ(m.Cal.RigidZone, 1);
    const CKuiSpec& kuiSpec = *m.Pile(1, 2).Spec;
    // KuiIndex turns the pair of pile indices into the key of the record in Cal.Piles. The address
    // check proves that both routes lead to the same record.
    EXPECT_EQ(kuiSpec.Cal, &m.Cal.Piles.at(m.KuiIndex(1, 2)).Spec) << "the model's own record, not a copy";
    EXPECT_EQ(kuiSpec.Cal->Length, 35.0);
    EXPECT_EQ(kuiSpec.Cal->EmbedLength, 0.5);
    EXPECT_EQ(kuiSpec.Diameter_m, 0.8) << "mm -> m";
    EXPECT_EQ(kuiSpec.Thick_m[0], 0.012);
    EXPECT_EQ(kuiSpec.Yield[0], 235000.0) << "0 in the file: grade 0 default";
    EXPECT_EQ(kuiSpec.Yield[1], 235000.0);
    // pi x (0.8 - 0.012) x 0.012, the steel area of a pipe 0.8 m across with a 12 mm wall. The
    // tolerance is tighter than kTol because the expected value is written to full double
    // precision.
    EXPECT_NEAR(kuiSpec.CatArea[0], 0.029706900132345147, 1e-15) << "pipe formulas";
    EXPECT_EQ(m.Pile(1, 2).SectionCount, 1);
    EXPECT_EQ(m.Pile(2, 2).DriveValue, (std::array<double, 3>{50.0, 40.0, 1.0}));

    EXPECT_EQ(m.Cal.KhCorr, 1.0);
    EXPECT_EQ(m.Cal.LimitCorrClay, 1.0);
    const CKui& kui = m.Pile(2, 0);
    // The file gives two soil layers, and layer 0 comes on top of them, so the file's layers start
    // at index 1.
    ASSERT_EQ(kui.LayerCount, 3);
    EXPECT_EQ(kui.Layers[1]->Top, -10.0);
    EXPECT_EQ(kui.Layers[1]->Cohesion, 20.0);
    EXPECT_EQ(kui.Layers[1]->UnitWeight, 8.0);
    EXPECT_EQ(kui.Layers[1]->KhMethod, cal_codes::KhMethod::ClayQuN) << "file method 6";
    EXPECT_EQ(kui.Layers[2]->Top, -15.0);
    EXPECT_EQ(kui.Layers[2]->Phi, 35.0);
    EXPECT_EQ(kui.Layers[2]->WallFriction, 15.0);
    EXPECT_EQ(kui.Layers[2]->Bearing, 1) << "written 1.000";
    EXPECT_EQ(kui.Layers[2]->NValue, 30.0);

    EXPECT_EQ(m.Cal.LoadCase, 1);
    EXPECT_EQ(m.Cal.SeaUnitWeight, 10.1);
    EXPECT_EQ(m.WavePressure, 20.2);
    // The sign is changed only in the model's working value. Code that reads Cal.Traction instead
    // gets the positive 150.0.
    EXPECT_EQ(m.TractionPull, -150.0) << "stored negative";
    EXPECT_EQ(m.Cal.Traction, 150.0) << "the record keeps the value as written";
    EXPECT_EQ(m.Cal.BerthForce, 200.0);
    const CGaibuCase& lc = m.Gaibu->Cases[1];
    EXPECT_EQ(lc.Cal, &m.Cal.Cases[1]) << "the model's own record, not a copy";
    EXPECT_EQ(lc.Cal->Surcharge, 5.0);
    ASSERT_EQ(lc.LoadCount(), 2);
    EXPECT_EQ(lc.Loads[0].X, 6.5);
    EXPECT_EQ(lc.Loads[0].V, 100.0);
    EXPECT_EQ(lc.Loads[1].H, 10.0);
    // 7 is the index held in CaseIndexPara[1], so this covers the loads of the second direction.
    ASSERT_EQ(m.Gaibu->Cases[7].LoadCount(), 2);
    EXPECT_EQ(m.Gaibu->Cases[7].Loads[0].X, 7.5);

    // The last section: if anything before were shifted, these would be wrong.
    ASSERT_EQ(m.DeckSpans[0].size(), 2u);
    EXPECT_EQ(m.DeckSpans[0][1]->RigidJ, 0.5);
    EXPECT_EQ(m.DeckSpans[0][1]->EndI, 1.5);
    EXPECT_EQ(m.DeckSpans[0][1]->Attr, (std::array<int, 3>{0, 1, 0}));
    EXPECT_EQ(m.MphiMoment[0], (std::array<double, 3>{1000.0, 2000.0, 2500.0}));
    EXPECT_NEAR(m.MphiCurv[0][2], 20.0e-4, kTol) << "curvatures are given in 1e-4 /m";
    EXPECT_EQ(m.MphiMoment[1][0], -1.0) << "tables not given stay -1";
}

// Covers what the Rc fixture cannot: the beam section and its span tables, the absence of a
// connecting slab, and a file that fills several moment-curvature tables.
TEST(LoadModelFromCalFileTest, PcPierValueForValue)
{
    ReadFixture f("pc0.cal");
    const CPierModel& m = f.model;
    ASSERT_EQ(m.Cal.PierType, PierKind::Pc);
    // b is bound to *m.Beam just below, so an empty Beam has to stop the test first.
    ASSERT_TRUE(m.Beam);
    const CBeamSection& b = *m.Beam;
    ASSERT_EQ(b.Cal, &m.Cal.Pc) << "the model's own record, not a copy";
    EXPECT_EQ(b.Cal->BeamDim, (std::array<double, 7>{0.3, 1.5, 0.5, 4.0, 2.0, 1.5, 0.2}));
    ASSERT_EQ(b.BeamCount(), 3);
    EXPECT_EQ(b.BeamRow(2, 1), 1.0);
    // With a BeamCount of 3, asking for row 3 yields 0.0 instead of failing. SpanValue does the
    // same for a span index past the last one, as checked with span 2 of 2 below.
    EXPECT_EQ(b.BeamRow(3, 1), 0.0) << "a row the file does not give";
    EXPECT_EQ(b.Cal->BeamUnitWeight, 24.5);
    EXPECT_EQ(b.Cal->HoroSectNo, 3);
    EXPECT_EQ(b.HoroDim_m[3], 0.8) << "mm -> m";
    EXPECT_NEAR(b.HoroDim_m[10], 0.45, kTol) << "d4 + d5 + d6";
    // The scale depends on the row of HoroProp_m: 4500 cm2 becomes 0.45 m2, 35 cm becomes 0.35 m,
    // 2,500,000 cm4 becomes 0.025 m4 and 50,000 cm3 becomes 0.05 m3.
    EXPECT_NEAR(b.HoroProp_m[0][0], 0.45, kTol) << "cm2 -> m2";
    EXPECT_NEAR(b.HoroProp_m[1][0], 0.35, kTol) << "cm -> m";
    EXPECT_NEAR(b.HoroProp_m[4][1], 0.025, kTol) << "cm4 -> m4";
    EXPECT_NEAR(b.HoroProp_m[7][1], 0.05, kTol) << "cm3 -> m3";
    EXPECT_EQ(b.HoroE_kN_m2, 33.0e6) << "kN/mm2 -> kN/m2";
    EXPECT_EQ(m.Cal.Pc.HoroE, 33.0) << "the record keeps the file's kN/mm2";
    EXPECT_EQ(b.Cal->HoroPerGirder, 12);
    ASSERT_EQ(b.HoroSpanCount(), 2);
    for (int span = 0; span < 2; ++span)
        EXPECT_EQ(b.SpanValue(3, span), 10.0) << "written under the span-length comment";
    EXPECT_EQ(b.SpanValue(4, 0), 9.9);
    EXPECT_EQ(b.SpanValue(4, 1), 10.0);
    EXPECT_EQ(b.SpanValue(8, 1), 0.5);
    EXPECT_EQ(b.SpanValue(4, 2), 0.0) << "outside the spans";
    EXPECT_EQ(b.SpanTables[0].size(), 2u);
    EXPECT_EQ(b.FillConcE_kN_m2, 28.0e6) << "kN/mm2 -> kN/m2";
    EXPECT_EQ(m.Cal.Pc.FillConcE, 28.0) << "the record keeps the file's kN/mm2";
    EXPECT_EQ(b.Cal->CurbPattern, (std::array<int, 2>{0, 1}));
    EXPECT_EQ(b.Cal->Pavement, 0.05);
    EXPECT_EQ(b.Cal->PaveUnitWeight, 22.5);
    EXPECT_EQ(m.SlabEndNode, nullptr) << "no connecting slab";

    ASSERT_EQ(m.DeckSpans[0].size(), 2u);
    ASSERT_EQ(m.DeckSpans[1].size(), 2u);
    EXPECT_EQ(m.DeckSpans[0][0]->RigidI, 0.75);
    EXPECT_EQ(m.DeckSpans[1][0]->RigidI, 0.5);
    // Tables 0 to 5 are all filled here, and table 6 keeps the -1 that marks a table not given. In
    // rc0.cal that mark already appears at table 1.
    for (int t = 0; t <= 5; ++t) EXPECT_EQ(m.MphiMoment[t][1], 2000.0) << "table " << t;
    EXPECT_EQ(m.MphiMoment[6][0], -1.0);
    ASSERT_EQ(m.Cal.Deck.Widths.size(), 1u);
    EXPECT_EQ(m.Cal.Deck.HorizontalAttr, 0);
    EXPECT_EQ(m.Cal.Deck.VerticalAttr, 1);
    EXPECT_EQ(m.Cal.Deck.Widths[0].Width, 1.0);
}

// This variant takes more lines for the seismic input than rc0.cal does. The moment checked last
// comes from the end of the file and shows that the reader consumed exactly the extra lines.
TEST(LoadModelFromCalFileTest, SeismicFactorsAndRoundingRule)
{
    ReadFixture f("rc0_seis1.cal");
    EXPECT_EQ(f.model.Cal.RoundMethod, 1);
    EXPECT_EQ(f.model.DesignKh, 0.18) << "0.15 x 1.2 x 1.0 to two decimals";
    EXPECT_EQ(f.model.MphiMoment[0][2], 2500.0) << "three seismic lines in place of one";
}

TEST(LoadModelFromCalFileTest, CataloguePileSectionChangeAndDrivingMethod1)
{
    ReadFixture f("rc0_special.cal");
    const CPierModel& m = f.model;
    // Two-element arrays hold the part above the joint at index 0 and the part below it at index
    // 1.
    const CKuiSpec& cat = *m.Pile(1, 0).Spec;
    EXPECT_EQ(cat.SectionCode, 2);
    // 295.1 cm2 x 1e-4. The inertia below is 264,000 cm4 x 1e-8 and the modulus 5700 cm3 x 1e-6.
    EXPECT_NEAR(cat.CatArea[0], 0.02951, kTol) << "cm2 -> m2";
    EXPECT_NEAR(cat.CatInertia[1], 0.00264, kTol) << "cm4 -> m4";
    EXPECT_NEAR(cat.CatModulus[0], 0.0057, kTol) << "cm3 -> m3";
    EXPECT_NEAR(cat.CatLength[1], 0.232, kTol) << "cm -> m";
    EXPECT_EQ(cat.Thick_m[1], 0.014);
    EXPECT_EQ(m.Pile(1, 0).SectionCount, 2);
    EXPECT_EQ(cat.Cal->SectChangePos, 10.0);

    EXPECT_EQ(m.Pile(1, 1).Spec->Yield, (std::array<double, 2>{315000.0, 315000.0})) << "grade 1 default";
    EXPECT_EQ(m.Pile(1, 2).Spec->Yield, (std::array<double, 2>{355000.0, 235000.0}))
        << "given above the joint; below always the grade default";

    EXPECT_EQ(m.Cal.DrivingMethod, 1);
    EXPECT_EQ(m.Pile(0, 0).DriveValue, (std::array<double, 3>{30.0, 0.0, 0.0}))
        << "construction method 1 takes the third of five lines";
    EXPECT_EQ(m.Cal.SlabMode, 1);
    EXPECT_EQ(m.Cal.KuiLengthMode, 1);
    EXPECT_EQ(m.MphiMoment[0][2], 2500.0);
}

/// rc0.cal with one line replaced (texts given in UTF-8).
std::string Rc0With(const std::string& fromUtf8, const std::string& toUtf8)
{
    // The fixture is stored in CP932, so both texts are converted before the byte search; a UTF-8
    // search would not find the Japanese comments.
    const std::string from = Utf8ToCp932(fromUtf8), to = Utf8ToCp932(toUtf8);
    std::string bytes = testsupport::ReadBytes(Fixture("rc0.cal"));
    // Only the first match is replaced, so the text has to include enough of its line to be unique
    // up to that point. If it is not found, the check below reports it and replace then throws
    // std::out_of_range, so an outdated text cannot pass for a refusal. EXPECT is needed because
    // ASSERT_* works only in functions returning void.
    const auto at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return bytes.replace(at, from.size(), to);
}

// Headings in the file begin with a dollar sign too, so a job name that does must still be read as
// the value of its line. The pier type checks the start of the file and the moment its end.
TEST(LoadModelFromCalFileTest, JobNameBeginningWithDollarDoesNotShiftTheFile)
{
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / kCalFile, Rc0With("RC test pier\r\n", "$pier\r\n"));
    CPierModel m;
    m.Folder = dir.path();
    LoadModelFromCalFile(m);
    EXPECT_EQ(m.Cal.PierType, PierKind::Rc);
    EXPECT_EQ(m.MphiMoment[0][2], 2500.0);
}

// One altered line: from is a piece of rc0.cal, to is its replacement, and both are UTF-8 with
// CRLF where they span lines.
struct BadFileCase {
    std::string from, to;
    const char* expected;  // part of the message
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadFileCase. Failures then show the expected message rather than a dump of the object's bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.expected; }

class BadCalFileTest : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadCalFileTest, RefusedWithAMessage)
{
    // The altered file is built before the try block, so an exception from preparing it is not
    // mistaken for the reader's refusal.
    const BadFileCase& c = GetParam();
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / kCalFile, Rc0With(c.from, c.to));
    CPierModel m;
    m.Folder = dir.path();
    try {
        LoadModelFromCalFile(m);
        // Reached only if the load did not throw. FAIL records the failure and returns from the
        // test.
        FAIL() << "accepted: " << c.to;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        // The message has to name the file as well as the problem.
        EXPECT_NE(std::string(e.what()).find("TVK_WIN.CAL"), std::string::npos) << e.what();
    }
}

// Each case breaks one count, code or flag. Where a range applies, several cases sit just outside
// it: 21 for 0 to 20, and 32768 and -32769 for -32768 to 32767. Cases whose expected text begins
// with a line number also pin the reported position, so inserting a line in rc0.cal above it
// changes what they must expect.
INSTANTIATE_TEST_SUITE_P(
    Counts, BadCalFileTest,
    testing::Values(
        BadFileCase{"          2     $土層数", "         -2     $土層数", "-2"},
        BadFileCase{"          3     $法線平行方向の杭の列数", "        300     $法線平行方向の杭の列数", "300"},
        BadFileCase{
            "          2          2          0          3", "          2          5          0          3", "6"},
        BadFileCase{"          0       0.00      0.020",
                    "          0       0.00      0.000",
                    "「設計震度の増分値」が入力されていません"},
        BadFileCase{"          0     $計算方法", "          3     $計算方法", "計算方法 3 は扱えません"},
        BadFileCase{"          0     $計算方法", "         -1     $計算方法", "計算方法 -1 は扱えません"},
        BadFileCase{"     35.000          0     $杭全長",
                    "     35.000      32768     $杭全長",
                    "非線形モデル 32768 は扱えません(-32768～32767)"},
        BadFileCase{"     35.000          0     $杭全長",
                    "     35.000     -32769     $杭全長",
                    "非線形モデル -32769 は扱えません"},
        BadFileCase{"          2     $土層数", "         21     $土層数", "土層数 21 が 0～20 の範囲外です"},
        BadFileCase{"          3     $法線平行方向の杭の列数",
                    "         21     $法線平行方向の杭の列数",
                    "45行目: 法線平行方向の杭の列数 21 が 0～20 の範囲外です"},
        BadFileCase{"          3     $法線直角方向の杭の列数",
                    "         21     $法線直角方向の杭の列数",
                    "46行目: 法線直角方向の杭の列数 21 が 0～20 の範囲外です"},
        BadFileCase{"$集中荷重\r\n          2", "$集中荷重\r\n         21", "集中荷重の数 21 が 0～20 の範囲外です"},
        BadFileCase{"$他外力\r\n          1", "$他外力\r\n          4", "検討ケース番号 4 は扱えません(0、1、3)"},
        BadFileCase{"$他外力\r\n          1", "$他外力\r\n          7", "検討ケース番号 7 は扱えません(0、1、3)"},
        BadFileCase{"$検討条件\r\n          1\r\n          1\r\n",
                    "$検討条件\r\n          1\r\n          0\r\n",
                    "500行目: 他外力画面の「検討ケース」 1 は $検討条件 の 2 番目のフラグが 0 "
                    "で、検討するケースではありません"}));

// A value whose text is not a number as a whole is refused naming the file,
// the line and the text, never read as its leading digits or 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadCalFileTest,
    testing::Values(
        BadFileCase{"     35.000          0     $杭全長", "        nan          0     $杭全長", "\"nan\""},
        BadFileCase{"     35.000          0     $杭全長", "   Infinity          0     $杭全長", "\"Infinity\""},
        BadFileCase{"     35.000          0     $杭全長", "     1.#INF          0     $杭全長", "\"1.#INF\""},
        BadFileCase{"     35.000          0     $杭全長", "       0x10          0     $杭全長", "\"0x10\""},
        BadFileCase{"     35.000          0     $杭全長", "     35_000          0     $杭全長", "\"35_000\""},
        BadFileCase{"     35.000          0     $杭全長", "     35.0.0          0     $杭全長", "\"35.0.0\""},
        BadFileCase{"     35.000          0     $杭全長", "         ３５          0     $杭全長", "を扱えません"},
        BadFileCase{"     35.000          0     $杭全長", "     −35.00          0     $杭全長", "を扱えません"},
        BadFileCase{"     35.000          0     $杭全長", "9223372036854775808     $杭全長", "\"9223372036854775808\""},
        BadFileCase{"          2     $土層数", "      2.5e1     $土層数", "土層数 25 が 0～20 の範囲外です"}));

// The generator refuses what the project reader refuses: an empty file (as
// empty, not as "the seismic increment 0.000000 is not positive"), a byte-order mark, and a
// girder section beyond the catalogues' slots.
TEST(LoadModelFromCalFileTest, EmptyMarkedOrOutOfRangeFilesAreRefused)
{
    const std::string pc0 = testsupport::ReadBytes(Fixture("pc0.cal"));
    // The search text starts with the 11-character number field, so replacing 11 characters from
    // the match swaps the number and leaves the comment after it. The 3 is the section number that
    // the Pc test expects from the same fixture.
    const std::string section = "          3     " + Utf8ToCp932("$ホロー桁の使用断面形状");
    const struct {
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"", "TVK_WIN.CAL: ファイルが空です"},
        {"\xEF\xBB\xBF" + pc0, "TVK_WIN.CAL 1行目: 先頭に UTF-8 のバイト順マーク"},
        {std::string(pc0).replace(pc0.find(section), 11, "         41"), "ホロー桁の断面番号 41 は扱えません(0～40)"},
        {std::string(pc0).replace(pc0.find(section), 11, "         -1"), "ホロー桁の断面番号 -1 は扱えません(0～40)"},
    };
    // Each case gets its own folder and a new model, so nothing read for one case can affect the
    // next.
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        testsupport::WriteBytes(dir / kCalFile, c.bytes);
        CPierModel m;
        m.Folder = dir.path();
        try {
            LoadModelFromCalFile(m);
            // ADD_FAILURE does not return, unlike FAIL, so the remaining cases still run after one
            // is accepted.
            ADD_FAILURE() << "accepted: " << c.expected;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// The folder exists but is left empty, so the failure comes from opening the file and not from its
// content. The message differs from the one for an empty file.
TEST(LoadModelFromCalFileTest, MissingFileNamesIt)
{
    testsupport::TempDir dir;
    CPierModel m;
    m.Folder = dir.path();
    try {
        LoadModelFromCalFile(m);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("TVK_WIN.CAL"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("ファイルを開けません"), std::string::npos);
    }
}

}  // namespace read_cal_file_test

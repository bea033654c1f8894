/*
 * Tests the checks behind the five flags from two sides. The first half runs Mirelka as a child
 * process in its own copy of the program folder, with a fixture put in as the calculation file,
 * and compares the bytes of CHK_DATA or, where the run must fail, the exit code and the message on
 * stderr. The second half skips the process: it builds the rc0 model in memory, spoils single
 * values and expects a check to turn from 0 to 1. The span tests at the end go one step back and
 * compare the lengths that the span check works on.
 */
#include <gtest/gtest.h>

#include <string>

#include "model_fixture.h"
#include "platform/process.h"
#include "testsupport.h"

#include "generator/chk_data.h"
#include "generator/kui_heads.h"

namespace chk_data_test {

namespace fs = std::filesystem;

/// Runs Mirelka in `folder` (its current folder), without arguments.
ProcessResult RunMirelka(const fs::path& folder)
{
    // EXPECT is used because a function that returns a value cannot hold an ASSERT; a run that did
    // not start is recorded here and the caller's own checks still follow.
    ProcessResult result = RunProgram(folder, "Mirelka.exe");
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.crashed);
    return result;
}

struct RunCase {
    const char* fixture;
    const char* flags;  // CHK_DATA as written
};
// GoogleTest finds this through the argument's type; without it a failing case would be printed as
// raw bytes instead of its fixture's name.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.fixture; }

class MirelkaRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(MirelkaRunTest, WritesTheFiveFlags)
{
    const RunCase& c = GetParam();
    testsupport::TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    // The copied folder may already hold a calculation file, and copy_file throws on an existing
    // target unless told to overwrite it.
    fs::copy_file(Fixture(c.fixture), folder / kCalFile, fs::copy_options::overwrite_existing);
    const ProcessResult run = RunMirelka(folder);
    // A raised flag is a result and not a failure: the flag4 and flag5 fixtures also end with exit
    // code 0.
    EXPECT_EQ(run.exitCode, 0) << c.fixture << ": " << run.stderrText;
    // Compares raw bytes, so the line ends and the order of the flags count too: for
    // flag5_span.cal the fifth line alone holds 1.
    EXPECT_EQ(testsupport::ReadBytes(folder / kChkFile), c.flags) << c.fixture;
    EXPECT_EQ(testsupport::ReadBytes(folder / "hoko.qqq").size(), 13u) << "direction flag written";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MirelkaRunTest,
                         testing::Values(RunCase{"rc0.cal", "0\r\n0\r\n0\r\n0\r\n0\r\n"},
                                         RunCase{"rc1.cal", "0\r\n0\r\n0\r\n0\r\n0\r\n"},
                                         RunCase{"pc0.cal", "0\r\n0\r\n0\r\n0\r\n0\r\n"},
                                         RunCase{"pc1.cal", "0\r\n0\r\n0\r\n0\r\n0\r\n"},
                                         RunCase{"rc0_batter.cal", "0\r\n0\r\n0\r\n0\r\n0\r\n"},
                                         RunCase{"rc0_seis1.cal", "0\r\n0\r\n0\r\n0\r\n0\r\n"},
                                         RunCase{"rc0_special.cal", "0\r\n0\r\n0\r\n0\r\n0\r\n"},
                                         RunCase{"flag4_factor.cal", "0\r\n0\r\n0\r\n1\r\n0\r\n"},
                                         RunCase{"flag5_span.cal", "0\r\n0\r\n0\r\n0\r\n1\r\n"}));

// A file whose soil or pile the screens refuse never reaches its flag: the
// reader refuses it naming the line and the screen's field.
struct RefusedCase {
    const char* fixture;
    int line;
    const char* field;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.fixture; }

class MirelkaRefusesBeforeItsFlagTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(MirelkaRefusesBeforeItsFlagTest, NamingTheLineAndTheField)
{
    const RefusedCase& c = GetParam();
    testsupport::TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    fs::copy_file(Fixture(c.fixture), folder / kCalFile, fs::copy_options::overwrite_existing);
    const ProcessResult run = RunMirelka(folder);
    EXPECT_EQ(run.exitCode, 1) << run.stderrText;
    // File name, one blank and line number must stand together, as in "TVK_WIN.CAL 398行目"; looked
    // up apart, the digits could match elsewhere in the message.
    EXPECT_NE(run.stderrText.find(std::string(kCalFile) + " " + std::to_string(c.line) + "行目"), std::string::npos)
        << run.stderrText;
    EXPECT_NE(run.stderrText.find(c.field), std::string::npos) << run.stderrText;
    // The refusal has to come before any flag is written, and the copied folder must bring no flag
    // file of its own.
    EXPECT_FALSE(fs::exists(folder / kChkFile));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MirelkaRefusesBeforeItsFlagTest,
                         testing::Values(RefusedCase{"flag2_soil.cal", 398, "「単位体積重量(kN/m3)」"},
                                         RefusedCase{"flag3_diameter.cal", 108, "「杭径」"},
                                         // 0.3 mm a year over 50 years eats the 12 mm walls: a pipe
                                         // of negative area would reach the analysis.
                                         RefusedCase{"flag1_corrosion.cal", 69, "「腐食速度(mm/年)」"}));

// Shares the name of the parameterized suite but not its class: TEST derives from testing::Test,
// and the parameterized cases run under Fixtures/MirelkaRunTest, so the two do not clash.
TEST(MirelkaRunTest, MissingCalculationFileIsAFailure)
{
    testsupport::TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    fs::remove(folder / kCalFile);
    const ProcessResult run = RunMirelka(folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stderrText.find("TVK_WIN.CAL"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("ファイルを開けません"), std::string::npos) << run.stderrText;
    EXPECT_FALSE(fs::exists(folder / kChkFile));
}

TEST(MirelkaRunTest, UnwritableOutputIsAFailure)
{
    testsupport::TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    fs::copy_file(Fixture("rc0.cal"), folder / kCalFile, fs::copy_options::overwrite_existing);
    // Clears a file of that name first, since create_directory cannot make a folder where a file
    // stands.
    fs::remove(folder / kChkFile);
    fs::create_directory(folder / kChkFile);  // a folder where the file should go
    const ProcessResult run = RunMirelka(folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stderrText.find("CHK_DATA"), std::string::npos) << run.stderrText;
}

/// rc0 read, loads prepared, heads placed and piles divided.
struct DividedRc0 : DividedFixture {
    DividedRc0()
        : DividedFixture("rc0.cal")
    {
    }
    // Pile (1, 1) stands in the examined row, so the checks see what is changed through this
    // reference; at() throws on an index past the pile's layers.
    cal::SoilLayer& Layer(int s) { return *model.Pile(1, 1).Layers.at(s); }
};

TEST(ModelChecksTest, CorrosionEqualToTheWallRaisesFlag1)
{
    DividedRc0 f;
    EXPECT_EQ(CheckCorrodedThickness(f.model), 0);
    // Thick of a zone is the wall lost to corrosion, in metres. A loss equal to the wall leaves no
    // steel, so equality already raises the flag.
    f.model.Pile(1, 0).Zones[1]->Thick = 0.012;
    EXPECT_EQ(CheckCorrodedThickness(f.model), 1) << "corrosion >= wall thickness";
}

TEST(ModelChecksTest, LowerWallCountsBelowTheSectionChange)
{
    DividedRc0 f;
    CKui& kui = f.model.Pile(1, 2);
    kui.Spec->Thick_m[1] = 0.002;  // thinner than the 2.3 mm corrosion at the tip (zone 2)
    EXPECT_EQ(CheckCorrodedThickness(f.model), 0) << "no element lies in the lower part";
    // SectIdx picks the wall an element is compared with: Thick_m[0] at 0, Thick_m[1] at 1. Moving
    // the tip element to the lower part sets 2.0 mm of wall against 2.3 mm of loss.
    kui.KuiMembers[0]->SectIdx = 1;
    EXPECT_EQ(CheckCorrodedThickness(f.model), 1);
}

struct SoilCase {
    double n, cohesion, gamma;
    cal_codes::KhMethod khMethod;
    double kh, e0;
    int flag;
    const char* why;
};
void PrintTo(const SoilCase& c, std::ostream* os) { *os << c.why; }

class SoilCheckTest : public testing::TestWithParam<SoilCase> {};

TEST_P(SoilCheckTest, Flag2)
{
    const SoilCase& c = GetParam();
    DividedRc0 f;
    cal::SoilLayer& layer = f.Layer(2);
    // All six values are set in one layer, so a row does not depend on what rc0.cal holds for
    // them; rows that expect 0 also need the other layers of the frame to pass.
    layer.NValue = c.n;
    layer.Cohesion = c.cohesion;
    layer.UnitWeight = c.gamma;
    layer.KhMethod = c.khMethod;
    layer.Kh = c.kh;
    layer.E0 = c.e0;
    EXPECT_EQ(CheckSoilLayers(f.model), c.flag) << c.why;
}

// N and cohesion may not both be 0 (30 with 0 passes), the unit weight may not be 0, and Kh or E0
// is needed only by the method that reads it.
INSTANTIATE_TEST_SUITE_P(
    Layers, SoilCheckTest,
    testing::Values(SoilCase{30, 0, 10, cal_codes::KhMethod::Times1500N, 0, 0, 0, "sand with Kh from N"},
                    SoilCase{
                        0, 0, 10, cal_codes::KhMethod::Given, 5000, 0, 1, "N and cohesion both 0, even with Kh given"},
                    SoilCase{30, 0, 0, cal_codes::KhMethod::Times1500N, 0, 0, 1, "unit weight 0"},
                    SoilCase{30, 0, 10, cal_codes::KhMethod::Given, 0, 0, 1, "Kh given directly but 0"},
                    SoilCase{30, 0, 10, cal_codes::KhMethod::RoadBridgeE0, 0, 0, 1, "Kh from E0 but E0 0"},
                    SoilCase{30, 0, 10, cal_codes::KhMethod::ChartN, 0, 0, 0, "method 3 needs neither Kh nor E0"},
                    SoilCase{30, 0, 10, cal_codes::KhMethod::ClayQuN, 0, 0, 0, "method 6 needs neither Kh nor E0"}));

TEST(ModelChecksTest, OnlyPilesOfTheFrameAreChecked)
{
    DividedRc0 f;
    // Spoils a pile outside the examined row. Both checks must still give 0, which also needs row
    // 1 to have its own specification and layer records.
    f.model.Pile(0, 0).Spec->Diameter_m = 0.0;  // row 0 is not the examined row
    f.model.Pile(0, 0).Layers[1]->UnitWeight = 0.0;
    EXPECT_EQ(CheckPileDimensions(f.model), 0);
    EXPECT_EQ(CheckSoilLayers(f.model), 0);
    f.model.Pile(1, 0).Spec->Thick_m[0] = 0.0;
    EXPECT_EQ(CheckPileDimensions(f.model), 1);
}

TEST(ModelChecksTest, CorrectionFactorOfExactlyZero)
{
    DividedRc0 f;
    EXPECT_EQ(CheckCorrectionFactors(f.model), 0);
    f.model.Cal.LimitCorrSand = 0.0;
    EXPECT_EQ(CheckCorrectionFactors(f.model), 1);
}

TEST(ModelChecksTest, SpanExactlyFilledIsNoWarning)
{
    DividedRc0 f;
    CDeckSpan& span = *f.model.DeckSpans[0][0];
    EXPECT_EQ(span.SpanLength, 5.0);
    // These lengths are exact in binary, so the sum truly equals the span and gives 0; with Len2
    // at 1.01 the sum is 5.01 and the flag is raised.
    span.RigidI = span.RigidJ = 1.5;  // 1.5 + 1 + 1.5 + 1 = 5
    EXPECT_EQ(CheckSpanLengths(f.model), 0);
    span.Len2 = 1.01;
    EXPECT_EQ(CheckSpanLengths(f.model), 1);
    f.model.DeckSpans[0].clear();
    EXPECT_EQ(CheckSpanLengths(f.model), 0) << "no span records";
}

struct SpanCase {
    const char* fixture;
    int list;
    std::vector<double> spans;
    const char* why;
};
void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.why; }

class SpanLengthTest : public testing::TestWithParam<SpanCase> {};

TEST_P(SpanLengthTest, BetweenDistinctHeads)
{
    const SpanCase& c = GetParam();
    ReadFixture f(c.fixture);
    // Heads come first, because the head-to-head spans are measured between the placed nodes.
    PlaceKuiHeads(f.model);
    SetSpanLengths(f.model);
    std::vector<double> spans;
    for (const CDeckSpan* span : f.model.DeckSpans[c.list]) spans.push_back(span->SpanLength);
    EXPECT_EQ(spans, c.spans) << c.why;
}

// The PC frame fills two lists: 0 for the cap beam, measured between heads, and 1 for the girders,
// taken from the file. The batter row still expects two spans, although two of its piles share one
// head point.
INSTANTIATE_TEST_SUITE_P(Frames, SpanLengthTest,
                         testing::Values(SpanCase{"rc0.cal", 0, {5.0, 5.0}, "X distances along the examined row"},
                                         SpanCase{"rc1.cal", 0, {5.0, 5.0}, "Y distances along the examined column"},
                                         SpanCase{"rc0_batter.cal", 0, {5.0, 5.0}, "the coincident pair spans nothing"},
                                         SpanCase{"pc0.cal", 0, {6.75, 6.75}, "cap-beam spans between pile heads"},
                                         SpanCase{
                                             "pc0.cal", 1, {10.0, 10.0}, "girder spans take the span length read"}));

}  // namespace chk_data_test

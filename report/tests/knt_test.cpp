// The study-condition figures on report records set by the test: the
// drawing model's parts, the seabed and its labels, the batter-angle mark,
// the soil-layer boundaries between piles and the figures of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/printf_text.h"
#include "platform/textfile.h"
#include "report/figure_geometry.h"
#include "report/figure_model.h"
#include "report/knt_figures.h"
#include "report/knt_writer.h"
#include "report/label_boxes.h"
#include "report/report_data.h"
#include "testsupport.h"

namespace drosset {
namespace knt_test {

namespace fs = std::filesystem;

CKuiData Pile(double x, double tilt, double joint)
{
    CKuiData kui;
    kui.Section.PosX = x;
    kui.Section.TiltAngle = tilt;
    kui.Section.Length = 30;
    kui.Section.Diameter = 1000;
    kui.Section.JointPos = joint;
    kui.Section.VirtualGround = -7;
    kui.ElemTop = {2.0};
    kui.LayerTop = {0.0};  // the ground's soil row, which every read pile has
    return kui;
}

// An RC pier 20 m wide, deck from +1.0 to +3.0, seabed -10 in front.
std::unique_ptr<CReportData> RcJob(const fs::path& folder, std::vector<CKuiData> piles, double slab = 0)
{
    auto job = std::make_unique<CReportData>(folder);
    job->Header = JobHeader{26, 12, 13, 20, 15, 7, "sample"};
    CShgnBasic& b = job->Basic;
    b.PierType = PierKind::Rc;
    b.DeckWidth = 20;
    b.DeckLength = 40;
    b.DeckTopLevel = 3;
    b.DeckBottomLevel = 1;
    b.DesignDepthFront = -10;
    b.DesignDepthBack = -4;
    b.SlopeStart = 5;
    b.SlopeEnd = 15;
    b.ApSlabLength = slab;
    b.ApSlabThick = 0.4;
    b.KuiCountPerp = static_cast<int>(piles.size());
    b.KuiCountPara = 1;
    job->RcDeck = std::make_unique<CRcDeckData>();
    job->KuiList = std::move(piles);
    return job;
}

/// The job's deck made a PC one: two piles along a cap beam whose frame
/// runs in direction `beamDir`, the beam 1.2 m deep under 0.8 m of girders.
CPcDeckData& PcDeck(CReportData& job, int beamDir)
{
    job.Basic.PierType = PierKind::Pc;
    job.Basic.KuiLayoutA = 2;
    job.RcDeck.reset();
    job.PcDeck = std::make_unique<CPcDeckData>();
    CPcDeckData& pc = *job.PcDeck;
    pc.BeamDir = beamDir;
    pc.CapBeamDim = {0.3, 1.0, 2.0, 0.5, 3.0, 1.2, 0.8};
    return pc;
}

struct PartsCase {
    int pierType;  // 1 RC, 0 PC
    int calDirection;
    double slab;
    std::vector<double> joints;  // one pile per entry, 0 = no joint
    int nodes, lines;
    const char* why;
};

void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.why; }

class KntPartsTest : public testing::TestWithParam<PartsCase> {};

TEST_P(KntPartsTest, NodesAndLines)
{
    const PartsCase& c = GetParam();
    std::vector<CKuiData> piles;
    for (double joint : c.joints) piles.push_back(Pile(5 + 5 * static_cast<double>(piles.size()), 0, joint));
    auto job = RcJob(fs::temp_directory_path(), piles, c.slab);
    job->Basic.CalDirection = ToStudyDirection(c.calDirection).value();
    if (c.calDirection == 1) job->Basic.KuiCountPara = static_cast<int>(c.joints.size());
    if (c.pierType != 1) {
        CPcDeckData& pc = PcDeck(*job, 0);
        pc.SpanCount = 1;
        pc.SpanLength = {10};
        pc.CapBeamH1 = {0.5, 0.5};
        pc.CapBeamH2 = {1.0, 1.0};
    }
    const CKntFigure fig = BuildKntModel(*job, 0);
    EXPECT_EQ(static_cast<int>(fig.Model.NodeX.size()), c.nodes) << c.why;
    EXPECT_EQ(static_cast<int>(fig.Model.Lines.size()), c.lines) << c.why;
    EXPECT_EQ(fig.KuiTipNode.size(), c.joints.size()) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KntPartsTest,
    testing::Values(PartsCase{1, 0, 0, {}, 4, 4, "RC block alone"},
                    PartsCase{1, 0, 5, {}, 7, 7, "RC block with the connecting slab"},
                    PartsCase{1, 1, 5, {}, 4, 4, "no slab along the face line"},
                    PartsCase{1, 0, 0, {0}, 16, 14, "a pile: 12 nodes, 10 lines"},
                    PartsCase{1, 0, 0, {8}, 19, 15, "a jointed pile: 15 nodes, 11 lines"},
                    PartsCase{0, 0, 0, {}, 12, 12, "cap beam along, two piles: an outline of 8 nodes, the deck above"},
                    PartsCase{
                        0, 1, 0, {}, 18, 21, "across two cap beams: 8 nodes each, the deck, girder top and soffit"}));

struct CapBeamAlongCase {
    int beamDir;  // the frame runs along the beams: CalDirection is the same
    int layoutA, layoutB;
    const char* why;
};

void PrintTo(const CapBeamAlongCase& c, std::ostream* os) { *os << c.why; }

class KntCapBeamAlongTest : public testing::TestWithParam<CapBeamAlongCase> {};

// The cap beam's elevation runs from one deck edge to the other over the
// piles under it, 2b + 2(2c + d) + e = 14 m for three piles: its outline
// neither stops short of the deck's near edge nor runs past it.
TEST_P(KntCapBeamAlongTest, BeamSpansTheDeckOverItsOwnPiles)
{
    const CapBeamAlongCase& c = GetParam();
    auto job = RcJob(fs::temp_directory_path(), {});
    CShgnBasic& b = job->Basic;
    b.PierType = PierKind::Pc;
    b.CalDirection = ToStudyDirection(c.beamDir).value();
    (c.beamDir == 0 ? b.DeckWidth : b.DeckLength) = 14;
    b.KuiLayoutA = c.layoutA;
    b.KuiLayoutB = c.layoutB;
    job->RcDeck.reset();
    job->PcDeck = std::make_unique<CPcDeckData>();
    job->PcDeck->BeamDir = c.beamDir;
    job->PcDeck->CapBeamDim = {0.3, 1.0, 2.0, 0.5, 3.0, 1.2, 0.8};
    const CFigureModel& m = BuildKntModel(*job, 0).Model;
    constexpr int kOutline = 4 * 3;  // nodes of a beam over three piles
    ASSERT_GE(m.NodeX.size(), static_cast<std::size_t>(kOutline));
    const double nearEdge = *std::min_element(m.NodeX.begin(), m.NodeX.begin() + kOutline);
    EXPECT_NEAR(nearEdge, 0, 1e-9) << c.why;
    EXPECT_NEAR(m.NodeX[kOutline - 1], 0, 1e-9) << c.why << ": the outline closes at the near edge";
}

INSTANTIATE_TEST_SUITE_P(
    Table, KntCapBeamAlongTest,
    testing::Values(CapBeamAlongCase{0, 3, 9, "beams across the face line: three pile positions across it"},
                    CapBeamAlongCase{1, 9, 3, "beams along the face line: nine beams, three piles under each"}));

TEST(KntModelTest, VerticalPileFromTheDeckAxis)
{
    auto job = RcJob(fs::temp_directory_path(), {Pile(5, 0, 0)});
    const CKntFigure fig = BuildKntModel(*job, 0);
    const CFigureModel& m = fig.Model;
    const int P = 4;
    EXPECT_NEAR(m.NodeX[P + 2], 5, 1e-12) << "the head on the axis";
    EXPECT_NEAR(m.NodeY[P + 2], 2, 1e-12) << "the deck axis level: soffit + e";
    EXPECT_NEAR(m.NodeY[P + 1], 1 - (30 - 1), 1e-9) << "the tip: the length less e below the soffit";
    EXPECT_NEAR(m.NodeX[P + 3], 4.5, 1e-9) << "the head's left corner";
    EXPECT_NEAR(m.NodeX[P + 6], 5.5, 1e-9) << "the tip's right corner";
    EXPECT_NEAR(fig.KuiRadius[0], 0.5, 1e-12);
    job->Basic.KuiLengthMode = 1;
    job->KuiList[0].Section.HeadExtension = 1;  // the summary's axis in the deck: head 2, underside 1
    EXPECT_NEAR(BuildKntModel(*job, 0).Model.NodeY[P + 1], 1 - 30, 1e-9) << "length from the soffit";
}

std::vector<std::string> Records(const fs::path& path)
{
    std::vector<std::string> lines = ReadTextLines(path);
    lines.erase(lines.begin(), lines.begin() + 2);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class KntFigureTest : public testing::Test {
protected:
    testsupport::TempDir dir_;
};

TEST_F(KntFigureTest, SeabedWithTheVirtualGroundBetweenTheDepths)
{
    auto job = RcJob(dir_.path(), {Pile(5, 0, 0), Pile(12, 0, 0)});
    WriteKntFigure(dir_.path() / "ZM_KNT0.PZK", *job, 0);
    const std::vector<std::string> all = ReadTextLines(dir_.path() / "ZM_KNT0.PZK");
    EXPECT_EQ(all[0], "zm_knt0.pzk    検討条件図");
    EXPECT_EQ(all[1], "46  64");
    const auto lines = Records(dir_.path() / "ZM_KNT0.PZK");
    EXPECT_EQ(lines[6], "《 検 討 条 件 図 》");
    EXPECT_TRUE(Has(lines, " -10.000")) << "the front depth on the left";
    EXPECT_TRUE(Has(lines, "仮想地表面"));
    EXPECT_TRUE(Has(lines, "  -4.000")) << "the back depth on the right";
    EXPECT_TRUE(Has(lines, "  -7.000")) << "the virtual ground surface half way";
    EXPECT_TRUE(Has(lines, "-28.000")) << "the tip levels";
}

TEST_F(KntFigureTest, EqualDepthsWriteOneLabel)
{
    auto job = RcJob(dir_.path(), {Pile(5, 0, 0)});
    job->Basic.DesignDepthBack = -10;
    WriteKntFigure(dir_.path() / "ZM_KNT0.PZK", *job, 0);
    const auto lines = Records(dir_.path() / "ZM_KNT0.PZK");
    EXPECT_TRUE(Has(lines, " -10.000"));
    EXPECT_FALSE(Has(lines, "仮想地表面"));
}

// The back depth 0.75 m over the virtual ground behind the slope, and the
// last pile's soil boundaries running to the sheet's edge just under it:
// the virtual ground's level with its name over it has no room at the
// slope's end, so its value stands there alone (the left label names the
// line) rather than in the table of named levels.
TEST_F(KntFigureTest, VirtualGroundAtTheSlopesEndWithoutRoomForItsName)
{
    std::vector<CKuiData> piles = {Pile(3, 0, 0), Pile(11, 0, 0), Pile(19, 0, 0)};
    for (CKuiData& kui : piles) {
        kui.RowCount2 = 4;
        kui.Row2Top = {-5.25, -6.0, -7.5, -9};
        kui.Row2Prop1 = {1, 2, 3, 4};
        kui.Row2Prop2 = kui.Row2Prop3 = {0, 0, 0, 0};
    }
    auto job = RcJob(dir_.path(), piles);
    job->Basic.DesignDepthFront = -6;
    job->Basic.DesignDepthBack = -4.5;
    const fs::path figure = dir_.path() / "ZM_KNT0.PZK";
    WriteKntFigure(figure, *job, 0);
    const auto lines = Records(figure);
    const std::vector<std::string> table = fs::exists(KntTablePage(figure)) ? Records(KntTablePage(figure)) : lines;
    EXPECT_TRUE(Has(lines, "  -5.250")) << "the virtual ground's level at the slope's end";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "仮想地表面"), 1) << "named on the left only";
    EXPECT_FALSE(Has(lines, "仮想地表面(背面)") || Has(table, "仮想地表面(背面)")) << "not in the table";
}

struct BatterCase {
    double degrees;
    int radius;
    const char* why;
};

void PrintTo(const BatterCase& c, std::ostream* os) { *os << c.why; }

class KntBatterTest : public testing::TestWithParam<BatterCase> {};

// The arc runs from the vertical leg to the pile's axis at radius
// text width / tan(angle), within 3 and 6 text sizes; the angle is written.
TEST_P(KntBatterTest, ArcRadiusAndAngle)
{
    const BatterCase& c = GetParam();
    testsupport::TempDir dir;
    CKuiData battered = Pile(5, c.degrees, 0);
    battered.LayerCount = 1;
    battered.LayerTop = {-10};
    auto job = RcJob(dir.path(), {battered, Pile(12, 0, 0)});
    WriteKntFigure(dir.path() / "ZM_KNT0.PZK", *job, 0);
    const auto lines = ReadTextLines(dir.path() / "ZM_KNT0.PZK").ToStrings();
    int arcs = 0;
    for (const std::string& line : lines) {
        if (line.rfind("P ", 0) != 0) continue;
        ++arcs;
        int x1, y1, x2, y2, x3, y3, w;
        ASSERT_EQ(std::sscanf(line.c_str(), "P %d %d %d %d %d %d %d", &x1, &y1, &x2, &y2, &x3, &y3, &w), 7);
        EXPECT_EQ(y1 - y2, c.radius) << c.why;
        EXPECT_EQ(x1, x2) << "from the vertical";
    }
    EXPECT_EQ(arcs, 1) << "the vertical pile gets no mark";
    EXPECT_TRUE(Has(lines, FormatLine("%.0fﾟ", c.degrees)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, KntBatterTest,
    testing::Values(BatterCase{30, 242, "text width 140 / tan 30 degrees"},
                    BatterCase{10, 420, "140 / tan 10 degrees = 793 held to 6 text sizes: the arc stays near the pile"},
                    BatterCase{60, 210, "140 / tan 60 degrees = 80 raised to 3 text sizes"}));

// Two vertical piles with the same three layers: each boundary joins the
// two axes level, and runs on to the page edge on the right and to the
// leader column on the left below level 0.
TEST_F(KntFigureTest, SoilBoundariesOfTheSameLayers)
{
    std::vector<CKuiData> piles = {Pile(5, 0, 0), Pile(12, 0, 0)};
    for (CKuiData& kui : piles) {
        kui.RowCount2 = 3;
        kui.Row2Top = {-10, -15, -20};
        kui.Row2Prop1 = {1, 2, 3};
        kui.Row2Prop2 = {0, 0, 0};
        kui.Row2Prop3 = {0, 0, 0};
    }
    auto job = RcJob(dir_.path(), piles);
    WriteKntFigure(dir_.path() / "ZM_KNT0.PZK", *job, 0);
    std::vector<std::string> soil;
    for (const std::string& line : Records(dir_.path() / "ZM_KNT0.PZK"))
        if (line.rfind("L ", 0) == 0 && line.size() > 4 && line.compare(line.size() - 4, 4, " 2 2") == 0)
            soil.push_back(line);
    ASSERT_EQ(soil.size(), 6u) << "two joins and four edge lines";
    for (const std::string& line : soil) {
        int x1, y1, x2, y2;
        ASSERT_EQ(std::sscanf(line.c_str(), "L %d %d %d %d", &x1, &y1, &x2, &y2), 4);
        EXPECT_EQ(y1, y2) << line;
    }
    EXPECT_EQ(std::count_if(
                  soil.begin(), soil.end(), [](const std::string& l) { return l.find(" 3800 ") != std::string::npos; }),
              2);
    CKntFigure fig = BuildKntModel(*job, 0);
    CalcKntExtent(fig.Model, ExtentMode::StudyFigure, job->Basic);
    ScaleKntFigure(fig.Model, ExtentMode::StudyFigure);
    const std::string column = FormatLine(" %4d ", fig.Model.ColLeft[1]);
    EXPECT_EQ(std::count_if(
                  soil.begin(), soil.end(), [&](const std::string& l) { return l.find(column) != std::string::npos; }),
              2);
}

// Along the face line the seabed's line lies at the front depth mirrored
// about the virtual ground surface: +30 m here, far above the deck. It is not
// drawn above the drawing (off the sheet or through the caption) but
// listed in the table of named levels.
TEST_F(KntFigureTest, SeabedAboveTheDrawingGoesToTheTable)
{
    std::vector<CKuiData> piles = {Pile(5, 0, 0), Pile(12, 0, 0)};
    for (CKuiData& kui : piles) kui.Section.VirtualGround = -30;  // -10 + 2 x 20 = +30
    auto job = RcJob(dir_.path(), piles);
    job->Basic.CalDirection = StudyDirection::Para;
    job->Basic.KuiCountPara = 2;
    job->Basic.KuiCountPerp = 1;
    WriteKntFigure(dir_.path() / "ZM_KNT0.PZK", *job, 0);
    const auto lines = Records(dir_.path() / "ZM_KNT0.PZK");
    EXPECT_TRUE(Has(lines, "設計海底面"));
    EXPECT_TRUE(Has(lines, "+30.000"));
    for (const std::string& line : lines) {
        int x1, y1, x2, y2, style, width;
        if (std::sscanf(line.c_str(), "L %d %d %d %d %d %d", &x1, &y1, &x2, &y2, &style, &width) == 6 && style == 1) {
            EXPECT_GE(std::min(y1, y2), kDrawingBandTop) << line;
        }
    }
}

struct SeabedAlongCase {
    std::optional<double> rowPlace;  // the row's distance from the face line; none in an older summary
    double virtualGround;
    double seabed;
    const char* why;
};

void PrintTo(const SeabedAlongCase& c, std::ostream* os) { *os << c.why; }

class SeabedAlongTest : public testing::TestWithParam<SeabedAlongCase> {};

// The front at -10 up to x = 5, the slope up to -4 at x = 15.
TEST_P(SeabedAlongTest, TheProfileAtTheRow)
{
    const SeabedAlongCase& c = GetParam();
    std::vector<CKuiData> piles = {Pile(5, 0, 0), Pile(12, 0, 0)};
    for (CKuiData& kui : piles) {
        kui.Section.PosAcross = c.rowPlace;
        kui.Section.VirtualGround = c.virtualGround;
    }
    auto job = RcJob(fs::temp_directory_path(), piles);
    job->Basic.CalDirection = StudyDirection::Para;
    job->Basic.KuiCountPara = 2;
    job->Basic.KuiCountPerp = 1;
    EXPECT_NEAR(knt::SeabedAlong(*job, 0), c.seabed, 1e-12) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SeabedAlongTest,
    testing::Values(SeabedAlongCase{3.0, -10, -10, "a row in front of the slope: the front depth"},
                    SeabedAlongCase{5.0, -10, -10, "a row at the slope's start"},
                    SeabedAlongCase{7.5, -4, -8.5, "a quarter up the slope, whatever the pile's ground"},
                    SeabedAlongCase{15.0, -4, -4, "a row at the slope's end: the back depth"},
                    SeabedAlongCase{22.0, -4, -4, "a row behind the slope, its ground the seabed: not -10 + 2 x 6"},
                    SeabedAlongCase{std::nullopt, -10, -10, "an older summary, a row at the front line"},
                    SeabedAlongCase{std::nullopt, -8.5, -7, "an older summary: the front mirrored about the ground"}));

TEST(SeabedAtTest, AStepWhereTheSlopeHasNoLength)
{
    CShgnBasic b;
    b.DesignDepthFront = -10;
    b.DesignDepthBack = -4;
    b.SlopeStart = b.SlopeEnd = 5;
    EXPECT_EQ(knt::SeabedAt(b, 5), -10);
    EXPECT_EQ(knt::SeabedAt(b, 5.001), -4);
}

// An RC deck rising 2 % landward, studied along the face line in two rows
// (at 10 and 15 m from it): each row's piles hang from the deck where the
// frame model puts their heads (0.2 and 0.3 m above the deck's typed
// mid-depth), and the figure prints that row's deck, joint and tip levels.
TEST_F(KntFigureTest, RowAlongTheFaceLineAtItsOwnLevels)
{
    std::vector<CKuiData> piles;
    for (const double rise : {0.2, 0.3})
        for (const double x : {5.0, 12.0}) {
            piles.push_back(Pile(x, 0, 8));
            piles.back().ElemTop = {2.0 + rise};
            piles.back().Section.PosAcross = rise / 0.02;
        }
    auto job = RcJob(dir_.path(), piles);
    job->RcDeck->CrossSlope = 2;
    job->Basic.CalDirection = StudyDirection::Para;
    job->Basic.KuiCountPara = 2;
    job->Basic.KuiCountPerp = 3;
    job->Basic.StudyRowSpan = 1;
    for (const int row : {0, 1}) {
        const double rise = row == 0 ? 0.2 : 0.3;
        const CKntFigure fig = BuildKntModel(*job, row);
        const CFigureModel& m = fig.Model;
        EXPECT_NEAR(m.NodeY[3], 1 + rise, 1e-12) << "the deck's soffit at the row";
        EXPECT_NEAR(m.NodeY[0], 3 + rise, 1e-12) << "its top";
        for (const int tip : fig.KuiTipNode) {
            EXPECT_NEAR(m.NodeY[static_cast<std::size_t>(tip + 1)], 2 + rise, 1e-9) << "the head: the model's";
            EXPECT_NEAR(m.NodeY[static_cast<std::size_t>(tip)], 2 + rise - 30, 1e-9) << "the tip: head less length";
            EXPECT_NEAR(m.NodeY[static_cast<std::size_t>(tip + 11)], 2 + rise - 8, 1e-9) << "the joint";
        }
        const fs::path figure = dir_.path() / FormatLine("ZM_KNT%d.PZK", row);
        WriteKntFigure(figure, *job, row);
        std::vector<std::string> lines = Records(figure);
        if (fs::exists(KntTablePage(figure))) {
            const std::vector<std::string> table = Records(KntTablePage(figure));
            lines.insert(lines.end(), table.begin(), table.end());
        }
        const auto printed = [&](const char* format, double v) {
            const std::string text = FormatPageText(format, v);
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.rfind(text, 0) == 0;  // labels may be padded
            });
        };
        EXPECT_TRUE(printed("%+.3f", 3 + rise)) << "row " << row << ": the deck's top";
        EXPECT_TRUE(printed("%+.3f", 1 + rise)) << "row " << row << ": the deck's soffit";
        EXPECT_TRUE(printed("%.3f", 2 + rise - 30)) << "row " << row << ": the tips";
        EXPECT_TRUE(printed("%.3f", 2 + rise - 8)) << "row " << row << ": the joints";
        EXPECT_FALSE(printed("%.3f", 2 - 30)) << "row " << row << ": no tip at the typed deck's level";
        EXPECT_FALSE(printed("%+.3f", 3.0)) << "row " << row << ": no deck top at the face line's level";
    }
}

struct BatteredJointCase {
    int calDirection;
    bool sideOn;           // the frame sees the batter from the side
    int lengthMode;        // 0 the length from the head, 1 from the soffit
    double headExtension;  // m along the axis from the head to the soffit, as the frame model rounds it
    const char* why;
};
void PrintTo(const BatteredJointCase& c, std::ostream* os) { *os << c.why; }

class BatteredJointTest : public testing::TestWithParam<BatteredJointCase> {};

// A pile battered 15 degrees, its joint 8 m down the axis from the pile's
// top: the joint stands (8 + the axis length in the deck) cos 15 below the
// head, where the frame model puts its node; across the face line it lies
// as far out along the batter.
TEST_P(BatteredJointTest, JointWhereTheFrameModelPutsIt)
{
    const BatteredJointCase& c = GetParam();
    std::vector<CKuiData> piles = {Pile(5, 15, 8)};
    piles[0].Section.HeadExtension = c.headExtension;
    piles[0].Section.SideOn = c.sideOn;
    auto job = RcJob(fs::temp_directory_path(), std::move(piles));
    job->Basic.CalDirection = ToStudyDirection(c.calDirection).value();
    job->Basic.KuiLengthMode = c.lengthMode;
    const CKntFigure fig = BuildKntModel(*job, 0);
    const auto joint = static_cast<std::size_t>(fig.KuiTipNode[0] + 11);
    const double angle = 15 * std::numbers::pi / 180;
    const double down = 8 + c.headExtension;  // along the axis from the head, at (5, 2): x, the deck's mid-depth
    EXPECT_NEAR(fig.Model.NodeY[joint], 2 - down * std::cos(angle), 1e-9) << c.why;
    EXPECT_NEAR(fig.Model.NodeX[joint], 5 + (c.sideOn ? 0 : down * std::sin(angle)), 1e-9) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Hand, BatteredJointTest,
    testing::Values(
        BatteredJointCase{0, false, 0, 0, "across the face line, the length from the head"},
        BatteredJointCase{0, false, 1, 1.035, "across, from the soffit: 1 m of deck is 1/cos 15 of axis"},
        BatteredJointCase{1, true, 0, 0, "along the face line, batter across it: drawn upright, the 8 m projected"},
        BatteredJointCase{1, true, 1, 1.035, "along, from the soffit: the deck's 1 m, then 8 cos 15"},
        BatteredJointCase{1, false, 0, 0, "along the face line, batter along it: the figure's plane, drawn leaning"},
        BatteredJointCase{0, true, 1, 1.035, "across the face line, batter along it: drawn upright"}));

struct PcTipCase {
    int lengthMode;        // 0 the length from the head, 1 from the deck's underside
    double deckBottom;     // m, the typed underside
    double tilt;           // degrees
    bool sideOn;           // along the face line, the batter across it
    double headExtension;  // m along the axis from the head to the typed underside, as the frame model rounds it
    const char* why;
};
void PrintTo(const PcTipCase& c, std::ostream* os) { *os << c.why; }

class PcTipTest : public testing::TestWithParam<PcTipCase> {};

// A PC pile 30 m long under a cap beam whose soffit (+0.900) lies below the
// head (+1.650, in the beam): its tip stands where the frame model puts it,
// (30 + the axis from the head to the typed underside) down the axis from
// the head, whichever level the underside was typed at; the figure still
// draws the pile's walls from the cap beam's soffit.
TEST_P(PcTipTest, TipWhereTheFrameModelPutsIt)
{
    const PcTipCase& c = GetParam();
    std::vector<CKuiData> piles = {Pile(5, c.tilt, 0)};
    piles[0].Section.HeadExtension = c.headExtension;
    piles[0].Section.SideOn = c.sideOn;
    auto job = RcJob(fs::temp_directory_path(), std::move(piles));
    CShgnBasic& b = job->Basic;
    b.CalDirection = c.sideOn ? StudyDirection::Para : StudyDirection::Perp;
    b.KuiLengthMode = c.lengthMode;
    b.DeckBottomLevel = c.deckBottom;
    PcDeck(*job, Code(b.CalDirection)).PaveThick = 0.1;
    const double head = 3 - 0.1 - ((1.2 - 0.3) / 2 + 0.8);  // 1.650
    const CKntFigure fig = BuildKntModel(*job, 0);
    const auto tip = static_cast<std::size_t>(fig.KuiTipNode[0]);
    const double angle = c.tilt * std::numbers::pi / 180;
    const double down = 30 + c.headExtension;
    EXPECT_NEAR(fig.Model.NodeY[tip], head - down * std::cos(angle), 1e-9) << c.why;
    EXPECT_NEAR(fig.Model.NodeX[tip], 5 + (c.sideOn ? 0 : down * std::sin(angle)), 1e-9) << c.why;
    EXPECT_NEAR(fig.Model.NodeY[tip - 1], 3 - 1.2 - 0.8 - 0.1, 1e-9)
        << c.why << ": the walls from the cap beam's soffit";
}

INSTANTIATE_TEST_SUITE_P(
    Hand, PcTipTest,
    testing::Values(PcTipCase{0, 1.0, 0, false, 0, "the length from the head: the typed underside plays no part"},
                    PcTipCase{1, 1.4, 0, false, 0.25, "the underside typed between the soffit and the head"},
                    PcTipCase{1, 0.5, 0, false, 1.15, "the underside typed below the cap beam's soffit"},
                    PcTipCase{1, 0.5, 10, false, 1.168, "battered 10 degrees in the frame's plane"},
                    PcTipCase{1, 1.4, 15, true, 0.259, "battered across the frame: drawn upright, projected"},
                    PcTipCase{1, 2.0, 0, false, -0.35, "the underside typed above the head: 30 m below it"},
                    PcTipCase{1, 2.0, 10, false, -0.355, "above the head, battered 10 degrees"}));

// A batter mark only on a pile battered in the figure's plane: a pile the
// frame sees from the side stands upright and gets none, whichever way the
// frame runs.
class KntSideOnMarkTest : public testing::TestWithParam<int> {};

TEST_P(KntSideOnMarkTest, OneArcForThePileInThePlane)
{
    testsupport::TempDir dir;
    std::vector<CKuiData> piles = {Pile(5, 10, 0), Pile(12, -10, 0)};
    for (CKuiData& kui : piles) {
        kui.LayerCount = 1;
        kui.LayerTop = {-10};
    }
    piles[0].Section.SideOn = true;
    auto job = RcJob(dir.path(), std::move(piles));
    job->Basic.CalDirection = ToStudyDirection(GetParam()).value();
    if (GetParam() == 1) std::swap(job->Basic.KuiCountPara, job->Basic.KuiCountPerp);
    WriteKntFigure(dir.path() / "ZM_KNT0.PZK", *job, 0);
    int arcs = 0;
    for (const std::string& line : ReadTextLines(dir.path() / "ZM_KNT0.PZK").ToStrings())
        arcs += line.rfind("P ", 0) == 0;
    EXPECT_EQ(arcs, 1) << "frame " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Frames, KntSideOnMarkTest, testing::Values(0, 1));

/// Three plumb piles at x 5, 10 and 15 m meeting layers 1, 2 and 3 with
/// tops at -10, -15 and -20.
std::vector<CKuiData> ThreeLayeredPiles()
{
    std::vector<CKuiData> piles = {Pile(5, 0, 0), Pile(10, 0, 0), Pile(15, 0, 0)};
    for (CKuiData& kui : piles) {
        kui.RowCount2 = 3;
        kui.Row2Top = {-10, -15, -20};
        kui.Row2Prop1 = {1, 2, 3};
        kui.Row2Prop2 = kui.Row2Prop3 = {0, 0, 0};
    }
    return piles;
}

/// A soil boundary of a study figure (a line of style 2) and its record.
struct BoundaryLine {
    int x1, y1, x2, y2;
    std::string record;
};

/// The soil boundaries of the study figure of `piles` written into `dir`,
/// and the page x and y of model levels as the writer scales that figure.
struct DrawnBoundaries {
    CKntFigure fig;
    std::vector<BoundaryLine> lines;

    DrawnBoundaries(const fs::path& dir, const std::vector<CKuiData>& piles)
    {
        auto job = RcJob(dir, piles);
        WriteKntFigure(dir / "ZM_KNT0.PZK", *job, 0);
        fig = BuildKntModel(*job, 0);
        CalcKntExtent(fig.Model, ExtentMode::StudyFigure, job->Basic);
        ScaleKntFigure(fig.Model, ExtentMode::StudyFigure);
        for (const std::string& line : Records(dir / "ZM_KNT0.PZK")) {
            BoundaryLine b{0, 0, 0, 0, line};
            int style, width;
            if (std::sscanf(line.c_str(), "L %d %d %d %d %d %d", &b.x1, &b.y1, &b.x2, &b.y2, &style, &width) == 6 &&
                style == 2)
                lines.push_back(b);
        }
    }
    int X(double x) const { return fig.Model.PageX(x, fig.Model.ColLeft[2]); }
    int Y(double y) const { return fig.Model.PageY(y); }
};

// Three piles: the first and last meet layers a, b, c; the middle one a,
// x, c, its c 0.3 m lower. The top of c joins from pile to pile (the middle
// one's x passed over on the way); the top of x, which no neighbour meets,
// is a tick across the middle pile short of its neighbours; a layer below
// the first pile's tip is not drawn.
TEST_F(KntFigureTest, SoilBoundariesOfDifferingLayers)
{
    std::vector<CKuiData> piles = ThreeLayeredPiles();
    piles[1].Row2Top = {-10, -16, -20.3};
    piles[1].Row2Prop1 = {1, 9, 3};
    piles[0].RowCount2 = 4;
    piles[0].Row2Top.push_back(-40);  // the tip is near -29
    piles[0].Row2Prop1.push_back(4);
    piles[0].Row2Prop2.push_back(0);
    piles[0].Row2Prop3.push_back(0);
    const DrawnBoundaries drawn(dir_.path(), piles);
    const auto X = [&](double x) { return drawn.X(x); };
    const auto Y = [&](double y) { return drawn.Y(y); };
    int joins = 0, ticks = 0;
    for (const auto& [x1, y1, x2, y2, line] : drawn.lines) {
        EXPECT_LT(std::max(y1, y2), Y(drawn.fig.Model.NodeY[static_cast<std::size_t>(drawn.fig.KuiTipNode[0])]))
            << "below the tip: " << line;
        if (x1 == X(5) && y1 == Y(-20) && x2 == X(10) && y2 == Y(-20.3)) ++joins;
        if (x1 == X(10) && y1 == Y(-20.3) && x2 == X(15) && y2 == Y(-20)) ++joins;
        if (y1 == Y(-16) && y2 == y1) {
            ++ticks;
            EXPECT_EQ(x1 + x2, 2 * X(10)) << "across the middle pile: " << line;
            EXPECT_LT(x2 - x1, X(15) - X(10)) << "short of the neighbours: " << line;
        }
    }
    EXPECT_EQ(joins, 2) << "the top of c from pile to pile";
    EXPECT_EQ(ticks, 1) << "the top of x on the middle pile";
}

// Three piles meeting the same layers, the middle one's second layer 2 m
// lower than its neighbours': the log says nothing of the ground between
// the borings, so that boundary is no join from pile to pile but a tick
// across the middle pile, and the outer piles' run to the figure's edges.
TEST_F(KntFigureTest, LayerFallingBetweenPilesIsTicked)
{
    std::vector<CKuiData> piles = ThreeLayeredPiles();
    piles[1].Row2Top = {-10, -17, -20};
    const DrawnBoundaries drawn(dir_.path(), piles);
    int ticks = 0;
    for (const auto& [x1, y1, x2, y2, line] : drawn.lines) {
        EXPECT_EQ(y1, y2) << "a boundary sloping from pile to pile: " << line;
        if (y1 == drawn.Y(-17)) {
            ++ticks;
            EXPECT_EQ(x1 + x2, 2 * drawn.X(10)) << "across the middle pile: " << line;
            EXPECT_LT(std::abs(x2 - x1), drawn.X(15) - drawn.X(10)) << "short of the neighbours: " << line;
        }
    }
    EXPECT_EQ(ticks, 1) << "the middle pile's second layer top";
}

// A joint cuts a soil layer into two rows of the element list: it is no
// layer top, so the label column holds the layer tops only.
TEST_F(KntFigureTest, JointLevelIsNoSoilLevel)
{
    std::vector<CKuiData> piles = {Pile(5, 0, 0), Pile(12, 0, 0)};
    for (CKuiData& kui : piles) {
        kui.LayerCount = 3;
        kui.LayerTop = {-10, -12.5, -15};  // -12.5: the joint
        kui.RowCount2 = 2;
        kui.Row2Top = {-10, -15};
        kui.Row2Prop1 = {1, 2};
        kui.Row2Prop2 = kui.Row2Prop3 = {0, 0};
    }
    EXPECT_TRUE(piles[0].StartsLayer(0));
    EXPECT_FALSE(piles[0].StartsLayer(1));
    EXPECT_TRUE(piles[0].StartsLayer(2));
    EXPECT_EQ(piles[0].LayerTops(), (std::vector<double>{-10, -15}));
    auto job = RcJob(dir_.path(), piles);
    WriteKntFigure(dir_.path() / "ZM_KNT0.PZK", *job, 0);
    const auto lines = Records(dir_.path() / "ZM_KNT0.PZK");
    EXPECT_TRUE(Has(lines, "-15.000")) << "the layer top";
    EXPECT_FALSE(Has(lines, "-12.500")) << "the joint";
}

// A layer typed at -15.400 beside a joint at -15.401: the generator makes
// one node of them, its element list holding the joint's level. The
// boundary drawn at the typed level is a layer top, and its level stands
// in the level table or beside its line.
TEST_F(KntFigureTest, LayerTopBesideAJointIsALayerTop)
{
    std::vector<CKuiData> piles = {Pile(5, 0, 0), Pile(12, 0, 0)};
    for (CKuiData& kui : piles) {
        kui.LayerCount = 3;
        kui.LayerTop = {-10, -12.5, -15.401};  // -12.5: a joint; -15.401: the layer's top on the joint's node
        kui.RowCount2 = 2;
        kui.Row2Top = {-10, -15.4};
        kui.Row2Prop1 = {1, 2};
        kui.Row2Prop2 = kui.Row2Prop3 = {0, 0};
    }
    EXPECT_FALSE(piles[0].StartsLayer(1));
    EXPECT_TRUE(piles[0].StartsLayer(2));
    EXPECT_EQ(piles[0].LayerTops(), (std::vector<double>{-10, -15.401}));
}

// Soil levels a few tenths apart: their labels are pushed down the label
// column, and none of them is crossed by a boundary run on to the page edge.
TEST_F(KntFigureTest, CrowdedSoilLevelsClearOfTheBoundaries)
{
    std::vector<CKuiData> piles = {Pile(5, 0, 0), Pile(12, 0, 0)};
    for (CKuiData& kui : piles) {
        kui.RowCount2 = kui.LayerCount = 5;
        kui.Row2Top = kui.LayerTop = {-10, -10.3, -10.5, -10.9, -12};
        kui.Row2Prop1 = {1, 2, 3, 4, 5};
        kui.Row2Prop2 = kui.Row2Prop3 = {0, 0, 0, 0, 0};
    }
    auto job = RcJob(dir_.path(), piles);
    WriteKntFigure(dir_.path() / "ZM_KNT0.PZK", *job, 0);
    const auto lines = Records(dir_.path() / "ZM_KNT0.PZK");
    std::vector<PageSegment> drawn;
    std::vector<std::pair<PageBox, std::string>> levels;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int x1, y1, x2, y2, w, h, angle;
        if (std::sscanf(lines[i].c_str(), "L %d %d %d %d", &x1, &y1, &x2, &y2) == 4)
            drawn.push_back({x1, y1, x2, y2});
        else if (std::sscanf(lines[i].c_str(), "K %d %d %d %d %d", &x1, &y1, &w, &h, &angle) == 5 &&
                 i + 1 < lines.size() && lines[i + 1].rfind("-1", 0) == 0)
            levels.push_back({TextBox(x1, y1, w, h, angle, static_cast<int>(lines[i + 1].size())), lines[i + 1]});
    }
    ASSERT_EQ(levels.size(), 4u) << "-10.300, -10.500, -10.900, -12.000";
    for (const auto& [box, text] : levels)
        for (const PageSegment& line : drawn)
            EXPECT_FALSE(Crosses(box, line)) << text << " crossed by the line from (" << line.x1 << ", " << line.y1
                                             << ") to (" << line.x2 << ", " << line.y2 << ")";
}

struct FigureLabel {
    PageBox box;
    std::string text;
};

/// The texts and lines of a figure file as boxes and segments.
void ReadFigure(const fs::path& path, std::vector<FigureLabel>& texts, std::vector<PageSegment>& lines)
{
    const auto records = Records(path);
    for (std::size_t i = 0; i < records.size(); ++i) {
        int x1, y1, x2, y2, w, h, angle;
        if (std::sscanf(records[i].c_str(), "L %d %d %d %d", &x1, &y1, &x2, &y2) == 4)
            lines.push_back({x1, y1, x2, y2});
        else if (std::sscanf(records[i].c_str(), "K %d %d %d %d %d", &x1, &y1, &w, &h, &angle) == 5 &&
                 i + 1 < records.size())
            texts.push_back({LabelBox(x1, y1, w, TextCells(records[i + 1])), records[i + 1]});
    }
}

/// Distance from a box to a line, sampled finely along the line.
double BoxToLine(const PageBox& box, const PageSegment& line)
{
    double nearest = 1e9;
    for (int i = 0; i <= 100; ++i)
        nearest = std::min(
            nearest, Distance(box, line.x1 + (line.x2 - line.x1) * i / 100, line.y1 + (line.y2 - line.y1) * i / 100));
    return nearest;
}

// Six piles 3.4 m apart, joints at nearly one level and soil boundaries
// running between the piles close below it: each joint label ("継手位置" and
// its level) stands clear of every line, and nearer its own pile's joint mark
// than any other: any other lies at least twice as far.
TEST_F(KntFigureTest, JointLabelsOfClosePilesReadAsTheirOwn)
{
    std::vector<CKuiData> piles;
    for (int j = 0; j < 6; ++j) {
        CKuiData kui = Pile(1.5 + 3.4 * j, 0, 12.0 - 0.07 * j);
        kui.Section.Diameter = 900;
        kui.RowCount2 = 4;
        kui.Row2Top = {-14 + 1.8 * j, -10.3 + 0.2 * j, -10.9, -22};
        kui.Row2Prop1 = {1, 2, 3, 4};
        kui.Row2Prop2 = kui.Row2Prop3 = {0, 0, 0, 0};
        piles.push_back(kui);
    }
    auto job = RcJob(dir_.path(), piles);
    job->Basic.DesignDepthFront = -8;  // the boundaries under the seabed
    job->Basic.DesignDepthBack = -5;
    job->Basic.SlopeStart = 3;
    job->Basic.SlopeEnd = 12;
    WriteKntFigure(dir_.path() / "ZM_KNT0.PZK", *job, 0);

    // The joint marks where the writer draws them.
    CKntFigure fig = BuildKntModel(*job, 0);
    CalcKntExtent(fig.Model, ExtentMode::StudyFigure, job->Basic);
    ScaleKntFigure(fig.Model, ExtentMode::StudyFigure);
    const CFigureModel& m = fig.Model;
    std::vector<PageSegment> marks;
    for (const CFigureLine& line : m.Lines)
        if (line.group == 3)
            marks.push_back({m.PageX(m.NodeX[static_cast<std::size_t>(line.from)], m.ColLeft[2]),
                             m.PageY(m.NodeY[static_cast<std::size_t>(line.from)]),
                             m.PageX(m.NodeX[static_cast<std::size_t>(line.to)], m.ColLeft[2]),
                             m.PageY(m.NodeY[static_cast<std::size_t>(line.to)])});
    ASSERT_EQ(marks.size(), 6u);

    std::vector<FigureLabel> texts;
    std::vector<PageSegment> lines;
    ReadFigure(dir_.path() / "ZM_KNT0.PZK", texts, lines);
    std::vector<PageBox> joints;  // "継手位置" and the level under it, in the marks' order
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        if (texts[i].text == "継手位置")
            joints.push_back({texts[i].box.left,
                              texts[i].box.top,
                              std::max(texts[i].box.right, texts[i + 1].box.right),
                              texts[i + 1].box.bottom});
    ASSERT_EQ(joints.size(), marks.size());
    for (std::size_t k = 0; k < joints.size(); ++k) {
        for (const PageSegment& line : lines)
            EXPECT_FALSE(Crosses(Grown(joints[k], 3), line))
                << "label of pile " << k + 1 << " crossed by the line from (" << line.x1 << ", " << line.y1 << ") to ("
                << line.x2 << ", " << line.y2 << ")";
        const double own = BoxToLine(joints[k], marks[k]);
        EXPECT_LT(own, 70) << "pile " << k + 1 << ": beside its mark";
        for (std::size_t r = 0; r < marks.size(); ++r) {
            if (r == k) continue;
            EXPECT_GT(BoxToLine(joints[k], marks[r]), 2 * own)
                << "pile " << k + 1 << "'s label reads as pile " << r + 1 << "'s";
        }
        for (std::size_t r = k + 1; r < joints.size(); ++r)
            EXPECT_FALSE(Overlap(Grown(joints[k], 5), joints[r])) << "piles " << k + 1 << " and " << r + 1;
    }
}

TEST_F(KntFigureTest, OneFigurePerStudiedRow)
{
    auto job = RcJob(dir_.path(), {Pile(5, 0, 0), Pile(5, 0, 0)});
    job->Basic.KuiCountPerp = 1;
    job->Basic.StudyRowSpan = 1;
    WriteKntFigures(*job);
    EXPECT_EQ(Records(dir_.path() / "ZM_KNT0.PZK")[6], "《 検 討 条 件 図 》     前   列");
    EXPECT_EQ(Records(dir_.path() / "ZM_KNT1.PZK")[6], "《 検 討 条 件 図 》     後   列");
}

// Jointed piles too close for their labels beside them: the figure is drawn
// a second time with the table. Held to one draft, it stops with a message
// naming the file instead of writing a figure that has not settled.
TEST_F(KntFigureTest, RedrawsStopAtTheirBound)
{
    std::vector<CKuiData> piles;
    for (int j = 0; j < 12; ++j) piles.push_back(Pile(2 + 1.5 * j, 0, 8));
    auto job = RcJob(dir_.path(), piles);
    const fs::path figure = dir_.path() / "ZM_KNT0.PZK";
    try {
        WriteKntFigure(figure, *job, 0, 1);
        ADD_FAILURE() << "a figure that needs a second draft was written in one";
    } catch (const FatalInputError& e) {
        EXPECT_NE(std::string(e.what()).find("ZM_KNT0.PZK"), std::string::npos) << e.what();
    }
    WriteKntFigure(figure, *job, 0);
    const auto lines = Records(figure);
    EXPECT_TRUE(Has(lines, "杭先端") || Has(Records(KntTablePage(figure)), "杭先端"))
        << "the default bound lets it reach the table";
}

/// A line record of a figure, the sheet's frame left out: its ends and style.
struct LineRecord {
    int x1, y1, x2, y2, style, width;
};

std::vector<LineRecord> LineRecords(const fs::path& figure)
{
    constexpr int kFrameWidth = 3;
    std::vector<LineRecord> lines;
    for (const std::string& line : Records(figure)) {
        LineRecord l{};
        int width = 0;
        if (std::sscanf(line.c_str(), "L %d %d %d %d %d %d", &l.x1, &l.y1, &l.x2, &l.y2, &l.style, &width) == 6 &&
            width != kFrameWidth) {
            l.width = width;
            lines.push_back(l);
        }
    }
    return lines;
}

/// Page y at page x of the line drawn in parts `line` (left to right), or
/// none outside it.
std::optional<double> SeabedYAt(const std::vector<LineRecord>& line, double x)
{
    for (const LineRecord& l : line)
        if (x >= std::min(l.x1, l.x2) && x <= std::max(l.x1, l.x2))
            return l.x1 == l.x2 ? std::min(l.y1, l.y2)
                                : l.y1 + (x - l.x1) * (l.y2 - l.y1) / static_cast<double>(l.x2 - l.x1);
    return std::nullopt;
}

// Across the face line, a pile battered back under the slope whose log
// starts at the seabed at its head (as typed by hand, not from the ground
// surface command), between plumb piles in front of and behind the slope:
// where its axis meets its upper layer tops, the seabed drawn lies lower.
// No soil boundary stands above the seabed drawn (the soil would stand in
// the water); the levels left out stand in the level table.
TEST_F(KntFigureTest, SoilBoundariesStandUnderTheSeabedDrawn)
{
    const auto log = [](CKuiData kui, double top) {
        kui.RowCount2 = kui.LayerCount = 6;
        for (int q = 0; q < 6; ++q) {
            kui.Row2Top.push_back(top - q);
            kui.LayerTop.push_back(top - q);
            kui.Row2Prop1.push_back(q + 1);
            kui.Row2Prop2.push_back(0);
            kui.Row2Prop3.push_back(0);
        }
        return kui;
    };
    // Seabed -10 to x 5, rising to -4 at x 15.
    auto job = RcJob(dir_.path(), {log(Pile(3, 0, 0), -10), log(Pile(14, -20, 0), -4.6), log(Pile(18, 0, 0), -4)});
    const fs::path figure = dir_.path() / "ZM_KNT0.PZK";
    WriteKntFigure(figure, *job, 0);
    const std::vector<LineRecord> lines = LineRecords(figure);
    constexpr int kSeabedLeft = 200;  // the seabed's line starts there; its three parts follow one another
    const auto start = std::find_if(
        lines.begin(), lines.end(), [](const LineRecord& l) { return l.style == 1 && l.x1 == kSeabedLeft; });
    ASSERT_GE(lines.end() - start, 3);
    const std::vector<LineRecord> seabed(start, start + 3);
    int boundaries = 0;
    for (const LineRecord& l : lines) {
        if (l.style != 2) continue;
        ++boundaries;
        std::vector<double> xs = {static_cast<double>(l.x1), static_cast<double>(l.x2)};
        for (const LineRecord& corner : seabed)
            if (corner.x1 > std::min(l.x1, l.x2) && corner.x1 < std::max(l.x1, l.x2)) xs.push_back(corner.x1);
        for (const double x : xs) {
            const double y = l.x1 == l.x2 ? l.y1 : l.y1 + (x - l.x1) * (l.y2 - l.y1) / static_cast<double>(l.x2 - l.x1);
            const std::optional<double> under = SeabedYAt(seabed, x);
            ASSERT_TRUE(under.has_value());
            EXPECT_GE(y, *under - 1) << "the boundary (" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2
                                     << ") over the seabed at x " << x;
        }
    }
    EXPECT_GE(boundaries, 10) << "the boundaries under the seabed are drawn";
    const std::vector<std::string> records = Records(figure);
    EXPECT_TRUE(Has(records, "層上面2") || Has(Records(KntTablePage(figure)), "層上面2"))
        << "the levels left out of the drawing in the level table";
}

struct ScaleCase {
    int piles;
    double spacing;  // m
    int ratio;       // of the vertical scale to the horizontal one
    const char* why;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.why; }

class KntScaleTest : public testing::TestWithParam<ScaleCase> {};

// A row of plumb piles 30, 32 and 34 m long in turn (tips -28, -30, -32;
// the drawing 35 m high from the deck top) along a deck 1 m wider than the
// row at each end. Where one scale would leave the drawing a band of a
// third of its height or less, the vertical scale is the largest whole
// multiple of the horizontal one (at most five) that keeps it in its band,
// and the title band states it; the multiple read off the drawing (the
// piles' places against their tip levels) is the one stated.
TEST_P(KntScaleTest, VerticalScaleOfItsOwnStated)
{
    const ScaleCase& c = GetParam();
    testsupport::TempDir dir;
    std::vector<CKuiData> piles;
    for (int j = 0; j < c.piles; ++j) {
        piles.push_back(Pile(1 + c.spacing * j, 0, 0));
        piles.back().Section.Length = 30 + 2 * (j % 3);
    }
    auto job = RcJob(dir.path(), piles);
    job->Basic.DeckWidth = 2 + c.spacing * (c.piles - 1);
    const fs::path figure = dir.path() / "ZM_KNT0.PZK";
    WriteKntFigure(figure, *job, 0);
    std::vector<LineRecord> axes;  // head to tip, chain-dotted
    for (const LineRecord& l : LineRecords(figure))
        if (l.style == 3) axes.push_back(l);
    ASSERT_EQ(axes.size(), static_cast<std::size_t>(c.piles)) << c.why;
    const double across = (axes.back().x1 - axes.front().x1) / (c.spacing * (c.piles - 1));
    const double down = (axes[1].y2 - axes[0].y2) / 2.0;  // tips -28 and -30
    EXPECT_NEAR(down / across, c.ratio, 0.02 * c.ratio) << c.why;
    const auto lines = Records(figure);
    for (int ratio = 2; ratio <= 5; ++ratio)
        EXPECT_EQ(Has(lines, FormatLine("縦の縮尺は横の%d倍", ratio)), ratio == c.ratio) << c.why << ": " << ratio;
    int top = 6000, foot = 0;  // of the piles on the page
    for (const LineRecord& l : axes) {
        top = std::min({top, l.y1, l.y2});
        foot = std::max({foot, l.y1, l.y2});
    }
    EXPECT_GT(3 * (foot - top), 4700 - 3 * 4700 / 10) << c.why << ": a band of its sheet";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KntScaleTest,
    testing::Values(ScaleCase{3, 5.0, 1, "a 12 m row, the slope to 17 m: the height sets the one scale"},
                    ScaleCase{10, 6.3, 1, "a 58.7 m row: 3160 / 58.7 x 35 m fills 2/5 of the 4700 band, one scale"},
                    ScaleCase{13, 6.3, 3, "a 77.6 m row: 3160 / 77.6 x 35 m fills 1/3.3 of the band: three times"},
                    ScaleCase{20, 6.3, 5, "a 121.7 m row (the kept 126 m one): 1/5.2 of the band: five times"},
                    ScaleCase{40, 6.0, 5, "a 236 m row: ten times would fit, held to five"}));

// A stretched drawing flattens a battered pile: pile 7 of a 77.6 m row
// (three times the horizontal scale) battered 25 degrees is drawn at
// atan(tan 25 / 3) = 8.8 degrees, its arc opening to its axis as drawn,
// and its label gives the true angle; the title band says so.
TEST(KntScaleTest, StretchedBatterLabelledWithItsTrueAngle)
{
    testsupport::TempDir dir;
    std::vector<CKuiData> piles;
    for (int j = 0; j < 13; ++j) {
        piles.push_back(Pile(1 + 6.3 * j, j == 6 ? 25 : 0, 0));
        piles.back().Section.Length = 30 + 2 * (j % 3);
    }
    auto job = RcJob(dir.path(), piles);
    job->Basic.DeckWidth = 2 + 6.3 * 12;
    const fs::path figure = dir.path() / "ZM_KNT0.PZK";
    WriteKntFigure(figure, *job, 0);
    const auto lines = Records(figure);
    EXPECT_TRUE(Has(lines, "縦の縮尺は横の3倍、斜杭の角度は実角度"));
    EXPECT_TRUE(Has(lines, "25ﾟ")) << "the label gives the true angle";
}

struct PairCase {
    std::vector<std::pair<double, double>> piles;  // place (m) and batter (degrees) of each
    bool axes;                                     // the row drawn as the piles' axes
    const char* why;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.why; }

class KntPairTest : public testing::TestWithParam<PairCase> {};

// Piles 1 m thick, 30 m long. Where two of the row run together (their
// walls over each other along a third of a pile or more), each pile of the
// row is drawn as its axis, one solid line below the deck, and a pair from
// one head reads as two lines from that head; elsewhere each pile keeps its
// two walls. Counted: the solid lines running down the page (the walls, or
// the axes below the deck).
TEST_P(KntPairTest, PilesRunningTogetherDrawnAsTheirAxes)
{
    const PairCase& c = GetParam();
    testsupport::TempDir dir;
    std::vector<CKuiData> piles;
    for (const auto& [x, tilt] : c.piles) {
        piles.push_back(Pile(x, tilt, 0));
        piles.back().LayerCount = 1;
        piles.back().LayerTop = {-10};
    }
    auto job = RcJob(dir.path(), piles);
    const fs::path figure = dir.path() / "ZM_KNT0.PZK";
    WriteKntFigure(figure, *job, 0);
    constexpr int kDown = 1000;  // page units: longer than any line but a pile's
    std::vector<LineRecord> down;
    for (const LineRecord& l : LineRecords(figure))
        if (l.style == 0 && std::abs(l.y2 - l.y1) > kDown) down.push_back(l);
    EXPECT_EQ(down.size(), (c.axes ? 1 : 2) * c.piles.size()) << c.why;
    if (!c.axes) return;
    // A pair's two lines from the soffit under their head (0.035 m apart
    // there at 2 degrees, at some 150 units a metre), each to its own tip.
    for (std::size_t k = 0; k + 1 < c.piles.size(); ++k) {
        if (c.piles[k].first != c.piles[k + 1].first) continue;
        const LineRecord &a = down[k], &b = down[k + 1];
        EXPECT_LE(std::abs(a.x1 - b.x1) + std::abs(a.y1 - b.y1), 12) << c.why << ": piles " << k + 1 << ", " << k + 2;
        EXPECT_GT(std::abs(a.x2 - b.x2), 20) << c.why << ": tips apart";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KntPairTest,
    testing::Values(
        PairCase{{{5, 0}, {12, 0}}, false, "plumb piles apart"},
        PairCase{{{5, -1}, {5, 1}, {12, 0}}, true, "a pair battered 1 degree: walls over each other all along"},
        PairCase{{{5, -2}, {5, 2}, {12, 0}}, true, "2 degrees: the walls part 14 m down a 29 m pile"},
        PairCase{{{5, -10}, {5, 10}, {12, 0}}, false, "10 degrees: the walls part 3 m down, two piles as drawn"},
        PairCase{{{5, 10}, {9, -10}}, false, "two piles crossing at 20 degrees: over each other for 3 m"}));

/// `kui` standing in `layers` soil layers 0.2 m thick from -10 down.
CKuiData InThinLayers(CKuiData kui, int layers)
{
    kui.RowCount2 = kui.LayerCount = layers;
    for (int q = 0; q < layers; ++q) {
        kui.Row2Top.push_back(-10 - 0.2 * q);
        kui.LayerTop.push_back(-10 - 0.2 * q);
        kui.Row2Prop1.push_back(q + 1);
        kui.Row2Prop2.push_back(0);
        kui.Row2Prop3.push_back(0);
    }
    return kui;
}

struct TablePlaceCase {
    std::vector<double> pilesX;  // m from the deck's start
    bool beside;
    const char* why;
};
class KntTablePlaceTest : public testing::TestWithParam<TablePlaceCase> {
protected:
    testsupport::TempDir dir_;
};

// Piles in twenty layers 0.2 m thick: their levels have no room beside the
// lines and go to the level table, too tall for the drawing to keep 0.8 of
// its scale under it. A narrow drawing takes it beside itself, at the
// sheet's right, every line of the drawing stopping short of it; a drawing
// as wide as the sheet cannot, and the table gets a page of its own.
TEST_P(KntTablePlaceTest, BesideANarrowDrawingElseOnAPageOfItsOwn)
{
    const TablePlaceCase& c = GetParam();
    std::vector<CKuiData> piles;
    for (const double x : c.pilesX) piles.push_back(InThinLayers(Pile(x, 0, 0), 20));
    auto job = RcJob(dir_.path(), piles);
    const fs::path figure = dir_.path() / "ZM_KNT0.PZK";
    WriteKntFigure(figure, *job, 0);
    const std::vector<std::string> records = Records(figure);
    const auto head = std::find(records.begin(), records.end(), "層上面1");
    ASSERT_EQ(head != records.end(), c.beside) << c.why;
    EXPECT_EQ(fs::exists(KntTablePage(figure)), !c.beside) << c.why;
    if (!c.beside) return;
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf((head - 1)->c_str(), "K %d %d", &x, &y), 2) << *(head - 1);
    const int tableLeft = x - knt::kCellPad;
    EXPECT_GT(tableLeft, 2000) << c.why << ": at the sheet's right";
    for (const LineRecord& l : LineRecords(figure)) {
        if (l.width != knt::kLineWidth) continue;
        EXPECT_LT(std::max(l.x1, l.x2), tableLeft)
            << c.why << ": the line (" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ") into the table";
    }
}
INSTANTIATE_TEST_SUITE_P(
    Table, KntTablePlaceTest,
    testing::Values(TablePlaceCase{{5}, true, "one pile: the drawing is narrow"},
                    TablePlaceCase{{0.5, 5, 10, 15, 19.5}, false, "five piles across the deck: as wide as the sheet"}));

}  // namespace knt_test
}  // namespace drosset

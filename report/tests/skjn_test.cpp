// Chapter 1 on jobs built in the test: the frame examined, named among the
// main dimensions in the words of the screen that chooses it; the soil
// table of the RC sample whose boring log goes on below its pile tips,
// through the writer, the frame model's summary and chapter 1; and the
// sample's pile table with either pile-head position.
#include "report/read_shgn.h"
#include "report/report_data.h"
#include "report/skjn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tests/sample_folder.h"
#include "generator/tests/frame_piles.h"
#include "main/model/tests/sample_projects.h"
#include "platform/textfile.h"
#include "report/knt_figures.h"
#include "report/tests/printed_formulas.h"
#include "testsupport.h"

namespace drosset {
namespace skjn_test {

struct StudiedFrameCase {
    int calDirection;
    int firstRow;  // as the summary gives it; 0: a summary that does not
    int rowSpan;
    std::string line;  // the line of the main dimensions; "" none
    const char* why;
};

void PrintTo(const StudiedFrameCase& c, std::ostream* os) { *os << c.why; }

class StudiedFrameTest : public testing::TestWithParam<StudiedFrameCase> {};

TEST_P(StudiedFrameTest, NamedUnderTheMainDimensions)
{
    const StudiedFrameCase& c = GetParam();
    testsupport::TempDir dir;
    CReportData job(dir.path());
    job.Basic.CalDirection = ToStudyDirection(c.calDirection).value();
    job.Basic.KuiCountPara = 4;
    job.Basic.KuiCountPerp = 3;
    job.Basic.KuiLayoutA = 3;
    job.Basic.KuiLayoutB = 4;
    job.Basic.StudyFirstRow = c.firstRow;
    job.Basic.StudyRowSpan = c.rowSpan;
    job.KuiList.resize(static_cast<std::size_t>((c.rowSpan + 1) * job.Basic.KuiPerRow()));
    WriteSkjn(job);

    // Two rows studied: the pile list names the two piles of one row place apart.
    const std::vector<std::string> chapter = ReadTextLines(dir.path() / "QSB_01SKJN.PDT");
    for (const char* row : {"前列  杭   1列目", "後列  杭   1列目"}) {
        const bool listed = std::any_of(chapter.begin(), chapter.end(), [row](const std::string& line) {
            return line.find(row) != std::string::npos;
        });
        EXPECT_EQ(listed, c.rowSpan > 0) << row << ": " << c.why;
    }

    const std::vector<std::string> form = ReadTextLines(dir.path() / "QSB_SKJ00.PFM");
    const auto layout = std::find_if(
        form.begin(), form.end(), [](const std::string& line) { return line.find("杭の配置") != std::string::npos; });
    ASSERT_NE(layout, form.end());
    const auto named = std::find_if(form.begin(), form.end(), [](const std::string& line) {
        return line.find("計算検討箇所") != std::string::npos;
    });
    if (c.line.empty()) {
        EXPECT_EQ(named, form.end()) << c.why;
        return;
    }
    ASSERT_NE(named, form.end()) << c.why;
    EXPECT_EQ(*named, c.line) << c.why;
    EXPECT_EQ(named, layout + 1) << "under the pile arrangement: " << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StudiedFrameTest,
    testing::Values(StudiedFrameCase{0,
                                     2,
                                     0,
                                     "    計算検討箇所           法線直角方向の検討位置　法線平行方向　杭 2 列目",
                                     "a frame across the face line is a row along it"},
                    StudiedFrameCase{0,
                                     3,
                                     1,
                                     "    計算検討箇所           法線直角方向の検討位置　法線平行方向　杭 3,4 列目",
                                     "a front and a back row studied together"},
                    StudiedFrameCase{1,
                                     1,
                                     0,
                                     "    計算検討箇所           法線平行方向の検討位置　法線直角方向　杭 1 列目",
                                     "a frame along the face line is a row across it"},
                    StudiedFrameCase{0, 0, 0, "", "a summary that does not number the row names none"}));

// --- The soil below the pile tips ------------------------------------------

namespace fs = std::filesystem;

/// A soil layer typed under the sample's last one: its top (m) and soil.
struct LogLayer {
    double top;
    double nValue;
    double cohesion = 0.0;      // kN/m2 at its top
    double cohesionGrad = 0.0;  // kN/m2 per m
    double unitWeight = 10.0;   // kN/m3
    double phi = 0.0;           // degrees
};

/// The RC sample (piles 33 m long; in the frame examined pile 1's tip at
/// -30.110, pile 4's at -29.780) with `layers` typed under its last soil
/// layer at every pile. Its walls take δ = -φ/6.
Project SampleWithLog(const std::vector<LogLayer>& layers)
{
    Project prj = SampleRcProject();
    for (int i = 1; i <= prj.KuiCountPara(); ++i)
        for (int j = 1; j <= prj.KuiCountPerp(); ++j) {
            KuiDosoRecord& s = prj.KuiTable[i][j].KuiDoso;
            for (const LogLayer& layer : layers) {
                const auto q = static_cast<std::size_t>(++s.DosoCount);
                s.DosoTop[q] = layer.top;
                s.NValue[q] = layer.nValue;
                s.Cohesion[q] = layer.cohesion;
                s.CohesionGrad[q] = layer.cohesionGrad;
                s.CohesionBase[q] = layer.top;
                s.UnitWeight[q] = layer.unitWeight;
                s.Phi[q] = layer.phi;
                s.KhMethod[q] = layer.phi > 0 ? 2 : 4;  // sand: Kh from N; clay as the sample's
            }
        }
    return prj;
}

// The sample's own layers at pile 1 (seabed -12.000, sand from -22.000) in
// the summary: top, N, cohesion, its gradient and base, Kh, then γ, φ, δ and
// 1 below the tip.
const std::string kClayLine = "-12.000,4.000,30.000,2.000,-12.000,0.000,6.000,0.000,-0.000,0";
const std::string kSandLine = "-22.000,35.000,0.000,0.000,0.000,0.000,10.000,35.000,-5.833,0";
// The same in chapter 1's columns: levels, N, C0, kz, γ, φ, δ.
const std::string kClayRow = "1層(-12.000～-22.000) 4.0 30.000 2.000 6.000 0.0 0.0";
const std::string kSandToTip = "2層(-22.000～-30.110) 35.0 0.000 0.000 10.000 35.0 -5.8";
const std::string kBelowTipRow = "（杭先端以深）";

struct LogCase {
    const char* name;
    std::vector<LogLayer> layers;
    std::vector<std::string> summary;  // pile 1's typed layers, one line each
    std::vector<std::string> rows;     // pile 1's rows in chapter 1
};
void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

/// Chapter 1's soil rows of the first pile: the texts of each row's fields,
/// blanks at either end taken off, joined by one blank.
std::vector<std::string> FirstPileRows(const fs::path& chapter)
{
    std::vector<std::string> rows;
    int heads = 0;
    for (const printed_formulas::Placement& p : printed_formulas::ReadPlacements(chapter)) {
        if (p.form == "QSB_SKJ10.PFM" && !p.repeatHead) ++heads;
        if (p.form != "QSB_SKJ11.PFM" || heads != 1) continue;
        std::string row;
        for (int k = 1; k <= 7; ++k) {
            const std::string text = printed_formulas::Trim(printed_formulas::Field(p, k));
            if (!text.empty()) row += (row.empty() ? "" : " ") + text;
        }
        rows.push_back(row);
    }
    return rows;
}

/// Whether `lines` holds `run` as consecutive lines.
bool HoldsInARow(const std::vector<std::string>& lines, const std::vector<std::string>& run)
{
    return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

/// Chapter 1 written from the summary of `folder`.
void WriteChapterOne(const fs::path& folder)
{
    CReportData job(folder);
    ReadShgn(job);
    WriteSkjn(job);
}

class SoilBelowTipTest : public testing::TestWithParam<LogCase> {
protected:
    void SetUp() override { LoadInstalledCatalogues(); }
};

TEST_P(SoilBelowTipTest, SummaryAndChapterOneCarryEveryTypedLayer)
{
    const LogCase& c = GetParam();
    testsupport::TempDir dir;
    Project prj = SampleWithLog(c.layers);
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(HoldsInARow(ReadTextLines(folder / kShgnFile), c.summary)) << "shgn.csv: pile 1's typed layers";
    WriteChapterOne(folder);
    EXPECT_EQ(FirstPileRows(folder / "QSB_01SKJN.PDT"), c.rows);
}

const LogLayer kDenseSand{-35.0, 50.0, 0.0, 0.0, 11.0, 40.0};
const std::string kDenseSandRow = "50.0 0.000 0.000 11.000 40.0 -6.7";

INSTANTIATE_TEST_SUITE_P(
    Logs, SoilBelowTipTest,
    testing::Values(LogCase{"NoneBelow", {}, {kClayLine, kSandLine}, {kClayRow, kSandToTip}},
                    LogCase{"OneJustBelow",
                            {{-30.12, 50.0, 0.0, 0.0, 11.0, 40.0}},
                            {kClayLine, kSandLine, "-30.120,50.000,0.000,0.000,-30.120,0.000,11.000,40.000,-6.667,1"},
                            {kClayRow, kSandToTip, kBelowTipRow, "3層(-30.120～   以深) " + kDenseSandRow}},
                    LogCase{"SeveralFarBelow",
                            {kDenseSand, {-40.0, 6.0, 80.0, 1.5, 7.0, 0.0}, {-50.0, 60.0, 0.0, 0.0, 10.5, 42.0}},
                            {kClayLine,
                             kSandLine,
                             "-35.000,50.000,0.000,0.000,-35.000,0.000,11.000,40.000,-6.667,1",
                             "-40.000,6.000,80.000,1.500,-40.000,0.000,7.000,0.000,-0.000,1",
                             "-50.000,60.000,0.000,0.000,-50.000,0.000,10.500,42.000,-7.000,1"},
                            {kClayRow,
                             kSandToTip,
                             kBelowTipRow,
                             "3層(-35.000～-40.000) " + kDenseSandRow,
                             "4層(-40.000～-50.000) 6.0 80.000 1.500 7.000 0.0 0.0",
                             "5層(-50.000～   以深) 60.0 0.000 0.000 10.500 42.0 -7.0"}},
                    // The pile stops at the layer's top and does not enter it.
                    LogCase{"TipOnALayerTop",
                            {{-30.11, 50.0, 0.0, 0.0, 11.0, 40.0}},
                            {kClayLine, kSandLine, "-30.110,50.000,0.000,0.000,-30.110,0.000,11.000,40.000,-6.667,1"},
                            {kClayRow, kSandToTip, kBelowTipRow, "3層(-30.110～   以深) " + kDenseSandRow}},
                    // A layer the pile enters keeps its place among the pile's rows.
                    LogCase{"OneInThePileOneBelow",
                            {{-26.0, 50.0, 0.0, 0.0, 11.0, 40.0}, {-31.0, 6.0, 80.0, 1.5, 7.0, 0.0}},
                            {kClayLine,
                             kSandLine,
                             "-26.000,50.000,0.000,0.000,-26.000,0.000,11.000,40.000,-6.667,0",
                             "-31.000,6.000,80.000,1.500,-31.000,0.000,7.000,0.000,-0.000,1"},
                            {kClayRow,
                             "2層(-22.000～-26.000) 35.0 0.000 0.000 10.000 35.0 -5.8",
                             "3層(-26.000～-30.110) " + kDenseSandRow,
                             kBelowTipRow,
                             "4層(-31.000～   以深) 6.0 80.000 1.500 7.000 0.0 0.0"}},
                    // Two typed layers of one soil: each keeps its own row.
                    LogCase{"SameSoilTwice",
                            {kDenseSand, {-38.0, 50.0, 0.0, 0.0, 11.0, 40.0}},
                            {kClayLine,
                             kSandLine,
                             "-35.000,50.000,0.000,0.000,-35.000,0.000,11.000,40.000,-6.667,1",
                             "-38.000,50.000,0.000,0.000,-38.000,0.000,11.000,40.000,-6.667,1"},
                            {kClayRow,
                             kSandToTip,
                             kBelowTipRow,
                             "3層(-35.000～-38.000) " + kDenseSandRow,
                             "4層(-38.000～   以深) " + kDenseSandRow}}),
    [](const testing::TestParamInfo<LogCase>& row) { return std::string(row.param.name); });

// A summary written before the layers below the tips were carried (each
// typed layer's line ends after Kh) reads as it did: chapter 1 lists the
// pile's own layers and nothing below.
TEST(SoilBelowTipSummary, OldSummaryReadsWithoutLayersBelow)
{
    LoadInstalledCatalogues();
    testsupport::TempDir dir;
    Project prj = SampleWithLog({kDenseSand});
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> lines = ReadTextLines(folder / kShgnFile);
    int cut = 0;
    for (std::string& line : lines) {
        // A typed layer's line: ten fields, the last a whole number (no
        // other line of an RC summary has both).
        std::vector<std::string> fields;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        if (fields.size() != 10 || fields.back().find('.') != std::string::npos) continue;
        line.clear();
        for (std::size_t k = 0; k < 6; ++k) line += (k == 0 ? "" : ",") + fields[k];
        ++cut;
    }
    ASSERT_EQ(cut, 3 * 4) << "three typed layers at each of the frame's four piles";
    // Nor the first studied row: the line of two counts before the first
    // pile's (two counts, then its nine dimensions).
    std::size_t first = 2;
    while (first < lines.size() && std::count(lines[first].begin(), lines[first].end(), ',') < 8) ++first;
    ASSERT_LT(first, lines.size());
    std::string& rows = lines[first - 2];
    ASSERT_EQ(std::count(rows.begin(), rows.end(), ','), 1) << rows;
    rows.erase(rows.find(','));
    WriteTextLines(folder / kShgnFile, lines);
    WriteChapterOne(folder);
    EXPECT_EQ(FirstPileRows(folder / "QSB_01SKJN.PDT"), (std::vector<std::string>{kClayRow, kSandToTip}));
}

// --- The pile table, where the typed length leaves the deck out ------------

/// Chapter 1's pile table: per row, its length and wall range as printed
/// (blanks taken off), "length | range".
std::vector<std::string> PileTableRows(const fs::path& chapter)
{
    std::vector<std::string> rows;
    for (const printed_formulas::Placement& p : printed_formulas::ReadPlacements(chapter))
        if (!p.repeatHead && (p.form == "QSB_SKJ09.PFM" || p.form == "QSB_SKJ13.PFM" || p.form == "QSB_SKJ14.PFM"))
            rows.push_back(printed_formulas::Trim(printed_formulas::Field(p, 3)) + " | " +
                           printed_formulas::Trim(printed_formulas::Field(p, 4)));
    return rows;
}

struct PileLengthCase {
    const char* name;
    int16_t lengthMode;  // 杭頭位置: 0 half the deck's depth, 1 its underside
    std::vector<std::string> rows;
};
void PrintTo(const PileLengthCase& c, std::ostream* os) { *os << c.name; }

class PileTableLengthTest : public testing::TestWithParam<PileLengthCase> {
protected:
    void SetUp() override { LoadInstalledCatalogues(); }
};

// The RC sample (33 m plumb piles jointed 12 m down, under a deck 1.3 m
// deep whose cross fall lifts its underside with the heads), its last pile
// of each row without a joint: each row prints one length and walls that
// reach it, from the frame model's head at mid-depth, as the frame runs the
// pile.
TEST_P(PileTableLengthTest, LengthAndWallsFromOneHead)
{
    const PileLengthCase& c = GetParam();
    testsupport::TempDir dir;
    Project prj = SampleRcProject();
    prj.KuiLengthMode = c.lengthMode;
    for (int i = 1; i <= prj.KuiCountPara(); ++i) prj.KuiTable[i][prj.KuiCountPerp()].KuiDim.SectChangePos = 0;
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    ASSERT_FALSE(HasFatalFailure());
    WriteChapterOne(folder);
    const std::vector<std::string> rows = PileTableRows(folder / "QSB_01SKJN.PDT");
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{rows[0], rows[1], rows.back()}), c.rows) << "pile 1's two rows, pile 4's";
    // The frame model runs pile 1 that long from its head to its tip.
    const frame_piles::FramePiles frame = frame_piles::ReadFramePiles(testsupport::ReadBytes(folder / kFrameFile));
    ASSERT_TRUE(frame.fault.empty() && !frame.Piles().empty()) << frame.fault;
    const frame_piles::Point head = frame.Head(frame.Piles().front()), tip = frame.Tip(frame.Piles().front());
    EXPECT_NEAR(std::hypot(head.x - tip.x, head.z - tip.z), std::atof(c.rows.front().c_str()), 0.0015);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PileTableLengthTest,
    testing::Values(
        PileLengthCase{"FromMidDepth",
                       0,
                       {"33.000 | 0.000～12.000  14.0", " | 12.000～33.000  12.0", "33.000 | 0.000～33.000  14.0"}},
        // 0.65 m of each pile stands in the deck above its underside.
        PileLengthCase{"FromTheUnderside",
                       1,
                       {"33.650 | 0.000～12.650  14.0", " | 12.650～33.650  12.0", "33.650 | 0.000～33.650  14.0"}}),
    [](const testing::TestParamInfo<PileLengthCase>& row) { return std::string(row.param.name); });

// The PC sample (40 m plumb piles whose head nodes lie in the cap beams at
// +2.700) with its lengths typed from an underside at +3.000, 0.3 m above
// the heads: the frame runs each pile from its head to the typed tip at
// -37.000, chapter 1 prints that length, a joint typed 10 m below the
// underside 9.7 m below the head and one typed above the head not at all
// (the lower wall throughout), and the study-condition figure draws each
// tip where the frame has it.
TEST(PileTableLengthTest, UndersideTypedAboveThePcHeads)
{
    LoadInstalledCatalogues();
    testsupport::TempDir dir;
    Project prj = SamplePcProject();
    prj.KuiLengthMode = 1;
    prj.DeckBottomLevel = 3.0;
    prj.KuiTable[1][1].KuiDim.SectChangePos = 10;
    prj.KuiTable[1][1].KuiDim.Thick = {14, 12};
    prj.KuiTable[3][1].KuiDim.SectChangePos = 0.2;
    prj.KuiTable[3][1].KuiDim.Thick = {16, 12};
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    ASSERT_FALSE(HasFatalFailure());
    WriteChapterOne(folder);
    EXPECT_EQ(PileTableRows(folder / "QSB_01SKJN.PDT"),
              (std::vector<std::string>{"39.700 | 0.000～ 9.700  14.0",
                                        " | 9.700～39.700  12.0",
                                        "39.700 | 0.000～39.700  14.0",
                                        "39.700 | 0.000～39.700  12.0"}));

    const frame_piles::FramePiles frame = frame_piles::ReadFramePiles(testsupport::ReadBytes(folder / kFrameFile));
    ASSERT_TRUE(frame.fault.empty()) << frame.fault;
    const std::vector<std::size_t> piles = frame.Piles();
    CReportData job(folder);
    ReadShgn(job);
    const CKntFigure fig = BuildKntModel(job, 0);
    ASSERT_EQ(piles.size(), 3u);
    ASSERT_EQ(fig.KuiTipNode.size(), piles.size());
    for (std::size_t k = 0; k < piles.size(); ++k) {
        const frame_piles::Point head = frame.Head(piles[k]), tip = frame.Tip(piles[k]);
        EXPECT_NEAR(head.z, 2.7, 1e-9) << "pile " << k + 1;
        EXPECT_NEAR(tip.z, 3.0 - 40.0, 0.0005) << "pile " << k + 1 << ": the typed tip";
        const auto figureTip = static_cast<std::size_t>(fig.KuiTipNode[k]);
        EXPECT_NEAR(fig.Model.NodeY[figureTip], tip.z, 0.0005) << "pile " << k + 1 << " in the figure";
        EXPECT_NEAR(fig.Model.NodeX[figureTip], tip.x, 0.0005) << "pile " << k + 1 << " in the figure";
    }
}

// The PC sample's splash zone typed from +3.000, 0.3 m above the head nodes
// at +2.700 (the deck's underside typed there): chapter 1's corrosion table
// starts each pile at its head with the splash zone's rate, and no band runs
// upward or above the head.
TEST(CorrosionTable, LimitAboveThePcHeadsStartsAtTheHead)
{
    LoadInstalledCatalogues();
    testsupport::TempDir dir;
    Project prj = SamplePcProject();
    prj.KuiLengthMode = 1;
    prj.DeckBottomLevel = 3.0;
    for (int j = 1; j <= prj.KuiCountPerp(); ++j) prj.KuiTable[0][j].KuiFsk.FskUpper[1] = 3.0;
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    ASSERT_FALSE(HasFatalFailure());
    WriteChapterOne(folder);
    std::vector<std::vector<double>> bands;
    for (const printed_formulas::Placement& p : printed_formulas::ReadPlacements(folder / "QSB_01SKJN.PDT"))
        if (!p.repeatHead && p.form == "QSB_SKJ04.PFM")
            bands.push_back({std::atof(printed_formulas::Field(p, 0).c_str()),
                             std::atof(printed_formulas::Field(p, 1).c_str()),
                             std::atof(printed_formulas::Field(p, 2).c_str())});
    ASSERT_FALSE(bands.empty());
    int starts = 0;
    for (std::size_t k = 0; k < bands.size(); ++k) {
        EXPECT_LE(bands[k][0], 2.7) << "band " << k << " above the head";
        EXPECT_GT(bands[k][0], bands[k][1]) << "band " << k << " runs down";
        if (bands[k][0] == 2.7) {
            ++starts;
            EXPECT_EQ(bands[k][2], 0.3) << "band " << k << ": the splash zone from the head";
        }
    }
    EXPECT_EQ(starts, prj.KuiCountPerp()) << "one band from each pile's head";
}

}  // namespace skjn_test
}  // namespace drosset

// Every formula that the samples' reports print with its values is checked by
// hand: the test reads the values each placement prints (the field
// lines of the chapter files), evaluates the form's formula with them and
// compares the result with the one printed, to its last printed digit. A form
// whose text has a formula with values (an "=" with fields on both sides) but
// no check here fails the test, and so does a check list line that prints a
// formula with numbers. Also: one weight W wherever the report prints it,
// chapter 8's Ra from chapter 6's printed values, the pile weights on the RC
// sample, and a pier built here along the face line whose pile columns have
// their own ground levels and corrosion rates and whose clay is typed by its
// cohesion only; and chapter 2 of a PC pier with a pair of pile columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tests/sample_folder.h"
#include "main/model/exampositions.h"
#include "main/model/tests/sample_projects.h"
#include "platform/process.h"
#include "platform/textfile.h"
#include "report/gryk.h"
#include "report/read_job.h"
#include "report/read_shgn.h"
#include "report/report_data.h"
#include "report/tests/pages_agree.h"
#include "report/tests/printed_formulas.h"
#include "report/tests/sample_results.h"
#include "testsupport.h"

namespace drosset {
namespace printed_formulas_test {

using namespace printed_formulas;

struct SampleCase {
    const char* name;
    Project (*build)();
    std::vector<const char*> mustCheck;  // formulas each sample must print and pass
    int frameLine;                       // pile row (across the face line) or column (along it) of the frame
};

/// Chapter 1 prints, for each pile of the frame, the corrosion bands of that
/// pile: a typed splash zone, then down to the pile's own ground, then to the
/// tip, at the rates of its column. The soil table gives clay typed by its
/// cohesion the N of the analysis, 2 c X / 1000, marked.
void ExpectChapterOne(const fs::path& folder, const Project& prj, int frameLine)
{
    const fs::path chapter = folder / "QSB_01SKJN.PDT";
    const bool along = prj.CalDirection != StudyDirection::Perp;
    const int piles = along ? prj.KuiCountPara() : prj.KuiCountPerp();
    const auto pileAt = [&](int k) -> const KuiRecord& {
        return along ? prj.KuiTable[k + 1][frameLine] : prj.KuiTable[frameLine][k + 1];
    };
    const auto column = [&](int k) { return along ? frameLine : k + 1; };

    // The bands, pile by pile in the order of the heading "杭 n列目".
    std::vector<std::vector<Placement>> bands;
    for (const Placement& p : ReadPlacements(chapter)) {
        if (p.form == "QSB_SKJ03.PFM" && !p.repeatHead) bands.emplace_back();
        if (p.form == "QSB_SKJ04.PFM" && !bands.empty()) bands.back().push_back(p);
    }
    ASSERT_EQ(static_cast<int>(bands.size()), piles);
    for (int k = 0; k < piles; ++k) {
        const KuiFskRecord& fsk = prj.KuiTable[0][column(k)].KuiFsk;
        const double ground = pileAt(k).KuiDoso.DosoTop[1];
        const std::vector<Placement>& b = bands[static_cast<std::size_t>(k)];
        ASSERT_EQ(b.size(), 3u) << "pile " << k + 1;
        EXPECT_EQ(Field(b[0], 1), Trim(FormatLine("%+7.3f", fsk.FskUpper[1]))) << "pile " << k + 1;
        EXPECT_EQ(Field(b[1], 1), Trim(FormatLine("%+7.3f", ground))) << "pile " << k + 1 << ": down to its own ground";
        EXPECT_EQ(Field(b[1], 2), Trim(FormatLine("%5.3f", fsk.FskRate[1]))) << "pile " << k + 1;
        EXPECT_EQ(Field(b[2], 0), Trim(FormatLine("%+7.3f", ground))) << "pile " << k + 1;
        EXPECT_EQ(Field(b[2], 2), Trim(FormatLine("%5.3f", fsk.FskRate[2]))) << "pile " << k + 1;
    }

    // The soil table, pile by pile.
    int pile = -1, marked = 0;
    for (const Placement& p : ReadPlacements(chapter)) {
        if (p.form == "QSB_SKJ10.PFM" && !p.repeatHead) ++pile;
        if (p.form != "QSB_SKJ11.PFM" || pile < 0 || pile >= piles) continue;
        const std::string n = Field(p, 2);
        const double c0 = std::atof(Field(p, 3).c_str()), kz = std::atof(Field(p, 4).c_str());
        if (c0 == 0 && kz == 0) continue;
        const KuiDosoRecord& soil = pileAt(pile).KuiDoso;
        if (soil.NValue[1] != 0) continue;  // clay with its own N
        ASSERT_FALSE(n.empty());
        EXPECT_EQ(n.back(), '*') << "pile " << pile + 1 << ": clay typed by its cohesion shows the N used";
        EXPECT_GT(std::atof(n.c_str()), 0) << "pile " << pile + 1;
        if (kz == 0) {
            EXPECT_NEAR(std::atof(n.c_str()), 2 * c0 * prj.CtoNDenom / 1000, 0.05 + 1e-9) << "N = 2 c X / 1000";
        }
        ++marked;
    }
    if (marked > 0) {
        EXPECT_FALSE(PlacementsOf(chapter, "QSB_SKJ15.PFM").empty()) << "the mark is explained";
    }
}
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

/// The PC sample, studied along the face line in the frame of pile column 1,
/// with each pile column's own corrosion rates (its own seabed it has
/// already: -14.0, -10.3, -6.0 m) and the clay typed by its cohesion only:
/// c = 45 kN/m2 at the frame's first pile, c = 30 + 2z elsewhere, Kh by
/// method 6 (1500 N with N = 2 c X / 1000).
Project FaceLinePierWithClayByCohesion()
{
    Project p = SamplePcProject();
    EXPECT_EQ(p.CalDirection, StudyDirection::Para);
    p.KuiTable[0][2].KuiFsk.FskRate[1] = 0.500;
    p.KuiTable[0][2].KuiFsk.FskRate[2] = 0.050;
    p.KuiTable[0][3].KuiFsk.FskRate[1] = 0.400;
    p.KuiTable[0][3].KuiFsk.FskRate[2] = 0.040;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            KuiDosoRecord& soil = p.KuiTable[i][j].KuiDoso;
            soil.NValue[1] = 0.0;
            soil.KhMethod[1] = 6;
        }
    p.KuiTable[1][1].KuiDoso.Cohesion[1] = 45.0;
    p.KuiTable[1][1].KuiDoso.CohesionGrad[1] = 0.0;
    return p;
}

/// The PC sample studied across the face line (the frame of the middle cap
/// beam) with a 6 m connecting slab at a 2 % fall that carries the surcharge:
/// the frame loads the slab member along its sloped length.
Project PcAcrossWithSlopedSlab()
{
    Project p = SamplePcProject();
    p.CalDirection = StudyDirection::Perp;
    p.GaibuCaseNo = 1;
    p.Gaibu.Surcharge[1] = 10.0;
    p.SlabWidth = 6.0;
    p.SlabMode = 0;
    p.SlabJoint = {3, 2};
    p.Jobuko.ApSlab = {0.40, 24.5, 0.10, 22.5, 2.0};
    return p;
}

class PrintedFormulasTest : public testing::TestWithParam<SampleCase> {
protected:
    // The report and the check list of the sample, as SamplePagesTest makes them.
    void SetUp() override
    {
        Project prj = GetParam().build();
        folder_ = sample_folder::WriteSampleFrame(dir_.path(), prj);
        ASSERT_FALSE(HasFailure());
        sample_results::RunAnalysisAndCloseResults(folder_);
        ASSERT_FALSE(HasFailure());
        sample_results::WriteCheckListAndReport(folder_, GetParam().name);
    }

    std::vector<fs::path> Chapters() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("QSB_", 0) == 0 && entry.path().extension() == ".PDT") found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    testsupport::TempDir dir_;
    fs::path folder_;
};


TEST_P(PrintedFormulasTest, OneWeightAndChapterEightRaAndChapterOne)
{
    ExpectOneWeight(folder_);
    ExpectChapterEightRa(folder_);
    ExpectChapterOne(folder_, GetParam().build(), GetParam().frameLine);
}

// Chapter 1 prints the pile arrangement and the soil layers as the check list
// does; chapter 4 says in words how far each direction went, as chapter 7;
// chapter 5's deck tables say where their x counts from.
TEST_P(PrintedFormulasTest, PagesAgree)
{
    pages_agree::ExpectPileLayoutAsCheckList(folder_);
    pages_agree::ExpectStudiedFrameAsCheckList(folder_);
    pages_agree::ExpectSoilLayersOnce(folder_);
    pages_agree::ExpectChapterFourSaysWhatChapterSevenSays(folder_);
    pages_agree::ExpectDeckPositionsFromTheStretchStart(folder_);
}

TEST_P(PrintedFormulasTest, EveryPrintedFormulaGivesItsPrintedResult)
{
    const std::map<std::string, int> checks = CheckChapters(folder_, Chapters());
    for (const char* what : GetParam().mustCheck)
        EXPECT_GT(checks.count(what) ? checks.at(what) : 0, 0) << what << " is printed and checked";
    std::ostringstream summary;
    for (const auto& [what, n] : checks) summary << what << " " << n << ", ";
    RecordProperty("checks", summary.str());
}

// The check list prints values, no formula of them: no line holds a number
// operated on and an "=" with a number after it.
TEST_P(PrintedFormulasTest, CheckListPrintsNoFormulaWithValues)
{
    static const std::regex formula(R"([0-9.]+\s*[x×*/+]\s*[0-9.]+.*=\s*-?[0-9.]+|=\s*-?[0-9.]+\s*[x×*/+]\s*[0-9.])");
    int lines = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("CHKLIST", 0) != 0 || entry.path().extension() != ".PFM") continue;
        for (const std::string& line : ReadTextLines(entry.path()).ToStrings()) {
            ++lines;
            EXPECT_FALSE(std::regex_search(line, formula)) << name << ": " << line;
        }
    }
    EXPECT_GT(lines, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, PrintedFormulasTest,
    testing::Values(SampleCase{"sample_rc",
                               &SampleRcProject,
                               {"Ap",
                                "U",
                                "Ru",
                                "Ra = Ru / F",
                                "N + W",
                                "上部工荷重 (RC)",
                                "合計 (荷重)",
                                "鉛直力",
                                "Cai・Li",
                                "Ra",
                                "khW"},
                               2},
                    SampleCase{"sample_pc",
                               &SamplePcProject,
                               {"Ap",
                                "U",
                                "Ru",
                                "Ra = Ru / F",
                                "N + W",
                                "中空部 Ac",
                                "受梁 合計",
                                "PC床版",
                                "連接部",
                                "ホロー桁使用本数 nh",
                                "Wh + Wk",
                                "換算ホロー桁 Wh - W",
                                "鉛直力",
                                "Ra",
                                "khW"},
                               1},
                    SampleCase{"pc_across_sloped_slab", &PcAcrossWithSlopedSlab, {"上載荷重", "鉛直力", "khW"}, 2},
                    SampleCase{"face_line_clay",
                               &FaceLinePierWithClayByCohesion,
                               {"2・Kh = 2・1500・N", "Ra = Ru / F", "Cai・Li", "受梁 Wu(2h1+h2)", "鉛直力", "khW"},
                               1}));

// The one-W check counts a load on a node held vertically as its support's:
// a frame file of one loaded node (10 kN down) per support code and sub-code.
TEST(OneWeightHeldNodesTest, LoadsOnNodesHeldVerticallyAreTheSupports)
{
    struct Case {
        const char* node;
        double held;
        const char* why;
    };
    const Case cases[] = {
        {"17.2,3.3,0,0,0.0,10.0,0.0,0", 10, "fixed"},
        {"17.2,3.3,1,0,0.0,10.0,0.0,0", 10, "pinned: rotation free"},
        {"17.2,3.3,2,0,0.0,10.0,0.0,0", 10, "horizontal roller: x and rotation free"},
        {"17.2,3.3,2,1,0.0,10.0,0.0,0", 0, "vertical roller: z and rotation free"},
        {"17.2,3.3,2,7,0.0,10.0,0.0,0", 0, "x and z free"},
        {"17.2,3.3,3,0,0.0,10.0,0.0,0", 0, "free node"},
    };
    for (const Case& c : cases) {
        const std::string frame = std::string("1110,1\r\n0\r\n0\r\n1000,0\r\n1001,0\r\n1011,2\r\n") +
                                  "0.0,3.0,3,0,0.0,4.0,0.0,0\r\n" + c.node + "\r\n1111,0\r\n1101,0\r\n9999,0\r\n";
        const frame_piles::FramePiles read = frame_piles::ReadFramePiles(frame);
        EXPECT_EQ(read.fault, "") << c.why;
        EXPECT_DOUBLE_EQ(read.heldVerticalLoad, c.held) << c.why << " (the free node's 4 kN never counts)";
    }
}

// Chapter 2 of the PC sample examined along its cap beams (from the
// generator's summary, as the golden of drosset_program_test makes it).
/// Runs the generator on `prj` in a program folder in `dir` (its path to
/// `folder`) and reads its summary into a job there.
std::unique_ptr<CReportData> GeneratorSummary(const fs::path& dir, Project prj, fs::path& folder)
{
    folder = sample_folder::WriteSampleFrame(dir, prj);
    auto job = std::make_unique<CReportData>(folder);
    ReadPcHoro(*job);
    job->HoroNames = HoroNameTable(job->HoroEdition);
    ReadShgn(*job);
    EXPECT_TRUE(job->PcDeck);
    return job;
}

TEST(PrintedFormulasAlongBeamsTest, ChapterTwoAlongTheCapBeams)
{
    testsupport::TempDir dir;
    fs::path folder;
    const std::unique_ptr<CReportData> summary = GeneratorSummary(dir.path(), SamplePcAlongBeamsProject(), folder);
    ASSERT_FALSE(HasFatalFailure());
    CReportData& job = *summary;
    ASSERT_TRUE(job.PcDeck);
    ASSERT_EQ(job.PcDeck->BeamDir, Code(job.Basic.CalDirection));
    WriteGryk(job);
    const std::map<std::string, int> checks = CheckChapters(folder, {folder / "QSB_02GRYK.PDT"});
    for (const char* what : {"受梁重量",
                             "中空部 Ac",
                             "換算ホロー桁 Wh",
                             "床版 W1",
                             "床版 W",
                             "連接部",
                             "舗装",
                             "地覆 A",
                             "地覆 B",
                             "上部工荷重 (PC)"})
        EXPECT_GT(checks.count(what) ? checks.at(what) : 0, 0) << what;
}

// The PC sample examined across its cap beams in its last frame, the pile
// column on the land side: the frame model loads the land-side curb on that
// frame, and chapter 2 prints its curb section and the curb term of the slab
// lines with the generator's curb weight, the girder term being the girders'
// load of the span alone.
TEST(PrintedFormulasAcrossBeamsTest, LastFrameCarriesTheLandSideCurb)
{
    testsupport::TempDir dir;
    Project prj = SamplePcProject();
    prj.ExamPosParaNo = 2;  // the frame of pile column 3, the land side's
    prj.ExamPosParaRows = ParaFrameItem("3");
    Build_ExamPositions(prj, {prj.KuiCountPara(), prj.KuiCountPerp()});
    ASSERT_EQ(prj.ExamPosCount[1], 3);
    fs::path folder;
    const std::unique_ptr<CReportData> summary = GeneratorSummary(dir.path(), prj, folder);
    ASSERT_FALSE(HasFatalFailure());
    CReportData& job = *summary;
    ASSERT_TRUE(job.PcDeck);
    ASSERT_EQ(job.Basic.ExaminedFrames(), 3);
    ASSERT_EQ(job.PcDeck->BeamIndex, 2);
    WriteGryk(job);
    const fs::path chapter = folder / "QSB_02GRYK.PDT";
    EXPECT_EQ(PlacementsOf(chapter, "QSB_GYK13.PFM").size(), 1u) << "the land-side curb section";
    EXPECT_TRUE(PlacementsOf(chapter, "QSB_GYK20.PFM").empty()) << "no slab line without its curb";
    const std::vector<Placement> slab = PlacementsOf(chapter, "QSB_GYK22.PFM");
    ASSERT_EQ(slab.size(), 1u);
    EXPECT_EQ(Field(slab[0], 2), Trim(FormatLine("%7.3f", job.PcDeck->CurbWeight[1])));
    std::vector<std::string> spanLoads;  // (Wh + Wk) x nh of each span
    for (const Placement& p : PlacementsOf(chapter, "QSB_GYK10.PFM")) spanLoads.push_back(Field(p, 3));
    EXPECT_NE(std::find(spanLoads.begin(), spanLoads.end(), Field(slab[0], 0)), spanLoads.end())
        << "girder term " << Field(slab[0], 0);
    CheckChapters(folder, {chapter});
}

// ---- the pile weights ----------------------------------------------------------------------

/// The values of line `line` (from 1) of the first bearing block of "kui_siji.csv".
std::vector<double> BearingLine(const fs::path& folder, int line)
{
    const auto rows = sample_results::CsvRows(folder / "kui_siji.csv");
    std::vector<double> values;
    if (rows.size() < static_cast<std::size_t>(line)) return values;
    for (const std::string& v : rows[static_cast<std::size_t>(line - 1)]) values.push_back(std::atof(v.c_str()));
    return values;
}

// The RC sample's pile 1: D 900 mm, 12 m of t = 14 mm at the head and 21 m of
// t = 12 mm below, 77 kN/m3. By hand, sound:
//   A14 = pi/4 (0.900^2 - 0.872^2) = 0.0389679 m2, A12 = pi/4 (0.900^2 - 0.876^2) = 0.0334774 m2
//   W = 77 x (0.0389679 x 12 + 0.0334774 x 21) = 90.139 kN
// The engine keeps the catalogue's A = 0.038970 of the head member above
// -1.000 m (3.890 m, no corrosion): 0.0005 kN more, within the 0.001.
TEST(PileWeightSampleTest, RcPileOneBeforeCorrosionIsTheSoundPile)
{
    testsupport::TempDir dir;
    Project prj = SampleRcProject();
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(sample_folder::RunEngine(folder).exitCode, 0);

    const KuiRecord& pile = prj.KuiTable[1][1];
    const double D = pile.KuiDim.Diameter / 1000, t1 = pile.KuiDim.Thick[0] / 1000, t2 = pile.KuiDim.Thick[1] / 1000;
    const auto area = [&](double t) { return kPi / 4 * (D * D - (D - 2 * t) * (D - 2 * t)); };
    const double upper = pile.KuiDim.SectChangePos, lower = pile.KuiDim.Length - upper;
    ASSERT_DOUBLE_EQ(D, 0.900);
    ASSERT_DOUBLE_EQ(upper, 12.0);
    ASSERT_DOUBLE_EQ(lower, 21.0);
    const double byHand = 77 * (area(t1) * upper + area(t2) * lower);
    EXPECT_NEAR(byHand, 90.139, 0.0005);

    const std::vector<double> line4 = BearingLine(folder, 4);
    ASSERT_EQ(line4.size(), 5u);
    const double before = line4[3], after = line4[4];
    EXPECT_NEAR(before, byHand, 0.001) << "value 4: the sound pile";
    EXPECT_LT(after, before) << "value 5: the corroded pile weighs less";
    EXPECT_DOUBLE_EQ(after, 67.837) << "the engine's PileWeight, as before";

    // The bearing page prints under "W (腐食前)" the weight before corrosion.
    sample_results::RunAnalysisAndCloseResults(folder);
    sample_results::WriteCheckListAndReport(folder, "sample_rc");
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(prj.KuiWeightMode[0], 0) << "push-in with the weight before corrosion";
    bool found = false;
    for (const Placement& p : ReadPlacements(folder / "QSB_061SIJ.PDT")) {
        if (p.form != "QSB_KSIJ26.PFM") continue;
        EXPECT_EQ(Trim(p.fields.at(3)), "腐食前");
        EXPECT_EQ(Trim(p.fields.at(4)), FormatLine("%.3f", before));
        found = true;
        break;  // pile 1 comes first
    }
    EXPECT_TRUE(found);
}

}  // namespace printed_formulas_test
}  // namespace drosset

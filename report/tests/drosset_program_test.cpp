// Drosset as the main program runs it: in the program folder, no arguments.
// The sample projects go through the real generator first, so the report
// summary is the one a calculation run leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "platform/process.h"
#include "platform/textfile.h"
#include "report/gryk.h"
#include "report/read_job.h"
#include "report/read_shgn.h"
#include "report/report_data.h"
#include "report/tests/sample_results.h"
#include "report/write_report.h"
#include "testsupport.h"

namespace drosset {
namespace drosset_program_test {

namespace fs = std::filesystem;

constexpr const char* kProgram = "Drosset.exe";

// The job files as the calculation run writes them.
void WriteJobFiles(const fs::path& folder, const std::string& title)
{
    testsupport::WriteBytes(folder / "CAL_DATA", Utf8ToCp932(title) + "\r\n");
    testsupport::WriteBytes(folder / "TIMEDATE", "26/12/13\r\n20:15:07\r\n");
}

// A folder holding the program and nothing else.
fs::path BareFolder(const fs::path& dir)
{
    fs::copy_file(testsupport::BuildProgramFolder() / ExecutableName(kProgram), dir / ExecutableName(kProgram));
    return dir;
}

std::vector<fs::path> ChapterFiles(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".PDT") found.push_back(entry.path().filename());
    return found;
}

// ---- missing inputs --------------------------------------------------------------

struct MissingCase {
    std::vector<const char*> present;  // job files written before the run
    const char* message;
    const char* why;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.why; }

class MissingInputTest : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingInputTest, EndsWithItsMessageAndWritesNoChapter)
{
    const MissingCase& c = GetParam();
    testsupport::TempDir dir;
    const fs::path folder = BareFolder(dir.path());
    for (const char* name : c.present) {
        if (std::string(name) == "CAL_DATA") testsupport::WriteBytes(folder / name, "sample\r\n");
        if (std::string(name) == "TIMEDATE") testsupport::WriteBytes(folder / name, "26/12/13\r\n20:15:07\r\n");
    }
    const ProcessResult r = RunProgram(folder, kProgram);
    ASSERT_TRUE(r.started);
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 1) << c.why;
    EXPECT_EQ(r.stderrText, std::string(c.message) + "\n") << c.why;
    EXPECT_TRUE(ChapterFiles(folder).empty()) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MissingInputTest,
    testing::Values(
        MissingCase{{}, "報告書作成用ファイル(CAL_DATA)が見つかりません", "empty folder: the title is read first"},
        MissingCase{{"CAL_DATA"}, "報告書作成用ファイル(TIMEDATE)が見つかりません", "no run date and time"},
        MissingCase{{"CAL_DATA", "TIMEDATE"},
                    "報告書作成用ファイル(SHGN.CSV)が見つかりません",
                    "no report summary: the generator has not run"}));

// ---- the samples -------------------------------------------------------------------

struct SampleCase {
    const char* name;
    Project (*build)();
};


void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

class SampleReportTest : public testing::TestWithParam<SampleCase> {
protected:
    // The sample's frame model and report summary in a copied program folder;
    // the tests share the generator's and Drosset's runs on it.
    fs::path Prepare()
    {
        Project prj = GetParam().build();
        const fs::path folder = sample_folder::WriteSampleFrame(dir_.path(), prj);
        if (!testing::Test::HasFailure()) sample_results::RunAnalysisAndCloseResults(folder);
        WriteJobFiles(folder, GetParam().name);
        return folder;
    }
    testsupport::TempDir dir_;
};

// The chapters and their forms, byte for byte as checked by hand.
TEST_P(SampleReportTest, ChaptersAsGolden)
{
    const fs::path folder = Prepare();
    ASSERT_FALSE(HasFatalFailure());
    const ProcessResult r = sample_folder::RunOnce(folder, kProgram);
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    testsupport::ExpectSameAsGolden(folder / "QSB_01SKJN.PDT",
                                    Golden(std::string("QSB_01SKJN_") + GetParam().name + ".PDT"));
    // The main dimensions name the sample's own frame.
    testsupport::ExpectSameAsGolden(folder / "QSB_SKJ00.PFM",
                                    Golden(std::string("QSB_SKJ00_") + GetParam().name + ".PFM"));
    for (const char* form : {"QSB_SKJ01.PFM",
                             "QSB_SKJ03.PFM",
                             "QSB_SKJ04.PFM",
                             "QSB_SKJ05.PFM",
                             "QSB_SKJ06.PFM",
                             "QSB_SKJ07.PFM",
                             "QSB_SKJ08.PFM",
                             "QSB_SKJ09.PFM",
                             "QSB_SKJ10.PFM",
                             "QSB_SKJ11.PFM",
                             "QSB_SKJ12.PFM",
                             "QSB_SKJ13.PFM",
                             "QSB_SKJ14.PFM"})
        testsupport::ExpectSameAsGolden(folder / form, Golden(form));

    testsupport::ExpectSameAsGolden(folder / "QSB_02GRYK.PDT",
                                    Golden(std::string("QSB_02GRYK_") + GetParam().name + ".PDT"));
    for (int n : {51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 99}) {
        const std::string form = FormatLine("QSB_GYK%02d.PFM", n);
        testsupport::ExpectSameAsGolden(folder / form, Golden(form));
    }
    // The deck's own forms (RC deck, or the hollow-girder deck along or across
    // its cap beams) and the hollow-girder deck's figures.
    const std::string sample = GetParam().name;
    for (int n = 1; n <= 42; ++n) {
        const std::string form = FormatLine("QSB_GYK%02d", n);
        if (fs::exists(folder / (form + ".PFM")))
            testsupport::ExpectSameAsGolden(folder / (form + ".PFM"), Golden(form + "_" + sample + ".PFM"));
    }
    for (const char* figure : {"ZM_PCU", "ZM_PCK", "ZM_PCH"}) {
        if (GetParam().build().PierType == PierKind::Rc) {
            EXPECT_FALSE(fs::exists(folder / (std::string(figure) + ".PZK")));
            continue;
        }
        testsupport::ExpectSameAsGolden(folder / (std::string(figure) + ".PZK"),
                                        Golden(std::string(figure) + "_" + sample + ".PZK"));
    }
    for (int n : {0, 1, 2, 3, 99}) {
        const std::string form = FormatLine("QSB_GKT%02d.PFM", n);
        testsupport::ExpectSameAsGolden(folder / form, Golden(form));
    }
}

// Chapter 2's totals: the deck weight is the summary's, and the printed terms
// add up to the printed vertical total.
TEST_P(SampleReportTest, ChapterTwoTotalsAgreeWithTheSummary)
{
    const fs::path folder = Prepare();
    ASSERT_FALSE(HasFatalFailure());
    CReportData job(folder);
    WriteReport(job);

    const std::vector<std::string> lines = ReadTextLines(folder / "QSB_02GRYK.PDT");
    std::vector<double> terms;  // fields 02 to 06 of the vertical total
    bool inTotals = false;
    for (const std::string& line : lines) {
        if (line.rfind("$0  ", 0) == 0) inTotals = line == "$0  QSB_GKT00.PFM";
        // Fields 02 to 06; the slab term is blank without a connecting slab.
        if (inTotals && line.size() > 4 && line[0] == '0' && line[1] >= '2' && line[1] <= '6' &&
            line.find_first_not_of(' ', 4) != std::string::npos)
            terms.push_back(std::stod(line.substr(4)));
    }
    ASSERT_GE(terms.size(), 4u);
    const double deckWeight = job.RcDeck ? job.RcDeck->RcWeight : job.PcDeck->SuperTotal;
    EXPECT_DOUBLE_EQ(terms[0], deckWeight) << "the superstructure weight of the summary";
    double sum = 0;
    for (std::size_t i = 0; i + 1 < terms.size(); ++i) sum += terms[i];
    EXPECT_NEAR(terms.back(), sum, 0.0015) << "printed terms add up to the printed total";
    EXPECT_DOUBLE_EQ(job.Basic.VerticalTotal, terms.back());
}

// Chapter 2 of the PC sample examined along its cap beams (the sample itself
// crosses them), from the generator's summary: checked by hand, then golden;
// the printed superstructure weight is the summary's and the terms of the
// vertical total add up to it.
TEST(PcAlongBeamsReportTest, ChapterTwoAsGolden)
{
    testsupport::TempDir dir;
    Project prj = SamplePcAlongBeamsProject();
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    ASSERT_FALSE(HasFatalFailure());
    CReportData job(folder);
    job.Header = JobHeader{26, 12, 13, 20, 15, 7, "sample_pc_along"};
    ReadPcHoro(job);
    job.HoroNames = HoroNameTable(job.HoroEdition);
    ReadShgn(job);
    ASSERT_TRUE(job.PcDeck);
    ASSERT_EQ(job.PcDeck->BeamDir, Code(job.Basic.CalDirection)) << "the frame runs along the cap beams";
    WriteGryk(job);

    testsupport::ExpectSameAsGolden(folder / "QSB_02GRYK.PDT", Golden("QSB_02GRYK_sample_pc_along.PDT"));
    for (int n = 1; n <= 22; ++n) {
        const std::string form = FormatLine("QSB_GYK%02d", n);
        if (n != 15) testsupport::ExpectSameAsGolden(folder / (form + ".PFM"), Golden(form + "_sample_pc_along.PFM"));
    }
    testsupport::ExpectSameAsGolden(folder / "ZM_PCU.PZK", Golden("ZM_PCU_sample_pc_along.PZK"));
    EXPECT_DOUBLE_EQ(job.Basic.SuperWeight, job.PcDeck->SuperTotal);
}

// Chapter 7 after a real analysis and a close of the results window, checked
// by hand: Ra and the verdict are the window's.
TEST_P(SampleReportTest, ChapterSevenAsGolden)
{
    const fs::path folder = Prepare();
    ASSERT_FALSE(HasFatalFailure());
    const ProcessResult r = sample_folder::RunOnce(folder, kProgram);
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    testsupport::ExpectSameAsGolden(folder / "QSB_07KSSA.PDT",
                                    Golden(std::string("QSB_07KSSA_") + GetParam().name + ".PDT"));
}

// Chapters 4, 6 and 8 after a real analysis and a close of the results window
// (pile output of the elastic-limit step in both directions), checked by hand.
TEST_P(SampleReportTest, ResultChaptersAsGolden)
{
    const fs::path folder = Prepare();
    ASSERT_FALSE(HasFatalFailure());
    const ProcessResult r = sample_folder::RunOnce(folder, kProgram);
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const std::string sample = GetParam().name;
    for (const char* file :
         {"QSB_04HSIG.PDT", "ZM_HSG0.PZK", "ZM_HSG1.PZK", "QSB_061SIJ.PDT", "QSB_062SIJ.PDT", "QSB_08KEKA.PDT"}) {
        const fs::path name(file);
        testsupport::ExpectSameAsGolden(folder / name,
                                        Golden(name.stem().string() + "_" + sample + name.extension().string()));
    }
    for (const char* form : {"QSB_HSG00.PFM",
                             "QSB_HSG01.PFM",
                             "QSB_HSG02.PFM",
                             "QSB_HSG03.PFM",
                             "QSB_SIJ00.PFM",
                             "QSB_RLT00.PFM",
                             "QSB_RLT01.PFM",
                             "QSB_RLT10.PFM",
                             "QSB_RLT11.PFM"})
        testsupport::ExpectSameAsGolden(folder / form, Golden(form));
    // The bearing forms of the sample's set (driven piles or inner excavation).
    for (const char* form : {"QSB_KSIJ00.PFM", "QSB_KSIJ01.PFM", "QSB_KSIJ14.PFM", "QSB_KSIJ19.PFM"}) {
        const fs::path name(form);
        testsupport::ExpectSameAsGolden(folder / name, Golden(name.stem().string() + "_" + sample + ".PFM"));
    }
}

// The seismic-coefficient grid of each load-displacement figure stands at the
// loads the analysis applied: the engine's load is a straight line in kh,
// here through the first and the last step, and each grid label "(load)"
// above "kh" lies on it.
void ExpectKhGridOnTheSteps(const fs::path& folder, const std::string& what)
{
    for (int d = 0; d < 2; ++d) {
        const auto history = sample_results::CsvRows(folder / FormatLine("h_sig%d.csv", d));
        ASSERT_GE(history.size(), 3u) << what << ": two steps at least";
        const auto& first = history[1];
        const auto& last = history.back();
        const double perKh = (sample_results::Number(last[1]) - sample_results::Number(first[1])) /
                             (sample_results::Number(last[2]) - sample_results::Number(first[2]));
        const double atZero = sample_results::Number(first[1]) - perKh * sample_results::Number(first[2]);

        const std::vector<std::string> lines = ReadTextLines(folder / FormatLine("ZM_HSG%d.PZK", d));
        std::vector<std::string> texts;  // the label texts below the load axis, in order
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].rfind("K ", 0) == 0 && lines[i].find(" 6000   80   80   90 2") != std::string::npos)
                texts.push_back(lines[i + 1]);
        int labelled = 0;
        for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
            const std::size_t open = texts[i].find('(');
            if (open == std::string::npos || texts[i].find("荷重") != std::string::npos) continue;
            const double load = std::stod(texts[i].substr(open + 1));
            const double kh = std::stod(texts[i + 1]);
            EXPECT_NEAR(load, atZero + perKh * kh, 0.5 + 1e-3 * load) << what << ", direction " << d << ", kh " << kh;
            ++labelled;
        }
        EXPECT_GT(labelled, 0) << what << ", direction " << d;
    }
}

TEST_P(SampleReportTest, KhGridOnTheAnalysisLoads)
{
    const fs::path folder = Prepare();
    ASSERT_FALSE(HasFatalFailure());
    const ProcessResult r = sample_folder::RunOnce(folder, kProgram);
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ExpectKhGridOnTheSteps(folder, GetParam().name);
}

// The PC sample's crane and seismic case analysed by the two transfer-matrix
// methods: the first replaces the crane's horizontal load by kh times the
// weight on its node as the frame method does, the second keeps it. Members
// divided every 1 m, not 0.5 m: the grid follows whatever loads the steps
// hold, and the coarser frame halves the engine's two runs.
TEST(PcMethodsReportTest, KhGridOnTheAnalysisLoads)
{
    for (int16_t method : {1, 2}) {
        testsupport::TempDir dir;
        Project prj = SamplePcProject();
        prj.CalMethod = method;
        prj.DivPitch = 1.0;
        const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
        ASSERT_FALSE(testing::Test::HasFailure());
        sample_results::RunAnalysisAndCloseResults(folder);
        ASSERT_FALSE(testing::Test::HasFailure());
        WriteJobFiles(folder, "sample_pc");
        // Followed as the main program follows it: its progress lines name
        // each step and each page file written, and change no page.
        std::vector<std::string> lines;
        const ProcessResult r =
            RunProgram(folder, kProgram, {}, {}, [&lines](const std::string& line) { lines.push_back(line); });
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        ExpectKhGridOnTheSteps(folder, "method " + std::to_string(method));
        int steps = 0;
        int files = 0;
        for (const std::string& line : lines) {
            if (line.starts_with("file ")) {
                ++files;
                EXPECT_TRUE(fs::is_regular_file(folder / line.substr(5))) << line;
            } else {
                EXPECT_EQ(line, "step " + std::to_string(++steps) + "/14");
            }
        }
        EXPECT_EQ(steps, 14);
        EXPECT_GT(files, 50) << "every chapter, form and figure";
    }
}

// The study-condition figure that chapter 1 places, checked by hand against
// the report summary and looked at through the viewer.
TEST_P(SampleReportTest, StudyConditionFigureAsGolden)
{
    const fs::path folder = Prepare();
    ASSERT_FALSE(HasFatalFailure());
    const ProcessResult r = sample_folder::RunOnce(folder, kProgram);
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    testsupport::ExpectSameAsGolden(folder / "ZM_KNT0.PZK", Golden(std::string("ZM_KNT0_") + GetParam().name + ".PZK"));
    EXPECT_FALSE(fs::exists(folder / "ZM_KNT1.PZK")) << "one studied row";
}

// Chapter 3 after a real analysis, checked by hand against the frame lists
// and the report summary: the chapter, its forms, the frame-model figure and
// the Kh methods' formula overlay.
TEST_P(SampleReportTest, ChapterThreeAsGolden)
{
    const fs::path folder = Prepare();
    ASSERT_FALSE(HasFatalFailure());
    const ProcessResult r = sample_folder::RunOnce(folder, kProgram);
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const std::string sample = GetParam().name;
    testsupport::ExpectSameAsGolden(folder / "QSB_03SHGN.PDT", Golden("QSB_03SHGN_" + sample + ".PDT"));
    testsupport::ExpectSameAsGolden(folder / "ZM_FRM.PZK", Golden("ZM_FRM_" + sample + ".PZK"));
    std::vector<int> forms = {99, 0, 1, 2, 10, 11, 12, 20, 21, 30, 31, 40, 41, 50, 51, 60, 61, 70, 71, 72};
    if (GetParam().build().PierType != PierKind::Rc) forms.insert(forms.end(), {4, 5});  // the hollow girder's sections
    for (int n : forms) {
        const std::string form = FormatLine("QSB_SGN%02d.PFM", n);
        testsupport::ExpectSameAsGolden(folder / form, Golden(form));
    }
    testsupport::ExpectSameAsGolden(folder / "QSB_SGN70.PZK", Golden("QSB_SGN70.PZK"));
}

// Chapter 5 after a real analysis and a close of the results window (every
// output at the elastic-limit step), checked by hand against the step files:
// the four chapter files, the forms, and the first pile's and the
// superstructure's diagram of the first direction.
TEST_P(SampleReportTest, ChapterFiveAsGolden)
{
    const fs::path folder = Prepare();
    ASSERT_FALSE(HasFatalFailure());
    const ProcessResult r = sample_folder::RunOnce(folder, kProgram);
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const std::string sample = GetParam().name;
    for (int n = 1; n <= 4; ++n) {
        const std::string name = FormatLine("QSB_05%dPil", n);
        testsupport::ExpectSameAsGolden(folder / (name + ".PDT"), Golden(name + "_" + sample + ".PDT"));
    }
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7}) {
        const std::string form = FormatLine("QSB_DMN%02d.PFM", n);
        testsupport::ExpectSameAsGolden(folder / form, Golden(form));
    }
    for (const char* chapter : {"QSB_051Pil.PDT", "QSB_053Pil.PDT"}) {
        std::string figure;  // the first figure the chapter places
        for (const std::string& line : ReadTextLines(folder / chapter).ToStrings())
            if (figure.empty() && line.rfind("$1 ", 0) == 0) figure = line.substr(20);
        ASSERT_FALSE(figure.empty()) << chapter;
        const fs::path name(figure);
        testsupport::ExpectSameAsGolden(folder / name, Golden(name.stem().string() + "_" + sample + ".PZK"));
    }
}

// The report summary read into the report records agrees with the project.
TEST_P(SampleReportTest, SummaryReadIntoTheRecords)
{
    const Project prj = GetParam().build();
    const fs::path folder = Prepare();
    ASSERT_FALSE(HasFatalFailure());
    CReportData job(folder);
    ReadShgn(job);
    const CShgnBasic& b = job.Basic;

    EXPECT_EQ(b.PierType, prj.PierType);
    EXPECT_EQ(b.CalcMethod, prj.CalMethod);
    EXPECT_EQ(b.CalDirection, prj.CalDirection);
    EXPECT_EQ(job.RcDeck != nullptr, prj.PierType == PierKind::Rc);
    EXPECT_EQ(job.PcDeck != nullptr, prj.PierType != PierKind::Rc);
    EXPECT_DOUBLE_EQ(b.DeckLength, prj.DeckLength);
    EXPECT_DOUBLE_EQ(b.DeckWidth, prj.DeckWidth);
    EXPECT_DOUBLE_EQ(b.DeckTopLevel, prj.DeckTopLevel);
    EXPECT_EQ(b.KuiCountPara, prj.KuiCountPara());
    EXPECT_EQ(b.KuiCountPerp, prj.KuiCountPerp());
    EXPECT_EQ(job.RoundRule, prj.RoundMethod);
    EXPECT_EQ(b.ApSlabLength > 0, prj.SlabWidth > 0);

    EXPECT_EQ(job.CorrosionRows.size(), static_cast<std::size_t>(b.KuiPerRow()));
    ASSERT_EQ(job.KuiList.size(), static_cast<std::size_t>((b.StudyRowSpan + 1) * b.KuiPerRow()));
    for (const CKuiData& kui : job.KuiList) {
        ASSERT_EQ(kui.ElemTop.size(), static_cast<std::size_t>(kui.ElemCount));
        ASSERT_GT(kui.ElemCount, 0);
        EXPECT_GT(kui.Section.Diameter, 0.0);
        EXPECT_GT(kui.LayerCount, 0);
        // Elements run from the head down without a gap.
        for (int e = 1; e < kui.ElemCount; ++e) EXPECT_DOUBLE_EQ(kui.ElemTop[e], kui.ElemBottom[e - 1]);
    }
    if (b.LoadCond >= 0) {
        EXPECT_EQ(b.ConcLoad.size(), static_cast<std::size_t>(b.ConcLoadCount));
        // The height at which the deck's seismic load acts, where the case puts a moment on it.
        const auto c = static_cast<std::size_t>(b.LoadCond + (b.CalDirection == StudyDirection::Perp ? 0 : 6));
        EXPECT_DOUBLE_EQ(b.LoadArm, prj.Gaibu.MomentFlag[c] * prj.Gaibu.MomentHeight[c]);
    }
    // The frame examined, numbered as the screen lists the frames.
    const bool across = prj.CalDirection == StudyDirection::Perp;
    const std::vector<ExamPosEntry>& frames = across ? prj.ExamPosPerp : prj.ExamPosPara;
    const int chosen = (across ? prj.ExamPosPerpNo : prj.ExamPosParaNo) + 1;
    EXPECT_EQ(b.StudyFirstRow, frames.at(static_cast<std::size_t>(chosen)).FirstRow);
    for (const CKuiData& kui : job.KuiList) {
        ASSERT_EQ(kui.ElemYield.size(), static_cast<std::size_t>(kui.ElemCount)) << "every element's yield stress";
        for (double yield : kui.ElemYield) EXPECT_GT(yield, 0.0);
    }
    if (job.PcDeck) {
        EXPECT_EQ(job.PcDeck->BeamDir, prj.BeamDir);
        EXPECT_EQ(job.PcDeck->HoroIndex, kSampleHoroSectNo);
    }
}

// The reader takes every line, the closing line of the kh factors included:
// without it the summary ends early, and a line after it is refused.
TEST_P(SampleReportTest, ReaderConsumesEveryLine)
{
    const fs::path folder = Prepare();
    ASSERT_FALSE(HasFatalFailure());
    const std::string bytes = testsupport::ReadBytes(folder / "shgn.csv");
    CReportData job(folder);
    EXPECT_NO_THROW(ReadShgn(job));

    const std::size_t lastLine = bytes.rfind('\n', bytes.size() - 2) + 1;
    testsupport::WriteBytes(folder / "shgn.csv", bytes.substr(0, lastLine));
    CReportData shortJob(folder);
    EXPECT_THROW(ReadShgn(shortJob), FatalInputError);

    testsupport::WriteBytes(folder / "shgn.csv", bytes + bytes.substr(lastLine));
    CReportData longJob(folder);
    EXPECT_THROW(ReadShgn(longJob), FatalInputError);
}

// ---- a damaged report summary -------------------------------------------------

struct DamageCase {
    int lineNo;  // 1-based line of the RC sample's summary
    const char* replacement;
    const char* message;  // the error text
    const char* why;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.why; }

class DamagedSummaryTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedSummaryTest, EndsWithAMessageNamingTheLine)
{
    const DamageCase& c = GetParam();
    testsupport::TempDir dir;
    Project prj = SampleRcProject();
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    ASSERT_FALSE(HasFatalFailure());
    WriteJobFiles(folder, "sample_rc");

    std::vector<std::string> lines;
    const std::string bytes = testsupport::ReadBytes(folder / "shgn.csv");
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_GT(lines.size(), static_cast<std::size_t>(c.lineNo));
    lines[static_cast<std::size_t>(c.lineNo - 1)] = c.replacement;
    std::string damaged;
    for (const std::string& line : lines) damaged += line + "\r\n";
    testsupport::WriteBytes(folder / "shgn.csv", damaged);

    const ProcessResult r = RunProgram(folder, kProgram);
    ASSERT_TRUE(r.started);
    EXPECT_FALSE(r.crashed) << c.why;
    EXPECT_EQ(r.exitCode, 1) << c.why;
    EXPECT_EQ(r.stderrText, std::string(c.message) + "\n") << c.why;
    EXPECT_TRUE(ChapterFiles(folder).empty()) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSummaryTest,
    testing::Values(
        DamageCase{6, "2,-3", "shgn.csv 6行目: 杭の数 -3 は不正です", "negative pile count"},
        DamageCase{11,
                   "99999,2.873,-33.128",
                   "shgn.csv 11行目: 腐食区間の数 99999 は不正です",
                   "more corrosion zones than the file has lines"},
        DamageCase{
            24, "2000000000", "shgn.csv 24行目: 検討杭列の数 2000000000 は不正です", "a row count beyond every limit"},
        DamageCase{24, "0,4", "shgn.csv 24行目: 検討杭列の番号 4 は不正です", "a row beyond the three rows"},
        DamageCase{
            24, "1,3", "shgn.csv 24行目: 検討杭列の番号 3 は不正です", "a front and back pair begun at the last row"},
        DamageCase{90,
                   "-22.000,-29.780,7.780,897.000,10.500,292.4,287307.1,-1.000,1",
                   "shgn.csv 90行目: 降伏応力度 -1 は不正です",
                   "a negative yield stress"},
        DamageCase{97,
                   "270.000,67.500,12.500,3,0.000",
                   "shgn.csv 97行目: 集中荷重の数 3 は不正です",
                   "more concentrated loads than the next line holds"},
        DamageCase{34,
                   "-12.000,4.000,30.000,2.000,-12.000,0.000,6.000",
                   "shgn.csv 34行目: 値がありません(行の並びがずれています)",
                   "a typed layer's unit weight without the friction angles after it"},
        DamageCase{35,
                   "-22.000,35.000,0.000,0.000,0.000,0.000",
                   "shgn.csv 35行目: 値がありません(行の並びがずれています)",
                   "a typed layer's line of an older summary after one of a newer"},
        DamageCase{35,
                   "-22.000,35.000,0.000,0.000,0.000,0.000,10.000,35.000,-5.833,2",
                   "shgn.csv 35行目: 杭先端以深の指定 2 は不正です",
                   "a layer's place below the tip neither 0 nor 1"}));

INSTANTIATE_TEST_SUITE_P(Samples, SampleReportTest,
                         testing::Values(SampleCase{"sample_rc", &SampleRcProject},
                                         SampleCase{"sample_pc", &SamplePcProject}));

}  // namespace drosset_program_test
}  // namespace drosset

// The labels of the report's computed figures as the viewer draws them,
// measured by the page font's own glyph outlines: no two labels overprint or
// touch, no line runs through a label, and labels keep clear of the sheet's
// frame. Over both samples' reports, a pier whose deck is divided finely and
// the densest piers the screens accept (pile rows 2.2 m apart, 17 loads on a
// short deck, twenty thin soil layers, ten PC girder spans).
//
// With QSB_SCREENSHOT_DIR set, every page of the reports is saved there
// as PNG for a person to look at.
#include "engine/tests/sample_folder.h"
#include "main/model/exampositions.h"
#include "main/model/tests/sample_projects.h"
#include "report/frame_figure.h"
#include "report/knt_figures.h"
#include "report/read_datalist.h"
#include "report/read_job.h"
#include "report/read_shgn.h"
#include "report/report_data.h"
#include "report/tests/sample_results.h"
#include "viewer/layout.h"
#include "viewer/render.h"
#include "viewer/tests/page_geometry.h"
#include "viewer/tests/page_rules.h"

#include "platform/process.h"
#include "platform/ui/tests/gui_test_support.h"
#include "screenshots.h"
#include "testsupport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace palinor {
namespace figure_labels_test {

using namespace page_rules;

namespace fs = std::filesystem;

/// The sample RC pier with its deck divided finely, as an engineer may type
/// it from a new project: a rigid end of 0.3 m and a zone of 0.6 m at every
/// pile head, and loads between.
Project FinelyDividedPier()
{
    Project p = SampleRcProject();
    p.JobName = "細分割桟橋";
    BlockModelRecord& b = p.Jobuko.BlockModel;
    for (int k = 1; k <= b.Count[0]; ++k) {
        b.RigidLen[0][k] = {0.30, 0.30};
        b.MemberLen[0][k] = {0.60, 0.60, 0.0};
    }
    ConcLoad& loads = p.Gaibu.Loads[1];
    const double at[] = {0.5, 3.6, 4.5, 5.6, 9.5, 10.5, 11.3, 14.8, 15.9, 16.8, 19.8};
    p.Gaibu.LoadCount[1] = 0;
    for (double x : at) {
        const int k = ++p.Gaibu.LoadCount[1];
        loads.X[static_cast<std::size_t>(k)] = x;
        loads.V[static_cast<std::size_t>(k)] = 60.0;
    }
    return p;
}

/// `columns` pile columns of the RC sample's pile `spacing` m apart across
/// a deck `width` m wide from `first` m, the sample's three rows along; each
/// column over the sample's soil with its seabed at `seabed`(x).
template <class Seabed>
void SetPileColumns(Project& p, int columns, double first, double spacing, double width, Seabed seabed)
{
    constexpr int kRows = 3;
    p.KuiCountPerp() = static_cast<int16_t>(columns);
    p.KuiSpanPerp.assign(1, 0.0);
    for (int j = 0; j < columns; ++j) p.KuiSpanPerp.push_back(first + j * spacing);
    p.KuiSpanPerp.push_back(width);
    p.DeckWidth = p.KuiSpanPerp.back();
    const KuiRecord pile = p.KuiTable[1][1];
    const KuiFskRecord corrosion = p.KuiTable[0][1].KuiFsk;
    Resize_KuiTable(p.KuiTable, kRows, columns);
    p.ExamPosPara.assign(1, {});
    for (int j = 1; j <= columns; ++j) p.ExamPosPara.push_back({static_cast<int16_t>(j), 0});
    p.ExamPosCount = {static_cast<int16_t>(kRows), static_cast<int16_t>(columns)};
    for (int j = 1; j <= columns; ++j) {
        p.KuiTable[0][j].KuiFsk = corrosion;
        const double x = p.KuiSpanPerp[static_cast<std::size_t>(j)];
        for (int i = 1; i <= kRows; ++i) {
            KuiRecord& k = p.KuiTable[i][j];
            k = pile;
            k.KuiDim.CatalogFlag = 0;
            const double shift = std::round(seabed(x) * 10) / 10 - k.KuiDoso.DosoTop[1];
            k.KuiDoso.DosoTop[1] += shift;
            k.KuiDoso.CohesionBase[1] += shift;
        }
    }
}

/// The deck spans of an RC pier between its pile columns: rigid ends of
/// `rigid` m and members of `member` m at both ends of each span.
void SetDeckSpans(Project& p, double rigid, double member)
{
    BlockModelRecord& b = p.Jobuko.BlockModel;
    b.Count[0] = static_cast<int16_t>(std::min(p.KuiCountPerp() - 1, kMaxBlockRows));
    for (std::size_t k = 1; k <= static_cast<std::size_t>(b.Count[0]); ++k) {
        b.RigidLen[0][k] = {rigid, rigid};
        b.MemberLen[0][k] = {member, member, 0.0};
        b.MemberAttr[0][k] = {1, 0, 1};
    }
}

/// An RC pier unlike the sample: six pile columns 3.4 m apart across the
/// deck under a steep seabed of thin layers, so that the joint labels of the
/// study-condition figure stand close together among the soil boundaries;
/// the sample's deck load at x = 4.5 m now meets the end of pile 2's rigid
/// zone (pile at 4.9 m, zone 0.4 m).
Project ClosePilesPier()
{
    Project p = SampleRcProject();
    p.JobName = "杭間隔の狭い桟橋";
    constexpr int kColumns = 6;
    // Seabed -14 m in front rising to -5 m over 9 m.
    p.DesignDepth = {-14.0, -5.0};
    p.SlopePos = {3.0, 12.0};
    const auto seabedAt = [&p](double x) {
        const double t = std::clamp((x - p.SlopePos[0]) / (p.SlopePos[1] - p.SlopePos[0]), 0.0, 1.0);
        return p.DesignDepth[0] + t * (p.DesignDepth[1] - p.DesignDepth[0]);
    };
    SetPileColumns(p, kColumns, 1.5, 3.4, 20.0, seabedAt);
    for (std::size_t j = 1; j <= kColumns; ++j) {
        const double seabed = std::round(seabedAt(p.KuiSpanPerp[j]) * 10) / 10;
        for (std::size_t i = 1; i < p.KuiTable.size(); ++i) {
            // Clay layers a metre or two thick over the bearing sand, with a
            // boundary near the joints (12 m below the heads).
            KuiDosoRecord& s = p.KuiTable[i][j].KuiDoso;
            const double tops[] = {seabed, seabed - 1.2, -9.3, -10.1, -11.0, -22.0};
            s.DosoCount = 6;
            for (int q = 1; q <= 6; ++q) {
                const auto u = static_cast<std::size_t>(q);
                s.DosoTop[u] = std::min(tops[q - 1], q == 1 ? seabed : s.DosoTop[u - 1] - 0.5);
                s.UnitWeight[u] = q == 6 ? 10.0 : 6.0 + 0.5 * q;
                s.BearingLayer[u] = q == 6 ? 1 : 0;
                s.KhMethod[u] = q == 6 ? 2 : 4;
                s.NValue[u] = q == 6 ? 35.0 : 3.0 + q;
                s.Phi[u] = q == 6 ? 35.0 : 0.0;
                s.Cohesion[u] = q == 6 ? 0.0 : 25.0 + 5.0 * q;
                s.CohesionGrad[u] = q == 6 ? 0.0 : 1.0;
                s.CohesionBase[u] = q == 6 ? 0.0 : s.DosoTop[u];
            }
        }
    }
    SetDeckSpans(p, 0.40, 1.00);
    return p;
}

/// Twenty pile columns 2.2 m apart across a 44 m deck, each column's joint
/// at its own depth: the densest pile rows the screens accept.
Project CloseRowsPier()
{
    Project p = SampleRcProject();
    p.JobName = "杭列の密な桟橋";
    constexpr int kColumns = 20;
    SetPileColumns(p, kColumns, 1.1, 2.2, 44.0, [](double x) { return std::max(-12.0, -6.0 - 0.25 * (44.0 - x)); });
    for (int j = 1; j <= kColumns; ++j)
        for (int i = 1; i <= 3; ++i) p.KuiTable[i][j].KuiDim.SectChangePos = 10.0 + 0.3 * j;
    SetDeckSpans(p, 0.3, 0.5);
    return p;
}

/// Eight pile columns 3.0 m apart under a 24 m deck carrying 17 loads: at
/// the deck's ends, pile heads, rigid-zone faces, inside rigid zones and at
/// members' ends.
Project ManyLoadsPier()
{
    Project p = SampleRcProject();
    p.JobName = "荷重の多い桟橋";
    SetPileColumns(p, 8, 1.5, 3.0, 24.0, [](double x) { return std::max(-12.0, -6.0 - 0.5 * (24.0 - x)); });
    SetDeckSpans(p, 0.4, 1.0);
    const double at[] = {0.0, 1.5, 1.7, 1.9, 2.9, 4.1, 4.3, 4.5, 4.7, 4.9, 5.9, 7.1, 7.5, 7.9, 8.9, 12.0, 24.0};
    p.Gaibu.LoadCount[1] = 0;
    for (const double x : at) {
        const auto k = static_cast<std::size_t>(++p.Gaibu.LoadCount[1]);
        p.Gaibu.Loads[1].X[k] = x;
        p.Gaibu.Loads[1].V[k] = 40.0;
    }
    return p;
}

/// The RC sample's piles 62 m long into a seabed down to -30 m, through 20
/// soil layers per pile, ten of them 0.5 m thick.
Project ThinLayersPier()
{
    Project p = SampleRcProject();
    p.JobName = "薄い土層の桟橋";
    p.DesignDepth = {-30.0, -20.0};
    const double seabed[] = {0.0, -30.0, -27.0, -23.5, -20.0};
    constexpr int kLayers = 20, kThin = 10;
    for (std::size_t i = 1; i < p.KuiTable.size(); ++i)
        for (std::size_t j = 1; j < p.KuiTable[i].size(); ++j) {
            KuiRecord& k = p.KuiTable[i][j];
            k.KuiDim.Length = 62.0;
            KuiDosoRecord& s = k.KuiDoso;
            s = {};
            s.DosoCount = kLayers;
            s.SkinFriction = 1;
            for (std::size_t q = 1; q <= kLayers; ++q) {
                const bool thin = q <= kThin, sand = q % 2 == 0 || q == kLayers;
                s.DosoTop[q] = thin ? seabed[j] - 0.5 * double(q - 1) : seabed[j] - 5.0 - 2.0 * double(q - kThin - 1);
                s.UnitWeight[q] = sand ? 10.0 : 6.5;
                s.BearingLayer[q] = q == kLayers ? 1 : 0;
                s.KhMethod[q] = sand ? 2 : 4;
                s.NValue[q] = sand ? 20.0 + double(q) : 4.0 + 0.2 * double(q);
                s.Phi[q] = sand ? 33.0 : 0.0;
                s.Cohesion[q] = sand ? 0.0 : 30.0 + 2.0 * double(q);
                s.CohesionBase[q] = sand ? 0.0 : s.DosoTop[q];
            }
        }
    return p;
}

/// The PC sample with eleven cap-beam rows 8 m apart carrying ten girder
/// spans, and a load at every pile head of the frame examined.
Project TenSpanPcPier()
{
    Project p = SamplePcProject();
    p.JobName = "ＰＣ桟橋　１０径間";
    constexpr int kBeams = 11;
    constexpr double kSpan = 8.0;
    std::vector<double> rows{0.0};
    for (int i = 0; i < kBeams; ++i) rows.push_back(kSpan * i);
    rows.push_back(rows.back());
    std::vector<KuiRecord> columns;
    for (int j = 1; j <= 3; ++j) columns.push_back(p.KuiTable[1][static_cast<std::size_t>(j)]);
    p.KuiCountPara() = kBeams;
    p.KuiSpanPara = rows;
    p.DeckLength = rows.back();
    Resize_KuiTable(p.KuiTable, kBeams, 3);
    p.ExamPosPerp.assign(1, {});
    for (int i = 1; i <= kBeams; ++i) p.ExamPosPerp.push_back({static_cast<int16_t>(i), 0});
    p.ExamPosCount = {static_cast<int16_t>(kBeams), 3};
    for (std::size_t i = 1; i <= kBeams; ++i)
        for (std::size_t j = 1; j <= 3; ++j) p.KuiTable[i][j] = columns[j - 1];
    JobukoBlock& J = p.Jobuko;
    J.BeamCount = kBeams;
    J.BeamRows.assign(kBeams + 1, {0.30, 1.00});
    p.HoroSpanCount = kBeams - 1;
    p.HoroLen.assign(kBeams, {kSpan, kSpan - 1.0, kSpan - 1.3, 0.50, 0.50, 0.30, 0.20, 0.00});
    BlockModelRecord& B = J.BlockModel;
    B.Count[2] = kBeams - 1;
    for (std::size_t k = 1; k < kBeams; ++k) {
        B.RigidLen[2][k] = {0.50, 0.50};
        B.MemberLen[2][k] = {2.00, 2.00, 0.0};
        B.MemberAttr[2][k] = {1, 0, 1};
    }
    // The sample's crane load of the case examined stays first.
    GaibuBlock& G = p.Gaibu;
    G.LoadCount[9] = 1;
    for (int i = 0; i < kBeams; ++i) {
        const auto k = static_cast<std::size_t>(++G.LoadCount[9]);
        G.Loads[9].X[k] = kSpan * i;
        G.Loads[9].V[k] = 50.0;
        G.Loads[9].H[k] = G.Loads[9].M[k] = 0.0;
        G.Loads[9].CraneFlag[k] = G.Loads[9].CraneState[k] = 0;
    }
    return p;
}

struct PierCase {
    const char* name;
    Project (*build)();
    bool pc = false;
};
void PrintTo(const PierCase& c, std::ostream* os) { *os << c.name; }

/// The report of a pier in a copied program folder, made once per test
/// program: its frame model, the engine's run and the results window's close,
/// then Drosset and Wessary. The job files are sample_report_test's, so the
/// samples' program runs are shared with it.
fs::path ReportFolder(const PierCase& pier)
{
    static std::map<std::string, std::pair<std::unique_ptr<testsupport::TempDir>, fs::path>> made;
    auto& [dir, folder] = made[pier.name];
    if (dir) return folder;
    dir = std::make_unique<testsupport::TempDir>();
    Project prj = pier.build();
    folder = sample_folder::WriteSampleFrame(dir->path(), prj);
    drosset::sample_results::RunAnalysisAndCloseResults(folder);
    testsupport::WriteBytes(folder / "CAL_DATA", std::string(pier.name) + "\r\n");
    testsupport::WriteBytes(folder / "TIMEDATE", "26/12/13\r\n20:15:07\r\n");
    for (const char* program : {"Drosset.exe", "Wessary.exe"}) {
        const ProcessResult r = sample_folder::RunOnce(folder, program);
        EXPECT_EQ(r.exitCode, 0) << program << ": " << r.stderrText;
    }
    return folder;
}

/// The figure files of the report whose names start with one of `prefixes`.
std::vector<fs::path> Figures(const fs::path& folder, std::initializer_list<const char*> prefixes)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        for (const char* prefix : prefixes)
            if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".PZK") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

class FigureLabelsTest : public testing::TestWithParam<PierCase> {
protected:
    void ExpectApart(std::initializer_list<const char*> prefixes)
    {
        GuiApp();
        const fs::path folder = ReportFolder(GetParam());
        ASSERT_FALSE(HasFailure());
        const std::vector<fs::path> figures = Figures(folder, prefixes);
        EXPECT_FALSE(figures.empty());
        for (const fs::path& figure : figures)
            for (const std::string& fault : LabelFaults(figure)) ADD_FAILURE() << fault;
    }
};

// Node and member numbers: apart from one another, off the members and the supports.
TEST_P(FigureLabelsTest, FrameModel) { ExpectApart({"ZM_FRM"}); }

// Every node and member is named on some sheet of the figure, and each
// number stands nearer its own node or member (or its leader) than any other
// the sheet names: it reads as its own.
TEST_P(FigureLabelsTest, FrameModelNumbersAreTheirMarks)
{
    const fs::path folder = ReportFolder(GetParam());
    ASSERT_FALSE(HasFailure());
    drosset::CReportData job(folder);
    ReadShgn(job);
    ReadDataList(job);
    std::set<std::string> unnamed;
    for (std::size_t k = 0; k < job.Frame.Members.size(); ++k) {
        const drosset::CReportMember& m = job.Frame.Members[k];
        unnamed.insert("(" + std::to_string(k + 1) + ")");
        unnamed.insert(std::to_string(m.NodeI + 1));
        unnamed.insert(std::to_string(m.NodeJ + 1));
    }
    const auto sheets = drosset::LayFrameFigure(job.Frame, job.Basic);
    const auto Rect = [](const drosset::PageBox& b) {
        return QRectF(QPointF(b.left, b.top), QPointF(b.right, b.bottom));
    };
    const auto Line = [](const drosset::PageSegment& l) { return QLineF(l.x1, l.y1, l.x2, l.y2); };
    for (std::size_t s = 0; s < sheets.size(); ++s)
        for (const drosset::FrameNumberPlace& own : sheets[s]) {
            unnamed.erase(own.text);
            // A member's number clear of the others by a gap; a node's strictly nearer.
            const QRectF box = Rect(own.box);
            const double mine = page_geometry::Distance(box, Line(own.leader ? *own.leader : own.mark));
            const double gap = own.member ? kTextGap : 0;
            for (const drosset::FrameNumberPlace& other : sheets[s])
                if (other.member == own.member && other.text != own.text) {
                    EXPECT_LT(mine + gap, page_geometry::Distance(box, Line(other.mark)) + (own.member ? 1e-9 : 0))
                        << "sheet " << s + 1 << ": \"" << own.text << "\" reads as \"" << other.text << "\"'s";
                }
        }
    for (const std::string& text : unnamed) ADD_FAILURE() << "\"" << text << "\" on no sheet";
}

// A crowded deck's numbers in two sizes at most: the full size and one
// smaller size for the places and leaders where the full size has no room.
TEST_P(FigureLabelsTest, FrameModelInTwoSizesAtMost)
{
    GuiApp();
    const fs::path folder = ReportFolder(GetParam());
    ASSERT_FALSE(HasFailure());
    std::set<double> sizes;
    for (const fs::path& file : Figures(folder, {"ZM_FRM"})) {
        Warnings warnings;
        const auto figure = ReadFigure(file, warnings);
        ASSERT_TRUE(figure);
        for (const Shape& shape : FigureShapes(*figure))
            if (const auto* run = std::get_if<TextRun>(&shape); run != nullptr && Text(*run).front() != '\xe3')
                sizes.insert(run->height);  // not the title: it opens with a full-width bracket
    }
    EXPECT_LE(sizes.size(), 2u);
}

// Scale and length labels of every step's pile and deck diagrams: off the
// curves, the frame and one another; the legends inside their boxes.
TEST_P(FigureLabelsTest, PileAndDeckDiagrams) { ExpectApart({"ZM_P1", "ZM_P2", "ZM_JB"}); }

// Level labels, joint and tip labels of the study-condition figure, each
// its own mark's.
TEST_P(FigureLabelsTest, StudyConditions)
{
    ExpectApart({"ZM_KNT"});
    for (const fs::path& figure : Figures(ReportFolder(GetParam()), {"ZM_KNT"}))
        for (const std::string& fault : ForeignLabels(figure)) ADD_FAILURE() << fault;
}

// Dimension texts of a PC deck's cap-beam, infill and girder figures: off
// their dimension lines and one another.
TEST_P(FigureLabelsTest, PcDeckFigures)
{
    if (!GetParam().pc) GTEST_SKIP() << "an RC deck has no such figures";
    ExpectApart({"ZM_PC"});
}

// Tick labels, axis titles and the marks of chapter 4's load-displacement graphs.
TEST_P(FigureLabelsTest, LoadDisplacementGraphs) { ExpectApart({"ZM_HSG"}); }

// Every figure of the report, fixed drawings included, draws inside its own
// frame: the sheet's frame where it draws one, else the box it declares.
TEST_P(FigureLabelsTest, FiguresInsideTheirFrames)
{
    GuiApp();
    const fs::path folder = ReportFolder(GetParam());
    ASSERT_FALSE(HasFailure());
    const std::vector<fs::path> figures = Figures(folder, {"ZM_", "QSB_"});
    EXPECT_GE(figures.size(), 5u);
    for (const fs::path& file : figures)
        for (const std::string& fault : FrameFaults(file)) ADD_FAILURE() << fault;
}

/// Under QSB_SCREENSHOT_DIR: every page of the report, and each labelled
/// figure by itself.
TEST_P(FigureLabelsTest, Screenshots)
{
    const char* shots = testsupport::ScreenshotDir();
    if (shots == nullptr) GTEST_SKIP() << "QSB_SCREENSHOT_DIR not set";
    GuiApp();
    const fs::path folder = ReportFolder(GetParam());
    const QString prefix = QString::fromLocal8Bit(shots) + "/" + GetParam().name + "_";
    for (const fs::path& file : Figures(folder, {"ZM_"})) {
        Warnings warnings;
        if (const auto figure = ReadFigure(file, warnings)) {
            Page page;
            page.shapes = FigureShapes(*figure);
            EXPECT_TRUE(PageImage(page, 1640).save(prefix + QString::fromStdString(file.stem().string()) + ".png"));
        }
    }
    Warnings warnings;
    const auto pages = LoadReport(folder, warnings);
    for (std::size_t p = 0; p < pages.size(); ++p)
        EXPECT_TRUE(
            PageImage(pages[p], 1230).save(prefix + "page" + QString::number(p + 1).rightJustified(2, '0') + ".png"));
}
INSTANTIATE_TEST_SUITE_P(
    Piers, FigureLabelsTest,
    testing::Values(PierCase{"sample_rc", &SampleRcProject}, PierCase{"sample_pc", &SamplePcProject, true},
                    PierCase{"fine_deck", &FinelyDividedPier}, PierCase{"close_piles", &ClosePilesPier},
                    PierCase{"close_rows", &CloseRowsPier, false}, PierCase{"many_loads", &ManyLoadsPier, false},
                    PierCase{"thin_layers", &ThinLayersPier, false}, PierCase{"ten_span_pc", &TenSpanPcPier, true}),
    [](const testing::TestParamInfo<PierCase>& row) { return std::string(row.param.name); });

// ---- the study-condition figure over piers of its class ----------------------

/// An RC pier from the sample: `columns` piles `spacing` m apart across the
/// deck (`rows` rows of them), a seabed from `seabed` rising 6 m over the
/// slope, piles of `length` m with the joint a little deeper in every
/// column, and `layers` soil layers per pile under the seabed, the first
/// `thin` of them 0.5 m thick, the rest sharing the depth down to 8 m above
/// the tip. With `pc`, the PC sample's piles and deck (studied along the
/// face line) with that seabed, those piles and those layers.
struct StudyPier {
    const char* name;
    double spacing;  // m
    int columns, rows, layers, thin;
    double seabed, length;  // m
    bool pc = false;
};
void PrintTo(const StudyPier& c, std::ostream* os) { *os << c.name; }

/// The seabed, pile lengths, joints and soil layers of a study pier on
/// every pile of `p`.
void LayPiles(Project& p, const StudyPier& c)
{
    p.DesignDepth = {c.seabed, c.seabed + 6.0};
    p.SlopePos = {3.0, 12.0};
    const auto seabedAt = [&p](double x) {
        const double t = std::clamp((x - p.SlopePos[0]) / (p.SlopePos[1] - p.SlopePos[0]), 0.0, 1.0);
        return std::round((p.DesignDepth[0] + t * (p.DesignDepth[1] - p.DesignDepth[0])) * 10) / 10;
    };
    for (std::size_t j = 1; j < p.KuiSpanPerp.size() - 1; ++j) {
        const double top = seabedAt(p.KuiSpanPerp[j]);
        const double tip = p.DeckBottomLevel - c.length;
        for (std::size_t i = 1; i < p.KuiTable.size(); ++i) {
            if (j >= p.KuiTable[i].size()) continue;
            KuiRecord& k = p.KuiTable[i][j];
            k.KuiDim.Length = c.length;
            k.KuiDim.SectChangePos =
                11.0 + 0.068 * static_cast<double>(j);  // a joint at a different depth in every column
            if (k.KuiDim.Thick[1] == 0) k.KuiDim.Thick[1] = k.KuiDim.Thick[0];
            KuiDosoRecord& s = k.KuiDoso;
            s.DosoCount = static_cast<int16_t>(c.layers);
            const double thick = c.layers > c.thin ? (top - 0.5 * c.thin - (tip + 8.0)) / (c.layers - c.thin) : 0.5;
            double level = top;
            for (int q = 1; q <= c.layers; ++q) {
                const auto u = static_cast<std::size_t>(q);
                const bool sand = q == c.layers;
                s.DosoTop[u] = std::round(level * 1000) / 1000;
                level -= q <= c.thin ? 0.5 : thick;
                s.UnitWeight[u] = sand ? 10.0 : 6.0 + 0.1 * q;
                s.BearingLayer[u] = sand ? 1 : 0;
                s.KhMethod[u] = sand ? 2 : 4;
                s.NValue[u] = sand ? 35.0 : 3.0 + 0.5 * q;
                s.Phi[u] = sand ? 35.0 : 0.0;
                s.Cohesion[u] = sand ? 0.0 : 25.0 + 2.0 * q;
                s.CohesionGrad[u] = sand ? 0.0 : 1.0;
                s.CohesionBase[u] = sand ? 0.0 : s.DosoTop[u];
            }
        }
    }
}

Project StudyFigurePier(const StudyPier& c)
{
    if (c.pc) {
        Project p = SamplePcProject();
        p.JobName = c.name;
        LayPiles(p, c);
        return p;
    }
    Project p = SampleRcProject();
    p.JobName = c.name;
    constexpr double kFirst = 1.5;  // m from the sea side
    p.KuiCountPerp() = static_cast<int16_t>(c.columns);
    p.KuiCountPara() = static_cast<int16_t>(c.rows);
    p.KuiSpanPerp.assign(1, 0.0);
    for (int j = 0; j < c.columns; ++j) p.KuiSpanPerp.push_back(kFirst + j * c.spacing);
    p.KuiSpanPerp.push_back(std::max(20.0, p.KuiSpanPerp.back() + kFirst));
    p.DeckWidth = p.KuiSpanPerp.back();
    p.KuiSpanPara.assign(1, 0.0);
    for (int i = 0; i < c.rows; ++i) p.KuiSpanPara.push_back(2.0 + 6.0 * i);
    p.KuiSpanPara.push_back(p.KuiSpanPara.back() + 2.0);
    p.DeckLength = p.KuiSpanPara.back();
    const KuiRecord pile = p.KuiTable[1][1];
    const KuiFskRecord corrosion = p.KuiTable[0][1].KuiFsk;
    Resize_KuiTable(p.KuiTable, c.rows, c.columns);
    Build_ExamPositions(p, p.KuiCount);
    p.ExamPosPerpNo = 0;
    p.ExamPosParaNo = 0;
    const auto captions = ExamFrameItems(p, p.KuiCount);
    p.ExamPosParaRows = captions[0][0];
    p.ExamPosPerpRows = captions[1][0];

    for (int j = 1; j <= c.columns; ++j) {
        p.KuiTable[0][j].KuiFsk = corrosion;
        for (int i = 1; i <= c.rows; ++i) {
            p.KuiTable[i][j] = pile;
            p.KuiTable[i][j].KuiDim.CatalogFlag = 0;
        }
    }
    LayPiles(p, c);
    BlockModelRecord& b = p.Jobuko.BlockModel;
    b.Count[0] = static_cast<int16_t>(std::min(c.columns - 1, 10));  // the most spans the screen models
    for (int k = 1; k <= b.Count[0]; ++k) {
        const double half = c.spacing / 2;
        b.RigidLen[0][static_cast<std::size_t>(k)] = {0.40, 0.40};
        b.MemberLen[0][static_cast<std::size_t>(k)] = {std::min(1.0, half - 0.6), std::min(1.0, half - 0.6), 0.0};
        b.MemberAttr[0][static_cast<std::size_t>(k)] = {1, 0, 1};
    }
    return p;
}

/// The text sizes of a figure's labels (the title left out).
std::set<int> LabelSizes(const fs::path& file)
{
    std::set<int> sizes;
    std::istringstream in(testsupport::ReadBytes(file));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("K ", 0) != 0) continue;
        std::istringstream fields(line.substr(1));
        int x, y, w, h;
        fields >> x >> y >> w >> h;
        std::string text;
        std::getline(in, text);
        if (h != 120) sizes.insert(h);  // the title's size
    }
    return sizes;
}

/// The study-condition figures of a pier: its frame model made by the
/// writer and the generator, then the figures as the report writer makes
/// them from the report summary (no engine run: the figure needs none).
fs::path StudyFigureFolder(const testsupport::TempDir& dir, const StudyPier& pier)
{
    Project prj = StudyFigurePier(pier);
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    if (testing::Test::HasFailure()) return folder;
    drosset::CReportData job(folder);
    ReadPcHoro(job);
    ReadShgn(job);
    WriteKntFigures(job);
    return folder;
}

class StudyFigureTest : public testing::TestWithParam<StudyPier> {};

// Every label legible and its own, every record in the frame, the labels in
// the figure's size and one smaller size at most, on piers whose piles stand
// close, whose joints lie at a different depth in every column and whose
// soil lies in many thin layers down to a deep seabed.
TEST_P(StudyFigureTest, LabelsLegibleAndTheirOwn)
{
    GuiApp();
    testsupport::TempDir dir;
    const fs::path folder = StudyFigureFolder(dir, GetParam());
    ASSERT_FALSE(HasFailure());
    const std::vector<fs::path> figures = Figures(folder, {"ZM_KNT"});
    ASSERT_FALSE(figures.empty());
    for (const fs::path& figure : figures) {
        for (const std::string& fault : LabelFaults(figure)) ADD_FAILURE() << fault;
        for (const std::string& fault : FrameFaults(figure)) ADD_FAILURE() << fault;
        for (const std::string& fault : ForeignLabels(figure)) ADD_FAILURE() << fault;
        const std::set<int> sizes = LabelSizes(figure);
        EXPECT_LE(sizes.size(), 2u) << figure.filename() << ": labels in " << sizes.size() << " sizes";
    }
    if (const char* shots = testsupport::ScreenshotDir()) {
        Warnings warnings;
        for (const fs::path& file : figures)
            if (const auto figure = ReadFigure(file, warnings)) {
                Page page;
                page.shapes = FigureShapes(*figure);
                EXPECT_TRUE(PageImage(page, 1640)
                                .save(QString::fromLocal8Bit(shots) + "/study_" + GetParam().name + "_" +
                                      QString::fromStdString(file.stem().string()) + ".png"));
            }
    }
}
INSTANTIATE_TEST_SUITE_P(Piers, StudyFigureTest,
                         testing::Values(StudyPier{"s30_8rows", 3.0, 8, 3, 6, 2, -14.0, 33.0},
                                         StudyPier{"s22_20x11", 2.2, 20, 11, 4, 0, -14.0, 33.0},
                                         StudyPier{"s34_6rows", 3.4, 6, 3, 6, 3, -14.0, 33.0},
                                         StudyPier{"deep_20_layers", 3.0, 4, 2, 20, 10, -30.0, 62.0},
                                         StudyPier{"s20_20x20_layers", 2.0, 20, 2, 20, 10, -30.0, 62.0},
                                         StudyPier{"s20_one_pile", 2.0, 1, 1, 1, 0, -10.0, 25.0},
                                         StudyPier{"s25_12rows", 2.5, 12, 2, 10, 5, -20.0, 45.0},
                                         StudyPier{"s22_5rows_15_layers", 2.2, 5, 2, 15, 8, -25.0, 50.0},
                                         StudyPier{"s34_20rows", 3.4, 20, 2, 3, 0, -8.0, 30.0},
                                         StudyPier{"s25_2rows_20_layers", 2.5, 2, 2, 20, 10, -30.0, 62.0},
                                         StudyPier{"s20_8rows_deep", 2.0, 8, 2, 8, 4, -30.0, 62.0},
                                         StudyPier{"pc_deep_20_layers", 0, 0, 0, 20, 10, -30.0, 62.0, true},
                                         StudyPier{"pc_12_layers", 0, 0, 0, 12, 6, -18.0, 40.0, true}),
                         [](const testing::TestParamInfo<StudyPier>& row) { return std::string(row.param.name); });

}  // namespace figure_labels_test
}  // namespace palinor

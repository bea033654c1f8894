// The study-condition figure's labels on layouts of the kinds that once put
// a label under a line or over another, each drawn at many positions: the
// seabed's levels at the sheet's right edge beside the last pile, the left
// label between two seabed lines close together (or a line through the deck
// levels) across the face line, the piles numbered under their tips among
// soil boundaries carried below them, deep piers whose soil levels crowd
// the label column, and soil boundaries above the front depth. On every
// figure (and its table page) the viewer's ink keeps every label clear of
// the others, of every line and of the frame, each label tied to a pile
// reads as its own, the leaders of the label column stay apart, and every
// soil boundary drawn has its level in the label column or in a table.
#include "report/knt_figures.h"
#include "report/report_data.h"
#include "viewer/tests/page_geometry.h"
#include "viewer/tests/page_rules.h"

#include "platform/textfile.h"
#include "platform/ui/tests/gui_test_support.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace palinor {
namespace study_figure_test {

using namespace page_rules;
namespace fs = std::filesystem;

/// A layout of one studied row, and the one value its positions move.
struct Layout {
    const char* why;
    int direction = 0;  // 0 across the face line (piles along the deck's width), 1 along it
    int piles = 3;
    double spacing = 5;              // m between piles
    double front = -10, back = -10;  // design depths
    double slopeFromEnd = 4;         // m from the deck's right end to the slope's end
    double ground = -10;             // virtual ground surface across the face line
    bool logFromSeabed = false;      // each pile's log starts at its seabed (across: the ground), not the front depth
    int layers = 3;                  // soil layers per pile
    double layerStep = 2;            // m between layer tops
    bool ragged = false;             // layer tops and kinds differ from pile to pile
    double joint = 0;                // m below the head, 0 none
    double length = 30;              // pile length (m)
    int positions = 1;
    double step = 0;  // how far each position moves `moved`
    enum Moved { kBack, kGround, kSpacing, kLength } moved = kBack;
};

void PrintTo(const Layout& c, std::ostream* os) { *os << c.why; }

/// The report data of a layout at position k: an RC deck from +1.0 to +3.0
/// over the row's piles, the last at the deck's right end.
std::unique_ptr<drosset::CReportData> Job(const fs::path& folder, Layout c, int k)
{
    switch (c.moved) {
    case Layout::kBack: c.back += c.step * k; break;
    case Layout::kGround: c.ground += c.step * k; break;
    case Layout::kSpacing: c.spacing += c.step * k; break;
    case Layout::kLength: c.length += c.step * k; break;
    }
    auto job = std::make_unique<drosset::CReportData>(folder);
    job->Header = JobHeader{26, 12, 15, 9, 30, 0, "study figure"};
    drosset::CShgnBasic& b = job->Basic;
    const double width = 1.0 + c.spacing * (c.piles - 1) + 0.5;
    b.PierType = PierKind::Rc;
    b.CalDirection = ToStudyDirection(c.direction).value();
    b.DeckWidth = c.direction == 0 ? width : 20;
    b.DeckLength = c.direction == 0 ? 20 : width;
    b.DeckTopLevel = 3;
    b.DeckBottomLevel = 1;
    b.DesignDepthFront = c.front;
    b.DesignDepthBack = c.back;
    b.SlopeStart = 1.0;
    b.SlopeEnd = std::max(1.5, width - c.slopeFromEnd);
    b.KuiCountPerp = c.direction == 0 ? c.piles : 1;
    b.KuiCountPara = c.direction == 0 ? 1 : c.piles;
    job->RcDeck = std::make_unique<drosset::CRcDeckData>();
    for (int j = 0; j < c.piles; ++j) {
        drosset::CKuiData kui;
        kui.Section.PosX = 1.0 + c.spacing * j;
        kui.Section.Length = c.length + (c.ragged ? 3.0 * ((j * 7) % 5) : 0.0);
        kui.Section.Diameter = 800;
        kui.Section.JointPos = c.joint > 0 ? c.joint + 0.37 * (j % 4) : 0;
        kui.Section.VirtualGround = c.ground;
        kui.ElemTop = {2.0};
        double seabed = c.front;
        if (c.direction == 0 && c.back != c.front && kui.Section.PosX > b.SlopeStart)
            seabed = std::max(c.front, c.back) - 0.1;
        if (c.direction == 1 && c.logFromSeabed) seabed = c.ground;
        const double logTop = c.logFromSeabed ? seabed : c.front;
        kui.LayerCount = kui.RowCount2 = c.layers;
        for (int q = 0; q < c.layers; ++q) {
            const double shift = c.ragged && q > 0 ? 0.3 * ((j + q) % 4) - 0.1 * (j % 3) : 0.0;
            const double top = (q == 0 ? seabed : logTop - c.layerStep * q) + shift;
            kui.LayerTop.push_back(top);
            kui.Row2Top.push_back(top);
            kui.Row2Prop1.push_back(c.ragged ? (q + j) % 3 + 1 : q + 1);  // the kinds differ: boundaries cross
            kui.Row2Prop2.push_back(0);
            kui.Row2Prop3.push_back(0);
        }
        job->KuiList.push_back(kui);
    }
    return job;
}

// Fifteen piles 2.1 m apart (x = 1.0, 3.1, ... at position 0), their joints
// and twenty crossing layers: the levels go to the table.
const Layout kFifteenClose{.why = "fifteen piles 2.1 m apart, twenty crossing layers",
                           .piles = 15,
                           .spacing = 2.1,
                           .front = -6.0,
                           .back = -6.0,
                           .layers = 20,
                           .layerStep = 0.5,
                           .ragged = true,
                           .joint = 11,
                           .length = 24,
                           .positions = 6,
                           .step = 0.1,
                           .moved = Layout::kSpacing};

const Layout kLayouts[] = {
    // The back depth and the virtual ground surface behind the slope, at
    // the sheet's right edge beside the last pile.
    {.why = "two piles, back depth rising",
     .piles = 2,
     .spacing = 9,
     .front = -17.5,
     .back = -16.5,
     .slopeFromEnd = 1.5,
     .positions = 12,
     .step = 1.0},
    {.why = "thirteen piles, the last at the deck's end",
     .piles = 13,
     .spacing = 4.9,
     .front = -29.5,
     .back = -25.0,
     .slopeFromEnd = 3.0,
     .layers = 4,
     .positions = 10,
     .step = 1.5},
    {.why = "twenty piles, back and middle levels close",
     .piles = 20,
     .spacing = 4.6,
     .front = -17.5,
     .back = -17.0,
     .slopeFromEnd = 6.0,
     .layers = 6,
     .ragged = true,
     .positions = 10,
     .step = 0.5},
    {.why = "twenty piles 2.0 m apart, shallow slope",
     .piles = 20,
     .spacing = 2.0,
     .front = -5.5,
     .back = -5.25,
     .slopeFromEnd = 2.0,
     .layers = 12,
     .positions = 8,
     .step = 0.25},
    // Across the face line: the seabed line and the virtual ground surface
    // close together under the left label, or through the deck's levels.
    {.why = "virtual ground just under the seabed line",
     .direction = 1,
     .piles = 9,
     .spacing = 5.5,
     .front = -9.0,
     .back = -8.0,
     .ground = -9.02,
     .layers = 18,
     .layerStep = 0.5,
     .ragged = true,
     .positions = 12,
     .step = -0.04,
     .moved = Layout::kGround},
    {.why = "seabed line through the deck levels",
     .direction = 1,
     .piles = 4,
     .spacing = 2.0,
     .front = -20.5,
     .back = -19.0,
     .ground = -32.0,
     .layers = 13,
     .ragged = true,
     .positions = 8,
     .step = 0.05,
     .moved = Layout::kGround},
    // Table form: many close piles with joints, the tips among boundaries
    // carried below them.
    kFifteenClose,
    {.why = "twenty piles, tips at five depths",
     .piles = 20,
     .spacing = 2.1,
     .front = -15.0,
     .back = -14.0,
     .layers = 20,
     .layerStep = 0.5,
     .ragged = true,
     .joint = 9,
     .length = 28,
     .positions = 6,
     .step = 2.0,
     .moved = Layout::kLength},
    // Soil boundaries above the front depth: a row along the face line
    // behind the slope, and piles behind the slope across it.
    {.why = "along the face line behind the slope, layers from the ground",
     .direction = 1,
     .piles = 3,
     .spacing = 6.0,
     .front = -26.0,
     .back = -23.5,
     .ground = -23.5,
     .logFromSeabed = true,
     .layers = 6,
     .layerStep = 1.7,
     .length = 40,
     .positions = 4,
     .step = -0.3,
     .moved = Layout::kGround},
    {.why = "across the face line, piles behind the slope with layers over the front depth",
     .piles = 5,
     .spacing = 5.0,
     .front = -12.0,
     .back = -5.0,
     .slopeFromEnd = 14.0,
     .logFromSeabed = true,
     .layers = 5,
     .layerStep = 1.5,
     .positions = 4,
     .step = 0.5},
    // A row long against its depth, drawn taller than wide: its piles
    // thin, its layers half a metre apart, its labels among them.
    {.why = "a 126 m row of twenty piles along the face line",
     .direction = 1,
     .piles = 20,
     .spacing = 6.3,
     .front = -14.8,
     .back = -14.8,
     .ground = -14.8,
     .layers = 13,
     .layerStep = 0.5,
     .ragged = true,
     .joint = 10,
     .length = 33,
     .positions = 3,
     .step = 0.4,
     .moved = Layout::kSpacing},
    // Deep piers: the soil levels of three piles crowd the label column.
    {.why = "three deep piles of sixty levels",
     .piles = 3,
     .spacing = 6.0,
     .front = -6.0,
     .back = -3.5,
     .layers = 20,
     .layerStep = 2.2,
     .ragged = true,
     .length = 62,
     .positions = 4,
     .step = 0.3,
     .moved = Layout::kSpacing},
};

/// "(x1, y1)-(x2, y2)" of a line of a figure.
std::string Ends(const QLineF& l)
{
    const auto at = [](QPointF p) {
        return "(" + std::to_string(static_cast<int>(p.x())) + ", " + std::to_string(static_cast<int>(p.y())) + ")";
    };
    return at(l.p1()) + "-" + at(l.p2());
}

/// Lines of the label column (left of every pile) that run closer than a
/// reader sees apart without meeting: leaders merged into a bar.
std::vector<std::string> MergedLeaders(const fs::path& file)
{
    constexpr int kPile = 1000;   // page units: a pile's wall is longer than this
    constexpr double kApart = 6;  // page units between two leaders
    std::vector<QLineF> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        int x1, y1, x2, y2;
        if (std::sscanf(line.c_str(), "L %d %d %d %d", &x1, &y1, &x2, &y2) == 4) lines.emplace_back(x1, y1, x2, y2);
    }
    double column = 4000;
    for (const QLineF& l : lines)
        if (l.x1() == l.x2() && std::abs(l.dy()) > kPile && l.x1() > 300) column = std::min(column, l.x1());
    std::vector<QLineF> leaders;
    for (const QLineF& l : lines)
        if (std::max(l.x1(), l.x2()) < column && std::abs(l.dx()) < kPile) leaders.push_back(l);
    std::vector<std::string> faults;
    for (std::size_t a = 0; a < leaders.size(); ++a)
        for (std::size_t b = a + 1; b < leaders.size(); ++b) {
            const QLineF &p = leaders[a], &q = leaders[b];
            const double gap = std::min({page_geometry::Distance(q, p.p1()),
                                         page_geometry::Distance(q, p.p2()),
                                         page_geometry::Distance(p, q.p1()),
                                         page_geometry::Distance(p, q.p2())});
            if (gap > 0.5 && gap < kApart)
                faults.push_back(file.filename().string() + ": leaders " + Ends(p) + " and " + Ends(q) +
                                 " run together");
        }
    return faults;
}

/// The texts of a figure's records in UTF-8, without their blanks.
std::set<std::string> Texts(const fs::path& file)
{
    std::set<std::string> texts;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("K ", 0) != 0 || !std::getline(in, line)) continue;
        std::erase_if(line, [](char ch) { return ch == ' ' || ch == '\r'; });
        texts.insert(Cp932ToUtf8(line));
    }
    return texts;
}

/// The named levels a figure must show, beside their lines or in a table
/// ("%+.3f").
std::vector<std::string> NamedLevels(const drosset::CReportData& job)
{
    const drosset::CShgnBasic& b = job.Basic;
    std::vector<double> levels = {b.DeckTopLevel, b.DeckBottomLevel};
    if (b.CalDirection == StudyDirection::Perp) {
        levels.push_back(b.DesignDepthFront);
        if (b.DesignDepthBack != b.DesignDepthFront) {
            levels.push_back(b.DesignDepthBack);
            levels.push_back((b.DesignDepthFront + b.DesignDepthBack) / 2);
        }
    } else {
        levels.push_back(job.KuiList[0].Section.VirtualGround);
    }
    std::vector<std::string> texts;
    for (const double v : levels) {
        char text[32];
        std::snprintf(text, sizeof text, "%+.3f", v);
        texts.push_back(text);
    }
    return texts;
}

/// The virtual ground surface at the slope's end (the mean of the design
/// depths), where the figure labels it: at the size of the figure's other
/// levels and named, not shrunk between the seabed's lines; its value alone
/// where the figure names the line on the left; or in the level table. One
/// message per fault.
std::vector<std::string> ShrunkSlopeEndGround(const fs::path& figure, const drosset::CReportData& job)
{
    const drosset::CShgnBasic& b = job.Basic;
    if (b.CalDirection != StudyDirection::Perp || b.DesignDepthFront == b.DesignDepthBack) return {};
    char ground[32];
    std::snprintf(ground, sizeof ground, "%+.3f", (b.DesignDepthFront + b.DesignDepthBack) / 2);
    const std::vector<StudyRecord> records = StudyRecords(figure);
    double levelSize = 0;
    for (const StudyRecord& r : records)
        if (r.kind == StudyRecord::kText && PrintedLevel(r.text)) levelSize = std::max(levelSize, r.size);
    std::vector<std::string> faults;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const StudyRecord& r = records[k];
        if (r.kind != StudyRecord::kText || r.text != ground) continue;
        if (k > 0 && records[k - 1].text == "仮想地表面(背面)" && records[k - 1].y == r.y)
            continue;  // the level table's
        if (r.size < levelSize)
            faults.push_back(std::string(ground) + " at size " + std::to_string(static_cast<int>(r.size)) +
                             " beside levels at " + std::to_string(static_cast<int>(levelSize)));
        const bool named = std::any_of(records.begin(), records.end(), [&r](const StudyRecord& c) {
            return c.kind == StudyRecord::kText && c.text == "仮想地表面" && c.y < r.y && c.y > r.y - 2.5 * r.size &&
                   std::fabs(c.x - r.x) < 6 * r.size;
        });
        constexpr double kLeftLabel = 1000;  // page x: the seabed's label on the left stands left of this
        const bool namedLeft = std::any_of(records.begin(), records.end(), [](const StudyRecord& c) {
            return c.kind == StudyRecord::kText && c.text == "仮想地表面" && c.x < kLeftLabel;
        });
        if (!named && !namedLeft) faults.push_back(std::string(ground) + " without 仮想地表面 over it or on the left");
    }
    return faults;
}

class StudyLabelClassTest : public testing::TestWithParam<Layout> {
protected:
    testsupport::TempDir dir_;
};

TEST_P(StudyLabelClassTest, LabelsApartAndTheirOwn)
{
    GuiApp();
    const Layout& c = GetParam();
    for (int k = 0; k < c.positions; ++k) {
        const auto job = Job(dir_.path(), c, k);
        const fs::path figure = dir_.path() / "ZM_KNT0.PZK";
        drosset::WriteKntFigure(figure, *job, 0);
        std::vector<fs::path> pages = {figure};
        if (fs::exists(drosset::KntTablePage(figure))) pages.push_back(drosset::KntTablePage(figure));
        // Every named level shown once at least, and with a pile table the
        // number of each pile in the drawing.
        std::set<std::string> shown = Texts(figure);
        if (pages.size() > 1) shown.merge(Texts(pages[1]));
        for (const std::string& level : NamedLevels(*job))
            EXPECT_TRUE(shown.contains(level) || shown.contains(level.substr(level[0] == '+' ? 1 : 0)))
                << "position " << k << ": " << level << " not shown";
        const std::set<std::string> drawn = Texts(figure);
        if (shown.contains("杭先端")) {
            for (int j = 1; j <= c.piles; ++j)
                EXPECT_TRUE(drawn.contains(std::to_string(j))) << "position " << k << ": pile " << j << " not numbered";
        }
        for (const fs::path& page : pages) {
            for (const std::string& fault : LabelFaults(page)) ADD_FAILURE() << "position " << k << ": " << fault;
            for (const std::string& fault : FrameFaults(page)) ADD_FAILURE() << "position " << k << ": " << fault;
            for (const std::string& fault : ForeignLabels(page)) ADD_FAILURE() << "position " << k << ": " << fault;
            for (const std::string& fault : MergedLeaders(page)) ADD_FAILURE() << "position " << k << ": " << fault;
        }
        for (const std::string& fault : BoundariesWithoutLevels(figure))
            ADD_FAILURE() << "position " << k << ": " << fault;
        for (const std::string& fault : UnsignedSoilJoins(figure)) ADD_FAILURE() << "position " << k << ": " << fault;
        for (const std::string& fault : BoundariesOverTheSeabed(figure))
            ADD_FAILURE() << "position " << k << ": " << fault;
        for (const std::string& fault : ShrunkSlopeEndGround(figure, *job))
            ADD_FAILURE() << "position " << k << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, StudyLabelClassTest, testing::ValuesIn(kLayouts));

/// Battered piles whose tips stand inside another pile's walls, among the
/// fifteen close piles (position 0) whose levels go to the table, so that the
/// piles are numbered: the piles set apart from that layout (their index,
/// place in m, batter in degrees, + to the right, and length in m).
struct CrossingRow {
    const char* why;
    struct Pile {
        std::size_t index;
        double x, tilt, length;
    };
    std::vector<Pile> piles;
    bool leaders = true;  // a tip inside another pile's walls: its number on a leader
};

void PrintTo(const CrossingRow& c, std::ostream* os) { *os << c.why; }

/// The batter (degrees) at which a pile reaches `across` m over `length` m.
double Reaching(double across, double length) { return std::asin(across / length) * 180 / std::numbers::pi; }

const CrossingRow kCrossingRows[] = {
    {"a pair sharing a head, each tip inside a longer plumb pile beside it",
     {{5, 11.5, -Reaching(2.1, 20), 20}, {6, 11.5, Reaching(4.2, 20), 20}}},
    {"a pair sharing a head, one tip inside the walls of a longer battered pile crossing it",
     {{3, 7.3, Reaching(2.1, 20), 30}, {5, 11.5, -Reaching(2.1, 20), 20}, {6, 11.5, Reaching(2.1, 20), 20}}},
    {"pairs sharing a head battered 1 and 2 degrees, 2.1 m and 4.2 m apart: the row drawn as the piles' axes",
     {{3, 7.3, -1, 24}, {4, 7.3, 1, 24}, {6, 11.5, -2, 24}, {7, 11.5, 2, 24}, {8, 15.7, -1, 24}, {9, 15.7, 1, 24}},
     false},
};

class CrossingPilesTest : public testing::TestWithParam<CrossingRow> {
protected:
    testsupport::TempDir dir_;
};

// With no room under a tip, over a head shared with another pile or on a
// leader from the tip, a pile's number hangs on a leader from its own axis:
// no number is struck by the other pile, every one reads as its own.
TEST_P(CrossingPilesTest, PileNumbersClearAndTheirOwn)
{
    GuiApp();
    const CrossingRow& c = GetParam();
    const auto job = Job(dir_.path(), kFifteenClose, 0);
    for (const CrossingRow::Pile& pile : c.piles) {
        drosset::CKuiSection& s = job->KuiList[pile.index].Section;
        s.PosX = pile.x;
        s.TiltAngle = pile.tilt;
        s.Length = pile.length;
    }
    const fs::path figure = dir_.path() / "ZM_KNT0.PZK";
    const std::vector<drosset::LabelWithoutPlace> left = drosset::WriteKntFigure(figure, *job, 0);
    for (const drosset::LabelWithoutPlace& label : left)
        EXPECT_EQ(label.fate, drosset::LabelFate::Listed) << label.text << " neither placed nor listed";
    std::set<std::string> shown = Texts(figure);
    if (fs::exists(drosset::KntTablePage(figure))) shown.merge(Texts(drosset::KntTablePage(figure)));
    ASSERT_TRUE(shown.contains("杭先端")) << "the levels beside their marks: no pile numbered";
    const std::set<std::string> drawn = Texts(figure);
    for (int j = 1; j <= kFifteenClose.piles; ++j)
        EXPECT_TRUE(drawn.contains(std::to_string(j))) << "pile " << j << " not numbered";
    // The numbers with no room under their tips hang on leaders: a note of
    // the pile, its leader, then the number.
    const std::vector<StudyRecord> records = StudyRecords(figure);
    int onLeaders = 0;
    for (std::size_t k = 0; k + 2 < records.size(); ++k)
        if (records[k].kind == StudyRecord::kNote && records[k + 1].kind == StudyRecord::kLine &&
            records[k + 2].kind == StudyRecord::kText && std::regex_match(records[k + 2].text, std::regex("[0-9]+")))
            ++onLeaders;
    if (c.leaders) {
        EXPECT_GT(onLeaders, 0) << "no number set off on a leader";
    }
    for (const std::string& fault : LabelFaults(figure)) ADD_FAILURE() << fault;
    for (const std::string& fault : FrameFaults(figure)) ADD_FAILURE() << fault;
    for (const std::string& fault : ForeignLabels(figure)) ADD_FAILURE() << fault;
    for (const std::string& fault : UnsignedSoilJoins(figure)) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Rows, CrossingPilesTest, testing::ValuesIn(kCrossingRows));

// The study figure's levels as labels: with room, each beside its mark; the
// fifteen close piles' joints and tips listed in the pile table, the deck's
// and the seabed's levels still drawn.
TEST(StudyLevelCountTest, CountsLevelsPlacedAndListed)
{
    GuiApp();
    struct Row {
        Layout layout;
        bool pileTable;
    };
    for (const Row& row : {Row{kLayouts[0], false}, Row{kFifteenClose, true}}) {
        SCOPED_TRACE(row.layout.why);
        testsupport::TempDir dir;
        const auto job = Job(dir.path(), row.layout, 0);
        const fs::path figure = dir.path() / "ZM_KNT0.PZK";
        drosset::WriteKntFigure(figure, *job, 0);
        StudyLevelsDue due;
        due.deck = {3, 1};
        const double front = row.layout.front, back = row.layout.back;
        due.seabed = front == back ? std::vector<double>{front} : std::vector<double>{front, back, (front + back) / 2};
        due.tips = row.layout.piles;
        due.joints = row.layout.joint > 0 ? row.layout.piles : 0;
        const StudyLevelCounts counts = StudyLevelCount(figure, due);
        for (const LabelCount* count : {&counts.deck, &counts.seabed, &counts.joints, &counts.tips}) {
            EXPECT_EQ(count->placed, count->due);
            for (const std::string& fault : count->faults) ADD_FAILURE() << fault;
        }
        EXPECT_EQ(counts.tips.listed, row.pileTable ? due.tips : 0);
        EXPECT_EQ(counts.joints.listed, row.pileTable ? due.joints : 0);
        EXPECT_EQ(counts.deck.listed + counts.seabed.listed, 0);
    }
}

// A level due that the figure prints nowhere is counted as dropped.
TEST(StudyLevelCountTest, CountsALevelPrintedNowhere)
{
    GuiApp();
    testsupport::TempDir dir;
    const auto job = Job(dir.path(), kLayouts[0], 0);
    const fs::path figure = dir.path() / "ZM_KNT0.PZK";
    drosset::WriteKntFigure(figure, *job, 0);
    const StudyLevelCounts counts =
        StudyLevelCount(figure, {.deck = {3, 1, 2.345}, .seabed = {}, .joints = 0, .tips = 0});
    EXPECT_EQ(counts.deck.due, 3);
    EXPECT_EQ(counts.deck.placed, 2);
    ASSERT_EQ(counts.deck.faults.size(), 1u);
    EXPECT_NE(counts.deck.faults.front().find("2.345"), std::string::npos);
}

/// A figure of level lines, each given as x1, x2, y and style.
fs::path LevelLineFigure(const testsupport::TempDir& dir, const std::vector<std::array<int, 4>>& lines)
{
    std::string text = "zm_knt0.pzk\r\n46  64\r\n";
    for (const auto& [x1, x2, y, style] : lines)
        text += "L " + std::to_string(x1) + " " + std::to_string(y) + " " + std::to_string(x2) + " " +
                std::to_string(y) + " " + std::to_string(style) + " 2\r\n";
    const fs::path file = dir / "ZM_KNT0.PZK";
    testsupport::WriteBytes(file, text);
    return file;
}

struct HatchCase {
    std::vector<std::array<int, 4>> lines;
    std::size_t faults;
    const char* why;
};
void PrintTo(const HatchCase& c, std::ostream* os) { *os << c.why; }

class HatchRuleTest : public testing::TestWithParam<HatchCase> {};

// The rule's own reading of a figure's soil boundaries: level lines over
// each other nearer than a millimetre make a hatch; pieces of one level,
// lines side by side and the seabed's lines do not.
TEST_P(HatchRuleTest, CountsBoundariesOverEachOther)
{
    testsupport::TempDir dir;
    EXPECT_EQ(HatchedBoundaries(LevelLineFigure(dir, GetParam().lines)).size(), GetParam().faults) << GetParam().why;
}
INSTANTIATE_TEST_SUITE_P(
    Table, HatchRuleTest,
    testing::Values(HatchCase{{{1000, 2000, 3000, 2}, {1000, 2000, 3012, 2}, {1000, 2000, 3024, 2}},
                              2,
                              "three boundaries of 0.5 m layers at a small scale: each next to the next"},
                    HatchCase{{{1000, 2000, 3000, 2}, {1000, 2000, 3025, 2}}, 0, "a readable gap"},
                    HatchCase{{{1000, 1500, 3000, 2}, {1500, 2000, 3000, 2}}, 0, "two pieces of one level"},
                    HatchCase{{{1000, 1500, 3000, 2}, {1600, 2000, 3010, 2}}, 0, "ticks on two piles, side by side"},
                    HatchCase{{{1000, 1500, 3000, 2}, {1400, 2000, 3010, 2}}, 1, "ticks of two piles reaching over"},
                    HatchCase{{{1000, 2000, 3000, 1}, {1000, 2000, 3010, 0}}, 0, "the seabed and the ground surface"}));

/// A hand-made study-condition figure: its records (UTF-8, "\n" between
/// lines), then those of its table page where there is one.
struct BoundaryLevelCase {
    std::string records;
    std::string tablePage;
    std::size_t faults;
    const char* why;
};
void PrintTo(const BoundaryLevelCase& c, std::ostream* os) { *os << c.why; }

/// Writes a hand-made figure file as the writer does: CP932, CR LF.
void WriteFigureFile(const fs::path& file, const std::string& records)
{
    std::string text = "zm_knt0.pzk\n46  64\n" + records;
    std::string crlf;
    for (const char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    testsupport::WriteBytes(file, Utf8ToCp932(crlf));
}

/// What `rule` finds in a hand-made figure and its table page, where one is given.
template <class Rule>
std::vector<std::string> FaultsIn(Rule rule, const std::string& records, const std::string& tablePage = "")
{
    testsupport::TempDir dir;
    const fs::path figure = dir / "ZM_KNT0.PZK";
    WriteFigureFile(figure, records);
    if (!tablePage.empty()) WriteFigureFile(dir / "ZM_KNT0T.PZK", tablePage);
    return rule(figure);
}

struct OverSeabedCase {
    std::string records;
    std::size_t faults;
    const char* why;
};
void PrintTo(const OverSeabedCase& c, std::ostream* os) { *os << c.why; }

// A seabed across the face line: level at page y 3000 to x 1500, rising to
// y 2000 at x 2500, level again to the sheet's edge.
const std::string kSlopedSeabed = "L  200 3000 1500 3000 1 2\nL 1500 3000 2500 2000 1 2\nL 2500 2000 3900 2000 1 2\n";

class OverSeabedRuleTest : public testing::TestWithParam<OverSeabedCase> {};

// The rule's own reading of a figure: a soil boundary stands nowhere above
// the dashed seabed that runs across the sheet.
TEST_P(OverSeabedRuleTest, FindsSoilOverTheSeabed)
{
    const OverSeabedCase& c = GetParam();
    const std::vector<std::string> faults = FaultsIn(BoundariesOverTheSeabed, c.records);
    EXPECT_EQ(faults.size(), c.faults) << c.why << (faults.empty() ? "" : ": " + faults.front());
}
INSTANTIATE_TEST_SUITE_P(
    Table, OverSeabedRuleTest,
    testing::Values(OverSeabedCase{kSlopedSeabed + "L  300 3200 1400 3200 2 2\nL 2600 2100 3800 2100 2 2\n",
                                   0,
                                   "under the seabed in front of the slope and behind it"},
                    OverSeabedCase{
                        kSlopedSeabed + "L 1900 2400 2100 2400 2 2\n", 1, "a tick on the slope, over it at one end"},
                    OverSeabedCase{kSlopedSeabed + "L 1900 2700 2100 2700 2 2\n", 0, "a tick under the slope"},
                    OverSeabedCase{kSlopedSeabed + "L 1000 3005 2000 2505 2 2\n",
                                   1,
                                   "a join under the seabed at both ends, over the slope's foot between them"},
                    OverSeabedCase{"L  200 2000 3900 2000 1 2\nL 1000 1990 2000 1990 2 2\n",
                                   1,
                                   "along the face line: over the one seabed line"},
                    OverSeabedCase{"L 1000 1500 1000 1700 1 2\nL 1000 1700 1100 1700 1 2\nL 1000 1990 2000 1990 2 2\n",
                                   0,
                                   "no seabed drawn (it stands in the table): a pile's part in the deck is none"}));

// The scale of the hand-made figures: two vertical piles whose tips are
// labelled -20.000 at page y 4000 and -30.000 at 5000 (page y = 2000 - 100 *
// level). A pile's labels follow its note and close the file, as the
// writer's do.
const std::string kTwoTips = "# mark 1980 4000 2020 4000 pile 2000 1800 2000 4000 20\n"
                             "K 2070 4035 70 70 0 2\n-20.000\n"
                             "# mark 2980 5000 3020 5000 pile 3000 1800 3000 5000 20\n"
                             "K 3070 5035 70 70 0 2\n-30.000\n";
const std::string kBoundaryAt10 = "L 1000 3000 3800 3000 2 2\n";  // -10.000
const std::string kColumnLabel10 = "L 1000 3000  600 3000 0 2\nK  600 2986   70   70    0 2\n-10.000\n";

class BoundaryLevelRuleTest : public testing::TestWithParam<BoundaryLevelCase> {};

// The rule's own reading of a figure: each end of a soil boundary has its
// level printed in the figure or in its tables, read off the scale that the
// levels printed at their marks give.
TEST_P(BoundaryLevelRuleTest, FindsBoundariesWithoutTheirLevel)
{
    const BoundaryLevelCase& c = GetParam();
    const std::vector<std::string> faults = FaultsIn(BoundariesWithoutLevels, c.records, c.tablePage);
    EXPECT_EQ(faults.size(), c.faults) << c.why << (faults.empty() ? "" : ": " + faults.front());
}
INSTANTIATE_TEST_SUITE_P(
    Table, BoundaryLevelRuleTest,
    testing::Values(
        BoundaryLevelCase{kBoundaryAt10 + kColumnLabel10 + kTwoTips, "", 0, "in the label column, on a leader"},
        BoundaryLevelCase{kBoundaryAt10 + kTwoTips, "", 1, "drawn and labelled nowhere"},
        BoundaryLevelCase{kBoundaryAt10 + kTwoTips,
                          "K  500  700   44   44    0 2\n杭\nK  900  700   44   44    0 2\n1～2\n"
                          "K  500  778   44   44    0 2\n層上面1\nK  900  778   44   44    0 2\n-8.000\n"
                          "K  500  856   44   44    0 2\n層上面2\nK  900  856   44   44    0 2\n-10.000\n",
                          0,
                          "in the level table of the table page"},
        BoundaryLevelCase{kBoundaryAt10 + kTwoTips +
                              "# mark 1980 3000 2020 3000 pile 2000 1800 2000 4000 20\n"
                              "K 2070 3035 70 70 0 2\n継手位置\nK 2070 3105 70 70 0 2\n-10.000\n",
                          "",
                          1,
                          "a joint's level at the boundary's is the pile's own, no soil level"},
        BoundaryLevelCase{"L 2000 3000 3000 3200 2 2\n" + kColumnLabel10 + kTwoTips,
                          "",
                          1,
                          "a join from -10.000 to -12.000: its lower end labelled nowhere"},
        BoundaryLevelCase{kBoundaryAt10 + "L 1000 3000  600 3000 0 2\nK  600 2986   70   70    0 2\n-11.000\n" +
                              kTwoTips,
                          "",
                          1,
                          "a label on a leader from another level: off the scale"},
        BoundaryLevelCase{kBoundaryAt10 + kColumnLabel10 +
                              "K  500  700   44   44    0 2\n杭\nK  900  700   44   44    0 2\n1\n"
                              "K  950  700   44   44    0 2\n2\n"
                              "K  500  778   44   44    0 2\n杭先端\nK  900  778   44   44    0 2\n-20.000\n"
                              "K  950  778   44   44    0 2\n-30.000\n"
                              "# mark 1980 4000 2020 4000 pile 2000 1800 2000 4000 20\n"
                              "K 1990 4080 44 44 0 2\n1\n"
                              "# mark 2980 5000 3020 5000 pile 3000 1800 3000 5000 20\n"
                              "K 2990 5080 44 44 0 2\n2\n",
                          "",
                          0,
                          "the tips' levels in the pile table, the piles numbered under their tips"},
        BoundaryLevelCase{kBoundaryAt10 + "# mark 1980 4000 2020 4000 pile 2000 1800 2000 4000 20\n"
                                          "K 2070 4035 70 70 0 2\n-20.000\n",
                          "K  500  700   44   44    0 2\n層上面2\nK  900  700   44   44    0 2\n-10.000\n",
                          1,
                          "one tip the only level at its mark: no scale to read the boundary's level by"},
        BoundaryLevelCase{"L 200 3000 3900 3000 1 2\nL 200 3300 3900 3300 0 2\n",
                          "",
                          0,
                          "the seabed's and the ground surface's lines are no soil boundaries"}));

// A label tied to its pile by a note (a batter angle under its leg, a
// level beside its tip) reads as its own pile's: nearer its axis than any
// other pile's, or on a leader from its mark clear of the other piles.
// Pile 1 stands plumb at x 2000; pile 2 is battered from x 2400 at its
// head to 2800 at its tip, its leg dropping from where its axis meets the
// seabed (page y 2200).
struct ForeignLabelCase {
    std::string records;
    std::size_t faults;
    const char* why;
};
void PrintTo(const ForeignLabelCase& c, std::ostream* os) { *os << c.why; }

const std::string kPlumbTip =
    "# mark 1980 5000 2020 5000 pile 2000 1800 2000 5000 20\nK 2030 5035 70 70 0 2\n-30.000\n";
const std::string kBatterLeg = "# mark 2450 2200 2450 2500 pile 2400 1800 2800 5000 20\n";

class ForeignLabelRuleTest : public testing::TestWithParam<ForeignLabelCase> {};

TEST_P(ForeignLabelRuleTest, NamesALabelNearerAnotherPile)
{
    const ForeignLabelCase& c = GetParam();
    const std::vector<std::string> faults = FaultsIn(ForeignLabels, kPlumbTip + c.records);
    EXPECT_EQ(faults.size(), c.faults) << c.why << (faults.empty() ? "" : ": " + faults.front());
}
INSTANTIATE_TEST_SUITE_P(
    Table, ForeignLabelRuleTest,
    testing::Values(
        ForeignLabelCase{kBatterLeg + "K 2500 2600 70 70 0 2\n7ﾟ\n", 0, "the angle under its leg, on its pile's side"},
        ForeignLabelCase{kBatterLeg + "K 2100 2600 70 70 0 2\n7ﾟ\n",
                         1,
                         "the angle under its leg, between the piles and nearer the plumb one"},
        ForeignLabelCase{kBatterLeg + "L 2450 2500 2140 2720 0 1\nK 2060 2800 70 70 0 2\n7ﾟ\n",
                         1,
                         "on a leader from its leg, but within a text height of the plumb pile"},
        ForeignLabelCase{kBatterLeg + "L 2450 2500 2450 2900 0 1\nK 2420 2980 70 70 0 2\n7ﾟ\n",
                         0,
                         "on a leader from its leg, clear of the plumb pile"}));

/// Three plumb piles 500 page units apart (5 m at 100 units a metre),
/// heads at page y 1800, tips at 5000.
const std::string kThreePiles = "# mark 980 5000 1020 5000 pile 1000 1800 1000 5000 20\n"
                                "# mark 1480 5000 1520 5000 pile 1500 1800 1500 5000 20\n"
                                "# mark 1980 5000 2020 5000 pile 2000 1800 2000 5000 20\n";
/// A fourth pile battered from beside the second's head across the join of
/// the first two at page y 3000 (its axis at x 1450 there).
const std::string kBatteredAcross = "# mark 1180 5000 1220 5000 pile 1600 1800 1200 5000 20\n";

struct PileNumberCase {
    std::string records;
    int due, placed;
    const char* why;
};
void PrintTo(const PileNumberCase& c, std::ostream* os) { *os << c.why; }

class PileNumberCountTest : public testing::TestWithParam<PileNumberCase> {};

// Pile numbers counted against the piles the figure's notes name: a number
// on a leader counts, a level or a joint label does not.
TEST_P(PileNumberCountTest, CountsThePilesNumbered)
{
    const PileNumberCase& c = GetParam();
    testsupport::TempDir dir;
    const fs::path figure = dir / "ZM_KNT0.PZK";
    WriteFigureFile(figure, c.records);
    const LabelCount count = PileNumberCount(figure);
    EXPECT_EQ(count.due, c.due) << c.why;
    EXPECT_EQ(count.placed, c.placed) << c.why;
    EXPECT_EQ(count.faults.size(), static_cast<std::size_t>(c.due - c.placed)) << c.why;
}
const std::string kNumbered = "# mark 980 5000 1020 5000 pile 1000 1800 1000 5000 20\nK 990 5060 30 30 0\n1\n"
                              "# mark 1500 4000 1500 4000 pile 1500 1800 1500 5000 20\nL 1500 4000 1600 4100 0 1\n"
                              "K 1600 4130 30 30 0\n2\n";
INSTANTIATE_TEST_SUITE_P(
    Table, PileNumberCountTest,
    testing::Values(PileNumberCase{kNumbered, 2, 2, "one number under its tip, one on a leader"},
                    PileNumberCase{kNumbered + "# mark 1980 5000 2020 5000 pile 2000 1800 2000 5000 20\n"
                                               "K 1990 5060 30 30 0\n-12.500\n",
                                   2,
                                   2,
                                   "a third pile with its tip level beside it needs no number"},
                    PileNumberCase{kThreePiles, 3, 0, "marks with no text after them"},
                    PileNumberCase{"# mark 980 5000 1020 5000 pile 1000 1800 1000 5000 20\nK 990 5060 30 30 0\n"
                                   "継手位置\n",
                                   1,
                                   0,
                                   "a joint label is no number"}));

struct SoilJoinCase {
    std::string records;
    std::size_t faults;
    const char* why;
};
void PrintTo(const SoilJoinCase& c, std::ostream* os) { *os << c.why; }

class SoilJoinRuleTest : public testing::TestWithParam<SoilJoinCase> {};

// The rule's own reading of a figure's soil boundaries: a join from pile to
// pile is flat, between neighbours, across no pile that lacks the boundary,
// and no two boundaries cross; ticks and runs to the figure's edge are no joins.
TEST_P(SoilJoinRuleTest, FindsJoinsThatMisleadTheReader)
{
    const SoilJoinCase& c = GetParam();
    const std::vector<std::string> faults = FaultsIn(UnsignedSoilJoins, c.records);
    EXPECT_EQ(faults.size(), c.faults) << c.why << (faults.empty() ? "" : ": " + faults.front());
}
INSTANTIATE_TEST_SUITE_P(
    Table, SoilJoinRuleTest,
    testing::Values(
        SoilJoinCase{kThreePiles + "L 1000 3000 1500 3000 2 2\nL 1500 3000 2000 3000 2 2\n",
                     0,
                     "a level across the row, pile to pile"},
        SoilJoinCase{kThreePiles + "L 1000 3000 1500 3100 2 2\n", 0, "a layer falling 1 m over 5 m: 1 in 5"},
        SoilJoinCase{
            kThreePiles + "L 1000 3000 1500 4000 2 2\n", 1, "a boundary plunging 10 m between piles 5 m apart"},
        SoilJoinCase{kThreePiles + "L 1000 3000 2000 3000 2 2\n",
                     2,
                     "a join passing over the middle pile, which lacks it: too long, and across that pile"},
        SoilJoinCase{kThreePiles + kBatteredAcross + "L 1000 3000 1500 3000 2 2\n",
                     1,
                     "a join across a battered pile that carries no boundary there"},
        SoilJoinCase{kThreePiles + kBatteredAcross + "L 1000 3000 1500 3000 2 2\nL 1420 3000 1480 3000 2 2\n",
                     0,
                     "a join across a battered pile that carries the same level (its tick)"},
        SoilJoinCase{kThreePiles + "L 1000 3000 1500 3050 2 2\nL 1000 3050 1500 3000 2 2\n",
                     1,
                     "two gentle joins crossing into a diamond"},
        SoilJoinCase{kThreePiles + "L 960 3000 1040 3000 2 2\nL 1460 3200 1540 3200 2 2\nL 2000 3000 3800 3000 2 2\n",
                     0,
                     "ticks on their piles and a run to the figure's edge are no joins"}));

}  // namespace study_figure_test
}  // namespace palinor

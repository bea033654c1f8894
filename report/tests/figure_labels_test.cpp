// Labels of the report's figures keep inside the figure and clear of one
// another: the elastic-limit mark of the load-displacement curve wherever its
// point lies, and the numbers of a frame whose nodes stand close together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/report_pages.h"
#include "platform/textfile.h"
#include "report/frame_figure.h"
#include "report/frame_labels.h"
#include "report/frame_sheet.h"
#include "report/hsig.h"
#include "report/label_boxes.h"
#include "report/report_data.h"
#include "report/tests/kept_frames.h"
#include "report/tests/result_files.h"
#include "sanitizer_share.h"
#include "testsupport.h"

namespace drosset {
namespace figure_labels_test {

namespace fs = std::filesystem;
using namespace result_files;

struct FigureText {
    PageBox box;
    std::string text;  // CP932 bytes
};

/// The texts of a figure file with the boxes they cover; `lines` gets its line records.
std::vector<FigureText> FigureTexts(const fs::path& path, std::vector<PageSegment>* lines = nullptr)
{
    std::vector<FigureText> texts;
    std::istringstream in(testsupport::ReadBytes(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line.size() > 1 ? line.substr(1) : "");
        if (line.rfind("K ", 0) == 0) {
            int x, y, w, h, angle;
            fields >> x >> y >> w >> h >> angle;
            std::string text;
            std::getline(in, text);
            if (!text.empty() && text.back() == '\r') text.pop_back();
            texts.push_back({TextBox(x, y, w, h, angle, static_cast<int>(text.size())), text});
        } else if (line.rfind("L ", 0) == 0 && lines != nullptr) {
            PageSegment s;
            fields >> s.x1 >> s.y1 >> s.x2 >> s.y2;
            lines->push_back(s);
        }
    }
    return texts;
}

// ---- the boxes ---------------------------------------------------------------------

struct CellCase {
    const char* utf8;
    int cells;
    const char* why;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.why; }

class TextCellsTest : public testing::TestWithParam<CellCase> {};

TEST_P(TextCellsTest, AsTheCp932Bytes) { EXPECT_EQ(TextCells(GetParam().utf8), GetParam().cells) << GetParam().why; }
INSTANTIATE_TEST_SUITE_P(Table, TextCellsTest,
                         testing::Values(CellCase{"(12)", 4, "ASCII: one cell a character"},
                                         CellCase{"弾性限界", 8, "full-width: two cells"},
                                         CellCase{"変位量   4.6 mm", 15, "mixed"},
                                         CellCase{"ﾟ", 1, "half-width katakana: one byte in CP932"},
                                         CellCase{"", 0, "empty"}));

TEST(LabelBoxesTest, LinesCrossOrTouch)
{
    const PageBox box{100, 100, 200, 170};
    EXPECT_TRUE(Crosses(box, {150, 0, 150, 500})) << "through the middle";
    EXPECT_FALSE(Crosses(box, {0, 170, 500, 170})) << "a baseline standing on a line only touches it";
    EXPECT_FALSE(Crosses(box, {0, 0, 90, 500})) << "beside it";
    EXPECT_FALSE(Crosses(box, {150, 0, 150, 60})) << "ends above it";
    EXPECT_TRUE(SegmentsCross({0, 0, 10, 10}, {0, 10, 10, 0}));
    EXPECT_FALSE(SegmentsCross({0, 0, 10, 10}, {10, 10, 20, 0})) << "meeting at an end";
}

// ---- the elastic-limit mark ---------------------------------------------------------

struct ElasticCase {
    std::vector<HsigRow> rows;
    int elasticStep;
    const char* why;
};

void PrintTo(const ElasticCase& c, std::ostream* os) { *os << c.why; }

class ElasticMarkTest : public testing::TestWithParam<ElasticCase> {};

// The mark's texts lie inside the plot (right of the load-axis label line,
// inside the frame) and clear of the curve and of one another.
TEST_P(ElasticMarkTest, StaysInsideThePlotClearOfTheCurve)
{
    const ElasticCase& c = GetParam();
    testsupport::TempDir dir;
    for (int d = 0; d < 2; ++d)
        WriteResults(dir.path(), d, {1.5, 0, 0.25, 4000.0}, c.rows, c.elasticStep, static_cast<int>(c.rows.size()) - 1);
    CReportData job(dir.path());
    WriteHsig(job);
    std::vector<PageSegment> lines;
    const std::vector<FigureText> texts = FigureTexts(dir.path() / "ZM_HSG0.PZK", &lines);
    std::vector<FigureText> mark;
    for (const FigureText& t : texts)
        if (t.box.right > 320 && t.box.right < 3800 && t.box.bottom < 5600) mark.push_back(t);  // not the axes'
    ASSERT_EQ(mark.size(), 3u) << c.why << ": title, load and displacement";
    const PageBox plot{300, 300, 3800, 5600};
    std::vector<PageSegment> curve;
    for (const PageSegment& s : lines)
        if (s.x1 != s.x2 && s.y1 != s.y2 && !(s.x1 == 100 || s.x1 == 3800))
            curve.push_back(s);  // slanted: curve, leader
    for (std::size_t i = 0; i < mark.size(); ++i) {
        EXPECT_TRUE(Inside(mark[i].box, plot)) << c.why << ": text " << i;
        for (const PageSegment& s : curve) EXPECT_FALSE(Crosses(mark[i].box, s)) << c.why << ": text " << i;
        for (std::size_t j = i + 1; j < mark.size(); ++j) EXPECT_FALSE(Overlap(mark[i].box, mark[j].box)) << c.why;
    }
}
INSTANTIATE_TEST_SUITE_P(
    Table, ElasticMarkTest,
    testing::Values(
        ElasticCase{{{0.02, 60, 0.01, 1, "M0", "N0"},
                     {0.05, 150, 0.02, 1, "M1", "N0"},
                     {0.12, 600, 0.1, 1, "M1", "N0"},
                     {0.20, 1100, 0.2, 1, "M2", "N0"}},
                    0,
                    "the elastic limit at a small load: its point near the frame's right edge"},
        ElasticCase{{{0.1, 400, 0.1, 1, "M0", "N0"}, {0.25, 800, 0.2, 1, "M1", "N0"}, {0.26, 900, 0.3, 1, "M2", "N0"}},
                    1,
                    "the elastic limit near the top of the displacement axis"},
        ElasticCase{{{0.1, 300, 0.1, 1, "M0", "N0"},
                     {0.2, 600, 0.2, 1, "M1", "N0"},
                     {0.5, 800, 0.3, 1, "M1", "N0"},
                     {0.8, 850, 0.4, 1, "M2", "N0"}},
                    1,
                    "room up and to the right: the mark as usual"}));

// ---- the frame model -------------------------------------------------------------------

// A pile head with a short connector to the deck and two deck nodes close
// together: no two labels run into each other.
TEST(FrameLabelsTest, CloseNodesKeepTheirNumbersApart)
{
    testsupport::TempDir dir;
    CReportFrame frame;
    frame.Nodes = {{0, 0, -20, 0, 1, 0},
                   {1, 0, -1, 0, 3, 0},
                   {2, 0, 0, 0, 3, 0},
                   {3, 0.1, 0, 0.1, 3, 0},
                   {4, 3, 0, 3, 3, 0},
                   {5, 6, 0, 6, 3, 0},
                   {6, 6, -20, 6, 1, 0}};
    const int ends[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 5}};
    for (const auto& e : ends) {
        CReportMember m;
        m.NodeI = e[0];
        m.NodeJ = e[1];
        frame.Members.push_back(m);
    }
    WriteFrameFigure(dir.path() / "ZM_FRM.PZK", frame, CShgnBasic{});
    std::vector<FigureText> texts = FigureTexts(dir.path() / "ZM_FRM.PZK");
    texts.erase(texts.begin());  // the title
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[i].text == texts[j].text) continue;  // a node's number, once per member end
            EXPECT_FALSE(Overlap(texts[i].box, texts[j].box)) << texts[i].text << " and " << texts[j].text;
        }
}

// A sheet laid with force where nodes stand on top of one another: the
// numbers with no clear place near, farther or on a leader are listed (the
// sheet's list), none printed over the drawing and none lost.
TEST(FrameLabelsTest, NumbersWithoutRoomAreListed)
{
    CReportFrame frame;
    constexpr int kNodes = 120;
    for (int k = 0; k < kNodes; ++k) frame.Nodes.push_back({k, 1e-4 * k, 0, 1e-4 * k, 3, 0});
    for (int k = 0; k + 1 < kNodes; ++k) {
        CReportMember m;
        m.NodeI = k;
        m.NodeJ = k + 1;
        frame.Members.push_back(m);
    }
    const CFigureModel model = frame::BuildFrameFigure(frame, CShgnBasic{});
    const frame::SheetView view{1000, 0, 0, 2000, 3000};  // 0.1 page units between two nodes
    const frame::FrameSheet sheet = frame::LaySheet(frame, model, view, std::nullopt, true);
    EXPECT_FALSE(sheet.complete);
    ASSERT_FALSE(sheet.withoutPlace.empty());
    std::set<std::string> named;
    for (const FrameNumberPlace& place : sheet.places) EXPECT_TRUE(named.insert(place.text).second) << place.text;
    for (const LabelWithoutPlace& label : sheet.withoutPlace) {
        EXPECT_EQ(label.fate, LabelFate::Listed) << label.text;
        EXPECT_TRUE(named.insert(label.text).second) << label.text << " both placed and listed";
    }
    EXPECT_EQ(named.size(), static_cast<std::size_t>(kNodes + kNodes - 1)) << "every node and member, once";
    // Those placed stand clear of one another.
    for (std::size_t i = 0; i < sheet.places.size(); ++i)
        for (std::size_t j = i + 1; j < sheet.places.size(); ++j)
            EXPECT_FALSE(Overlap(sheet.places[i].box, sheet.places[j].box))
                << sheet.places[i].text << " and " << sheet.places[j].text;
}

// A member's number on a leader among random members and labels: where it
// has no room on the sheet as drawn, it has none after more labels are kept
// either (a sheet without force is given up at such a number), and a place
// found among more labels is one the bare sheet takes too.
TEST(FrameLabelsTest, LeaderRoomOnlyShrinksAsLabelsAreKept)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> at(600, 3400), length(-400, 400), size(40, 160);
    int none = 0, found = 0;
    // Every trial in the sanitizer build too (milliseconds each): the ones
    // where no leader finds room lie among the most crowded.
    for (int k = 0; k < 60; ++k) {
        LabelObstacles drawn;
        drawn.sheet = kLabelSheet;
        std::vector<PageSegment> members;
        for (int m = 0; m < 40 + k * 4; ++m) {
            const int x = at(random), y = at(random);
            members.push_back({x, y, x + length(random), y + length(random)});
        }
        drawn.lines = members;
        const frame::FrameLabels bare(drawn);
        frame::FrameLabels crowded(drawn);
        for (int l = 0; l < 20 + k; ++l) {
            const int x = at(random), y = at(random);
            crowded.Keep({"(9)", {x, y + 50}, 50, {}}, {x, y, x + size(random), y + size(random) / 2});
        }
        const MarkIndex rivals(members);
        const PageSegment& mark = members[0];
        const frame::LabelAt anchor{(mark.x1 + mark.x2) / 2, (mark.y1 + mark.y2) / 2};
        const auto onBare = bare.OnLeader("(1)", anchor, 1, rivals, mark, frame::kOwnLineMargin, true);
        const auto amongMore = crowded.OnLeader("(1)", anchor, 1, rivals, mark, frame::kOwnLineMargin, true);
        if (!onBare) {
            EXPECT_FALSE(amongMore) << "trial " << k;
            ++none;
        }
        if (amongMore) {
            EXPECT_TRUE(onBare) << "trial " << k;
            ++found;
        }
    }
    EXPECT_GT(none, 0);
    EXPECT_GT(found, 0);
}

// ---- frames of many shapes ------------------------------------------------------------

/// A frame as the generator builds one: piles (tip pinned, a node at each
/// layer boundary, thin layers near the seabed), then the deck with nodes
/// at the pile heads, rigid-zone faces, member ends and loads.
struct FrameShape {
    int piles;
    double spacing;    // m between piles
    double length;     // m of each pile
    int thinLayers;    // soil layers of `thin` m below the seabed
    double thin;       // m
    double loadPitch;  // m between deck loads, 0 for none
    bool connectors;   // PC pile heads: a short member up to the girder chain
    const char* why;
    double batter = 0;  // m across per m down, every other pile leaning the other way
};

void PrintTo(const FrameShape& c, std::ostream* os)
{
    *os << c.why << " (" << c.piles << " piles " << c.spacing << " m apart, " << c.thinLayers << " layers of " << c.thin
        << " m, loads every " << c.loadPitch << " m" << (c.connectors ? ", connectors" : "") << ", batter " << c.batter
        << ")";
}

CReportFrame BuildFrame(const FrameShape& c)
{
    CReportFrame frame;
    const auto node = [&frame](double x, double y, int support) {
        frame.Nodes.push_back({static_cast<int>(frame.Nodes.size()), x, y, x, support, 0});
        return static_cast<int>(frame.Nodes.size()) - 1;
    };
    const auto member = [&frame](int i, int j) {
        CReportMember m;
        m.NodeI = i;
        m.NodeJ = j;
        frame.Members.push_back(m);
    };
    constexpr double kConnector = 0.3;  // m
    const double head = c.connectors ? -kConnector : 0.0, seabed = -c.length / 3;
    std::vector<int> heads;
    for (int p = 0; p < c.piles; ++p) {
        const double x = 1.0 + c.spacing * p, lean = p % 2 == 0 ? c.batter : -c.batter;
        std::vector<double> levels{-c.length};
        for (int k = c.thinLayers; k >= 0; --k) levels.push_back(seabed - c.thin * k);
        levels.push_back(head);
        int below = node(x + lean * (head - levels[0]), levels[0], 1);
        for (std::size_t k = 1; k < levels.size(); ++k) {
            const int above = node(x + lean * (head - levels[k]), levels[k], 3);
            member(below, above);
            below = above;
        }
        heads.push_back(below);
    }
    // Deck points: ends, pile heads, faces at 0.3 m, member ends at 0.8 m, loads.
    const double deckEnd = 2.0 + c.spacing * (c.piles - 1);
    std::vector<double> xs{0.0, deckEnd};
    for (int p = 0; p < c.piles; ++p)
        for (const double d : {0.0, -0.8, -0.3, 0.3, 0.8}) xs.push_back(1.0 + c.spacing * p + d);
    for (double x = c.loadPitch; c.loadPitch > 0 && x < deckEnd; x += c.loadPitch) xs.push_back(x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return std::fabs(a - b) < 0.01; }), xs.end());
    // An RC pile's head is the deck's node; a PC pile's joins it by a connector.
    std::vector<int> deck;
    for (const double x : xs) {
        const double pile = (x - 1.0) / c.spacing;
        const auto p = static_cast<std::size_t>(std::lround(pile));
        const bool onPile = std::fabs(pile - std::round(pile)) * c.spacing < 0.01 && p < heads.size() && pile > -0.5;
        if (onPile && !c.connectors) {
            deck.push_back(heads[p]);
            continue;
        }
        deck.push_back(node(x, 0, x == deckEnd ? 2 : 3));
        if (onPile) member(heads[p], deck.back());
    }
    for (std::size_t k = 0; k + 1 < deck.size(); ++k) member(deck[k], deck[k + 1]);
    return frame;
}

class FrameShapeTest : public testing::TestWithParam<FrameShape> {};

// Every node and member named on some sheet, no two numbers over each
// other, each nearer its own mark (or its leader) than any other of its
// kind, and no line of its sheet (a member, an outline, another number's
// leader, whichever was placed first) through a number or its margin: the
// viewer draws leaders 3 units wide and members and outlines 5 at most, and
// a reader needs 3 units of paper between a number and a line's edge.
TEST_P(FrameShapeTest, EveryNumberClearAndItsOwn)
{
    // From a line's centre: half its pen and 3 units of paper.
    constexpr double kApartFromLeader = 1.5 + 3, kApartFromLine = 2.5 + 3;
    const FrameShape& c = GetParam();
    const CReportFrame frame = BuildFrame(c);
    std::set<std::string> unnamed;
    for (std::size_t k = 0; k < frame.Members.size(); ++k) {
        unnamed.insert("(" + std::to_string(k + 1) + ")");
        unnamed.insert(std::to_string(frame.Members[k].NodeI + 1));
        unnamed.insert(std::to_string(frame.Members[k].NodeJ + 1));
    }
    std::vector<std::vector<PageSegment>> lines;
    const auto sheets = LayFrameFigure(frame, CShgnBasic{}, &lines);
    for (std::size_t s = 0; s < sheets.size(); ++s)
        for (std::size_t i = 0; i < sheets[s].size(); ++i) {
            const FrameNumberPlace& own = sheets[s][i];
            unnamed.erase(own.text);
            for (const PageSegment& l : lines[s]) {
                const bool leader = std::any_of(sheets[s].begin(), sheets[s].end(), [&l](const FrameNumberPlace& p) {
                    return p.leader && p.leader->x1 == l.x1 && p.leader->y1 == l.y1 && p.leader->x2 == l.x2 &&
                           p.leader->y2 == l.y2;
                });
                EXPECT_GE(SegmentDistance(own.box, l), leader ? kApartFromLeader : kApartFromLine)
                    << c.why << ", sheet " << s << ": " << own.text << " and the line from (" << l.x1 << ", " << l.y1
                    << ") to (" << l.x2 << ", " << l.y2 << ")";
            }
            const double mine = SegmentDistance(own.box, own.leader ? *own.leader : own.mark);
            for (std::size_t j = 0; j < sheets[s].size(); ++j) {
                const FrameNumberPlace& other = sheets[s][j];
                if (j > i) {
                    EXPECT_FALSE(Overlap(own.box, other.box)) << c.why << ": " << own.text << ", " << other.text;
                }
                if (j != i && other.member == own.member) {
                    EXPECT_LT(mine, SegmentDistance(own.box, other.mark))
                        << c.why << ": " << own.text << " as " << other.text;
                }
            }
        }
    for (const std::string& text : unnamed) ADD_FAILURE() << c.why << ": " << text << " on no sheet";
}
INSTANTIATE_TEST_SUITE_P(Shapes, FrameShapeTest,
                         testing::Values(FrameShape{1, 5.0, 30, 0, 0.5, 0, false, "one pile"},
                                         FrameShape{4, 5.5, 33, 2, 1.0, 0, false, "a sample-like RC frame"},
                                         FrameShape{20, 2.0, 40, 3, 1.0, 0, false, "20 piles at the closest spacing"},
                                         FrameShape{8, 3.0, 30, 2, 1.0, 0.5, false, "8 piles under loads every 0.5 m"},
                                         FrameShape{
                                             4, 6.0, 62, 10, 0.5, 0, false, "ten layers 0.5 m thick on 62 m piles"},
                                         FrameShape{11, 8.0, 40, 2, 1.0, 4.0, true, "11 PC cap beams with connectors"},
                                         FrameShape{20, 2.0, 62, 10, 0.5, 0.5, true, "everything at once"},
                                         FrameShape{12, 2.2, 30, 4, 0.5, 0.3, false, "battered piles", 0.2}));

/// Crowded frames of every kind between the shapes above, reproducible from
/// `count` seeds: many piles close together, thin layers, dense decks, PC
/// connectors and battered piles in every mix.
std::vector<FrameShape> CrowdedShapes(int count)
{
    std::vector<FrameShape> shapes;
    std::mt19937 draw(65);
    const auto pick = [&draw](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
    for (int k = 0; k < count; ++k)
        shapes.push_back({2 + pick(13),
                          2.0 + 0.1 * pick(31),
                          20.0 + pick(43),
                          pick(11),
                          0.5 + 0.1 * pick(6),
                          pick(3) == 0 ? 0.0 : 0.2 + 0.05 * pick(17),
                          pick(2) == 1,
                          "a crowded frame of the family",
                          pick(3) == 0 ? 0.05 * (1 + pick(5)) : 0.0});
    return shapes;
}
INSTANTIATE_TEST_SUITE_P(Crowded, FrameShapeTest, testing::ValuesIn(CrowdedShapes(10)));

// Frames with more numbers than the page has room for. The whole frame
// stands on the first sheet with the parts shown closer outlined and
// lettered A, B, ... in the order of the close-ups, whose titles say their
// letter and place ("拡大図 C（3／6）"); a part whose numbers stand clear on
// the whole frame is numbered there and gets no close-up. Every node and
// member is numbered on exactly one sheet, no number over another.
TEST(FrameLabelsTest, CrowdedFrameGoesOntoCloseUps)
{
    const FrameShape shapes[] = {
        {30, 2.0, 20, 0, 1.0, 0.25, false, "a deck divided every 0.25 m over 30 piles 2 m apart"},
        {6, 2.5, 60, 0, 1.0, 0.25, false, "a crowded deck on long piles: the piles' parts need no close-up"}};
    for (const FrameShape& shape : shapes) {
        testsupport::TempDir dir;
        const CReportFrame frame = BuildFrame(shape);
        const std::vector<fs::path> files = WriteFrameFigure(dir.path() / "ZM_FRM.PZK", frame, CShgnBasic{});
        ASSERT_GT(files.size(), 1u) << shape.why;
        EXPECT_EQ(files[1].filename(), "ZM_FRM1.PZK");
        const int closeUps = static_cast<int>(files.size()) - 1;
        std::map<std::string, int> sheetsNaming;
        std::set<std::string> letters;
        for (std::size_t f = 0; f < files.size(); ++f) {
            std::vector<FigureText> texts = FigureTexts(files[f]);
            if (f > 0) {
                const int k = static_cast<int>(f) - 1;
                const std::string letter(1, static_cast<char>('A' + k));
                EXPECT_EQ(texts[0].text,
                          ToCp932("《 解 析 モ デ ル 図 　拡大図 " + letter + "（" + std::to_string(k + 1) + "／" +
                                  std::to_string(closeUps) + "） 》"))
                    << shape.why << ": " << files[f].filename();
            }
            texts.erase(texts.begin());  // the title
            for (std::size_t i = 0; i < texts.size(); ++i) {
                if (texts[i].text[0] >= 'A' && texts[i].text[0] <= 'Z') {  // a part's letter
                    EXPECT_TRUE(f == 0 && letters.insert(texts[i].text).second) << shape.why << ": " << texts[i].text;
                } else {
                    ++sheetsNaming[texts[i].text];
                }
                for (std::size_t j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(Overlap(texts[i].box, texts[j].box))
                        << shape.why << ", " << files[f].filename() << ": " << texts[i].text << " and "
                        << texts[j].text;
            }
            if (f == 0 && shape.piles < 10) {
                EXPECT_LT(letters.size(), texts.size()) << shape.why << ": no number on the whole frame";
            }
        }
        EXPECT_EQ(static_cast<int>(letters.size()), closeUps) << shape.why;
        for (int k = 0; k < closeUps; ++k)
            EXPECT_TRUE(letters.count(std::string(1, static_cast<char>('A' + k)))) << shape.why << ": part " << k + 1;
        for (std::size_t k = 0; k < frame.Members.size(); ++k)
            EXPECT_EQ(sheetsNaming["(" + std::to_string(k + 1) + ")"], 1) << shape.why << ": member " << k + 1;
        for (std::size_t n = 0; n < frame.Nodes.size(); ++n)
            EXPECT_EQ(sheetsNaming[std::to_string(n + 1)], 1) << shape.why << ": node " << n + 1;
    }
}

/// A frame kept from a pier as fixtures/frames/<name>.csv.
CReportFrame KeptFrame(const std::string& name)
{
    return kept_frames::ReadKeptFrame(Fixture("frames/" + name + ".csv"));
}

struct KeptFrameCase {
    const char* name;  // fixtures/frames/<name>.csv
    const char* why;
};
void PrintTo(const KeptFrameCase& c, std::ostream* os) { *os << c.name << ": " << c.why; }

class KeptFrameTest : public testing::TestWithParam<KeptFrameCase> {};

// Frames of piers where a small part of a crowded frame holds only a few
// numbers (kept as fixtures/frames/<name>.csv). No close-up names fewer than
// five, yet every node and member is still named on exactly one sheet.
TEST_P(KeptFrameTest, NoCloseUpNearEmptyEveryNumberNamedOnce)
{
    constexpr std::size_t kFewest = 5;
    const CReportFrame frame = KeptFrame(GetParam().name);
    const auto sheets = LayFrameFigure(frame, CShgnBasic{});
    ASSERT_GT(sheets.size(), 1u);
    std::map<std::string, int> named;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        if (s > 0) {
            EXPECT_GE(sheets[s].size(), kFewest) << "close-up " << s;
        }
        for (const FrameNumberPlace& place : sheets[s]) ++named[place.text];
    }
    for (std::size_t k = 0; k < frame.Members.size(); ++k)
        EXPECT_EQ(named["(" + std::to_string(k + 1) + ")"], 1) << "member " << k + 1;
    for (const CReportMember& m : frame.Members)
        for (const int node : {m.NodeI, m.NodeJ}) EXPECT_EQ(named[std::to_string(node + 1)], 1) << "node " << node + 1;
}
INSTANTIATE_TEST_SUITE_P(
    Piers, KeptFrameTest,
    testing::Values(KeptFrameCase{"battered_pairs_crossing_4x17",  // family seed 746
                                  "4 x 17 rows with two battered pairs crossing their neighbours: a part of the "
                                  "crowded top holds only the middles of three long members, which are named beside "
                                  "their pieces on the close-ups next to it"},
                    KeptFrameCase{"pc_eleven_cap_beams",  // family seed 60
                                  "11 PC cap beams: the half of a part over the deck holds one node and two "
                                  "members' middles between crowded parts; the part beside it grows over the number "
                                  "nearest it, the whole figure names the rest"},
                    KeptFrameCase{"deck_end_alone_in_corner",  // family seed 644
                                  "3 piles with the deck's end alone in a corner part beside the crowded deck: the "
                                  "part beside it grows over its member, the whole figure names the end node"},
                    KeptFrameCase{"deck_past_last_pile_20x6",  // family seed 861
                                  "20 x 6 rows, the deck running past the last pile into a part of its own that holds "
                                  "two nodes; the crowded part beside it takes the member next to it at its own "
                                  "scale, the whole figure names the far end"},
                    KeptFrameCase{"pared_to_seven_piles",  // family seed 749
                                  "pared to 7 piles under its deck: the lower half of a part whose top the deck "
                                  "crowds, a node and two members hanging from the deck, took a sheet of its own; no "
                                  "neighbour could take it whole or grow over it without cutting into a third part, "
                                  "so it joins the strip across from it of the wider part beside it"},
                    KeptFrameCase{"one_pile_deck_strips",  // family seed 25
                                  "one pile under a deck of close nodes: the deck's left strip (three nodes) and the "
                                  "pile's head with the deck's right part, stacked on one sheet"}),
    [](const testing::TestParamInfo<KeptFrameCase>& row) { return std::string(row.param.name); });

// A one-pile frame's close-ups: the deck's left strip fills the sheet's
// width and little of its height, so it stands over the next close-up on
// one sheet, each under its part's name, the sheet titled with both.
TEST(OnePileFrameTest, DeckStripSharesItsSheet)
{
    testsupport::TempDir dir;
    const std::vector<std::filesystem::path> files =
        WriteFrameFigure(dir / "ZM_FRM.PZK", KeptFrame("one_pile_deck_strips"), CShgnBasic{});
    ASSERT_EQ(files.size(), 2u) << "the whole frame and one sheet of close-ups";
    const std::string sheet = testsupport::ReadBytes(files[1]);
    const auto has = [&sheet](const std::string& utf8) { return sheet.find(Utf8ToCp932(utf8)) != std::string::npos; };
    EXPECT_TRUE(has("拡大図 A・B（1／1）")) << "the title names both parts";
    EXPECT_TRUE(has("\r\n拡大図 A\r\n")) << "part A's caption";
    EXPECT_TRUE(has("\r\n拡大図 B\r\n")) << "part B's caption";
}

}  // namespace figure_labels_test
}  // namespace drosset

// Chapter 3 on frame lists written by the test: the lists' rows, the
// frame-model figure, the figure layout it shares, and the frame lists that
// must be there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "platform/textfile.h"
#include "report/figure_model.h"
#include "report/frame_figure.h"
#include "report/report_data.h"
#include "report/sgn.h"
#include "testsupport.h"

namespace drosset {
namespace sgn_test {

namespace fs = std::filesystem;

// ---- layout of the computed figures ---------------------------------------------------

TEST(FigureLayoutTest, ScaleAndColumnsOfTheExample)
{
    // Both directions offer a scale and the smaller one wins, so the whole model fits: 3160 / 31.6
    // = 100 units per metre across against 4700 / 20 = 235 upward, which leaves 100.
    CFigureModel model;
    model.XMin = 0;
    model.XMax = 31.6;
    model.YMin = -10;
    model.YMax = 10;
    ScaleKntFigure(model, ExtentMode::AsDrawn);
    EXPECT_DOUBLE_EQ(model.Scale, 100) << "min(3160 / 31.6, 4700 / 20)";
    // The third column is the drawing, 31.6 m x 100 = 3160 units and 10 more. The three widths add
    // up to 3710, 10 more than the 3700 they are centred in, so the first column starts 5 units
    // left of 200. Each further column starts where the one before it ends: 195 + 400 = 595, 595 +
    // 140 = 735.
    EXPECT_EQ(model.ColWidth, (std::array<int, 3>{400, 140, 3170}));
    EXPECT_EQ(model.ColLeft, (std::array<int, 3>{195, 595, 735})) << "(3700 - 3710) / 2 + 200";
    EXPECT_DOUBLE_EQ(model.YMin, -10) << "only the study figure is centred";
}

TEST(FigureLayoutTest, StudyFigureCentredInTheBand)
{
    // The same model as in the test above, so that the mode alone makes the difference. At scale
    // 100 the 20 m of height take 2000 of the band's 4700 units, and half of the remaining 2700
    // goes below the model.
    CFigureModel model;
    model.XMin = 0;
    model.XMax = 31.6;
    model.YMin = -10;
    model.YMax = 10;
    ScaleKntFigure(model, ExtentMode::StudyFigure);
    // Centring moves YMin, not the nodes: 1350 units at scale 100 are 13.5 m, so YMin becomes
    // -23.5. PageY counts up from the bottom at 6000, and y = 10 lands at 6000 - 33.5 x 100 =
    // 2650, which is also 1300 + 1350.
    EXPECT_DOUBLE_EQ(model.YMin, -10 - (4700 - 2000) / 2.0 / 100);
    EXPECT_EQ(model.PageY(10), 6000 - 3350) << "the top 1350 below the band's top at 1300 plus half the room";
}

// One row of the table: the direction code and the mode that go in, and the x range that must come
// out for the one model the test builds.
struct ExtentCase {
    int calDirection;
    ExtentMode mode;
    double xmin, xmax;
    const char* why;
};

// GoogleTest finds this overload through the namespace of the parameter's type and prints a
// failing case by its reason. It has to stay in the same namespace as the struct, or the parameter
// is printed as raw bytes.
void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.why; }

class ExtentTest : public testing::TestWithParam<ExtentCase> {};

TEST_P(ExtentTest, WidenedAsTheModeSays)
{
    const ExtentCase& c = GetParam();
    CFigureModel model;
    // The x values are chosen so that each rule shows in the result: the plain line spans 3 to 12,
    // the full pile stretches that to 40, and the node at -50 hangs on the joint mark alone, so
    // counting that mark would pull XMin far to the left.
    model.AddNode(3, 1);
    model.AddNode(12, -20);
    model.AddNode(40, -30);
    model.AddNode(-50, 0);
    model.AddLine(0, 1, 0, 0);
    model.AddLine(1, 2, 0, 1);  // a pile's full length
    model.AddLine(3, 0, 0, 3);  // a joint mark: never counted
    CShgnBasic basic;
    basic.CalDirection = ToStudyDirection(c.calDirection).value();
    // The slope starts left of the leftmost counted node (0 against 3), so a range taken from the
    // slope start differs from one taken from the nodes. Its end at 20 lies inside the nodes'
    // range and must not cut XMax down from 40.
    basic.SlopeStart = 0;
    basic.SlopeEnd = 20;
    CalcKntExtent(model, c.mode, basic);
    EXPECT_DOUBLE_EQ(model.XMin, c.xmin) << c.why;
    EXPECT_DOUBLE_EQ(model.XMax, c.xmax) << c.why;
}

// The widened ranges follow from the nodes: without the full pile 3 - 2 = 1 and 12 + 2 = 14; along
// the face line the left end stays at 3 and the right end becomes 40 + 2 = 42.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtentTest,
    testing::Values(ExtentCase{0, ExtentMode::StudyFigure, 0, 40, "across the face line: from the slope start"},
                    ExtentCase{1, ExtentMode::StudyFigure, 3, 42, "along it: 2 m beyond the rightmost node"},
                    ExtentCase{0, ExtentMode::WithoutFullPiles, 1, 14, "without the full piles, 2 m on both sides"},
                    ExtentCase{0, ExtentMode::AsDrawn, 3, 40, "every line but the joint marks, not widened"}));

// ---- the frame-model figure -------------------------------------------------------------

std::vector<std::string> FigureRecords(const fs::path& path)
{
    // Drops the two heading lines, the first of which carries the file name and the title, so that
    // index 0 is the first drawn record. The file must have at least these two lines, since the
    // erased range is not checked.
    std::vector<std::string> lines = ReadTextLines(path);
    lines.erase(lines.begin(), lines.begin() + 2);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    // Compares whole lines, blanks included: a record with the right numbers but other padding
    // does not match.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class FrameFigureTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each gets its own folder, and tests
    // that write the same ZM_FRM.PZK do not see each other's file.
    testsupport::TempDir dir_;
};

TEST_F(FrameFigureTest, SupportSymbols)
{
    // Four marks at one point, so the records differ by symbol alone. The first number after the
    // point is the support code; for code 2 the next one picks the roller's direction, and the
    // last one tells the start symbol (0) from the end symbol (1).
    FigureFile pzk(dir_.path() / "ZM_T.PZK", "t", "46  64");
    DrawSupportMark(pzk, 1000, 2000, 3, 0, 0);
    DrawSupportMark(pzk, 1000, 2000, 2, 1, 0);
    DrawSupportMark(pzk, 1000, 2000, 0, 0, 0);
    DrawSupportMark(pzk, 1000, 2000, 7, 0, 1);
    // Closed before it is read back, as records may still wait in a buffer while the file is open.
    pzk.Close();
    const auto lines = FigureRecords(dir_.path() / "ZM_T.PZK");
    // The records per symbol: circle 1, roller 4, fixed start 5, fixed end 5. They give the
    // indexes below: the roller takes 1 to 4, the fixed start 5 to 9, the fixed end 10 to 14. The
    // test stops here on another count, because the indexes would then point at the wrong symbol
    // or past the end.
    ASSERT_EQ(lines.size(), 1u + 4 + 5 + 5);
    EXPECT_EQ(lines[0], "A 1000 2000 15 2") << "free: a small circle";
    EXPECT_EQ(lines[4], "L 1047 1980 1047 2020 0 2") << "vertical roller: its second bar";
    EXPECT_EQ(lines[5], "L  980 2000 1020 2000 0 2") << "fixed start: the base across";
    EXPECT_EQ(lines[6], "L  985 2000  975 2026 0 2") << "hatched below";
    EXPECT_EQ(lines[10], "L 1000 1980 1000 2020 0 2") << "an unknown code draws the fixed end symbol";
    EXPECT_EQ(lines[11], "L 1000 1985 1026 1975 0 2");
}

// One vertical pile of two members: scaled by its height alone, centred on x = 1900.
TEST_F(FrameFigureTest, OneVerticalPileStandsAtTheCentre)
{
    CReportFrame frame;
    // All nodes share x = 5, so the model has no width and the horizontal scale has nothing to
    // divide by. The height alone gives 4700 / 20 = 235 units per metre, which puts y = -20, -10
    // and 0 at 6000, 3650 and 1300.
    frame.Nodes = {{0, 5, -20, 5, 1, 0}, {1, 5, -10, 5, 3, 0}, {2, 5, 0, 5, 0, 0}};
    frame.Members.resize(2);
    frame.Members[0].NodeI = 0;
    frame.Members[0].NodeJ = 1;
    frame.Members[1].NodeI = 1;
    frame.Members[1].NodeJ = 2;
    WriteFrameFigure(dir_.path() / "ZM_FRM.PZK", frame, CShgnBasic{});
    const std::vector<std::string> all = ReadTextLines(dir_.path() / "ZM_FRM.PZK");
    EXPECT_EQ(all[0], "zm_frm.pzk    フレームモデル図");
    const auto lines = FigureRecords(dir_.path() / "ZM_FRM.PZK");
    EXPECT_TRUE(Has(lines, "L 1900 6000 1900 3650 0 2")) << "4700 / 20 units per metre, the bottom at 6000";
    EXPECT_TRUE(Has(lines, "L 1900 3650 1900 1300 0 2"));
    EXPECT_TRUE(Has(lines, "《 解 析 モ デ ル 図 》"));
    // Member 1 runs from 6000 to 3650, so its midpoint is at 4825; the label stands 35 below that
    // and 115 left of the pile's x = 1900.
    EXPECT_TRUE(Has(lines, "K 1785 4860   70   70    0 2"))
        << "a steep member's label left of its midpoint, its own width and a gap off the pile";
    EXPECT_TRUE(Has(lines, "(1)"));
    EXPECT_TRUE(Has(lines, "(2)"));
}

TEST_F(FrameFigureTest, MemberOfNoLengthLabelledAsFlat)
{
    CReportFrame frame;
    // The first member gives the figure a width and a height to scale by. The second starts and
    // ends at node 1, so its ends give no direction, and the label's angle has to come from a
    // fallback.
    frame.Nodes = {{0, 0, 0, 0, 3, 0}, {1, 10, 5, 10, 3, 0}};
    frame.Members.resize(2);
    frame.Members[0].NodeJ = 1;  // 0 -> 1
    frame.Members[1].NodeI = 1;
    frame.Members[1].NodeJ = 1;  // no length
    WriteFrameFigure(dir_.path() / "ZM_FRM.PZK", frame, CShgnBasic{});
    const auto lines = FigureRecords(dir_.path() / "ZM_FRM.PZK");
    EXPECT_TRUE(Has(lines, "(2)")) << "written, at angle 0";
}

// ---- the chapter on frame lists ------------------------------------------------------

class SgnChapterTest : public testing::Test {
protected:
    // Five nodes (an odd count), four members: two soil springs, one with a
    // batter correction and different limits per direction, one member whose
    // area has the exponent 0.
    void WriteLists(const std::string& damage = "")
    {
        // The six values of a member without soil, and its pressure limits, as the engine prints them.
        const std::string kNoSoil = "0.000000,0.000000,0.000000,0.000000,0.000000,0.000000";
        // The pressure files carry one line for each member of the list, so a member without soil
        // still needs its line of zeros to keep the later lines in step.
        const std::string kNoLimits = "0.000000,0.000000,0.000000\n";
        // The first line gives the counts of nodes and members. One line per node and two lines
        // per member follow, 1 + 5 + 2 x 4 = 14 lines in all, and the reader's messages count in
        // these lines.
        std::string list = "5,4\n";
        list += "0,0.000,-20.000,1,0\n1,0.000,-10.000,3,0\n2,0.000,0.000,2,1\n3,5.000,0.000,2,0\n4,10.000,0.000,0,0\n";
        list +=
            "0,1,200000000.000,0.038661,0.004685,30.000000,90000.000000,90000.000000,90000.000000,0.000000,0.000000\n";
        list += "0.000000,1,0.312500\n";
        // The second spring is the one with a batter correction: 8100 and 9900 beside the
        // uncorrected 9000. In the first spring all three values are 90000, which the chapter
        // prints as dashes in place of corrected values.
        list += "1,2,200000000.000,0.038661,0.004685,3.000000,9000.000000,8100.000000,9900.000000,0.000000,0.000000\n";
        list += "12000.000000,4,0.312500\n";
        list += "2,3,25000000.000,1.500000,0.300000," + kNoSoil + "\n0.000000,0,0.000000\n";
        // The last member starts on the thirteenth line, after the counts, five nodes and three
        // members of two lines each. Node 9 does not exist among the nodes 0 to 4, and the error
        // must name this line.
        list += damage == "bad node" ? "3,9,25000000.000,1.500000,0.300000," + kNoSoil + "\n0.000000,0,0.000000\n"
                                     : "3,4,25000000.000,1.500000,0.300000," + kNoSoil + "\n0.000000,0,0.000000\n";
        // Replaces the whole list with one that promises seven nodes but has a single line after
        // the counts, so the count itself has to be refused.
        if (damage == "short list") list = "7,4\n0,0,0,3,0\n";
        testsupport::WriteBytes(dir_.path() / "datalist.csv", list);
        // The two directions agree on the first spring and differ on the second (2.0 against 2.5,
        // with other limits), so that both the single value and the pair with a slash get printed.
        const std::string pmax0 =
            "3.000000,100.000000,200.000000\n2.000000,50.000000,60.000000\n" + kNoLimits + kNoLimits;
        const std::string pmax1 =
            "3.000000,100.000000,200.000000\n2.500000,55.000000,66.000000\n" + kNoLimits + kNoLimits;
        testsupport::WriteBytes(dir_.path() / "data_pmax0.csv", pmax0);
        if (damage != "no pmax1") testsupport::WriteBytes(dir_.path() / "data_pmax1.csv", pmax1);
    }

    /// `kui` whole, as the reader gives it: every element list as long as
    /// ElemCount (the values a test does not set are 0).
    static void WithEveryElementList(CKuiData& kui)
    {
        // Needs ElemCount to be set first. Values a test has given stay, since resize adds zeros
        // only at the end, but a list longer than ElemCount is cut. The yield lists are not among
        // these, so a test can leave them empty on purpose.
        for (std::vector<double>* list : {&kui.ElemTop,
                                          &kui.ElemBottom,
                                          &kui.ElemLength,
                                          &kui.ElemDiameter,
                                          &kui.ElemThick,
                                          &kui.ElemArea,
                                          &kui.ElemInertia})
            list->resize(static_cast<std::size_t>(kui.ElemCount), 0.0);
    }

    CReportData Job()
    {
        // The sizes belong together: a row span of 2 means three studied rows, and with one pile
        // per row that makes the three entries of KuiList. The deck data must match PierType, so a
        // test that changes the type has to swap the deck as well.
        CReportData job(dir_.path());
        job.Header = JobHeader{26, 12, 13, 20, 15, 7, "sample"};
        job.Basic.PierType = PierKind::Rc;
        job.RcDeck = std::make_unique<CRcDeckData>();
        job.Basic.KuiCountPerp = 1;
        job.Basic.StudyRowSpan = 2;
        job.KuiList.resize(3);
        return job;
    }

    // The value lines after the nth placement of `form`.
    std::vector<std::string> ValuesOf(const std::string& form, int nth = 0)
    {
        // Counts placements from 0 and collects from the line after the wanted one up to the next
        // line that begins with a dollar sign; one further along, as in an exponent, does not end
        // the values. The form's own line is looked at last in the loop and so stays out of the
        // result. A placement that does not exist gives an empty list.
        const std::vector<std::string> lines = ReadTextLines(dir_.path() / "QSB_03SHGN.PDT");
        std::vector<std::string> out;
        int seen = -1;
        for (const std::string& line : lines) {
            if (seen == nth && !line.empty() && line[0] == '$') break;
            if (seen == nth) out.push_back(line);
            if (line == "$0  " + form) ++seen;
        }
        return out;
    }

    int Count(const std::string& line)
    {
        // Whole lines are compared, so a caller counting a form has to pass the placement mark in
        // front of its name too.
        const std::vector<std::string> lines = ReadTextLines(dir_.path() / "QSB_03SHGN.PDT");
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    testsupport::TempDir dir_;
};

TEST_F(SgnChapterTest, ListsOfTheFrame)
{
    WriteLists();
    CReportData job = Job();
    WriteShgnChapter(job);

    EXPECT_EQ(Count("$0  QSB_SGN21.PFM"), 3) << "five nodes, two per row";
    // Nodes are printed from 1: node 4 of the list appears as 5. The rows hold nodes 1 and 2, then
    // 3 and 4, and the third row has no values for its second half.
    EXPECT_EQ(ValuesOf("QSB_SGN21.PFM", 2), (std::vector<std::string>{"00   5", "01    10.000", "02     0.000"}))
        << "the last node alone in its row";
    EXPECT_EQ(Count("$0  QSB_SGN31.PFM"), 4) << "every node but the free one";
    // Both nodes have support code 2; the flag after it decides, 1 for the vertical roller and 0
    // for the horizontal one. The free node 2 is skipped, so the second placement is already node
    // 3.
    EXPECT_EQ(ValuesOf("QSB_SGN31.PFM", 1), (std::vector<std::string>{"00    3", "01  鉛 直 ロ ー ラ ー"}));
    EXPECT_EQ(ValuesOf("QSB_SGN31.PFM", 2), (std::vector<std::string>{"00    4", "01  水 平 ロ ー ラ ー"}));
    EXPECT_EQ(ValuesOf("QSB_SGN41.PFM", 0)[3], "04  2.0×10$U8$Z") << "E always with its exponent";
    EXPECT_EQ(ValuesOf("QSB_SGN41.PFM", 2)[4], "05  1.500×10$U0$Z")
        << "A of 1 or more in the notation of the rows below 1, exponent 0 included";
    EXPECT_EQ(ValuesOf("QSB_SGN41.PFM", 2)[5], "06  3.000×10$U-1$Z");

    EXPECT_EQ(Count("$0  QSB_SGN51.PFM"), 2) << "only the soil springs";
    EXPECT_EQ(ValuesOf("QSB_SGN51.PFM", 0),
              (std::vector<std::string>{"01    1",
                                        "10  Kh = 1500・N",
                                        "02   30.0",
                                        "06       0.0",
                                        "03  9.000×10$U4$Z",
                                        "04  ─────",
                                        "05  ─────"}));
    EXPECT_EQ(ValuesOf("QSB_SGN51.PFM", 1)[5], "04  8.100×10$U3$Z") << "the batter-corrected values";
    EXPECT_EQ(ValuesOf("QSB_SGN51.PFM", 1)[1], "10  E0 →Kh値(道示)");
    // The first spring has the same limits in both pressure files and prints one value for each
    // field; the second has 2.0 and 2.5 and prints the pair.
    EXPECT_EQ(ValuesOf("QSB_SGN61.PFM", 0),
              (std::vector<std::string>{"01   1", "02    3.000", "03     100.0", "04     200.0"}));
    EXPECT_EQ(ValuesOf("QSB_SGN61.PFM", 1)[1], "02    2.000 /  2.500") << "both directions when Kp differs";

    EXPECT_EQ(ValuesOf("QSB_SGN11.PFM", 0), (std::vector<std::string>{"00  前列  杭 1列目"}));
    EXPECT_EQ(ValuesOf("QSB_SGN11.PFM", 2), (std::vector<std::string>{"00  後列  杭 1列目"}))
        << "group 2 is a back row too";
    // The chapter writes the frame figure itself; the test makes no separate call for it.
    EXPECT_TRUE(fs::exists(dir_.path() / "ZM_FRM.PZK"));
}

// Under the spring list, where a road-bridge coefficient takes the pile's
// beta, the note says what each layer adds to the mean alpha E0 over 1/beta,
// so that beta checks by hand; without one, the note stays as it was.
struct BetaNoteCase {
    const char* method;  // of the fixture's second spring: "4" E0 -> Kh, "1" Kh = 1500 N
    bool noted;
    const char* why;
};
// Takes the parameter through WithParamInterface because the chapter fixture already is a
// testing::Test; TestWithParam would bring in that base a second time.
class BetaNoteTest : public SgnChapterTest, public testing::WithParamInterface<BetaNoteCase> {};

TEST_P(BetaNoteTest, SaysWhatEachLayerAddsToTheMean)
{
    WriteLists();
    // Rewrites one field of the fixture's list, the method of the second spring, and leaves its
    // beta of 0.3125 behind the comma. If the fixture's text changes so that the search finds
    // nothing, replace throws, and the case cannot pass on an unchanged list.
    const fs::path list = dir_.path() / "datalist.csv";
    std::string text = testsupport::ReadBytes(list);
    const std::string e0Spring = "12000.000000,4,";
    text.replace(text.find(e0Spring), e0Spring.size(), std::string("12000.000000,") + GetParam().method + ",");
    testsupport::WriteBytes(list, text);
    CReportData job = Job();
    WriteShgnChapter(job);
    const std::vector<std::string> note = ReadTextLines(dir_.path() / "QSB_SGN52.PFM");
    const auto has = [&note](const std::string& words) {
        return std::any_of(
            note.begin(), note.end(), [&](const std::string& l) { return l.find(words) != std::string::npos; });
    };
    // This line of the note does not depend on the method, so it must be there in all the cases,
    // while the lines below come and go with the coefficient.
    EXPECT_TRUE(has("2・Kh : 地震時の値")) << GetParam().why;
    EXPECT_EQ(has("N値の層 2800N (土層諸元のN値), E$S0$Z値→Kh値の層 4E$S0$Z"), GetParam().noted) << GetParam().why;
    EXPECT_EQ(has("粘着力から求めたN値 (土層諸元の *) の層 0"), GetParam().noted) << GetParam().why;
    // The pile's two springs (members 1 and 2) share its beta, the fixed point.
    EXPECT_EQ(has("不動点"), GetParam().noted) << GetParam().why;
    // Names both members although the first spring keeps method 1: one spring that takes beta is
    // enough for the note, and the members that share the value are listed as one range.
    EXPECT_EQ(has("部材   1～  2 : β = 0.31250"), GetParam().noted) << GetParam().why;
    // The second line of the form holds the number of lines that follow the two heading lines, so
    // it has to grow and shrink with the note.
    EXPECT_EQ(note.at(1), std::to_string(note.size() - 2)) << "the form declares its lines";
}
INSTANTIATE_TEST_SUITE_P(Springs, BetaNoteTest,
                         testing::Values(BetaNoteCase{"4", true, "E0 -> Kh takes beta"},
                                         BetaNoteCase{"3", true, "N -> Kh takes beta"},
                                         BetaNoteCase{"1", false, "no spring takes beta"}));

// A hollow-girder deck crossed by the frame: the girder table shows the
// catalogue's values (m, m2, m4) and the cast-in-place section's (cm, cm2,
// cm4) side by side, all in cm.
TEST_F(SgnChapterTest, GirderTableAllInCm)
{
    WriteLists();
    CReportData job = Job();
    // Type and deck data change together: the hollow-girder type reads PcDeck, so the fixture's
    // RcDeck is dropped.
    job.Basic.PierType = PierKind::Pc;
    job.Basic.CalDirection = StudyDirection::Para;
    job.RcDeck.reset();
    job.PcDeck = std::make_unique<CPcDeckData>();
    CPcDeckData& pc = *job.PcDeck;
    pc.BeamDir = 0;
    // The catalogue's values need a factor by their power of length: 0.2134 m x 100 = 21.3 cm,
    // 0.4012 m2 x 10^4 = 4012 cm2, 0.00912 m4 x 10^8 = 912000 cm4. The cast-in-place values are in
    // cm already and must pass through unchanged.
    pc.HoroYTop = {0.2134, 0.2078};
    pc.CastYTop = 22.0;
    pc.HoroArea = {0.4012, 0.4231};
    pc.CastArea = 4520;
    pc.HoroInertia = {0.00912, 0.00951};
    pc.CastInertia = 1030000;
    // The girder's and the beams' horizontal part's rows of the member sections.
    for (std::vector<double>* values : {&pc.SectB, &pc.SectT, &pc.SectA, &pc.SectI, &pc.SectE}) values->assign(2, 0.0);
    // The exponents stand beside the values row by row, so they get the same two rows.
    pc.SectIExp.assign(2, 0);
    pc.SectEExp.assign(2, 0);
    WriteShgnChapter(job);

    // The tens digit of a field is the quantity (distance, area, inertia) and the units digit the
    // section: 1 and 2 for the two girders, 3 for the cast-in-place part.
    EXPECT_EQ(ValuesOf("QSB_SGN05.PFM"),
              (std::vector<std::string>{"01        21.3",
                                        "02        20.8",
                                        "03        22.0",
                                        "11        4012",
                                        "12        4231",
                                        "13        4520",
                                        "21      912000",
                                        "22      951000",
                                        "23     1030000"}));
}

struct ListDamage {
    // The word WriteLists acts on. A word it does not know leaves the lists whole; the chapter is
    // then written and the case fails for want of an error.
    const char* damage;
    const char* message;
    const char* why;
};

void PrintTo(const ListDamage& c, std::ostream* os) { *os << c.why; }

class SgnInputTest : public SgnChapterTest, public testing::WithParamInterface<ListDamage> {};

TEST_P(SgnInputTest, FatalNamingTheFile)
{
    WriteLists(GetParam().damage);
    CReportData job = Job();
    try {
        WriteShgnChapter(job);
        FAIL() << GetParam().why;
    } catch (const FatalInputError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message) << GetParam().why;
    }
    // An input error must not leave a chapter behind that could be taken for a finished one.
    EXPECT_FALSE(fs::exists(dir_.path() / "QSB_03SHGN.PDT"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SgnInputTest,
    testing::Values(
        ListDamage{"no pmax1", "報告書作成用ファイル(data_pmax1.csv)が見つかりません", "the limits of direction 1"},
        ListDamage{"short list", "datalist.csv 1行目: 節点数 7 は不正です", "more nodes than lines"},
        ListDamage{"bad node", "datalist.csv 13行目: 節点番号 9 は不正です", "a member end beyond the nodes"}));

// The pile table prints each element's yield stress as its section row
// gives the analysis, marked where the steel grade gives it, with the note
// on the mark under the tables where one is marked.
struct YieldCase {
    std::vector<double> yield;  // per element, kN/m2; empty: a summary without them
    std::vector<bool> byGrade;
    std::vector<std::string> fields;  // field 06 of the element rows
    bool note;
    const char* why;
};

void PrintTo(const YieldCase& c, std::ostream* os) { *os << c.why; }

class PileYieldTest : public SgnChapterTest, public testing::WithParamInterface<YieldCase> {};

TEST_P(PileYieldTest, PerElementWithTheGradesMark)
{
    const YieldCase& c = GetParam();
    WriteLists();
    CReportData job = Job();
    // The number of expected fields sets the number of elements, so the case without yield
    // stresses still has one element and prints an empty field for it. The count has to be set
    // before the other element lists are filled to its length.
    job.KuiList[0].ElemCount = static_cast<int>(c.fields.size());
    job.KuiList[0].ElemYield = c.yield;
    job.KuiList[0].ElemYieldByGrade = c.byGrade;
    WithEveryElementList(job.KuiList[0]);
    WriteShgnChapter(job);
    // The first pile's elements are placed first, so the placement number is the element number
    // here.
    for (std::size_t k = 0; k < c.fields.size(); ++k)
        EXPECT_EQ(ValuesOf("QSB_SGN12.PFM", static_cast<int>(k)).back(), "06  " + c.fields[k]) << c.why;
    // The chapter places the note or leaves it out, but the form file is there in either case,
    // which is why its text is checked for all the rows.
    EXPECT_EQ(Count("$0  QSB_SGN13.PFM"), c.note ? 1 : 0) << c.why;
    const std::vector<std::string> note = ReadTextLines(dir_.path() / "QSB_SGN13.PFM");
    EXPECT_EQ(note.back(), "    * : 杭タイプの材質による σy (SKK400 235000, SKK490 315000 kN/m$U2$Z)");
}

// A value without the mark ends in a blank where the mark would stand, so marked and unmarked
// numbers line up in the column.
INSTANTIATE_TEST_SUITE_P(
    Table, PileYieldTest,
    testing::Values(
        YieldCase{{315000, 315000}, {true, true}, {"315000*", "315000*"}, true, "0 typed: the grade's, both parts"},
        YieldCase{{300000, 235000},
                  {false, true},
                  {"300000 ", "235000*"},
                  true,
                  "a typed value above the joint, the lower part's grade below it"},
        YieldCase{{300000.5}, {false}, {"300000.5 "}, false, "a typed value keeps its decimals; no mark, no note"},
        YieldCase{{}, {}, {""}, false, "a summary without yield stresses prints none"}));

// The pile table prints each piece's length as its printed levels give it
// (along the pile where it is battered), whatever the piece's own length
// carries below the millimetre.
struct LengthCase {
    double top, bottom, length;  // the summary's values (m)
    double tilt;                 // degrees from the vertical
    const char* levels;          // field 00
    const char* printed;         // field 01
    const char* why;
    // Has a default so that the rows of piles that are not seen from the side can leave it out.
    bool sideOn = false;  // the frame stands the pile as its projection
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.why; }

class PileLengthTest : public SgnChapterTest, public testing::WithParamInterface<LengthCase> {};

TEST_P(PileLengthTest, FollowsFromThePrintedLevels)
{
    const LengthCase& c = GetParam();
    WriteLists();
    CReportData job = Job();
    CKuiData& kui = job.KuiList[0];
    kui.ElemCount = 1;
    kui.ElemTop = {c.top};
    kui.ElemBottom = {c.bottom};
    kui.ElemLength = {c.length};
    kui.Section.TiltAngle = c.tilt;
    kui.Section.SideOn = c.sideOn;
    WithEveryElementList(kui);
    WriteShgnChapter(job);
    const std::vector<std::string> values = ValuesOf("QSB_SGN12.PFM");
    // Stops before the two indexed reads if the pile's row was not placed or came out short.
    ASSERT_GE(values.size(), 2u) << c.why;
    EXPECT_EQ(values[0], std::string("00   1層(") + c.levels + ")") << c.why;
    EXPECT_EQ(values[1], std::string("01  ") + c.printed) << c.why;
}

// The length comes from the rounded levels. In the second row -8.3255 prints as -8.325, so the
// piece has to print 8.325 - 7.800 = 0.525. A batter in the frame's plane divides by the cosine
// after that, 31.876 / cos 15 = 33.000, and the last row, seen from the side, is not divided at
// all.
INSTANTIATE_TEST_SUITE_P(
    Table, PileLengthTest,
    testing::Values(
        LengthCase{2.89, -1.0, 3.89, 0, " +2.890～ -1.000", " 3.890", "levels on the millimetre: as before"},
        LengthCase{-7.8,
                   -8.3255,
                   -7.8 - -8.3255,
                   0,
                   " -7.800～ -8.325",
                   " 0.525",
                   "a joint half a millimetre off the grid: its own length 0.5255 would print 0.526"},
        LengthCase{1.0004, -1.0004, 2.0008, 0, " +1.000～ -1.000", " 2.000", "both ends rounded inward"},
        LengthCase{-1.0004,
                   -4.0,
                   2.9996 / std::cos(6 * std::numbers::pi / 180),
                   6,
                   " -1.000～ -4.000",
                   " 3.017",
                   "battered 6 degrees: 3.000 / cos 6 = 3.0165, where the piece's own 3.0161 prints 3.016"},
        LengthCase{3.11,
                   -28.766,
                   31.876 / std::cos(15 * std::numbers::pi / 180),
                   -15,
                   " +3.110～-28.766",
                   "33.000",
                   "battered the other way: the sign of the angle does not matter"},
        LengthCase{-1.0004,
                   -4.0,
                   3.0 / std::cos(6 * std::numbers::pi / 180),
                   6,
                   " -1.000～ -4.000",
                   " 3.000",
                   "battered 6 degrees out of the frame's plane: the frame's piece, its projection",
                   true}));

// Under a pile the frame sees from the side, a note gives its batter and its
// length along the axis from the printed head and tip levels; a pile
// battered in the frame's plane prints its pieces along the axis and no note.
TEST_F(SgnChapterTest, SideOnPileNotesItsAxisLength)
{
    WriteLists();
    CReportData job = Job();
    CKuiData kui;
    // Two pieces of 3.2 m and 16.8 m in height, 20.0 m from head to tip. ElemLength holds the
    // lengths along the axis, which the pile seen from the side must not print in its rows.
    kui.ElemCount = 2;
    kui.ElemTop = {2.7, -0.5};
    kui.ElemBottom = {-0.5, -17.3};
    kui.ElemLength = {3.218, 16.892};
    WithEveryElementList(kui);
    kui.Section.TiltAngle = -6;
    kui.Section.SideOn = true;
    // The assignment copies the pile, so clearing SideOn afterwards changes the second pile alone.
    // Both piles are otherwise equal, and the flag explains any difference in print.
    job.KuiList[0] = kui;
    kui.Section.SideOn = false;
    job.KuiList[1] = kui;
    WriteShgnChapter(job);
    // Placements 0 and 1 are the two pieces of the first pile, and placement 2 is the upper piece
    // of the second.
    EXPECT_EQ(ValuesOf("QSB_SGN12.PFM", 0).at(1), "01   3.200") << "the modelled piece";
    EXPECT_EQ(ValuesOf("QSB_SGN12.PFM", 1).at(1), "01  16.800");
    EXPECT_EQ(ValuesOf("QSB_SGN12.PFM", 2).at(1), "01   3.218") << "in the plane: 3.200 / cos 6 along the axis";
    const std::vector<std::string> note = ValuesOf("QSB_SGN14.PFM", 0);
    ASSERT_EQ(note.size(), 2u);
    EXPECT_NE(note[0].find("骨組面外に 6.0 度傾斜"), std::string::npos) << note[0];
    // The axis length is taken from the whole height, 20.000 / cos 6 = 20.110, not added up from
    // the pieces. The angle prints without its sign, though the pile is given -6.
    EXPECT_NE(note[1].find("杭軸方向の長さ = 20.000 / cos 6.0度 = 20.110 (m)"), std::string::npos) << note[1];
    EXPECT_TRUE(ValuesOf("QSB_SGN14.PFM", 1).empty()) << "one note, for the pile seen from the side";
}

}  // namespace sgn_test
}  // namespace drosset

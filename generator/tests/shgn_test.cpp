// The report summary "shgn.csv" and the direction flag "hoko.qqq": the layout
// as the report writer reads it, hand-checked lines of the RC frames, the
// lines that come and go with the data, golden files of whole runs, and
// write failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "main/model/tests/sample_projects.h"
#include "model_fixture.h"
#include "platform/process.h"
#include "testsupport.h"
#include "written_project.h"

#include "generator/deck.h"
#include "generator/generate.h"
#include "generator/kui_heads.h"
#include "generator/section_table.h"
#include "generator/shgn.h"

namespace shgn_test {

namespace fs = std::filesystem;

/// The job's steps up to the section table, in the order Generate runs them.
void BuildFrame(CPierModel& m)
{
    PrepareFrame(m);
    BuildDeck(m);
    BuildSectionTable(m);
}

std::vector<std::string> CrLfLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "text after the last CR LF";
    return lines;
}

struct ShgnLine {
    std::string tag;  // H1 ... T5
    int pile;         // group of a pile of the frame (lines K3..K12), else -1
    std::string text;
};

/// Reads the summary the way the report writer does: group after group, each
/// repeated group as long as the count before it says. Every line is tagged;
/// a line with the wrong number of fields, a field that is not a finite
/// number, a missing line or a line too many is a problem.
class ShgnReader {
public:
    explicit ShgnReader(std::vector<std::string> raw)
        : raw_(std::move(raw))
    {
        Read();
    }

    std::vector<std::string> problems;

    /// Texts of the lines with `tag`, of pile group `pile` (-1: any).
    std::vector<std::string> Texts(const std::string& tag, int pile = -1) const
    {
        std::vector<std::string> texts;
        for (const ShgnLine& line : lines_)
            if (line.tag == tag && (pile < 0 || line.pile == pile)) texts.push_back(line.text);
        return texts;
    }
    int PileGroups() const { return pileGroups_; }

private:
    /// The values of the next line, tagged `tag`: `fields` of them, or up to
    /// `most` where a line may end with optional ones.
    std::vector<double> Take(const std::string& tag, std::size_t fields, std::size_t most = 0)
    {
        most = std::max(most, fields);
        std::vector<double> values(fields, 0.0);
        if (next_ >= raw_.size()) {
            problems.push_back("missing line " + tag);
            return values;
        }
        const std::string& text = raw_[next_++];
        lines_.push_back({tag, pile_, text});
        std::vector<std::string> parts;
        std::stringstream in(text);
        for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
        if (!text.empty() && text.back() == ',') parts.push_back("");
        if (parts.size() < fields || parts.size() > most) {
            problems.push_back(tag + " \"" + text + "\": " + std::to_string(parts.size()) + " fields, " +
                               std::to_string(fields) + " expected");
            return values;
        }
        values.resize(parts.size(), 0.0);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            char* end = nullptr;
            values[i] = std::strtod(parts[i].c_str(), &end);
            if (parts[i].empty() || *end != '\0' || !std::isfinite(values[i]))
                problems.push_back(tag + " \"" + text + "\": field " + std::to_string(i + 1) + " is no number");
        }
        return values;
    }
    int Count(const std::string& tag, std::size_t fields = 1, std::size_t at = 0)
    {
        return static_cast<int>(Take(tag, fields)[at]);
    }
    void Repeat(const std::string& tag, int times, std::size_t fields)
    {
        for (int i = 0; i < times; ++i) Take(tag, fields);
    }

    void Read()
    {
        const std::vector<double> h1 = Take("H1", 7);
        const int pierType = static_cast<int>(h1[0]);
        const int d = static_cast<int>(h1[3]);
        Take("H2", 8);
        Take("H3", 4);
        const double slabWidth = Take("H4", 8)[4];
        Take("H5", 5);
        const std::vector<double> h6 = Take("H6", 2);
        const int rows = static_cast<int>(h6[0]), columns = static_cast<int>(h6[1]);
        Take("H7", 1);

        int beamDir = 0;
        if (pierType == 1) {
            Take("R1", 2);
            Take("R2", 5);
        } else {
            beamDir = Count("P1");
            Take("P2", 7);
            const std::vector<double> p3 = Take("P3", 2);
            Repeat("P4", static_cast<int>(p3[0]), 2);
            Repeat("P5", static_cast<int>(p3[1]), 3);
            for (const auto& [tag, fields] : std::vector<std::pair<std::string, std::size_t>>{
                     {"P6", 1}, {"P7", 1}, {"P8", 10}, {"P9", 3}, {"P10", 2}, {"P11", 7}, {"P12", 7}, {"P13", 2}})
                Take(tag, fields);
            Repeat("P14", 8, 5);
            for (const auto& [tag, fields] : std::vector<std::pair<std::string, std::size_t>>{
                     {"P15", 4}, {"P16", 3}, {"P17", 3}, {"P18", 4}, {"P19", 4}, {"P20", 2}, {"P21", 4}, {"P22", 3}})
                Take(tag, fields);
            Repeat("P24", Count("P23"), 5);
        }
        if (slabWidth > 0.0) Take("S1", 6);
        for (int p = 0; p < columns; ++p) Repeat("C2", Count("C1", 3), 4);

        Take("K1", 1);
        pileGroups_ = (Count("K2", 2) + 1) * (d == 0 ? columns : rows);
        for (pile_ = 0; pile_ < pileGroups_; ++pile_) {
            const std::vector<double> k3 = Take("K3", 2);
            Take("K4", 9);
            Take("K5", 1);
            Take("K6", 4);
            if (k3[1] > 1) Take("K7", 4);
            Repeat("K9", Count("K8"), 10);
            Repeat("K11", Count("K10"), 10);
            Repeat("K12", static_cast<int>(k3[0]), 9);
        }
        pile_ = -1;

        if (pierType == 1) {
            Repeat("W2", Count("W1"), 4);
            Take("W3", 2);
        } else if ((beamDir == 0) == (d == 0)) {
            Take("A1", 2);
            Take("A2", 3);
            Take("A3", 4);
            const std::vector<double> a4 = Take("A4", 3);
            Take("A5", 3);
            Take("A6", 3);
            if (a4[1] != 0 && a4[1] != a4[2]) {
                Take("A7", 3);
                Take("A8", 3);
            }
            Repeat("A10", Count("A9"), 5);
            Take("A11", 4);
            Take("A12", 4);
        } else {
            Take("B1", 2);
            Repeat("B3", Count("B2", 2), 5);
            Take("B4", 4);
            Repeat("B6", Count("B5", 3, 1), 4);
            Take("B7", 2);
            Repeat("B9", Count("B8", 2), 4);
        }

        Take("T1", 3, 4);                // the crane's kept horizontal load where there is one
        if (Take("T2", 1, 2)[0] >= 0) {  // the case, then its cranes at rest where there is one
            const int loads = Count("T3", 5, 3);
            if (loads > 0) Take("T4", static_cast<std::size_t>(loads));
        }
        Take("T5", 2);
        for (; next_ < raw_.size(); ++next_) problems.push_back("line too many: \"" + raw_[next_] + "\"");
    }

    std::vector<std::string> raw_;
    std::size_t next_ = 0;
    int pile_ = -1;
    int pileGroups_ = 0;
    std::vector<ShgnLine> lines_;
};

// --- Layout of whole jobs -------------------------------------------------

class ShgnLayoutTest : public testing::TestWithParam<const char*> {};

// The file of a whole job reads to its end with every group as long as its
// count, only numbers in every field, CR LF after every line.
TEST_P(ShgnLayoutTest, ReadsAsTheReportWriterReadsIt)
{
    testsupport::TempDir dir;
    fs::copy_file(Fixture(GetParam()), dir / kCalFile);
    int framePiles = 0;
    {
        ReadFixture f(GetParam());
        BuildFrame(f.model);
        framePiles = static_cast<int>(f.model.FramePiles().size());
    }
    CPierModel model;
    model.Folder = dir.path();
    Generate(model);

    const ShgnReader shgn(CrLfLines(testsupport::ReadBytes(dir / kShgnFile)));
    for (const std::string& problem : shgn.problems) ADD_FAILURE() << problem;
    EXPECT_EQ(shgn.PileGroups(), framePiles) << "one group per pile of the frame-model file's Pile block";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ShgnLayoutTest,
                         testing::Values("rc0.cal", "rc1.cal", "rc0_special.cal", "rc0_batter.cal", "rc0_crane.cal",
                                         "pc0.cal", "pc1.cal"));

// --- Lines of the RC frames, checked by hand ------------------------------

struct LineCase {
    const char* fixture;
    const char* tag;
    int pile;
    std::vector<std::string> texts;
    const char* why;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.why; }

class ShgnRcLinesTest : public testing::TestWithParam<LineCase> {};

TEST_P(ShgnRcLinesTest, MatchHandValues)
{
    const LineCase& c = GetParam();
    ReadFixture f(c.fixture);
    BuildFrame(f.model);
    const ShgnReader shgn(ShgnLines(f.model));
    for (const std::string& problem : shgn.problems) ADD_FAILURE() << problem;
    EXPECT_EQ(shgn.Texts(c.tag, c.pile), c.texts) << c.why;
}

// rc0: deck 15 x 13 m, top 3.0, bottom 2.0, apron 2 %; columns at X 1.5, 6.5,
// 11.5, rows at Y 2.5, 7.5, 12.5 (row 2 examined); piles D 800 x 12, 35 m,
// embedded 0.5 m; zones above 1.0 (sound), to -10 (0.1 mm/year unprotected),
// below (0.1 mm/year, 30 of 50 years protected at 0.9); clay from -10, sand
// from -15.
INSTANTIATE_TEST_SUITE_P(
    Hand, ShgnRcLinesTest,
    testing::Values(
        LineCase{"rc0.cal", "R1", -1, {"2.000,0.100"}, "apron grade %, pavement thickness"},
        LineCase{"rc0.cal",
                 "S1",
                 -1,
                 {"0.400,24.000,0.100,22.500,2.000,296.309"},
                 "connecting slab values; as a member (mode 0) its load is sqrt(1.0004) x 11.85 x 5 x 5 = 296.309"},
        LineCase{"rc0.cal",
                 "C1",
                 -1,
                 {"2,2.530,-32.470", "2,2.630,-32.370", "2,2.730,-32.270"},
                 "head at mid-depth 2.5 + 2 % of X 1.5, 6.5, 11.5; tip 35 m below"},
        LineCase{"rc0.cal",
                 "C2",
                 -1,
                 {"1.000,0.100000,0,5.000000",
                  "-10.000,0.100000,1,2.300000",
                  "1.000,0.100000,0,5.000000",
                  "-10.000,0.100000,1,2.300000",
                  "1.000,0.100000,0,5.000000",
                  "-10.000,0.100000,1,2.300000"},
                 "0.1 x 50 = 5 mm; 0.1 x (0.1 x 30 + 20) = 2.3 mm"},
        LineCase{"rc0.cal", "K2", -1, {"0,2"}, "one examined row, row 2 (at Y 7.5) as the screen numbers it"},
        LineCase{"rc0.cal", "K3", 0, {"4,1"}, "head, 1.0, -10, -15, tip: four elements, one section"},
        LineCase{"rc0.cal",
                 "K4",
                 0,
                 {"800.000,35.000,12.530,0.500,0.000,1.500,-10.000,0.000,7.500"},
                 "free length 1.53 + 11 above the clay top -10; head X 1.5, its row at Y 7.5"},
        LineCase{"rc0.cal",
                 "K6",
                 0,
                 {"12.000,297.100,230632.500,0"},
                 "pi/4 (0.8^2 - 0.776^2) = 297.1 cm2, pi/64 (0.8^4 - 0.776^4) = 230632.5 cm4"},
        LineCase{"rc0.cal", "K7", 0, {}, "one section: no lower part"},
        LineCase{"rc0.cal", "K8", 0, {"2"}, "the clay element (index 1) is the topmost in the ground"},
        LineCase{"rc0.cal",
                 "K9",
                 0,
                 {"-10.000,0.000,20.000,0.000,-10.000,8.000,0.000,0.000,0.000,0.000",
                  "-15.000,30.000,0.000,0.000,0.000,10.000,35.000,15.000,0.000,0.000"},
                 "clay, then sand, each with the top of its element"},
        LineCase{"rc0.cal",
                 "K11",
                 0,
                 {"-10.000,0.000,20.000,0.000,-10.000,0.000,8.000,0.000,0.000,0",
                  "-15.000,30.000,0.000,0.000,0.000,0.000,10.000,35.000,15.000,0"},
                 "layers 1 and 2, then γ, φ, δ as in K9, and neither below the tip"},
        LineCase{"rc0.cal",
                 "K12",
                 0,
                 {"2.530,1.000,1.530,800.000,12.000,297.1,230632.5,235000.000,1",
                  "1.000,-10.000,11.000,790.000,7.000,172.2,131970.8,235000.000,1",
                  "-10.000,-15.000,5.000,795.400,9.700,239.4,184785.6,235000.000,1",
                  "-15.000,-32.470,17.470,795.400,9.700,239.4,184785.6,235000.000,1"},
                 "from the head down; D - 2c and t - c in mm with c 0, 5, 2.3 mm; SKK400's yield stress, 0 typed"},
        LineCase{"rc1.cal", "H7", -1, {"4.000"}, "last column: 13 - (11.5 + 6.5) / 2"},
        LineCase{"rc1.cal",
                 "K4",
                 1,
                 {"800.000,35.000,12.730,0.500,0.000,7.500,-10.000,0.000,11.500"},
                 "parallel frame: the head's Y (row 2 at 7.5) in place of X, the row's X 11.5 last"},
        LineCase{"rc0_special.cal",
                 "K4",
                 0,
                 {"800.000,35.000,12.530,0.500,0.000,1.500,-10.000,0.500,7.500"},
                 "length mode 1: head 2.53 lies 0.5 above the deck underside at the pile (2.0 + 2 % of 1.5 m)"},
        LineCase{"rc0_special.cal", "K5", 0, {"10.000"}, "section change 10 m below the head"},
        LineCase{"rc0_special.cal", "K7", 0, {"14.000,343.700,264000.000,0"}, "catalogue lower part"},
        LineCase{"rc0_special.cal",
                 "K12",
                 0,
                 {"2.530,1.000,1.530,800.000,12.000,295.1,228000.0,235000.000,1",
                  "1.000,-7.970,8.970,790.000,7.000,172.2,131970.8,235000.000,1",
                  "-7.970,-10.000,2.030,790.000,9.000,220.8,168388.8,235000.000,1",
                  "-10.000,-15.000,5.000,795.400,11.700,288.1,221203.5,235000.000,1",
                  "-15.000,-32.970,17.970,795.400,11.700,288.1,221203.5,235000.000,1"},
                 "section change at 2.53 - 10.5 = -7.97, tip 35 m below the underside 2.03: below it t = 14 mm"}));

// --- Lines that come and go with the data ---------------------------------

struct EdgeCase {
    const char* name;
    const char* fixture;
    std::function<void(CPierModel&)> change;  // applied after the frame is built
    const char* tag;
    int pile;
    std::vector<std::string> texts;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class ShgnEdgeTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(ShgnEdgeTest, LinesFollowTheData)
{
    const EdgeCase& c = GetParam();
    ReadFixture f(c.fixture);
    BuildFrame(f.model);
    c.change(f.model);
    const ShgnReader shgn(ShgnLines(f.model));
    for (const std::string& problem : shgn.problems) ADD_FAILURE() << problem;
    EXPECT_EQ(shgn.Texts(c.tag, c.pile), c.texts);
}

void NoSoilResists(CPierModel& m)
{
    for (CKui* kui : m.FramePiles())
        for (cal::SoilLayer* layer : kui->Layers) layer->NValue = layer->Cohesion = layer->CohesionGrad = 0.0;
}

void ExamineLoadCase(CPierModel& m)
{
    // As the deck builders leave it: the first case of the direction is the examined one.
    m.CaseIndexPerp[0] = m.Cal.LoadCase;
    m.CaseIndexPara[0] = m.Cal.LoadCase;
}

// rc0's examined case 1 (earthquake): surcharge 5 kN/m2, loads V 100 at
// X 6.5 (H 0) and V 50 at X 4.0 (H 10): sorted by X, kh V only where H = 0.
// rc0_crane examines case 3 (crane under earthquake): a standing crane load
// V 80, H 20 counts in the crane totals; a parked one (state 0: its H is read
// as 0) does not, and carries kh V = 0.15 x 40 = 6 in the sums instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShgnEdgeTest,
    testing::Values(
        EdgeCase{"NoConnectingSlab", "rc0.cal", [](CPierModel& m) { m.Cal.SlabWidth = 0.0; }, "S1", -1, {}},
        EdgeCase{"FirstCaseNotExamined", "rc0.cal", [](CPierModel& m) { m.CaseIndexPerp[0] = -1; }, "T2", -1, {"-1"}},
        EdgeCase{"NoCaseNoSums", "rc0.cal", [](CPierModel& m) { m.CaseIndexPerp[0] = -1; }, "T3", -1, {}},
        EdgeCase{"CaseWithoutLoads",
                 "rc0.cal",
                 [](CPierModel& m) { m.CaseIndexPerp[0] = 0; },
                 "T3",
                 -1,
                 {"0.000,0.000,10.000,0,0.000"}},
        EdgeCase{"CaseWithoutLoadsNoValues", "rc0.cal", [](CPierModel& m) { m.CaseIndexPerp[0] = 0; }, "T4", -1, {}},
        EdgeCase{"ExaminedCaseSums", "rc0.cal", ExamineLoadCase, "T3", -1, {"150.000,15.000,5.000,2,0.000"}},
        EdgeCase{"DeckMomentAtItsHeight",
                 "rc0.cal",
                 [](CPierModel& m) {
                     ExamineLoadCase(m);
                     cal::LoadCase& lc = m.Cal.Cases[m.Cal.LoadCase];
                     lc.MomentFlag = 1;
                     lc.MomentHeight = 1.5;
                 },
                 "T3",
                 -1,
                 {"150.000,15.000,5.000,2,1.500"}},
        EdgeCase{"DeckMomentSwitchedOff",
                 "rc0.cal",
                 [](CPierModel& m) {
                     ExamineLoadCase(m);
                     m.Cal.Cases[m.Cal.LoadCase].MomentHeight = 1.5;
                 },
                 "T3",
                 -1,
                 {"150.000,15.000,5.000,2,0.000"}},
        EdgeCase{"ExaminedCaseLoads", "rc0.cal", ExamineLoadCase, "T4", -1, {"50.000,100.000"}},
        EdgeCase{"ParallelCaseNumber", "rc1.cal", ExamineLoadCase, "T2", -1, {"7"}},
        EdgeCase{"CraneTotalsOfTheDirection",
                 "rc1.cal",
                 [](CPierModel& m) {
                     m.CraneH = {1.0, 2.5};
                     m.CraneEqH = {3.0, 4.25};
                     m.Gaibu->CraneEqV = {5.0, 6.125};
                 },
                 "T1",
                 -1,
                 {"2.500,4.250,6.125"}},
        EdgeCase{"CraneUnderEarthquake", "rc0_crane.cal", [](CPierModel&) {}, "T1", -1, {"0.000,20.000,80.000"}},
        EdgeCase{"CraneCaseSums", "rc0_crane.cal", [](CPierModel&) {}, "T3", -1, {"120.000,6.000,0.000,2,0.000"}},
        // The case's crane loads at rest follow it, for chapter 2's note.
        EdgeCase{"CraneAtRestCounted", "rc0_crane.cal", [](CPierModel&) {}, "T2", -1, {"3,1"}},
        EdgeCase{"NoCraneAtRest",
                 "rc0_crane.cal",
                 [](CPierModel& m) {
                     for (CGaibuLoad& load : m.Gaibu->Cases[3].Loads) load.CraneState = 1;
                 },
                 "T2",
                 -1,
                 {"3"}},
        EdgeCase{"NoSoilGroundAtTip",
                 "rc0.cal",
                 NoSoilResists,
                 "K4",
                 0,
                 {"800.000,35.000,12.530,0.500,0.000,1.500,-32.470,0.000,7.500"}},
        EdgeCase{"NoSoilNoElements", "rc0.cal", NoSoilResists, "K8", 0, {"0"}},
        EdgeCase{"NoSoilNoSoilLines", "rc0.cal", NoSoilResists, "K9", 0, {}},
        EdgeCase{"WallFrictionFromPhi",
                 "rc0.cal",
                 [](CPierModel& m) { m.Cal.WallFrictionRule = 1; },
                 "K9",
                 0,
                 {"-10.000,0.000,20.000,0.000,-10.000,8.000,0.000,-0.000,0.000,0.000",
                  "-15.000,30.000,0.000,0.000,0.000,10.000,35.000,-5.833,0.000,0.000"}}),
    [](const testing::TestParamInfo<EdgeCase>& row) { return std::string(row.param.name); });

// --- Typed layers below the tip -------------------------------------------

// A layer is below the tip where the pile's division makes no node for it:
// its top at the tip, under it, or less than the smallest piece above it.
// rc0's pile 1 of the frame: tip at -32.470, in the sand from -15.
struct BelowTipCase {
    double top;  // of a layer typed under the sand
    const char* flag;
    const char* why;
};
void PrintTo(const BelowTipCase& c, std::ostream* os) { *os << c.why; }

class ShgnBelowTipTest : public testing::TestWithParam<BelowTipCase> {};

TEST_P(ShgnBelowTipTest, FlagFollowsThePileDivision)
{
    const BelowTipCase& c = GetParam();
    ReadFixture f("rc0.cal");
    cal::SoilLayer layer = *f.model.Pile(0, 0).Layers.back();
    layer.Top = c.top;
    for (CKui* kui : f.model.Piles) {
        kui->Layers.push_back(&layer);
        kui->LayerCount = static_cast<int>(kui->Layers.size());
    }
    BuildFrame(f.model);
    const ShgnReader shgn(ShgnLines(f.model));
    for (const std::string& problem : shgn.problems) ADD_FAILURE() << problem;
    const std::vector<std::string> typed = shgn.Texts("K11", 0);
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed.back(), FormatLine("%.3f,30.000,0.000,0.000,0.000,0.000,10.000,35.000,15.000,%s", c.top, c.flag))
        << c.why;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShgnBelowTipTest,
                         testing::Values(BelowTipCase{-40.0, "1", "far below the tip"},
                                         BelowTipCase{-32.48, "1", "a centimetre below"},
                                         BelowTipCase{-32.47, "1", "at the tip itself"},
                                         BelowTipCase{-32.4695, "1", "half a millimetre above: no node"},
                                         BelowTipCase{-32.46, "0", "a centimetre above: the pile enters it"},
                                         BelowTipCase{-20.0, "0", "in the middle of the pile"}));

// --- The RC deck's own lines ----------------------------------------------

// The deck row of the first deck member and the deck weight table, on a deck
// of two members laid by hand.
TEST(ShgnRcDeckTest, DeckRowAndWeightTable)
{
    ReadFixture f("rc0.cal");
    CPierModel& m = f.model;
    BuildFrame(m);
    int deckRow = -1;
    for (std::size_t i = 0; i < m.Sections.size() && deckRow < 0; ++i)
        if (m.Sections[i]->DeckFlag == 1) deckRow = static_cast<int>(i);
    ASSERT_GE(deckRow, 0) << "the section table holds the RC deck row";
    CFrameMember* first = m.NewMember();
    first->SectionRow = deckRow;
    m.DeckMembers.assign(1, first);
    CDeckWeightRow row;
    row.LoadI = 25.0;
    row.LoadJ = 20.0;
    row.Length = 1.5003;
    row.Weight = 168.784;
    m.DeckWeightRows.assign(2, row);
    m.DeckWeightSum = 337.568;
    m.DeckInertia = 50.635;

    const ShgnReader shgn(ShgnLines(m));
    for (const std::string& problem : shgn.problems) ADD_FAILURE() << problem;
    // Width 5 (row 2's tributary width) x depth 1: 5 m2, 5/12 m4; concrete E 25 kN/mm2.
    EXPECT_EQ(shgn.Texts("R2"), std::vector<std::string>{"5.000,1.000,50000.000,41666666.667,25000000.000"});
    EXPECT_EQ(shgn.Texts("W1"), std::vector<std::string>{"2"});
    EXPECT_EQ(shgn.Texts("W2"), std::vector<std::string>(2, "25.000,20.000,1.500,168.784"));
    EXPECT_EQ(shgn.Texts("W3"), std::vector<std::string>{"337.568,50.635"});
}

// --- What the writer changes in the model ---------------------------------

// A pile part computed from D and t (flag 0) keeps no catalogue values once
// written; a catalogue pile keeps its own. Element lengths are rounded.
TEST(ShgnModelTest, FormulaSectionsAreClearedAfterTheirLine)
{
    ReadFixture f("rc0_special.cal");
    CPierModel& m = f.model;
    BuildFrame(m);
    const CKui& catalogue = m.Pile(m.Cal.ExamPerp.First, 0);
    const CKui& formula = m.Pile(m.Cal.ExamPerp.First, 1);
    ASSERT_NE(catalogue.Spec->SectionCode, 0);
    ASSERT_EQ(formula.Spec->SectionCode, 0);
    ASSERT_GT(formula.Spec->CatArea[0], 0.0);
    const double catalogueArea = catalogue.Spec->CatArea[0];

    ShgnLines(m);
    EXPECT_EQ(formula.Spec->CatArea[0], 0.0);
    EXPECT_EQ(formula.Spec->CatInertia[0], 0.0);
    EXPECT_EQ(catalogue.Spec->CatArea[0], catalogueArea);
    for (const CFrameMember* member : formula.KuiMembers) EXPECT_EQ(member->Length, m.RoundJis(member->Length, 3));
}

// --- Head lines -----------------------------------------------------------

TEST(ShgnTest, HeadLinesOfThePerpendicularFrame)
{
    ReadFixture f("rc0.cal");
    PlaceKuiHeads(f.model);
    EXPECT_EQ(ShgnHeadLines(f.model),
              (std::vector<std::string>{
                  "1,0,0,0,24.000,25.000,0.500",
                  "50.000,30.000,0.900,3,3,0,0,0",
                  "0.010,1.000,0.020,0.150",
                  "15.000,13.000,3.000,2.000,5.000,0,1,1",
                  "-10.000,-10.000,0.000,0.000,0",
                  "3,3",
                  "5.000",  // row 2 of rows at 2.5, 7.5, 12.5: (12.5 - 2.5) / 2
              }));
}

TEST(ShgnTest, ParallelFrameTakesTheColumnWidth)
{
    ReadFixture f("rc1.cal");
    PlaceKuiHeads(f.model);
    EXPECT_EQ(ShgnHeadLines(f.model).back(), "4.000") << "last column: 13 - (11.5 + 6.5) / 2";
}

// --- Direction flag -------------------------------------------------------

struct DirectionCase {
    const char* fixture;
    const char* flag;
};
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.fixture; }

class DirectionFlagTest : public testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionFlagTest, HokoHoldsTheDirectionIn11Columns)
{
    ReadFixture f(GetParam().fixture);
    BuildFrame(f.model);
    WriteShgn(f.model);
    f.model.CommitOutputs();
    EXPECT_EQ(testsupport::ReadBytes(f.dir / "hoko.qqq"), GetParam().flag);
}

INSTANTIATE_TEST_SUITE_P(Directions, DirectionFlagTest,
                         testing::Values(DirectionCase{"rc0.cal", "          0\r\n"},
                                         DirectionCase{"rc1.cal", "          1\r\n"}));

// --- Whole runs -----------------------------------------------------------

struct GoldenCase {
    const char* fixture;
    const char* golden;
};
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.fixture; }

class ShgnGoldenTest : public testing::TestWithParam<GoldenCase> {};

// Mirelka writes the summary of the sample byte for byte as checked in, and
// the same bytes again on a second run. RC deck rows by hand: rc0 one weight
// row over X 0..13, length 13 x sqrt(1 + 0.02^2) = 13.003, weight 5 x 25 x
// 13.003 = 1625.325, kh W = 243.799; rc1 over Y 0..15, 4 x 25 x 15 = 1500.
TEST_P(ShgnGoldenTest, WholeRunMatchesGolden)
{
    testsupport::TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    fs::copy_file(Fixture(GetParam().fixture), folder / kCalFile, fs::copy_options::overwrite_existing);
    ProcessResult run = RunProgram(folder, "Mirelka.exe");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    testsupport::ExpectSameAsGolden(folder / kShgnFile, Golden(GetParam().golden));
    const std::string first = testsupport::ReadBytes(folder / kShgnFile);

    run = RunProgram(folder, "Mirelka.exe");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(testsupport::ReadBytes(folder / kShgnFile), first);
}

INSTANTIATE_TEST_SUITE_P(Samples, ShgnGoldenTest,
                         testing::Values(GoldenCase{"rc0.cal", "shgn_rc0.csv"}, GoldenCase{"rc1.cal", "shgn_rc1.csv"},
                                         GoldenCase{"pc0.cal", "shgn_pc0.csv"}, GoldenCase{"pc1.cal", "shgn_pc1.csv"}));

class ShgnWriteFailureTest : public testing::TestWithParam<const char*> {};

// A side file that cannot be written ends the run with code 1 and a text
// naming it.
TEST_P(ShgnWriteFailureTest, ExitsOneNamingTheFile)
{
    testsupport::TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    fs::copy_file(Fixture("rc0.cal"), folder / kCalFile, fs::copy_options::overwrite_existing);
    fs::create_directory(folder / GetParam());  // a folder in the file's place
    const ProcessResult run = RunProgram(folder, "Mirelka.exe");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stderrText.find(GetParam()), std::string::npos) << run.stderrText;
}

INSTANTIATE_TEST_SUITE_P(Files, ShgnWriteFailureTest, testing::Values("shgn.csv", "hoko.qqq"));

// --- The crane's horizontal load the pushover keeps ------------------------

// The frame methods replace a node's horizontal load by kh times its weight;
// a crane load typed with V = 0 that stands where the frame has no weight
// keeps its H at every step. The summary carries that H after the crane
// totals, only where there is one. The PC sample's crane load (H 70 kN)
// moved and unweighted.
struct KeptCraneCase {
    double x_m, v_kN;
    const char* line;  // the crane totals' line
    const char* why;
};
void PrintTo(const KeptCraneCase& c, std::ostream* os) { *os << c.why; }

class KeptCraneTest : public testing::TestWithParam<KeptCraneCase> {};

TEST_P(KeptCraneTest, SummaryCarriesTheKeptHorizontalLoad)
{
    const KeptCraneCase& c = GetParam();
    LoadInstalledCatalogues();
    Project prj = SamplePcProject();
    const int crane =
        prj.GaibuCaseNo + (prj.CalDirection == StudyDirection::Perp ? 0 : 6);  // the case the writer writes
    ASSERT_EQ(prj.Gaibu.Loads[crane].CraneFlag[1], 1);
    prj.Gaibu.Loads[crane].X[1] = c.x_m;
    prj.Gaibu.Loads[crane].V[1] = c.v_kN;
    testsupport::TempDir dir;
    const fs::path folder = GenerateWritten(dir.path(), prj);
    const ShgnReader shgn(CrLfLines(testsupport::ReadBytes(folder / kShgnFile)));
    for (const std::string& problem : shgn.problems) ADD_FAILURE() << problem;
    EXPECT_EQ(shgn.Texts("T1"), std::vector<std::string>{c.line}) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    PcSample, KeptCraneTest,
    testing::Values(KeptCraneCase{10.5, 700.0, "0.000,70.000,700.000", "as typed: its weight replaces its H"},
                    KeptCraneCase{5.0, 0.0, "0.000,70.000,0.000,70.000", "V = 0 on a node of its own: H kept"},
                    KeptCraneCase{
                        10.5, 0.0, "0.000,70.000,0.000", "V = 0 on a deck node: the deck's weight replaces H"},
                    KeptCraneCase{5.0, 700.0, "0.000,70.000,700.000", "a node of its own with the crane's weight"}));

}  // namespace shgn_test

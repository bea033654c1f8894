// The capacity check's values and texts, the pile-state rows, the step
// choice on the two panels and the lines of the RSLT files.
#include "main/results/capacity_check.h"

#include "platform/vbnumber.h"

#include <gtest/gtest.h>

#include <cmath>

namespace capacity_check_test {

/// Direction d of `data` set to the (displacement, force) rows given.
void SetRows(ResultsData& data, int d, const std::vector<std::pair<double, double>>& rows)
{
    // Row r goes to slot r + 1 of the record, so slot 0 keeps what a fresh record holds. Steps
    // elsewhere in these tests count from 0 and mean the row, not the slot: step 2 is the third
    // row, in slot 3.
    KekkaRec& rec = data.KekkaData[d];
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rec.Disp[r + 1] = rec.PushDisp[r + 1] = rows[r].first;
        rec.Force[r + 1] = rows[r].second;
        // The seismic coefficient grows by 0.05 a row, so a read-out can be traced to its step:
        // step 2 must read 0.150.
        rec.StepKh[r + 1] = 0.05 * static_cast<double>(r + 1);
        rec.SlopeRatio[r + 1] = 0.5;
        // The states give two piles a row. The first pile's digit stays 0 while the second's
        // follows the row number, bending through 0 to 3 and axial through 0 to 2, so step 1 holds
        // "M01" and "N01".
        rec.BendState[r + 1] = "M0" + std::to_string(r % 4);
        rec.AxialState[r + 1] = "N0" + std::to_string(r % 3);
    }
    // The two counts differ by one: StepRows is the number of rows given, while StepCount also
    // takes in slot 0. Four rows give 4 and 5.
    data.StepRows[d] = static_cast<int16_t>(rows.size());
    rec.StepCount = static_cast<int16_t>(rows.size() + 1);
}

// One pushover with its check settings, and after them the values and texts the check must give.
// The initialisers below are positional, so a field added or moved here has to be moved in each
// case as well.
struct CheckCase {
    const char* why;
    std::vector<std::pair<double, double>> rows;
    // Both are row numbers from 0; the test also uses the first as an index into rows, so it has
    // to lie within them.
    int elastic, ultimate;
    double mu;
    // 1 brings the r term into the radicand, 0 leaves it out.
    int rflag;
    double kh, weight;
    const char* radicand;
    bool exponent;
    double r;  // RRatio after the check
    // The square root that multiplies Py to give Ra, kept at full precision here, while the texts
    // below are rounded.
    double capFactor;
    const char* py;
    const char* ra;
    const char* demand;
    const char* judgement;
    RgbColor raColor;
};

// GoogleTest finds this overload through the parameter's namespace and prints the sentence for a
// failing case instead of the bytes of the struct. It therefore has to stay in the same namespace
// as the type.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.why; }

class CapacityCheckTest : public testing::TestWithParam<CheckCase> {};

// The check delivers its result in two ways, and both are compared: texts and colour in the
// returned view, and Py, RRatio and CapFactor written into the results. The latter are read after
// the call for that reason.
TEST_P(CapacityCheckTest, ValuesAndTexts)
{
    const CheckCase& c = GetParam();
    ResultsData data;
    SetRows(data, 1, c.rows);
    data.ElasticStep[1] = static_cast<int16_t>(c.elastic);
    data.UltStep[1] = static_cast<int16_t>(c.ultimate);
    data.Mu = c.mu;
    data.UseRFlag = static_cast<int16_t>(c.rflag);
    data.KhCheck = c.kh;
    data.WeightW = c.weight;
    // A case with r must overwrite this value, and a case without r must leave it, which is why
    // those cases expect 0.7. Starting from 0 would hide the difference, since several cases with
    // r expect 0.
    data.RRatio[1] = 0.7;  // what an earlier check left

    const CapacityCheckView v = Calc_CapacityCheck(data, 1);
    EXPECT_EQ(v.Radicand, c.radicand) << c.why;
    EXPECT_EQ(v.ShowExponent, c.exponent) << c.why;
    EXPECT_NEAR(data.RRatio[1], c.r, 1e-12) << c.why;
    EXPECT_NEAR(data.CapFactor[1], c.capFactor, 1e-12) << c.why;
    // Py has to be the force of the elastic-limit row itself, with no rounding, although PyText
    // shows three decimals.
    EXPECT_DOUBLE_EQ(data.Py[1], c.rows[c.elastic].second) << c.why;
    EXPECT_EQ(v.PyText, c.py) << c.why;
    EXPECT_EQ(v.RaText, c.ra) << c.why;
    // The text is fixed here because the cases share kh = 0.25. A case with another kh would need
    // a field of its own for it.
    EXPECT_EQ(v.KhText, "0.25") << c.why;
    EXPECT_EQ(v.DemandText, c.demand) << c.why;
    EXPECT_EQ(v.Judgement, c.judgement) << c.why;
    EXPECT_EQ(v.RaColor, c.raColor) << c.why;
}

// With r = 0.25 and mu = 1.3 the radicand is 1.6 + 0.25 × 0.09 = 1.6225, its root 1.27377, and Ra
// = 127.4 for Py = 100. The falling branch gives (90 - 100) × 0.01 / (0.02 × 100) = -0.05, taken
// as 0. In the case of the tiny denominator, about 100 / 1e-310 overflows a double, and r again
// becomes 0. With mu = 0.4 the radicand is -0.2; Ra is then 0 and the check fails even against a
// demand of 0, so equality passes only where the factor is a real one.
INSTANTIATE_TEST_SUITE_P(Checks, CapacityCheckTest,
                         testing::Values(CheckCase{"same step with r: r = 0, Ra = round6(sqrt 2) * Py",
                                                   {{0.01, 100}, {0.02, 150}},
                                                   0,
                                                   0,
                                                   1.5,
                                                   1,
                                                   0.25,
                                                   400,
                                                   "2×1.5-1+0.000×(1.5-1)",
                                                   true,
                                                   0.0,
                                                   std::sqrt(2.0),
                                                   "100.000",
                                                   "141.4",
                                                   "100.0",
                                                   "≦",
                                                   kColorBlue},
                                         CheckCase{"r = ((125-100)*0.01)/((0.02-0.01)*100) = 0.25",
                                                   {{0.01, 100}, {0.02, 125}},
                                                   0,
                                                   1,
                                                   1.3,
                                                   1,
                                                   0.25,
                                                   400,
                                                   "2×1.3-1+0.250×(1.3-1)",
                                                   true,
                                                   0.25,
                                                   std::sqrt(1.6 + 0.09 * 0.25),
                                                   "100.000",
                                                   "127.4",
                                                   "100.0",
                                                   "≦",
                                                   kColorBlue},
                                         CheckCase{"falling branch: r negative becomes 0",
                                                   {{0.01, 100}, {0.03, 90}},
                                                   0,
                                                   1,
                                                   1.5,
                                                   1,
                                                   0.25,
                                                   800,
                                                   "2×1.5-1+0.000×(1.5-1)",
                                                   true,
                                                   0.0,
                                                   std::sqrt(2.0),
                                                   "100.000",
                                                   "141.4",
                                                   "200.0",
                                                   "＞",
                                                   kColorRed},
                                         CheckCase{
                                             "equal displacements at the two steps: r = 0 instead of a division by 0",
                                             {{0.01, 100}, {0.01, 120}},
                                             0,
                                             1,
                                             1.5,
                                             1,
                                             0.25,
                                             400,
                                             "2×1.5-1+0.000×(1.5-1)",
                                             true,
                                             0.0,
                                             std::sqrt(2.0),
                                             "100.000",
                                             "141.4",
                                             "100.0",
                                             "≦",
                                             kColorBlue},
                                         CheckCase{"a denominator too small for r to be a number: r = 0",
                                                   {{1.0, 1e-300}, {1.0000000001, 100}},
                                                   0,
                                                   1,
                                                   1.5,
                                                   1,
                                                   0.25,
                                                   400,
                                                   "2×1.5-1+0.000×(1.5-1)",
                                                   true,
                                                   0.0,
                                                   std::sqrt(2.0),
                                                   "0.000",
                                                   "0.0",
                                                   "100.0",
                                                   "＞",
                                                   kColorRed},
                                         CheckCase{"without r: no exponent, RRatio kept",
                                                   {{0.01, 100}, {0.02, 150}},
                                                   0,
                                                   1,
                                                   1.5,
                                                   0,
                                                   0.25,
                                                   400,
                                                   "2×1.5-1",
                                                   false,
                                                   0.7,
                                                   std::sqrt(2.0),
                                                   "100.000",
                                                   "141.4",
                                                   "100.0",
                                                   "≦",
                                                   kColorBlue},
                                         CheckCase{"demand exactly Ra (mu 1: Ra = Py) passes",
                                                   {{0.01, 100}, {0.02, 150}},
                                                   0,
                                                   1,
                                                   1.0,
                                                   0,
                                                   0.25,
                                                   400,
                                                   "2×1.0-1",
                                                   false,
                                                   0.7,
                                                   1.0,
                                                   "100.000",
                                                   "100.0",
                                                   "100.0",
                                                   "≦",
                                                   kColorBlue},
                                         CheckCase{"demand above Ra fails in red",
                                                   {{0.01, 100}, {0.02, 150}},
                                                   0,
                                                   1,
                                                   1.0,
                                                   0,
                                                   0.25,
                                                   400.4,
                                                   "2×1.0-1",
                                                   false,
                                                   0.7,
                                                   1.0,
                                                   "100.000",
                                                   "100.0",
                                                   "100.1",
                                                   "＞",
                                                   kColorRed},
                                         CheckCase{"mu below one half: no real factor, Ra 0, fails",
                                                   {{0.01, 100}, {0.02, 150}},
                                                   0,
                                                   1,
                                                   0.4,
                                                   0,
                                                   0.25,
                                                   0,
                                                   "2×0.4-1",
                                                   false,
                                                   0.7,
                                                   0.0,
                                                   "100.000",
                                                   "0.0",
                                                   "0.0",
                                                   "＞",
                                                   kColorRed}));

/// The panel as a checker reads it: Ra and kh x W worked out from the
/// numbers it prints give, to the 0.1 printed, the Ra and kh x W it prints.
struct HandCase {
    const char* why;
    // Displacements are in millimetres here and are divided by 1000 before they go into the
    // results, which hold metres.
    double py, dyMm, pu, duMm;  // elastic-limit and ultimate points [kN, mm]
    int rflag;
    double weight;
    const char* radicand;
};
void PrintTo(const HandCase& c, std::ostream* os) { *os << c.why; }
// These cases guard the number of decimals the panel prints. A text with too few still looks right
// but no longer leads a reader with a calculator to the Ra or demand printed beside it.
class CapacityByHandTest : public testing::TestWithParam<HandCase> {};

/// The numbers of a printed text, in order ("2×1.3-1+0.368×(1.3-1)" gives
/// 2, 1.3, 1, 0.368, 1.3, 1).
std::vector<double> PrintedNumbers(const std::string& text)
{
    std::vector<double> numbers;
    // Each pass takes the run of digits and points that starts at i, which may be empty, and then
    // steps over one byte. Signs, brackets and the bytes of "×" thus act as separators, and a
    // minus is dropped rather than read as a sign. A run that reaches the end of the text has no
    // byte after it, so its end is the text's size; i then passes the size and the loop stops.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = text.find_first_not_of("0123456789.", i);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        // The empty run between two neighbouring separators is skipped, because std::stod throws
        // on a text without a number.
        if (stop > i) numbers.push_back(std::stod(text.substr(i, stop - i)));
        i = stop + 1;
    }
    return numbers;
}

TEST_P(CapacityByHandTest, RaAndDemandFollowFromThePrintedNumbers)
{
    const HandCase& c = GetParam();
    ResultsData data;
    // Two rows are enough: the first is the elastic-limit point and the second the ultimate point,
    // as the steps set below say.
    SetRows(data, 0, {{c.dyMm / 1000.0, c.py}, {c.duMm / 1000.0, c.pu}});
    data.ElasticStep[0] = 0;
    data.UltStep[0] = 1;
    data.Mu = 1.3;
    data.UseRFlag = static_cast<int16_t>(c.rflag);
    data.KhCheck = 0.25;
    data.WeightW = c.weight;
    const CapacityCheckView v = Calc_CapacityCheck(data, 0);
    // The text has to match before the sum is worked out, since the indices used below rely on its
    // form. ASSERT stops the test here, where EXPECT would go on to read numbers that may not be
    // there.
    ASSERT_EQ(v.Radicand, c.radicand) << c.why;

    const std::vector<double> n = PrintedNumbers(v.Radicand);
    const double mu = n[1];
    double radicand = 2.0 * mu - 1.0;
    // Six numbers mean the r term is printed and the fourth is r; without it there are three. The
    // bracket is squared here because the text leaves the exponent out, which the view reports
    // separately in ShowExponent.
    if (n.size() == 6) radicand += n[3] * (mu - 1.0) * (mu - 1.0);
    // Py is taken from its text, not from the case, so its rounding takes part in the comparison.
    // For the first case, sqrt(1.6 + 0.368 × 0.09) × 1088.876 = 1391.51, printed as 1391.5.
    const double raByHand = std::sqrt(radicand) * std::stod(v.PyText);
    EXPECT_EQ(VbFormat(raByHand, "###0.0"), v.RaText) << c.why << ": " << raByHand;
    // The weight is likewise read back as printed: 0.25 × 4949.435 = 1237.359, which gives 1237.4.
    const double demandByHand = std::stod(v.KhText) * std::stod(v.WeightText);
    EXPECT_EQ(VbFormat(demandByHand, "###0.0"), v.DemandText) << c.why << ": " << demandByHand;
}

// The inputs sit close to a rounding edge in several cases, so changing them can make a case pass
// with fewer decimals and lose its point. Without r, sqrt(1.6) × 1088.876 = 1377.33 prints 1377.3,
// whereas 1088.9 would give 1377.36 and print 1377.4.
INSTANTIATE_TEST_SUITE_P(
    Piers, CapacityByHandTest,
    testing::Values(
        HandCase{"RC sample, r on: r 0.368 (0.37 gave 1391.6 for 1391.5)",
                 1088.8757,
                 243.4,
                 1237.359,
                 333.7,
                 1,
                 4949.435,
                 "2×1.3-1+0.368×(1.3-1)"},
        HandCase{"RC sample, r on, land to sea: r 0.540",
                 940.3927,
                 195.9,
                 1187.864,
                 291.3,
                 1,
                 4949.435,
                 "2×1.3-1+0.540×(1.3-1)"},
        HandCase{"RC sample without r: Py to 0.1 (1088.9) gave 1377.4 for 1377.3",
                 1088.8757,
                 243.4,
                 1237.359,
                 333.7,
                 0,
                 4949.435,
                 "2×1.3-1"},
        HandCase{"PC pier with r 0.173 and a weight to 0.001 (24885.373)",
                 3981.6597,
                 248.8,
                 4977.075,
                 608.2,
                 1,
                 24885.373,
                 "2×1.3-1+0.173×(1.3-1)"},
        HandCase{"PC pier with r 0.309", 1101.5168, 879.5, 1258.876, 1286.4, 1, 5245.318, "2×1.3-1+0.309×(1.3-1)"},
        HandCase{"a weight whose 0.1 moves kh x W: 0.25 x 4949.37 = 1237.3, 0.25 x 4949.4 = 1237.4",
                 783.746,
                 295.9,
                 1159.944,
                 730.9,
                 0,
                 4949.37,
                 "2×1.3-1"}));

// Both limits are step 0, so r is 0 and the factor is sqrt(2 × 1.5 - 1) = 1.414214. The expected
// lines are compared with their blanks, since the numbers stand right-aligned in fields of 11
// characters.
TEST(RsltFileLines, SameStepWithRAtMuOneAndAHalf)
{
    ResultsData data;
    SetRows(data, 0, {{0.0123, 100}, {0.0456, 150}});
    data.ElasticStep[0] = data.UltStep[0] = 0;
    data.Mu = 1.5;
    data.UseRFlag = 1;
    // Fills Py, the factor and r in the results, which the lines below are expected to show; the
    // view it returns is not needed.
    Calc_CapacityCheck(data, 0);
    const std::vector<std::string> lines = Rslt_FileLines(data, 0, true);
    ASSERT_EQ(lines.size(), 6u);
    // The elastic-limit and ultimate steps are written counting from 0.
    EXPECT_EQ(lines[0], "          0          0");
    EXPECT_EQ(lines[1], "   1.414214   100.0000   141.4214");
    // Displacement in millimetres (0.0123 m gives 12.3) and force of the elastic-limit step. The
    // next line is the same for the ultimate step, equal here because the steps are.
    EXPECT_EQ(lines[2], "       12.3    100.000");
    EXPECT_EQ(lines[3], "       12.3    100.000");
    EXPECT_EQ(lines[4], "      0.000");
    EXPECT_EQ(lines[5], "          1");
}

// A value, its number pattern and the text expected in a field of 11 characters.
struct FitCase {
    double value;
    const char* pattern;
    const char* text;
    const char* why;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.why; }
class FormatFitTest : public testing::TestWithParam<FitCase> {};
TEST_P(FormatFitTest, KeepsTheField)
{
    EXPECT_EQ(Format_Fit(GetParam().value, GetParam().pattern, 11), GetParam().text) << GetParam().why;
}
// Decimals give way before digits do. 1234567.891 needs 12 characters with four decimals, so one
// is dropped. 1234567890.4 would still need 12 with a single decimal, so the point goes too and a
// blank is added in front. A whole number of 12 digits is written in full and overruns the field
// rather than losing a digit.
INSTANTIATE_TEST_SUITE_P(
    Fields, FormatFitTest,
    testing::Values(FitCase{141.42135, "###0.0000", "   141.4214", "fits: padded"},
                    FitCase{1234567.891, "###0.0000", "1234567.891", "one decimal dropped"},
                    FitCase{1234567890.4, "###0.0000", " 1234567890", "all decimals and the point dropped"},
                    FitCase{123456789012.0, "###0.0000", "123456789012", "no decimals left: unpadded"}));

// The state strings hold a letter and then one digit per pile; rows are the lines expected for
// them, in pile order.
struct StateCase {
    const char* bend;
    const char* axial;
    std::vector<PileStateRow> rows;
    const char* why;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.why; }
class PileStateRowsTest : public testing::TestWithParam<StateCase> {};
TEST_P(PileStateRowsTest, TextAndColourPerPile)
{
    const StateCase& c = GetParam();
    const std::vector<PileStateRow> rows = Pile_StateRows(c.bend, c.axial);
    // The loop indexes both lists by the size of the first, so a difference in size has to end the
    // test here.
    ASSERT_EQ(rows.size(), c.rows.size()) << c.why;
    for (std::size_t g = 0; g < rows.size(); ++g) {
        EXPECT_EQ(rows[g].Label, c.rows[g].Label) << c.why;
        EXPECT_EQ(rows[g].State, c.rows[g].State) << c.why;
        EXPECT_EQ(rows[g].Color, c.rows[g].Color) << c.why << ", pile " << g + 1;
    }
}
// The bending digit sets the colour (0 black, 1 blue, 2 dark green, 3 red) and the axial digit
// only adds words: 1 push-in, 2 pull-out, 0 nothing. The number of rows follows the bending
// string, so "M11" with "N" still gives two piles.
INSTANTIATE_TEST_SUITE_P(
    States, PileStateRowsTest,
    testing::Values(StateCase{"M0123",
                              "N0120",
                              {{"杭1", "弾性域", kColorBlack},
                               {"杭2", "降伏域+押込み", kColorBlue},
                               {"杭3", "塑性域+引抜き", kColorDarkGreen},
                               {"杭4", "地中部塑性", kColorRed}},
                              "every bending code, axial codes added with +"},
                    StateCase{"M2", "N1", {{"杭1", "塑性域+押込み", kColorDarkGreen}}, "plastic and push-in: green"},
                    StateCase{"M11",
                              "N",
                              {{"杭1", "降伏域", kColorBlue}, {"杭2", "降伏域", kColorBlue}},
                              "axial string shorter: no axial text"},
                    StateCase{"M7", "N9", {{"杭1", "7+9", kColorBlack}}, "unknown digits read as themselves, black"},
                    StateCase{"M", "N", {}, "no pile"}));

// GoogleTest builds this fixture anew for each test, so a step or panel chosen in one test does
// not reach the next.
class ChooseStepTest : public testing::Test {
protected:
    ChooseStepTest()
    {
        for (int d = 0; d < 2; ++d) SetRows(data_, d, {{0.01, 100}, {0.02, 150}, {0.04, 170}, {0.05, 175}});
        data_.Mu = 1.5;
        data_.UseRFlag = 1;
        // Limits are set for direction 1 alone; direction 0 keeps those of a fresh ResultsData.
        data_.ElasticStep[1] = 1;
        data_.UltStep[1] = 3;
    }
    ResultsData data_;
};

TEST_F(ChooseStepTest, CheckPanelMovesTheElasticStepAndChecks)
{
    // The panel is switched before a step is chosen because the choice acts on the panel shown:
    // here it moves ElasticStep and runs the check, while on the pile-state panel it moves the
    // current or the ultimate step.
    const PanelSwitch sw = Show_CheckPanel(data_, 1);
    EXPECT_EQ(sw.FrameCaption, "水平保有耐力の照査");
    EXPECT_EQ(sw.StepCaption, "弾性限界位置");
    EXPECT_EQ(sw.Step, 1);
    const StepChoice c = Choose_Step(data_, 1, 2);
    EXPECT_EQ(c.Shown, StepChoice::Panel::Check);
    EXPECT_EQ(data_.ElasticStep[1], 2);
    EXPECT_DOUBLE_EQ(data_.Py[1], 170);
    // The marker's number is one above the step, like the slot the row is stored in.
    EXPECT_EQ(c.MarkerElement, 3);
    EXPECT_EQ(c.Readouts.Force, "170.000") << "direction 1 shows the force's size, as its curve does";
    EXPECT_EQ(c.Readouts.DispMm, "40.000");
    EXPECT_EQ(c.Readouts.Kh, "0.150");
    EXPECT_EQ(c.Readouts.Slope, "0.500");
}

TEST_F(ChooseStepTest, UltimateBelowTheElasticStepJumpsToIt)
{
    // The ultimate setting belongs to the pile-state panel, so that panel is shown first and the
    // setting is turned on after it.
    Show_PileStatePanel(data_, 1);
    const PanelSwitch sw = Set_UltSetMode(data_, 1, true);
    EXPECT_EQ(sw.StepCaption, "終局状態");
    EXPECT_EQ(sw.Step, 3);
    // Step 0 lies before the elastic-limit step 1, and the ultimate step may not. The answer is a
    // redirect that carries no panel contents to test, only the step to choose instead; UltStep
    // already holds that step by then.
    StepChoice c = Choose_Step(data_, 1, 0);
    EXPECT_EQ(c.Shown, StepChoice::Panel::Redirect);
    EXPECT_EQ(c.RedirectStep, 1);
    EXPECT_EQ(data_.UltStep[1], 1);
    // The second call plays the part of the caller that follows the redirect. It now succeeds, as
    // a step equal to the elastic limit is allowed, and brings the rows of step 1, "M01" with
    // "N01".
    c = Choose_Step(data_, 1, c.RedirectStep);
    EXPECT_EQ(c.Shown, StepChoice::Panel::PileStates);
    ASSERT_EQ(c.Rows.size(), 2u);
    EXPECT_EQ(c.Rows[0].State, "弾性域");
    EXPECT_EQ(c.Rows[1].State, "降伏域+押込み");
}

TEST_F(ChooseStepTest, CurrentStepWithoutTheSettingAndClampedIntoRange)
{
    const PanelSwitch sw = Show_PileStatePanel(data_, 0);
    EXPECT_EQ(sw.FrameCaption, "各杭の状態");
    EXPECT_EQ(sw.StepCaption, "現在の位置");
    // Step 9 is past the four rows, so it is clamped to 3, the last. The marker and the read-outs
    // must follow the clamped step, not the number passed in.
    const StepChoice c = Choose_Step(data_, 0, 9);
    EXPECT_EQ(c.Shown, StepChoice::Panel::PileStates);
    EXPECT_EQ(data_.CurStep[0], 3) << "the list's length (no entry matched) lands on the last step";
    EXPECT_EQ(c.MarkerElement, 4);
    EXPECT_EQ(c.Readouts.Force, "175.000");
    // Turning the setting off hands back the elastic-limit step for the list to select, although
    // CurStep was left at 3 just above.
    EXPECT_EQ(Set_UltSetMode(data_, 0, false).Step, data_.ElasticStep[0]);
}

}  // namespace capacity_check_test

// The hollow-girder section figures on the recording picture box.
#include "main/figures/conventions.h"
#include "main/figures/horo_section.h"
#include "platform/ui/picture_recorder.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace horo_section_test {

using figures::Draw_HoroSection;
using figures::Draw_HoroSectionExt;
using figures::HoroSectionInputs;
using Kind = ui::PictureOp::Kind;
using Slots = std::array<double, kHoroDimSlots>;

// Pic_bm2(3) at 5500 x 5300 in plain twips: centre (2750, 2650).
constexpr double kCx = 2750, kCy = 2650;
constexpr double kFsz = 8;  // the recording box reads the font size back as set

struct SectionPicture : ui::RecordingPictureBox {
    SectionPicture()
        : ui::RecordingPictureBox(5500, 5300)
    {
        SetBackColor(figures::kBlack);
    }

    std::vector<ui::PictureOp> Of(Kind kind) const
    {
        std::vector<ui::PictureOp> ops;
        for (const auto& op : Drawn())
            if (op.kind == kind) ops.push_back(op);
        return ops;
    }
    /// Texts after the title, in drawing order.
    std::vector<ui::PictureOp> Values() const
    {
        auto texts = Of(Kind::Print);
        if (!texts.empty()) texts.erase(texts.begin());
        return texts;
    }
    int VerticalLinesBetween(double y1, double y2) const
    {
        int n = 0;
        for (const auto& op : Of(Kind::Line)) n += op.x1 == op.x2 && op.y1 == y1 && op.y2 == y2;
        return n;
    }
    int ValuesStandingOn(double y) const
    {
        int n = 0;
        for (const auto& op : Values()) n += op.y1 == y - kFsz * 20;
        return n;
    }
    std::vector<ui::PictureOp> CirclesAt(double y) const
    {
        std::vector<ui::PictureOp> at;
        for (const auto& op : Of(Kind::Circle))
            if (op.y1 == y) at.push_back(op);
        return at;
    }
};

HoroSectionInputs With(const Slots& d) { return HoroSectionInputs{d}; }

/// The edition-0 example: 3 right segments, a centre strand, split centre.
Slots Example0()
{
    Slots d{};
    const double values[] = {600, 400, 100, 300, 50, 150, 50, 500, 200, 100, 700, 140,
                             40,  100, 200, 40,  80, 400, 50, 400, 50,  0,   0};
    std::copy(std::begin(values), std::end(values), d.begin());
    return d;
}

/// A 32-slot section (catalogue H5-10-400 with a void and strand columns).
Slots ExampleExt()
{
    Slots d = Example0();
    d[23] = 0;
    d[24] = 50;
    return d;
}

// ---- edition 0 ---------------------------------------------------------------

TEST(HoroSectionTest, AllZeroRecordShrinksToTheCentreWithFiveStrandsAndZeroLabels)
{
    SectionPicture pic;
    Draw_HoroSection(pic, With(Slots{}));
    const auto circles = pic.Of(Kind::Circle);
    ASSERT_EQ(circles.size(), 5u) << "two upper, two lower-row and the centre strand (0 = 0)";
    for (const auto& c : circles) {
        EXPECT_EQ(c.x1, kCx);
        EXPECT_EQ(c.y1, kCy);
        EXPECT_EQ(c.radius, 30);
        EXPECT_EQ(c.fillStyle, ui::FillStyle::Solid);
        EXPECT_EQ(c.fillColor, figures::kWhite);
    }
    const auto values = pic.Values();
    ASSERT_FALSE(values.empty());
    for (const auto& v : values) EXPECT_EQ(v.text, "0");
    EXPECT_EQ(values.front().x1, kCx - 0.5 * kFsz * 10) << "d[10] centred on cx";
    EXPECT_EQ(values.front().y1, kCy + 600 - kFsz * 20);
}

TEST(HoroSectionTest, IndexOutsideTheCatalogueDrawsTheTitleOnly)
{
    std::array<HoroSection, kHoroCatalogSlots> catalog{};
    catalog[40].HoroDim = Example0();
    EXPECT_TRUE(figures::HoroSectionOf(catalog, 40).HoroDim.has_value());
    for (const int index : {41, -1, 32767}) {
        SectionPicture pic, ext;
        Draw_HoroSection(pic, figures::HoroSectionOf(catalog, index));
        Draw_HoroSectionExt(ext, figures::HoroSectionOf(catalog, index));
        for (const SectionPicture* p : {&pic, &ext}) {
            ASSERT_EQ(p->Drawn().size(), 1u) << index;
            EXPECT_EQ(p->Drawn()[0].text, "ホロー桁");
            EXPECT_EQ(p->Drawn()[0].x1, 50);
            EXPECT_EQ(p->Drawn()[0].fontSize, 14);
            EXPECT_EQ(p->Drawn()[0].color, figures::kWhite);
        }
    }
}

TEST(HoroSectionTest, ExampleOutlineVoidAndLastState)
{
    SectionPicture pic;
    Draw_HoroSection(pic, With(Example0()));
    const double T = kCy - 1250, B = kCy + 1250, L = kCx - 1750, R = kCx + 1750;
    const double xl = kCx - 1500, xr = kCx + 1500;
    const auto lines = pic.Of(Kind::Line);
    const std::vector<std::array<double, 2>> outline = {
        {L, B}, {R, B}, {R, B - 750}, {xr, B - 1000}, {xr, T}, {xl, T}, {xl, T + 1500}, {L, B - 750}, {L, B}};
    for (std::size_t k = 0; k + 1 < outline.size(); ++k) {
        EXPECT_EQ(lines[k].x1, outline[k][0]) << k;
        EXPECT_EQ(lines[k].y1, outline[k][1]) << k;
        EXPECT_EQ(lines[k].x2, outline[k + 1][0]) << k;
        EXPECT_EQ(lines[k].y2, outline[k + 1][1]) << k;
    }
    // void: from the lowest point (B - 700) to the left floor corner (B - 900) at xl + 500
    EXPECT_EQ(lines[8].x1, kCx);
    EXPECT_EQ(lines[8].y1, B - 700);
    EXPECT_EQ(lines[8].x2, xl + 500);
    EXPECT_EQ(lines[8].y2, B - 900);
    EXPECT_EQ(lines[14].x2, kCx) << "the void closes on its lowest point";
    for (const auto& op : pic.Drawn()) {
        if (op.kind != Kind::Print) {
            EXPECT_EQ(op.color, figures::kWhite) << op.Describe();
        }
    }
    for (const auto& v : pic.Values()) EXPECT_EQ(v.color, figures::kCyan) << v.text;

    EXPECT_EQ(pic.FillStyle(), ui::FillStyle::Transparent);
    EXPECT_EQ(pic.FillColor(), figures::kWhite);
    EXPECT_EQ(pic.ForeColor(), figures::kCyan);
    EXPECT_EQ(pic.FontSize(), 8);
    EXPECT_EQ(pic.Values().back().text, "80") << "the last value is the top slab d[16]";
}

struct BottomCase {
    double d10;
    int ticks, labels;
    bool centreStrand;
    const char* why;
};
void PrintTo(const BottomCase& c, std::ostream* os) { *os << c.why; }

class HoroBottomChainTest : public testing::TestWithParam<BottomCase> {};

TEST_P(HoroBottomChainTest, LayoutFollowsTheExactSum)
{
    const BottomCase& c = GetParam();
    Slots d = Example0();
    d[10] = c.d10;
    SectionPicture pic;
    Draw_HoroSection(pic, With(d));
    const double B = kCy + 1250;
    EXPECT_EQ(pic.VerticalLinesBetween(B + 100, B + 400), c.ticks) << c.why;
    EXPECT_EQ(pic.ValuesStandingOn(B + 300), c.labels) << c.why;
    EXPECT_EQ(pic.CirclesAt(B - 250).size(), 2u * 5 + (c.centreStrand ? 1 : 0)) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, HoroBottomChainTest,
    testing::Values(BottomCase{700, 5, 6, true, "2·(d8 + d6 + d9) = d10: split at the centre strand"},
                    BottomCase{700.1, 4, 5, false, "off by 0.1: one d9 label at cx, no centre strand"},
                    BottomCase{699.9, 4, 5, false, "no tolerance on either side"}));

TEST(HoroSectionTest, OpenLayoutPrintsOneCentreGapAtTheCentre)
{
    Slots d = Example0();
    d[10] = 700.1;
    SectionPicture pic;
    Draw_HoroSection(pic, With(d));
    const double y = kCy + 1250 + 300 - kFsz * 20;
    const auto values = pic.Values();
    const auto gap =
        std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.text == "100" && v.y1 == y; });
    ASSERT_NE(gap, values.end());
    EXPECT_EQ(gap->x1, kCx - 1.5 * kFsz * 10);
}

struct StrandCase {
    double d8, d21, d22;
    int rowPerSide;     // lower row strands on each side
    int columnPerSide;  // column strands on each side
    int extra;          // extra strands in all
    const char* why;
};
void PrintTo(const StrandCase& c, std::ostream* os) { *os << c.why; }

class HoroStrandTest : public testing::TestWithParam<StrandCase> {};

TEST_P(HoroStrandTest, CountsRoundHalfToEven)
{
    const StrandCase& c = GetParam();
    Slots d = Example0();
    d[8] = c.d8, d[21] = c.d21, d[22] = c.d22;
    d[9] = 1;  // keeps the centre strand away
    SectionPicture pic;
    Draw_HoroSection(pic, With(d));
    const double yRow = kCy + 1250 - 250;
    EXPECT_EQ(pic.CirclesAt(yRow).size(), 2u * c.rowPerSide) << c.why;
    const auto all = pic.Of(Kind::Circle);
    EXPECT_EQ(all.size(), 2u + 2 * c.rowPerSide + 2 * c.columnPerSide + c.extra) << c.why;
    for (int i = 1; i <= c.columnPerSide; ++i) {
        const auto atLevel = pic.CirclesAt(yRow - 250 * i);
        EXPECT_TRUE(
            std::any_of(atLevel.begin(), atLevel.end(), [](const auto& op) { return op.x1 == kCx - 1750 + 250; }))
            << c.why << ": column strand " << i << " over the outermost strand";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HoroStrandTest,
                         testing::Values(StrandCase{375, 0, 0, 9, 0, 0, "7.5 pitches round to 8"},
                                         StrandCase{325, 0, 0, 7, 0, 0, "6.5 pitches round to 6"},
                                         StrandCase{370, 0, 0, 8, 0, 0, "7.4 pitches: 7, whatever is left over"},
                                         StrandCase{0, 0, 0, 1, 0, 0, "no row width: the outermost strand alone"},
                                         StrandCase{200, 75, 0, 5, 2, 0, "1.5 pitches of column: two a side"},
                                         StrandCase{200, 25, 0, 5, 0, 0, "0.5 pitch of column rounds to none"},
                                         StrandCase{200, -50, 0, 5, 0, 0, "negative column height: none"},
                                         StrandCase{200, 0, 1, 5, 0, 2, "flag exactly 1: one more strand a side"},
                                         StrandCase{200, 0, 0.5, 5, 0, 0, "flag 0.5 is not 1"},
                                         StrandCase{200, 0, 2, 5, 0, 0, "flag 2 is not 1"},
                                         StrandCase{
                                             1e7, 0, 0, 0, 0, 0, "a count beyond 16 bits: the row is left out"}));

struct RightCase {
    double d7;
    std::vector<std::string> labels;
    const char* why;
};
void PrintTo(const RightCase& c, std::ostream* os) { *os << c.why; }

class HoroRightSideTest : public testing::TestWithParam<RightCase> {};

TEST_P(HoroRightSideTest, ThreeOrFourSegments)
{
    const RightCase& c = GetParam();
    Slots d = Example0();
    d[7] = c.d7;
    SectionPicture pic;
    Draw_HoroSection(pic, With(d));
    const double R = kCx + 1750;
    std::vector<std::string> right;
    for (const auto& v : pic.Values())
        if (v.x1 == R + 600 + 30) right.push_back(v.text);
    EXPECT_EQ(right, c.labels) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Layouts, HoroRightSideTest,
                         testing::Values(RightCase{500, {"50", "400", "50"}, "d19 + d18 + d20 = d7: three segments"},
                                         RightCase{500.1, {"50", "400", "50", "0"}, "off by 0.1: four, with d21 = 0"}));

TEST(HoroSectionTest, ColumnLabelZeroSitsOnTheLowerRowMark)
{
    Slots d = Example0();
    d[7] = 501;
    SectionPicture pic;
    Draw_HoroSection(pic, With(d));
    const double B = kCy + 501 * 5 / 2.0;
    const auto values = pic.Values();
    const auto zero = std::find_if(values.begin(), values.end(), [](const auto& v) { return v.text == "0"; });
    ASSERT_NE(zero, values.end());
    EXPECT_EQ(zero->y1, static_cast<float>(B - 250 - kFsz * 10));
}

TEST(HoroSectionTest, LabelsAreWholeNumbersCentredByTheirLength)
{
    Slots d = Example0();
    d[10] = 1234.4;
    d[8] = 122.5;
    SectionPicture pic;
    Draw_HoroSection(pic, With(d));
    const auto values = pic.Values();
    EXPECT_EQ(values.front().text, "1234");
    EXPECT_EQ(values.front().x1, kCx - 2 * kFsz * 10) << "four digits start two widths left of cx";
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](const auto& v) { return v.text == "123"; }))
        << "122.5 rounds half away from zero";
}

// ---- the 32-slot editions ------------------------------------------------------

TEST(HoroSectionExtTest, AllZeroRecordDrawsOneStrandAndTheBottomWidth)
{
    SectionPicture pic;
    Draw_HoroSectionExt(pic, With(Slots{}));
    const auto circles = pic.Of(Kind::Circle);
    ASSERT_EQ(circles.size(), 1u) << "group D only, since 0 = 0";
    EXPECT_EQ(circles[0].x1, kCx);
    EXPECT_EQ(circles[0].y1, kCy);
    const auto values = pic.Values();
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front().text, "0");
    EXPECT_EQ(values.front().y1, kCy + 600 - kFsz * 20);
    for (const auto& v : values) EXPECT_EQ(v.text, "0");
    const auto lines = pic.Of(Kind::Line);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(lines[k].x1, kCx) << "outline segment " << k;
        EXPECT_EQ(lines[k].y2, kCy) << "outline segment " << k;
    }
    EXPECT_EQ(pic.VerticalLinesBetween(kCy + 100, kCy + 700), 2) << "extension lines of the bottom width";
    EXPECT_EQ(pic.ValuesStandingOn(kCy + 300), 6) << "six-segment layout: 0 = 0, six zeros";
}

struct PitchCase {
    double d23;
    double outer, inner;  // mm
    const char* why;
};
void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.why; }

class HoroPitchTest : public testing::TestWithParam<PitchCase> {};

TEST_P(HoroPitchTest, PitchModeDoublesThePitches)
{
    const PitchCase& c = GetParam();
    Slots d = ExampleExt();
    d[23] = c.d23;
    d[8] = 490, d[9] = 490;  // several strands in groups B and C
    SectionPicture pic;
    Draw_HoroSectionExt(pic, With(d));
    const double L = kCx - 1400;
    const double yRow = kCy + 1000 - 200;
    std::set<double> xs;
    for (const auto& op : pic.CirclesAt(yRow)) xs.insert(op.x1);
    const double firstOuter = L + 200, firstInner = L + 4 * (50 + 490);
    EXPECT_TRUE(xs.count(firstOuter + 4 * c.outer)) << c.why << ": second outer strand";
    EXPECT_TRUE(xs.count(firstInner + 4 * c.inner)) << c.why << ": second middle strand";
    EXPECT_FALSE(xs.count(firstInner + 4 * c.inner / 2)) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Modes, HoroPitchTest,
                         testing::Values(PitchCase{0, 61.25, 122.5, "mode 0: both as set"},
                                         PitchCase{1, 122.5, 245, "mode 1: both doubled"},
                                         PitchCase{2, 61.25, 245, "mode 2: the middle ones only"},
                                         PitchCase{1.5, 61.25, 122.5, "1.5 is neither mode"}));

struct ExtBottomCase {
    double d9, d10;
    int marks, labels;
    bool chainLine;
    const char* why;
};
void PrintTo(const ExtBottomCase& c, std::ostream* os) { *os << c.why; }

class HoroExtBottomTest : public testing::TestWithParam<ExtBottomCase> {};

TEST_P(HoroExtBottomTest, SixFiveOrNoSegments)
{
    const ExtBottomCase& c = GetParam();
    Slots d = ExampleExt();
    d[9] = c.d9, d[10] = c.d10;
    SectionPicture pic;
    Draw_HoroSectionExt(pic, With(d));
    const double B = kCy + 1000;
    EXPECT_EQ(pic.VerticalLinesBetween(B + 100, B + 400), c.marks) << c.why;
    EXPECT_EQ(pic.ValuesStandingOn(B + 300), c.labels) << c.why;
    const auto lines = pic.Of(Kind::Line);
    const bool chain = std::any_of(lines.begin(), lines.end(), [&](const auto& op) {
        return op.y1 == B + 300 && op.y2 == B + 300 && std::abs(op.x2 - op.x1 - 4 * c.d10) < 0.01;
    });
    EXPECT_EQ(chain, c.chainLine) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Layouts, HoroExtBottomTest,
                         testing::Values(ExtBottomCase{100, 700, 5, 6, true, "exact: six segments"},
                                         ExtBottomCase{100, 700.1, 4, 5, true, "off by 0.1: five segments"},
                                         ExtBottomCase{
                                             0, 500, 5, 6, false, "exact with d9 = 0: six, but no chain line"},
                                         ExtBottomCase{0, 700, 0, 0, false, "off and d9 = 0: nothing on the chain"}));

TEST(HoroSectionExtTest, StrandRowValuesArePlainNumbers)
{
    for (const double d10 : {700.0, 700.1}) {
        Slots d = ExampleExt();
        d[8] = 122.5, d[9] = 227.5, d[6] = 122.5;
        d[10] = d10 == 700 ? (122.5 + 122.5 + 227.5) * 2 : d10;
        SectionPicture pic;
        Draw_HoroSectionExt(pic, With(d));
        const double B = kCy + 1000;
        std::vector<std::string> chain;
        for (const auto& v : pic.Values())
            if (v.y1 == B + 300 - kFsz * 20) chain.push_back(v.text);
        const std::vector<std::string> six = {"123", "123", "122.5", "122.5", "227.5", "227.5"};
        const std::vector<std::string> five = {"123", "123", "122.5", "122.5", "227.5"};
        EXPECT_EQ(chain, d10 == 700 ? six : five) << "d6 by ##0, d8 and d9 plain";
        const auto values = pic.Values();
        const auto plain = std::find_if(values.begin(), values.end(), [](const auto& v) { return v.text == "122.5"; });
        ASSERT_NE(plain, values.end());
        const double xm = kCx - 4 * d[10] / 2 + 4 * 122.5 + 4 * 122.5 / 2;
        EXPECT_EQ(plain->x1, static_cast<float>(xm - 2.5 * kFsz * 10)) << "centred by its own length";
    }
}

TEST(HoroSectionExtTest, ShiftedRowsTakeTheEvenColumns)
{
    Slots d = ExampleExt();
    d[22] = 5, d[25] = 1, d[24] = 50;
    const double L = kCx - 1400, yRow = kCy + 1000 - 200;
    const auto columnsOfRow = [&](const SectionPicture& pic, int j) {
        std::vector<int> columns;  // of the left strand of each pair
        const auto row = pic.CirclesAt(yRow - (j + 1) * 200);
        for (std::size_t k = 0; k < row.size(); k += 2)
            columns.push_back(static_cast<int>(std::lround((row[k].x1 - L - 200) / 245)));
        return columns;
    };
    d[26] = 2;
    SectionPicture onlySecond;
    Draw_HoroSectionExt(onlySecond, With(d));
    EXPECT_EQ(columnsOfRow(onlySecond, 0), (std::vector<int>{1, 2, 3, 4, 5})) << "row 0 unshifted";
    EXPECT_EQ(columnsOfRow(onlySecond, 1), (std::vector<int>{2, 4, 6})) << "mode 2 shifts row 1";
    d[26] = 1;
    SectionPicture every;
    Draw_HoroSectionExt(every, With(d));
    EXPECT_EQ(columnsOfRow(every, 0), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(columnsOfRow(every, 1), (std::vector<int>{2, 4, 6}));
}

TEST(HoroSectionExtTest, MissingSlotsLeaveOutOnlyTheirElements)
{
    Slots columns = ExampleExt();
    columns[21] = 100, columns[24] = 0;  // strand columns without their pitch
    SectionPicture noPitch;
    Draw_HoroSectionExt(noPitch, With(columns));
    SectionPicture reference;
    Slots plain = columns;
    plain[21] = 0;
    Draw_HoroSectionExt(reference, With(plain));
    EXPECT_EQ(noPitch.Drawn(), reference.Drawn()) << "no column strands, all the rest";

    Slots noVee = ExampleExt();
    noVee[12] = 0;  // a void without its floor depth
    SectionPicture noVoid;
    Draw_HoroSectionExt(noVoid, With(noVee));
    SectionPicture full;
    Draw_HoroSectionExt(full, With(ExampleExt()));
    EXPECT_EQ(full.Of(Kind::Line).size() - noVoid.Of(Kind::Line).size(), 7u + 19 + 24)
        << "no void outline, no void chains";
    EXPECT_EQ(full.Values().size() - noVoid.Values().size(), 10u);

    Slots huge = ExampleExt();
    huge[22] = 30000, huge[25] = 30000;  // a billion strands
    SectionPicture damaged;
    Draw_HoroSectionExt(damaged, With(huge));
    EXPECT_EQ(damaged.Of(Kind::Circle).size(), full.Of(Kind::Circle).size()) << "group F left out";
}

TEST(HoroSectionExtTest, TopChainAndRightSideNeedTheirSlots)
{
    Slots d = ExampleExt();
    d[2] = 0;
    SectionPicture noTop;
    Draw_HoroSectionExt(noTop, With(d));
    const double T = kCy - 1000;
    EXPECT_EQ(noTop.ValuesStandingOn(T - 300), 0) << "no d1, d2";
    EXPECT_EQ(noTop.ValuesStandingOn(T - 600), 1) << "d0 still";
    EXPECT_EQ(noTop.VerticalLinesBetween(T - 100, T - 400), 0) << "no marks at the upper strands";

    d = ExampleExt();
    d[19] = 0;
    SectionPicture noRight;
    Draw_HoroSectionExt(noRight, With(d));
    for (const auto& v : noRight.Values()) EXPECT_LT(v.x1, kCx + 1400 + 600) << v.text;
}

// ---- the shipped catalogues ------------------------------------------------------

struct ShippedCase {
    const char* file;
    int16_t edition;
    int16_t count;
};
void PrintTo(const ShippedCase& c, std::ostream* os) { *os << c.file; }

class ShippedCatalogueTest : public testing::TestWithParam<ShippedCase> {};

TEST_P(ShippedCatalogueTest, EveryStrandLiesInsideItsSection)
{
    const ShippedCase& c = GetParam();
    const std::string path = (testsupport::BuildProgramFolder() / c.file).string();
    if (c.edition == 0)
        Read_HoroData3(path, c.count);
    else
        Read_HoroData4(path, c.count);
    for (int k = 0; k < c.count; ++k) {
        const Slots& d = Catalogues().HoroCatalog()[k].HoroDim;
        SectionPicture pic;
        figures::Draw_HoroSectionOfEdition(pic, c.edition, figures::HoroSectionOf(Catalogues().HoroCatalog(), k));
        const double s = c.edition == 0 ? 5 : 4;
        const auto circles = pic.Of(Kind::Circle);
        EXPECT_GE(circles.size(), 5u) << Catalogues().HoroCatalog()[k].Name;
        for (const auto& op : circles) {
            EXPECT_GT(op.x1, kCx - s * d[10] / 2) << Catalogues().HoroCatalog()[k].Name;
            EXPECT_LT(op.x1, kCx + s * d[10] / 2) << Catalogues().HoroCatalog()[k].Name;
            EXPECT_GT(op.y1, kCy - s * d[7] / 2) << Catalogues().HoroCatalog()[k].Name;
            EXPECT_LT(op.y1, kCy + s * d[7] / 2) << Catalogues().HoroCatalog()[k].Name;
        }
        for (const auto& op : pic.Drawn()) {
            EXPECT_GE(op.x1, 0) << Catalogues().HoroCatalog()[k].Name << " " << op.Describe();
            EXPECT_LE(op.x1, 5500) << Catalogues().HoroCatalog()[k].Name << " " << op.Describe();
            EXPECT_GE(op.y1, 0) << Catalogues().HoroCatalog()[k].Name << " " << op.Describe();
            EXPECT_LE(op.y1, 5300) << Catalogues().HoroCatalog()[k].Name << " " << op.Describe();
        }
    }
    Clear_Catalogues();
}

INSTANTIATE_TEST_SUITE_P(Editions, ShippedCatalogueTest,
                         testing::Values(ShippedCase{"HoroData.hro", 0, 16}, ShippedCase{"HoroData.hro2", 1, 28},
                                         ShippedCase{"HoroData.hro3", 2, 31}));

}  // namespace horo_section_test

// The check-list sections and the pager on small jobs built in code: the
// column groups, the pile distances, the page breaks at the main headings.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "checklist/checklist_text.h"
#include "checklist/pager.h"
#include "platform/textfile.h"

namespace sections_test {

/// A job of R x C piles with no other data.
CCheckListData Piles(int rows, int columns)
{
    CCheckListData d;
    d.KuiCountPara = rows;
    d.KuiCountPerp = columns;
    d.Piles.assign(static_cast<std::size_t>(rows) * columns, CKui{});
    d.KuiPosPara.assign(rows + 2, 0.0);
    d.KuiPosPerp.assign(columns + 2, 0.0);
    return d;
}

bool Contains(const CheckListText& out, const std::string& utf8)
{
    return out.Bytes().find(ToCp932(utf8)) != std::string::npos;
}

/// UTF-8 text without its blanks.
std::string Squeezed(const std::string& cp932)
{
    std::string text = Cp932ToUtf8(cp932), squeezed;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "　") == 0) {
            i += 2;
            continue;
        }
        if (text[i] != ' ') squeezed += text[i];
    }
    return squeezed;
}

struct GroupCase {
    int columns;
    std::vector<std::pair<int, int>> groups;  // first column, count
    const char* why;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.why; }
class KuiColumnGroupsTest : public testing::TestWithParam<GroupCase> {};

TEST_P(KuiColumnGroupsTest, FivePilesSideBySide)
{
    std::vector<std::pair<int, int>> groups;
    for (const KuiColumnGroup& g : KuiColumnGroups(GetParam().columns)) groups.emplace_back(g.first, g.count);
    EXPECT_EQ(groups, GetParam().groups) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Columns, KuiColumnGroupsTest,
                         testing::Values(GroupCase{7, {{0, 5}, {5, 2}}, "a group of five and the two left"},
                                         GroupCase{5, {{0, 5}}, "exactly one group"},
                                         GroupCase{10, {{0, 5}, {5, 5}}, "two full groups, no empty third"},
                                         GroupCase{0, {}, "no piles, no group"}));

TEST(WriteKuiSizeTest, SevenPilesPrintTheLastTwoUnderANewSection)
{
    CCheckListData d = Piles(1, 7);
    CheckListText out;
    WriteKuiSize(out, d);
    EXPECT_TRUE(Contains(out,
                         "    法線平行方向  1列目\n\n                      杭 1列目    杭 2列目    杭 3列目    杭 "
                         "4列目    杭 5列目\n"));
    EXPECT_TRUE(Contains(
        out, "@-6\n                      杭 6列目    杭 7列目\n    杭タイプ             SKK400      SKK400\n"));
    EXPECT_TRUE(Contains(out, "\n\n@-6\n                      杭 6列目"))
        << "a blank line between the groups: " << out.Bytes();
}

TEST(WriteKuiSizeTest, NoPilesPrintTheRowCaptionsOnly)
{
    CCheckListData d = Piles(2, 0);
    CheckListText out;
    WriteKuiSize(out, d);
    EXPECT_TRUE(Contains(out, "@-6\n    法線平行方向  1列目\n\n\n@-6\n    法線平行方向  2列目\n\n\n\n ◎ 杭先端条件"));
}

/// Shown columns [first, last] of the blank-separated tokens of a CP932 line
/// (script markup takes none).
std::vector<std::pair<int, int>> Tokens(const std::string& line)
{
    std::vector<std::pair<int, int>> tokens;
    int column = 0;
    bool open = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '$' && i + 1 < line.size() && std::string("USZ").find(line[i + 1]) != std::string::npos) {
            ++i;
            continue;
        }
        if (line[i] == ' ') {
            open = false;
        } else if (!open) {
            tokens.push_back({column, column});
            open = true;
        } else {
            tokens.back().second = column;
        }
        ++column;
    }
    return tokens;
}

/// The columns of the soil table's head lines: which column each token of a
/// head line stands over.
const std::vector<std::vector<int>> kSoilHeadColumns = {
    {1, 2, 3, 4, 5, 6, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};

struct SoilValuesCase {
    double top, cohesion, grad, base, weight, n, kh, e0, phi, wall;
    const char* why;
};
void PrintTo(const SoilValuesCase& c, std::ostream* os) { *os << c.why; }
class SoilColumnsTest : public testing::TestWithParam<SoilValuesCase> {};

/// Every value of the soil tables stands under its own head, however wide it
/// prints: it shares a column with its heads' span and none with another's,
/// and the units line stands over its columns too.
TEST_P(SoilColumnsTest, EveryValueStandsUnderItsOwnHead)
{
    const SoilValuesCase& v = GetParam();
    CCheckListData d = Piles(1, 2);
    for (int k = 0; k < 12; ++k) {
        CSoilLayer layer;
        const bool wide = k == 7;  // one layer of the widest values among plain ones
        layer.Top = wide ? v.top : -1.0 * k;
        layer.Cohesion = wide ? v.cohesion : 10;
        layer.CohesionGrad = wide ? v.grad : 2.5;
        layer.CohesionBase = wide ? v.base : -1.0 * k;
        layer.UnitWeight = wide ? v.weight : 18;
        layer.KhMethod = static_cast<cal_codes::KhMethod>(k % 5);  // printed as its code
        layer.NValue = wide ? v.n : 10;
        layer.Kh = wide ? v.kh : 12345.6;
        layer.E0 = wide ? v.e0 : 28000;
        layer.Phi = wide ? v.phi : 30;
        layer.WallFriction = wide ? v.wall : 15;
        d.Piles[0].Layers.push_back(layer);
    }
    d.Piles[1].Layers.assign(d.Piles[0].Layers.begin(), d.Piles[0].Layers.begin() + 2);  // plain values only
    CheckListText out;
    WriteSoil(out, d);
    std::vector<std::string> lines;
    std::istringstream in(out.Bytes());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::string head = ToCp932("No");
    int tables = 0;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (!lines[at].starts_with(head)) continue;
        ++tables;
        ASSERT_GE(at, 1u);
        // Each column's span: from the first to the last cell of its heads.
        std::vector<std::pair<int, int>> spans(12, {INT_MAX, INT_MIN});
        for (std::size_t h = 0; h < 3; ++h) {
            const auto tokens = Tokens(lines[at - 1 + h]);
            ASSERT_EQ(tokens.size(), kSoilHeadColumns[h].size()) << v.why << ": " << lines[at - 1 + h];
            for (std::size_t t = 0; t < tokens.size(); ++t) {
                auto& span = spans[static_cast<std::size_t>(kSoilHeadColumns[h][t])];
                span = {std::min(span.first, tokens[t].first), std::max(span.second, tokens[t].second)};
            }
        }
        for (std::size_t c = 0; c + 1 < spans.size(); ++c)
            EXPECT_LT(spans[c].second, spans[c + 1].first) << v.why << ": heads " << c << " and " << c + 1 << " meet";
        for (std::size_t r = at + 2; r < lines.size() && !lines[r].empty(); ++r) {
            const auto tokens = Tokens(lines[r]);
            ASSERT_EQ(tokens.size(), spans.size()) << v.why << ": " << lines[r];
            for (std::size_t c = 0; c < tokens.size(); ++c)
                for (std::size_t j = 0; j < spans.size(); ++j) {
                    const bool meets = tokens[c].first <= spans[j].second && tokens[c].second >= spans[j].first;
                    EXPECT_EQ(meets, c == j) << v.why << ": value " << c + 1 << " of \"" << lines[r]
                                             << "\" and the heads of column " << j + 1;
                }
        }
    }
    EXPECT_EQ(tables, 2) << v.why;
}

INSTANTIATE_TEST_SUITE_P(
    Values, SoilColumnsTest,
    testing::Values(SoilValuesCase{-12, 10, 2.5, -12, 18, 10, 12345.6, 28000, 30, 15, "the sample's kind of values"},
                    SoilValuesCase{-30, 999.999, 99.999, -30, 22, 50, 99999.9, 999999.9, 45, -7.5, "wide but usual"},
                    SoilValuesCase{-30, 10, 2.5, -12, 18, 10, 12345.6, 1000000, 30, 15, "E0 of a million"},
                    SoilValuesCase{-123.456, 12345.678, 1234.5, -123.456, 123.45, 300, 1e9, 1e12, 45, 45, "the widest"},
                    SoilValuesCase{-0.0, 0, 0, 0, 0, 0, 0, 0, 0, -0.04, "zeros, signed ones included"}));

TEST(WriteBasicTest, PilePositionsPrintTheDistancesBetweenRows)
{
    CCheckListData d = Piles(2, 0);
    d.KuiPosPara = {0.0, 0.0, 6.5, 13.0};  // P(0), then P(1) to P(3) as written
    CheckListText out;
    WriteBasicConditions(out, d);
    EXPECT_TRUE(
        Contains(out,
                 "◇ 杭配置位置（列間隔）\n         法線平行方向\n             0.000  (m)\n             6.500  (m)\n\n"
                 "         法線直角方向\n\n"))
        << "the distances, under a caption that names them so: " << out.Bytes();
}

TEST(WriteBasicTest, DoubleRowFramePrintsTheCorrosionOfItsFrontAndRearRow)
{
    CCheckListData d = Piles(3, 1);
    d.ExamPerpFirst = 1;
    d.ExamPerpExtra = 1;
    d.Pile(1, 0).Zones = {CKuiZone{-1.5, 0.2, 1, 0}};
    d.Pile(2, 0).Zones = {CKuiZone{0.0, 0.1, 2, 1}};
    CheckListText out;
    WriteBasicConditions(out, d);
    const std::string text = Squeezed(out.Bytes());
    EXPECT_NE(
        text.find("◎腐食\n\n前側\n\n◇杭1列目範囲上限腐食速度防食方法\n(m)(mm/年)\n-1.5000.200電気防食\n\n後側\n\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("仮想地表面0.100塗覆装防食\n\n◇電気防食率"), std::string::npos) << text;

    d.ExamPerpFirst = 7;  // a frame outside the layout: no rows to list
    CheckListText outside;
    WriteBasicConditions(outside, d);
    EXPECT_TRUE(Contains(outside, " ◎ 腐食\n\n　　◇ 電気防食率"));
}

TEST(WriteBasicTest, SlabWidthZeroLeavesOutTheSlabTreatmentAndJoint)
{
    CCheckListData d = Piles(0, 0);
    d.SlabJoint = {9, 1};  // no name for 9: the label stands alone
    CheckListText out;
    WriteBasicConditions(out, d);
    EXPECT_TRUE(Contains(out,
                         "　　◇ 上部工の結合条件　　　　　　\n ◎連接版形状\n　　◇ 連接版幅　　　　　　　　　　  "
                         "0.000　(m)\n\n ◎ 仮想地表面の設定\n"));
    EXPECT_FALSE(Contains(out, "連接版の結合条件"));
}

TEST(WriteGaibuTest, SeismicCaseOfTheCalculationPrintsItsLoads)
{
    CCheckListData d = Piles(0, 0);
    d.CaseIndexPerp = {0, 1, -1, -1, -1, -1};
    d.LoadCase = 1;
    d.Cases[1].Surcharge = 10.0;
    d.Cases[1].Loads = {CConcLoad{1.5, 20.0, 0.0, 0.0, 0, 0}};
    CheckListText out;
    WriteGaibu(out, d);
    EXPECT_TRUE(Contains(out,
                         " ◎ 荷重方向 　　　　　　　　　　　法線直角方向\n\n ◎ 地震時\n"
                         "　　◇ 上載荷重　　　　　　　　　　  10.000　(kN/m$U2$Z)\n　　◇ 作用荷重\n"));
    EXPECT_TRUE(Contains(out, "        No    x (m)    V (kN)\n        ───────────\n         1    1.500    20.000\n"));

    d.LoadCase = 0;  // a case that is not the seismic one: the direction only
    CheckListText other;
    WriteGaibu(other, d);
    EXPECT_EQ(other.Bytes(), ToCp932("@-10\n\n\n【外力】\n\n ◎ 荷重方向 　　　　　　　　　　　法線直角方向\n\n"));
}

struct CountCase {
    std::vector<std::string> lines;
    std::vector<int> counts;
    const char* why;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.why; }
class SectionLineCountsTest : public testing::TestWithParam<CountCase> {};

TEST_P(SectionLineCountsTest, CountsTheLinesAfterEachMark)
{
    EXPECT_EQ(SectionLineCounts(GetParam().lines), GetParam().counts) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Lists, SectionLineCountsTest,
                         testing::Values(CountCase{{"@-1", "", "a", "@-3", "b"}, {2, 1}, "two sections"},
                                         CountCase{{"@-1", "@-2", "x"}, {0, 1}, "an empty section counts 0"},
                                         CountCase{
                                             {"before", "@-1", "x"}, {1}, "lines before the first mark are dropped"},
                                         CountCase{{}, {}, "no section"}));

/// A form as the pager writes it, with the given text lines.
std::vector<std::string> Form(std::vector<std::string> utf8Lines)
{
    std::vector<std::string> form = {"CHKLISTn.PFM", std::to_string(utf8Lines.size())};
    for (const std::string& line : utf8Lines) form.push_back(ToCp932(line));
    return form;
}

TEST(NewPageFormsTest, TheFourMainHeadingsInTheirOrderStartPages)
{
    const std::vector<std::vector<std::string>> forms = {
        Form({"", "", "【基本条件1】"}),
        Form({"", "", "【杭寸法】"}),  // before 【基本条件4】: not yet expected
        Form({"", "", "【基本条件4】"}),
        Form({"", "【基本条件3】"}),  // one empty line: never judged on its heading
        Form({"", "", "【杭寸法】"}),
        Form({"", "", "【土質条件】"}),
        Form({"", "", "【外力】"}),
        Form({"", "", "【外力】"}),  // the last heading stays expected
        Form({"【杭寸法】"}),        // fewer than five lines: judged on its last
    };
    EXPECT_EQ(NewPageForms(forms), (std::vector<bool>{false, false, true, false, true, true, true, true, false}));
}

/// The sections of a check-list text as the pager's forms (name, count, lines).
std::vector<std::vector<std::string>> Sections(const CheckListText& out)
{
    std::vector<std::vector<std::string>> forms;
    std::istringstream in(out.Bytes());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() == '@')
            forms.push_back({"CHKLISTn.PFM", "0"});
        else if (!forms.empty())
            forms.back().push_back(line);
    }
    return forms;
}

TEST(ContinuedRowsTest, TheNextPilesAndGroupsOfARowGoUnderTheRowsCaption)
{
    const CCheckListData d = Piles(2, 6);
    CheckListText out;
    WriteKuiSize(out, d);
    WriteInstallation(out, d);
    WriteSoil(out, d);
    const auto forms = Sections(out);
    const std::vector<std::string> rows = ContinuedRows(forms);
    ASSERT_EQ(rows.size(), forms.size());
    std::vector<std::string> got;  // each form's first text, then the caption it goes under
    for (std::size_t k = 0; k < forms.size(); ++k) {
        std::string first;
        for (std::size_t i = 2; i < forms[k].size() && first.empty(); ++i) first = Squeezed(forms[k][i]);
        got.push_back(first + " < " + Squeezed(rows[k]));
    }
    std::vector<std::string> expected = {
        "【杭寸法】 < ",
        "法線平行方向1列目 < ",
        "杭6列目 < 法線平行方向1列目",  // the row's second group of piles
        "法線平行方向2列目 < ",
        "杭6列目 < 法線平行方向2列目",
        "【打設条件】 < ",
        "法線平行方向1列目 < ",  // a row in one form: nothing goes under it
        "法線平行方向2列目 < ",
        "【土質条件】 < ",
    };
    for (int row = 1; row <= 2; ++row) {
        expected.push_back("法線平行方向杭" + std::to_string(row) + "列目 < ");
        for (int pile = 2; pile <= 6; ++pile)
            expected.push_back("法線直角方向杭" + std::to_string(pile) + "列目 < 法線平行方向杭" + std::to_string(row) +
                               "列目");
    }
    EXPECT_EQ(got, expected);
}

struct DrivingCase {
    int drivingMethod, workMethod;
    const char* heading;  // the last column-heading line, blanks left out
    const char* entry;    // what pile 1 prints, blanks left out
    const char* why;
};
void PrintTo(const DrivingCase& c, std::ostream* os) { *os << c.why; }
class WriteInstallationTest : public testing::TestWithParam<DrivingCase> {};

TEST_P(WriteInstallationTest, EachPilePrintsTheValuesOfItsMethod)
{
    const DrivingCase& c = GetParam();
    CCheckListData d = Piles(1, 1);
    d.DrivingMethod = c.drivingMethod;
    d.NakaboriMethod = c.workMethod;
    d.Pile(0, 0).Drive = {1.26, 30.5, 0.75};
    CheckListText out;
    WriteInstallation(out, d);
    const std::string text = Squeezed(out.Bytes());
    EXPECT_NE(text.find(std::string(c.heading) + c.entry), std::string::npos) << c.why << "\n" << text;
    EXPECT_TRUE(text.ends_with(c.entry)) << c.why;
    EXPECT_TRUE(Contains(out, "  法線平行方向  1列目\n\n")) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Methods, WriteInstallationTest,
    testing::Values(
        DrivingCase{0, 0, "(閉端杭ではα=1)\n", "杭1列目1.330.50.75\n", "driven: tip N, mean N, plugging ratio"},
        DrivingCase{
            1, 0, "杭先端地盤平均N値\n", "杭1列目最終打撃工法1.2630.5\n", "final driving: embedment ratio and tip N"},
        DrivingCase{1,
                    2,
                    "杭先端地盤平均N値\n",
                    "杭1列目セメントミルク噴出攪拌方式1.3\n(先端砂礫層)\n",
                    "jet mixing in sandy gravel"},
        DrivingCase{1,
                    3,
                    "打設方式\n",
                    "杭1列目コンクリート打設方式\n(砂礫層及び砂層)\n",
                    "concrete placing in gravel and sand: no value"},
        DrivingCase{1,
                    5,
                    "一軸圧縮強度(kN/m$U2$Z)\n",
                    "杭1列目コンクリート打設方式1.3\n(硬質粘性土層)\n",
                    "concrete placing in hard clay: qu"},
        DrivingCase{2, 0, "先端抵抗N値\n", "杭1列目1.2630.5\n", "embedded: plugging effect and tip N"}));

/// A PC pier with one width of the cap beam's vertical part.
CCheckListData PcPier(int beamDir, int calDirection, double slabWidth)
{
    CCheckListData d = Piles(0, 0);
    d.BeamDir = beamDir;
    d.CalDirection = calDirection;
    d.SlabWidth = slabWidth;
    d.HoroEdition = -1;  // no catalogue: no girder name
    d.PcModel.Widths = {CBeamWidth{1.5, {}}};
    return d;
}

TEST(WriteSuperstructureTest, CapBeamAlongTheCalculationPrintsItsThreeParts)
{
    CheckListText out;
    WriteSuperstructure(out, PcPier(1, 1, 0.0));
    EXPECT_TRUE(Contains(out, " ◎ 受梁 - 桁長の断面性能\n ◎ 杭頭部\n"));
    EXPECT_TRUE(Contains(out, " ◎ 一般部\n"));
    EXPECT_TRUE(Contains(out, " ◎ ハンチ部\n"));
    EXPECT_FALSE(Contains(out, "受梁(水平部)の断面のとり方"));
    EXPECT_FALSE(Contains(out, "ホロー桁の断面性能"));
    EXPECT_FALSE(Contains(out, "連接版諸元")) << "no connecting slab";
    EXPECT_TRUE(Contains(out, "　　◇ 左側地覆")) << "curbs named by the cap-beam direction";
}

TEST(WriteSuperstructureTest, CapBeamAcrossTheCalculationPrintsItsHorizontalAndVerticalParts)
{
    CheckListText out;
    WriteSuperstructure(out, PcPier(0, 1, 5.0));
    EXPECT_TRUE(out.Bytes().starts_with(ToCp932("@-4\n\n\n【ブロック】\n\n ◎ 連接版諸元")))
        << "a PC pier's slab comes first, headed";
    EXPECT_TRUE(Contains(out, " ◎ 受梁(水平部)の断面のとり方 　　連接部 + 杭頭部の長さを使用\n"));
    EXPECT_TRUE(Contains(out, " ◎ 受梁 - 鉛直部\n　　  ◇ 部材属性    線形\n　　  ◇ 幅の長さ       (m)   1.500\n"));
    EXPECT_TRUE(Contains(out, " ◎ ホロー桁の断面性能\n"));
    EXPECT_FALSE(Contains(out, " ◎ 杭頭部\n"));
    EXPECT_TRUE(Contains(out, "　　◇ 名称　　　　　　　　　　　　            \n")) << "no catalogue, no name";
}

/// Every line of a section stays within the page's 80 columns, so that the
/// viewer need not narrow its columns past the rule of the page head.
struct WidthCase {
    void (*write)(CheckListText&, const CCheckListData&);
    int drivingMethod, nakaboriCode;
    const char* why;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.why; }
class PageWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(PageWidthTest, LinesWithinThePageColumns)
{
    constexpr int kPageColumns = 80;
    const WidthCase& c = GetParam();
    CCheckListData d = Piles(1, 1);
    d.PierType = 1;
    d.DrivingMethod = c.drivingMethod;
    d.NakaboriCode = c.nakaboriCode;
    d.RcSegments.assign(12, CDeckSegment{99.99, 99.99, 99.99, 99.99, {1, 0, 1}});  // widest values
    CheckListText out;
    c.write(out, d);
    std::istringstream lines(out.Bytes());
    int checked = 0;
    for (std::string line; std::getline(lines, line); ++checked)
        EXPECT_LE(ShownColumns(line), kPageColumns) << c.why << ": " << Cp932ToUtf8(line);
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, PageWidthTest,
    testing::Values(WidthCase{WriteSuperstructure, 0, 0, "RC block: the deck members' lengths and attributes"},
                    WidthCase{WriteInstallation, 1, 0, "inner excavation, friction N<=50 and 0.5c"},
                    WidthCase{WriteInstallation, 1, 1, "inner excavation, friction 2N and 0.8c"}));

}  // namespace sections_test

// The check-list sections and the pager on small jobs built in code: the
// column groups, the pile distances, the page breaks at the main headings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "checklist/checklist_text.h"
#include "checklist/pager.h"
#include "platform/textfile.h"
#include "testsupport.h"

namespace sections_test {

/// A job of R x C piles with no other data.
CCheckListData Piles(int rows, int columns)
{
    CCheckListData d;
    d.KuiCountPara = rows;
    d.KuiCountPerp = columns;
    d.Piles.assign(static_cast<std::size_t>(rows) * columns, cal::Pile{});
    d.KuiPosPara.assign(rows + 1, 0.0);
    d.KuiPosPerp.assign(columns + 1, 0.0);
    d.Corrosion.assign(static_cast<std::size_t>(columns), {});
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

/// The sections of a check-list text as the pager's forms (name, count, lines).
std::vector<std::vector<std::string>> Sections(const CheckListText& out);

/// The moments and curvatures of the piles typed with the direct-input model:
/// every row prints its caption, under it each such pile of the row named on
/// its moment line, its curvatures under them, a blank line after, both
/// lines within the page; a row without such a pile its caption alone, a
/// pile of another model nothing, and each further pile of a row is a form
/// of its own.
TEST(WriteKuiSizeTest, DirectInputPilesPrintTheirThreePointsUnderTheirRow)
{
    CCheckListData d = Piles(3, 3);
    d.Pile(1, 0).Spec.NLModel = 3;
    d.Pile(1, 0).Spec.Points = {{2200.0, 2900.5, 3100.25}, {12.5, 30.0, 600.0}};
    d.Pile(1, 2).Spec.NLModel = 3;
    d.Pile(1, 2).Spec.Points = {{1800.0, 2400.0, 2650.0}, {10.0, 25.0, 450.0}};
    d.Pile(2, 1).Spec.NLModel = 3;
    d.Pile(2, 1).Spec.Points = {{99999.999, 0.0, -5.5}, {0.001, 9999.0, 12345.678}};
    CheckListText out;
    WriteKuiSize(out, d);
    std::vector<std::vector<std::string>> blocks;  // the block's forms, their lines without blanks
    for (const std::vector<std::string>& form : Sections(out)) {
        std::vector<std::string> lines;
        for (std::size_t i = 2; i < form.size(); ++i) lines.push_back(Squeezed(form[i]));
        // The block opens with a blank line over the first row's caption.
        if (blocks.empty() && !(lines.size() > 1 && lines[0].empty() && lines[1] == "法線平行方向1列目")) continue;
        blocks.push_back(lines);
    }
    const std::vector<std::vector<std::string>> expected = {
        {"", "法線平行方向1列目", ""},
        {"法線平行方向2列目",
         "",
         "杭1列目モーメント(kN・m)M12200.000M22900.500M33100.250",
         "曲率(×10$U-4$Z1/m)φ112.500φ230.000φ3600.000",
         ""},
        {"杭3列目モーメント(kN・m)M11800.000M22400.000M32650.000", "曲率(×10$U-4$Z1/m)φ110.000φ225.000φ3450.000", ""},
        {"法線平行方向3列目",
         "",
         "杭2列目モーメント(kN・m)M199999.999M20.000M3-5.500",
         "曲率(×10$U-4$Z1/m)φ10.001φ29999.000φ312345.678",
         ""}};
    ASSERT_EQ(blocks.size(), expected.size()) << Cp932ToUtf8(out.Bytes());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        ASSERT_GE(blocks[b].size(), expected[b].size());
        EXPECT_EQ(std::vector<std::string>(blocks[b].begin(), blocks[b].begin() + expected[b].size()), expected[b]);
    }
    // The widest the values' format prints fills the page's columns exactly,
    // each value under the one above.
    const std::string moments = "    杭 2列目 モーメント(kN・m) M1  99999.999     M2      0.000     M3     -5.500";
    EXPECT_TRUE(
        Contains(out, moments + "\n             曲率(×10$U-4$Z 1/m) φ1      0.001    φ2   9999.000    φ3  12345.678\n"))
        << Cp932ToUtf8(out.Bytes());
    EXPECT_EQ(ShownColumns(ToCp932(moments)), kPageColumns);
    std::string text = Squeezed(out.Bytes());
    std::erase(text, '\n');
    const auto count = [&text](const std::string& word) {
        int n = 0;
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("法線平行方向1列目"), 2) << "the first row's dimensions, its caption over no points";
    EXPECT_EQ(count("法線平行方向2列目"), 2) << "the second row's dimensions and its points";
    EXPECT_EQ(count("法線平行方向3列目"), 2) << "the third row's dimensions and its points";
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

/// Labels of the moment and curvature lines as the writers pass them: the RC
/// block, the PC cap beam and girder, a direct-input pile.
const std::vector<std::pair<std::string, std::string>> kMphiLabels = {
    {"　　◇ モーメント (kN・m)　　", "　　◇ 曲率  (×10$U-4$Z 1/m)　　"},
    {"　　  ◇ モーメント (kN・m)　", "　　  ◇ 曲率  (×10$U-4$Z 1/m)　"},
    {"    杭20列目 モーメント(kN・m)", "             曲率(×10$U-4$Z 1/m) "}};

struct MphiCase {
    std::array<double, 3> m, phi;
    bool asPieces;  // values within "%9.3f": the lines as "M1  %9.3f     M2 ..." and "φ1  %9.3f    φ2 ..." print
    const char* why;
};
void PrintTo(const MphiCase& c, std::ostream* os) { *os << c.why; }
class MphiLinesTest : public testing::TestWithParam<MphiCase> {};

/// Each curvature stands under its moment and each "φk" under "Mk", their
/// last characters in one column, "φ" taking two bytes where "M" takes one;
/// every line within the page, a part too wide for it under its own labels.
TEST_P(MphiLinesTest, CurvaturesEndUnderTheirMoments)
{
    const MphiCase& c = GetParam();
    for (const auto& [momentLabel, curvatureLabel] : kMphiLabels) {
        CheckListText out;
        WriteMphiLines(out, momentLabel, curvatureLabel, cal::Mphi{c.m, c.phi});
        std::vector<std::string> lines;
        std::istringstream in(out.Bytes());
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(line);
        ASSERT_EQ(lines.size() % 2, 0u) << c.why;
        for (std::size_t k = 0; k < lines.size(); k += 2) {
            EXPECT_LE(ShownColumns(lines[k]), kPageColumns) << c.why;
            EXPECT_LE(ShownColumns(lines[k + 1]), kPageColumns) << c.why;
            // Last columns of the tokens from the first "Mk" or "φk" on.
            const auto valueTokens = [](const std::string& line, const std::string& name) {
                std::vector<int> ends;
                std::string token;
                int column = 0;
                const auto close = [&] {
                    if (!token.empty() && (!ends.empty() || token.starts_with(name))) ends.push_back(column - 1);
                    token.clear();
                };
                for (std::size_t i = 0; i < line.size(); ++i) {
                    if (line[i] == '$' && i + 1 < line.size() &&
                        std::string("USZ").find(line[i + 1]) != std::string::npos) {
                        ++i;  // script markup takes no column
                        continue;
                    }
                    if (line.compare(i, 2, "\x81\x40") == 0) {  // a full-width blank
                        close();
                        column += 2;
                        ++i;
                        continue;
                    }
                    if (line[i] == ' ')
                        close();
                    else
                        token += line[i];
                    ++column;
                }
                close();
                return ends;
            };
            const std::vector<int> moments = valueTokens(lines[k], "M"),
                                   curvatures = valueTokens(lines[k + 1], ToCp932("φ"));
            EXPECT_FALSE(moments.empty()) << c.why;
            EXPECT_EQ(moments, curvatures) << c.why << ":\n"
                                           << Cp932ToUtf8(lines[k]) << "\n"
                                           << Cp932ToUtf8(lines[k + 1]);
        }
        if (!c.asPieces) continue;
        const std::string moments =
            ToCp932(momentLabel) + FormatCp932(" M1  %9.3f     M2  %9.3f     M3  %9.3f\n", c.m[0], c.m[1], c.m[2]);
        const std::string curvatures =
            ToCp932(curvatureLabel) +
            FormatCp932("φ1  %9.3f    φ2  %9.3f    φ3  %9.3f\n", c.phi[0], c.phi[1], c.phi[2]);
        EXPECT_EQ(Cp932ToUtf8(out.Bytes()), Cp932ToUtf8(moments + curvatures)) << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, MphiLinesTest,
    testing::Values(MphiCase{{2250.0, 3750.0, 4250.0}, {2.5, 16.0, 120.0}, true, "the PC sample's cap beam"},
                    MphiCase{{99999.999, 0.0, -5.5}, {0.001, 9999.0, 12345.678}, true, "nine characters each"},
                    MphiCase{{-99999.999, 100000.0, -12345.678}, {1.2, 8.0, 60.0}, false, "moments of ten characters"},
                    MphiCase{{6000.0, 9500.0, 10500.0}, {-99999.999, 100000.0, -1.0}, false, "curvatures of ten"},
                    MphiCase{{-99999.999, -99999.999, -99999.999},
                             {-99999.999, -99999.999, -99999.999},
                             false,
                             "both the widest the file holds: in parts"}));

/// The columns of the head lines of a pile's two soil tables (levels and
/// cohesion, then the subgrade reaction): which column each token of a head
/// line stands over.
const std::vector<std::vector<int>> kLevelHeadColumns = {{1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {2, 3, 4, 5}};
const std::vector<std::vector<int>> kReactionHeadColumns = {{1, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}};

struct SoilValuesCase {
    double top, cohesion, grad, base, weight, n, kh, e0, phi, wall;
    const char* why;
};
void PrintTo(const SoilValuesCase& c, std::ostream* os) { *os << c.why; }
class SoilColumnsTest : public testing::TestWithParam<SoilValuesCase> {};

/// Every value of the soil tables stands under its own head, however wide it
/// prints: it shares a column with its heads' span and none with another's,
/// and the units line stands over its columns too; no line passes the page.
TEST_P(SoilColumnsTest, EveryValueStandsUnderItsOwnHead)
{
    const SoilValuesCase& v = GetParam();
    CCheckListData d = Piles(1, 2);
    for (int k = 0; k < 12; ++k) {
        cal::SoilLayer layer;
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
    for (const std::string& line : lines)
        EXPECT_LE(ShownColumns(line), kPageColumns) << v.why << ": " << Cp932ToUtf8(line);
    const std::string head = ToCp932("No"), level = ToCp932("標高(m)");
    int tables = 0;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (!lines[at].starts_with(head)) continue;
        ++tables;
        ASSERT_GE(at, 1u);
        const auto& columns = lines[at].find(level) != std::string::npos ? kLevelHeadColumns : kReactionHeadColumns;
        // Each column's span: from the first to the last cell of its heads.
        std::vector<std::pair<int, int>> spans(columns[1].size(), {INT_MAX, INT_MIN});
        for (std::size_t h = 0; h < 3; ++h) {
            const auto tokens = Tokens(lines[at - 1 + h]);
            ASSERT_EQ(tokens.size(), columns[h].size()) << v.why << ": " << lines[at - 1 + h];
            for (std::size_t t = 0; t < tokens.size(); ++t) {
                auto& span = spans[static_cast<std::size_t>(columns[h][t])];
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
    EXPECT_EQ(tables, 4) << v.why << ": two piles, two tables each";
}

INSTANTIATE_TEST_SUITE_P(
    Values, SoilColumnsTest,
    testing::Values(SoilValuesCase{-12, 10, 2.5, -12, 18, 10, 12345.6, 28000, 30, 15, "the sample's kind of values"},
                    SoilValuesCase{-30, 999.999, 99.999, -30, 22, 50, 99999.9, 999999.9, 45, -7.5, "wide but usual"},
                    SoilValuesCase{-30, 10, 2.5, -12, 18, 10, 12345.6, 1000000, 30, 15, "E0 of a million"},
                    SoilValuesCase{-123.456, 12345.678, 1234.5, -123.456, 123.45, 300, 1e9, 1e12, 45, 45, "the widest"},
                    SoilValuesCase{-0.0, 0, 0, 0, 0, 0, 0, 0, 0, -0.04, "zeros, signed ones included"}));

struct WallFrictionCase {
    int rule;
    double phi, typed;
    const char* shown;
    const char* why;
};
void PrintTo(const WallFrictionCase& c, std::ostream* os) { *os << c.why; }
class WallFrictionColumnTest : public testing::TestWithParam<WallFrictionCase> {};

/// The wall friction column shows the angle the analysis takes: under the
/// rule -phi / 6 whatever was typed, so it agrees with the report's soil
/// table; a typed angle otherwise.
TEST_P(WallFrictionColumnTest, ShowsTheAngleTheAnalysisTakes)
{
    const WallFrictionCase& v = GetParam();
    CCheckListData d = Piles(1, 1);
    d.WallFrictionRule = v.rule;
    cal::SoilLayer layer;
    layer.Top = -12.0;
    layer.Phi = v.phi;
    layer.WallFriction = v.typed;
    d.Piles[0].Layers.push_back(layer);
    CheckListText out;
    WriteSoil(out, d);
    std::istringstream in(out.Bytes());
    std::string row;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(" 1") || line.starts_with("1")) row = line;  // the reaction table's row comes last
    ASSERT_FALSE(row.empty()) << v.why;
    const auto tokens = Tokens(row);
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(row.substr(static_cast<std::size_t>(tokens.back().first)), v.shown) << v.why << ": " << row;
}

INSTANTIATE_TEST_SUITE_P(Rules, WallFrictionColumnTest,
                         testing::Values(WallFrictionCase{1, 35, 0.0, "-5.8", "rule: -35 / 6, the typed 0 unused"},
                                         WallFrictionCase{1, 30, 15.0, "-5.0", "rule: a typed angle unused too"},
                                         WallFrictionCase{
                                             1, 0, 0.0, "0.0", "rule on clay: no friction angle, no signed zero"},
                                         WallFrictionCase{0, 35, 12.5, "12.5", "typed: as typed"},
                                         WallFrictionCase{0, 35, 0.0, "0.0", "typed 0: as typed"}));

/// The digit of the Kh-method column is explained once, above the first
/// pile's tables, where a reader meets it before the digits: every method a
/// layer may hold, the clay method that only an imported file carries too,
/// each digit printed in the column with its own entry.
struct KhLegendCase {
    cal_codes::KhMethod method;  // of the one layer of the last pile
    const char* digit;           // printed in the Kh-method column
    const char* entry;           // what the legend says of that digit
    const char* why;
};
void PrintTo(const KhLegendCase& c, std::ostream* os) { *os << c.why; }
class KhMethodLegendTest : public testing::TestWithParam<KhLegendCase> {};

TEST_P(KhMethodLegendTest, ExplainsTheDigitOnceAboveTheTables)
{
    const KhLegendCase& c = GetParam();
    CCheckListData d = Piles(2, 2);
    cal::SoilLayer layer;
    layer.KhMethod = c.method;
    d.Pile(1, 1).Layers.push_back(layer);
    CheckListText out;
    WriteSoil(out, d);

    std::istringstream in(Cp932ToUtf8(out.Bytes()));
    std::string printed;  // the digit in the method column of the layer's row
    for (std::string line; std::getline(in, line);)
        if (line.find("(回)") != std::string::npos && std::getline(in, line)) {
            std::istringstream row(line);
            std::string number;
            row >> number >> printed;
        }
    EXPECT_EQ(printed, c.digit) << c.why;

    std::string text = Squeezed(out.Bytes());
    std::erase(text, '\n');
    const std::string legend = "Kh値の計算方法1:直接入力2:Kh=1500･N3:N値→Kh値(横山の図)4:N値→Kh値(道路橋示方書)"
                               "5:E0値→Kh値(道路橋示方書)6:粘性土qu→N値→Kh値";
    const std::size_t at = text.find(legend);
    ASSERT_NE(at, std::string::npos) << c.why << ": " << text;
    EXPECT_EQ(text.find(legend, at + 1), std::string::npos) << c.why << ": once";
    EXPECT_LT(at, text.find("法線平行方向杭1列目")) << c.why << ": above the first pile's tables";
    EXPECT_NE(legend.find(std::string(c.digit) + ":" + c.entry), std::string::npos) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Methods, KhMethodLegendTest,
    testing::Values(KhLegendCase{cal_codes::KhMethod::Given, "1", "直接入力", "Kh typed"},
                    KhLegendCase{cal_codes::KhMethod::Times1500N, "2", "Kh=1500･N", "Kh from N"},
                    KhLegendCase{cal_codes::KhMethod::ChartN, "3", "N値→Kh値(横山の図)", "Kh read from the chart"},
                    KhLegendCase{cal_codes::KhMethod::RoadBridgeN, "4", "N値→Kh値(道路橋示方書)", "road-bridge, N"},
                    KhLegendCase{cal_codes::KhMethod::RoadBridgeE0, "5", "E0値→Kh値(道路橋示方書)", "road-bridge, E0"},
                    KhLegendCase{cal_codes::KhMethod::ClayQuN, "6", "粘性土qu→N値→Kh値", "clay of an imported file"}));

TEST(WriteSoilTest, NoLayerPrintsNoKhMethodLegend)
{
    CheckListText out;
    WriteSoil(out, Piles(2, 2));
    EXPECT_FALSE(Contains(out, "Kh値の計算方法  1")) << Cp932ToUtf8(out.Bytes());
}

TEST(WriteBasicTest, PilePositionsPrintTheDistancesBetweenRows)
{
    CCheckListData d = Piles(2, 0);
    d.KuiPosPara = {0.0, 6.5, 13.0};  // P(1) to P(3) as written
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
    d.ExamPerp.First = 1;
    d.ExamPerp.Extra = 1;
    d.Corrosion[0] = {
        cal::CorrosionRow{-1.5, 0.2, 1, 0}, cal::CorrosionRow{0.0, 0.1, 2, 1}, cal::CorrosionRow{0.0, 0.05, 0, 2}};
    CheckListText out;
    WriteBasicConditions(out, d);
    const std::string text = Squeezed(out.Bytes());
    // The zones are the column's: the front and the rear row print them alike;
    // one up to the ground or the deck's underside names it as the grid does.
    const std::string zones =
        "◇杭1列目範囲上限腐食速度防食方法\n(m)(mm/年)\n-1.5000.200電気防食\n仮想地表面0.100塗覆装防食"
        "\n上部工下端0.050なし\n\n";
    EXPECT_NE(text.find("◎腐食\n\n前側\n\n" + zones + "後側\n\n" + zones + "◇電気防食率"), std::string::npos) << text;

    d.ExamPerp.First = 7;  // a frame outside the layout: no rows to list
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
    d.CaseFlag = {1, 1, 0, 0, 0, 0};
    d.LoadCase = 1;
    d.Cases[1].Surcharge = 10.0;
    d.Cases[1].Loads = {cal::ConcLoad{1.5, 20.0, 0.0, 0.0, 0, 0}};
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

// The crane loads' table prints H and M as typed; under it, a note where a
// crane at rest (休止時) stands among them, whose H and M the frame leaves out.
struct CraneRestCase {
    std::vector<cal::ConcLoad> loads;
    bool note;
    const char* why;
};
void PrintTo(const CraneRestCase& c, std::ostream* os) { *os << c.why; }
class CraneAtRestNoteTest : public testing::TestWithParam<CraneRestCase> {};

TEST_P(CraneAtRestNoteTest, StandsUnderTheLoadsWhereACraneRests)
{
    const CraneRestCase& c = GetParam();
    CCheckListData d = Piles(0, 0);
    d.CaseFlag = {1, 0, 0, 1, 0, 0};
    d.LoadCase = 3;  // クレーン設置時＋地震時
    d.Cases[3].Loads = c.loads;
    CheckListText out;
    WriteGaibu(out, d);
    const std::string note = "\n        ※ 休止時のクレーンの H, M は作用させない（鉛直荷重 V のみ）\n";
    EXPECT_EQ(Contains(out, note), c.note) << c.why;
    if (c.note) {
        EXPECT_EQ(out.Bytes().substr(out.Bytes().size() - ToCp932(note).size()), ToCp932(note)) << "under the table";
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, CraneAtRestNoteTest,
    testing::Values(CraneRestCase{{{2.0, 40.0, 85.0, 0.0, 1, 0}}, true, "a crane at rest"},
                    CraneRestCase{{{2.0, 40.0, 85.0, 0.0, 1, 1}}, false, "a crane at work takes its H"},
                    CraneRestCase{{{2.0, 40.0, 0.0, 0.0, 0, 0}}, false, "a load that is no crane's has state 0 too"},
                    CraneRestCase{{{2.0, 40.0, 85.0, 0.0, 1, 1}, {6.0, 40.0, 85.0, 0.0, 1, 0}},
                                  true,
                                  "a crane at rest after one at work"}));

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
    // The driving lines give the values 1.26, 30.5, 0.75 to every method:
    // inner excavation takes lines 3, 4 or 5 by its work method.
    d.Pile(0, 0).Driving = c.drivingMethod == 1 ? std::vector<double>{1.26, 30.5, 1.26, 1.26, 1.26}
                                                : std::vector<double>{1.26, 30.5, 0.75};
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
    d.CalDirection = ToStudyDirection(calDirection).value();
    d.SlabWidth = slabWidth;
    d.HoroEdition = -1;           // no catalogue: no girder name
    d.Deck.Groups.assign(2, {});  // a PC deck's two groups and five curves, as the reader gives them
    d.Deck.Curves.assign(5, {});
    d.Deck.Widths = {cal::BeamWidth{1.5, {}}};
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

TEST(WriteSuperstructureTest, AGirderNameHoldingDollarSignsPrintsThemFullWidth)
{
    // The name line of the catalogue's first section, with what the viewer
    // would read as a field and as a superscript on the check list's page.
    testsupport::TempDir dir;
    std::string catalogue = testsupport::ReadBytes(testsupport::BuildProgramFolder() / "HoroData.hro");
    catalogue.replace(0, catalogue.find("\r\n"), "H5-$12-$U350");
    testsupport::WriteBytes(dir.path() / "HoroData.hro", catalogue);
    CCheckListData d = PcPier(0, 1, 5.0);
    d.Folder = dir.path();
    d.HoroEdition = 0;
    d.Pc.HoroSectNo = 0;
    CheckListText out;
    WriteSuperstructure(out, d);
    EXPECT_TRUE(Contains(out, "　　◇ 名称　　　　　　　　　　　　H5-＄12-＄U350\n")) << Cp932ToUtf8(out.Bytes());
}

/// A value as wide as its field of the calculation file lets it print (ten
/// characters, a sign included) with `decimals` decimals.
double Widest(int decimals)
{
    const int digits = decimals > 0 ? 8 : 9;  // the sign, and the point when there are decimals
    return -(std::pow(10.0, digits) - 1.0) / std::pow(10.0, decimals);
}

/// Moments and curvatures of the widest values.
cal::Mphi WidestMphi(int decimals)
{
    cal::Mphi s;
    s.M.fill(Widest(decimals));
    s.Phi.fill(Widest(decimals));
    return s;
}

/// A job with every value as wide as the calculation file holds it, the
/// longest texts and the largest counts of what a row prints side by side.
CCheckListData WidestJob(const struct WidthCase& c);

/// Every line of every section stays within the page's 80 columns, whatever
/// the values typed: the viewer need not narrow a form past the rule of the
/// page head. Long texts go on under themselves, whole.
struct WidthCase {
    int pierType, calDirection, beamDir, drivingMethod, nakaboriMethod, nakaboriCode, loadCase;
    const char* why;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.why; }
class PageWidthTest : public testing::TestWithParam<WidthCase> {};

CCheckListData WidestJob(const WidthCase& c)
{
    constexpr int kPiles = 7;  // a group of five and one of two
    constexpr int kRows = 20;  // pile rows: two-digit row numbers
    CCheckListData d = Piles(kRows, kPiles);
    d.HoroEdition = -1;  // no catalogue: the girder name is a fixed field
    d.JobName = ToCp932("○○港○○地区　岸壁（水深－１２ｍ）改良設計　保有水平耐力照査　第２検討ケース（斜杭案）"
                        "　その２　再照査　" +
                        std::string(100, 'X'));
    d.ExamPerp.Rows = ToCp932("法線平行方向　杭1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20  列目");
    d.ExamPara.Rows = d.ExamPerp.Rows;
    d.PierType = ToPierKind(c.pierType).value();
    d.CalDirection = ToStudyDirection(c.calDirection).value();
    d.BeamDir = c.beamDir;
    d.DrivingMethod = c.drivingMethod;
    d.NakaboriMethod = c.nakaboriMethod;
    d.NakaboriCode = c.nakaboriCode;
    d.LoadCase = c.loadCase;
    d.CaseFlag = {1, 1, 0, 1, 0, 0};  // cases 0, 1, 3 and 6, 7, 9 examined
    d.ConcreteFck = Widest(1);
    d.ConcreteE = Widest(3);
    d.ConvTol.fill(Widest(2));
    d.MpFactor = Widest(2);
    d.AllowDuctility = Widest(2);
    d.IterLimit = -999999999;
    d.DivPitch = Widest(1);
    d.KhParam.fill(Widest(3));
    d.DeckLength = d.DeckWidth = d.DeckTopLevel = d.DeckBottomLevel = d.SlabWidth = Widest(3);
    d.DesignDepth.fill(Widest(3));
    d.SlopePos.fill(Widest(3));
    for (std::size_t i = 0; i < d.KuiPosPara.size(); ++i)
        d.KuiPosPara[i] = Widest(3) * static_cast<double>((i + 1) % 2);
    for (std::size_t i = 0; i < d.KuiPosPerp.size(); ++i)
        d.KuiPosPerp[i] = Widest(3) * static_cast<double>((i + 1) % 2);
    d.ExamPerp.First = 0;
    d.ExamPerp.Extra = 1;
    d.CathodicRate = Widest(2);
    d.ServiceLife = d.CathodicYears = Widest(0);
    d.CtoNDenom = Widest(2);
    d.Rc.SelfWeight[0].assign(12, cal::SelfWeightPoint{Widest(3), Widest(3)});
    d.Rc.SelfWeight[1] = d.Rc.SelfWeight[0];
    d.Rc.Apron = Widest(1);
    d.Rc.PaveThick = Widest(3);
    d.ApSlab = {Widest(3), Widest(3), Widest(3), Widest(3), Widest(1)};
    // An RC deck's one group and curve, or a PC deck's two groups and five
    // curves: the groups and curves of both.
    d.Deck.Groups.assign(2, std::vector<cal::DeckSegment>(20, {Widest(2), Widest(2), Widest(2), Widest(2), {1, 0, 1}}));
    d.Deck.Curves.assign(5, WidestMphi(3));
    cal::PcDeck& b = d.Pc;
    b.BeamDim.fill(Widest(3));
    b.BeamRows.assign(kRows, {Widest(3), Widest(3)});
    b.BeamUnitWeight = b.HoroUnitWeight = b.HoroE = b.FillUnitWeight = b.FillConcE = Widest(3);
    for (auto& props : b.HoroProp) props.fill(Widest(1));
    b.HoroPerGirder = -999999999;
    b.Spans.assign(20, std::array<double, 8>{});
    for (auto& span : b.Spans) span.fill(Widest(2));
    b.CurbWidth.fill(Widest(3));
    b.Pavement = b.CurbUnitWeight = b.PaveUnitWeight = Widest(3);
    d.Deck.Widths.assign(20, cal::BeamWidth{Widest(3), WidestMphi(3)});
    for (std::vector<cal::CorrosionRow>& zones : d.Corrosion) {
        zones.assign(8, cal::CorrosionRow{Widest(3), Widest(3), 2, 0});
        zones.back().LimitMode = 1;
    }
    for (cal::Pile& kui : d.Piles) {
        cal::PileSpec& s = kui.Spec;
        s.Length = s.EmbedLength = s.SectChangePos = s.Diameter = Widest(3);
        s.Thick.fill(Widest(3));
        s.TiltAngle = Widest(1);
        s.YieldStress = Widest(2);
        s.NLModel = 3;  // direct input: its moments and curvatures printed
        s.Points = WidestMphi(2);
        kui.Layers.assign(20,
                          cal::SoilLayer{Widest(3),
                                         Widest(3),
                                         Widest(2),
                                         Widest(3),
                                         Widest(1),
                                         Widest(3),
                                         Widest(1),
                                         0,
                                         cal_codes::KhMethod::Given,
                                         Widest(2),
                                         -99999999.999,  // kh and E0 have fields of 14 characters
                                         -999999999.99});
        kui.Driving.assign(5, Widest(3));  // every method's lines
    }
    d.KhCorr = d.LimitCorrSand = d.LimitCorrClay = Widest(2);
    for (cal::LoadCase& lc : d.Cases) {
        lc.Surcharge = lc.MomentHeight = Widest(3);
        lc.MomentFlag = 1;
        lc.Loads.assign(20, cal::ConcLoad{Widest(3), Widest(3), Widest(3), Widest(3), 1, 1});
        lc.Loads.front().CraneFlag = 0;
    }
    return d;
}

TEST_P(PageWidthTest, LinesWithinThePageColumns)
{
    const CCheckListData d = WidestJob(GetParam());
    CheckListText out;
    WriteBasicConditions(out, d);
    WriteSuperstructure(out, d);
    WriteKuiSize(out, d);
    WriteInstallation(out, d);
    WriteSoil(out, d);
    WriteGaibu(out, d);
    std::istringstream lines(out.Bytes());
    int checked = 0;
    for (std::string line; std::getline(lines, line); ++checked)
        EXPECT_LE(ShownColumns(line), kPageColumns) << GetParam().why << ": " << Cp932ToUtf8(line);
    EXPECT_GT(checked, 1000);
    // The long texts whole, going on under themselves.
    std::string text = Squeezed(out.Bytes());
    std::erase(text, '\n');
    EXPECT_NE(text.find("◎業務名称［" + Squeezed(d.JobName) + "］◎桟橋種類"), std::string::npos) << text.substr(0, 600);
    EXPECT_NE(text.find("検討位置" + Squeezed(d.ExamPerp.Rows) + "@-3"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, PageWidthTest,
    testing::Values(WidthCase{1, 0, 0, 0, 0, 0, 1, "RC block, driven piles, the seismic case"},
                    WidthCase{0, 1, 1, 1, 0, 0, 9, "PC along its cap beams, final driving, crane and seismic"},
                    WidthCase{0, 0, 1, 1, 2, 1, 1, "PC across its cap beams, jet mixing, friction 2N and 0.8c"},
                    WidthCase{0, 1, 0, 1, 5, 0, 7, "PC across, concrete placing in hard clay, 0.5c"},
                    WidthCase{1, 1, 0, 1, 3, 0, 9, "RC along, concrete placing in gravel: no value"},
                    WidthCase{1, 0, 0, 2, 0, 0, 3, "RC, embedded piles, crane and seismic"}));

struct FoldCase {
    int values;                    // value columns beside the labels
    int valueWidth;                // columns each value prints in
    std::vector<int> partColumns;  // value columns of each part written
    const char* why;
};
void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.why; }
class ListTableFoldTest : public testing::TestWithParam<FoldCase> {};

/// A table too wide for the page is written in parts, each within the page's
/// columns with the labels and as many values as fit, every value under its
/// own head and none lost.
TEST_P(ListTableFoldTest, PartsWithinThePageWithTheirLabels)
{
    const FoldCase& c = GetParam();
    std::vector<std::string> heads = {""}, row = {ToCp932("杭20列目")};
    for (int k = 1; k <= c.values; ++k) {
        heads.push_back("H" + std::to_string(k));
        row.push_back(std::string(static_cast<std::size_t>(c.valueWidth) - std::to_string(k).size(), '9') +
                      std::to_string(k));
    }
    ListTable table({heads}, 4, 2);
    table.AlignLeft(0);
    table.AddRow(row);
    CheckListText out;
    table.Write(out);
    std::vector<std::string> lines;
    std::istringstream in(out.Bytes());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), c.partColumns.size() * 3 - 1) << c.why << ": head, row and a blank line between parts";
    int next = 1;
    for (std::size_t p = 0; p < c.partColumns.size(); ++p) {
        const std::string& head = lines[p * 3];
        const std::string& values = lines[p * 3 + 1];
        EXPECT_LE(ShownColumns(values), kPageColumns) << c.why;
        EXPECT_TRUE(values.starts_with("    " + ToCp932("杭20列目"))) << c.why << ": the labels in every part";
        const auto shownHeads = Tokens(head), cells = Tokens(values);
        ASSERT_EQ(static_cast<int>(shownHeads.size()), c.partColumns[p]) << c.why << ": " << head;
        ASSERT_EQ(cells.size(), shownHeads.size() + 1) << c.why << ": " << values;
        for (std::size_t k = 0; k < shownHeads.size(); ++k, ++next) {
            EXPECT_EQ(head.substr(static_cast<std::size_t>(shownHeads[k].first), std::to_string(next).size() + 1),
                      "H" + std::to_string(next))
                << c.why;
            EXPECT_GE(shownHeads[k].first, cells[k + 1].first) << c.why << ": head " << next << " over its value";
            EXPECT_LE(shownHeads[k].second, cells[k + 1].second) << c.why << ": head " << next << " over its value";
        }
    }
    EXPECT_EQ(next, c.values + 1) << c.why << ": every value written once";
}

INSTANTIATE_TEST_SUITE_P(
    Widths, ListTableFoldTest,
    testing::Values(FoldCase{5, 10, {5}, "five piles of ten columns: 4 + 8 + 5 x 12 = 72, one part"},
                    FoldCase{6, 10, {5, 1}, "a sixth pile would reach 84: it goes to a part of its own"},
                    FoldCase{12, 13, {4, 4, 4}, "twelve values of 13 columns: four to a part"},
                    FoldCase{1, 66, {1}, "one value as wide as the rest of the page stays beside its label"}));

struct FoldLineCase {
    const char* line;
    std::vector<const char*> folded;
    const char* why;
};
void PrintTo(const FoldLineCase& c, std::ostream* os) { *os << c.why; }
class FoldedLineTest : public testing::TestWithParam<FoldLineCase> {};

TEST_P(FoldedLineTest, BreaksAtTheLastBlankAndGoesOnUnderTheFirstCharacter)
{
    std::vector<std::string> expected;
    for (const char* line : GetParam().folded) expected.push_back(ToCp932(line));
    EXPECT_EQ(FoldedLine(ToCp932(GetParam().line), 20), expected) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Lines, FoldedLineTest,
                         testing::Values(FoldLineCase{"  ab cd", {"  ab cd"}, "within the columns: as it is"},
                                         FoldLineCase{"  名称　値1234 値56789012",
                                                      {"  名称　値1234", "  値56789012"},
                                                      "broken at the last blank that fits, full-width blanks too"},
                                         FoldLineCase{"  ＡＢＣＤＥＦＧＨＩＪ",
                                                      {"  ＡＢＣＤＥＦＧＨＩ", "  Ｊ"},
                                                      "no blank: broken where the columns end, a character whole"},
                                         FoldLineCase{"x$U2$Z 12345678901234567",
                                                      {"x$U2$Z 12345678901234567"},
                                                      "script marks take no column: 20 columns in 24 bytes"}));

// A long field (the job name) goes on to the next line at a blank where
// it has one, else where its columns end, and never inside a double-byte
// character.
struct WrapCase {
    const char* text;
    std::vector<const char*> pieces;
    const char* why;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.why; }
class WrappedPiecesTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrappedPiecesTest, BreaksAtABlankAndNeverInsideACharacter)
{
    std::vector<std::string> expected;
    for (const char* piece : GetParam().pieces) expected.push_back(ToCp932(piece));
    EXPECT_EQ(WrappedPieces(ToCp932(GetParam().text), 10), expected) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Names, WrappedPiecesTest,
    testing::Values(WrapCase{"", {""}, "empty: one empty piece"},
                    WrapCase{"港湾 設計", {"港湾 設計"}, "short: as it is"},
                    WrapCase{"岸壁改良設", {"岸壁改良設"}, "exactly the width: one piece"},
                    WrapCase{"岸壁改良設計業務", {"岸壁改良設", "計業務"}, "long, no blank: where the columns end"},
                    WrapCase{"改良設計 保有水平耐力照査",
                             {"改良設計", "保有水平耐", "力照査"},
                             "long with blanks: at the blank, not inside 設計"},
                    WrapCase{"桟橋 改良設計　照査", {"桟橋", "改良設計", "照査"}, "full-width blanks break too"},
                    WrapCase{"No.1 改良設計", {"No.1", "改良設計"}, "a half-width blank after a half-width word"},
                    WrapCase{"岸壁改良設 計画", {"岸壁改良設", "計画"}, "a blank just past the width breaks there"},
                    WrapCase{"abc岸壁改良設計",
                             {"abc岸壁改", "良設計"},
                             "a double-byte character on the boundary goes whole to the next line"}));

}  // namespace sections_test

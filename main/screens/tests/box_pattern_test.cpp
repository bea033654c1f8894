// Every number box and grid cell against the writer: the decimals a box or
// cell takes (its check's pattern, BoxRange) are never more than the project
// file writes of its field, so that the screen, the save and the analysis
// carry one value. The boxes and cells whose value the file would round are
// listed; none may be left.
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "main/screens/core/gaibu_tables.h"
#include "main/screens/core/pile_rows.h"
#include "main/screens/core/typed_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <sstream>

namespace box_pattern_test {

struct BoxField {
    BoxArray array;
    // The control's own index, not the row's place in the table: index 12 of Txt_gm03 stands
    // between 6 and 7, and Txt_gm11 jumps from 25 to 56.
    int index;
    const char* caption;
    const char* field;  // the writer's name of the field; "" where no box the user reaches writes one
    const char* why;    // where `field` is "": why the box is not compared
};

// Prefix for the Txt_gm2 and Txt_gm3 rows, whose field names are given relative to one pile. The
// pile at (1)(1) stands for the others.
constexpr const char* kPile = "KuiTable(1)(1).";

// The boxes of screens 1 to 6, each with the field its store writes.
const BoxField kBoxes[] = {
    {BoxArray::Txt_gm01, 0, "延長", "DeckLength", ""},
    {BoxArray::Txt_gm01, 1, "幅", "DeckWidth", ""},
    {BoxArray::Txt_gm01, 2, "上部工天端高", "DeckTopLevel", ""},
    {BoxArray::Txt_gm01, 3, "上部工下端高", "DeckBottomLevel", ""},
    {BoxArray::Txt_gm01, 4, "連接版幅", "SlabWidth", ""},
    {BoxArray::Txt_gm01, 5, "設計水深 前面", "DesignDepth(0)", ""},
    {BoxArray::Txt_gm01, 6, "設計水深 背面", "DesignDepth(1)", ""},
    {BoxArray::Txt_gm01, 7, "法勾配始点位置", "SlopePos(0)", ""},
    {BoxArray::Txt_gm01, 8, "法勾配終点位置", "SlopePos(1)", ""},
    {BoxArray::Txt_gm01, 9, "コンクリート設計基準強度", "ConcreteFck", ""},
    {BoxArray::Txt_gm01, 10, "コンクリート弾性係数", "ConcreteE", ""},
    {BoxArray::Txt_gm03, 0, "電気防食有効年数", "CathodicYears", ""},
    {BoxArray::Txt_gm03, 1, "耐用年数", "ServiceLife", ""},
    {BoxArray::Txt_gm03, 2, "電気防食率", "CathodicRate", ""},
    {BoxArray::Txt_gm03, 3, "C→N 式の分母", "CtoNDenom", ""},
    {BoxArray::Txt_gm03, 4, "設計震度 初期", "KhParam(0)", ""},
    {BoxArray::Txt_gm03, 5, "設計震度 最終", "KhParam(1)", ""},
    {BoxArray::Txt_gm03, 6, "設計震度 増分", "KhParam(2)", ""},
    {BoxArray::Txt_gm03, 12, "照査用設計震度", "KhParam(3)", ""},
    {BoxArray::Txt_gm03, 7, "収束誤差 1", "ConvTol(0)", ""},
    {BoxArray::Txt_gm03, 8, "収束誤差 2", "ConvTol(1)", ""},
    {BoxArray::Txt_gm03, 9, "収束誤差 3", "ConvTol(2)", ""},
    {BoxArray::Txt_gm03, 10, "収束打切り回数", "IterLimit", ""},
    {BoxArray::Txt_gm03, 11, "部材分割ピッチ", "DivPitch", ""},
    {BoxArray::Txt_gm03, 13, "全塑性モーメントの係数", "MpFactor", ""},
    {BoxArray::Txt_gm03, 14, "許容塑性率", "AllowDuctility", ""},
    {BoxArray::Txt_gm11, 0, "上部工エプロン", "Jobuko.Apron", ""},
    {BoxArray::Txt_gm11, 1, "連接版厚さ", "Jobuko.ApSlab(0)", ""},
    {BoxArray::Txt_gm11, 2, "連接版自重", "Jobuko.ApSlab(1)", ""},
    {BoxArray::Txt_gm11, 3, "連接版舗装厚", "Jobuko.ApSlab(2)", ""},
    {BoxArray::Txt_gm11, 4, "舗装自重", "Jobuko.ApSlab(3)", ""},
    {BoxArray::Txt_gm11, 5, "連接版エプロン", "Jobuko.ApSlab(4)", ""},
    {BoxArray::Txt_gm11, 6, "受梁 a", "Jobuko.BeamDim(0)", ""},
    {BoxArray::Txt_gm11, 7, "受梁 b", "Jobuko.BeamDim(1)", ""},
    {BoxArray::Txt_gm11, 8, "受梁 c", "Jobuko.BeamDim(2)", ""},
    {BoxArray::Txt_gm11, 9, "受梁 d", "Jobuko.BeamDim(3)", ""},
    {BoxArray::Txt_gm11, 10, "受梁 e", "Jobuko.BeamDim(4)", ""},
    {BoxArray::Txt_gm11, 11, "受梁 f", "Jobuko.BeamDim(5)", ""},
    {BoxArray::Txt_gm11, 12, "受梁 g", "Jobuko.BeamDim(6)", ""},
    {BoxArray::Txt_gm11, 13, "受梁 i", "", "hidden below its frame's edge: never typed into"},
    {BoxArray::Txt_gm11, 14, "受梁 i の次", "", "hidden below its frame's edge: never typed into"},
    {BoxArray::Txt_gm11, 15, "受梁 単位体積重量", "Jobuko.UnitWeights(0)", ""},
    {BoxArray::Txt_gm11, 16, "桁本数", "Jobuko.HoroPerGirder", ""},
    {BoxArray::Txt_gm11, 17, "ホロー桁 単位体積重量", "Jobuko.UnitWeights(1)", ""},
    {BoxArray::Txt_gm11, 18, "桁間コンクリート 単位体積重量", "Jobuko.UnitWeights(2)", ""},
    {BoxArray::Txt_gm11, 19, "地覆 単位体積重量", "Jobuko.UnitWeights(3)", ""},
    {BoxArray::Txt_gm11, 20, "海側地覆 幅", "Jobuko.Curb(0).Width", ""},
    {BoxArray::Txt_gm11, 21, "陸側地覆 幅", "Jobuko.Curb(1).Width", ""},
    {BoxArray::Txt_gm11, 22, "地覆 舗装厚", "Jobuko.CurbPaveThick", ""},
    {BoxArray::Txt_gm11, 23, "ホロー桁 弾性係数", "Jobuko.HoroE", ""},
    {BoxArray::Txt_gm11, 24, "舗装厚", "Jobuko.PaveThick", ""},
    {BoxArray::Txt_gm11, 25, "桁間コンクリート 弾性係数", "Jobuko.FillConcE", ""},
    {BoxArray::Txt_gm11, 56, "舗装 単位体積重量", "Jobuko.UnitWeights(4)", ""},
    {BoxArray::Txt_gm2, 0, "杭長", "Length", ""},
    {BoxArray::Txt_gm2, 1, "埋込み長", "EmbedLength", ""},
    {BoxArray::Txt_gm2, 2, "傾斜角", "TiltAngle", ""},
    {BoxArray::Txt_gm2, 3, "杭径", "Diameter", ""},
    {BoxArray::Txt_gm2, 4, "肉厚", "Thick(0)", ""},
    {BoxArray::Txt_gm2, 5, "接合より下の肉厚", "Thick(1)", ""},
    {BoxArray::Txt_gm2, 6, "断面変化位置", "SectChangePos", ""},
    {BoxArray::Txt_gm2, 7, "継手位置の低減率", "JointReduction", ""},
    {BoxArray::Txt_gm2, 8, "降伏応力度", "YieldStress", ""},
    {BoxArray::Txt_gm2, 9, "全塑性モーメントの補正値", "MpCorr", ""},
    {BoxArray::Txt_gm3, 0, "先端 N 値", "TipN", ""},
    {BoxArray::Txt_gm3, 1, "平均 N 値", "MeanN4D", ""},
    {BoxArray::Txt_gm3, 2, "閉塞率", "PlugRatio", ""},
    {BoxArray::Txt_gm3, 3, "閉塞効果", "PlugEffect", ""},
    {BoxArray::Txt_gm3, 4, "根入れ先端 N 値", "TipNEmbed", ""},
    {BoxArray::Txt_gm3, 5, "a 換算根入れ／杭径", "EmbedRatio", ""},
    {BoxArray::Txt_gm3, 6, "最終打撃 N 値", "TipNBlow", ""},
    {BoxArray::Txt_gm3, 7, "ミルク（砂）N 値", "TipNMilkSand", ""},
    {BoxArray::Txt_gm3, 8, "ミルク（砂礫）N 値", "TipNMilkGravel", ""},
    {BoxArray::Txt_gm3, 9, "qu 一軸圧縮強度", "TipQu", ""},
    {BoxArray::Txt_gm4, 0, "α N値→Kh値", "", "its frame is hidden and disabled: never typed into"},
    {BoxArray::Txt_gm4, 1, "α E0値→Kh値", "", "its frame is hidden and disabled: never typed into"},
    {BoxArray::Txt_gm5, 0, "接岸力", "Gaibu.BerthForce", ""},
    {BoxArray::Txt_gm5, 1, "牽引力", "Gaibu.Traction", ""},
    {BoxArray::Txt_gm5, 2, "上載荷重", "Gaibu.Surcharge(0)", ""},
    {BoxArray::Txt_gm5, 3, "クレーン水平荷重", "Gaibu.CraneH(0)", ""},
    {BoxArray::Txt_gm5, 4, "γw", "Gaibu.SeaUnitWeight", ""},
    {BoxArray::Txt_gm5, 5, "入射波高", "Gaibu.WaveHeight", ""},
    {BoxArray::Txt_gm5, 7, "作用高さ", "Gaibu.MomentHeight(0)", ""},
};

/// The value texts of a line, before its comment.
std::vector<std::string> Values(const std::string& line)
{
    // A line without '$' is taken whole, because find then returns npos and substr stops at the
    // end of the line.
    std::istringstream in(line.substr(0, line.find('$')));
    std::vector<std::string> values;
    // Splitting at whitespace keeps each text as written, trailing zeros included, and those zeros
    // are what the decimals are counted from.
    for (std::string value; in >> value;) values.push_back(value);
    return values;
}

int Decimals(const std::string& text)
{
    // "1.250" has size 5 and its point at 1, giving 5 - 1 - 1 = 3. A text without a point gives 0,
    // and so does one that ends in its point.
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

/// The text the writer writes for `field` in the file of `prj`.
std::optional<std::string> WrittenText(Project prj, const std::string& field)
{
    // Each builder gets a project of its own, so nothing one of them changes in its argument can
    // reach the other or the caller's sample.
    Project copy = prj;
    // The names and the text lines are matched by position: entry n of this list names the values
    // of line n, in their order. The lookup holds only while both builders are given the same
    // project content and the same second argument.
    const std::vector<std::vector<std::string>> fields = Build_ProjectFileFields(copy, 0);
    const std::vector<std::string> lines = Build_ProjectFileLines(prj, 0);
    for (std::size_t n = 0; n < fields.size() && n < lines.size(); ++n) {
        const auto at = std::find(fields[n].begin(), fields[n].end(), field);
        if (at == fields[n].end()) continue;
        const std::vector<std::string> values = Values(lines[n]);
        // The name's place in its list is the value's place on the line: a name standing third
        // gives k = 2 and picks the third text.
        const auto k = static_cast<std::size_t>(at - fields[n].begin());
        // A line with fewer values than names does not end the search; later lines are still
        // tried, and nullopt comes back when none has the value.
        if (k < values.size()) return values[k];
    }
    return std::nullopt;
}

// Looks up each box's field in the written text of the samples and compares its decimals with
// those BoxRange allows. Roundings are collected and reported together, while a field that no
// sample writes ends the test at once.
TEST(BoxPatternTest, NoBoxTakesMoreDecimalsThanItsFieldIsWritten)
{
    LoadInstalledCatalogues();
    // Both samples, and the RC one under each driving method (each writes
    // its own driving boxes).
    std::vector<Project> samples = {SampleRcProject(), SamplePcProject()};
    // Adds three more RC projects that differ only in DrivingMethod, making five samples in all. A
    // driving field needs to be written under just one of them to be found.
    for (int16_t method : {0, 1, 2}) {
        samples.push_back(SampleRcProject());
        samples.back().DrivingMethod = method;
    }
    std::vector<std::string> rounded;
    int compared = 0;
    for (const BoxField& box : kBoxes) {
        // An empty field name marks a row left out of the comparison. It must carry a reason, so a
        // box cannot drop out unexplained, and it does not count as compared.
        if (!*box.field) {
            EXPECT_NE(*box.why, '\0') << box.caption << ": a box left out says why";
            continue;
        }
        // These two arrays edit one pile at a time, so their rows need the pile prefix; the other
        // rows already hold the full name.
        const bool pileField = box.array == BoxArray::Txt_gm2 || box.array == BoxArray::Txt_gm3;
        const std::string field = pileField ? std::string(kPile) + box.field : box.field;
        std::optional<std::string> written;
        // The first sample that writes the field supplies the text, and later ones are not
        // consulted. This relies on the writer giving a field the same decimals in each project.
        for (const Project& prj : samples)
            if (!written) written = WrittenText(prj, field);
        // Has to be an ASSERT: the lines below dereference the optional, which must not happen
        // when it is empty.
        ASSERT_TRUE(written) << box.caption << ": no line of the file carries " << field;
        ++compared;
        // The leading :: reaches the global function; inside this namespace the struct of the same
        // name hides it. The check ties the table's name to the one the range lookup uses, so the
        // decimals compared belong to the same field.
        EXPECT_EQ(::BoxField(box.array, box.index), field) << box.caption << ": the field its range is looked up by";
        // Only an excess counts. A box taking 3 decimals fails against a written "1.25" but passes
        // against "1.250", and a box taking fewer than the file writes passes too.
        const int taken = BoxRange(box.array, box.index).decimals;
        if (taken > Decimals(*written))
            rounded.push_back(std::string(box.caption) + " (" + std::to_string(taken) + " decimals, the file " +
                              std::to_string(Decimals(*written)) + ")");
    }
    // Joins the findings into one message, so a single run names each offending box.
    std::string list;
    for (const std::string& r : rounded) list += "\n  " + r;
    EXPECT_TRUE(rounded.empty()) << "boxes whose value the file would round:" << list;
    // Guards against a table emptied by mistake: 78 of its 82 rows name a field, so at most seven
    // more could be left out before this fails.
    EXPECT_GT(compared, 70);
    std::cout << "box patterns: boxes compared " << compared << ", whose value the file would round " << rounded.size()
              << '\n';
}

/// A number column of a typed-into grid: the pattern its check takes
/// decimals by, and the writer's names of its field (the first one a sample
/// writes is compared).
struct GridColumn {
    const char* caption;
    const char* pattern;
    // Alternatives for one column, tried in order; a single name is enough where the index is
    // fixed.
    std::vector<std::string> fields;
};

// Builds the names of one array member under indices 0 to 5: "Gaibu.Loads" with ".X(1)" gives
// "Gaibu.Loads(0).X(1)" up to "Gaibu.Loads(5).X(1)". A column can then be listed without knowing
// which index a sample fills.
std::vector<std::string> Names(const std::string& head, const std::string& tail)
{
    std::vector<std::string> names;
    for (int k = 0; k < 6; ++k) names.push_back(head + "(" + std::to_string(k) + ")" + tail);
    return names;
}

// Makes the same comparison for grid columns, but takes the decimals from a pattern listed here
// instead of from BoxRange. One row of a grid stands for its column.
TEST(BoxPatternTest, NoCellTakesMoreDecimalsThanItsFieldIsWritten)
{
    LoadInstalledCatalogues();
    const std::string soil = "KuiTable(1)(1).";
    // The quoted patterns are this test's own copies, so a changed check pattern has to be carried
    // over here by hand; the rows that name a constant follow it by themselves.
    const std::vector<GridColumn> cells = {
        {"腐食 範囲上限", "#0.000", {"KuiTable(0)(1).FskUpper(1)"}},
        {"腐食速度", "#0.000", {"KuiTable(0)(1).FskRate(1)"}},
        {"杭の列間隔 法線平行", kSpacingPattern, {"KuiSpanPara(1)"}},
        {"杭の列間隔 法線直角", kSpacingPattern, {"KuiSpanPerp(1)"}},
        {"層上限の標高", "#0.000", {soil + "DosoTop(1)"}},
        {"粘着力Co", "#0.000", {soil + "Cohesion(1)"}},
        {"粘着勾配K", "#0.000", {soil + "CohesionGrad(1)"}},
        {"粘着力基準高", "#0.000", {soil + "CohesionBase(1)"}},
        {"単位体積重量", field_pattern::kSoilUnitWeight, {soil + "UnitWeight(1)"}},
        {"N値", "#0.0", {soil + "NValue(1)"}},
        {"地盤反力係数 Kh", "#0.0", {soil + "Kh(1)"}},
        {"変形係数 E0", "#0.0", {soil + "E0(1)"}},
        {"内部摩擦角φ", "#0.0", {soil + "Phi(1)"}},
        {"壁面摩擦角δ", "#0.0", {soil + "WallFriction(1)"}},
        {"自重 範囲上限", "#0.00", Names("Jobuko.Jijyu", ".Upper(1)")},
        {"自重", "#0.00", Names("Jobuko.Jijyu", ".Weight(1)")},
        {"桁長 L1", "#0.00", {"HoroLen(1).L1"}},
        {"桁長 P3", "#0.00", {"HoroLen(1).P3"}},
        {"部材モデル 剛域長", "#0.00", Names("Jobuko.BlockModel.RigidLen", "(1)(0)")},
        {"部材モデル 部材長", "#0.00", Names("Jobuko.BlockModel.MemberLen", "(1)(0)")},
        {"受梁高 h", "#0.000", {"Jobuko.BeamRows(1).H"}},
        {"集中荷重 作用位置", kLoadCellPattern, Names("Gaibu.Loads", ".X(1)")},
        {"集中荷重 V", kLoadCellPattern, Names("Gaibu.Loads", ".V(1)")},
        {"集中荷重 H", kLoadCellPattern, Names("Gaibu.Loads", ".H(1)")},
        {"集中荷重 M", kLoadCellPattern, Names("Gaibu.Loads", ".M(1)")},
    };
    // The driving variants are not needed here: the test requires each listed column to be written
    // by one of these two.
    const std::vector<Project> samples = {SampleRcProject(), SamplePcProject()};
    std::vector<std::string> rounded;
    for (const GridColumn& cell : cells) {
        std::optional<std::string> written;
        // Samples are the outer loop, so a name the RC project writes wins over an earlier name in
        // the list that only the PC one writes. Once a text is found, the remaining passes skip
        // the costly rebuilding of the file.
        for (const Project& prj : samples)
            for (const std::string& field : cell.fields)
                if (!written) written = WrittenText(prj, field);
        // The message gives only the first name, although all of the column's alternatives were
        // tried in both samples.
        ASSERT_TRUE(written) << cell.caption << ": no line of either sample carries " << cell.fields.front();
        const int taken = PatternDecimals(cell.pattern);
        // Equal decimals pass: "#0.00" against a written "2.50" is no finding, while "#0.000"
        // against the same text is.
        if (taken > Decimals(*written))
            rounded.push_back(std::string(cell.caption) + " (" + std::to_string(taken) + " decimals, the file " +
                              std::to_string(Decimals(*written)) + ")");
    }
    std::string list;
    for (const std::string& r : rounded) list += "\n  " + r;
    EXPECT_TRUE(rounded.empty()) << "cells whose value the file would round:" << list;
    // The size of the list is the true count compared, since a column without a written text would
    // have ended the test above. That is also why no minimum count is checked here.
    std::cout << "box patterns: cells compared " << cells.size() << ", whose value the file would round "
              << rounded.size() << '\n';
}

}  // namespace box_pattern_test

// 【杭寸法】 pile dimensions, 【打設条件】 driving, 【土質条件】 soil layers and
// factors, 【外力】 the seismic load case of the calculation. The per-row and
// per-pile parts start their own "@" sections, so each becomes its own form.
#include <algorithm>

#include "checklist/checklist_text.h"
#include "common/cal_codes.h"
#include "common/frame_codes.h"
#include "common/steel_grade.h"
#include "common/wall_friction.h"

using cal_codes::InnerFriction;
using cal_codes::InnerTip;
using cal_codes::PileInstall;

namespace {

const std::array<const char*, 2> kGradeNames = {"SKK400", "SKK490"};
// By the code of the NonlinearModel.
const std::array<const char*, 4> kModelNames = {"バイリニア", "トリリニア", " Ｃｈｅｎ ", " 直接入力 "};
const std::array<const char*, 2> kCraneStateNames = {"休止時", "作業時"};
constexpr int kDirectInputModel = Code(NonlinearModel::DirectInput);
constexpr int kGroupSize = 5;  // piles per printed column group

}  // namespace

std::vector<KuiColumnGroup> KuiColumnGroups(int columns)
{
    std::vector<KuiColumnGroup> groups;
    for (int first = 0; first < columns; first += kGroupSize)
        groups.push_back({first, std::min(kGroupSize, columns - first)});
    return groups;
}

namespace {

/// One property line of a column group: label, then one piece per pile.
template <class Value>
void AddKuiProperty(ListTable& table, const CCheckListData& d, int row, const KuiColumnGroup& g, const char* label,
                    const char* piece, Value value)
{
    std::vector<std::string> cells = {ToCp932(label)};
    for (int c = g.first; c < g.first + g.count; ++c) cells.push_back(FormatCp932(piece, value(d.Pile(row, c).Spec)));
    table.AddRow(std::move(cells));
}

constexpr const char* kYieldLabel = "  降伏応力度(kN/m$U2$Z)";
constexpr const char* kLowerYieldLabel = "  降伏応力度2(kN/m$U2$Z)";
constexpr const char* kByGradeMark = "*";

bool Jointed(const cal::PileSpec& s) { return s.SectChangePos > 0; }

bool AnyJointed(const CCheckListData& d)
{
    return std::any_of(d.Piles.begin(), d.Piles.end(), [](const cal::Pile& kui) { return Jointed(kui.Spec); });
}

/// The yield stress the analysis uses on a part of the pile (0 above the
/// joint, 1 below it). Above: where 0 is typed, the grade's value marked; a
/// typed value as typed, a blank in the mark's place keeping the decimals
/// under each other. Below a joint the grade's value always, marked; "-" on
/// a pile without a joint.
std::string YieldStressCell(const cal::PileSpec& s, int part)
{
    if (part == 1) return Jointed(s) ? FormatCp932("%.2f%s", GradeYieldStress(s.KuiType[1]), kByGradeMark) : "- ";
    const bool byGrade = YieldStressByGrade(s.YieldStress);
    return FormatCp932("%.2f%s", YieldStressInUse(s.YieldStress, s.KuiType[0]), byGrade ? kByGradeMark : " ");
}

bool AnyYieldStressByGrade(const CCheckListData& d)
{
    return std::any_of(
        d.Piles.begin(), d.Piles.end(), [](const cal::Pile& kui) { return YieldStressByGrade(kui.Spec.YieldStress); });
}

ListTable KuiGroupTable(const CCheckListData& d, int row, const KuiColumnGroup& g)
{
    std::vector<std::string> heads = {""};
    for (int c = g.first; c < g.first + g.count; ++c) heads.push_back(FormatLine("杭%2d列目", c + 1));
    ListTable table({heads}, 0, 2);
    table.AlignLeft(0);
    using S = const cal::PileSpec&;
    AddKuiProperty(table, d, row, g, "    杭タイプ", "%s", [](S s) { return NameOf(kGradeNames, s.KuiType[0]); });
    AddKuiProperty(table, d, row, g, "    杭長        (m)", "%.3f", [](S s) { return s.Length; });
    AddKuiProperty(table, d, row, g, "    埋め込み長  (m)", "%.3f", [](S s) { return s.EmbedLength; });
    AddKuiProperty(table, d, row, g, "    傾斜角     (度)", "%.3f", [](S s) { return s.TiltAngle; });
    AddKuiProperty(table, d, row, g, "    杭径       (mm)", "%.1f", [](S s) { return s.Diameter; });
    AddKuiProperty(table, d, row, g, "    杭厚さ1    (mm)", "%.1f", [](S s) { return s.Thick[0]; });
    AddKuiProperty(table, d, row, g, "    杭厚さ2    (mm)", "%.1f", [](S s) { return s.Thick[1]; });
    AddKuiProperty(table, d, row, g, "    断面変化位置(m)", "%.3f", [](S s) { return s.SectChangePos; });
    AddKuiProperty(table, d, row, g, "    杭タイプ2", "%s", [](S s) { return NameOf(kGradeNames, s.KuiType[1]); });
    AddKuiProperty(table, d, row, g, kYieldLabel, "%s", [](S s) { return YieldStressCell(s, 0); });
    // Below a joint as well, where a pile of the pier has one.
    if (AnyJointed(d))
        AddKuiProperty(table, d, row, g, kLowerYieldLabel, "%s", [](S s) { return YieldStressCell(s, 1); });
    AddKuiProperty(table, d, row, g, "   非線形モデル", "%s", [](S s) { return NameOf(kModelNames, s.NLModel); });
    return table;
}

/// The three points of each pile typed with the direct-input model, where
/// a pile has it: every row's caption, under it each such pile of the row
/// named on its moment line, its curvatures under them, a blank line after.
/// Each pile after a row's first is a form of its own, so that a page break
/// never parts a pile's two lines.
void WriteDirectInput(CheckListText& out, const CCheckListData& d)
{
    const bool any = std::any_of(
        d.Piles.begin(), d.Piles.end(), [](const cal::Pile& kui) { return kui.Spec.NLModel == kDirectInputModel; });
    if (!any) return;
    for (int r = 0; r < d.KuiCountPara; ++r) {
        out.Put(r == 0 ? "@-5\n\n" : "@-6\n");
        out.Put("    法線平行方向 %2d列目\n", r + 1);
        out.Put("\n");
        bool firstOfRow = true;
        for (int c = 0; c < d.KuiCountPerp; ++c) {
            const cal::PileSpec& s = d.Pile(r, c).Spec;
            if (s.NLModel != kDirectInputModel) continue;
            if (!firstOfRow) out.Put("@-6\n");
            firstOfRow = false;
            // Labels of 30 columns: with three values of "%9.3f" a line fills
            // the page's 80 columns and no more.
            WriteMphiLines(out,
                           FormatLine("    杭%2d列目 モーメント(kN・m)", c + 1),
                           "             曲率(×10$U-4$Z 1/m) ",
                           s.Points);
            out.Put("\n");
        }
    }
}

}  // namespace

void WriteKuiSize(CheckListText& out, const CCheckListData& d)
{
    out.Put("@-5\n\n\n");
    out.Put("【杭寸法】\n\n");
    out.Put(" ◎ 杭寸法\n");
    const std::vector<KuiColumnGroup> groups = KuiColumnGroups(d.KuiCountPerp);
    // Every group in the same columns: those of the widest values.
    std::vector<int> widths;
    for (int r = 0; r < d.KuiCountPara; ++r)
        for (const KuiColumnGroup& g : groups) KuiGroupTable(d, r, g).Widen(widths);
    for (int r = 0; r < d.KuiCountPara; ++r) {
        out.Put("@-6\n");
        out.Put("    法線平行方向 %2d列目\n", r + 1);
        out.Put("\n");
        for (std::size_t g = 0; g < groups.size(); ++g) {
            // A blank line between the groups of five: the next group's head
            // does not touch the last line of the one before.
            if (g > 0) out.Put("\n@-6\n");
            KuiGroupTable(d, r, groups[g]).Write(out, widths);
        }
        out.Put("\n");
    }
    const bool anyJointed = AnyJointed(d);
    if (AnyYieldStressByGrade(d) || anyJointed)
        out.Put("    %s : %s材質による値 (%s %.0f, %s %.0f)\n\n",
                kByGradeMark,
                anyJointed ? "0 入力・継手より下は" : "0 入力のため杭タイプの",
                kGradeNames[0],
                GradeYieldStress(0),
                kGradeNames[1],
                GradeYieldStress(1));
    WriteDirectInput(out, d);
    out.Put("\n");
    out.Put(" ◎ 杭先端条件　　　　　　　　　　 ");
    out.Put(d.KuiTipCond == FileCode(cal_codes::PileTipCondition::Pinned) ? "ピン\n"
            : d.KuiTipCond == FileCode(cal_codes::PileTipCondition::Free) ? "自由\n"
                                                                          : "固定\n");
    out.Put(" ◎ 剛域の考慮　　　　　　　　　　 ");
    out.Put(d.RigidZone == 0 ? "考慮しない\n" : "考慮する\n");
    out.Put(" ◎ 杭自重の考慮　　　　　　　　　 ");
    out.Put(d.KuiSelfWeight == 0 ? "考慮しない\n" : "考慮する\n");
    out.Put(" ◎ 杭頭位置  　　　　　　　　　　 ");
    out.Put(d.KuiLengthMode == FileCode(cal_codes::PileHead::MidDeck) ? "上部工厚の1/2\n" : "上部工下端\n");
}

namespace {

/// The driving data of a pile row: the table the driving method gives, its
/// work method's ground on a line of its own below the pile where it has one.
ListTable DrivingTable(const CCheckListData& d, int row)
{
    std::vector<std::vector<std::string>> heads;
    switch (d.DrivingMethod) {
    case FileCode(PileInstall::Driven):
        heads = {{"", "杭先端位置でのN値", "杭先端から上方への杭径の", "閉塞率α"},
                 {"", "", "4倍の範囲内の平均N値", "(閉端杭ではα=1)"}};
        break;
    case FileCode(PileInstall::InnerExcavation):
        switch (d.NakaboriMethod) {
        case FileCode(InnerTip::FinalDriving):
            heads = {{"", "打設方式", "支持層への換算根入れ/杭径", "杭先端地盤平均N値"}};
            break;
        case FileCode(InnerTip::CementMilkSand):
        case FileCode(InnerTip::CementMilkGravel): heads = {{"", "打設方式", "杭先端地盤平均N値"}}; break;
        case FileCode(InnerTip::ConcreteHardClay): heads = {{"", "打設方式", "一軸圧縮強度(kN/m$U2$Z)"}}; break;
        default: heads = {{"", "打設方式"}}; break;
        }
        break;
    default: heads = {{"", "開端杭の閉塞効力η", "先端抵抗N値"}}; break;
    }
    ListTable table(std::move(heads), 4, 3);  // the driven piles' heads within the page's 80 columns
    table.AlignLeft(0);
    if (d.DrivingMethod == FileCode(PileInstall::InnerExcavation)) table.AlignLeft(1);
    for (int c = 0; c < d.KuiCountPerp; ++c) {
        const std::array<double, 3> v = d.Drive(d.Pile(row, c));
        const std::string pile = FormatCp932("杭%2d列目", c + 1);
        auto ground = [&table](const char* text) { table.AddRow({"", ToCp932(text)}); };
        if (d.DrivingMethod == FileCode(PileInstall::Driven)) {
            table.AddRow({pile, FormatCp932("%.1f", v[0]), FormatCp932("%.1f", v[1]), FormatCp932("%.2f", v[2])});
            continue;
        }
        if (d.DrivingMethod != FileCode(PileInstall::InnerExcavation)) {
            table.AddRow({pile, FormatCp932("%.2f", v[0]), FormatCp932("%.1f", v[1])});
            continue;
        }
        switch (d.NakaboriMethod) {
        case FileCode(InnerTip::FinalDriving):
            table.AddRow({pile, ToCp932("最終打撃工法"), FormatCp932("%.2f", v[0]), FormatCp932("%.1f", v[1])});
            break;
        case FileCode(InnerTip::CementMilkSand):
        case FileCode(InnerTip::CementMilkGravel):
            table.AddRow({pile, ToCp932("セメントミルク噴出攪拌方式"), FormatCp932("%.1f", v[0])});
            ground(d.NakaboriMethod == FileCode(InnerTip::CementMilkSand) ? "  (先端砂層)" : "  (先端砂礫層)");
            break;
        case FileCode(InnerTip::ConcreteHardClay):
            table.AddRow({pile, ToCp932("コンクリート打設方式"), FormatCp932("%.1f", v[0])});
            ground("  (硬質粘性土層)");
            break;
        case FileCode(InnerTip::ConcreteSandGravel):
        case FileCode(InnerTip::ConcreteGoodGravel):
            table.AddRow({pile, ToCp932("コンクリート打設方式")});
            ground(d.NakaboriMethod == FileCode(InnerTip::ConcreteSandGravel) ? "  (砂礫層及び砂層)"
                                                                              : "  (良質な砂礫層)");
            break;
        default: table.AddRow({pile}); break;  // a work method without a text
        }
    }
    return table;
}

}  // namespace

void WriteInstallation(CheckListText& out, const CCheckListData& d)
{
    out.Put("@-7\n\n\n");
    out.Put("【打設条件】\n\n");
    out.Put(" ◎ 打設工法　　　　　　　　　　　 ");
    out.Put(d.DrivingMethod == FileCode(PileInstall::Driven)            ? "打込鋼管\n"
            : d.DrivingMethod == FileCode(PileInstall::InnerExcavation) ? "中堀鋼管(道路橋示方書)\n"
                                                                        : "埋込み杭(漁港構造物の設計ガイド)\n");
    if (d.DrivingMethod == FileCode(PileInstall::InnerExcavation)) {
        out.Put("杭周面に働く最大周面摩擦力度の推定　　　　");  // the choice ends within the page's 80 columns
        out.Put(d.NakaboriCode == FileCode(InnerFriction::SandNClayHalfC) ? "砂質土　N≦50　　 粘性土　0.5c(≦100)\n"
                                                                          : "砂質土 2N(≦100)　粘性土　0.8c(≦100)\n");
    }
    out.Put("\n");
    out.Put(" ◎ 支持力計算で使用する杭重量\n");
    out.Put("　　◇ 押込み杭　　　　　　　　　");
    out.Put(d.KuiWeightMode[0] == FileCode(cal_codes::PileWeightBasis::Sound) ? "腐食前を使用\n" : "腐食後を使用\n");
    out.Put("　　◇ 引抜き杭　　　　　　　　　");
    out.Put(d.KuiWeightMode[1] == FileCode(cal_codes::PileWeightBasis::Sound) ? "腐食前を使用\n" : "腐食後を使用\n");
    // Every row's table in the same columns: those of the widest values.
    std::vector<int> widths;
    for (int r = 0; r < d.KuiCountPara; ++r) DrivingTable(d, r).Widen(widths);
    for (int r = 0; r < d.KuiCountPara; ++r) {
        out.Put("@-9\n\n");
        out.Put("  法線平行方向 %2d列目\n", r + 1);
        out.Put("\n");
        DrivingTable(d, r).Write(out, widths);
    }
}

namespace {

/// The soil layers of a pile in two tables, each within the page's columns:
/// the levels, cohesion and unit weight; then how kh is found and the
/// values it is found from, with the friction angles.
std::array<ListTable, 2> SoilTables(const std::vector<cal::SoilLayer>& layers, int wallFrictionRule)
{
    constexpr int kGap = 2;
    ListTable levels({{"", "層上限の", "粘着力", "粘着勾配", "粘着力", "単位体積"},
                      {"No", "標高(m)", "Co", "kz", "基準高", "重量"},
                      {"", "", "(kN/m$U2$Z)", "(kN/m$U3$Z)", "(m)", "(kN/m$U3$Z)"}},
                     0,
                     kGap);
    ListTable reaction({{"", "Kh値の", "", "地盤反力", "変形係数", "内部", "壁面"},
                        {"No", "計算", "N値", "係数kh", "Eo", "摩擦角", "摩擦角"},
                        {"", "方法", "(回)", "(kN/m$U3$Z)", "(kN/m$U2$Z)", "(度)", "(度)"}},
                       0,
                       kGap);
    int k = 0;
    for (const cal::SoilLayer& s : layers) {
        const std::string number = FormatCp932("%d", ++k);
        levels.AddRow({number,
                       FormatCp932("%.3f", s.Top),
                       FormatCp932("%.3f", s.Cohesion),
                       FormatCp932("%.3f", s.CohesionGrad),
                       FormatCp932("%.3f", s.CohesionBase),
                       FormatCp932("%.2f", s.UnitWeight)});
        reaction.AddRow({number,
                         FormatCp932("%d", cal_codes::FileCode(s.KhMethod)),
                         FormatCp932("%.1f", s.NValue),
                         FormatCp932("%.1f", s.Kh),
                         FormatCp932("%.1f", s.E0),
                         FormatCp932("%.1f", s.Phi),
                         FormatCp932("%.1f", WallFrictionUsed(wallFrictionRule, s.WallFriction, s.Phi))});
    }
    return {std::move(levels), std::move(reaction)};
}

/// What the digits of the Kh-method column stand for: the six methods a
/// layer may hold, as the calculation file's comment names them, once
/// above the first table, where a reader meets it before the digits.
void WriteKhMethodLegend(CheckListText& out, const CCheckListData& d)
{
    const bool layers =
        std::any_of(d.Piles.begin(), d.Piles.end(), [](const cal::Pile& kui) { return !kui.Layers.empty(); });
    if (!layers) return;
    out.Put("\n");
    out.Put("    Kh値の計算方法  1:直接入力  2:Kh=1500･N  3:N値→Kh値(横山の図)\n");
    out.Put("                    4:N値→Kh値(道路橋示方書)  5:E0値→Kh値(道路橋示方書)\n");
    out.Put("                    6:粘性土qu→N値→Kh値\n");
}

}  // namespace

void WriteSoil(CheckListText& out, const CCheckListData& d)
{
    // Every pile's tables in the same columns: those of the widest values.
    std::array<std::vector<int>, 2> widths;
    for (const cal::Pile& kui : d.Piles) {
        const std::array<ListTable, 2> tables = SoilTables(kui.Layers, d.WallFrictionRule);
        for (std::size_t t = 0; t < tables.size(); ++t) tables[t].Widen(widths[t]);
    }
    out.Put("@-8\n\n\n");
    out.Put("【土質条件】\n");
    WriteKhMethodLegend(out, d);
    for (int r = 0; r < d.KuiCountPara; ++r) {
        out.Put("@-9\n\n");
        out.Put("  法線平行方向 杭%2d列目\n", r + 1);
        for (int c = 0; c < d.KuiCountPerp; ++c) {
            out.Put(c == 0 ? "\n" : "@-9\n");
            out.Put("    法線直角方向 杭%2d列目\n", c + 1);
            const std::array<ListTable, 2> tables = SoilTables(d.Pile(r, c).Layers, d.WallFrictionRule);
            for (std::size_t t = 0; t < tables.size(); ++t) {
                tables[t].Write(out, widths[t]);
                out.Put("\n");
            }
        }
    }
    out.Put("\n");
    out.Put(" ◎ 水平地盤反力係数の補正係数 α$Sk$Z     %4.2f\n", d.KhCorr);
    out.Put("\n");
    out.Put(" ◎ 水平地盤反力度の上限値の補正係数 α$Sp$Z\n");
    out.Put("                    砂質土           %4.2f\n", d.LimitCorrSand);
    out.Put("                    粘性土           %4.2f\n", d.LimitCorrClay);
    out.Put("\n");
    out.Put(" ◎ 受働土圧強度の算定式             ");
    out.Put(d.PassiveFormula == 0 ? "式1を使用\n" : "式2を使用\n");
    out.Put("\n");
    out.Put(" ◎ 壁面摩擦角δの設定               ");
    out.Put(d.WallFrictionRule == FileCode(cal_codes::WallFriction::Typed) ? "直接入力\n" : "δ = -φ / 6 で計算\n");
}

namespace {

void WriteCaseHead(CheckListText& out, const cal::LoadCase& lc)
{
    out.Put("　　◇ 上載荷重　　　　　　　　　　%8.3f　(kN/m$U2$Z)\n", lc.Surcharge);
    if (lc.MomentFlag != 0) {
        out.Put("　　◇ 地震時にモーメントを作用\n");
        out.Put("　　     作用高さ　  　　　　　　　%8.3f　(m)\n", lc.MomentHeight);
    }
}

bool CraneLoadAtRest(const cal::ConcLoad& l)
{
    return l.CraneFlag != FileCode(cal_codes::LoadSource::Other) &&
           l.CraneState == FileCode(cal_codes::CraneDuty::AtRest);
}

}  // namespace

void WriteGaibu(CheckListText& out, const CCheckListData& d)
{
    out.Put("@-10\n\n\n");
    out.Put("【外力】\n\n");
    out.Put(" ◎ 荷重方向 　　　　　　　　　　　");
    out.Put(d.CalDirection == StudyDirection::Perp ? "法線直角方向\n\n" : "法線平行方向\n\n");
    const int seismic = d.CaseIndex(1);
    const int craneSeismic = d.CaseIndex(3);

    if (seismic != -1 && seismic == d.LoadCase) {
        const cal::LoadCase& lc = d.Cases[seismic];
        out.Put(" ◎ 地震時\n");
        WriteCaseHead(out, lc);
        if (!lc.Loads.empty()) {
            out.Put("　　◇ 作用荷重\n");
            ListTable table({{"No", "x (m)", "V (kN)"}}, 8, 4);
            table.RuleUnderHeads();
            int i = 0;
            for (const cal::ConcLoad& l : lc.Loads)
                table.AddRow({FormatCp932("%d", ++i), FormatCp932("%.3f", l.X), FormatCp932("%.3f", l.V)});
            table.Write(out);
        }
    }
    if (craneSeismic != -1 && craneSeismic == d.LoadCase) {
        const cal::LoadCase& lc = d.Cases[craneSeismic];
        out.Put(" ◎ クレーン設置時＋地震時\n");
        WriteCaseHead(out, lc);
        if (!lc.Loads.empty()) {
            out.Put("　　◇ 作用荷重\n");
            ListTable table({{"No", "x (m)", "V (kN)", "クレーン", "状態", "H (kN)", "M (kN・m)"}}, 8, 4);
            table.RuleUnderHeads();
            int i = 0;
            for (const cal::ConcLoad& l : lc.Loads) {
                ++i;
                if (l.CraneFlag == FileCode(cal_codes::LoadSource::Other))
                    table.AddRow({FormatCp932("%d", i),
                                  FormatCp932("%.3f", l.X),
                                  FormatCp932("%.3f", l.V),
                                  ToCp932("────"),
                                  ToCp932("───"),
                                  ToCp932("────"),
                                  ToCp932("────")});
                else
                    table.AddRow({FormatCp932("%d", i),
                                  FormatCp932("%.3f", l.X),
                                  FormatCp932("%.3f", l.V),
                                  ToCp932("クレーン"),
                                  ToCp932(NameOf(kCraneStateNames, l.CraneState)),
                                  FormatCp932("%.3f", l.H),
                                  FormatCp932("%.3f", l.M)});
            }
            table.Write(out);
            // The table prints H and M as typed; the frame takes of a crane
            // at rest its weight alone.
            if (std::any_of(lc.Loads.begin(), lc.Loads.end(), CraneLoadAtRest))
                out.Put("        ※ 休止時のクレーンの H, M は作用させない（鉛直荷重 V のみ）\n");
        }
    }
}

// 【基本条件1】 to 【基本条件4】: the job and study settings, the deck shape,
// the pile layout and the examined frame, corrosion, seismic coefficients,
// capacity check and convergence settings.
#include <algorithm>

#include "checklist/checklist_text.h"
#include "common/run_rules.h"

namespace {

const std::array<const char*, 5> kJointNames = {"固定\n", "ピン\n", "水平ローラー\n", "剛結\n", "鉛直ローラー\n"};
const std::array<const char*, 3> kProtectionNames = {"　　なし　　", "　電気防食　", " 塗覆装防食 "};

void WriteBasic1(CheckListText& out, const CCheckListData& d)
{
    out.Put("@-1\n\n\n");
    out.Put("【基本条件1】\n\n");
    PutWrapped(out, " ◎ 業務名称　［", LiteralPageText(d.JobName), "］");  // a long name goes on under itself
    out.Put(" ◎桟橋種類　　　　　　　　　　　　");
    out.Put(d.PierType == PierKind::Pc ? "PC横桟橋\n" : "RC横桟橋\n");
    out.Put(" ◎検討方向　　　　　　　　　　　　");
    out.Put(d.CalDirection == StudyDirection::Perp ? "法線直角方向\n" : "法線平行方向\n");
    out.Put(" ◎丸め方法　　　　　　　　　　　　");
    out.Put(d.RoundMethod == FileCode(cal_codes::RoundRule::HalfUp) ? "四捨五入（JIS Z8401 規則B）\n"
                                                                    : "五捨五入（JIS Z8401 規則A）\n");
}

void WriteBasic2(CheckListText& out, const CCheckListData& d)
{
    out.Put("@-3\n\n");
    out.Put("【基本条件2】\n\n");
    out.Put(" ◎ 上部工形状\n");
    out.Put("　　◇ 延長　　　　　　　　　　　　%7.3f　(m)\n", d.DeckLength);
    out.Put("　　◇ 幅　　　　　　　　　　　　　%7.3f　(m)\n", d.DeckWidth);
    out.Put("　　◇ 上部工天端高　　　　　　　　%7.3f　(m)\n", d.DeckTopLevel);
    out.Put("　　◇ 上部工下端高　　　　　　　　%7.3f　(m)\n", d.DeckBottomLevel);
    out.Put("　　◇ 上部工の結合条件　　　　　　");
    out.Put(NameOf(kJointNames, d.SlabJoint[0]));
    out.Put("\n");
    out.Put(" ◎連接版形状\n");
    out.Put("　　◇ 連接版幅　　　　　　　　　　%7.3f　(m)\n", d.SlabWidth);
    if (d.SlabWidth != 0.0) {
        out.Put("    ◇ 連接版の考え方              ");
        out.Put(d.SlabMode == FileCode(cal_codes::SlabRole::Member) ? "部材として計算\n" : "荷重として計算\n");
        out.Put("　　◇ 連接版の結合条件　　　　　　");
        out.Put(NameOf(kJointNames, d.SlabJoint[1]));
    }
    out.Put("\n");
    out.Put(" ◎ 仮想地表面の設定\n");
    out.Put("　　◇ 設計水深　　　　　　前面　　%7.3f　(m)\n", d.DesignDepth[0]);
    out.Put("　　◇ 設計水深　　　　　　背面　　%7.3f　(m)\n", d.DesignDepth[1]);
    out.Put("　　◇ 法勾配始点位置　　　　　　　%7.3f　(m)\n", d.SlopePos[0]);
    out.Put("　　◇ 法勾配終点位置　　　　　　　%7.3f　(m)\n", d.SlopePos[1]);
    out.Put("\n");
    out.Put(" ◎ 上部工コンクリート諸元\n");
    out.Put("　　◇ 設計基準強度　　　　　　　　%7.1f　(N/mm$U2$Z)\n", d.ConcreteFck);
    out.Put("　　◇ ヤング係数　　　　　　　　　%7.3f　(kN/mm$U2$Z)\n", d.ConcreteE);
}

/// Distances between consecutive pile positions of a table, the first from 0.
void WriteDistances(CheckListText& out, const std::vector<double>& positions, int count)
{
    double previous = 0.0;
    for (int i = 0; i < count; ++i) {
        out.Put("           %7.3f  (m)\n", positions[i] - previous);
        previous = positions[i];
    }
    out.Put("\n");
}

void WriteBasic3(CheckListText& out, const CCheckListData& d)
{
    out.Put("@-3\n\n");
    out.Put("【基本条件3】\n\n");
    out.Put(" ◎ 杭配置位置\n");
    out.Put("　　◇ 法線平行方向の杭の列数　　　%d　(本)\n", d.KuiCountPara);
    out.Put("　　◇ 法線直角方向の杭の列数　　　%d　(本)\n", d.KuiCountPerp);
    if (d.PierType == PierKind::Pc) {
        out.Put("\n");
        out.Put(" ◎受梁の設置方向　　　　　　　　　");
        out.Put(run_rules::CapBeamsAcrossFace(d.BeamDir) ? "法線直角方向\n" : "法線平行方向\n");
    }
    // The rows as typed: each row's distance from the row before (the first
    // from the deck's edge), not its position.
    out.Put("　　◇ 杭配置位置（列間隔）\n");
    out.Put("         法線平行方向\n");
    WriteDistances(out, d.KuiPosPara, d.KuiCountPara);
    out.Put("         法線直角方向\n");
    WriteDistances(out, d.KuiPosPerp, d.KuiCountPerp);
    out.Put(" ◎計算検討箇所　　　　　　　　　　\n");
    if (d.CalDirection == StudyDirection::Perp)
        PutWrapped(out, "    法線直角方向の検討位置　　　   ", LiteralPageText(d.ExamPerp.Rows));
    else
        PutWrapped(out, "    法線平行方向の検討位置　　　　 ", LiteralPageText(d.ExamPara.Rows));
}

/// The corrosion zones of one pile, under the pile's caption.
ListTable CorrosionTable(const CCheckListData& d, int row, int column)
{
    ListTable table(
        {{FormatLine("◇ 杭%2d列目", column + 1), "範囲上限", "腐食速度", "防食方法"}, {"", "(m)", "(mm/年)", ""}},
        4,
        4);
    table.AlignLeft(0);
    // A zone up to the ground or to the deck's underside names it, as the
    // corrosion grid does; one up to a level gives the level.
    const auto upper = [](const cal::CorrosionRow& z) {
        if (z.LimitMode == FileCode(cal_codes::CorrosionTop::Given)) return FormatCp932("%.3f", z.Upper);
        return ToCp932(z.LimitMode == FileCode(cal_codes::CorrosionTop::DeckBottom) ? "上部工下端" : "仮想地表面");
    };
    for (const cal::CorrosionRow& z : d.Zones(column))
        table.AddRow({"", upper(z), FormatCp932("%.3f", z.Rate), ToCp932(NameOf(kProtectionNames, z.Protect))});
    return table;
}

void WriteCorrosion(CheckListText& out, const CCheckListData& d)
{
    // The rows of the examined frame; rows outside the layout have no piles.
    const int first = d.ExamPerp.First;
    const long long last = std::min<long long>(static_cast<long long>(first) + d.ExamPerp.Extra, d.KuiCountPara - 1);
    if (first < 0) return;
    // Every pile's table in the same columns: those of the widest values.
    std::vector<int> widths;
    for (int row = first; row <= last; ++row)
        for (int c = 0; c < d.KuiCountPerp; ++c) CorrosionTable(d, row, c).Widen(widths);
    for (int row = first; row <= last; ++row) {
        if (d.ExamPerp.Extra == 1) out.Put(row == first ? "　　前側\n\n" : "　　後側\n\n");
        for (int c = 0; c < d.KuiCountPerp; ++c) {
            CorrosionTable(d, row, c).Write(out, widths);
            out.Put("\n");
        }
    }
}

void WriteBasic4(CheckListText& out, const CCheckListData& d)
{
    out.Put("@-3\n\n\n");
    out.Put("【基本条件4】\n\n");
    out.Put(" ◎ 腐食\n\n");
    WriteCorrosion(out, d);
    out.Put("　　◇ 電気防食率　　　　　　　　 %4.2f  \n", d.CathodicRate);
    out.Put("　　◇ 電気防食有効年数　　　　　%5.0f  (年)\n", d.CathodicYears);
    out.Put("　　◇ 耐用年数　　　　　　　　　%5.0f  (年)\n", d.ServiceLife);
    out.Put("\n");
    out.Put(" ◎ 粘性土qu=N/Xの分母値 X　　　　 %5.1f\n", d.CtoNDenom);  // a ratio: no unit
    out.Put("\n");
    out.Put(" ◎ 全塑性モーメントの補正係数　　 %5.2f\n", d.MpFactor);  // a factor: no unit
    out.Put("\n");
    out.Put(" ◎ 設計震度\n");
    out.Put("　　◇ 初期設計震度　　　　　　　%5.3f\n", d.KhParam[0]);
    out.Put("　　◇ 最終設計震度　　　　　　　%5.3f\n", d.KhParam[1]);
    out.Put("　　◇ 設計震度の増分値　　　　　%5.3f\n", d.KhParam[2]);
    out.Put("　　◇ 照査用設計震度　　　　　　%5.3f\n", d.KhParam[3]);
    out.Put("\n");
    out.Put(" ◎ 水平保有耐力の照査\n");
    out.Put("　　◇ 許容塑性率　　　　　　　　%5.1f        ", d.AllowDuctility);
    out.Put(d.ThetaMethod == FileCode(cal_codes::ThetaRule::Zero) ? "θ = 0 で算定する\n" : "\n");
    out.Put("\n");
    out.Put(" ◎ 収束計算条件\n");
    out.Put("　　◇ 収束打切り回数　　　　　　%5d\n", d.IterLimit);
    out.Put("　　◇ 部材分割ピッチ　　　　　　%5.1f\n", d.DivPitch);
    out.Put("　　◇ 収束誤差\n");
    // Each name and its value one cell: a line too wide for the page goes
    // on under itself between the pairs.
    ListTable tolerances({}, 7, 0);
    tolerances.AddRow({"",  // no label to repeat over a part
                       FormatCp932("水平変位     %5.2f", d.ConvTol[0]),
                       FormatCp932("   鉛直変位     %5.2f", d.ConvTol[1]),
                       FormatCp932("   回転変位     %5.2f", d.ConvTol[2])});
    tolerances.Write(out);
}

}  // namespace

void WriteBasicConditions(CheckListText& out, const CCheckListData& d)
{
    WriteBasic1(out, d);
    WriteBasic2(out, d);
    WriteBasic3(out, d);
    WriteBasic4(out, d);
}

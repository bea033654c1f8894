/*
 * Builds projects in memory for drawing tests, each returned by value. Piles and pile rows are
 * numbered from 1, so the position lists carry a spare slot 0 and are sized beyond the count.
 * Crowded takes a finished project and spreads copies of one pile over a square grid, so its
 * argument must already hold a pile at row 1, position 1.
 */
#include "main/modelview/tests/modelview_projects.h"

Project FlatRc(int piles)
{
    Project p;
    p.PierType = PierKind::Rc;
    p.DeckLength = 10;
    p.DeckWidth = 12;
    p.DeckTopLevel = 3.0;
    p.DeckBottomLevel = 1.0;
    p.DesignDepth = {-10.0, -4.0};
    p.KuiCount = {1, static_cast<int16_t>(piles)};
    p.KuiSpanPara = {0, 5, 10};
    p.KuiSpanPerp.assign(piles + 2, 0);
    // Piles start at 2 m and step by 4 m: three stand at 2, 6 and 10 on the 12 m deck, while a
    // fourth would land at 14.
    for (int i = 1; i <= piles; ++i) p.KuiSpanPerp[i] = 2 + 4 * (i - 1);
    p.KuiSpanPerp[piles + 1] = 12;
    Resize_KuiTable(p.KuiTable, 1, piles);
    for (int i = 1; i <= piles; ++i) {
        p.KuiTable[1][i].KuiDim.Length = 30;
        p.KuiTable[1][i].KuiDim.Diameter = 1000;
    }
    p.ExamPosCount = {1, static_cast<int16_t>(piles)};
    return p;
}

Project Pc(int P, int S)
{
    Project p;
    p.PierType = PierKind::Pc;
    p.BeamDir = 0;
    p.DeckTopLevel = 4.0;
    p.DeckBottomLevel = 2.0;
    p.DesignDepth = {-12.0, -6.0};
    p.Jobuko.BeamDim = {0.3, 1.5, 0.5, 5.0, 2.0, 1.5, 0.6, 0, 0};
    p.Jobuko.CurbPaveThick = 0.1;
    p.KuiCount = {static_cast<int16_t>(S + 1), static_cast<int16_t>(P)};
    p.KuiSpanPara.assign(S + 3, 0);
    // S spans need S + 1 pile rows: S = 2 gives rows at 0, 10 and 20 m under a 20 m deck.
    for (int i = 1; i <= S + 1; ++i) p.KuiSpanPara[i] = 10.0 * (i - 1);
    p.KuiSpanPerp.assign(P + 2, 0);
    for (int i = 1; i <= P; ++i) p.KuiSpanPerp[i] = 1.5 + 7.0 * (i - 1);
    // Leaves 1.5 m outside the outer piles: P = 2 puts them at 1.5 and 8.5 on a width of 10 m.
    p.DeckWidth = 3.0 + 7.0 * (P - 1);
    p.DeckLength = 10.0 * S;
    Resize_KuiTable(p.KuiTable, S + 1, P);
    for (auto& row : p.KuiTable)
        for (KuiRecord& k : row) {
            k.KuiDim.Length = 30;
            k.KuiDim.Diameter = 800;
        }
    p.ExamPosCount = {static_cast<int16_t>(S + 1), static_cast<int16_t>(P)};
    p.HoroSpanCount = static_cast<int16_t>(S);
    p.HoroLen.assign(S + 1, {});
    for (int j = 1; j <= S; ++j) p.HoroLen[j].SL = 10.0;
    p.Jobuko.BeamRows.assign(S + 2, {0.3, 1.0});
    return p;
}

Project Crowded(Project p, int rows, double spacing)
{
    // A copy, because the table it comes from is resized and overwritten below.
    const KuiRecord pile = p.KuiTable[1][1];
    p.KuiCount = {static_cast<int16_t>(rows), static_cast<int16_t>(rows)};
    for (std::vector<double>* span : {&p.KuiSpanPara, &p.KuiSpanPerp}) {
        span->assign(rows + 2, 0);
        for (int i = 1; i <= rows; ++i) (*span)[i] = 1.0 + spacing * (i - 1);
        (*span)[rows + 1] = 2.0 + spacing * (rows - 1);
    }
    p.DeckLength = p.DeckWidth = 2.0 + spacing * (rows - 1);
    p.ExamPosCount = {static_cast<int16_t>(rows), static_cast<int16_t>(rows)};
    if (p.PierType == PierKind::Pc) {
        p.HoroSpanCount = static_cast<int16_t>(rows - 1);
        // The conditional yields a copy, so assign does not read from the vector it is refilling.
        p.HoroLen.assign(rows, p.HoroLen.size() > 1 ? p.HoroLen[1] : HoroLenRow{});
        for (HoroLenRow& h : p.HoroLen) h.SL = spacing;
        p.Jobuko.BeamRows.assign(rows + 1, p.Jobuko.BeamRows.size() > 1 ? p.Jobuko.BeamRows[1] : BeamRow{});
    }
    Resize_KuiTable(p.KuiTable, rows, rows);
    for (auto& row : p.KuiTable)
        for (KuiRecord& k : row) {
            k = pile;
            KuiDosoRecord& s = k.KuiDoso;
            s.DosoCount = 20;
            for (int u = 1; u <= 20; ++u) {
                // With the seabed at -10, layer 1 starts at -10 and layer 20 at -19.5; N runs from
                // 6 to 25.
                s.DosoTop[u] = p.DesignDepth[0] - 0.5 * (u - 1);
                s.NValue[u] = 5 + u;
                s.Cohesion[u] = 0;
                s.CohesionGrad[u] = 0;
            }
        }
    return p;
}

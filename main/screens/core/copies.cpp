/*
 * Spreads data already entered for one pile, row or load table over its neighbours in the model. A
 * pile copy first passes PileCopyApplies, then Copy_PileGroup picks the targets and CopyGroup
 * hands each pair of records to the routine for the chosen group. Corrosion and loads have their
 * own loops. Tables, layers and load slots are used from index 1, load cases from 0, and stored
 * counts are clamped before they drive a loop over fixed slots.
 */
#include "main/screens/core/copies.h"

#include "main/screens/core/controls.h"
#include "platform/userio.h"

#include <algorithm>

namespace {

bool InTable(const KuiTableType& table, int p, int q)
{
    // Index 0 is refused, as it holds no real pile. The size of row p is read last, after p itself
    // is known to be valid.
    return p >= 1 && q >= 1 && p < static_cast<int>(table.size()) && q < static_cast<int>(table[p].size());
}

void CopyDimensions(const KuiDimRecord& from, KuiDimRecord& to)
{
    // Field by field on purpose: assigning the whole record would also overwrite the target's
    // fields that are not listed here.
    to.KuiType = from.KuiType;
    to.Length = from.Length;
    to.EmbedLength = from.EmbedLength;
    to.TiltAngle = from.TiltAngle;
    to.CatalogFlag = from.CatalogFlag;
    to.Diameter = from.Diameter;
    to.Thick = from.Thick;
    to.SectChangePos = from.SectChangePos;
    to.JointReduction = from.JointReduction;
    to.NLModel = from.NLModel;
    to.YieldStress = from.YieldStress;
    to.MpCorr = from.MpCorr;
    to.Moment = from.Moment;
    to.Curvature = from.Curvature;
}

void CopySoil(const KuiDosoRecord& from, KuiDosoRecord& to, bool firstTop)
{
    to.DosoCount = from.DosoCount;
    // The count is passed on as stored, but the loop is held to the available slots. Layers of the
    // target above the count keep their old values.
    const int layers = std::clamp<int>(from.DosoCount, 0, kMaxDosoCount);
    for (int k = 1; k <= layers; ++k) {
        // Set_GroundSurface derives the first top level from the position of perpendicular row q.
        // That position changes along q but is shared by piles with the same q, so a perpendicular
        // copy leaves this level alone and a parallel one carries it.
        if (k > 1 || firstTop) to.DosoTop[k] = from.DosoTop[k];
        to.Cohesion[k] = from.Cohesion[k];
        to.CohesionGrad[k] = from.CohesionGrad[k];
        to.CohesionBase[k] = from.CohesionBase[k];
        to.UnitWeight[k] = from.UnitWeight[k];
        to.KhMethod[k] = from.KhMethod[k];
        to.NValue[k] = from.NValue[k];
        to.Kh[k] = from.Kh[k];
        to.E0[k] = from.E0[k];
        to.Phi[k] = from.Phi[k];
        to.WallFriction[k] = from.WallFriction[k];
    }
}

void CopyGroup(const KuiRecord& from, KuiRecord& to, PileGroup group, CopyWay way)
{
    switch (group) {
    case PileGroup::Dimensions: CopyDimensions(from.KuiDim, to.KuiDim); break;
    case PileGroup::Driving: to.KuiDriving = from.KuiDriving; break;
    case PileGroup::Soil: CopySoil(from.KuiDoso, to.KuiDoso, way == CopyWay::Parallel); break;
    }
}

}  // namespace

bool AskCopy(const std::string& question, const std::string& title)
{
    return Ui().MessageBox(question + "\r" + "よろしいですか？", title, MsgButtons::YesNo, MsgIcon::Question) ==
           MsgAnswer::Yes;
}

bool PileCopyApplies(const KuiTableType& table, PileGroup group, CopyWay way, int P, int Q,
                     const std::array<int16_t, 2>& counts)
{
    if (!InTable(table, P, Q) || P > counts[0] || Q > counts[1]) return false;
    if (way == CopyWay::Parallel) return counts[0] >= 2 && counts[1] >= 2;
    if (counts[1] < 2) return false;
    // A perpendicular soil copy from a pile without layers would set the count of the other piles
    // to 0.
    return group != PileGroup::Soil || table[P][Q].KuiDoso.DosoCount >= 1;
}

void Copy_PileGroup(KuiTableType& table, PileGroup group, CopyWay way, int P, int Q,
                    const std::array<int16_t, 2>& counts)
{
    if (!PileCopyApplies(table, group, way, P, Q, counts)) return;
    if (way == CopyWay::Perpendicular) {
        for (int q = 1; q <= counts[1]; ++q)
            if (q != Q && InTable(table, P, q)) CopyGroup(table[P][Q], table[P][q], group, way);
        return;
    }
    for (int p = 1; p <= counts[0]; ++p) {
        // Row P is the source for every q and is never written, so the order of the targets does
        // not matter. With P = 2 and counts {3, 4}, rows 1 and 3 receive four piles each.
        if (p == P) continue;
        for (int q = 1; q <= counts[1]; ++q)
            if (InTable(table, p, q) && InTable(table, P, q)) CopyGroup(table[P][q], table[p][q], group, way);
    }
}

void Copy_Corrosion(KuiTableType& table, int Q, int perpCount)
{
    if (perpCount < 2 || table.empty() || Q < 1 || Q > perpCount || Q >= static_cast<int>(table[0].size())) return;
    const KuiFskRecord from = table[0][Q].KuiFsk;
    const int rows = std::clamp<int>(from.FskCount, 0, kMaxFskCount);
    for (int q = 1; q <= perpCount && q < static_cast<int>(table[0].size()); ++q) {
        if (q == Q) continue;
        KuiFskRecord& to = table[0][q].KuiFsk;
        // Just the corrosion table is written; other fields of KuiFsk, such as RowPos and
        // VirtualGround, stay the target's own.
        to.FskCount = from.FskCount;
        for (int j = 1; j <= rows; ++j) {
            to.FskLimitText[j] = from.FskLimitText[j];
            to.FskLimitMode[j] = from.FskLimitMode[j];
            to.FskUpper[j] = from.FskUpper[j];
            to.FskRate[j] = from.FskRate[j];
            to.FskProtect[j] = from.FskProtect[j];
        }
    }
}

int LoadRowCountOf(const std::vector<LoadCells>& rows)
{
    // Searching from the end keeps gaps inside the table: with rows 1 and 3 filled and V missing
    // in row 2, the result is 3 and Copy_Loads stores that V as 0.
    for (int n = static_cast<int>(rows.size()); n >= 1; --n)
        if (!rows[n - 1].x.empty() && !rows[n - 1].v.empty()) return n;
    return 0;
}

void Copy_Loads(GaibuBlock& g, const std::vector<LoadCells>& rows, double berthForce, double traction, double surcharge,
                int firstCase, int lastCase)
{
    const int n = std::min(LoadRowCountOf(rows), kMaxLoadCount);
    // The case range is cut to the existing cases. With no complete row n is 0, which sets the
    // count of each case to 0 and leaves its old X and V in place.
    for (int c = std::max(firstCase, 0); c <= lastCase && c < kLoadCaseCount; ++c) {
        g.LoadCount[c] = static_cast<int16_t>(n);
        for (int k = 1; k <= n; ++k) {
            g.Loads[c].X[k] = ValOf(rows[k - 1].x);
            g.Loads[c].V[k] = ValOf(rows[k - 1].v);
        }
        // These two belong to the whole block, not to a case; they are written inside the loop, so
        // an empty case range leaves them unchanged.
        g.BerthForce = berthForce;
        g.Traction = traction;
        g.Surcharge[c] = surcharge;
    }
}

/*
 * Piles are addressed by a pair of 1-based slots, and PileAt is the bounds-checked way from such a
 * pair to a record. The selector functions decide which pair is shown next and whether the boxes
 * are first read back into the old one. The change tests share one walk over the piles, which
 * pairs each record with its saved counterpart and stops at the first difference; each test
 * supplies only its own comparison.
 */
#include "main/screens/core/pile_tables.h"

#include "main/model/helpers.h"

#include <functional>

// The fixed width of 4 keeps the row number at the same characters in every item, so it can be
// read back by position; kPileItemNumberAt must change if the prefixes change length.
std::vector<std::string> PileSelectorItems(const char* prefix, int count)
{
    std::vector<std::string> items;
    for (int n = 1; n <= count; ++n) items.push_back(prefix + Format_Right(n, "#0", 4) + " 列目");
    return items;
}

KuiRecord* PileAt(KuiTableType& table, int para, int perp)
{
    if (para < 1 || para >= static_cast<int>(table.size())) return nullptr;
    if (perp < 1 || perp >= static_cast<int>(table[para].size())) return nullptr;
    return &table[para][perp];
}

const KuiRecord* PileAt(const KuiTableType& table, int para, int perp)
{
    // Casting const away lets both overloads share one bounds check; the lookup only reads, and
    // the result is const again on return.
    return PileAt(const_cast<KuiTableType&>(table), para, perp);
}

PileChoice ChoosePile(PileSelection now, const std::array<int16_t, 2>& screenCount, bool listSetsPerp,
                      int16_t chosenRow)
{
    auto inside = [](int slot, int count) { return slot >= 1 && slot <= count; };
    PileChoice choice;
    // Judged on the slots before the choice, since the boxes still show that pile.
    choice.readBack = inside(now.para, screenCount[0]) && inside(now.perp, screenCount[1]);
    choice.next = now;
    (listSetsPerp ? choice.next.perp : choice.next.para) = chosenRow;
    // With counts (3, 2), choosing perpendicular row 3 gives slot 1. A count of 0 also gives 1, so
    // the pair can still name a pile the table lacks.
    if (!inside(choice.next.para, screenCount[0])) choice.next.para = 1;
    if (!inside(choice.next.perp, screenCount[1])) choice.next.perp = 1;
    return choice;
}

void Choose_ShownPile(int16_t& para, int16_t& perp, const std::array<int16_t, 2>& screenCount, bool listSetsPerp,
                      int16_t chosenRow, const std::function<void()>& readBack, const std::function<void()>& fill)
{
    const PileChoice choice = ChoosePile({para, perp}, screenCount, listSetsPerp, chosenRow);
    // Must run before the slots change: a callback that finds its pile through them would
    // otherwise write the old pile's boxes into the new one.
    if (choice.readBack) readBack();
    para = choice.next.para;
    perp = choice.next.perp;
    if (perp > 0) fill();
}

namespace {

/// Every pile against its saved record by `differs`, while the counts are
/// the saved ones.
bool AnyPileDiffers(const Project& prj, const std::function<bool(const KuiRecord&, const KuiRecord&)>& differs)
{
    if (prj.KuiCountPara() != prj.SavedKuiCountPara || prj.KuiCountPerp() != prj.SavedKuiCountPerp) return false;
    for (int p = 1; p <= prj.KuiCountPara(); ++p)
        for (int q = 1; q <= prj.KuiCountPerp(); ++q) {
            const KuiRecord* now = PileAt(prj.KuiTable, p, q);
            const KuiRecord* saved = PileAt(prj.KuiTableSaved, p, q);
            // A pile found in only one table is a difference; one missing from both ends the
            // comparison with no difference.
            if (!now || !saved) return now != saved;
            if (differs(*now, *saved)) return true;
        }
    return false;
}

}  // namespace

bool KuiDimDiffers(const Project& prj)
{
    return AnyPileDiffers(prj, [](const KuiRecord& a, const KuiRecord& b) {
        // Works on copies so that the grade can be blanked on both sides before the whole records
        // are compared.
        KuiDimRecord x = a.KuiDim;
        KuiDimRecord y = b.KuiDim;
        x.SteelGrade = {};
        y.SteelGrade = {};
        return !(x == y);
    });
}

bool KuiDrivingDiffers(const Project& prj)
{
    return AnyPileDiffers(prj, [](const KuiRecord& a, const KuiRecord& b) { return !(a.KuiDriving == b.KuiDriving); });
}

bool KuiDosoDiffers(const Project& prj)
{
    return AnyPileDiffers(prj, [](const KuiRecord& a, const KuiRecord& b) {
        const KuiDosoRecord& x = a.KuiDoso;
        const KuiDosoRecord& y = b.KuiDoso;
        if (x.DosoCount != y.DosoCount) return true;
        // Layers start at index 1. Values left beyond the count are ignored, and the second bound
        // keeps an oversized count inside the arrays.
        for (int k = 1; k <= x.DosoCount && k <= kMaxDosoCount; ++k) {
            if (x.DosoTop[k] != y.DosoTop[k] || x.Cohesion[k] != y.Cohesion[k] ||
                x.CohesionGrad[k] != y.CohesionGrad[k] || x.CohesionBase[k] != y.CohesionBase[k] ||
                x.BearingLayer[k] != y.BearingLayer[k] || x.KhMethod[k] != y.KhMethod[k] ||
                x.NValue[k] != y.NValue[k] || x.Kh[k] != y.Kh[k] || x.E0[k] != y.E0[k] ||
                x.UnitWeight[k] != y.UnitWeight[k] || x.Phi[k] != y.Phi[k] || x.WallFriction[k] != y.WallFriction[k])
                return true;
        }
        return false;
    });
}

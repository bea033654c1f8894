#include "main/model/snapshot.h"

#include <algorithm>

void Save_Snapshot(Project& prj)
{
    const int para = std::max<int>(prj.KuiCountPara(), 0);
    const int perp = std::max<int>(prj.KuiCountPerp(), 0);
    Resize_KuiTable(prj.KuiTableSaved, para, perp);

    // A table smaller than the counts (the writer refuses to write it) reads
    // as empty records beyond its end.
    const KuiRecord empty{};
    auto record = [&](int i, int j) -> const KuiRecord& {
        if (i < static_cast<int>(prj.KuiTable.size()) && j < static_cast<int>(prj.KuiTable[i].size()))
            return prj.KuiTable[i][j];
        return empty;
    };

    // The corrosion of pile column j lives in the representative record [0][j].
    for (int j = 1; j <= perp; ++j) prj.KuiTableSaved[0][j].KuiFsk = record(0, j).KuiFsk;

    for (int i = 1; i <= para; ++i) {
        for (int j = 1; j <= perp; ++j) {
            const KuiRecord& pile = record(i, j);
            KuiRecord& saved = prj.KuiTableSaved[i][j];
            saved.KuiDim = pile.KuiDim;
            saved.KuiDriving = pile.KuiDriving;
            saved.KuiDoso = pile.KuiDoso;
        }
    }

    prj.SavedKuiCountPara = para;
    prj.SavedKuiCountPerp = perp;
    prj.JobukoSaved = prj.Jobuko;
    prj.GaibuSaved = prj.Gaibu;
}

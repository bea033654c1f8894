#include "main/model/snapshot.h"

void Save_Snapshot(Project& prj)
{
    const int para = prj.KuiCountPara();
    const int perp = prj.KuiCountPerp();
    Resize_KuiTable(prj.KuiTableSaved, para, perp);

    // The corrosion of pile column j lives in the representative record [0][j].
    for (int j = 1; j <= perp; ++j) prj.KuiTableSaved[0][j].KuiFsk = prj.KuiTable.at(0).at(j).KuiFsk;

    for (int i = 1; i <= para; ++i) {
        for (int j = 1; j <= perp; ++j) {
            const KuiRecord& pile = prj.KuiTable.at(i).at(j);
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

// Older files carry the pile dimensions and driving values once per pile
// line, in a representative record; every pile of that line gets them.
#include "main/reader/sections.h"

void Spread_RepresentativePiles(Project& prj, PileLayout layout)
{
    if (layout != PileLayout::PerColumn && layout != PileLayout::PerRow) return;

    const int para = prj.KuiCountPara();
    const int perp = prj.KuiCountPerp();
    for (int i = 1; i <= para; ++i) {
        for (int j = 1; j <= perp; ++j) {
            const KuiRecord& source = layout == PileLayout::PerColumn ? prj.KuiTable[0][j] : prj.KuiTable[i][0];
            KuiRecord& pile = prj.KuiTable[i][j];
            // The 28 dimension values and all 10 driving values; the pile keeps
            // its grade texts (not in the file), corrosion and soil layers.
            const auto grades = pile.KuiDim.SteelGrade;
            pile.KuiDim = source.KuiDim;
            pile.KuiDim.SteelGrade = grades;
            pile.KuiDriving = source.KuiDriving;
        }
    }
}

/*
 * Derives cap-beam widths from the pile table and girder spans from the cap-beam table. The two
 * passes are independent: CapBeamWidths only returns its result, while Cal_GirderSpans overwrites
 * GL and KS in the project and takes its widths from BeamRows, not from CapBeamWidths.
 */
#include "main/model/cap_beams.h"

#include "common/derived_values.h"
#include "common/run_rules.h"

#include <algorithm>

double PileDiameterAt(const Project& prj, int p, int q)
{
    if (p < 0 || q < 0 || p >= static_cast<int>(prj.KuiTable.size()) || q >= static_cast<int>(prj.KuiTable[p].size()))
        return 0.0;
    return prj.KuiTable[p][q].KuiDim.Diameter;
}

std::vector<double> CapBeamWidths(const Project& prj)
{
    const int d = run_rules::CapBeamsAcrossFace(prj.BeamDir) ? 0 : 1;
    const int n = std::max<int>(prj.ExamPosCount[d], 0);
    const auto& positions = d == 0 ? prj.ExamPosPerp : prj.ExamPosPara;
    const int others = d == 0 ? prj.KuiCountPerp() : prj.KuiCountPara();
    std::vector<double> widths(static_cast<std::size_t>(n) + 1, 0.0);
    // Positions count from 1, so widths[0] stays 0, as does the width of a cap beam with no entry
    // in positions.
    for (int k = 1; k <= n && k < static_cast<int>(positions.size()); ++k) {
        const int f = positions[k].FirstRow;
        const int p = positions[k].GroupFlag;
        double first = 0, paired = 0;
        for (int m = 1; m <= others; ++m) {
            const double a = d == 0 ? PileDiameterAt(prj, f, m) : PileDiameterAt(prj, m, f);
            // A paired row outside the table reads as 0 and so cannot win. With largest diameters
            // 1200 and 1500 the width becomes 1.5.
            const double b = d == 0 ? PileDiameterAt(prj, f + p, m) : PileDiameterAt(prj, m, f + p);
            if (a > first) first = a;
            if (b > paired) paired = b;
        }
        widths[k] = (first > paired ? first : paired) / 1000.0;
    }
    return widths;
}

void Cal_GirderSpans(Project& prj, int dir)
{
    // With one cap beam or none, n is 1 and no span is touched.
    const int n = std::max<int>(prj.ExamPosCount[dir != 0 ? 1 : 0], 1);
    const auto& beams = prj.Jobuko.BeamRows;
    auto beam = [&](int k) { return k < static_cast<int>(beams.size()) ? beams[k] : BeamRow{}; };
    for (int i = 1; i <= n - 1 && i < static_cast<int>(prj.HoroLen.size()); ++i) {
        HoroLenRow& span = prj.HoroLen[i];
        const derived_values::GirderSpan derived =
            derived_values::GirderSpanOf(span.SL, {beam(i).H, beam(i).Width}, {beam(i + 1).H, beam(i + 1).Width});
        span.GL = derived.GL;
        span.KS = derived.KS;
    }
}

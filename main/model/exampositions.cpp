#include "main/model/exampositions.h"

#include <vector>

namespace {

/// Position of row r, 0 when the table does not reach it.
double RowPos(const std::vector<double>& spans, int r)
{
    return r >= 0 && r < static_cast<int>(spans.size()) ? spans[r] : 0.0;
}

/// Rows k = 1..count-1 standing at the same position as row k+1.
int CoincidentRows(const std::vector<double>& spans, int count)
{
    int c = 0;
    for (int k = 1; k < count; ++k)
        if (RowPos(spans, k) == RowPos(spans, k + 1)) ++c;
    return c;
}

void KeepChoice(int16_t& chosen, int16_t entries)
{
    if (chosen < 0 || chosen >= entries) chosen = 0;
}

/// SL of spans 1..HoroSpanCount between consecutive examined positions.
void SetSpanLengths(Project& prj, const std::vector<ExamPosEntry>& positions,
                    const std::vector<double>& spans)
{
    for (int s = 1; s <= prj.HoroSpanCount; ++s) {
        if (s + 1 >= static_cast<int>(positions.size()) || s >= static_cast<int>(prj.HoroLen.size()))
            break;
        prj.HoroLen[s].SL =
            RowPos(spans, positions[s + 1].FirstRow) - RowPos(spans, positions[s].FirstRow);
    }
}

}  // namespace

void Build_ExamPositions(Project& prj, const std::array<int16_t, 2>& rowCount)
{
    const bool pcPier = prj.PierType == 0;
    const bool beamsPerp = prj.BeamDir == 0;  // cap beams run perpendicular to the face line
    const bool bothCounts = rowCount[0] > 0 && rowCount[1] > 0;

    if (rowCount[1] > 0) {
        // Perpendicular rows: every row at one position joins one frame.
        const int n = rowCount[1];
        std::vector<ExamPosEntry> frames(1);
        std::vector<double> framePos(1);
        for (int i = 1; i <= n; ++i) {
            const double pos = RowPos(prj.KuiSpanPerp, i);
            bool known = false;
            for (std::size_t f = 1; f < frames.size(); ++f) {
                if (framePos[f] == pos) {  // exact: a double row shares its entry
                    frames[f].GroupFlag = 1;
                    known = true;
                    break;
                }
            }
            if (known) continue;
            frames.push_back({static_cast<int16_t>(i), 0});
            framePos.push_back(pos);
        }
        prj.ExamPosPara = frames;
        prj.ExamPosCount[1] = static_cast<int16_t>(frames.size() - 1);
        KeepChoice(prj.ExamPosParaNo, prj.ExamPosCount[1]);

        if (pcPier && bothCounts) {
            const int d = beamsPerp ? 0 : 1;
            const int rows = rowCount[d];
            const auto& spans = d == 0 ? prj.KuiSpanPara : prj.KuiSpanPerp;
            prj.HoroLen.resize(static_cast<std::size_t>(rows));  // 0..rows-1
            prj.HoroSpanCount = static_cast<int16_t>(rows - CoincidentRows(spans, rows) - 1);
        }
        if (pcPier && !beamsPerp) SetSpanLengths(prj, prj.ExamPosPara, prj.KuiSpanPerp);
    }

    if (rowCount[0] > 0) {
        // Parallel rows: only two consecutive rows at one position pair.
        const int n = rowCount[0];
        std::vector<ExamPosEntry> positions(1);
        for (int t = 1; t <= n; ++t) {
            const bool pair = t < n && RowPos(prj.KuiSpanPara, t) == RowPos(prj.KuiSpanPara, t + 1);
            positions.push_back({static_cast<int16_t>(t), static_cast<int16_t>(pair ? 1 : 0)});
            if (pair) ++t;
        }
        prj.ExamPosPerp = positions;
        prj.ExamPosCount[0] = static_cast<int16_t>(positions.size() - 1);
        KeepChoice(prj.ExamPosPerpNo, prj.ExamPosCount[0]);
        if (pcPier && beamsPerp) SetSpanLengths(prj, prj.ExamPosPerp, prj.KuiSpanPara);
    }
}

#include "main/model/exampositions.h"

#include "common/derived_values.h"
#include "common/field_domains.h"
#include "common/run_rules.h"

#include "main/model/cap_beams.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <vector>

namespace {

/// Position of row r, 0 when the table does not reach it.
double RowPos(const std::vector<double>& spans, int r)
{
    return r >= 0 && r < static_cast<int>(spans.size()) ? spans[r] : 0.0;
}

/// SL of spans 1..HoroSpanCount between consecutive cap beams on the `rows`
/// pile rows at `spans` (derived_values::GirderSpanLengths); GL and KS
/// follow it at once.
void SetSpanLengths(Project& prj, const std::vector<double>& spans, int rows, bool pairedRowsOnly, int dir)
{
    const derived_values::SpanLengths derived = derived_values::GirderSpanLengths(spans, rows, pairedRowsOnly);
    for (int s = 1; s <= prj.HoroSpanCount; ++s) {
        if (!derived.Known(s) || s >= static_cast<int>(prj.HoroLen.size())) break;
        prj.HoroLen[s].SL = derived.SL[s];
    }
    Cal_GirderSpans(prj, dir);
}

}  // namespace

void Build_ExamPositions(Project& prj, const std::array<int16_t, 2>& rowCount)
{
    Build_ExamPositions(prj, rowCount, prj.PierType == PierKind::Pc, run_rules::CapBeamsAcrossFace(prj.BeamDir));
}

void Build_ExamPositions(Project& prj, const std::array<int16_t, 2>& rowCount, bool pcPier, bool beamsPerp)
{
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

        if (pcPier && bothCounts) {
            const int d = beamsPerp ? 0 : 1;
            const int rows = rowCount[d];
            const auto& spans = d == 0 ? prj.KuiSpanPara : prj.KuiSpanPerp;
            prj.HoroLen.resize(static_cast<std::size_t>(rows));  // 0..rows-1
            prj.HoroSpanCount = static_cast<int16_t>(derived_values::GirderSpanLengths(spans, rows, d == 0).count);
        }
        if (pcPier && !beamsPerp) SetSpanLengths(prj, prj.KuiSpanPerp, n, false, 1);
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
        if (pcPier && beamsPerp) SetSpanLengths(prj, prj.KuiSpanPara, n, true, 0);
    }
}

std::array<std::vector<std::string>, 2> ExamFrameItems(const Project& prj, const std::array<int16_t, 2>& rowCount)
{
    std::array<std::vector<std::string>, 2> items;
    // [0]: the perpendicular rows, every row at one position in one frame;
    // [1]: the parallel rows, two consecutive rows at one position pair.
    const std::array<const std::vector<double>*, 2> spans{&prj.KuiSpanPerp, &prj.KuiSpanPara};
    for (std::size_t d = 0; d < items.size(); ++d) {
        const int count = rowCount[1 - d];
        const bool everyRowAtOnePlace = d == 0;
        std::vector<double> positions(static_cast<std::size_t>(std::max(count, 0)) + 1, 0.0);
        for (int r = 1; r <= count; ++r) positions[static_cast<std::size_t>(r)] = RowPos(*spans[d], r);
        for (const field_domains::ExamFrame& frame : field_domains::ExamFrames(positions, count, everyRowAtOnePlace))
            items[d].push_back(field_domains::FrameCaption(everyRowAtOnePlace, frame.rows));
    }
    return items;
}

void Set_BatterFlag(Project& prj)
{
    // Every pile of the pier; row and column 0 hold no pile.
    std::vector<double> angles;
    const int rows = std::min<int>(prj.KuiCountPara(), static_cast<int>(prj.KuiTable.size()) - 1);
    for (int i = 1; i <= rows; ++i) {
        const int columns = std::min<int>(prj.KuiCountPerp(), static_cast<int>(prj.KuiTable[i].size()) - 1);
        for (int j = 1; j <= columns; ++j) angles.push_back(prj.KuiTable[i][j].KuiDim.TiltAngle);
    }
    prj.BatterPileFlag = static_cast<int16_t>(derived_values::BatterPileFlagOf(angles));
}

void Derive_FileValues(Project& prj)
{
    if (prj.KuiCountPara() > 0 && prj.KuiCountPerp() > 0)
        Build_ExamPositions(prj, {prj.KuiCountPara(), prj.KuiCountPerp()});
    Set_BatterFlag(prj);
}

std::vector<std::pair<int, int>> FramePileCells(const Project& prj)
{
    const bool across =
        prj.CalDirection == StudyDirection::Perp;  // the frame is a pile row (perp) or a pile column (para)
    const std::vector<ExamPosEntry>& frames = across ? prj.ExamPosPerp : prj.ExamPosPara;
    const int entry = (across ? prj.ExamPosPerpNo : prj.ExamPosParaNo) + 1;
    if (entry < 1 || entry >= static_cast<int>(frames.size())) return {};
    const ExamPosEntry& frame = frames[static_cast<std::size_t>(entry)];
    return run_rules::FramePiles(
        prj.CalDirection, frame.FirstRow, frame.GroupFlag, prj.KuiCountPara(), prj.KuiCountPerp());
}

std::vector<field_domains::ExamFrame> BlockExamFrames(const Project& p, bool everyRowAtOnePlace)
{
    const int count = everyRowAtOnePlace ? p.KuiCountPerp() : p.KuiCountPara();
    const std::vector<double>& spans = everyRowAtOnePlace ? p.KuiSpanPerp : p.KuiSpanPara;
    std::vector<double> positions(static_cast<std::size_t>(std::max(count, 0)) + 1, 0.0);
    for (int r = 1; r <= count && r < static_cast<int>(spans.size()); ++r)
        positions[static_cast<std::size_t>(r)] = spans[static_cast<std::size_t>(r)];
    return field_domains::ExamFrames(positions, count, everyRowAtOnePlace);
}

/// The caption of the examined frame of block `d` (0: "$法線平行方向の
/// 検討位置") as the screens derive it from the pile rows, so that every
/// reader finds it byte for byte; the one kept where the index names no
/// frame of the pier.
std::string FrameCaptionWritten(const Project& p, std::size_t d)
{
    // Block 0 gathers every row across the face line standing at one place.
    const bool everyRowAtOnePlace = d == 0;
    const std::vector<field_domains::ExamFrame> frames = BlockExamFrames(p, everyRowAtOnePlace);
    const int chosen = everyRowAtOnePlace ? p.ExamPosParaNo : p.ExamPosPerpNo;
    if (chosen >= 0 && chosen < static_cast<int>(frames.size()))
        return field_domains::FrameCaption(everyRowAtOnePlace, frames[static_cast<std::size_t>(chosen)].rows);
    return everyRowAtOnePlace ? p.ExamPosParaRows : p.ExamPosPerpRows;
}

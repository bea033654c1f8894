// The examined positions (frames that can be analysed) of both study
// directions, derived from the pile-row positions: the model side of the
// basic-conditions screen's frame lists.
#pragma once

#include "common/field_domains.h"
#include "main/model/model.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// With N = rowCount[1] perpendicular rows at KuiSpanPerp(1..N): one position
/// per distinct position value, holding every row there (ExamPosPara, in the
/// order of the lowest row; ExamPosCount(1)). With n = rowCount[0] parallel
/// rows at KuiSpanPara(1..n): rows t and t+1 at one position pair, any other
/// row stands alone (ExamPosPerp; ExamPosCount(0)). A direction with count 0
/// keeps its old positions. For a PC pier with both counts set, HoroLen is
/// sized to the rows of the cap-beam direction less one, HoroSpanCount counts
/// the spans between distinct positions, each span length SL is the distance
/// between consecutive examined positions (GL, KS follow: Cal_GirderSpans). The
/// chosen positions (ExamPosParaNo, ExamPosPerpNo) stay as they are, also one
/// outside its list: only the user's choice changes them, and the run check
/// refuses one outside the pier.
void Build_ExamPositions(Project& prj, const std::array<int16_t, 2>& rowCount);
/// The same with the pier type and cap-beam direction as the screen's
/// options show them (before the screen is committed into the model).
void Build_ExamPositions(Project& prj, const std::array<int16_t, 2>& rowCount, bool pcPier, bool beamsAcross);

/// The entries of the two examined-frame lists for the counts in force:
/// [0] the frames of study direction 法線平行方向 (perpendicular rows grouped
/// by position, prefix "法線直角方向　杭"), [1] those of 法線直角方向 (parallel
/// rows, consecutive pairs, prefix "法線平行方向　杭"). Each entry is the
/// prefix, the row numbers joined by "," right-aligned in 20 characters (no
/// padding when longer), and "  列目". A direction with count 0 has none.
std::array<std::vector<std::string>, 2> ExamFrameItems(const Project& prj, const std::array<int16_t, 2>& rowCount);

/// BatterPileFlag (0 直杭式横桟橋, 1 斜杭式横桟橋) := 1 when any pile of the
/// pier, (i)(j) with i = 1..KuiCountPara and j = 1..KuiCountPerp, has a
/// batter angle, else 0. The representative records of row and column 0 are
/// not looked at: the screens never store a batter there, and an older file's
/// representatives are spread to every pile when it is read.
void Set_BatterFlag(Project& prj = Prj);

/// The values a file carries that the screens derive from other fields,
/// derived as the commit of the screens does whatever screens were shown:
/// the examined frames, the girder spans (HoroSpanCount, SL, GL, KS) from
/// the pile rows (Build_ExamPositions, with both row counts set) and the
/// pier's form from the batter angles (Set_BatterFlag).
void Derive_FileValues(Project& prj);

/// The piles of the examined frame of the study direction as KuiTable cells
/// (i, j), in the order of FramePileWords (main/model/inputcheck.h).
std::vector<std::pair<int, int>> FramePileCells(const Project& prj);

/// The frames of a block of examined positions (true: "$法線平行方向の
/// 検討位置", every row across the face line standing at one place joins one
/// frame), from the project's pile rows.
std::vector<field_domains::ExamFrame> BlockExamFrames(const Project& p, bool everyRowAtOnePlace);

/// The caption of the examined frame of block `d` (0: "$法線平行方向の
/// 検討位置") as the screens derive it from the pile rows, so that every
/// reader finds it byte for byte; the one kept where the index names no
/// frame of the pier.
std::string FrameCaptionWritten(const Project& p, std::size_t d);

// The examined positions (frames that can be analysed) of both study
// directions, derived from the pile-row positions: the model side of the
// basic-conditions screen's frame lists.
#pragma once

#include "main/model/model.h"

#include <array>
#include <cstdint>

/// With N = rowCount[1] perpendicular rows at KuiSpanPerp(1..N): one position
/// per distinct position value, holding every row there (ExamPosPara, in the
/// order of the lowest row; ExamPosCount(1)). With n = rowCount[0] parallel
/// rows at KuiSpanPara(1..n): rows t and t+1 at one position pair, any other
/// row stands alone (ExamPosPerp; ExamPosCount(0)). A direction with count 0
/// keeps its old positions. For a PC pier with both counts set, HoroLen is
/// sized to the rows of the cap-beam direction less one, HoroSpanCount counts
/// the spans between distinct positions, and each span length SL is the
/// distance between consecutive examined positions. A chosen position
/// (ExamPosParaNo, ExamPosPerpNo) outside its new list becomes the first.
void Build_ExamPositions(Project& prj, const std::array<int16_t, 2>& rowCount);

// The frame-model file "WIN_GZT2.CAL" for the analysis engine.
#pragma once

#include <string>
#include <vector>

#include "generator/pier_model.h"

void WriteFrameFile(CPierModel& model);

void WriteFrameFileParallel(CPierModel& model);

/// Both frame-model writers: the horizontal coordinate is Y when `parallel`, X otherwise.
void WriteFrameLines(CPierModel& model, bool parallel);

void AppendCraneNodeWeights(const CPierModel& model, std::vector<std::string>& out);

/// The block of the frame's piles battered out of its plane, if any.
void AppendSideBatters(const CPierModel& model, const std::vector<CKui*>& piles, std::vector<std::string>& out);

/// Whether the piles' batter lies in the frame's plane: across the face
/// line (KuiTiltDir 0) for the frame across it, along the face line (1)
/// for the frame along it. Otherwise the frame sees a battered pile from
/// the side and models its projection.
bool BatterInFramePlane(const CPierModel& model);

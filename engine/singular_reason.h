// The words for a singular stiffness matrix: what the last solve leaves
// free, read from the mode of its zero pivot, and what to check.
#pragma once

#include "engine/frame_analysis.h"
#include "engine/records.h"
#include "engine/singular_mode.h"

#include <string>
#include <vector>

namespace tornquil {

/// What the last Singular solve leaves free, for the engineer, read from
/// the mode of its zero pivot: the whole frame moving without a support
/// (which direction), or the node that moves most and how; then what to
/// check, in parentheses. Starts with ": " when the motion is known.
/// `supports` (when given) tells whether the free motion is one of the
/// supports: the whole frame, or one that moves a pile tip.
std::string SingularReason(const CFrameAnalysis& job, bool* supports = nullptr);
/// A node by its number in the report's node list (from 1) and its x, y,
/// or a node made by the subdivision by the member it lies on.
std::string NodePlace(const CFrameAnalysis& job, const CFrameNode& node);
/// K x from the element and spring matrices as last assembled, and per
/// equation the sum of the magnitudes of its terms.
std::vector<double> StiffnessTimes(const CFrameAnalysis& job, const std::vector<double>& x,
                                   std::vector<double>& magnitude);
/// Whether moving every node by 1 along x (component 0) or y (1) meets no
/// resistance: no support and no spring holds the frame that way.
bool TranslationIsFree(const CFrameAnalysis& job, int component);
/// The pile chain (its index in PileList) whose tip the mode `shape` of
/// `nodes` moves most, by more than a hundredth of the mode's largest
/// translation; -1 when it moves no tip that far.
int MovingPileTip(const CFrameAnalysis& job, const std::vector<const CFrameNode*>& nodes,
                  const std::vector<NodeMode>& shape);
}  // namespace tornquil

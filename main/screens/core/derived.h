// Values the input screens derive while the user works: the tributary width
// of the examined frame and the virtual ground surface of a pile.
#pragma once

#include "main/model/model.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

/// Tributary width of examined frame `frame` (0-based) among `count` pile
/// rows at `positions` (P(0) = 0 the near deck edge, P(1..count) the rows in
/// order, P(count + 1) the far edge; m). Rows k and k + 1 at exactly one
/// position (k < count) form one frame. A frame reaches halfway to the
/// positions before and after it, the first back to the near edge, the last
/// on to the far edge:
///   single row k:  first (P(1) + P(2)) / 2, last P(N+1) - (P(N-1) + P(N)) / 2,
///                  else (P(k+1) - P(k-1)) / 2
///   pair k-1, k:   first (P(2) + P(3)) / 2, last P(N+1) - (P(N-2) + P(N)) / 2,
///                  else (P(k+1) - P(k-2)) / 2
/// Nothing when count < 1, when no frame has that number, or when the
/// table holds fewer than count + 2 positions.
std::optional<double> TributaryWidthOf(const std::vector<double>& positions, int count, int frame);

/// Both entries of `width` (m), entry 0 first: [0] for the study direction
/// 法線平行方向 (rows KuiSpanPerp, frame ExamPosParaNo), [1] for 法線直角方向
/// (rows KuiSpanPara, frame ExamPosPerpNo). An entry without a width keeps
/// its value.
void Cal_TributaryWidth(const Project& prj, std::array<double, 2>& width);

/// Marker of a ground-surface input that was not entered (an empty box).
constexpr double kMissingValue = -99999.0;

/// The ground-surface inputs, as the boxes of the basic-conditions and
/// superstructure screens hold them (levels and positions in m).
struct GroundInputs {
    double top = kMissingValue;         // deck top level
    double bottom = kMissingValue;      // deck bottom level
    double depthFront = kMissingValue;  // design water depth in front (a level)
    double depthBack = kMissingValue;   // design water depth behind
    double slopeStart = kMissingValue;  // slope start position
    double slopeEnd = kMissingValue;    // slope end position
    double gradient = 0;                // RC deck gradient (%), 0 for a PC pier
};

/// The ground-surface inputs as the screens stored them: the deck top and
/// bottom, the design water depths in front and behind and the slope start
/// and end of `prj`, each kMissingValue where `leftEmpty` (in that order)
/// says its box was left empty; the deck gradient (Jobuko.Apron) counts only
/// for an RC pier.
GroundInputs GroundInputsOf(const Project& prj, const std::array<bool, 6>& leftEmpty);

/// The deck bottom level as stored, none where its box was left empty.
std::optional<double> StoredDeckBottom(const Project& prj, const std::array<bool, 6>& leftEmpty);

/// The message of the ground-surface command when inputs are missing: "次の
/// データが入力されておりません", two line breaks, then a tab, the label and a
/// line break for each input equal to kMissingValue, in the order of
/// GroundInputs. Empty when every input is entered.
std::string MissingGroundDataText(const GroundInputs& in);

/// What Cal_VirtualGround derives for one pile. A field it leaves unset
/// keeps the pile's earlier value.
struct GroundPoint {
    double rowPos = 0;                     // x0, the pile row's position (m)
    double headLevel = 0;                  // deck mid-depth at the row (m)
    std::optional<double> virtualGroundX;  // battered piles: where the axis meets the surface
    std::optional<double> virtualGround;   // the virtual ground surface level (m)
};

/// Virtual ground surface of a pile at row position x0 with batter angle
/// `tiltDeg` (degrees; positive leans the axis to larger x going down).
/// The design ground: level dF in front of the slope start, on the slope the
/// line from (xS, dF) with half the slope's gradient, behind the slope level
/// (dF + dB) / 2. A vertical pile takes its level at x0; a battered pile the
/// point where its axis through (x0, head level) meets it.
GroundPoint VirtualGroundOf(const GroundInputs& in, double x0, double tiltDeg);

/// Cal_VirtualGround(p, q): VirtualGroundOf for pile (p)(q) with the row
/// position KuiSpanPerp(q), stored in its record. Returns the level derived
/// by this call; nothing when none was (the record keeps its old level) or
/// the pile lies outside the table.
std::optional<double> Cal_VirtualGround(Project& prj, const GroundInputs& in, int paraRow, int perpRow);

/// The ground-surface command on the model, for inputs with nothing missing:
/// Cal_VirtualGround for every pile (p)(q), p = 1..counts[0] outside,
/// q = 1..counts[1] inside. With at least 2 rows in both directions, each
/// pile whose level this run derived takes it as the top of its first soil
/// layer (a pile without layers gets that one layer); a pile whose level
/// was not derived keeps its layers, so no stale level becomes a layer top.
void Set_GroundSurface(Project& prj, const GroundInputs& in, const std::array<int16_t, 2>& counts);

// Splitting a deck member at a point, shared by every deck builder.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "generator/records.h"

/// Two along-coordinates nearer than half a millimetre are one place.
/// Positions are typed to the millimetre; a place found by arithmetic on them
/// (a head less its rigid zone less a zone length) differs from the typed one
/// by rounding noise only, and must meet a load or node typed there.
constexpr double kSamePlace_m = 0.0005;

inline bool SamePlace(double a, double b) { return std::fabs(a - b) < kSamePlace_m; }

/// a lies before b and is another place.
inline bool Before(double a, double b) { return a < b && !SamePlace(a, b); }

/// s lies inside the run si .. sj, at another place than either end.
inline bool Inside(double si, double s, double sj) { return Before(si, s) && Before(s, sj); }

/// The value at relative place t of a straight run from a to b: a + t (b - a).
double InterpolateAt(double a, double b, double t);

/// Relative place of along-coordinate s on the run si .. sj: (s - si) / (sj - si).
double PlaceOnRun(double s, double si, double sj);

/// Along-coordinate of a node: X in direction 0, Y in direction 1.
double AlongOf(const CFrameNode& node, int direction);
void SetAlong(CFrameNode& node, int direction, double s);

/// Splits members[k] at `node`, which lies at relative place t of it.
/// The new member takes place k + 1, runs from `node` to the old NodeJ, is a
/// deck member (code 1) of the same section row and takes over the end code
/// at NodeJ (cleared on members[k]); members[k] now ends at `node`. Each
/// start/end pair of load tables (1-2, 3-4, 5-6) gets v = start + t (end - start)
/// at `node`: members[k] keeps its start and ends with v, the new member starts
/// with v and keeps the old end. Type code, rigid lengths and table 7 of the
/// new member are 0. Returns the new member.
CFrameMember* SplitMember(std::vector<CFrameMember*>& members, std::size_t k, CFrameNode* node, double t,
                          CFrameMember* fresh);

/// SplitMember for a member whose zone is already set (a load, curb or strip
/// edge placed after the zones): both pieces keep the member's type code, and
/// the rigid zone at NodeJ moves to the new piece, which still ends there.
CFrameMember* SplitMemberInZone(std::vector<CFrameMember*>& members, std::size_t k, CFrameNode* node, double t,
                                CFrameMember* fresh);

/// Length of a member in the frame's plane as the analysis takes it from its
/// end nodes: along-coordinate and Z.
double FrameLength(const CFrameMember& member, int direction);

/// Scales the vertical line loads (tables 3-4) of `members` so that they
/// carry `total` (kN) over their frame lengths: a weight the report prints
/// rounded is the weight the analysis loads with. Loads of no weight stay.
void CarryWeight(const std::vector<CFrameMember*>& members, int direction, double total);

/// The uniform line load (kN/m) that carries `total` (kN) over the frame
/// lengths of `members`; 0 when they have no length.
double UniformLoadFor(const std::vector<CFrameMember*>& members, int direction, double total);

/// Places `node` at along-coordinate s on `member` (direction 0: X, 1: Y) with
/// Z interpolated linearly and the cross coordinate of the member's start;
/// returns the relative place t used.
double PlaceNodeOnMember(CFrameNode& node, const CFrameMember& member, int direction, double s);

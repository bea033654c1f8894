// The joins of the frame-model figure's close-ups: a sparse part joined to
// a neighbour, a near-empty part's members handed to the parts drawing
// their longest pieces, its numbers given to a part that grows over them,
// or the part joined to the strip across from it of a wider neighbour; and
// the window geometry those joins rest on.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "report/figure_model.h"
#include "report/frame_closeups.h"
#include "report/frame_sheet.h"
#include "report/report_data.h"

namespace drosset::frame {

/// A close-up naming fewer numbers than this is near empty (bare lines).
inline constexpr std::size_t kFewestNumbers = 5;

/// Whether model lengths `u` and `v` are one (windows cut from one grid).
bool SameEdge(double u, double v);

/// Whether the insides of two windows overlap.
bool InsidesMeet(const ModelWindow& a, const ModelWindow& b);

/// Whether two windows lie side by side along a stretch of an edge.
bool Beside(const ModelWindow& a, const ModelWindow& b);

/// The least rectangle over windows `a` and `b` that cuts no other window:
/// it takes in every window its inside meets, growing until none is left
/// (the windows taken in, `a` and `b` among them, in `parts`).
struct Merged {
    ModelWindow window;
    std::vector<std::size_t> parts;
};
Merged MergedWindow(const std::vector<ModelWindow>& windows, std::size_t a, std::size_t b);

/// Part `n` beside a near-empty part `k`, reaching past it along the edge
/// they share, cut in line with k's sides: k joined to the piece of n
/// across from it (first), then n's other pieces, the left or upper one
/// first. None where the two are not so placed (of one width, they join
/// whole).
std::vector<ModelWindow> CutInLine(const ModelWindow& k, const ModelWindow& n);

/// Joins each sparse close-up, the emptiest first, to a neighbour beside it
/// (with the close-ups the rectangle over both then takes in, so that no two
/// parts overlap) where every number of the rectangle stands clear on one
/// sheet at the scale that fits it (of several, the one that leaves the
/// fewest numbers on the sheet), until none is left to join.
void JoinSparseCloseUps(const CReportFrame& frame, const CFigureModel& model, CloseUps& closeUps);

/// Gives the members of each near-empty close-up that names no node to the
/// close-ups drawing the longest other piece of each, which name them beside
/// that piece; the near-empty close-up is then not made. A close-up that
/// would no longer find every number a clear place takes none.
void HandOverNearEmptyCloseUps(const CReportFrame& frame, const CFigureModel& model, CloseUps& closeUps);

/// Gives the numbers of the first near-empty close-up (of those the whole
/// figure does not name, `kept`) to another close-up whose part grows over
/// them just enough, shown at its own scale or, where it no longer fits,
/// at the largest that does; or only those of a strip of the part next to
/// that close-up, where the whole figure names the rest (`namedOnWhole`
/// says whether it does). The way that keeps the largest scale and every
/// number clear is taken, and the near-empty close-up is not made. Whether
/// one was given.
bool GiveNearEmptyCloseUp(const CReportFrame& frame, const CFigureModel& model, const std::vector<bool>& kept,
                          CloseUps& closeUps, const std::function<bool(const CloseUps&, std::size_t)>& namedOnWhole);

/// Joins the first near-empty close-up (of those the whole figure does not
/// name, `kept`) to the strip across from it of a neighbour that reaches
/// past it, the neighbour cut in line with its sides (CutInLine): a part
/// left under a crowded one, between neighbours none of which it can join
/// whole or give its numbers to. The join is shown at the scale that fits
/// it, enlarged no more than the more enlarged of the two and more than the
/// whole figure; the neighbour's other pieces at its own scale. Taken where
/// every new sheet finds each number a clear place and is not near empty,
/// and together they name what the two parts named (of several neighbours,
/// the one whose join is enlarged most). Whether one was joined.
bool JoinNearEmptyToStrip(const CReportFrame& frame, const CFigureModel& model, const std::vector<bool>& kept,
                          CloseUps& closeUps);

}  // namespace drosset::frame

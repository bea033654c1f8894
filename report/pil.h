// Chapter 5, the section forces along the piles and the superstructure:
// the tables of the reported steps and the rows they print. The diagrams
// are pil_figures.h's.
#pragma once

#include <string>
#include <vector>

#include "common/report_pages.h"
#include "report/report_data.h"

namespace drosset {

/// Interval of the printed rows (m) from the element pitch p of the piles:
/// 0.5 -> 1.0, 0.4 -> 0.8, 0.3 -> 0.6, 0.2 -> 0.8, 0.1 -> 1.0, any other p itself.
double PrintInterval(double divPitch);

/// A row of a pile's table: the point whose values it prints and the depth
/// below the head it prints (m).
struct CPileRow {
    int Point = 0;
    double Depth = 0;
};

/// Rows of a pile (positions `pos` from the tip up), from the head down: the
/// head, the point next to it, the tip, every point a whole number of print
/// intervals below the head (within 1e-4), and for each whole interval above
/// the tip the point nearest to it (within half a pitch). A pitch that is not
/// positive lists every point.
/// Every row prints its point's own depth to the millimetre, also where the
/// point lies a millimetre or so off the whole interval it stands for (down
/// a battered pile the positions add up lengths rounded to the millimetre),
/// except the tip: as close to `pileLength` (head to tip as typed, m; 0
/// unknown), it prints that length.
std::vector<CPileRow> PileTableRows(const std::vector<double>& pos, double divPitch, int rule, double pileLength = 0);

/// Points of a superstructure chain (positions along its members from its
/// first point, on which the analysis cut it every pitch) that get a row, in
/// chain order: the last point and every point a whole number of print
/// intervals from the first, after the chain length beyond a whole number of
/// pitches is taken off (a length a few millimetres short of a whole number
/// of pitches has none beyond it). A pitch that is not positive lists every
/// point. A point within a few millimetres of the row before it or of the
/// chain's end gets none: the chain's ends are listed.
std::vector<int> DeckTableRows(const std::vector<double>& pos, double divPitch, int rule);

/// Horizontal distances of the superstructure chains, laid end to end.
/// `along[k]` holds chain k's positions along its members from its first
/// point as the step files give them (the pieces' lengths rounded to the
/// millimetre, added up), `grades[k]` its rise per metre. `nodes` are the
/// horizontal stations of the deck's nodes from its first (may be empty).
/// Returns each chain's positions as horizontal distances from its first
/// point. A chain ends on the node within a few millimetres of where its
/// length puts it, else on the whole millimetre; its points lie in between.
std::vector<std::vector<double>> LevelDistances(const std::vector<std::vector<double>>& along,
                                                const std::vector<double>& grades, const std::vector<double>& nodes,
                                                int rule);

/// The x a deck table prints for a point `x` (m) from the start of its
/// chain of `length` (m): a whole number of print intervals short of the end
/// where x lies within a few millimetres of one (the pitches along a sloped
/// deck are a little longer than level ones), x itself elsewhere.
double DeckRowX(double x, double interval, double length);

/// Chapter 5, section forces along the piles and the superstructure.
void WritePil(CReportData& job);

}  // namespace drosset

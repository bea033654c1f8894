// Chapter 5, the section forces along the piles and the superstructure: the
// rows its tables print, and the moment and displacement diagrams, one per
// pile and step ("ZM_P%d.PZK") and one of all superstructure chains laid end
// to end per step ("ZM_JB%d%03d.PZK"), drawn to one scale per step.
//
// Page units as in every figure: x to the right, y downwards, the sheet
// 100..4000 by 300..6200; coordinates are truncated toward zero when written.
// Series q = 0 is the displacement (mm), q = 1 the bending moment (kN*m).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/axis_ticks.h"
#include "common/report_pages.h"
#include "report/label_boxes.h"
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

/// Scale of the values and of the length axis of one step's diagrams.
struct CDiagramScale {
    std::array<double, 2> Scale{};  // page units per value unit
    std::array<double, 2> Min{};    // axis ends -R and +R
    std::array<double, 2> Max{};
    std::array<double, 2> TickUnit{};
    std::array<int, 2> TickCount{};  // ticks on each side of zero
    double Length = 0;               // length axis (m)
    double LengthScale = 0;          // page units per metre
};

/// Scale of the pile diagrams of a step, over every point of every pile:
/// -R..R spans 3600 page units, the length axis the longest pile raised to
/// the next whole ten metres above it over 4700 units; the values range
/// over the curves as drawn under rounding rule `rule` too.
CDiagramScale ScalePileFigure(const std::vector<CKuiData>& piles, int rule = 0);

/// Scale of the superstructure diagram: -R..R spans 3400 units, the length
/// axis the chains' total length raised to the next whole metre above it;
/// the values range over the curves as drawn under `rule` too.
CDiagramScale ScaleDeckFigure(const std::vector<CDiagramData>& chains, int rule = 0);

/// Name of pile k's diagram of step s, direction d:
/// "ZM_P%d.PZK" with (d + 1) * 10000 + (k + 1) * 1000 + s while that number
/// is unique (piles 1..9, steps up to 999), else "ZM_P%d_%d_%d.PZK" with
/// d + 1, k + 1 and s.
std::string PileFigureFileName(int d, int k, int s);

/// Name of the superstructure diagram of step s, direction d:
/// "ZM_JB%d%03d.PZK" with d + 1 and s.
std::string DeckFigureFileName(int d, int s);

/// Frame, title and legend of a diagram; k is the pile index (0-based), or
/// negative for the superstructure, whose sheet is turned a quarter turn.
/// `caption` is the push direction's, kh the seismic coefficient of step s.
void WriteDiagramFrame(FigureFile& pzk, const std::string& caption, int s, double kh, int k);

/// Value scales and length labels of a pile diagram; each length label in
/// the nearest place to the zero line where no line of `curves` runs.
void WritePileAxes(FigureFile& pzk, const CDiagramScale& scale, const std::vector<PageSegment>& curves = {});

/// Displacement (dashed) and moment curves of one pile from its head down,
/// the ground line and the ground mark. `rule` is the run's rounding rule.
void WritePileCurves(FigureFile& pzk, const CDiagramScale& scale, const CKuiData& kui, int rule);

/// Where WritePileCurves draws: every segment of the curves and the ground line.
std::vector<PageSegment> PileCurveLines(const CDiagramScale& scale, const CKuiData& kui, int rule);

/// The ground-surface mark at (x0, y0), turned by theta (-pi/2 leaves it as drawn).
void WriteGroundMark(FigureFile& pzk, double x0, double y0, double theta);

/// Value scales and length labels of the superstructure diagram, the length
/// labels clear of `curves` as on a pile's.
void WriteDeckAxes(FigureFile& pzk, const CDiagramScale& scale, const std::vector<PageSegment>& curves = {});

/// The chains' curves end to end up the page; the moment curve is joined
/// across the chain ends, the displacement curve is not.
void WriteDeckCurves(FigureFile& pzk, const CDiagramScale& scale, const std::vector<CDiagramData>& chains, int rule);

/// Where WriteDeckCurves draws.
std::vector<PageSegment> DeckCurveLines(const CDiagramScale& scale, const std::vector<CDiagramData>& chains, int rule);

}  // namespace drosset

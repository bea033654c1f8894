// The moment and displacement diagrams of chapter 5, one per pile and step
// ("ZM_P%d.PZK") and one of all superstructure chains laid end to end per
// step ("ZM_JB%d%03d.PZK"), drawn to one scale per step.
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
#include "report/label_placement.h"
#include "report/report_data.h"

namespace drosset {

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
/// A pile is titled by its column, and by its row where `b` studies two.
void WriteDiagramFrame(FigureFile& pzk, const std::string& caption, int s, double kh, int k, const CShgnBasic& b);

/// Value scales and length labels of a pile diagram; each length label in
/// the nearest place to the zero line where no line of `curves` runs, else
/// on a leader from its depth. Returns the labels that found no place.
std::vector<LabelWithoutPlace> WritePileAxes(FigureFile& pzk, const CDiagramScale& scale,
                                             const std::vector<PageSegment>& curves = {});

/// Displacement (dashed) and moment curves of one pile from its head down,
/// the ground line and the ground mark. `rule` is the run's rounding rule.
void WritePileCurves(FigureFile& pzk, const CDiagramScale& scale, const CKuiData& kui, int rule);

/// Where WritePileCurves draws: every segment of the curves and the ground line.
std::vector<PageSegment> PileCurveLines(const CDiagramScale& scale, const CKuiData& kui, int rule);

/// The ground-surface mark at (x0, y0), turned by theta (-pi/2 leaves it as drawn).
void WriteGroundMark(FigureFile& pzk, double x0, double y0, double theta);

/// Value scales and length labels of the superstructure diagram, the length
/// labels clear of `curves` as on a pile's; returns those that found no
/// place, as there.
std::vector<LabelWithoutPlace> WriteDeckAxes(FigureFile& pzk, const CDiagramScale& scale,
                                             const std::vector<PageSegment>& curves = {});

/// The chains' curves end to end up the page; the moment curve is joined
/// across the chain ends, the displacement curve is not.
void WriteDeckCurves(FigureFile& pzk, const CDiagramScale& scale, const std::vector<CDiagramData>& chains, int rule);

/// Where WriteDeckCurves draws.
std::vector<PageSegment> DeckCurveLines(const CDiagramScale& scale, const std::vector<CDiagramData>& chains, int rule);

/// The moment diagram of every pile at step s of direction d; each pile
/// keeps its diagram's name in FigureName.
void WritePileFigures(CReportData& job, int d, int s);

/// The superstructure's moment diagram at step s of direction d, its name
/// kept in DeckFigureName.
void WriteDeckFigure(CReportData& job, int d, int s);

}  // namespace drosset

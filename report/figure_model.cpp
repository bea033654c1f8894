/*
 * Turns a figure held as nodes and lines in model metres into page positions. The steps run in
 * order on one shared CFigureModel: nodes and lines go in, CalcKntExtent takes the extent from the
 * lines, ScaleKntFigure derives the scale and columns from it, and PageX and PageY then read the
 * result. For a study figure the scaling also moves YMin, so the extent must be taken afresh
 * before scaling again.
 */
#include "report/figure_model.h"

#include <cmath>

#include "common/rounding.h"
#include "report/figure_geometry.h"

namespace drosset {

namespace {

constexpr int kBandBottom = 6000;    // page y of the drawing band's foot
constexpr double kSideMargin = 2.0;  // m added beside the drawing
constexpr double kNoMinimum = 999.9;

}  // namespace

// Both vectors grow together, so the one index returned serves x and y and is what a line stores.
int CFigureModel::AddNode(double x, double y)
{
    NodeX.push_back(x);
    NodeY.push_back(y);
    return static_cast<int>(NodeX.size()) - 1;
}

void CFigureModel::AddLine(int from, int to, int style, int group) { Lines.push_back({from, to, style, group}); }

int CFigureModel::PageX(double x, int x0) const { return x0 + PageCoord((x - XMin) * Scale); }

// Page y grows downward, hence the subtraction: at Scale 235 and ratio 1, a point 2 m above YMin
// lands at 6000 - 470 = 5530.
int CFigureModel::PageY(double y) const { return kBandBottom - PageCoord((y - YMin) * Scale * VerticalRatio); }

void CalcKntExtent(CFigureModel& model, ExtentMode mode, const CShgnBasic& basic)
{
    // The extent starts inside out so that the first node sets all four sides; this relies on
    // coordinates within +-999.9 m.
    model.XMin = kNoMinimum;
    model.XMax = -kNoMinimum;
    model.YMin = kNoMinimum;
    model.YMax = -kNoMinimum;
    // Takes in one line end; an index without a node is passed over.
    const auto widen = [&model](int node) {
        if (node < 0 || static_cast<std::size_t>(node) >= model.NodeX.size()) return;
        const double x = model.NodeX[static_cast<std::size_t>(node)];
        const double y = model.NodeY[static_cast<std::size_t>(node)];
        if (x < model.XMin) model.XMin = x;
        if (x > model.XMax) model.XMax = x;
        if (y < model.YMin) model.YMin = y;
        if (y > model.YMax) model.YMax = y;
    };
    for (const CFigureLine& line : model.Lines) {
        if (line.group == 3) continue;
        if (mode == ExtentMode::WithoutFullPiles && line.group == 1) continue;
        widen(line.from);
        widen(line.to);
    }
    if (mode == ExtentMode::StudyFigure) {
        if (basic.CalDirection == StudyDirection::Perp) {
            if (basic.SlopeStart < model.XMin) model.XMin = basic.SlopeStart;
            // The margin counts from the slope's end, not from the drawing: with XMax 12, a
            // SlopeEnd of 11 gives 13, while 9 leaves 12.
            if (basic.SlopeEnd + kSideMargin > model.XMax) model.XMax = basic.SlopeEnd + kSideMargin;
        } else {
            model.XMax += kSideMargin;
        }
    } else if (mode == ExtentMode::WithoutFullPiles) {
        model.XMax += kSideMargin;
        model.XMin -= kSideMargin;
    }
}

void ScaleKntFigure(CFigureModel& model, ExtentMode mode, int bandTop, int columnsWidth)
{
    const double bandHeight = kBandBottom - bandTop;
    model.TextSize = 70;
    model.ColWidth[0] = model.TextSize * 10 / 2 + 50;
    model.ColWidth[1] = model.TextSize * 2;
    model.ColWidth[2] = columnsWidth - model.ColWidth[0] - model.ColWidth[1];
    const double dx = model.XMax - model.XMin;
    const double dy = model.YMax - model.YMin;
    const double sx = model.ColWidth[2] / dx;
    const double sy = bandHeight / dy;
    // The smaller scale fits both ways. A zero width or height divides to infinity, so the other
    // direction decides.
    model.Scale = sx < sy ? sx : sy;
    // A drawing without width and height (one point) has nothing to fit.
    if (!std::isfinite(model.Scale) || !(model.Scale > 0)) model.Scale = 1;
    // Half the spare height, turned back into metres, goes below the drawing; dy still holds the
    // height before this shift.
    if (mode == ExtentMode::StudyFigure) model.YMin -= (bandHeight - dy * model.Scale) / 2 / model.Scale;
    // The drawing's column shrinks to the width used, taken to the next ten above, so the three
    // columns can be centred together: 10 m at Scale 235 gives 2360, and with 400 and 140 beside
    // it the first column starts at 600.
    model.ColWidth[2] = PageCoord(dx * model.Scale / 10 + 1.0) * 10;
    model.ColLeft[0] = (columnsWidth - (model.ColWidth[0] + model.ColWidth[1] + model.ColWidth[2])) / 2 + kColumnsLeft;
    model.ColLeft[1] = model.ColLeft[0] + model.ColWidth[0];
    model.ColLeft[2] = model.ColLeft[1] + model.ColWidth[1];
}

}  // namespace drosset

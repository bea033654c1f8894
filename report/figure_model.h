// The drawing model the report's computed figures share (the study-condition
// figures and the frame-model figure): nodes in model metres, lines between
// them, the extent of the drawing, its scale and the three page columns it
// is placed in.
//
// Page coordinates of a model point (x, y) in a drawing placed at column
// edge x0: px = x0 + trunc((x - XMin) * Scale),
// py = 6000 - trunc((y - YMin) * Scale * VerticalRatio);
// the drawing band reaches from py = 6000 up to 1300.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "common/report_pages.h"
#include "report/report_data.h"

namespace drosset {

/// A line of the drawing model: end nodes, the "L" record's style, and the
/// group it belongs to (study-condition figure: 0 superstructure and the
/// pile parts in the deck, 1 the piles' full length, 2 the piles down to
/// the front design depth, 3 joint marks).
struct CFigureLine {
    int from = 0;
    int to = 0;
    int style = 0;
    int group = 0;
};

struct CFigureModel {
    std::vector<double> NodeX, NodeY;  // m
    std::vector<CFigureLine> Lines;
    double XMin = 0, XMax = 0, YMin = 0, YMax = 0;  // extent (m)
    double Scale = 0;                               // page units per metre
    int VerticalRatio = 1;                          // the vertical scale is Scale times this
    int TextSize = 70;                              // character cell of the labels
    std::array<int, 3> ColWidth{};                  // level labels, leaders, drawing
    std::array<int, 3> ColLeft{};

    int AddNode(double x, double y);  // its index
    void AddLine(int from, int to, int style, int group);

    int PageX(double x, int x0) const;  // page x of a model x in the column at x0
    int PageY(double y) const;
};


/// How the extent is taken: the study-condition figure (widened to the
/// slope, or 2 m to the right), the same without the piles' full lengths
/// (widened 2 m on both sides), or every line as it is.
enum class ExtentMode { StudyFigure = 0, WithoutFullPiles = 1, AsDrawn = 2 };

/// The extent of the lines (joint marks left out; with WithoutFullPiles
/// also the piles' full lengths), widened as the mode says.
void CalcKntExtent(CFigureModel& model, ExtentMode mode, const CShgnBasic& basic);

/// The top of the drawing band when nothing stands above the drawing.
inline constexpr int kDrawingBandTop = 1300;

/// The page x of the three columns' left edge, and their width where
/// nothing stands beside them.
inline constexpr int kColumnsLeft = 200;
inline constexpr int kColumnsWidth = 3700;

/// Text size 70, the three columns within `columnsWidth` from x = 200, the
/// scale that fits the extent into the drawing's column (3160 page units by
/// default) by the band from `bandTop` down to 6000 (4700 units by
/// default), and (StudyFigure) YMin lowered so that the drawing stands in
/// the middle of the band.
void ScaleKntFigure(CFigureModel& model, ExtentMode mode, int bandTop = kDrawingBandTop,
                    int columnsWidth = kColumnsWidth);

}  // namespace drosset

// The study-condition figures ("検討条件図"), one per studied pile row
// ("ZM_KNT%d.PZK"): the superstructure cut along the frame, the row's piles
// with their batter, the part in the deck and their joints, the design
// seabed and the virtual ground surface, the soil-layer boundaries from pile
// to pile, and the levels written beside them. Chapter 1 places them.
#include "report/knt_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "common/rounding.h"
#include "report/knt_writer.h"

namespace drosset {

namespace {

using knt::kTableGap;
using knt::PileTable;

// A long row at one scale is a thin band across its sheet, in which piles,
// levels and labels cannot be read apart: where the drawing would fill no
// more than 1 / kLeastStretch of its band's height, it is drawn taller, its
// vertical scale the largest whole multiple of the horizontal one (at most
// kMostStretch) that keeps it in the band, as a longitudinal section is.
constexpr int kLeastStretch = 3;
constexpr int kMostStretch = 5;
constexpr int kRatioRight = 3900;    // page x the statement of the two scales ends at
constexpr int kTitleBaseline = 460;  // the title's, in the band under the sheet's top

double VerticalScale(const CFigureModel& m) { return m.Scale * m.VerticalRatio; }

/// ScaleKntFigure into the band from `bandTop` down, then a vertical scale
/// of its own for a drawing that would be a thin band, centred in the band.
void ScaleStudyFigure(CFigureModel& m, int bandTop, int columnsWidth)
{
    constexpr int kBandBottom = 6000;
    const double yMin = m.YMin, dy = m.YMax - m.YMin;
    ScaleKntFigure(m, ExtentMode::StudyFigure, bandTop, columnsWidth);
    const double band = kBandBottom - bandTop;
    const double fills = dy * m.Scale;  // page height of the drawing at one scale
    if (!(fills > 0) || band < kLeastStretch * fills) return;
    m.VerticalRatio = std::min(kMostStretch, static_cast<int>(band / fills));
    m.YMin = yMin - (band - fills * m.VerticalRatio) / 2 / VerticalScale(m);
}

/// The tables laid one under another beside the drawing, at the sheet's
/// right; none where they would not fit the sheet's height so.
std::vector<PileTable> TablesBeside(std::vector<PileTable> tables)
{
    int top = kLabelSheet.top + kTableGap;
    for (PileTable& table : tables) {
        table.LayoutBeside(top, kLabelSheet.right - kTableGap);
        top = table.Bottom();
    }
    if (tables.empty() || top > kLabelSheet.bottom) return {};
    return tables;
}

/// The width of the widest of the tables beside the drawing.
int BesideWidth(const std::vector<PileTable>& tables)
{
    int width = 0;
    for (const PileTable& table : tables) width = std::max(width, table.Width());
    return width;
}

}  // namespace

std::filesystem::path KntTablePage(const std::filesystem::path& figure)
{
    std::filesystem::path page = figure;
    return page.replace_filename(figure.stem().string() + "T" + figure.extension().string());
}

std::vector<LabelWithoutPlace> WriteKntFigure(const std::filesystem::path& path, const CReportData& job, int i,
                                              int mostDrafts)
{
    using namespace knt;
    const std::string name = FormatLine("zm_knt%d.pzk    検討条件図", i);
    const char* title = job.Basic.StudyRowSpan == 0 ? "《 検 討 条 件 図 》"
                        : i == 0                    ? "《 検 討 条 件 図 》     前   列"
                                                    : "《 検 討 条 件 図 》     後   列";
    // Drawn beside their marks first; drawn again with the table where they
    // have no room. A form once taken is kept and the floor only sinks, so
    // this settles in a few drafts; the bound turns a fault into a message.
    KntForms forms;
    double floor = std::numeric_limits<double>::infinity();  // a level the drawing must reach down to
    for (int draft = 1;; ++draft) {
        if (draft > mostDrafts)
            throw FatalInputError(path.filename().string() + ": 検討条件図の作図が" + std::to_string(mostDrafts) +
                                  "回で定まりません");
        FigureFile pzk(path, name, "46  64");
        WritePageFrame(pzk, title);
        CKntFigure fig = BuildKntModel(job, i);
        const std::vector<PileTable> tables = MakePileTables(job, fig, i, forms, BatterAngles(job, fig, i));
        CalcKntExtent(fig.Model, ExtentMode::StudyFigure, job.Basic);
        fig.Model.YMin = std::min(fig.Model.YMin, floor);
        const int belowTables =
            tables.empty() ? kDrawingBandTop : std::max(kDrawingBandTop, tables.back().Bottom() + kAboveDrawing);
        // Tables that would shrink the drawing much stand beside it where it
        // keeps its scale so (a narrow drawing), else on a page of their own.
        CFigureModel whole = fig.Model, under = fig.Model;
        ScaleKntFigure(whole, ExtentMode::StudyFigure, kDrawingBandTop);
        ScaleKntFigure(under, ExtentMode::StudyFigure, belowTables);
        const bool above = under.Scale >= kLeastScaleBelowTables * whole.Scale;
        const std::vector<PileTable> beside = above ? std::vector<PileTable>{} : TablesBeside(tables);
        const int columnsWidth =
            beside.empty() ? kColumnsWidth : beside.front().right - BesideWidth(beside) - kTableGap - kColumnsLeft;
        CFigureModel narrow = fig.Model;
        ScaleKntFigure(narrow, ExtentMode::StudyFigure, kDrawingBandTop, columnsWidth);
        const bool besideFits = !beside.empty() && narrow.Scale >= kLeastScaleBelowTables * whole.Scale;
        const bool tablePage = !above && !besideFits;
        ScaleStudyFigure(fig.Model, above ? belowTables : kDrawingBandTop, besideFits ? columnsWidth : kColumnsWidth);
        if (fig.Model.VerticalRatio > 1) {  // in the title band, right of the title
            // A battered pile's arc opens to its axis as drawn, flatter than
            // the pile; its label gives the true angle, and the note says so.
            const bool battered = std::any_of(fig.KuiAxisAngle.begin(), fig.KuiAxisAngle.end(), [](double axis) {
                return std::fabs(axis - 3 * std::numbers::pi / 2) > 1e-9;
            });
            const std::string ratio =
                FormatLine("縦の縮尺は横の%d倍", fig.Model.VerticalRatio) + (battered ? "、斜杭の角度は実角度" : "");
            pzk.Text(kRatioRight - TextCells(ratio) * kFigureTextSize / 2,
                     kTitleBaseline,
                     kFigureTextSize,
                     kFigureTextSize,
                     0,
                     ratio);
        }
        KntWriter writer(pzk, job, fig, i, forms);
        writer.Tables(tablePage ? std::vector<PileTable>{} : besideFits ? beside : tables);
        writer.Lines();
        writer.Seabed();
        writer.SoilLayers();
        writer.BatterMarks();
        writer.SeabedLeftLabels();
        writer.SeabedRightLabels();
        writer.DeckLevels(fig.Model.ColLeft[1]);
        writer.SoilLevels(fig.Model.ColLeft[1]);
        writer.BatterLabels();
        writer.PileLabels();
        const KntForms& needed = writer.Needed();
        // The band's foot is at YMin: a boundary drawn below it leaves the frame.
        // YMin comes back from the scaling rounded, so a floor already taken
        // counts as reached (else this would loop on a last-digit difference).
        const double lowest = writer.LowestSoilLine();
        const bool deeper = lowest < fig.Model.YMin - kLevelSlack && lowest < floor - kLevelSlack;
        if (deeper) floor = lowest;
        if (!deeper && needed == forms) {
            pzk.Close();
            if (tablePage) {
                FigureFile page(KntTablePage(path), FormatLine("zm_knt%dt.pzk    検討条件図 標高表", i), "46  64");
                WritePageFrame(page, std::string(title) + "  標高表");
                KntWriter(page, job, fig, i, forms).Tables(tables);
                page.Close();
            } else {
                DropPage(KntTablePage(path));
            }
            return writer.WithoutPlace();
        }
        forms = forms.Joined(needed);
    }
}

void WriteKntFigures(CReportData& job)
{
    for (int i = 0; i <= job.Basic.StudyRowSpan; ++i)
        WriteKntFigure(job.Folder / FormatLine("ZM_KNT%d.PZK", i), job, i);
}

}  // namespace drosset

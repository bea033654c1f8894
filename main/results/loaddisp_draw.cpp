#include "main/results/loaddisp_draw.h"

#include "common/view_clip.h"
#include "main/results/capacity_check.h"
#include "main/results/clear_places.h"
#include "platform/ui/picturebox.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr const char* kGraphFont = "ＭＳ ゴシック";
constexpr int kSkippedInDrawing = 2;  // segment kind the drawing leaves out
constexpr int kCharHalfWidth = 5;     // label centring: 5 x font size per character
constexpr int kLabelMargin = 120;     // a load label at the right edge stands this far inside [picture units]

/// The segments of `curve` (direction `c`) clipped to the window of the
/// graph: pass A the lines, pass B a dot at every end point as clipped whose
/// unclipped end lies within 1 m.
void DrawCurve(ui::PictureBox& pic, const ResultsData& data, int c, const GraphWindow& win, RgbColor lineColor,
               RgbColor dotColor, ClearPlaces& places)
{
    const CurveSegTab& seg = data.CurveSeg[c];
    const KekkaRec& rec = data.KekkaData[c];
    struct Clipped {
        int j;
        double x1, y1, x2, y2;
    };
    std::vector<Clipped> visible;
    for (int j = 0; j < seg.SegCount; ++j) {
        if (seg.SegKind[j] == kSkippedInDrawing) continue;
        Clipped s{j,
                  rec.PushDisp[seg.SegFrom[j]],
                  rec.Force[seg.SegFrom[j]],
                  rec.PushDisp[seg.SegTo[j]],
                  rec.Force[seg.SegTo[j]]};
        if (Clip_SegmentToView(s.x1, s.y1, s.x2, s.y2, win.XMin, win.YMin, win.XMax, win.YMax) == 0) {
            visible.push_back(s);
        }
    }
    for (const Clipped& s : visible) {
        pic.SetDrawStyle(static_cast<ui::DrawStyle>(seg.SegStyle[s.j]));
        pic.SetForeColor(lineColor);
        const ScreenPoint a = GraphToScreen(win, s.x1, s.y1), b = GraphToScreen(win, s.x2, s.y2);
        pic.Line(a.X, a.Y, b.X, b.Y);
        places.AddSegment(a, b);
    }
    for (const Clipped& s : visible) {
        if (rec.Disp[seg.SegTo[s.j]] > kGraphMaxDisp_m) continue;  // the size: either side of the origin
        pic.SetDrawStyle(static_cast<ui::DrawStyle>(seg.SegStyle[s.j]));
        pic.SetForeColor(lineColor);
        Dot(pic, GraphToScreen(win, s.x2, s.y2), dotColor);
        places.AddDot(GraphToScreen(win, s.x2, s.y2), kDotRadius);
    }
}

ScreenPoint ElementPoint(const ResultsData& data, const GraphWindow& win, int d, int e)
{
    return GraphToScreen(win, data.KekkaData[d].PushDisp[e], data.KekkaData[d].Force[e]);
}

/// The notes about the check, one line each, and the block they take.
struct NoteBlock {
    std::vector<std::string> Lines;
    int Width = 0, LineHeight = 0;
    int Height() const { return LineHeight * static_cast<int>(Lines.size()); }
};

constexpr int kNoteMargin = 120;      // notes from the picture's edges and the plot's [picture units]
constexpr int kNoteStep = 60;         // the search for an empty place moves by this [picture units]
constexpr int kNoteClearance = 45;    // kept empty around the notes in the plot [picture units]
constexpr int kMinPlotHeight = 1500;  // the least a plot keeps beside its notes [picture units]

/// The notes as lines: a note wider than half the picture continues on a
/// second line at its "（".
NoteBlock MeasureNotes(ui::PictureBox& pic, const std::vector<std::string>& givenNotes, int width)
{
    NoteBlock block;
    for (const std::string& note : givenNotes) {
        // A long note breaks after the limit, before the step checked ("：照査は…"), else before its first "（".
        const std::size_t colon = note.find("：");
        const std::size_t open = colon != std::string::npos ? colon + std::string("：").size() : note.find("（");
        if (open == std::string::npos || open == 0 || pic.TextWidth(note) <= width / 2.0) {
            block.Lines.push_back(note);
            continue;
        }
        block.Lines.push_back(note.substr(0, open));
        block.Lines.push_back(note.substr(open));
    }
    for (const std::string& line : block.Lines) {
        block.Width = std::max(block.Width, static_cast<int>(std::ceil(pic.TextWidth(line))));
        block.LineHeight = std::max(block.LineHeight, static_cast<int>(std::ceil(pic.TextHeight(line))));
    }
    return block;
}

/// The first place of the plot (`width` by `bottom`) for the block that no
/// piece of a curve, dot or label takes, nor comes near (load lines may
/// pass under it): from the bottom right up and leftwards.
std::optional<LabelBox> EmptyPlaceFor(const NoteBlock& block, int width, int bottom, const ClearPlaces& places)
{
    const double w = block.Width, h = block.Height();
    for (double top = bottom - h; top >= kNoteMargin; top -= kNoteStep) {
        for (double left = width - kNoteMargin - w; left >= kNoteMargin; left -= kNoteStep) {
            const LabelBox around{
                left - kNoteClearance, top - kNoteClearance, left + w + kNoteClearance, top + h + kNoteClearance};
            if (places.Clear(around, true)) return LabelBox{left, top, left + w, top + h};
        }
    }
    return std::nullopt;
}

/// The lines right-aligned in a black box at (left, top).
void PrintNotes(ui::PictureBox& pic, const NoteBlock& block, int left, int top)
{
    pic.Line(left, top, left + block.Width, top + block.Height(), kColorBlack, ui::LineForm::FilledBox);
    pic.SetForeColor(kColorWhite);
    for (std::size_t i = 0; i < block.Lines.size(); ++i) {
        pic.SetCurrentX(left + block.Width - static_cast<int>(std::ceil(pic.TextWidth(block.Lines[i]))));
        pic.SetCurrentY(top + block.LineHeight * static_cast<int>(i));
        pic.Print(block.Lines[i]);
    }
}

}  // namespace

void Dot(ui::PictureBox& pic, const ScreenPoint& p, RgbColor color)
{
    pic.SetFillStyle(ui::FillStyle::Solid);
    pic.SetFillColor(color);
    pic.Circle(p.X, p.Y, kDotRadius, color);
    pic.SetFillStyle(ui::FillStyle::Transparent);
}

bool LabelInside(int& start, double size, int anchor, int extent)
{
    const int length = static_cast<int>(std::ceil(size));
    const bool cut = (start < 0 && start + length > 0) || (start < extent && start + length > extent);
    if (!cut) return true;
    if (anchor < 0 || anchor > extent || length > extent) return false;
    start = std::clamp(start, 0, extent - length);
    return true;
}

void Set_GraphScales(const ui::PictureBox& pic, const ResultsData& data, GraphView& view)
{
    view.Pic.Left = static_cast<int>(std::lround(pic.ScaleLeft()));
    view.Pic.Top = static_cast<int>(std::lround(pic.ScaleTop()));
    view.Pic.Width = static_cast<int>(std::lround(pic.ScaleWidth()));
    view.Pic.Height = static_cast<int>(std::lround(pic.ScaleHeight()));
    Set_GraphScales(data, view);
}

std::optional<LabelBox> PrintInClearPlace(ui::PictureBox& pic, const std::string& text,
                                          const std::vector<LabelBox>& candidates, ClearPlaces& places)
{
    const std::optional<LabelBox> box = places.Take(candidates);
    if (!box) return std::nullopt;
    pic.SetCurrentX(box->Left);
    pic.SetCurrentY(box->Top);
    pic.Print(text);
    return box;
}

void Draw_LoadDispCurve(ui::PictureBox& pic, ResultsData& data, GraphView& view, int d)
{
    const GraphWindow& win = view.Win[d];
    pic.Cls();
    pic.SetFontName(kGraphFont);
    pic.SetFontSize(kGraphFontSize);
    pic.SetDrawMode(ui::DrawMode::CopyPen);

    ClearPlaces places;
    if (view.Overlay[d]) DrawCurve(pic, data, 1 - d, win, kColorOlive, kColorGreen, places);
    DrawCurve(pic, data, d, win, kColorWhite, kColorLightBlue, places);

    // Fixed markers at the elastic-limit and ultimate steps.
    const int H = PlotOf(view, d).Height, W = view.Pic.Width;
    for (const auto& [step, color] : {std::pair{data.ElasticStep[d], kColorOrange}, {data.UltStep[d], kColorRed}}) {
        const ScreenPoint p = ElementPoint(data, win, d, StepElement(data, d, step));
        if (p.Y > H) continue;  // not in the notes' band
        Dot(pic, p, color);
        places.AddDot(p, kDotRadius);
    }

    // Load lines across the plot.
    std::vector<AxisMark> loadLines = LoadGridLines(win);
    std::erase_if(loadLines, [&](const AxisMark& line) { return GraphToScreen(win, win.XMin, line.Value).Y > H; });
    for (const AxisMark& line : loadLines) {
        const ScreenPoint a = GraphToScreen(win, win.XMin, line.Value), b = GraphToScreen(win, win.XMax, line.Value);
        pic.Line(a.X, a.Y, b.X, b.Y, kColorWhite);
        places.AddGridLine(a, b);
    }

    // Displacement ticks on the plot's bottom edge, labelled in mm just
    // above; no label is cut at the left or right edge or struck by the curve.
    const int labelGap = kTextHeightPx + ui::kTwipsPerPoint * kGraphFontSize;
    pic.SetForeColor(kColorWhite);
    for (const AxisMark& tick : DisplacementTicks(win)) {
        const int sx = GraphToScreen(win, tick.Value / kMetreToMm, 0).X;
        pic.Line(sx, H, sx, H - kTickLength, kColorWhite);
        if (tick.Label.empty()) continue;
        int left = sx - kCharHalfWidth * kGraphFontSize * static_cast<int>(tick.Label.size());
        const double width = pic.TextWidth(tick.Label);
        if (!LabelInside(left, width, sx, W)) continue;
        const double x = left, height = pic.TextHeight(tick.Label);
        const auto at = [&](double top) { return LabelBox{x, top, x + width, top + height}; };
        // Where the curve or a load line runs over that place, from the top
        // edge down to the middle.
        std::vector<LabelBox> candidates = {at(H - kTickLength - labelGap)};
        for (int top = kTextHeightPx; top < H / 2; top += labelGap) candidates.push_back(at(top));
        PrintInClearPlace(pic, tick.Label, candidates, places);
    }

    // The load labels just above their lines (just below a line so near the
    // top edge that the label would be cut there): at the left edge, else
    // at the right edge, else the first place along the line that no curve,
    // dot or other label takes.
    for (const AxisMark& line : loadLines) {
        if (line.Label.empty()) continue;
        const int y = GraphToScreen(win, win.XMin, line.Value).Y;
        const bool cutAtTop = y >= 0 && y - labelGap < 0;
        const double top = cutAtTop ? y + kTextHeightPx : y - labelGap;
        const double width = pic.TextWidth(line.Label), height = pic.TextHeight(line.Label);
        const auto at = [&](double left) { return LabelBox{left, top, left + width, top + height}; };
        std::vector<LabelBox> candidates = {at(0), at(W - kLabelMargin - width)};
        for (double left = width; left + width < W - kLabelMargin; left += width) candidates.push_back(at(left));
        PrintInClearPlace(pic, line.Label, candidates, places);
    }

    // The notes where the plot is empty; where no such place holds them,
    // below the plot, which is drawn again in the picture less their band.
    const NoteBlock notes = MeasureNotes(pic, Direction_Notes(data, d), W);
    if (!notes.Lines.empty()) {
        if (view.NotesBand[d] > 0) {
            pic.Line(0, H, W, H, kColorWhite);
            PrintNotes(pic, notes, std::max(0, W - kNoteMargin - notes.Width), H + kNoteMargin / 2);
        } else if (const std::optional<LabelBox> place = EmptyPlaceFor(notes, W, H - kTickLength, places)) {
            PrintNotes(pic, notes, static_cast<int>(place->Left), static_cast<int>(place->Top));
        } else {
            view.NotesBand[d] = std::max(1, std::min(notes.Height() + kNoteMargin, view.Pic.Height - kMinPlotHeight));
            Fit_GraphWindow(view.Win[d], PlotOf(view, d));
            Draw_LoadDispCurve(pic, data, view, d);
            return;
        }
    }

    Draw_StepMarker(pic, data, view, d, ActiveStep(data, d) + 1);
}

void Draw_StepMarker(ui::PictureBox& pic, ResultsData& data, const GraphView& view, int d, int e)
{
    const GraphWindow& win = view.Win[d];
    const KekkaRec& rec = data.KekkaData[d];
    pic.SetDrawMode(ui::DrawMode::CopyPen);
    const int a = ActiveSlot(data, d);
    const int plotBottom = PlotOf(view, d).Height;  // none in the notes' band below

    double& mx = data.MarkerX[a][d];
    double& my = data.MarkerY[a][d];
    if (mx != 0 && my != 0 && GraphToScreen(win, mx, my).Y <= plotBottom) {
        for (int i = 0; i < rec.StepCount; ++i) {
            if (rec.PushDisp[i] != mx || rec.Force[i] != my) continue;
            for (const RgbColor c : StepDotColors(data, d, i)) Dot(pic, GraphToScreen(win, mx, my), c);
            break;
        }
    }
    e = StepElement(data, d, e - 1);
    mx = rec.PushDisp[e];
    my = rec.Force[e];
    if (mx != 0 && my != 0 && GraphToScreen(win, mx, my).Y <= plotBottom)
        Dot(pic, GraphToScreen(win, mx, my), SlotColor(a));
}

void Draw_BandBox(ui::PictureBox& pic, int xa, int ya, int xb, int yb)
{
    pic.SetDrawStyle(ui::DrawStyle::Solid);
    pic.Line(xa, ya, xb, yb, kColorWhite, ui::LineForm::Box);
}

void Draw_BandMove(ui::PictureBox& pic, const RubberBand& band, int oldX, int oldY)
{
    pic.SetDrawStyle(ui::DrawStyle::Solid);
    pic.SetDrawMode(ui::DrawMode::XorPen);
    Draw_BandBox(pic, band.Mse_xa, band.Mse_ya, oldX, oldY);  // erases the box drawn last
    Draw_BandBox(pic, band.Mse_xa, band.Mse_ya, band.Mse_xb, band.Mse_yb);
}

int Graph_MouseDown(ui::PictureBox& pic, ResultsData& data, GraphView& view, RubberBand& band, int d, int button,
                    double x, double y)
{
    switch (Band_MouseDown(band, button, x, y)) {
    case BandAction::Pick: {
        const int i = Pick_GraphStep(data, view.Win[d], d, x, y);
        if (i < 1) return -1;
        SetActiveStep(data, d, i - 1);
        return i - 1;
    }
    case BandAction::ZoomIn:
        if (ZoomIn_Graph(view.Win[d], PlotOf(view, d), band.Mse_xa, band.Mse_ya, band.Mse_xb, band.Mse_yb)) {
            Draw_LoadDispCurve(pic, data, view, d);
        }
        return -1;
    case BandAction::ZoomOut:
        if (ZoomOut_Graph(view.Win[d], PlotOf(view, d), band.Mse_xa, band.Mse_ya, band.Mse_xb, band.Mse_yb)) {
            Draw_LoadDispCurve(pic, data, view, d);
        }
        return -1;
    default: return -1;
    }
}

void Graph_MouseMove(ui::PictureBox& pic, const GraphView& view, RubberBand& band, double x, double y)
{
    int oldX = 0, oldY = 0;
    if (Band_MouseMove(band, x, y, oldX, oldY)) Draw_BandMove(pic, band, oldX, oldY);
}

void Graph_ScrollChange(ui::PictureBox& pic, ResultsData& data, GraphView& view, RubberBand& band, int d,
                        bool horizontal, int v)
{
    if (!Graph_ScrollBarChange(view.Win[d], PlotOf(view, d), band, horizontal, v)) return;
    Draw_LoadDispCurve(pic, data, view, d);
    if (band.Mse_sw > 0) Draw_BandBox(pic, band.Mse_xa, band.Mse_ya, band.Mse_xb, band.Mse_yb);
}

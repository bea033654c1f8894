#include "main/results/moment_draw.h"

#include "main/modelview/geometry.h"
#include "main/results/loaddisp_draw.h"
#include "platform/ui/picturebox.h"

#include <cmath>

namespace {

constexpr const char* kDiagramFont = "ＭＳ ゴシック";
constexpr int kCharHalfWidth = 5;   // label centring: 5 x font size per character
constexpr int kDeckLabelGap = 120;  // deck labels start right of the ticks

void StartDrawing(ui::PictureBox& pic)
{
    pic.Cls();
    pic.SetFontName(kDiagramFont);
    pic.SetFontSize(kGraphFontSize);
    pic.SetDrawMode(ui::DrawMode::CopyPen);
}

/// Pile tab: the zero-moment axis upright, the bottom edge, moment ticks
/// along the top edge with their labels centred under the long ones (never
/// cut at the picture's edges).
void Draw_KuiAxes(ui::PictureBox& pic, const MomentView& view, int t)
{
    const GraphWindow& win = view.Win[t];
    const PicScale& ps = view.Pic;
    pic.SetForeColor(kColorWhite);
    if (win.XMin < 0 && 0 < win.XMax) {
        const int x0 = GraphToScreen(win, 0, 0).X;
        pic.Line(x0, ps.Top, x0, ps.Height);
    }
    pic.Line(ps.Left, ps.Height, ps.Width, ps.Height);
    for (const MomentTick& tick : MomentTicks(win.XMin, win.XMax)) {
        const int X = GraphToScreen(win, tick.Value, 0).X;
        pic.Line(X, ps.Top, X, ps.Top + (tick.Long ? kLongTick : kShortTick));
        if (tick.Label.empty()) continue;
        int left = X - kCharHalfWidth * static_cast<int>(tick.Label.size()) * kGraphFontSize;
        if (!LabelInside(left, pic.TextWidth(tick.Label), X, ps.Width)) continue;
        pic.SetCurrentX(left);
        pic.SetCurrentY(ps.Top + kLongTick + kTextHeightPx);
        pic.Print(tick.Label);
    }
}

/// Deck tab: the zero-moment axis across, the left edge, moment ticks along
/// the left edge with their labels right of and centred on the long ones
/// (never cut at the picture's edges).
void Draw_JobuAxes(ui::PictureBox& pic, const MomentView& view, int t)
{
    const GraphWindow& win = view.Win[t];
    const PicScale& ps = view.Pic;
    pic.SetForeColor(kColorWhite);
    if (win.YMin < 0 && 0 < win.YMax) {
        const int y0 = GraphToScreen(win, 0, 0).Y;
        pic.Line(ps.Left, y0, ps.Width, y0);
    }
    pic.Line(ps.Left, ps.Top, ps.Left, ps.Height);
    for (const MomentTick& tick : MomentTicks(win.YMin, win.YMax)) {
        const int Y = GraphToScreen(win, 0, tick.Value).Y;
        pic.Line(ps.Left, Y, ps.Left + (tick.Long ? kLongTick : kShortTick), Y);
        if (tick.Label.empty()) continue;
        pic.SetCurrentX(ps.Left + kDeckLabelGap + kTextHeightPx);
        int top = Y - 10 * kGraphFontSize;
        if (!LabelInside(top, pic.TextHeight(tick.Label), Y, ps.Height)) continue;
        pic.SetCurrentY(top);
        pic.Print(tick.Label);
    }
}

/// The moment line, member by member clipped to the window, then a dot at
/// both ends of every visible member as clipped, over all lines.
void Draw_Members(ui::PictureBox& pic, const GraphWindow& win, const std::vector<MomentNode>& nodes)
{
    struct Clipped {
        double x1, y1, x2, y2;
        int from, to;
    };
    std::vector<Clipped> visible;
    for (std::size_t j = 0; j + 1 < nodes.size(); ++j) {
        Clipped c{nodes[j].X, nodes[j].Y, nodes[j + 1].X, nodes[j + 1].Y, static_cast<int>(j), static_cast<int>(j + 1)};
        if (Clip_SegmentToView(c.x1, c.y1, c.x2, c.y2, win.XMin, win.YMin, win.XMax, win.YMax) == 0) {
            visible.push_back(c);
        }
    }
    pic.SetDrawStyle(ui::DrawStyle::Solid);
    for (const Clipped& c : visible) {
        const ScreenPoint a = GraphToScreen(win, c.x1, c.y1), b = GraphToScreen(win, c.x2, c.y2);
        pic.Line(a.X, a.Y, b.X, b.Y, ui::QBColor(15));
    }
    for (const Clipped& c : visible) {
        Dot(pic, GraphToScreen(win, c.x1, c.y1), NodeStateColor(nodes[c.from].State));
        Dot(pic, GraphToScreen(win, c.x2, c.y2), NodeStateColor(nodes[c.to].State));
    }
}

/// How far a right click reaches from a node [picture units]: the radius of
/// its dot as drawn, in whole pixels, and kReadoutSlackPx more.
double ReadoutReach(const ui::PictureBox& pic)
{
    const double unitsPerPixel = std::fabs(pic.UserX(1) - pic.UserX(0));
    const double dotPixels = std::floor(kDotRadius / unitsPerPixel + 0.5);
    return (dotPixels + kReadoutSlackPx) * unitsPerPixel;
}

}  // namespace

void Set_MomentScales(const ui::PictureBox& pic, const ResultsData& data, MomentView& view)
{
    view.Pic.Left = static_cast<int>(std::nearbyint(pic.ScaleLeft()));
    view.Pic.Top = static_cast<int>(std::nearbyint(pic.ScaleTop()));
    view.Pic.Width = static_cast<int>(std::nearbyint(pic.ScaleWidth()));
    view.Pic.Height = static_cast<int>(std::nearbyint(pic.ScaleHeight()));
    Set_MomentScales(data, view);
}

void Draw_KuiMoment(ui::PictureBox& pic, const ResultsData& data, const MomentView& view, int t, int p, int s)
{
    const GraphWindow& win = view.Win[t];
    StartDrawing(pic);
    Draw_KuiAxes(pic, view, t);
    Draw_Members(pic, win, TabNodes(data, t, p, s));
    if (p < 0 || p >= static_cast<int>(data.KuiMoment.size())) return;
    const double v = data.KuiMoment[p].HeadValue;
    if (win.YMin < v && v < win.YMax) {
        pic.SetForeColor(kColorYellow);
        const int Y = GraphToScreen(win, 0, v).Y;
        pic.Line(view.Pic.Left, Y, view.Pic.Width, Y);
    }
}

void Draw_JobuMoment(ui::PictureBox& pic, const ResultsData& data, const MomentView& view, int t, int s)
{
    StartDrawing(pic);
    Draw_JobuAxes(pic, view, t);
    Draw_Members(pic, view.Win[t], TabNodes(data, t, 0, s));
}

void Draw_MomentTab(ui::PictureBox& pic, const ResultsData& data, const MomentView& view, int t)
{
    if (IsPileTab(t))
        Draw_KuiMoment(pic, data, view, t, view.MomKuiRow[t], view.MomStep[t]);
    else if (t < kMomentTabs)
        Draw_JobuMoment(pic, data, view, t, view.MomStep[t]);
}

bool Moment_MouseDown(ui::PictureBox& pic, const ResultsData& data, MomentView& view, RubberBand& band, int t,
                      int button, double x, double y, MomentReadout& readout)
{
    switch (Band_MouseDown(band, button, x, y)) {
    case BandAction::Pick: {
        // Only the dots and the header line are neither white nor black.
        const ui::Color c = pic.Point(x, y);
        if (c == kColorBlack || c == kColorWhite || c < 0) return false;
        readout = Moment_Readout(data, view, t, x, y, ReadoutReach(pic));
        return readout.Node >= 0;
    }
    case BandAction::ZoomIn:
        if (ZoomIn_Window(view.Win[t], view.Pic, band.Mse_xa, band.Mse_ya, band.Mse_xb, band.Mse_yb, Fit_MomentWindow))
            Draw_MomentTab(pic, data, view, t);
        return false;
    case BandAction::ZoomOut:
        if (ZoomOut_Window(view.Win[t], view.Pic, band.Mse_xa, band.Mse_ya, band.Mse_xb, band.Mse_yb, Fit_MomentWindow))
            Draw_MomentTab(pic, data, view, t);
        return false;
    default: return false;
    }
}

void Moment_ScrollChange(ui::PictureBox& pic, const ResultsData& data, MomentView& view, RubberBand& band, int t,
                         bool horizontal, int v)
{
    if (!Graph_ScrollBarChange(view.Win[t], view.Pic, band, horizontal, v)) return;
    Draw_MomentTab(pic, data, view, t);
    if (band.Mse_sw > 0) Draw_BandBox(pic, band.Mse_xa, band.Mse_ya, band.Mse_xb, band.Mse_yb);
}

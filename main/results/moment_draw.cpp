#include "main/results/moment_draw.h"

#include "common/view_clip.h"
#include "main/results/clear_places.h"
#include "main/results/loaddisp_draw.h"
#include "platform/ui/picturebox.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

/// A member of the moment line as drawn: its ends clipped to the window, on
/// the picture, and the nodes they belong to.
struct DrawnMember {
    ScreenPoint a, b;
    int from, to;
};

/// The members of `nodes` clipped to the window, as the picture shows them.
std::vector<DrawnMember> VisibleMembers(const GraphWindow& win, const std::vector<MomentNode>& nodes)
{
    std::vector<DrawnMember> visible;
    for (std::size_t j = 0; j + 1 < nodes.size(); ++j) {
        double x1 = nodes[j].X, y1 = nodes[j].Y, x2 = nodes[j + 1].X, y2 = nodes[j + 1].Y;
        if (Clip_SegmentToView(x1, y1, x2, y2, win.XMin, win.YMin, win.XMax, win.YMax) != 0) continue;
        visible.push_back(
            {GraphToScreen(win, x1, y1), GraphToScreen(win, x2, y2), static_cast<int>(j), static_cast<int>(j + 1)});
    }
    return visible;
}

/// What the scale's labels keep clear of: the members and their dots.
ClearPlaces CurvePlaces(const std::vector<DrawnMember>& members)
{
    ClearPlaces places;
    for (const DrawnMember& m : members) {
        places.AddSegment(m.a, m.b);
        places.AddDot(m.a, kDotRadius);
        places.AddDot(m.b, kDotRadius);
    }
    return places;
}

/// A label of the moment scale and where it may stand, in order of choice.
struct ScaleLabel {
    std::string Text;
    double Multiple;  // its value in steps of the scale
    std::vector<LabelBox> Places;
};

/// The labels every `every`-th step (the zero always among them) in the first
/// thinning whose first places keep a gap of `gap` between neighbours.
std::vector<ScaleLabel> ThinnedLabels(const std::vector<ScaleLabel>& labels, double gap, bool across)
{
    for (int every = 1; every <= static_cast<int>(labels.size()); ++every) {
        std::vector<ScaleLabel> kept;
        for (const ScaleLabel& label : labels)
            if (std::fmod(label.Multiple, every) == 0) kept.push_back(label);
        bool apart = true;
        for (std::size_t i = 0; apart && i + 1 < kept.size(); ++i) {
            LabelBox widened = kept[i].Places.front();
            (across ? widened.Right : widened.Bottom) += gap;
            (across ? widened.Left : widened.Top) -= gap;
            apart = !widened.Overlaps(kept[i + 1].Places.front());
        }
        if (apart) return kept;
    }
    return {};
}

/// Prints each label at the first of its places that is clear; returns the
/// boxes printed.
std::vector<LabelBox> PrintClear(ui::PictureBox& pic, const std::vector<ScaleLabel>& labels, ClearPlaces& places)
{
    std::vector<LabelBox> printed;
    for (const ScaleLabel& label : labels)
        if (const std::optional<LabelBox> box = PrintInClearPlace(pic, label.Text, label.Places, places))
            printed.push_back(*box);
    return printed;
}

/// The zero line from (x1, y1) to (x2, y2), upright or across, broken with
/// a gap where it would run through a label.
void ZeroLine(ui::PictureBox& pic, int x1, int y1, int x2, int y2, const std::vector<LabelBox>& labels, int gap)
{
    const bool upright = x1 == x2;
    std::vector<std::pair<double, double>> breaks;
    for (const LabelBox& b : labels) {
        if (upright ? (b.Left <= x1 && x1 <= b.Right) : (b.Top <= y1 && y1 <= b.Bottom))
            breaks.emplace_back(upright ? b.Top - gap : b.Left - gap, upright ? b.Bottom + gap : b.Right + gap);
    }
    std::sort(breaks.begin(), breaks.end());
    double from = upright ? std::min(y1, y2) : std::min(x1, x2);
    const double to = upright ? std::max(y1, y2) : std::max(x1, x2);
    const auto piece = [&](double a, double b) {
        if (b <= a) return;
        if (upright)
            pic.Line(x1, a, x1, b);
        else
            pic.Line(a, y1, b, y1);
    };
    for (const auto& [a, b] : breaks) {
        piece(from, std::min(a, to));
        from = std::max(from, b);
    }
    piece(from, to);
}

/// Pile tab: the bottom edge, moment ticks along the top edge with their
/// labels centred under the long ones (never cut at the picture's edges),
/// or above the bottom edge where the pile's line runs under the top place;
/// then the zero-moment axis upright, broken behind a label.
void Draw_KuiAxes(ui::PictureBox& pic, const MomentView& view, int t, ClearPlaces& places)
{
    const GraphWindow& win = view.Win[t];
    const PicScale& ps = view.Pic;
    pic.SetForeColor(kColorWhite);
    pic.Line(ps.Left, ps.Height, ps.Width, ps.Height);
    const double unit = MomentLabelStep(win.XMin, win.XMax);
    std::vector<ScaleLabel> labels;
    for (const MomentTick& tick : MomentTicks(win.XMin, win.XMax)) {
        const int X = GraphToScreen(win, tick.Value, 0).X;
        pic.Line(X, ps.Top, X, ps.Top + (tick.Long ? kLongTick : kShortTick));
        if (tick.Label.empty()) continue;
        const double w = pic.TextWidth(tick.Label), h = pic.TextHeight(tick.Label);
        int left = X - kCharHalfWidth * static_cast<int>(tick.Label.size()) * kGraphFontSize;
        if (!LabelInside(left, w, X, ps.Width)) continue;
        const double x = left, top = ps.Top + kLongTick + kTextHeightPx, low = ps.Height - kTextHeightPx - h;
        labels.push_back(
            {tick.Label, std::round(tick.Value / unit), {{x, top, x + w, top + h}, {x, low, x + w, low + h}}});
    }
    const std::vector<LabelBox> printed = PrintClear(pic, ThinnedLabels(labels, pic.TextWidth("0"), true), places);
    if (win.XMin < 0 && 0 < win.XMax) {
        const int x0 = GraphToScreen(win, 0, 0).X;
        ZeroLine(pic, x0, ps.Top, x0, ps.Height, printed, kTextHeightPx);
    }
}

/// Deck tab: the left edge, moment ticks along it with their labels right
/// of and centred on the long ones (never cut at the picture's edges), or
/// at the right edge where the deck's line runs under the left place; then
/// the zero-moment axis across, broken behind a label.
void Draw_JobuAxes(ui::PictureBox& pic, const MomentView& view, int t, ClearPlaces& places)
{
    const GraphWindow& win = view.Win[t];
    const PicScale& ps = view.Pic;
    pic.SetForeColor(kColorWhite);
    pic.Line(ps.Left, ps.Top, ps.Left, ps.Height);
    const double unit = MomentLabelStep(win.YMin, win.YMax);
    std::vector<ScaleLabel> labels;
    for (const MomentTick& tick : MomentTicks(win.YMin, win.YMax)) {
        const int Y = GraphToScreen(win, 0, tick.Value).Y;
        pic.Line(ps.Left, Y, ps.Left + (tick.Long ? kLongTick : kShortTick), Y);
        if (tick.Label.empty()) continue;
        const double w = pic.TextWidth(tick.Label), h = pic.TextHeight(tick.Label);
        int top = Y - 10 * kGraphFontSize;
        if (!LabelInside(top, h, Y, ps.Height)) continue;
        const double y = top, left = ps.Left + kDeckLabelGap + kTextHeightPx, right = ps.Width - kTextHeightPx - w;
        labels.push_back(
            {tick.Label, std::round(tick.Value / unit), {{left, y, left + w, y + h}, {right, y, right + w, y + h}}});
    }
    const std::vector<LabelBox> printed = PrintClear(pic, ThinnedLabels(labels, kTextHeightPx, false), places);
    if (win.YMin < 0 && 0 < win.YMax) {
        const int y0 = GraphToScreen(win, 0, 0).Y;
        ZeroLine(pic, ps.Left, y0, ps.Width, y0, printed, kTextHeightPx);
    }
}

/// The moment line as drawn, then a dot at both ends of every member as
/// clipped, over all lines.
void Draw_Members(ui::PictureBox& pic, const std::vector<DrawnMember>& members, const std::vector<MomentNode>& nodes)
{
    pic.SetDrawStyle(ui::DrawStyle::Solid);
    for (const DrawnMember& m : members) pic.Line(m.a.X, m.a.Y, m.b.X, m.b.Y, ui::QBColor(15));
    for (const DrawnMember& m : members) {
        Dot(pic, m.a, NodeStateColor(nodes[m.from].State));
        Dot(pic, m.b, NodeStateColor(nodes[m.to].State));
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
    const std::vector<MomentNode> nodes = TabNodes(data, t, p, s);
    const std::vector<DrawnMember> members = VisibleMembers(win, nodes);
    ClearPlaces places = CurvePlaces(members);
    // The yellow line at the pile's header level.
    std::optional<int> headY;
    if (p >= 0 && p < static_cast<int>(data.KuiMoment.size())) {
        const double v = data.KuiMoment[p].HeadValue;
        if (win.YMin < v && v < win.YMax) headY = GraphToScreen(win, 0, v).Y;
    }
    if (headY) places.AddSegment({view.Pic.Left, *headY}, {view.Pic.Width, *headY});
    StartDrawing(pic);
    Draw_KuiAxes(pic, view, t, places);
    Draw_Members(pic, members, nodes);
    if (!headY) return;
    pic.SetForeColor(kColorYellow);
    pic.Line(view.Pic.Left, *headY, view.Pic.Width, *headY);
}

void Draw_JobuMoment(ui::PictureBox& pic, const ResultsData& data, const MomentView& view, int t, int s)
{
    const std::vector<MomentNode> nodes = TabNodes(data, t, 0, s);
    const std::vector<DrawnMember> members = VisibleMembers(view.Win[t], nodes);
    ClearPlaces places = CurvePlaces(members);
    StartDrawing(pic);
    Draw_JobuAxes(pic, view, t, places);
    Draw_Members(pic, members, nodes);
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

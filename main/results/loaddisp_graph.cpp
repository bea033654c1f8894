#include "main/results/loaddisp_graph.h"

#include "main/model/helpers.h"
#include "platform/vbnumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kMinSpan = 1e-6;         // a window never gets narrower (m or kN)
constexpr double kSnapToZero = 0.0001;    // a fitted minimum this close to 0 becomes 0
constexpr double kEmptyFar = 9999.9;      // start of the range search
constexpr int kSkippedInRange = 3;        // segment kind left out of the range
constexpr double kMaxLoadLimit = 1e6;     // [kN]
constexpr int kGridStep = 200;            // [kN]
constexpr double kFinestLoadStep = 1e-3;  // [kN]
// Load lines closer than this [picture units] would print their labels (10
// points, 200 units high) over each other.
constexpr double kMinLabelSpacing = 300;
constexpr int kScreenLimit = 32767;  // picks only reach points within this
// Marks are made only where they or their labels can show: a label reaches
// this far [picture units] beside its mark, and a strongly zoomed-out window
// gets no more marks than this (they would merge into a band anyway).
constexpr double kLabelReach = 1000.0;
constexpr std::size_t kMaxMarks = 2000;

/// The maxima grow: x by a tenth of its span, y by 1 kN below a span of 10,
/// else by a tenth.
void GrowMaxima(double xmin, double& xmax, double ymin, double& ymax)
{
    xmax += 0.1 * (xmax - xmin);
    const double ySpan = ymax - ymin;
    ymax += ySpan < 10.0 ? 1.0 : 0.1 * ySpan;
}

int ToScreen(double value)
{
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const double f = std::floor(value);
    if (!(f >= lo)) return std::numeric_limits<int>::min();  // NaN too
    if (f > hi) return std::numeric_limits<int>::max();
    return static_cast<int>(f);
}

/// Below two 20 mm steps a window would show one displacement label at most
/// (none for a curve of sub-millimetre displacements): it takes the step of
/// 1, 2 or 5 times a power of ten that cuts it into at most 10.
constexpr double kFineTickSpan_m = 0.04;
constexpr double kFineTickCount = 10;

double FineTickStepMm(double span_mm)
{
    double decade = std::pow(10.0, std::floor(std::log10(std::max(span_mm, 1e-9) / kFineTickCount)));
    for (;; decade *= 10) {
        for (const double f : {1.0, 2.0, 5.0}) {
            if (span_mm / (f * decade) <= kFineTickCount) return f * decade;
        }
    }
}

/// "0" for whole millimetres, else as many decimals as the step has.
std::string TickLabelPattern(double step_mm)
{
    std::string pattern = "0";
    for (double unit = 1; step_mm < unit * (1 - 1e-9) && pattern.size() < 12; unit /= 10) {
        pattern += pattern.size() == 1 ? ".0" : "0";
    }
    return pattern;
}

/// "#,##0" for whole kN, else with the decimals of the step.
std::string LoadLabelPattern(double step_kN)
{
    if (step_kN >= 1 - 1e-9) return "#,##0";
    return "#,##" + TickLabelPattern(step_kN);
}

/// Rounded to an integer, halves to even.
int RoundPicture(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

int ActiveSlot(const ResultsData& data, int d)
{
    if (data.RsltPanelMode[d] == Code(ResultPanel::CapacityCheck)) return 1;
    if (data.UltSetMode[d] != Code(UltimateSetting::Off)) return 2;
    return 0;
}

int ActiveStep(const ResultsData& data, int d)
{
    switch (ActiveSlot(data, d)) {
    case 1: return data.ElasticStep[d];
    case 2: return data.UltStep[d];
    default: return data.CurStep[d];
    }
}

void SetActiveStep(ResultsData& data, int d, int step)
{
    const auto s = static_cast<int16_t>(StepElement(data, d, step) - 1);
    switch (ActiveSlot(data, d)) {
    case 1: data.ElasticStep[d] = s; break;
    case 2: data.UltStep[d] = s; break;
    default: data.CurStep[d] = s; break;
    }
}

RgbColor SlotColor(int slot)
{
    if (slot == 1) return kColorOrange;
    if (slot == 2) return kColorRed;
    return kColorCyan;
}

std::vector<RgbColor> StepDotColors(const ResultsData& data, int d, int i)
{
    std::vector<RgbColor> colors{kColorLightBlue};
    if (i == data.ElasticStep[d] + 1) colors.push_back(kColorOrange);
    if (i == data.UltStep[d] + 1) colors.push_back(kColorRed);
    return colors;
}

void Calc_GraphRange(const ResultsData& data, GraphView& view)
{
    double xmin = kEmptyFar, xmax = -kEmptyFar, ymin = kEmptyFar, ymax = -kEmptyFar;
    for (int d = 0; d < 2; ++d) {
        const CurveSegTab& seg = data.CurveSeg[d];
        const KekkaRec& rec = data.KekkaData[d];
        for (int j = 0; j < seg.SegCount; ++j) {
            if (seg.SegKind[j] == kSkippedInRange) continue;
            for (const int e : {seg.SegFrom[j], seg.SegTo[j]}) {
                xmin = std::min(xmin, rec.PushDisp[e]);
                xmax = std::max(xmax, rec.PushDisp[e]);
                ymin = std::min(ymin, rec.Force[e]);
                ymax = std::max(ymax, rec.Force[e]);
            }
        }
    }
    if (xmin == kEmptyFar) xmin = 0;
    if (xmax == -kEmptyFar) xmax = 10;
    if (ymin == kEmptyFar) ymin = 0;
    if (ymax == -kEmptyFar) ymax = 10;
    // Heads pushed against the load: the dot farthest left of the origin
    // gets the margin the right end gets.
    if (xmin < 0) xmin -= 0.1 * (xmax - xmin);
    GrowMaxima(xmin, xmax, ymin, ymax);
    for (GraphWindow& win : view.Win) {
        win.XMin = xmin;
        win.XMax = std::min(xmax, kGraphMaxDisp_m);
        win.YMin = ymin;
        win.YMax = ymax;
    }
}

void Fit_GraphWindow(GraphWindow& win, const PicScale& pic)
{
    const int w = pic.Width - pic.Left;
    const int h = pic.Height - pic.Top;
    win.ScaleX = w / std::max(win.XMax - win.XMin, kMinSpan);
    win.ScaleY = h / std::max(win.YMax - win.YMin, kMinSpan);
    const double cx = (win.XMin + win.XMax) / 2;
    const double cy = (win.YMin + win.YMax) / 2;
    win.XMin = cx - w / win.ScaleX / 2;
    if (std::fabs(win.XMin) < kSnapToZero) win.XMin = 0;
    win.YMin = cy - h / win.ScaleY / 2;
    if (std::fabs(win.YMin) < kSnapToZero) win.YMin = 0;
    win.XMax = cx + w / win.ScaleX / 2;
    win.YMax = cy + h / win.ScaleY / 2;
}

PicScale PlotOf(const GraphView& view, int d)
{
    PicScale plot = view.Pic;
    plot.Height -= view.NotesBand[d];
    return plot;
}

void Set_GraphScales(const ResultsData& data, GraphView& view)
{
    Calc_GraphRange(data, view);
    for (int d = 0; d < 2; ++d) {
        view.NotesBand[d] = 0;
        Fit_GraphWindow(view.Win[d], view.Pic);
    }
}

ScreenPoint GraphToScreen(const GraphWindow& win, double wx, double wy)
{
    return {ToScreen((wx - win.XMin) * win.ScaleX), ToScreen((win.YMax - wy) * win.ScaleY)};
}

void ScreenToGraph(const GraphWindow& win, const PicScale& pic, double px, double py, double& wx, double& wy)
{
    wx = (px - pic.Left) / win.ScaleX + win.XMin;
    wy = win.YMax - (py - pic.Top) / win.ScaleY;
}

double XLimitMm(const GraphWindow& win) { return std::floor(win.XMax * 10 + 0.9) * 100; }

double YLimitKn(const GraphWindow& win) { return std::min(std::floor(win.YMax / 100 + 0.9) * 100, kMaxLoadLimit); }

double TickStepMm(const GraphWindow& win)
{
    const double span = win.XMax - win.XMin;
    if (span < kFineTickSpan_m) return FineTickStepMm(span * kMetreToMm);
    if (span <= 0.4) return 20;
    if (span <= 0.6) return 50;
    if (span <= 1.2) return 100;
    return span <= 2.4 ? 200 : 500;
}

std::vector<AxisMark> DisplacementTicks(const GraphWindow& win)
{
    const double step = TickStepMm(win);
    // The run ends at x-limit + step, and never before the window's right
    // edge (x-limit is 0 for a window below 10 mm).
    const double limit = std::max(XLimitMm(win), win.XMax * kMetreToMm) + step;
    const std::string pattern = TickLabelPattern(step);
    // Ticks from 0 on, or from the window's left edge where it shows heads
    // pushed against the load (the origin then labelled too); on a fitted
    // window only those whose label can reach the picture.
    const bool leftOfOrigin = win.XMin < 0;
    double first = leftOfOrigin ? win.XMin * kMetreToMm - step : 0, last = limit;
    if (win.ScaleX > 0) {
        first = std::max(first, (win.XMin - kLabelReach / win.ScaleX) * kMetreToMm);
        last = std::min(last, (win.XMax + kLabelReach / win.ScaleX) * kMetreToMm);
    }
    std::vector<AxisMark> ticks;
    for (double k = std::ceil(first / step); k * step <= last && ticks.size() < kMaxMarks; ++k) {
        const double x = k * step;
        ticks.push_back({x, x == 0 && !leftOfOrigin ? "" : VbFormat(x, pattern)});
    }
    return ticks;
}

double LoadGridStepKn(const GraphWindow& win)
{
    double step = kGridStep;
    if (!(win.ScaleY > 0)) return step;
    // A window lower than two steps gets 100, 50, 20, 10, 5, ... while the
    // labels still stand apart, so that it shows a load scale.
    for (int k = 0; win.YMax - win.YMin < 2 * step && step > kFinestLoadStep; ++k) {
        const double finer = step / (k % 3 == 2 ? 2.5 : 2);
        if (finer * win.ScaleY < kMinLabelSpacing) break;
        step = finer;
    }
    // 200, 400, 1000, 2000, 4000, 10000, ... until the labels stand apart.
    for (int k = 0; step * win.ScaleY < kMinLabelSpacing && step < kMaxLoadLimit; ++k) {
        step *= k % 3 == 1 ? 2.5 : 2;
    }
    return step;
}

std::vector<AxisMark> LoadGridLines(const GraphWindow& win)
{
    double first = 0, last = YLimitKn(win) + 100;
    if (win.ScaleY > 0) {
        first = std::max(first, win.YMin - kLabelReach / win.ScaleY);
        last = std::min(last, win.YMax + kLabelReach / win.ScaleY);
    }
    std::vector<AxisMark> lines;
    const double step = LoadGridStepKn(win);
    for (double k = std::ceil(first / step); k * step <= last && lines.size() < kMaxMarks; ++k) {
        const double y = k * step;
        lines.push_back({y, y == 0 ? "" : Format_Right(y, LoadLabelPattern(step), 10)});
    }
    return lines;
}

bool ZoomIn_Window(GraphWindow& win, const PicScale& pic, int xa, int ya, int xb, int yb, FitWindow fit)
{
    if (!(win.ScaleX > 0) || !(win.ScaleY > 0)) return false;
    double wx1, wy1, wx2, wy2;
    ScreenToGraph(win, pic, xa, ya, wx1, wy1);
    ScreenToGraph(win, pic, xb, yb, wx2, wy2);
    if (std::fabs(wx1 - wx2) >= 0.000003 && std::fabs(wy1 - wy2) >= 0.3) {
        win.XMin = std::min(wx1, wx2);
        win.XMax = std::max(wx1, wx2);
        win.YMin = std::min(wy1, wy2);
        win.YMax = std::max(wy1, wy2);
        GrowMaxima(win.XMin, win.XMax, win.YMin, win.YMax);
        fit(win, pic);
    }
    return true;
}

bool ZoomOut_Window(GraphWindow& win, const PicScale& pic, int xa, int ya, int xb, int yb, FitWindow fit)
{
    double wx1, wy1, wx2, wy2;
    ScreenToGraph(win, pic, xa, ya, wx1, wy1);
    ScreenToGraph(win, pic, xb, yb, wx2, wy2);
    if (!(std::fabs(wx1 - wx2) >= 0.01) || !(std::fabs(wy1 - wy2) >= 0.01)) return false;
    const double bx = (wx1 + wx2) / 2, by = (wy1 + wy2) / 2;
    const double mx = (win.XMin + win.XMax) / 2, my = (win.YMin + win.YMax) / 2;
    const double kx = std::fabs(wx1 - wx2) / (win.XMax - win.XMin);
    const double ky = std::fabs(wy1 - wy2) / (win.YMax - win.YMin);
    const GraphWindow old = win;
    win.XMax = mx + (old.XMax - bx) / kx;
    win.XMin = mx - (bx - old.XMin) / kx;
    win.YMax = my + (old.YMax - by) / ky;
    win.YMin = my - (by - old.YMin) / ky;
    fit(win, pic);
    return true;
}

bool ZoomIn_Graph(GraphWindow& win, const PicScale& pic, int xa, int ya, int xb, int yb)
{
    return ZoomIn_Window(win, pic, xa, ya, xb, yb, Fit_GraphWindow);
}

bool ZoomOut_Graph(GraphWindow& win, const PicScale& pic, int xa, int ya, int xb, int yb)
{
    return ZoomOut_Window(win, pic, xa, ya, xb, yb, Fit_GraphWindow);
}

void Scroll_Graph(GraphWindow& win, int code)
{
    const double dy = kScrollStep / win.ScaleY;
    const double dx = kScrollStep / win.ScaleX;
    switch (code) {
    case 0:
        win.YMin -= dy;
        win.YMax -= dy;
        break;
    case 1:
        win.YMin += dy;
        win.YMax += dy;
        break;
    case 2:
        win.XMin += dx;
        win.XMax += dx;
        break;
    default:
        win.XMin -= dx;
        win.XMax -= dx;
        break;
    }
}

int Pick_GraphStep(const ResultsData& data, const GraphWindow& win, int d, double x, double y)
{
    const KekkaRec& rec = data.KekkaData[d];
    const double reach = double(kPickRadius) * kPickRadius;
    for (int i = 1; i < rec.StepCount; ++i) {
        if (rec.Disp[i] > kGraphMaxDisp_m) return -1;
        const ScreenPoint p = GraphToScreen(win, rec.PushDisp[i], rec.Force[i]);
        if (std::abs(p.X) > kScreenLimit || std::abs(p.Y) > kScreenLimit) continue;
        if ((p.Y - y) * (p.Y - y) + (p.X - x) * (p.X - x) <= reach) return i;
    }
    return -1;
}

BandAction Band_MouseDown(RubberBand& band, int button, double x, double y)
{
    constexpr int kLeft = 1;
    if (button != kLeft) return BandAction::Pick;
    if (band.Mse_sw == -1) {
        if (band.Dsp_md < 0) return BandAction::None;
        band.Mse_sw = 0;
    }
    if (band.Mse_sw == 0) {
        band.Mse_xa = band.Mse_xb = RoundPicture(x);
        band.Mse_ya = band.Mse_yb = RoundPicture(y);
        band.Mse_sw = 1;
        return BandAction::Anchored;
    }
    band.Mse_xb = RoundPicture(x);
    band.Mse_yb = RoundPicture(y);
    band.Mse_sw = 0;
    if (band.Dsp_md == 0) return BandAction::ZoomIn;
    if (band.Dsp_md == 1) return BandAction::ZoomOut;
    return BandAction::None;
}

bool Band_MouseMove(RubberBand& band, double x, double y, int& oldX, int& oldY)
{
    const int px = RoundPicture(x), py = RoundPicture(y);
    if (band.Mse_sw != 1 || (px == band.Mse_xb && py == band.Mse_yb)) return false;
    oldX = band.Mse_xb;
    oldY = band.Mse_yb;
    band.Mse_xb = px;
    band.Mse_yb = py;
    return true;
}

bool Graph_ScrollBarChange(GraphWindow& win, const PicScale& pic, RubberBand& band, bool horizontal, int v)
{
    if (v == 0) return false;
    const bool anchored = band.Mse_sw > 0;
    if (anchored) ScreenToGraph(win, pic, band.Mse_xa, band.Mse_ya, band.Mse_kx, band.Mse_ky);
    if (horizontal)
        Scroll_Graph(win, v > 0 ? 2 : 3);
    else
        Scroll_Graph(win, v > 0 ? 0 : 1);
    if (anchored) {
        const ScreenPoint a = GraphToScreen(win, band.Mse_kx, band.Mse_ky);
        band.Mse_xa = a.X;
        band.Mse_ya = a.Y;
    }
    return true;
}

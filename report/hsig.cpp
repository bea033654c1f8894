// Chapter 4, the load-displacement relation ("水平力－変位関係"): for each
// push direction the table of every load step (seismic coefficient, load,
// displacement, the state of every pile, the elastic-limit and ultimate
// marks) and the load-displacement curve, drawn a quarter turn round:
// displacement up the page, load to the left.
#include "report/hsig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/axis_ticks.h"
#include "common/frame_codes.h"
#include "common/rounding.h"
#include "platform/textfile.h"
#include "report/figure_geometry.h"
#include "report/label_boxes.h"
#include "report/label_placement.h"
#include "report/read_hsig.h"
#include "report/report_data.h"

namespace drosset {

namespace {

constexpr const char* kChapterFile = "QSB_04HSIG.PDT";
// A line saying in words how far the direction went (its elastic limit,
// whether it reached the ultimate state the ★ marks, what ended it), as
// chapter 7 says it.
constexpr const char* kNoteForm = "QSB_HSG04.PFM";
// The legend of the table's marks and the pile symbols; a direction whose
// marks stand elsewhere than at the limits named has its own.
constexpr const char* kLegendForm = "QSB_HSG03.PFM";
constexpr const char* kDirectionLegendForm[2] = {"QSB_HSG05.PFM", "QSB_HSG06.PFM"};

/// What the table's ☆ and ★ stand for, as the notes name those steps.
struct MarkNames {
    std::string check, ultimate;
    bool operator==(const MarkNames&) const = default;
};
const MarkNames kNamedMarks{"弾性限界", "終局状態"};

MarkNames MarkNamesOf(const CHsigDirection& h)
{
    MarkNames names = kNamedMarks;
    if (h.Choice() != CheckStepChoice::NamedLimit) names.check = "照査ステップ";
    if (h.UltimateChosen()) names.ultimate = "終局状態（結果画面で指定）";
    return names;
}

/// The legend's lines: the two marks, and beside them the pile symbols in
/// the columns (CP932 bytes) where they start.
std::vector<std::string> LegendLines(const MarkNames& names)
{
    constexpr std::size_t kMarksAt = 22, kHeadAt = 57, kSymbolsAt = 61;
    const auto padded = [](std::string text, std::size_t column) {
        return text + std::string(column - std::min(column - 1, ToCp932(text).size()), ' ');
    };
    const std::string marks(kMarksAt, ' '), symbols(kSymbolsAt, ' ');
    return {"",
            padded(marks + "☆ : " + names.check, kHeadAt) + "杭の状態",
            padded(marks + "★ : " + names.ultimate, kSymbolsAt) + "○ : 弾性",
            symbols + "◎ : 降伏域",
            symbols + "● : 塑性域",
            symbols + "× : 地中部塑性",
            symbols + "c  : 押込み塑性",
            symbols + "t  : 引抜き塑性"};
}

// Plot origin of the curve (page units) and the frame edge the curve meets.
constexpr int kOriginX = 3800;
constexpr int kOriginY = 5600;
constexpr int kFrameLeft = 100;
constexpr int kFrameTop = 300;
constexpr int kAxisLeft = 300;           // the load axis ends at the load-axis label line
constexpr double kLoadAxisUnits = 3500;  // page units along the load axis
constexpr double kDispAxisUnits = 5200;  // page units along the displacement axis
constexpr double kDispAxisStepMm = 100;
// Displacement ticks: the first of 50, 100, 200, 250, 500, 1000, ... mm that
// leaves at most kMaxDispTicks on the axis (each label stands apart).
constexpr int kMaxDispTicks = 20;
constexpr double kLoadAxisMargin = 100;  // kN: an axis end closer than this to the largest load grows by it
constexpr int kLoadAxisLastDecade = 19;  // the load axis searches units up to 50 x 10^19 kN
constexpr int kMaxGridLines = 100;
// Seismic-coefficient grid: every 0.1, or the first finer step that puts at
// least two lines on the axis with their labels kMinGridSpacing apart; where
// lines every 0.1 stand nearer than that, the first coarser step that keeps
// them apart.
constexpr double kKhGridSteps[] = {0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001};
constexpr double kKhCoarserSteps[] = {0.2, 0.5, 1, 2, 5, 10, 20, 50, 100};
constexpr int kMinGridLines = 2;
constexpr int kMinGridSpacing = 200;  // page units between grid lines: two labels of 80 and a gap
constexpr int kDotRadius = 12;        // a filled dot: circles of radius 12 down to 1
constexpr int kElasticMarkRadius = 30;
constexpr int kNoCentringPiles = 10;  // from this many piles on the symbols are not centred
// The load axis's labels read up the page below the plot: its two titles
// with their glyphs left of x = 300 and 400, a grid line's coefficient left
// of the line and its load right of it.
constexpr int kAxisTextSize = 80;
constexpr int kAxisTitleX = 300;
constexpr int kAxisLabelGap = 20;  // between the titles' glyphs and a grid line's labels
constexpr int kGridLeft = kAxisTitleX + 100 + kAxisTextSize / 5 + kAxisLabelGap + kAxisTextSize;

/// Bending symbol of a state digit: 0 elastic, 1 yield zone, 2 plastic zone,
/// 3 plastic below ground; a digit without a symbol is written as itself.
std::string BendSymbol(int digit)
{
    static const char* const symbols[] = {"○", "◎", "●", "×"};
    if (digit >= 0 && digit < 4) return symbols[digit];
    return std::to_string(digit);
}

/// Axial symbol: " " none, "c" plastic in pushing, "t" plastic in pulling.
std::string AxialSymbol(int digit)
{
    static const char* const symbols[] = {" ", "c", "t"};
    if (digit >= 0 && digit < 3) return symbols[digit];
    return std::to_string(digit);
}

int DigitOr0(const CStateRow& row, int i)
{
    return i < static_cast<int>(row.Digits.size()) ? row.Digits[static_cast<std::size_t>(i)] : 0;
}

/// Truncation toward zero of a page coordinate.
int Trunc(double x) { return PageCoord(x); }

// "(1250)" or "0.5 " right-aligned in eight columns after a blank, the whole
// padded to ten.
std::string AxisLabel(const std::string& text)
{
    const int pad = 8 - static_cast<int>(text.size());
    return FormatLine("%-10s", (" " + std::string(pad > 0 ? pad : 0, ' ') + text).c_str());
}

/// Scales of one curve figure.
struct HsigScale {
    double loadScale = 0;   // page units per kN
    double dispScale = 0;   // page units per mm
    double dispAxisMm = 0;  // the displacement axis's far end
    double dispLowMm = 0;   // its near end: 0, or below the heads' farthest step against the push
};

}  // namespace

double LoadAxisEnd(double largest)
{
    const std::optional<DiagramTicks> ticks = FirstCoveringTicks(largest, kLoadAxisLastDecade);
    if (!ticks) return largest + kLoadAxisMargin;  // beyond every step: a load of no real size
    double end = ticks->count * ticks->unit;
    if (end - largest < kLoadAxisMargin) end += kLoadAxisMargin;
    return end;
}

double DispAxisLength(double lastDispMm)
{
    double length = (ToInteger(lastDispMm / kDispAxisStepMm) + 1.0) * kDispAxisStepMm;
    if (!(length >= kDispAxisStepMm)) length = kDispAxisStepMm;  // a history that never moved forward
    return length;
}

namespace {

/// The displacement axis's tick spacing (mm): also wide enough that the
/// longest label (the last tick's, a cell of half the text size per digit)
/// keeps a gap to the next one.
int DispTickMm(double axisLengthMm)
{
    constexpr int kUnits[] = {50, 100, 200, 250, 500};  // times a power of ten
    constexpr int kLargestScale = 1000000;              // ticks of up to 500 km: far beyond any pier
    constexpr int kLabelSize = 80;
    constexpr int kLabelSpace = 20;  // between two labels along the axis
    const auto labelsApart = [axisLengthMm](long long tick) {
        const long long last = static_cast<long long>(axisLengthMm / static_cast<double>(tick)) * tick;
        const int digits = static_cast<int>(std::to_string(last).size());
        return tick * (kDispAxisUnits / axisLengthMm) >= digits * kLabelSize / 2 + kLabelSpace;
    };
    for (int scale = 1; scale <= kLargestScale; scale *= 10)
        for (int unit : kUnits)
            if (axisLengthMm / (unit * scale) <= kMaxDispTicks && labelsApart(static_cast<long long>(unit) * scale))
                return unit * scale;
    return kUnits[std::size(kUnits) - 1] * kLargestScale;
}

/// The largest displacement of the history (mm): the displacement axis
/// takes every step, the last one not always the farthest.
double LargestDisp(const CHsigDirection& h)
{
    double largest = 0;
    for (double disp : h.Disp) largest = std::max(largest, disp);
    return largest;
}

/// The axis's near end (mm): 0, or where heads stood against the push, the
/// whole 100 mm beyond the farthest of them.
double DispAxisLow(const CHsigDirection& h)
{
    double smallest = 0;
    for (double disp : h.Disp) smallest = std::min(smallest, disp);
    return smallest < 0 ? -DispAxisLength(-smallest) : 0.0;
}

HsigScale ScaleHsigFigure(const CHsigDirection& h)
{
    double smallest = 999.9, largest = -999.9;
    for (double load : h.Load) {
        if (load < smallest) smallest = load;
        if (load > largest) largest = load;
    }
    if (std::fabs(smallest) > std::fabs(largest)) largest = std::fabs(smallest);

    HsigScale scale;
    scale.loadScale = kLoadAxisUnits / (LoadAxisEnd(largest) - smallest);
    scale.dispAxisMm = DispAxisLength(LargestDisp(h));
    scale.dispLowMm = DispAxisLow(h);
    scale.dispScale = kDispAxisUnits / (scale.dispAxisMm - scale.dispLowMm);
    return scale;
}

/// Page y of a displacement (mm): the axis's near end on the frame's bottom.
int DispY(const HsigScale& scale, double dispMm)
{
    return kOriginY - Trunc((dispMm - scale.dispLowMm) * scale.dispScale);
}

PagePoint CurvePoint(const CHsigDirection& h, const HsigScale& scale, std::size_t k)
{
    return {kOriginX - Trunc(h.Load[k] * scale.loadScale), DispY(scale, h.Disp[k])};
}

/// The line of zero displacement across the plot, as a box of no height.
PageBox ZeroLineBox(const HsigScale& scale)
{
    const int y = DispY(scale, 0);
    return {kAxisLeft, y, kOriginX, y};
}

void DrawHsigFrame(FigureFile& pzk, const char* caption, double weight)
{
    pzk.Line(100, 300, 3800, 300, 0, 3);
    pzk.Line(3800, 300, 3800, 5600, 0, 3);
    pzk.Line(3800, 5600, 100, 5600, 0, 3);
    pzk.Line(100, 5600, 100, 300, 0, 3);
    pzk.Line(300, 300, 300, 5600, 0, 3);
    pzk.Text(260, 5500, 120, 120, 90, "弾塑性解析結果");
    pzk.Text(
        260, 4180, 100, 100, 90, Cp932Bytes{FormatCp932("%s   〔自重及び上載荷重  W = %.1f (kN)〕", caption, weight)});
}

// The horizontal load that the analysis applies at the seismic coefficient
// kh, from the totals of chapter 2 (V, the crane's horizontal load H and the
// crane's weight). The transfer method keeps a node's given horizontal load,
// so the crane's H stays and the crane's own weight takes no seismic share:
// (V - crane weight) x kh + H. The other methods replace the
// horizontal load of every node that carries a weight by kh times that
// weight: V x kh.
double GridLoad(const CShgnBasic& b, double kh)
{
    if (b.CalcMethod != Code(CalculationMethod::Transfer)) return b.VerticalTotal * kh;
    const double horizontal = b.HorizontalTotal;
    const double weight = horizontal != 0 ? b.VerticalTotal - b.CraneWeight : b.VerticalTotal;
    return weight * kh + horizontal;
}

struct KhGridLine {
    double kh;
    double load;  // the applied load at kh (kN), GridLoad
    int x;        // page x of the line
};

// The lines of the seismic-coefficient grid, every 0.1 up to the load axis's
// end; each with its labels, so none nearer the load axis's titles than
// their labels' width: a line there would stand unlabelled beside the title
// rule, as a second rule, or its labels against the titles.
std::vector<KhGridLine> KhGridEvery(double step, const HsigScale& scale, const CShgnBasic& b, int roundRule)
{
    std::vector<KhGridLine> grid;
    double kh = 0;
    for (int i = 0; i < kMaxGridLines; ++i) {
        kh = RoundJis(kh + step, 3, roundRule);
        const double load = GridLoad(b, kh);
        const int x = kOriginX - Trunc(load * scale.loadScale);
        if (x < kGridLeft) break;
        grid.push_back({kh, load, x});
    }
    return grid;
}

// Page units between the grid's lines `step` apart.
double GridSpacing(double step, const HsigScale& scale, const CShgnBasic& b)
{
    return std::fabs(GridLoad(b, step) - GridLoad(b, 0)) * scale.loadScale;
}

// The grid every 0.1 as a rule; an axis that holds fewer than two such
// lines (a pier whose loads stay low) gets a finer step, one whose lines
// would stand closer than their labels' width (a pier pushed far beyond
// kh 1) a coarser one, so that the labels never meet.
std::vector<KhGridLine> KhGrid(const HsigScale& scale, const CShgnBasic& b, int roundRule)
{
    if (GridSpacing(kKhGridSteps[0], scale, b) < kMinGridSpacing) {
        for (double step : kKhCoarserSteps)
            if (GridSpacing(step, scale, b) >= kMinGridSpacing) return KhGridEvery(step, scale, b, roundRule);
        // No step keeps two labels apart (a load that hardly grows with kh): one line.
        std::vector<KhGridLine> grid = KhGridEvery(kKhGridSteps[0], scale, b, roundRule);
        grid.resize(std::min<std::size_t>(grid.size(), 1));
        return grid;
    }
    std::vector<KhGridLine> grid = KhGridEvery(kKhGridSteps[0], scale, b, roundRule);
    for (double step : kKhGridSteps) {
        if (static_cast<int>(grid.size()) >= kMinGridLines) break;
        if (GridSpacing(step, scale, b) < kMinGridSpacing) break;
        grid = KhGridEvery(step, scale, b, roundRule);
    }
    return grid;
}

/// Decimals of the grid's labels: one for a grid every 0.1, more for finer ones.
int KhLabelDecimals(const std::vector<KhGridLine>& grid)
{
    if (grid.size() < 2) return 1;
    const double step = grid[1].kh - grid[0].kh;
    if (step > 0.1 - 1e-9) return 1;
    return step > 0.01 - 1e-9 ? 2 : 3;
}

// The elastic-limit mark's leader runs from the point a diagonal step
// aside, then kLeaderRise (or as far as its values need) further along the
// displacement axis; its texts stand on both sides of that second stretch.
constexpr int kLeaderRun = 300;  // across and along, as a rule
constexpr int kLeaderRise = 1300;
constexpr int kLabelGap = 20;                    // between the mark's texts and the frame or a tick
constexpr int kCurveClearance = 2 * kDotRadius;  // between the mark's texts and the curve
constexpr int kOffLeader = 24;                   // the texts left of the leader: their descent and a gap off it
constexpr int kGridBreak = 12;                   // a grid line stops this far short of a text
constexpr int kTickLength = 20;                  // the displacement ticks reach in from the origin line

struct LeaderSide {
    int dx;                 // the corner's offset across: > 0 towards the origin (smaller loads)
    int sy;                 // -1 up the page (larger displacements), +1 down
    int rise = kLeaderRun;  // the diagonal's length along the displacement axis
};

// The plot inside the frame, right of the load-axis label line and left of
// the displacement ticks.
PageBox PlotArea()
{
    return {kAxisLeft + kLabelGap, kFrameTop + kLabelGap, kOriginX - kTickLength - kLabelGap, kOriginY - kLabelGap};
}

PagePoint LeaderCorner(PagePoint p, LeaderSide side) { return {p.x + side.dx, p.y + side.sy * side.rise}; }

// The elastic-limit mark's texts: the title, the coefficient with its load,
// and the displacement.
struct ElasticTexts {
    std::string title, load, disp;
    int titleSize;
};

/// The name of the step marked, as the notes name the check step: the
/// elastic limit, or the check step where another step than the limit named
/// is checked. A direction that reached no limit marks its last step, a
/// lower bound.
ElasticTexts ElasticMarkTexts(const CHsigDirection& h, std::size_t e)
{
    const bool named = h.Choice() == CheckStepChoice::NamedLimit;
    const bool reached = h.Basis() != CheckBasis::NotReached;
    const char* title = !named ? "照査ステップ" : reached ? "弾性限界" : "限界未到達";
    return {FormatCp932(title),
            FormatCp932("水平震度 %5.3f(%6.1f kN)", h.Kh[e], h.Load[e]),
            FormatCp932("変位量   %6.1f mm", h.Disp[e]),
            named && reached ? 80 : 70};
}

// Where the mark's texts stand for a leader: their baselines' starts.
struct ElasticLayout {
    PagePoint corner;
    int end;      // the leader's far end along the displacement axis
    int titleAt;  // the baselines' y: the title's, then the values'
    int valuesAt;
};

ElasticLayout LayoutOf(PagePoint p, LeaderSide side, const ElasticTexts& t)
{
    constexpr int kValuesOffset = 400;  // the values start this far along from the title's start, or
    constexpr int kTitleGap = 50;       // this far past a longer title's end
    constexpr int kEndGap = 25;         // between the values' far end and the leader's corner
    const int titleLength = static_cast<int>(t.title.size()) * t.titleSize / 2;
    const int valuesOffset = std::max(kValuesOffset, titleLength + kTitleGap);
    const int values = static_cast<int>(std::max(t.load.size(), t.disp.size())) * 70 / 2;
    const int rise = std::max(kLeaderRise, valuesOffset + values + kEndGap);
    const PagePoint c = LeaderCorner(p, side);
    const int end = c.y + side.sy * rise;
    const int title = side.sy < 0 ? c.y : end;
    return {c, end, title, title - valuesOffset};
}

// The boxes of the texts, their descent (a tenth of the size, right of the
// baseline at 90 degrees) included.
std::vector<PageBox> ElasticTextBoxes(PagePoint p, LeaderSide side, const ElasticTexts& t)
{
    const ElasticLayout l = LayoutOf(p, side, t);
    const auto box = [](int x, int y, int size, const std::string& text) {
        PageBox b = TextBox(x, y, size, size, 90, static_cast<int>(text.size()));
        b.right += size / 10;
        return b;
    };
    return {box(l.corner.x - kOffLeader, l.titleAt, t.titleSize, t.title),
            box(l.corner.x - kOffLeader, l.valuesAt, 70, t.load),
            box(l.corner.x + 80, l.valuesAt, 70, t.disp)};
}

// What the mark's texts keep clear of: the curve (its dots standing out
// kDotRadius from it), the marks on it, and the grid.
struct GraphObstacles {
    std::vector<PageSegment> curve;
    std::vector<PageBox> marks;
    std::vector<PageSegment> grid;
};

// Up and towards the origin as a rule: the curve climbs away to the left of
// the point. Where that leaves the plot (a point near its right edge or its
// top), or the texts would meet the curve, a mark or a grid line, the first
// other place that is clear: the corner a little nearer or farther across
// (or as far as the plot's edge leaves room for), then down and away from
// the origin (the side below the curve), then the others; then longer
// leaders. A place clear of all but the grid comes next: the grid breaks
// behind the texts. None where no place keeps the texts off the curve: the
// step table lists the step's values (marked ☆) and the notes above it say
// what the step is.
std::optional<LeaderSide> ElasticLeaderSide(PagePoint p, const ElasticTexts& texts, const GraphObstacles& obstacles)
{
    constexpr int kRuns[] = {kLeaderRun, 200, 400, 150, 500};
    constexpr int kFarRuns[] = {700, 1000, 1400, 1800, 2400};
    constexpr int kRises[] = {kLeaderRun, 150, 600, 1000};
    constexpr int kSides[][2] = {{1, -1}, {-1, 1}, {-1, -1}, {1, 1}};
    std::vector<LeaderSide> candidates;
    for (const auto& side : kSides) {
        for (const int run : kRuns) candidates.push_back({side[0] * run, side[1]});
        // Near the plot's edge: the corner as far across as the texts allow.
        const int room = side[0] > 0 ? PlotArea().right - 80 - p.x : p.x - 80 - PlotArea().left;
        if (room > 0 && room < kRuns[0]) candidates.push_back({side[0] * room, side[1]});
    }
    for (const int rise : kRises)
        for (const auto& side : kSides) {
            for (const int run : kRuns) candidates.push_back({side[0] * run, side[1], rise});
            for (const int run : kFarRuns) candidates.push_back({side[0] * run, side[1], rise});
        }
    // The leader crosses no stretch of the curve; the texts keep clear of it and its marks.
    LabelObstacles curve;
    curve.lines = obstacles.curve;
    const auto clearOfCurve = [&](LeaderSide side) {
        const ElasticLayout l = LayoutOf(p, side, texts);
        const PageSegment diagonal{p.x, p.y, l.corner.x, l.corner.y};
        const PageSegment rise{l.corner.x, l.corner.y, l.corner.x, l.end};
        if (!LeaderClear(curve, diagonal, {}) || !LeaderClear(curve, rise, {})) return false;
        for (const PageBox& box : ElasticTextBoxes(p, side, texts))
            if (!Clear(Grown(box, kCurveClearance), obstacles.marks, obstacles.curve)) return false;
        return true;
    };
    const auto clearOfGrid = [&](LeaderSide side) {
        const std::vector<PageBox> boxes = ElasticTextBoxes(p, side, texts);
        return std::all_of(boxes.begin(), boxes.end(), [&](const PageBox& box) {
            return ClearOfLines(box, obstacles.grid, kGridBreak);
        });
    };
    // The texts inside the plot, in the first tier any side passes: clear of
    // the curve and the grid, else of the curve, else (nothing clear) inside.
    LabelObstacles plot;
    plot.sheet = PlotArea();
    const auto placeAt = [&](LeaderSide side) {
        const ElasticLayout l = LayoutOf(p, side, texts);
        std::optional<PageBox> all;
        for (const PageBox& box : ElasticTextBoxes(p, side, texts))
            all = all ? PageBox{std::min(all->left, box.left),
                                std::min(all->top, box.top),
                                std::max(all->right, box.right),
                                std::max(all->bottom, box.bottom)}
                      : box;
        return LabelPlace{l.corner.x,
                          l.corner.y,
                          all.value_or(PageBox{l.corner.x, l.corner.y, l.corner.x, l.corner.y}),
                          std::nullopt};
    };
    const auto cornerInside = [&](LeaderSide side) {
        const ElasticLayout l = LayoutOf(p, side, texts);
        return Inside({l.corner.x, std::min(l.corner.y, l.end), l.corner.x, std::max(l.corner.y, l.end)}, PlotArea());
    };
    // The least a side must keep: its leader crosses no stretch of the
    // curve, its texts touch neither the curve nor a mark.
    const auto offCurve = [&](LeaderSide side) {
        const ElasticLayout l = LayoutOf(p, side, texts);
        if (!LeaderClear(curve, {p.x, p.y, l.corner.x, l.corner.y}, {}) ||
            !LeaderClear(curve, {l.corner.x, l.corner.y, l.corner.x, l.end}, {}))
            return false;
        const std::vector<PageBox> boxes = ElasticTextBoxes(p, side, texts);
        return std::all_of(boxes.begin(), boxes.end(), [&](const PageBox& box) {
            return Clear(box, obstacles.marks, obstacles.curve);
        });
    };
    const std::function<bool(LeaderSide)> tiers[] = {
        [&](LeaderSide side) { return cornerInside(side) && clearOfCurve(side) && clearOfGrid(side); },
        [&](LeaderSide side) { return cornerInside(side) && clearOfCurve(side); },
        [&](LeaderSide side) { return cornerInside(side) && offCurve(side); }};
    // The first side, tier by tier, whose texts stand clear in the plot and
    // that the tier takes; none where no side does.
    for (const auto& tier : tiers)
        for (const LeaderSide& side : candidates)
            if (SearchPlace(plot, std::array{side}, placeAt, PlaceRule{}) && tier(side)) return side;
    return std::nullopt;
}

// The elastic-limit mark's circle at point p, cut at the plot's bottom line
// where a step lies within its radius of it (a deck end held barely moves):
// below that line stand the load axis's titles and labels.
void DrawElasticCircle(FigureFile& pzk, PagePoint p)
{
    constexpr int r = kElasticMarkRadius;
    if (p.y + r <= kOriginY) {
        pzk.Circle(p.x, p.y, r, 2);
        return;
    }
    // Two arcs about p, each under a half turn: from where the circle meets
    // the line up to its top, and on down to the line again.
    const double below = kOriginY - p.y;  // from the centre down to the line, 0..r
    const int half = Trunc(std::sqrt(static_cast<double>(r * r) - below * below));
    pzk.Arc(p.x + half, kOriginY, p.x, p.y, p.x, p.y - r, 2);
    pzk.Arc(p.x, p.y - r, p.x, p.y, p.x - half, kOriginY, 2);
}

// The elastic-limit mark at point p: a circle, a leader and the step's values.
// The texts read up the page from the leader's corner when it rises, from its
// far end when it falls.
void DrawElasticMark(FigureFile& pzk, PagePoint p, LeaderSide side, const ElasticTexts& t)
{
    const ElasticLayout l = LayoutOf(p, side, t);
    DrawElasticCircle(pzk, p);
    pzk.Line(p.x, p.y, l.corner.x, l.corner.y, 0, 2);
    pzk.Line(l.corner.x, l.corner.y, l.corner.x, l.end, 0, 2);
    pzk.Text(l.corner.x - kOffLeader, l.titleAt, t.titleSize, t.titleSize, 90, Cp932Bytes{t.title});
    pzk.Text(l.corner.x - kOffLeader, l.valuesAt, 70, 70, 90, Cp932Bytes{t.load});
    pzk.Text(l.corner.x + 80, l.valuesAt, 70, 70, 90, Cp932Bytes{t.disp});
}

// The ultimate mark at point p: a square round the step's dot, cut at the
// plot's frame. A step on the frame's edge (a deck end held barely moves)
// would otherwise put a side over the load axis's titles below the plot; a
// side cut back to the frame would lie on its line and is left out.
void DrawUltimateMark(FigureFile& pzk, PagePoint p)
{
    constexpr int r = kElasticMarkRadius;
    const int left = std::max(p.x - r, kAxisLeft), right = std::min(p.x + r, kOriginX);
    const int top = std::max(p.y - r, kFrameTop), bottom = std::min(p.y + r, kOriginY);
    if (top == p.y - r) pzk.Line(left, top, right, top, 0, 2);
    if (right == p.x + r) pzk.Line(right, top, right, bottom, 0, 2);
    if (bottom == p.y + r) pzk.Line(right, bottom, left, bottom, 0, 2);
    if (left == p.x - r) pzk.Line(left, bottom, left, top, 0, 2);
}

// Segments between the steps and a dot on every step up to the frame's
// displacement; the segment that leaves the frame ends at its edge. The
// unloaded state is neither dotted nor joined to the first step. Gives the
// boxes of the marks' texts, for the grid to break behind, and the mark's
// texts where they found no place (the circle is drawn all the same).
struct CurveTexts {
    std::vector<PageBox> boxes;
    std::vector<LabelWithoutPlace> withoutPlace;
};
CurveTexts DrawHsigCurve(FigureFile& pzk, const CHsigDirection& h, const HsigScale& scale,
                         const std::vector<KhGridLine>& grid)
{
    GraphObstacles obstacles;  // as drawn, for the elastic-limit mark to keep clear of
    for (std::size_t k = 1; k + 1 < h.Load.size(); ++k) {
        const PagePoint a = CurvePoint(h, scale, k), b = CurvePoint(h, scale, k + 1);
        obstacles.curve.push_back({a.x, a.y, b.x, b.y});
    }
    for (const KhGridLine& line : grid) obstacles.grid.push_back({line.x, kOriginY, line.x, kFrameTop});
    const auto markBox = [](PagePoint p) {
        return PageBox{
            p.x - kElasticMarkRadius, p.y - kElasticMarkRadius, p.x + kElasticMarkRadius, p.y + kElasticMarkRadius};
    };
    // The zero line across a plot that reaches below it: no text on it, a leader may cross it.
    if (scale.dispLowMm < 0) obstacles.marks.push_back(ZeroLineBox(scale));
    for (std::size_t k = 0; k + 1 < h.Load.size(); ++k) {
        const PagePoint b = CurvePoint(h, scale, k + 1);
        if (h.Disp[k + 1] <= scale.dispAxisMm) obstacles.marks.push_back(markBox(b));
    }
    CurveTexts texts;
    for (std::size_t k = 0; k + 1 < h.Load.size(); ++k) {
        const PagePoint a = CurvePoint(h, scale, k), b = CurvePoint(h, scale, k + 1);
        if (h.Disp[k] <= scale.dispAxisMm && h.Disp[k + 1] <= scale.dispAxisMm) {
            if (k > 0) pzk.Line(a.x, a.y, b.x, b.y, 0, 2);
            for (int r = kDotRadius; r >= 1; --r) pzk.Circle(b.x, b.y, r, 2);
            if (static_cast<int>(k) == h.UltStep) DrawUltimateMark(pzk, b);
            if (static_cast<int>(k) == h.ElasticStep) {
                const ElasticTexts t = ElasticMarkTexts(h, k + 1);
                if (const std::optional<LeaderSide> side = ElasticLeaderSide(b, t, obstacles)) {
                    DrawElasticMark(pzk, b, *side, t);
                    texts.boxes = ElasticTextBoxes(b, *side, t);
                } else {
                    DrawElasticCircle(pzk, b);
                    texts.withoutPlace.push_back({Cp932ToUtf8(t.title) + " " + Cp932ToUtf8(t.load), LabelFate::Listed});
                }
            }
        } else if (h.Disp[k] <= scale.dispAxisMm && k > 0) {
            double px = b.x, py = b.y;
            IntersectLines(a.x, a.y, b.x, b.y, kFrameLeft, kFrameTop, kOriginX, kFrameTop, px, py);
            pzk.Line(a.x, a.y, Trunc(px), Trunc(py), 0, 2);
        }
    }
    return texts;
}

// An upright (x = across) or level (y = across) line from `start` down to
// `end` along it, broken where it would run through one of the texts.
void DrawBrokenLine(FigureFile& pzk, bool upright, int across, int start, int end, const std::vector<PageBox>& texts)
{
    const auto line = [&](int from, int to) {
        if (upright)
            pzk.Line(across, from, across, to, 0, 1);
        else
            pzk.Line(from, across, to, across, 0, 1);
    };
    std::vector<std::pair<int, int>> gaps;  // along the line: from, to
    for (const PageBox& box : texts) {
        const PageBox around = Grown(box, kGridBreak);
        const auto [low, high] = upright ? std::pair{around.left, around.right} : std::pair{around.top, around.bottom};
        if (across > low && across < high)
            gaps.push_back(upright ? std::pair{around.top, around.bottom} : std::pair{around.left, around.right});
    }
    std::sort(gaps.begin(), gaps.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    int from = start;  // drawn towards `end`, as the unbroken line is
    for (const auto& [low, high] : gaps) {
        if (high < from && high > end) line(from, high);
        from = std::min(from, low);
    }
    if (from > end) line(from, end);
}

// Grid lines at every 0.1 of the seismic coefficient with the coefficient and
// its load below, the displacement ticks and the axis titles; where the axis
// reaches below 0, the zero line across the plot and its tick labelled.
void DrawHsigAxes(FigureFile& pzk, const HsigScale& scale, const std::vector<KhGridLine>& grid,
                  const std::vector<PageBox>& texts)
{
    for (const KhGridLine& line : grid) {
        const int x = line.x;
        DrawBrokenLine(pzk, true, x, kOriginY, kFrameTop, texts);
        pzk.Text(
            x + kAxisTextSize, 6000, kAxisTextSize, kAxisTextSize, 90, AxisLabel(FormatPageText("(%.0f)", line.load)));
        pzk.Text(x,
                 6000,
                 kAxisTextSize,
                 kAxisTextSize,
                 90,
                 AxisLabel(FormatPageText("%.*f ", KhLabelDecimals(grid), line.kh)));
    }
    pzk.Text(kAxisTitleX, 6000, kAxisTextSize, kAxisTextSize, 90, " 水平震度");
    pzk.Text(kAxisTitleX + 100, 6000, kAxisTextSize, kAxisTextSize, 90, "(荷重(kN))");

    const int tick = DispTickMm(scale.dispAxisMm - scale.dispLowMm);
    const bool belowZero = scale.dispLowMm < 0;
    if (belowZero) {
        const PageBox zero = ZeroLineBox(scale);
        DrawBrokenLine(pzk, false, zero.top, zero.right, zero.left, texts);
    }
    // From the first tick above the frame's bottom corner (0, or the axis's near end below it).
    const long long lowest = static_cast<long long>(std::floor(scale.dispLowMm / tick)) + 1;
    for (long long i = lowest; i < lowest + kMaxGridLines; ++i) {
        const long long r = i * tick;
        if (r > scale.dispAxisMm) break;
        const int y = DispY(scale, static_cast<double>(r));
        if (y <= kFrameTop) break;  // every later tick lies higher still
        const std::string label = FormatLine("%lld", r);
        pzk.Line(kOriginX - kTickLength, y, kOriginX, y, 0, 1);
        pzk.Text(3900, y + 20 * static_cast<int>(label.size()), 80, 80, 90, label);
    }
    pzk.Text(3985, 3200, 80, 80, 90, "変位量(mm)");  // its descent inside the text block, x <= 4000
}

}  // namespace

static void WriteHsigForms(CReportData& job)
{
    const std::filesystem::path& f = job.Folder;
    WriteTextForm(f / "QSB_HSG00.PFM", {""});
    WriteTableForm(f / "QSB_HSG01.PFM",
                   {.x = 0,
                    .y = 0,
                    .widths = {8, 18, 10, 60},
                    .rows = {{"3,3,3,3", "Step数,水平震度(荷重(kN)),変位(mm),杭の状態", "1111,1111,1111,1111"}}});
    WriteTableForm(f / "QSB_HSG02.PFM",
                   {.x = 0,
                    .y = 0,
                    .widths = {8, 18, 10, 60},
                    .rows = {{"1,3,1,3", "$00  ,$01,$02 ,$03", "1111,1111,1111,1111"}}});
    WriteTextForm(f / kLegendForm, LegendLines(kNamedMarks));
    // A direction whose marks stand elsewhere than at the limits named gets a legend of its own.
    for (int d = 0; d < 2; ++d) {
        const MarkNames names = MarkNamesOf(job.Hsig[static_cast<std::size_t>(d)]);
        if (names != kNamedMarks) WriteTextForm(f / kDirectionLegendForm[d], LegendLines(names));
    }
    WriteTextForm(f / kNoteForm, {"    $00" + std::string(kNoteColumns - 3, '^')});
}

static void WriteHsigTable(CReportData& job, ChapterFile& pdt, int d)
{
    const CHsigDirection& h = job.Hsig[static_cast<std::size_t>(d)];
    pdt.Heading(1, DirectionCaption(job.Basic.CalDirection, d));
    // The second direction starts a page of its own.
    bool first = true;
    const auto place = [&](const char* form) {
        if (d != 0 && first)
            pdt.PlaceOnNewPage(form);
        else
            pdt.Place(form);
        first = false;
    };
    for (const std::string& note : NotesInLines(h.Notes(job.UsesRatio()))) {
        place(kNoteForm);
        pdt.Field(0, "%s", note);
    }
    place(MarkNamesOf(h) == kNamedMarks ? kLegendForm : kDirectionLegendForm[d]);
    pdt.Place("QSB_HSG01.PFM");
    pdt.RepeatHead("QSB_HSG01.PFM");
    for (int k = 1; k <= h.StepCount(); ++k) {
        const std::size_t e = static_cast<std::size_t>(k);
        // No elastic-limit mark on a direction that reached none, unless the check step was chosen in the window.
        const bool elastic = k - 1 == h.ElasticStep &&
                             (h.Basis() != CheckBasis::NotReached || h.Choice() != CheckStepChoice::NamedLimit);
        const char* mark = elastic ? " ☆" : k - 1 == h.UltStep ? " ★" : "   ";
        pdt.Place("QSB_HSG02.PFM");
        pdt.Field(0, "%-3s%3d", mark, k);
        pdt.Field(1, "%5.3f (%7.1f)", h.Kh[e], h.Load[e]);
        pdt.Field(2, "%7.1f", h.Disp[e]);

        // The symbols centred for fewer than ten piles: floor((10 - c) * 1.5) blanks.
        const CStateRow& bend = h.BendRows[e];
        const CStateRow& axial = h.AxialRows[e];
        std::string piles = " ";
        if (bend.Count < kNoCentringPiles)
            piles += std::string(static_cast<std::size_t>((kNoCentringPiles - bend.Count) * 3 / 2), ' ');
        for (int i = 0; i < bend.Count; ++i) piles += BendSymbol(DigitOr0(bend, i)) + AxialSymbol(DigitOr0(axial, i));
        pdt.Field(3, "%s", piles);
    }
    pdt.EndRepeatHead();
}

static std::vector<LabelWithoutPlace> WriteHsigFigure(CReportData& job, int d)
{
    const CHsigDirection& h = job.Hsig[static_cast<std::size_t>(d)];
    const std::string name = FormatLine("ZM_HSG%d.PZK", d);
    FigureFile pzk(job.Folder / name, name + "  水平力－水平変位関係図", "46  64");
    DrawHsigFrame(pzk, DirectionCaption(job.Basic.CalDirection, d), job.WeightW);
    const HsigScale scale = ScaleHsigFigure(h);
    const std::vector<KhGridLine> grid = KhGrid(scale, job.Basic, job.RoundRule);
    CurveTexts texts = DrawHsigCurve(pzk, h, scale, grid);
    DrawHsigAxes(pzk, scale, grid, texts.boxes);
    pzk.Close();
    return std::move(texts.withoutPlace);
}

void WriteHsig(CReportData& job) { WriteHsigWithLeftLabels(job); }

std::vector<LabelWithoutPlace> WriteHsigWithLeftLabels(CReportData& job)
{
    ReadHsig(job);
    WriteHsigForms(job);
    std::vector<LabelWithoutPlace> left = WriteHsigFigure(job, 0);
    for (LabelWithoutPlace& label : WriteHsigFigure(job, 1)) left.push_back(std::move(label));

    ChapterFile pdt(job.Folder / kChapterFile, "水平力－変位関係", job.Header);
    pdt.Heading(0, "弾塑性解析結果");
    pdt.Place("QSB_HSG00.PFM");
    WriteHsigTable(job, pdt, 0);
    pdt.PlaceFigure("ZM_HSG0.PZK");
    WriteHsigTable(job, pdt, 1);
    pdt.PlaceFigure("ZM_HSG1.PZK");
    pdt.Close();
    return left;
}

}  // namespace drosset

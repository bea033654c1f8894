// The moment and displacement diagrams of chapter 5 (see pil_diagrams.h).
#include "report/pil_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/printf_text.h"
#include "common/rounding.h"
#include "report/figure_geometry.h"
#include "report/label_boxes.h"
#include "report/label_placement.h"

namespace drosset {

namespace {

constexpr int kDisp = 0;    // series q: displacement (mm)
constexpr int kMoment = 1;  // bending moment (kN*m)

constexpr int kTextSize = 70;   // scale labels
constexpr int kLabelDrop = 14;  // trunc(0.2 x text size): a label stands this far off its tick
constexpr int kTickLength = 20;

// Pile sheet: the value axes run across the page from x = 250, the pile
// down it from the head at y = 1250.
constexpr double kPileValueUnits = 3600;   // page units from -R to R
constexpr double kPileLengthUnits = 4700;  // page units of the length axis
constexpr double kPileLengthStep = 10;     // m: the length axis ends at a whole ten metres
constexpr double kLengthLabelStep = 10;    // m between length labels
constexpr int kMaxLengthLabels = 1000;
constexpr int kPileLeft = 250;
constexpr int kPileHeadY = 1250;   // displacement scale line, the pile head
constexpr int kPileMomentY = 850;  // moment scale line
constexpr int kPileZeroX = 2050;
constexpr int kPileRight = 3850;
constexpr int kGroundMarkX = 3570;

// Superstructure sheet, turned a quarter turn: values across from x = 500,
// the deck up the page from y = 5050.
constexpr double kDeckValueUnits = 3400;
constexpr double kDeckLengthUnits = 4700;
constexpr int kDeckLeft = 500;
constexpr int kDeckMomentY = 5050;  // moment scale line, the deck's start
constexpr int kDeckDispY = 5700;    // displacement scale line
constexpr int kDeckZeroX = 2200;
constexpr int kDeckLabelLift = 350;  // value labels stand up the page from their line
constexpr int kLegendSize = 60;
constexpr int kLegendLine1X = 380;  // baselines of the legends' two lines, in their box from x = 320 to 460
constexpr int kLegendLine2X = 446;

constexpr double kMomentStep = 0.05;    // m between interpolated moment points
constexpr double kDispStepUnits = 10;   // page units between interpolated displacement points
constexpr int kMaxCurveSteps = 100000;  // interpolation steps of one curve at most

int Trunc(double x) { return PageCoord(x); }

constexpr int kPileZeroEndY = 5950;  // the pile diagram's zero line runs down to here
constexpr int kDeckZeroEndY = 550;   // the deck diagram's zero line runs up to here
constexpr int kLineGap = 10;         // between a label and a line broken for it
constexpr int kLengthLabelGap = 15;  // between the zero line and a length label beside it

/// The dashed zero line x from y1 to y2, broken where it would run through a
/// value label (the zero of a scale stands on it).
void WriteZeroLine(FigureFile& pzk, int x, int y1, int y2, const std::vector<PageBox>& labels)
{
    std::vector<std::pair<int, int>> gaps;  // along the line, top < bottom
    for (const PageBox& box : labels)
        if (Crosses(box, {x, y1, x, y2})) gaps.emplace_back(box.top - kLineGap, box.bottom + kLineGap);
    std::sort(gaps.begin(), gaps.end());
    int from = std::min(y1, y2);
    const int to = std::max(y1, y2);
    for (const auto& [top, bottom] : gaps) {
        if (top > from) pzk.Line(x, from, x, top, 1, 3);
        from = std::max(from, bottom);
    }
    if (to > from) pzk.Line(x, from, x, to, 1, 3);
}

/// A legend box of the pile sheet from y = top to bottom: its caption from
/// x = 450 to 1250, the line sample to 1750.
void WritePileLegendBox(FigureFile& pzk, int top, int bottom)
{
    pzk.Line(450, top, 1750, top, 0, 2);
    pzk.Line(450, bottom, 1750, bottom, 0, 2);
    pzk.Line(450, top, 450, bottom, 0, 2);
    pzk.Line(1250, top, 1250, bottom, 0, 2);
    pzk.Line(1750, top, 1750, bottom, 0, 2);
}

// The displacement is dashed by length along the curve on the page, the
// same dashes however steep the curve runs (a deck and its slab, a pile's
// head and its foot), and the legends' samples with them.
constexpr double kDashUnits = 20;     // page units drawn
constexpr double kDashGapUnits = 10;  // page units left blank

/// Writes the segments of one curve: the moment as a thick line, the
/// displacement dashed (a dash from its start); or, without a file, only
/// notes where they run.
class CurvePen {
public:
    CurvePen(FigureFile* pzk, std::vector<PageSegment>* drawn, int q)
        : pzk_(pzk),
          drawn_(drawn),
          q_(q)
    {
    }

    void Segment(int x1, int y1, int x2, int y2)
    {
        if (q_ == kMoment) {
            Emit(x1, y1, x2, y2, 6);
            return;
        }
        if (drawn_ != nullptr)
            drawn_->push_back({x1, y1, x2, y2});  // a gap of the dashes is still the curve to a reader
        if (pzk_ != nullptr) Dash(x1, y1, x2, y2);
    }

    void Emit(int x1, int y1, int x2, int y2, int width)
    {
        if (pzk_ != nullptr) pzk_->Line(x1, y1, x2, y2, 0, width);
        if (drawn_ != nullptr) drawn_->push_back({x1, y1, x2, y2});
    }

private:
    /// The dashes' pieces of the segment, going on from where the last
    /// segment left the pattern (`along_` units into its dash and gap).
    void Dash(int x1, int y1, int x2, int y2)
    {
        const double length = std::hypot(x2 - x1, y2 - y1);
        const auto at = [&](double t) {
            return std::pair<int, int>{static_cast<int>(std::lround(x1 + (x2 - x1) * t / length)),
                                       static_cast<int>(std::lround(y1 + (y2 - y1) * t / length))};
        };
        constexpr double kPeriod = kDashUnits + kDashGapUnits;
        constexpr double kEnd = 1e-9;  // page units: the segment's end reached
        for (double done = 0; length - done > kEnd;) {
            const bool drawing = along_ < kDashUnits;
            const double toTurn = (drawing ? kDashUnits : kPeriod) - along_;
            const double step = std::min(toTurn, length - done);
            if (drawing) {
                const auto [ax, ay] = at(done);
                const auto [bx, by] = at(done + step);
                if (ax != bx || ay != by) pzk_->Line(ax, ay, bx, by, 0, 2);
            }
            done += step;
            along_ = toTurn <= step ? (drawing ? kDashUnits : 0) : along_ + step;
        }
    }

    FigureFile* pzk_;
    std::vector<PageSegment>* drawn_;
    int q_;
    double along_ = 0;  // page units into the current dash and gap
};

const std::vector<double>& Values(const CDiagramData& series, int q)
{
    return q == kDisp ? series.Disp : series.Moment;
}

/// The first interval b (0 <= b < last) with P[b] <= r <= P[b + 1]; the
/// previous one when none holds r.
int FindInterval(const std::vector<double>& P, double r, int previous)
{
    for (std::size_t b = 0; b + 1 < P.size(); ++b)
        if (P[b] <= r && r <= P[b + 1]) return static_cast<int>(b);
    return previous;
}

constexpr double kSamePlace = 0.0005;  // m: the step files give positions to the millimetre

/// Whether two of the points first .. first + count - 1 stand at one place.
bool HasSamePlace(const std::vector<double>& P, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        for (int j = i + 1; j < first + count; ++j)
            if (!(std::fabs(P[i] - P[j]) >= kSamePlace)) return true;
    return false;
}

/// The value at r by the Lagrange polynomial through four points around the
/// interval b: from point 0 at the first interval, from b - 2 at the last,
/// else from b - 1. A series of fewer than four points is interpolated
/// through all its points. Where two of those points stand at one place (a
/// jump, or a damaged file) the polynomial has no meaning: the value then
/// follows the straight line over the interval b, and an interval of no
/// length gives the value at its end.
double InterpolateAt(const std::vector<double>& P, const std::vector<double>& V, int b, double r)
{
    const int n = static_cast<int>(std::min(P.size(), V.size()));
    if (n == 0) return 0;
    const int last = n - 1;
    int c = n < 4 ? 0 : b == 0 ? 0 : b == last - 1 ? b - 2 : b - 1;
    c = std::clamp(c, 0, std::max(n - 4, 0));
    const int m = std::min(n, 4);
    if (!HasSamePlace(P, c, m)) return LagrangeInterpN(m, P.data() + c, V.data() + c, r);
    b = std::clamp(b, 0, std::max(last - 1, 0));
    const int e = std::min(b + 1, last);
    const double width = P[e] - P[b];
    if (!(std::fabs(width) >= kSamePlace)) return V[e];
    return V[b] + (V[e] - V[b]) * (r - P[b]) / width;
}

/// Interpolation steps over a chain of length `length` at step h:
/// trunc(RoundJis(length / h, 1)), none for a step that is not positive.
int CurveSteps(double length, double h, int rule)
{
    if (!(h > 0) || !std::isfinite(length / h)) return 0;
    return std::clamp(Trunc(RoundJis(length / h, 1, rule)), 0, kMaxCurveSteps);
}

void RangeOver(const std::vector<double>& values, double& largest, double& smallest)
{
    for (double v : values) {
        largest = std::max(largest, v);
        smallest = std::min(smallest, v);
    }
}

/// Ticks, ends and scale of both value axes from each series' extremes.
void ScaleValues(CDiagramScale& scale, const std::array<double, 2>& largest, const std::array<double, 2>& smallest,
                 double valueUnits)
{
    for (int q = 0; q < 2; ++q) {
        double a = largest[q];
        if (std::fabs(smallest[q]) > std::fabs(a)) a = std::fabs(smallest[q]);
        const DiagramTicks ticks = TickSearch(a);
        const double range = ticks.count * ticks.unit;
        scale.Max[q] = range;
        scale.Min[q] = -range;
        scale.TickUnit[q] = ticks.unit;
        scale.TickCount[q] = ticks.count;
        scale.Scale[q] = valueUnits / (2 * range);
    }
}

// The diagrams' labels keep this far inside the sheet's frame, farther than
// the computed figures' kSheetInset: their scales stand near its edges.
constexpr int kDiagramInset = 40;
constexpr int kSmallSize = 50;    // where a scale label has no room at kTextSize
constexpr int kCurveGap = 24;     // between a length label and a curve's centre line: half the bold pen and a gap
constexpr int kMaxAcross = 1700;  // how far a length label may move off the zero line
constexpr int kAcrossStep = 10;
constexpr int kAlongSteps[] = {0, -10, 10, -20, 20, -30, 30, -40, 40};
// A length label with no room at its level (a line runs along it) stands
// this far along the zero line from it (page units), on a leader, within
// this far across.
constexpr int kLeaderAlongFirst = 50;
constexpr int kLeaderAlongLast = 400;
constexpr int kLeaderAcross = 600;
constexpr int kLeaderStartOff = 12;  // a leader starts on the zero line (and the line along its level)

/// A value label of a scale axis as placed: its baseline start, size and box.
struct ScaleLabel {
    int x = 0;
    int y = 0;
    int size = 0;
    PageBox box;
};

/// Where the value label `label` of the tick at x stands on the baseline y:
/// centred on its tick where that is clear of the labels placed so far and
/// inside the sheet, else the nearest place along the axis that is, within
/// a third of the ticks' spacing (`tickUnits`) so that it still reads as
/// its tick's; where the figure's size has no such place, at the smaller
/// size. None when neither has room.
std::optional<ScaleLabel> PlaceScaleLabel(const LabelObstacles& axis, const std::string& label, int x, int y,
                                          double tickUnits)
{
    const int cells = TextCells(label);
    const int reach = std::max(0, static_cast<int>(tickUnits / 3));
    std::vector<int> shifts{0};
    for (int d = kLabelSearchStep; d <= reach; d += kLabelSearchStep) shifts.insert(shifts.end(), {d, -d});
    constexpr int kSizes[] = {kTextSize, kSmallSize};
    return AtFirstSize(kSizes, [&](int size) -> std::optional<ScaleLabel> {
        const int centred = x - cells * size / 4;  // half its width of cells * size / 2
        const auto place = SearchPlace(
            axis, shifts, [&](int d) { return PlaceAt(centred + d, y, size, cells); }, PlaceRule{});
        if (!place) return std::nullopt;
        return ScaleLabel{place->x, place->y, size, place->box};
    });
}

/// The lines of `curves` that reach the band the boxes `boxAt` gives at
/// `tries` cover (grown by kCurveGap): the only ones that can run through one.
template <class BoxAt>
std::vector<PageSegment> CurvesNear(const std::vector<PagePoint>& tries, BoxAt boxAt,
                                    const std::vector<PageSegment>& curves)
{
    std::optional<PageBox> band;
    for (const PagePoint& t : tries) {
        const PageBox box = boxAt(t.x, t.y);
        band = band ? PageBox{std::min(band->left, box.left),
                              std::min(band->top, box.top),
                              std::max(band->right, box.right),
                              std::max(band->bottom, box.bottom)}
                    : box;
    }
    std::vector<PageSegment> near;
    if (!band) return near;
    const PageBox reach = Grown(*band, kCurveGap);
    for (const PageSegment& c : curves)
        if (std::max(c.x1, c.x2) >= reach.left && std::min(c.x1, c.x2) <= reach.right &&
            std::max(c.y1, c.y2) >= reach.top && std::min(c.y1, c.y2) <= reach.bottom)
            near.push_back(c);
    return near;
}

/// A length label as placed: its baseline start, and the leader from its
/// point of the zero line where it stands off that point's level.
struct LengthSpot {
    int x = 0;
    int y = 0;
    std::optional<PageSegment> leader;
};

/// The nearest place to `home` (beside the zero line, or `mirror` on its other
/// side) for a length label whose box `boxAt(x, y)` gives, where no line of
/// `curves` runs and no other label or line stands: moved across the axis
/// first, then a little along it. Where a line runs along the label's level
/// (the ground line, a chain's joint) and leaves it no such place, farther
/// along on a thin leader from `axisPoint`, its point of the zero line, that
/// crosses no label and no axis line (it may cross the lines along its level).
/// None when neither has room: the caller reports that length as dropped.
template <class BoxAt>
std::optional<LengthSpot> ClearSpot(PagePoint axisPoint, std::pair<int, int> home, std::pair<int, int> mirror,
                                    BoxAt boxAt, const std::vector<PageSegment>& curves, const LabelObstacles& around)
{
    static const std::vector<int> along(std::begin(kAlongSteps), std::end(kAlongSteps));
    const std::vector<PagePoint> tries =
        AcrossThenAlong({home.first, home.second}, {mirror.first, mirror.second}, kMaxAcross, kAcrossStep, along);
    const std::vector<PageSegment> near = CurvesNear(tries, boxAt, curves);
    const auto place = SearchPlace(
        around,
        tries,
        [&](const PagePoint& t) {
            return LabelPlace{t.x, t.y, boxAt(t.x, t.y), std::nullopt};
        },
        PlaceRule{.curveGap = kCurveGap},
        MarkSet{.curves = &near});
    if (place) return LengthSpot{place->x, place->y, std::nullopt};
    static const std::vector<int> farther = [] {
        std::vector<int> moves;
        for (int d = kLeaderAlongFirst; d <= kLeaderAlongLast; d += kAcrossStep) moves.insert(moves.end(), {-d, d});
        return moves;
    }();
    const std::vector<PagePoint> apart =
        AcrossThenAlong({home.first, home.second}, {mirror.first, mirror.second}, kLeaderAcross, kAcrossStep, farther);
    const std::vector<PageSegment> nearApart = CurvesNear(apart, boxAt, curves);
    const auto onLeader = SearchPlace(
        around,
        apart,
        [&](const PagePoint& t) -> std::optional<LabelPlace> {
            const PageBox box = boxAt(t.x, t.y);
            const std::optional<PageSegment> leader = LeaderFrom(axisPoint, box);
            if (!leader) return std::nullopt;
            return LabelPlace{t.x, t.y, box, leader};
        },
        PlaceRule{.leader = {LabelObstacles::kLabelGap, kLeaderStartOff, 0}, .curveGap = kCurveGap},
        MarkSet{.curves = &nearApart});
    if (onLeader) return LengthSpot{onLeader->x, onLeader->y, onLeader->leader};
    return std::nullopt;
}

/// Writes the length label `label` at `spot` (its leader first, thin), and
/// keeps its box and leader in `around` for the labels after it.
void WriteLengthLabel(FigureFile& pzk, const LengthSpot& spot, const PageBox& box, int angle, const std::string& label,
                      LabelObstacles& around)
{
    if (spot.leader) {
        pzk.Line(spot.leader->x1, spot.leader->y1, spot.leader->x2, spot.leader->y2, 0, 1);
        around.lines.push_back(*spot.leader);
    }
    pzk.Text(spot.x, spot.y, kTextSize, kTextSize, angle, label);
    around.labels.push_back(box);
}

/// Calls at(r, v) for each point of the curve through the points (P, V) as
/// it is drawn at step h: every h from P[0] + h, short of the last point.
template <class At>
void ForEachCurvePoint(const std::vector<double>& P, const std::vector<double>& V, double h, int rule, At at)
{
    const int steps = CurveSteps(P.back(), h, rule);
    int b = 0;
    for (int j = 1; j < steps; ++j) {
        const double r = j * h + P[0];
        b = FindInterval(P, r, b);
        at(r, InterpolateAt(P, V, b, r));
    }
}

/// Draws the curve of series q through the points (P, V) from its first
/// point on with `pen`, page x of a value by toX and page y of a position
/// by toY; gives the page point it ends at.
template <class ToX, class ToY>
PagePoint TraceCurve(CurvePen& pen, const std::vector<double>& P, const std::vector<double>& V, double h, int rule,
                     ToX toX, ToY toY)
{
    PagePoint at{toX(V[0]), toY(P[0])};
    ForEachCurvePoint(P, V, h, rule, [&](double r, double v) {
        const PagePoint next{toX(v), toY(r)};
        pen.Segment(at.x, at.y, next.x, next.y);
        at = next;
    });
    return at;
}

/// Widens the range over the curve of series q as it is drawn at step h:
/// the interpolation between points may run past the points' own extremes.
void RangeOverCurve(const CDiagramData& series, int q, double h, int rule, double& largest, double& smallest)
{
    const std::vector<double>& P = series.Pos;
    const std::vector<double>& V = Values(series, q);
    if (P.empty() || V.size() < P.size()) return;
    ForEachCurvePoint(P, V, h, rule, [&](double, double v) {
        largest = std::max(largest, v);
        smallest = std::min(smallest, v);
    });
}

// Extremes start here, so that a step without points still gets an axis.
constexpr double kNoLargest = -999.9;
constexpr double kNoSmallest = 999.9;

}  // namespace

CDiagramScale ScalePileFigure(const std::vector<CKuiData>& piles, int rule)
{
    std::array<double, 2> largest{kNoLargest, kNoLargest};
    std::array<double, 2> smallest{kNoSmallest, kNoSmallest};
    double longest = 0;
    for (const CKuiData& kui : piles) {
        for (int q = 0; q < 2; ++q) RangeOver(Values(kui.Series, q), largest[q], smallest[q]);
        if (!kui.Series.Pos.empty()) longest = std::max(longest, kui.Series.Pos.back());
    }
    CDiagramScale scale;
    scale.Length = (ToInteger(longest / kPileLengthStep) + 1.0) * kPileLengthStep;
    scale.LengthScale = kPileLengthUnits / scale.Length;
    for (const CKuiData& kui : piles) {
        RangeOverCurve(
            kui.HeadSeries, kDisp, kDispStepUnits / scale.LengthScale, rule, largest[kDisp], smallest[kDisp]);
        RangeOverCurve(kui.HeadSeries, kMoment, kMomentStep, rule, largest[kMoment], smallest[kMoment]);
    }
    ScaleValues(scale, largest, smallest, kPileValueUnits);
    return scale;
}

CDiagramScale ScaleDeckFigure(const std::vector<CDiagramData>& chains, int rule)
{
    std::array<double, 2> largest{kNoLargest, kNoLargest};
    std::array<double, 2> smallest{kNoSmallest, kNoSmallest};
    double total = 0;
    for (const CDiagramData& chain : chains) {
        for (int q = 0; q < 2; ++q) RangeOver(Values(chain, q), largest[q], smallest[q]);
        if (!chain.Pos.empty()) total += chain.Pos.back();
    }
    CDiagramScale scale;
    scale.Length = ToInteger(total) + 1.0;
    scale.LengthScale = kDeckLengthUnits / scale.Length;
    for (const CDiagramData& chain : chains) {
        RangeOverCurve(chain, kDisp, kDispStepUnits / scale.LengthScale, rule, largest[kDisp], smallest[kDisp]);
        RangeOverCurve(chain, kMoment, kMomentStep, rule, largest[kMoment], smallest[kMoment]);
    }
    ScaleValues(scale, largest, smallest, kDeckValueUnits);
    return scale;
}

std::string PileFigureFileName(int d, int k, int s)
{
    constexpr int kLastPileDigit = 9;  // the pile takes the thousands digit
    constexpr int kLastThreeDigitStep = 999;
    if (d >= 0 && d <= 1 && k >= 0 && k + 1 <= kLastPileDigit && s >= 0 && s <= kLastThreeDigitStep)
        return FormatLine("ZM_P%d.PZK", (d + 1) * 10000 + (k + 1) * 1000 + s);
    return FormatLine("ZM_P%d_%d_%d.PZK", d + 1, k + 1, s);
}

std::string DeckFigureFileName(int d, int s) { return FormatLine("ZM_JB%d%03d.PZK", d + 1, s); }

void WriteDiagramFrame(FigureFile& pzk, const std::string& caption, int s, double kh, int k, const CShgnBasic& b)
{
    if (k >= 0) {
        // The pile by its column, and its row where two rows are studied.
        const int perRow = std::max(b.KuiPerRow(), 1);
        const int column = k % perRow;
        const std::string rowCaption = StudiedRowCaption(b.StudyRowSpan, k / perRow);
        const std::string row = rowCaption.empty() ? "" : rowCaption + " ";
        pzk.Text(200,
                 460,
                 120,
                 120,
                 0,
                 Cp932Bytes{FormatCp932("〔%s杭%2d列目〕 %-6s   ステップ%d  (水平震度 = %5.3f )",
                                        row.c_str(),
                                        column + 1,
                                        caption,
                                        s + 1,
                                        kh)});
        WriteSheetFrame(pzk);
        WriteTitleRule(pzk);
        pzk.Line(kPileLeft, kPileMomentY, kPileRight, kPileMomentY, 0, 3);
        pzk.Line(kPileLeft, kPileHeadY, kPileRight, kPileHeadY, 0, 3);
        pzk.Text(500, 700, 70, 70, 0, "モーメント M (kN・m)");
        pzk.Line(1300, 670, 1700, 670, 0, 6);
        WritePileLegendBox(pzk, 610, 720);
        pzk.Text(500, 1100, 70, 70, 0, "変  位     δ   (mm)");
        CurvePen(&pzk, nullptr, kDisp).Segment(1300, 1070, 1700, 1070);
        WritePileLegendBox(pzk, 1010, 1120);
        return;
    }
    WriteSheetFrame(pzk);
    pzk.Line(300, 300, 300, 6200, 0, 3);
    pzk.Text(260,
             6100,
             120,
             120,
             90,
             Cp932Bytes{FormatCp932("〔 上部工 〕 %-6s   ステップ%d  (水平震度 = %5.3f )", caption, s + 1, kh)});
    pzk.Line(kDeckLeft, kDeckMomentY, 3900, kDeckMomentY, 0, 3);
    pzk.Line(kDeckLeft, kDeckDispY, 3900, kDeckDispY, 0, 3);
    // The legends' two lines a little smaller than the sheet's 70, so that
    // both stand apart inside their box of 140 units.
    pzk.Text(kLegendLine1X, 5500, kLegendSize, kLegendSize, 90, "モーメント");
    pzk.Text(kLegendLine2X, 5500, kLegendSize, kLegendSize, 90, " M (kN・m)");
    pzk.Line(320, 5520, 320, 4920, 0, 2);
    pzk.Line(460, 5520, 460, 4920, 0, 2);
    pzk.Line(320, 5520, 460, 5520, 0, 2);
    pzk.Line(320, 4920, 460, 4920, 0, 2);
    pzk.Line(320, 5140, 460, 5140, 0, 2);
    pzk.Line(390, 5100, 390, 4960, 0, 6);
    pzk.Text(kLegendLine1X, 6150, kLegendSize, kLegendSize, 90, "  変  位  ");
    pzk.Text(kLegendLine2X, 6150, kLegendSize, kLegendSize, 90, " δ ( mm )");
    pzk.Line(320, 6170, 320, 5570, 0, 2);
    pzk.Line(460, 6170, 460, 5570, 0, 2);
    pzk.Line(320, 6170, 460, 6170, 0, 2);
    pzk.Line(320, 5570, 460, 5570, 0, 2);
    pzk.Line(320, 5790, 460, 5790, 0, 2);
    CurvePen(&pzk, nullptr, kDisp).Segment(390, 5750, 390, 5610);
}

std::vector<LabelWithoutPlace> WritePileAxes(FigureFile& pzk, const CDiagramScale& scale,
                                             const std::vector<PageSegment>& curves)
{
    std::vector<LabelWithoutPlace> left;
    std::vector<PageBox> labels;
    for (int q = 0; q < 2; ++q) {
        const int y = q == kDisp ? kPileHeadY : kPileMomentY;
        const double tickUnits = scale.TickUnit[q] * scale.Scale[q];
        LabelObstacles axis;
        axis.sheet = {kSheetFrame.left + kDiagramInset, 0, kSheetFrame.right - kDiagramInset, y};
        for (int j = 0; j <= 2 * scale.TickCount[q]; ++j) {
            const double v = j * scale.TickUnit[q] + scale.Min[q];
            const int x = Trunc((v - scale.Min[q]) * scale.Scale[q]) + kPileLeft;
            pzk.Line(x, y, x, y - kTickLength, 0, 2);
            const std::string label = FormatPageText("%1.2f", v);
            const std::optional<ScaleLabel> place =
                PlaceScaleLabel(axis, label, x, y - kLabelDrop - kTickLength, tickUnits);
            if (!place) {  // no room near its tick, at either size
                left.push_back({label, LabelFate::Dropped});
                continue;
            }
            pzk.Text(place->x, place->y, place->size, place->size, 0, label);
            axis.labels.push_back(place->box);
            labels.push_back(TextBox(place->x, place->y, place->size, place->size, 0, TextCells(label)));
        }
    }
    WriteZeroLine(pzk, kPileZeroX, kPileMomentY, kPileZeroEndY, labels);
    // The length labels stand beside the zero line, each hanging from its
    // depth, clear of the line, the head's scale labels and the curves (or
    // on a leader from its depth).
    LabelObstacles around;
    around.sheet = {kSheetFrame.left + kDiagramInset,
                    kPileHeadY,
                    kSheetFrame.right - kDiagramInset,
                    kSheetFrame.bottom - kDiagramInset};
    around.labels = labels;
    around.lines = {{kPileZeroX, kPileMomentY, kPileZeroX, kPileZeroEndY},
                    {kPileLeft, kPileHeadY, kPileRight, kPileHeadY}};
    for (int i = 0; i <= kMaxLengthLabels && i * kLengthLabelStep <= scale.Length; ++i) {
        const double v = i * kLengthLabelStep;
        const std::string label = FormatPageText("%1.0f", v);
        const int cells = TextCells(label);
        const int y = Trunc(v * scale.LengthScale) + kPileHeadY + kTextSize;
        const auto spot = ClearSpot(
            {kPileZeroX, y - kTextSize},
            {kPileZeroX + kLengthLabelGap, y},
            {kPileZeroX - kLengthLabelGap - cells * kTextSize / 2, y},
            [cells](int bx, int by) { return LabelBox(bx, by, kTextSize, cells); },
            curves,
            around);
        if (!spot) {
            left.push_back({label, LabelFate::Dropped});
            continue;
        }
        WriteLengthLabel(pzk, *spot, LabelBox(spot->x, spot->y, kTextSize, cells), 0, label, around);
    }
    return left;
}

namespace {

void TracePileCurves(FigureFile* pzk, std::vector<PageSegment>* drawn, const CDiagramScale& scale, const CKuiData& kui,
                     int rule)
{
    const std::vector<double>& P = kui.HeadSeries.Pos;
    if (P.empty() || kui.Series.Pos.empty()) return;
    for (int q = 0; q < 2; ++q) {
        const std::vector<double>& V = Values(kui.HeadSeries, q);
        if (V.size() < P.size()) continue;
        if (pzk != nullptr) pzk->Note(q == kDisp ? "  変 位 δ" : "  モーメント M");
        const double h = q == kDisp ? kDispStepUnits / scale.LengthScale : kMomentStep;
        const auto X = [&](double value) { return Trunc((value - scale.Min[q]) * scale.Scale[q]) + kPileLeft; };
        const auto Y = [&](double r) { return Trunc(r * scale.LengthScale) + kPileHeadY; };
        CurvePen pen(pzk, drawn, q);
        // The curve ends at the last interpolated point, short of the tip.
        TraceCurve(pen, P, V, h, rule, X, Y);
    }
    // The ground surface lies EmbedTop above the tip, which is the last point.
    const int ground = Trunc((kui.Series.Pos.back() - kui.EmbedTop) * scale.LengthScale) + kPileHeadY;
    CurvePen(pzk, drawn, kDisp).Emit(kPileLeft, ground, kPileRight, ground, 2);
    if (pzk != nullptr) WriteGroundMark(*pzk, kGroundMarkX, ground, -std::numbers::pi / 2);
}

}  // namespace

void WritePileCurves(FigureFile& pzk, const CDiagramScale& scale, const CKuiData& kui, int rule)
{
    TracePileCurves(&pzk, nullptr, scale, kui, rule);
}

std::vector<PageSegment> PileCurveLines(const CDiagramScale& scale, const CKuiData& kui, int rule)
{
    std::vector<PageSegment> drawn;
    TracePileCurves(nullptr, &drawn, scale, kui, rule);
    return drawn;
}

void WriteGroundMark(FigureFile& pzk, double x0, double y0, double theta)
{
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const auto stroke = [&](double x1, double y1, double x2, double y2) {
        double ends[2][2] = {{x1, y1}, {x2, y2}};
        for (auto& p : ends) {
            double tx, ty;
            TransformPoint(p[0], p[1], x0, y0, c, s, 1, x0, y0, tx, ty);
            TransformPoint(tx, ty, x0, y0, 0, 1, 1, x0, y0, p[0], p[1]);
        }
        pzk.Line(Trunc(ends[0][0]), Trunc(ends[0][1]), Trunc(ends[1][0]), Trunc(ends[1][1]), 0, 2);
    };
    // Nine short hatch strokes in three groups, 100 units apart.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) stroke(x0 + 100 * i + 20 * j, y0, x0 + 100 * i + 20 * j - 20, y0 + 50);
    // Six strokes at atan(0.4) in two groups.
    const double alpha = std::atan(0.4);
    const double sa = std::sin(alpha);
    const double ca = std::cos(alpha);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double t = 10 * j + 60 * sa;
            stroke(Trunc(x0 + 100 * i + 40 - 10 * j * sa),
                   Trunc(y0 + 10 * j * ca),
                   Trunc(x0 + 100 * i + 100 - t * sa),
                   Trunc(y0 + t * ca));
        }
    }
}

std::vector<LabelWithoutPlace> WriteDeckAxes(FigureFile& pzk, const CDiagramScale& scale,
                                             const std::vector<PageSegment>& curves)
{
    std::vector<LabelWithoutPlace> left;
    std::vector<PageBox> labels;
    for (int q = 0; q < 2; ++q) {
        const int y = q == kDisp ? kDeckDispY : kDeckMomentY;
        for (int j = 0; j <= 2 * scale.TickCount[q]; ++j) {
            const double v = j * scale.TickUnit[q] + scale.Min[q];
            const int x = Trunc((v - scale.Min[q]) * scale.Scale[q]) + kDeckLeft;
            pzk.Line(x, y, x, y + kTickLength, 0, 2);
            const std::string label = FormatPageText("%8.1f", v);
            const int labelX = x + kTextSize / 2, labelY = y - kTickLength - kLabelDrop + kDeckLabelLift;
            pzk.Text(labelX, labelY, kTextSize, kTextSize, 90, label);
            // The whole field, its right-aligning blanks at its foot included: a
            // dash of the zero line just below "0.0" would read as a minus sign.
            labels.push_back(TextBox(labelX, labelY, kTextSize, kTextSize, 90, TextCells(label)));
        }
    }
    WriteZeroLine(pzk, kDeckZeroX, kDeckDispY, kDeckZeroEndY, labels);
    // The length labels read up the page beside the zero line from their
    // point of the deck, clear of it, the moment scale line and the curves.
    LabelObstacles around;
    around.sheet = {kSheetFrame.left + kDiagramInset,
                    kSheetFrame.top + kDiagramInset,
                    kSheetFrame.right - kDiagramInset,
                    kDeckMomentY};
    around.labels = labels;
    around.lines = {{kDeckZeroX, kDeckDispY, kDeckZeroX, kDeckZeroEndY}, {kDeckLeft, kDeckMomentY, 3900, kDeckMomentY}};
    const auto boxAt = [](int cells) {
        return [cells](int x, int y) {  // glyphs left of x, reading up from y
            return PageBox{x - kTextSize, y - cells * kTextSize / 2, x + kTextSize / 10, y};
        };
    };
    for (int i = 0; i <= kMaxLengthLabels && i * kLengthLabelStep <= scale.Length; ++i) {
        const double v = i * kLengthLabelStep;
        const std::string label = FormatPageText("%1.0f", v);
        const int y = kDeckMomentY - Trunc(v * scale.LengthScale);
        const int right = kDeckZeroX + kLengthLabelGap + kTextSize;
        const auto spot = ClearSpot({kDeckZeroX, y},
                                    {right, y},
                                    {kDeckZeroX - kLengthLabelGap - kTextSize / 10, y},
                                    boxAt(TextCells(label)),
                                    curves,
                                    around);
        if (!spot) {
            left.push_back({label, LabelFate::Dropped});
            continue;
        }
        WriteLengthLabel(pzk, *spot, boxAt(TextCells(label))(spot->x, spot->y), 90, label, around);
    }
    return left;
}

namespace {

void TraceDeckCurves(FigureFile* pzk, std::vector<PageSegment>* drawn, const CDiagramScale& scale,
                     const std::vector<CDiagramData>& chains, int rule)
{
    double offset = 0;  // deck length before the chain (m)
    int joinX = 0;      // end of the previous chain's moment curve
    int joinY = 0;
    for (const CDiagramData& chain : chains) {
        const std::vector<double>& P = chain.Pos;
        if (P.empty()) continue;
        const int last = static_cast<int>(P.size()) - 1;
        for (int q = 0; q < 2; ++q) {
            const std::vector<double>& V = Values(chain, q);
            if (V.size() < P.size()) continue;
            if (pzk != nullptr) pzk->Note(q == kDisp ? "  変 位 δ" : "  モーメント M");
            const double h = q == kDisp ? kDispStepUnits / scale.LengthScale : kMomentStep;
            const auto X = [&](double value) { return Trunc((value - scale.Min[q]) * scale.Scale[q]) + kDeckLeft; };
            const auto Y = [&](double r) { return kDeckMomentY - Trunc((offset + r) * scale.LengthScale); };
            CurvePen pen(pzk, drawn, q);
            const int x0 = X(V[0]);
            const int y0 = Y(P[0]);
            // The moment line jumps from the previous chain's end to this start.
            if (q == kMoment && joinX != 0 && joinY != 0 && x0 != 0 && y0 != 0) pen.Emit(joinX, joinY, x0, y0, 6);
            const PagePoint end = TraceCurve(pen, P, V, h, rule, X, Y);
            // Unlike a pile's, a chain's curve runs to its last point.
            const int x = X(V[last]);
            const int y = Y(P[last]);
            pen.Segment(end.x, end.y, x, y);
            if (q == kMoment) {
                joinX = x;
                joinY = y;
            }
        }
        offset += P[last];
    }
}

}  // namespace

void WriteDeckCurves(FigureFile& pzk, const CDiagramScale& scale, const std::vector<CDiagramData>& chains, int rule)
{
    TraceDeckCurves(&pzk, nullptr, scale, chains, rule);
}

std::vector<PageSegment> DeckCurveLines(const CDiagramScale& scale, const std::vector<CDiagramData>& chains, int rule)
{
    std::vector<PageSegment> drawn;
    TraceDeckCurves(nullptr, &drawn, scale, chains, rule);
    return drawn;
}

void WritePileFigures(CReportData& job, int d, int s)
{
    const std::string caption = DirectionCaption(job.Basic.CalDirection, d);
    const CDiagramScale scale = ScalePileFigure(job.KuiList, job.RoundRule);
    for (std::size_t k = 0; k < job.KuiList.size(); ++k) {
        CKuiData& kui = job.KuiList[k];
        kui.FigureName = PileFigureFileName(d, static_cast<int>(k), s);
        FigureFile pzk(job.Folder / kui.FigureName, kui.FigureName + "   モーメント図", "46  65");
        WriteDiagramFrame(pzk, caption, s, StepKh(job, d, s), static_cast<int>(k), job.Basic);
        WritePileAxes(pzk, scale, PileCurveLines(scale, kui, job.RoundRule));
        WritePileCurves(pzk, scale, kui, job.RoundRule);
        pzk.Close();
    }
}

void WriteDeckFigure(CReportData& job, int d, int s)
{
    job.DeckFigureName = DeckFigureFileName(d, s);
    FigureFile pzk(job.Folder / job.DeckFigureName, job.DeckFigureName + "   モーメント図", "46  65");
    WriteDiagramFrame(pzk, DirectionCaption(job.Basic.CalDirection, d), s, StepKh(job, d, s), -1, job.Basic);
    const CDiagramScale scale = ScaleDeckFigure(job.DeckChainList, job.RoundRule);
    WriteDeckAxes(pzk, scale, DeckCurveLines(scale, job.DeckChainList, job.RoundRule));
    WriteDeckCurves(pzk, scale, job.DeckChainList, job.RoundRule);
    pzk.Close();
}

}  // namespace drosset

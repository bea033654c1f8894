// The three figures beside chapter 2's forms for a hollow-girder deck: the
// cap beam ("ZM_PCU.PZK", an elevation over its piles and a schematic cross
// section, labelled with the cap-beam dimensions a..g), the concrete between
// two girders ("ZM_PCK.PZK", fixed but for three values) and the hollow
// girder's section to scale ("ZM_PCH.PZK"). Page units, y down; every line
// of style 0 and width 2.
#include "report/pc_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/rounding.h"
#include "common/run_rules.h"
#include "report/figure_geometry.h"
#include "report/label_placement.h"
#include "report/report_data.h"

namespace drosset {

namespace {

constexpr int kTextSize = 70;  // character cell of the labels (T)
constexpr double kMmPerM = 1000.0;
constexpr int kLineWidth = 2;

/// A drawing model: nodes (model units) and the lines joining them.
struct Model {
    std::vector<double> x, y;
    std::vector<std::pair<int, int>> lines;

    int Add(double nx, double ny)
    {
        x.push_back(nx);
        y.push_back(ny);
        return static_cast<int>(x.size()) - 1;
    }
    /// A node moved by (dx, dy) from the last one.
    int Step(double dx, double dy) { return Add(x.back() + dx, y.back() + dy); }
    /// Lines joining nodes first..last in order, and the last back to the first.
    void Close(int first)
    {
        const int last = static_cast<int>(x.size()) - 1;
        for (int i = first; i < last; ++i) lines.push_back({i, i + 1});
        lines.push_back({last, first});
    }
};

int Trunc(double v) { return PageCoord(v); }

/// The cap-beam figure as it is drawn: its lines in order, and its texts at
/// the places their dimensions want them. The texts are placed once every
/// line is known (PlaceLabels), then every record is written in the order
/// drawn (WriteTo).
class CapBeamSheet {
public:
    void Line(int x1, int y1, int x2, int y2)
    {
        records_.push_back({{x1, y1, x2, y2}, -1});
        lines_.push_back({x1, y1, x2, y2});
    }
    /// A dimension's text wanted with its baseline start at (x, y); `own` is
    /// its dimension line or leader, which it must read as belonging to.
    void Label(int x, int y, const std::string& text, const PageSegment& own)
    {
        records_.push_back({{}, static_cast<int>(labels_.size())});
        labels_.push_back({{x, y}, text, own, std::nullopt});
    }
    /// Places every text; gives those that found no place, written where wanted.
    std::vector<LabelWithoutPlace> PlaceLabels(const PageBox& sheet);
    void WriteTo(FigureFile& pzk) const;

private:
    struct Record {
        PageSegment line;
        int label = -1;  // index into labels_, or -1 for a line
    };
    struct Wanted {
        PagePoint at;  // baseline start
        std::string text;
        PageSegment own;
        std::optional<PageSegment> leader;  // from its dimension, where it stands apart
    };
    std::optional<LabelPlace> OnLeader(const LabelObstacles& around, std::size_t k, const MarkSet& marks) const;
    std::vector<Record> records_;
    std::vector<Wanted> labels_;
    std::vector<PageSegment> lines_;
};

/// Page units around its wanted place that a text is looked for in.
constexpr int kLabelReach = 3 * kTextSize;

/// A text moved off its wanted place stands nearer its own dimension than any other's.
constexpr PlaceRule kCapBeamLabelPlace{.own = OwnMark::NearestMark};

/// Where no place near is clear: farther off, on a leader from its own
/// dimension line (which the leader may start on), nearer that leader than
/// any other dimension.
constexpr int kLeaderReach = 12 * kTextSize;
constexpr int kLeaderSearchStep = 4 * kLabelSearchStep;
constexpr int kLeaderStartStep = 20;  // between the points of its dimension a leader may start at
constexpr int kLeaderOffEnds = 40;    // past an arrowhead's strokes
constexpr int kLeaderWidth = 1;
constexpr PlaceRule kCapBeamLeaderPlace{.leader = {.labelMargin = LabelObstacles::kLabelGap / 2},
                                        .mayCross = LeaderMayCross::OwnMark,
                                        .own = OwnMark::NearestLeader};

/// Where the cap-beam figure's texts keep: inside the box its size line
/// "46  10" declares (ten lines of 100 units across the text block, 4000
/// wide), a label's gap from its edges.
inline const PageBox kCapBeamSheet = Grown({0, 0, 4000, 1000}, -LabelObstacles::kLabelGap);

/// Half-width cells a text inks: without the blanks that pad it ("h1   ").
int InkedCells(const std::string& text)
{
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? 0 : TextCells(text.substr(0, last + 1));
}

// Each text stays where its dimension wants it while that place is clear:
// inside the sheet, its record's box over no text placed before it (and
// apart from one on its line), and no
// line through its box (the descent below the baseline included; a line may
// touch the box's edge, as the dimensions' extension lines end at their
// texts' cells). Else (a long beam drawn small, short parts) it stands at
// the nearest place within kLabelReach that the placement rules find free of
// the lines and the other texts, and nearer its own dimension than any
// other's; with none, farther off on a leader from its dimension line; with
// none either, where it was wanted, and it is reported.
std::vector<LabelWithoutPlace> CapBeamSheet::PlaceLabels(const PageBox& sheet)
{
    std::vector<LabelWithoutPlace> left;
    // The box the placement rules measure (the glyphs' descent below the
    // baseline included), and the text record's own cell box.
    const auto labelBox = [](const Wanted& w) { return LabelBox(w.at.x, w.at.y, kTextSize, InkedCells(w.text)); };
    const auto recordBox = [](const Wanted& w) {
        return TextBox(w.at.x, w.at.y, kTextSize, kTextSize, 0, InkedCells(w.text));
    };
    std::vector<PageSegment> owns;
    for (const Wanted& w : labels_) owns.push_back(w.own);
    for (std::size_t k = 0; k < labels_.size(); ++k) {
        Wanted& label = labels_[k];
        const PageBox record = recordBox(label), box = labelBox(label);
        const bool clear =
            Inside(box, sheet) && ClearOfLines(box, lines_, 0) &&
            std::none_of(labels_.begin(), labels_.begin() + static_cast<std::ptrdiff_t>(k), [&](const Wanted& before) {
                return !LabelsApart(record, recordBox(before), 0);
            });
        if (clear) continue;
        LabelObstacles around;
        around.sheet = sheet;
        around.lines = lines_;
        for (std::size_t other = 0; other < labels_.size(); ++other)
            if (other != k) around.labels.push_back(labelBox(labels_[other]));
        const auto place = SearchPlace(around,
                                       OffsetsNearestFirst(kLabelReach, kLabelSearchStep),
                                       [&](const PageOffset& d) {
                                           Wanted moved = label;
                                           moved.at = {label.at.x + d.dx, label.at.y + d.dy};
                                           return LabelPlace{moved.at.x, moved.at.y, labelBox(moved), std::nullopt};
                                       },
                                       kCapBeamLabelPlace,
                                       {.marks = &owns, .ownIndex = k});
        const std::optional<LabelPlace> far = place ? place : OnLeader(around, k, {.marks = &owns, .ownIndex = k});
        if (!far) {
            left.push_back({label.text, LabelFate::Dropped});
            continue;
        }
        label.at = {far->x, far->y};
        label.leader = far->leader;
        if (far->leader) lines_.push_back(*far->leader);
    }
    return left;
}

// Baseline starts farther off, nearest first, each with a leader from the
// nearest point of its dimension line (kLeaderOffEnds from its ends: the
// heads and the extension lines meet there) that crosses nothing but that line.
std::optional<LabelPlace> CapBeamSheet::OnLeader(const LabelObstacles& around, std::size_t k,
                                                 const MarkSet& marks) const
{
    const Wanted& label = labels_[k];
    const PageSegment& own = label.own;
    const int cells = InkedCells(label.text);
    const auto placeAt = [&](const PageOffset& d) -> std::optional<LabelPlace> {
        LabelPlace p = PlaceAt(label.at.x + d.dx, label.at.y + d.dy, kTextSize, cells);
        const PagePoint middle{(p.box.left + p.box.right) / 2, (p.box.top + p.box.bottom) / 2};
        for (const PagePoint& start : PointsAlong(own, kLeaderStartStep, middle)) {
            if (std::min(std::hypot(start.x - own.x1, start.y - own.y1),
                         std::hypot(start.x - own.x2, start.y - own.y2)) < kLeaderOffEnds)
                continue;
            p.leader = LeaderFrom(start, p.box);
            if (p.leader && LeaderClear(around, *p.leader, kCapBeamLeaderPlace.leader, &own)) return p;
        }
        return std::nullopt;
    };
    MarkSet leaderMarks = marks;
    leaderMarks.mark = own;
    return SearchPlace(
        around, OffsetsNearestFirst(kLeaderReach, kLeaderSearchStep), placeAt, kCapBeamLeaderPlace, leaderMarks);
}

void CapBeamSheet::WriteTo(FigureFile& pzk) const
{
    for (const Record& r : records_) {
        if (r.label < 0) {
            pzk.Line(r.line.x1, r.line.y1, r.line.x2, r.line.y2, 0, kLineWidth);
            continue;
        }
        const Wanted& label = labels_[static_cast<std::size_t>(r.label)];
        if (label.leader)
            pzk.Line(label.leader->x1, label.leader->y1, label.leader->x2, label.leader->y2, 0, kLeaderWidth);
        pzk.Text(label.at.x, label.at.y, kTextSize, kTextSize, 0, label.text);
    }
}

// Arrowheads: two strokes from the tip (x, y), 30 along and 10 across.
void HeadRight(CapBeamSheet& pzk, int x, int y)  // strokes towards +x
{
    pzk.Line(x, y, x + 30, y + 10);
    pzk.Line(x, y, x + 30, y - 10);
}
void HeadLeft(CapBeamSheet& pzk, int x, int y)  // strokes towards -x
{
    pzk.Line(x, y, x - 30, y + 10);
    pzk.Line(x, y, x - 30, y - 10);
}
void HeadDown(CapBeamSheet& pzk, int x, int y)  // strokes towards +y
{
    pzk.Line(x, y, x + 10, y + 30);
    pzk.Line(x, y, x - 10, y + 30);
}
void HeadUp(CapBeamSheet& pzk, int x, int y)  // strokes towards -y
{
    pzk.Line(x, y, x + 10, y - 30);
    pzk.Line(x, y, x - 10, y - 30);
}

void Label(FigureFile& pzk, int x, int y, const std::string& text) { pzk.Text(x, y, kTextSize, kTextSize, 0, text); }

std::string Value3(double v) { return FormatPageText("%.3f", v); }

// ---- the cap beam ---------------------------------------------------------------

/// Elevation of the cap beam over n piles (a haunch of 0.3 rising to each
/// pile bay, depth 1.2), then a schematic cross section (h1 0.3, h2 0.8,
/// upstand 0.4) beside it, from x = c + 2. Returns the first section node.
int BuildCapBeamModel(Model& m, const CPcDeckData& pc, double c, int piles)
{
    const auto dim = [&](int k) { return pc.CapBeamDim[static_cast<std::size_t>(k - 1)]; };
    const double depth = 1.2, rise = 0.3;
    m.Add(0, 0);
    m.Step(0, -depth);
    m.Step(dim(2), 0);
    for (int bay = 0; bay < piles - 2; ++bay) {
        m.Step(dim(3), rise);
        m.Step(dim(4), 0);
        m.Step(dim(3), -rise);
        m.Step(dim(5), 0);
    }
    m.Step(dim(3), rise);
    m.Step(dim(4), 0);
    m.Step(dim(3), -rise);
    m.Step(dim(2), 0);
    m.Step(0, depth);
    m.Close(0);

    const int j = m.Add(c + 2.0, 0);
    m.Step(-0.3, 0);
    m.Step(0, -1.2);
    m.Step(1.4, 0);
    m.Step(0, 1.2);
    m.Step(-0.3, 0);
    m.Step(0, 0.4);
    m.Step(-0.8, 0);
    m.Close(j);
    return j;
}

/// Page placement of the cap-beam drawing: widened by 2 m on both sides,
/// scaled into 3160 x 4700 units, its column centred as the study figures
/// centre theirs; y up from y = 400.
struct CapBeamPage {
    double xMin = 0, yMin = 0, scale = 1;
    int ox = 0;
    int X(double x) const { return ox + Trunc((x - xMin) * scale); }
    int Y(double y) const { return 400 - Trunc((y - yMin) * scale); }
};

CapBeamPage LayoutCapBeam(const Model& m)
{
    constexpr int labelColumn = kTextSize * 10 / 2 + 50, leaderColumn = kTextSize * 2;
    constexpr int drawingWidth = 3700 - labelColumn - leaderColumn;  // 3160
    constexpr double drawingHeight = 4700;
    // Right of the section: the upstand's extension lines (50 + 200) and its
    // value beside them, so that they end inside the page's text block.
    constexpr int rightRoom = 420;
    const auto [xMin, xMax] = std::minmax_element(m.x.begin(), m.x.end());
    const auto [yMin, yMax] = std::minmax_element(m.y.begin(), m.y.end());
    CapBeamPage page;
    page.xMin = *xMin - 2.0;
    page.yMin = *yMin;
    const double dx = *xMax - page.xMin, dy = *yMax - *yMin;
    page.scale = std::min((drawingWidth - rightRoom) / dx, drawingHeight / dy);
    const int columnWidth = Trunc((dx * page.scale + rightRoom) / 10 + 1.0) * 10;
    const int left = (3700 - (labelColumn + leaderColumn + columnWidth)) / 2 + 200;
    page.ox = left + labelColumn + leaderColumn;
    return page;
}

// A horizontal dimension between page x1 and x2 at height y, heads pointing out to the ends.
void HorizontalDimension(CapBeamSheet& pzk, int x1, int x2, int y)
{
    pzk.Line(x1, y, x2, y);
    HeadRight(pzk, x1, y);
    HeadLeft(pzk, x2, y);
}

void DrawCapBeamDims(CapBeamSheet& pzk, const Model& m, const CapBeamPage& pg, const CPcDeckData& pc, int j)
{
    const auto dim = [&](int k) { return pc.CapBeamDim[static_cast<std::size_t>(k - 1)]; };
    const auto X = [&](int node) { return pg.X(m.x[static_cast<std::size_t>(node)]); };
    const auto Y = [&](int node) { return pg.Y(m.y[static_cast<std::size_t>(node)]); };
    const int T = kTextSize;

    // 1. Haunch depth a, at the middle of the first end part.
    const int xm = pg.ox + Trunc(((m.x[1] + m.x[2]) / 2 - pg.xMin) * pg.scale);
    const int yb = Y(1), yt = Y(3);
    pzk.Line(xm, yb, xm, yb + 60);
    HeadDown(pzk, xm, yb);
    pzk.Line(xm - 50, yt, xm + 50, yt);
    pzk.Line(xm, yt, xm, yt - 60);
    pzk.Label(xm + 20, yt - 60 + T / 2, Value3(dim(1)), {xm, yt - 60, xm, yb + 60});
    HeadUp(pzk, xm, yt);

    // 2. End length b over nodes 1 and 2.
    pzk.Line(X(1), Y(1) + 50, X(1), Y(1) + 250);
    pzk.Line(X(2), Y(2) + 50, X(2), Y(2) + 250);
    int y = Y(2) + 200;
    HorizontalDimension(pzk, X(1), X(2), y);
    pzk.Label((X(1) + X(2)) / 2 - 5 * T / 4, y + 120, Value3(dim(2)), {X(1), y, X(2), y});

    // 3. Haunch length c over nodes 2 and 3, written a line lower.
    pzk.Line(X(3), Y(1) + 50, X(3), Y(1) + 250);
    y = Y(1) + 200;
    HorizontalDimension(pzk, X(2), X(3), y);
    pzk.Label((X(2) + X(3)) / 2 - 5 * T / 4, y + T + 120, Value3(dim(3)), {X(2), y, X(3), y});

    // 4. Middle length d over nodes 3 and 4.
    pzk.Line(X(4), Y(1) + 50, X(4), Y(1) + 250);
    HorizontalDimension(pzk, X(3), X(4), y);
    pzk.Label((X(3) + X(4)) / 2 - 5 * T / 4, y + 120, Value3(dim(4)), {X(3), y, X(4), y});

    // 5. The deep part e at an interior pile, over nodes 5 and 6.
    if (dim(5) > 0) {
        pzk.Line(X(5), Y(5) + 50, X(5), Y(5) + 250);
        pzk.Line(X(6), Y(6) + 50, X(6), Y(6) + 250);
        y = Y(6) + 200;
        HorizontalDimension(pzk, X(5), X(6), y);
        pzk.Label((X(5) + X(6)) / 2 - 5 * T / 4, y + 120, Value3(dim(5)), {X(5), y, X(6), y});
    }

    // 6. Beam depth f at the left end.
    pzk.Line(X(0) - 50, Y(0), X(0) - 250, Y(0));
    pzk.Line(X(1) - 50, Y(1), X(1) - 250, Y(1));
    const int xd = X(0) - 200;
    pzk.Line(xd, Y(0), xd, Y(1));
    HeadDown(pzk, xd, Y(0));
    HeadUp(pzk, xd, Y(1));
    pzk.Label(xd - 5 * T / 2 - 20, (Y(0) + Y(1)) / 2 + T / 2, Value3(dim(6)), {xd, Y(0), xd, Y(1)});

    // 7. Upstand g of the section, arrows from outside.
    const int xr = X(j + 4) + 50;
    pzk.Line(xr, Y(j + 4), xr + 200, Y(j + 4));
    pzk.Line(xr, Y(j + 6), xr + 200, Y(j + 6));
    pzk.Line(xr + 150, Y(j + 4), xr + 150, Y(j + 4) + 100);
    HeadDown(pzk, xr + 150, Y(j + 4));
    pzk.Line(xr + 150, Y(j + 6), xr + 150, Y(j + 6) - 100);
    HeadUp(pzk, xr + 150, Y(j + 6));
    pzk.Label(xr + 170, Y(j + 6) + T - 100, Value3(dim(7)), {xr + 150, Y(j + 6) - 100, xr + 150, Y(j + 4) + 100});

    // 8. Section widths h1, h2, h1 under the section.
    y = Y(j + 2) + 200;
    for (int node : {j + 2, j, j + 5, j + 3}) pzk.Line(X(node), Y(j + 2) + 50, X(node), Y(j + 2) + 250);
    pzk.Line(X(j + 2), y, X(j + 2) - 100, y);
    pzk.Label(X(j + 2) - 100, y - 20, FormatLine("%-5s", "h1"), {X(j + 2) - 100, y, X(j + 2), y});
    HeadLeft(pzk, X(j + 2), y);
    HorizontalDimension(pzk, X(j), X(j + 5), y);
    pzk.Label((X(j) + X(j + 5)) / 2 - T / 2, y + T + 70, FormatLine("%-5s", "h2"), {X(j), y, X(j + 5), y});
    pzk.Line(X(j + 3), y, X(j + 3) + 100, y);
    pzk.Label(X(j + 3) - T + 100, y - 20, FormatLine("%-5s", "h1"), {X(j + 3), y, X(j + 3) + 100, y});
    HeadRight(pzk, X(j + 3), y);
}

// ---- the concrete between two girders ----------------------------------------------

void DrawInterConcrete(FigureFile& pzk, const CPcDeckData& pc)
{
    const int T = kTextSize;
    const auto L = [&](int x1, int y1, int x2, int y2) { pzk.Line(x1, y1, x2, y2, 0, kLineWidth); };
    const double chamfer = pc.HoroDim[1] / kMmPerM;                                   // D2
    const double height = (pc.HoroDim[3] - pc.HoroDim[2] - pc.HoroDim[1]) / kMmPerM;  // D4 - D3 - D2
    // Outline.
    L(3200, 300, 3560, 300);
    L(3560, 300, 3560, 1020);
    L(3560, 1020, 3480, 1100);
    L(3480, 1100, 3280, 1100);
    L(3280, 1100, 3200, 1020);
    L(3200, 1020, 3200, 300);
    // The widths' texts stand over their dimension lines, a gap above them.
    constexpr int kAbove = 30;
    // Upper width.
    L(3200, 250, 3200, 50);
    L(3560, 250, 3560, 50);
    constexpr int kUpper = 115;
    L(3200, kUpper, 3560, kUpper);
    Label(pzk, (3200 + 3560) / 2 - T, kUpper - kAbove, "上幅");  // four columns, as "%-4s" pads it
    L(3200, kUpper, 3230, kUpper + 10);
    L(3200, kUpper, 3230, kUpper - 10);
    L(3560, kUpper, 3530, kUpper + 10);
    L(3560, kUpper, 3530, kUpper - 10);
    // Left chamfer.
    L(3200, 1150, 3200, 1350);
    L(3200, 1300, 3100, 1300);
    Label(pzk, 3200 - 3 * T / 2 - 130, 1300 - kAbove, Value3(chamfer));
    L(3200, 1300, 3170, 1310);
    L(3200, 1300, 3170, 1290);
    // Lower width.
    L(3280, 1150, 3280, 1350);
    L(3480, 1150, 3480, 1350);
    L(3280, 1300, 3480, 1300);
    Label(pzk, (3280 + 3480) / 2 - T, 1300 - kAbove, "下幅");
    L(3280, 1300, 3310, 1310);
    L(3280, 1300, 3310, 1290);
    L(3480, 1300, 3450, 1310);
    L(3480, 1300, 3450, 1290);
    // Right chamfer.
    L(3560, 1150, 3560, 1350);
    L(3560, 1300, 3660, 1300);
    Label(pzk, 3560 + T, 1300 - kAbove, Value3(chamfer));
    L(3560, 1300, 3590, 1310);
    L(3560, 1300, 3590, 1290);
    // Height.
    L(3610, 300, 3810, 300);
    L(3610, 1020, 3810, 1020);
    L(3760, 300, 3760, 1020);
    Label(pzk, 3780, (300 + 1020) / 2 + T / 2, Value3(height));
    L(3760, 300, 3770, 330);
    L(3760, 300, 3750, 330);
    L(3760, 1020, 3770, 990);
    L(3760, 1020, 3750, 990);
}


// ---- the hollow girder -------------------------------------------------------------

/// The girder's section in mm, top at 0: the outline (nodes 0-7) with the side
/// overhangs and chamfers, and the void (nodes 8-14) with its pointed top.
Model BuildHoroSection(const CPcDeckData& pc)
{
    const auto D = [&](int k) { return pc.HoroDim[static_cast<std::size_t>(k - 1)]; };
    Model m;
    m.Add(0, 0);
    m.Add(D(1), 0);
    m.Add(D(1), D(4) - D(3) - D(2));
    m.Add(D(1) + D(2), D(4) - D(3));
    m.Add(D(1) + D(2), D(4));
    m.Add(-D(2), D(4));
    m.Add(-D(2), D(4) - D(3));
    m.Add(0, D(4) - D(3) - D(2));
    m.Close(0);
    const int v = m.Add((D(1) - D(8)) / 2 + D(7), D(10));
    m.Step(D(8) - 2 * D(7), 0);
    m.Step(D(7), D(7));
    m.Step(0, D(6));
    m.Step(-D(8) / 2, D(5));
    m.Step(-D(8) / 2, -D(5));
    m.Step(0, -D(6));
    m.Close(v);
    for (double& y : m.y) y -= D(4);
    return m;
}

/// The girder figure is drawn with the model's y growing down the page; its
/// records are mirrored about the drawing's mid-height so that it reads
/// upright. A text keeps its place against the lines: its cell is mirrored.
class MirroredFigure {
public:
    MirroredFigure(FigureFile& pzk, int top, int bottom)
        : pzk_(pzk),
          sum_(top + bottom)
    {
    }
    void Line(int x1, int y1, int x2, int y2) { pzk_.Line(x1, sum_ - y1, x2, sum_ - y2, 0, kLineWidth); }
    void Text(int x, int y, const std::string& text)
    {
        pzk_.Text(x, sum_ - y + kTextSize, kTextSize, kTextSize, 0, text);
    }
    /// Arrowhead at (x, y) whose strokes run 30 towards (dx, dy) (one of them 0, the other +-1).
    void Head(int x, int y, int dx, int dy)
    {
        Line(x, y, x + 30 * dx + 10 * dy, y + 30 * dy + 10 * dx);
        Line(x, y, x + 30 * dx - 10 * dy, y + 30 * dy - 10 * dx);
    }
    /// A dimension line from (x, y1) to (x, y2) with heads at both ends, when asked.
    void Vertical(int x, int y1, int y2, bool heads)
    {
        Line(x, y1, x, y2);
        if (!heads) return;
        const int towards = y2 > y1 ? 1 : -1;
        Head(x, y1, 0, towards);
        Head(x, y2, 0, -towards);
    }
    void Horizontal(int x1, int x2, int y)
    {
        Line(x1, y, x2, y);
        const int towards = x2 > x1 ? 1 : -1;
        Head(x1, y, towards, 0);
        Head(x2, y, -towards, 0);
    }

private:
    FigureFile& pzk_;
    int sum_;
};

std::string Value0(double v) { return FormatPageText("%.0f", v); }

void WriteHoroSection(const std::filesystem::path& path, const CPcDeckData& pc)
{
    const auto D = [&](int k) { return pc.HoroDim[static_cast<std::size_t>(k - 1)]; };
    const int T = kTextSize;
    const Model m = BuildHoroSection(pc);
    // The bottom width is drawn 800 units wide, smaller when the girder and its
    // dimensions would not fit the figure's box of 16 lines; the drawing
    // stands in the middle of the box's height.
    // The girder stands at x = 3000 unless its heights on the right would then
    // run past the sheet's edge: then it moves left until they end inside.
    constexpr int kSheetRight = 4000;
    constexpr int kEdgeGap = 20;
    constexpr int kBoxHeight = 1600;  // "46  16"
    constexpr int kDimsAbove = 290;   // the top width's lines and label, above the girder
    constexpr int kDimsBelow = 340;   // the widths below it, the chamfers' a row lower
    constexpr int kBoxGap = 20;
    constexpr double kTallest = kBoxHeight - kDimsAbove - kDimsBelow - 2 * kBoxGap;
    double a = D(1) != 0 ? 800 / D(1) : 0;
    if (D(4) > 0) a = std::min(a, kTallest / D(4));
    const int height = Trunc(a * D(4));
    const int base = (kBoxHeight + height + kDimsAbove - kDimsBelow) / 2;  // the girder's bottom on the page
    const int rightmost = std::max(Trunc(a * m.x.at(3)) + 400,
                                   Trunc(a * m.x.at(4)) + 380 + static_cast<int>(Value0(D(4)).size()) * T / 2);
    const int x0 = std::min(3000, kSheetRight - kEdgeGap - rightmost);
    const auto px = [&](double x) { return Trunc(a * x) + x0; };
    const auto py = [&](double y) { return Trunc(a * y) + base; };
    const auto PX = [&](int node) { return px(m.x[static_cast<std::size_t>(node)]); };
    const auto PY = [&](int node) { return py(m.y[static_cast<std::size_t>(node)]); };

    FigureFile file(path, "zm_pch.pzk    ホロー桁", "46  16");
    MirroredFigure pzk(file, py(0), py(-D(4)));
    for (const auto& [from, to] : m.lines) pzk.Line(PX(from), PY(from), PX(to), PY(to));

    // 1. Heights on the right: bottom part, overhang, edge, and the whole.
    const int xe = PX(3);
    const int levels[4] = {PY(1), PY(2), PY(3), PY(4)};
    const double parts[3] = {D(4) - D(3) - D(2), D(2), D(3)};
    for (int i = 0; i < 4; ++i) pzk.Line(xe + 50, levels[i], xe + (i == 0 || i == 3 ? 400 : 170), levels[i]);
    for (int i = 0; i < 3; ++i) {
        const bool heads = i == 0 || std::abs(levels[i + 1] - levels[i]) > 60;
        pzk.Vertical(xe + 150, levels[i], levels[i + 1], heads);
        pzk.Text(xe + 180, (levels[i] + levels[i + 1]) / 2 + T / 2, Value0(parts[i]));
    }
    pzk.Vertical(PX(4) + 350, levels[0], levels[3], true);
    pzk.Text(PX(4) + 380, (levels[0] + levels[3]) / 2 + T / 2, Value0(D(4)));

    // 2. The top width 2 D2 + D1.
    const int top = py(0);
    pzk.Line(PX(5), top + 50, PX(5), top + 250);
    pzk.Line(PX(4), top + 50, PX(4), top + 250);
    pzk.Horizontal(PX(5), PX(4), top + 200);
    pzk.Text((PX(5) + PX(4)) / 2 - 3 * T / 4, top + T + 220, Value0(2 * D(2) + D(1)));

    // 3. The void's heights on the left, when its top is pointed.
    if (D(5) != 0) {
        const int xl = PX(5) - 200;
        // Top, apex, nodes 13 and 14, node 8 and the bottom, from the top down the girder.
        const int marks[6] = {top, PY(12), PY(13), PY(14), PY(8), PY(0)};
        for (int y : marks) pzk.Line(PX(5) - 50, y, PX(5) - 250, y);
        const double values[5] = {D(9), D(5), D(6), D(7), D(10)};
        for (int i = 0; i < 5; ++i) {
            pzk.Vertical(xl, marks[i], marks[i + 1], i != 3);  // the chamfer D7 is only written
            pzk.Text(xl - 3 * T / 2 - 20, (marks[i] + marks[i + 1]) / 2 + T / 2, Value0(values[i]));
        }
    }

    // 4. Widths under the girder: the overhangs, the walls beside the void,
    //    its chamfers and its bottom.
    const int bottom = PY(0);
    const int yd = bottom - 200;
    pzk.Line(PX(6), PY(6) - 50, PX(6), bottom - 250);
    pzk.Line(PX(3), PY(3) - 50, PX(3), bottom - 250);
    pzk.Line(PX(6) - 100, yd, PX(3) + 100, yd);
    pzk.Text(PX(6) - 100, bottom - 220, Value0(D(2)));
    pzk.Text(PX(3) + 100 - T, bottom - 220, Value0(D(2)));
    for (int node : {0, 14, 8, 9, 10, 1}) pzk.Line(PX(node), bottom - 50, PX(node), bottom - 250);
    const auto between = [&](int n1, int n2, int y, double value) {
        const std::string text = Value0(value);
        pzk.Text((PX(n1) + PX(n2)) / 2 - static_cast<int>(text.size()) * T / 4, y, text);
    };
    between(0, 14, bottom - 220, (D(1) - D(8)) / 2);
    between(10, 1, bottom - 220, (D(1) - D(8)) / 2);
    if (D(7) != 0) {
        between(14, 8, bottom - 270, D(7));
        between(9, 10, bottom - 270, D(7));
        between(8, 9, bottom - 220, D(8) - 2 * D(7));
    }
    // Heads at every extension line of the chain, pointing at it from its neighbours.
    const int chain[8] = {PX(6), PX(0), PX(14), PX(8), PX(9), PX(10), PX(1), PX(3)};
    for (int i = 0; i + 1 < 8; ++i) {
        if (chain[i + 1] == chain[i]) continue;  // no chamfer
        pzk.Head(chain[i], yd, 1, 0);
        pzk.Head(chain[i + 1], yd, -1, 0);
    }
    file.Close();
}

}  // namespace

std::vector<LabelWithoutPlace> WritePcFigures(CReportData& job)
{
    const CPcDeckData& pc = *job.PcDeck;
    std::vector<LabelWithoutPlace> left;

    {
        FigureFile pzk(job.Folder / "ZM_PCU.PZK", "zm_pcu.pzk    受梁図", "46  10");
        Model m;
        const double c = run_rules::CapBeamsAcrossFace(pc.BeamDir) ? job.Basic.DeckWidth : job.Basic.DeckLength;
        const int j = BuildCapBeamModel(m, pc, c, PilesUnderCapBeam(job.Basic, pc));
        const CapBeamPage page = LayoutCapBeam(m);
        CapBeamSheet sheet;
        for (const auto& [from, to] : m.lines)
            sheet.Line(page.X(m.x[static_cast<std::size_t>(from)]),
                       page.Y(m.y[static_cast<std::size_t>(from)]),
                       page.X(m.x[static_cast<std::size_t>(to)]),
                       page.Y(m.y[static_cast<std::size_t>(to)]));
        DrawCapBeamDims(sheet, m, page, pc, j);
        left = sheet.PlaceLabels(kCapBeamSheet);
        sheet.WriteTo(pzk);
        pzk.Close();
    }
    {
        FigureFile pzk(job.Folder / "ZM_PCK.PZK", "zm_pck.pzk    桁間コンクリート", "46  14");
        DrawInterConcrete(pzk, pc);
        pzk.Close();
    }
    WriteHoroSection(job.Folder / "ZM_PCH.PZK", pc);
    return left;
}

}  // namespace drosset

#include "report/knt_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "common/rounding.h"

namespace drosset::knt {

namespace {

// Two piles run together where the walls of one overlap the other's over
// more than 1 / kTogetherShare of the shorter one below the soffit: a pair
// from one head battered a degree or two, whose four walls would read as a
// thicket rather than as two piles.
constexpr int kTogetherShare = 3;
constexpr int kAxisSamples = 48;  // points along a pile's axis at which the other is measured

/// A pile's axis in the model (m): from its soffit point to its tip.
struct Axis {
    double x1, y1, x2, y2;

    double Length() const { return std::hypot(x2 - x1, y2 - y1); }
    /// Distance from (x, y) to the axis.
    double DistanceTo(double x, double y) const
    {
        const double dx = x2 - x1, dy = y2 - y1;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp(((x - x1) * dx + (y - y1) * dy) / length2, 0.0, 1.0) : 0.0;
        return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy));
    }
};

Axis PileAxis(const CKntFigure& fig, std::size_t j)
{
    const auto tip = static_cast<std::size_t>(fig.KuiTipNode[j]);
    const CFigureModel& m = fig.Model;
    return {m.NodeX[tip - 1], m.NodeY[tip - 1], m.NodeX[tip], m.NodeY[tip]};
}

/// The share of the points along `a` that lie within `reach` of `b`.
double ShareWithin(const Axis& a, const Axis& b, double reach)
{
    int within = 0;
    for (int s = 0; s <= kAxisSamples; ++s) {
        const double t = static_cast<double>(s) / kAxisSamples;
        within += b.DistanceTo(a.x1 + t * (a.x2 - a.x1), a.y1 + t * (a.y2 - a.y1)) < reach ? 1 : 0;
    }
    return static_cast<double>(within) / (kAxisSamples + 1);
}

/// Whether two piles of the figure's row run together.
bool PilesRunTogether(const CKntFigure& fig)
{
    for (std::size_t j = 0; j < fig.KuiTipNode.size(); ++j)
        for (std::size_t k = j + 1; k < fig.KuiTipNode.size(); ++k) {
            const Axis a = PileAxis(fig, j), b = PileAxis(fig, k);
            const double walls = fig.KuiRadius[j] + fig.KuiRadius[k];
            const double share = a.Length() <= b.Length() ? ShareWithin(a, b, walls) : ShareWithin(b, a, walls);
            if (share * kTogetherShare > 1) return true;
        }
    return false;
}

}  // namespace

KntWriter::KntWriter(FigureFile& pzk, const CReportData& job, const CKntFigure& fig, int i, const KntForms& forms)
    : pzk_(pzk),
      job_(job),
      basic_(job.Basic),
      fig_(fig),
      model_(fig.Model),
      row_(i),
      textSize_(fig.Model.TextSize),
      forms_(forms),
      axisLines_(PilesRunTogether(fig))
{
}

int KntWriter::WallOf(int j) const
{
    return axisLines_ ? 0 : PageCoord(fig_.KuiRadius[static_cast<std::size_t>(j)] * model_.Scale);
}

void KntWriter::Line(int x1, int y1, int x2, int y2, int style, int width)
{
    pzk_.Line(x1, y1, x2, y2, style, width);
    around_.lines.push_back({x1, y1, x2, y2});
}

const CKuiData* KntWriter::Pile(int j) const
{
    const std::size_t index = static_cast<std::size_t>(row_ * basic_.KuiPerRow() + j);
    return index < job_.KuiList.size() ? &job_.KuiList[index] : nullptr;
}

void KntWriter::Lines()
{
    // The piles' nodes follow the superstructure's: the first pile's from its soffit point on.
    const int firstPileNode = fig_.KuiTipNode.empty() ? static_cast<int>(model_.NodeX.size()) : fig_.KuiTipNode[0] - 1;
    for (const CFigureLine& line : model_.Lines) {
        if (line.group == 2) continue;                                              // the full piles are drawn instead
        if (axisLines_ && line.from >= firstPileNode && line.group != 3) continue;  // drawn as its axis below
        Line(X(NodeX(line.from)), Y(NodeY(line.from)), X(NodeX(line.to)), Y(NodeY(line.to)), line.style, kLineWidth);
    }
    if (!axisLines_) return;
    // Each pile as its axis: dashed in the deck as its walls are, solid below.
    for (const int tip : fig_.KuiTipNode) {
        const int soffit = tip - 1, head = tip + 1;
        Line(X(NodeX(head)), Y(NodeY(head)), X(NodeX(soffit)), Y(NodeY(soffit)), 1, kLineWidth);
        Line(X(NodeX(soffit)), Y(NodeY(soffit)), X(NodeX(tip)), Y(NodeY(tip)), 0, kLineWidth);
    }
}

bool KntWriter::InDrawingBand(int y) const
{
    constexpr int kBandFoot = 6000;  // page y of the drawing band's foot
    const int top =
        tableBottom_ > kLabelSheet.top ? std::max(kDrawingBandTop, tableBottom_ + kAboveDrawing) : kDrawingBandTop;
    return y >= top && y <= kBandFoot;
}

void KntWriter::Seabed()
{
    const double front = basic_.DesignDepthFront;
    const double back = basic_.DesignDepthBack;
    int labelY = 0;
    double labelValue = 0;
    if (basic_.CalDirection == StudyDirection::Perp) {
        const int xs = X(basic_.SlopeStart), xe = X(basic_.SlopeEnd);
        const int yF = Y(front), yB = Y(back);
        seabed_ = {{kSeabedLeft, yF, xs, yF}, {xs, yF, xe, yB}, {xe, yB, seabedRight_, yB}};
        for (const PageSegment& s : seabed_) Line(s.x1, s.y1, s.x2, s.y2, 1, kLineWidth);
        const int yV = front == back ? yB : Y((front + back) / 2);
        Line(kSeabedLeft, yF, xs, yF, 0, kLineWidth);
        Line(xs, yF, xe, yV, 0, kLineWidth);
        Line(xe, yV, seabedRight_, yV, 0, kLineWidth);
        labelY = yF;
        labelValue = front;
        seabedLineBottom_ = yF;  // the lowest line across the label column: soil levels stay below it
    } else {
        const CKuiData* first = Pile(0);
        const double g = first ? first->Section.VirtualGround : 0;
        // A level off the drawing goes to the table of named levels: drawn
        // where it is, it would leave the sheet or cross the caption.
        const int yS = Y(SeabedAlong(job_, row_));
        if (!InDrawingBand(yS))
            needed_.namedLevels |= kSeabedAlong;
        else if ((forms_.namedLevels & kSeabedAlong) == 0) {
            seabed_ = {{kSeabedLeft, yS, seabedRight_, yS}};
            Line(kSeabedLeft, yS, seabedRight_, yS, 1, kLineWidth);
        }
        seabedLineBottom_ = kLabelSheet.top;
        if ((needed_.namedLevels & kSeabedAlong) == 0) seabedLineBottom_ = yS;
        if (InDrawingBand(Y(g))) {
            Line(kSeabedLeft, Y(g), seabedRight_, Y(g), 0, kLineWidth);
            seabedLineBottom_ = std::max(seabedLineBottom_, Y(g));
        } else {
            needed_.namedLevels |= kFrontLevel;
        }
        labelY = Y(g);
        labelValue = g;
    }
    leftLabelY_ = labelY;
    leftLabelValue_ = labelValue;
}

bool KntWriter::UnderSeabed(const PageSegment& s) const
{
    // One page unit of slack: the seabed's corners and the boundary's ends
    // are rounded to the page apart.
    constexpr double kSlack = 1;
    // Page y of a segment at page x (y grows downwards; a vertical one's top).
    const auto yAt = [](const PageSegment& g, double x) {
        return g.x1 == g.x2 ? std::min(g.y1, g.y2)
                            : g.y1 + (x - g.x1) * (g.y2 - g.y1) / static_cast<double>(g.x2 - g.x1);
    };
    // Page y of the seabed at page x, where it is drawn.
    const auto seabedY = [&](double x) -> std::optional<double> {
        for (const PageSegment& b : seabed_)
            if (x >= std::min(b.x1, b.x2) && x <= std::max(b.x1, b.x2)) return yAt(b, x);
        return std::nullopt;
    };
    // Both are straight between the seabed's corners: its ends and the
    // corners within its span decide.
    std::vector<double> xs = {static_cast<double>(s.x1), static_cast<double>(s.x2)};
    for (const PageSegment& b : seabed_)
        if (b.x1 > std::min(s.x1, s.x2) && b.x1 < std::max(s.x1, s.x2)) xs.push_back(b.x1);
    return std::all_of(xs.begin(), xs.end(), [&](double x) {
        const std::optional<double> y = seabedY(x);
        return !y || yAt(s, x) >= *y - kSlack;
    });
}

void KntWriter::BatterMarks()
{
    // Beyond this radius the arc of a small angle would reach across the
    // figure: the label then stands beside the leg rather than in the arc.
    const int mostRadius = 6 * textSize_;
    const std::vector<std::string> angles = BatterAngles(job_, fig_, row_);
    for (int j = 0; j < PileCount(); ++j) {
        const CKuiData* kui = Pile(j);
        if (!kui || kui->Section.SideOn) continue;  // drawn as its projection: no batter in the figure
        const double theta = kui->Section.TiltAngle;
        if (RoundJis(theta, 3, job_.RoundRule) == 0) continue;
        const double level = Element(kui->LayerTop, 0);
        const int tn = fig_.KuiTipNode[static_cast<std::size_t>(j)];
        double px = NodeX(tn - 1), py = NodeY(tn - 1);
        IntersectLines(kFarLeft, level, kFarRight, level, NodeX(tn - 1), NodeY(tn - 1), NodeX(tn), NodeY(tn), px, py);
        const int xp = X(px), yp = Y(py);
        const std::string text = ToCp932(Element(angles, j));  // the half-width degree mark is one byte
        // The arc opens to the axis as drawn: steeper where the vertical scale is the larger.
        const double drawn =
            model_.VerticalRatio == 1
                ? theta
                : std::atan(std::tan(theta * std::numbers::pi / 180) / model_.VerticalRatio) * 180 / std::numbers::pi;
        const int w = static_cast<int>(text.size() + 1) * textSize_ / 2;
        const double slope = std::tan(std::fabs(drawn) * std::numbers::pi / 180);
        const int rho = std::clamp(PageCoord(w / slope), 3 * textSize_, mostRadius);
        const int foot = yp + rho + textSize_ / 2;
        Line(xp, yp, xp, foot, 0, kLineWidth);
        // The arc from the leg to the axis, theta from the vertical (page y down).
        const auto onArc = [&](double angle) {
            const double a = angle * std::numbers::pi / 180;
            return PagePoint{xp + PageCoord(rho * std::sin(a)), yp + PageCoord(rho * std::cos(a))};
        };
        const PagePoint end = onArc(drawn);
        if (theta >= 0)
            pzk_.Arc(xp, yp + rho, xp, yp, end.x, end.y, kLineWidth);
        else
            pzk_.Arc(end.x, end.y, xp, yp, xp, yp + rho, kLineWidth);
        constexpr int kChords = 8;  // the arc as labels must keep clear of it
        for (int k = 0; k < kChords; ++k) {
            const PagePoint a = onArc(drawn * k / kChords), b = onArc(drawn * (k + 1) / kChords);
            around_.lines.push_back({a.x, a.y, b.x, b.y});
        }
        batterMarks_.push_back({xp, foot, yp, theta >= 0 ? 1 : -1, text, j});
    }
}

void KntWriter::MarkNote(const PageSegment& mark, const PageSegment& axis, int radius)
{
    pzk_.Note(FormatLine("mark %d %d %d %d pile %d %d %d %d %d",
                         mark.x1,
                         mark.y1,
                         mark.x2,
                         mark.y2,
                         axis.x1,
                         axis.y1,
                         axis.x2,
                         axis.y2,
                         radius));
}

void KntWriter::BatterLabels()
{
    if (forms_.batterTable) return;  // the angles are in the piles' table
    // Each label reads as its own mark's: nearer its leg than any other
    // leg, or set off on a leader nearer its leg than any other. Marks of
    // one place and one angle (a pair drawn as one) share a label.
    std::vector<PageSegment> legs;
    for (const BatterMark& mark : batterMarks_) legs.push_back({mark.footX, mark.topY, mark.footX, mark.footY});
    // And nearer its own pile's axis than any other pile's, or on a leader
    // clear of the other piles by a text height: a label between two piles
    // reads as the nearer one's.
    std::vector<PageSegment> axes;
    std::vector<int> radii;
    for (std::size_t j = 0; j < fig_.KuiTipNode.size(); ++j) {
        const int tn = fig_.KuiTipNode[j];
        axes.push_back({X(NodeX(tn + 1)), Y(NodeY(tn + 1)), X(NodeX(tn)), Y(NodeY(tn))});
        radii.push_back(std::max(1, WallOf(static_cast<int>(j))));
    }
    const auto ownPile = [&](const BatterMark& mark, const LabelPlace& p, int size) {
        const PageSegment& own = axes[static_cast<std::size_t>(mark.pile)];
        if (!p.leader) return NearestOwn(p.box, own, axes, own, kOwnPileMargin);
        for (std::size_t j = 0; j < axes.size(); ++j)
            if (axes[j] != own && SegmentDistance(p.box, axes[j]) <= size + radii[j]) return false;
        return true;
    };
    for (std::size_t k = 0; k < batterMarks_.size(); ++k) {
        const BatterMark& mark = batterMarks_[k];
        const auto shared = [&](std::size_t e) { return legs[e] == legs[k] && batterMarks_[e].text == mark.text; };
        bool sharing = false;
        for (std::size_t e = 0; e < k; ++e) sharing = sharing || shared(e);
        if (sharing) continue;
        const int cells = static_cast<int>(mark.text.size());
        const Cp932Bytes text{mark.text};
        const MarkSet marks{.mark = legs[k], .marks = &legs, .ownIndex = k};
        // Under the leg's foot, on the side away from the pile.
        const auto near = AtFirstSize(std::array{textSize_, kStudySmallSize}, [&](int size) {
            const int width = cells * size / 2;
            const int x0 = mark.pileSide > 0 ? mark.footX - width - 5 : mark.footX + 5;
            const int y0 = mark.footY + size;
            auto place = SearchPlace(
                around_,
                OffsetsNearestFirst(kLabelSearch, kLabelSearchStep),
                [&](const PageOffset& d) -> std::optional<LabelPlace> {
                    return PlaceAt(x0 + d.dx, y0 + d.dy, size, cells);
                },
                kStudyOwnPile,
                marks,
                [&](const LabelPlace& p) { return ownPile(mark, p, size); });
            return place ? std::optional<std::pair<LabelPlace, int>>({*place, size}) : std::nullopt;
        });
        // Set off on a leader from the leg's foot.
        const auto set = near ? near : AtFirstSize(std::array{textSize_, kStudySmallSize}, [&](int size) {
            const int width = cells * size / 2;
            const int x0 = mark.pileSide > 0 ? mark.footX - width : mark.footX;
            const int y0 = mark.footY + size;
            auto place = SearchPlace(
                around_,
                OffsetsNearestFirst(2 * kLabelSearch, 2 * kLabelSearchStep),
                [&](const PageOffset& d) -> std::optional<LabelPlace> {
                    LabelPlace p = PlaceAt(x0 + d.dx, y0 + d.dy, size, cells);
                    if (p.box.top <= mark.footY) return std::nullopt;
                    p.leader = LeaderTo({mark.footX, mark.footY}, p.box, LabelSide::Below);
                    return p;
                },
                kStudyBatterLeader,
                marks,
                [&](const LabelPlace& p) { return ownPile(mark, p, size); });
            return place ? std::optional<std::pair<LabelPlace, int>>({*place, size}) : std::nullopt;
        });
        if (!set) {
            // No room beside its mark: every angle goes to the piles' table.
            needed_.batterTable = true;
            withoutPlace_.push_back({mark.text, LabelFate::Listed});
            return;
        }
        const auto& [place, size] = *set;
        const std::size_t pile = static_cast<std::size_t>(mark.pile);
        MarkNote(legs[k], axes[pile], radii[pile]);
        if (place.leader) Line(place.leader->x1, place.leader->y1, place.leader->x2, place.leader->y2, 0, 1);
        Text(place.x, place.y, size, size, 0, text);
    }
}

void KntWriter::Tables(const std::vector<PileTable>& tables)
{
    needed_ = forms_;
    for (const PileTable& table : tables) {
        if (table.right > 0) {  // beside the drawing: the lines to the sheet's edge, and the labels, stop short of it
            const int edge = table.right - table.Width() - kTableGap;
            rightEdge_ = std::min(rightEdge_, edge);
            seabedRight_ = std::min(seabedRight_, edge);
            around_.sheet.right = std::min(around_.sheet.right, edge);
        }
        Table(table);
    }
}

void KntWriter::Table(const PileTable& table)
{
    const int rows = static_cast<int>(table.heads.size());
    int top = table.top;
    for (int band = 0; band < table.Bands(); ++band) {
        const int first = band * table.perBand;
        const int count = std::min(table.perBand, static_cast<int>(table.columns.size()) - first);
        const int width = table.headWidth + count * table.columnWidth;
        const int left = table.right > 0 ? table.right - width : (kLabelSheet.left + kLabelSheet.right - width) / 2;
        const int bottom = top + rows * kRowHeight;
        for (int r = 0; r <= rows; ++r) Line(left, top + r * kRowHeight, left + width, top + r * kRowHeight, 0, 1);
        Line(left, top, left, bottom, 0, 1);
        for (int c = 0; c <= count; ++c) {
            const int x = left + table.headWidth + c * table.columnWidth;
            Line(x, top, x, bottom, 0, 1);
        }
        for (int r = 0; r < rows; ++r) {
            const int baseline =
                top + r * kRowHeight + kRowHeight - (kRowHeight - kStudySmallSize) / 2 - kStudySmallSize / 10;
            const std::string& head = table.heads[static_cast<std::size_t>(r)];
            Text(left + kCellPad, baseline, kStudySmallSize, kStudySmallSize, 0, head);
            for (int c = 0; c < count; ++c) {
                const std::string& text =
                    table.columns[static_cast<std::size_t>(first + c)][static_cast<std::size_t>(r)];
                if (text.empty()) continue;
                // Right-aligned numbers, as in a form.
                const int right = left + table.headWidth + (c + 1) * table.columnWidth - kCellPad;
                Text(
                    right - TextCells(text) * kStudySmallSize / 2, baseline, kStudySmallSize, kStudySmallSize, 0, text);
            }
        }
        top = bottom + kTableGap;
    }
    if (table.right == 0) tableBottom_ = top;
}

}  // namespace drosset::knt

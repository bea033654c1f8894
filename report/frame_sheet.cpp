#include "report/frame_sheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ranges>

#include "common/printf_text.h"
#include "report/figure_geometry.h"

namespace drosset::frame {

CFigureModel BuildFrameFigure(const CReportFrame& frame, const CShgnBasic& basic)
{
    CFigureModel model;
    for (const CReportNode& node : frame.Nodes)
        model.AddNode(basic.CalDirection == StudyDirection::Para && basic.StudyRowSpan == 0 ? node.XCopy : node.X,
                      node.Y);
    for (const CReportMember& m : frame.Members) model.AddLine(m.NodeI, m.NodeJ, 0, 0);
    return model;
}

std::vector<bool> NodesPrintedOver(const CFigureModel& model, const SheetView& view)
{
    struct Mark {
        double x, y;
        std::size_t node;
    };
    std::vector<bool> drawn(model.NodeX.size(), false);
    for (const CFigureLine& line : model.Lines)
        for (const int node : {line.from, line.to}) drawn[static_cast<std::size_t>(node)] = true;
    std::vector<Mark> marks;
    for (std::size_t k = 0; k < drawn.size(); ++k)
        if (drawn[k]) marks.push_back({double(view.X(model.NodeX[k])), double(view.Y(model.NodeY[k])), k});
    std::ranges::sort(marks, {}, &Mark::x);
    std::vector<bool> over(model.NodeX.size(), false);
    for (std::size_t a = 0; a < marks.size(); ++a)
        for (std::size_t b = a + 1; b < marks.size() && marks[b].x - marks[a].x < kMarksOver; ++b)
            if (std::hypot(marks[b].x - marks[a].x, marks[b].y - marks[a].y) < kMarksOver)
                over[marks[a].node] = over[marks[b].node] = true;
    return over;
}

std::optional<std::array<double, 4>> Clipped(const ModelWindow& w, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    ClipToRectangle(x1, y1, dx, dy, w.left, w.bottom, w.right, w.top, t0, t1);
    if (t0 > t1) return std::nullopt;
    return std::array<double, 4>{x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy};
}

std::vector<FrameNumber> NamedNumbers(const FrameSheet& sheet)
{
    std::vector<FrameNumber> numbers;
    for (const FrameNumberPlace& place : sheet.places) numbers.push_back({place.member, place.index});
    std::ranges::sort(numbers);
    return numbers;
}

namespace {

/// Angle of a member from the +x axis (degrees, 0..180); 0 for a member of no length.
double MemberAngle(double dx, double dy)
{
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0)) return 0;
    return std::acos(dx / length) * 180 / std::numbers::pi;
}

/// What a sheet draws, as its numbers see it: the obstacles they keep clear
/// of (members, support symbols, the lines and labels already there), the
/// anchors and lines of each kind, and for each member of the model the
/// index of its drawn line (-1 where the sheet does not draw it).
struct SheetDrawing {
    LabelObstacles obstacles;
    std::vector<LabelAt> nodeAnchors;
    std::vector<LabelAt> memberAnchors;
    std::vector<PageSegment> memberLines;
    std::vector<PageSegment> nodePoints;
    std::vector<int> drawn;
    std::vector<bool> nodeShown;
};

/// The marks of a sheet filed for the numbers' tests: the members' lines,
/// the nodes as points, and the anchors of each kind.
struct SheetMarks {
    MarkIndex memberLines, nodePoints, memberAnchors, nodeAnchors;

    static std::vector<PageSegment> Points(const std::vector<LabelAt>& anchors)
    {
        std::vector<PageSegment> points;
        for (const LabelAt& a : anchors) points.push_back({a.x, a.y, a.x, a.y});
        return points;
    }
    explicit SheetMarks(const SheetDrawing& d)
        : memberLines(d.memberLines),
          nodePoints(d.nodePoints),
          memberAnchors(Points(d.memberAnchors)),
          nodeAnchors(Points(d.nodeAnchors))
    {
    }
};

/// The members of `window` (all without one) and their nodes' supports on
/// `sheet`, and what its numbers keep clear of.
SheetDrawing DrawMembers(const CReportFrame& frame, const CFigureModel& model, const SheetView& view,
                         const std::optional<ModelWindow>& window, const SheetNumbers& numbers, FrameSheet& sheet)
{
    SheetDrawing d;
    const auto nodeX = [&](int node) { return model.NodeX[static_cast<std::size_t>(node)]; };
    const auto nodeY = [&](int node) { return model.NodeY[static_cast<std::size_t>(node)]; };
    const auto nodeOf = [&](int node) -> const CReportNode& { return frame.Nodes[static_cast<std::size_t>(node)]; };
    const auto shows = [&](int node) { return !window || window->Holds(nodeX(node), nodeY(node)); };
    d.obstacles.sheet = kLabelSheet;
    d.obstacles.lines = numbers.lines;
    d.obstacles.labels = numbers.labels;
    d.drawn.assign(model.Lines.size(), -1);
    d.nodeShown.assign(model.NodeX.size(), false);
    for (std::size_t k = 0; k < model.Lines.size(); ++k) {
        const CFigureLine& line = model.Lines[k];
        double x1 = nodeX(line.from), y1 = nodeY(line.from), x2 = nodeX(line.to), y2 = nodeY(line.to);
        if (window) {
            const auto part = Clipped(*window, x1, y1, x2, y2);
            if (!part) continue;
            x1 = (*part)[0], y1 = (*part)[1], x2 = (*part)[2], y2 = (*part)[3];
        }
        const PageSegment segment{view.X(x1), view.Y(y1), view.X(x2), view.Y(y2)};
        d.drawn[k] = static_cast<int>(d.memberLines.size());
        d.memberLines.push_back(segment);
        d.memberAnchors.push_back({(segment.x1 + segment.x2) / 2, (segment.y1 + segment.y2) / 2});
        d.obstacles.lines.push_back(segment);
        sheet.members.push_back({segment, line.style});
        for (const int node : {line.from, line.to}) {
            if (!shows(node) || d.nodeShown[static_cast<std::size_t>(node)]) continue;
            d.nodeShown[static_cast<std::size_t>(node)] = true;
            const int x = view.X(nodeX(node)), y = view.Y(nodeY(node));
            d.obstacles.marks.push_back(SupportBox(x, y, nodeOf(node).Support, nodeOf(node).SupportSub));
            d.nodeAnchors.push_back({x, y});
            d.nodePoints.push_back({x, y, x, y});
            sheet.supports.push_back({x, y, nodeOf(node).Support, nodeOf(node).SupportSub, node == line.from ? 0 : 1});
        }
    }
    return d;
}

/// A number to place: a node's up and right of it; a member's beside its
/// middle: below a flat member, left of a steep one by its own width.
struct LabelJob {
    std::string text;
    LabelAt anchor;
    bool member = false;
    bool steep = false;
    PageSegment ends;  // a member's
    int index = 0;     // the node's or member's (0 first)

    LabelAt Home(int size) const
    {
        const int v = static_cast<int>(text.size());
        if (!member) return {anchor.x + 10, anchor.y};
        return steep ? LabelAt{anchor.x - v * size / 2, anchor.y + size / 2}
                     : LabelAt{anchor.x - size, anchor.y + size};
    }
    int Side() const { return member && !steep ? 1 : -1; }  // where a leader goes first
    std::optional<MemberSpan> Span(const MarkIndex& lines) const
    {
        if (!member) return std::nullopt;
        return MemberSpan{ends, steep, &lines};
    }
};

/// The numbers the sheet names: its nodes first, then its members.
std::vector<LabelJob> LabelJobs(const CFigureModel& model, const SheetView& view,
                                const std::optional<ModelWindow>& window, const SheetNumbers& numbers,
                                const SheetDrawing& d)
{
    const auto nodeX = [&](int node) { return model.NodeX[static_cast<std::size_t>(node)]; };
    const auto nodeY = [&](int node) { return model.NodeY[static_cast<std::size_t>(node)]; };
    std::vector<LabelJob> jobs;
    std::vector<bool> nodeNamed(model.NodeX.size(), false);
    for (const CFigureLine& line : model.Lines)
        for (const int node : {line.from, line.to}) {
            if (!d.nodeShown[static_cast<std::size_t>(node)] || nodeNamed[static_cast<std::size_t>(node)]) continue;
            nodeNamed[static_cast<std::size_t>(node)] = true;
            if (!numbers.Names(nodeX(node), nodeY(node))) continue;
            const int x = view.X(nodeX(node)), y = view.Y(nodeY(node));
            jobs.push_back({std::to_string(node + 1), {x, y}, false, false, {x, y, x, y}, node});
        }
    for (std::size_t k = 0; k < model.Lines.size(); ++k) {
        if (d.drawn[k] < 0) continue;
        const CFigureLine& line = model.Lines[k];
        const double middleX = (nodeX(line.from) + nodeX(line.to)) / 2,
                     middleY = (nodeY(line.from) + nodeY(line.to)) / 2;
        // Named on the sheet that holds its middle, or beside its piece on one that adopts it.
        const bool adopted = std::ranges::count(numbers.adopted, static_cast<int>(k)) > 0;
        if (!adopted && ((window && !window->Holds(middleX, middleY)) || !numbers.Names(middleX, middleY))) continue;
        const double angle = MemberAngle(nodeX(line.to) - nodeX(line.from), nodeY(line.to) - nodeY(line.from));
        const auto drawnAt = static_cast<std::size_t>(d.drawn[k]);
        jobs.push_back({FormatLine("(%d)", static_cast<int>(k) + 1),
                        adopted ? d.memberAnchors[drawnAt] : LabelAt{view.X(middleX), view.Y(middleY)},
                        true,
                        angle > 45 && angle < 135,
                        d.memberLines[drawnAt],
                        static_cast<int>(k)});
    }
    return jobs;
}

/// Each label in the nearest clear place; those with none near go on
/// leaders, which are laid first (left to right) so that the labels near
/// keep clear of them; until no further label needs one. Without `force`
/// the sheet is left incomplete at the first label without a place.
void PlaceNumbers(const std::vector<LabelJob>& jobs, const SheetDrawing& d, bool force, FrameSheet& sheet)
{
    const SheetMarks marks(d);
    const auto leaderPlace = [&](const FrameLabels& placer, const LabelJob& job) {
        return placer.OnLeader(job.text,
                               job.anchor,
                               job.Side(),
                               job.member ? marks.memberLines : marks.nodePoints,
                               job.ends,
                               job.member ? kOwnLineMargin : 0,
                               job.member && job.steep);
    };
    // Whether a label has room on a leader on the sheet as drawn, before
    // any label is laid: where it has none, it finds none in any pass.
    const FrameLabels bare(d.obstacles);
    std::vector<signed char> roomOnBare(jobs.size(), -1);  // -1 not yet asked
    std::vector<bool> onLeader(jobs.size(), false);
    constexpr int kPasses = 12;
    for (int pass = 0; pass < kPasses; ++pass) {
        FrameLabels placer(d.obstacles);
        sheet.labels.assign(jobs.size(), FrameLabel{});
        std::vector<std::size_t> apart;
        for (std::size_t j = 0; j < jobs.size(); ++j)
            if (onLeader[j]) apart.push_back(j);
        std::stable_sort(apart.begin(), apart.end(), [&](std::size_t a, std::size_t b) {
            return jobs[a].Side() != jobs[b].Side() ? jobs[a].Side() < jobs[b].Side()
                                                    : jobs[a].anchor.x < jobs[b].anchor.x;
        });
        std::vector<std::size_t> homeless;
        for (const std::size_t j : apart) {
            if (const auto found = leaderPlace(placer, jobs[j]))
                sheet.labels[j] = placer.Keep(found->first, found->second);
            else if (force)
                homeless.push_back(j);
            else {
                // A label without room on a leader finds none in a later
                // pass, with more leaders laid: the sheet stays incomplete
                // (and its labels unread), whatever the rest would find.
                sheet.complete = false;
                return;
            }
        }
        bool more = false;
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            if (onLeader[j]) continue;
            const LabelJob& job = jobs[j];
            const auto home = [&job](int size) { return job.Home(size); };
            if (auto label = placer.Near(job.text,
                                         home,
                                         job.anchor,
                                         job.member ? marks.memberAnchors : marks.nodeAnchors,
                                         job.Span(marks.memberLines))) {
                sheet.labels[j] = *label;
            } else {
                onLeader[j] = more = true;
                homeless.push_back(j);
                // Without force, a label that will find no room on a leader
                // leaves the sheet incomplete, in this pass or the next.
                if (!force && roomOnBare[j] < 0) roomOnBare[j] = leaderPlace(bare, job).has_value();
                if (!force && roomOnBare[j] == 0) {
                    sheet.complete = false;
                    return;
                }
            }
        }
        if (more && pass + 1 < kPasses) continue;
        if (!homeless.empty() && !force) {
            sheet.complete = false;
            return;
        }
        // The last resort: farther from its own place, still read as its
        // own and clear; where even that has no room, in the sheet's list.
        for (const std::size_t j : homeless) {
            const LabelJob& job = jobs[j];
            const auto home = [&job](int size) { return job.Home(size); };
            const auto far = placer.Near(job.text,
                                         home,
                                         job.anchor,
                                         job.member ? marks.memberAnchors : marks.nodeAnchors,
                                         job.Span(marks.memberLines),
                                         kFarReach);
            if (far)
                sheet.labels[j] = *far;
            else
                sheet.withoutPlace.push_back({job.text, LabelFate::Listed});
            sheet.complete = false;
        }
        return;
    }
}

}  // namespace

FrameSheet LaySheet(const CReportFrame& frame, const CFigureModel& model, const SheetView& view,
                    const std::optional<ModelWindow>& window, bool force, const SheetNumbers& numbers)
{
    FrameSheet sheet;
    const SheetDrawing drawing = DrawMembers(frame, model, view, window, numbers, sheet);
    const std::vector<LabelJob> jobs = LabelJobs(model, view, window, numbers, drawing);
    PlaceNumbers(jobs, drawing, force, sheet);
    if (!sheet.complete && !force) return sheet;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        const FrameLabel& label = sheet.labels[j];
        if (label.text.empty()) continue;  // in the sheet's list
        sheet.places.push_back({label.text,
                                LabelBox(label.at.x, label.at.y, label.size, TextCells(label.text)),
                                jobs[j].ends,
                                jobs[j].member,
                                label.leader,
                                jobs[j].index});
    }
    return sheet;
}

}  // namespace drosset::frame

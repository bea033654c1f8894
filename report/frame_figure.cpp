// The drawn parts of chapter 3: the frame-model figure "ZM_FRM.PZK" (members
// with node and member numbers and support symbols, fitted to the page) and
// the fixed explanation of the Kh methods (forms SGN70-72 and the formula
// overlay "QSB_SGN70.PZK").
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "common/rounding.h"
#include "report/figure_geometry.h"
#include "report/figure_model.h"
#include "report/frame_figure.h"
#include "report/label_boxes.h"
#include "report/report_data.h"

namespace drosset {

namespace {

constexpr int kFrameCentreX = 1900;  // the frame stands centred on this page x
constexpr int kTextSize = 70;
constexpr int kFreeRadius = 15;

/// The drawing model of the frame: node k is node k of the list, one line
/// per member. Along the face line the nodes stand at X as read (with more
/// than one studied row too: no offset between the rows is known).
CFigureModel BuildFrameFigure(const CReportFrame& frame, const CShgnBasic& basic)
{
    CFigureModel model;
    for (const CReportNode& node : frame.Nodes)
        model.AddNode(basic.CalDirection == 1 && basic.StudyRowSpan == 0 ? node.XCopy : node.X, node.Y);
    for (const CReportMember& m : frame.Members) model.AddLine(m.NodeI, m.NodeJ, 0, 0);
    return model;
}

/// Angle of a member from the +x axis (degrees, 0..180); 0 for a member of no length.
double MemberAngle(double dx, double dy)
{
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0)) return 0;
    return std::acos(dx / length) * 180 / std::numbers::pi;
}

}  // namespace

void DrawSupportMark(FigureFile& pzk, int x, int y, int support, int rollerKind, int endFlag)
{
    switch (support) {
    case 3: pzk.Circle(x, y, kFreeRadius, 2); return;
    case 2:
        if (rollerKind == 0) {
            pzk.Line(x, y, x - 20, y + 35, 0, 2);
            pzk.Line(x, y, x + 20, y + 35, 0, 2);
            pzk.Line(x - 20, y + 35, x + 20, y + 35, 0, 2);
            pzk.Line(x - 20, y + 47, x + 20, y + 47, 0, 2);
        } else {
            pzk.Line(x, y, x + 35, y - 20, 0, 2);
            pzk.Line(x, y, x + 35, y + 20, 0, 2);
            pzk.Line(x + 35, y - 20, x + 35, y + 20, 0, 2);
            pzk.Line(x + 47, y - 20, x + 47, y + 20, 0, 2);
        }
        return;
    case 1:
        pzk.Line(x, y, x - 20, y + 35, 0, 2);
        pzk.Line(x, y, x + 20, y + 35, 0, 2);
        pzk.Line(x - 20, y + 35, x + 20, y + 35, 0, 2);
        return;
    default:  // fixed: the base across the member's end, hatched
        if (endFlag == 0) {
            pzk.Line(x - 20, y, x + 20, y, 0, 2);
            for (int dx : {-15, -5, 5, 15}) pzk.Line(x + dx, y, x + dx - 10, y + 26, 0, 2);
        } else {
            pzk.Line(x, y - 20, x, y + 20, 0, 2);
            for (int dy : {-15, -5, 5, 15}) pzk.Line(x, y + dy, x + 26, y + dy - 10, 0, 2);
        }
        return;
    }
}

namespace {

struct LabelAt {
    int x;
    int y;  // baseline start
};

// Labels keep this far inside the sheet's frame and below the title band.
const PageBox kLabelSheet{130, 530, 3970, 6170};

// Sizes tried in turn where the deck is divided too finely for the full
// size: one smaller size only, so that a crowded deck shows two at most.
constexpr int kSmallSize = 50;
constexpr int kLabelSizes[] = {kTextSize, kSmallSize};
constexpr int kSearchStep = 5;                // page units between the places tried
constexpr double kOwnLineMargin = 10;         // a member's number this much nearer its own line than any other
constexpr int kLeaderSizes[] = {kSmallSize};  // a label set off on a leader
constexpr int kLeaderRows = 12;               // rows of such labels beside the deck
constexpr int kLeaderFirstRow = 60;
constexpr int kLeaderRowGap = 20;
constexpr int kLeaderGap = 8;         // between a leader's end and its label
constexpr int kLeaderLineGap = 5;     // a leader (3 units wide) from another label: half its pen and 3 units of paper
constexpr int kLeaderReach = 320;     // how far along a label may stand from its anchor
constexpr double kLeaderStart = 6;    // a leader is checked from this far from its anchor
constexpr double kOwnMarkReach = 20;  // marks this near the anchor are its own member's ends
constexpr int kFarReach = 3;          // sizes a label without room near or on a leader may move at last

/// The extent of a member on the page, along which its number stands, and
/// the other members' lines, nearer to none of which it may stand.
struct MemberSpan {
    PageSegment ends;
    bool steep = false;
    const std::vector<PageSegment>* others = nullptr;  // every member's line, its own included

    /// Beside the member's length and nearer its line than any other's by a margin.
    bool Own(const PageBox& box) const
    {
        if (!Beside(box)) return false;
        const double own = LineDistance(box, ends);
        if (others != nullptr)
            for (const PageSegment& line : *others) {
                const bool self = line.x1 == ends.x1 && line.y1 == ends.y1 && line.x2 == ends.x2 && line.y2 == ends.y2;
                if (!self && LineDistance(box, line) < own + kOwnLineMargin) return false;
            }
        return true;
    }

    bool Beside(const PageBox& box) const
    {
        if (steep) {
            const int middle = (box.top + box.bottom) / 2;
            return middle >= std::min(ends.y1, ends.y2) && middle <= std::max(ends.y1, ends.y2);
        }
        const int middle = (box.left + box.right) / 2;
        return middle >= std::min(ends.x1, ends.x2) && middle <= std::max(ends.x1, ends.x2);
    }
};

/// A number of the figure as it is written: where, at what size, and the
/// leader that ties it to its node or member when it stands apart.
struct FrameLabel {
    std::string text;
    LabelAt at{0, 0};
    int size = kTextSize;
    std::optional<PageSegment> leader;
};

/// The area a support symbol covers at (x, y) (see DrawSupportMark).
PageBox SupportBox(int x, int y, int support, int rollerKind)
{
    switch (support) {
    case 3: return {x - kFreeRadius, y - kFreeRadius, x + kFreeRadius, y + kFreeRadius};
    case 2: return rollerKind == 0 ? PageBox{x - 20, y, x + 20, y + 47} : PageBox{x, y - 20, x + 47, y + 20};
    case 1: return {x - 20, y, x + 20, y + 35};
    default: return {x - 25, y - 25, x + 26, y + 26};
    }
}

/// Places the numbers of the frame one by one, each in the nearest clear
/// place to where the figure puts it; where none is near, at a smaller size;
/// where the deck is too crowded even for that, in a row beside the deck
/// with a thin leader to its node or member.
class FrameLabels {
public:
    explicit FrameLabels(LabelObstacles obstacles)
        : obstacles_(std::move(obstacles))
    {
    }

    /// The nearest clear place to `part(size)`, the figure's own place at that
    /// size, where the label stands nearer to its anchor (the node or the
    /// member's middle) than to any rival (the other anchors of its kind), so
    /// that it is read as its own; none when no size finds one.
    /// A member's number also keeps to its own member's side: beside the
    /// member's length (its middle within the member's extent across the page
    /// for a flat member, down the page for a steep one), not beyond its ends
    /// where it would read as a neighbour's.
    /// `reach` sizes is how far from its own place a label may move.
    template <class Part>
    std::optional<FrameLabel> Near(const std::string& text, Part part, LabelAt anchor,
                                   const std::vector<LabelAt>& rivals, const std::optional<MemberSpan>& member,
                                   int reach = 1)
    {
        const int cells = TextCells(text);
        for (const int size : kLabelSizes) {
            const LabelAt home = part(size);
            const LabelObstacles near = obstacles_.Within(Grown(LabelBox(home.x, home.y, size, cells), reach * size));
            for (const PageOffset& d : OffsetsNearestFirst(reach * size, kSearchStep)) {
                const LabelAt at{home.x + d.dx, home.y + d.dy};
                const PageBox box = LabelBox(at.x, at.y, size, cells);
                if (!near.Free(box) || (member && !member->Own(box))) continue;
                if (OwnAnchor(box, anchor, rivals)) return Keep({text, at, size, {}}, box);
            }
        }
        return std::nullopt;
    }

    /// A label in the first row beside the deck (`side` -1 above, +1 below,
    /// then the other side), else with `columns` in the first column left or
    /// right of it, where it and its leader from the anchor stand clear
    /// (placed from left to right, such labels keep their leaders from
    /// crossing). None when no row or column has room.
    /// The label also stands nearer its leader than any of `rivals` (the
    /// other marks of its kind, its own `mark` left out) by `margin`: a
    /// leader's end beside another member must not read as that member's.
    std::optional<FrameLabel> OnLeader(const std::string& text, LabelAt anchor, int side,
                                       const std::vector<PageSegment>& rivals, const PageSegment& mark, double margin,
                                       bool columns)
    {
        const int cells = TextCells(text);
        for (const int size : kLeaderSizes) {
            const int width = cells * size / 2;
            const int farthest = kLeaderFirstRow + kLeaderRows * (size + kLeaderRowGap) + size;
            const LabelObstacles near = obstacles_.Within({anchor.x - kLeaderReach - width,
                                                           anchor.y - farthest,
                                                           anchor.x + kLeaderReach + width,
                                                           anchor.y + farthest});
            // Leftwards first: the labels to its right, placed after it, keep their room.
            std::vector<int> alongs;
            for (int dx = 0; dx <= kLeaderReach; dx += kSearchStep) alongs.push_back(-dx);
            for (int dx = kSearchStep; dx <= kLeaderReach; dx += kSearchStep) alongs.push_back(dx);
            for (const int s : {side, -side})
                for (int row = 0; row < kLeaderRows; ++row) {
                    const int off = kLeaderFirstRow + row * (size + kLeaderRowGap);
                    const int baseline = s < 0 ? anchor.y - off - size / 10 : anchor.y + off + size;
                    for (const int dx : alongs) {
                        const int left = anchor.x + dx - width / 2;
                        const PageBox box = LabelBox(left, baseline, size, cells);
                        const PageSegment leader{anchor.x,
                                                 anchor.y,
                                                 std::clamp(anchor.x, box.left, box.right),
                                                 s < 0 ? box.bottom + kLeaderGap : box.top - kLeaderGap};
                        if (near.Free(box) && LeaderClear(near, leader) &&
                            NearestItsLeader(box, leader, rivals, mark, margin))
                            return Keep({text, {left, baseline}, size, leader}, box);
                    }
                }
            // Else, for a steep member (a pile's, too short for its number),
            // in a column left or right of it, on a leader across it.
            if (!columns) continue;
            const LabelObstacles beside = obstacles_.Within({anchor.x - farthest - width,
                                                             anchor.y - kLeaderReach - size,
                                                             anchor.x + farthest + width,
                                                             anchor.y + kLeaderReach + size});
            for (const int s : {-1, 1})
                for (int column = 0; column < kLeaderRows; ++column) {
                    const int off = kLeaderFirstRow + column * kLeaderRowGap;
                    const int left = s < 0 ? anchor.x - off - width : anchor.x + off;
                    for (const int dy : alongs) {
                        const int baseline = anchor.y + dy + size / 2;
                        const PageBox box = LabelBox(left, baseline, size, cells);
                        const PageSegment leader{anchor.x,
                                                 anchor.y,
                                                 s < 0 ? box.right + kLeaderGap : box.left - kLeaderGap,
                                                 std::clamp(anchor.y, box.top, box.bottom)};
                        if (beside.Free(box) && LeaderClear(beside, leader) &&
                            NearestItsLeader(box, leader, rivals, mark, margin))
                            return Keep({text, {left, baseline}, size, leader}, box);
                    }
                }
        }
        return std::nullopt;
    }

    /// At the figure's own place, whatever stands there.
    FrameLabel AtHome(const std::string& text, LabelAt home)
    {
        return Keep({text, home, kTextSize, {}}, LabelBox(home.x, home.y, kTextSize, TextCells(text)));
    }

private:
    static bool NearestItsLeader(const PageBox& box, const PageSegment& leader, const std::vector<PageSegment>& rivals,
                                 const PageSegment& mark, double margin)
    {
        const double own = LineDistance(box, leader);
        for (const PageSegment& r : rivals) {
            const bool self = r.x1 == mark.x1 && r.y1 == mark.y1 && r.x2 == mark.x2 && r.y2 == mark.y2;
            if (!self && LineDistance(box, r) < own + margin) return false;
        }
        return true;
    }

    static bool OwnAnchor(const PageBox& box, LabelAt anchor, const std::vector<LabelAt>& rivals)
    {
        const double own = Distance(box, anchor.x, anchor.y);
        for (const LabelAt& r : rivals)
            if ((r.x != anchor.x || r.y != anchor.y) && Distance(box, r.x, r.y) <= own) return false;
        return true;
    }

    FrameLabel Keep(FrameLabel label, const PageBox& box)
    {
        obstacles_.labels.push_back(box);
        if (label.leader) obstacles_.lines.push_back(*label.leader);  // later leaders and labels keep clear of it
        return label;
    }

    static bool LeaderClear(const LabelObstacles& obstacles, const PageSegment& full)
    {
        // Its start stands on its own member: from a little way along.
        const double length = std::hypot(full.x2 - full.x1, full.y2 - full.y1);
        if (!(length > kLeaderStart)) return false;
        const double t = kLeaderStart / length;
        const PageSegment leader{full.x1 + PageCoord(t * (full.x2 - full.x1)),
                                 full.y1 + PageCoord(t * (full.y2 - full.y1)),
                                 full.x2,
                                 full.y2};
        for (const PageBox& box : obstacles.labels)
            if (!LabelObstacles::ClearOfLine(box, leader, kLeaderLineGap)) return false;
        for (const PageSegment& line : obstacles.lines)
            if (SegmentsCross(leader, line)) return false;
        for (const PageBox& mark : obstacles.marks)
            if (Distance(mark, full.x1, full.y1) > kOwnMarkReach && Crosses(mark, leader)) return false;
        return true;
    }

    LabelObstacles obstacles_;
};

}  // namespace

namespace {

/// How model metres map onto a sheet:
///   px = pageX + trunc(scale (x - modelX)),  py = pageY - trunc(scale (y - modelY))
struct SheetView {
    double scale = 0;  // page units per metre
    double modelX = 0, modelY = 0;
    int pageX = 0, pageY = 0;

    int X(double x) const { return pageX + PageCoord(scale * (x - modelX)); }
    int Y(double y) const { return pageY - PageCoord(scale * (y - modelY)); }
};

/// The part of the model (m) a close-up shows: a node stands in it when
/// left <= x < right and bottom <= y < top (the last column and row of the
/// grid take their far edges too), a member when its middle does.
struct ModelWindow {
    double left = 0, bottom = 0, right = 0, top = 0;
    bool lastColumn = true, lastRow = true;

    bool Holds(double x, double y) const
    {
        return x >= left && (x < right || (lastColumn && x <= right)) && y >= bottom &&
               (y < top || (lastRow && y <= top));
    }
};

/// A member clipped to the window (Liang-Barsky on model metres); none
/// when no part of it lies inside.
std::optional<std::array<double, 4>> Clipped(const ModelWindow& w, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    ClipToRectangle(x1, y1, dx, dy, w.left, w.bottom, w.right, w.top, t0, t1);
    if (t0 > t1) return std::nullopt;
    return std::array<double, 4>{x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy};
}

/// One sheet of the frame-model figure laid out: the members it draws (page
/// units), the support symbols, and the numbers of the nodes and members
/// it names with where they stand.
struct FrameSheet {
    std::string title;
    struct Stroke {
        PageSegment line;
        int style = 0;
    };
    std::vector<Stroke> members;
    struct Support {
        int x, y, support, rollerKind, endFlag;
    };
    std::vector<Support> supports;
    std::vector<FrameLabel> labels;
    std::vector<FrameNumberPlace> places;
    std::vector<PageSegment> outlines;  // the close-ups' windows, on the whole figure
    bool complete = true;               // every number found a clear place of its own
};

/// What a sheet numbers besides what it draws: the nodes and members of the
/// parts `named` (every one drawn when none are given), and the lines and
/// labels already on it (the parts' outlines and names) that the numbers
/// keep clear of.
struct SheetNumbers {
    std::optional<std::vector<ModelWindow>> named;
    std::vector<PageSegment> lines;
    std::vector<PageBox> labels;

    bool Names(double x, double y) const
    {
        return !named || std::any_of(named->begin(), named->end(), [&](const ModelWindow& w) { return w.Holds(x, y); });
    }
};

/// Lays out one sheet: the members of `window` (every member on the whole
/// figure) through `view`, and the numbers of its nodes and members (those
/// of `numbers`). With `force` the numbers without a clear place stand at
/// their home places; otherwise the sheet is marked incomplete as soon as
/// one has none.
FrameSheet LaySheet(const CReportFrame& frame, const CFigureModel& model, const SheetView& view,
                    const std::optional<ModelWindow>& window, bool force, const SheetNumbers& numbers = {})
{
    FrameSheet sheet;
    const auto nodeX = [&](int node) { return model.NodeX[static_cast<std::size_t>(node)]; };
    const auto nodeY = [&](int node) { return model.NodeY[static_cast<std::size_t>(node)]; };
    const auto nodeOf = [&](int node) -> const CReportNode& { return frame.Nodes[static_cast<std::size_t>(node)]; };
    const auto shows = [&](int node) { return !window || window->Holds(nodeX(node), nodeY(node)); };

    // The labels keep clear of the members, the support symbols and one another.
    LabelObstacles obstacles;
    obstacles.sheet = kLabelSheet;
    obstacles.lines = numbers.lines;
    obstacles.labels = numbers.labels;
    std::vector<LabelAt> nodeAnchors;
    std::vector<LabelAt> memberAnchors;
    std::vector<PageSegment> memberLines;
    std::vector<PageSegment> nodePoints;
    std::vector<int> drawn(model.Lines.size(), -1);  // index into memberLines
    std::vector<bool> nodeShown(model.NodeX.size(), false);
    for (std::size_t k = 0; k < model.Lines.size(); ++k) {
        const CFigureLine& line = model.Lines[k];
        double x1 = nodeX(line.from), y1 = nodeY(line.from), x2 = nodeX(line.to), y2 = nodeY(line.to);
        if (window) {
            const auto part = Clipped(*window, x1, y1, x2, y2);
            if (!part) continue;
            x1 = (*part)[0], y1 = (*part)[1], x2 = (*part)[2], y2 = (*part)[3];
        }
        const PageSegment segment{view.X(x1), view.Y(y1), view.X(x2), view.Y(y2)};
        drawn[k] = static_cast<int>(memberLines.size());
        memberLines.push_back(segment);
        memberAnchors.push_back({(segment.x1 + segment.x2) / 2, (segment.y1 + segment.y2) / 2});
        obstacles.lines.push_back(segment);
        sheet.members.push_back({segment, line.style});
        for (const int node : {line.from, line.to}) {
            if (!shows(node) || nodeShown[static_cast<std::size_t>(node)]) continue;
            nodeShown[static_cast<std::size_t>(node)] = true;
            const int x = view.X(nodeX(node)), y = view.Y(nodeY(node));
            obstacles.marks.push_back(SupportBox(x, y, nodeOf(node).Support, nodeOf(node).SupportSub));
            nodeAnchors.push_back({x, y});
            nodePoints.push_back({x, y, x, y});
            sheet.supports.push_back({x, y, nodeOf(node).Support, nodeOf(node).SupportSub, node == line.from ? 0 : 1});
        }
    }

    // A node's number up and right of it; a member's beside its middle: below
    // a flat member, left of a steep one by its own width.
    struct LabelJob {
        std::string text;
        LabelAt anchor;
        bool member = false;
        bool steep = false;
        PageSegment ends;  // a member's
        LabelAt Home(int size) const
        {
            const int v = static_cast<int>(text.size());
            if (!member) return {anchor.x + 10, anchor.y};
            return steep ? LabelAt{anchor.x - v * size / 2, anchor.y + size / 2}
                         : LabelAt{anchor.x - size, anchor.y + size};
        }
        int Side() const { return member && !steep ? 1 : -1; }  // where a leader goes first
        std::optional<MemberSpan> Span(const std::vector<PageSegment>& lines) const
        {
            if (!member) return std::nullopt;
            return MemberSpan{ends, steep, &lines};
        }
    };
    std::vector<LabelJob> jobs;
    std::vector<bool> nodeNamed(model.NodeX.size(), false);
    for (const CFigureLine& line : model.Lines)
        for (const int node : {line.from, line.to}) {
            if (!nodeShown[static_cast<std::size_t>(node)] || nodeNamed[static_cast<std::size_t>(node)]) continue;
            nodeNamed[static_cast<std::size_t>(node)] = true;
            if (!numbers.Names(nodeX(node), nodeY(node))) continue;
            const int x = view.X(nodeX(node)), y = view.Y(nodeY(node));
            jobs.push_back({std::to_string(node + 1), {x, y}, false, false, {x, y, x, y}});
        }
    for (std::size_t k = 0; k < model.Lines.size(); ++k) {
        if (drawn[k] < 0) continue;
        const CFigureLine& line = model.Lines[k];
        const double middleX = (nodeX(line.from) + nodeX(line.to)) / 2,
                     middleY = (nodeY(line.from) + nodeY(line.to)) / 2;
        // Named on the sheet that holds its middle.
        if ((window && !window->Holds(middleX, middleY)) || !numbers.Names(middleX, middleY)) continue;
        const double angle = MemberAngle(nodeX(line.to) - nodeX(line.from), nodeY(line.to) - nodeY(line.from));
        const PageSegment& segment = memberLines[static_cast<std::size_t>(drawn[k])];
        jobs.push_back({FormatLine("(%d)", static_cast<int>(k) + 1),
                        {view.X(middleX), view.Y(middleY)},
                        true,
                        angle > 45 && angle < 135,
                        segment});
    }

    // Each label in the nearest clear place; those with none near go on
    // leaders, which are laid first (left to right) so that the labels near
    // keep clear of them; until no further label needs one.
    std::vector<bool> onLeader(jobs.size(), false);
    constexpr int kPasses = 12;
    for (int pass = 0; pass < kPasses; ++pass) {
        FrameLabels placer(obstacles);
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
            const LabelJob& job = jobs[j];
            if (auto label = placer.OnLeader(job.text,
                                             job.anchor,
                                             job.Side(),
                                             job.member ? memberLines : nodePoints,
                                             job.ends,
                                             job.member ? kOwnLineMargin : 0,
                                             job.member && job.steep))
                sheet.labels[j] = *label;
            else
                homeless.push_back(j);
        }
        // A label without room on a leader finds none in a later pass, with more leaders laid.
        if (!homeless.empty() && !force) {
            sheet.complete = false;
            return sheet;
        }
        bool more = false;
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            if (onLeader[j]) continue;
            const LabelJob& job = jobs[j];
            const auto home = [&job](int size) { return job.Home(size); };
            if (auto label = placer.Near(
                    job.text, home, job.anchor, job.member ? memberAnchors : nodeAnchors, job.Span(memberLines))) {
                sheet.labels[j] = *label;
            } else {
                onLeader[j] = more = true;
                homeless.push_back(j);
            }
        }
        if (!more || pass + 1 == kPasses) {
            if (!homeless.empty() && !force) {
                sheet.complete = false;
                return sheet;
            }
            // The last resort: farther from its own place, still read as its
            // own and clear; only where even that has no room, at its place.
            for (const std::size_t j : homeless) {
                const LabelJob& job = jobs[j];
                const auto home = [&job](int size) { return job.Home(size); };
                const auto far = placer.Near(job.text,
                                             home,
                                             job.anchor,
                                             job.member ? memberAnchors : nodeAnchors,
                                             job.Span(memberLines),
                                             kFarReach);
                sheet.labels[j] = far ? *far : placer.AtHome(job.text, job.Home(kTextSize));
                sheet.complete = false;
            }
            break;
        }
    }
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        const FrameLabel& label = sheet.labels[j];
        sheet.places.push_back({label.text,
                                LabelBox(label.at.x, label.at.y, label.size, TextCells(label.text)),
                                jobs[j].ends,
                                jobs[j].member,
                                label.leader});
    }
    return sheet;
}

constexpr int kMaxCloseUps = 30;  // parts of the first grid at most
// Close-ups enlarge the whole figure by these factors, the least that names
// every number; at the last, a part still too crowded gives way to its
// quarters, each enlarged twice as much, at most kMaxSplits times.
constexpr double kZooms[] = {2, 3, 4};
constexpr int kMaxSplits = 4;
// Where a close-up draws its part of the model (page units): labels keep inside kLabelSheet.
const PageBox kCloseUpArea{450, 1000, 3650, 5800};

constexpr int kCaptionReach = 600;  // how far a part's name may stand from its outline's corner

/// The name of part k (0 first) on the whole figure: A, B, ... Z, AA, AB,
/// ...; a letter, which no node or member number is, and small enough to
/// stand between close piles.
std::string PartName(int k)
{
    std::string name(1, static_cast<char>('A' + k % 26));
    if (k >= 26) name.insert(name.begin(), static_cast<char>('A' + k / 26 - 1));
    return name;
}

/// How a close-up shows `window` at `scale`: centred in the close-up area
/// (a part smaller than the area, half of one, stands in its middle).
SheetView CloseUpView(const ModelWindow& window, double scale)
{
    const int spareX = (kCloseUpArea.right - kCloseUpArea.left) - PageCoord((window.right - window.left) * scale);
    const int spareY = (kCloseUpArea.bottom - kCloseUpArea.top) - PageCoord((window.top - window.bottom) * scale);
    return {scale,
            window.left,
            window.bottom,
            kCloseUpArea.left + std::max(spareX, 0) / 2,
            kCloseUpArea.bottom - std::max(spareY, 0) / 2};
}

/// The close-up of `window` at `scale`, or where some number finds no clear
/// place there, those of its quarters (the right and top ones keep the far
/// edges the window has), each enlarged twice as much. Where one half of
/// the window (its top or bottom, else its left or right) needs no more
/// enlargement, that half takes one sheet at `scale`, and so does the other
/// where it needs none either, else its quarters are enlarged: a sparse
/// half (the lower part of long piles) costs one sheet, not two.
void LayCloseUp(const CReportFrame& frame, const CFigureModel& model, const ModelWindow& window, double scale,
                int splits, std::vector<FrameSheet>& sheets, std::vector<ModelWindow>& windows)
{
    FrameSheet sheet = LaySheet(frame, model, CloseUpView(window, scale), window, splits == kMaxSplits);
    if (sheet.members.empty()) return;
    if (sheet.complete || splits == kMaxSplits) {
        sheets.push_back(std::move(sheet));
        windows.push_back(window);
        return;
    }
    const double middleX = (window.left + window.right) / 2, middleY = (window.bottom + window.top) / 2;
    const ModelWindow quarters[] = {{window.left, middleY, middleX, window.top, false, window.lastRow},
                                    {middleX, middleY, window.right, window.top, window.lastColumn, window.lastRow},
                                    {window.left, window.bottom, middleX, middleY, false, false},
                                    {middleX, window.bottom, window.right, middleY, window.lastColumn, false}};
    // Each half (in reading order) with the quarters that make it up.
    struct Half {
        ModelWindow part;
        int quarters[2];
    };
    const Half halves[2][2] = {
        {{{window.left, middleY, window.right, window.top, window.lastColumn, window.lastRow}, {0, 1}},
         {{window.left, window.bottom, window.right, middleY, window.lastColumn, false}, {2, 3}}},
        {{{window.left, window.bottom, middleX, window.top, false, window.lastRow}, {0, 2}},
         {{middleX, window.bottom, window.right, window.top, window.lastColumn, window.lastRow}, {1, 3}}}};
    const auto layHalf = [&](const Half& half) {
        return LaySheet(frame, model, CloseUpView(half.part, scale), half.part, false);
    };
    // The half at `scale` where its numbers all stand clear, else its quarters enlarged.
    const auto lay = [&](const Half& half, std::optional<FrameSheet> laid) {
        if (!laid) laid = layHalf(half);
        if (laid->members.empty()) return;
        if (laid->complete) {
            sheets.push_back(std::move(*laid));
            windows.push_back(half.part);
            return;
        }
        for (const int q : half.quarters) LayCloseUp(frame, model, quarters[q], 2 * scale, splits + 1, sheets, windows);
    };
    for (const auto& pair : halves)
        for (int h = 0; h < 2; ++h) {
            FrameSheet half = layHalf(pair[h]);
            if (half.members.empty() || !half.complete) continue;
            if (h == 0) {
                lay(pair[0], std::move(half));
                lay(pair[1], std::nullopt);
            } else {
                lay(pair[0], std::nullopt);
                lay(pair[1], std::move(half));
            }
            return;
        }
    for (const ModelWindow& quarter : quarters)
        LayCloseUp(frame, model, quarter, 2 * scale, splits + 1, sheets, windows);
}

/// The title of close-up k (0 first) of n.
std::string CloseUpTitle(int k, int n)
{
    return FormatLine("《 解 析 モ デ ル 図 　拡大図 %s（%d／%d） 》", PartName(k).c_str(), k + 1, n);
}

/// The sheets of the figure: the whole frame where every number finds a
/// clear place of its own there; otherwise the whole frame without numbers,
/// its parts outlined, and the least enlarged close-ups (over as many
/// sheets as it takes) that name every node and member.
std::vector<FrameSheet> LayFrameSheets(const CReportFrame& frame, const CShgnBasic& basic)
{
    CFigureModel model = BuildFrameFigure(frame, basic);
    CalcKntExtent(model, ExtentMode::AsDrawn, basic);
    ScaleKntFigure(model, ExtentMode::StudyFigure);
    const SheetView whole{model.Scale,
                          model.XMin,
                          model.YMin,
                          kFrameCentreX - PageCoord((model.XMax - model.XMin) / 2 * model.Scale),
                          model.PageY(model.YMin)};
    FrameSheet all = LaySheet(frame, model, whole, std::nullopt, false);
    all.title = "《 解 析 モ デ ル 図 》";
    if (all.complete) return {all};

    // The extent of the members themselves (the whole figure's is widened).
    double xMin = model.XMax, xMax = model.XMin, yMin = model.YMax, yMax = model.YMin;
    for (const CFigureLine& line : model.Lines)
        for (const int node : {line.from, line.to}) {
            xMin = std::min(xMin, model.NodeX[static_cast<std::size_t>(node)]);
            xMax = std::max(xMax, model.NodeX[static_cast<std::size_t>(node)]);
            yMin = std::min(yMin, model.NodeY[static_cast<std::size_t>(node)]);
            yMax = std::max(yMax, model.NodeY[static_cast<std::size_t>(node)]);
        }
    const double width = std::max(xMax - xMin, 0.0), height = std::max(yMax - yMin, 0.0);
    std::vector<FrameSheet> closeUps;
    std::vector<ModelWindow> windows;
    for (const double zoom : kZooms) {
        const double scale = model.Scale * zoom;
        const double across = (kCloseUpArea.right - kCloseUpArea.left) / scale;
        const double down = (kCloseUpArea.bottom - kCloseUpArea.top) / scale;
        const int columns = std::max(1, static_cast<int>(std::ceil(width / across - 1e-9)));
        const int rows = std::max(1, static_cast<int>(std::ceil(height / down - 1e-9)));
        const bool last = zoom == kZooms[std::size(kZooms) - 1] || columns * rows > kMaxCloseUps;
        // The parts centred on the frame, from the top left.
        const double left = xMin - (columns * across - width) / 2;
        const double top = yMax + (rows * down - height) / 2;
        std::vector<FrameSheet> sheets;
        std::vector<ModelWindow> parts;
        bool complete = true;
        for (int r = 0; r < rows && complete; ++r)
            for (int c = 0; c < columns && complete; ++c) {
                const ModelWindow window{left + c * across,
                                         top - (r + 1) * down,
                                         left + (c + 1) * across,
                                         top - r * down,
                                         c + 1 == columns,
                                         r == 0};
                if (last) {
                    LayCloseUp(frame, model, window, scale, 0, sheets, parts);
                    continue;
                }
                const SheetView view{scale, window.left, window.bottom, kCloseUpArea.left, kCloseUpArea.bottom};
                FrameSheet sheet = LaySheet(frame, model, view, window, false);
                if (sheet.members.empty()) continue;
                complete = sheet.complete;
                sheets.push_back(std::move(sheet));
                parts.push_back(window);
            }
        if (complete) {
            closeUps = std::move(sheets);
            windows = std::move(parts);
            break;
        }
    }

    // The whole frame, every part outlined and named by the letter of its
    // close-up's title.
    std::vector<PageSegment> outlines;
    std::vector<PageBox> outlined;
    LabelObstacles obstacles;
    obstacles.sheet = kLabelSheet;
    for (const FrameSheet::Stroke& member : all.members) obstacles.lines.push_back(member.line);
    for (const FrameSheet::Support& s : all.supports)
        obstacles.marks.push_back(SupportBox(s.x, s.y, s.support, s.rollerKind));
    for (const ModelWindow& w : windows) {
        const PageBox box{whole.X(w.left), whole.Y(w.top), whole.X(w.right), whole.Y(w.bottom)};
        outlined.push_back(box);
        outlines.insert(outlines.end(),
                        {{box.left, box.top, box.right, box.top},
                         {box.right, box.top, box.right, box.bottom},
                         {box.right, box.bottom, box.left, box.bottom},
                         {box.left, box.bottom, box.left, box.top}});
    }
    obstacles.lines.insert(obstacles.lines.end(), outlines.begin(), outlines.end());
    // Each part's name inside its outline, as near its top left corner as is clear.
    std::vector<LabelAt> nameAt;
    for (std::size_t k = 0; k < outlined.size(); ++k) {
        const std::string text = PartName(static_cast<int>(k));
        const int cells = TextCells(text);
        const PageBox& part = outlined[k];
        const LabelAt corner{part.left + LabelObstacles::kLineGap + 4,
                             part.top + kSmallSize + LabelObstacles::kLineGap + 4};
        // Else outside it, nearest that corner but inside no other part.
        const LabelObstacles near = obstacles.Within({corner.x - kCaptionReach,
                                                      corner.y - kCaptionReach - kSmallSize,
                                                      corner.x + kCaptionReach + cells * kSmallSize,
                                                      corner.y + kCaptionReach + kSmallSize});
        const auto found = [&](bool inside) -> std::optional<LabelAt> {
            for (const PageOffset& d : OffsetsNearestFirst(kCaptionReach, 2 * kSearchStep)) {
                const LabelAt tried = inside ? LabelAt{corner.x + std::abs(d.dx), corner.y + std::abs(d.dy)}
                                             : LabelAt{corner.x + d.dx, corner.y + d.dy};
                const PageBox box = LabelBox(tried.x, tried.y, kSmallSize, cells);
                if (!near.Free(box)) continue;
                if (inside ? Inside(box, part) : std::none_of(outlined.begin(), outlined.end(), [&](const PageBox& o) {
                        return Overlap(box, o);
                    }))
                    return tried;
            }
            return std::nullopt;
        };
        std::optional<LabelAt> spot = found(true);
        if (!spot) spot = found(false);
        nameAt.push_back(spot.value_or(corner));
        obstacles.labels.push_back(LabelBox(nameAt.back().x, nameAt.back().y, kSmallSize, cells));
    }

    // A part whose numbers all find a clear place of their own on the whole
    // frame needs no close-up: its numbers stand there, the sparsest parts
    // first, each part's clear of those laid before it and of every outline
    // and name (a part kept drops its own, and the names after it move up a
    // letter in place, never growing wider).
    std::vector<std::size_t> order(windows.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&closeUps](std::size_t a, std::size_t b) {
        return closeUps[a].places.size() < closeUps[b].places.size();
    });
    SheetNumbers numbers;
    numbers.lines = outlines;
    numbers.labels = obstacles.labels;
    FrameSheet overview;
    overview.title = all.title;
    overview.members = all.members;
    overview.supports = all.supports;
    std::vector<bool> kept(windows.size(), false);
    for (const std::size_t k : order) {
        numbers.named = std::vector<ModelWindow>{windows[k]};
        FrameSheet part = LaySheet(frame, model, whole, std::nullopt, false, numbers);
        if (!part.complete) continue;
        kept[k] = true;
        for (const FrameLabel& label : part.labels) {
            numbers.labels.push_back(LabelBox(label.at.x, label.at.y, label.size, TextCells(label.text)));
            if (label.leader) numbers.lines.push_back(*label.leader);
        }
        overview.labels.insert(overview.labels.end(), part.labels.begin(), part.labels.end());
        overview.places.insert(overview.places.end(), part.places.begin(), part.places.end());
    }
    for (std::size_t k = 0; k < windows.size(); ++k) {
        if (kept[k]) continue;
        overview.outlines.insert(overview.outlines.end(),
                                 outlines.begin() + static_cast<std::ptrdiff_t>(4 * k),
                                 outlines.begin() + static_cast<std::ptrdiff_t>(4 * k + 4));
        overview.labels.push_back(
            {PartName(static_cast<int>(overview.outlines.size() / 4 - 1)), nameAt[k], kSmallSize, {}});
    }
    std::vector<FrameSheet> sheets{std::move(overview)};
    for (std::size_t k = 0; k < closeUps.size(); ++k)
        if (!kept[k]) sheets.push_back(std::move(closeUps[k]));
    for (std::size_t k = 1; k < sheets.size(); ++k)
        sheets[k].title = CloseUpTitle(static_cast<int>(k) - 1, static_cast<int>(sheets.size()) - 1);
    return sheets;
}

/// The file of sheet k: the first as given, the others numbered after it.
std::filesystem::path SheetPath(const std::filesystem::path& first, std::size_t k)
{
    if (k == 0) return first;
    return first.parent_path() / (first.stem().string() + std::to_string(k) + first.extension().string());
}

}  // namespace

std::vector<std::vector<FrameNumberPlace>> LayFrameFigure(const CReportFrame& frame, const CShgnBasic& basic,
                                                          std::vector<std::vector<PageSegment>>* lines)
{
    std::vector<std::vector<FrameNumberPlace>> placed;
    for (const FrameSheet& sheet : LayFrameSheets(frame, basic)) {
        placed.push_back(sheet.places);
        if (lines == nullptr) continue;
        std::vector<PageSegment>& drawn = lines->emplace_back(sheet.outlines);
        for (const FrameSheet::Stroke& member : sheet.members) drawn.push_back(member.line);
        for (const FrameLabel& label : sheet.labels)
            if (label.leader) drawn.push_back(*label.leader);
    }
    return placed;
}

std::vector<std::filesystem::path> WriteFrameFigure(const std::filesystem::path& path, const CReportFrame& frame,
                                                    const CShgnBasic& basic)
{
    std::vector<std::filesystem::path> written;
    const std::vector<FrameSheet> sheets = LayFrameSheets(frame, basic);
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        const FrameSheet& sheet = sheets[k];
        written.push_back(SheetPath(path, k));
        FigureFile pzk(written.back(), "zm_frm.pzk    フレームモデル図", "46  64");
        WritePageFrame(pzk, sheet.title);
        for (const FrameSheet::Stroke& member : sheet.members)
            pzk.Line(member.line.x1, member.line.y1, member.line.x2, member.line.y2, member.style, 2);
        for (const FrameSheet::Support& s : sheet.supports)
            DrawSupportMark(pzk, s.x, s.y, s.support, s.rollerKind, s.endFlag);
        for (const PageSegment& line : sheet.outlines) pzk.Line(line.x1, line.y1, line.x2, line.y2, 1, 1);
        for (const FrameLabel& label : sheet.labels) {
            if (label.leader) pzk.Line(label.leader->x1, label.leader->y1, label.leader->x2, label.leader->y2, 0, 1);
            pzk.Text(label.at.x, label.at.y, label.size, label.size, 0, label.text);
        }
        pzk.Close();
    }
    return written;
}

void CReportData::WriteFrameFigure()
{
    FrameFigureFiles.clear();
    for (const std::filesystem::path& file : drosset::WriteFrameFigure(Folder / "ZM_FRM.PZK", Frame, Basic))
        FrameFigureFiles.push_back(file.filename().string());
}

void CReportData::WriteKhMethodForms()
{
    std::vector<std::string> lines = {
        "  Kh値の計算方法として次の5種類の方法より選択される",
        "",
        "   1) Kh値直接入力",
        "   2) Kh = 1500・N",
        "   3) 横山の図",
        "   4) N値→Kh値(道路橋示方書)",
        "",
        "            α       B$SH$Z ",
        "      Kh = ── E$S0$Z  ──    ・・・[1]",
        "           0.3      0.3 ",
        "",
        "             D              k$SH$ZD ",
        "      B$SH$Z =  ─      β =   ──     ・・・[2],[3]",
        "            β   ,       $U4$Z  4EI ",
        "",
        "       D  : 杭径(m)",
        "       EI : 杭の曲げ剛性",
        "       α : 地盤反力係数の推定に用いる係数   α = 1.0(常時) , α = 2.0(地震時)",
        "       E$S0$Z : 標準貫入試験のN値よりE$S0$Z = 2800Nで推定した変形係数(kN/m$U2$Z)",
        "       B$SH$Z : 換算載荷幅(m)",
        "       β : 杭の1/βにおける平均特性値(m$U-1$Z)",
        "       k$SH$Z : 1/βまでの深さの水平地盤反力係数の平均値(kN/m$U3$Z)",
        "",
        "    多層地盤での対象地盤におけるβは以下のように算定を行う",
        "      1. 1/βを仮定する",
        "      2. 1/βまでのαE$S0$Zを算出(αは常時の値を用いる)",
        "                           ∑(α$Si$Z・E$S0i$Z・L$Si$Z) ",
        "                   αE$S0$Z = ─────────",
        "                                (1/β)      ",
        "      3. 式[2]より換算載荷幅B$SH$Zを算出",
        "      4. k$SH0$Zを算出",
        "                           1  ",
        "                   k$SH0$Z  = ── αE$S0$Z",
        "                          0.3 ",
        "      5. k$SH$Zを算出",
        "                                B$SH$Z",
        "                   k$SH$Z   = k$SH0$Z  ──",
        "                               0.3 ",
        "      6. 式[3]よりβを算出",
        "      7. 1.のβと比較して等しくなるまで1.から計算を繰り返す",
        "",
        "   5) E$S0$Z値→Kh値(道路橋示方書)",
        "      算定式は4) N値→Kh値(道路橋示方書)と同じ",
        "       α : 地盤反力係数の推定に用いる係数   α = 4.0(常時) , α = 8.0(地震時)",
        "       E$S0$Z : 変形係数(kN/m$U2$Z)",
        "",
        "   粘性土でN値がない場合はqu→N値でKh値を算出する",
        "      N  = 2・C・X / 1000",
        "",
        "       C : 土層の粘着力(kN/m$U2$Z)",
        "       X : 一軸圧縮強度qu = N/X(N/mm$U2$Z)の分母の値"};
    lines.insert(lines.end(), 9, "");
    WriteTextForm(Folder / "QSB_SGN70.PFM", lines, 52);  // the form declares 52 of its 60 lines

    FigureFile pzk(Folder / "QSB_SGN70.PZK", "QSB_SGN70.PZK", "46 50");
    const auto arc = [&pzk](int x1, int y1, int x2, int y2, int x3, int y3) { pzk.Arc(x1, y1, x2, y2, x3, y3, 3); };
    const auto rule = [&pzk](int x1, int y1, int x2, int y2) { pzk.Line(x1, y1, x2, y2, 0, 3); };
    const auto fine = [&pzk](int x1, int y1, int x2, int y2) { pzk.Line(x1, y1, x2, y2, 0, 2); };
    arc(975, 700, 1275, 850, 975, 1000);
    arc(1225, 1000, 925, 850, 1225, 700);
    rule(495, 1355, 500, 1350);
    rule(500, 1350, 550, 1400);
    rule(550, 1400, 600, 1080);
    rule(600, 1080, 700, 1080);
    rule(1245, 1355, 1250, 1350);
    rule(1250, 1350, 1300, 1400);
    rule(1300, 1400, 1350, 1080);
    rule(1350, 1080, 1550, 1080);
    rule(1010, 1200, 1090, 1200);
    rule(610, 1300, 690, 1300);
    rule(360, 2000, 440, 2000);
    rule(710, 2100, 790, 2100);
    fine(1255, 710, 1275, 710);
    fine(1290, 710, 1335, 710);
    pzk.Text(1300, 700, 50, 50, 0, "3");
    pzk.Text(1300, 770, 50, 50, 0, "4");
    rule(1610, 2300, 1690, 2300);
    rule(560, 2400, 640, 2400);
    rule(560, 2500, 640, 2500);
    rule(1760, 2800, 1840, 2800);
    rule(910, 3800, 990, 3800);
    rule(660, 3900, 740, 3900);
    rule(960, 2500, 1140, 2500);
    rule(960, 2700, 1140, 2700);
    rule(1560, 3200, 1740, 3200);
    arc(1525, 3500, 1825, 3650, 1525, 3800);
    arc(1775, 3800, 1475, 3650, 1775, 3500);
    fine(1805, 3510, 1825, 3510);
    fine(1840, 3510, 1885, 3510);
    pzk.Text(1850, 3500, 50, 50, 0, "3");
    pzk.Text(1850, 3570, 50, 50, 0, "4");
    pzk.Close();

    WriteTextForm(Folder / "QSB_SGN71.PFM", {"   斜角によるKh値の補正"});
    WriteTableForm(Folder / "QSB_SGN72.PFM",
                   {.x = 5,
                    .widths = {20, 36},
                    .rows = {{"3,3", "斜杭の傾き(度),算  定  式", "1111,1111"},
                             {"3,3", "-30°<θ≦ -20°,Kh' = Kh x ( -0.051θ + 0.71)", "1011,1011"},
                             {"3,3", "-20°<θ≦ -10°,Kh' = Kh x ( -0.039θ + 0.95)", "1010,1010"},
                             {"3,3", "-10°<θ≦   0°,Kh' = Kh x ( -0.034θ + 1.00)", "1010,1010"},
                             {"3,3", "  0°<θ≦  10°,Kh' = Kh x ( -0.026θ + 1.00)", "1010,1010"},
                             {"3,3", " 10°<θ≦  20°,Kh' = Kh x ( -0.024θ + 0.98)", "1010,1010"},
                             {"3,3", " 20°<θ≦  30°,Kh' = Kh x ( -0.017θ + 0.84)", "1110,1110"}},
                    .trailingBorders = {"1110,1110"}});
}

}  // namespace drosset

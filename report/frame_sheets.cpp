// The layout of the frame-model figure's sheets: the drawing model of the
// frame, each sheet's members, supports and numbers, and the close-ups of
// the parts where the whole frame has no room for the numbers.
#include "report/frame_sheets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <vector>

#include "common/printf_text.h"
#include "report/figure_geometry.h"
#include "report/figure_model.h"

namespace drosset::frame {

namespace {

constexpr int kFrameCentreX = 1900;  // the frame stands centred on this page x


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


/// How model metres map onto a sheet:
///   px = pageX + trunc(scale (x - modelX)),  py = pageY - trunc(scale (y - modelY))
struct SheetView {
    double scale = 0;  // page units per metre
    double modelX = 0, modelY = 0;
    int pageX = 0, pageY = 0;

    int X(double x) const { return pageX + PageCoord(scale * (x - modelX)); }
    int Y(double y) const { return pageY - PageCoord(scale * (y - modelY)); }
};

/// A node whose mark's centre stands nearer another node's than this (page
/// units, a free node's radius) is printed over it: the reader cannot tell
/// which of the two a number names.
constexpr double kMarksOver = kFreeRadius;

/// Per node, whether `view` prints it over another node (nodes at members' ends).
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

/// labels already on it (the parts' outlines and names) that the numbers
/// keep clear of.
struct SheetNumbers {
    std::optional<std::vector<ModelWindow>> named;
    std::vector<int> adopted;  // members named here beside their piece though their middle lies beyond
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
        // Named on the sheet that holds its middle, or beside its piece on one that adopts it.
        const bool adopted = std::ranges::count(numbers.adopted, static_cast<int>(k)) > 0;
        if (!adopted && ((window && !window->Holds(middleX, middleY)) || !numbers.Names(middleX, middleY))) continue;
        const double angle = MemberAngle(nodeX(line.to) - nodeX(line.from), nodeY(line.to) - nodeY(line.from));
        const PageSegment& segment = memberLines[static_cast<std::size_t>(drawn[k])];
        jobs.push_back(
            {FormatLine("(%d)", static_cast<int>(k) + 1),
             adopted ? memberAnchors[static_cast<std::size_t>(drawn[k])] : LabelAt{view.X(middleX), view.Y(middleY)},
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
                sheet.labels[j] = far ? *far : placer.AtHome(job.text, job.Home(kFigureTextSize));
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
/// A part's name on a leader keeps a label's gap off the other names.
constexpr LeaderRule kNameLeaderRule{LabelObstacles::kLabelGap, 0, 0};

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

/// The largest scale at which `window` fits `area` (the close-up area).
double FitScale(const ModelWindow& window, const PageBox& area = kCloseUpArea)
{
    const double width = std::max(window.right - window.left, 1e-6),
                 height = std::max(window.top - window.bottom, 1e-6);
    return std::min((area.right - area.left) / width, (area.bottom - area.top) / height);
}

/// `scale`, or the largest at which `window` fits the close-up area where
/// that is less (a part widened where a cut moved off the nodes).
double ScaleThatFits(const ModelWindow& window, double scale)
{
    const double fits = FitScale(window);
    return fits < scale * (1 - 1e-9) ? fits : scale;
}

/// The x and y (m) of the nodes at members' ends that `window` holds (every
/// such node without one).
std::array<std::vector<double>, 2> NodePlaces(const CFigureModel& model,
                                              const std::optional<ModelWindow>& window = std::nullopt)
{
    std::array<std::vector<double>, 2> places;
    for (const CFigureLine& line : model.Lines)
        for (const int node : {line.from, line.to}) {
            const double x = model.NodeX[static_cast<std::size_t>(node)],
                         y = model.NodeY[static_cast<std::size_t>(node)];
            if (window && !window->Holds(x, y)) continue;
            places[0].push_back(x);
            places[1].push_back(y);
        }
    return places;
}

// A cut between two parts keeps this far (page units on the whole figure)
// off the nodes where it has room, else half as far: a node beside a cut has
// its part's outline through its number there, and a row of nodes just past
// the cut makes a part of its own holding little else.
constexpr int kCutClear = kFigureTextSize;
// How far a cut may move off its place, each way, as a share of the part
// beside it; a part widened so is shown at the scale that fits it.
constexpr double kCutRoom = 1.0 / 8;

/// The cut `at` (m) between two parts, moved within -room..room (the least
/// move first) so that it stands kCutClear off every one of `places` (m,
/// along the same axis) on the whole figure (`wholeScale`, page units per
/// metre), else half that; where no move does, or none is needed, `at`.
double CutOffNodes(double at, const std::vector<double>& places, double room, double wholeScale)
{
    const auto clearBy = [&places](double cut, double clear) {
        return std::ranges::none_of(places, [&](double place) { return std::fabs(place - cut) < clear; });
    };
    constexpr int kSteps = 40;  // moves tried each way within the room
    for (const double clear : {kCutClear / wholeScale, kCutClear / 2.0 / wholeScale}) {
        if (clearBy(at, clear)) return at;
        for (int step = 1; step <= kSteps; ++step)
            for (const double move : {room * step / kSteps, -room * step / kSteps})
                if (clearBy(at + move, clear)) return at + move;
    }
    return at;
}

/// Close-ups laid: each sheet with the window it shows and how it shows it.
struct CloseUps {
    std::vector<FrameSheet> sheets;
    std::vector<ModelWindow> windows;
    std::vector<SheetView> views;
    std::vector<std::vector<int>> adopted;  // members each names beside its piece, their middles beyond

    void Add(FrameSheet sheet, const ModelWindow& window, const SheetView& view)
    {
        sheets.push_back(std::move(sheet));
        windows.push_back(window);
        views.push_back(view);
        adopted.emplace_back();
    }
    void Insert(std::size_t k, FrameSheet sheet, const ModelWindow& window, const SheetView& view)
    {
        const auto at = static_cast<std::ptrdiff_t>(k);
        sheets.insert(sheets.begin() + at, std::move(sheet));
        windows.insert(windows.begin() + at, window);
        views.insert(views.begin() + at, view);
        adopted.emplace(adopted.begin() + at);
    }
    void Erase(std::size_t k)
    {
        sheets.erase(sheets.begin() + static_cast<std::ptrdiff_t>(k));
        windows.erase(windows.begin() + static_cast<std::ptrdiff_t>(k));
        views.erase(views.begin() + static_cast<std::ptrdiff_t>(k));
        adopted.erase(adopted.begin() + static_cast<std::ptrdiff_t>(k));
    }
};

/// The close-up of `window` at `scale`, or where some number finds no clear
/// place there, those of its quarters (the right and top ones keep the far
/// edges the window has), each enlarged twice as much. Where one half of
/// the window (its top or bottom, else its left or right) needs no more
/// enlargement, that half takes one sheet at `scale`, and so does the other
/// where it needs none either, else its quarters are enlarged: a sparse
/// half (the lower part of long piles) costs one sheet, not two.
void LayCloseUp(const CReportFrame& frame, const CFigureModel& model, const ModelWindow& window, double scale,
                int splits, CloseUps& laid)
{
    FrameSheet sheet = LaySheet(frame, model, CloseUpView(window, scale), window, splits == kMaxSplits);
    if (sheet.members.empty()) return;
    if (sheet.complete || splits == kMaxSplits) {
        laid.Add(std::move(sheet), window, CloseUpView(window, scale));
        return;
    }
    // The window halved near its middle, each cut off the nodes.
    const auto [placesX, placesY] = NodePlaces(model, window);
    const double width = window.right - window.left, height = window.top - window.bottom;
    const double middleX = CutOffNodes(window.left + width / 2, placesX, kCutRoom * width / 2, model.Scale);
    const double middleY = CutOffNodes(window.bottom + height / 2, placesY, kCutRoom * height / 2, model.Scale);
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
    // A quarter enlarged twice as much, or as much as fits where a cut moved off the middle.
    const auto layQuarter = [&](const ModelWindow& quarter) {
        LayCloseUp(frame, model, quarter, ScaleThatFits(quarter, 2 * scale), splits + 1, laid);
    };
    const auto layHalf = [&](const Half& half) {
        return LaySheet(frame, model, CloseUpView(half.part, scale), half.part, false);
    };
    // The half at `scale` where its numbers all stand clear, else its quarters enlarged.
    const auto lay = [&](const Half& half, std::optional<FrameSheet> halfSheet) {
        if (!halfSheet) halfSheet = layHalf(half);
        if (halfSheet->members.empty()) return;
        if (halfSheet->complete) {
            laid.Add(std::move(*halfSheet), half.part, CloseUpView(half.part, scale));
            return;
        }
        for (const int q : half.quarters) layQuarter(quarters[q]);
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
    for (const ModelWindow& quarter : quarters) layQuarter(quarter);
}

/// The title of close-up k (0 first) of n.
std::string CloseUpTitle(int k, int n)
{
    return FormatLine("《 解 析 モ デ ル 図 　拡大図 %s（%d／%d） 》", PartName(k).c_str(), k + 1, n);
}


/// Close-ups of the frame's parts at the least of kZooms that names every
/// number (parts of a grid over the members' extent, from the top left).
CloseUps GridCloseUps(const CReportFrame& frame, const CFigureModel& model)
{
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
    const auto places = NodePlaces(model);
    CloseUps found;
    for (const double zoom : kZooms) {
        const double scale = model.Scale * zoom;
        const double across = (kCloseUpArea.right - kCloseUpArea.left) / scale;
        const double down = (kCloseUpArea.bottom - kCloseUpArea.top) / scale;
        const int columns = std::max(1, static_cast<int>(std::ceil(width / across - 1e-9)));
        const int rows = std::max(1, static_cast<int>(std::ceil(height / down - 1e-9)));
        const bool last = zoom == kZooms[std::size(kZooms) - 1] || columns * rows > kMaxCloseUps;
        // The parts centred on the frame, from the top left: the grid's
        // outer edges stay there (inside the whole figure's frame), each cut
        // between two parts moves off the nodes.
        const double left = xMin - (columns * across - width) / 2;
        const double top = yMax + (rows * down - height) / 2;
        std::vector<double> edgesX{left}, edgesY{top};
        for (int c = 1; c < columns; ++c)
            edgesX.push_back(CutOffNodes(left + c * across, places[0], kCutRoom * across, model.Scale));
        for (int r = 1; r < rows; ++r)
            edgesY.push_back(CutOffNodes(top - r * down, places[1], kCutRoom * down, model.Scale));
        edgesX.push_back(left + columns * across);
        edgesY.push_back(top - rows * down);
        CloseUps laid;
        bool complete = true;
        for (int r = 0; r < rows && complete; ++r)
            for (int c = 0; c < columns && complete; ++c) {
                const auto column = static_cast<std::size_t>(c), row = static_cast<std::size_t>(r);
                const ModelWindow window{
                    edgesX[column], edgesY[row + 1], edgesX[column + 1], edgesY[row], c + 1 == columns, r == 0};
                const double fits = ScaleThatFits(window, scale);
                if (last) {
                    LayCloseUp(frame, model, window, fits, 0, laid);
                    continue;
                }
                const SheetView view = CloseUpView(window, fits);
                FrameSheet sheet = LaySheet(frame, model, view, window, false);
                if (sheet.members.empty()) continue;
                complete = sheet.complete;
                laid.Add(std::move(sheet), window, view);
            }
        if (complete) return laid;
    }
    return found;
}

/// Whether model lengths `u` and `v` are one (windows cut from one grid).
bool SameEdge(double u, double v) { return std::fabs(u - v) <= 1e-9 * std::max(1.0, std::fabs(u)); }

/// How far the ranges [a1, a2] and [b1, b2] overlap (negative when apart).
double Overlap(double a1, double a2, double b1, double b2) { return std::min(a2, b2) - std::max(a1, b1); }

/// Whether the insides of two windows overlap.
bool InsidesMeet(const ModelWindow& a, const ModelWindow& b)
{
    const double least = 1e-9 * std::max({1.0, std::fabs(a.left), std::fabs(a.bottom)});
    return Overlap(a.left, a.right, b.left, b.right) > least && Overlap(a.bottom, a.top, b.bottom, b.top) > least;
}

/// Whether two windows lie side by side along a stretch of an edge.
bool Beside(const ModelWindow& a, const ModelWindow& b)
{
    const double least = 1e-9 * std::max({1.0, std::fabs(a.left), std::fabs(a.bottom)});
    const bool left = SameEdge(a.right, b.left) || SameEdge(b.right, a.left);
    const bool below = SameEdge(a.top, b.bottom) || SameEdge(b.top, a.bottom);
    return (left && Overlap(a.bottom, a.top, b.bottom, b.top) > least) ||
           (below && Overlap(a.left, a.right, b.left, b.right) > least);
}

/// The least rectangle over close-ups `a` and `b` that cuts no other
/// close-up: it takes in every window its inside meets, growing until none
/// is left (the windows taken in, `a` and `b` among them, in `parts`).
struct Merged {
    ModelWindow window;
    std::vector<std::size_t> parts;
};

Merged MergedWindow(const std::vector<ModelWindow>& windows, std::size_t a, std::size_t b)
{
    Merged merged{windows[a], {a}};
    const auto take = [&merged, &windows](std::size_t k) {
        ModelWindow& w = merged.window;
        const ModelWindow& part = windows[k];
        w.left = std::min(w.left, part.left);
        w.bottom = std::min(w.bottom, part.bottom);
        w.right = std::max(w.right, part.right);
        w.top = std::max(w.top, part.top);
        // The grid's far edges: a node on them belongs to no window beyond.
        w.lastColumn = w.lastColumn || part.lastColumn;
        w.lastRow = w.lastRow || part.lastRow;
        merged.parts.push_back(k);
    };
    take(b);
    for (bool grown = true; grown;) {
        grown = false;
        for (std::size_t k = 0; k < windows.size(); ++k)
            if (std::ranges::count(merged.parts, k) == 0 && InsidesMeet(merged.window, windows[k])) {
                take(k);
                grown = true;
            }
    }
    return merged;
}

// A close-up naming fewer than 1 / kSparse of the fullest close-up's numbers
// is sparse: it is joined to its neighbours where they read on one sheet
// naming no more than the fullest. One naming fewer than kFewestNumbers is
// near empty, bare lines: it is joined however many its neighbours name.
constexpr std::size_t kSparse = 4;
constexpr std::size_t kFewestNumbers = 5;

/// Joins each sparse close-up, the emptiest first, to a neighbour beside it
/// (with the close-ups the rectangle over both then takes in, so that no two
/// parts overlap) where every number of the rectangle stands clear on one
/// sheet at the scale that fits it (of several, the one that leaves the
/// fewest numbers on the sheet), until none is left to join.
void JoinSparseCloseUps(const CReportFrame& frame, const CFigureModel& model, CloseUps& closeUps)
{
    std::vector<FrameSheet>& sheets = closeUps.sheets;
    std::vector<ModelWindow>& windows = closeUps.windows;
    for (bool joined = true; joined && sheets.size() > 1;) {
        joined = false;
        std::size_t fullest = 0;
        for (const FrameSheet& sheet : sheets) fullest = std::max(fullest, sheet.places.size());
        std::vector<std::size_t> order(sheets.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&sheets](std::size_t a, std::size_t b) {
            return sheets[a].places.size() < sheets[b].places.size();
        });
        for (const std::size_t k : order) {
            const bool nearEmpty = sheets[k].places.size() < kFewestNumbers;
            if (!nearEmpty && kSparse * sheets[k].places.size() >= fullest) break;
            std::optional<Merged> with;
            FrameSheet best;
            for (std::size_t n = 0; n < sheets.size(); ++n) {
                if (n == k || !Beside(windows[k], windows[n])) continue;
                Merged merged = MergedWindow(windows, k, n);
                std::size_t named = 0;
                for (const std::size_t part : merged.parts) named += sheets[part].places.size();
                // A sparse part's join that would name more than the fullest close-up is not tried.
                if (!nearEmpty && named > fullest) continue;
                FrameSheet sheet =
                    LaySheet(frame, model, CloseUpView(merged.window, FitScale(merged.window)), merged.window, false);
                if (!sheet.complete || (with && sheet.places.size() >= best.places.size())) continue;
                with = std::move(merged);
                best = std::move(sheet);
            }
            if (!with) continue;
            // The join takes the place of the first of its parts.
            std::vector<std::size_t>& parts = with->parts;
            std::ranges::sort(parts);
            sheets[parts.front()] = std::move(best);
            windows[parts.front()] = with->window;
            closeUps.views[parts.front()] = CloseUpView(with->window, FitScale(with->window));
            for (auto part = parts.rbegin(); part + 1 != parts.rend(); ++part) closeUps.Erase(*part);
            joined = true;
            break;
        }
    }
}

/// Gives the members of each near-empty close-up that names no node to the
/// close-ups drawing the longest other piece of each, which name them beside
/// that piece; the near-empty close-up is then not made. A close-up that
/// would no longer find every number a clear place takes none.
void HandOverNearEmptyCloseUps(const CReportFrame& frame, const CFigureModel& model, CloseUps& closeUps)
{
    for (std::size_t k = 0; k < closeUps.sheets.size();) {
        const std::vector<FrameNumberPlace>& places = closeUps.sheets[k].places;
        if (places.size() >= kFewestNumbers ||
            !std::ranges::all_of(places, [](const FrameNumberPlace& p) { return p.member; })) {
            ++k;
            continue;
        }
        std::map<std::size_t, std::vector<int>> taken;  // close-up -> the members it takes
        bool handed = true;
        for (const FrameNumberPlace& place : places) {
            const int m = std::stoi(place.text.substr(1)) - 1;  // "(m + 1)"
            const CFigureLine& line = model.Lines[static_cast<std::size_t>(m)];
            const double x1 = model.NodeX[static_cast<std::size_t>(line.from)],
                         y1 = model.NodeY[static_cast<std::size_t>(line.from)],
                         x2 = model.NodeX[static_cast<std::size_t>(line.to)],
                         y2 = model.NodeY[static_cast<std::size_t>(line.to)];
            std::optional<std::size_t> taker;
            double longest = 0;
            for (std::size_t n = 0; n < closeUps.windows.size(); ++n) {
                const auto piece = n == k ? std::nullopt : Clipped(closeUps.windows[n], x1, y1, x2, y2);
                if (!piece) continue;
                const double length = std::hypot((*piece)[2] - (*piece)[0], (*piece)[3] - (*piece)[1]);
                if (length > longest) {
                    longest = length;
                    taker = n;
                }
            }
            if (!taker) {
                handed = false;
                break;
            }
            taken[*taker].push_back(m);
        }
        std::map<std::size_t, FrameSheet> relaid;
        for (const auto& [n, members] : taken) {
            if (!handed) break;
            SheetNumbers numbers;
            numbers.adopted = closeUps.adopted[n];
            numbers.adopted.insert(numbers.adopted.end(), members.begin(), members.end());
            FrameSheet sheet = LaySheet(frame, model, closeUps.views[n], closeUps.windows[n], false, numbers);
            handed = sheet.complete;
            relaid[n] = std::move(sheet);
        }
        if (!handed) {
            ++k;
            continue;
        }
        for (auto& [n, sheet] : relaid) {
            closeUps.sheets[n] = std::move(sheet);
            closeUps.adopted[n].insert(closeUps.adopted[n].end(), taken[n].begin(), taken[n].end());
        }
        closeUps.Erase(k);
    }
}

/// The parts' outlines on the whole figure (four lines each, apart where
/// parts meet) and where each part's name stands: in a corner of its outline
/// with room around it, else nearest its top left corner with room, inside
/// the outline or beside it in no other part; else inside it off the frame;
/// else on a leader from inside the outline that crosses no member, mark or
/// name, off the frame (a part the members fill); else only clear, inside,
/// beside, then on a leader.
struct PartIndex {
    std::vector<PageSegment> outlines;
    std::vector<LabelAt> nameAt;
    std::vector<PageBox> names;
    std::vector<std::optional<PageSegment>> leaders;
};

// Where two parts meet, each outline stands this far inside its part: a
// gap between them, never one edge drawn twice into a line across the
// members.
constexpr int kOutlineInset = 12;
constexpr int kLeastOutline = 10;  // the narrowest outline an inset leaves (page units)

/// The outlines of the parts' boxes on the page, each side that meets
/// another part's (along a stretch, or at a corner) moved inside its box.
std::vector<PageBox> OutlinesApart(const std::vector<PageBox>& parts)
{
    const auto meet = [](int a1, int a2, int b1, int b2) { return std::min(a2, b2) - std::max(a1, b1) >= -1; };
    const auto inset = [](int& side, int from, int toward) {
        const int room = std::max(0, std::abs(toward - from) - kLeastOutline) / 2;
        side = from + (toward > from ? 1 : -1) * std::min(kOutlineInset, room);
    };
    std::vector<PageBox> outlines = parts;
    for (std::size_t a = 0; a < parts.size(); ++a)
        for (std::size_t b = 0; b < parts.size(); ++b) {
            const PageBox& p = parts[a];
            const PageBox& q = parts[b];
            if (a == b || !meet(p.left, p.right, q.left, q.right) || !meet(p.top, p.bottom, q.top, q.bottom)) continue;
            if (std::abs(p.right - q.left) <= 1) inset(outlines[a].right, p.right, p.left);
            if (std::abs(p.left - q.right) <= 1) inset(outlines[a].left, p.left, p.right);
            if (std::abs(p.bottom - q.top) <= 1) inset(outlines[a].bottom, p.bottom, p.top);
            if (std::abs(p.top - q.bottom) <= 1) inset(outlines[a].top, p.top, p.bottom);
        }
    return outlines;
}

// A part's letter keeps this far (page units) off the members and the
// node marks where it has room: a letter among the nodes reads as one of
// their numbers.
constexpr int kLetterClear = 35;
// How much room a part's letter is given: room around it and far from the
// other parts' (first); clear of the members and marks by kLetterOffFrame;
// only clear of what is drawn (the last resort).
enum class LetterRoom { Roomy, OffTheFrame, Clear };
constexpr int kLetterOffFrame = 16;  // page units
constexpr int kLettersApart = 150;   // between two parts' letters where they have room
constexpr int kCornerReach = 60;     // how far from a corner of its part a letter counts as in it

PartIndex LayPartIndex(const FrameSheet& all, const SheetView& whole, const std::vector<ModelWindow>& windows)
{
    PartIndex index;
    LabelObstacles obstacles;
    obstacles.sheet = kLabelSheet;
    for (const FrameSheet::Stroke& member : all.members) obstacles.lines.push_back(member.line);
    for (const FrameSheet::Support& s : all.supports)
        obstacles.marks.push_back(SupportBox(s.x, s.y, s.support, s.rollerKind));
    const LabelObstacles frameDrawn = obstacles;  // the members and their marks
    std::vector<PageBox> parts;
    for (const ModelWindow& w : windows)
        parts.push_back({whole.X(w.left), whole.Y(w.top), whole.X(w.right), whole.Y(w.bottom)});
    const std::vector<PageBox> outlined = OutlinesApart(parts);
    for (const PageBox& box : outlined) {
        index.outlines.insert(index.outlines.end(),
                              {{box.left, box.top, box.right, box.top},
                               {box.right, box.top, box.right, box.bottom},
                               {box.right, box.bottom, box.left, box.bottom},
                               {box.left, box.bottom, box.left, box.top}});
    }
    obstacles.lines.insert(obstacles.lines.end(), index.outlines.begin(), index.outlines.end());
    for (std::size_t k = 0; k < outlined.size(); ++k) {
        const std::string text = PartName(static_cast<int>(k));
        const int cells = TextCells(text);
        const PageBox& part = outlined[k];
        const LabelAt corner{part.left + LabelObstacles::kLineGap + 4,
                             part.top + kFrameSmallSize + LabelObstacles::kLineGap + 4};
        const LabelObstacles near = obstacles.Within({corner.x - kCaptionReach,
                                                      corner.y - kCaptionReach - kFrameSmallSize,
                                                      corner.x + kCaptionReach + cells * kFrameSmallSize,
                                                      corner.y + kCaptionReach + kFrameSmallSize});
        // The letter's search reaches over its part, its corners and beyond.
        const PageBox searched = Grown(part, kCaptionReach + cells * kFrameSmallSize);
        const LabelObstacles around = obstacles.Within(searched);
        const LabelObstacles drawnNear = frameDrawn.Within(Grown(searched, kLetterClear));
        const auto roomy = [&drawnNear](const PageBox& box, int clear = kLetterClear) {
            const PageBox spaced = Grown(box, clear);
            return ClearOfLines(box, drawnNear.lines, clear) &&
                   std::none_of(drawnNear.marks.begin(), drawnNear.marks.end(), [&](const PageBox& mark) {
                       return Overlap(spaced, mark);
                   });
        };
        // Room keeps it off the other parts and far from their letters too,
        // so that it reads as its own part's.
        const auto apartFromOthers = [&](const PageBox& box) {
            const PageBox spaced = Grown(box, kLetterClear);
            for (std::size_t j = 0; j < outlined.size(); ++j)
                if (j != k && Overlap(spaced, outlined[j])) return false;
            const PageBox far = Grown(box, kLettersApart);
            return std::ranges::none_of(index.names, [&](const PageBox& name) { return Overlap(far, name); });
        };
        const auto hasRoom = [&](LetterRoom room, const PageBox& box) {
            switch (room) {
            case LetterRoom::Roomy: return roomy(box) && apartFromOthers(box);
            case LetterRoom::OffTheFrame: return roomy(box, kLetterOffFrame);
            case LetterRoom::Clear: break;
            }
            return true;
        };
        // A baseline start from `from` (a corner, `sx` and `sy` pointing
        // into the part), moved within `reach`: inside the part, or anywhere
        // beside it but in no part; with room around it, or only clear.
        const auto found =
            [&](LabelAt from, int sx, int sy, int reach, bool inside, LetterRoom room) -> std::optional<LabelAt> {
            const auto place = FirstClearPlace(
                around,
                OffsetsNearestFirst(reach, 2 * kLabelSearchStep),
                [&](const PageOffset& d) -> std::optional<LabelPlace> {
                    const LabelAt tried = inside ? LabelAt{from.x + sx * std::abs(d.dx), from.y + sy * std::abs(d.dy)}
                                                 : LabelAt{from.x + d.dx, from.y + d.dy};
                    return LabelPlace{
                        tried.x, tried.y, LabelBox(tried.x, tried.y, kFrameSmallSize, cells), std::nullopt};
                },
                [&](const LabelPlace& p) {
                    const bool placed = inside ? Inside(p.box, part)
                                               : std::none_of(outlined.begin(), outlined.end(), [&](const PageBox& o) {
                                                     return Overlap(p.box, o);
                                                 });
                    return placed && hasRoom(room, p.box);
                });
            if (!place) return std::nullopt;
            return LabelAt{place->x, place->y};
        };
        // In a corner of its part with room around it (the top left first);
        // else nearest the top left corner, inside or beside the part, with
        // room, then only clear.
        const PageBox origin = LabelBox(0, 0, kFrameSmallSize, cells);  // about a baseline start at (0, 0)
        const int inset = LabelObstacles::kLineGap + 4;
        const int leftX = part.left + inset - origin.left, rightX = part.right - inset - origin.right;
        const int topY = part.top + inset - origin.top, bottomY = part.bottom - inset - origin.bottom;
        std::optional<LabelAt> spot;
        for (const auto& [from, sx, sy] : {std::tuple{LabelAt{leftX, topY}, 1, 1},
                                           std::tuple{LabelAt{leftX, bottomY}, 1, -1},
                                           std::tuple{LabelAt{rightX, topY}, -1, 1},
                                           std::tuple{LabelAt{rightX, bottomY}, -1, -1}})
            if (!spot) spot = found(from, sx, sy, kCornerReach, true, LetterRoom::Roomy);
        for (const bool inside : {true, false})
            if (!spot) spot = found(corner, 1, 1, kCaptionReach, inside, LetterRoom::Roomy);
        // Off the frame inside its part; beside it only on a leader (below),
        // which tells whose letter it is among the others'.
        if (!spot) spot = found(corner, 1, 1, kCaptionReach, true, LetterRoom::OffTheFrame);
        std::optional<PageSegment> leader;
        // On a leader from inside its outline, off the frame; then anywhere
        // clear, on a leader or not.
        const auto onLeader = [&](LetterRoom room) {
            // The leader may cross the outlines, not the members.
            LabelObstacles leaderAround = near;
            std::erase_if(leaderAround.lines,
                          [&index](const PageSegment& line) { return std::ranges::count(index.outlines, line) > 0; });
            const PageBox within = Grown(part, -(LabelObstacles::kLineGap + kLineTouch + 1));
            const auto place = FirstClearPlace(
                near,
                OffsetsNearestFirst(kCaptionReach, 2 * kLabelSearchStep),
                [&](const PageOffset& d) -> std::optional<LabelPlace> {
                    LabelPlace p = PlaceAt(corner.x + d.dx, corner.y + d.dy, kFrameSmallSize, cells);
                    if (within.left > within.right || within.top > within.bottom) return std::nullopt;
                    const PagePoint start{std::clamp((p.box.left + p.box.right) / 2, within.left, within.right),
                                          std::clamp((p.box.top + p.box.bottom) / 2, within.top, within.bottom)};
                    if (!leaderAround.Free({start.x, start.y, start.x, start.y})) return std::nullopt;
                    p.leader = LeaderFrom(start, p.box);
                    if (!p.leader) return std::nullopt;
                    return p;
                },
                [&](const LabelPlace& p) {
                    return LeaderClear(leaderAround, *p.leader, kNameLeaderRule) && hasRoom(room, p.box);
                });
            if (place) {
                spot = LabelAt{place->x, place->y};
                leader = place->leader;
                obstacles.lines.push_back(*leader);
            }
        };
        if (!spot) onLeader(LetterRoom::OffTheFrame);
        for (const bool inside : {true, false})
            if (!spot) spot = found(corner, 1, 1, kCaptionReach, inside, LetterRoom::Clear);
        if (!spot) onLeader(LetterRoom::Clear);
        index.nameAt.push_back(spot.value_or(corner));
        index.names.push_back(LabelBox(index.nameAt.back().x, index.nameAt.back().y, kFrameSmallSize, cells));
        index.leaders.push_back(leader);
        obstacles.labels.push_back(index.names.back());
    }
    return index;
}

/// The whole frame with the parts outlined and lettered, and which parts
/// it names itself (`kept`: those need no close-up).
struct Overview {
    FrameSheet sheet;
    std::vector<bool> kept;
};

/// Whether `window` holds a node of `printedOver`.
bool HoldsNodePrintedOver(const CFigureModel& model, const ModelWindow& window, const std::vector<bool>& printedOver)
{
    for (std::size_t k = 0; k < printedOver.size(); ++k)
        if (printedOver[k] && window.Holds(model.NodeX[k], model.NodeY[k])) return true;
    return false;
}

Overview LayOverview(const CReportFrame& frame, const CFigureModel& model, const FrameSheet& all,
                     const SheetView& whole, const CloseUps& closeUps, const std::vector<bool>& printedOver)
{
    const std::vector<ModelWindow>& windows = closeUps.windows;
    const PartIndex index = LayPartIndex(all, whole, windows);
    Overview laid;
    FrameSheet& overview = laid.sheet;
    std::vector<bool>& kept = laid.kept;

    // A part whose numbers all find a clear place of their own on the whole
    // frame, and none of whose nodes the whole frame prints over another,
    // needs no close-up: its numbers stand there, the sparsest parts
    // first, each part's clear of those laid before it and of every outline
    // and name (a part kept drops its own, and the names after it move up a
    // letter in place, never growing wider).
    std::vector<std::size_t> order(windows.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&closeUps](std::size_t a, std::size_t b) {
        return closeUps.sheets[a].places.size() < closeUps.sheets[b].places.size();
    });
    SheetNumbers numbers;
    numbers.lines = index.outlines;
    for (const std::optional<PageSegment>& leader : index.leaders)
        if (leader) numbers.lines.push_back(*leader);
    numbers.labels = index.names;
    overview.title = all.title;
    overview.members = all.members;
    overview.supports = all.supports;
    kept.assign(windows.size(), false);
    for (const std::size_t k : order) {
        if (HoldsNodePrintedOver(model, windows[k], printedOver)) continue;
        numbers.named = std::vector<ModelWindow>{windows[k]};
        numbers.adopted = closeUps.adopted[k];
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
                                 index.outlines.begin() + static_cast<std::ptrdiff_t>(4 * k),
                                 index.outlines.begin() + static_cast<std::ptrdiff_t>(4 * k + 4));
        overview.labels.push_back({PartName(static_cast<int>(overview.outlines.size() / 4 - 1)),
                                   index.nameAt[k],
                                   kFrameSmallSize,
                                   index.leaders[k]});
    }
    return laid;
}

/// A number a close-up names, and where (m): a node's place, a member's
/// middle, or for a member named beside its piece there, that piece's.
struct NamedPoint {
    std::string text;
    double x = 0, y = 0;
    std::optional<int> adopted;  // the member named beside its piece
};

std::vector<NamedPoint> NamedPoints(const CFigureModel& model, const CloseUps& closeUps, std::size_t k)
{
    std::vector<NamedPoint> points;
    for (const FrameNumberPlace& place : closeUps.sheets[k].places) {
        if (!place.member) {
            const auto node = static_cast<std::size_t>(std::stoi(place.text) - 1);
            points.push_back({place.text, model.NodeX[node], model.NodeY[node], std::nullopt});
            continue;
        }
        const int m = std::stoi(place.text.substr(1)) - 1;  // "(m + 1)"
        const CFigureLine& line = model.Lines[static_cast<std::size_t>(m)];
        double x1 = model.NodeX[static_cast<std::size_t>(line.from)],
               y1 = model.NodeY[static_cast<std::size_t>(line.from)],
               x2 = model.NodeX[static_cast<std::size_t>(line.to)], y2 = model.NodeY[static_cast<std::size_t>(line.to)];
        std::optional<int> adopted;
        if (std::ranges::count(closeUps.adopted[k], m) > 0) {
            adopted = m;
            if (const auto piece = Clipped(closeUps.windows[k], x1, y1, x2, y2))
                x1 = (*piece)[0], y1 = (*piece)[1], x2 = (*piece)[2], y2 = (*piece)[3];
        }
        points.push_back({place.text, (x1 + x2) / 2, (y1 + y2) / 2, adopted});
    }
    return points;
}

/// `window` grown, within `part`, just enough to hold `points` (each of
/// which `part` holds), a little clear of its new edges.
ModelWindow GrownOver(ModelWindow window, const ModelWindow& part, const std::vector<NamedPoint>& points, double clear)
{
    for (const NamedPoint& p : points) {
        if (p.x < window.left) window.left = std::max(part.left, p.x - clear);
        if (p.y < window.bottom) window.bottom = std::max(part.bottom, p.y - clear);
        if (p.x > window.right || (p.x == window.right && !window.lastColumn)) {
            window.right = std::min(part.right, p.x + clear);
            window.lastColumn = window.right == part.right && part.lastColumn;
        }
        if (p.y > window.top || (p.y == window.top && !window.lastRow)) {
            window.top = std::min(part.top, p.y + clear);
            window.lastRow = window.top == part.top && part.lastRow;
        }
    }
    return window;
}

/// The numbers a sheet names, sorted.
std::vector<std::string> NamedTexts(const FrameSheet& sheet)
{
    std::vector<std::string> texts;
    for (const FrameNumberPlace& place : sheet.places) texts.push_back(place.text);
    std::ranges::sort(texts);
    return texts;
}

// A part grown over a near-empty one may reach this far (page units) beyond
// the close-up area, into the room its labels keep.
constexpr int kGivenReach = 150;
const PageBox kGivenArea{kCloseUpArea.left - kGivenReach,
                         kCloseUpArea.top - kGivenReach,
                         kCloseUpArea.right + kGivenReach,
                         kCloseUpArea.bottom + kGivenReach};

/// How a grown part shows `window` at `scale`: centred on the close-up
/// area, over its edges where it is larger.
SheetView GivenView(const ModelWindow& window, double scale)
{
    const int spareX = (kCloseUpArea.right - kCloseUpArea.left) - PageCoord((window.right - window.left) * scale);
    const int spareY = (kCloseUpArea.bottom - kCloseUpArea.top) - PageCoord((window.top - window.bottom) * scale);
    return {scale, window.left, window.bottom, kCloseUpArea.left + spareX / 2, kCloseUpArea.bottom - spareY / 2};
}

/// A near-empty close-up k given to close-up n: n's part `grown` over the
/// numbers of k's part nearest n, shown at `scale`; the rest of k's part,
/// if any, is left to the whole figure.
struct Giving {
    std::size_t n;
    ModelWindow grown;
    double scale;
    std::vector<NamedPoint> taken;
    std::optional<ModelWindow> rest;
    std::vector<NamedPoint> left;
};

/// The ways close-up k may give its numbers to another: all of them to any
/// close-up whose part grows over them; or, to a close-up beside it, those
/// on its side of a line across k's part between two of them, the rest of
/// the part left to the whole figure. None cuts into a third part.
std::vector<Giving> Givings(const CFigureModel& model, const CloseUps& closeUps, std::size_t k)
{
    const std::vector<ModelWindow>& windows = closeUps.windows;
    const ModelWindow& part = windows[k];
    const std::vector<NamedPoint> points = NamedPoints(model, closeUps, k);
    std::vector<Giving> givings;
    const auto add = [&](std::size_t n,
                         const ModelWindow& within,
                         std::vector<NamedPoint>
                             taken,
                         std::optional<ModelWindow>
                             rest,
                         std::vector<NamedPoint>
                             left) {
        const double scale = closeUps.views[n].scale;
        const ModelWindow grown = GrownOver(windows[n], within, taken, kFigureTextSize / 2.0 / scale);
        for (std::size_t m = 0; m < windows.size(); ++m)
            if (m != n && m != k && InsidesMeet(grown, windows[m])) return;
        const double fits = std::min(scale, FitScale(grown, kGivenArea));
        if (fits > model.Scale) givings.push_back({n, grown, fits, std::move(taken), rest, std::move(left)});
    };
    for (std::size_t n = 0; n < windows.size(); ++n) {
        if (n == k) continue;
        add(n, part, points, std::nullopt, {});
        const ModelWindow& w = windows[n];
        if (!Beside(part, w)) continue;
        // Across the part from the edge it shares with n: +1 along x or y, or -1.
        const bool alongX = SameEdge(w.right, part.left) || SameEdge(part.right, w.left);
        const double away = SameEdge(w.right, part.left) || SameEdge(w.top, part.bottom) ? 1 : -1;
        std::vector<double> depths;
        for (const NamedPoint& p : points) depths.push_back(away * (alongX ? p.x : p.y));
        std::ranges::sort(depths);
        for (std::size_t c = 1; c < depths.size(); ++c) {
            if (!(depths[c] > depths[c - 1])) continue;
            const double cut = away * (depths[c - 1] + depths[c]) / 2;
            ModelWindow near = part, far = part;
            if (alongX && away > 0) near.right = far.left = cut, near.lastColumn = false;
            if (alongX && away < 0) near.left = far.right = cut, far.lastColumn = false;
            if (!alongX && away > 0) near.top = far.bottom = cut, near.lastRow = false;
            if (!alongX && away < 0) near.bottom = far.top = cut, far.lastRow = false;
            std::vector<NamedPoint> taken, left;
            for (const NamedPoint& p : points) (near.Holds(p.x, p.y) ? taken : left).push_back(p);
            add(n, near, std::move(taken), far, std::move(left));
        }
    }
    // The least enlargement lost first; all numbers given before some.
    std::ranges::stable_sort(givings, std::greater<>(), &Giving::scale);
    return givings;
}

/// Gives the numbers of the first near-empty close-up (of those the whole
/// figure does not name, `kept`) to another close-up whose part grows over
/// them just enough, shown at its own scale or, where it no longer fits,
/// at the largest that does; or only those of a strip of the part next to
/// that close-up, where the whole figure names the rest. The way that keeps
/// the largest scale and every number clear is taken, and the near-empty
/// close-up is not made. Whether one was given.
bool GiveNearEmptyCloseUp(const CReportFrame& frame, const CFigureModel& model, const std::vector<bool>& kept,
                          CloseUps& closeUps, const std::function<bool(const CloseUps&, std::size_t)>& namedOnWhole)
{
    for (std::size_t k = 0; k < closeUps.windows.size(); ++k) {
        if (kept[k] || closeUps.sheets[k].places.size() >= kFewestNumbers) continue;
        for (Giving& giving : Givings(model, closeUps, k)) {
            const std::size_t n = giving.n;
            std::vector<std::string> both = NamedTexts(closeUps.sheets[n]);
            SheetNumbers numbers;
            numbers.adopted = closeUps.adopted[n];
            for (const NamedPoint& p : giving.taken) {
                both.push_back(p.text);
                if (p.adopted) numbers.adopted.push_back(*p.adopted);
            }
            std::ranges::sort(both);
            const SheetView view = GivenView(giving.grown, giving.scale);
            FrameSheet sheet = LaySheet(frame, model, view, giving.grown, false, numbers);
            // Every number given and n's own, and no other.
            if (!sheet.complete || NamedTexts(sheet) != both) continue;
            CloseUps given = closeUps;
            given.sheets[n] = std::move(sheet);
            given.windows[n] = giving.grown;
            given.views[n] = view;
            given.adopted[n] = std::move(numbers.adopted);
            if (!giving.rest) {
                given.Erase(k);
                closeUps = std::move(given);
                return true;
            }
            // The rest stays a part, which the whole figure must name.
            SheetNumbers rest;
            std::vector<std::string> left;
            for (const NamedPoint& p : giving.left) {
                left.push_back(p.text);
                if (p.adopted) rest.adopted.push_back(*p.adopted);
            }
            std::ranges::sort(left);
            const SheetView restView = CloseUpView(*giving.rest, FitScale(*giving.rest));
            given.sheets[k] = LaySheet(frame, model, restView, *giving.rest, true, rest);
            given.windows[k] = *giving.rest;
            given.views[k] = restView;
            given.adopted[k] = std::move(rest.adopted);
            if (NamedTexts(given.sheets[k]) != left || !namedOnWhole(given, k)) continue;
            closeUps = std::move(given);
            return true;
        }
    }
    return false;
}

/// Whether the range [b1, b2] lies within [a1, a2] (edges of one grid).
bool Within(double a1, double a2, double b1, double b2)
{
    return (a1 < b1 || SameEdge(a1, b1)) && (b2 < a2 || SameEdge(b2, a2));
}

/// Part `n` beside a near-empty part `k`, reaching past it along the edge
/// they share, cut in line with k's sides: k joined to the piece of n
/// across from it (first), then n's other pieces, the left or upper one
/// first. None where the two are not so placed (of one width, they join
/// whole).
std::vector<ModelWindow> CutInLine(const ModelWindow& k, const ModelWindow& n)
{
    std::vector<ModelWindow> pieces;
    if ((SameEdge(k.bottom, n.top) || SameEdge(k.top, n.bottom)) && Within(n.left, n.right, k.left, k.right)) {
        // n above or below k: cut across at k's left and right.
        const bool cutLeft = !SameEdge(k.left, n.left), cutRight = !SameEdge(k.right, n.right);
        if (!cutLeft && !cutRight) return {};
        const bool kAbove = SameEdge(k.bottom, n.top);
        pieces.push_back({k.left,
                          std::min(k.bottom, n.bottom),
                          k.right,
                          std::max(k.top, n.top),
                          !cutRight && n.lastColumn,
                          kAbove ? k.lastRow : n.lastRow});
        if (cutLeft) pieces.push_back({n.left, n.bottom, k.left, n.top, false, n.lastRow});
        if (cutRight) pieces.push_back({k.right, n.bottom, n.right, n.top, n.lastColumn, n.lastRow});
    } else if ((SameEdge(k.right, n.left) || SameEdge(k.left, n.right)) && Within(n.bottom, n.top, k.bottom, k.top)) {
        // n left or right of k: cut across at k's top and bottom.
        const bool cutAbove = !SameEdge(k.top, n.top), cutBelow = !SameEdge(k.bottom, n.bottom);
        if (!cutAbove && !cutBelow) return {};
        const bool kLeft = SameEdge(k.right, n.left);
        pieces.push_back({std::min(k.left, n.left),
                          k.bottom,
                          std::max(k.right, n.right),
                          k.top,
                          kLeft ? n.lastColumn : k.lastColumn,
                          !cutAbove && n.lastRow});
        if (cutAbove) pieces.push_back({n.left, k.top, n.right, n.top, n.lastColumn, n.lastRow});
        if (cutBelow) pieces.push_back({n.left, n.bottom, n.right, k.bottom, n.lastColumn, false});
    }
    return pieces;
}

/// Joins the first near-empty close-up (of those the whole figure does not
/// name, `kept`) to the strip across from it of a neighbour that reaches
/// past it, the neighbour cut in line with its sides (CutInLine): a part
/// left under a crowded one, between neighbours none of which it can join
/// whole or give its numbers to. The join is shown at the scale that fits
/// it, enlarged no more than the more enlarged of the two and more than the
/// whole figure; the neighbour's other pieces at its own scale. Taken where
/// every new sheet finds each number a clear place and is not near empty,
/// and together they name what the two parts named (of several neighbours,
/// the one whose join is enlarged most). Whether one was joined.
bool JoinNearEmptyToStrip(const CReportFrame& frame, const CFigureModel& model, const std::vector<bool>& kept,
                          CloseUps& closeUps)
{
    const std::vector<ModelWindow>& windows = closeUps.windows;
    for (std::size_t k = 0; k < windows.size(); ++k) {
        if (kept[k] || closeUps.sheets[k].places.size() >= kFewestNumbers) continue;
        struct Way {
            std::size_t n;
            std::vector<ModelWindow> pieces;
            double scale;  // the join's
        };
        std::vector<Way> ways;
        for (std::size_t n = 0; n < windows.size(); ++n) {
            if (n == k || !Beside(windows[k], windows[n])) continue;
            std::vector<ModelWindow> pieces = CutInLine(windows[k], windows[n]);
            if (pieces.empty()) continue;
            const double most = std::max(closeUps.views[k].scale, closeUps.views[n].scale);
            const double scale = std::min(FitScale(pieces.front()), most);
            if (scale > model.Scale) ways.push_back({n, std::move(pieces), scale});
        }
        std::ranges::stable_sort(ways, std::greater<>(), &Way::scale);
        for (const Way& way : ways) {
            const std::size_t n = way.n;
            std::vector<int> adopted = closeUps.adopted[k];
            adopted.insert(adopted.end(), closeUps.adopted[n].begin(), closeUps.adopted[n].end());
            std::vector<std::string> both = NamedTexts(closeUps.sheets[k]);
            const std::vector<std::string> named = NamedTexts(closeUps.sheets[n]);
            both.insert(both.end(), named.begin(), named.end());
            std::ranges::sort(both);
            CloseUps pieces;
            std::vector<std::string> all;
            for (std::size_t p = 0; p < way.pieces.size(); ++p) {
                const ModelWindow& piece = way.pieces[p];
                const SheetView view =
                    CloseUpView(piece, p == 0 ? way.scale : ScaleThatFits(piece, closeUps.views[n].scale));
                SheetNumbers numbers;
                numbers.adopted = adopted;
                FrameSheet sheet = LaySheet(frame, model, view, piece, false, numbers);
                if (!sheet.complete || sheet.places.size() < kFewestNumbers) break;
                const std::vector<std::string> texts = NamedTexts(sheet);
                all.insert(all.end(), texts.begin(), texts.end());
                pieces.Add(std::move(sheet), piece, view);
                // The members it names beside their pieces stay its own.
                for (const int m : adopted)
                    if (std::ranges::count(texts, FormatLine("(%d)", m + 1)) > 0) pieces.adopted.back().push_back(m);
            }
            std::ranges::sort(all);
            if (pieces.sheets.size() != way.pieces.size() || all != both) continue;
            // The join takes k's place, n's pieces n's.
            const auto put = [&closeUps, &pieces](std::size_t to, std::size_t from) {
                closeUps.sheets[to] = std::move(pieces.sheets[from]);
                closeUps.windows[to] = pieces.windows[from];
                closeUps.views[to] = pieces.views[from];
                closeUps.adopted[to] = std::move(pieces.adopted[from]);
            };
            put(k, 0);
            put(n, 1);
            if (pieces.sheets.size() > 2) {
                closeUps.Insert(n + 1, std::move(pieces.sheets[2]), pieces.windows[2], pieces.views[2]);
                closeUps.adopted[n + 1] = std::move(pieces.adopted[2]);
            }
            return true;
        }
    }
    return false;
}

}  // namespace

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
    // A figure that needs no close-up keeps its nodes printed over each other
    // (nodes millimetres apart): a close-up, joined back to the whole frame
    // where so little needs one, would show them no farther apart.
    if (all.complete) return {all};
    const std::vector<bool> printedOver = NodesPrintedOver(model, whole);

    CloseUps closeUps = GridCloseUps(frame, model);
    JoinSparseCloseUps(frame, model, closeUps);
    HandOverNearEmptyCloseUps(frame, model, closeUps);
    // A near-empty close-up gives its numbers to another whose part grows to
    // hold them (or some, the whole figure naming the rest), else joins the
    // strip of a wider part beside it; the index is laid again after each.
    const auto layOverview = [&](const CloseUps& parts) {
        return LayOverview(frame, model, all, whole, parts, printedOver);
    };
    Overview laid = layOverview(closeUps);
    const auto nameOnWhole = [&](const CloseUps& parts, std::size_t k) -> bool { return layOverview(parts).kept[k]; };
    while (GiveNearEmptyCloseUp(frame, model, laid.kept, closeUps, nameOnWhole) ||
           JoinNearEmptyToStrip(frame, model, laid.kept, closeUps))
        laid = layOverview(closeUps);
    const std::vector<bool>& kept = laid.kept;
    FrameSheet& overview = laid.sheet;
    std::vector<FrameSheet> sheets{std::move(overview)};
    for (std::size_t k = 0; k < closeUps.sheets.size(); ++k)
        if (!kept[k]) sheets.push_back(std::move(closeUps.sheets[k]));
    for (std::size_t k = 1; k < sheets.size(); ++k)
        sheets[k].title = CloseUpTitle(static_cast<int>(k) - 1, static_cast<int>(sheets.size()) - 1);
    return sheets;
}

}  // namespace drosset::frame

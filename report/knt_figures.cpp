// The study-condition figures ("検討条件図"), one per studied pile row
// ("ZM_KNT%d.PZK"): the superstructure cut along the frame, the row's piles
// with their batter, the part in the deck and their joints, the design
// seabed and the virtual ground surface, the soil-layer boundaries from pile
// to pile, and the levels written beside them. Chapter 1 places them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/printf_text.h"
#include "common/rounding.h"
#include "report/figure_geometry.h"
#include "report/figure_model.h"
#include "report/knt_figures.h"
#include "report/label_boxes.h"
#include "report/report_data.h"

namespace drosset {

namespace {

constexpr int kLineWidth = 2;
constexpr double kFarLeft = -100;  // m: a horizontal line through a level runs from here
constexpr double kFarRight = 100;
constexpr double kBelowTip = 2.0;  // m: a layer carried below a pile ends this far below its tip
constexpr int kLeftEdge = 300;     // page x of the seabed's label on the left
constexpr int kRightEdge = 3800;   // page x the last pile's boundaries run to
constexpr int kSeabedLeft = 200;
constexpr int kSeabedRight = 3900;
constexpr int kMaxSoilRows = 27;                  // a boundary block holds count + 3 levels within 30
const PageBox kLabelSheet{130, 530, 3970, 6170};  // labels keep inside the sheet's frame, below the title
constexpr int kLabelSearch = 300;                 // how far a label may move to find a clear place
constexpr int kSearchStep = 5;
constexpr double kLevelSlack = 1e-6;            // m: levels this close are one level
constexpr int kSmallSize = 44;                  // the one smaller size, where the figure's size has no room
constexpr int kColumnGap = 14;                  // between a level label's underline and the next label
constexpr int kCellPad = 16;                    // between a table cell's rule and its text, across
constexpr int kRowHeight = 78;                  // of a table row at the small size
constexpr int kTableGap = 40;                   // between two bands of the table
constexpr int kAboveDrawing = 150;              // from the table's foot to the drawing band
constexpr double kLeastScaleBelowTables = 0.8;  // of the drawing's scale without them, else they get a page

template <class T>
T At(const std::vector<T>& v, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}

/// The point where the line through (x1, y1) and (x2, y2) meets the level y;
/// the first point when the line is horizontal.
void CutAtLevel(double y, double x1, double y1, double x2, double y2, double& px, double& py)
{
    px = x1;
    py = y1;
    IntersectLines(x1, y1, x2, y2, kFarLeft, y, kFarRight, y, px, py);
}

struct Point {
    double x, y;
};

struct PagePoint {
    int x, y;
};

// Joint labels: the sizes tried in turn where two piles stand close, and
// how much nearer its own mark than any other a label stands.
constexpr int kJointSizes[] = {70, kSmallSize};
constexpr double kOwnMargin = 35;
constexpr int kLeaderGap = 8;      // between a leader's end and its label
constexpr int kLinePitchGap = 14;  // added to a smaller size between a joint label's baselines

/// Moves of a joint label of `size` along its mark's level, nearest first:
/// the mark's level stays within the label's two lines.
const std::vector<int>& JointOffsets(int size)
{
    static std::map<int, std::vector<int>> made;
    std::vector<int>& offsets = made[size];
    if (!offsets.empty()) return offsets;
    for (int dy = -3 * size / 2; dy <= size / 2; dy += kSearchStep) offsets.push_back(dy);
    std::stable_sort(offsets.begin(), offsets.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
    return offsets;
}

}  // namespace

CKntFigure BuildKntModel(const CReportData& job, int i)
{
    const CShgnBasic& b = job.Basic;
    CKntFigure fig;
    CFigureModel& m = fig.Model;
    const int n = b.KuiPerRow();
    const double W = b.CalDirection == 0 ? b.DeckWidth : b.DeckLength;
    const double top = b.DeckTopLevel;
    const double bottom = b.DeckBottomLevel;
    const bool rc = b.PierType == 1;
    const double crossSlope = job.RcDeck ? job.RcDeck->CrossSlope : 0;
    const CPcDeckData pc = job.PcDeck ? *job.PcDeck : CPcDeckData{};
    // Cap-beam dimensions d1 .. d7.
    const auto d = [&pc](int k) { return pc.CapBeamDim[static_cast<std::size_t>(k - 1)]; };
    const auto node = [&m](int k) {
        return Point{m.NodeX[static_cast<std::size_t>(k)], m.NodeY[static_cast<std::size_t>(k)]};
    };

    if (rc) {
        const double rise = b.CalDirection == 0 ? W * crossSlope / 100 : 0;
        const double shift =
            b.CalDirection == 0 || job.KuiList.empty() ? 0 : At(job.KuiList[0].ElemTop, 0) - (top + bottom) / 2;
        m.AddNode(0, shift + top);
        m.AddNode(W, shift + top + rise);
        m.AddNode(W, node(1).y - (top - bottom));
        m.AddNode(0, shift + bottom);
        m.AddLine(0, 1, 0, 0);
        m.AddLine(1, 2, 0, 0);
        m.AddLine(2, 3, 0, 0);
        m.AddLine(3, 0, 0, 0);
        if (b.CalDirection == 0 && b.ApSlabLength > 0) {  // the connecting slab on the right
            const Point p1 = node(1);
            m.AddNode(p1.x + b.ApSlabLength, p1.y + b.ApSlabLength * b.ApSlabSlope / 100);
            m.AddNode(node(4).x, node(4).y - b.ApSlabThick);
            m.AddNode(p1.x, p1.y - b.ApSlabThick);
            m.AddLine(1, 4, 0, 0);
            m.AddLine(4, 5, 0, 0);
            m.AddLine(5, 6, 0, 0);
        }
    } else if (b.CalDirection == pc.BeamDir) {
        // Along the cap beam: its elevation, the soffit deepened over each pile.
        const double beamTop = top - d(7) - pc.PaveThick;
        m.AddNode(0, beamTop);
        m.AddNode(W, beamTop);
        m.AddNode(W, beamTop - d(6));
        m.AddNode(W - d(2), beamTop - d(6));
        const auto step = [&](double dx, double dy) {
            const Point last = node(static_cast<int>(m.NodeX.size()) - 1);
            m.AddNode(last.x - dx, last.y + dy);
        };
        for (int g = 0; g < b.KuiLayoutA - 2; ++g) {
            step(d(3), d(1));
            step(d(4), 0);
            step(d(3), -d(1));
            step(d(5), 0);
        }
        step(d(3), d(1));
        step(d(4), 0);
        step(d(3), -d(1));
        step(d(2), 0);
        const int outline = static_cast<int>(m.NodeX.size());
        for (int k = 0; k < outline; ++k) m.AddLine(k, (k + 1) % outline, 0, 0);
        m.AddNode(0, top);
        m.AddNode(W, top);
        m.AddLine(0, outline, 0, 0);
        m.AddLine(outline, outline + 1, 0, 0);
        m.AddLine(outline + 1, 1, 0, 0);
        m.AddNode(0, top - pc.PaveThick);
        m.AddNode(W, top - pc.PaveThick);
        m.AddLine(outline + 2, outline + 3, 0, 0);
    } else {
        // Across the cap beams: the inverted-T section of each beam.
        const double girderTop = top - pc.PaveThick;
        double centre = 0;
        for (int k = 0; k <= pc.SpanCount; ++k) {
            const double a = At(pc.CapBeamH1, k);
            const double stem = At(pc.CapBeamH2, k);
            const int first = static_cast<int>(m.NodeX.size());
            double x = centre - stem / 2;
            double y = girderTop;
            const double moves[8][2] = {
                {0, 0}, {0, -d(7)}, {-a, 0}, {0, -d(6)}, {stem + 2 * a, 0}, {0, d(6)}, {-a, 0}, {0, d(7)}};
            for (const auto& mv : moves) {
                x += mv[0];
                y += mv[1];
                m.AddNode(x, y);
            }
            for (int e = 0; e < 8; ++e) m.AddLine(first + e, first + (e + 1) % 8, 0, 0);
            centre += At(pc.SpanLength, k);
        }
        const int count = static_cast<int>(m.NodeX.size());
        m.AddNode(node(0).x, top);
        m.AddNode(node(count - 1).x, top);
        m.AddLine(0, count, 0, 0);
        m.AddLine(count, count + 1, 0, 0);
        m.AddLine(count + 1, count - 1, 0, 0);
        for (int k = 0; k < pc.SpanCount; ++k) {
            m.AddLine(8 * k + 7, 8 * k + 8, 0, 0);   // girder top between the beams
            m.AddLine(8 * k + 5, 8 * k + 10, 0, 0);  // girder soffit from ledge to ledge
        }
    }

    // The piles of row i.
    const double e = rc ? (top + bottom) / 2 - bottom
                        : (top - pc.PaveThick - ((d(6) - d(1)) / 2 + d(7))) - (top - pc.PaveThick - d(6) - d(7));
    const double soffit = rc ? bottom : top - d(6) - d(7) - pc.PaveThick;
    const double ground = b.DesignDepthFront;
    for (int j = 0; j < n; ++j) {
        const std::size_t index = static_cast<std::size_t>(i * n + j);
        if (index >= job.KuiList.size()) break;
        const CKuiSection& s = job.KuiList[index].Section;
        const double theta = s.TiltAngle * std::numbers::pi / 180;
        double length = b.KuiLengthMode != 0 ? s.Length : s.Length - e / std::cos(theta);
        double inDeck = e / std::cos(theta);
        double axis = (s.TiltAngle + 270) * std::numbers::pi / 180;
        if (b.CalDirection == 1) {  // drawn vertical with the projected lengths
            length *= std::cos(theta);
            inDeck *= std::cos(theta);
            axis = 3 * std::numbers::pi / 2;
        }
        const double r = s.Diameter / 1000 / 2;
        fig.KuiRadius.push_back(r);
        fig.KuiAxisAngle.push_back(axis);
        const double joint = s.JointPos == 0 ? 0 : b.KuiLengthMode * e + s.JointPos;
        const double ux = std::cos(axis);
        const double uy = std::sin(axis);
        const double rise = rc && b.CalDirection == 0 ? s.PosX * crossSlope / 100 : 0;

        const int P = static_cast<int>(m.NodeX.size());
        const int nodes = joint > 0 ? 15 : 12;
        for (int k = 0; k < nodes; ++k) m.AddNode(0, 0);
        const auto set = [&m, P](int k, double x, double y) {
            m.NodeX[static_cast<std::size_t>(P + k)] = x;
            m.NodeY[static_cast<std::size_t>(P + k)] = y;
        };
        const auto at = [&node, P](int k) { return node(P + k); };
        const auto perpendicular = [&](int k, int from, int to, double dist) {
            double px = 0, py = 0;
            PerpendicularPoint(at(from).x, at(from).y, at(to).x, at(to).y, dist, px, py);
            set(k, px, py);
        };
        const auto cut = [&](int k, double level, int from, int to) {
            double px = 0, py = 0;
            CutAtLevel(level, at(from).x, at(from).y, at(to).x, at(to).y, px, py);
            set(k, px, py);
        };
        set(0, s.PosX + inDeck * ux, soffit + rise);           // the axis at the soffit
        set(1, at(0).x + length * ux, at(0).y + length * uy);  // the tip
        set(2, at(0).x - inDeck * ux, at(0).y - inDeck * uy);  // the head
        m.AddLine(P + 2, P + 1, 3, 1);
        fig.KuiTipNode.push_back(P + 1);
        perpendicular(3, 1, 2, r);
        perpendicular(4, 1, 2, -r);
        perpendicular(5, 2, 1, -r);
        perpendicular(6, 2, 1, r);
        cut(7, soffit, 3, 5);
        cut(8, soffit, 4, 6);
        cut(9, ground, 0, 1);
        cut(10, ground, 7, 5);
        cut(11, ground, 8, 6);
        m.AddLine(P + 7, P + 3, 1, 0);
        m.AddLine(P + 3, P + 4, 1, 0);
        m.AddLine(P + 4, P + 8, 1, 0);
        // The head cut horizontally at its left corner.
        const double cutLevel = at(3).y;
        cut(2, cutLevel, 0, 2);
        cut(4, cutLevel, 4, 8);
        m.AddLine(P + 7, P + 5, 0, 1);
        m.AddLine(P + 5, P + 6, 0, 1);
        m.AddLine(P + 6, P + 8, 0, 1);
        m.AddLine(P + 2, P + 9, 3, 2);
        m.AddLine(P + 7, P + 10, 0, 2);
        m.AddLine(P + 8, P + 11, 0, 2);
        if (joint > 0) {
            set(12, at(0).x + (joint - inDeck) * ux, at(0).y + (joint - inDeck) * uy);
            perpendicular(13, 0, 12, -r);
            perpendicular(14, 0, 12, r);
            m.AddLine(P + 13, P + 14, 0, 3);
        }
    }
    return fig;
}

namespace {

/// The levels labelled once each on the figure (deck, seabed, virtual
/// ground surface), as bits of KntForms::namedLevels.
enum NamedLevel : unsigned {
    kDeckTop = 1u << 0,
    kDeckSoffit = 1u << 1,
    kFrontLevel = 1u << 2,  // the left label: front depth, or the virtual ground surface across the face line
    kBackDepth = 1u << 3,
    kBackGround = 1u << 4,  // the virtual ground surface behind the slope
};

/// How the levels are shown: beside their marks, or, where the figure has
/// no room for them, in the tables above the drawing.
struct KntForms {
    bool pileTable = false;    // joint and tip levels in the table, pile numbers under the tips
    bool levelTable = false;   // the soil-layer tops of each pile in the table too
    unsigned namedLevels = 0;  // the named levels listed in a table of their own

    bool Any() const { return pileTable || levelTable || namedLevels != 0; }
    bool operator==(const KntForms&) const = default;
    KntForms Joined(const KntForms& other) const
    {
        const bool levels = levelTable || other.levelTable;
        return {pileTable || other.pileTable || levels, levels, namedLevels | other.namedLevels};
    }
};

/// A table above the drawing: a head column and one column per pile (or
/// run of piles), in as many bands as the sheet's width needs.
struct PileTable {
    std::vector<std::string> heads;
    std::vector<std::vector<std::string>> columns;  // one text per head
    int headWidth = 0, columnWidth = 0, perBand = 1;
    int top = 0;  // page y of its first band's top rule

    int Bands() const
    {
        return static_cast<int>((columns.size() + static_cast<std::size_t>(perBand) - 1) /
                                static_cast<std::size_t>(perBand));
    }
    int BandHeight() const { return static_cast<int>(heads.size()) * kRowHeight; }
    int Bottom() const { return top + Bands() * (BandHeight() + kTableGap); }

    /// Widths from the texts, and the columns shared evenly among as few
    /// bands as the sheet's width needs.
    void Layout(int tableTop)
    {
        top = tableTop;
        int headCells = 0, cells = 0;
        for (const std::string& head : heads) headCells = std::max(headCells, TextCells(head));
        for (const auto& column : columns)
            for (const std::string& text : column) cells = std::max(cells, TextCells(text));
        headWidth = headCells * kSmallSize / 2 + 2 * kCellPad;
        columnWidth = cells * kSmallSize / 2 + 2 * kCellPad;
        const int n = static_cast<int>(columns.size());
        const int room = kLabelSheet.right - kLabelSheet.left - 2 * kTableGap - headWidth;
        const int most = std::max(1, room / columnWidth);
        const int bands = (n + most - 1) / most;
        perBand = bands > 0 ? (n + bands - 1) / bands : most;
    }
};

/// The joint level of each pile of the model (empty without a joint).
std::vector<std::string> JointLevels(const CKntFigure& fig)
{
    const CFigureModel& m = fig.Model;
    std::vector<std::string> levels(fig.KuiTipNode.size());
    for (const CFigureLine& line : m.Lines) {
        if (line.group != 3) continue;
        const int tip = line.from - 12;  // the pile's nodes: tip at 1, joint mark from 13
        for (std::size_t j = 0; j < fig.KuiTipNode.size(); ++j)
            if (fig.KuiTipNode[j] == tip)
                levels[j] = FormatPageText("%.3f", m.NodeY[static_cast<std::size_t>(line.to - 2)]);
    }
    return levels;
}

/// The soffit of the deck: the RC slab's underside, or the PC cap beam's.
double DeckSoffit(const CReportData& job)
{
    const CShgnBasic& b = job.Basic;
    const CPcDeckData pc = job.PcDeck ? *job.PcDeck : CPcDeckData{};
    return b.PierType == 1 ? b.DeckBottomLevel : b.DeckTopLevel - pc.CapBeamDim[5] - pc.CapBeamDim[6] - pc.PaveThick;
}

/// The virtual ground surface across the face line: the first pile's of row i.
double VirtualGroundAcross(const CReportData& job, int i)
{
    const std::size_t index = static_cast<std::size_t>(i * job.Basic.KuiPerRow());
    return index < job.KuiList.size() ? job.KuiList[index].Section.VirtualGround : 0;
}

/// A named level's name in the table and its value.
std::pair<std::string, double> NamedLevelRow(const CReportData& job, int i, NamedLevel level)
{
    const CShgnBasic& b = job.Basic;
    switch (level) {
    case kDeckTop: return {"上部工天端", b.DeckTopLevel};
    case kDeckSoffit: return {"上部工下端", DeckSoffit(job)};
    case kFrontLevel:
        return b.CalDirection == 0 ? std::pair<std::string, double>{"設計水深(前面)", b.DesignDepthFront}
                                   : std::pair<std::string, double>{"仮想地表面", VirtualGroundAcross(job, i)};
    case kBackDepth: return {"設計水深(背面)", b.DesignDepthBack};
    case kBackGround: return {"仮想地表面(背面)", (b.DesignDepthFront + b.DesignDepthBack) / 2};
    }
    return {"", 0};
}

/// The tables of row i's figure in the forms given: the joint and tip
/// level of each pile; with the level table, each pile's layer tops too,
/// piles of the same layer tops side by side sharing one column; the named
/// levels that have no room beside their lines, one row each.
std::vector<PileTable> MakePileTables(const CReportData& job, const CKntFigure& fig, int i, const KntForms& forms)
{
    std::vector<PileTable> tables;
    const auto nextTop = [&tables] { return tables.empty() ? kLabelSheet.top + kTableGap : tables.back().Bottom(); };
    const int n = static_cast<int>(fig.KuiTipNode.size());
    if (forms.pileTable) {
        const std::vector<std::string> joints = JointLevels(fig);
        const bool anyJoint =
            std::any_of(joints.begin(), joints.end(), [](const std::string& v) { return !v.empty(); });
        PileTable piles;
        piles.heads = {"杭"};
        if (anyJoint) piles.heads.push_back("継手位置");
        piles.heads.push_back("杭先端");
        for (int j = 0; j < n; ++j) {
            std::vector<std::string> column = {std::to_string(j + 1)};
            if (anyJoint) column.push_back(joints[static_cast<std::size_t>(j)]);
            column.push_back(FormatPageText(
                "%.3f", fig.Model.NodeY[static_cast<std::size_t>(fig.KuiTipNode[static_cast<std::size_t>(j)])]));
            piles.columns.push_back(column);
        }
        piles.Layout(nextTop());
        tables.push_back(piles);
    }
    if (forms.levelTable) {
        const auto pile = [&](int j) -> const CKuiData* {
            const std::size_t index = static_cast<std::size_t>(i * job.Basic.KuiPerRow() + j);
            return index < job.KuiList.size() ? &job.KuiList[index] : nullptr;
        };
        int layers = 0;
        for (int j = 0; j < n; ++j)
            if (const CKuiData* kui = pile(j)) layers = std::max(layers, kui->LayerCount);
        PileTable levels;
        levels.heads = {"杭"};
        for (int q = 1; q <= layers; ++q) levels.heads.push_back(FormatLine("層上面%d", q));
        int first = 0;
        std::vector<std::string> run;
        for (int j = 0; j <= n; ++j) {
            std::vector<std::string> tops;
            if (j < n) {
                const CKuiData* kui = pile(j);
                for (int q = 0; q < layers; ++q)
                    tops.push_back(kui != nullptr && q < kui->LayerCount ? FormatPageText("%.3f", At(kui->LayerTop, q))
                                                                         : "");
            }
            if (j > 0 && (j == n || tops != run)) {
                std::vector<std::string> column = {first + 1 == j ? std::to_string(j)
                                                                  : FormatLine("%d～%d", first + 1, j)};
                column.insert(column.end(), run.begin(), run.end());
                levels.columns.push_back(column);
                first = j;
            }
            run = tops;
        }
        levels.Layout(nextTop());
        tables.push_back(levels);
    }
    if (forms.namedLevels != 0) {
        PileTable named;
        named.columns.emplace_back();
        for (const NamedLevel level : {kDeckTop, kDeckSoffit, kFrontLevel, kBackDepth, kBackGround}) {
            if ((forms.namedLevels & level) == 0) continue;
            const auto [name, value] = NamedLevelRow(job, i, level);
            named.heads.push_back(name);
            named.columns.back().push_back(FormatPageText("%+.3f", value));
        }
        named.Layout(nextTop());
        tables.push_back(named);
    }
    return tables;
}

/// Writes the figure's records for row i (after BuildKntModel).
class KntWriter {
public:
    KntWriter(FigureFile& pzk, const CReportData& job, const CKntFigure& fig, int i, const KntForms& forms)
        : pzk_(pzk),
          job_(job),
          b_(job.Basic),
          fig_(fig),
          m_(fig.Model),
          i_(i),
          t_(fig.Model.TextSize),
          forms_(forms)
    {
    }

    /// The forms this figure turned out to need.
    const KntForms& Needed() const { return needed_; }

    /// The tables above the drawing, centred on the sheet.
    void Tables(const std::vector<PileTable>& tables)
    {
        needed_ = forms_;
        for (const PileTable& table : tables) Table(table);
    }

    void Table(const PileTable& table)
    {
        const int rows = static_cast<int>(table.heads.size());
        int top = table.top;
        for (int band = 0; band < table.Bands(); ++band) {
            const int first = band * table.perBand;
            const int count = std::min(table.perBand, static_cast<int>(table.columns.size()) - first);
            const int width = table.headWidth + count * table.columnWidth;
            const int left = (kLabelSheet.left + kLabelSheet.right - width) / 2;
            const int bottom = top + rows * kRowHeight;
            for (int r = 0; r <= rows; ++r) Line(left, top + r * kRowHeight, left + width, top + r * kRowHeight, 0, 1);
            Line(left, top, left, bottom, 0, 1);
            for (int c = 0; c <= count; ++c) {
                const int x = left + table.headWidth + c * table.columnWidth;
                Line(x, top, x, bottom, 0, 1);
            }
            for (int r = 0; r < rows; ++r) {
                const int baseline =
                    top + r * kRowHeight + kRowHeight - (kRowHeight - kSmallSize) / 2 - kSmallSize / 10;
                const std::string& head = table.heads[static_cast<std::size_t>(r)];
                Text(left + kCellPad, baseline, kSmallSize, kSmallSize, 0, head);
                for (int c = 0; c < count; ++c) {
                    const std::string& text =
                        table.columns[static_cast<std::size_t>(first + c)][static_cast<std::size_t>(r)];
                    if (text.empty()) continue;
                    // Right-aligned numbers, as in a form.
                    const int right = left + table.headWidth + (c + 1) * table.columnWidth - kCellPad;
                    Text(right - TextCells(text) * kSmallSize / 2, baseline, kSmallSize, kSmallSize, 0, text);
                }
            }
            top = bottom + kTableGap;
        }
        tableBottom_ = top;
    }

    /// Every line and text goes through these, so that later labels can keep clear of them.
    void Line(int x1, int y1, int x2, int y2, int style, int width)
    {
        pzk_.Line(x1, y1, x2, y2, style, width);
        around_.lines.push_back({x1, y1, x2, y2});
    }
    template <class T>
    void Text(int x, int y, int width, int height, int angle, const T& text)
    {
        pzk_.Text(x, y, width, height, angle, text);
        around_.labels.push_back(LabelBox(x, y, width, Cells(text)));
    }
    static int Cells(std::string_view utf8) { return TextCells(utf8); }
    static int Cells(const Cp932Bytes& bytes) { return static_cast<int>(bytes.bytes.size()); }

    int X(double x) const { return m_.PageX(x, m_.ColLeft[2]); }
    int Y(double y) const { return m_.PageY(y); }
    double NodeX(int k) const { return m_.NodeX[static_cast<std::size_t>(k)]; }
    double NodeY(int k) const { return m_.NodeY[static_cast<std::size_t>(k)]; }
    const CKuiData* Pile(int j) const
    {
        const std::size_t index = static_cast<std::size_t>(i_ * b_.KuiPerRow() + j);
        return index < job_.KuiList.size() ? &job_.KuiList[index] : nullptr;
    }
    int PileCount() const { return static_cast<int>(fig_.KuiTipNode.size()); }

    void Lines()
    {
        for (const CFigureLine& line : m_.Lines) {
            if (line.group == 2) continue;  // the full piles are drawn instead
            Line(
                X(NodeX(line.from)), Y(NodeY(line.from)), X(NodeX(line.to)), Y(NodeY(line.to)), line.style, kLineWidth);
        }
    }

    /// Page y of a level label's underline to the next one's at `size`: the
    /// text stands a fifth of its size above its underline.
    static int ColumnPitch(int size) { return PageCoord(1.2 * size) + kColumnGap; }

    /// Underlines for labels aimed at `targets` (top down), in their order,
    /// `pitch` apart and within lo..hi, each as near its target as the others
    /// allow (least squares: adjacent violators pooled); none when they do
    /// not fit.
    static std::optional<std::vector<int>> Spread(const std::vector<int>& targets, int pitch, int lo, int hi)
    {
        const int n = static_cast<int>(targets.size());
        if (n == 0) return std::vector<int>{};
        const int last = hi - (n - 1) * pitch;  // highest first underline that leaves room below
        if (last < lo) return std::nullopt;
        struct Pool {
            double sum;
            int count;
            double Mean() const { return sum / count; }
        };
        std::vector<Pool> pools;
        for (int k = 0; k < n; ++k) {
            pools.push_back({static_cast<double>(targets[static_cast<std::size_t>(k)] - k * pitch), 1});
            while (pools.size() > 1 && pools[pools.size() - 2].Mean() > pools.back().Mean()) {
                pools[pools.size() - 2].sum += pools.back().sum;
                pools[pools.size() - 2].count += pools.back().count;
                pools.pop_back();
            }
        }
        std::vector<int> placed;
        for (const Pool& pool : pools)
            for (int c = 0; c < pool.count; ++c) {
                const int k = static_cast<int>(placed.size());
                placed.push_back(std::clamp(PageCoord(pool.Mean()), lo, last) + k * pitch);
            }
        return placed;
    }

    /// Level labels in the label column, at the figure's size or else the
    /// small one, each on a leader from xr at its level: below the line at
    /// page y `lo`, their underlines above `hi`, each clear of every line and
    /// label and the leaders apart. False when they do not fit at either size.
    bool ColumnLabels(const std::vector<double>& levels, int xr, int lo, int hi)
    {
        std::vector<int> targets;
        for (const double v : levels) targets.push_back(Y(v));
        for (const int size : {t_, kSmallSize}) {
            const auto placed = Spread(targets, ColumnPitch(size), lo + ColumnPitch(size), hi);
            if (!placed || !ColumnLegible(levels, *placed, size, xr)) continue;
            for (std::size_t k = 0; k < levels.size(); ++k) LevelLabel(levels[k], (*placed)[k], size, xr);
            return true;
        }
        return false;
    }

    /// The lines of a level label's leader from xr at level v to its underline at cy.
    std::vector<PageSegment> LevelLeader(double v, int cy, int xr) const
    {
        const int y = Y(v);
        const int half = t_ / 2;
        const int bx = xr - half;
        const int cx = bx - half;
        const int dx = cx - half * 10;
        if (y == cy) return {{xr, y, dx, cy}};
        return {{xr, y, bx, y}, {bx, y, cx, cy}, {cx, cy, dx, cy}};
    }

    /// Whether level labels with their underlines at `placed` can be read:
    /// each clear of what is drawn, no leader through another label, and
    /// each leader apart from the next one (else they merge into a bar).
    bool ColumnLegible(const std::vector<double>& levels, const std::vector<int>& placed, int size, int xr) const
    {
        constexpr int kLeadersApart = 8;  // page units between two leaders
        std::vector<std::vector<PageSegment>> leaders;
        std::vector<PageBox> boxes;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            leaders.push_back(LevelLeader(levels[k], placed[k], xr));
            const std::string text = FormatPageText("%+.3f", levels[k]);
            boxes.push_back(
                LabelBox(leaders.back().back().x2, placed[k] - PageCoord(0.2 * size), size, TextCells(text)));
        }
        const auto pointTo = [](int x, int y, const PageSegment& line) { return SegmentDistance({x, y, x, y}, line); };
        const auto apart = [&](const PageSegment& a, const PageSegment& c) {
            return std::min({pointTo(a.x1, a.y1, c),
                             pointTo(a.x2, a.y2, c),
                             pointTo(c.x1, c.y1, a),
                             pointTo(c.x2, c.y2, a)}) >= kLeadersApart;
        };
        for (std::size_t k = 0; k < levels.size(); ++k) {
            if (!around_.Free(boxes[k])) return false;
            for (const PageSegment& line : leaders[k]) {
                if (!LeaderClear(around_, line, line)) return false;
                for (std::size_t r = 0; r < levels.size(); ++r)
                    if (r != k && Crosses(Grown(boxes[r], LabelObstacles::kLabelGap / 2), line)) return false;
            }
            if (k + 1 < levels.size())
                for (std::size_t a = 0; a < leaders[k].size(); ++a)
                    for (std::size_t c = 0; c < leaders[k + 1].size(); ++c) {
                        const bool underlines = a + 1 == leaders[k].size() && c + 1 == leaders[k + 1].size();
                        if (!underlines && !apart(leaders[k][a], leaders[k + 1][c]))
                            return false;  // those lie a pitch apart
                    }
        }
        return true;
    }

    /// A level v in the label column with its underline at cy and its leader from xr.
    void LevelLabel(double v, int cy, int size, int xr)
    {
        for (const PageSegment& line : LevelLeader(v, cy, xr)) Line(line.x1, line.y1, line.x2, line.y2, 0, kLineWidth);
        Text(LevelLeader(v, cy, xr).back().x2, cy - PageCoord(0.2 * size), size, size, 0, FormatPageText("%+.3f", v));
    }

    /// The deck's top and soffit, between the sheet's top and the seabed's
    /// labels, or lower; in the table of named levels where neither has room.
    void DeckLevels(int xr)
    {
        if ((forms_.namedLevels & (kDeckTop | kDeckSoffit)) != 0) return;
        const std::vector<double> levels = {b_.DeckTopLevel, DeckSoffit(job_)};
        const int lo = std::max(kLabelSheet.top, tableBottom_) - kColumnGap;
        if (!ColumnLabels(levels, xr, lo, seabedLabelTop_ - kColumnGap) &&
            !ColumnLabels(levels, xr, lo, kLabelSheet.bottom))
            needed_.namedLevels |= kDeckTop | kDeckSoffit;
    }

    void Seabed()
    {
        const double front = b_.DesignDepthFront;
        const double back = b_.DesignDepthBack;
        int labelY = 0;
        double labelValue = 0;
        if (b_.CalDirection == 0) {
            const int xs = X(b_.SlopeStart), xe = X(b_.SlopeEnd);
            const int yF = Y(front), yB = Y(back);
            Line(kSeabedLeft, yF, xs, yF, 1, kLineWidth);
            Line(xs, yF, xe, yB, 1, kLineWidth);
            Line(xe, yB, kSeabedRight, yB, 1, kLineWidth);
            const int yV = front == back ? yB : Y((front + back) / 2);
            Line(kSeabedLeft, yF, xs, yF, 0, kLineWidth);
            Line(xs, yF, xe, yV, 0, kLineWidth);
            Line(xe, yV, kSeabedRight, yV, 0, kLineWidth);
            labelY = yF;
            labelValue = front;
            seabedLineBottom_ = yF;  // the lowest line across the label column: soil levels stay below it
        } else {
            const CKuiData* first = Pile(0);
            const double g = first ? first->Section.VirtualGround : 0;
            const double seabed = front + 2 * std::fabs(front - g);
            Line(kSeabedLeft, Y(seabed), kSeabedRight, Y(seabed), 1, kLineWidth);
            Line(kSeabedLeft, Y(g), kSeabedRight, Y(g), 0, kLineWidth);
            labelY = Y(g);
            labelValue = g;
            seabedLineBottom_ = std::max(Y(seabed), Y(g));
        }
        leftLabelY_ = labelY;
        leftLabelValue_ = labelValue;
    }

    /// Baselines of the caption over the seabed's level: clear of each other.
    static int CaptionPitch(int size) { return size + kLinePitchGap; }

    /// Where a level's label stands: its value's baseline start and size,
    /// and its leader where it is set off its line.
    struct LevelPlace {
        int x = 0, y = 0, size = 0;
        std::optional<PageSegment> leader;
    };

    /// The cells of a level label: its value's blanks (which ink nothing)
    /// and text, and the caption over it (0 without one).
    struct LevelCells {
        int blanks = 0, value = 0, caption = 0;

        /// The inked box of the label whose value's record starts at (x, y).
        PageBox Box(int x, int y, int size) const
        {
            const PageBox text = LabelBox(x + blanks * size / 2, y, size, value);
            if (caption == 0) return text;
            const PageBox over = LabelBox(x, y - CaptionPitch(size), size, caption);
            return {std::min(text.left, over.left), over.top, std::max(text.right, over.right), text.bottom};
        }
    };

    /// Whether no line runs between a box and the level line at page y
    /// `lineY`, so that the label reads as that line's.
    bool NothingBetween(const PageBox& box, int lineY) const
    {
        const PageBox gap = box.bottom < lineY ? PageBox{box.left, box.bottom, box.right, lineY - 2}
                                               : PageBox{box.left, lineY + 2, box.right, box.top};
        if (gap.bottom <= gap.top) return true;
        return std::none_of(
            around_.lines.begin(), around_.lines.end(), [&gap](const PageSegment& line) { return Crosses(gap, line); });
    }

    /// A place for the label of the level line at page y `lineY`, which runs
    /// from page x `from` to `to`: standing on the line or hanging from it,
    /// anywhere along it, nearest `preferX` (the record's x, or with
    /// `alignRight` the label's right edge) and then moved off the line with
    /// no other line between, over it first, at the figure's size and then
    /// the small one; else set off to the nearest clear place on a leader
    /// from the line that crosses nothing. None when neither has room.
    std::optional<LevelPlace> PlaceLevelLabel(const LevelCells& cells, int lineY, int from, int to, int preferX,
                                              bool alignRight) const
    {
        const bool caption = cells.caption > 0;
        const auto over = [&](int size) { return lineY - PageCoord(0.2 * size); };
        const auto under = [&](int size) {
            return lineY + LabelObstacles::kLineGap + kLineWidth + size + (caption ? CaptionPitch(size) : 0);
        };
        const auto xAt = [&](int size) {
            const PageBox box = cells.Box(0, 0, size);
            return alignRight ? preferX - box.right : preferX;
        };
        for (const bool overSide : {true, false})
            for (const int size : {t_, kSmallSize}) {
                const PageBox shape = cells.Box(0, 0, size);
                const int reach = 2 * size + CaptionPitch(size) + kLabelSearch;
                const LabelObstacles near = around_.Within({std::min(from, xAt(size)) - shape.right,
                                                            lineY - reach,
                                                            std::max(to, xAt(size)) + shape.right,
                                                            lineY + reach});
                // Along the line and off it, shortest moves first (a move along counting double).
                struct Candidate {
                    int x, off, cost;
                };
                std::vector<Candidate> candidates;
                for (int dx = 0; dx <= to - from + shape.right; dx += 2 * kSearchStep)
                    for (const int x : {xAt(size) - dx, xAt(size) + dx}) {
                        const int middle = x + (shape.left + shape.right) / 2;
                        if (middle < from || middle > to || (dx == 0 && x != xAt(size) - dx)) continue;
                        for (int off = 0; off <= kLabelSearch / 2; off += kSearchStep)
                            candidates.push_back({x, off, 2 * dx + off});
                    }
                std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& p, const Candidate& q) {
                    return p.cost < q.cost;
                });
                for (const Candidate& c : candidates) {
                    const int y = overSide ? over(size) - c.off : under(size) + c.off;
                    const PageBox box = cells.Box(c.x, y, size);
                    if (near.Free(box) && NothingBetween(box, lineY)) return LevelPlace{c.x, y, size, std::nullopt};
                }
            }
        for (const int size : {t_, kSmallSize}) {
            const int x0 = xAt(size), y0 = over(size);
            for (const PageOffset& d : OffsetsNearestFirst(kLabelSearch, kSearchStep)) {
                const PageBox box = cells.Box(x0 + d.dx, y0 + d.dy, size);
                if (!around_.Free(box)) continue;
                // A vertical leader from the line to the label's near side.
                const int leaderX = (box.left + box.right) / 2;
                if (leaderX < from || leaderX > to) continue;
                const bool above = box.bottom < lineY;
                const PageSegment leader{
                    leaderX, lineY, leaderX, above ? box.bottom + kLeaderGap : box.top - kLeaderGap};
                if (above ? leader.y2 >= lineY : leader.y2 <= lineY) continue;
                if (LeaderClear(around_, leader, leader)) return LevelPlace{x0 + d.dx, y0 + d.dy, size, leader};
            }
        }
        return std::nullopt;
    }

    /// A level's label where PlaceLevelLabel found room, its caption over it;
    /// else the level goes to the table of named levels. The label's box, if drawn.
    std::optional<PageBox> LevelLabelOrTable(NamedLevel level, const std::string& text, const char* caption, int lineY,
                                             int from, int to, int preferX, bool alignRight)
    {
        if ((forms_.namedLevels & level) != 0) return std::nullopt;
        const int blanks = static_cast<int>(std::min(text.find_first_not_of(' '), text.size()));  // "%+8.3f" pads
        const LevelCells cells{blanks, TextCells(text) - blanks, caption ? TextCells(caption) : 0};
        const std::optional<LevelPlace> place = PlaceLevelLabel(cells, lineY, from, to, preferX, alignRight);
        if (!place) {
            needed_.namedLevels |= level;
            return std::nullopt;
        }
        const int size = place->size;
        if (place->leader) Line(place->leader->x1, place->leader->y1, place->leader->x2, place->leader->y2, 0, 1);
        Text(place->x, place->y, size, size, 0, text);
        around_.labels.back() =
            LabelBox(place->x + blanks * size / 2, place->y, size, cells.value);  // blanks ink nothing
        if (caption) Text(place->x, place->y - CaptionPitch(size), size, size, 0, caption);
        return cells.Box(place->x, place->y, size);
    }

    /// The seabed's level on the left (under "仮想地表面" where the seabed
    /// slopes), over its line in the label column: after the soil
    /// boundaries, moved to the nearest place clear of every line and label.
    void SeabedLeftLabels()
    {
        const bool caption = b_.DesignDepthFront != b_.DesignDepthBack;
        const int to = b_.CalDirection == 0 ? X(b_.SlopeStart) : kSeabedRight;
        const std::optional<PageBox> box = LevelLabelOrTable(kFrontLevel,
                                                             FormatPageText("%+8.3f", leftLabelValue_),
                                                             caption ? "仮想地表面" : nullptr,
                                                             leftLabelY_,
                                                             kLabelSheet.left,
                                                             to,
                                                             kLeftEdge,
                                                             false);
        seabedLabelTop_ = std::min(seabedLabelTop_, leftLabelY_);
        if (!box) return;
        seabedLabelTop_ = std::min(seabedLabelTop_, box->top);
        seabedLineBottom_ = std::max(seabedLineBottom_, box->bottom);
    }

    /// The back depth and the virtual ground surface's level on the right,
    /// over their lines (else hanging from them) where they run level behind
    /// the slope, at the page edge first.
    void SeabedRightLabels()
    {
        const double front = b_.DesignDepthFront;
        const double back = b_.DesignDepthBack;
        if (b_.CalDirection != 0 || front == back) return;
        for (const double v : {back, (front + back) / 2})
            LevelLabelOrTable(v == back ? kBackDepth : kBackGround,
                              FormatPageText("%+8.3f", v),
                              nullptr,
                              Y(v),
                              X(b_.SlopeEnd),
                              kSeabedRight,
                              kSeabedRight,
                              true);
    }

    /// The soil levels the label column holds: the layer tops below the
    /// front depth, top down, each once.
    std::vector<double> ColumnSoilLevels() const
    {
        std::vector<double> levels;
        for (int j = 0; j < PileCount(); ++j) {
            const CKuiData* kui = Pile(j);
            if (!kui) continue;
            for (int p = 0; p < kui->LayerCount; ++p) {
                const double v = At(kui->LayerTop, p);
                if (v < b_.DesignDepthFront && std::find(levels.begin(), levels.end(), v) == levels.end())
                    levels.push_back(v);
            }
        }
        std::stable_sort(levels.begin(), levels.end(), [](double a, double c) { return a > c; });
        return levels;
    }

    /// Whether soil levels stand in the label column (the boundaries run on
    /// to it, their labels' leaders on from there).
    bool SoilLevelsInColumn() const { return !forms_.levelTable && !ColumnSoilLevels().empty(); }

    /// The soil levels in the label column; where more than the column
    /// holds, each pile's layer tops go to the table instead.
    void SoilLevels(int xr)
    {
        if (!SoilLevelsInColumn()) return;
        if (!ColumnLabels(ColumnSoilLevels(), xr, seabedLineBottom_, kLabelSheet.bottom - kColumnGap))
            needed_.levelTable = true;
    }

    void BatterAngles()
    {
        if (b_.CalDirection != 0) return;
        for (int j = 0; j < PileCount(); ++j) {
            const CKuiData* kui = Pile(j);
            if (!kui) continue;
            const double theta = kui->Section.TiltAngle;
            if (RoundJis(theta, 3, job_.RoundRule) == 0) continue;
            const double level = At(kui->LayerTop, 0);
            const int tn = fig_.KuiTipNode[static_cast<std::size_t>(j)];
            double px = NodeX(tn - 1), py = NodeY(tn - 1);
            IntersectLines(
                kFarLeft, level, kFarRight, level, NodeX(tn - 1), NodeY(tn - 1), NodeX(tn), NodeY(tn), px, py);
            const int xp = X(px), yp = Y(py);
            const std::string text = FormatCp932("%1.0fﾟ", std::fabs(theta));  // the half-width degree mark is one byte
            const int w = static_cast<int>(text.size() + 1) * t_ / 2;
            int rho = PageCoord(w / std::tan(std::fabs(theta) * std::numbers::pi / 180));
            if (rho < 3 * t_) rho = 3 * t_;
            Line(xp, yp, xp, yp + rho + t_ / 2, 0, kLineWidth);
            const double phi = (90 - theta) * std::numbers::pi / 180;
            const int xa = xp + PageCoord(rho * std::cos(phi));
            const int ya = yp + PageCoord(rho * std::sin(phi));
            // The angle stands at the foot of the vertical leg, on its side
            // away from the pile: on the pile's side the pile runs through it.
            if (theta >= 0) {
                pzk_.Arc(xp, yp + rho, xp, yp, xa, ya, kLineWidth);
                Text(xp - w - 5, yp + rho + PageCoord(1.2 * t_), t_, t_, 0, Cp932Bytes{text});
            } else {
                pzk_.Arc(xa, ya, xp, yp, xp, yp + rho, kLineWidth);
                Text(xp + 5, yp + rho + PageCoord(1.2 * t_), t_, t_, 0, Cp932Bytes{text});
            }
        }
    }

    struct JointLabel {
        int x = 0, y = 0;  // the first line's baseline start
        int size = 0;
        std::optional<PageSegment> leader;
    };

    /// The joint and tip labels, all at one size: the figure's where every
    /// one of them stands clear and reads as its own mark's (beside it, or
    /// on a leader for a joint), else the small size. Where neither size
    /// has room, the levels go to the table and the piles are numbered
    /// under their tips.
    void PileLabels()
    {
        // A label reads as its pile's: the pile's axis from head to tip is
        // what it must stand nearest.
        std::vector<PageSegment> joints, tips;
        std::vector<std::size_t> jointPile;
        std::vector<std::string> jointLevels, tipLevels;
        for (std::size_t j = 0; j < fig_.KuiTipNode.size(); ++j) {
            const int tn = fig_.KuiTipNode[j];
            const int r = std::max(1, PageCoord(fig_.KuiRadius[j] * m_.Scale));
            tips.push_back({X(NodeX(tn)) - r, Y(NodeY(tn)), X(NodeX(tn)) + r, Y(NodeY(tn))});
            axes_.push_back(
                {X(NodeX(tn + 1)), Y(NodeY(tn + 1)), X(NodeX(tn)), Y(NodeY(tn))});  // head node after the tip
            radii_.push_back(r);
            tipLevels.push_back(FormatPageText("%-7.3f", NodeY(tn)));
        }
        for (const CFigureLine& line : m_.Lines) {
            if (line.group != 3) continue;
            const auto pile = std::find(fig_.KuiTipNode.begin(), fig_.KuiTipNode.end(), line.from - 12);
            if (pile == fig_.KuiTipNode.end()) continue;
            joints.push_back({X(NodeX(line.from)), Y(NodeY(line.from)), X(NodeX(line.to)), Y(NodeY(line.to))});
            jointPile.push_back(static_cast<std::size_t>(pile - fig_.KuiTipNode.begin()));
            jointLevels.push_back(FormatPageText("%-7.3f", NodeY(line.to - 2)));  // the joint on the pile axis
        }
        const std::vector<PageSegment>& axes = axes_;
        if (forms_.pileTable) {
            PileNumbers(tips, axes);
            return;
        }
        for (const int size : kJointSizes) {
            LabelObstacles trial = around_;
            std::vector<JointLabel> jointLabels, tipLabels;
            bool fits = true;
            for (std::size_t k = 0; fits && k < joints.size(); ++k) {
                const int cells = std::max(TextCells("継手位置"), TextCells(jointLevels[k]));
                std::optional<JointLabel> label = BesideMark(trial, joints[k], axes, jointPile[k], cells, size);
                if (!label) label = OnLeader(trial, joints[k], axes, jointPile[k], cells, size);
                if (!label) {
                    fits = false;
                    break;
                }
                if (label->leader) trial.lines.push_back(*label->leader);
                trial.labels.push_back(JointBox(label->x, label->y, label->size, cells));
                jointLabels.push_back(*label);
            }
            for (std::size_t k = 0; fits && k < tips.size(); ++k) {
                const int cells = TextCells(tipLevels[k]);
                const std::optional<JointLabel> label = BesideTip(trial, tips[k], axes, k, cells, size);
                if (!label) {
                    fits = false;
                    break;
                }
                trial.labels.push_back(LabelBox(label->x, label->y, size, cells));
                tipLabels.push_back(*label);
            }
            if (!fits) continue;
            for (std::size_t k = 0; k < jointLabels.size(); ++k)
                WriteJointLabel(jointLabels[k], joints[k], axes[jointPile[k]], jointLevels[k]);
            for (std::size_t k = 0; k < tipLabels.size(); ++k) {
                MarkNote(tips[k], axes[k]);
                Text(tipLabels[k].x, tipLabels[k].y, size, size, 0, tipLevels[k]);
            }
            return;
        }
        needed_.pileTable = true;
    }

    /// The number of each pile, as the table heads its column: under its
    /// tip, else on a leader from its tip, else over its head above the
    /// deck; each clear of every line and label and nearest its own pile.
    void PileNumbers(const std::vector<PageSegment>& tips, const std::vector<PageSegment>& axes)
    {
        LabelObstacles trial = around_;
        for (std::size_t k = 0; k < tips.size(); ++k) {
            const std::string number = std::to_string(k + 1);
            const int cells = TextCells(number);
            const int width = cells * kSmallSize / 2;
            const int x = (tips[k].x1 + tips[k].x2) / 2 - width / 2;
            const int y = tips[k].y1 + kSmallSize + LabelObstacles::kLabelGap;
            std::optional<JointLabel> label;
            for (const PageOffset& d : OffsetsNearestFirst(kLabelSearch / 2, kSearchStep)) {
                const PageBox box = LabelBox(x + d.dx, y + d.dy, kSmallSize, cells);
                if (trial.Free(box) && ReadsAsOwn(box, axes, k)) {
                    label = JointLabel{x + d.dx, y + d.dy, kSmallSize, std::nullopt};
                    break;
                }
            }
            if (!label) label = NumberOnLeader(trial, tips[k], axes, k, cells);
            if (!label) label = NumberOverHead(trial, axes, k, cells);
            if (!label) label = JointLabel{x, y, kSmallSize, std::nullopt};
            trial.labels.push_back(LabelBox(label->x, label->y, kSmallSize, cells));
            if (label->leader) {  // the mark it hangs from: the tip's middle
                const PageSegment& leader = *label->leader;
                MarkNote({leader.x1, leader.y1, leader.x1, leader.y1}, axes[k]);
                pzk_.Line(leader.x1, leader.y1, leader.x2, leader.y2, 0, 1);
                trial.lines.push_back(leader);
            } else {
                MarkNote(tips[k], axes[k]);
            }
            Text(label->x, label->y, kSmallSize, kSmallSize, 0, number);
        }
    }

    /// A pile number set off below its tip, on a leader from the tip's
    /// middle that crosses no line and no label, clear of the other piles.
    std::optional<JointLabel> NumberOnLeader(const LabelObstacles& around, const PageSegment& tip,
                                             const std::vector<PageSegment>& axes, std::size_t own, int cells) const
    {
        const int width = cells * kSmallSize / 2;
        const PagePoint end{(tip.x1 + tip.x2) / 2, tip.y1};
        for (const PageOffset& d : OffsetsNearestFirst(kLabelSearch, kSearchStep)) {
            if (d.dy <= 0) continue;  // under the tip
            const int x = end.x - width / 2 + d.dx;
            const int y = end.y + kSmallSize + d.dy;
            const PageBox box = LabelBox(x, y, kSmallSize, cells);
            if (!around.Free(box) || BesideOther(box, axes, own, kSmallSize)) continue;
            const PageSegment leader{end.x, end.y, std::clamp(end.x, box.left, box.right), box.top - kLeaderGap};
            if (leader.y2 <= leader.y1 + kLeaderGap) continue;
            if (LeaderClear(around, leader, tip)) return JointLabel{x, y, kSmallSize, leader};
        }
        return std::nullopt;
    }

    /// A pile number over its head, above whatever is drawn over the head.
    std::optional<JointLabel> NumberOverHead(const LabelObstacles& around, const std::vector<PageSegment>& axes,
                                             std::size_t own, int cells) const
    {
        const int width = cells * kSmallSize / 2;
        const PagePoint head{axes[own].x1, axes[own].y1};
        int top = head.y;  // the highest line of the drawing over the head (the tables stand above it)
        for (const PageSegment& line : around.lines) {
            if (std::min(line.x1, line.x2) > head.x || std::max(line.x1, line.x2) < head.x) continue;
            if (std::max(line.y1, line.y2) > head.y || std::min(line.y1, line.y2) < tableBottom_) continue;
            top = std::min({top, line.y1, line.y2});
        }
        const int x = head.x - width / 2;
        const int y = top - LabelObstacles::kLineGap - kLineWidth - kSmallSize / 10;
        for (const PageOffset& d : OffsetsNearestFirst(kLabelSearch / 2, kSearchStep)) {
            if (d.dy > 0) continue;  // above the deck
            const PageBox box = LabelBox(x + d.dx, y + d.dy, kSmallSize, cells);
            if (around.Free(box) && ReadsAsOwn(box, axes, own))
                return JointLabel{x + d.dx, y + d.dy, kSmallSize, std::nullopt};
        }
        return std::nullopt;
    }

    /// Beside a tip at `size`: right of it and below, else left of it.
    std::optional<JointLabel> BesideTip(const LabelObstacles& around, const PageSegment& tip,
                                        const std::vector<PageSegment>& axes, std::size_t own, int cells,
                                        int size) const
    {
        const int width = cells * size / 2;
        for (const PageOffset& d : OffsetsNearestFirst(kLabelSearch / 2, kSearchStep))
            for (const int side : {1, -1}) {
                const PagePoint end = MarkEnd(tip, side);
                const int x = (side > 0 ? end.x + size / 4 : end.x - size / 4 - width) + d.dx;
                const int y = end.y + size / 2 + d.dy;
                const PageBox box = LabelBox(x, y, size, cells);
                if (around.Free(box) && ReadsAsOwn(box, axes, own)) return JointLabel{x, y, size, std::nullopt};
            }
        return std::nullopt;
    }

    /// A note before a label naming the mark it belongs to and its pile's
    /// axis and radius ("# mark x1 y1 x2 y2 pile x1 y1 x2 y2 r"), for
    /// whoever checks the figure; the viewer draws no notes.
    void MarkNote(const PageSegment& mark, const PageSegment& axis)
    {
        const auto k =
            static_cast<std::size_t>(std::find_if(axes_.begin(),
                                                  axes_.end(),
                                                  [&axis](const PageSegment& a) {
                                                      return a.x1 == axis.x1 && a.y1 == axis.y1 && a.x2 == axis.x2;
                                                  }) -
                                     axes_.begin());
        pzk_.Note(FormatLine("mark %d %d %d %d pile %d %d %d %d %d",
                             mark.x1,
                             mark.y1,
                             mark.x2,
                             mark.y2,
                             axis.x1,
                             axis.y1,
                             axis.x2,
                             axis.y2,
                             k < radii_.size() ? radii_[k] : 0));
    }

    void WriteJointLabel(const JointLabel& label, const PageSegment& mark, const PageSegment& axis,
                         const std::string& level)
    {
        MarkNote(mark, axis);
        if (label.leader) {
            pzk_.Line(label.leader->x1, label.leader->y1, label.leader->x2, label.leader->y2, 0, 1);
            around_.lines.push_back(*label.leader);
        }
        Text(label.x, label.y, label.size, label.size, 0, "継手位置");
        Text(label.x, label.y + LinePitch(label.size), label.size, label.size, 0, level);
    }

    /// Baselines of a joint label's two lines: the figure's text size apart,
    /// nearer at a smaller size but still clear of each other.
    int LinePitch(int size) const { return std::min(t_, size + kLinePitchGap); }

    /// The box of a joint label's two lines at `size`.
    PageBox JointBox(int x, int y, int size, int cells) const
    {
        const PageBox first = LabelBox(x, y, size, cells);
        return {first.left, first.top, first.right, first.bottom + LinePitch(size)};
    }

    /// The end of a mark on the right (`side` 1) or the left (-1).
    static PagePoint MarkEnd(const PageSegment& mark, int side)
    {
        const bool firstLeft = mark.x1 <= mark.x2;
        return (side > 0) == firstLeft ? PagePoint{mark.x2, mark.y2} : PagePoint{mark.x1, mark.y1};
    }

    /// Whether a label in `box` reads as pile k's: nearer its axis than any
    /// other pile's by a clear margin.
    static bool ReadsAsOwn(const PageBox& box, const std::vector<PageSegment>& axes, std::size_t k)
    {
        const double own = SegmentDistance(box, axes[k]);
        for (std::size_t r = 0; r < axes.size(); ++r)
            if (r != k && SegmentDistance(box, axes[r]) < own + kOwnMargin) return false;
        return true;
    }

    /// Beside mark k at `size`, right of it first: the mark's level within the
    /// label's two lines. None when neither side has room.
    std::optional<JointLabel> BesideMark(const LabelObstacles& around, const PageSegment& mark,
                                         const std::vector<PageSegment>& axes, std::size_t own, int cells,
                                         int size) const
    {
        const int width = cells * size / 2;
        for (const int side : {1, -1}) {
            const PagePoint end = MarkEnd(mark, side);
            const int x = side > 0 ? end.x + size / 2 : end.x - size / 2 - width;
            for (const int dy : JointOffsets(size)) {
                const int y = end.y + size / 2 + dy;
                const PageBox box = JointBox(x, y, size, cells);
                if (around.Free(box) && ReadsAsOwn(box, axes, own)) return JointLabel{x, y, size, std::nullopt};
            }
        }
        return std::nullopt;
    }

    /// Set off: the nearest clear place on either side whose leader from the
    /// mark's end crosses no line and no label.
    std::optional<JointLabel> OnLeader(const LabelObstacles& around, const PageSegment& mark,
                                       const std::vector<PageSegment>& axes, std::size_t own, int cells, int size) const
    {
        const int width = cells * size / 2;
        for (const PageOffset& d : OffsetsNearestFirst(kLabelSearch, kSearchStep))
            for (const int side : {1, -1}) {
                const PagePoint end = MarkEnd(mark, side);
                const int x = (side > 0 ? end.x + size / 2 : end.x - size / 2 - width) + d.dx;
                const int y = end.y + size / 2 + d.dy;
                const PageBox box = JointBox(x, y, size, cells);
                if (!around.Free(box) || BesideOther(box, axes, own, size)) continue;
                const int endX = side > 0 ? box.left - kLeaderGap : box.right + kLeaderGap;
                const PageSegment leader{end.x, end.y, endX, std::clamp(end.y, box.top, box.bottom)};
                if ((side > 0) != (leader.x2 > leader.x1)) continue;  // away from the pile
                if (LeaderClear(around, leader, mark)) return JointLabel{x, y, size, leader};
            }
        return std::nullopt;
    }

    /// Whether a label on a leader stands beside another pile than k
    /// (within a text height of its wall), where it would read as that one's.
    bool BesideOther(const PageBox& box, const std::vector<PageSegment>& axes, std::size_t k, int size) const
    {
        for (std::size_t r = 0; r < axes.size(); ++r)
            if (r != k && SegmentDistance(box, axes[r]) <= size + At(radii_, static_cast<int>(r))) return true;
        return false;
    }

    /// Whether a leader crosses no line but its own mark and no label.
    static bool LeaderClear(const LabelObstacles& around, const PageSegment& leader, const PageSegment& mark)
    {
        for (const PageSegment& line : around.lines) {
            const bool own = line.x1 == mark.x1 && line.y1 == mark.y1 && line.x2 == mark.x2 && line.y2 == mark.y2;
            if (!own && SegmentsCross(leader, line)) return false;
        }
        for (const PageBox& label : around.labels)
            if (Crosses(Grown(label, LabelObstacles::kLabelGap), leader)) return false;
        return true;
    }

    void SoilLayers();

    /// The lowest level a soil boundary was drawn at (a layer carried below
    /// a tip runs under the piles).
    double LowestSoilLine() const { return lowestSoilLine_; }

private:
    FigureFile& pzk_;
    const CReportData& job_;
    const CShgnBasic& b_;
    const CKntFigure& fig_;
    const CFigureModel& m_;
    int i_;
    int t_;
    KntForms forms_;
    KntForms needed_;
    double lowestSoilLine_ = std::numeric_limits<double>::infinity();
    int leftLabelY_ = 0;  // page y of the seabed's line on the left, and its level
    double leftLabelValue_ = 0;
    int seabedLabelTop_ = kLabelSheet.bottom;
    int seabedLineBottom_ = kLabelSheet.top;
    int tableBottom_ = kLabelSheet.top;
    std::vector<PageSegment> axes_;  // each pile's axis from head to tip, on the page
    std::vector<int> radii_;         // and its radius
    LabelObstacles around_{kLabelSheet, {}, {}, {}};
};

/// The soil rows of one pile for the boundary drawing: level q is the top of
/// row q (boundary q lies between rows q - 1 and q); from the row count on,
/// the level 2 m below the tip.
struct SoilBlock {
    int count = 0;
    bool below = false;
    double belowLevel = 0;
    std::vector<int> matched;
    std::vector<double> x;
    std::vector<double> top, prop1, prop2, prop3;

    double Level(int q) const { return q < count ? top[static_cast<std::size_t>(q)] : belowLevel; }
    double& X(int q)
    {
        if (static_cast<std::size_t>(q) >= x.size()) x.resize(static_cast<std::size_t>(q) + 1, 0.0);
        return x[static_cast<std::size_t>(q)];
    }
    int& Matched(int q)
    {
        if (static_cast<std::size_t>(q) >= matched.size()) matched.resize(static_cast<std::size_t>(q) + 1, 0);
        return matched[static_cast<std::size_t>(q)];
    }
};

/// Rows a of A and b of B are the same layer: all three properties equal.
bool SameLayer(const SoilBlock& A, int a, const SoilBlock& B, int b)
{
    if (a < 0 || b < 0 || a >= A.count || b >= B.count) return false;
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    return A.prop1[ua] == B.prop1[ub] && A.prop2[ua] == B.prop2[ub] && A.prop3[ua] == B.prop3[ub];
}

}  // namespace

void KntWriter::SoilLayers()
{
    const int n = PileCount();
    std::vector<SoilBlock> blocks(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        const CKuiData* kui = Pile(j);
        SoilBlock& blk = blocks[static_cast<std::size_t>(j)];
        blk.count = kui ? std::clamp(kui->RowCount2, 0, kMaxSoilRows) : 0;
        for (int q = 0; q < blk.count; ++q) {
            blk.top.push_back(At(kui->Row2Top, q));
            blk.prop1.push_back(At(kui->Row2Prop1, q));
            blk.prop2.push_back(At(kui->Row2Prop2, q));
            blk.prop3.push_back(At(kui->Row2Prop3, q));
        }
        blk.belowLevel = NodeY(fig_.KuiTipNode[static_cast<std::size_t>(j)]) - kBelowTip;
    }
    // The x where pile j's axis (soffit point to tip) meets level v; the
    // soffit point's x above it or below the tip.
    const auto axisX = [&](int j, double v) {
        const int tn = fig_.KuiTipNode[static_cast<std::size_t>(j)];
        double px = NodeX(tn - 1), py = 0;
        const int flags =
            IntersectLines(kFarLeft, v, kFarRight, v, NodeX(tn - 1), NodeY(tn - 1), NodeX(tn), NodeY(tn), px, py);
        return flags == 0 || flags == 1 ? px : NodeX(tn - 1);
    };
    const auto line = [&](double x1, double y1, double x2, double y2) {
        Line(X(x1), Y(y1), X(x2), Y(y2), 2, kLineWidth);
        lowestSoilLine_ = std::min({lowestSoilLine_, y1, y2});
    };

    for (int j = 0; j + 1 < n; ++j) {
        SoilBlock& A = blocks[static_cast<std::size_t>(j)];
        SoilBlock& B = blocks[static_cast<std::size_t>(j + 1)];
        int k = 1;
        B.matched.assign(static_cast<std::size_t>(std::max(B.count, 0)), 0);
        // Each boundary of pile j to the same layer's boundary on pile j + 1.
        for (int q = 1; q < A.count; ++q) {
            A.X(q) = axisX(j, A.Level(q));
            int t = 0;
            if (SameLayer(A, q - 1, B, k - 1)) {
                t = k;
            } else {
                int found = -1;
                for (int mm = k; mm < B.count; ++mm)
                    if (SameLayer(B, mm - 1, A, q - 1)) {
                        found = mm;
                        break;
                    }
                if (B.count == 1)
                    for (int m2 = 0; m2 < A.count; ++m2)
                        if (SameLayer(A, m2, B, 0)) {
                            found = 0;
                            break;
                        }
                if (found >= 0 && found <= B.count - 1) {
                    t = found;
                } else if (k < B.count) {
                    t = k - 1;  // the layer ends at pile j + 1's previous boundary
                } else {
                    t = B.count + 2;  // carried below pile j + 1's tip
                    B.below = true;
                }
            }
            B.X(t) = axisX(j + 1, B.Level(t));
            B.Matched(t) = q;
            line(A.X(q), A.Level(q), B.X(t), B.Level(t));
            k = t + 1;
            if (k > B.count - 1) k = B.count + 1;
        }
        // Boundaries of pile j + 1 that no boundary of pile j reached.
        for (int q = 1; q < B.count; ++q) {
            if (B.Matched(q) != 0) continue;
            B.X(q) = axisX(j + 1, B.Level(q));
            int found = -1;
            for (int mm = k; mm < A.count; ++mm)
                if (SameLayer(A, mm, B, q)) {
                    found = mm;
                    break;
                }
            if (A.count == 1) {
                int last = -1;
                for (int m2 = 0; m2 < B.count; ++m2)
                    if (SameLayer(B, m2, A, 0)) last = m2;
                if (last == 0) found = 0;
            }
            int t = 0;
            if (found >= 0 && found <= A.count - 1)
                t = found;
            else if (k < A.count)
                t = k - 1;
            else
                t = A.count + 2;
            line(axisX(j, A.Level(t)), A.Level(t), B.X(q), B.Level(q));
        }
    }

    // The outermost piles' boundaries below level 0 run on to the page edge
    // on the right and to the leader column on the left.
    const auto toEdge = [&](int j, int edge) {
        SoilBlock& blk = blocks[static_cast<std::size_t>(j)];
        for (int q = 1; q < blk.count; ++q) {
            if (!(blk.Level(q) < 0.0)) continue;
            Line(X(blk.X(q)), Y(blk.Level(q)), edge, Y(blk.Level(q)), 2, kLineWidth);
        }
        if (blk.below) {  // a layer carried below the tip: from the tip's x
            const int tn = fig_.KuiTipNode[static_cast<std::size_t>(j)];
            Line(X(NodeX(tn)), Y(blk.belowLevel), edge, Y(blk.belowLevel), 2, kLineWidth);
            lowestSoilLine_ = std::min(lowestSoilLine_, blk.belowLevel);
        }
    };
    if (n > 0) {
        toEdge(n - 1, kRightEdge);
        toEdge(0, m_.ColLeft[1]);  // to the leader column: the label column stays free for the seabed's label
    }
}

std::filesystem::path KntTablePage(const std::filesystem::path& figure)
{
    std::filesystem::path page = figure;
    return page.replace_filename(figure.stem().string() + "T" + figure.extension().string());
}

void WriteKntFigure(const std::filesystem::path& path, const CReportData& job, int i)
{
    const std::string name = FormatLine("zm_knt%d.pzk    検討条件図", i);
    const char* title = job.Basic.StudyRowSpan == 0 ? "《 検 討 条 件 図 》"
                        : i == 0                    ? "《 検 討 条 件 図 》     前   列"
                                                    : "《 検 討 条 件 図 》     後   列";
    // Drawn beside their marks first; drawn again with the table where they
    // have no room (a form once taken is kept, so this ends).
    KntForms forms;
    double floor = std::numeric_limits<double>::infinity();  // a level the drawing must reach down to
    for (;;) {
        FigureFile pzk(path, name, "46  64");
        WritePageFrame(pzk, title);
        CKntFigure fig = BuildKntModel(job, i);
        const std::vector<PileTable> tables = MakePileTables(job, fig, i, forms);
        CalcKntExtent(fig.Model, ExtentMode::StudyFigure, job.Basic);
        fig.Model.YMin = std::min(fig.Model.YMin, floor);
        const int belowTables =
            tables.empty() ? kDrawingBandTop : std::max(kDrawingBandTop, tables.back().Bottom() + kAboveDrawing);
        // Tables that would shrink the drawing much go on a page of their own.
        CFigureModel whole = fig.Model;
        ScaleKntFigure(whole, ExtentMode::StudyFigure, kDrawingBandTop);
        ScaleKntFigure(fig.Model, ExtentMode::StudyFigure, belowTables);
        const bool tablePage = fig.Model.Scale < kLeastScaleBelowTables * whole.Scale;
        if (tablePage) fig.Model = whole;
        KntWriter writer(pzk, job, fig, i, forms);
        writer.Tables(tablePage ? std::vector<PileTable>{} : tables);
        writer.Lines();
        writer.Seabed();
        writer.SoilLayers();
        writer.SeabedLeftLabels();
        writer.SeabedRightLabels();
        writer.DeckLevels(fig.Model.ColLeft[1]);
        writer.SoilLevels(fig.Model.ColLeft[1]);
        writer.BatterAngles();
        writer.PileLabels();
        const KntForms& needed = writer.Needed();
        // The band's foot is at YMin: a boundary drawn below it leaves the frame.
        // YMin comes back from the scaling rounded, so a floor already taken
        // counts as reached (else this would loop on a last-digit difference).
        const double lowest = writer.LowestSoilLine();
        const bool deeper = lowest < fig.Model.YMin - kLevelSlack && lowest < floor - kLevelSlack;
        if (deeper) floor = lowest;
        if (!deeper && needed == forms) {
            pzk.Close();
            if (tablePage) {
                FigureFile page(KntTablePage(path), FormatLine("zm_knt%dt.pzk    検討条件図 標高表", i), "46  64");
                WritePageFrame(page, std::string(title) + "  標高表");
                KntWriter(page, job, fig, i, forms).Tables(tables);
                page.Close();
            } else {
                std::error_code ignored;  // none there is what we want
                std::filesystem::remove(KntTablePage(path), ignored);
            }
            return;
        }
        forms = forms.Joined(needed);
    }
}

void CReportData::WriteKntFigures()
{
    for (int i = 0; i <= Basic.StudyRowSpan; ++i) WriteKntFigure(Folder / FormatLine("ZM_KNT%d.PZK", i), *this, i);
}

}  // namespace drosset

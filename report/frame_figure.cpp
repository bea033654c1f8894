// The drawn parts of chapter 3: the frame-model figure "ZM_FRM.PZK" (members
// with node and member numbers and support symbols, fitted to the page) and
// the fixed explanation of the Kh methods (forms SGN70-72 and the formula
// overlay "QSB_SGN70.PZK").
#include <algorithm>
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
constexpr int kLeaderReach = 320;     // how far along a label may stand from its anchor
constexpr double kLeaderStart = 6;    // a leader is checked from this far from its anchor
constexpr double kOwnMarkReach = 20;  // marks this near the anchor are its own member's ends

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
    template <class Part>
    std::optional<FrameLabel> Near(const std::string& text, Part part, LabelAt anchor,
                                   const std::vector<LabelAt>& rivals, const std::optional<MemberSpan>& member)
    {
        const int cells = TextCells(text);
        for (const int size : kLabelSizes) {
            const LabelAt home = part(size);
            for (const PageOffset& d : OffsetsNearestFirst(size, kSearchStep)) {
                const LabelAt at{home.x + d.dx, home.y + d.dy};
                const PageBox box = LabelBox(at.x, at.y, size, cells);
                if (member && !member->Own(box)) continue;
                if (obstacles_.Free(box) && OwnAnchor(box, anchor, rivals)) return Keep({text, at, size, {}}, box);
            }
        }
        return std::nullopt;
    }

    /// A label in the first row beside the deck (`side` -1 above, +1 below,
    /// then the other side) where it and its leader from the anchor stand
    /// clear (placed from left to right, such labels keep their leaders from
    /// crossing). None when no row has room.
    std::optional<FrameLabel> OnLeader(const std::string& text, LabelAt anchor, int side)
    {
        const int cells = TextCells(text);
        for (const int size : kLeaderSizes) {
            const int width = cells * size / 2;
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
                        if (obstacles_.Free(box) && LeaderClear(leader))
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

    bool LeaderClear(const PageSegment& full) const
    {
        // Its start stands on its own member: from a little way along.
        const double length = std::hypot(full.x2 - full.x1, full.y2 - full.y1);
        if (!(length > kLeaderStart)) return false;
        const double t = kLeaderStart / length;
        const PageSegment leader{full.x1 + PageCoord(t * (full.x2 - full.x1)),
                                 full.y1 + PageCoord(t * (full.y2 - full.y1)),
                                 full.x2,
                                 full.y2};
        for (const PageBox& box : obstacles_.labels)
            if (Crosses(Grown(box, 4), leader)) return false;
        for (const PageSegment& line : obstacles_.lines)
            if (SegmentsCross(leader, line)) return false;
        for (const PageBox& mark : obstacles_.marks)
            if (Distance(mark, full.x1, full.y1) > kOwnMarkReach && Crosses(mark, leader)) return false;
        return true;
    }

    LabelObstacles obstacles_;
};

}  // namespace

void WriteFrameFigure(const std::filesystem::path& path, const CReportFrame& frame, const CShgnBasic& basic)
{
    FigureFile pzk(path, "zm_frm.pzk    フレームモデル図", "46  64");
    CFigureModel model = BuildFrameFigure(frame, basic);

    WritePageFrame(pzk, "《 解 析 モ デ ル 図 》");

    CalcKntExtent(model, ExtentMode::AsDrawn, basic);
    ScaleKntFigure(model, ExtentMode::StudyFigure);
    const double s = model.Scale;
    const int x0 = kFrameCentreX - PageCoord((model.XMax - model.XMin) / 2 * s);
    const auto px = [&](int node) {
        return x0 + PageCoord(s * (model.NodeX[static_cast<std::size_t>(node)] - model.XMin));
    };
    const auto py = [&](int node) { return model.PageY(model.NodeY[static_cast<std::size_t>(node)]); };
    const auto nodeOf = [&](int node) -> const CReportNode& { return frame.Nodes[static_cast<std::size_t>(node)]; };

    // The labels keep clear of the members, the support symbols and one another.
    LabelObstacles obstacles;
    obstacles.sheet = kLabelSheet;
    std::vector<LabelAt> nodeAnchors;
    std::vector<LabelAt> memberAnchors;
    std::vector<PageSegment> memberLines;
    for (const CFigureLine& line : model.Lines) {
        obstacles.lines.push_back({px(line.from), py(line.from), px(line.to), py(line.to)});
        for (const int node : {line.from, line.to}) {
            obstacles.marks.push_back(SupportBox(px(node), py(node), nodeOf(node).Support, nodeOf(node).SupportSub));
            nodeAnchors.push_back({px(node), py(node)});
        }
        memberAnchors.push_back({(px(line.from) + px(line.to)) / 2, (py(line.from) + py(line.to)) / 2});
        memberLines.push_back({px(line.from), py(line.from), px(line.to), py(line.to)});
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
    std::vector<int> nodeJob(model.NodeX.size(), -1);
    for (const CFigureLine& line : model.Lines)
        for (const int node : {line.from, line.to}) {
            if (nodeJob[static_cast<std::size_t>(node)] >= 0) continue;
            nodeJob[static_cast<std::size_t>(node)] = static_cast<int>(jobs.size());
            jobs.push_back({std::to_string(node + 1), {px(node), py(node)}, false, false, {}});
        }
    std::vector<int> memberJob(model.Lines.size(), -1);
    for (std::size_t k = 0; k < model.Lines.size(); ++k) {
        const CFigureLine& line = model.Lines[k];
        const double angle = MemberAngle(
            model.NodeX[static_cast<std::size_t>(line.to)] - model.NodeX[static_cast<std::size_t>(line.from)],
            model.NodeY[static_cast<std::size_t>(line.to)] - model.NodeY[static_cast<std::size_t>(line.from)]);
        memberJob[k] = static_cast<int>(jobs.size());
        jobs.push_back({FormatLine("(%d)", static_cast<int>(k) + 1),
                        memberAnchors[k],
                        true,
                        angle > 45 && angle < 135,
                        {px(line.from), py(line.from), px(line.to), py(line.to)}});
    }

    // Each label in the nearest clear place; those with none near go on
    // leaders, which are laid first (left to right) so that the labels near
    // keep clear of them; until no further label needs one.
    std::vector<bool> onLeader(jobs.size(), false);
    std::vector<FrameLabel> labels;
    constexpr int kPasses = 12;
    for (int pass = 0; pass < kPasses; ++pass) {
        FrameLabels placer(obstacles);
        labels.assign(jobs.size(), FrameLabel{});
        std::vector<std::size_t> apart;
        for (std::size_t j = 0; j < jobs.size(); ++j)
            if (onLeader[j]) apart.push_back(j);
        std::stable_sort(apart.begin(), apart.end(), [&](std::size_t a, std::size_t b) {
            return jobs[a].Side() != jobs[b].Side() ? jobs[a].Side() < jobs[b].Side()
                                                    : jobs[a].anchor.x < jobs[b].anchor.x;
        });
        std::vector<std::size_t> homeless;
        for (const std::size_t j : apart) {
            if (auto label = placer.OnLeader(jobs[j].text, jobs[j].anchor, jobs[j].Side()))
                labels[j] = *label;
            else
                homeless.push_back(j);
        }
        bool more = false;
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            if (onLeader[j]) continue;
            const LabelJob& job = jobs[j];
            const auto home = [&job](int size) { return job.Home(size); };
            if (auto label = placer.Near(
                    job.text, home, job.anchor, job.member ? memberAnchors : nodeAnchors, job.Span(memberLines))) {
                labels[j] = *label;
            } else {
                onLeader[j] = more = true;
                homeless.push_back(j);
            }
        }
        if (!more || pass + 1 == kPasses) {
            for (const std::size_t j : homeless) labels[j] = placer.AtHome(jobs[j].text, jobs[j].Home(kTextSize));
            break;
        }
    }

    const auto write = [&pzk](const FrameLabel& label) {
        if (label.leader) pzk.Line(label.leader->x1, label.leader->y1, label.leader->x2, label.leader->y2, 0, 1);
        pzk.Text(label.at.x, label.at.y, label.size, label.size, 0, label.text);
    };
    for (std::size_t k = 0; k < model.Lines.size(); ++k) {
        const CFigureLine& line = model.Lines[k];
        const int xa = px(line.from), ya = py(line.from);
        const int xb = px(line.to), yb = py(line.to);
        pzk.Line(xa, ya, xb, yb, line.style, 2);
        DrawSupportMark(pzk, xa, ya, nodeOf(line.from).Support, nodeOf(line.from).SupportSub, 0);
        DrawSupportMark(pzk, xb, yb, nodeOf(line.to).Support, nodeOf(line.to).SupportSub, 1);
        for (const int node : {line.from, line.to})
            write(labels[static_cast<std::size_t>(nodeJob[static_cast<std::size_t>(node)])]);
        write(labels[static_cast<std::size_t>(memberJob[k])]);
    }
    pzk.Close();
}

void CReportData::WriteFrameFigure() { drosset::WriteFrameFigure(Folder / "ZM_FRM.PZK", Frame, Basic); }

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

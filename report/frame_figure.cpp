// The drawn parts of chapter 3: the frame-model figure "ZM_FRM.PZK" (members
// with node and member numbers and support symbols, fitted to the page) and
// the fixed explanation of the Kh methods (forms SGN70-72 and the formula
// overlay "QSB_SGN70.PZK").
#include <cmath>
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

constexpr int kLabelGap = 10;  // between a label and its node or another label's row

// The first of the candidates whose box is clear of the labels placed so far
// and of the members; the first candidate, as the figure places it, when none is.
LabelAt FirstClear(const std::vector<LabelAt>& candidates, int cells, std::vector<PageBox>& placed,
                   const std::vector<PageSegment>& members)
{
    for (const LabelAt& at : candidates) {
        const PageBox box = TextBox(at.x, at.y, kTextSize, kTextSize, 0, cells);
        if (Clear(box, placed, members)) {
            placed.push_back(box);
            return at;
        }
    }
    placed.push_back(TextBox(candidates.front().x, candidates.front().y, kTextSize, kTextSize, 0, cells));
    return candidates.front();
}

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

    // Where the labels stand: a node's number up and right of it, a member's
    // number beside its middle, unless that runs into a label already placed
    // or across a member; then the next place that is clear (left of the node,
    // below it, a row higher; the other side of the member, or further along it).
    std::vector<PageSegment> members;
    for (const CFigureLine& line : model.Lines)
        members.push_back({px(line.from), py(line.from), px(line.to), py(line.to)});
    std::vector<PageBox> placed;
    std::vector<std::optional<LabelAt>> nodeLabels(model.NodeX.size());
    for (const CFigureLine& line : model.Lines)
        for (const int node : {line.from, line.to}) {
            auto& label = nodeLabels[static_cast<std::size_t>(node)];
            if (label) continue;
            const int x = px(node), y = py(node);
            const int width = TextCells(std::to_string(node + 1)) * kTextSize / 2;
            const int left = x - kLabelGap - width, right = x + kLabelGap;
            const int below = y + kTextSize + kLabelGap, above = y - kTextSize - kLabelGap;
            label = FirstClear({{right, y}, {left, y}, {right, below}, {left, below}, {right, above}, {left, above}},
                               TextCells(std::to_string(node + 1)),
                               placed,
                               members);
        }
    std::vector<LabelAt> memberLabels;
    for (std::size_t k = 0; k < model.Lines.size(); ++k) {
        const CFigureLine& line = model.Lines[k];
        const std::string label = FormatLine("(%d)", static_cast<int>(k) + 1);
        const int v = static_cast<int>(label.size());
        const int width = v * kTextSize / 2;
        const double angle = MemberAngle(
            model.NodeX[static_cast<std::size_t>(line.to)] - model.NodeX[static_cast<std::size_t>(line.from)],
            model.NodeY[static_cast<std::size_t>(line.to)] - model.NodeY[static_cast<std::size_t>(line.from)]);
        const int cx = (px(line.from) + px(line.to)) / 2;
        const int cy = (py(line.from) + py(line.to)) / 2;
        std::vector<LabelAt> candidates;
        if (angle > 45 && angle < 135) {  // steep: left of the midpoint, shifted by its own width
            for (const int along : {0, -2 * kTextSize, 2 * kTextSize}) {
                candidates.push_back({cx - v * 35, cy + 35 + along});
                candidates.push_back({cx + kLabelGap, cy + 35 + along});
            }
        } else {
            for (const int along : {0, -width, width}) {
                candidates.push_back({cx - 70 + along, cy + 70});
                candidates.push_back({cx - 70 + along, cy - kLabelGap});
            }
        }
        memberLabels.push_back(FirstClear(candidates, v, placed, members));
    }

    for (std::size_t k = 0; k < model.Lines.size(); ++k) {
        const CFigureLine& line = model.Lines[k];
        const CReportNode& ni = frame.Nodes[static_cast<std::size_t>(line.from)];
        const CReportNode& nj = frame.Nodes[static_cast<std::size_t>(line.to)];
        const int xa = px(line.from), ya = py(line.from);
        const int xb = px(line.to), yb = py(line.to);
        pzk.Line(xa, ya, xb, yb, line.style, 2);
        DrawSupportMark(pzk, xa, ya, ni.Support, ni.SupportSub, 0);
        DrawSupportMark(pzk, xb, yb, nj.Support, nj.SupportSub, 1);
        for (const int node : {line.from, line.to}) {
            const LabelAt at = *nodeLabels[static_cast<std::size_t>(node)];
            pzk.Text(at.x, at.y, kTextSize, kTextSize, 0, std::to_string(node + 1));
        }
        pzk.Text(
            memberLabels[k].x, memberLabels[k].y, kTextSize, kTextSize, 0, FormatLine("(%d)", static_cast<int>(k) + 1));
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
        "      N  = 2・C・X",
        "",
        "       C : 土層の粘着力(N/mm$U2$Z)",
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

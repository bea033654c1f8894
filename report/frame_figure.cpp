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
#include "report/frame_labels.h"
#include "report/frame_sheets.h"
#include "report/label_boxes.h"
#include "report/report_data.h"

namespace drosset {

// Turns laid-out frame sheets into figure files, and writes the fixed text and strokes of the Kh
// forms. LayFrameSheets settles the sheets and the positions on them; LayFrameFigure reports that
// layout, while the WriteFrameFigure that takes a path draws it, with DrawSupportMark for the
// supports and WriteFrameList for numbers left without a place. The CReportData overload runs that
// writer and keeps the file names in the job. WriteKhMethodForms shares only the job and its
// folder with this path. Page y grows downwards throughout.
void DrawSupportMark(FigureFile& pzk, int x, int y, int support, int rollerKind, int endFlag)
{
    // LayPartIndex keeps letters off these marks by the box SupportBox gives for the same codes,
    // so a mark made larger here needs its box to grow too.
    switch (support) {
    case 3: pzk.Circle(x, y, frame::kFreeRadius, 2); return;
    case 2:
        // The frame list's roller code (SupportSub) as it stands: no other
        // part of the report reads it, SupportBox its box alike.
        if (rollerKind == 0) {
            // The triangle's tip is on the node and its base 35 units below; the second line, 12
            // units under the base, is what tells this roller from a pin.
            pzk.Line(x, y, x - 20, y + 35, 0, 2);
            pzk.Line(x, y, x + 20, y + 35, 0, 2);
            pzk.Line(x - 20, y + 35, x + 20, y + 35, 0, 2);
            pzk.Line(x - 20, y + 47, x + 20, y + 47, 0, 2);
        } else {
            // The same mark turned a quarter: the tip stays on the node, and the base and its
            // second line stand to the right.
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
            // Each stroke runs 10 units left and 26 down, so the one from x - 15 ends at x - 25, 5
            // units past the end of the base.
            for (int dx : {-15, -5, 5, 15}) pzk.Line(x + dx, y, x + dx - 10, y + 26, 0, 2);
        } else {
            pzk.Line(x, y - 20, x, y + 20, 0, 2);
            for (int dy : {-15, -5, 5, 15}) pzk.Line(x, y + dy, x + 26, y + dy - 10, 0, 2);
        }
        return;
    }
}

namespace {

using frame::FrameLabel;
using frame::FrameSheet;
using frame::LayFrameSheets;

/// The sheet's numbers without a place, listed in lines from its foot up,
/// each line as wide as the sheet holds at the small size.
void WriteFrameList(FigureFile& pzk, const std::vector<LabelWithoutPlace>& listed)
{
    // With nothing to list, the heading must not appear either.
    if (listed.empty()) return;
    // A cell is half the character size wide. Doubling before the division keeps an odd size from
    // being rounded first: a sheet 1000 units wide would hold 50 cells at size 40.
    const int widest = (kLabelSheet.right - kLabelSheet.left) * 2 / frame::kFrameSmallSize;  // cells
    std::vector<std::string> rows{std::string(frame::kFrameListHead)};
    for (const LabelWithoutPlace& label : listed) {
        // The 1 is the space that joins a label to its row. The first row already holds the
        // heading, so the first labels follow it on the same line. Labels are never split between
        // rows.
        if (TextCells(rows.back()) + 1 + TextCells(label.text) > widest) rows.emplace_back();
        rows.back() += (rows.back().empty() ? "" : " ") + label.text;
    }
    constexpr int kRowStep = frame::kFrameSmallSize + 20;
    // Counts back from the foot so that the last row lands on the sheet's bottom: three rows start
    // two steps above it. The heading guarantees at least one row, so size() - 1 cannot wrap.
    int y = kLabelSheet.bottom - static_cast<int>(rows.size() - 1) * kRowStep;
    for (const std::string& row : rows) {
        pzk.Text(kLabelSheet.left, y, frame::kFrameSmallSize, frame::kFrameSmallSize, 0, row);
        y += kRowStep;
    }
}

/// The file of sheet k: the first as given, the others numbered after it.
std::filesystem::path SheetPath(const std::filesystem::path& first, std::size_t k)
{
    if (k == 0) return first;
    return first.parent_path() / (first.stem().string() + std::to_string(k) + first.extension().string());
}


}  // namespace

// Appends one entry per sheet to lines without clearing it, so entry k belongs to sheet k only if
// the caller passes an empty vector.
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
        // The test for empty text comes before the leader, so a label moved to the list leaves no
        // stray line on the page.
        for (const FrameLabel& label : sheet.labels) {
            if (label.text.empty()) continue;  // in the sheet's list
            if (label.leader) pzk.Line(label.leader->x1, label.leader->y1, label.leader->x2, label.leader->y2, 0, 1);
            pzk.Text(label.at.x, label.at.y, label.size, label.size, 0, label.text);
        }
        for (const FrameLabel& caption : sheet.captions)
            pzk.Text(caption.at.x, caption.at.y, caption.size, caption.size, 0, caption.text);
        WriteFrameList(pzk, sheet.withoutPlace);
        pzk.Close();
    }
    return written;
}

void WriteFrameFigure(CReportData& job)
{
    // Cleared first, so that a second run on the same job does not add its names to the earlier
    // ones.
    job.FrameFigureFiles.clear();
    for (const std::filesystem::path& file : drosset::WriteFrameFigure(job.Folder / "ZM_FRM.PZK", job.Frame, job.Basic))
        job.FrameFigureFiles.push_back(file.filename().string());
}

void WriteKhMethodForms(CReportData& job)
{
    // The overlay below is drawn at fixed coordinates over this text, with 100 units to a line and
    // 50 to a half-width cell. Adding or removing a line, or shifting a formula sideways, means
    // moving the strokes that belong to it.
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
    // The 51 lines above and these 9 blanks make the 60; a line added to the text has to be taken
    // off here.
    lines.insert(lines.end(), 9, "");
    WriteTextForm(job.Folder / "QSB_SGN70.PFM", lines, 52);  // the form declares 52 of its 60 lines

    FigureFile pzk(job.Folder / "QSB_SGN70.PZK", "QSB_SGN70.PZK", "46 50");
    const auto arc = [&pzk](int x1, int y1, int x2, int y2, int x3, int y3) { pzk.Arc(x1, y1, x2, y2, x3, y3, 3); };
    const auto rule = [&pzk](int x1, int y1, int x2, int y2) { pzk.Line(x1, y1, x2, y2, 0, 3); };
    const auto fine = [&pzk](int x1, int y1, int x2, int y2) { pzk.Line(x1, y1, x2, y2, 0, 2); };
    // The two arcs bracket B_H / 0.3 in formula [1]. Its exponent, -3/4, is made of the two fine
    // strokes (minus sign and fraction bar) and the small 3 and 4 further down.
    arc(975, 700, 1275, 850, 975, 1000);
    arc(1225, 1000, 925, 850, 1225, 700);
    // A root sign in four joined strokes: a tick, down to y 1400, up to 1080, then the bar over
    // D/β. The next four draw the wider one over k_H D / 4EI, whose index 4 is in the text.
    rule(495, 1355, 500, 1350);
    rule(500, 1350, 550, 1400);
    rule(550, 1400, 600, 1080);
    rule(600, 1080, 700, 1080);
    rule(1245, 1355, 1250, 1350);
    rule(1250, 1350, 1300, 1400);
    rule(1300, 1400, 1350, 1080);
    rule(1350, 1080, 1550, 1080);
    // The rules 80 units long are bars over a β in the text, inset 10 units at each side. In the
    // line that starts with β under D, 12 cells come before it, so the letter spans x 600 to 700
    // and its bar 610 to 690, at y 1300.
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
    // The 180-unit rules are bars over αE0, four cells wide: in steps 2 and 4 and in the formula
    // between them.
    rule(960, 2500, 1140, 2500);
    rule(960, 2700, 1140, 2700);
    rule(1560, 3200, 1740, 3200);
    // The brackets and exponent of formula [1] again, for step 5: each point is moved by 550
    // across and 2800 down, as the formula stands 28 lines lower.
    arc(1525, 3500, 1825, 3650, 1525, 3800);
    arc(1775, 3800, 1475, 3650, 1775, 3500);
    fine(1805, 3510, 1825, 3510);
    fine(1840, 3510, 1885, 3510);
    pzk.Text(1850, 3500, 50, 50, 0, "3");
    pzk.Text(1850, 3570, 50, 50, 0, "4");
    pzk.Close();

    WriteTextForm(job.Folder / "QSB_SGN71.PFM", {"   斜角によるKh値の補正"});
    // The formulas are printed text; nothing here computes with them. Each bound belongs to one
    // row only, and neighbouring rows agree there: at 10° both give 0.74 Kh (1.00 - 0.26 and 0.98
    // - 0.24). A changed coefficient should keep that match.
    WriteTableForm(job.Folder / "QSB_SGN72.PFM",
                   {.x = 5,
                    .widths = {20, 36},
                    .rows = {{"3,3", "斜杭の傾き(度),算  定  式", "1111,1111"},
                             {"3,3", "-30°≦θ≦ -20°,Kh' = Kh x ( -0.051θ + 0.71)", "1011,1011"},
                             {"3,3", "-20°<θ≦ -10°,Kh' = Kh x ( -0.039θ + 0.95)", "1010,1010"},
                             {"3,3", "-10°<θ≦   0°,Kh' = Kh x ( -0.034θ + 1.00)", "1010,1010"},
                             {"3,3", "  0°<θ≦  10°,Kh' = Kh x ( -0.026θ + 1.00)", "1010,1010"},
                             {"3,3", " 10°<θ≦  20°,Kh' = Kh x ( -0.024θ + 0.98)", "1010,1010"},
                             {"3,3", " 20°<θ≦  30°,Kh' = Kh x ( -0.017θ + 0.84)", "1110,1110"}},
                    .trailingBorders = {"1110,1110"}});
}

}  // namespace drosset

// Pile marks, the highlighted pile line and the spacing chains of the plan.
#include "main/figures/conventions.h"
#include "main/figures/kui_plan.h"

#include <algorithm>

namespace figures {

namespace {

constexpr double kMarkRadius = 60;  // twips: circle and half cross of a pile mark
constexpr double kDiscRadius = 30;  // twips: the disc of a double mark

/// Rows 1..n whose positions exist with both neighbours (0..n + 1).
int RowCount(int16_t count, const std::vector<double>& positions)
{
    return std::clamp(static_cast<int>(count), 0, std::max(0, static_cast<int>(positions.size()) - 2));
}

/// Row k shares the position of row k - 1 (exact equality, rows from 2).
bool IsDoubled(const std::vector<double>& positions, int k) { return k >= 2 && positions[k] == positions[k - 1]; }

/// The spacing text of row k and the length the placement uses: a zero
/// spacing prints nothing but keeps the length of "0.000".
std::pair<std::string, int> SpacingText(const std::vector<double>& positions, int k)
{
    const double d = positions[k] - positions[k - 1];
    std::string text = FigureFormat(d, "0.000");
    const int length = CharCount(text);
    if (d == 0) text.clear();
    return {text, length};
}

}  // namespace

void KuiPlan::Draw_KuiMark(ui::PictureBox& pic, double X, double Y, ui::Color pen)
{
    const double px = PX(X), py = PY(Y);
    pic.Circle(px, py, kMarkRadius, pen);
    pic.Line(px - kMarkRadius, py, px + kMarkRadius, py, pen);
    pic.Line(px, py - kMarkRadius, px, py + kMarkRadius, pen);
}

void KuiPlan::Draw_DoubleKuiMark(ui::PictureBox& pic, double X, double Y, ui::Color pen)
{
    const double px = PX(X), py = PY(Y);
    pic.Circle(px, py, kMarkRadius, pen);
    pic.SetFillColor(pen);
    pic.SetFillStyle(ui::FillStyle::Solid);
    pic.Circle(px, py, kDiscRadius, pen);
    pic.Line(px - kMarkRadius, py, px + kMarkRadius, py, pen);
    pic.Line(px, py - kMarkRadius, px, py + kMarkRadius, pen);
    pic.SetFillStyle(ui::FillStyle::Transparent);
}

void KuiPlan::DrawMarkGrid(ui::PictureBox& pic, const KuiPlanInputs& in)
{
    const int N0 = RowCount(in.ScreenKuiCount[0], in.KuiSpanPara);
    const int N1 = RowCount(in.ScreenKuiCount[1], in.KuiSpanPerp);
    for (int i = 1; i <= N1; ++i)
        for (int j = 1; j <= N0; ++j) {
            Draw_KuiMark(pic, in.KuiSpanPerp[i], in.KuiSpanPara[j], kWhite);
            if (IsDoubled(in.KuiSpanPara, j) || IsDoubled(in.KuiSpanPerp, i))
                Draw_DoubleKuiMark(pic, in.KuiSpanPerp[i], in.KuiSpanPara[j], kWhite);
        }
}

void KuiPlan::DrawBeamStrips(ui::PictureBox& pic, const KuiPlanInputs& in)
{
    if (!in.beamFrameShown) return;
    if (in.beamsAcross) {
        for (int j = 1; j <= RowCount(in.ScreenKuiCount[0], in.KuiSpanPara); ++j)
            Draw_BeamStrip(pic, in.ScreenDeckWidth, in.KuiSpanPara[j], -1);
    } else {
        for (int i = 1; i <= RowCount(in.ScreenKuiCount[1], in.KuiSpanPerp); ++i)
            Draw_BeamStrip(pic, in.KuiSpanPerp[i], in.ScreenDeckLength, 0);
    }
}

void KuiPlan::Redraw_KuiMarks(ui::PictureBox& pic, const KuiPlanInputs& in)
{
    DrawMarkGrid(pic, in);
    Draw_KuiPitchDims(pic, in, 0, 0);
    DrawBeamStrips(pic, in);
}

void KuiPlan::Redraw_KuiGrid(ui::PictureBox& pic, const KuiPlanInputs& in)
{
    const int N0 = RowCount(in.ScreenKuiCount[0], in.KuiSpanPara);
    const int N1 = RowCount(in.ScreenKuiCount[1], in.KuiSpanPerp);
    if (!(N0 > 0 && N1 != 0)) return;
    if (KuiGridSaved) {
        // the marks of the grid drawn last, drawn over in black (single marks only)
        for (double X : KuiGridPerp)
            for (double Y : KuiGridPara) Draw_KuiMark(pic, X, Y, kBlack);
    }
    DrawMarkGrid(pic, in);
    Draw_KuiPitchDims(pic, in, 0, 0);
    KuiGridPara.assign(in.KuiSpanPara.begin() + 1, in.KuiSpanPara.begin() + 1 + N0);
    KuiGridPerp.assign(in.KuiSpanPerp.begin() + 1, in.KuiSpanPerp.begin() + 1 + N1);
    KuiGridSaved = true;
    DrawBeamStrips(pic, in);
}

void KuiPlan::Mark_KuiLine(ui::PictureBox& pic, const KuiPlanInputs& in, int16_t GridIndex)
{
    const int N0 = RowCount(in.ScreenKuiCount[0], in.KuiSpanPara);
    const int N1 = RowCount(in.ScreenKuiCount[1], in.KuiSpanPerp);
    for (int i = 1; i <= N1; ++i)
        for (int j = 1; j <= N0; ++j) Draw_KuiMark(pic, in.KuiSpanPerp[i], in.KuiSpanPara[j], kWhite);
    if (GridIndex == 0) {
        const int r = in.GridPileRow[0];
        if (r < 1 || r > N0) return;
        for (int i = 1; i <= N1; ++i) {
            Draw_KuiMark(pic, in.KuiSpanPerp[i], in.KuiSpanPara[r], kCyan);
            if (IsDoubled(in.KuiSpanPara, r)) Draw_DoubleKuiMark(pic, in.KuiSpanPerp[i], in.KuiSpanPara[r], kCyan);
        }
    } else {
        const int r = in.GridPileRow[1];
        if (r < 1 || r > N1) return;
        for (int j = 1; j <= N0; ++j) {
            Draw_KuiMark(pic, in.KuiSpanPerp[r], in.KuiSpanPara[j], kCyan);
            if (IsDoubled(in.KuiSpanPerp, r)) Draw_DoubleKuiMark(pic, in.KuiSpanPerp[r], in.KuiSpanPara[j], kCyan);
        }
    }
}

void KuiPlan::Draw_KuiPitchDims(ui::PictureBox& pic, const KuiPlanInputs& in, int16_t SelY, int16_t SelX)
{
    const double L = KuiPlanLeft, DR = KuiPlanDeckRight, T = KuiPlanTop, B = KuiPlanBottom;
    const double AL = ArrowLength, AW = ArrowHalfWidth;
    pic.SetFontSize(kCaptionPoints);
    pic.SetForeColor(kValueColor);
    const double size = pic.FontSize();
    const auto printValue = [&](const std::string& text, bool highlighted) {
        if (highlighted) pic.SetForeColor(kCyan);
        pic.Print(text);
        pic.SetForeColor(kValueColor);
    };

    // Along the bottom: the X positions.
    const auto& perp = in.KuiSpanPerp;
    const int N1 = RowCount(in.ScreenKuiCount[1], perp);
    const double base = B + 700;
    pic.Line(L, base, DR, base, kWhite);
    pic.Line(L, B + 100, L, B + 800, kWhite);
    pic.Line(DR, B + 100, DR, B + 800, kWhite);
    DrawArrowStrokes(pic, L, base, AL, -AW, AL, AW, kWhite);
    DrawArrowStrokes(pic, DR, base, -AL, -AW, -AL, AW, kWhite);
    double E = 0;  // right end of the previous value
    if (perp.size() >= 2) {
        for (int i = 1; i <= N1 + 1; ++i) {
            const bool last = i == N1 + 1;
            if (!last) {
                const double x = PX(perp[i]);
                pic.Line(x, B + 100, x, B + 800, kWhite);
                if (perp[i - 1] != perp[i]) DrawArrowStrokes(pic, x, base, -AL, -AW, -AL, AW, kWhite);
                if (perp[i] != perp[i + 1]) DrawArrowStrokes(pic, x, base, AL, -AW, AL, AW, kWhite);
            }
            const auto [text, length] = SpacingText(perp, i);
            const double m = L + KuiPlanScale * (perp[i - 1] + perp[i]) / 2;
            const double half = pic.TextWidth(std::string(static_cast<std::size_t>(length), '0')) / 2;
            pic.SetCurrentX(m - half + (last ? 0 : 10));
            pic.SetCurrentY(base - size * 20);
            // the value goes below the line when it would run into the previous one
            if (static_cast<float>(pic.CurrentX()) <= E) pic.SetCurrentY(B + 730);
            E = m + half + 90;  // a clear gap between two values
            printValue(text, !last && i == SelX);
        }
    }

    // Along the sea side: the Y positions.
    const auto& para = in.KuiSpanPara;
    const int N0 = RowCount(in.ScreenKuiCount[0], para);
    const double lineX = L - 500;
    pic.Line(lineX, T, lineX, B, kWhite);
    DrawArrowStrokes(pic, lineX, T, -AW, AL, AW, AL, kWhite);
    DrawArrowStrokes(pic, lineX, B, -AW, -AL, AW, -AL, kWhite);
    if (para.size() < 2) return;
    for (int j = 1; j <= N0 + 1; ++j) {
        const bool last = j == N0 + 1;
        if (!last) {
            const double y = PY(para[j]);
            pic.Line(L - 600, y, L - 100, y, kWhite);
            if (para[j - 1] != para[j]) DrawArrowStrokes(pic, lineX, y, -AW, -AL, AW, -AL, kWhite);
            if (para[j] != para[j + 1]) DrawArrowStrokes(pic, lineX, y, -AW, AL, AW, AL, kWhite);
        }
        const auto [text, length] = SpacingText(para, j);
        pic.SetCurrentX(L - 425);
        pic.SetCurrentY(T + KuiPlanScale * (para[j - 1] + para[j]) / 2 - size * 10);
        // A spacing lower than the value would cross its ticks: the value goes
        // above the first tick, below the last, or left of the chain.
        if (KuiPlanScale * (para[j] - para[j - 1]) < size * 20 + 40) {
            if (j == 1)
                pic.SetCurrentY(T - size * 20 - 30);
            else if (last)
                pic.SetCurrentY(B + 30);
            else
                pic.SetCurrentX(lineX - pic.TextWidth(std::string(static_cast<std::size_t>(length), '0')) - 40);
        }
        printValue(text, !last && j == SelY);
    }
}

}  // namespace figures

#include "main/figures/kui_plan.h"

#include "main/figures/conventions.h"

#include <cmath>

namespace figures {

namespace {

constexpr double kPlanExtent = 3500;  // twips: the larger of the plan's two extents
constexpr double kLabelPoints = 12;   // orientation labels

}  // namespace

KuiPlan KuiPlan::ForPicture(const ui::PictureBox& pic)
{
    return KuiPlan(pic.ScaleWidth() / 2 + 500, pic.ScaleHeight() / 2 + 100);
}

void KuiPlan::Draw_KuiPlan(ui::PictureBox& pic, const KuiPlanInputs& in)
{
    const double across = in.ScreenDeckWidth + in.ScreenSlabWidth;
    // A negative slab could make the sum 0 or less: no scale then (nor for
    // values that are not numbers).
    if (!(in.ScreenDeckLength > 0 && in.ScreenDeckWidth > 0 && across > 0)) return;
    KuiPlanScale = kPlanExtent / (across >= in.ScreenDeckLength ? across : in.ScreenDeckLength);
    KuiPlanLeft = KuiPlanCenterX - (in.ScreenSlabWidth + in.ScreenDeckWidth) * KuiPlanScale / 2;
    KuiPlanTop = KuiPlanCenterY - KuiPlanScale * in.ScreenDeckLength / 2;
    KuiPlanDeckRight = KuiPlanLeft + KuiPlanScale * in.ScreenDeckWidth;
    KuiPlanBottom = KuiPlanScale * in.ScreenDeckLength + KuiPlanTop;
    KuiPlanRight = (in.ScreenSlabWidth + in.ScreenDeckWidth) * KuiPlanScale / 2 + KuiPlanCenterX;
    KuiPlanOuterBottom = KuiPlanScale * in.ScreenDeckLength / 2 + KuiPlanCenterY;

    pic.Line(KuiPlanLeft, KuiPlanTop, KuiPlanDeckRight, KuiPlanBottom, kWhite, ui::LineForm::Box);
    pic.Line(KuiPlanLeft, KuiPlanTop, KuiPlanRight, KuiPlanOuterBottom, kWhite, ui::LineForm::Box);
    DrawCaptions(pic, in);
    if (!in.pcPier) return;
    if (in.beamsAcross) {
        for (int j = 1; j <= in.ScreenKuiCount[0] && j < static_cast<int>(in.KuiSpanPara.size()); ++j)
            Draw_BeamStrip(pic, in.ScreenDeckWidth, in.KuiSpanPara[j], -1);
    } else {
        for (int i = 1; i <= in.ScreenKuiCount[1] && i < static_cast<int>(in.KuiSpanPerp.size()); ++i)
            Draw_BeamStrip(pic, in.KuiSpanPerp[i], in.ScreenDeckLength, 0);
    }
}

void KuiPlan::DrawCaptions(ui::PictureBox& pic, const KuiPlanInputs& in)
{
    const double L = KuiPlanLeft, DR = KuiPlanDeckRight, R = KuiPlanRight;
    const double T = KuiPlanTop, B = KuiPlanBottom, CY = KuiPlanCenterY;

    // 1. orientation
    pic.SetFontSize(kLabelPoints);
    pic.SetForeColor(kWhite);
    double size = pic.FontSize();
    PrintAt(pic, 50 + size * 20, 50, "海←");
    PrintAt(pic, pic.ScaleWidth() - 50 - CharCount("→陸") * size * 20, 50, "→陸");
    PrintAt(pic, 50, 100 + size * 20, "左");
    PrintAt(pic, 50, 120 + size * 40, "↑");
    PrintAt(pic, 50, pic.ScaleHeight() - (70 + size * 40), "↓");
    PrintAt(pic, 50, pic.ScaleHeight() - (50 + size * 20), "右");

    // 2.-6. across the top: overall width and the direction across the face line
    pic.SetFontSize(kCaptionPoints);
    pic.SetForeColor(kValueColor);
    size = pic.FontSize();
    pic.Line(L, T - 650, L, T - 100, kWhite);
    pic.Line(R, T - 650, R, T - 100, kWhite);
    pic.Line(L, T - 720, L, T - 820, kWhite);
    pic.Line(R, T - 720, R, T - 820, kWhite);
    pic.Line(L, T - 550, R, T - 550, kWhite);
    pic.Line(L, T - 770, R, T - 770, kWhite);
    pic.SetForeColor(kWhite);
    const std::string across = "法線直角方向";
    PrintAt(pic, (L + R) / 2 - CharCount(across) * size * 10, T - 770 - size * 20, across);
    pic.SetForeColor(kValueColor);
    const std::string overall = FigureFormat(in.ScreenDeckWidth + in.ScreenSlabWidth, "0.000");
    PrintAt(pic, (L + R) / 2 - CharCount(overall) * size * 5, T - 550 - size * 20, overall);
    pic.SetForeColor(kWhite);
    DrawHorizontalArrows(pic, L, R, T - 550, kWhite);
    DrawHorizontalArrows(pic, L, R, T - 770, kWhite);

    // 7. along the land side: the direction of the face line, written downwards
    pic.Line(R + 250, T, R + 350, T, kWhite);
    pic.Line(R + 250, B, R + 350, B, kWhite);
    pic.Line(R + 300, T, R + 300, B, kWhite);
    const double downX = R + 300 - size * 20 - 10;
    PrintAt(pic, downX, CY - size * 40, "法");
    PrintAt(pic, downX, CY - size * 20, "線");
    PrintAt(pic, downX, CY, "方");
    PrintAt(pic, downX, CY + size * 20, "向");
    DrawVerticalArrows(pic, R + 300, T, B, kWhite);

    // 8. along the sea side: the deck length
    pic.SetForeColor(kValueColor);
    pic.Line(L - 1100, T, L - 100, T, kWhite);
    pic.Line(L - 1100, B, L - 100, B, kWhite);
    pic.Line(L - 950, T, L - 950, B, kWhite);
    const std::string length = FigureFormat(in.ScreenDeckLength, "0.000");
    PrintAt(pic, L - 950 - pic.TextWidth(length) / 2, (T + B) / 2 - size * 10, length);
    DrawVerticalArrows(pic, L - 950, T, B, kWhite);

    // 9. deck and slab widths, and the slab's name in its strip
    if (!(in.ScreenSlabWidth > 0)) return;
    pic.Line(DR, T - 450, DR, T - 100, kWhite);
    pic.Line(L, T - 330, R, T - 330, kWhite);
    const std::string deck = FigureFormat(in.ScreenDeckWidth, "0.000");
    PrintAt(pic, (L + DR) / 2 - CharCount(deck) * size * 5, T - 330 - size * 20, deck);
    const std::string slab = FigureFormat(in.ScreenSlabWidth, "0.000");
    PrintAt(pic, (DR + R) / 2 - CharCount(slab) * size * 5, T - 330 - size * 20, slab);
    DrawHorizontalArrows(pic, L, R, T - 330, kWhite);
    DrawArrowStrokes(pic, DR, T - 330, -ArrowLength, -ArrowHalfWidth, -ArrowLength, ArrowHalfWidth, kWhite);
    DrawArrowStrokes(pic, DR, T - 330, ArrowLength, -ArrowHalfWidth, ArrowLength, ArrowHalfWidth, kWhite);
    pic.SetForeColor(kWhite);
    const double E = size * 20;  // one character
    const double x = E < R - DR ? (DR + R) / 2 - E / 2 : R + 20;
    PrintAt(pic, x, CY - 1.5 * E - 20, "連");
    PrintAt(pic, x, CY - 0.5 * E, "接");
    PrintAt(pic, x, CY + 0.5 * E + 25, "版");
}

void KuiPlan::Draw_BeamStrip(ui::PictureBox& pic, double X, double Y, int16_t Horizontal)
{
    constexpr double kHalf = 120;  // half the strip's width, twips
    if (Horizontal == -1) {
        pic.Line(KuiPlanLeft, PY(Y) - kHalf, PX(X), PY(Y) + kHalf, kYellow, ui::LineForm::Box);
    } else {
        pic.Line(PX(X) - kHalf, KuiPlanTop, PX(X) + kHalf, PY(Y), kYellow, ui::LineForm::Box);
    }
}

}  // namespace figures

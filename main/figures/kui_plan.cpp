#include "main/figures/kui_plan.h"

#include "main/figures/conventions.h"

#include <algorithm>
#include <cmath>

namespace figures {

namespace {

constexpr double kPlanExtent = 3000;  // twips: the larger of the plan's two extents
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

    planRoom_ = TextRoom();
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
    DrawOrientation(pic);
    pic.SetFontSize(kCaptionPoints);
    const TopTiers tiers = DrawTopTiers(pic, in);
    const LandSide land = DrawLandSide(pic, in);
    DrawDeckLength(pic, in);
    DrawTierValue(
        pic, FigureFormat(in.ScreenDeckWidth + in.ScreenSlabWidth, "0.000"), KuiPlanLeft, KuiPlanRight, tiers.yOverall);
    if (!(in.ScreenSlabWidth > 0)) return;
    DrawTierValue(pic, FigureFormat(in.ScreenDeckWidth, "0.000"), KuiPlanLeft, KuiPlanDeckRight, tiers.ySlab);
    DrawTierValue(pic, FigureFormat(in.ScreenSlabWidth, "0.000"), KuiPlanDeckRight, KuiPlanRight, tiers.ySlab);
    DrawSlabName(pic, in, land);
}

void KuiPlan::RoomLine(ui::PictureBox& pic, double x1, double y1, double x2, double y2)
{
    pic.Line(x1, y1, x2, y2, kWhite);
    planRoom_.AddLine(x1, y1, x2, y2);
}

// 1. orientation
void KuiPlan::DrawOrientation(ui::PictureBox& pic)
{
    pic.SetFontSize(kLabelPoints);
    pic.SetForeColor(kWhite);
    double size = pic.FontSize();
    auto label = [&](double x, double y, const std::string& text) {
        PrintAt(pic, x, y, text);
        planRoom_.AddText({x, y, x + pic.TextWidth(text), y + pic.TextHeight(text)});
    };
    label(50 + size * 20, 50, "海←");
    label(pic.ScaleWidth() - 50 - CharCount("→陸") * size * 20, 50, "→陸");
    label(50, 100 + size * 20, "左");
    label(50, 120 + size * 40, "↑");
    label(50, pic.ScaleHeight() - (70 + size * 40), "↓");
    label(50, pic.ScaleHeight() - (50 + size * 20), "右");
}

// 2.-6. across the top, one tier above the other: deck and slab widths,
// the overall width, the direction across the face line. Each value
// stands above its line, clear of it by kValueGap at the font's height.
KuiPlan::TopTiers KuiPlan::DrawTopTiers(ui::PictureBox& pic, const KuiPlanInputs& in)
{
    const double L = KuiPlanLeft, DR = KuiPlanDeckRight, R = KuiPlanRight;
    const double T = KuiPlanTop, B = KuiPlanBottom;
    const double textHeight = pic.TextHeight("0");
    const double step = textHeight + 4 * kValueGap;
    const double ySlab = T - 200, yOverall = ySlab - step, yCaption = yOverall - step;
    auto arrows = [&](double x1, double x2, double y) {
        DrawHorizontalArrows(pic, x1, x2, y, kWhite);
        planRoom_.AddLine(x1, y - ArrowHalfWidth, x1 + ArrowLength, y + ArrowHalfWidth);
        planRoom_.AddLine(x2, y - ArrowHalfWidth, x2 - ArrowLength, y + ArrowHalfWidth);
    };
    planRoom_.AddOutline(L, T, DR, B);
    planRoom_.AddOutline(L, T, R, B);
    // the ends reach past the top line, but stop short of a caption wider than the plan
    const std::string across = "法線直角方向";
    const double acrossWidth = pic.TextWidth(across);
    const bool acrossFits = acrossWidth + 2 * (ArrowLength + kValueGap) < R - L;
    const double endsTop = acrossFits ? yCaption - 50 : yCaption - kSlack;
    const double acrossBottom = acrossFits ? yCaption - kValueGap : yCaption - kValueGap - kSlack;
    RoomLine(pic, L, T - 100, L, endsTop);
    RoomLine(pic, R, T - 100, R, endsTop);
    RoomLine(pic, L, yOverall, R, yOverall);
    RoomLine(pic, L, yCaption, R, yCaption);
    arrows(L, R, yOverall);
    arrows(L, R, yCaption);
    if (in.ScreenSlabWidth > 0) {
        RoomLine(pic, DR, T - 100, DR, ySlab - 50);
        RoomLine(pic, L, ySlab, R, ySlab);
        arrows(L, R, ySlab);
        DrawArrowStrokes(pic, DR, ySlab, -ArrowLength, -ArrowHalfWidth, -ArrowLength, ArrowHalfWidth, kWhite);
        DrawArrowStrokes(pic, DR, ySlab, ArrowLength, -ArrowHalfWidth, ArrowLength, ArrowHalfWidth, kWhite);
        planRoom_.AddLine(DR - ArrowLength, ySlab - ArrowHalfWidth, DR + ArrowLength, ySlab + ArrowHalfWidth);
    }
    pic.SetForeColor(kWhite);
    PrintAt(pic, (L + R) / 2 - acrossWidth / 2, acrossBottom - textHeight, across);
    planRoom_.AddText(
        {(L + R) / 2 - acrossWidth / 2, acrossBottom - textHeight, (L + R) / 2 + acrossWidth / 2, acrossBottom});
    return {ySlab, yOverall};
}

// 7. along the land side: the direction of the face line, written
// downwards (clear of the beam strips on the land-side edge of a PC pier)
// The characters end clear of the arrowheads; on a deck shorter than
// they are, the ends' marks stay on the line's right.
KuiPlan::LandSide KuiPlan::DrawLandSide(ui::PictureBox& pic, const KuiPlanInputs& in)
{
    const double R = KuiPlanRight, T = KuiPlanTop, B = KuiPlanBottom, CY = KuiPlanCenterY;
    const double landX = R + 300 + 2 * (EdgeClearance(in) - kKuiMarkRadius);
    const double E = pic.TextHeight("法");  // one character down
    const double charWidth = pic.TextWidth("法");
    const double downX = landX - ArrowHalfWidth - kSlack - charWidth;
    // A deck shorter than the four characters has them from its top edge
    // down (the top tiers' values may stand beside the plan above it).
    const bool tall = 4 * E + 2 * kValueGap >= B - T;
    const double marksFrom = tall ? landX - ArrowHalfWidth : landX - 50;
    const double downTop = tall ? T : CY - 2 * E;
    RoomLine(pic, marksFrom, T, landX + 50, T);
    RoomLine(pic, marksFrom, B, landX + 50, B);
    RoomLine(pic, landX, T, landX, B);
    double downY = downTop;
    for (const char* c : {"法", "線", "方", "向"}) {
        PrintAt(pic, downX, downY, c);
        planRoom_.AddText({downX, downY, downX + charWidth, downY + E});
        downY += E;
    }
    DrawVerticalArrows(pic, landX, T, B, kWhite);
    return {landX, tall};
}

// 8. along the sea side: the deck length, the line broken behind its value
void KuiPlan::DrawDeckLength(ui::PictureBox& pic, const KuiPlanInputs& in)
{
    const double T = KuiPlanTop, B = KuiPlanBottom;
    const double textHeight = pic.TextHeight("0");
    pic.SetForeColor(kValueColor);
    const std::string length = FigureFormat(in.ScreenDeckLength, "0.000");
    const double lengthWidth = pic.TextWidth(length);
    const double chainX = SeaChainX(pic, in);
    // (a long value on a crowded side stands from the picture's edge)
    const double lengthX = std::max(chainX - 100 - 2 * kValueGap - lengthWidth / 2, kValueGap + lengthWidth / 2);
    // the ends, across both chains (the spacings' values may stand beyond them)
    RoomLine(pic, lengthX - 150, T, chainX + ArrowHalfWidth, T);
    RoomLine(pic, lengthX - 150, B, chainX + ArrowHalfWidth, B);
    const TextBox lengthBox{lengthX - lengthWidth / 2,
                            (T + B) / 2 - textHeight / 2,
                            lengthX + lengthWidth / 2,
                            (T + B) / 2 + textHeight / 2};
    // (on the line where the deck is long enough and the value clear of the spacings' ticks)
    if (lengthBox.top - kValueGap > T + ArrowLength && lengthBox.bottom + kValueGap < B - ArrowLength &&
        lengthBox.right + kValueGap < chainX - 100) {
        RoomLine(pic, lengthX, T, lengthX, lengthBox.top - kValueGap);
        RoomLine(pic, lengthX, lengthBox.bottom + kValueGap, lengthX, B);
        PrintAt(pic, lengthBox.left, lengthBox.top, length);
        planRoom_.AddText(lengthBox);
    } else {
        // No room on the line: the value beside it, or above or below it
        // (a line's height off the deck, where the spacings' values may reach).
        RoomLine(pic, lengthX, T, lengthX, B);
        PlaceValue(pic,
                   planRoom_,
                   {lengthBox.Moved(-lengthWidth / 2 - 2 * kValueGap, 0),
                    lengthBox.Moved(0, T - textHeight - 2 * kValueGap - lengthBox.bottom),
                    lengthBox.Moved(0, B + textHeight + 2 * kValueGap - lengthBox.top)},
                   lengthX,
                   (T + B) / 2,
                   length);
    }
    DrawVerticalArrows(pic, lengthX, T, B, kWhite);
}

// The widths: above their tiers, in their spans, or beside the tier.
void KuiPlan::DrawTierValue(ui::PictureBox& pic, const std::string& text, double from, double to, double y)
{
    const double L = KuiPlanLeft, R = KuiPlanRight;
    const double textHeight = pic.TextHeight("0");
    const double w = pic.TextWidth(text);
    const double bottom = y - kValueGap - kSlack;
    const TextBox inSpan{(from + to) / 2 - w / 2, bottom - textHeight, (from + to) / 2 + w / 2, bottom};
    // beside the tier: right of it first (the sea side holds the spacings' values)
    std::vector<TextBox> boxes{inSpan};
    for (int side : {1, -1})
        for (int column = 0; column < 4; ++column) {
            const double dx = side > 0 ? R + 2 * kValueGap - inSpan.left : L - 2 * kValueGap - inSpan.right;
            boxes.push_back(inSpan.Moved(dx + side * column * (w + 2 * kValueGap), 0));
        }
    PlaceValue(pic, planRoom_, boxes, (from + to) / 2, y, text);
}

// 9. the slab's name in its strip
void KuiPlan::DrawSlabName(ui::PictureBox& pic, const KuiPlanInputs& in, const LandSide& land)
{
    const double L = KuiPlanLeft, DR = KuiPlanDeckRight, R = KuiPlanRight;
    const double T = KuiPlanTop, B = KuiPlanBottom, CY = KuiPlanCenterY;
    const double E = pic.TextHeight("法");  // one character down
    pic.SetForeColor(kWhite);
    // in the strip, clear of a beam strip on the deck's edge, or beyond the
    // land-side dimension where the strip is narrower or shorter
    const double nameWidth = pic.TextWidth("連");
    double stripLeft = DR;  // right of the pile marks (and beam strips along the rows) on the deck
    const double markReach = in.pcPier && !in.beamsAcross ? kBeamStripHalf : kKuiMarkRadius;
    for (int i = 1; i <= in.ScreenKuiCount[1] && i < static_cast<int>(in.KuiSpanPerp.size()); ++i)
        stripLeft = std::max(stripLeft, L + KuiPlanScale * in.KuiSpanPerp[i] + markReach);
    stripLeft += kValueGap;
    const bool inStrip = (DR + R) / 2 - nameWidth / 2 >= stripLeft && (DR + R) / 2 + nameWidth / 2 + kValueGap <= R &&
                         3 * E + 45 + 2 * kValueGap < B - T;
    const double x = inStrip ? (DR + R) / 2 - nameWidth / 2 : land.x + 50 + kValueGap;
    const double nameTop = inStrip || !land.tall ? CY - 1.5 * E - 20 : T;
    const double tops[] = {nameTop, nameTop + E + 20, nameTop + 2 * E + 45};
    int n = 0;
    for (const char* c : {"連", "接", "版"}) {
        PrintAt(pic, x, tops[n], c);
        planRoom_.AddText({x, tops[n], x + nameWidth, tops[n] + E});
        ++n;
    }
}

}  // namespace figures

// Pile marks, the highlighted pile line and the spacing chains of the plan.
#include "main/figures/conventions.h"
#include "main/figures/kui_plan.h"

#include <algorithm>
#include <string>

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

/// The spacing text of row k: nothing for a zero spacing (a doubled row).
std::string SpacingText(const std::vector<double>& positions, int k)
{
    const double d = positions[k] - positions[k - 1];
    return d == 0 ? std::string() : FigureFormat(d, "0.000");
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

std::vector<KuiPlan::ChainValue> KuiPlan::ChainValues(ui::PictureBox& pic, const std::vector<double>& positions,
                                                      int16_t count, bool across) const
{
    std::vector<ChainValue> values;
    if (positions.size() < 2) return values;
    const int n = RowCount(count, positions);
    const double textHeight = pic.TextHeight("0");
    auto roomy = [&](double from, double to, const std::string& text) {
        return KuiPlanScale * (to - from) >= (across ? pic.TextWidth(text) : textHeight) + 2 * kValueGap;
    };
    for (int k = 1; k <= n + 1;) {
        const std::string text = SpacingText(positions, k);
        int last = k;
        if (!text.empty() && !roomy(positions[k - 1], positions[k], text))  // equal spacings share one value
            while (last + 1 <= n + 1 && SpacingText(positions, last + 1) == text) ++last;
        if (!text.empty()) {
            const int spans = last - k + 1;
            ChainValue v{
                k, last, spans > 1 ? std::to_string(spans) + "x" + text : text, positions[k - 1], positions[last]};
            v.roomy = roomy(v.from, v.to, v.text);
            values.push_back(v);
        }
        k = last + 1;
    }
    return values;
}

double KuiPlan::SeaChainX(ui::PictureBox& pic, const KuiPlanInputs& in) const
{
    pic.SetFontSize(kCaptionPoints);
    double widest = pic.TextWidth("0.000");
    for (const ChainValue& v : ChainValues(pic, in.KuiSpanPara, in.ScreenKuiCount[0], false))
        widest = std::max(widest, pic.TextWidth(v.text));
    // the values end clear of a pile mark on the deck edge
    return KuiPlanLeft - kMarkRadius - kValueGap - widest - kValueGap - kSlack - ArrowHalfWidth;
}

void KuiPlan::PlaceValue(ui::PictureBox& pic, TextRoom& room, const std::vector<TextBox>& boxes, double anchorX,
                         double anchorY, const std::string& text)
{
    // The leader runs from the anchor to the nearest point a little off the box.
    auto leaderOf = [&](const TextBox& b) {
        const double x = std::clamp(anchorX, b.left - kSlack, b.right + kSlack);
        const double y = std::clamp(anchorY, b.top - kSlack, b.bottom + kSlack);
        return Segment{anchorX, anchorY, x, y};
    };
    std::size_t chosen = 0;
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const TextBox& b = boxes[k];
        const bool inside = b.left >= 0 && b.top >= 0 && b.right <= pic.ScaleWidth() && b.bottom <= pic.ScaleHeight();
        if (!inside || !room.IsClear(b, kValueGap)) continue;
        if (k > 0 && !room.MissesTexts(leaderOf(boxes[k]), kValueGap)) continue;
        chosen = k;
        break;
    }
    // nowhere clear: the first place (a value is never left out)
    const TextBox& b = boxes[chosen];
    if (chosen > 0) {
        const Segment leader = leaderOf(b);
        pic.Line(leader.x1, leader.y1, leader.x2, leader.y2, kWhite);
        room.AddLine(leader.x1, leader.y1, leader.x2, leader.y2);
    }
    PrintAt(pic, b.left, b.top, text);
    room.AddText(b);
}

void KuiPlan::Draw_KuiPitchDims(ui::PictureBox& pic, const KuiPlanInputs& in, int16_t SelY, int16_t SelX)
{
    const double L = KuiPlanLeft, DR = KuiPlanDeckRight, T = KuiPlanTop, B = KuiPlanBottom;
    const double AL = ArrowLength, AW = ArrowHalfWidth;
    pic.SetFontSize(kCaptionPoints);
    const double textHeight = pic.TextHeight("0");
    TextRoom room = planRoom_;
    auto line = [&](double x1, double y1, double x2, double y2) {
        pic.Line(x1, y1, x2, y2, kWhite);
        room.AddLine(x1, y1, x2, y2);
    };
    auto arrow = [&](double x, double y, double dx1, double dy1, double dx2, double dy2) {
        DrawArrowStrokes(pic, x, y, dx1, dy1, dx2, dy2, kWhite);
        room.AddLine(x + dx1, y + dy1, x + dx2, y + dy2);
    };
    const auto& perp = in.KuiSpanPerp;
    const auto& para = in.KuiSpanPara;
    const int N1 = RowCount(in.ScreenKuiCount[1], perp);
    const int N0 = RowCount(in.ScreenKuiCount[0], para);
    for (int i = 1; i <= N1; ++i)
        for (int j = 1; j <= N0; ++j) room.AddDisc(PX(perp[i]), PY(para[j]), kMarkRadius);

    // Along the bottom: the X positions, values above the line clear of the
    // marks on the deck edge.
    const double base = B + kMarkRadius + 2 * kValueGap + AW + kSlack + textHeight;
    const double tickTop = B + 100, tickBottom = base + 100;
    line(L, base, DR, base);
    line(L, tickTop, L, tickBottom);
    line(DR, tickTop, DR, tickBottom);
    arrow(L, base, AL, -AW, AL, AW);
    arrow(DR, base, -AL, -AW, -AL, AW);
    // A row gets a short tick on the far side of the line where a value
    // stands over it: inside a run of grouped spacings, or on a chain whose
    // values do not all fit between their ticks (they move along it).
    auto inside = [](const std::vector<ChainValue>& values, int row) {
        return std::any_of(values.begin(), values.end(), [](const ChainValue& v) { return !v.roomy; }) ||
               std::any_of(values.begin(), values.end(), [&](const ChainValue& v) {
                   return v.first < v.last && row >= v.first && row < v.last;
               });
    };
    const std::vector<ChainValue> bottomValues = ChainValues(pic, perp, in.ScreenKuiCount[1], true);
    const std::vector<ChainValue> seaValues = ChainValues(pic, para, in.ScreenKuiCount[0], false);
    for (int i = 1; i <= N1; ++i) {
        const double x = PX(perp[i]);
        line(x, inside(bottomValues, i) ? base - AW : tickTop, x, tickBottom);
        if (perp[i - 1] != perp[i]) arrow(x, base, -AL, -AW, -AL, AW);
        if (perp[i] != perp[i + 1]) arrow(x, base, AL, -AW, AL, AW);
    }
    // Along the sea side: the Y positions, values between the chain and the deck.
    const double lineX = SeaChainX(pic, in);
    line(lineX, T, lineX, B);
    arrow(lineX, T, -AW, AL, AW, AL);
    arrow(lineX, B, -AW, -AL, AW, -AL);
    for (int j = 1; j <= N0; ++j) {
        const double y = PY(para[j]);
        line(lineX - 100, y, inside(seaValues, j) ? lineX + AW : L - 100, y);
        if (para[j - 1] != para[j]) arrow(lineX, y, -AW, -AL, AW, -AL);
        if (para[j] != para[j + 1]) arrow(lineX, y, -AW, AL, AW, AL);
    }

    auto colourFor = [&](const ChainValue& v, int count, int16_t sel) {
        const bool highlighted = sel >= v.first && sel <= std::min(v.last, count);
        pic.SetForeColor(highlighted ? kCyan : kValueColor);
    };
    // Sea-side values: beside their span, as a ladder: each at least a line
    // below the one before, the whole kept inside the picture, and on a
    // leader where it left its span.
    // Down from the first, then up so that the last ends by the deck's
    // bottom edge (the bottom chain's values need the room below it), then
    // down again from the picture's top.
    const double pitch = textHeight + kValueGap;
    std::vector<double> ideals, tops;
    for (const ChainValue& v : seaValues) {
        ideals.push_back((PY(v.from) + PY(v.to)) / 2 - textHeight / 2);
        tops.push_back(tops.empty() ? ideals.back() : std::max(ideals.back(), tops.back() + pitch));
    }
    if (!tops.empty()) {
        tops.back() = std::min(tops.back(), std::max(ideals.back(), B - textHeight));
        for (std::size_t k = tops.size() - 1; k-- > 0;) tops[k] = std::min(tops[k], tops[k + 1] - pitch);
    }
    for (std::size_t k = 0; k < tops.size(); ++k) tops[k] = std::max(tops[k], k == 0 ? 0.0 : tops[k - 1] + pitch);
    const double left = lineX + AW + kValueGap + kSlack;
    for (std::size_t k = 0; k < seaValues.size(); ++k) {
        const ChainValue& v = seaValues[k];
        const double m = (PY(v.from) + PY(v.to)) / 2;
        const TextBox box{left, tops[k], left + pic.TextWidth(v.text), tops[k] + textHeight};
        colourFor(v, N0, SelY);
        if (m < box.top || m > box.bottom) {
            const double y = std::clamp(m, box.top, box.bottom);
            pic.Line(lineX, m, left - kSlack, y, kWhite);
            room.AddLine(lineX, m, left - kSlack, y);
        }
        PrintAt(pic, box.left, box.top, v.text);
        room.AddText(box);
    }
    // Bottom values: in their span; else the nearest clear place above the
    // line or in the rows below the chain that the picture holds, on a leader.
    constexpr double kShift = 60;  // twips between two places tried along a row
    const double rowPitch = textHeight + 2 * kValueGap;
    // the values that fit their spans first: the others never take their places
    std::vector<ChainValue> byRoom = bottomValues;
    std::stable_partition(byRoom.begin(), byRoom.end(), [](const ChainValue& v) { return v.roomy; });
    for (const ChainValue& v : byRoom) {
        const double w = pic.TextWidth(v.text), m = (PX(v.from) + PX(v.to)) / 2;
        const double bottom = base - AW - kValueGap - kSlack;  // clear of the arrowheads
        const TextBox above{m - w / 2, bottom - textHeight, m + w / 2, bottom};
        std::vector<std::pair<double, TextBox>> places{{0, above}};  // (how far it moved, box)
        const int shifts = static_cast<int>(pic.ScaleWidth() / kShift);
        for (int row = -1; tickBottom + kValueGap + row * rowPitch + textHeight <= pic.ScaleHeight(); ++row) {
            const double down = row < 0 ? 0 : tickBottom + kValueGap - above.top + row * rowPitch;
            for (int s = row < 0 ? 1 : 0; s <= shifts; ++s)
                for (int side : {1, -1}) {
                    if (s == 0 && side == -1) continue;
                    places.push_back({s * kShift + down, above.Moved(side * s * kShift, down)});
                }
        }
        std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<TextBox> boxes;
        for (const auto& place : places) boxes.push_back(place.second);
        colourFor(v, N1, SelX);
        PlaceValue(pic, room, boxes, m, base, v.text);
    }
    pic.SetForeColor(kValueColor);
}

}  // namespace figures

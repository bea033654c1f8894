#include "main/figures/kui_marks.h"

#include "main/figures/conventions.h"

#include <algorithm>
#include <string>

namespace figures {

namespace {

constexpr double kMarkRadius = kKuiMarkRadius;
constexpr double kDiscRadius = 30;  // twips: the disc of a double mark
/// Twips from the sea side's chain to its values in two columns: clear of
/// the arrowheads, and room for the leaders to turn clear of the nearer column.
constexpr double kSeaTurnBand = ArrowHalfWidth + 2 * (kValueGap + kSlack);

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

/// The non-decreasing sequence nearest `t` in least squares (pool adjacent violators).
std::vector<double> NearestNonDecreasing(const std::vector<double>& t)
{
    struct Block {
        double sum;
        int count;
        double Mean() const { return sum / count; }
    };
    std::vector<Block> blocks;
    for (double v : t) {
        blocks.push_back({v, 1});
        while (blocks.size() > 1 && blocks[blocks.size() - 2].Mean() > blocks.back().Mean()) {
            blocks[blocks.size() - 2].sum += blocks.back().sum;
            blocks[blocks.size() - 2].count += blocks.back().count;
            blocks.pop_back();
        }
    }
    std::vector<double> u;
    for (const Block& b : blocks) u.insert(u.end(), b.count, b.Mean());
    return u;
}

/// Centres along a line for texts of `widths` hung on leaders from
/// `ideal` (in that order, non-decreasing), in `rows` rows by turns: as near
/// their ideals as the order allows, `clearance` apart (a leader to a
/// farther row passes its neighbours' boxes that far off), within lo..hi
/// where they fit (`fits`), else from lo on.
std::vector<double> FanCentres(const std::vector<double>& ideal, const std::vector<double>& widths, int rows,
                               double clearance, double lo, double hi, bool& fits)
{
    const std::size_t n = ideal.size();
    // offsets: the least distance of each centre from the first
    std::vector<double> offset(n, 0.0), t(n);
    for (std::size_t j = 1; j < n; ++j) {
        const double w = rows == 1 ? (widths[j - 1] + widths[j]) / 2 : std::max(widths[j - 1], widths[j]) / 2;
        offset[j] = offset[j - 1] + w + clearance;
    }
    for (std::size_t j = 0; j < n; ++j) t[j] = ideal[j] - offset[j];
    const std::vector<double> u = NearestNonDecreasing(t);
    const double low = lo + widths.front() / 2, high = std::max(low, hi - widths.back() / 2 - offset.back());
    std::vector<double> centres(n);
    fits = lo + widths.front() + offset.back() <= hi;
    for (std::size_t j = 0; j < n; ++j) {
        centres[j] = offset[j] + std::clamp(u[j], low, high);
        fits = fits && centres[j] - widths[j] / 2 >= lo && centres[j] + widths[j] / 2 <= hi;
    }
    return centres;
}


/// Draws (when `draw`) and records in `room` the strokes and values of the
/// bottom chain; `clear` stays true while every value finds a clear place.
struct ChainPen {
    ui::PictureBox& pic;
    TextRoom& room;
    bool draw;
    bool clear;
    int16_t selected;  // the spacing shown in cyan (0 none)
    int rowCount;

    void Line(double x1, double y1, double x2, double y2)
    {
        if (draw) pic.Line(x1, y1, x2, y2, kWhite);
        room.AddLine(x1, y1, x2, y2);
    }
    void Arrow(double x, double y, double dx1, double dy1, double dx2, double dy2)
    {
        if (draw) DrawArrowStrokes(pic, x, y, dx1, dy1, dx2, dy2, kWhite);
        room.AddLine(x + dx1, y + dy1, x + dx2, y + dy2);
    }
    /// Value `v` in `box`, reached by `leader` from its span.
    void Print(const KuiMarks::ChainValue& v, const TextBox& box, const std::vector<Segment>& leader)
    {
        const double gap = kValueGap;
        const bool inPicture =
            box.left >= 0 && box.top >= 0 && box.right <= pic.ScaleWidth() && box.bottom <= pic.ScaleHeight();
        for (const Segment& s : leader) clear = clear && room.MissesTexts(s, gap);
        clear = clear && inPicture && room.IsClear(box, gap);
        for (const Segment& s : leader) Line(s.x1, s.y1, s.x2, s.y2);
        if (draw) {
            pic.SetForeColor(selected >= v.first && selected <= std::min(v.last, rowCount) ? kCyan : kValueColor);
            PrintAt(pic, box.left, box.top, v.text);
        }
        room.AddText(box);
    }
};

/// Heights of the bottom chain's rows (twips down): the deck's edge, the
/// rows above the line, the line, its ticks, the rows below.
struct BottomRows {
    double textHeight, rowPitch;
    int above, below;        // rows of values above and below the line
    double base;             // the line
    double nearBand;         // from the line to the nearest row above
    double dropAbove;        // leaders' slant above the line
    double nearAboveBottom;  // bottom of the row above the line
    double nearBelowTop;     // top of the first row below
    bool fitsHeight;         // the rows fit in the picture's height

    double Height(int rows) const { return rows > 0 ? rows * rowPitch - kValueGap : 0.0; }
};

/// The rows of the bottom chain whose deck edge stands at `bottom` with
/// `edgeClearance`, in the form's rows (`alternate`: every value on a
/// leader, above and below by turns); free height goes to the leaders.
BottomRows LayOutBottomRows(ui::PictureBox& pic, bool alternate, int formRowsAbove, int formRowsBelow, double bottom,
                            double edgeClearance, bool anyAbove, bool anyBelow)
{
    const double gap = kValueGap;
    BottomRows r{};
    r.textHeight = pic.TextHeight("0");
    r.rowPitch = r.textHeight + gap;
    r.above = alternate ? (anyAbove ? formRowsAbove : 0) : 1;
    r.below = anyBelow ? formRowsBelow : 0;
    // from the line to the nearest row above: clear of the arrowheads, and
    // where leaders rise, room for them to turn clear of that row
    r.nearBand = alternate ? ArrowHalfWidth + 2 * (gap + kSlack) : ArrowHalfWidth + gap + kSlack;
    const double fixed = bottom + edgeClearance + gap + r.Height(r.above) + r.nearBand + 100 + gap + r.Height(r.below);
    const double spare = std::max(0.0, pic.ScaleHeight() - fixed);
    r.fitsHeight = fixed <= pic.ScaleHeight();
    // leaders slant through the spare height, at most two rows' worth on each side used
    r.dropAbove = alternate && r.above > 0 ? std::min(spare / 2, 2 * r.rowPitch) : 0;
    const double dropBelow = r.below > 0 ? std::min(spare - r.dropAbove, 2 * r.rowPitch) : 0;
    r.base = bottom + edgeClearance + gap + r.Height(r.above) + r.dropAbove + r.nearBand;
    const double tickBottom = r.base + 100;
    r.nearAboveBottom = r.base - r.nearBand - r.dropAbove;
    r.nearBelowTop = tickBottom + gap + dropBelow;
    return r;
}

/// One side's values of the bottom chain on leaders, in `rowCount` rows by
/// turns in the chain's order: below the line when `downward`. `middles`,
/// `froms` and `tos` are the values' spans in twips; the texts beside the
/// chain between `left` and `right` bound them.
void HangChainValues(ChainPen& pen, const BottomRows& r, const std::vector<KuiMarks::ChainValue>& values,
                     const std::vector<double>& middles, const std::vector<double>& froms,
                     const std::vector<double>& tos, const std::vector<std::size_t>& side, int rows, bool downward,
                     double left, double right)
{
    if (side.empty()) return;
    const double gap = kValueGap;
    std::vector<double> ideal, widths;
    for (std::size_t k : side) {
        ideal.push_back(middles[k]);
        widths.push_back(pen.pic.TextWidth(values[k].text));
    }
    // between the texts beside the chain that reach the rows or the leaders' way
    // (the corner labels, the sea side's ladder, the land side's caption)
    const double bandTop = downward ? r.base : r.nearAboveBottom - r.Height(rows);
    const double bandBottom = downward ? r.nearBelowTop + r.Height(rows) : r.base;
    double lo = gap, hi = pen.pic.ScaleWidth() - gap;
    for (const TextBox& b : pen.room.TextsAcross(bandTop - gap, bandBottom + gap)) {
        if (b.MiddleX() < (left + right) / 2)
            lo = std::max(lo, b.right + 2 * gap);
        else
            hi = std::min(hi, b.left - 2 * gap);
    }
    bool fits = false;
    const std::vector<double> centres = FanCentres(ideal, widths, rows, gap + kSlack, lo, hi, fits);
    pen.clear = pen.clear && fits;
    for (std::size_t j = 0; j < side.size(); ++j) {
        const std::size_t k = side[j];
        const int row = static_cast<int>(j) % rows;
        const double c = centres[j], w = widths[j], m = ideal[j];
        const double top =
            downward ? r.nearBelowTop + row * r.rowPitch : r.nearAboveBottom - r.textHeight - row * r.rowPitch;
        const TextBox box{c - w / 2, top, c + w / 2, top + r.textHeight};
        // a value in the nearest row within its span needs no leader
        if (row == 0 && !downward && box.left >= froms[k] + gap && box.right <= tos[k] - gap) {
            pen.Print(values[k], box, {});
            continue;
        }
        // from the span's middle to a turn clear of the nearest row, then straight to its own row
        const double turn = downward ? r.nearBelowTop - gap - kSlack : r.nearAboveBottom + gap + kSlack;
        const double ownEdge = downward ? box.top - kSlack : box.bottom + kSlack;
        pen.Print(values[k], box, {{m, r.base, c, turn}, {c, turn, c, ownEdge}});
    }
}

}  // namespace

void KuiMarks::Draw_KuiMark(ui::PictureBox& pic, double X, double Y, ui::Color pen)
{
    const double px = PX(X), py = PY(Y);
    pic.Circle(px, py, kMarkRadius, pen);
    pic.Line(px - kMarkRadius, py, px + kMarkRadius, py, pen);
    pic.Line(px, py - kMarkRadius, px, py + kMarkRadius, pen);
}

void KuiMarks::Draw_DoubleKuiMark(ui::PictureBox& pic, double X, double Y, ui::Color pen)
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

void KuiMarks::Draw_BeamStrip(ui::PictureBox& pic, double X, double Y, int16_t Horizontal)
{
    constexpr double kHalf = kBeamStripHalf;
    if (Horizontal == -1) {
        pic.Line(KuiPlanLeft, PY(Y) - kHalf, PX(X), PY(Y) + kHalf, kYellow, ui::LineForm::Box);
    } else {
        pic.Line(PX(X) - kHalf, KuiPlanTop, PX(X) + kHalf, PY(Y), kYellow, ui::LineForm::Box);
    }
}

void KuiMarks::DrawMarkGrid(ui::PictureBox& pic, const KuiPlanInputs& in)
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

void KuiMarks::DrawBeamStrips(ui::PictureBox& pic, const KuiPlanInputs& in)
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

void KuiMarks::Redraw_KuiMarks(ui::PictureBox& pic, const KuiPlanInputs& in)
{
    DrawMarkGrid(pic, in);
    Draw_KuiPitchDims(pic, in, 0, 0);
    DrawBeamStrips(pic, in);
}

void KuiMarks::Redraw_KuiGrid(ui::PictureBox& pic, const KuiPlanInputs& in)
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

void KuiMarks::Mark_KuiLine(ui::PictureBox& pic, const KuiPlanInputs& in, int16_t GridIndex)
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

double KuiMarks::EdgeClearance(const KuiPlanInputs& in) { return in.pcPier ? kBeamStripHalf : kMarkRadius; }

std::vector<KuiMarks::ChainValue> KuiMarks::ChainValues(ui::PictureBox& pic, const std::vector<double>& positions,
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

KuiMarks::SeaForm KuiMarks::SeaFormOf(ui::PictureBox& pic, const KuiPlanInputs& in) const
{
    const double T = KuiPlanTop, B = KuiPlanBottom;
    pic.SetFontSize(kCaptionPoints);
    const std::vector<ChainValue> values = ChainValues(pic, in.KuiSpanPara, in.ScreenKuiCount[0], false);
    const double lengthWidth = pic.TextWidth(FigureFormat(in.ScreenDeckLength, "0.000"));
    const double n = static_cast<double>(values.size());
    // One column where the ladder about fits the deck's height (its values
    // stay by their spans); else two by turns in the first size whose
    // columns fit beside the plan with the deck length's dimension; else a ladder.
    pic.SetFontSize(kCaptionPoints);
    if (n * (pic.TextHeight("0") + kValueGap) <= B - T + 2 * kValueGap) return {kCaptionPoints, 1};
    // The deck length's line stands left of the spacings' ticks: with its
    // value on it where a size allows, else with the value above or below.
    for (const double valueRoom : {lengthWidth + kValueGap, lengthWidth / 2}) {
        for (double points : {kCaptionPoints, 9.0, 8.0}) {
            const SeaColumnsLayout columns = SeaColumns(pic, values, points);
            const double lineX = KuiPlanLeft - EdgeClearance(in) - kValueGap - columns.Width() - kSeaTurnBand;
            if (columns.fits && lineX - 100 - 2 * kValueGap >= valueRoom) return {points, 2};
        }
    }
    return {kCaptionPoints, 1};
}

KuiMarks::SeaColumnsLayout KuiMarks::SeaColumns(ui::PictureBox& pic, const std::vector<ChainValue>& values,
                                                double points) const
{
    pic.SetFontSize(points);
    const double textHeight = pic.TextHeight("0");
    SeaColumnsLayout columns;
    std::vector<double> heights;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const ChainValue& v = values[k];
        double& widest = k % 2 == 0 ? columns.nearWidest : columns.farWidest;
        widest = std::max(widest, pic.TextWidth(v.text));
        columns.middles.push_back((PY(v.from) + PY(v.to)) / 2);
        heights.push_back(textHeight);
    }
    // Up to below the top tiers' values (their lowest ends 245 twips over
    // the deck: above the slab's line 200 over it), down to two lines below
    // the deck (the bottom chain's values keep clear of them).
    columns.centres = FanCentres(columns.middles,
                                 heights,
                                 2,
                                 kValueGap + kSlack,
                                 KuiPlanTop - 245 + kValueGap,
                                 KuiPlanBottom + 2 * (textHeight + kValueGap),
                                 columns.fits);
    return columns;
}

double KuiMarks::SeaChainX(ui::PictureBox& pic, const KuiPlanInputs& in) const
{
    const SeaForm form = SeaFormOf(pic, in);
    pic.SetFontSize(kCaptionPoints);  // the values as grouped at the caption size, measured at theirs
    const std::vector<ChainValue> values = ChainValues(pic, in.KuiSpanPara, in.ScreenKuiCount[0], false);
    // the values end clear of a pile mark or beam strip on the deck edge
    if (form.columns == 2) {
        const double width = SeaColumns(pic, values, form.points).Width();
        pic.SetFontSize(kCaptionPoints);
        return KuiPlanLeft - EdgeClearance(in) - kValueGap - width - kSeaTurnBand;
    }
    double widest = pic.TextWidth("0.000");
    for (const ChainValue& v : values) widest = std::max(widest, pic.TextWidth(v.text));
    return KuiPlanLeft - EdgeClearance(in) - kValueGap - widest - kValueGap - kSlack - ArrowHalfWidth;
}

void KuiMarks::PlaceValue(ui::PictureBox& pic, TextRoom& room, const std::vector<TextBox>& boxes, double anchorX,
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

void KuiMarks::Draw_KuiPitchDims(ui::PictureBox& pic, const KuiPlanInputs& in, int16_t SelY, int16_t SelX)
{
    pic.SetFontSize(kCaptionPoints);
    TextRoom room = planRoom_;
    const auto& perp = in.KuiSpanPerp;
    const auto& para = in.KuiSpanPara;
    const int N1 = RowCount(in.ScreenKuiCount[1], perp);
    const int N0 = RowCount(in.ScreenKuiCount[0], para);
    for (int i = 1; i <= N1; ++i)
        for (int j = 1; j <= N0; ++j) room.AddDisc(PX(perp[i]), PY(para[j]), kMarkRadius);

    DrawSeaChain(pic, room, in, SelY);

    // Along the bottom: the first form in which every value stands clear
    // (the last one else).
    constexpr BottomForm kForms[] = {
        {kCaptionPoints, false, 1, 0},  // values in their spans, the others in one row below
        {kCaptionPoints, false, 2, 0},  // ... in two rows below
        {kCaptionPoints, true, 2, 2},   // every value on a leader, above and below by turns
        {9, true, 2, 2},                // the same, smaller
        {8, true, 2, 2},
    };
    const BottomForm* chosen = &kForms[std::size(kForms) - 1];
    for (const BottomForm& form : kForms) {
        TextRoom trial = room;
        if (DrawBottomChain(pic, trial, in, SelX, form, false)) {
            chosen = &form;
            break;
        }
    }
    DrawBottomChain(pic, room, in, SelX, *chosen, true);
    pic.SetFontSize(kCaptionPoints);
    pic.SetForeColor(kValueColor);
}

void KuiMarks::DrawSeaChain(ui::PictureBox& pic, TextRoom& room, const KuiPlanInputs& in, int16_t SelY)
{
    const double L = KuiPlanLeft, T = KuiPlanTop, B = KuiPlanBottom;
    const double AL = ArrowLength, AW = ArrowHalfWidth;
    pic.SetFontSize(kCaptionPoints);
    auto line = [&](double x1, double y1, double x2, double y2) {
        pic.Line(x1, y1, x2, y2, kWhite);
        room.AddLine(x1, y1, x2, y2);
    };
    auto arrow = [&](double x, double y, double dx1, double dy1, double dx2, double dy2) {
        DrawArrowStrokes(pic, x, y, dx1, dy1, dx2, dy2, kWhite);
        room.AddLine(x + dx1, y + dy1, x + dx2, y + dy2);
    };
    const auto& para = in.KuiSpanPara;
    const int N0 = RowCount(in.ScreenKuiCount[0], para);
    const std::vector<ChainValue> seaValues = ChainValues(pic, para, in.ScreenKuiCount[0], false);
    const SeaForm form = SeaFormOf(pic, in);
    const bool anyMoved = form.columns == 2 ||
                          std::any_of(seaValues.begin(), seaValues.end(), [](const ChainValue& v) { return !v.roomy; });
    auto inside = [&](int row) {
        return anyMoved || std::any_of(seaValues.begin(), seaValues.end(), [&](const ChainValue& v) {
                   return v.first < v.last && row >= v.first && row < v.last;
               });
    };
    // The chain: the Y positions, values between the chain and the deck.
    const double lineX = SeaChainX(pic, in);
    line(lineX, T, lineX, B);
    arrow(lineX, T, -AW, AL, AW, AL);
    arrow(lineX, B, -AW, -AL, AW, -AL);
    for (int j = 1; j <= N0; ++j) {
        const double y = PY(para[j]);
        const double to = inside(j) ? lineX + AW : L - 100;
        line(lineX - 100, y, to, y);
        if (para[j - 1] != para[j]) arrow(lineX, y, -AW, -AL, AW, -AL);
        if (para[j] != para[j + 1]) arrow(lineX, y, -AW, AL, AW, AL);
    }

    if (form.columns == 2) {
        // Two columns by turns, each value by its span's middle as the order
        // allows, on a leader that turns clear of the nearer column.
        const SeaColumnsLayout columns = SeaColumns(pic, seaValues, form.points);
        const std::vector<double>& centres = columns.centres;
        const double textHeight = pic.TextHeight("0");
        const double nearLeft = lineX + kSeaTurnBand, farLeft = nearLeft + columns.nearWidest + kValueGap + kSlack;
        const double turn = nearLeft - kValueGap - kSlack;
        for (std::size_t k = 0; k < seaValues.size(); ++k) {
            const ChainValue& v = seaValues[k];
            const double left = k % 2 == 0 ? nearLeft : farLeft, c = centres[k];
            const TextBox box{left, c - textHeight / 2, left + pic.TextWidth(v.text), c + textHeight / 2};
            pic.SetForeColor(SelY >= v.first && SelY <= std::min(v.last, N0) ? kCyan : kValueColor);
            line(lineX, columns.middles[k], turn, c);
            line(turn, c, left - kSlack, c);
            PrintAt(pic, box.left, box.top, v.text);
            room.AddText(box);
        }
        return;
    }

    // The values beside their spans, as a ladder: each at least a line
    // below the one before, the whole kept inside the picture below the
    // texts over it, and on a leader where its middle left its span.
    // Down from the first, then up so that the last ends by the deck's
    // bottom edge (the bottom chain's values need the room below it), then
    // down again from the top; a ladder that would reach below the deck
    // (or the picture) in a smaller size where that keeps it above.
    const double left = lineX + AW + kValueGap + kSlack;
    auto ladder = [&](double points) {
        pic.SetFontSize(points);
        double widest = 0;
        for (const ChainValue& v : seaValues) widest = std::max(widest, pic.TextWidth(v.text));
        const double top = room.LowestBottomAbove(left, left + widest, T, -kValueGap) + kValueGap;
        const double height = pic.TextHeight("0"), pitch = height + kValueGap;
        std::vector<double> ideals, tops;
        for (const ChainValue& v : seaValues) {
            ideals.push_back((PY(v.from) + PY(v.to)) / 2 - height / 2);
            tops.push_back(tops.empty() ? ideals.back() : std::max(ideals.back(), tops.back() + pitch));
        }
        if (tops.empty()) return tops;
        tops.back() = std::min(tops.back(), std::max(ideals.back(), B - height));
        for (std::size_t k = tops.size() - 1; k-- > 0;) tops[k] = std::min(tops[k], tops[k + 1] - pitch);
        for (std::size_t k = 0; k < tops.size(); ++k) tops[k] = std::max(tops[k], k == 0 ? top : tops[k - 1] + pitch);
        return tops;
    };
    auto endsBy = [&](double points, double y) {
        const std::vector<double> tops = ladder(points);
        return tops.empty() || tops.back() + pic.TextHeight("0") <= y;
    };
    const double sizes[] = {kCaptionPoints, 9.0, 8.0};
    double points = sizes[2];
    for (double limit : {B, pic.ScaleHeight()}) {
        const auto size = std::find_if(std::begin(sizes), std::end(sizes), [&](double p) { return endsBy(p, limit); });
        if (size != std::end(sizes)) {
            points = *size;
            break;
        }
    }
    const std::vector<double> tops = ladder(points);
    const double textHeight = pic.TextHeight("0");
    for (std::size_t k = 0; k < seaValues.size(); ++k) {
        const ChainValue& v = seaValues[k];
        const double m = (PY(v.from) + PY(v.to)) / 2;
        const TextBox box{left, tops[k], left + pic.TextWidth(v.text), tops[k] + textHeight};
        pic.SetForeColor(SelY >= v.first && SelY <= std::min(v.last, N0) ? kCyan : kValueColor);
        if (!(box.MiddleY() > PY(v.from) && box.MiddleY() < PY(v.to))) {
            const double y = std::clamp(m, box.top, box.bottom);
            line(lineX, m, left - kSlack, y);
        }
        PrintAt(pic, box.left, box.top, v.text);
        room.AddText(box);
    }
}

bool KuiMarks::DrawBottomChain(ui::PictureBox& pic, TextRoom& room, const KuiPlanInputs& in, int16_t SelX,
                               const BottomForm& form, bool draw)
{
    const double L = KuiPlanLeft, DR = KuiPlanDeckRight, B = KuiPlanBottom;
    const double AL = ArrowLength, AW = ArrowHalfWidth;
    pic.SetFontSize(form.points);
    const auto& perp = in.KuiSpanPerp;
    const int N1 = RowCount(in.ScreenKuiCount[1], perp);
    const std::vector<ChainValue> values = ChainValues(pic, perp, in.ScreenKuiCount[1], true);
    std::vector<double> middles, froms, tos;  // the values' spans [twips]
    for (const ChainValue& v : values) {
        middles.push_back((PX(v.from) + PX(v.to)) / 2);
        froms.push_back(PX(v.from));
        tos.push_back(PX(v.to));
    }

    // Which values stand in their spans above the line, which hang on
    // leaders above or below it (in the chain's order).
    std::vector<std::size_t> inSpan, above, below;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!form.alternate)
            (values[k].roomy ? inSpan : below).push_back(k);
        else
            (k % 2 == 0 ? above : below).push_back(k);
    }
    const BottomRows r = LayOutBottomRows(
        pic, form.alternate, form.rowsAbove, form.rowsBelow, B, EdgeClearance(in), !above.empty(), !below.empty());
    ChainPen pen{pic, room, draw, r.fitsHeight, SelX, N1};
    const double base = r.base;
    const double tickTop = B + 100, tickBottom = base + 100;

    // The chain, its ends and a tick per row. A tick stops at the line
    // where a value may stand over it: inside a run of grouped spacings
    // that stands in its span, or anywhere when values stand above on leaders.
    pen.Line(L, base, DR, base);
    // (values above on leaders may pass under the deck's edges: its ends then tick the line only)
    pen.Line(L, form.alternate ? base - AW : tickTop, L, tickBottom);
    pen.Line(DR, form.alternate ? base - AW : tickTop, DR, tickBottom);
    pen.Arrow(L, base, AL, -AW, AL, AW);
    pen.Arrow(DR, base, -AL, -AW, -AL, AW);
    auto shortTick = [&](int row) {
        return form.alternate || std::any_of(inSpan.begin(), inSpan.end(), [&](std::size_t k) {
                   return values[k].first < values[k].last && row >= values[k].first && row < values[k].last;
               });
    };
    for (int i = 1; i <= N1; ++i) {
        const double x = PX(perp[i]);
        pen.Line(x, shortTick(i) ? base - AW : tickTop, x, tickBottom);
        if (perp[i - 1] != perp[i]) pen.Arrow(x, base, -AL, -AW, -AL, AW);
        if (perp[i] != perp[i + 1]) pen.Arrow(x, base, AL, -AW, AL, AW);
    }

    // in their spans, above the line
    for (std::size_t k : inSpan) {
        const double w = pic.TextWidth(values[k].text), m = middles[k];
        pen.Print(values[k], {m - w / 2, r.nearAboveBottom - r.textHeight, m + w / 2, r.nearAboveBottom}, {});
    }
    // on leaders: one side's values in rows, in the chain's order
    HangChainValues(pen, r, values, middles, froms, tos, above, r.above, false, L, DR);
    HangChainValues(pen, r, values, middles, froms, tos, below, r.below, true, L, DR);
    return pen.clear;
}

}  // namespace figures

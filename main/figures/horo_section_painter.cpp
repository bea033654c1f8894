/*
 * Draws a girder section to scale and its dimension chains from the slots d. The constructor turns
 * the slots into the edges T, B, L, R, xl and xr, and the drawing methods measure from these,
 * downward from T or upward from B. Paths start with Line and go on with LineTo, which relies on
 * the picture's pen position. Strand calls belong between BeginStrands and EndStrands, and
 * BeginValues must run before any dimension method, because the captions are placed with the font
 * size it stores.
 */
#include "main/figures/horo_section_painter.h"

#include "main/figures/conventions.h"
#include "platform/vbnumber.h"

#include <cmath>

namespace figures::horo {

namespace {

constexpr double AL = ArrowLength;
constexpr double AW = ArrowHalfWidth;

/// Coordinates reach the picture as singles.
double Single(double value) { return static_cast<float>(value); }

}  // namespace

void DrawTitle(ui::PictureBox& pic) { PrintTitle(pic, "ホロー桁"); }

// Rounds a quotient to the last index of a loop, halves to even: 225 / 50 = 4.5 gives 4, 275 / 50
// = 5.5 gives 6. The upper bound is 32766 so that a counter one past the limit still fits 16 bits.
// No value means the caller has to skip the group.
std::optional<int> LoopLimit(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
    if (rounded < -32768 || rounded > 32766) return std::nullopt;
    return static_cast<int>(rounded);
}

std::string PlainText(double value) { return std::isfinite(value) ? VbCStr(value) : std::string(); }

// The section is centred on the picture: a height d[7] of 700 at 5 twips per mm puts T 1750 above
// cy and B 1750 below. The edges are computed from d, s, cx and cy, so the class must declare
// those four first.
SectionPainter::SectionPainter(ui::PictureBox& pic, const Slots& slots, double scale)
    : d(slots),
      s(scale),
      cx(static_cast<float>(pic.ScaleWidth() / 2)),
      cy(pic.ScaleHeight() / 2),
      T(cy - s * d[7] / 2),
      B(cy + s * d[7] / 2),
      L(cx - s * d[10] / 2),
      R(cx + s * d[10] / 2),
      xl(cx - s * d[0] / 2),
      xr(cx + s * d[0] / 2),
      pic_(pic)
{
}

void SectionPainter::Line(double x1, double y1, double x2, double y2)
{
    pic_.Line(Single(x1), Single(y1), Single(x2), Single(y2), kWhite);
}

// Starts where the last line ended, so nothing else may be drawn between the steps of a path.
void SectionPainter::LineTo(double x2, double y2) { pic_.LineTo(Single(x2), Single(y2), kWhite); }

// The right slope's top is measured from B and the left one's from T. Both lie level only when
// d[3] + d[4] + d[5] equals d[7], e.g. 300 + 100 + 300 = 700.
void SectionPainter::Outline()
{
    Line(L, B, R, B);                   // bottom face
    LineTo(R, B - s * d[5]);            // right lower side
    LineTo(xr, B - s * (d[5] + d[4]));  // right slope, placed from the bottom
    LineTo(xr, T);                      // right upper side
    LineTo(xl, T);                      // top face
    LineTo(xl, T + s * d[3]);           // left upper side, placed from the top
    LineTo(L, B - s * d[5]);            // left slope
    LineTo(L, B);                       // left lower side
}

// Starts at the lowest point of the vee-shaped floor on the centre line and returns there. The
// walls stand d[13] inside the top width, and d[15] is used both across and down, which makes the
// haunches 45 degrees.
void SectionPainter::Void()
{
    const double floorCorner = B - s * (d[11] + d[12]);
    const double haunchFoot = T + s * (d[16] + d[15]);
    Line(cx, B - s * d[11], xl + s * d[13], floorCorner);
    LineTo(xl + s * d[13], haunchFoot);
    LineTo(xl + s * (d[13] + d[15]), T + s * d[16]);
    LineTo(xr - s * (d[13] + d[15]), T + s * d[16]);
    LineTo(xr - s * d[13], haunchFoot);
    LineTo(xr - s * d[13], floorCorner);
    LineTo(cx, B - s * d[11]);
}

void SectionPainter::BeginStrands()
{
    pic_.SetFillStyle(ui::FillStyle::Solid);
    pic_.SetFillColor(kWhite);
}

void SectionPainter::Strand(double x, double y) { pic_.Circle(Single(x), Single(y), kStrandRadius, kWhite); }

void SectionPainter::EndStrands() { pic_.SetFillStyle(ui::FillStyle::Transparent); }

void SectionPainter::BeginValues()
{
    pic_.SetForeColor(kCyan);
    pic_.SetFontSize(kValuePoints);
    // Read back from the picture, so captions are placed by the size it reports.
    fsz_ = pic_.FontSize();
}

// ---- elements of a dimension -------------------------------------------------

void SectionPainter::ArrowLeft(double x, double y)
{
    Line(x, y, x + AL, y + AW);
    Line(x, y, x + AL, y - AW);
}

void SectionPainter::ArrowRight(double x, double y)
{
    Line(x, y, x - AL, y + AW);
    Line(x, y, x - AL, y - AW);
}

void SectionPainter::ArrowUp(double x, double y)
{
    Line(x, y, x + AW, y + AL);
    Line(x, y, x - AW, y + AL);
}

void SectionPainter::ArrowDown(double x, double y)
{
    Line(x, y, x + AW, y - AL);
    Line(x, y, x - AW, y - AL);
}

// Two arrowheads with their tips at one point divide a chain: ArrowLeft ends the part on the
// right, ArrowRight the part on the left.
void SectionPainter::HorizontalTick(double x, double y)
{
    ArrowLeft(x, y);
    ArrowRight(x, y);
}

void SectionPainter::VerticalTick(double x, double y)
{
    ArrowUp(x, y);
    ArrowDown(x, y);
}

void SectionPainter::HorizontalLine(double x1, double x2, double y)
{
    Line(x1, y, x2, y);
    ArrowLeft(x1, y);
    ArrowRight(x2, y);
}

void SectionPainter::VerticalLine(double x, double y1, double y2)
{
    Line(x, y1, x, y2);
    ArrowUp(x, y1);
    ArrowDown(x, y2);
}

void SectionPainter::BottomMark(double x)
{
    Line(x, B + 100, x, B + 400);
    HorizontalTick(x, B + 300);
}

std::string SectionPainter::Whole(double value) { return FigureFormat(value, "##0"); }

// Centres the text on xm, a character being 10 font sizes wide. At size 8 three characters start
// 1.5 * 80 = 120 left of xm; the length is a double so that 3 / 2 is not cut to 1.
void SectionPainter::Above(double xm, double y, const std::string& text)
{
    const double length = CharCount(text);
    PrintAt(pic_, Single(xm - length / 2 * fsz_ * 10), Single(y - fsz_ * 20), text);
}

void SectionPainter::RightOf(double x, double gap, double ym, const std::string& text)
{
    PrintAt(pic_, Single(x + gap), Single(ym - fsz_ * 10), text);
}

void SectionPainter::LeftOf(double x, double ym, const std::string& text)
{
    const double length = CharCount(text);
    PrintAt(pic_, Single(x - 20 - length * fsz_ * 10), Single(ym - fsz_ * 10), text);
}

// ---- the dimensions ----------------------------------------------------------

void SectionPainter::OverallWidth(bool chainLine)
{
    Above(cx, B + 600, Whole(d[10]));
    Line(L, B + 100, L, B + 700);
    Line(R, B + 100, R, B + 700);
    if (chainLine) HorizontalLine(L, R, B + 300);
    HorizontalLine(L, R, B + 600);
}

// Adds marks and values to the line at B + 300, which OverallWidth draws when chainLine is set.
// With split, d[9] is the distance from the centre to each row, so a width of 700 may be 2 * (50 +
// 200 + 100); without it d[9] spans the whole middle, as in 2 * (50 + 200) + 200.
void SectionPainter::BottomChain(bool split, bool plainRowValues)
{
    const auto row = [&](double value) { return plainRowValues ? PlainText(value) : Whole(value); };
    const double y = B + 300;
    BottomMark(L + s * d[6]);
    Above(L + s * d[6] / 2, y, Whole(d[6]));
    Above(R - s * d[6] / 2, y, Whole(d[6]));
    BottomMark(L + s * (d[6] + d[8]));
    Above(L + s * d[6] + s * d[8] / 2, y, row(d[8]));
    Above(R - s * d[6] - s * d[8] / 2, y, row(d[8]));
    if (split) {
        BottomMark(cx);
        Above(cx - s * d[9] / 2, y, row(d[9]));
        Above(cx + s * d[9] / 2, y, row(d[9]));
        BottomMark(R - s * d[6]);
    } else {
        BottomMark(R - s * d[6]);
        Above(cx, y, row(d[9]));
    }
    BottomMark(R - s * (d[6] + d[8]));
}

void SectionPainter::TopRows(bool chain)
{
    Line(xl, T - 100, xl, T - 700);
    Line(xr, T - 100, xr, T - 700);
    if (chain) HorizontalLine(xl, xr, T - 300);
    Above(cx, T - 600, Whole(d[0]));
    if (chain) {
        Above(cx, T - 300, Whole(d[1]));
        Above(xl + s * d[2] / 2, T - 300, Whole(d[2]));
        Above(xr - s * d[2] / 2, T - 300, Whole(d[2]));
    }
    HorizontalLine(xl, xr, T - 600);
    if (chain) {
        // The same x positions as the upper strand pair, so the marks stand over the strands.
        for (const double x : {cx - s * d[1] / 2, cx + s * d[1] / 2}) {
            Line(x, T - 100, x, T - 400);
            HorizontalTick(x, T - 300);
        }
    }
}

void SectionPainter::LeftSide()
{
    Line(L - 100, B, L - 700, B);
    Line(xl - 100, T, L - 700, T);
    VerticalLine(L - 300, T, B);
    VerticalLine(L - 600, T, B);
    const double lowerSide = B - s * d[5], upperSide = T + s * d[3];
    Line(L - 100, lowerSide, L - 400, lowerSide);
    VerticalTick(L - 300, lowerSide);
    Line(xl - 100, upperSide, L - 400, upperSide);
    VerticalTick(L - 300, upperSide);
    LeftOf(L - 600, cy, Whole(d[7]));
    RightOf(L - 300, 20, T + s * d[3] / 2, Whole(d[3]));
    RightOf(L - 300, 20, T + s * d[3] + s * d[4] / 2, Whole(d[4]));
    RightOf(L - 300, 20, B - s * d[5] / 2, Whole(d[5]));
}

// Upper levels are measured from T, lower ones from B. With fourParts an extra mark separates
// d[19] from d[21], e.g. 50 + 500 + 100 + 50 for a height of 700; without it d[19] reaches down to
// the lower strand row.
void SectionPainter::RightSide(bool fourParts)
{
    const double x = R + 600;
    Line(R + 100, B, R + 700, B);
    Line(xr + 100, T, R + 700, T);
    VerticalLine(x, T, B);
    const auto mark = [&](double fromX, double y) {
        Line(fromX, y, R + 700, y);
        VerticalTick(x, y);
    };
    mark(xr + 100, T + s * d[18]);  // upper strands
    mark(R + 100, B - s * d[20]);   // lower strand row
    if (fourParts) mark(xr + 100, T + s * (d[18] + d[19]));
    RightOf(x, 30, T + s * d[18] / 2, Whole(d[18]));
    RightOf(x, 30, T + s * d[18] + s * d[19] / 2, Whole(d[19]));
    RightOf(x, 30, B - s * d[20] / 2, Whole(d[20]));
    if (fourParts) RightOf(x, 30, B - s * d[20] - s * d[21] / 2, Whole(d[21]));
}

void SectionPainter::VoidChains()
{
    const double floorCorner = B - s * (d[11] + d[12]);
    const double haunchFoot = T + s * (d[15] + d[16]);
    const double voidLeft = xl + s * d[13], voidRight = xr - s * d[13];

    // across the lower corners of the void
    const double yh = floorCorner - 100;
    Line(xl - 250, yh, xr + 250, yh);
    ArrowRight(L, yh);  // outside the bottom corners, pointing in
    ArrowLeft(R, yh);
    Line(L, B - s * d[5] - 100, L, yh - 100);
    Line(R, B - s * d[5] - 100, R, yh - 100);
    ArrowLeft(xl, yh);
    ArrowRight(xr, yh);
    HorizontalTick(voidLeft, yh);
    HorizontalTick(voidRight, yh);
    Above(cx, yh, Whole(d[17]));
    Above(xl + s * d[13] / 2, yh, Whole(d[13]));
    Above(xr - s * d[13] / 2, yh, Whole(d[13]));
    // d[4], a height in Outline, is also used across here. The value is centred between L and xl
    // when the slope is 45 degrees, e.g. widths 700 and 600 with d[4] = 50.
    Above(L + s * d[4] / 2, yh, Whole(d[4]));
    Above(R - s * d[4] / 2, yh, Whole(d[4]));

    // down the middle, left of the centre line
    const double xv = cx - 400;
    Line(xv, T, xv, B);
    Line(cx - 100, B - s * d[11], cx - 500, B - s * d[11]);
    Line(voidLeft + 100, floorCorner, cx - 300, floorCorner);
    Line(voidLeft + 100, haunchFoot, cx - 300, haunchFoot);
    ArrowUp(xv, T);
    ArrowDown(xv, B);
    // Four ticks cut the height into five parts, from the top d[16], d[15], d[14], d[12] and
    // d[11], e.g. 100 + 50 + 350 + 100 + 100 = 700.
    for (const double y : {T + s * d[16], B - s * d[11], floorCorner, haunchFoot}) VerticalTick(xv, y);
    LeftOf(xv, B - s * d[11] / 2, Whole(d[11]));
    LeftOf(xv, B - s * d[11] - s * d[12] / 2, Whole(d[12]));
    LeftOf(xv, T + s * d[16] + s * d[15] + s * d[14] / 2, Whole(d[14]));
    LeftOf(xv, T + s * d[16] + s * d[15] / 2, Whole(d[15]));
    LeftOf(xv, T + s * d[16] / 2, Whole(d[16]));
}

}  // namespace figures::horo

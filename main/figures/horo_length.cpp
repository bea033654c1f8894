/*
 * Draws a girder's side view with three dimension chains, then marks the focused parts in cyan
 * over it. The shape is fixed in offsets from the picture's centre: SL only switches between three
 * and four voids, and the other input values only supply printed text. Voids and Highlighted hold
 * matching offsets and must be changed together. Captions use the fore colour and font size set at
 * that moment, so those settings must come before them.
 */
#include "main/figures/horo_length.h"

#include "main/figures/conventions.h"

#include <utility>
#include <vector>

namespace figures {

namespace {

constexpr double AL = ArrowLength;
constexpr double AW = ArrowHalfWidth;
constexpr double kFourVoidSpan = 10.0;  // m: from this span length on the girder has four voids

void ArrowLeft(ui::PictureBox& pic, double x, double y, ui::Color color)
{
    DrawArrowStrokes(pic, x, y, AL, AW, AL, -AW, color);
}

void ArrowRight(ui::PictureBox& pic, double x, double y, ui::Color color)
{
    DrawArrowStrokes(pic, x, y, -AL, AW, -AL, -AW, color);
}

/// A half-width text centred on x with its top at y.
void PrintCentred(ui::PictureBox& pic, double x, double y, const std::string& text)
{
    // A character counts as 10 font sizes wide, so "0.60" at size 10 starts 4 * 50 = 200 left of
    // x.
    PrintAt(pic, x - 5 * pic.FontSize() * CharCount(text), y, text);
}

/// A text standing 20 above the line y.
double Above(const ui::PictureBox& pic, double y) { return y - 20 * pic.FontSize() - 20; }

using Spans = std::vector<std::pair<double, double>>;  // offsets from the centre, left to right

Spans Voids(bool four)
{
    if (four) return {{-2800, -1800}, {-1200, -300}, {300, 1200}, {1800, 2800}};
    return {{-2800, -1400}, {-600, 600}, {1400, 2800}};
}

// Cases 4 and 5 repeat the outer and inner entries of Voids, and case 6 the gaps between them,
// e.g. -1400 to -600 with three voids. Case 7 runs from the girder's end to the first void, case 8
// to the step in the top face.
Spans Highlighted(int16_t FocusIndex, bool four)
{
    switch (FocusIndex) {
    case 4: return four ? Spans{{-2800, -1800}, {1800, 2800}} : Spans{{-2800, -1400}, {1400, 2800}};
    case 5: return four ? Spans{{-1200, -300}, {300, 1200}} : Spans{{-600, 600}};
    case 6: return four ? Spans{{-1800, -1200}, {-300, 300}, {1200, 1800}} : Spans{{-1400, -600}, {600, 1400}};
    case 7: return {{-4000, -2800}, {2800, 4000}};
    case 8: return {{-4000, -3000}, {3000, 4000}};
    default: return {};
    }
}

}  // namespace

void Draw_HoroLength(ui::PictureBox& pic, const HoroLengthInputs& in, int16_t FocusIndex)
{
    const Centre c = CentreOf(pic);

    // The girder: 600 deep over its middle, 480 at its two ends.
    pic.Line(c.X(-4000), c.Y(300), c.X(4000), c.Y(300), kWhite);
    // Continues from the bottom line's right end at (4000, 300), up and back over the top to
    // (-4000, 300), which closes the shape.
    const double outline[][2] = {
        {4000, -180}, {3000, -180}, {3000, -300}, {-3000, -300}, {-3000, -180}, {-4000, -180}, {-4000, 300}};
    for (const auto& p : outline) pic.LineTo(c.X(p[0]), c.Y(p[1]), kWhite);
    // Exactly 10 m already gives four voids; NaN compares false and gives three.
    const bool four = in.SL >= kFourVoidSpan;
    for (const auto& [from, to] : Voids(four))
        pic.Line(c.X(from), c.Y(190), c.X(to), c.Y(-190), kWhite, ui::LineForm::Box);

    pic.SetForeColor(kWhite);
    pic.SetFontSize(kCaptionPoints);

    // SL
    for (double x : {-4500, 4500}) pic.Line(c.X(x), c.Y(0), c.X(x), c.Y(-1000), kWhite);
    pic.Line(c.X(-4500), c.Y(-900), c.X(4500), c.Y(-900), kWhite);
    ArrowLeft(pic, c.X(-4500), c.Y(-900), kWhite);
    ArrowRight(pic, c.X(4500), c.Y(-900), kWhite);
    PrintCentred(pic, c.X(0), Above(pic, c.Y(-900)), "SL");

    // GL, and the 500-twip segments from the ends of SL to the girder ends
    const double gl = c.Y(-600);
    for (double x : {-4000, 4000}) pic.Line(c.X(x), c.Y(-400), c.X(x), c.Y(-700), kWhite);
    // One line carries three lengths, 500 + 8000 + 500; the paired arrowheads at -4000 and 4000
    // divide it.
    pic.Line(c.X(-4500), gl, c.X(4500), gl, kWhite);
    ArrowLeft(pic, c.X(-4000), gl, kWhite);
    ArrowRight(pic, c.X(4000), gl, kWhite);
    ArrowLeft(pic, c.X(-4500), gl, kWhite);
    ArrowRight(pic, c.X(-4000), gl, kWhite);
    ArrowRight(pic, c.X(4500), gl, kWhite);
    ArrowLeft(pic, c.X(4000), gl, kWhite);
    PrintCentred(pic, c.X(0), Above(pic, gl), "GL");
    PrintCentred(pic, c.X(-4250), Above(pic, gl), FigureFormat(in.D1 / 2, "0.00"));
    PrintCentred(pic, c.X(4250), Above(pic, gl), FigureFormat(in.D2 / 2, "0.00"));

    // KS, its 200-twip end segments marked by arrows from outside
    const double ks = c.Y(800);
    for (double x : {-4000, 4000, -3800, 3800}) pic.Line(c.X(x), c.Y(400), c.X(x), c.Y(900), kWhite);
    // The 200 between 3800 and 4000 on either side gets no line. A value such as "0.60" is 400
    // wide at size 10, so it is printed below the marks.
    pic.Line(c.X(-4300), ks, c.X(-4000), ks, kWhite);
    pic.Line(c.X(4300), ks, c.X(4000), ks, kWhite);
    pic.Line(c.X(-3800), ks, c.X(3800), ks, kWhite);
    ArrowLeft(pic, c.X(-3800), ks, kWhite);
    ArrowRight(pic, c.X(3800), ks, kWhite);
    ArrowRight(pic, c.X(-4000), ks, kWhite);
    ArrowLeft(pic, c.X(4000), ks, kWhite);
    PrintCentred(pic, c.X(0), c.Y(820), "KS");
    PrintCentred(pic, c.X(-3900), c.Y(920), FigureFormat(in.H1 / 2, "0.00"));
    PrintCentred(pic, c.X(3900), c.Y(920), FigureFormat(in.H2 / 2, "0.00"));

    // The focused column in cyan: P3 above the girder, the others below it.
    pic.SetForeColor(kCyan);
    const bool above = FocusIndex == 8;
    // The caption stands between the dimension line and the girder: at size 10 its top is 600 -
    // 200 - 20 = 380 below the girder, and -460 above it.
    const double top = c.Y(above ? -280 : 400), bottom = c.Y(above ? -580 : 700);
    const double y = c.Y(above ? -480 : 600);
    const double captionY = above ? c.Y(-460) : Above(pic, y);
    for (const auto& [from, to] : Highlighted(FocusIndex, four)) {
        const double xa = c.X(from), xb = c.X(to);
        pic.Line(xa, top, xa, bottom, kCyan);
        pic.Line(xb, top, xb, bottom, kCyan);
        pic.Line(xa, y, xb, y, kCyan);
        ArrowLeft(pic, xa, y, kCyan);
        ArrowRight(pic, xb, y, kCyan);
        PrintCentred(pic, (xa + xb) / 2, captionY, in.caption);
    }
}

}  // namespace figures

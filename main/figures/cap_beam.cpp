/*
 * Paints two fixed schematics of a beam on a picture box, one in elevation and one in
 * cross-section. Both functions clear the box, take its centre and place everything as offsets
 * from it, with y growing downward. The white outline and title come first, then the captions and
 * dimension lines. Font size and colour are state of the picture box, so they are set before the
 * captions that rely on them, and the size is read back to position the text.
 */
#include "main/figures/cap_beam.h"

#include "main/figures/conventions.h"

namespace figures {

namespace {

constexpr double kBeamCaptionPoints = 11;  // the cap-beam figures' captions

/// Extension lines at x1 and x2 from y = top to y = bottom, the dimension
/// line between them at y, arrowheads pointing outward.
void HorizontalDimension(ui::PictureBox& pic, double x1, double x2, double y, double top1, double top2, double bottom,
                         ui::Color color)
{
    // Each extension line has its own top because the outline may lie at different heights above
    // the two ends. Dimension c starts at 650 under the recess, whose edge is at 550, and at 800
    // under the edge at 700.
    pic.Line(x1, top1, x1, bottom, color);
    pic.Line(x2, top2, x2, bottom, color);
    pic.Line(x1, y, x2, y, color);
    DrawHorizontalArrows(pic, x1, x2, y, color);
}

}  // namespace

void Draw_BeamLength(ui::PictureBox& pic, int16_t)
{
    pic.Cls();
    const Centre c = CentreOf(pic);

    // 2. outline: the underside from the left end, then the top
    pic.Line(c.X(-2250), c.Y(700), c.X(-1710), c.Y(700), kWhite);
    // LineTo continues from the end of the previous line, so the first edge must be drawn just
    // before this loop. The last point is where that edge began, which closes the outline.
    const double outline[][2] = {{-1395, 550},
                                 {-630, 550},
                                 {-315, 700},
                                 {315, 700},
                                 {630, 550},
                                 {1395, 550},
                                 {1710, 700},
                                 {2250, 700},
                                 {2250, 0},
                                 {-2250, 0},
                                 {-2250, 700}};
    for (const auto& p : outline) pic.LineTo(c.X(p[0]), c.Y(p[1]), kWhite);

    // 3. overall length
    pic.Line(c.X(-2250), c.Y(-100), c.X(-2250), c.Y(-600), kWhite);
    pic.Line(c.X(2250), c.Y(-100), c.X(2250), c.Y(-600), kWhite);
    pic.Line(c.X(-2250), c.Y(-500), c.X(2250), c.Y(-500), kWhite);
    DrawHorizontalArrows(pic, c.X(-2250), c.X(2250), c.Y(-500), kWhite);

    // 4.-5. title and the length caption
    PrintTitle(pic, "受梁－桁長");
    pic.SetFontSize(kBeamCaptionPoints);
    pic.SetForeColor(kWhite);
    // A point is 20 twips, so size * 20 is the height of a character and size * 10 half of it. At
    // 11 points the three full-width characters below start 330 left of the centre, half their
    // width.
    const double size = pic.FontSize();
    PrintAt(pic, c.X(-3 * size * 10), c.Y(-550 - size * 20), "受梁長");

    // 6. the dimensions a to f in cyan
    pic.SetForeColor(kCyan);
    // Middle of the left-out recess between 630 and 1395. Its depth of 150 leaves no room for
    // arrows inside, so the two shafts run outward from 550 and 700 and their heads point at each
    // other.
    const double xa = c.X((630 + 1395) / 2.0);
    pic.Line(c.X(730), c.Y(700), c.X(1295), c.Y(700), kCyan);
    pic.Line(xa, c.Y(550), xa, c.Y(250), kCyan);
    pic.Line(xa, c.Y(700), xa, c.Y(1000), kCyan);
    DrawArrowStrokes(pic, xa, c.Y(550), -ArrowHalfWidth, -ArrowLength, ArrowHalfWidth, -ArrowLength, kCyan);
    DrawArrowStrokes(pic, xa, c.Y(700), -ArrowHalfWidth, ArrowLength, ArrowHalfWidth, ArrowLength, kCyan);
    PrintAt(pic, xa + 50, c.Y(1000 - size * 20), "a");

    HorizontalDimension(pic, c.X(-2250), c.X(-1710), c.Y(1000), c.Y(800), c.Y(800), c.Y(1100), kCyan);
    // Centres a narrow letter on the dimension: -1980 is midway between -2250 and -1710, and size
    // * 5 is half the width of a half-width character.
    PrintAt(pic, c.X(-1980 - size * 5), c.Y(1020), "b");
    HorizontalDimension(pic, c.X(1395), c.X(1710), c.Y(1000), c.Y(650), c.Y(800), c.Y(1100), kCyan);
    PrintAt(pic, c.X((1395 + 1710) / 2.0 - size * 5), c.Y(1020), "c");
    HorizontalDimension(pic, c.X(-1395), c.X(-630), c.Y(1000), c.Y(650), c.Y(650), c.Y(1100), kCyan);
    PrintAt(pic, c.X(-(630 + 1395) / 2.0 - size * 5), c.Y(1020), "d");
    HorizontalDimension(pic, c.X(-315), c.X(315), c.Y(1000), c.Y(800), c.Y(800), c.Y(1100), kCyan);
    PrintAt(pic, c.X(-size * 5), c.Y(1020), "e");

    pic.Line(c.X(-1980), c.Y(700), c.X(-1980), c.Y(0), kCyan);
    DrawVerticalArrows(pic, c.X(-1980), c.Y(0), c.Y(700), kCyan);
    PrintAt(pic, c.X(-1930), c.Y(350 - size * 10), "f");
}

void Draw_BeamSection(ui::PictureBox& pic, int16_t)
{
    pic.Cls();
    const Centre c = CentreOf(pic);

    // 2. outline: the lower block with the upper part on its middle
    pic.Line(c.X(-1000), c.Y(1400), c.X(1000), c.Y(1400), kWhite);
    // Continues from the right end of the base line and finishes at its left end, closing the
    // outline.
    const double outline[][2] = {
        {1000, -200}, {500, -200}, {500, -800}, {-500, -800}, {-500, -200}, {-1000, -200}, {-1000, 1400}};
    for (const auto& p : outline) pic.LineTo(c.X(p[0]), c.Y(p[1]), kWhite);

    // 3.-4. title, then cyan captions of 11 points
    PrintTitle(pic, "受梁－断面");
    pic.SetFontSize(kBeamCaptionPoints);
    pic.SetForeColor(kCyan);
    const double size = pic.FontSize();

    // 5. h on both sides, the pile diameter between, all 300 below the top face
    const double top = c.Y(-100), y = c.Y(100), bottom = c.Y(200);
    HorizontalDimension(pic, c.X(-1000), c.X(-500), y, top, top, bottom, kCyan);
    PrintAt(pic, c.X(-750 - size * 5), c.Y(80 - size * 20), "h");
    HorizontalDimension(pic, c.X(500), c.X(1000), y, top, top, bottom, kCyan);
    PrintAt(pic, c.X(750 - size * 5), c.Y(80 - size * 20), "h");
    HorizontalDimension(pic, c.X(-500), c.X(500), y, top, top, bottom, kCyan);
    const std::string diameter = "杭径";
    // Half the caption's width to the left of the centre: two full-width characters at 11 points
    // give 220.
    PrintAt(pic, c.X(-CharCount(diameter) * size * 10), c.Y(80 - size * 20), diameter);

    // f and g on one line 300 right of the block
    const double x = c.X(1300);
    pic.Line(c.X(1100), c.Y(-200), c.X(1400), c.Y(-200), kCyan);
    pic.Line(c.X(1100), c.Y(1400), c.X(1400), c.Y(1400), kCyan);
    pic.Line(x, c.Y(-200), x, c.Y(1400), kCyan);
    DrawVerticalArrows(pic, x, c.Y(-200), c.Y(1400), kCyan);
    PrintAt(pic, c.X(1320), c.Y(600 - size * 10), "f");
    // Starts at 600, just clear of the upper part's side at 500, whereas the lines for f start at
    // 1100 because the lower block reaches 1000.
    pic.Line(c.X(600), c.Y(-800), c.X(1400), c.Y(-800), kCyan);
    pic.Line(c.X(1100), c.Y(-200), c.X(1400), c.Y(-200), kCyan);
    pic.Line(x, c.Y(-800), x, c.Y(-200), kCyan);
    DrawVerticalArrows(pic, x, c.Y(-800), c.Y(-200), kCyan);
    PrintAt(pic, c.X(1320), c.Y(-500 - size * 10), "g");
}

}  // namespace figures

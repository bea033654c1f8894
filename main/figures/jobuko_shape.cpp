/*
 * Draws a fixed elevation in white and then lays one cyan highlight with its caption over it,
 * chosen by the focus index. Positions are twip offsets from the picture's centre, y growing
 * downward, so nothing is scaled from input values. Draw_JobukoShape clears, draws the plain shape
 * and sets the caption font; each case of its switch then draws its own strokes and leaves the
 * caption's text and corner in shared locals. One PrintAt after the switch prints that caption
 * over everything else, which lets a case blank out the lines behind it first.
 */
#include "main/figures/jobuko_shape.h"

#include "main/figures/conventions.h"

#include <string>

namespace figures {

namespace {

constexpr int kBatterLines = 101;  // lines that make up the width of one battered pile

void DrawPlainShape(ui::PictureBox& pic, const Centre& c)
{
    pic.SetForeColor(kWhite);
    pic.Line(c.X(-1400), c.Y(-1800), c.X(1000), c.Y(-1500), kWhite, ui::LineForm::Box);  // deck
    pic.Line(c.X(1000), c.Y(-1800), c.X(2000), c.Y(-1600), kWhite, ui::LineForm::Box);   // slab
    // Starts at the picture's left edge, not at a centre offset. The two LineTo calls carry on
    // from where this line ends, so no other drawing may come between them.
    pic.Line(0, c.Y(500), c.X(-1000), c.Y(500), kWhite);                                 // sea bed in front
    pic.LineTo(c.X(400), c.Y(0), kWhite);                                                // slope
    pic.LineTo(c.X(2000), c.Y(0), kWhite);                                               // ground behind
    pic.Line(c.X(-1300), c.Y(-1500), c.X(-1200), c.Y(2000), kWhite, ui::LineForm::FilledBox);
    pic.Line(c.X(-250), c.Y(-1500), c.X(-150), c.Y(2000), kWhite, ui::LineForm::FilledBox);
    // Each pass shifts the line one twip, and the foot rises by k / 5.0, from 2000 at k = 0 to
    // 1980 at k = 100. The pile runs 700 sideways over 3500 down, so this 1:5 rise cuts the foot
    // square to its axis. The divisor is floating point to keep the rise even.
    for (int k = 0; k < kBatterLines; ++k)
        pic.Line(c.X(900 - k), c.Y(-1500), c.X(200 - k), c.Y(2000 - k / 5.0), kWhite);
    for (int k = 0; k < kBatterLines; ++k)
        pic.Line(c.X(800 + k), c.Y(-1500), c.X(1500 + k), c.Y(2000 - k / 5.0), kWhite);
}

/// Dot on the point, leader to (x1, y1), shoulder on to (x2, y1).
void DrawLeader(ui::PictureBox& pic, double px, double py, double x1, double y1, double x2)
{
    DrawLeaderDot(pic, px, py);
    pic.Line(px, py, x1, y1, kCyan);
    pic.LineTo(x2, y1, kCyan);
}

void EndFill(ui::PictureBox& pic)
{
    pic.SetFillColor(kBlack);
    pic.SetFillStyle(ui::FillStyle::Transparent);
}

/// Extension lines at x1 and x2 from y -1850 to -2150, a dimension line at
/// -2050 between them with arrowheads (cases 1 and 4).
void DrawTopDimension(ui::PictureBox& pic, const Centre& c, double dx1, double dx2)
{
    pic.Line(c.X(dx1), c.Y(-1850), c.X(dx1), c.Y(-2150), kCyan);
    pic.Line(c.X(dx2), c.Y(-1850), c.X(dx2), c.Y(-2150), kCyan);
    pic.Line(c.X(dx1), c.Y(-2050), c.X(dx2), c.Y(-2050), kCyan);
    DrawHorizontalArrows(pic, c.X(dx1), c.X(dx2), c.Y(-2050), kCyan);
}

}  // namespace

// -1 matches no case in Draw_JobukoShape and so ends in its default branch.
int16_t JobukoShapeFocusOfBox(int16_t box) { return box >= 0 && box <= 8 ? box : -1; }

void Draw_JobukoShape(ui::PictureBox& pic, int16_t FocusIndex)
{
    pic.Cls();
    const Centre c = CentreOf(pic);
    DrawPlainShape(pic, c);
    pic.SetFontSize(kCaptionPoints);
    pic.SetForeColor(kCyan);
    // Read back from the picture rather than taken from the constant, so that captions and
    // blanking boxes follow the size it reports.
    const double size = pic.FontSize();

    std::string text;
    double textX = 0, textY = 0;
    // Stores the text for the final PrintAt and returns its character count. A full-width
    // character is taken as size * 20 twips wide, so half a caption is w * size * 10: five
    // characters at size 10 are 1000 wide and start 500 left of their centre.
    const auto caption = [&](const char* t) {
        text = t;
        return static_cast<double>(CharCount(text));  // WorkStrLen
    };
    switch (FocusIndex) {
    case 0: {
        const double w = caption("ブロック延長");
        // The deck's left edge and top are moved 500 left and 500 up to suggest depth, since the
        // block's length runs into the elevation.
        pic.Line(c.X(-1400), c.Y(-1800), c.X(-1900), c.Y(-2300), kWhite);
        pic.Line(c.X(-1400), c.Y(-1500), c.X(-1900), c.Y(-2000), kWhite);
        pic.Line(c.X(1000), c.Y(-1800), c.X(500), c.Y(-2300), kWhite);
        pic.Line(c.X(-1900), c.Y(-2300), c.X(-1900), c.Y(-2000), kWhite);
        pic.Line(c.X(-1900), c.Y(-2300), c.X(500), c.Y(-2300), kWhite);
        pic.Line(c.X(-1900), c.Y(-2000), c.X(-2300), c.Y(-1600), kCyan);
        pic.Line(c.X(-1400), c.Y(-1500), c.X(-1800), c.Y(-1100), kCyan);
        pic.Line(c.X(-2200), c.Y(-1700), c.X(-1700), c.Y(-1200), kCyan);
        // The dimension line lies at 45 degrees, so the two strokes of a head swap length and half
        // width; the other end uses the same offsets negated.
        DrawArrowStrokes(pic, c.X(-2200), c.Y(-1700), ArrowLength, ArrowHalfWidth, ArrowHalfWidth, ArrowLength, kCyan);
        DrawArrowStrokes(
            pic, c.X(-1700), c.Y(-1200), -ArrowLength, -ArrowHalfWidth, -ArrowHalfWidth, -ArrowLength, kCyan);
        textX = c.X(-1800 - w * size * 10), textY = c.Y(-1000);
        break;
    }
    case 1: {
        const double w = caption("ブロック幅");
        DrawTopDimension(pic, c, -1400, 1000);
        // -200 is the middle of the deck's span, (-1400 + 1000) / 2.
        textX = c.X(-200 - w * size * 10), textY = c.Y(-2050 - size * 20);
        break;
    }
    case 2:
        caption("上部工天端高");
        DrawLeader(pic, c.X(-1400), c.Y(-1800), c.X(-1600), c.Y(-2000), c.X(-2200));
        textX = c.X(-2200), textY = c.Y(-2000 - size * 20);
        break;
    case 3: {
        const double w = caption("上部工下端高");
        DrawLeader(pic, c.X(-1400), c.Y(-1500), c.X(-1600), c.Y(-1300), c.X(-2200));
        pic.SetFillColor(kBlack);  // fill style still solid: the box is filled black
        // Blanks the white pile at -1300 to -1200, which the caption crosses: six characters at
        // size 10 reach from -2200 to -1000. The box starts 10 below the shoulder at -1300 so that
        // the leader survives.
        pic.Line(c.X(-2200), c.Y(-1290), c.X(-2200 + w * size * 20), c.Y(-1290 + size * 20), kBlack, ui::LineForm::Box);
        textX = c.X(-2200), textY = c.Y(-1290);
        break;
    }
    case 4: {
        const double w = caption("連接版幅");
        DrawTopDimension(pic, c, 1000, 2000);
        textX = c.X(1500 - w * size * 10), textY = c.Y(-2050 - size * 20);
        break;
    }
    case 5:
        caption("設計水深　前面");
        pic.Line(0, c.Y(500), c.X(-1000), c.Y(500), kCyan);
        textX = 100, textY = c.Y(500 - size * 20);
        break;
    case 6: {
        const double w = caption("設計水深　背面");
        // Clears the pile lines behind the caption and stops 10 short of the ground line.
        pic.Line(c.X(600), c.Y(-size * 20), c.X(600 + w * size * 20), c.Y(-10), kBlack, ui::LineForm::FilledBox);
        pic.Line(c.X(400), c.Y(0), c.X(2000), c.Y(0), kCyan);
        textX = c.X(600), textY = c.Y(-10 - size * 20);
        break;
    }
    case 7: {
        const double w = caption("法勾配始点位置");
        DrawLeaderDot(pic, c.X(-1000), c.Y(500));
        EndFill(pic);
        pic.Line(c.X(-1000), c.Y(500), c.X(-1200), c.Y(300), kCyan);
        pic.LineTo(c.X(-1800), c.Y(300), kCyan);
        pic.Line(
            c.X(-1800), c.Y(300 - size * 20), c.X(-1800 + w * size * 20), c.Y(290), kBlack, ui::LineForm::FilledBox);
        textX = c.X(-1800), textY = c.Y(300 - size * 20);
        break;
    }
    case 8: {
        // the blanking box takes the length of case 7's caption, also seven characters
        const double w = caption("法勾配終点位置");
        DrawLeaderDot(pic, c.X(400), c.Y(0));
        EndFill(pic);
        pic.Line(c.X(400), c.Y(0), c.X(200), c.Y(-200), kCyan);
        pic.LineTo(c.X(-200), c.Y(-200), kCyan);
        pic.Line(
            c.X(-200), c.Y(-200 - size * 20), c.X(-200 + w * size * 20), c.Y(-210), kBlack, ui::LineForm::FilledBox);
        textX = c.X(-200), textY = c.Y(-200 - size * 20);
        break;
    }
    case 9: {
        const double w = caption("海面高度");
        // The level spans the whole picture, while its sign and caption sit about x = 500 from the
        // left edge, whatever the centre is.
        pic.Line(0, c.Y(-1200), pic.ScaleWidth(), c.Y(-1200), kCyan);
        pic.Line(500, c.Y(-1200), 460, c.Y(-1280), kCyan);  // water-level sign
        pic.LineTo(540, c.Y(-1280), kCyan);
        pic.LineTo(500, c.Y(-1200), kCyan);
        pic.Line(450, c.Y(-1175), 550, c.Y(-1175), kCyan);
        pic.Line(475, c.Y(-1150), 525, c.Y(-1150), kCyan);
        textX = 500 - w * size * 10, textY = c.Y(-1330 - size * 20);
        break;
    }
    case 10:
    case 11: {
        caption(FocusIndex == 10 ? "上部工の節点条件" : "連接版の節点条件");
        // For index 11 the dot moves from 1000 to 2000 and the leader and caption move with it.
        const double shift = FocusIndex == 10 ? 0 : 1000;  // the slab's joint lies 1000 further right
        DrawLeaderDot(pic, c.X(1000 + shift), c.Y(-1800));
        pic.SetFillStyle(ui::FillStyle::Transparent);
        pic.Line(c.X(1000 + shift), c.Y(-1800), c.X(500 + shift), c.Y(-2300), kCyan);
        pic.LineTo(c.X(-500 + shift), c.Y(-2300), kCyan);
        textX = c.X(-500 + shift), textY = c.Y(-2300 - size * 20);
        break;
    }
    // Returns before PrintAt because no caption has been set.
    default: return;  // the plain figure only
    }
    PrintAt(pic, textX, textY, text);
    // Case 3 needs the solid fill for its blanking box, so the reset waits until here; cases 7 and
    // 8 do theirs right after the dot.
    if (FocusIndex == 2 || FocusIndex == 3) EndFill(pic);
}

}  // namespace figures

/*
 * Shared helpers for the figures: arrowheads, dots, captions and the picture's set-up. The arrow
 * functions come down to DrawArrowStrokes with signed offsets, and the title to PrintAt, which
 * moves the picture's current position before printing. Nothing is kept here between calls, but
 * fonts, colours and fills set on the picture stay in force for whatever is drawn next.
 */
#include "main/figures/conventions.h"

#include "platform/vbnumber.h"

#include <cmath>

namespace figures {

// Counts the bytes that start a character, so "ホロー桁", 12 bytes long, gives 4.
int CharCount(const std::string& text)
{
    int count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;  // not a continuation byte
    return count;
}

void DrawArrowStrokes(ui::PictureBox& pic, double x, double y, double dx1, double dy1, double dx2, double dy2,
                      ui::Color color)
{
    pic.Line(x, y, x + dx1, y + dy1, color);
    pic.Line(x, y, x + dx2, y + dy2, color);
}

void DrawHorizontalArrows(ui::PictureBox& pic, double x1, double x2, double y, ui::Color color)
{
    // x1 must be the left end: its strokes run toward larger x and those at x2 toward smaller x,
    // so swapped ends would put them outside the line.
    DrawArrowStrokes(pic, x1, y, ArrowLength, -ArrowHalfWidth, ArrowLength, ArrowHalfWidth, color);
    DrawArrowStrokes(pic, x2, y, -ArrowLength, -ArrowHalfWidth, -ArrowLength, ArrowHalfWidth, color);
}

void DrawVerticalArrows(ui::PictureBox& pic, double x, double y1, double y2, ui::Color color)
{
    DrawArrowStrokes(pic, x, y1, -ArrowHalfWidth, ArrowLength, ArrowHalfWidth, ArrowLength, color);
    DrawArrowStrokes(pic, x, y2, -ArrowHalfWidth, -ArrowLength, ArrowHalfWidth, -ArrowLength, color);
}

void DrawLeaderDot(ui::PictureBox& pic, double x, double y)
{
    pic.SetFillColor(kCyan);
    pic.SetFillStyle(ui::FillStyle::Solid);
    pic.Circle(x, y, kLeaderDotRadius, kCyan);
}

std::string FigureFormat(double value, const char* pattern)
{
    return std::isfinite(value) ? VbFormat(value, pattern) : std::string();
}

void PrintAt(ui::PictureBox& pic, double x, double y, const std::string& text)
{
    pic.SetCurrentX(x);
    pic.SetCurrentY(y);
    pic.Print(text);
}

void PrintTitle(ui::PictureBox& pic, const std::string& title)
{
    pic.SetFontSize(kTitlePoints);
    pic.SetForeColor(kWhite);
    PrintAt(pic, 50, 50, title);
}

Centre CentreOf(const ui::PictureBox& pic) { return {pic.ScaleWidth() / 2, pic.ScaleHeight() / 2}; }

void Set_FigurePicture(ui::PictureBox& pic, int widthTwips, int heightTwips, bool userUnit)
{
    if (userUnit) {
        pic.SetScaleLeft(0);
        pic.SetScaleTop(0);
        // Twips divided by twips per unit give the units across: 5500 / 0.99 is about 5556.
        pic.SetScaleWidth(widthTwips / kUserUnitAcrossTwips);
        pic.SetScaleHeight(heightTwips / kUserUnitDownTwips);
    }
    pic.SetBackColor(kBlack);
    pic.SetAutoRedraw(true);
}

}  // namespace figures

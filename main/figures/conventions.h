// What every guide figure shares: colours, arrowhead size, the arrowheads
// of dimension lines, the leader dot and caption placement. Coordinates are
// twips (or the picture's user unit), y downward.
#pragma once

#include "platform/ui/picturebox.h"

#include <string>

namespace figures {

constexpr double ArrowLength = 80.0;     // twips along the dimension line, per stroke
constexpr double ArrowHalfWidth = 30.0;  // twips sideways from the dimension line

constexpr ui::Color kWhite = ui::Rgb(255, 255, 255);       // outlines, plain captions
constexpr ui::Color kCyan = ui::Rgb(0, 255, 255);          // the highlighted element
constexpr ui::Color kYellow = ui::Rgb(255, 255, 0);        // beam strips
constexpr ui::Color kValueColor = ui::Rgb(255, 100, 255);  // dimension values of the pile plan
constexpr ui::Color kBlack = ui::Rgb(0, 0, 0);             // blanking, erasing

constexpr double kCaptionPoints = 10;  // captions and values
constexpr double kTitlePoints = 14;    // a figure's title at (50, 50)
constexpr double kLeaderDotRadius = 40;

/// The user unit of the pictures that have one (hollow-girder section,
/// curbs, girder length): twips per unit across and down.
constexpr double kUserUnitAcrossTwips = 0.99, kUserUnitDownTwips = 0.987;

/// A picture's own settings on a picture of that size in twips: with
/// `userUnit` the unit above from the top-left corner (else twips), a black
/// background (clears it), the image kept.
void Set_FigurePicture(ui::PictureBox& pic, int widthTwips, int heightTwips, bool userUnit);

/// Characters of a UTF-8 text (the caption length the placements use).
int CharCount(const std::string& text);

/// Arrowheads at both ends of a horizontal dimension line from x1 to x2 at
/// height y, pointing outward: strokes to (x1 + AL, y -/+ AW) and (x2 - AL, y -/+ AW).
void DrawHorizontalArrows(ui::PictureBox& pic, double x1, double x2, double y, ui::Color color);
/// The same on a vertical line at x from y1 to y2.
void DrawVerticalArrows(ui::PictureBox& pic, double x, double y1, double y2, ui::Color color);
/// One arrowhead: two strokes from (x, y) to (x + dx1, y + dy1) and (x + dx2, y + dy2).
void DrawArrowStrokes(ui::PictureBox& pic, double x, double y, double dx1, double dy1, double dx2, double dy2,
                      ui::Color color);

/// A filled cyan dot of radius 40 on a point; leaves the fill style solid
/// and the fill colour cyan (the caller decides when to reset them).
void DrawLeaderDot(ui::PictureBox& pic, double x, double y);

/// VbFormat for a figure: a value that is not finite gives "" (figures never throw).
std::string FigureFormat(double value, const char* pattern);

/// Prints `text` in the fore colour with its top-left at (x, y).
void PrintAt(ui::PictureBox& pic, double x, double y, const std::string& text);

/// A figure's title: 14 points, white, at (50, 50).
void PrintTitle(ui::PictureBox& pic, const std::string& title);

/// Offsets from a picture's centre (ScaleWidth / 2, ScaleHeight / 2), y downward.
struct Centre {
    double cx, cy;
    double X(double dx) const { return cx + dx; }
    double Y(double dy) const { return cy + dy; }
};
Centre CentreOf(const ui::PictureBox& pic);

}  // namespace figures

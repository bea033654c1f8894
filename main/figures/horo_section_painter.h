// What the two hollow-girder section figures share: the section's reference
// lines, the outline and the void, and the dimension chains, which both
// editions draw in the same order and places (only their conditions and
// the value texts of the strand row differ). See horo_section.h.
#pragma once

#include "main/model/catalog.h"
#include "platform/ui/picturebox.h"

#include <array>
#include <optional>
#include <string>

namespace figures::horo {

using Slots = std::array<double, kHoroDimSlots>;

constexpr double kStrandRadius = 30;  // twips
constexpr double kValuePoints = 8;    // dimension values

/// "ホロー桁" in white at 14 points at (50, 50).
void DrawTitle(ui::PictureBox& pic);

/// A counted loop's upper limit as the 16-bit counter takes it (nearest
/// whole number, halves to even); none when it is not a number or the
/// counter could not step past it within 16 bits (the loop is then skipped).
std::optional<int> LoopLimit(double value);

/// A value text: VbCStr (the plain number, e.g. "122.5"); "" when not finite.
std::string PlainText(double value);

class SectionPainter {
public:
    /// `scale`: twips per mm. The section's height d[7] is centred on the
    /// picture's half height, its bottom width d[10] on the half width.
    SectionPainter(ui::PictureBox& pic, const Slots& d, double scale);

    const Slots& d;
    const double s;
    const double cx, cy;  // centre (cx is kept as a single, as the picture takes it)
    const double T, B;    // top and bottom faces
    const double L, R;    // ends of the bottom face
    const double xl, xr;  // ends of the top face

    // ---- outline and strands (white) ----
    void Outline();
    /// Closed polygon from the lowest point on the centre line, up the left
    /// side, over the haunches and the top, down the right side.
    void Void();
    /// Solid fill in white for the strands, then transparent again.
    void BeginStrands();
    void Strand(double x, double y);
    void EndStrands();

    /// Fore colour cyan and font size 8 for the values; keeps the size as read back.
    void BeginValues();

    // ---- dimensions (lines white, values cyan) ----
    /// The value d[10] over the line at B + 600, extension lines at L and R,
    /// the chain line at B + 300 (when `chainLine`) and the overall line.
    void OverallWidth(bool chainLine);
    /// (d[8] + d[6] + d[9])·2 = d[10] exactly: the strands meet at a centre strand.
    bool SplitCentre() const { return (d[8] + d[6] + d[9]) * 2 == d[10]; }
    /// Ticks and values on the bottom chain: d[6], d[8], middle, d[8], d[6];
    /// `split` divides the middle at the centre line into two d[9].
    /// `plainRowValues`: d[8] and d[9] as plain numbers, not whole ones.
    void BottomChain(bool split, bool plainRowValues);
    /// Extension lines at the top corners, the value d[0] and its overall
    /// line at T - 600; with `chain`, the chain d[2], d[1], d[2] at T - 300.
    void TopRows(bool chain);
    /// The overall height d[7] at L - 600, the side chain d[3], d[4], d[5] at L - 300.
    void LeftSide();
    /// d[18] + d[19] + d[20] = d[7] exactly: the strand levels fill the height.
    bool LevelsFillHeight() const { return d[18] + d[19] + d[20] == d[7]; }
    /// The strand-level chain at R + 600: d[18], d[19], d[20]; with
    /// `fourParts` a third mark at T + s·(d[18] + d[19]) and the value d[21].
    void RightSide(bool fourParts);
    /// The chain across the void's lower corners (d[4], d[13], d[17], d[13],
    /// d[4]) and the inner column at cx - 400 (d[16], d[15], d[14], d[12], d[11]).
    void VoidChains();

private:
    void Line(double x1, double y1, double x2, double y2);
    void LineTo(double x2, double y2);
    // Arrowheads with their tip at (x, y), named for where they point.
    void ArrowLeft(double x, double y);
    void ArrowRight(double x, double y);
    void ArrowUp(double x, double y);
    void ArrowDown(double x, double y);
    void HorizontalTick(double x, double y);              // left, then right
    void VerticalTick(double x, double y);                // up, then down
    void HorizontalLine(double x1, double x2, double y);  // with its end arrowheads
    void VerticalLine(double x, double y1, double y2);
    /// Extension line (x, B + 100)-(x, B + 400) and a tick at B + 300.
    void BottomMark(double x);
    // Values: centred above a horizontal line at y; right of a vertical line
    // at x with a gap; left of it, ending 20 before it; centred on ym.
    void Above(double xm, double y, const std::string& text);
    void RightOf(double x, double gap, double ym, const std::string& text);
    void LeftOf(double x, double ym, const std::string& text);
    static std::string Whole(double value);

    ui::PictureBox& pic_;
    double fsz_ = kValuePoints;  // the font size as the picture reports it
};

}  // namespace figures::horo

#include "main/figures/curb.h"

#include "main/figures/conventions.h"

#include <string>
#include <vector>

namespace figures {

namespace {

constexpr double AL = ArrowLength;
constexpr double AW = ArrowHalfWidth;
constexpr double kCurbTextPoints = 14;  // the vertical caption and the girder label

/// The characters of a UTF-8 text, one string each.
std::vector<std::string> Characters(const std::string& text)
{
    std::vector<std::string> chars;
    for (char ch : text) {
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) chars.emplace_back();
        chars.back() += ch;
    }
    return chars;
}

/// A word written downward, one character per print, `step` apart.
void PrintDownward(ui::PictureBox& pic, double x, double y, double step, const std::string& text)
{
    const std::vector<std::string> chars = Characters(text);
    for (std::size_t i = 0; i < chars.size(); ++i) PrintAt(pic, x, y + step * static_cast<double>(i), chars[i]);
}

}  // namespace

void Draw_Curb(ui::PictureBox& pic, int16_t FocusIndex, int16_t CurbSide, const CurbInputs& in)
{
    pic.Cls();
    const int side = CurbSide == 0 ? 0 : 1;
    const bool patternB = in.patternB[side];
    const double W = in.width[side];

    pic.SetForeColor(kWhite);
    pic.SetFontSize(kCurbTextPoints);
    pic.SetFillColor(kWhite);
    pic.SetFillStyle(ui::FillStyle::UpwardDiagonal);  // the pavement's hatching
    const char* caption =
        side == 0 ? (in.beamsAcross ? "海側地覆" : "左側地覆") : (in.beamsAcross ? "岸側地覆" : "右側地覆");
    const double s = side == 0 ? 1 : -1;  // the land side is the mirror image
    const double cx = pic.ScaleWidth() / 2 - 1000 * s, cy = pic.ScaleHeight() / 2;
    const auto X = [&](double dx) { return cx + dx * s; };

    const bool pavement = W > 0;
    const bool raised = pavement && patternB;  // the curb rises to the pavement surface
    const double Yb = cy + 1500, T = Yb - (raised ? 3000 : 2700);
    const double E = X(2800);  // the girder's far end
    const double size = pic.FontSize();

    pic.Line(X(-700), Yb, X(700), Yb, kWhite);
    for (const auto& p : {std::pair{700.0, Yb - 400}, {850.0, Yb - 550}, {850.0, T}, {-700.0, T}, {-700.0, Yb}})
        pic.LineTo(X(p.first), p.second, kWhite);
    PrintDownward(pic, cx - 10 * size, cy - 60 * size, 30 * size, caption);
    pic.Line(X(700), Yb, E, Yb, kWhite);

    /// The pavement box of a pattern with its open end blacked out.
    const auto pavementBox = [&](bool b, ui::Color color) {
        if (b)
            pic.Line(X(850), cy - 1500, E, cy - 1200, color, ui::LineForm::Box);
        else
            pic.Line(X(-700), cy - 1200, E, cy - 1500, color, ui::LineForm::Box);
        pic.Line(E, cy - 1500, E, cy - 1200, kBlack);
    };
    if (pavement)
        pavementBox(patternB, kWhite);
    else
        pic.Line(X(700), cy - 1200, E, cy - 1200, kWhite);  // the girder top
    PrintDownward(pic, X(1825) - 10 * size, cy + 150 - 60 * size, 25 * size, "ホロ｜桁");

    pic.SetFontSize(kCaptionPoints);
    pic.SetForeColor(kCyan);
    pic.SetFillColor(kCyan);
    const double small = pic.FontSize();
    if (FocusIndex == 0 || FocusIndex == 1) {
        // The width under the curb, not mirrored (symmetric about cx).
        pic.Line(cx - 700, Yb + 100, cx - 700, Yb + 400, kCyan);
        pic.Line(cx + 700, Yb + 100, cx + 700, Yb + 400, kCyan);
        pic.Line(cx - 700, Yb + 300, cx + 700, Yb + 300, kCyan);
        DrawHorizontalArrows(pic, cx - 700, cx + 700, Yb + 300, kCyan);
        PrintAt(pic, cx - 10 * small, Yb + 320, "幅");
    } else if (FocusIndex == 2) {
        // The thickness at the pavement level, also where no pavement is
        // drawn; its offsets from E are the same on both sides.
        const double U = cy - 1500;
        pavementBox(patternB, kCyan);
        pic.Line(E - 100, U, E - 300, U, kCyan);
        pic.Line(E - 100, U + 300, E - 300, U + 300, kCyan);
        pic.Line(E - 200, U, E - 200, U - 300, kCyan);
        DrawArrowStrokes(pic, E - 200, U, AW, -AL, -AW, -AL, kCyan);
        pic.Line(E - 200, U + 300, E - 200, U + 600, kCyan);
        DrawArrowStrokes(pic, E - 200, U + 300, AW, AL, -AW, AL, kCyan);
        PrintAt(pic, E - 30 * small, U + 620, "舗装厚");
    }
}

}  // namespace figures

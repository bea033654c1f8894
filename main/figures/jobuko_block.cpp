#include "main/figures/jobuko_block.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace figures {

namespace {

constexpr double AL = ArrowLength;
constexpr double AW = ArrowHalfWidth;

// The slab's load arrows: a head 120 twips long and 45 to each side.
constexpr double kLoadHeadLength = 120, kLoadHeadHalfWidth = 45;
constexpr int kLoadArrows = 19;  // 200 twips apart over the slab's 3600

void PrintCaption(ui::PictureBox& pic, double x, double y, const std::string& caption)
{
    pic.SetForeColor(kCyan);
    PrintAt(pic, x, y, caption);
}

/// A thickness dimension on the vertical x, arrows pointing inward from
/// outside onto the faces `upper` and `lower` (y downward, upper < lower).
void InwardArrows(ui::PictureBox& pic, double x, double upper, double lower)
{
    DrawArrowStrokes(pic, x, upper, -AW, -AL, AW, -AL, kCyan);
    DrawArrowStrokes(pic, x, lower, -AW, AL, AW, AL, kCyan);
}

/// The gradient symbol: a level line 800 long at y and a stroke rising from its left end.
void GradientSymbol(ui::PictureBox& pic, const Centre& c, double y)
{
    pic.Line(c.X(-400), y, c.X(400), y, kCyan);
    pic.Line(c.X(-400), y, c.X(-400) + 2 * AL, y - 2 * AW, kCyan);
}

/// Vertical one-pixel fill lines under the segment from (xa, ya) to xa + width
/// with the top falling by `rise` over `width`, down to the base line B,
/// only where it lies on the picture. The same area as lines one twip apart
/// over the whole width, with at most one line per pixel column.
void FillUnder(ui::PictureBox& pic, double xa, double ya, double width, double rise, double B)
{
    const double last = xa + std::nearbyint(width);  // the classic loop ran j = 0 .. CInt(width)
    const double from = std::max(xa, 0.0), to = std::min(last, pic.ScaleWidth());
    if (!(from <= to)) return;
    const double step = pic.ScaleWidth() / pic.WidthPixels();
    const auto top = [&](double x) { return ya - (x - xa) * rise / width; };
    for (double x = from; x < to; x += step) pic.Line(x, B, x, top(x), kYellow);
    pic.Line(to, B, to, top(to), kYellow);
}

}  // namespace

Centre Draw_JobukoBlock(ui::PictureBox& pic, int16_t FocusIndex)
{
    pic.Cls();
    const Centre c = CentreOf(pic);
    PrintTitle(pic, "ブロック");
    pic.SetFontSize(kCaptionPoints);
    pic.SetForeColor(kWhite);
    const double size = pic.FontSize();

    pic.Line(c.X(-2000), c.Y(-300), c.X(2000), c.Y(300), kWhite, ui::LineForm::Box);

    if (FocusIndex == 24) {  // the pavement layer, 200 thick, on the block
        pic.Line(c.X(-2000), c.Y(-300), c.X(2000), c.Y(-500), kCyan, ui::LineForm::FilledBox);
        pic.Line(c.X(-2100), c.Y(-300), c.X(-2300), c.Y(-300), kCyan);
        pic.Line(c.X(-2100), c.Y(-500), c.X(-2300), c.Y(-500), kCyan);
        pic.Line(c.X(-2200), c.Y(-500), c.X(-2200), c.Y(-800), kCyan);
        pic.Line(c.X(-2200), c.Y(-300), c.X(-2200), c.Y(0), kCyan);
        InwardArrows(pic, c.X(-2200), c.Y(-500), c.Y(-300));
        PrintCaption(pic, c.X(-2150), c.Y(-700 - size * 20), "上部工舗装厚");
    }
    if (FocusIndex == 0) {
        pic.SetForeColor(kCyan);
        GradientSymbol(pic, c, c.Y(-450));
        const std::string caption = "勾配";
        PrintCaption(pic, c.X(-size * CharCount(caption) * 10), c.Y(-500 - size * 20), caption);
    }
    return c;
}

double Draw_JijyuDiagram(ui::PictureBox& pic, const Centre& c, const JijyuDiagramInputs& in,
                         std::array<JijyuTable, 3>& Jijyu)
{
    int n = 0;
    while (n < static_cast<int>(in.rows.size()) && in.rows[n].filled) ++n;
    if (in.CurDirNo >= 1 && in.CurDirNo <= 2) Jijyu[in.CurDirNo].Count = static_cast<int16_t>(std::min(n, 32767));

    const double x0 = c.X(-2000), B = c.Y(-300);
    double scale = 0;
    if (in.ScreenDeckWidth > 0 && in.ScreenDeckLength > 0) {
        const double E = in.Perpendicular() ? in.ScreenDeckWidth : in.ScreenDeckLength;
        scale = 4000 / E;
        // Points 0 .. n + 1: the origin, the rows, the far end at the last weight.
        std::vector<double> x(n + 2, 0.0), w(n + 2, 0.0);
        double wMax = 0;
        for (int i = 1; i <= n; ++i) {
            x[i] = in.rows[i - 1].upper;
            w[i] = in.rows[i - 1].weight;
            wMax = std::max(wMax, w[i]);
        }
        x[n + 1] = E;
        w[n + 1] = w[n];
        const double k = wMax < 2000 ? 10.0 : 2000 / (wMax * 10);  // twips per kN/m2
        const auto X = [&](int i) { return x0 + scale * x[i]; };
        const auto Y = [&](int i) { return B - k * w[i]; };
        for (int b = 1; b <= n + 1; ++b) {
            const int a = b - 1;
            pic.Line(X(a), Y(a), X(b), Y(b), kYellow);
            const double width = scale * (x[b] - x[a]);
            if (width != 0) FillUnder(pic, X(a), Y(a), width, k * (w[b] - w[a]), B);
        }
        if (n >= 1) pic.Line(x0 + scale * E, B - k * w[n], x0 + scale * E, B, kYellow);
    }
    pic.Line(x0, B, x0 + 4000, B, kWhite);
    return scale;
}

void Draw_ConnectSlab(ui::PictureBox& pic, int16_t FocusIndex, double gradient)
{
    const Centre c = CentreOf(pic);
    PrintTitle(pic, "連接版");
    pic.SetForeColor(kWhite);
    pic.SetFontSize(kCaptionPoints);
    const double size = pic.FontSize();

    const auto band = [&](ui::Color color, ui::LineForm form) {
        pic.Line(c.X(-1800), c.Y(-200), c.X(1800), c.Y(-400), color, form);
    };
    if (gradient > 0) band(kWhite, ui::LineForm::FilledBox);
    pic.Line(c.X(-1800), c.Y(-200), c.X(1800), c.Y(400), kWhite, ui::LineForm::Box);

    /// Load arrows from `top` down to `tip` across the slab, heads at the tip.
    const auto loads = [&](double top, double tip) {
        for (int i = 0; i < kLoadArrows; ++i) {
            const double x = c.X(-1800 + 200 * i);
            pic.Line(x, top, x, tip, kCyan);
            DrawArrowStrokes(
                pic, x, tip, -kLoadHeadHalfWidth, -kLoadHeadLength, kLoadHeadHalfWidth, -kLoadHeadLength, kCyan);
        }
    };
    /// Extension lines left of the slab at the faces y1, y2.
    const auto extensions = [&](double y1, double y2) {
        pic.Line(c.X(-1900), y1, c.X(-2200), y1, kCyan);
        pic.Line(c.X(-1900), y2, c.X(-2200), y2, kCyan);
    };
    const auto centred = [&](const std::string& caption) { return c.X(-CharCount(caption) * size * 20 / 2); };

    switch (FocusIndex) {
    case 1:
        extensions(c.Y(400), c.Y(-200));
        pic.Line(c.X(-2100), c.Y(-500), c.X(-2100), c.Y(-200), kCyan);
        pic.Line(c.X(-2100), c.Y(400), c.X(-2100), c.Y(700), kCyan);
        InwardArrows(pic, c.X(-2100), c.Y(-200), c.Y(400));
        PrintCaption(pic, c.X(-2050), c.Y(700 - size * 20), "連接版厚");
        break;
    case 2:
        loads(c.Y(-100), c.Y(300));
        PrintCaption(pic, centred("連接版自重"), c.Y(-400 - size * 20), "連接版自重");
        break;
    case 3:
        band(kCyan, ui::LineForm::FilledBox);
        extensions(c.Y(-400), c.Y(-200));
        pic.Line(c.X(-2100), c.Y(-400), c.X(-2100), c.Y(-700), kCyan);
        pic.Line(c.X(-2100), c.Y(-200), c.X(-2100), c.Y(100), kCyan);
        InwardArrows(pic, c.X(-2100), c.Y(-400), c.Y(-200));
        PrintCaption(pic, c.X(-2050), c.Y(-700 - size * 20), "連接版舗装厚");
        break;
    case 4:
        band(kCyan, ui::LineForm::Box);
        loads(c.Y(-400), c.Y(-200));
        PrintCaption(pic, centred("連接版舗装自重"), c.Y(-500 - size * 20), "連接版舗装自重");
        break;
    case 5: {
        pic.SetForeColor(kCyan);
        band(kCyan, ui::LineForm::FilledBox);
        GradientSymbol(pic, c, c.Y(-500));
        const std::string caption = "勾配";
        PrintCaption(pic, c.X(-size * CharCount(caption) * 10), c.Y(-550 - size * 20), caption);
        break;
    }
    default: break;
    }
}

namespace {

/// x range of a part of the member chain, and its half height.
struct ChainPart {
    double from, to, halfHeight;
};
constexpr ChainPart kRigidI{-2200, -1500, 300}, kMember1{-1500, -800, 250}, kMember3{-800, 800, 200},
    kMember2{800, 1500, 250}, kRigidJ{1500, 2200, 300};

void ChainBox(ui::PictureBox& pic, const Centre& c, const ChainPart& part, ui::Color color, ui::LineForm form)
{
    pic.Line(c.X(part.from), c.Y(-part.halfHeight), c.X(part.to), c.Y(part.halfHeight), color, form);
}

/// A length under the chain from a to b: extension lines, the line at
/// cy + 600, arrowheads on the extension lines pointing outward.
void ChainLength(ui::PictureBox& pic, const Centre& c, double a, double b)
{
    const double y = c.Y(600);
    for (double e : {a, b}) pic.Line(c.X(e), c.Y(400), c.X(e), c.Y(700), kCyan);
    pic.Line(c.X(a), y, c.X(b), y, kCyan);
    for (auto [e, other] : {std::pair{a, b}, std::pair{b, a}}) {
        const double d = other > e ? 1 : -1;
        DrawArrowStrokes(pic, c.X(e), y, d * AL, AW, d * AL, -AW, kCyan);
    }
}

}  // namespace

void Draw_BlockNonlinModel(ui::PictureBox& pic, int16_t FocusIndex)
{
    pic.Cls();
    const Centre c = CentreOf(pic);
    PrintTitle(pic, std::string("上部工 非線形モデル") + "（ブロック）");
    pic.SetForeColor(kWhite);
    pic.SetFontSize(kCaptionPoints);
    const double size = pic.FontSize();
    for (const ChainPart& part : {kMember3, kMember1, kMember2, kRigidI, kRigidJ})
        ChainBox(pic, c, part, kWhite, ui::LineForm::Box);

    struct Highlight {
        const char* caption;
        double centreX, captionLine;
    };
    Highlight h{};
    switch (FocusIndex) {
    case 1:
        ChainLength(pic, c, -2200, -1500);
        h = {"ｉ端剛域長", -1850, 700};
        break;
    case 2:
        ChainLength(pic, c, 2200, 1500);
        h = {"ｊ端剛域長", 1850, 700};
        break;
    case 3:
        ChainBox(pic, c, kMember1, kCyan, ui::LineForm::FilledBox);
        h = {"部材1属性", -1150, 300};
        break;
    case 4:
        ChainBox(pic, c, kMember2, kCyan, ui::LineForm::FilledBox);
        h = {"部材2属性", 1150, 300};
        break;
    case 5:
        ChainBox(pic, c, kMember3, kCyan, ui::LineForm::FilledBox);
        h = {"部材3属性", 0, 300};
        break;
    case 6:
        ChainLength(pic, c, -800, -1500);
        h = {"部材1長さ", -1150, 700};
        break;
    case 7:
        ChainLength(pic, c, 800, 1500);
        h = {"部材2長さ", 1150, 700};
        break;
    default: return;
    }
    // Half a character right of the usual centring, the text's top one text height below the line.
    const int length = CharCount(h.caption);
    PrintCaption(pic, c.X(h.centreX - size * (length - 0.5) * 10), c.Y(h.captionLine + size * 20), h.caption);
}

}  // namespace figures

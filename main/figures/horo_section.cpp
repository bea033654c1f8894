#include "main/figures/horo_section.h"

#include "main/figures/conventions.h"
#include "main/figures/horo_section_painter.h"

#include <algorithm>

namespace figures {

namespace {

using horo::LoopLimit;
using horo::SectionPainter;

constexpr double kScale0 = 5.0;         // twips per mm, edition 0
constexpr double kPitch0 = 50.0;        // mm between the strands of edition 0
constexpr double kScaleExt = 4.0;       // twips per mm, the 32-slot editions
constexpr double kOuterPitch = 61.25;   // mm: outer bottom strands and upper rows
constexpr double kInnerPitch = 122.5;   // mm: middle bottom strands and the second row
constexpr double kTopInset = 122.5;     // mm: the inner pair of upper strands from the outer pair
constexpr double kColumnOffset = 62.0;  // mm: term of the strand columns' distance from a bottom corner
/// Passes of one strand group beyond what a 16-bit count holds come only
/// from a damaged entry; such a group is skipped rather than drawn for minutes.
constexpr long kMaxStrandPasses = 32767;

void DrawStrands0(SectionPainter& p)
{
    const auto& d = p.d;
    const double s = p.s, yRow = p.B - s * d[20];
    p.BeginStrands();
    p.Strand(p.cx - s * d[1] / 2, p.T + s * d[18]);
    p.Strand(p.cx + s * d[1] / 2, p.T + s * d[18]);
    if (const auto nr = LoopLimit(d[8] / kPitch0)) {
        for (int i = 0; i <= *nr; ++i) {
            p.Strand(p.L + s * d[6] + i * s * kPitch0, yRow);
            p.Strand(p.R - s * d[6] - i * s * kPitch0, yRow);
        }
    }
    if (p.SplitCentre()) p.Strand(p.cx, yRow);
    if (d[21] > 0) {
        if (const auto nc = LoopLimit(d[21] / kPitch0)) {
            for (int i = 1; i <= *nc; ++i) {
                p.Strand(p.L + s * d[6], yRow - i * s * kPitch0);
                p.Strand(p.R - s * d[6], yRow - i * s * kPitch0);
            }
        }
    }
    if (d[22] == 1.0) {
        p.Strand(p.L + s * d[6] + s * kPitch0, yRow - s * kPitch0);
        p.Strand(p.R - s * d[6] - s * kPitch0, yRow - s * kPitch0);
    }
    p.EndStrands();
}

void DrawStrandsExt(SectionPainter& p)
{
    const auto& d = p.d;
    const double s = p.s;
    double outerPitch = kOuterPitch, innerPitch = kInnerPitch;
    if (d[23] == 1) {
        outerPitch *= 2;
        innerPitch *= 2;
    } else if (d[23] == 2) {
        innerPitch *= 2;
    }
    const double yRow = p.B - s * d[20];
    const double rowStep = s * d[24];  // between stacked rows
    const double innerStart = s * (d[6] + d[8]);

    p.BeginStrands();
    if (d[1] > 0 && d[18] > 0) {  // A: the upper pair, A2: an inner pair
        p.Strand(p.cx - s * d[1] / 2, p.T + s * d[18]);
        p.Strand(p.cx + s * d[1] / 2, p.T + s * d[18]);
        if (d[28] > 0) {
            p.Strand(p.cx - s * d[1] / 2 + s * kTopInset, p.T + s * d[18]);
            p.Strand(p.cx + s * d[1] / 2 - s * kTopInset, p.T + s * d[18]);
        }
    }
    if (d[8] / outerPitch > 0) {  // B: outer bottom strands, both sides
        if (const auto n = LoopLimit(d[8] / outerPitch)) {
            for (int i = 0; i <= *n; ++i) {
                p.Strand(p.L + s * d[6] + i * s * outerPitch, yRow);
                p.Strand(p.R - s * d[6] - i * s * outerPitch, yRow);
            }
        }
    }
    if (d[9] / innerPitch > 0) {  // C: middle bottom strands, from the left
        if (const auto n = LoopLimit(d[9] / innerPitch)) {
            for (int i = 0; i <= *n; ++i) p.Strand(p.L + innerStart + i * s * innerPitch, yRow);
        }
    }
    if (p.SplitCentre()) p.Strand(p.cx, yRow);  // D
    // E: columns over the outer strands; without a pitch d[24] there is no
    // count of them, and they are left out.
    if (d[21] > 0 && d[24] != 0) {
        if (const auto n = LoopLimit(d[21] / d[24])) {
            const double inset = s * (kColumnOffset - d[2] + d[6]);
            for (int i = 1; i <= *n; ++i) {
                p.Strand(p.L + inset, yRow - i * rowStep);
                p.Strand(p.R - inset, yRow - i * rowStep);
            }
        }
    }
    if (d[22] > 0) {  // F: extra rows; a shifted row takes the even columns
        const auto rows = LoopLimit(d[25]);
        const auto perRow = LoopLimit(d[22]);
        if (rows && perRow && (static_cast<long>(*rows) + 1) * *perRow <= kMaxStrandPasses) {
            for (int j = 0; j <= *rows; ++j) {
                for (int k = 1; k <= *perRow; ++k) {
                    if (d[26] == 1 || (d[26] == 2 && j == 1)) ++k;
                    p.Strand(p.L + s * d[6] + k * s * outerPitch, yRow - (j + 1) * rowStep);
                    p.Strand(p.R - s * d[6] - k * s * outerPitch, yRow - (j + 1) * rowStep);
                }
            }
        }
    }
    if (d[27] > 0) {  // G: the second row over the middle strands
        if (const auto n = LoopLimit(d[9] / innerPitch - 1)) {
            for (int k = 1; k <= *n; ++k) {
                p.Strand(p.L + innerStart + k * s * innerPitch, yRow - rowStep);
                p.Strand(p.R - innerStart - k * s * innerPitch, yRow - rowStep);
            }
        }
    }
    p.EndStrands();
}

}  // namespace

void Set_HoroSectionPicture(ui::PictureBox& pic)
{
    Set_FigurePicture(pic, kHoroPictureWidthTwips, kHoroPictureHeightTwips, true);
}

HoroSectionInputs HoroSectionOf(const std::array<HoroSection, kHoroCatalogSlots>& catalog, int SectionIndex)
{
    HoroSectionInputs in;
    if (SectionIndex >= 0 && SectionIndex < kHoroCatalogSlots) in.HoroDim = catalog[SectionIndex].HoroDim;
    return in;
}

void Draw_HoroSection(ui::PictureBox& pic, const HoroSectionInputs& in)
{
    horo::DrawTitle(pic);
    if (!in.HoroDim) return;
    horo::Slots d{};  // slots 0..22; the rest stays 0
    std::copy_n(in.HoroDim->begin(), 23, d.begin());
    SectionPainter p(pic, d, kScale0);
    p.Outline();
    p.Void();
    DrawStrands0(p);
    p.BeginValues();
    p.OverallWidth(true);
    p.BottomChain(p.SplitCentre(), false);
    p.TopRows(true);
    p.LeftSide();
    p.RightSide(!p.LevelsFillHeight());
    p.VoidChains();
}

void Draw_HoroSectionExt(ui::PictureBox& pic, const HoroSectionInputs& in)
{
    horo::DrawTitle(pic);
    if (!in.HoroDim) return;
    const horo::Slots& d = *in.HoroDim;
    SectionPainter p(pic, d, kScaleExt);
    const bool hasVoid = d[11] > 0 && d[12] > 0;
    const bool strandRow = d[6] > 0 && d[8] > 0 && d[9] > 0;
    p.Outline();
    if (hasVoid) p.Void();
    DrawStrandsExt(p);
    p.BeginValues();
    p.OverallWidth(strandRow);
    if (p.SplitCentre() || strandRow) p.BottomChain(p.SplitCentre(), true);
    p.TopRows(d[1] > 0 && d[2] > 0);
    p.LeftSide();
    if (d[18] > 0 && d[19] > 0 && d[20] > 0) p.RightSide(!p.LevelsFillHeight());
    if (hasVoid) p.VoidChains();
}

void Draw_HoroSectionOfEdition(ui::PictureBox& pic, int16_t edition, const HoroSectionInputs& in)
{
    if (edition == 0)
        Draw_HoroSection(pic, in);
    else
        Draw_HoroSectionExt(pic, in);
}

}  // namespace figures

// The girder-length figure of the superstructure screen's page "ホロー桁(桁長)"
// on Pic_bm2(5) (10725 x 2475 twips, user unit): a fixed side view of one
// hollow girder between two pile rows with its voids, the span chain SL, the
// girder-length chain GL with half the largest pile diameter of each row,
// and the computed-span chain KS with half of each row's h. The focused
// column L1..P3 of GridofHoroLen is drawn in cyan.
#pragma once

#include "platform/ui/picturebox.h"

#include <cstdint>
#include <string>

namespace figures {

constexpr int kHoroLengthPictureWidthTwips = 10725, kHoroLengthPictureHeightTwips = 2475;

/// What the figure reads of span `Span`, which lies between pile rows Span
/// and Span + 1. Cells that are empty, and rows that do not exist, are 0.
struct HoroLengthInputs {
    double SL = 0;          // span length (m), cell (Span, 1): 10 and more gives four voids
    double D1 = 0, D2 = 0;  // largest pile diameter of each row (m), printed halved
    double H1 = 0, H2 = 0;  // h of each row (m), GridofGLength column 1, printed halved
    std::string caption;    // heading of the focused column
};

/// FocusIndex 4 (L1) end voids, 5 (L2) inner voids, 6 (P1) webs between
/// voids, 7 (P2) solid ends, 8 (P3) shallow ends; anything else the fixed
/// figure only. The callers clear `pic` first.
void Draw_HoroLength(ui::PictureBox& pic, const HoroLengthInputs& in, int16_t FocusIndex);

}  // namespace figures

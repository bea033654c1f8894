// The curb figure of the superstructure screen's page "橋面工" on Pic_bm2(4)
// (5500 x 5000 twips, user unit): a fixed cross-section of one deck-edge
// curb with the adjoining hollow girder and the pavement, for one side at a
// time (the land side mirrored). Pattern A: the curb stops at the girder
// top and the pavement runs over it; pattern B: the curb rises to the
// pavement surface. A curb width of 0 or less shows no pavement.
#pragma once

#include "platform/ui/picturebox.h"

#include <array>
#include <cstdint>

namespace figures {

constexpr int kCurbPictureWidthTwips = 5500, kCurbPictureHeightTwips = 5000;

/// The screen's values the figure reads; index 0 the sea side, 1 the land side.
struct CurbInputs {
    std::array<bool, 2> patternB{};  // Op_gm2(1), Op_gm2(3): "パターンB" chosen
    std::array<double, 2> width{};   // Txt_gm11(20), (21) as numbers (m)
    bool beamsAcross = true;         // Op_gm1(2) "法線直角方向": sea/land captions, else left/right
};

/// FocusIndex 0 or 1 draws the curb width, 2 the pavement thickness, any
/// other value the base figure only. CurbSide 0 is the sea side, any other
/// value the land side; each side tests its own width. Clears `pic` first;
/// leaves fore and fill colours cyan, fill style upward diagonal, font size 10.
void Draw_Curb(ui::PictureBox& pic, int16_t FocusIndex, int16_t CurbSide, const CurbInputs& in);

}  // namespace figures

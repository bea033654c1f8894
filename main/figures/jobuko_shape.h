// The superstructure-shape figure of the basic-conditions screen: a fixed
// elevation across the face line (deck, connecting slab, piles, sea bed);
// the element of the focused shape input is drawn in cyan with its caption.
#pragma once

#include "platform/ui/picturebox.h"

#include <cstdint>

namespace figures {

/// Focus indices with a highlight: 0..8 the shape boxes Txt_gm01(0..8)
/// (deck length, width, top level, bottom level, slab width, depth in front,
/// depth behind, slope start, slope end), 9 the sea level, 10 and 11 the
/// joint lists Cmb_gm001(0), (1) (list index + 10). Anything else draws the
/// plain figure. Clears `pic` first; leaves fore colour cyan, font size 10
/// and a transparent fill.
void Draw_JobukoShape(ui::PictureBox& pic, int16_t FocusIndex);

/// The focus index the shape box Txt_gm01(box) passes: its own index for
/// the shape boxes 0..8, -1 for the concrete boxes 9 and 10, which have no
/// element in the figure (they would otherwise highlight the sea level and
/// the deck joint).
int16_t JobukoShapeFocusOfBox(int16_t box);

}  // namespace figures

// The hollow-girder section figure of the superstructure screen (Pic_bm2(3)):
// the cross-section of the chosen catalogue girder to scale about the
// picture's centre, with its void and prestressing strands in white and
// every catalogue dimension printed as a cyan value on dimension chains
// (under, over and left of the section, the strand levels on the right,
// and the void's widths and heights inside it). Nothing is highlighted.
//
// Dimension slots d[n] (mm) as the catalogue gives them: 0 top width,
// 1 upper strand spacing, 2 upper strand edge, 3 upper side height, 4 side
// slope height, 5 lower side height, 6 strand edge distance, 7 girder
// height, 8 lower strand row, 9 centre gap, 10 bottom width, 11 bottom slab,
// 12 void vee depth, 13 web, 14 void side height, 15 void haunch, 16 top
// slab, 17 void width, 18 upper strand depth, 19 strand mid distance,
// 20 lower strand height, 21 strand column height, 22 extra strands; the
// 32-slot editions add 23 pitch mode, 24 column pitch, 25 extra rows,
// 26 row shift mode, 27 second row, 28 inner top pair.
//
// The callers clear the picture first. Both figures leave the fill style
// transparent, the fill colour white, the fore colour cyan and font size 8.
#pragma once

#include "main/model/catalog.h"
#include "platform/ui/picturebox.h"

#include <array>
#include <cstdint>
#include <optional>

namespace figures {

/// Pic_bm2(3): its size in twips (its user unit: conventions.h).
constexpr int kHoroPictureWidthTwips = 5500, kHoroPictureHeightTwips = 5300;

/// The picture's own settings on a picture of that size: the user unit from
/// the top-left corner, a black background (clears it), the image kept.
void Set_HoroSectionPicture(ui::PictureBox& pic);

/// The section the figure draws.
struct HoroSectionInputs {
    /// The section's HoroDim slots; none when the selector's index lies
    /// outside the catalogue (the figure then shows its title only).
    std::optional<std::array<double, kHoroDimSlots>> HoroDim;
};

/// HoroCatalog(SectionIndex) as the figure reads it; an index outside
/// 0..40 gives no section.
HoroSectionInputs HoroSectionOf(const std::array<HoroSection, kHoroCatalogSlots>& catalog, int SectionIndex);

/// Edition 0 (24-slot catalogue): 5 twips per mm, strand pitch 50 mm.
void Draw_HoroSection(ui::PictureBox& pic, const HoroSectionInputs& in);

/// Editions 1 and 2 (32-slot catalogues): 4 twips per mm, strand groups by
/// slots 21 to 28, elements skipped when their slots are not positive.
void Draw_HoroSectionExt(ui::PictureBox& pic, const HoroSectionInputs& in);

/// The figure of the installed catalogue edition.
void Draw_HoroSectionOfEdition(ui::PictureBox& pic, int16_t edition, const HoroSectionInputs& in);

}  // namespace figures

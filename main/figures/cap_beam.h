// The two cap-beam figures of the superstructure screen's page "受梁", on
// Pic_bm2(2) (5000 x 4000 twips): the beam in elevation with its dimensions
// a to f and the overall length, and its cross-section with h, the pile
// diameter, f and g. Fixed schematics: no input changes them. Each clears
// the picture first; dimensions and captions are cyan, captions 11 points.
#pragma once

#include "platform/ui/picturebox.h"

#include <cstdint>

namespace figures {

constexpr int kCapBeamPictureWidthTwips = 5000, kCapBeamPictureHeightTwips = 4000;

/// The elevation "受梁－桁長". Callers pass -1; no index highlights anything.
void Draw_BeamLength(ui::PictureBox& pic, int16_t FocusIndex);

/// The cross-section "受梁－断面". Callers pass -1; no index highlights anything.
void Draw_BeamSection(ui::PictureBox& pic, int16_t FocusIndex);

}  // namespace figures

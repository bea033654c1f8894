// Painting of the model view on a picture box scaled in pixels (origin top
// left): the members of the section, the ground line, the soil-layer
// boundaries between the piles, and the level and soil texts.
#pragma once

#include "main/model/model.h"
#include "main/modelview/section_model.h"
#include "main/modelview/view_window.h"
#include "platform/ui/picturebox.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr int kDanLayerSlots = 31;  // slots 0..30 of a soil column

/// One pile's soil column as the boundaries use it: slot k holds layer k and
/// the boundary at its top; slots Count + 1 .. get the filler level 2 m below
/// the tip, slot Count + 2 also the layer of a neighbour that this pile lacks.
struct DanLayerColumn {
    int Count = 0;
    std::array<double, kDanLayerSlots> Level{};  // m, top of layer k
    std::array<double, kDanLayerSlots> X{};      // m, point on the pile's axis; 0 while not located
    std::array<double, kDanLayerSlots> NValue{};
    std::array<double, kDanLayerSlots> Cohesion{};
    std::array<double, kDanLayerSlots> CohesionGrad{};
    std::array<double, kDanLayerSlots> Kh{};
    std::array<double, kDanLayerSlots> E0{};
    std::array<double, kDanLayerSlots> CohesionBase{};
    std::array<int16_t, kDanLayerSlots> KhMethod{};
    std::array<int, kDanLayerSlots> JoinedFrom{};  // boundary of the previous pile joined to slot k
};

/// Draws the soil-layer boundaries of the section as dotted bright-red lines
/// (the pen stays set): each boundary of a pile joined to the neighbour's
/// boundary over the same soil, a layer the neighbour lacks wedged out or
/// taken below its tip, and the outer boundaries run to the picture's edges.
/// Returns the columns with the points found (element 0 unused).
std::vector<DanLayerColumn> Draw_DosoBoundaries(ui::PictureBox& pic, const Project& prj, const DanModel& model,
                                                const ModelViewWindow& view, bool perpendicular);

/// The soil text of a layer: "N=15", "C=20.00+1.50Z , N=8", "C=20.00 , N=8",
/// "C=20.00+1.50Z" or "C=20.00" (N values only for embedded piles).
std::string SoilText(double cohesion, double cohesionGrad, double nValue, int16_t drivingMethod);

/// A level as the view labels it: "+0.000" for values >= 0, else "0.000",
/// padded on the left to 7 characters (" +2.500", "-12.300").
std::string LevelText(double level);

/// Paints the section (display mode 0: piles to their tips, the members to
/// the seabed left out) inside the world window. `lineHeight` is the height
/// of one text line in pixels. A section without members draws nothing.
void Paint_ModelView(ui::PictureBox& pic, const Project& prj, const DanModel& model, const ModelViewWindow& view,
                     bool perpendicular, int lineHeight, int mode = 0);

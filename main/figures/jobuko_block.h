// The figures of the superstructure screen's page "ブロック": the deck block
// in section with the self-weight diagram of the study direction on
// Pic_bm2(0), the connecting slab on Pic_bm2(1), and the nonlinear member
// chain on Pic_bm2(6). The three pictures are 5000 x 2625 twips and lie at
// the same place; the screen shows one at a time.
#pragma once

#include "main/figures/conventions.h"
#include "main/model/model.h"
#include "platform/ui/picturebox.h"

#include <array>
#include <cstdint>
#include <vector>

namespace figures {

constexpr int kBlockPictureWidthTwips = 5000, kBlockPictureHeightTwips = 2625;

/// The deck block, 4000 x 600 twips about the picture's centre. FocusIndex
/// 0 (deck gradient box) draws the gradient symbol, 24 (pavement box) the
/// pavement layer with its thickness; anything else the plain block.
/// Clears `pic` first. Returns the centre the self-weight diagram draws
/// about.
Centre Draw_JobukoBlock(ui::PictureBox& pic, int16_t FocusIndex);

/// One row of the self-weight grid GridofJijyu (rows 1 on): whether its
/// upper-bound cell holds text, and both cells as numbers (0 when a cell
/// holds none).
struct JijyuRow {
    bool filled = false;
    double upper = 0;   // m
    double weight = 0;  // kN/m2
};

struct JijyuDiagramInputs {
    std::vector<JijyuRow> rows;  // grid rows 1 .. Rows - 1
    int16_t CurDirNo = 1;        // 1 perpendicular: extent is the deck width; 2 parallel: its length
    double ScreenDeckWidth = 0, ScreenDeckLength = 0;  // m

    /// The perpendicular study's table (CurDirNo 1); any other: the parallel one's.
    bool Perpendicular() const { return CurDirNo == 1; }
};

/// The self weight of the study direction to scale over the block drawn
/// last (about `centre`), in yellow: the ranges of the consecutive filled
/// rows from row 1, held to the deck's far end, filled underneath; then the
/// white base line. Writes their number into Jijyu(CurDirNo).Count first,
/// whatever the deck extents. Returns the horizontal scale in twips per
/// metre (4000 / extent), 0 when an extent is not positive and nothing but
/// the base line was drawn. The fill is clipped to the picture, so no
/// upper bound makes it slow.
double Draw_JijyuDiagram(ui::PictureBox& pic, const Centre& centre, const JijyuDiagramInputs& in,
                         std::array<JijyuTable, 3>& Jijyu);

/// The connecting slab with the pavement band on it when `gradient` (the
/// slab gradient box, %) is above 0. FocusIndex 1..5 highlights the slab
/// box Txt_gm11(FocusIndex): thickness, self weight, pavement thickness,
/// pavement weight, gradient. The callers clear `pic` first.
void Draw_ConnectSlab(ui::PictureBox& pic, int16_t FocusIndex, double gradient);

/// The chain i-end rigid zone, member 1, member 3, member 2, j-end rigid
/// zone; FocusIndex is a column of GridofBlock (1..7) whose part is drawn in
/// cyan with its caption. Clears `pic` first.
void Draw_BlockNonlinModel(ui::PictureBox& pic, int16_t FocusIndex);

}  // namespace figures

// The pile marks, the highlighted pile line and the spacing chains of the
// pile-layout plan (main/figures/kui_plan.h), drawn on the plan's geometry:
// plan coordinates (X, Y) in metres stand on the picture at
// (KuiPlanLeft + KuiPlanScale * X, KuiPlanTop + KuiPlanScale * Y) twips.
#pragma once

#include "main/figures/text_room.h"
#include "platform/ui/picturebox.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace figures {

/// Twips between a dimension value and the nearest line, clear of it
/// (a room check counts a line at exactly that distance as touching); and
/// the slack added where a value stands by a line's end or a leader ends.
constexpr double kValueGap = 30;
constexpr double kSlack = 15;
/// Twips: half the width of a cap-beam strip; the radius of a pile mark.
constexpr double kBeamStripHalf = 120;
constexpr double kKuiMarkRadius = 60;

/// What the plan reads of the screen (kept by the screen's handlers).
struct KuiPlanInputs {
    double ScreenDeckLength = 0;  // m, along the face line (Y)
    double ScreenDeckWidth = 0;   // m, across it (X)
    double ScreenSlabWidth = 0;   // m, connecting slab on the land side; 0 none
    /// [0] pile positions along the face line (KuiSpanPara), [1] across (KuiSpanPerp).
    std::array<int16_t, 2> ScreenKuiCount{0, 0};
    /// Positions in m: element 0 the edge (0), 1..count the pile rows,
    /// count + 1 the far edge. Counts beyond what the vectors hold are cut.
    std::vector<double> KuiSpanPara, KuiSpanPerp;
    std::array<int16_t, 2> GridPileRow{1, 1};  // current rows of GridofPile(0), (1)
    bool pcPier = false;                       // Op_gm0(0) "ＰＣ桟橋" chosen
    bool beamsAcross = false;                  // Op_gm1(2) "法線直角方向" chosen
    bool beamFrameShown = false;               // Frm_gm1(11) enabled and visible
};

/// The plan's geometry, its marks and spacing chains, and the saved grid,
/// kept from one drawing to the next; KuiPlan places the geometry and
/// draws the frame.
class KuiMarks {
public:
    /// Marks, spacing chains and beam strips after a count or direction
    /// change; first draws the previous grid's marks over in black. Nothing
    /// while a count is 0.
    void Redraw_KuiGrid(ui::PictureBox& pic, const KuiPlanInputs& in);
    /// Marks, spacing chains and beam strips after a spacing was edited.
    void Redraw_KuiMarks(ui::PictureBox& pic, const KuiPlanInputs& in);
    /// All marks white, then the pile line of the current row of grid 0
    /// (GridIndex 0, a row along the face line) or grid 1 (other) in cyan.
    void Mark_KuiLine(ui::PictureBox& pic, const KuiPlanInputs& in, int16_t GridIndex);
    /// The spacing chains along the bottom (X) and the sea side (Y); the
    /// spacing SelY of KuiSpanPara and SelX of KuiSpanPerp in cyan (0 none).
    void Draw_KuiPitchDims(ui::PictureBox& pic, const KuiPlanInputs& in, int16_t SelY, int16_t SelX);
    /// One cap beam, a yellow strip 240 twips wide: Horizontal -1 along X at
    /// height Y from the sea-side edge to X; otherwise along Y at X from the
    /// top edge to Y.
    void Draw_BeamStrip(ui::PictureBox& pic, double X, double Y, int16_t Horizontal);
    /// A pile mark in `pen`: circle of radius 60 and a cross; the double
    /// mark adds a filled disc of radius 30.
    void Draw_KuiMark(ui::PictureBox& pic, double X, double Y, ui::Color pen);
    void Draw_DoubleKuiMark(ui::PictureBox& pic, double X, double Y, ui::Color pen);

    // Geometry of the last plan drawn (twips; the scale in twips per metre), 0 before.
    double KuiPlanScale = 0, KuiPlanLeft = 0, KuiPlanTop = 0, KuiPlanDeckRight = 0, KuiPlanBottom = 0, KuiPlanRight = 0,
           KuiPlanOuterBottom = 0;

    /// One value of a spacing chain: spacings first..last (equal ones
    /// grouped as "nxd" where one alone has no room), in metres from..to.
    struct ChainValue {
        int first = 0, last = 0;
        std::string text;
        double from = 0, to = 0;
        bool roomy = false;  // the value fits between the ends of its span
    };

protected:
    /// Twips that texts keep from the deck's edges beside the plan: a pile
    /// mark on the edge, or the cap-beam strips of a PC pier.
    static double EdgeClearance(const KuiPlanInputs& in);
    /// x of the spacing chain along the sea side: its values stand between
    /// it and the deck edge.
    double SeaChainX(ui::PictureBox& pic, const KuiPlanInputs& in) const;
    /// Prints `text` in the first box of `boxes` that is clear; from the
    /// second on with a leader from `anchor` to the box's nearest side.
    void PlaceValue(ui::PictureBox& pic, TextRoom& room, const std::vector<TextBox>& boxes, double anchorX,
                    double anchorY, const std::string& text);
    double PX(double X) const { return KuiPlanLeft + KuiPlanScale * X; }
    double PY(double Y) const { return KuiPlanTop + KuiPlanScale * Y; }

    TextRoom planRoom_;  // lines and values of the frame drawn last (the chains keep clear of them)

private:
    /// The values of the chain over positions 0 .. count + 1, `across`
    /// for the chain along the bottom (values side by side).
    std::vector<ChainValue> ChainValues(ui::PictureBox& pic, const std::vector<double>& positions, int16_t count,
                                        bool across) const;
    /// How the sea side's values stand: their size, and in one column (a
    /// ladder) or in two by turns.
    struct SeaForm {
        double points;
        int columns;
    };
    SeaForm SeaFormOf(ui::PictureBox& pic, const KuiPlanInputs& in) const;
    /// The sea side's values in two columns by turns at `points` (the first
    /// value in the column nearer the chain): each column's widest, each
    /// value's span middle and its centre (twips down), and whether they
    /// stay by the deck.
    struct SeaColumnsLayout {
        double nearWidest = 0, farWidest = 0;
        std::vector<double> middles, centres;
        bool fits = false;
        /// Twips from the near column's left edge to the far one's right.
        double Width() const { return nearWidest + kValueGap + kSlack + farWidest; }
    };
    SeaColumnsLayout SeaColumns(ui::PictureBox& pic, const std::vector<ChainValue>& values, double points) const;
    /// The chain along the sea side with its ladder of values.
    void DrawSeaChain(ui::PictureBox& pic, TextRoom& room, const KuiPlanInputs& in, int16_t SelY);
    /// How the bottom chain's values stand (see kui_marks.cpp).
    struct BottomForm {
        double points;   // font size
        bool alternate;  // every value on a leader, above and below by turns
        int rowsBelow;   // rows of values hanging below the line
        int rowsAbove;   // alternate: rows above the line
    };
    /// The chain along the bottom in `form`, its values clear of `room`.
    /// Draws only when `draw`; false when a value found no clear place (the
    /// form does not suit the plan).
    bool DrawBottomChain(ui::PictureBox& pic, TextRoom& room, const KuiPlanInputs& in, int16_t SelX,
                         const BottomForm& form, bool draw);
    void DrawMarkGrid(ui::PictureBox& pic, const KuiPlanInputs& in);
    void DrawBeamStrips(ui::PictureBox& pic, const KuiPlanInputs& in);

    bool KuiGridSaved = false;
    std::vector<double> KuiGridPara, KuiGridPerp;  // rows 1..count of the last grid drawn
};

}  // namespace figures

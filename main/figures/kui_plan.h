// The pile-layout plan of the basic-conditions screen: deck and connecting
// slab to scale with their dimensions, the cap-beam strips of a PC pier, one
// mark per pile, the pile-row spacing chains, and the highlighted pile line
// while a spacing is edited. Marks are updated in place (drawn over in
// black, white or cyan); the callers clear the picture before Draw_KuiPlan.
//
// Plan coordinates (X, Y) in metres: X across the face line from the deck's
// sea-side edge (left), Y along it from the top edge; on the picture
// (KuiPlanLeft + KuiPlanScale * X, KuiPlanTop + KuiPlanScale * Y) twips.
#pragma once

#include "main/figures/kui_marks.h"
#include "main/figures/text_room.h"
#include "platform/ui/picturebox.h"

#include <cstdint>
#include <string>

namespace figures {

/// The plan: its frame drawn here, on which it places the geometry that the
/// marks and chains (KuiMarks) are drawn on.
class KuiPlan : public KuiMarks {
public:
    /// `centreX`, `centreY`: the plan's centre in twips.
    KuiPlan(double centreX, double centreY)
        : KuiPlanCenterX(centreX),
          KuiPlanCenterY(centreY)
    {
    }
    /// Centred 500 twips right of and 100 below the middle of `pic`.
    static KuiPlan ForPicture(const ui::PictureBox& pic);

    /// The frame: deck and slab outlines, orientation labels, dimensions,
    /// beam strips of a PC pier. Nothing while the deck length or width (or
    /// width plus slab) is not positive; the geometry then stays as it was.
    void Draw_KuiPlan(ui::PictureBox& pic, const KuiPlanInputs& in);

private:
    /// The orientation, the dimension lines with their values and the
    /// directions' captions around the plan.
    void DrawCaptions(ui::PictureBox& pic, const KuiPlanInputs& in);
    /// y of the slab's and the overall width's tiers above the plan.
    struct TopTiers {
        double ySlab, yOverall;
    };
    /// x of the face line's dimension beside the land side, and whether the
    /// deck is too short for its caption beside the middle.
    struct LandSide {
        double x;
        bool tall;
    };
    void DrawOrientation(ui::PictureBox& pic);
    TopTiers DrawTopTiers(ui::PictureBox& pic, const KuiPlanInputs& in);
    LandSide DrawLandSide(ui::PictureBox& pic, const KuiPlanInputs& in);
    void DrawDeckLength(ui::PictureBox& pic, const KuiPlanInputs& in);
    /// A width's value above its tier at `y` between `from` and `to`, or beside the tier.
    void DrawTierValue(ui::PictureBox& pic, const std::string& text, double from, double to, double y);
    void DrawSlabName(ui::PictureBox& pic, const KuiPlanInputs& in, const LandSide& land);
    /// A white line the plan's values keep clear of.
    void RoomLine(ui::PictureBox& pic, double x1, double y1, double x2, double y2);

    double KuiPlanCenterX, KuiPlanCenterY;
};

}  // namespace figures

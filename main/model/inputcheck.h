// Input check before a save or a calculation run.
#pragma once

#include "common/run_rules.h"
#include "main/model/model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// A PC pier stands on at least this many pile rows in each direction.
using run_rules::kLeastPcPileRows;
constexpr const char* kPcPileRowsMessage = run_rules::kPcPileRowsWords;

/// The boxes of the basic-conditions screen that the input check reads as
/// typed: Txt_gm01(0..3) deck length, width, top and bottom level;
/// Txt_gm02(0..1) pile-row counts; Txt_gm03(4..14) seismic coefficients,
/// tolerances, iteration limit, division pitch, Mp factor, ductility.
class InputScreenTexts {
public:
    virtual ~InputScreenTexts() = default;
    virtual std::string Txt_gm01(int index) const = 0;
    virtual std::string Txt_gm02(int index) const = 0;
    virtual std::string Txt_gm03(int index) const = 0;
};

/// The texts the screen shows for a project's values, for use while no
/// screen is registered (the screen shows exactly these after filling).
class ModelScreenTexts : public InputScreenTexts {
public:
    explicit ModelScreenTexts(const Project& prj)
        : prj_(prj)
    {
    }
    std::string Txt_gm01(int index) const override;
    std::string Txt_gm02(int index) const override;
    std::string Txt_gm03(int index) const override;

private:
    const Project& prj_;
};

/// The basic-conditions screen registers its boxes here (nullptr to remove).
void SetInputScreenTexts(const InputScreenTexts* screen);

/// Runs the nine checks in order; the first failure shows its message (OK,
/// error icon) and gives 1; 0 when all pass. A box counts as filled when its
/// leading number is not 0. Checks 4 and 5 read the model.
int16_t Chk_InputData(const InputScreenTexts& screen, const Project& prj);

/// The refusal of a design depth (side 0 front, 1 back) typed above the deck
/// bottom: a level is asked, not a depth.
std::string DesignDepthAboveDeckText(int side, double depth, double deckBottom);

/// The refusal of the first corrosion range of pile column `column` given by
/// a value above the deck bottom.
std::string CorrosionAboveDeckText(int column, double upper, double deckBottom);

/// The refusal of the top of soil layer `layer` of pile (para, perp) typed
/// above the deck bottom.
std::string LayerTopAboveDeckText(int para, int perp, int layer, double top, double deckBottom);

/// A pile-row count of a project read from a file that the basic-conditions
/// screen refuses when it shows the project (it would empty the box, and no
/// save could follow): a PC pier with a single row in a direction. The text
/// names the screen, the field, the count read and what to change; nothing
/// when the screen takes both counts.
std::optional<std::string> ReadPileRowsRefusal(const Project& prj);

/// The refusal the save and the run give of a value they need given (the
/// deck concrete, the girders, the clay's X of qu = N / X) while it is 0;
/// "" when none is. Open names it, so that a file never opens only to be
/// refused by every save.
std::string GivenBeforeSaveRefusal(const Project& prj);

/// The same on the registered screen (or the model's texts) and Prj.
int16_t Chk_InputData();

/// "法線平行方向 i 列目・法線直角方向 j 列目の杭": pile KuiTable(i)(j) as the
/// screens' selectors name it.
std::string PileWords(int i, int j);

/// The piles of the examined frame of the study direction in the order the
/// frame model numbers them ("杭 1", "杭 2", ... of the analysis), each as the
/// screens name it (PileWords): across the face line the piles of the
/// frame's pile rows, along it those of its pile columns, row by row.
std::vector<std::string> FramePileWords(const Project& prj);

/// The deck over the piles as the calculation file carries it.
pile_geometry::Deck DeckOf(const Project& prj);

/// The axis of pile KuiTable(i)(j) as the frame model places it (levels in
/// m), from the values as the calculation file carries them.
using PileAxis = pile_geometry::Axis;
PileAxis AxisOf(const Project& prj, int i, int j);

/// The steepest pile batter (degrees either way) the batter correction of Kh
/// covers: its table ends at -30 and +30 degrees.
inline constexpr double kSteepestBatterDeg = run_rules::kSteepestBatterDeg;

/// The refusal of a pile batter `shown` (with its unit) steeper than the
/// batter correction of Kh covers (kSteepestBatterDeg either way),
/// in the pile screen's words; `pile` names the pile where the refusal is not
/// on the pile's own screen ("" there).
std::string BatterBeyondTableText(const std::string& shown, const std::string& pile = "");

/// What a calculation run needs beyond Chk_InputData (a project may be
/// saved without it): every pile has a length, a diameter and its wall
/// thicknesses (the lower one with a joint) and a tip value of its work
/// method other than 0 (the piles with none are named), every soil
/// layer a Kh method; a length typed from a deck underside above the head
/// node reaches at least 0.01 m below the head; with the rigid zone, the
/// embedded length ends at least 0.01 m above the pile's tip and the top of
/// its soil layer 1; every batter within +-30 degrees (kSteepestBatterDeg); and no
/// corrosion range that reaches a part of a pile eats its wall (allowance
/// over the service life below the wall thickness and half the diameter),
/// as the frame model and the analysis place them. The first failure shows its
/// message, naming the screen, the pile, the layer and the field and what
/// to change (OK, error icon, "入力値エラー") and gives 1; 0 when all pass.
int16_t Chk_RunInput(const Project& prj);

/// What Open says of the corrosion rule of Chk_RunInput: each pile (its
/// wall and diameter given) whose corrosion range eats its wall or half its
/// diameter, in the words of the calculation file's reader.
std::vector<std::string> CorrosionNotices(const Project& prj);

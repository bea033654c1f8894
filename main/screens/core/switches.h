// The enable and show rules of the option switches, GUI-free: which inputs
// a choice of pier type, study direction, cap-beam direction or driving
// method turns on, and when the girder-length page can be used. The
// screens' handlers apply them to their controls.
#pragma once

#include "main/model/model.h"
#include "main/screens/core/controls.h"

#include <array>
#include <cstdint>

// ----- Basic conditions: Op_gm0 (and Op_gm1 for the cap-beam direction)

/// The options the switches read.
struct BasicOptions {
    bool pcPier = false;     // Op_gm0(0) ＰＣ桟橋
    bool rcPier = false;     // Op_gm0(1) ＲＣ桟橋
    bool studyPara = false;  // Op_gm0(4) 検討方向 法線平行方向
    bool studyPerp = false;  // Op_gm0(5) 検討方向 法線直角方向
    bool beamsPerp = false;  // Op_gm1(2) 受梁の設置方向 法線直角方向
};

/// What the basic options switch.
struct BasicSwitches {
    int16_t curDirNo = 2;        // self-weight table shown: 1 perpendicular study, else 2
    bool examParaList = false;   // Cmb_gm010(0) and its caption
    bool examPerpList = false;   // Cmb_gm010(1) and its caption
    bool pcPages = false;        // superstructure pages 受梁, ホロー桁(断面), 橋面工
    bool blockInputs = false;    // the RC deck block's inputs and member grid (the grid shown too)
    bool crossesBeams = false;   // the frame runs across the cap beams: the horizontal part's section
                                 // options, 受梁-断面 and the girder section (shown too); else 受梁-桁長
    bool beamDirection = false;  // false: the cap-beam direction frame and options are turned off
};

/// The study direction differs from the cap-beam direction exactly when one
/// of Op_gm0(5) and Op_gm1(2) (both 法線直角方向) is chosen.
BasicSwitches Op_gm0Switches(const BasicOptions& options);

// ----- Superstructure: the girder-length page ホロー桁(桁長)

/// The page can be used when every cap-beam height of the grid (column 1
/// from row 1, the value of the text) and every pile diameter along the
/// cap-beam direction is above 0, and the pier is a PC pier. The diameters
/// are those of the representative records KuiTable(0)(j) (BeamDir not 0,
/// j up to the perpendicular count) or KuiTable(j)(0); a record without a
/// diameter, as a project file leaves it, stands for its row by the row's
/// first pile.
bool HoroLenTabUsable(const GridText& heights, const Project& prj, const std::array<int16_t, 2>& screenCount,
                      bool pcPier);

// ----- Pile driving: Op_gm4

/// The driving inputs enabled by the method and tip-treatment options
/// (Op_gm4(0) 打込鋼管, (1) 中堀鋼管, (7)..(12) the tip treatments).
struct DrivingSwitches {
    bool driven = false;              // Frm_gm4(5): N1, N2, α and their captions
    bool inner = false;               // Frm_gm4(7), Frm_gm4(8), options (7)..(14)
    std::array<bool, 6> treatment{};  // the inputs and formula of treatment (7 + k)
};
/// The embedded pile's inputs (Frm_gm4(6), η and N) are never enabled.
DrivingSwitches Op_gm4Switches(const std::array<bool, 17>& chosen);

/// Tip-treatment option (7 + k) of each driving box Txt_gm3(5..9); the
/// boxes 0..4 belong to no treatment (-1).
int TreatmentOfDrivingBox(int box);

// Bending rigidity of the deck or of the cap beam, section by section, as
// the rigidity dialog shows it: I = b h^3 / 12 [m4], EI = ConcreteE I
// (ConcreteE in kN/mm2, so EI x 10^6 is in kN m2).
#pragma once

#include "main/model/model.h"

#include <array>
#include <string>
#include <vector>

constexpr int kEISections = 11;

struct JobukoEIRecord {
    int16_t Count = 0;
    std::array<double, kEISections> b{};   // m
    std::array<double, kEISections> h{};   // m
    std::array<double, kEISections> I{};   // m4
    std::array<double, kEISections> EI{};  // kN/mm2 * m4
};

/// What the superstructure screen shows that the computation reads.
struct RigidityInputs {
    double pavement = 0;                  // Val(Txt_gm11(24)), m
    double a = 0, f = 0, g = 0;           // Val(Txt_gm11(6)), (11), (12), m
    bool sectModeFG = false;              // Op_gm21(0): h = f + g
    bool sectModeFGA = false;             // Op_gm21(1): h = f + g - a
    std::vector<std::string> widthItems;  // items of Cmb_gm25
};

/// index 0: the deck (h = deck top - bottom - pavement, also stored as
/// Jobuko.SlabThick; b = the tributary width); 1: the cap beam (three parts
/// of the pile diameter's width when CalDirection = BeamDir, else the
/// horizontal part and one section per vertical-part width). At most 11
/// sections. `tributaryWidth`: ScreenState::TributaryWidth.
JobukoEIRecord Cal_jobukoEI(int index, Project& prj, const RigidityInputs& in,
                            const std::array<double, 2>& tributaryWidth);

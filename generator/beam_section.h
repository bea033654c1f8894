// Cap beam, hollow girders and curbs of a PC deck (pier type 0), as read
// from the calculation file. Lengths in m, unit weights kN/m3, moduli kN/m2.
#pragma once

#include <array>
#include <vector>

struct CBeamSection {
    static constexpr int kSpanTableCount = 11;

    int Rule = 0;                               // rounding rule, copy of RoundMethod
    std::array<double, 7> BeamDim{};            // cap-beam dimensions
    int BeamCount = 0;
    std::array<int, 2> BeamFlags{};             // section mode, joint of the girders
    std::vector<std::array<double, 2>> BeamRows;   // per cap-beam row: h, width
    double BeamUnitWeight = 0.0;
    int HoroSectNo = 0;                         // catalogue section of the girder
    std::array<double, 11> HoroDim{};           // d0..d9 and d10 = d4 + d5 + d6 (m)
    std::array<std::array<double, 2>, 8> HoroProp{};   // [property][line]: m2, m, m4, m3
    double HoroUnitWeight = 0.0;
    double HoroE = 0.0;
    int HoroPerGirder = 0;                      // girders per group
    int HoroSpanCount = 0;
    // Per-span tables; tables 3..10 hold the eight values of each span block
    // in file order (GL, SL, KS, L1, L2, P1, P2, P3).
    std::array<std::vector<double>, kSpanTableCount> SpanTables;
    double FillUnitWeight = 0.0;                // joint concrete
    double FillConcE = 0.0;
    std::array<double, 2> CurbWidth{};          // sea side, land side
    std::array<int, 2> CurbPattern{};
    double Pavement = 0.0;                      // pavement thickness (m)
    double CurbUnitWeight = 0.0;
    double PaveUnitWeight = 0.0;
};

// Cap beam, hollow girders and curbs of a PC deck (pier type 0), as read
// from the calculation file. Lengths in m, unit weights kN/m3, moduli kN/m2.
#pragma once

#include <array>
#include <vector>

#include "common/cal_file.h"

/// One part of the composite girder section, in report units: area cm2,
/// lever arm cm, first moment cm3, A*y^2 cm4, own second moment cm4.
struct CSectionPart {
    double A = 0.0;
    double Arm = 0.0;
    double AArm = 0.0;
    double AArm2 = 0.0;
    double I = 0.0;
};

/// Sums over the parts: A, A*y, A*y^2, own I (m2, m3, m4, m4 while the section
/// is derived; cm2, cm3, cm4, cm4 afterwards for the report).
struct CSectionSums {
    double A = 0.0;
    double AArm = 0.0;
    double AArm2 = 0.0;
    double I = 0.0;
};

struct CBeamSection {
    static constexpr int kSpanTableCount = 3;      // the derived per-span loads
    static constexpr int kGirderLoadTable = 2;     // SpanTables holding GirderLoad
    static constexpr int kUnitLoadTable = 0;       // UnitLoad
    static constexpr int kGroupLoadTable = 1;      // GroupLoad
    static constexpr int kFirstFileSpanTable = 3;  // SpanValue's tables 3..10: the file's span values

    /// The reader's PC deck block as the file gives it: cap-beam dimensions
    /// and rows (m), section mode and girder joint, girder catalogue section
    /// and girders per group, span values (m), unit weights (kN/m3), curb
    /// widths and patterns, pavement thickness (m).
    const cal::PcDeck* Cal = nullptr;
    std::array<double, 11> HoroDim_m{};  // d0..d9 and d10 = d4 + d5 + d6 (m; the file gives mm)
    // [property][line] in m units: m2, m, m4, m3 (the file gives cm2, cm, cm4, cm3)
    std::array<std::array<double, 2>, 8> HoroProp_m{};
    double HoroE_kN_m2 = 0.0;  // the girders' Young's modulus (the file's is kN/mm2)
    // Per-span loads (kN/m), tables kUnitLoadTable .. kGirderLoadTable.
    std::array<std::vector<double>, kSpanTableCount> SpanTables;
    double FillConcE_kN_m2 = 0.0;  // the infill concrete's Young's modulus (the file's is kN/mm2)

    // Derived by the beam-section step (m, m2, kN/m unless stated).
    double DeckBreadth = 0.0;
    double JointGapFull = 0.0, FlangeGapFull = 0.0;  // one whole joint
    double JointGap = 0.0, FlangeGap = 0.0;          // one girder's share
    double FillHeight = 0.0;
    double FillArea = 0.0, FillAreaFull = 0.0;
    double FillMoment = 0.0, FillCentroid = 0.0;  // about the girder bottom (m3, m)
    double FillWeight = 0.0;                      // one whole joint
    double GirderWeight = 0.0;
    double ModRatio = 0.0;  // FillConcE_kN_m2 / HoroE_kN_m2
    double VoidArea = 0.0;
    std::array<CSectionPart, 8> VertParts{};  // about the horizontal axis
    CSectionSums VertSums;
    double VertArea = 0.0, VertCentroid = 0.0, VertInertia = 0.0;
    std::array<CSectionPart, 13> HorzParts{};  // about the vertical axis
    CSectionSums HorzSums;
    double HorzArea = 0.0, HorzCentroid = 0.0, HorzInertia = 0.0;
    double TorsionJ = 0.0;  // m4
    std::array<double, 2> CurbArea{}, CurbMoment{}, CurbCentroid{}, CurbWeight{};

    // Left by the deck builders for the report summary.
    int ExamNo = 0;
    int ExamSpan = 0;
    double GirderRatio = 0.0;  // girders the frame stands for
    double PaveLoad = 0.0;
    std::array<double, 3> LineLoad{};
    double TotalBeamWeight = 0.0, TotalGirderWeight = 0.0, TotalStripWeight = 0.0;
    std::vector<double> ItemLength, ItemWeight;  // per connector (m, kN)
    double LoadedLength = 0.0;

    int BeamCount() const { return static_cast<int>(Cal->BeamRows.size()); }
    int HoroSpanCount() const { return static_cast<int>(Cal->Spans.size()); }
    double GirderLoad(int span) const { return SpanValue(kGirderLoadTable, span); }
    double UnitLoad(int span) const { return SpanValue(kUnitLoadTable, span); }
    double GroupLoad(int span) const { return SpanValue(kGroupLoadTable, span); }
    /// Value of span `span` in table `table`; 0 outside the spans. Tables 0..2
    /// are the derived loads, tables 3..10 the eight values of the file's span
    /// block in file order (GL, SL, KS, L1, L2, P1, P2, P3).
    double SpanValue(int table, int span) const
    {
        if (span < 0) return 0.0;
        if (table >= kFirstFileSpanTable)
            return span < HoroSpanCount() ? Cal->Spans[span].at(table - kFirstFileSpanTable) : 0.0;
        const auto& t = SpanTables.at(table);
        return span < static_cast<int>(t.size()) ? t[span] : 0.0;
    }
    /// The file's cap-beam row `row`, value k (0 h, 1 width); 0 for a row that
    /// the file does not give.
    double BeamRow(int row, int k) const { return row >= 0 && row < BeamCount() ? Cal->BeamRows[row][k] : 0.0; }

    /// Curbs, girder void and the 8-part and 13-part composite sections,
    /// rounded by rule `rule` (the file's rounding method).
    void ComputeGirderSection(int rule);
    void ComputeCurbs(int rule);
};

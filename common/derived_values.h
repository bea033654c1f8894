// The values the main program derives from other fields of a project before
// it writes them, one function each: the main program derives them with
// these, and the child programs derive them again from the calculation file
// and refuse a file whose written value differs (common/cal_file_derived.h).
#pragma once

#include <string>
#include <vector>

namespace derived_values {

/// The RC slab (床版厚, m): the deck's depth less its pavement,
///   SlabThick = DeckTopLevel - DeckBottomLevel - PaveThick.
double RcSlabThick(double deckTop, double deckBottom, double pavement);

/// A cap beam of a PC deck as the girder spans see it (m).
struct CapBeam {
    double h = 0.0, width = 0.0;
};

/// The girder and calculation spans of a span SL between cap beams a and b:
///   GL = SL - (width(a) + width(b)) / 2,  KS = GL - (h(a) + h(b)) / 2.
struct GirderSpan {
    double GL = 0.0, KS = 0.0;
};
GirderSpan GirderSpanOf(double SL, const CapBeam& a, const CapBeam& b);

/// The girder spans of a PC deck whose cap beams stand on the pile rows at
/// `positions` (positions[r], rows r = 1..count; positions[0] unused) of the
/// cap beams' direction, `pairedRowsOnly` when only two consecutive rows at
/// one place form one cap beam (beams across the face line), else every row
/// at one place does. `count` is HoroSpanCount: the rows less those standing
/// at their neighbour's place, less one. `SL[s]` is the distance between
/// cap beams s and s + 1, for s = 1 up to the last cap beam but one (it may
/// be fewer or more than `count`: three rows at one place are two cap beams
/// across the face line); SL[0] is unused.
struct SpanLengths {
    int count = 0;
    std::vector<double> SL;

    /// Whether span s has a derived SL.
    bool Known(int s) const { return s >= 1 && s < static_cast<int>(SL.size()); }
};
SpanLengths GirderSpanLengths(const std::vector<double>& positions, int rowCount, bool pairedRowsOnly);

/// The pier's pile form (桟橋の形状): 1 (斜杭式) when any pile's batter
/// angle, as the file carries it ("#0.0"), is not 0, else 0 (直杭式).
int BatterPileFlagOf(const std::vector<double>& tiltAngles);

/// The text of `value` as the writer's pattern prints it ("#0.00"): two
/// values are one written value when their texts are equal.
std::string Written(double value, const char* pattern);

}  // namespace derived_values

// The levels of a studied row that the study-condition figure's model,
// labels and tables share: the deck's soffit and rise, the design seabed.
#pragma once

#include <cstddef>
#include <vector>

#include "report/report_data.h"

namespace drosset::knt {

inline constexpr double kFarLeft = -100;  // m: a horizontal line through a level runs from here
inline constexpr double kFarRight = 100;

/// The virtual ground surface across the face line: the first pile's of row i.
double VirtualGroundAcross(const CReportData& job, int i);

/// The seabed's level drawn along the face line for row i: the seabed
/// profile at the row's place (front depth, the slope, back depth); from a
/// summary without the row's place, the front depth mirrored about the
/// virtual ground surface of the row's first pile.
double SeabedAlong(const CReportData& job, int i);

/// The design seabed at distance x from the face line: the front depth up
/// to the slope's start, the back depth from its end, straight between.
double SeabedAt(const CShgnBasic& b, double x);

/// How far row i's deck stands above its typed levels: on an RC deck in a
/// frame along the face line, the cross slope's rise at the row, where the
/// frame model puts the row's pile heads (at the deck's mid-depth); from a
/// summary without the row's place, its first pile's head level less the
/// mid-depth; 0 otherwise.
double RowDeckRise(const CReportData& job, int i);

/// The soffit of the deck: the RC slab's underside, or the PC cap beam's.
double DeckSoffit(const CReportData& job);

}  // namespace drosset::knt

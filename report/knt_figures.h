// The study-condition figures of the report ("ZM_KNT%d.PZK"), one per
// studied pile row, and the drawing model they are built from.
#pragma once

#include <filesystem>
#include <vector>

#include "report/knt_model.h"
#include "report/label_placement.h"
#include "report/report_data.h"

namespace drosset {

/// The figure of studied row i: frame and title, the model's lines (each
/// pile over its full length), the deck levels, the seabed and the virtual
/// ground surface, the soil-layer boundaries from pile to pile, the soil
/// levels, batter angles, joints and tip levels. Labels stand clear of one
/// another and of the lines, each nearest its own pile or on a leader, in
/// two sizes at most; where the joint and tip levels (or the soil levels)
/// have no room beside their marks, they are listed per pile in a table
/// above the drawing, the piles numbered under their tips, and the drawing
/// is scaled into the band below the table; so are the deck and seabed
/// levels that have no room beside their lines, by name. Tables that would
/// leave the drawing too little of its band stand beside it, at the sheet's
/// right, where the drawing narrowed for them keeps as much of its scale as
/// the tables above it must leave it (a narrow drawing); else they are
/// written on a page of their
/// own, `KntTablePage(path)`, which is removed when the figure needs none.
/// It is drawn again while the forms it needs grow (at most `mostDrafts`
/// times: beyond that it throws FatalInputError naming the file). Gives
/// the labels that found no place beside what they name, and where each went.
inline constexpr int kKntMostDrafts = 32;
std::vector<LabelWithoutPlace> WriteKntFigure(const std::filesystem::path& path, const CReportData& job, int i,
                                              int mostDrafts = kKntMostDrafts);

/// The page of the figure's tables beside its figure file ("ZM_KNT0T.PZK"
/// beside "ZM_KNT0.PZK").
std::filesystem::path KntTablePage(const std::filesystem::path& figure);

/// The study-condition figures, one per studied row.
void WriteKntFigures(CReportData& job);

}  // namespace drosset

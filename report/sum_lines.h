// The terms of a sum of chapter 2 (the concentrated loads, the deck parts'
// weights) in lines of the concentrated-load line forms.
#pragma once

#include <vector>

#include "common/report_pages.h"

namespace drosset {

/// A lone term after full lines of six (the 7th, 13th, ...) gets a one-term
/// line, so that the printed terms add up to the printed total.
inline constexpr const char* kOneLoadForm = "QSB_GYK66.PFM";

/// Terms of a sum in lines of six (the concentrated-load line forms
/// "QSB_GYK56.PFM" .. "QSB_GYK60.PFM", one term "QSB_GYK66.PFM"), the first
/// line unmarked, the others led by "+"; the total's line follows.
void WriteSumLines(ChapterFile& pdt, const std::vector<double>& terms);

}  // namespace drosset

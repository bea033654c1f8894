// The frame-model figure of chapter 3 and its support symbols.
#pragma once

#include <filesystem>

#include "common/report_pages.h"
#include "report/report_data.h"

namespace drosset {

/// One support symbol at page point (x, y): 3 free (a small circle), 2 a
/// roller (rollerKind 0 horizontal, otherwise vertical), 1 a pin, any other
/// code fixed (its base across the member's start, endFlag 0, or across its
/// end, endFlag 1, hatched).
void DrawSupportMark(FigureFile& pzk, int x, int y, int support, int rollerKind, int endFlag);

/// "ZM_FRM.PZK": every member with its node numbers and support symbols
/// and its member number, the frame fitted into the page and centred on x = 1900.
void WriteFrameFigure(const std::filesystem::path& path, const CReportFrame& frame, const CShgnBasic& basic);

}  // namespace drosset

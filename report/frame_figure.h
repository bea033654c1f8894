// The frame-model figure of chapter 3 and its support symbols.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/report_pages.h"
#include "report/frame_sheet.h"
#include "report/label_boxes.h"
#include "report/report_data.h"

namespace drosset {

/// One support symbol at page point (x, y): 3 free (a small circle), 2 a
/// roller (rollerKind 0 horizontal, otherwise vertical), 1 a pin, any other
/// code fixed (its base across the member's start, endFlag 0, or across its
/// end, endFlag 1, hatched).
void DrawSupportMark(FigureFile& pzk, int x, int y, int support, int rollerKind, int endFlag);

/// Where the frame-model figure puts the numbers, sheet by sheet (as
/// WriteFrameFigure writes them); `lines`, when given, gets each sheet's
/// lines but the support symbols' (members, outlines and leaders).
std::vector<std::vector<FrameNumberPlace>> LayFrameFigure(const CReportFrame& frame, const CShgnBasic& basic,
                                                          std::vector<std::vector<PageSegment>>* lines = nullptr);

/// "ZM_FRM.PZK": every member with its support symbols, the frame fitted
/// into the page and centred on x = 1900, and the numbers of its nodes and
/// members each in a clear place of its own (beside its mark, at a smaller
/// size, or on a leader). Where the page has no room for them all, that
/// sheet shows the frame with its parts outlined and lettered A, B, ...,
/// and close-ups of the parts, enlarged as little as lets every number
/// stand so, carry the numbers, one sheet each ("ZM_FRM1.PZK" ...). A
/// close-up enlarged as far as it goes lists the numbers that still find no
/// clear place at its foot. Returns the files written, in order.
std::vector<std::filesystem::path> WriteFrameFigure(const std::filesystem::path& path, const CReportFrame& frame,
                                                    const CShgnBasic& basic);

/// The frame-model figure of chapter 3 ("ZM_FRM.PZK" and its further
/// sheets), the sheets' names kept in FrameFigureFiles.
void WriteFrameFigure(CReportData& job);

/// The forms that list the ways a soil spring's Kh is found (chapter 3).
void WriteKhMethodForms(CReportData& job);

}  // namespace drosset

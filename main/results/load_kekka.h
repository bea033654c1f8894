// The step tables of both directions, "KEKKA<d>.DAT" and "RSLT<d>.DAT", into
// the results data. The loader takes the program folder; Load_KekkaFiles
// shows its failure with Show_ResultLoadFailure through the platform's
// UserIO and returns false. A value that is not finite or larger in size
// than kLargestResultValue (result_lines.h) is a failure of its file.
#pragma once

#include "main/results/results_data.h"

#include <filesystem>

/// "KEKKA0.DAT", "RSLT0.DAT", "KEKKA1.DAT", "RSLT1.DAT": step tables, header
/// values (with the end code after them where the file has one), the limits
/// the pile states reach, the two steps of each direction (clamped into the
/// steps that exist and the elastic-limit step capped at the step of the
/// smallest slope ratio; the last step when no pile reached a limit, for
/// which the engine writes step 0),
/// marker slots, curve segments and slope ratios. On failure nothing changes.
bool Load_KekkaFiles(const std::filesystem::path& folder, ResultsData& data);

/// Same as Load_KekkaFiles without the box: throws ResultFileError or
/// TextFileError.
void Read_KekkaFiles(const std::filesystem::path& folder, ResultsData& data);

/// Slope ratios of the step rows of direction d along the curve drawn (the
/// displacement along the push), MinSlopeRatio/MinSlopeStep,
/// and the cap of ElasticStep[d] at MinSlopeStep[d] (not on a direction that
/// reached no limit: its check stays at the last step).
void Calc_SlopeRatios(ResultsData& data, int d);

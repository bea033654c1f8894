// What the results window reads as it opens besides the step tables: the
// study direction and the chain counts, the pile and deck step files of every
// step, the report modes. Each loader takes the program folder; those that
// can fail show their failure with Show_ResultLoadFailure through the
// platform's UserIO and return false. A value that is not finite or larger
// in size than kLargestResultValue (result_lines.h) is a failure of its file.
#pragma once

#include "main/results/results_data.h"

#include <filesystem>
#include <string>

/// "hoko.qqq" and "pilnumber.qqq". A pile count outside 0..kMaxResultPiles or a negative
/// deck count is a failure; the counts then keep their values.
bool Read_QqqFiles(const std::filesystem::path& folder, ResultsData& data);

/// Fresh moment chains for KuiCount piles and the deck, with a step block
/// for every step of the longer direction.
void Alloc_MomentArrays(ResultsData& data);

/// Every pile and deck step file of both directions. A missing or short file,
/// or a node count beyond the lines that follow it, is a failure.
bool Read_StepFiles(const std::filesystem::path& folder, ResultsData& data);

/// One step file (throws ResultFileError or TextFileError).
void Read_KuiStepFile(const std::filesystem::path& folder, ResultsData& data, int d, int s);
void Read_JobuStepFile(const std::filesystem::path& folder, ResultsData& data, int d, int s);

/// Step file names: "D1005.dat", "D-1012.dat", "jbD1005.dat", "jbD-11000.dat".
std::string KuiStepFileName(int d, int s);
std::string JobuStepFileName(int d, int s);

/// What the window says when "GLF_DATA" cannot be read, before the file's
/// name and line or reason.
inline constexpr const char* kReportModesReset =
    "帳票に出力するステップの指定（GLF_DATA）を読めないため、各タブを「弾性限界」の指定にします。"
    "結果表示画面で指定し直して下さい。";

/// "GLF_DATA": the report modes of the four moment tabs. A missing file
/// gives mode 1 (elastic limit only) to every tab; a damaged or unreadable
/// one too, and the user is told so (kReportModesReset, the file and why).
void Read_GlfData(const std::filesystem::path& folder, ResultsData& data);

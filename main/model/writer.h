// The project-file writer: one text format for the project file (".qsb"),
// the defaults file "NEWFILE.QSB" and the calculation file "TVK_WIN.CAL".
//
// Layout: CP932, every line ends CR LF; line 1 the data version, line 2 the
// job name; value lines of 11-character right-aligned fields followed by an
// optional comment of 5 blanks and a "$" text; "$" heading lines; per-pile
// and per-span block heads "$杭"/"$桁" with the number right-aligned in 3.
// The counts and switches written earlier decide how many lines follow.
#pragma once

#include "main/model/model.h"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

/// Width of the value fields, and of the two wide soil fields (Kh, E0).
constexpr int kFieldWidth = 11;
constexpr int kWideFieldWidth = 15;

/// Lines of a project file at most. The largest project the model holds
/// (20 x 20 piles, 20 soil layers and 8 corrosion zones each, every load
/// table full) writes about 84,000 lines; the bound leaves as many again. A
/// file beyond it is no project and is refused while it is read.
constexpr std::size_t kLargestProjectLines = 84000;
constexpr std::size_t kMaxProjectFileLines = 2 * kLargestProjectLines;

/// The patterns of the fields that the run check reads as the calculation
/// file carries them (AsWritten with the same pattern).
namespace field_pattern {
inline constexpr const char* kDeckExtent = "##0.000";    // DeckLength, DeckWidth
inline constexpr const char* kLevel = "##0.000";         // DeckTopLevel, DeckBottomLevel, DosoTop, m
inline constexpr const char* kSpacing = "##0.000";       // KuiSpanPara, KuiSpanPerp: pile-line positions, m
inline constexpr const char* kPileLength = "##0.000";    // Length, EmbedLength, SectChangePos, m
inline constexpr const char* kApron = "#0.000";          // Jobuko.Apron, %
inline constexpr const char* kPavement = "#0.000";       // Jobuko.CurbPaveThick, m
inline constexpr const char* kCathodicRate = "0.00";     // 電気防食率
inline constexpr const char* kYears = "###0";            // ServiceLife, CathodicYears
inline constexpr const char* kFskUpper = "#0.000";       // m
inline constexpr const char* kFskRate = "#0.000";        // mm/year
inline constexpr const char* kBeamDim = "#0.000";        // Jobuko.BeamDim, m
inline constexpr const char* kSlabThick = "#0.000";      // Jobuko.SlabThick, m
inline constexpr const char* kTiltAngle = "#0.0";        // degrees
inline constexpr const char* kDiameter = "###0.000";     // mm
inline constexpr const char* kThick = "##0.000";         // mm
inline constexpr const char* kCohesion = "##0.000";      // kN/m2
inline constexpr const char* kSoilUnitWeight = "#0.00";  // kN/m3
inline constexpr const char* kNValue = "##0.00";
inline constexpr const char* kKh = "##0.000";   // kN/m3
inline constexpr const char* kE0 = "####0.00";  // kN/m2
}  // namespace field_pattern

/// A value that does not fit its field, a count or index outside its bound,
/// or a text that cannot be written. `Field` names the model field
/// ("KuiTable(1)(2).Length", "Gaibu.LoadCount(3)").
class ProjectFieldError : public std::runtime_error {
public:
    ProjectFieldError(const std::string& field, const std::string& problem);
    const std::string& Field() const { return field_; }

private:
    std::string field_;
};

/// A value the writer cannot write: not finite, or wider than its field.
/// `Value` is the value as the model holds it.
class ProjectValueError : public ProjectFieldError {
public:
    ProjectValueError(const std::string& field, const std::string& problem, double value)
        : ProjectFieldError(field, problem),
          value_(value)
    {
    }
    double Value() const { return value_; }

private:
    double value_;
};

/// The lines of the project file for `prj`, in UTF-8 without line ends.
/// Makes the writer's derivations on the way (CaseIndexPerp/CaseIndexPara,
/// the saved spacing copies, GaibuCaseNo moved into the study direction's
/// range, and the catalogue flag of a pile whose section the catalogue does
/// not hold cleared). Every value is checked before it is used: a formatted
/// value must leave at least one blank in its field (10 characters of 11,
/// 14 of 15), counts and indices must lie inside their bounds. Throws
/// ProjectFieldError on the first violation.
std::vector<std::string> Build_ProjectFileLines(Project& prj, float dataVersion);

/// The model fields written on each line of Build_ProjectFileLines, line
/// by line, in the writer's names ("KuiTable(1)(2).KhMethod(3)"); none on
/// a heading or text line.
std::vector<std::vector<std::string>> Build_ProjectFileFields(Project& prj, float dataVersion);

/// Every value field of Build_ProjectFileLines in file order: the writer's
/// name and the value as the model holds it (before its pattern rounds it).
std::vector<std::pair<std::string, double>> Build_ProjectFileValues(Project& prj, float dataVersion);

/// A value field as the writer writes it: its name, pattern and column.
struct WrittenFormat {
    std::string name;
    std::string pattern;
    int width = kFieldWidth;
};

/// Every value field of Build_ProjectFileLines in file order, with the
/// pattern and column it is written in.
std::vector<WrittenFormat> Build_ProjectFileFormats(Project& prj, float dataVersion);

/// Line 1: the data version with one blank (or "-") before and one after.
std::string DataVersionLine(float dataVersion);

/// Writes `prj` to `path` with App.DataVersion. flag 0 writes a project
/// file and then sets App.DataDir, App.DataFileName, the caption and clears
/// App.ModifiedSinceSave; any other flag writes a calculation file and
/// leaves them. The lines go to a temporary file in the same folder, which
/// replaces `path` only when complete, so a failure leaves an existing file
/// as it was. The snapshot is taken whether the write succeeded or not.
/// A failure shows one message (exclamation icon, App.AppTitle) naming the
/// file or field and why, and returns false.
bool Write_ProjectFile(const std::string& path, int16_t flag, Project& prj = Prj);

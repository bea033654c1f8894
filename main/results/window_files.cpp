/*
 * Turns the results window's state into lines of fixed-width fields and writes them as files that
 * change together. The small builders pair each path with its lines and the number of fields per
 * line, and the public writers hand one or more of these to Write_FieldFiles. That function
 * measures every file first, then converts and collects the bytes in an OutputSet, and commits
 * last. A failure at any stage shows one message and returns false, so callers need not report it
 * again.
 */
#include "main/results/window_files.h"

#include "common/exchange_files.h"
#include "common/printed_fields.h"
#include "common/result_formats.h"
#include "common/run_sets.h"
#include "main/model/helpers.h"
#include "main/model/model.h"
#include "main/model/writer.h"
#include "main/results/capacity_check.h"
#include "platform/files.h"
#include "platform/run_mark.h"
#include "platform/textfile.h"
#include "platform/userio.h"

namespace fs = std::filesystem;

namespace {

// Formatting and the width check share this value; if they differed, sound lines would be refused.
constexpr int kField = result_format::kWindowFieldWidth;
/// Fields of each line of "RSLT%d.DAT".
std::vector<int> RsltFields()
{
    // The counts are taken from the patterns of the capacity lines, so a field added to a pattern
    // is expected by the width check too.
    std::vector<int> fields;
    for (const auto& line : result_format::kCapacityLines)
        fields.push_back(static_cast<int>(PatternFields(line, kField).size()));
    return fields;
}

void ShowWriteFailure(const std::string& text)
{
    Ui().MessageBox(text, App.AppTitle, MsgButtons::Ok, MsgIcon::Exclamation);
}

}  // namespace

std::vector<std::string> KjGraph_Lines(const ReportRange ranges[kMomentTabs], const int16_t modes[kMomentTabs])
{
    std::vector<std::string> lines;
    for (int t = 0; t < kMomentTabs; ++t) {
        // The three patterns stand in the order of the fields: first step, last step, mode.
        const auto& pattern = result_format::kOutputChoiceLine;
        lines.push_back(Format_Right(ranges[t].First, pattern[0], kField) +
                        Format_Right(ranges[t].Last, pattern[1], kField) + Format_Right(modes[t], pattern[2], kField));
    }
    return lines;
}

std::string GlfData_Line(const int16_t modes[kMomentTabs])
{
    std::string line;
    for (int t = 0; t < kMomentTabs; ++t) line += Format_Right(modes[t], "0", kField);
    return line;
}

bool Write_FieldFiles(const std::vector<FieldFile>& files, const fs::path* mark)
{
    // This pass finishes for all files before any output is prepared, so a bad value in the last
    // file stops the first one too. Lines beyond the end of fieldsPerLine are not measured.
    for (const FieldFile& file : files) {
        for (std::size_t i = 0; i < file.lines.size() && i < file.fieldsPerLine.size(); ++i) {
            // A value too wide for its field lengthens the line instead of being cut. "GLF_DATA"
            // has four fields and needs 44 characters; one value of 13 would make it 46.
            if (CharCount(file.lines[i]) != static_cast<std::size_t>(kField * file.fieldsPerLine[i])) {
                ShowWriteFailure(file.path.string() + ": 書き込みを中止しました（" + std::to_string(i + 1) +
                                 "行目の値が" + std::to_string(kField) + "桁の欄に収まりません: " + file.lines[i] +
                                 "）");
                return false;
            }
        }
    }
    OutputSet outputs;
    // Files are only added here. Returning from this loop leaves the function before either commit
    // is reached.
    for (const FieldFile& file : files) {
        std::string bytes;
        for (std::size_t i = 0; i < file.lines.size(); ++i) {
            // The conversion reports failure by throwing; caught here, it becomes a message with
            // the file and the line, counted from 1.
            try {
                bytes += Utf8ToCp932(file.lines[i]) + "\r\n";
            } catch (const TextFileError& e) {
                ShowWriteFailure(file.path.string() + ": " + std::to_string(i + 1) + "行目: " + e.what());
                return false;
            }
        }
        // Zero means success; any other value is the system's error code, which SystemReason puts
        // into words.
        if (const int error = outputs.Add(file.path, bytes)) {
            ShowWriteFailure(file.path.string() + ": 書き込めません（" + SystemReason(error) + "）");
            return false;
        }
    }
    // The commit handles the files together, so only it can tell which one failed.
    fs::path failed;
    // A marked set names the results it was made from (the run lock the
    // window holds keeps them as they were read). Results without a mark
    // are of a folder no marking program wrote: no mark makes it one.
    std::optional<MarkedFile> results;
    // The results' mark is looked for in the folder of the mark to be written. Without a `mark`
    // argument `results` stays empty, and the plain commit is used.
    if (mark != nullptr) results = MarkOfFile(mark->parent_path() / kResultMarkFile);
    if (const int error =
            results ? outputs.CommitMarked(*mark, IsWindowSetFile, &failed, {*results}) : outputs.Commit(&failed)) {
        ShowWriteFailure(failed.string() + ": 書き込めません（" + SystemReason(error) + "）");
        return false;
    }
    return true;
}

namespace {

std::vector<FieldFile> RsltFiles(const fs::path& folder, const ResultsData& data, const bool overlayTicked[2])
{
    std::vector<FieldFile> files;
    // Direction 0 goes before direction 1, and this order is kept in the set.
    for (int d = 0; d < 2; ++d)
        files.push_back({folder / RsltFile(d), Rslt_FileLines(data, d, overlayTicked[d]), RsltFields()});
    return files;
}

FieldFile KjGraphFile(const fs::path& folder, const ReportRange ranges[kMomentTabs], const int16_t modes[kMomentTabs])
{
    // One count for each moment tab: four lines of three fields, 33 characters each. The list has
    // to grow with kMomentTabs, or the added lines would go unmeasured.
    return {folder / kOutputChoiceFile, KjGraph_Lines(ranges, modes), {3, 3, 3, 3}};
}

FieldFile GlfDataFile(const fs::path& folder, const int16_t modes[kMomentTabs])
{
    return {folder / kReportModesFile, {GlfData_Line(modes)}, {4}};
}

}  // namespace

bool Write_RsltFiles(const fs::path& folder, const ResultsData& data, const bool overlayTicked[2])
{
    // No mark is passed, so this set is committed without one; the two single-file writers below
    // do the same.
    return Write_FieldFiles(RsltFiles(folder, data, overlayTicked));
}

bool Write_KjGraph(const fs::path& folder, const ReportRange ranges[kMomentTabs], const int16_t modes[kMomentTabs])
{
    return Write_FieldFiles({KjGraphFile(folder, ranges, modes)});
}

bool Write_GlfData(const fs::path& folder, const int16_t modes[kMomentTabs])
{
    return Write_FieldFiles({GlfDataFile(folder, modes)});
}

bool Write_WindowFiles(const fs::path& folder, const ResultsData& data, const bool overlayTicked[2],
                       const ReportRange ranges[kMomentTabs], const int16_t modes[kMomentTabs])
{
    // The position in this list is the order of the set, so "GLF_DATA" comes first and
    // "KJGRAPH.DAT" last.
    std::vector<FieldFile> files = {GlfDataFile(folder, modes)};
    // The returned vector lives until the loop ends, so its entries can be moved out instead of
    // copied.
    for (FieldFile& rslt : RsltFiles(folder, data, overlayTicked)) files.push_back(std::move(rslt));
    files.push_back(KjGraphFile(folder, ranges, modes));
    const fs::path mark = folder / kWindowMarkFile;
    return Write_FieldFiles(files, &mark);
}

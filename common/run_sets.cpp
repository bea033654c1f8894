/*
 * Sorts the file names of a run folder into frame, result and window sets, and checks those sets
 * against their run marks. Each name test goes to RunSetFault as a predicate beside its set's
 * mark; the two fault functions differ in the sets they list and the one mark they leave out.
 */
#include "common/run_sets.h"

#include "common/exchange_files.h"
#include "platform/run_mark.h"

#include <regex>

bool IsFrameSetFile(std::string_view name)
{
    return name == kFrameFile || name == kChkFile || name == kDirectionFile || name == kShgnFile;
}

bool IsEngineResultFile(std::string_view name)
{
    // The whole name must match, case included. A step number is a 1 with at least three more
    // digits: D1005.dat passes, D100.dat does not.
    static const std::regex kResultName(
        "datalist2?\\.csv|pilnumber\\.qqq|kui_siji\\.csv|data_pmax[01]\\.csv|h_sig[01]\\.csv|"
        "KEKKA[01]\\.DAT|RSLT[01]\\.DAT|(Danmen|Heni)-?1[0-9]{3,}\\.csv|(D|H|jbD|jbH)-?1[0-9]{3,}\\.dat");
    return std::regex_match(name.begin(), name.end(), kResultName);
}

bool IsResultSetFile(std::string_view name) { return name == kFlagFile || IsEngineResultFile(name); }

bool IsWindowSetFile(std::string_view name)
{
    // The two RSLT names also match IsEngineResultFile, so they count in both the result set and
    // the window set.
    return name == RsltFile(0) || name == RsltFile(1) || name == kOutputChoiceFile || name == kReportModesFile;
}

const std::vector<std::string_view>& RunMarkFiles()
{
    static const std::vector<std::string_view> marks = {
        kFrameMarkFile, kResultMarkFile, kWindowMarkFile, kReportMarkFile, kCheckListMarkFile};
    return marks;
}

namespace {

/// The marks that make a folder marked for the reader whose own output set
/// `own` marks: its own mark tells nothing of the sets it reads.
std::vector<std::string_view> MarksBesides(std::string_view own)
{
    std::vector<std::string_view> marks;
    for (const std::string_view mark : RunMarkFiles())
        if (mark != own) marks.push_back(mark);
    return marks;
}

}  // namespace

std::string FrameSetFault(const std::filesystem::path& folder)
{
    // The result mark is left out because this reader's own output carries it; left from an
    // earlier run, it alone does not make the folder marked.
    return RunSetFault(folder, {{kFrameMarkFile, IsFrameSetFile}}, MarksBesides(kResultMarkFile));
}

std::string ResultSetsFault(const std::filesystem::path& folder, ResultsReader reader)
{
    const bool window = reader == ResultsReader::Window;
    // For the report the window mark still counts as a mark, and changed input refuses that set
    // instead of ignoring it.
    return RunSetFault(folder,
                       {{kFrameMarkFile, IsFrameSetFile},
                        {kResultMarkFile, IsResultSetFile},
                        {kWindowMarkFile, IsWindowSetFile, window ? ChangedInput::SetIgnored : ChangedInput::Refused}},
                       MarksBesides(window ? kWindowMarkFile : kReportMarkFile));
}

const std::vector<std::string>& CatalogueFiles()
{
    static const std::vector<std::string> files = {
        "PC_HORO", "HoroData.hro", "HoroData.hro2", "HoroData.hro3", "Kt_s_jpn.kui"};
    return files;
}

std::vector<MarkedFile> CalFileInputs(const std::filesystem::path& folder)
{
    if (std::optional<MarkedFile> cal = MarkOfFile(folder / kCalFile)) return {*cal};
    return {};
}

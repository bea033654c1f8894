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
    static const std::regex kResultName(
        "datalist2?\\.csv|pilnumber\\.qqq|kui_siji\\.csv|data_pmax[01]\\.csv|h_sig[01]\\.csv|"
        "KEKKA[01]\\.DAT|RSLT[01]\\.DAT|(Danmen|Heni)-?1[0-9]{3,}\\.csv|(D|H|jbD|jbH)-?1[0-9]{3,}\\.dat");
    return std::regex_match(name.begin(), name.end(), kResultName);
}

bool IsResultSetFile(std::string_view name) { return name == kFlagFile || IsEngineResultFile(name); }

bool IsWindowSetFile(std::string_view name)
{
    return name == RsltFile(0) || name == RsltFile(1) || name == kOutputChoiceFile || name == kReportModesFile;
}

std::string FrameSetFault(const std::filesystem::path& folder)
{
    return RunSetFault(folder, {{kFrameMarkFile, IsFrameSetFile}});
}

std::string ResultSetsFault(const std::filesystem::path& folder)
{
    return RunSetFault(folder,
                       {{kFrameMarkFile, IsFrameSetFile},
                        {kResultMarkFile, IsResultSetFile},
                        {kWindowMarkFile, IsWindowSetFile, ChangedInput::SetIgnored}});
}

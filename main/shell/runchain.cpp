#include "main/shell/runchain.h"

#include "common/exchange_files.h"
#include "main/model/helpers.h"
#include "main/model/model.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/textfile.h"
#include "platform/userio.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace fs = std::filesystem;

namespace {

// The work files of the last run, deleted before a new one, in this order.
constexpr std::array<const char*, 11> kWorkFilePatterns = {
    "*.csv", "*.tmp", "*.pfm", "*.pdt", "Z*.pzk", "*.qqq", "K*.DAT", "R*.DAT", "D*.DAT", "H*.DAT", "j*.DAT"};

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool Match(const char* n, const char* p)
{
    if (*p == '\0') return *n == '\0';
    if (*p == '*') return Match(n, p + 1) || (*n != '\0' && Match(n + 1, p));
    return *n != '\0' && Lower(*n) == Lower(*p) && Match(n + 1, p + 1);
}

constexpr const char* kRunStopped = "計算を中止します。";

void ShowError(const std::string& text) { Ui().MessageBox(text, App.AppTitle, MsgButtons::Ok, MsgIcon::Critical); }

/// Removes a flag file before the child that writes it, so that a child
/// which leaves none is not judged by the last run's flags.
bool RemoveFlagFile(const fs::path& file)
{
    std::error_code ec;
    fs::remove(file, ec);
    if (!ec) return true;
    ShowError(file.string() + " を削除できません（" + ec.message() + "）");
    return false;
}

/// The files Halvane writes into the program folder: the job files and
/// what the results window writes at its close.
bool IsOwnOutput(std::string_view name)
{
    return name == kCalFile || name == "CAL_DATA" || name == "TIMEDATE" || name == "RSLT0.DAT" || name == "RSLT1.DAT" ||
           name == kOutputChoiceFile || name == kReportModesFile || name == kWindowMarkFile;
}

}  // namespace

bool Claim_RunFolder(const RunLock& run, const fs::path& programFolder)
{
    if (const std::string refusal = RunLockMessage(run, programFolder); !refusal.empty()) {
        Ui().MessageBox(refusal, App.AppTitle, MsgButtons::Ok, run.Busy() ? MsgIcon::Exclamation : MsgIcon::Critical);
        return false;
    }
    int refusal = 0;
    if (const fs::path refused = FirstRefusedOutput(programFolder, IsOwnOutput, &refusal); !refused.empty()) {
        ShowError(refused.string() + " に書き込めません（" + SystemReason(refusal) + "）");
        return false;
    }
    RemoveLeftoverTemporaries(programFolder, IsOwnOutput);
    return true;
}

bool MatchesPattern(const std::string& name, const std::string& pattern)
{
    return Match(name.c_str(), pattern.c_str());
}

void Delete_WorkFiles(const fs::path& programFolder)
{
    for (const char* pattern : kWorkFilePatterns) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(programFolder, ec)) {
            if (!entry.is_regular_file()) continue;
            if (!MatchesPattern(entry.path().filename().string(), pattern)) continue;
            std::error_code removeError;
            fs::remove(entry.path(), removeError);  // a file that stays is overwritten by its writer
        }
    }
}

bool Write_JobFiles(const fs::path& programFolder, const std::string& dataFileName, std::time_t when)
{
    // The project name less its extension; a name too short to have one stays whole.
    const std::string job = CharCount(dataFileName) < 4 ? dataFileName : DropLastChars(dataFileName, 4);
    std::tm local{};
    localtime_r(&when, &local);
    char date[16], time[16];
    std::strftime(date, sizeof date, kRunDateFormat, &local);
    std::strftime(time, sizeof time, kRunTimeFormat, &local);
    try {
        WriteTextLines(programFolder / "CAL_DATA", {job});
        WriteTextLines(programFolder / "TIMEDATE", {date, time});
    } catch (const std::exception& e) {
        Ui().MessageBox(e.what(), App.AppTitle, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

bool Check_Child(const ProcessResult& result, const std::string& exeName, const std::string& stopped,
                 const std::function<std::string(const std::string&)>& words)
{
    const std::string name = ExecutableName(exeName);
    if (!result.started) {
        // The runner says which file it tried and why.
        ShowError(name + " を起動できません。\n" + result.stderrText);
        return false;
    }
    if (result.crashed) {
        ShowError(name + " が異常終了しました。" + stopped);
        return false;
    }
    if (result.exitCode == 0) return true;
    if (result.exitCode == 1) {
        std::string text = result.stderrText;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (text.empty()) text = name + " がエラーで終了しました。";
        if (words) text = words(text);
        Ui().MessageBox(text, name, MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    ShowError(name + " が終了コード " + std::to_string(result.exitCode) + " で終了しました。" + stopped);
    return false;
}

ChainEnd Run_CalcChain(const fs::path& programFolder, const std::string& dataFileName, RunChainSteps& steps)
{
    std::error_code ec;
    fs::current_path(programFolder, ec);
    if (!steps.Commit_Screen()) return ChainEnd::InputError;
    if (steps.Chk_InputData() == 1) return ChainEnd::InputError;
    if (steps.Chk_RunInput && steps.Chk_RunInput() == 1) return ChainEnd::InputError;
    if (steps.Ask_SaveChanges() == SaveAnswer::Abort) return ChainEnd::Cancelled;
    // A Save dialog may have moved the current folder; every later file is
    // named in the program folder.
    fs::current_path(programFolder, ec);

    // One run at a time in the folder, taken before anything of the run is
    // written; the children run under this lock.
    std::optional<RunLock> run(std::in_place, programFolder);
    if (!Claim_RunFolder(*run, programFolder)) return ChainEnd::FolderBusy;
    Delete_WorkFiles(programFolder);
    // Without a current calculation file the children would analyse the
    // last run's data: stop after the writer's message.
    if (!steps.Write_ProjectFile((programFolder / kCalFile).string(), 1)) return ChainEnd::WriteFailed;

    steps.SetWindowEnabled(false);
    struct EnableOnExit {
        RunChainSteps& s;
        bool armed = true;
        ~EnableOnExit()
        {
            if (armed) s.SetWindowEnabled(true);
        }
    } enable{steps};

    if (!Write_JobFiles(programFolder, dataFileName, std::time(nullptr))) return ChainEnd::WriteFailed;
    App.ModifiedSinceCal = 0;

    if (!Check_Child(steps.RunChild("Wessary.exe"), "Wessary.exe", kRunStopped, steps.InScreenWords))
        return ChainEnd::ChildFailed;

    if (!RemoveFlagFile(programFolder / kChkFile)) return ChainEnd::ChildFailed;
    if (!Check_Child(steps.RunChild("Mirelka.exe"), "Mirelka.exe", kRunStopped, steps.InScreenWords))
        return ChainEnd::ChildFailed;
    if (steps.Chk_ModelFlags() == 1) return ChainEnd::ModelFlagRaised;

    if (!RemoveFlagFile(programFolder / kFlagFile)) return ChainEnd::ChildFailed;
    if (!Check_Child(steps.RunChild("Tornquil.exe"), "Tornquil.exe", kRunStopped, steps.InScreenWords))
        return ChainEnd::ChildFailed;
    if (steps.Chk_CalFlag() == 1) return ChainEnd::NotFinished;

    // The results window, once open, keeps the main window disabled itself,
    // and holds the folder's lock itself for as long as it is open.
    enable.armed = false;
    run.reset();
    steps.SetWindowEnabled(true);
    steps.ShowResults();
    return ChainEnd::Done;
}

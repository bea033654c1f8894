#include "main/shell/reportchain.h"

#include "common/exchange_files.h"
#include "main/model/model.h"
#include "main/shell/runchain.h"
#include "platform/folder_lock.h"
#include "platform/run_mark.h"
#include "platform/userio.h"

namespace fs = std::filesystem;

// Two CRs: the box shows an empty line between the sentences.
const char* const kStaleResultsQuestion =
    "データは更新されていますが、計算が実行されていません。\r\r帳票印刷しますか？";

const char* const kReportCutShortBefore =
    "前回の帳票印刷が途中で終わったため、帳票のページがそろっていません。\r\r帳票を作り直します。";
const char* const kReportCutShort =
    "帳票印刷が途中で終わったため、帳票のページがそろっていません（前の帳票の一部も書き換えられています）。"
    "\r\rもう一度帳票印刷を実行して下さい。";
const char* const kCheckListCutShort =
    "前回の計算実行が途中で終わったため、入力チェックリストのページがそろっていません。\r\r"
    "計算を実行し直して下さい。";

namespace {

constexpr const char* kStopped = "帳票印刷を中止します。";

/// Says so when the report's pages are not the set their mark names: a print
/// stopped between Drosset's renames left pages of two runs.
void Tell_ReportCutShort(const fs::path& programFolder, const char* text, const char* mark = kReportMarkFile)
{
    if (RunSetCutShort(programFolder / mark)) Ui().MessageBox(text, App.AppTitle, MsgButtons::Ok, MsgIcon::Exclamation);
}

/// The viewer ends with 0 or 1 when closed; anything else is reported.
bool Check_Viewer(const ProcessResult& result, const std::string& exeName)
{
    if (result.started && !result.crashed && (result.exitCode == 0 || result.exitCode == 1)) return true;
    const std::string name = ExecutableName(exeName);
    std::string text;
    if (!result.started)
        text = name + " を起動できません。\n" + result.stderrText;
    else if (result.crashed)
        text = name + " が異常終了しました。";
    else
        text = name + " が終了コード " + std::to_string(result.exitCode) + " で終了しました。";
    Ui().MessageBox(text, App.AppTitle, MsgButtons::Ok, MsgIcon::Critical);
    return false;
}

}  // namespace

ReportEnd Run_ReportChain(const fs::path& programFolder, ReportChainSteps& steps)
{
    std::error_code ec;
    fs::current_path(programFolder, ec);
    if (App.ModifiedSinceCal == -1 &&
        Ui().MessageBox(kStaleResultsQuestion, "確認", MsgButtons::YesNoDefaultNo, MsgIcon::Exclamation) !=
            MsgAnswer::Yes)
        return ReportEnd::Declined;

    // The pages are written and shown under the folder's lock, so that no
    // run replaces them meanwhile.
    const RunLock run(programFolder);
    if (!Claim_RunFolder(run, programFolder)) return ReportEnd::FolderBusy;

    steps.SetWindowEnabled(false);
    struct EnableOnExit {
        ReportChainSteps& s;
        ~EnableOnExit() { s.SetWindowEnabled(true); }
    } enable{steps};

    // Drosset reports a missing input itself (exit code 1, its text shown as
    // "error"). A cancelled Drosset is killed: its pages are committed
    // together, so the previous report stays, and no viewer starts.
    Tell_ReportCutShort(programFolder, kReportCutShortBefore);
    Tell_ReportCutShort(programFolder, kCheckListCutShort, kCheckListMarkFile);  // Drosset does not mend it
    const ProcessResult writer = steps.RunChild("Drosset.exe", {});
    if (writer.cancelled) {
        Tell_ReportCutShort(programFolder, kReportCutShort);
        return ReportEnd::Cancelled;
    }
    if (!Check_Child(writer, "Drosset.exe", kStopped)) {
        Tell_ReportCutShort(programFolder, kReportCutShort);
        return ReportEnd::WriterFailed;
    }
    if (!Check_Viewer(steps.RunChild("Palinor.EXE", {"/NotEdit", "/PDTOPEN"}), "Palinor.EXE"))
        return ReportEnd::ViewerFailed;
    return ReportEnd::Done;
}

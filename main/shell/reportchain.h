// The print command: the question when the data changed since the last run,
// the report writer Drosset, then the viewer Palinor on the pages it wrote.
#pragma once

#include "platform/process.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

/// What the command calls; the main window wires these.
struct ReportChainSteps {
    /// Runs a program of the program folder with arguments and waits for it;
    /// a result marked cancelled ends the command without a message.
    std::function<ProcessResult(const std::string& exeName, const std::vector<std::string>& arguments)> RunChild;
    std::function<void(bool)> SetWindowEnabled;
};

enum class ReportEnd { Declined, FolderBusy, WriterFailed, Cancelled, ViewerFailed, Done };

/// The question asked before printing results older than the data.
extern const char* const kStaleResultsQuestion;

/// What the command says when the pages in the program folder are not the
/// set their run mark names (a Drosset or Wessary stopped between its
/// renames): before Drosset runs, after a Drosset that did not end well, and
/// for the check list, which only a calculation run writes again.
extern const char* const kReportCutShortBefore;
extern const char* const kReportCutShort;
extern const char* const kCheckListCutShort;

/// Runs the command in `programFolder`. The window is disabled while Drosset
/// and the viewer run and enabled again on every way out.
ReportEnd Run_ReportChain(const std::filesystem::path& programFolder, ReportChainSteps& steps);

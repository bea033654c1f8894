// The analysis run: clean-up of the last run's work files, the calculation
// file and the two job files, then the child programs one after another,
// with the flag files they leave checked between them.
#pragma once

#include "main/model/filecommands.h"
#include "platform/folder_lock.h"
#include "platform/process.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

/// What the chain calls; the main window wires these.
struct RunChainSteps {
    /// False when the screen shown may not be left (its message shown).
    std::function<bool()> Commit_Screen;
    std::function<int16_t()> Chk_InputData;
    /// What only a run needs (lengths, Kh methods); 1 after its message.
    std::function<int16_t()> Chk_RunInput;
    /// A child's refusal in the screens' words (RefusalInScreenWords on
    /// the project being run); the text as it is when not set.
    std::function<std::string(const std::string&)> InScreenWords;
    std::function<SaveAnswer()> Ask_SaveChanges;
    std::function<bool(const std::string& path, int16_t flag)> Write_ProjectFile;
    /// Runs a child ("Mirelka.exe") in the program folder and waits for it.
    std::function<ProcessResult(const std::string& exeName)> RunChild;
    std::function<void(bool)> SetWindowEnabled;
    std::function<int16_t()> Chk_ModelFlags;
    std::function<int16_t()> Chk_CalFlag;
    std::function<void()> ShowResults;
};

/// A run (the calculation or the report) may go on in `programFolder`:
/// false after a message when another run holds it or no lock can be taken
/// there (its file named); otherwise the temporaries that a killed run of
/// Halvane left are removed.
bool Claim_RunFolder(const RunLock& run, const std::filesystem::path& programFolder);

enum class ChainEnd { InputError, Cancelled, FolderBusy, WriteFailed, ChildFailed, ModelFlagRaised, NotFinished, Done };

/// Runs the whole chain in `programFolder`. The window is disabled from the
/// writing of the job files on and enabled again on every way out.
ChainEnd Run_CalcChain(const std::filesystem::path& programFolder, const std::string& dataFileName,
                       RunChainSteps& steps);

/// Deletes the work files of the last run (file-name patterns, case ignored).
void Delete_WorkFiles(const std::filesystem::path& programFolder);

/// Case-insensitive match of a file name against a pattern with "*".
bool MatchesPattern(const std::string& name, const std::string& pattern);

/// Writes "CAL_DATA" (the project file name less its extension) and
/// "TIMEDATE" ("yy/mm/dd", "hh:nn:ss" of `when`); false after a message.
bool Write_JobFiles(const std::filesystem::path& programFolder, const std::string& dataFileName, std::time_t when);

/// True when the child ended with code 0. Otherwise shows why it stopped:
/// its own error text (code 1) through `words` when given, in a box titled
/// with the program's name, or that it could not be started, crashed or
/// ended with an unexpected code, followed by `stopped` (what stops with it).
bool Check_Child(const ProcessResult& result, const std::string& exeName,
                 const std::string& stopped = "計算を中止します。",
                 const std::function<std::string(const std::string&)>& words = {});

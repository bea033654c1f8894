// A copied program folder holding a sample project's frame model: the project
// written as "TVK_WIN.CAL" by the main program's writer, then the generator
// run on it; and the engine's run on it, shared by the tests of a program.
// For the whole-calculation tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/exchange_files.h"
#include "common/tests/damaged_input.h"
#include "main/model/catalog.h"
#include "main/model/model.h"
#include "main/model/writer.h"
#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

namespace sample_folder {

namespace fs = std::filesystem;

inline void ExpectRan(const ProcessResult& r, const char* program)
{
    EXPECT_TRUE(r.started) << program;
    EXPECT_FALSE(r.crashed) << program;
    EXPECT_EQ(r.exitCode, 0) << program << ": " << r.stderrText;
}

/// The files of `folder` and its subfolders by relative name: the bytes of
/// each file, the target of each link (the programs and fixtures are links
/// to files no test changes).
inline std::map<fs::path, std::string> FolderState(const fs::path& folder)
{
    std::map<fs::path, std::string> state;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path name = fs::relative(entry.path(), folder);
        if (entry.is_symlink())
            state[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            state[name] = testsupport::ReadBytes(entry.path());
    }
    return state;
}

/// What a run left in its folder.
struct Outcome {
    ProcessResult result;
    std::map<fs::path, std::string> written;  // relative name, bytes
    std::vector<fs::path> removed;
};

/// Runs `program` in `folder` with `arguments` as RunProgram does, once per
/// program, arguments and folder contents in a test program: a later run on
/// the same bytes gets the first one's result, and the files it wrote or
/// removed are written or removed again. Under the sanitizers every start of
/// a program costs a second or more, and the tests sharing a run only read
/// what it left.
inline ProcessResult RunOnce(const fs::path& folder, const std::string& program,
                             const std::vector<std::string>& arguments = {})
{
    static std::map<std::string, Outcome> outcomes;  // by program, arguments and folder contents

    const std::map<fs::path, std::string> before = FolderState(folder);
    std::string key = ExecutableName(program) + '\0';
    for (const std::string& argument : arguments) key += argument + '\0';
    for (const auto& [name, bytes] : before) key += name.string() + '\0' + std::to_string(bytes.size()) + '\0' + bytes;

    if (const auto found = outcomes.find(key); found != outcomes.end()) {
        for (const fs::path& name : found->second.removed) fs::remove(folder / name);
        for (const auto& [name, bytes] : found->second.written) {
            fs::create_directories((folder / name).parent_path());
            testsupport::WriteBytes(folder / name, bytes);
        }
        return found->second.result;
    }
    Outcome outcome;
    outcome.result = RunProgram(folder, program, {}, arguments);
    const std::map<fs::path, std::string> after = FolderState(folder);
    for (const auto& [name, bytes] : after) {
        const auto old = before.find(name);
        if (old == before.end() || old->second != bytes) outcome.written[name] = bytes;
    }
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) outcome.removed.push_back(name);
    return outcomes.emplace(key, std::move(outcome)).first->second.result;
}

/// Copies the program folder into `dir` and writes `prj` there as
/// "TVK_WIN.CAL" with the main program's writer; returns the folder.
inline std::filesystem::path WriteCalcFile(const std::filesystem::path& dir, Project& prj)
{
    const std::string bin = testsupport::BuildProgramFolder().string();
    Read_PcHoro(bin);
    Read_HoroData3(bin + "/" + HoroFileOfEdition(0), Catalogues().HoroCount());
    Read_KuiCatalog(bin + "/Kt_s_jpn.kui");

    const std::filesystem::path folder = testsupport::CopyProgramFolder(dir);
    {
        ScriptedUserIO ui;  // any message box fails the test
        ScopedUi scoped(ui);
        EXPECT_TRUE(Write_ProjectFile((folder / kCalFile).string(), 1, prj));
    }
    return folder;
}

/// WriteCalcFile, then Mirelka run there (RunOnce); returns the folder.
/// Check HasFatalFailure() after it.
inline std::filesystem::path WriteSampleFrame(const std::filesystem::path& dir, Project& prj)
{
    const std::filesystem::path folder = WriteCalcFile(dir, prj);
    ExpectRan(RunOnce(folder, "Mirelka.exe"), "Mirelka");
    return folder;
}

/// Runs the engine in `folder` as RunProgram(folder, "Tornquil.exe") does,
/// once per calculation file and frame model in a test program: a later run
/// on the same two files gets the result and the files of the first one.
/// Under the sanitizers one run of a sample takes many seconds, and most
/// tests only read its results.
inline ProcessResult RunEngine(const std::filesystem::path& folder)
{
    struct Run {
        ProcessResult result;
        std::map<fs::path, std::string> written;  // file name, bytes
        std::vector<fs::path> removed;            // file names (an earlier run's, the window's mark)
    };
    static std::map<std::string, Run> runs;  // by the bytes of the two input files

    const auto input = [&](const char* name) {
        return fs::exists(folder / name) ? testsupport::ReadBytes(folder / name) : std::string("(none)");
    };
    const std::string key = input(kCalFile) + '\0' + input(kFrameFile);
    if (const auto found = runs.find(key); found != runs.end()) {
        for (const fs::path& name : found->second.removed) fs::remove(folder / name);
        for (const auto& [name, bytes] : found->second.written) testsupport::WriteBytes(folder / name, bytes);
        return found->second.result;
    }
    const auto before = damaged_input::FileTimes(folder);
    Run run;
    run.result = RunProgram(folder, "Tornquil.exe");
    const auto after = damaged_input::FileTimes(folder);
    for (const auto& [file, time] : after) {
        const auto old = before.find(file);
        if (!fs::is_symlink(file) && (old == before.end() || old->second != time))
            run.written[file.filename()] = testsupport::ReadBytes(file);
    }
    for (const auto& [file, time] : before)
        if (!after.count(file)) run.removed.push_back(file.filename());
    return runs.emplace(key, std::move(run)).first->second.result;
}

}  // namespace sample_folder

// Child programs run once per input in a test program, as
// sample_folder::RunEngine runs the engine: a later run of the same program
// with the same arguments in a folder whose files hold the same bytes gets
// the result of the first run, and the files that run wrote or removed are
// written or removed again. Under the sanitizers every start of a program
// costs a second or more, and the tests sharing a run only read what it left.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/exchange_files.h"
#include "engine/tests/sample_folder.h"
#include "main/model/catalog.h"
#include "main/model/model.h"
#include "main/model/writer.h"
#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

namespace drosset::program_runs {

namespace fs = std::filesystem;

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
/// program, arguments and folder contents in a test program.
inline ProcessResult Run(const fs::path& folder, const std::string& program,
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

/// sample_folder::WriteSampleFrame with the generator's run shared: the
/// program folder copied into `dir`, `prj` written there as "TVK_WIN.CAL",
/// then Mirelka. Check HasFatalFailure() after it.
inline fs::path WriteSampleFrame(const fs::path& dir, Project& prj)
{
    const std::string bin = testsupport::BuildProgramFolder().string();
    Read_PcHoro(bin);
    Read_HoroData3(bin + "/" + HoroFileOfEdition(0));
    Read_KuiCatalog(bin + "/Kt_s_jpn.kui");

    const fs::path folder = testsupport::CopyProgramFolder(dir);
    {
        ScriptedUserIO ui;  // any message box fails the test
        ScopedUi scoped(ui);
        EXPECT_TRUE(Write_ProjectFile((folder / kCalFile).string(), 1, prj));
    }
    sample_folder::ExpectRan(Run(folder, "Mirelka.exe"), "Mirelka");
    return folder;
}

}  // namespace drosset::program_runs

// Running a child program on an input that may be damaged, and the contract
// every run keeps: it starts and ends by itself within a generous limit,
// with exit code 0 or 1; 1 comes with a message on standard error, and 0
// leaves no infinity or NaN in any file it wrote.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/printf_text.h"
#include "platform/process.h"
#include "testsupport.h"

namespace damaged_input {

namespace fs = std::filesystem;

/// A folder holding links to the given programs of the program folder
/// (by default the generator and the engine), nothing else.
inline fs::path ProgramFolder(const fs::path& dir,
                              std::initializer_list<const char*> programs = {"Mirelka", "Tornquil"})
{
    for (const char* program : programs) fs::create_symlink(testsupport::BuildProgramFolder() / program, dir / program);
    return dir;
}

struct ChildRun {
    ProcessResult result;
    bool hung = false;
    std::map<fs::path, fs::file_time_type> before;  // files and their times before the run
};

inline std::map<fs::path, fs::file_time_type> FileTimes(const fs::path& folder)
{
    std::map<fs::path, fs::file_time_type> times;
    std::error_code ec;  // an entry that cannot be followed (a link to itself) is no file
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file(ec)) times[entry.path()] = entry.last_write_time();
    return times;
}

/// Runs `program` in `folder`; one that has not ended after a minute counts
/// as hung and is killed.
inline ChildRun RunChild(const fs::path& folder, const std::string& program,
                         const std::vector<std::string>& arguments = {})
{
    ChildRun run;
    run.before = FileTimes(folder);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    try {
        run.result = RunProgram(
            folder,
            program,
            [&] {
                if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("hung");
            },
            arguments);
    } catch (const std::runtime_error&) {
        run.hung = true;
    }
    return run;
}

inline void ExpectContract(const fs::path& folder, const ChildRun& run)
{
    const ProcessResult& r = run.result;
    ASSERT_FALSE(run.hung);
    ASSERT_TRUE(r.started) << r.stderrText;
    ASSERT_FALSE(r.crashed) << "signal " << r.signalNumber << ": " << r.stderrText;
    ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 1) << r.exitCode << ": " << r.stderrText;
    if (r.exitCode == 1) {
        EXPECT_FALSE(r.stderrText.empty());
        return;
    }
    for (const auto& [file, time] : FileTimes(folder)) {
        const auto old = run.before.find(file);
        if (old != run.before.end() && old->second == time) continue;
        EXPECT_FALSE(HasNonFiniteField(testsupport::ReadBytes(file))) << file;
    }
}

}  // namespace damaged_input

// A copied program folder holding a sample project's frame model: the project
// written as "TVK_WIN.CAL" by the main program's writer, then the generator
// run on it. For the whole-calculation tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/exchange_files.h"
#include "main/model/catalog.h"
#include "main/model/model.h"
#include "main/model/writer.h"
#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

namespace sample_folder {

inline void ExpectRan(const ProcessResult& r, const char* program)
{
    EXPECT_TRUE(r.started) << program;
    EXPECT_FALSE(r.crashed) << program;
    EXPECT_EQ(r.exitCode, 0) << program << ": " << r.stderrText;
}

/// Copies the program folder into `dir`, writes `prj` there as "TVK_WIN.CAL"
/// and runs Mirelka; returns the folder. Check HasFatalFailure() after it.
inline std::filesystem::path WriteSampleFrame(const std::filesystem::path& dir, Project& prj)
{
    const std::string bin = testsupport::BuildProgramFolder().string();
    Read_PcHoro(bin);
    Read_HoroData3(bin + "/" + HoroFileOfEdition(0));
    Read_KuiCatalog(bin + "/Kt_s_jpn.kui");

    const std::filesystem::path folder = testsupport::CopyProgramFolder(dir);
    {
        ScriptedUserIO ui;  // any message box fails the test
        ScopedUi scoped(ui);
        EXPECT_TRUE(Write_ProjectFile((folder / kCalFile).string(), 1, prj));
    }
    ExpectRan(RunProgram(folder, "Mirelka.exe"), "Mirelka");
    return folder;
}

}  // namespace sample_folder

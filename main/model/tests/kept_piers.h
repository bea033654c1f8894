// Family piers kept as project files (fixtures/piers/NAME.qsb, each named for
// what it exercises), as the family once drew them, for the tests of every
// folder that name them. The seed that drew each one is kept beside its name
// in the tests' tables: the family may draw that seed otherwise today.
#pragma once

#include "main/model/exampositions.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/version.h"
#include "main/reader/read_project.h"

#include "platform/scripted_userio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// The family pier kept in fixtures/piers/`name`.qsb, opened as the main
/// window opens it, with its examined frames as the first screen shows them.
inline Project KeptPierFile(const std::string& name)
{
    LoadInstalledCatalogues();
    const float version = GetVerNum(GetSysVer(testsupport::BuildProgramFolder() / "SYSVER.DAT").value_or(""));
    Project prj;
    {
        struct RestoredApp {
            ProgramState saved = App;
            ~RestoredApp() { App = saved; }
        } restored;  // the read sets the caption and the file name
        App.DataVersion = version;
        ScriptedUserIO ui;  // any message box fails the test
        ScopedUi scoped(ui);
        const std::filesystem::path file =
            testsupport::SourceRoot() / "main" / "model" / "tests" / "fixtures" / "piers" / (name + ".qsb");
        EXPECT_TRUE(Read_ProjectFile(file.string(), prj)) << file;
    }
    App.DataVersion = version;  // as a family pier sets it
    Build_ExamPositions(prj, prj.KuiCount);
    const std::array<std::vector<std::string>, 2> items = ExamFrameItems(prj, prj.KuiCount);
    prj.ExamPosPerpRows = items[1].at(static_cast<std::size_t>(prj.ExamPosPerpNo));
    prj.ExamPosParaRows = items[0].at(static_cast<std::size_t>(prj.ExamPosParaNo));
    return prj;
}

// A project of the model through the writer and the frame model, as a run
// does: the calculation file in a copy of the program folder, then Generate.
#pragma once

#include <filesystem>

#include "common/exchange_files.h"
#include "generator/generate.h"
#include "generator/pier_model.h"
#include "main/model/model.h"
#include "main/model/writer.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

/// A copy of the program folder under `dir` holding the calculation file of
/// `prj`. The writer shows no box.
inline std::filesystem::path WriteCalcFolder(const std::filesystem::path& dir, const Project& prj)
{
    const std::filesystem::path folder = testsupport::CopyProgramFolder(dir);
    Project written = prj;
    ScriptedUserIO ui;  // any message box fails the test
    ScopedUi scoped(ui);
    EXPECT_TRUE(Write_ProjectFile((folder / kCalFile).string(), 1, written));
    return folder;
}

/// The program folder under `dir` after the frame model of `prj` was made
/// there; throws what the frame model refuses with.
inline std::filesystem::path GenerateWritten(const std::filesystem::path& dir, const Project& prj)
{
    const std::filesystem::path folder = WriteCalcFolder(dir, prj);
    CPierModel m;
    m.Folder = folder;
    Generate(m);
    return folder;
}

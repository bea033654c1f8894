// A sample project run through the real generator and engine in a copied
// program folder, its step tables loaded as the results window loads them.
#pragma once

#include "engine/tests/sample_folder.h"
#include "main/model/model.h"
#include "main/results/load_kekka.h"
#include "main/results/results_data.h"
#include "platform/scripted_userio.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sample_run {

/// The program folder under `dir` with the run's files, and `data` loaded
/// from it (no box shown); an empty path after a failure, which the test
/// has recorded.
inline std::filesystem::path RunAndLoad(const std::filesystem::path& dir, Project& prj, ResultsData& data)
{
    const std::filesystem::path bin = sample_folder::WriteSampleFrame(dir, prj);
    if (testing::Test::HasFatalFailure()) return {};
    sample_folder::ExpectRan(sample_folder::RunEngine(bin), "Tornquil");
    if (testing::Test::HasFailure()) return {};
    ScriptedUserIO ui;  // any box fails the test
    ScopedUi guard(ui);
    if (!Load_KekkaFiles(bin, data)) {
        ADD_FAILURE() << "the step tables do not load";
        return {};
    }
    return bin;
}

}  // namespace sample_run

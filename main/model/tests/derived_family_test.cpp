// The family piers carry the values the writer derives from other fields:
// deriving them again before a file is written changes no line, so the
// derivation leaves every valid pier's files as they were.
#include "main/model/catalog.h"
#include "main/model/exampositions.h"
#include "main/model/tests/pier_family.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr float kDataVersion = 21200;

TEST(DerivedFileValues, LeaveTheFamilyAndTheSamplesAsTheyAre)
{
    LoadInstalledCatalogues();
    const auto same = [](Project p, const std::string& what) {
        Project derived = p;
        Derive_FileValues(derived);
        try {
            EXPECT_EQ(Build_ProjectFileLines(p, kDataVersion), Build_ProjectFileLines(derived, kDataVersion)) << what;
        } catch (const ProjectFieldError& e) {
            ADD_FAILURE() << what << ": " << e.what();
        }
    };
    same(SampleRcProject(), "the RC sample");
    same(SamplePcProject(), "the PC sample");
    for (uint32_t seed = 1; seed <= 200; ++seed) same(FamilyPier(seed), "seed " + std::to_string(seed));
}

}  // namespace

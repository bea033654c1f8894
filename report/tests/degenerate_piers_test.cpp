// Piers whose geometry is valid but degenerate, built from the RC sample:
// division points of a pile that meet, and a head element inside its rigid
// zone. Each runs through the whole chain (writer, generator, engine, results
// window, check list and report writer) and gives a report.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/tests/frame_members.h"
#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "report/tests/sample_results.h"
#include "testsupport.h"

namespace drosset {
namespace degenerate_piers_test {

namespace fs = std::filesystem;

void EveryPile(Project& p, void (*change)(KuiDimRecord&))
{
    for (std::size_t i = 1; i < p.KuiTable.size(); ++i)
        for (std::size_t j = 1; j < p.KuiTable[i].size(); ++j) change(p.KuiTable[i][j].KuiDim);
}

/// Pile column 1's splash zone ends at -12 m, its seabed: the top of soil
/// layer 1, where the zone below it ends too.
Project CorrosionEndAtLayerTop()
{
    Project p = SampleRcProject();
    p.KuiTable[0][1].KuiFsk.FskUpper[1] = -12.0;
    return p;
}

/// The wall thickness changes at the tip (33 m below the head).
Project SectionChangeAtTip()
{
    Project p = SampleRcProject();
    EveryPile(p, [](KuiDimRecord& d) { d.SectChangePos = d.Length; });
    return p;
}

/// A 4 m embedment: the rigid zone reaches past the splash zone's limit.
Project RigidHeadElement()
{
    Project p = SampleRcProject();
    EveryPile(p, [](KuiDimRecord& d) { d.EmbedLength = 4.0; });
    return p;
}

/// The seismic case's second deck load at 11.1 m, where the span's end-zone
/// member starts (pile column 3's head 13.0 - rigid zone 0.4 - 1.5).
Project LoadAtEndZoneStart()
{
    Project p = SampleRcProject();
    p.Gaibu.Loads[1].X[2] = 11.1;
    return p;
}

struct PierCase {
    const char* name;
    Project (*build)();
};

void PrintTo(const PierCase& c, std::ostream* os) { *os << c.name; }

using frame_members::FileMember;
using frame_members::FrameMembers;

class DegeneratePierTest : public testing::TestWithParam<PierCase> {};

TEST_P(DegeneratePierTest, RunsThroughTheChainToAReport)
{
    testsupport::TempDir dir;
    Project prj = GetParam().build();
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    ASSERT_FALSE(HasFailure());
    const std::vector<FileMember> members = FrameMembers(folder / "WIN_GZT2.CAL");
    ASSERT_FALSE(members.empty());
    for (std::size_t k = 0; k < members.size(); ++k)
        EXPECT_GE(members[k].length - members[k].rigidI - members[k].rigidJ, 0.001 - 1e-9)
            << "member " << k << " has no flexible part";
    sample_results::RunAnalysisAndCloseResults(folder);
    ASSERT_FALSE(HasFailure());
    sample_results::WriteCheckListAndReport(folder, GetParam().name);
    for (const char* chapter : {"QSB_01SKJN.PDT", "QSB_03SHGN.PDT", "QSB_051Pil.PDT", "QSB_07KSSA.PDT"})
        EXPECT_TRUE(fs::exists(folder / chapter)) << chapter;
}

INSTANTIATE_TEST_SUITE_P(Piers, DegeneratePierTest,
                         testing::Values(PierCase{"corrosion_end_at_layer_top", CorrosionEndAtLayerTop},
                                         PierCase{"section_change_at_tip", SectionChangeAtTip},
                                         PierCase{"rigid_head_element", RigidHeadElement},
                                         PierCase{"load_at_end_zone_start", LoadAtEndZoneStart}));

// The head element inside its rigid zone: the element below runs on to the
// head with the whole rigid zone.
TEST(DegeneratePierTest, RigidZoneTakenOverByTheElementBelow)
{
    testsupport::TempDir dir;
    Project prj = RigidHeadElement();
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    ASSERT_FALSE(HasFailure());
    int rigidHeads = 0;
    for (const FileMember& m : FrameMembers(folder / "WIN_GZT2.CAL"))
        if (m.rigidJ == 4.0) {
            ++rigidHeads;
            EXPECT_GT(m.length, 4.0);
        }
    EXPECT_EQ(rigidHeads, 4) << "one head element per pile of the examined frame";
}

}  // namespace degenerate_piers_test
}  // namespace drosset

// The rule that a study-condition figure prints the frame model's levels,
// on a hand-made frame file of one pile (tip -28.685, joint -6.285, head
// +3.015) and hand-made figure files.
#include "viewer/tests/study_levels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/report_pages.h"
#include "testsupport.h"

namespace palinor {
namespace study_levels_test {

namespace fs = std::filesystem;

// Header (three lines), no sections, no soils, three nodes from the tip up,
// two members, one pile chain.
const char* const kFrame = "job\r\n1\r\n1\r\n"
                           "X,0\r\nX,0\r\n"
                           "X,3\r\n0.000,-28.685\r\n0.000,-6.285\r\n0.000,3.015\r\n"
                           "X,2\r\n0,1,1\r\n0\r\n1,2,1\r\n0\r\n"
                           "X,1\r\n1,2,0,0,0,0,1,0,0\r\n0,1\r\n";

/// A figure file: its two head lines, then the records given (UTF-8).
std::string Figure(const std::vector<std::string>& records)
{
    // The reader starts at line index 2, so exactly two head lines must stand here; with one
    // fewer, a case's first record would be swallowed as a head line.
    std::string bytes = "zm_knt0.pzk\r\n46  64\r\n";
    // The reader compares captions in CP932, so a record left in UTF-8 would not match "継手位置" or
    // "杭先端". It also strips the "\r" before matching.
    for (const std::string& record : records) bytes += ToCp932(record) + "\r\n";
    return bytes;
}

// Only the start "# mark " matters to the reader; the numbers and the pile after it are not read.
// The first text past the lines that follow decides whether a joint or a tip is meant.
const std::string kNote = "# mark 0 0 10 0 pile 5 0 5 100 20";

struct LevelsCase {
    std::vector<std::string> records;
    // Messages come in the order tips, joints, seabeds, whatever the order of the records.
    std::vector<std::string> faults;  // each the start of a message, in order
    const char* why;
};

void PrintTo(const LevelsCase& c, std::ostream* os) { *os << c.why; }

class StudyLevelsTest : public testing::TestWithParam<LevelsCase> {};

TEST_P(StudyLevelsTest, PrintedLevelsAgainstTheFrame)
{
    const LevelsCase& c = GetParam();
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.path() / "ZM_KNT0.PZK", Figure(c.records));
    // Only ZM_KNT0.PZK exists in the folder; the other three page names are passed over.
    const std::vector<std::string> faults = study_levels::StudyLevelFaults(dir.path(), kFrame);
    // The counts must agree before the loop below, which uses one index for both lists.
    ASSERT_EQ(faults.size(), c.faults.size()) << c.why << (faults.empty() ? "" : ": " + faults.front());
    for (std::size_t k = 0; k < faults.size(); ++k)
        EXPECT_EQ(faults[k].rfind(c.faults[k], 0), 0u) << c.why << ": " << faults[k];
}

// The tolerance is 0.0015 m: -28.850 is 0.165 from the tip -28.685 and -6.300 is 0.015 from the
// joint -6.285, so both are reported. "1" lacks three decimals and is no level. "+3.665" comes
// after the tip's text, and only the first text past a note is read, so it is ignored. The seabed
// +14.500 is not below the head 3.015 and is reported without its plus sign, as "%.3f" prints it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StudyLevelsTest,
    testing::Values(
        LevelsCase{{kNote,
                    "K 10 10 70 70 0 2",
                    "継手位置",
                    "K 10 80 70 70 0 2",
                    "-6.285 ",
                    kNote,
                    "K 10 500 70 70 0 2",
                    "-28.685"},
                   {},
                   "joint and tip beside the pile, the model's"},
        LevelsCase{{kNote,
                    "K 10 10 70 70 0 2",
                    "継手位置",
                    "K 10 80 70 70 0 2",
                    "-6.450 ",
                    kNote,
                    "K 10 500 70 70 0 2",
                    "-28.850"},
                   {"ZM_KNT0.PZK: tip -28.850", "ZM_KNT0.PZK: joint -6.450"},
                   "levels of a pile hung from the face line's deck, 0.165 m too low"},
        LevelsCase{{"K 10 10 44 44 0 2",
                    "杭先端",
                    "K 200 10 44 44 0 2",
                    "-28.685",
                    "K 10 90 44 44 0 2",
                    "継手位置",
                    "K 200 90 44 44 0 2",
                    "-6.300"},
                   {"ZM_KNT0.PZK: joint -6.300"},
                   "the table's rows: the tip right, the joint 15 mm off"},
        LevelsCase{{kNote, "K 10 500 44 44 0 2", "1"}, {}, "a pile number under the tip is no level"},
        LevelsCase{{kNote, "L 5 100 40 480 0 1", "K 10 500 70 70 0 2", "-28.500"},
                   {"ZM_KNT0.PZK: tip -28.500"},
                   "a tip's level on a leader from its pile"},
        LevelsCase{
            {kNote, "K 10 500 70 70 0 2", "-28.685", "L 600 1381 180 1381 0 2", "K 180 1367 70 70 0 2", "+3.665"},
            {},
            "a deck level on its leader after the tips is no tip"},
        LevelsCase{{"K 10 10 44 44 0 2", "設計海底面", "K 200 10 44 44 0 2", "+14.500"},
                   {"ZM_KNT0.PZK: seabed 14.500"},
                   "a seabed above the deck"},
        LevelsCase{{"K 10 10 44 44 0 2", "設計海底面", "K 200 10 44 44 0 2", "-7.500"}, {}, "the row's seabed"}));

}  // namespace study_levels_test
}  // namespace palinor

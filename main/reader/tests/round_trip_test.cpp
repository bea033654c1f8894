// The reader takes back what the writer wrote: a model with the largest
// counts the format allows, written, read and written again, gives the same
// lines. (The shipped files' round trip is in the model's tests.)
#include "main/model/catalog.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "main/reader/read_project.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace round_trip_test {

namespace fs = std::filesystem;
using testsupport::TempDir;

constexpr float kDataVersion = 21200.0f;

class RoundTripTest : public testing::Test {
protected:
    void SetUp() override
    {
        LoadInstalledCatalogues();
        App = ProgramState{};
        App.DataVersion = kDataVersion;
    }

    ScriptedUserIO ui_;
    ScopedUi scope_{ui_};
    TempDir dir_;
};

struct UnusualCase {
    int16_t pierType, drivingMethod, seisMethod;
};
void PrintTo(const UnusualCase& c, std::ostream* os)
{
    *os << "pier " << c.pierType << ", driving " << c.drivingMethod << ", seismic " << c.seisMethod;
}

class UnusualModelTest : public RoundTripTest, public testing::WithParamInterface<UnusualCase> {};

TEST_P(UnusualModelTest, WrittenReadAndWrittenAgainIsTheSame)
{
    const UnusualCase& c = GetParam();
    Project original = LargestCountsProject(c.pierType, c.drivingMethod, c.seisMethod);
    const std::vector<std::string> first = Build_ProjectFileLines(original, kDataVersion);
    EXPECT_LE(first.size(), kLargestProjectLines) << "the project file's line bound holds the largest project";
    const fs::path file = dir_ / "unusual.qsb";
    WriteTextLines(file, first);

    // What the file does not carry stays from the project held before the
    // read: the screens' list of examined positions and the row texts.
    Project read = ScreensKeptFrom(original);
    ASSERT_TRUE(Read_ProjectFile(file.string(), read));

    const std::vector<std::string> second = Build_ProjectFileLines(read, kDataVersion);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t n = 0; n < first.size(); ++n) ASSERT_EQ(second[n], first[n]) << "line " << n + 1;
    EXPECT_TRUE(read.Gaibu == original.Gaibu);
}

INSTANTIATE_TEST_SUITE_P(Layouts, UnusualModelTest,
                         testing::Values(UnusualCase{0, 1, 1}, UnusualCase{1, 0, 0}, UnusualCase{0, 2, 0},
                                         UnusualCase{1, 2, 1}));

}  // namespace round_trip_test

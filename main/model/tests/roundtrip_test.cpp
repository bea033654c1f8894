// The writer and the project-file reader agree line for line: a shipped
// file read back and written again gives the same lines.
#include "main/model/catalog.h"
#include "main/model/writer.h"
#include "main/reader/read_project.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "sample_projects.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace round_trip_test {

namespace fs = std::filesystem;

struct RoundTripCase {
    const char* file;  // under data/
    Project (*build)();
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.file; }

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, ReadBackAndWrittenAgainGivesTheSameLines)
{
    const std::string bin = testsupport::BuildProgramFolder().string();
    Read_PcHoro(bin);
    Read_HoroData3(bin + "/" + HoroFileOfEdition(0), Catalogues().HoroCount());
    Read_KuiCatalog(bin + "/Kt_s_jpn.kui");
    struct RestoreApp {
        ProgramState saved = App;
        ~RestoreApp() { App = saved; }
    } restore;
    App.DataVersion = 21200.0f;
    ScriptedUserIO ui;
    ScopedUi scoped(ui);

    // The examined frames and their row texts come from the screens, not
    // from the file: take them from the model the file was written from.
    Project prj = ScreensKeptFrom(GetParam().build());

    const fs::path file = TestSourceDir() / ".." / ".." / ".." / "data" / GetParam().file;
    ASSERT_TRUE(Read_ProjectFile(file.string(), prj));
    EXPECT_EQ(Build_ProjectFileLines(prj, 21200.0f), ReadTextLines(file));
}

INSTANTIATE_TEST_SUITE_P(Data, RoundTripTest,
                         testing::Values(RoundTripCase{"NEWFILE.QSB", NewFileProject},
                                         RoundTripCase{"samples/sample_rc.qsb", SampleRcProject},
                                         RoundTripCase{"samples/sample_pc.qsb", SamplePcProject}));

}  // namespace round_trip_test

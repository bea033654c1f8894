// The files the results window writes as it closes: their lines, and that a
// file is written whole or not at all.
#include "main/results/capacity_check.h"
#include "main/results/window_files.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace window_files_test {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

TEST(KjGraphLines, RangeAndModePerTab)
{
    const ReportRange ranges[kMomentTabs] = {{0, 11}, {2, 5}, {-1, -1}, {0, 0}};
    const int16_t modes[kMomentTabs] = {1, 2, 0, 1};
    EXPECT_EQ(KjGraph_Lines(ranges, modes),
              (std::vector<std::string>{"          0         11          1",
                                        "          2          5          2",
                                        "         -1         -1          0",
                                        "          0          0          1"}));
    EXPECT_EQ(GlfData_Line(modes), "          1          2          0          1");
}

class WindowFilesTest : public testing::Test {
protected:
    WindowFilesTest()
        : guard_(ui_)
    {
    }
    testsupport::TempDir dir_;
    ScriptedUserIO ui_;
    ScopedUi guard_;
};

TEST_F(WindowFilesTest, WritesCrLfLinesOverTheOldFile)
{
    WriteBytes(dir_ / "GLF_DATA", "old\r\n");
    const int16_t modes[kMomentTabs] = {0, 1, 2, 1};
    ASSERT_TRUE(Write_GlfData(dir_.path(), modes));
    EXPECT_EQ(ReadBytes(dir_ / "GLF_DATA"), "          0          1          2          1\r\n");
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(WindowFilesTest, AValueTooWideLeavesTheOldFileAndSaysSo)
{
    ResultsData data;
    for (int d = 0; d < 2; ++d) {
        data.KekkaData[d].StepCount = 2;
        data.StepRows[d] = 1;
        data.KekkaData[d].Disp[1] = data.KekkaData[d].PushDisp[1] = 0.01;
        data.KekkaData[d].Force[1] = 100;
    }
    data.Ra[1] = 1.0e12;  // no decimals left to drop: twelve digits
    WriteBytes(dir_ / "RSLT0.DAT", "          0          0\r\n");
    WriteBytes(dir_ / "RSLT1.DAT", "          0          0\r\n");
    const bool overlay[2] = {false, false};
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Write_RsltFiles(dir_.path(), data, overlay));
    EXPECT_EQ(Rslt_FileLines(data, 0, false).size(), 6u);
    EXPECT_EQ(ReadBytes(dir_ / "RSLT1.DAT"), "          0          0\r\n") << "not half-written";
    EXPECT_NE(ReadBytes(dir_ / "RSLT0.DAT"), "          0          0\r\n") << "direction 0 fits and is written";
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(ui_.shown()[0].text.find("RSLT1.DAT"), std::string::npos) << ui_.shown()[0].text;
    EXPECT_NE(ui_.shown()[0].text.find("1000000000000"), std::string::npos) << ui_.shown()[0].text;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file left";
}

TEST_F(WindowFilesTest, AFolderThatCannotBeWrittenIsReported)
{
    const int16_t modes[kMomentTabs] = {1, 1, 1, 1};
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Write_GlfData(dir_ / "missing", modes));
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(ui_.shown()[0].text.find("GLF_DATA"), std::string::npos) << ui_.shown()[0].text;
}

// An output that is a link (here to a file outside the program folder) is
// refused naming it; the file it leads to stays as it was.
TEST_F(WindowFilesTest, ALinkedOutputIsRefusedAndItsTargetStays)
{
    testsupport::TempDir outside;
    WriteBytes(outside / "kept", "kept\r\n");
    fs::create_symlink(outside / "kept", dir_ / "KJGRAPH.DAT");
    const ReportRange ranges[kMomentTabs] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}};
    const int16_t modes[kMomentTabs] = {1, 1, 1, 1};
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Write_KjGraph(dir_.path(), ranges, modes));
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text,
              (dir_ / "KJGRAPH.DAT").string() +
                  ": 書き込めません（シンボリックリンクで、通常のファイルではありません）");
    EXPECT_EQ(ReadBytes(outside / "kept"), "kept\r\n");
    EXPECT_TRUE(fs::is_symlink(dir_ / "KJGRAPH.DAT"));
}

}  // namespace window_files_test

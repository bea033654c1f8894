// The files the results window writes as it closes: their lines, and that a
// file is written whole or not at all.
#include "common/exchange_files.h"
#include "full_disk.h"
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
    // The third range is the empty one: its -1 is written as a number like any other and takes two
    // of the field's 11 characters.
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
    // The guard refers to ui_, so ui_ has to be declared first: members are built in the order of
    // their declaration and destroyed in reverse, which ends the guard while ui_ still exists.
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
    // The whole content is compared, so leftovers of the old text or a missing line end would
    // show: four fields of 11 and the line end make 46 bytes.
    EXPECT_EQ(ReadBytes(dir_ / "GLF_DATA"), "          0          1          2          1\r\n");
    EXPECT_TRUE(ui_.shown().empty());
}

/// Results of one accepted step in each direction.
ResultsData OneStepEachWay()
{
    // StepCount is one more than StepRows because element 0 precedes the first step; the step's
    // own values are therefore in element 1.
    ResultsData data;
    for (int d = 0; d < 2; ++d) {
        data.KekkaData[d].StepCount = 2;
        data.StepRows[d] = 1;
        data.KekkaData[d].Disp[1] = data.KekkaData[d].PushDisp[1] = 0.01;
        data.KekkaData[d].Force[1] = 100;
    }
    return data;
}

TEST_F(WindowFilesTest, AValueTooWideLeavesTheOldFilesAndSaysSo)
{
    ResultsData data = OneStepEachWay();
    // The value prints as 1000000000000, thirteen characters for a field of 11, so its line comes
    // out too long.
    data.Ra[1] = 1.0e12;  // no decimals left to drop: twelve digits
    // Both files exist beforehand, so an untouched file can be told from one that was never
    // written.
    WriteBytes(dir_ / "RSLT0.DAT", "          0          0\r\n");
    WriteBytes(dir_ / "RSLT1.DAT", "          0          0\r\n");
    const bool overlay[2] = {false, false};
    // One box is expected and answered with OK; the checks below read its text.
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Write_RsltFiles(dir_.path(), data, overlay));
    // Direction 0 still yields its full six lines, so the refusal is due to direction 1 alone.
    EXPECT_EQ(Rslt_FileLines(data, 0, false).size(), 6u);
    EXPECT_EQ(ReadBytes(dir_ / "RSLT1.DAT"), "          0          0\r\n") << "not half-written";
    EXPECT_EQ(ReadBytes(dir_ / "RSLT0.DAT"), "          0          0\r\n") << "direction 0 fits, but not the set";
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(ui_.shown()[0].text.find("RSLT1.DAT"), std::string::npos) << ui_.shown()[0].text;
    EXPECT_NE(ui_.shown()[0].text.find("1000000000000"), std::string::npos) << ui_.shown()[0].text;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file left";
}

TEST_F(WindowFilesTest, AFolderThatCannotBeWrittenIsReported)
{
    // These modes fit their fields, so the width check passes and the failure comes from the
    // folder that does not exist.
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
    // A second temporary folder holds the target, so that a write following the link would change
    // a file outside dir_.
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
    // Both ends are checked: a write through the link would change the target, and a rename over
    // it would replace the link by a plain file.
    EXPECT_EQ(ReadBytes(outside / "kept"), "kept\r\n");
    EXPECT_TRUE(fs::is_symlink(dir_ / "KJGRAPH.DAT"));
}

// Builds the bytes expected of a written file. It does no code-page conversion, so it fits only
// lines of plain ASCII.
std::string CrLfLines(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// What the window leaves as it closes is one set: a refused "KJGRAPH.DAT"
// (here a link) leaves "RSLT0.DAT", "RSLT1.DAT" and "GLF_DATA" as they were,
// with no temporary file; a sound set replaces all four.
TEST_F(WindowFilesTest, TheWindowsFilesAreWrittenTogetherOrNotAtAll)
{
    const ResultsData data = OneStepEachWay();
    const bool overlay[2] = {false, false};
    const ReportRange ranges[kMomentTabs] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}};
    const int16_t modes[kMomentTabs] = {1, 1, 1, 1};
    // The fourth file of the set is left out here because its name is taken by the link below.
    for (const char* name : {"RSLT0.DAT", "RSLT1.DAT", "GLF_DATA"}) WriteBytes(dir_ / name, "old\r\n");
    testsupport::TempDir outside;
    WriteBytes(outside / "kept", "kept\r\n");
    fs::create_symlink(outside / "kept", dir_ / "KJGRAPH.DAT");
    // Taken once the link is in place, so a later difference can come only from the refused call.
    const auto before = full_disk::FolderBytes(dir_.path());

    ui_.Expect(MsgAnswer::Ok);
    // "KJGRAPH.DAT" is the last file of the set, so the three before it have already been accepted
    // or prepared when it is refused, and still must not change.
    EXPECT_FALSE(Write_WindowFiles(dir_.path(), data, overlay, ranges, modes));
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(ui_.shown()[0].text.find("KJGRAPH.DAT"), std::string::npos) << ui_.shown()[0].text;
    EXPECT_EQ(full_disk::FolderBytes(dir_.path()), before);
    EXPECT_EQ(ReadBytes(outside / "kept"), "kept\r\n");

    // Removing a symbolic link deletes the link and not the file it leads to. The same call with
    // the same data can then go through, and no further box is expected.
    fs::remove(dir_ / "KJGRAPH.DAT");
    EXPECT_TRUE(Write_WindowFiles(dir_.path(), data, overlay, ranges, modes));
    EXPECT_EQ(ReadBytes(dir_ / "KJGRAPH.DAT"), CrLfLines(KjGraph_Lines(ranges, modes)));
    EXPECT_EQ(ReadBytes(dir_ / "GLF_DATA"), GlfData_Line(modes) + "\r\n");
    // Both directions are compared with freshly built lines, which also shows that each one went
    // to the file of its own number.
    for (int d = 0; d < 2; ++d)
        EXPECT_EQ(ReadBytes(dir_ / RsltFile(d)), CrLfLines(Rslt_FileLines(data, d, false))) << d;
}

}  // namespace window_files_test

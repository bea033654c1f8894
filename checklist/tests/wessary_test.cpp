// Wessary run whole in a private copy of the program folder: the check list
// of each shipped sample, and the job files it cannot do without.
#include <gtest/gtest.h>

#include <string>

#include "common/exchange_files.h"
#include "platform/process.h"
#include "testsupport.h"

namespace wessary_test {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

class WessaryTest : public testing::Test {
protected:
    void SetUp() override { folder = testsupport::CopyProgramFolder(dir.path()); }

    /// The job files a calculation run leaves for the check list.
    void WriteJobFiles(const std::string& sample)
    {
        fs::copy_file(folder / "samples" / (sample + ".qsb"), folder / kCalFile);
        WriteBytes(folder / "CAL_DATA", sample + "\r\n");
        WriteBytes(folder / "TIMEDATE", "07/03/16\r\n09:05:02\r\n");
    }

    ProcessResult Run() { return RunProgram(folder, "Wessary.exe"); }

    testsupport::TempDir dir;
    fs::path folder;
};

class SampleCheckListTest : public WessaryTest, public testing::WithParamInterface<const char*> {};

TEST_P(SampleCheckListTest, WritesTheListItsCountsFormsAndChapter)
{
    const std::string sample = GetParam();
    WriteJobFiles(sample);
    const ProcessResult r = Run();
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    testsupport::ExpectSameAsGolden(folder / "CHKLIST.TMP", Golden(sample + ".CHKLIST.TMP"));
    testsupport::ExpectSameAsGolden(folder / "CHKCNT.TMP", Golden(sample + ".CHKCNT.TMP"));
    testsupport::ExpectSameAsGolden(folder / "QSB_00CHCK.PDT", Golden(sample + ".QSB_00CHCK.PDT"));
    // The forms one after another, in their order.
    std::string forms;
    int k = 0;
    for (; fs::exists(folder / ("CHKLIST" + std::to_string(k) + ".PFM")); ++k)
        forms += ReadBytes(folder / ("CHKLIST" + std::to_string(k) + ".PFM"));
    EXPECT_GT(k, 0);
    WriteBytes(dir / "forms", forms);
    testsupport::ExpectSameAsGolden(dir / "forms", Golden(sample + ".forms"));
}

INSTANTIATE_TEST_SUITE_P(Shipped, SampleCheckListTest, testing::Values("sample_rc", "sample_pc"));

TEST_F(WessaryTest, HeaderLineCarriesTheRunTimeAndTheTitle)
{
    WriteJobFiles("sample_rc");
    WriteBytes(folder / "CAL_DATA", "title\r\n");
    ASSERT_EQ(Run().exitCode, 0);
    const std::string pdt = ReadBytes(folder / "QSB_00CHCK.PDT");
    const std::size_t second = pdt.find("\r\n") + 2;
    EXPECT_EQ(pdt.substr(second, pdt.find("\r\n", second) - second), "   7   3  16   9   5   2        title");
}

/// Version and job name, the 40 data lines before the pile-row count (line
/// 43), and the count.
std::string RowCountFile(const std::string& count)
{
    std::string file = " 21200 \r\nname\r\n";
    for (int k = 0; k < 40; ++k) file += "0\r\n";
    return file + count + "\r\n";
}
const std::string kNegativeRowCountFile = RowCountFile("-3");
const char* const kNegativeRowCount = kNegativeRowCountFile.c_str();
const std::string kTooManyRowsFile = RowCountFile("21");

struct FailureCase {
    const char* missing;  // job file removed before the run; nullptr: none
    const char* calFile;  // replaces TVK_WIN.CAL when set
    const char* message;
    const char* why;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.why; }
class WessaryFailureTest : public WessaryTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(WessaryFailureTest, EndsWithCodeOneAndWritesNoList)
{
    const FailureCase& c = GetParam();
    WriteJobFiles("sample_pc");
    if (c.missing) fs::remove(folder / c.missing);
    if (c.calFile) WriteBytes(folder / kCalFile, c.calFile);
    const ProcessResult r = Run();
    EXPECT_EQ(r.exitCode, 1) << c.why;
    EXPECT_NE(r.stderrText.find(c.message), std::string::npos) << r.stderrText << "\n" << c.why;
    EXPECT_FALSE(fs::exists(folder / "CHKLIST.TMP")) << c.why;
    EXPECT_FALSE(fs::exists(folder / "QSB_00CHCK.PDT")) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    JobFiles, WessaryFailureTest,
    testing::Values(FailureCase{"CAL_DATA", nullptr, "報告書作成用ファイル(CAL_DATA)が見つかりません", "no job title"},
                    FailureCase{"TIMEDATE", nullptr, "報告書作成用ファイル(TIMEDATE)が見つかりません", "no run time"},
                    FailureCase{"TVK_WIN.CAL", nullptr, "TVK_WIN.CAL ファイルを開けません", "no calculation file"},
                    FailureCase{nullptr,
                                " 21200 \r\nname\r\n0\r\n0\r\n",
                                "TVK_WIN.CAL: ファイルが途中で終わっています",
                                "a calculation file that ends early"},
                    FailureCase{
                        nullptr, " 21200 \r\nname\r\n2\r\n", "桟橋の種類 2", "a pier type the program does not know"},
                    FailureCase{nullptr, kNegativeRowCount, "-3 が 0～20 の範囲外です", "a negative pile-row count"},
                    FailureCase{nullptr,
                                kTooManyRowsFile.c_str(),
                                "43行目: 法線平行方向の杭の列数 21 が 0～20 の範囲外です",
                                "21 pile rows, one more than the screens hold: refused at the count"}));

}  // namespace wessary_test

// Chapter 1 on jobs built in the test: the frame examined, named among the
// main dimensions in the words of the screen that chooses it.
#include "report/report_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "testsupport.h"

namespace drosset {
namespace skjn_test {

struct StudiedFrameCase {
    int calDirection;
    int firstRow;  // as the summary gives it; 0: a summary that does not
    int rowSpan;
    std::string line;  // the line of the main dimensions; "" none
    const char* why;
};

void PrintTo(const StudiedFrameCase& c, std::ostream* os) { *os << c.why; }

class StudiedFrameTest : public testing::TestWithParam<StudiedFrameCase> {};

TEST_P(StudiedFrameTest, NamedUnderTheMainDimensions)
{
    const StudiedFrameCase& c = GetParam();
    testsupport::TempDir dir;
    CReportData job(dir.path());
    job.Basic.CalDirection = c.calDirection;
    job.Basic.KuiCountPara = 4;
    job.Basic.KuiCountPerp = 3;
    job.Basic.KuiLayoutA = 3;
    job.Basic.KuiLayoutB = 4;
    job.Basic.StudyFirstRow = c.firstRow;
    job.Basic.StudyRowSpan = c.rowSpan;
    job.KuiList.resize(static_cast<std::size_t>((c.rowSpan + 1) * job.Basic.KuiPerRow()));
    job.WriteSkjn();

    const std::vector<std::string> form = ReadTextLines(dir.path() / "QSB_SKJ00.PFM");
    const auto layout = std::find_if(
        form.begin(), form.end(), [](const std::string& line) { return line.find("杭の配置") != std::string::npos; });
    ASSERT_NE(layout, form.end());
    const auto named = std::find_if(form.begin(), form.end(), [](const std::string& line) {
        return line.find("計算検討箇所") != std::string::npos;
    });
    if (c.line.empty()) {
        EXPECT_EQ(named, form.end()) << c.why;
        return;
    }
    ASSERT_NE(named, form.end()) << c.why;
    EXPECT_EQ(*named, c.line) << c.why;
    EXPECT_EQ(named, layout + 1) << "under the pile arrangement: " << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StudiedFrameTest,
    testing::Values(StudiedFrameCase{0,
                                     2,
                                     0,
                                     "    計算検討箇所           法線直角方向の検討位置　法線平行方向　杭 2 列目",
                                     "a frame across the face line is a row along it"},
                    StudiedFrameCase{0,
                                     3,
                                     1,
                                     "    計算検討箇所           法線直角方向の検討位置　法線平行方向　杭 3,4 列目",
                                     "a front and a back row studied together"},
                    StudiedFrameCase{1,
                                     1,
                                     0,
                                     "    計算検討箇所           法線平行方向の検討位置　法線直角方向　杭 1 列目",
                                     "a frame along the face line is a row across it"},
                    StudiedFrameCase{0, 0, 0, "", "a summary that does not number the row names none"}));

}  // namespace skjn_test
}  // namespace drosset

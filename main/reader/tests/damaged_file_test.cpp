// Damaged project files found by mutating the samples: each is refused with
// its message, and the sample read before stays in the model untouched.
#include "main/reader/read_project.h"

#include "platform/scripted_userio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace damaged_file_test {

constexpr float kProgramVersion = 21200;

struct DamagedCase {
    const char* folder;    // under fixtures/damaged; the file is named after its sample
    const char* sample;    // the shipped sample it was made from
    const char* expected;  // part of the message
    const char* reason;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.folder << " (" << c.reason << ")"; }

class DamagedSampleFileTest : public testing::TestWithParam<DamagedCase> {
protected:
    void SetUp() override
    {
        App = ProgramState{};
        App.DataVersion = kProgramVersion;
        App.DataFileName = GetParam().sample;
    }

    ScriptedUserIO ui_;
    ScopedUi scope_{ui_};
};

TEST_P(DamagedSampleFileTest, IsRefusedAndTheOpenProjectStays)
{
    const DamagedCase& c = GetParam();
    SCOPED_TRACE(c.reason);
    Project prj;
    ASSERT_TRUE(Read_ProjectFile((testsupport::BuildProgramFolder() / "samples" / c.sample).string(), prj));
    const Project before = prj;
    const std::string caption = App.Caption;

    const std::string damaged = Fixture(std::string("damaged/") + c.folder + "/" + c.sample).string();
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Read_ProjectFile(damaged, prj));

    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_NE(ui_.shown()[0].text.find(c.expected), std::string::npos) << ui_.shown()[0].text;
    EXPECT_EQ(ui_.shown()[0].title, "ファイルエラー");
    EXPECT_TRUE(prj == before);
    EXPECT_EQ(App.Caption, caption);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, DamagedSampleFileTest,
    testing::Values(DamagedCase{"h1_version_99999",
                                "sample_rc.qsb",
                                "新しいバージョンで作成されたもの",
                                "read as version 0 it would run every upgrade of older files"},
                    DamagedCase{"h2_corrosion_count_minus1",
                                "sample_rc.qsb",
                                "杭の腐食設定数 -1",
                                "the writer refuses the count: Save and Run would fail"},
                    DamagedCase{"h3_gaibucaseno_minus9",
                                "sample_pc.qsb",
                                "検討ケース番号 -9",
                                "each save would move the case number by 6"},
                    DamagedCase{"h4_width_1e400",
                                "sample_rc.qsb",
                                "値「1e400」を数値として読めません",
                                "the width would silently stay the one of the project before"},
                    DamagedCase{"h5_kh_row_99999999",
                                "sample_pc.qsb",
                                "23行目: 値「-99999999」を数値として読めません",
                                "it would open and then never save"},
                    DamagedCase{"h6_direction_100",
                                "sample_rc.qsb",
                                "7行目: 計算方向 100 が 0～1 の範囲にありません",
                                "the generator once stopped with the library's own text"},
                    DamagedCase{"h7_direction_2",
                                "sample_rc.qsb",
                                "7行目: 計算方向 2 が 0～1 の範囲にありません",
                                "it once ran as the parallel direction"},
                    DamagedCase{"h8_corrosion_rows_deleted",
                                "sample_rc.qsb",
                                "70行目: 値「$杭の腐食設定数」を数値として読めません",
                                "the lines after the deleted rows are read shifted"},
                    DamagedCase{"h9_rebar_ratio_400",
                                "sample_rc.qsb",
                                "122行目: KuiTable(1)(1).RebarRatio(0): 値 400.0000000 が欄の幅",
                                "a value after the examined positions, which the writer's check "
                                "once never reached: it would open and then never save"},
                    DamagedCase{"h10_line_ends_lf_cr",
                                "sample_pc.qsb",
                                "2行目: 行末が CR LF・LF・CR のどれか一つにそろっていません",
                                "each CR LF turned round: it opened as another pier"},
                    DamagedCase{"h11_line_ends_cr_cr_lf",
                                "sample_rc.qsb",
                                "2行目: 行末が CR LF・LF・CR のどれか一つにそろっていません",
                                "a stray CR stayed in the job name and reached the pages"},
                    DamagedCase{"h12_line_end_lf_alone",
                                "sample_rc.qsb",
                                "100行目: 行末が CR LF・LF・CR のどれか一つにそろっていません",
                                "one LF alone among CR LF ends"},
                    DamagedCase{"h13_not_cp932_line_40",
                                "sample_rc.qsb",
                                "40行目: Shift-JIS（CP932）のテキストとして読めない内容があります",
                                "the refusal once named no line"},
                    DamagedCase{"h14_case_4_parallel",
                                "sample_pc.qsb",
                                "564行目: 検討ケース番号 4 が 0、1、3、6、7、9 のいずれでもありません",
                                "traction has no parallel case: once written as 10, and the "
                                "frame went without any case's loads"},
                    DamagedCase{"h15_case_10",
                                "sample_pc.qsb",
                                "564行目: 検討ケース番号 10 が 0、1、3、6、7、9 のいずれでもありません",
                                "a case no direction has: once a frame without any case's loads"}),
    [](const auto& row) { return testsupport::TestNameOf(row.param.folder); });

// A sample whose lines all end in LF, or all in CR, reads as the sample.
TEST(LineEndsOfOneKindTest, ReadAsTheSample)
{
    App = ProgramState{};
    App.DataVersion = kProgramVersion;
    ScriptedUserIO ui;
    ScopedUi scope{ui};
    testsupport::TempDir dir;
    for (const char* sample : {"sample_rc.qsb", "sample_pc.qsb"}) {
        App.DataFileName = sample;
        const std::filesystem::path path = testsupport::BuildProgramFolder() / "samples" / sample;
        Project sound;
        ASSERT_TRUE(Read_ProjectFile(path.string(), sound));
        const std::string bytes = testsupport::ReadBytes(path);
        for (const char* end : {"\n", "\r"}) {
            std::string turned = bytes;
            for (std::size_t at = turned.find("\r\n"); at != std::string::npos; at = turned.find("\r\n", at + 1))
                turned.replace(at, 2, end);
            testsupport::WriteBytes(dir / sample, turned);
            Project read;
            ASSERT_TRUE(Read_ProjectFile((dir / sample).string(), read)) << sample << ": " << ui.shown().back().text;
            EXPECT_TRUE(read == sound) << sample << " with " << (*end == '\n' ? "LF" : "CR");
        }
    }
    EXPECT_TRUE(ui.shown().empty());
}

}  // namespace damaged_file_test

// Damaged project files found by mutating the samples: each is refused with
// its message, and the sample read before stays in the model untouched.
#include "main/reader/read_project.h"

#include "platform/scripted_userio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace damaged_file_test {

// Stands for the running program's version in these tests; a file numbered 99999 must be refused
// as made by a newer one.
constexpr float kProgramVersion = 21200;

// One row of the table. The folder gives both the path of the damaged file and the test's name, so
// it must be unique; the reason only explains a failure.
struct DamagedCase {
    const char* folder;    // under fixtures/damaged; the file is named after its sample
    const char* sample;    // the shipped sample it was made from
    const char* expected;  // part of the message
    const char* reason;
};
// GoogleTest finds this through the namespace of its argument, so it has to stay beside the
// struct; otherwise a failing row is printed as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.folder << " (" << c.reason << ")"; }

class DamagedSampleFileTest : public testing::TestWithParam<DamagedCase> {
protected:
    void SetUp() override
    {
        // App is global, so it is reset before each row; a caption or setting left by an earlier
        // test would otherwise reach this one.
        App = ProgramState{};
        App.DataVersion = kProgramVersion;
        App.DataFileName = GetParam().sample;
    }

    // Declared before the scope that refers to it: members are built in this order and destroyed
    // in reverse, so the scope ends while the scripted box still exists.
    ScriptedUserIO ui_;
    ScopedUi scope_{ui_};
};

// Reads twice into the same project, first the intact sample and then its damaged copy, so that a
// refusal which had already overwritten part of the model would show up in the comparison.
TEST_P(DamagedSampleFileTest, IsRefusedAndTheOpenProjectStays)
{
    const DamagedCase& c = GetParam();
    SCOPED_TRACE(c.reason);
    Project prj;
    // The test stops here if the intact sample is not read, as an empty project would make the
    // later comparison prove very little.
    ASSERT_TRUE(Read_ProjectFile((testsupport::BuildProgramFolder() / "samples" / c.sample).string(), prj));
    // The copy and the caption are taken after the good read and before the damaged one; they are
    // the state a refusal has to leave behind.
    const Project before = prj;
    const std::string caption = App.Caption;

    const std::string damaged = Fixture(std::string("damaged/") + c.folder + "/" + c.sample).string();
    // The answer is queued before the read, because the message box is raised and answered inside
    // Read_ProjectFile.
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Read_ProjectFile(damaged, prj));

    // Exactly one box, neither none nor a second one following the first. This is an ASSERT
    // because the lines below index the first entry.
    ASSERT_EQ(ui_.shown().size(), 1u);
    // Only a part of the text is compared, so a row can pin the line number and the value, as in
    // "7行目: 計算方向 2", without repeating the whole message.
    EXPECT_NE(ui_.shown()[0].text.find(c.expected), std::string::npos) << ui_.shown()[0].text;
    EXPECT_EQ(ui_.shown()[0].title, "ファイルエラー");
    EXPECT_TRUE(prj == before);
    EXPECT_EQ(App.Caption, caption);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, DamagedSampleFileTest,
    testing::Values(DamagedCase{"rc_version_99999",
                                "sample_rc.qsb",
                                "新しいバージョンで作成されたもの",
                                "read as version 0 it would run every upgrade of older files"},
                    DamagedCase{"rc_corrosion_count_minus1",
                                "sample_rc.qsb",
                                "杭の腐食設定数 -1",
                                "the writer refuses the count: Save and Run would fail"},
                    DamagedCase{"pc_gaibucaseno_minus9",
                                "sample_pc.qsb",
                                "検討ケース番号 -9",
                                "each save would move the case number by 6"},
                    DamagedCase{"rc_width_1e400",
                                "sample_rc.qsb",
                                "値「1e400」を数値として読めません",
                                "the width would silently stay the one of the project before"},
                    DamagedCase{"pc_kh_row_99999999",
                                "sample_pc.qsb",
                                "23行目: 値「-99999999」を数値として読めません",
                                "it would open and then never save"},
                    DamagedCase{"rc_direction_100",
                                "sample_rc.qsb",
                                "7行目: 計算方向 100 が 0～1 の範囲にありません",
                                "not left to the generator and the library's own text"},
                    DamagedCase{"rc_direction_2",
                                "sample_rc.qsb",
                                "7行目: 計算方向 2 が 0～1 の範囲にありません",
                                "not run as the parallel direction"},
                    DamagedCase{"rc_corrosion_rows_deleted",
                                "sample_rc.qsb",
                                "70行目: 値があるべき欄に「$杭の腐食設定数」があります",
                                "the lines after the deleted rows are read shifted"},
                    DamagedCase{"rc_rebar_ratio_400",
                                "sample_rc.qsb",
                                "122行目: KuiTable(1)(1).RebarRatio(0): 値 400.0000000 が欄の幅",
                                "a value after the examined positions, which the writer's check "
                                "must reach: it would open and then never save"},
                    DamagedCase{"pc_line_ends_lf_cr",
                                "sample_pc.qsb",
                                "2行目: 行末が CR LF・LF・CR のどれか一つにそろっていません",
                                "each CR LF turned round: it opened as another pier"},
                    DamagedCase{"rc_line_ends_cr_cr_lf",
                                "sample_rc.qsb",
                                "2行目: 行末が CR LF・LF・CR のどれか一つにそろっていません",
                                "a stray CR stayed in the job name and reached the pages"},
                    DamagedCase{"rc_line_end_lf_alone",
                                "sample_rc.qsb",
                                "100行目: 行末が CR LF・LF・CR のどれか一つにそろっていません",
                                "one LF alone among CR LF ends"},
                    DamagedCase{"rc_not_cp932_line_40",
                                "sample_rc.qsb",
                                "40行目: Shift-JIS（CP932）のテキストとして読めない内容があります",
                                "the refusal names the line"},
                    DamagedCase{"pc_case_4_parallel",
                                "sample_pc.qsb",
                                "564行目: 検討ケース番号 4 が 0、1、3、6、7、9 のいずれでもありません",
                                "traction has no parallel case: written as 10, the frame "
                                "would go without any case's loads"},
                    DamagedCase{"pc_case_10",
                                "sample_pc.qsb",
                                "564行目: 検討ケース番号 10 が 0、1、3、6、7、9 のいずれでもありません",
                                "a case no direction has: a frame without any case's loads"},
                    DamagedCase{"pc_fullwidth_digits_line87",
                                "sample_pc.qsb",
                                "87行目: 値「１２」を数値として読めません",
                                "full-width digits read as 0 would change W 3134.985 to 3144.982"},
                    DamagedCase{"pc_pile_diameter_nan_line154",
                                "sample_pc.qsb",
                                "154行目: 値「nan」を数値として読めません",
                                "a diameter \"nan\" read as 0 would give 13 members where 10 belong"},
                    DamagedCase{"rc_line685_deleted",
                                "sample_rc.qsb",
                                "685行目: 値の欄が多すぎます（11桁目の後に「0.000」があります）",
                                "the crane state deleted: every later value would move up a line and the "
                                "superstructure member rows at the end would be dropped"},
                    DamagedCase{"pc_hollow_section_41_line98",
                                "sample_pc.qsb",
                                "98行目: ホロー桁の断面番号 41 が 0～40 の範囲にありません",
                                "a section the catalogues cannot hold"}),
    [](const auto& row) { return testsupport::TestNameOf(row.param.folder); });

/// Reads of the samples, changed, in a temporary folder.
class ChangedSampleTest : public testing::Test {
protected:
    // DataFileName is not set here, since each test goes through both samples and sets it for the
    // one being read.
    void SetUp() override
    {
        App = ProgramState{};
        App.DataVersion = kProgramVersion;
    }
    // One recorder serves all reads of a test, so its list of shown boxes grows from read to read;
    // the latest refusal is the last entry, not the first.
    ScriptedUserIO ui;
    ScopedUi scope{ui};
    // Changed copies are written only here, under the sample's own name, and the shipped samples
    // are just read.
    testsupport::TempDir dir;
};

// A sample whose lines all end in LF, or all in CR, reads as the sample.
TEST_F(ChangedSampleTest, LineEndsOfOneKindReadAsTheSample)
{
    for (const char* sample : {"sample_rc.qsb", "sample_pc.qsb"}) {
        App.DataFileName = sample;
        const std::filesystem::path path = testsupport::BuildProgramFolder() / "samples" / sample;
        Project sound;
        ASSERT_TRUE(Read_ProjectFile(path.string(), sound));
        const std::string bytes = testsupport::ReadBytes(path);
        for (const char* end : {"\n", "\r"}) {
            std::string turned = bytes;
            // Each CR LF shrinks to one character, so the search goes on one place further, behind
            // the new end. In "a CR LF b CR LF" the first pair is at 1; after the replacement the
            // search starts at 2 and finds the next pair at 3.
            for (std::size_t at = turned.find("\r\n"); at != std::string::npos; at = turned.find("\r\n", at + 1))
                turned.replace(at, 2, end);
            testsupport::WriteBytes(dir / sample, turned);
            Project read;
            ASSERT_TRUE(Read_ProjectFile((dir / sample).string(), read)) << sample << ": " << ui.shown().back().text;
            // The whole model is compared, so a line end left inside a text value would fail here
            // even though the read succeeded.
            EXPECT_TRUE(read == sound) << sample << " with " << (*end == '\n' ? "LF" : "CR");
        }
    }
    // No answer was queued in this test: reading either kind of line end must not raise even a
    // notice.
    EXPECT_TRUE(ui.shown().empty());
}

// Every line of both samples deleted, and every line written twice: the file
// no longer has its shape, and is refused at the first line out of place
// instead of reading every later value from the line before or after it.
TEST_F(ChangedSampleTest, EveryDeletedOrRepeatedLineIsRefused)
{
    for (const char* sample : {"sample_rc.qsb", "sample_pc.qsb"}) {
        App.DataFileName = sample;
        const std::string bytes = testsupport::ReadBytes(testsupport::BuildProgramFolder() / "samples" / sample);
        std::vector<std::string> lines;
        // Splits at each CR LF and keeps it with its line, so joining the pieces gives the bytes
        // back. For "ab CR LF c CR LF" the pieces start at 0 and 4, and the search from 7 finds
        // nothing and ends the loop. Text after the last CR LF would be dropped.
        for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(bytes.substr(at, end + 2 - at));
        const std::filesystem::path path = dir / sample;
        // Accepted lines are collected instead of failing at once, so one run names all of them
        // for the sample.
        std::vector<std::string> accepted;
        // Line 1 is the version, line 2 the job name: any text is a name.
        for (std::size_t k = 2; k < lines.size(); ++k) {
            // With lines A B C D and k = 2, the first pass writes A B D and the second A B C C D.
            for (const bool repeat : {false, true}) {
                std::string damaged;
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    if (i != k || repeat) damaged += lines[i];
                    if (i == k && repeat) damaged += lines[i];
                }
                testsupport::WriteBytes(path, damaged);
                // A new project for each attempt, so no value from an earlier read can stand in
                // for one that this file lacks.
                Project prj;
                // One OK for each read, as each is expected to end in a single refusal box.
                ui.Expect(MsgAnswer::Ok);
                if (Read_ProjectFile(path.string(), prj))
                    accepted.push_back(std::string(repeat ? "repeated " : "deleted ") + std::to_string(k + 1));
            }
        }
        EXPECT_TRUE(accepted.empty()) << sample << ": " << testing::PrintToString(accepted);
    }
}

// A field added to a value line, before its label, is refused naming that
// line, instead of moving the line's last value out of reach and reading
// another in its place (lines spread over both samples: one, two, four
// fields, 15-column soil lines, plasticity rows).
TEST_F(ChangedSampleTest, AFieldAddedToAValueLineIsRefused)
{
    constexpr std::size_t kEvery = 29;  // a spread of lines, not every one: each read costs
    for (const char* sample : {"sample_rc.qsb", "sample_pc.qsb"}) {
        App.DataFileName = sample;
        const std::string bytes = testsupport::ReadBytes(testsupport::BuildProgramFolder() / "samples" / sample);
        std::vector<std::string> lines;
        // Unlike the split in the test above, the line ends are left off here, so that a field can
        // be added at the very end of a line without a label; they are put back when the file is
        // joined.
        for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(bytes.substr(at, end - at));
        const std::filesystem::path path = dir / sample;
        std::vector<std::string> accepted;
        int tried = 0;
        for (std::size_t k = 2; k < lines.size(); k += kEvery) {
            // A value line: a right-aligned number first.
            if (lines[k].empty() || lines[k][0] != ' ') continue;
            // A label starts with "$" or "&" after a blank. A search that fails gives npos, the
            // largest value, so the minimum is the position of the mark that is there, and npos
            // only if neither is.
            const std::size_t label = std::min(lines[k].find(" $"), lines[k].find(" &"));
            // One past the blank, directly before the mark. In "      2.000     $x" the blank is
            // at 15 and the new field goes in at 16; without a label it goes at the end of the
            // line.
            const std::size_t fieldsEnd = label == std::string::npos ? lines[k].size() : label + 1;
            std::string damaged;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                std::string line = lines[i];
                // The added text is 11 characters wide, as one ordinary column is, and holds a
                // valid number, so it can be refused only for being one field too many.
                if (i == k) line.insert(fieldsEnd, "      1.000");
                damaged += line + "\r\n";
            }
            testsupport::WriteBytes(path, damaged);
            Project prj;
            ++tried;
            ui.Expect(MsgAnswer::Ok);
            // An accepted file shows no refusal, so it is noted and the message check is skipped;
            // the last box would belong to an earlier line.
            if (Read_ProjectFile(path.string(), prj)) {
                accepted.push_back(std::to_string(k + 1));
                continue;
            }
            const std::string said = ui.shown().back().text;
            // The message must name the changed line itself: for k = 31 it has to contain "32行目".
            // A refusal further down would mean that shifted values had been read first.
            EXPECT_NE(said.find(std::to_string(k + 1) + "行目: 値の欄が多すぎます"), std::string::npos) << said;
        }
        // Lines that do not begin with a blank are passed over, so this makes sure enough were
        // really changed; with none tried, the list of accepted lines would be empty and the test
        // would pass for nothing.
        EXPECT_GT(tried, 20) << sample;
        EXPECT_TRUE(accepted.empty()) << sample << ": " << testing::PrintToString(accepted);
    }
}

}  // namespace damaged_file_test

// The child programs on damaged input: each ends with exit code 1 and its
// reason on standard error, or computes soundly with exit code 0; never a
// signal, a hang or an infinity or NaN in a file it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/exchange_files.h"
#include "common/tests/damaged_input.h"

namespace damaged_input_test {

namespace fs = std::filesystem;
using damaged_input::ChildRun;
using damaged_input::ExpectContract;
using damaged_input::ProgramFolder;
using damaged_input::RunChild;

// One damaged input and the message it must produce. The texts are pointers to string literals,
// which live for the whole run, so the parameter copies googletest makes stay valid. The outcome
// depends on expected alone; reason merely explains the case in traces and failure output.
struct DamagedCase {
    const char* folder;    // under fixtures/damaged
    const char* file;      // the input in it
    const char* expected;  // part of the message on standard error
    const char* reason;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamagedCase; elsewhere a failing parameter would be printed as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.folder << "/" << c.file << " (" << c.reason << ")"; }

class DamagedInput : public testing::TestWithParam<DamagedCase> {};

// Runs the chain as far as the damage lets it go: Mirelka on a calculation file, then Tornquil if
// Mirelka ended with 0. A frame model goes straight to Tornquil. The last run made has to be the
// one that refuses the input, so a case does not say which of the two programs that is.
TEST_P(DamagedInput, EndsWithItsMessage)
{
    const DamagedCase& c = GetParam();
    // Attaches the reason to failures raised inside ExpectContract too, where the parameter's
    // fields are not in sight.
    SCOPED_TRACE(c.reason);
    // A directory of its own for each case keeps files written by one run from being taken for the
    // results of another.
    testsupport::TempDir dir;
    const fs::path folder = ProgramFolder(dir.path());
    const fs::path input = Fixture(std::string("damaged/") + c.folder + "/" + c.file);
    // A std::string, so that the comparison below is by content; comparing the const char* itself
    // would compare addresses.
    const std::string name(c.file);
    // The file name decides the path, not the prefix of the folder:
    // rc_soil_khmethod_int_max_line19 holds WIN_GZT2.CAL and skips Mirelka, while rc_chain_phi_90
    // holds sample_rc.qsb and starts with it.
    const bool frameModel = name == "WIN_GZT2.CAL";
    // Whatever the fixture is called, it gets the name used for the program's input: sample_pc.qsb
    // becomes TVK_WIN.CAL, which is why the messages expected for it name TVK_WIN.CAL. Without an
    // overwrite option copy_file throws if the target exists, so the program folder must not
    // already hold a file of that name.
    fs::copy_file(input, folder / (frameModel ? "WIN_GZT2.CAL" : "TVK_WIN.CAL"));

    // Shared by both stages: a run of Tornquil replaces Mirelka's result, and the checks at the
    // end see whichever came last.
    ChildRun run;
    if (!frameModel) {
        run = RunChild(folder, "Mirelka");
        ExpectContract(folder, run);
    }
    // With a frame model the first operand is true, so the exit code of the still unused result is
    // not looked at. After a nonzero exit of Mirelka the second stage is skipped and its own
    // message and code are judged below.
    if (frameModel || run.result.exitCode == 0) {
        // Clears a flag left from before this run, so that one found afterwards can only come from
        // Tornquil. Removing a file that does not exist is no error, which covers the path where
        // Mirelka has not run.
        fs::remove(folder / kFlagFile);
        run = RunChild(folder, "Tornquil");
        ExpectContract(folder, run);
        // The flag is judged only for a refusal. With another exit code this check is passed over
        // and the exit code expectation below reports the failure.
        if (run.result.exitCode == 1) {
            EXPECT_FALSE(fs::exists(folder / kFlagFile));
        }
    }
    // EXPECT rather than ASSERT, so that after a wrong exit code the message is still compared and
    // standard error printed.
    EXPECT_EQ(run.result.exitCode, 1);
    EXPECT_NE(run.result.stderrText.find(c.expected), std::string::npos) << run.result.stderrText;
}

// Expected texts are matched byte for byte, including the full-width signs: some messages write a
// range with ～ and others with 〜, which are different characters, so evening them out here breaks
// the match. Folder names also become the test names, which googletest requires to be unique. As
// an example of the numbers, 131333 pieces of 0.5 m make a member of 65666.5 m, above the limit of
// 100000 pieces.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DamagedInput,
    testing::Values(
        DamagedCase{"cal_piertype_2", "TVK_WIN.CAL", "3行目: 桟橋の種類 2 は扱えません(0～1)", "no pier type 2 exists"},
        DamagedCase{
            "cal_inf_in_outputs", "TVK_WIN.CAL", "数値 \"1e400\" を扱えません", "a pile spacing beyond a double"},
        DamagedCase{
            "cal_truncated_46_lines", "TVK_WIN.CAL", "ファイルが途中で終わっています", "a project cut after 46 lines"},
        DamagedCase{"cal_kh_increment_1e-12",
                    "TVK_WIN.CAL",
                    "基本条件画面の「設計震度の増分値」 1e-12 は扱えません（0.000 を超え",
                    "a step count beyond int: no step of the field's three decimals"},
        DamagedCase{"cal_khmethod_intmin",
                    "TVK_WIN.CAL",
                    "TVK_WIN.CAL 345行目: 数値 \"-2147483648\" を扱えません",
                    "a method number whose 0-based form overflows: wider than its column"},
        DamagedCase{"cal_kh_increment_1e-9",
                    "TVK_WIN.CAL",
                    "数値 \"1e-9\" を扱えません",
                    "an increment the frame model would carry as 0"},
        DamagedCase{"cal_calmethod_3",
                    "TVK_WIN.CAL",
                    "計算方法 3 は扱えません(0～2)",
                    "no fourth calculation method: otherwise a frame model that ended with CAL_FLG 0"},
        DamagedCase{"cal_mphi_model_40000",
                    "TVK_WIN.CAL",
                    "非線形モデル 40000 は扱えません(-32768～32767)",
                    "a model beyond the 16 bits the main program keeps: otherwise passed on to the engine"},
        DamagedCase{"cal_direction_100",
                    "TVK_WIN.CAL",
                    "TVK_WIN.CAL 7行目: 計算方向 100 は扱えません(0～1)",
                    "no study direction 100: otherwise the library's own text of an index beyond its array"},
        DamagedCase{"cal_direction_2",
                    "TVK_WIN.CAL",
                    "TVK_WIN.CAL 7行目: 計算方向 2 は扱えません(0～1)",
                    "no study direction 2: otherwise analysed and shown as the parallel direction"},
        DamagedCase{"cal_case_10_parallel",
                    "TVK_WIN.CAL",
                    "TVK_WIN.CAL 564行目: 検討ケース番号 10 は扱えません(6、7、9)",
                    "no case 10: otherwise a PC frame without any case's loads, exit code 0"},
        DamagedCase{"cal_case_4_parallel",
                    "TVK_WIN.CAL",
                    "TVK_WIN.CAL 564行目: 検討ケース番号 4 は扱えません(6、7、9)",
                    "traction is no case of the parallel direction: otherwise a frame without any case's loads"},
        DamagedCase{"frame_maxsteps_huge",
                    "WIN_GZT2.CAL",
                    "荷重ステップ数 2147483647 が 1～10000 の範囲外です",
                    "more steps than the step files can number"},
        DamagedCase{
            "frame_maxsteps_negative", "WIN_GZT2.CAL", "荷重ステップ数 -5 が 1～10000 の範囲外です", "no step at all"},
        DamagedCase{"frame_soil_phi_90", "WIN_GZT2.CAL", "内部摩擦角 90 度", "the passive coefficient divides by 0"},
        DamagedCase{"frame_calmethod_3",
                    "WIN_GZT2.CAL",
                    "計算方法 3 は扱えません(0、1 または 2)",
                    "no fourth calculation method: otherwise nothing analysed and CAL_FLG 0 written"},
        DamagedCase{"frame_tip_code_4",
                    "WIN_GZT2.CAL",
                    "87行目: 杭先端の条件 4 は扱えません(-1〜3)",
                    "no fourth tip condition: otherwise analysed by the frame method as a pile"},
        DamagedCase{"frame_section_kind_3",
                    "WIN_GZT2.CAL",
                    "5行目: 断面の種類 3 は扱えません(-32768〜2)",
                    "no fourth section kind: otherwise read as a pipe with the given A and I"},
        DamagedCase{"frame_member_kind_3",
                    "WIN_GZT2.CAL",
                    "部材の種類 3 は扱えません(0、1 または 2)",
                    "no fourth member kind: otherwise a deck member whose loads stayed in global axes"},
        DamagedCase{"frame_mphi_model_40000",
                    "WIN_GZT2.CAL",
                    "非線形モデル 40000 は扱えません(-32768〜32767)",
                    "a model beyond the 16 bits the main program keeps: otherwise an elastic pile"},
        DamagedCase{"frame_coincident_nodes",
                    "WIN_GZT2.CAL",
                    "海→陸 方向の荷重ステップが一つも成立しません: 第1ステップが反復回数の上限 50 回で収束しません",
                    "two nodes at one place: otherwise exit code 0 without result files"},
        DamagedCase{"frame_gaibu_damaged",
                    "WIN_GZT2.CAL",
                    "WIN_GZT2.CAL 2行目: 壁面摩擦角の与え方 -1 は扱えません(0～1)",
                    "a GAIBU value -1 and two lines swapped: otherwise exit code 0 without result files"},
        DamagedCase{"frame_iteration_limit_1",
                    "WIN_GZT2.CAL",
                    "左→右 方向の荷重ステップが一つも成立しません: 第1ステップが反復回数の上限 1 回で収束しません",
                    "iteration 0 never converges: otherwise exit code 0 without result files"},
        DamagedCase{"frame_node_x_65536",
                    "WIN_GZT2.CAL",
                    "杭の分割長 0.5 m で部材の分割数が 131333 になり、上限 100000 を超えます",
                    "a member 65 km long: otherwise minutes of running and gigabytes of step files"},
        DamagedCase{"frame_iteration_limit_int_max",
                    "WIN_GZT2.CAL",
                    "WIN_GZT2.CAL 2行目: 収束計算の繰返し回数 2147483647 が 1～32767 の範囲外です",
                    "more iterations than the main program can write: otherwise a run without end"},
        DamagedCase{"rc_soil_khmethod_int_max_line19",
                    "WIN_GZT2.CAL",
                    "WIN_GZT2.CAL 19行目: 横方向地盤反力係数の算定方法 2147483647 は扱えません(0～5)",
                    "a Kh method no program writes: not taken as another"},
        DamagedCase{"frame_section_diameter_1e80",
                    "WIN_GZT2.CAL",
                    "WIN_GZT2.CAL 5行目: 「0,1e80,0.012,",
                    "a second moment beyond a double: the input file is named, not the output file"},
        DamagedCase{"rc_chain_phi_90",
                    "sample_rc.qsb",
                    "土質条件画面の「内部摩擦角φ」 90 は扱えません",
                    "the same friction angle through the generator: refused by its reader, in the screen's words"},
        DamagedCase{"pc_chain_tip_n_minus1e6",
                    "sample_pc.qsb",
                    "TVK_WIN.CAL 433行目: 数値 -1000000.000 を扱えません",
                    "a negative tip N value wider than its column"},
        DamagedCase{"rc_node_y_0x10_line59",
                    "WIN_GZT2.CAL",
                    "WIN_GZT2.CAL 59行目: 数値 \"0x10\" を扱えません",
                    "not read as 0 (its leading digit), which would end the pushover a step early"},
        DamagedCase{"pc_fullwidth_digits_line87",
                    "sample_pc.qsb",
                    "TVK_WIN.CAL 87行目: 数値 \"１２\" を扱えません",
                    "full-width digits not read as 0, which would give W 3144.982 where 3134.985 belongs"},
        DamagedCase{"pc_pile_diameter_nan_line154",
                    "sample_pc.qsb",
                    "TVK_WIN.CAL 154行目: 数値 \"nan\" を扱えません",
                    "a diameter read as 0: a frame of 13 members where 10 belong"},
        DamagedCase{"rc_line685_deleted",
                    "sample_rc.qsb",
                    "TVK_WIN.CAL 685行目: 1 個の値のあとに",
                    "the crane state deleted: every later value read from the line after its own"},
        DamagedCase{"pc_hollow_section_41_line98",
                    "sample_pc.qsb",
                    "TVK_WIN.CAL 98行目: ホロー桁の断面番号 41 は扱えません(0～40)",
                    "a section beyond the catalogues' 41 slots"},
        DamagedCase{
            "rc_node_line30_field_missing",
            "WIN_GZT2.CAL",
            "WIN_GZT2.CAL 30行目: 「2.000000,2.890000,3,0,0.000,0.000,0.000」は値が 7 個の行です(節点の行は 8 個)",
            "a node line without its last field: not exit 0 with the node's index read as 0"}),
    [](const auto& row) { return testsupport::TestNameOf(row.param.folder); });

}  // namespace damaged_input_test

namespace damaged_input_test {

// A byte-order mark before the input, or an empty input: each child refuses
// it naming the file (an empty calculation file as empty, not for a seismic
// increment 0.000000 that is not positive).
TEST(MarkedOrEmptyInputTest, EndsWithItsMessage)
{
    const std::string sample = testsupport::ReadBytes(testsupport::BuildProgramFolder() / "samples" / "sample_rc.qsb");
    const std::string frame = testsupport::ReadBytes(Fixture("portal.cal"));
    // The mark is the three bytes EF BB BF. It stands in a literal of its own, joined at run time,
    // because a hexadecimal escape would swallow following hex digits written in the same literal.
    const struct {
        const char* program;
        const char* input;
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"Mirelka",
         "TVK_WIN.CAL",
         "\xEF\xBB\xBF" + sample,
         "TVK_WIN.CAL 1行目: 先頭に UTF-8 のバイト順マーク（BOM）があります"},
        {"Mirelka", "TVK_WIN.CAL", "", "TVK_WIN.CAL: ファイルが空です"},
        {"Tornquil",
         "WIN_GZT2.CAL",
         "\xEF\xBB\xBF" + frame,
         "WIN_GZT2.CAL 1行目: 先頭に UTF-8 のバイト順マーク（BOM）があります"},
    };
    // Each program gets its input directly here, without the chain of the test above: Tornquil
    // reads the marked frame model itself, not one made by Mirelka.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + ", " + c.expected);
        testsupport::TempDir dir;
        const fs::path folder = ProgramFolder(dir.path());
        // Written as bytes, so that the mark stays at the very start and the line ends remain as
        // they were read.
        testsupport::WriteBytes(folder / c.input, c.bytes);
        const ChildRun run = RunChild(folder, c.program);
        ExpectContract(folder, run);
        EXPECT_EQ(run.result.exitCode, 1);
        // A mismatch does not leave the loop, so the remaining cases still run; the trace tells
        // which program and message failed.
        EXPECT_NE(run.result.stderrText.find(c.expected), std::string::npos) << run.result.stderrText;
    }
}

}  // namespace damaged_input_test

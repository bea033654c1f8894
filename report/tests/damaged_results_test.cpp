// Drosset on damaged inputs: the result folders of two sample runs
// (fixtures/runs/rc_run, pc_run) with one file damaged, by hand or by the
// seeded mutator over every file Drosset reads. Every run ends by itself
// with exit code 1 and a message naming the file and the line, or with 0
// and the whole report; no page or figure ever holds "inf" or "nan".
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "common/tests/damaged_input.h"
#include "mutator.h"
#include "sanitizer_share.h"
#include "testsupport.h"

namespace damaged_results_test {

namespace fs = std::filesystem;
using damaged_input::ChildRun;
using damaged_input::ExpectContract;
using damaged_input::RunChild;

constexpr const char* kLastChapter = "QSB_08KEKA.PDT";

/// A folder with Drosset and links to the files of the result folder `base`
/// (a fixture), the file `damagedName` written as `damaged` instead.
fs::path ResultFolder(const fs::path& dir, const std::string& base, const std::string& damagedName = "",
                      const std::string& damaged = "")
{
    damaged_input::ProgramFolder(dir, {"Drosset"});
    for (const auto& entry : fs::directory_iterator(Fixture("runs/" + base)))
        if (entry.path().filename() != damagedName) fs::create_symlink(entry.path(), dir / entry.path().filename());
    if (!damagedName.empty()) testsupport::WriteBytes(dir / damagedName, damaged);
    return dir;
}

/// Runs Drosset in `folder` and checks the contract; exit code 0 must come
/// with the whole report.
ChildRun RunDrosset(const fs::path& folder)
{
    const ChildRun run = RunChild(folder, "Drosset");
    ExpectContract(folder, run);
    if (!run.hung && run.result.started && run.result.exitCode == 0) {
        EXPECT_TRUE(fs::exists(folder / kLastChapter)) << "Drosset ended 0 without " << kLastChapter;
    }
    return run;
}

/// `bytes` with field `field` (1-based; fields end at a comma or a blank) of
/// line `line` (1-based) replaced by `text`.
std::string WithField(const std::string& bytes, int line, int field, const std::string& text)
{
    std::size_t at = 0;
    for (int n = 1; n < line; ++n) at = bytes.find('\n', at) + 1;
    const std::size_t end = bytes.find_first_of("\r\n", at);
    std::string head = bytes.substr(at, end - at);
    std::size_t begin = 0;
    for (int f = 0; f < field; ++f) {
        begin = head.find_first_not_of(", ", f == 0 ? 0 : head.find_first_of(", ", begin));
        if (begin == std::string::npos) throw std::runtime_error("no such field");
    }
    const std::size_t stop = std::min(head.find_first_of(", ", begin), head.size());
    head.replace(begin, stop - begin, text);
    return bytes.substr(0, at) + head + bytes.substr(end);
}

// ---- damaged files kept as fixtures -----------------------------------------------

struct DamagedFileCase {
    const char* name;     // fixtures/runs/<name> holds the damaged file
    const char* base;     // the result folder it belongs to
    const char* file;     // the damaged file
    const char* message;  // the whole error text; empty for a sound run
};

void PrintTo(const DamagedFileCase& c, std::ostream* os) { *os << c.name; }

class DamagedFileReportTest : public testing::TestWithParam<DamagedFileCase> {};

TEST_P(DamagedFileReportTest, RefusesNamingTheLineOrWritesASoundReport)
{
    const DamagedFileCase& c = GetParam();
    testsupport::TempDir dir;
    const fs::path folder = ResultFolder(
        dir.path(), c.base, c.file, testsupport::ReadBytes(Fixture(std::string("runs/") + c.name + "/" + c.file)));
    const ChildRun run = RunDrosset(folder);
    if (std::string(c.message).empty()) {
        EXPECT_EQ(run.result.exitCode, 0) << run.result.stderrText;
    } else {
        EXPECT_EQ(run.result.exitCode, 1);
        EXPECT_EQ(run.result.stderrText, std::string(c.message) + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DamagedFileReportTest,
    testing::Values(
        DamagedFileCase{"shgn_line44_minus_1e400",
                        "rc_run",
                        "shgn.csv",
                        "shgn.csv 44行目: 欄 6 の値 \"-1e400\" は小数6桁までの数ではありません(書き出す形と違います)"},
        DamagedFileCase{
            "rslt1_line2_minus_1e400",
            "pc_run",
            "RSLT1.DAT",
            "RSLT1.DAT 2行目: 「1.264911   -1e400   840.8380」は 3 個の欄(33桁)の行ではありません(欄がずれています)"},
        // 2147483648 m, wider than its field, moves the fields
        // after it out of their columns.
        DamagedFileCase{"h1000_line86_2147483648",
                        "pc_run",
                        "H1000.dat",
                        "H1000.dat 86行目: 「40.000              -5.530               21474...」は 4 個の欄(80桁)"
                        "の行ではありません(欄がずれています)"},
        DamagedFileCase{"h_sig1_line6_minus_1e308",
                        "pc_run",
                        "h_sig1.csv",
                        "h_sig1.csv 6行目: 欄 1 の値 \"-1e308\" は小数6桁の数ではありません(書き出す形と違います)"},
        // A point line too many: refused where the positions
        // stop growing along the pile.
        DamagedFileCase{"d1004_line84_point_repeated",
                        "rc_run",
                        "D1004.dat",
                        "D1004.dat 84行目: 位置 2.000 が前の点より先にありません(行が重複しているか、順序が違います)"}),
    [](const auto& row) { return testsupport::TestNameOf(row.param.name); });

// Text that is not a number, and a summary that lost its first line: read
// on, they would print 0.0 for 466.7 and check chapter 8 at step 2 with
// Ra = 0.000, and end with exit code 0.
INSTANTIATE_TEST_SUITE_P(
    NotNumbersOrCut, DamagedFileReportTest,
    testing::Values(
        DamagedFileCase{
            "kui_siji_line10_infinity",
            "rc_run",
            "kui_siji.csv",
            "kui_siji.csv 10行目: 欄 3 の値 \"Infinity\" は小数6桁の数ではありません(書き出す形と違います)"},
        DamagedFileCase{
            "rslt0_line1_deleted", "pc_run", "RSLT0.DAT", "RSLT0.DAT: ファイルが途中で終わっています(5行)"}),
    [](const auto& row) { return testsupport::TestNameOf(row.param.name); });

// A byte-order mark before a summary (read on, it would move the check to
// step 1), an empty run time (every page dated "0 0 0 0 0 0"), a step line
// twice or out of order in the history.
TEST(MarkedInputsReportTest, MarkedEmptyOrReorderedInputsAreRefused)
{
    const fs::path base = Fixture("runs/pc_run");
    const std::string rslt = testsupport::ReadBytes(base / "RSLT0.DAT");
    const std::string hsig = testsupport::ReadBytes(base / "h_sig0.csv");
    const std::size_t step1 = hsig.find('\n') + 1, step2 = hsig.find('\n', step1) + 1;
    const struct {
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"RSLT0.DAT", "\xEF\xBB\xBF" + rslt, "RSLT0.DAT 1行目: 先頭に UTF-8 のバイト順マーク（BOM）があります"},
        {"TIMEDATE", "", "TIMEDATE: ファイルが空です"},
        {"h_sig0.csv",
         hsig.substr(0, step2) + hsig.substr(step1, step2 - step1) + hsig.substr(step2),
         "h_sig0.csv 3行目: ステップ 2 の kh が前のステップより大きくありません"},
        {"h_sig0.csv",
         hsig.substr(0, step1) + hsig.substr(step2, hsig.find('\n', step2) + 1 - step2) +
             hsig.substr(step1, step2 - step1) + hsig.substr(hsig.find('\n', step2) + 1),
         "h_sig0.csv 3行目: ステップ 2 の kh が前のステップより大きくありません"},
        {"RSLT0.DAT", rslt.substr(rslt.find('\n') + 1) + rslt.substr(0, rslt.find('\n') + 1), "RSLT0.DAT 1行目"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        const ChildRun run = RunDrosset(ResultFolder(dir.path(), "pc_run", c.file, c.bytes));
        EXPECT_EQ(run.result.exitCode, 1) << c.message;
        EXPECT_NE(run.result.stderrText.find(c.message), std::string::npos) << run.result.stderrText;
    }
}

// ---- counts against their rows, files against each other ---------------------------

/// `bytes` with line `line` (1-based) replaced by `text`; an empty `text`
/// with `drop` removes the line.
std::string WithLine(const std::string& bytes, int line, const std::string& text, bool drop = false)
{
    std::size_t at = 0;
    for (int n = 1; n < line; ++n) at = bytes.find('\n', at) + 1;
    const std::size_t end = bytes.find('\n', at) + 1;
    return bytes.substr(0, at) + (drop ? "" : text + "\r\n") + bytes.substr(end);
}

struct CrossFileCase {
    const char* base;  // the result folder
    const char* file;  // the file replaced
    std::string (*damage)(const fs::path& base);
    std::vector<const char*> named;  // the message starts with the first and names every one
    const char* why;
};
void PrintTo(const CrossFileCase& c, std::ostream* os) { *os << c.why; }

class CrossFileTest : public testing::TestWithParam<CrossFileCase> {};

TEST_P(CrossFileTest, IsRefusedNamingTheFileAtFaultAndTheOther)
{
    const CrossFileCase& c = GetParam();
    testsupport::TempDir dir;
    const ChildRun run = RunDrosset(ResultFolder(dir.path(), c.base, c.file, c.damage(Fixture("runs/") / c.base)));
    EXPECT_EQ(run.result.exitCode, 1) << c.why;
    const std::string& text = run.result.stderrText;
    EXPECT_EQ(text.rfind(c.named.front(), 0), 0u) << c.why << ": " << text;
    for (const char* name : c.named) EXPECT_NE(text.find(name), std::string::npos) << c.why << ": " << text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CrossFileTest,
    testing::Values(
        // L12 "3,2" (3 cap beams, 2 spans) lowered to 2 beams and a beam's
        // row dropped: read on, chapter 2 printed a cap-beam height of 0.000.
        CrossFileCase{"pc_run",
                      "shgn.csv",
                      [](const fs::path& base) {
                          const std::string bytes = testsupport::ReadBytes(base / "shgn.csv");
                          return WithLine(WithLine(bytes, 10, "2,2"), 13, "", true);
                      },
                      {"shgn.csv 10行目: 径間数に足りない受梁の数 2 は不正です"},
                      "a cap beam fewer than its spans need"},
        // The deck's chain count lowered: read on, the step files' extra
        // chain was blamed on the step file alone.
        CrossFileCase{"pc_run",
                      "pilnumber.qqq",
                      [](const fs::path&) { return std::string("          3          1          3\r\n"); },
                      {"pilnumber.qqq: 部材列数 4 が jb", "個と合いません"},
                      "a chain count lower than the step files hold"},
        // The history of the other direction in this one's place: refused
        // naming the history and the summary that does not follow from it.
        CrossFileCase{"pc_run",
                      "h_sig0.csv",
                      [](const fs::path& base) { return testsupport::ReadBytes(base / "h_sig1.csv"); },
                      {"RSLT0.DAT", "h_sig0.csv"},
                      "the two histories swapped"},
        // A PC pier's frame list beside an RC pier's limits: the list is the
        // one at fault, as both limits files agree.
        CrossFileCase{"rc_run",
                      "datalist.csv",
                      [](const fs::path&) { return testsupport::ReadBytes(Fixture("runs/pc_run/datalist.csv")); },
                      {"datalist.csv 1行目: 部材数 25 が data_pmax0.csv と data_pmax1.csv の 21 行と合いません"},
                      "another pier's frame list"},
        CrossFileCase{"rc_run",
                      "data_pmax1.csv",
                      [](const fs::path&) { return testsupport::ReadBytes(Fixture("runs/pc_run/data_pmax1.csv")); },
                      {"data_pmax1.csv: 行数 25 が datalist.csv の部材数 21 と合いません"},
                      "another pier's limits of one direction"},
        // A NUL inside the job name: read on, written into every chapter's header.
        CrossFileCase{"pc_run",
                      "CAL_DATA",
                      [](const fs::path&) { return std::string("job\0name\r\n", 10); },
                      {"CAL_DATA 1行目: 業務名に制御文字（\\x00）があります"},
                      "a NUL in the job name"}),
    [](const auto& row) { return "case" + std::to_string(row.index); });

// ---- one value of no real size in each kind of file -------------------------------

struct ValueCase {
    const char* file;
    int line;
    int field;
    const char* text;
    const char* message;  // empty: a sound run
    const char* why;
    const char* base = "rc_run";  // the result folder
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.why; }

class HugeValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(HugeValueTest, RefusesNamingTheLineOrWritesASoundReport)
{
    const ValueCase& c = GetParam();
    testsupport::TempDir dir;
    const std::string bytes = testsupport::ReadBytes(Fixture(std::string("runs/") + c.base + "/" + c.file));
    const fs::path folder = ResultFolder(dir.path(), c.base, c.file, WithField(bytes, c.line, c.field, c.text));
    const ChildRun run = RunDrosset(folder);
    if (std::string(c.message).empty()) {
        EXPECT_EQ(run.result.exitCode, 0) << c.why << ": " << run.result.stderrText;
    } else {
        EXPECT_EQ(run.result.exitCode, 1) << c.why;
        EXPECT_EQ(run.result.stderrText, std::string(c.message) + "\n") << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HugeValueTest,
    testing::Values(
        ValueCase{"kui_siji.csv",
                  2,
                  3,
                  "1e400",
                  "kui_siji.csv 2行目: 欄 3 の値 \"1e400\" は小数6桁の数ではありません(書き出す形と違います)",
                  "infinite capacity: no spelling of the engine's"},
        ValueCase{"data_pmax1.csv",
                  1,
                  1,
                  "1e400",
                  "data_pmax1.csv 1行目: 欄 1 の値 \"1e400\" は小数6桁の数ではありません(書き出す形と違います)",
                  "infinite limit: no spelling of the engine's"},
        ValueCase{"shgn.csv",
                  63,
                  1,
                  "-1000000000000000.000",
                  "shgn.csv 63行目: 値 -1000000000000000.000 は不正です",
                  "a load beyond every field"},
        ValueCase{"h_sig0.csv",
                  1,
                  4,
                  "100000000000000.000",
                  "h_sig0.csv 1行目: 値 100000000000000.000 は不正です",
                  "just beyond the largest value"},
        ValueCase{"KJGRAPH.DAT",
                  1,
                  2,
                  "2147483648",
                  "KJGRAPH.DAT 1行目: 「0          2147483648          1」は 3 "
                  "個の欄(33桁)の行ではありません(欄がずれています)",
                  "a step beyond int, wider than its field"},
        ValueCase{"shgn.csv", 49, 1, "4294967296", "", "a level far off: the frame figure holds it on the record"},
        ValueCase{"H1001.dat", 2, 2, "-99999999.000", "", "a huge displacement scales the diagram"},
        ValueCase{"kui_siji.csv",
                  18,
                  1,
                  "4.9e-324",
                  "kui_siji.csv 18行目: 欄 1 の値 \"4.9e-324\" は小数6桁の数ではありません(書き出す形と違います)",
                  "a denormal length: once \"inf\" in chapter 6"},
        ValueCase{"kui_siji.csv",
                  18,
                  1,
                  "1e-300",
                  "kui_siji.csv 18行目: 欄 1 の値 \"1e-300\" は小数6桁の数ではありません(書き出す形と違います)",
                  "a length of no real size: once a 303-digit number in chapter 6"},
        ValueCase{"kui_siji.csv", 18, 1, "0.000001", "", "the finest decimal the engine prints there is a value"},
        ValueCase{"datalist.csv",
                  28,
                  3,
                  "-32768.000",
                  "datalist.csv 28行目: 値 -32768.000 は不正です",
                  "a negative Young's modulus: once \"-3276800000000000000000000.0×10^-20\""},
        ValueCase{"shgn.csv",
                  4,
                  2,
                  "0.000",
                  "shgn.csv 4行目: 桟橋の幅 0 は不正です",
                  "a PC deck of no width: once \"inf\" three times in chapter 2",
                  "pc_run"},
        // The extremes the writers write, and one step past them (rc_run has five steps).
        ValueCase{"RSLT0.DAT",
                  1,
                  1,
                  "0",
                  "RSLT0.DAT 3行目: 欄 1 の弾性限界の変位 236.2 は h_sig0.csv の弾性限界のステップ 0 の変位 18.518 "
                  "と合いません",
                  "the elastic limit moved to the first step alone: its point is another step's"},
        ValueCase{"RSLT0.DAT",
                  1,
                  2,
                  "5",
                  "RSLT0.DAT 1行目: 終局のステップ 5 が h_sig0.csv のステップ(0～4)にありません"
                  "(どちらかのファイルが壊れています)",
                  "an ultimate step one past the run's last"},
        ValueCase{"KJGRAPH.DAT", 3, 3, "2", "", "the steps chosen by hand"},
        ValueCase{"KJGRAPH.DAT", 3, 3, "3", "KJGRAPH.DAT 3行目: 出力の指定 3 は不正です", "a mode past the third"},
        ValueCase{"KJGRAPH.DAT",
                  2,
                  2,
                  "5",
                  "KJGRAPH.DAT 2行目: ステップ 5 は h_sig1.csv のステップ(-1～4)にありません",
                  "a step one past the history"},
        ValueCase{"datalist.csv", 2, 4, "3", "", "a free node"},
        ValueCase{"datalist.csv",
                  2,
                  4,
                  "4",
                  "datalist.csv 2行目: 節点の支持条件 4 は不正です(0～3)",
                  "a support past the free node"},
        ValueCase{"datalist.csv",
                  28,
                  3,
                  "25000000",
                  "datalist.csv 28行目: 欄 3 の値 \"25000000\" は小数3桁の数ではありません(書き出す形と違います)",
                  "E without the engine's three decimals"}));

// A code outside its set, an index or count past what the run made, a date
// no clock gives, a negative capacity factor: each was read on and changed a
// chapter.
INSTANTIATE_TEST_SUITE_P(
    OutsideTheirSets, HugeValueTest,
    testing::Values(
        ValueCase{"shgn.csv", 1, 2, "-1", "shgn.csv 1行目: 桟橋の形状 -1 は不正です", "a pier shape code", "pc_run"},
        ValueCase{"shgn.csv",
                  2,
                  4,
                  "-1",
                  "shgn.csv 2行目: 法線平行方向の検討位置の数 -1 は不正です",
                  "a pile layout of -1 frames: chapter 1 changed",
                  "pc_run"},
        ValueCase{"shgn.csv",
                  2,
                  5,
                  "32768",
                  "shgn.csv 2行目: 法線直角方向の検討位置の数 32768 は不正です",
                  "more frames than pile rows: chapter 1 changed",
                  "pc_run"},
        ValueCase{"shgn.csv",
                  17,
                  1,
                  "20",
                  "shgn.csv 17行目: ホロー桁の断面番号 20 は不正です",
                  "a girder past the catalogue's 16: a blank girder name in chapter 2",
                  "pc_run"},
        ValueCase{"shgn.csv", 38, 2, "2", "shgn.csv 38行目: 地覆の形状 2 は不正です", "a third curb shape", "pc_run"},
        ValueCase{"shgn.csv",
                  116,
                  1,
                  "5",
                  "shgn.csv 116行目: 検討ケース番号 5 は不正です",
                  "a berthing case, which the parallel direction has not",
                  "pc_run"},
        ValueCase{"TIMEDATE",
                  1,
                  1,
                  "26/13/15",
                  "TIMEDATE 1行目: 「26/13/15」はありえない日付です",
                  "month 13 on every page header"},
        ValueCase{"TIMEDATE",
                  2,
                  1,
                  "27:61:99",
                  "TIMEDATE 2行目: 「27:61:99」はありえない時刻です",
                  "hour 27 on every page header"},
        ValueCase{"RSLT1.DAT",
                  2,
                  1,
                  "-1.26491",
                  "RSLT1.DAT 2行目: 耐力係数 -1.264910 が負です",
                  "a negative capacity factor: a square root never is",
                  "pc_run"},
        ValueCase{"shgn.csv",
                  48,
                  5,
                  "30.100",
                  "shgn.csv 48行目: 杭寸法画面の「傾斜角」 30.1 は不正です",
                  "a batter past the correction's table: the springs took the whole Kh"},
        ValueCase{"shgn.csv", 48, 5, "-30.000", "", "the steepest batter the correction's table holds"}));

// The count of crane loads at rest after the examined case (shgn.csv line
// 65 of rc_run, whose case has two loads): written only in a crane case and
// only where there is one, at most one a load.
INSTANTIATE_TEST_SUITE_P(
    CranesAtRest, HugeValueTest,
    testing::Values(ValueCase{"shgn.csv", 65, 1, "3,1", "", "one of the crane case's two loads at rest"},
                    ValueCase{"shgn.csv", 65, 1, "3,2", "", "both at rest"},
                    ValueCase{"shgn.csv",
                              65,
                              1,
                              "3,3",
                              "shgn.csv 65行目: 休止時のクレーン荷重の数 3 は不正です",
                              "more cranes at rest than loads"},
                    ValueCase{"shgn.csv",
                              65,
                              1,
                              "3,0",
                              "shgn.csv 65行目: 休止時のクレーン荷重の数 0 は不正です",
                              "a count the generator does not write"},
                    ValueCase{"shgn.csv",
                              65,
                              1,
                              "1,1",
                              "shgn.csv 65行目: 休止時のクレーン荷重の数 1 は不正です",
                              "a crane at rest in the seismic case, which holds no crane"}));

// ---- seeded damage to every file Drosset reads --------------------------------------

constexpr int kInputsPerBatch = 10;
// Under the sanitizers 40 folders: still every file of both runs.
const int kBatches = testsupport::SanitizerShare(30, 4);  // 300 damaged folders

const std::vector<std::string>& ReadFiles()
{
    static const std::vector<std::string> files = {"CAL_DATA",
                                                   "TIMEDATE",
                                                   "PC_HORO",
                                                   "shgn.csv",
                                                   "datalist.csv",
                                                   "data_pmax0.csv",
                                                   "data_pmax1.csv",
                                                   "h_sig0.csv",
                                                   "h_sig1.csv",
                                                   "RSLT0.DAT",
                                                   "RSLT1.DAT",
                                                   "KJGRAPH.DAT",
                                                   "pilnumber.qqq",
                                                   "kui_siji.csv",
                                                   "D1000.dat",
                                                   "H1001.dat",
                                                   "jbD1002.dat",
                                                   "jbH-1001.dat",
                                                   "D-1003.dat"};
    return files;
}

class DrossetFuzzTest : public testing::TestWithParam<int> {};

TEST_P(DrossetFuzzTest, EndsWithAMessageOrTheWholeReport)
{
    const std::vector<std::string>& files = ReadFiles();
    for (int n = 0; n < kInputsPerBatch; ++n) {
        const int seed = GetParam() * kInputsPerBatch + n;
        const std::string base = seed % 2 == 0 ? "rc_run" : "pc_run";
        const std::string& file = files[static_cast<std::size_t>(seed / 2) % files.size()];
        std::string what;
        testsupport::Mutator mutator(static_cast<std::uint32_t>(seed));
        const std::string damaged = mutator.Mutate(testsupport::ReadBytes(Fixture("runs/" + base + "/" + file)), what);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + base + "/" + file + ": " + what);
        testsupport::TempDir dir;
        const ChildRun run = RunDrosset(ResultFolder(dir.path(), base, file, damaged));
        // Every line of every file it reads whole holds its own fields in its
        // own place. Not asserted: a step file (read only for the steps the
        // report shows) and "PC_HORO" (no data line is edition 0).
        const bool readWhole = !file.ends_with(".dat") && file != "PC_HORO";
        if (mutator.ShapeDamageOnly() && readWhole) {
            EXPECT_EQ(run.result.exitCode, 1) << "a line out of shape was taken";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrossetFuzzTest, testing::Range(0, kBatches));

// ---- values no writer writes ------------------------------------------------------

/// The steps of direction d in result folder `base`: its history's first field.
long long StepsOf(const std::string& base, int d)
{
    const std::string history = testsupport::ReadBytes(Fixture("runs/" + base + "/h_sig" + std::to_string(d) + ".csv"));
    return std::stoll(history.substr(0, history.find(',')));
}

struct ValueTarget {
    std::string file;
    std::vector<testsupport::ValueField> fields;  // for a step or a code
};

/// The files (and fields) of `base` a value damage of `kind` goes to: every
/// file Drosset reads whole.
std::vector<ValueTarget> ValueTargets(const std::string& base, testsupport::ValueKind kind)
{
    using testsupport::ValueKind;
    const long long s0 = StepsOf(base, 0), s1 = StepsOf(base, 1);
    switch (kind) {
    case ValueKind::StepPastRun:
        return {{"RSLT0.DAT", {{1, 1, {s0, s0 + 1}}, {1, 2, {s0, 1000000}}}},
                {"RSLT1.DAT", {{1, 1, {s1, 65535}}, {1, 2, {s1, 1000000}}}},
                {"KJGRAPH.DAT", {{1, 2, {s0, 65535}}, {2, 1, {s1, 999}}, {3, 2, {s0}}}}};
    case ValueKind::CodeOutsideSet:
        return {{"KJGRAPH.DAT", {{1, 3, {3, -1, 65535}}, {4, 3, {3}}}},
                {"datalist.csv", {{2, 4, {4, -1}}, {3, 5, {3, 2147483647}}}},
                {"RSLT0.DAT", {{6, 1, {2, -1}}}},
                {"kui_siji.csv", {{1, 1, {2}}, {1, 2, {2}}, {1, 3, {6, -1}}}}};
    case ValueKind::MergedStateString: return {{"h_sig0.csv", {}}, {"h_sig1.csv", {}}};
    default:
        return {{"shgn.csv", {}},
                {"datalist.csv", {}},
                {"data_pmax0.csv", {}},
                {"h_sig0.csv", {}},
                {"h_sig1.csv", {}},
                {"RSLT0.DAT", {}},
                {"KJGRAPH.DAT", {}},
                {"pilnumber.qqq", {}},
                {"kui_siji.csv", {}}};
    }
}

class DrossetValueTest : public testing::TestWithParam<testsupport::ValueKind> {};

// A value that only looks like one its writer writes (a step past the run,
// a code outside its set, an exponent, two state strings merged, a NUL in a
// number) is refused naming the file and the line.
TEST_P(DrossetValueTest, EveryValueNoWriterWritesIsRefused)
{
    const testsupport::ValueKind kind = GetParam();
    const int runs = testsupport::SanitizerShare(8, 2);
    int refused = 0;
    for (int seed = 0; seed < runs; ++seed) {
        const std::string base = seed % 2 == 0 ? "rc_run" : "pc_run";
        const std::vector<ValueTarget> targets = ValueTargets(base, kind);
        const ValueTarget& target = targets[static_cast<std::size_t>(seed / 2) % targets.size()];
        std::string what;
        const std::string damaged =
            testsupport::Mutator(static_cast<std::uint32_t>(seed))
                .DamageValue(
                    testsupport::ReadBytes(Fixture("runs/" + base + "/" + target.file)), kind, target.fields, what);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + base + "/" + target.file + ": " + what);
        ASSERT_FALSE(damaged.empty()) << "no place for the damage";
        testsupport::TempDir dir;
        const ChildRun run = RunDrosset(ResultFolder(dir.path(), base, target.file, damaged));
        EXPECT_EQ(run.result.exitCode, 1) << "a value no writer writes was taken";
        EXPECT_EQ(run.result.stderrText.rfind(target.file + " ", 0), 0u) << run.result.stderrText;
        EXPECT_NE(run.result.stderrText.find("行目: "), std::string::npos) << run.result.stderrText;
        if (run.result.exitCode == 1) ++refused;
    }
    std::cout << "[ value damage ] Drosset, " << testsupport::ValueKindName(kind) << ": " << refused << " of " << runs
              << " refused\n";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrossetValueTest, testing::ValuesIn(testsupport::kValueKinds), [](const auto& row) {
    return testsupport::TestNameOf(testsupport::ValueKindName(row.param));
});

// ---- line ends of another kind in every file Drosset reads ----------------------

/// The report Drosset writes in `folder`: every file it wrote, by name.
std::map<std::string, std::string> Report(const fs::path& folder, const ChildRun& run)
{
    std::map<std::string, std::string> written;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto old = run.before.find(entry.path());
        if (entry.is_regular_file() && (old == run.before.end() || old->second != entry.last_write_time()))
            written[entry.path().filename().string()] = testsupport::ReadBytes(entry.path());
    }
    return written;
}

/// Every file Drosset reads in rc_run (its reported steps are step 4 of each
/// direction).
const std::vector<std::string>& FilesReadInRcRun()
{
    static const std::vector<std::string> files = {
        "CAL_DATA",       "TIMEDATE",     "PC_HORO",     "shgn.csv",    "datalist.csv", "data_pmax0.csv",
        "data_pmax1.csv", "h_sig0.csv",   "h_sig1.csv",  "RSLT0.DAT",   "RSLT1.DAT",    "KJGRAPH.DAT",
        "pilnumber.qqq",  "kui_siji.csv", "D1004.dat",   "D-1004.dat",  "H1004.dat",    "H-1004.dat",
        "jbD1004.dat",    "jbD-1004.dat", "jbH1004.dat", "jbH-1004.dat"};
    return files;
}

class DrossetLineEndTest : public testing::TestWithParam<std::size_t> {};

// Line ends of one kind give the report of CR LF; mixed ones end with exit
// code 1 and a message naming the file and the line.
TEST_P(DrossetLineEndTest, ReadsLineEndsOfOneKindAlikeAndRefusesMixedOnes)
{
    static const std::map<std::string, std::string> sound = [] {
        testsupport::TempDir dir;
        const fs::path folder = ResultFolder(dir.path(), "rc_run");
        const ChildRun run = RunDrosset(folder);
        return Report(folder, run);
    }();
    ASSERT_TRUE(sound.contains(kLastChapter));
    const std::string& file = FilesReadInRcRun()[GetParam()];
    const std::string bytes = testsupport::ReadBytes(Fixture("runs/rc_run/" + file));
    // Every file takes CR alone and LF CR; the other kinds in turn.
    const testsupport::LineEndKind other = testsupport::kLineEndKinds[2 + GetParam() % 3];
    for (const testsupport::LineEndKind kind :
         {testsupport::LineEndKind::CrOnly, testsupport::LineEndKind::LfCr, other}) {
        const testsupport::LineEndDamage damage =
            testsupport::Mutator(static_cast<std::uint32_t>(GetParam())).DamageLineEnds(bytes, kind);
        SCOPED_TRACE(file + ": " + damage.what);
        testsupport::TempDir dir;
        const fs::path folder = ResultFolder(dir.path(), "rc_run", file, damage.bytes);
        const ChildRun run = RunDrosset(folder);
        if (damage.oneKind) {
            EXPECT_EQ(run.result.exitCode, 0) << run.result.stderrText;
            EXPECT_TRUE(Report(folder, run) == sound);
        } else {
            EXPECT_EQ(run.result.exitCode, 1);
            EXPECT_EQ(run.result.stderrText.find(file + " "), 0u) << run.result.stderrText;
            EXPECT_NE(run.result.stderrText.find("行目: 行末が CR LF・LF・CR のどれか一つにそろっていません"),
                      std::string::npos)
                << run.result.stderrText;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DrossetLineEndTest, testing::Range(std::size_t{0}, FilesReadInRcRun().size()));

class DrossetNumberTextTest : public testing::TestWithParam<std::size_t> {};

// Three numbers of each file spread over it (from the third line of the
// job files on) replaced by texts that are no number: Drosset ends with exit
// code 1 naming the file and that line, or (a value it does not read) writes
// the report of the sound files; such text never prints as 0.
TEST_P(DrossetNumberTextTest, RefusesEveryTextThatIsNoNumber)
{
    static const std::map<std::string, std::string> sound = [] {
        testsupport::TempDir dir;
        const fs::path folder = ResultFolder(dir.path(), "rc_run");
        const ChildRun run = RunDrosset(folder);
        return Report(folder, run);
    }();
    const std::string& file = FilesReadInRcRun()[GetParam()];
    const std::string bytes = testsupport::ReadBytes(Fixture("runs/rc_run/" + file));
    const std::vector<testsupport::NumberPlace> places =
        testsupport::NumberPlaces(bytes, file == "CAL_DATA" || file == "TIMEDATE" ? 3 : 1);
    const std::vector<std::string_view>& texts = testsupport::NotANumberTexts();
    constexpr std::size_t kPerFile = 3;
    for (std::size_t n = 0; n < kPerFile && !places.empty(); ++n) {
        const testsupport::NumberPlace& place = places[(places.size() - 1) * n / (kPerFile - 1)];
        const std::string_view text = texts[(GetParam() * kPerFile + n) % texts.size()];
        const std::string where = file + " " + std::to_string(place.line) + "行目: ";
        SCOPED_TRACE(where + "\"" + std::string(text) + "\"");
        testsupport::TempDir dir;
        const fs::path folder =
            ResultFolder(dir.path(), "rc_run", file, testsupport::WithNumberText(bytes, place, text));
        const ChildRun run = RunDrosset(folder);
        if (run.result.exitCode == 0) {
            EXPECT_TRUE(Report(folder, run) == sound) << "a text that is no number changed the report without a word";
        } else {
            EXPECT_EQ(run.result.exitCode, 1);
            EXPECT_EQ(run.result.stderrText.find(where), 0u) << run.result.stderrText;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DrossetNumberTextTest, testing::Range(std::size_t{0}, FilesReadInRcRun().size()));

}  // namespace damaged_results_test

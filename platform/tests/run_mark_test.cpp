// Run marks with the inputs of their set, and the check a reader makes of
// the sets of a run: three sets as the programs hand them on, the second
// made from a file of the first, the third (as the results window's) from
// the second's mark, and taking over one of its files.
#include "platform/files.h"
#include "platform/run_mark.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace run_mark_test {

namespace fs = std::filesystem;

// Checks the marks that record a set's files and inputs: they are read back after writing, their
// checksum must not depend on how the bytes arrive, and a folder of marked sets is searched for a
// file out of place. WriteRun builds three chained sets through CommitSet, a FaultCase changes the
// folder, and RunSetFault must then return the expected fault or an empty text. The sets have to
// be committed in order, because the second and third name inputs that the set before them wrote.
TEST(RunMarkInputs, AreReadBackAsWritten)
{
    TempDir dir;
    const RunMark mark{{MarkOf("A.DAT", "a")}, {MarkOf("IN.CAL", "in"), MarkOf("B.RUN", "b")}};
    WriteBytes(dir / "SET.RUN", RunMarkBytes(mark.files, mark.inputs));
    std::string whyNot;
    const auto read = ReadRunMarkWhole(dir / "SET.RUN", &whyNot);
    ASSERT_TRUE(read) << whyNot;
    EXPECT_EQ(read->files, mark.files);
    EXPECT_EQ(read->inputs, mark.inputs);
    EXPECT_EQ(ReadRunMark(dir / "SET.RUN"), mark.files) << "the files alone, as the viewer reads them";

    WriteBytes(dir / "SET.RUN", RunMarkBytes(mark.files, mark.inputs) + "0000000000000001 1 C\r\n");
    EXPECT_FALSE(ReadRunMarkWhole(dir / "SET.RUN", &whyNot));
    EXPECT_EQ(whyNot, "6行目: ファイル数 2 と行数が合いません") << "an input line too many";

    WriteBytes(dir / "SET.RUN", RunMarkBytes(mark.files, {MarkOf("IN.CAL", "in"), MarkOf("A.DAT", "a")}));
    EXPECT_FALSE(ReadRunMarkWhole(dir / "SET.RUN", &whyNot));
    EXPECT_EQ(whyNot, "5行目: A.DAT の名前が二度あります") << "a file named as an input too";
    WriteBytes(dir / "SET.RUN", RunMarkBytes({MarkOf("A.DAT", "a"), MarkOf("A.DAT", "a")}));
    EXPECT_FALSE(ReadRunMark(dir / "SET.RUN", &whyNot));
    EXPECT_EQ(whyNot, "3行目: A.DAT の名前が二度あります") << "a file named twice: read once, refused";
}

// The checksum is XXH3's 64 bits, the same in one piece and in many.
TEST(MarkChecksum, IsTheSameInOnePieceOrMany)
{
    // A fixed value pins the algorithm itself. The comparisons below would still pass if both of
    // their sides changed together, while marks already written would stop matching their files.
    EXPECT_EQ(MarkChecksum(""), 0x2d06800538d394c2ull);
    std::string bytes;
    for (int k = 0; k < 300000; ++k) bytes += static_cast<char>(k * 7 % 251);
    MarkChecksumState pieces;
    // 300000 bytes make 73 full pieces and a last one of 1211, which substr cuts short by itself.
    // As 4093 is odd, the pieces start at shifting offsets against any block size that is a power
    // of two.
    for (std::size_t at = 0; at < bytes.size(); at += 4093) pieces.Add(std::string_view(bytes).substr(at, 4093));
    EXPECT_EQ(pieces.Checksum(), MarkChecksum(bytes));
    TempDir dir;
    WriteBytes(dir / "BIG.DAT", bytes);
    // The mark holds the bare file name, without its folder, so it equals one made from the name
    // and the bytes.
    EXPECT_EQ(MarkOfFile(dir / "BIG.DAT"), MarkOf("BIG.DAT", bytes)) << "a file read in chunks";
}

// These predicates say which names belong to a program's set. CommitSet passes one to
// CommitMarked, and kRules gives them to RunSetFault, which reports a file such as b3.dat that
// fits a set but is not named in its mark. "shared.dat" fits both the second and the third set,
// and the rows about sets in force rest on that overlap.
bool FirstSet(std::string_view name) { return name.starts_with("a"); }
bool SecondSet(std::string_view name) { return name.starts_with("b") || name == "shared.dat"; }
bool ThirdSet(std::string_view name) { return name.starts_with("c") || name == "shared.dat"; }

// SetIgnored makes the third set drop out when its input B.RUN has changed, whereas a changed
// input of the first or second set is a fault.
const std::vector<RunSetRule> kRules = {
    {"A.RUN", FirstSet}, {"B.RUN", SecondSet}, {"C.RUN", ThirdSet, ChangedInput::SetIgnored}};
/// Every marking program's mark: the three sets' and a fourth program's
/// that the reader does not read.
const std::vector<std::string_view> kFolderMarks = {"A.RUN", "B.RUN", "C.RUN", "R.RUN"};

/// Commits `files` (name, bytes) in `folder` with the mark `mark` naming `inputs`.
void CommitSet(const fs::path& folder, const char* mark, bool (*ownName)(std::string_view),
               const std::vector<std::pair<std::string, std::string>>& files, const std::vector<std::string>& inputs)
{
    OutputSet set;
    for (const auto& [name, bytes] : files) ASSERT_EQ(set.Add(folder / name, bytes), 0);
    std::vector<MarkedFile> marked;
    // The mark is taken from the file as it stands now, so an input must be in the folder before
    // the set that names it is committed.
    for (const std::string& input : inputs) marked.push_back(*MarkOfFile(folder / input));
    ASSERT_EQ(set.CommitMarked(folder / mark, ownName, nullptr, marked), 0);
}

void CommitSecond(const fs::path& folder, const std::string& shared)
{
    CommitSet(folder, "B.RUN", SecondSet, {{"b1.dat", "b1"}, {"b2.dat", "b2"}, {"shared.dat", shared}}, {"a1.dat"});
}

/// One run: the first set from "IN.TXT", the second from "a1.dat", the third
/// from the second's mark, rewriting "shared.dat".
void WriteRun(const fs::path& folder)
{
    WriteBytes(folder / "IN.TXT", "input");
    CommitSet(folder, "A.RUN", FirstSet, {{"a1.dat", "a1"}, {"a2.dat", "a2"}}, {"IN.TXT"});
    CommitSecond(folder, "shared by b");
    // This replaces the shared.dat that B.RUN names, so from here on the second set's own mark no
    // longer fits that file. The folder counts as whole only while the third set is in force.
    CommitSet(folder, "C.RUN", ThirdSet, {{"c1.dat", "c1"}, {"shared.dat", "shared by c"}}, {"B.RUN"});
}

struct FaultCase {
    // Applied to a folder that WriteRun has just filled, before the check.
    std::function<void(const fs::path&)> change;
    const char* fault;  // the start of the fault; "" = every set whole
    const char* why;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.why; }
class RunSetFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(RunSetFaultTest, NamesTheFirstFileOutOfItsSet)
{
    const FaultCase& c = GetParam();
    TempDir dir;
    WriteRun(dir.path());
    // An ASSERT in a helper leaves only that helper, so the test has to ask whether building the
    // run failed before it goes on.
    ASSERT_FALSE(HasFatalFailure());
    c.change(dir.path());
    const std::string fault = RunSetFault(dir.path(), kRules, kFolderMarks);
    if (*c.fault == '\0') {
        EXPECT_EQ(fault, "") << c.why;
        return;
    }
    // Only the start and the end of the message are compared; the wording between them is free.
    EXPECT_TRUE(fault.starts_with(c.fault)) << c.why << ": " << fault;
    EXPECT_TRUE(fault.ends_with(kRunAgain)) << c.why << ": " << fault;
}

// Rows that write "A2" over "a2" or "A1" over "a1" keep name and size, so only the checksum can
// tell the files apart. The last row rewrites A.RUN from ReadRunMark, which returns the files
// alone, and so loses the section of inputs.
INSTANTIATE_TEST_SUITE_P(
    Table, RunSetFaultTest,
    testing::Values(FaultCase{[](const fs::path&) {}, "", "one run's sets, the third in force over the shared file"},
                    FaultCase{[](const fs::path& d) { WriteBytes(d / "a2.dat", "A2"); },
                              "a2.dat は A.RUN の実行で書かれたファイルではありません",
                              "a file of another run, of the same size"},
                    FaultCase{[](const fs::path& d) { fs::remove(d / "b2.dat"); },
                              "b2.dat がありません（B.RUN の実行のファイルがそろっていません）",
                              "a set cut short"},
                    FaultCase{[](const fs::path& d) { WriteBytes(d / "IN.TXT", "changed"); },
                              "IN.TXT が A.RUN の実行の後に変わっているか、ありません",
                              "the first set's input changed since"},
                    FaultCase{[](const fs::path& d) { WriteBytes(d / "a1.dat", "A1"); },
                              "a1.dat が B.RUN の実行の後に変わっているか、ありません",
                              "the second set made from another first set"},
                    FaultCase{[](const fs::path& d) { WriteBytes(d / "b3.dat", "b3"); },
                              "b3.dat は B.RUN に名前のないファイルです",
                              "a file of the second program that its mark does not name"},
                    FaultCase{[](const fs::path& d) { WriteBytes(d / "shared.dat", "shared by b"); },
                              "shared.dat は C.RUN の実行で書かれたファイルではありません",
                              "the third set in force: its own file, not the second's"},
                    FaultCase{[](const fs::path& d) { CommitSecond(d, "shared anew"); },
                              "",
                              "a third set of an earlier second one is not in force: the shared file is the second's"},
                    FaultCase{[](const fs::path& d) {
                                  CommitSecond(d, "shared anew");
                                  // With B.RUN rewritten, C.RUN is out of force and shared.dat
                                  // must hold "shared anew". The bytes the third set once wrote
                                  // are then a fault, although C.RUN still names them.
                                  WriteBytes(d / "shared.dat", "shared by c");
                              },
                              "shared.dat は B.RUN の実行で書かれたファイルではありません",
                              "a third set not in force does not cover a file of another run"},
                    FaultCase{[](const fs::path& d) { WriteBytes(d / "A.RUN", "x\r\n"); },
                              "A.RUN の実行の印を読めません（1行目: ファイル数がありません）",
                              "a mark that is none"},
                    FaultCase{[](const fs::path& d) {
                                  for (const char* mark : {"A.RUN", "B.RUN", "C.RUN"}) fs::remove(d / mark);
                                  // The same change is a fault in the second row, where A.RUN
                                  // exists, so the empty result here comes from the missing marks
                                  // alone.
                                  WriteBytes(d / "a2.dat", "A2");
                              },
                              "",
                              "no marks: a folder no marking run wrote is not checked"},
                    FaultCase{[](const fs::path& d) { fs::remove(d / "B.RUN"); },
                              "b1.dat には実行の印 B.RUN がありません（A.RUN のあるフォルダで",
                              "a set without its mark beside a marked set"},
                    FaultCase{[](const fs::path& d) {
                                  for (const char* mark : {"A.RUN", "B.RUN", "C.RUN"}) fs::remove(d / mark);
                                  // R.RUN has no rule in kRules but is listed in kFolderMarks. Its
                                  // presence is enough to require a mark for the files of the
                                  // other sets.
                                  WriteBytes(d / "R.RUN", "0\r\n");
                              },
                              "a1.dat には実行の印 A.RUN がありません（R.RUN のあるフォルダで",
                              "a folder marked by a program whose set the reader does not read"},
                    FaultCase{[](const fs::path& d) {
                                  // shared.dat has to go too, since it fits the second set. A file
                                  // left over would be reported as lacking its mark, as b1.dat is
                                  // when B.RUN alone is removed.
                                  for (const char* name : {"B.RUN", "b1.dat", "b2.dat", "shared.dat"})
                                      fs::remove(d / name);
                              },
                              "B.RUN がありません（A.RUN のあるフォルダで、B.RUN の実行のファイルがありません）",
                              "a set missing whole beside a marked set"},
                    FaultCase{[](const fs::path& d) { fs::remove(d / "C.RUN"); },
                              "shared.dat は B.RUN の実行で書かれたファイルではありません",
                              "a set that may be missing: its files are checked as the sets before it name them"},
                    FaultCase{
                        [](const fs::path& d) { WriteBytes(d / "A.RUN", RunMarkBytes(*ReadRunMark(d / "A.RUN"))); },
                        "A.RUN の実行の印を読めません（入力のファイルの節がありません）",
                        "a mark without its inputs: the input check is not skipped"}));

// A marked commit in a folder without its mark puts the mark in place before
// the first rename, so that a set cut short there differs from a mark.
TEST(RunSetFault, AFirstSetCutShortDiffersFromItsMark)
{
    TempDir dir;
    // These bytes differ from the "a1" the set is to write, so the file left in place cannot match
    // the new mark.
    WriteBytes(dir / "a1.dat", "a file of no marked run");
    OutputSet set;
    ASSERT_EQ(set.Add(dir / "a1.dat", "a1"), 0);
    ASSERT_EQ(set.Add(dir / "a2.dat", "a2"), 0);
    // Created after both Add calls, which must succeed, so that the failure falls within
    // CommitMarked.
    fs::create_directory(dir / "a2.dat");  // a folder: the set stops before its renames
    WriteBytes(dir / "IN.TXT", "input");
    fs::path failed;
    EXPECT_NE(set.CommitMarked(dir / "A.RUN", FirstSet, &failed, {*MarkOfFile(dir / "IN.TXT")}), 0);
    EXPECT_EQ(failed, dir / "a2.dat");
    fs::remove(dir / "a2.dat");
    // Only the first rule is passed, because the folder never held the other sets and they would
    // be reported as missing beside A.RUN. a2.dat is absent by now as well, but the fault names
    // a1.dat, which was added first.
    const std::string fault = RunSetFault(dir.path(), {kRules[0]}, kFolderMarks);
    EXPECT_TRUE(fault.starts_with("a1.dat は A.RUN の実行で書かれたファイルではありません")) << fault;
}

}  // namespace run_mark_test

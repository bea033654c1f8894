// What the results window reads as it opens: counts, step files, report modes.
#include "main/results/load_kekka.h"
#include "main/results/load_steps.h"
#include "main/results/results_data.h"
#include "platform/scripted_userio.h"
#include "result_fixtures.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace load_steps_test {

namespace fs = std::filesystem;

/// Every CR LF of `file` replaced by `end`.
void TurnLineEnds(const fs::path& file, const std::string& end)
{
    std::string b = testsupport::ReadBytes(file);
    // The search resumes behind the text just written. With an `end` of "\r\r\n", the replacement
    // itself holds a CR LF, so resuming at `at` would find it again and the loop would not finish.
    for (std::size_t at = b.find("\r\n"); at != std::string::npos; at = b.find("\r\n", at + end.size()))
        b.replace(at, 2, end);
    testsupport::WriteBytes(file, b);
}

/// Line `line` (1-based) of a step file made a chain header of `count` nodes.
void SetHeaderCount(const fs::path& file, int line, int count)
{
    std::string b = testsupport::ReadBytes(file);
    std::size_t at = 0;
    // Steps over `line - 1` CR LF pairs to reach the start of the line, so the file must still
    // have its CR LF ends and at least `line` lines.
    for (int l = 1; l < line; ++l) at = b.find("\r\n", at) + 2;
    const std::string field = std::to_string(count);
    // The count is right-aligned in the first 11 columns: 32767 becomes six spaces and five
    // digits. The longest int, with its sign, just fits, and no byte behind the field moves, so
    // the only damage is the count.
    b.replace(at, 11, std::string(11 - field.size(), ' ') + field);
    testsupport::WriteBytes(file, b);
}

// The broken-file cases take the expected title from here; the text they expect comes from each
// case's `box`.
const ShownBox kMissingBox{"計算結果ファイルが見つかりません", "Error", MsgButtons::Ok, MsgIcon::None};

/// Three step rows in direction 0 and two in direction 1; 3 piles of 5
/// nodes and 2 deck spans of 4 nodes.
class LoadStepsTest : public testing::Test {
protected:
    // Writes a sound set of result files into a fresh folder for each test. A test then damages or
    // rewrites single files before it calls OpenWindowData.
    LoadStepsTest()
        : guard_(ui_)
    {
        const fs::path& dir = dir_.path();
        fixtures::WriteDirection(dir, 0, {{0.01, 100}, {0.02, 150}, {0.04, 170}}, 0, 2);
        fixtures::WriteDirection(dir, 1, {{0.01, 90}, {0.03, 120}}, 0, 1);
        fixtures::WriteCounts(dir, 1, 3, 2);
        // The arguments after the direction are steps, piles, nodes per pile, spans and nodes per
        // span. The step counts, 3 here and 2 below, match the rows given to WriteDirection above.
        fixtures::WriteStepFiles(dir, 0, 3, 3, 5, 2, 4);
        fixtures::WriteStepFiles(dir, 1, 2, 3, 5, 2, 4);
        fixtures::WriteLines(dir / "GLF_DATA", {"          0          1          2          1"});
        // Runs before a test touches the folder, so damage done in a test body meets just the
        // loaders of OpenWindowData. EXPECT is used because gtest's ASSERT macros return from the
        // function and cannot stand in a constructor.
        EXPECT_TRUE(Load_KekkaFiles(dir, data_));
    }

    /// The opening's loaders in their order; false when one failed.
    bool OpenWindowData()
    {
        // Both results are kept in variables and joined at the end, so a failed count does not
        // stop the step files from being read, and one opening can show two boxes. Read_GlfData
        // does not count towards the result: damaged report modes still leave it true.
        const bool counts = Read_QqqFiles(dir_.path(), data_);
        Alloc_MomentArrays(data_);
        const bool steps = Read_StepFiles(dir_.path(), data_);
        Read_GlfData(dir_.path(), data_);
        return counts && steps;
    }

    testsupport::TempDir dir_;
    // Must be declared before guard_, which is built from it: members are constructed in
    // declaration order and destroyed in reverse, so the scripted answers outlive the guard.
    ScriptedUserIO ui_;
    ScopedUi guard_;
    ResultsData data_;
};

TEST_F(LoadStepsTest, ReadsEveryPileAndDeckStepOfBothDirections)
{
    ASSERT_TRUE(OpenWindowData());
    EXPECT_TRUE(ui_.shown().empty());
    EXPECT_EQ(data_.HokoFlag, StudyDirection::Para);
    EXPECT_EQ(data_.KuiCount, 3);
    EXPECT_EQ(data_.JbSpanCount, 2);
    ASSERT_EQ(data_.KuiMoment.size(), 3u);

    for (int p = 0; p < 3; ++p) {
        const MomentChain& pile = data_.KuiMoment[p];
        EXPECT_EQ(pile.NodeCount, 5);
        // An index, not a count: 5 nodes end at index 4.
        EXPECT_EQ(pile.LastNode, 4);
        EXPECT_DOUBLE_EQ(pile.HeadValue, 3.0 + p);
        EXPECT_EQ(pile.ChainStepRows[0], 3);
        EXPECT_EQ(pile.ChainStepRows[1], 2);
        ASSERT_EQ(pile.Steps.size(), 4u) << "blocks 0..3 for the longer direction's 3 steps";
        for (int d = 0; d < 2; ++d) {
            // StepRows differs by direction, 3 and 2, so the loop stays within the steps that were
            // written for `d`.
            for (int s = 0; s < data_.StepRows[d]; ++s) {
                const MomentStep& step = pile.Steps[s];
                ASSERT_EQ(step.Mom[d].size(), 5u);
                for (int n = 0; n < 5; ++n) {
                    EXPECT_DOUBLE_EQ(step.Pos[d][n], 0.5 * n);
                    EXPECT_DOUBLE_EQ(step.Mom[d][n], fixtures::MomentOf(d, s, p, n)) << d << s << p << n;
                    // The fixture's states cycle through 0 to 3, so node 4 has state 0 again and
                    // every valid state occurs in a pile.
                    EXPECT_EQ(step.NodeState[d][n], n % 4);
                }
            }
        }
        // Both directions share one Steps array sized for the longer one. A step the shorter
        // direction lacks exists as an entry with empty vectors, so its size has to be looked at
        // before a node is indexed.
        EXPECT_TRUE(pile.Steps[2].Mom[1].empty()) << "direction 1 has no step 2";
    }

    // Deck: the second span starts where the first ended (6 m).
    EXPECT_EQ(data_.JbNodeCount, 8);
    EXPECT_EQ(data_.JbLastNode, 7);
    const MomentStep& deck = data_.JobuMoment.Steps[1];
    // Each span's own positions are 0, 2, 4, 6. The second is shifted by 6, so nodes 3 and 4 share
    // position 6 but remain two nodes, each with its own moment.
    const double positions[8] = {0, 2, 4, 6, 6, 8, 10, 12};
    for (int n = 0; n < 8; ++n) {
        EXPECT_DOUBLE_EQ(deck.Pos[1][n], positions[n]) << n;
        // The fixture numbers deck spans from 100: node 5 is span 101, node 1.
        EXPECT_DOUBLE_EQ(deck.Mom[1][n], fixtures::MomentOf(1, 1, 100 + n / 4, n % 4)) << n;
    }

    const int16_t modes[4] = {0, 1, 2, 1};
    for (int t = 0; t < 4; ++t) EXPECT_EQ(data_.ReportMode[t], modes[t]);
}

TEST_F(LoadStepsTest, MissingReportModesGiveElasticLimitOnly)
{
    fs::remove(dir_ / "GLF_DATA");
    ASSERT_TRUE(OpenWindowData());
    // The fixture's line was 0, 1, 2, 1, so the first and third modes show that the default was
    // really set.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(data_.ReportMode[t], 1);
}

TEST_F(LoadStepsTest, DamagedReportModesAreSaidAndGiveElasticLimitOnly)
{
    // Only the third mode is out of range, yet all four are expected to be 1 below: the valid 0 in
    // front of it is dropped as well, so a line is taken whole or not at all.
    fixtures::WriteLines(dir_ / "GLF_DATA", {"          0          1          9          1"});
    ui_.Expect(MsgAnswer::Ok);
    ASSERT_TRUE(OpenWindowData());
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_TRUE(ui_.shown()[0].text.starts_with(kReportModesReset)) << ui_.shown()[0].text;
    EXPECT_NE(ui_.shown()[0].text.find("GLF_DATA 1行目"), std::string::npos) << ui_.shown()[0].text;
    for (int t = 0; t < 4; ++t) EXPECT_EQ(data_.ReportMode[t], 1);
}

TEST_F(LoadStepsTest, StepFileNamesCarryTheDirectionSignAndThreeDigits)
{
    // Direction 0 is written as 1 and direction 1 as -1, with the step following at once, padded
    // to at least three digits. "D-1012.dat" is therefore direction 1, step 12, and step 1000
    // keeps its four digits in "jbD11000.dat".
    EXPECT_EQ(KuiStepFileName(0, 5), "D1005.dat");
    EXPECT_EQ(KuiStepFileName(1, 12), "D-1012.dat");
    EXPECT_EQ(JobuStepFileName(0, 1000), "jbD11000.dat");
    EXPECT_EQ(JobuStepFileName(1, 0), "jbD-1000.dat");
}

// One way to damage the sound folder and the message it must lead to.
struct BrokenCase {
    const char* why;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they get
    // is the folder.
    void (*damage)(const fs::path& dir);
    bool countsRead;  // Read_QqqFiles still succeeds
    // Start of the expected text. A case that leaves it out expects the damaged-files message.
    const char* box = kResultFilesDamaged;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BrokenCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.why; }

class BrokenStepsTest : public LoadStepsTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenStepsTest, FailWithTheMessage)
{
    const BrokenCase& c = GetParam();
    c.damage(dir_.path());
    ui_.Expect(MsgAnswer::Ok);
    if (!c.countsRead) ui_.Expect(MsgAnswer::Ok);  // the step files may fail as well
    EXPECT_FALSE(OpenWindowData()) << c.why;
    ASSERT_FALSE(ui_.shown().empty()) << c.why;
    // The first box is checked because it belongs to the damage itself; a second one, from step
    // files read after refused counts, may say something else.
    EXPECT_TRUE(ui_.shown()[0].text.starts_with(c.box)) << c.why << ": " << ui_.shown()[0].text;
    EXPECT_EQ(ui_.shown()[0].title, kMissingBox.title) << c.why;
    // A refused pile count must not be left in the data, where later code would use it as a size
    // or loop bound.
    EXPECT_LE(data_.KuiCount, kMaxResultPiles) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenStepsTest,
    testing::Values(
        BrokenCase{"a pile step file missing",
                   [](const fs::path& d) { fs::remove(d / "D-1001.dat"); },
                   true,
                   kResultFilesMissing},
        BrokenCase{"a pile step file that is a named pipe without a writer: refused at once",
                   [](const fs::path& d) {
                       // The name has to be free before mkfifo can take it. Opening a pipe for
                       // reading normally waits for a writer, so a loader that opened it without
                       // looking at the file type would hang the test here.
                       fs::remove(d / "D-1001.dat");
                       ::mkfifo((d / "D-1001.dat").c_str(), 0600);
                   },
                   true,
                   kResultFilesUnreadable},
        BrokenCase{"a pile-count file that is a folder",
                   [](const fs::path& d) {
                       fs::remove(d / "pilnumber.qqq");
                       fs::create_directory(d / "pilnumber.qqq");
                   },
                   false,
                   kResultFilesUnreadable},
        BrokenCase{"a deck step file missing",
                   [](const fs::path& d) { fs::remove(d / "jbD1002.dat"); },
                   true,
                   kResultFilesMissing},
        BrokenCase{"a pile step file with LF CR line ends",
                   [](const fs::path& d) { TurnLineEnds(d / "D1001.dat", "\n\r"); },
                   true},
        BrokenCase{"a deck step file with CR CR LF line ends",
                   [](const fs::path& d) { TurnLineEnds(d / "jbD-1000.dat", "\r\r\n"); },
                   true},
        BrokenCase{
            "hoko.qqq with LF CR line ends", [](const fs::path& d) { TurnLineEnds(d / "hoko.qqq", "\n\r"); }, false},
        BrokenCase{"a node line moved one column",
                   [](const fs::path& d) {
                       std::string b = testsupport::ReadBytes(d / "D1002.dat");
                       b.insert(b.find("\r\n") + 2, " ");
                       testsupport::WriteBytes(d / "D1002.dat", b);
                   },
                   true},
        BrokenCase{"a pile step file ends inside the last pile",
                   [](const fs::path& d) { fs::resize_file(d / "D1000.dat", 1000); },
                   true},
        BrokenCase{"fewer deck spans than pilnumber.qqq counts",
                   [](const fs::path& d) { fixtures::WriteStepFiles(d, 1, 2, 3, 5, 1, 4); },
                   true},
        BrokenCase{"the last pile's node count one past the lines that follow",
                   [](const fs::path& d) { SetHeaderCount(d / "D1000.dat", 13, 6); },
                   true},
        BrokenCase{"the last deck span's node count one past the lines that follow",
                   [](const fs::path& d) { SetHeaderCount(d / "jbD1000.dat", 6, 5); },
                   true},
        BrokenCase{"a pile count above two rows of 20",
                   [](const fs::path& d) { fixtures::WriteCounts(d, 0, kMaxResultPiles + 1, 2); },
                   false},
        BrokenCase{"a negative deck count", [](const fs::path& d) { fixtures::WriteCounts(d, 0, 3, -1); }, false},
        BrokenCase{
            "hoko.qqq missing", [](const fs::path& d) { fs::remove(d / "hoko.qqq"); }, false, kResultFilesMissing},
        // Codes outside their sets: once read as the parallel direction, and
        // drawn in the colour of the last state.
        BrokenCase{"a study direction of 2", [](const fs::path& d) { fixtures::WriteCounts(d, 2, 3, 2); }, false},
        BrokenCase{"a member state past the third point",
                   [](const fs::path& d) {
                       std::string b = testsupport::ReadBytes(d / "D1001.dat");
                       const std::size_t lineEnd = b.find("\r\n", b.find("\r\n") + 2);
                       b.replace(lineEnd - 9, 9, "        4");
                       testsupport::WriteBytes(d / "D1001.dat", b);
                   },
                   true}));

// A count in "pilnumber.qqq" that the whole step files do not hold is the
// count's fault: the message names that file, not a sound step file.
struct CountAtFaultCase {
    // Counts written to pilnumber.qqq, while the step files keep 3 piles and 2 spans.
    int piles, spans;
    const char* why;
};

void PrintTo(const CountAtFaultCase& c, std::ostream* os) { *os << c.why; }

class CountAtFaultTest : public LoadStepsTest, public testing::WithParamInterface<CountAtFaultCase> {};

TEST_P(CountAtFaultTest, NamesTheCountFile)
{
    const CountAtFaultCase& c = GetParam();
    // Each count is within its limits on its own and wrong only against the step files. With 2
    // piles, for example, a block of six lines is left over in every pile file.
    fixtures::WriteCounts(dir_.path(), 0, c.piles, c.spans);
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(OpenWindowData()) << c.why;
    ASSERT_EQ(ui_.shown().size(), 1u) << c.why;
    const std::string& text = ui_.shown()[0].text;
    EXPECT_NE(text.find("pilnumber.qqq 1行目"), std::string::npos) << c.why << ": " << text;
}

INSTANTIATE_TEST_SUITE_P(Counts, CountAtFaultTest,
                         testing::Values(CountAtFaultCase{4, 2, "one pile more than the step files hold"},
                                         CountAtFaultCase{2, 2, "one pile fewer"},
                                         CountAtFaultCase{3, 3, "one deck span more"}));

// A node count beyond the lines after its header is refused at that header,
// naming the file and the line, before anything is sized by it.
struct PastTheLinesCase {
    const char* file;
    // 1-based, and it must be a chain's header line, since SetHeaderCount overwrites its first 11
    // columns.
    int line;
    int count;
    const char* why;
};

void PrintTo(const PastTheLinesCase& c, std::ostream* os) { *os << c.why; }

class NodeCountPastTheLinesTest : public LoadStepsTest, public testing::WithParamInterface<PastTheLinesCase> {};

TEST_P(NodeCountPastTheLinesTest, RefusedAtItsHeader)
{
    const PastTheLinesCase& c = GetParam();
    SetHeaderCount(dir_ / c.file, c.line, c.count);
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(OpenWindowData()) << c.why;
    ASSERT_EQ(ui_.shown().size(), 1u) << c.why;
    const std::string& text = ui_.shown()[0].text;
    EXPECT_NE(text.find(std::string(c.file) + " " + std::to_string(c.line) + "行目"), std::string::npos)
        << c.why << ": " << text;
    // The blank after the number is part of the search, so a count of 6 is not satisfied by a
    // message that says 60.
    EXPECT_NE(text.find("節点数 " + std::to_string(c.count) + " "), std::string::npos) << c.why << ": " << text;
}

// Pile blocks are a header and 5 node lines (headers at 1, 7, 13), deck
// spans a header and 4 (headers at 1, 6).
INSTANTIATE_TEST_SUITE_P(
    Files, NodeCountPastTheLinesTest,
    testing::Values(PastTheLinesCase{"D1000.dat", 13, 6, "the last pile: one node more than its lines"},
                    PastTheLinesCase{"D-1001.dat", 1, 32767, "the first pile: a count no file of this size holds"},
                    PastTheLinesCase{"D1002.dat", 7, -1, "a negative count"},
                    PastTheLinesCase{"jbD1000.dat", 6, 5, "the last deck span: one node more than its lines"},
                    PastTheLinesCase{"jbD-1001.dat", 1, 10, "the first span: more than both spans' lines"}));

// The largest frames the screens make have piles of 2,000 pieces (200 m at
// 0.1 m) and decks of thousands of nodes: every node is read, the last
// chain of each file up to the file's last line.
TEST_F(LoadStepsTest, LargeFrameReadsWhole)
{
    // 2,000 pieces have 2,001 nodes.
    constexpr int kPileNodes = 2001, kSpanNodes = 1500;
    // Steps, piles and spans stay as the fixture wrote them, so the counts and step rows already
    // on disk still fit; only the node counts grow.
    fixtures::WriteStepFiles(dir_.path(), 0, 3, 3, kPileNodes, 2, kSpanNodes);
    fixtures::WriteStepFiles(dir_.path(), 1, 2, 3, kPileNodes, 2, kSpanNodes);
    ASSERT_TRUE(OpenWindowData()) << ui_.shown().back().text;
    ASSERT_EQ(data_.KuiMoment.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        const MomentChain& pile = data_.KuiMoment[static_cast<std::size_t>(p)];
        EXPECT_EQ(pile.NodeCount, kPileNodes);
        // Step 2 is looked at in direction 0 alone, as direction 1 ends with step 1.
        ASSERT_EQ(pile.Steps[2].Pos[0].size(), static_cast<std::size_t>(kPileNodes));
        EXPECT_DOUBLE_EQ(pile.Steps[2].Pos[0].back(), 0.5 * (kPileNodes - 1));
        EXPECT_DOUBLE_EQ(pile.Steps[1].Mom[1].back(), fixtures::MomentOf(1, 1, p, kPileNodes - 1));
    }
    EXPECT_EQ(data_.JbNodeCount, 2 * kSpanNodes);
    const MomentStep& deck = data_.JobuMoment.Steps[1];
    ASSERT_EQ(deck.Pos[1].size(), static_cast<std::size_t>(2 * kSpanNodes));
    // A span of 1,500 nodes 2 m apart is 2,998 m long, so the second runs from 2,998 to 5,996.
    EXPECT_DOUBLE_EQ(deck.Pos[1].back(), 2 * 2.0 * (kSpanNodes - 1)) << "the second span from the first's end";
    EXPECT_DOUBLE_EQ(deck.Mom[1].back(), fixtures::MomentOf(1, 1, 101, kSpanNodes - 1));
}

// Two pile rows of 20 at one place examined as one frame across the face
// line: every pile's moments are read.
TEST_F(LoadStepsTest, FrameOfTwoFullPileRowsReadsWhole)
{
    // The highest pile count that is accepted; one more is refused in the broken-file cases.
    fixtures::WriteCounts(dir_.path(), 1, kMaxResultPiles, 2);
    fixtures::WriteStepFiles(dir_.path(), 0, 3, kMaxResultPiles, 5, 2, 4);
    fixtures::WriteStepFiles(dir_.path(), 1, 2, kMaxResultPiles, 5, 2, 4);
    ASSERT_TRUE(OpenWindowData()) << ui_.shown().back().text;
    ASSERT_EQ(data_.KuiMoment.size(), static_cast<std::size_t>(kMaxResultPiles));
    // The last node of the last pile in direction 1's last step, the value read last if anything
    // was cut short.
    EXPECT_DOUBLE_EQ(data_.KuiMoment.back().Steps[1].Mom[1][4], fixtures::MomentOf(1, 1, kMaxResultPiles - 1, 4));
}

// Every result file with LF or CR alone as its line end reads as with CR LF.
TEST_F(LoadStepsTest, LineEndsOfOneKindReadAlike)
{
    ASSERT_TRUE(OpenWindowData());
    // A copy of the CR LF reading, which both rounds below are compared with.
    const ResultsData sound = data_;
    for (const char* end : {"\n", "\r"}) {
        for (const auto& entry : fs::directory_iterator(dir_.path())) TurnLineEnds(entry.path(), end);
        // Emptied so that values left from the previous reading cannot pass the comparisons. That
        // also drops the step rows, so Load_KekkaFiles has to run again before OpenWindowData.
        data_ = ResultsData{};
        ASSERT_TRUE(Load_KekkaFiles(dir_.path(), data_)) << ui_.shown().back().text;
        ASSERT_TRUE(OpenWindowData()) << ui_.shown().back().text;
        EXPECT_EQ(data_.KekkaData[0].Force, sound.KekkaData[0].Force);
        EXPECT_EQ(data_.KekkaData[1].Disp, sound.KekkaData[1].Disp);
        EXPECT_EQ(data_.KekkaData[1].BendState, sound.KekkaData[1].BendState);
        EXPECT_EQ(data_.UltStep[0], sound.UltStep[0]);
        EXPECT_EQ(data_.HokoFlag, sound.HokoFlag);
        EXPECT_EQ(data_.JbSpanCount, sound.JbSpanCount);
        EXPECT_EQ(data_.KuiMoment[2].Steps[1].Mom[0], sound.KuiMoment[2].Steps[1].Mom[0]);
        EXPECT_EQ(data_.JobuMoment.Steps[0].Pos[1], sound.JobuMoment.Steps[0].Pos[1]);
        EXPECT_EQ(data_.JobuMoment.Steps[0].NodeState[1], sound.JobuMoment.Steps[0].NodeState[1]);
        // ReportMode is a plain array, which == would compare by address; the vectors compare the
        // four values.
        EXPECT_EQ(std::vector<int16_t>(data_.ReportMode, data_.ReportMode + 4),
                  std::vector<int16_t>(sound.ReportMode, sound.ReportMode + 4));
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            std::string b = testsupport::ReadBytes(entry.path());
            // Restores CR LF, which TurnLineEnds searches for in the next round. The step of 2
            // passes the whole inserted pair; a smaller one would find the LF just written and
            // repeat without end.
            for (std::size_t at = b.find(end[0]); at != std::string::npos; at = b.find(end[0], at + 2))
                b.replace(at, 1, "\r\n");
            testsupport::WriteBytes(entry.path(), b);
        }
    }
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(LoadStepsTest, RefusedCountsKeepTheirValues)
{
    ASSERT_TRUE(Read_QqqFiles(dir_.path(), data_));
    // A pile count one above the limit, written after a good reading: the refusal must leave the
    // earlier 3 in place.
    fixtures::WriteCounts(dir_.path(), 0, kMaxResultPiles + 1, 2);
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Read_QqqFiles(dir_.path(), data_));
    EXPECT_EQ(data_.KuiCount, 3);
    EXPECT_EQ(data_.JbSpanCount, 2);
}

// A node line's value is read only as its writer prints it ("%18.3f"): an
// exponent, a value too small for a double, more or fewer decimals are
// refused naming the file, the line and the text, never read as a value.
class StepSpellingTest : public LoadStepsTest, public testing::WithParamInterface<const char*> {};

TEST_P(StepSpellingTest, OnlyTheWritersSpellingIsRead)
{
    const std::string text = GetParam();
    std::string b = testsupport::ReadBytes(dir_ / "D1001.dat");
    const std::size_t line2 = b.find("\r\n") + 2;                          // the first node line
    // Right-aligned over the full 20 columns, so the line keeps its length and the spelling is the
    // only thing wrong. The text must not be longer than 20 characters.
    b.replace(line2 + 60, 20, std::string(20 - text.size(), ' ') + text);  // the moment, columns 61-80
    testsupport::WriteBytes(dir_ / "D1001.dat", b);
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(OpenWindowData()) << text;
    ASSERT_EQ(ui_.shown().size(), 1u) << text;
    const std::string& said = ui_.shown()[0].text;
    // The message quotes the value without its padding and gives the column where the field
    // starts, 61, not where the text does.
    EXPECT_NE(said.find("D1001.dat 2行目: 61桁目からの欄の値「" + text + "」は"), std::string::npos) << said;
}

// General number parsers such as strtod accept most of these: 0x1p3 is 8, and 1e-400 underflows to
// zero. "+12.500" has the right three decimals, but "%18.3f" prints no plus sign.
INSTANTIATE_TEST_SUITE_P(Spellings, StepSpellingTest,
                         testing::Values("-3.3652E+01", "1e-400", "12.5", "12.5000", "+12.500", "0x1p3"));

}  // namespace load_steps_test

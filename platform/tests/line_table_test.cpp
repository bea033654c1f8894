// The lines of a text held once (LineTable), and the gate that refuses a file
// with more lines than its format can have while it is read.
#include "platform/files.h"
#include "platform/line_ends.h"
#include "platform/run_mark.h"
#include "platform/textfile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace line_table_test {

namespace fs = std::filesystem;

struct SplitCase {
    const char* bytes;
    std::vector<std::string> lines;
    const char* why;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.why; }

class SplitTableTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTableTest, EveryLineWithoutItsEnd)
{
    const SplitCase& c = GetParam();
    const SplitText split = SplitLines(c.bytes);
    EXPECT_TRUE(split.lines == c.lines) << c.why;
    EXPECT_EQ(split.lines.ToStrings(), c.lines) << c.why;
    // A copy shares the bytes; a line added to it leaves the original as it was.
    LineTable built = c.lines;
    LineTable copy = built;
    copy.push_back("added");
    EXPECT_TRUE(built == c.lines) << c.why;
    EXPECT_EQ(copy.size(), c.lines.size() + 1) << c.why;
    EXPECT_EQ(copy.back(), "added") << c.why;
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitTableTest,
                         testing::Values(SplitCase{"", {}, "an empty text has no line"},
                                         SplitCase{"\r\n", {""}, "one empty line"},
                                         SplitCase{"a\r\n\r\nbc\r\n", {"a", "", "bc"}, "CR LF, an empty line between"},
                                         SplitCase{"a\nbc", {"a", "bc"}, "LF, the last line without its end"},
                                         SplitCase{"a\r\rbc\r", {"a", "", "bc"}, "CR alone"},
                                         SplitCase{"\r\n\r\n\r\n", {"", "", ""}, "empty lines only"}));

TEST(SplitTableTest, LinesBeforeAMixedEndAreKept)
{
    const SplitText split = SplitLines("a\r\nb\nc\r\n");
    EXPECT_EQ(split.mixedLine, 2u);
    EXPECT_TRUE(split.lines == std::vector<std::string>{"a"});
}

struct GateCase {
    const char* bytes;
    std::size_t maxLines;
    bool read;
    const char* why;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.why; }

class LineGateTest : public testing::TestWithParam<GateCase> {};

TEST_P(LineGateTest, MoreLinesThanTheFormatHasAreRefused)
{
    const GateCase& c = GetParam();
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "in.txt", c.bytes);
    std::string whyNot;
    const std::optional<std::string> bytes = ReadFileBytes(dir / "in.txt", &whyNot, c.maxLines);
    EXPECT_EQ(bytes.has_value(), c.read) << c.why << ": " << whyNot;
    if (c.read) {
        EXPECT_EQ(*bytes, c.bytes) << c.why;
        EXPECT_EQ(ReadTextLines(dir / "in.txt", c.maxLines).size(), SplitLines(c.bytes).lines.size()) << c.why;
        return;
    }
    EXPECT_EQ(whyNot, TooManyLinesReason(c.maxLines)) << c.why;
    try {
        ReadTextLines(dir / "in.txt", c.maxLines);
        ADD_FAILURE() << c.why << ": read";
    } catch (const TextLineError& e) {
        EXPECT_EQ(e.kind(), TextLineError::Kind::TooManyLines) << c.why;
        EXPECT_EQ(e.line(), c.maxLines + 1) << c.why << ": the first line beyond the format's";
        EXPECT_EQ(e.Reason(), TooManyLinesReason(c.maxLines)) << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LineGateTest,
                         testing::Values(GateCase{"0\r\n0\r\n", 2, true, "the format's two lines"},
                                         GateCase{"0\r\n0", 2, true, "the last without its end"},
                                         GateCase{"0\r\n0\r\n\r\n", 2, false, "an empty line after them"},
                                         GateCase{"\n\n\n", 2, false, "LF alone"},
                                         GateCase{"\r\r\r", 2, false, "CR alone"},
                                         GateCase{"\r\n\r\n\r\n", kAnyLineCount, true, "no bound"},
                                         GateCase{"", 0, true, "an empty file of a format of no lines"}));

// A CR before CR LF is not a line of its own to the gate: such a file is
// refused for its mixed line ends by the split, in those words, not taken
// for twice its lines.
TEST(LineGateCountTest, CountsACrBeforeCrLfOnce)
{
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "in.txt", "0\r\r\n0\r\r\n");
    std::string whyNot;
    EXPECT_TRUE(ReadFileBytes(dir / "in.txt", &whyNot, 2).has_value()) << whyNot;
    EXPECT_FALSE(ReadFileBytes(dir / "in.txt", &whyNot, 1).has_value()) << "two lines at least";
}

// A set whose files stand as their mark names them is whole; one with a file
// changed or missing after the mark was written was cut short.
TEST(RunSetCutShortTest, AFileUnlikeItsMarkIsSaid)
{
    testsupport::TempDir dir;
    EXPECT_FALSE(RunSetCutShort(dir / "SET.RUN")) << "no mark: no set";
    testsupport::WriteBytes(dir / "A.PDT", "a\r\n");
    testsupport::WriteBytes(dir / "B.PDT", "bb\r\n");
    testsupport::WriteBytes(dir / "SET.RUN", RunMarkBytes({MarkOf("A.PDT", "a\r\n"), MarkOf("B.PDT", "bb\r\n")}));
    EXPECT_FALSE(RunSetCutShort(dir / "SET.RUN")) << "every file as the mark names it";
    testsupport::WriteBytes(dir / "B.PDT", "bc\r\n");
    EXPECT_TRUE(RunSetCutShort(dir / "SET.RUN")) << "a file of another run, of the same size";
    fs::remove(dir / "B.PDT");
    EXPECT_TRUE(RunSetCutShort(dir / "SET.RUN")) << "a file missing";
    testsupport::WriteBytes(dir / "SET.RUN", "x\r\n");
    EXPECT_TRUE(RunSetCutShort(dir / "SET.RUN")) << "a mark that is none";
}

}  // namespace line_table_test

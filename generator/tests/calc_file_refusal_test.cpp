// Damaged calculation files: Mirelka and Wessary refuse each one with exit
// code 1, naming the file and the line, wherever the main program's project
// reader refuses it (at the same line, or earlier where that reader reads on
// past a line with too many fields), and stop reading at the first line past
// the format's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "common/cal_file.h"
#include "common/exchange_files.h"
#include "main/reader/read_project.h"
#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

#include "generator/read_cal_file.h"

namespace calc_file_refusal_test {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

constexpr float kProgramVersion = 21200;

/// The line number a refusal names ("<n>行目"), or 0.
int NamedLine(const std::string& message)
{
    std::smatch m;
    return std::regex_search(message, m, std::regex("([0-9]+)行目")) ? std::stoi(m[1]) : 0;
}

/// A private program folder with the job files the child programs read.
class ChildFolder {
public:
    ChildFolder()
        : folder_(testsupport::CopyProgramFolder(dir_.path()))
    {
        WriteBytes(folder_ / "CAL_DATA", "damaged\r\n");
        WriteBytes(folder_ / "TIMEDATE", "07/03/16\r\n09:05:02\r\n");
    }

    /// Runs `program` on `calcFile` as "TVK_WIN.CAL".
    ProcessResult Run(const std::string& program, const std::string& calcFile)
    {
        WriteBytes(folder_ / kCalFile, calcFile);
        return RunProgram(folder_, program);
    }

private:
    testsupport::TempDir dir_;
    fs::path folder_;
};

/// Both child programs refuse `calcFile` with exit code 1, naming the file
/// and `line`.
void ExpectBothRefuse(const std::string& calcFile, int line, const std::string& what)
{
    ChildFolder folder;
    for (const char* program : {"Mirelka.exe", "Wessary.exe"}) {
        SCOPED_TRACE(std::string(program) + ": " + what);
        const ProcessResult r = folder.Run(program, calcFile);
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.exitCode, 1) << r.stderrText;
        EXPECT_NE(r.stderrText.find(kCalFile), std::string::npos) << r.stderrText;
        EXPECT_EQ(NamedLine(r.stderrText), line) << r.stderrText;
        EXPECT_LT(r.stderrText.size(), 1000u) << "a short head of a long text is quoted";
    }
}

std::string Sample(const char* name) { return ReadBytes(testsupport::BuildProgramFolder() / "samples" / name); }

// ---- damaged samples kept as fixtures ------------------------------------------

struct DamagedSampleCase {
    const char* file;  // under fixtures/damaged
    int line;          // where the child programs refuse it
    const char* why;
};
void PrintTo(const DamagedSampleCase& c, std::ostream* os) { *os << c.file; }

class DamagedSampleTest : public testing::TestWithParam<DamagedSampleCase> {};

TEST_P(DamagedSampleTest, RefusedNamingTheLine)
{
    const DamagedSampleCase& c = GetParam();
    ExpectBothRefuse(ReadBytes(Fixture(std::string("damaged/") + c.file)), c.line, c.why);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, DamagedSampleTest,
    testing::Values(DamagedSampleCase{"sample_rc_line9_field_missing.qsb",
                                      9,
                                      "a field missing: read on, the tolerance 0.10 would be 0 and written 0.00"},
                    DamagedSampleCase{
                        "sample_pc_line674_repeated.qsb",
                        677,
                        "a line repeated: read on, Mirelka would write a frame whose last M-phi curve differs"}));

TEST(TextAfterTheEndTest, RefusedAtItsFirstLine)
{
    const std::string sample = Sample("sample_rc.qsb");
    const int lines = static_cast<int>(std::count(sample.begin(), sample.end(), '\n'));
    ExpectBothRefuse(sample + ReadBytes(Fixture("damaged/tail_to_append.txt")),
                     lines + 1,
                     "\"nan nan nan\" after the end: both ended 0");
    ExpectBothRefuse(sample + "\r\n\r\n" + std::string(300000, '9') + "\r\n",
                     lines + 1,
                     "an empty line after the end is a line after the end");
    ExpectBothRefuse(sample + std::string(300000, '9') + "\r\n", lines + 1, "a long text is quoted by its head");
}

// A file with a large tail is read up to the tail's first line only: its
// time is that of the sample, not of the tail.
TEST(TextAfterTheEndTest, LargeTailTakesTheTimeOfTheFile)
{
    testsupport::TempDir dir;
    const std::string sample = Sample("sample_pc.qsb");
    WriteBytes(dir / "small.cal", sample);
    {
        std::ofstream tail(dir / "tail.cal", std::ios::binary);
        tail << sample << "nan nan nan\r\n";
        const std::string block(1 << 20, '7');
        for (int mb = 0; mb < 64; ++mb) tail << block;
    }
    auto seconds = [](const fs::path& file, bool refused) {
        // Process CPU time: other programs on a loaded machine do not stretch it.
        const std::clock_t start = std::clock();
        bool threw = false;
        try {
            ReadCalFile(file);
        } catch (const std::runtime_error&) {
            threw = true;
        }
        EXPECT_EQ(threw, refused) << file;
        return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    };
    double small = 0.0;
    for (int k = 0; k < 3; ++k) small += seconds(dir / "small.cal", false);
    const double tailed = seconds(dir / "tail.cal", true);
    EXPECT_LT(tailed, 2.0 * small / 3.0 + 0.05) << "64 MB after the end were read";
}

// ---- line mutations: refused as the project reader refuses them ---------------

enum class Mutation {
    DropLastField,  // the line's last value removed
    AddField,       // a value added after the line's values
    SplitNumber,    // a blank inserted into the first value
    MergeFields,    // the blanks between the first two values removed
    CommaInNumber,  // the first value's point written as a comma
    BlankInNumber,  // the first value's point written as a blank
    RepeatLine,     // the line twice
    DeleteLine,     // the line gone
};

struct MutationCase {
    const char* sample;
    Mutation mutation;
    int line;         // 1-based line of the sample
    int refusedLine;  // where the child programs refuse it
    const char* why;
};
void PrintTo(const MutationCase& c, std::ostream* os) { *os << c.sample << " line " << c.line << ": " << c.why; }

/// The values part of a line: up to the comment's blanks, or all of it.
std::size_t ValuesEnd(const std::string& line)
{
    const std::size_t comment = line.find(" $");
    const std::size_t end = comment == std::string::npos ? line.size() : comment;
    return line.find_last_not_of(' ', end) + 1;
}

std::string Mutated(const std::string& sample, Mutation mutation, int lineNo)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < sample.size();) {
        const std::size_t end = sample.find("\r\n", start);
        lines.push_back(sample.substr(start, end - start));
        start = end + 2;
    }
    std::string& line = lines.at(static_cast<std::size_t>(lineNo - 1));
    const std::size_t values = ValuesEnd(line);
    const std::size_t firstDigit = line.find_first_not_of(' ');
    const std::size_t point = line.find('.');
    switch (mutation) {
    case Mutation::DropLastField: line.erase(values - 11, 11); break;
    case Mutation::AddField: line.insert(values, "      1.000"); break;
    case Mutation::SplitNumber: line.insert(firstDigit + 1, " "); break;
    case Mutation::MergeFields: {
        const std::size_t second = line.find_first_not_of(' ', line.find(' ', firstDigit));
        line.erase(line.find(' ', firstDigit), second - line.find(' ', firstDigit));
        break;
    }
    case Mutation::CommaInNumber: line[point] = ','; break;
    case Mutation::BlankInNumber: line[point] = ' '; break;
    case Mutation::RepeatLine: lines.insert(lines.begin() + lineNo, line); break;
    case Mutation::DeleteLine: lines.erase(lines.begin() + (lineNo - 1)); break;
    }
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

/// The main program's project reader, to hold the child programs' refusals
/// against.
class ProjectReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        App = ProgramState{};
        App.DataVersion = kProgramVersion;
    }

    /// The project reader's refusal of `text`; empty when it reads it.
    std::string ReaderRefusal(const std::string& text)
    {
        WriteBytes(dir_ / "mutated.qsb", text);
        ui_.Expect(MsgAnswer::Ok);
        Project prj;
        if (Read_ProjectFile((dir_ / "mutated.qsb").string(), prj)) return {};
        return ui_.shown().empty() ? std::string("?") : ui_.shown().back().text;
    }

    testsupport::TempDir dir_;
    ScriptedUserIO ui_;
    ScopedUi scope_{ui_};
};

class LineMutationTest : public ProjectReaderTest, public testing::WithParamInterface<MutationCase> {};

TEST_P(LineMutationTest, RefusedWhereTheProjectReaderRefusesIt)
{
    const MutationCase& c = GetParam();
    const std::string text = Mutated(Sample(c.sample), c.mutation, c.line);
    const std::string reader = ReaderRefusal(text);
    if (!reader.empty()) {
        // The project reader counts no fields, so it may read on past a line
        // that holds too many; the child programs stop at that line.
        EXPECT_LE(c.refusedLine, NamedLine(reader)) << reader;
    }
    ExpectBothRefuse(text, c.refusedLine, c.why);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, LineMutationTest,
    testing::Values(
        MutationCase{"sample_rc.qsb", Mutation::DropLastField, 19, 19, "a structure factor missing, before a comment"},
        MutationCase{"sample_rc.qsb", Mutation::DropLastField, 661, 661, "a crane switch missing at the line's end"},
        MutationCase{"sample_rc.qsb", Mutation::AddField, 661, 661, "a seventh value on a load line"},
        MutationCase{"sample_rc.qsb", Mutation::AddField, 9, 9, "a fifth value before the comment"},
        MutationCase{"sample_rc.qsb", Mutation::SplitNumber, 8, 8, "24.0 split in two"},
        MutationCase{"sample_rc.qsb", Mutation::MergeFields, 20, 20, "two values of a kh row glued"},
        MutationCase{"sample_rc.qsb", Mutation::CommaInNumber, 636, 636, "a wide Kh field with a decimal comma"},
        MutationCase{"sample_rc.qsb", Mutation::BlankInNumber, 722, 722, "a blank inside the last block's moment"},
        MutationCase{"sample_rc.qsb", Mutation::RepeatLine, 25, 31, "a load-case flag twice: a heading moves"},
        MutationCase{"sample_rc.qsb", Mutation::DeleteLine, 24, 24, "a heading deleted"},
        MutationCase{"sample_rc.qsb", Mutation::DeleteLine, 724, 723, "the last line deleted: the file ends after 723"},
        MutationCase{
            "sample_pc.qsb", Mutation::RepeatLine, 100, 102, "a girder line twice: the reader reads on to 106"}));

// ---- control characters in a text field ------------------------------------------

struct ControlCase {
    const char* text;  // in place of the job name (line 2)
    std::size_t size;
    const char* shown;  // as the refusal shows it
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.shown; }

class ControlCharacterTest : public ProjectReaderTest, public testing::WithParamInterface<ControlCase> {};

// Read on, a NUL or an escape inside the job name went into the header of
// every page of the report and the check list.
TEST_P(ControlCharacterTest, JobNameRefusedAtEveryDoorNamingTheLine)
{
    const ControlCase& c = GetParam();
    std::string sample = Sample("sample_rc.qsb");
    const std::size_t line2 = sample.find('\n') + 1;
    sample.replace(line2, sample.find('\r', line2) - line2, std::string(c.text, c.size));
    const std::string reader = ReaderRefusal(sample);
    EXPECT_NE(reader.find(std::string("\r2行目: 業務名に制御文字（") + c.shown + "）があります。"), std::string::npos)
        << reader;
    ExpectBothRefuse(sample, 2, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ControlCharacterTest,
                         testing::Values(ControlCase{"job\0name", 8, "\\x00"}, ControlCase{"job\tname", 8, "\\x09"},
                                         ControlCase{"\x1B[2Jjob", 7, "\\x1B"}, ControlCase{"job\x7F", 4, "\\x7F"}),
                         [](const auto& row) { return "case" + std::to_string(row.index); });

// ---- codes outside their sets, indices outside the run --------------------------

struct CodeCase {
    int line;   // 1-based line of sample_rc.qsb
    int field;  // 1-based 11-character field
    const char* value;
    bool projectReaderToo;  // the main program's reader refuses it at the same line
    const char* why;
};
void PrintTo(const CodeCase& c, std::ostream* os) { *os << "line " << c.line << ": " << c.why; }

class CodeOutsideItsSetTest : public ProjectReaderTest, public testing::WithParamInterface<CodeCase> {};

TEST_P(CodeOutsideItsSetTest, RefusedByBothDoorsNamingTheLine)
{
    const CodeCase& c = GetParam();
    std::string text = Sample("sample_rc.qsb");
    std::size_t at = 0;
    for (int n = 1; n < c.line; ++n) at = text.find("\r\n", at) + 2;
    const std::string value(c.value);
    text.replace(at + static_cast<std::size_t>(c.field - 1) * 11, 11, std::string(11 - value.size(), ' ') + value);
    if (c.projectReaderToo) {
        EXPECT_EQ(NamedLine(ReaderRefusal(text)), c.line) << c.why;
    }
    ExpectBothRefuse(text, c.line, c.why);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, CodeOutsideItsSetTest,
    testing::Values(
        // The main program rebuilds the frames from the pile rows, and a
        // chosen frame outside them becomes the first; the children cannot.
        CodeCase{60, 1, "-1", false, "examined frame -1: the frame weighed 270 kN and lost its deck widths"},
        CodeCase{60, 1, "4", false, "examined frame past the 4 frames of the direction"},
        CodeCase{62, 4, "0", false, "no frame in the direction"},
        CodeCase{62, 4, "4", false, "more frames than the 3 pile rows make"},
        CodeCase{653, 1, "-1", true, "uplift flag -1"},
        CodeCase{107, 1, "0.5", false, "a code with a fraction: no integer the writer prints"}));

}  // namespace calc_file_refusal_test

// Chapter 7 on result files written by the test: the check of both
// directions, the formula forms chosen by the slope ratio, the verdict by
// the results window's rule, and the result files that must be there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/pushover_limits.h"
#include "common/tests/direction_end_cases.h"
#include "platform/textfile.h"
#include "report/keka.h"
#include "report/kssa.h"
#include "report/read_hsig.h"
#include "report/report_data.h"
#include "report/tests/result_files.h"
#include "testsupport.h"

namespace drosset {
namespace kssa_test {

namespace fs = std::filesystem;
using namespace result_files;

// Three steps with two piles; the elastic limit at step 2, ultimate at 3.
const std::vector<HsigRow> kRows = {{0.012, 400.0, 0.10, 3, "M00", "N00"},
                                    {0.050, 800.0, 0.20, 5, "M10", "N00"},
                                    {0.210, 1150.0, 0.2875, 9, "M21", "N10"}};

// Reads nothing itself: a test calls WriteResults first, then ReadHsig on this job, then the
// chapter writer. The header is one fixed literal, so it adds nothing that changes from run to
// run; the rounding rule is the one value a test may vary besides the folder.
CReportData Job(const fs::path& folder, int rule = 0)
{
    CReportData job(folder);
    job.Header = JobHeader{26, 12, 13, 20, 15, 7, "sample"};
    job.RoundRule = rule;
    return job;
}

// Reads back the chapter WriteKssa has left in the folder, so it must come after that call.
std::vector<std::string> ChapterLines(const fs::path& folder) { return ReadTextLines(folder / "QSB_07KSSA.PDT"); }

// The value lines that follow the placement `place` (up to the next "$" line).
std::vector<std::string> ValuesAfter(const std::vector<std::string>& lines, const std::string& place, int nth = 0)
{
    std::vector<std::string> out;
    // Starts at -1 so that the first match makes it 0, the default nth; with nth 1 the values of
    // the second direction's placement are returned.
    int seen = -1;
    for (const std::string& line : lines) {
        // The end is tested before a line is kept, and the match after it, so neither the
        // placement line nor the "$" line that closes the run gets into the result. A placement
        // found too few times gives an empty list, which the callers catch by asserting the size.
        if (seen == nth && !line.empty() && line[0] == '$') break;
        if (seen == nth) out.push_back(line);
        if (line == place) ++seen;
    }
    return out;
}

// Gives the golden test a folder of its own; the parameterised tests below make a TempDir per case
// instead.
class KssaTest : public testing::Test {
protected:
    testsupport::TempDir dir_;
};

// Slope ratio on: direction 0 shows theta, direction 1 (theta 0, ultimate
// at the elastic limit) the plain formula; direction 1's capacity
// 1.414214 x 707.1068 = 1000.0002 covers the demand 0.25 x 4000 and passes.
TEST_F(KssaTest, ChapterAndFormsAsGolden)
{
    const fs::path folder = dir_.path();
    std::vector<HsigRow> atTheDemand = kRows;
    // The factor 1.414214 is √(2 x 1.5 - 1), what the formula leaves of mu 1.5 once θ is 0.
    atTheDemand[1].load = 707.1068;
    // The last two arguments are row indices from 0, so 1 and 2 name the steps that kRows counts
    // as 2 and 3. The header values are mu, the θ switch, then the coefficient and the weight
    // whose product is the demand.
    WriteResults(folder, 0, {1.5, 1, 0.25, 4000.0}, kRows, 1, 2);
    // Both indices are 1: the two points coincide, no slope remains after the limit, and θ becomes
    // 0.
    WriteResults(folder, 1, {1.5, 1, 0.25, 4000.0}, atTheDemand, 1, 1);
    CReportData job = Job(folder);
    ReadHsig(job);
    WriteKssa(job);

    testsupport::ExpectSameAsGolden(folder / "QSB_07KSSA.PDT", Golden("QSB_07KSSA.PDT"));
    // WriteKssa puts the forms and their companion files beside the chapter, so a change to one of
    // these shows here even when the chapter's own lines stay the same.
    for (const char* name : {"QSB_KSS00.PFM",
                             "QSB_KSS01.PFM",
                             "QSB_KSS02.PFM",
                             "QSB_KSS03.PFM",
                             "QSB_KSS04.PFM",
                             "QSB_KSS05.PFM",
                             "QSB_KSS06.PFM",
                             "QSB_KSS99.PFM",
                             "QSB_KSS00.PZK",
                             "QSB_KSS01.PZK",
                             "QSB_KSS02.PZK",
                             "QSB_KSS03.PZK"})
        testsupport::ExpectSameAsGolden(folder / name, Golden(name));
}

// ---- the verdict -------------------------------------------------------------------

struct VerdictCase {
    // Written as the load of the elastic-limit step, from which the chapter has to work out its
    // capacity.
    double ra;
    // Multiplied by kh this is the demand: 4000 x 0.25 = 1000.
    double weight;
    double kh;
    // Goes to the job's RoundRule. Two cases of the table differ in nothing else, to show that it
    // has no say in the verdict.
    int rule;
    // Compared as exact text, so the blank after the one-column ">" counts.
    const char* relation;  // field 03
    const char* verdict;   // field 05
    const char* why;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its reason;
// without it the parameter would be dumped as bytes.
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.why; }

class KssaVerdictTest : public testing::TestWithParam<VerdictCase> {};

// Takes relation and verdict back from the printed fields, so the test covers the path from result
// file to page and not just the comparison of two numbers.
TEST_P(KssaVerdictTest, DecidesAsTheResultsWindow)
{
    const VerdictCase& c = GetParam();
    testsupport::TempDir dir;
    // mu 1 gives the factor 1: Ra is Py, the load of the elastic-limit step.
    std::vector<HsigRow> rows = kRows;
    // Row 1 is the elastic-limit step named in WriteResults below; √(2 x 1 - 1) = 1 leaves this
    // load unchanged as the capacity.
    rows[1].load = c.ra;
    for (int d = 0; d < 2; ++d) WriteResults(dir.path(), d, {1.0, 0, c.kh, c.weight}, rows, 1, 2);
    CReportData job = Job(dir.path(), c.rule);
    ReadHsig(job);
    WriteKssa(job);
    const std::vector<std::string> lines = ChapterLines(dir.path());
    for (int d = 0; d < 2; ++d) {
        // Here d is the number of placements to pass over: the form is placed once per direction,
        // in their order.
        const std::vector<std::string> values = ValuesAfter(lines, "$0  QSB_KSS06.PFM", d);
        // ASSERT and not EXPECT, because the lines below index up to 5 and would read past the end
        // of a shorter list.
        ASSERT_EQ(values.size(), 6u) << c.why;
        EXPECT_EQ(values[3], std::string("03  ") + c.relation) << c.why;
        EXPECT_EQ(values[5], std::string("05  ") + c.verdict) << c.why;
    }
}

// The demand is 1000 in the cases with weight 4000, so Ra 1000.0 stands on the edge and passes,
// while 999.9995 misses it by 0.0005. Weight 4000.002 moves the demand instead: 0.25 x 4000.002 =
// 1000.0005, and the same 1000.0 fails.
INSTANTIATE_TEST_SUITE_P(
    Table, KssaVerdictTest,
    testing::Values(VerdictCase{1000.0, 4000.0, 0.25, 0, "≦", "O.K.", "capacity equal to the demand passes"},
                    VerdictCase{999.9995,
                                4000.0,
                                0.25,
                                0,
                                "> ",
                                "N.G.",
                                "below the demand by less than the printed precision: fails as in the window"},
                    VerdictCase{1000.0001, 4000.0, 0.25, 0, "≦", "O.K.", "just above the demand"},
                    VerdictCase{1000.0, 4000.002, 0.25, 0, "> ", "N.G.", "demand 1000.0005 exceeds Ra under rule B"},
                    VerdictCase{
                        1000.0, 4000.002, 0.25, 1, "> ", "N.G.", "the rounding rule does not change the verdict"},
                    VerdictCase{1500.0, 4000.0, 0.25, 0, "≦", "O.K.", "ample capacity"},
                    VerdictCase{600.0, 4000.0, 0.25, 0, "> ", "N.G.", "short capacity"}));

// ---- what ended a direction ----------------------------------------------------------

using direction_end_cases::EndCase;

/// The field texts of the note form of each direction in a chapter file:
/// a "$M1" heading starts a direction, `form` places a note.
std::vector<std::vector<std::string>> NotesByDirection(const std::vector<std::string>& lines, const std::string& form)
{
    // One list per "$M1" heading, so a note goes to the heading read last; notes before the first
    // heading are passed over.
    std::vector<std::vector<std::string>> notes;
    bool inNote = false;
    for (const std::string& line : lines) {
        if (line.starts_with("$M1")) notes.emplace_back();
        // A "$" line settles anew whether the lines after it belong to the note form, so another
        // placement ends the note without a closing mark.
        if (!line.empty() && line[0] == '$') inNote = line.find(form) != std::string::npos;
        // Field 00 carries the text; the 4 characters cut off are the field number and its two
        // blanks.
        if (inNote && !notes.empty() && line.starts_with("00  ")) notes.back().push_back(line.substr(4));
    }
    // Headings without a note, such as a chapter title that is a "$M1" line too, drop out. The
    // index then counts just the headings that have notes, so callers assert a size of 2 before
    // they take it for the direction.
    std::erase_if(notes, [](const std::vector<std::string>& n) { return n.empty(); });
    return notes;
}

class KssaEndTest : public testing::TestWithParam<EndCase> {};

// The pages on the table the results window is held to: chapter 7's
// verdict and the words of both chapters, for each direction.
TEST_P(KssaEndTest, VerdictAndNotesAsTheResultsWindow)
{
    const EndCase& c = GetParam();
    testsupport::TempDir dir;
    std::vector<HsigRow> rows;
    // Stays at -1 when no step reaches the limit, which decides the choice of the check step
    // below.
    int elastic = -1;
    for (std::size_t k = 0; k < c.bend.size(); ++k) {
        // The axial state stays at N00, so the bending states of the case alone decide where the
        // limit falls.
        rows.push_back({0.01 * static_cast<double>(k + 1),
                        direction_end_cases::StepLoad(k),
                        direction_end_cases::StepKh(k),
                        3,
                        c.bend[k],
                        "N00"});
        // A largest digit of 2 or more marks the limit, and the first such step is kept. If the
        // largest digits ran 0, 1, 2, 3, the third step, k = 2, would be taken and the 3 would not
        // move it.
        if (elastic < 0 && LargestStateDigit(c.bend[k]) >= 2) elastic = static_cast<int>(k);
    }
    const int last = static_cast<int>(rows.size()) - 1;
    const int check = elastic < 0 ? last : elastic;  // the last step stands for a limit not reached
    // Both directions get the same steps and the same ending, so one expectation fits both. The
    // fifth header value, c.end, is left out by the other tests.
    for (int d = 0; d < 2; ++d)
        WriteResults(dir.path(),
                     d,
                     {direction_end_cases::kMu, c.useRatio, c.checkKh, direction_end_cases::kWeight, c.end},
                     rows,
                     check,
                     last);
    CReportData job = Job(dir.path());
    ReadHsig(job);
    WriteKssa(job);
    // Chapter 8 is printed from the same job after the one read, so a difference between the
    // chapters cannot come from their input.
    WriteKeka(job);

    const std::vector<std::string> seven = ChapterLines(dir.path());
    // Chapter 8 prints each direction's notes after its caption.
    std::map<std::string, std::vector<std::string>> eight;
    // A chapter 8 note reads as caption, two or more blanks, words. The text up to the first
    // double blank becomes the key and the rest, with the padding skipped, the note; a line
    // without a double blank is left out.
    for (const std::vector<std::string>& notes :
         NotesByDirection(ReadTextLines(dir.path() / "QSB_08KEKA.PDT"), "QSB_RLT02.PFM"))
        for (const std::string& note : notes)
            if (const std::size_t gap = note.find("  "); gap != std::string::npos)
                eight[note.substr(0, gap)].push_back(note.substr(note.find_first_not_of(' ', gap)));
    // Two keys mean that the directions have different captions; equal ones would have merged in
    // the map.
    ASSERT_EQ(eight.size(), 2u) << c.why;
    const auto sevenNotes = NotesByDirection(seven, "QSB_KSS07.PFM");
    ASSERT_EQ(sevenNotes.size(), 2u) << c.why;
    // A direction that is not judged places another form, which also has six fields with the mark
    // in 05.
    const char* verdictForm = c.verdict == CapacityVerdict::NotJudged ? "$0  QSB_KSS08.PFM" : "$0  QSB_KSS06.PFM";
    for (int d = 0; d < 2; ++d) {
        const std::vector<std::string> values = ValuesAfter(seven, verdictForm, d);
        // The map is ordered by caption, so d need not be the direction's number here; with the
        // same input in both directions, either list must hold the same words.
        const std::vector<std::string>& eightNotes = std::next(eight.begin(), d)->second;
        ASSERT_EQ(values.size(), 6u) << c.why;
        EXPECT_EQ(values[5], std::string("05  ") + VerdictMark(c.verdict)) << c.why;
        // The words of a case are fragments: it is enough that some note contains the word
        // anywhere.
        const auto has = [](const std::vector<std::string>& notes, const std::string& word) {
            return std::any_of(notes.begin(), notes.end(), [&word](const std::string& n) {
                return n.find(word) != std::string::npos;
            });
        };
        for (const std::string& word : c.words) {
            EXPECT_TRUE(has(sevenNotes[static_cast<std::size_t>(d)], word)) << "chapter 7: " << c.why << ": " << word;
            EXPECT_TRUE(has(eightNotes, word)) << "chapter 8: " << c.why << ": " << word;
        }
        // Checks the other way round: a chapter that printed the notes of several endings at once
        // would pass the loop above.
        for (const std::string& word : c.absent) {
            EXPECT_FALSE(has(sevenNotes[static_cast<std::size_t>(d)], word)) << "chapter 7: " << c.why << ": " << word;
            EXPECT_FALSE(has(eightNotes, word)) << "chapter 8: " << c.why << ": " << word;
        }
    }
    // A direction's check stands on one page: a block over every placement
    // under its heading, its notes included.
    int directions = 0;
    // Stopping one short keeps seven[i + 1] within the list.
    for (std::size_t i = 0; i + 1 < seven.size(); ++i) {
        // The chapter title carries the same mark as the directions' headings and is told apart by
        // its full text, so a change of its wording must be made here too.
        if (!seven[i].starts_with("$M1 ") || seven[i] == "$M1 保有水平耐力による照査") continue;
        ++directions;
        ASSERT_TRUE(seven[i + 1].starts_with("$R")) << c.why << ": " << seven[i];
        int placed = 0;
        // Counting starts after the heading and its "$R" line and ends at the next "$M" heading of
        // whatever level. A "$R" line that gives 4 must be followed by four "$0" or "$1" lines; a
        // form added to a direction without raising that number fails below.
        for (std::size_t k = i + 2; k < seven.size() && !seven[k].starts_with("$M"); ++k)
            placed += seven[k].starts_with("$0") || seven[k].starts_with("$1") ? 1 : 0;
        EXPECT_EQ(std::stoi(seven[i + 1].substr(2)), placed) << c.why << ": " << seven[i];
    }
    // Without this the loop would pass a chapter in which it found no heading at all.
    EXPECT_EQ(directions, 2) << c.why;
}

// The cases come from the table in common/tests, so a new kind of ending is added there and
// reaches both chapters through this test.
INSTANTIATE_TEST_SUITE_P(Table, KssaEndTest, testing::ValuesIn(direction_end_cases::EndCases()));

// The formula forms follow the switch and each direction's theta.
struct FormCase {
    // By itself the switch decides the general block; a capacity form shows θ when the switch is
    // on and the direction's θ is above 0.
    int useR;
    // θ is the slope after the elastic limit over the slope up to it. In kRows, with displacements
    // times 1000, (1150 - 800) / (210 - 50) = 2.1875 over 800 / 50 = 16 gives 0.136719.
    int ult0, ult1;       // each direction's ultimate step: 2 gives θ 0.137, 1 (the elastic limit's) θ 0
    const char* general;  // the chapter's formula block
    // The test reads entries 0 and 1, so a case must give two.
    std::vector<const char*> capacity;  // per direction
    const char* why;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.why; }

class KssaFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(KssaFormTest, PlacesTheFormsOfTheFormula)
{
    const FormCase& c = GetParam();
    testsupport::TempDir dir;
    const int ult[2] = {c.ult0, c.ult1};
    for (int d = 0; d < 2; ++d) WriteResults(dir.path(), d, {1.5, c.useR, 0.25, 4000.0}, kRows, 1, ult[d]);
    CReportData job = Job(dir.path());
    ReadHsig(job);
    WriteKssa(job);
    std::vector<std::string> placed;
    // A formula is placed with a .PZK file beside its form; the second condition drops placements
    // that name a form alone, such as the verdict's.
    for (const std::string& line : ChapterLines(dir.path()))
        if (line.rfind("$0  QSB_KSS0", 0) == 0 && line.find(".PZK") != std::string::npos) placed.push_back(line);
    // The general block comes first, then one capacity form per direction; the indexes below rely
    // on that order.
    ASSERT_EQ(placed.size(), 3u) << c.why;
    EXPECT_EQ(placed[0], c.general) << c.why;
    EXPECT_EQ(placed[1], c.capacity[0]) << c.why;
    EXPECT_EQ(placed[2], c.capacity[1]) << c.why;
}

// Whole lines, compared with their spacing. Form and .PZK file do not share a number: 04 goes with
// 02, and 05 with 03.
constexpr const char* kWithTheta = "$0  QSB_KSS04.PFM   QSB_KSS02.PZK";
constexpr const char* kPlain = "$0  QSB_KSS05.PFM   QSB_KSS03.PZK";

// The second case is the one that keeps the two choices apart: without it, a chapter that chose
// its capacity forms by the switch alone would pass.
INSTANTIATE_TEST_SUITE_P(
    Table, KssaFormTest,
    testing::Values(
        FormCase{1, 2, 2, "$0  QSB_KSS00.PFM   QSB_KSS00.PZK", {kWithTheta, kWithTheta}, "switch on, both ratios"},
        FormCase{1,
                 2,
                 1,
                 "$0  QSB_KSS00.PFM   QSB_KSS00.PZK",
                 {kWithTheta, kPlain},
                 "theta 0 in one direction: plain formula there, general block still with theta"},
        FormCase{0,
                 2,
                 2,
                 "$0  QSB_KSS01.PFM   QSB_KSS01.PZK",
                 {kPlain, kPlain},
                 "switch off: points that would give θ give none"}));

// ---- why a direction's capacity leaves θ out -------------------------------------

// With θ on, a direction that reached no elastic limit prints the θ-free
// capacity under the general formula with θ: a line says why. No such line
// where θ is off or where the limit was reached.
struct ThetaNoteCase {
    int useR;
    bool reached;  // some pile at its elastic limit
    // Row indices from 0. Where no limit is reached both are 2, the last row, which stands for the
    // limit as in KssaEndTest.
    int elasticStep, ultStep;
    // Expected of both directions, since they are written alike.
    bool note;
    const char* why;
};

void PrintTo(const ThetaNoteCase& c, std::ostream* os) { *os << c.why; }

class KssaThetaNoteTest : public testing::TestWithParam<ThetaNoteCase> {};

TEST_P(KssaThetaNoteTest, SaysWhyThetaIsZero)
{
    const ThetaNoteCase& c = GetParam();
    testsupport::TempDir dir;
    std::vector<HsigRow> rows = kRows;
    // The states go back to zero digits while the summary still names an elastic step, so the
    // chapter has to learn from the states that no limit was reached. The first and fourth cases
    // of the table differ in nothing but this.
    if (!c.reached)
        for (HsigRow& row : rows) {
            row.bend = "M00";
            row.axial = "N00";
        }
    for (int d = 0; d < 2; ++d)
        WriteResults(dir.path(), d, {1.5, c.useR, 0.25, 4000.0}, rows, c.elasticStep, c.ultStep);
    CReportData job = Job(dir.path());
    ReadHsig(job);
    WriteKssa(job);
    const auto notes = NotesByDirection(ChapterLines(dir.path()), "QSB_KSS07.PFM");
    // Headings without notes have been dropped, so this also asks for some note in each direction
    // where the θ line is not expected.
    ASSERT_EQ(notes.size(), 2u) << c.why;
    for (const std::vector<std::string>& direction : notes) {
        // Matches an entire note, not a part of one. The text says that θ = 0 was used because the
        // elastic limit was not reached.
        const bool said =
            std::find(direction.begin(), direction.end(), "弾性限界に達していないため θ = 0 として算定") !=
            direction.end();
        EXPECT_EQ(said, c.note) << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KssaThetaNoteTest,
    testing::Values(
        ThetaNoteCase{1, false, 2, 2, true, "θ on, no elastic limit: the plain form needs its reason"},
        ThetaNoteCase{0, false, 2, 2, false, "θ off: the general formula has no θ to explain"},
        ThetaNoteCase{1, true, 1, 2, false, "θ on, limit reached: θ is printed"},
        ThetaNoteCase{1, true, 2, 2, false, "θ on, ultimate at the limit's step: the ultimate line says θ = 0 already"},
        ThetaNoteCase{0, true, 1, 2, false, "θ off, limit reached"}));

// ---- missing or unusable result files -------------------------------------------

struct MissingCase {
    // A key for the conditions in the test. One that matches none of them leaves the files whole,
    // and the case then fails with "no error".
    const char* damage;  // what the test does to a complete set
    // The full text of the error, so file name, line number and wording are all held.
    const char* message;
    const char* why;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.why; }

class KssaInputTest : public testing::TestWithParam<MissingCase> {};

// Writes a complete set for both directions, spoils one thing in it and expects ReadHsig itself to
// throw, before a chapter could be printed from the rest.
TEST_P(KssaInputTest, IsAFatalErrorNamingTheFile)
{
    const MissingCase& c = GetParam();
    testsupport::TempDir dir;
    const fs::path folder = dir.path();
    for (int d = 0; d < 2; ++d) WriteResults(folder, d, {}, kRows, 1, 2);
    // A std::string, so that == compares characters; on two char pointers it would compare
    // addresses.
    const std::string damage = c.damage;
    if (damage == "no h_sig1") fs::remove(folder / "h_sig1.csv");
    if (damage == "no RSLT0") fs::remove(folder / "RSLT0.DAT");
    if (damage == "engine RSLT1") WriteEngineRslt(folder, 1, 1, 2);
    // kRows holds 3 rows, so a count of 4 in the header is one more than the file can give.
    if (damage == "count beyond rows") WriteHsig(folder, 0, {}, kRows, 4);
    if (damage == "negative count") WriteHsig(folder, 0, {}, kRows, -2);
    if (damage == "empty h_sig0") testsupport::WriteBytes(folder / "h_sig0.csv", "");
    if (damage == "RSLT0 LF CR") {
        std::string bytes = testsupport::ReadBytes(folder / "RSLT0.DAT");
        // The search goes on two bytes later, past the pair just turned round; otherwise its CR
        // could be taken together with a following LF and be turned again.
        for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
            bytes.replace(at, 2, "\n\r");
        testsupport::WriteBytes(folder / "RSLT0.DAT", bytes);
    }

    CReportData job = Job(folder);
    try {
        ReadHsig(job);
        // Reached when ReadHsig returns normally, which no case of this table allows.
        ADD_FAILURE() << c.why << ": no error";
    } catch (const FatalInputError& e) {
        EXPECT_EQ(std::string(e.what()), c.message) << c.why;
    }
}

// The messages keep to a few shapes: a missing file is named alone, a file that ends too early
// gives the number of lines found in brackets (1 for the engine's summary, 0 for the empty
// history), and a bad value or line ending gives its line.
INSTANTIATE_TEST_SUITE_P(
    Table, KssaInputTest,
    testing::Values(
        MissingCase{"no h_sig1", "報告書作成用ファイル(h_sig1.csv)が見つかりません", "second history missing"},
        MissingCase{"no RSLT0", "報告書作成用ファイル(RSLT0.DAT)が見つかりません", "capacity summary missing"},
        MissingCase{"engine RSLT1",
                    "RSLT1.DAT: ファイルが途中で終わっています(1行)",
                    "the results window has not rewritten the summary: there, but short"},
        MissingCase{"RSLT0 LF CR",
                    "RSLT0.DAT 2行目: 行末が CR LF・LF・CR のどれか一つにそろっていません",
                    "each CR LF turned round: Py was read from the wrong field"},
        MissingCase{"count beyond rows", "h_sig0.csv 1行目: ステップ数 4 は不正です", "header counts a row too many"},
        MissingCase{"negative count", "h_sig0.csv 1行目: ステップ数 -2 は不正です", "negative row count"},
        MissingCase{"empty h_sig0", "h_sig0.csv: ファイルが途中で終わっています(0行)", "empty history"}));

// ---- a summary that follows from its history ------------------------------------

// Direction 1's summary as the results window writes it for kRows (θ on,
// the elastic limit at step 1, the ultimate state at step 2), then changed:
// each value that does not follow from the history, or from the summary's
// own values, by more than their written precisions allow is refused naming
// the line and the field.
struct SummaryCase {
    std::function<void(Rslt&)> change;
    const char* message;  // empty: read
    const char* why;
    // Goes to the histories' header; direction 1's summary is made with θ on whatever this says,
    // which is how the case with 0 gets a θ that its history rules out.
    int useR = 1;
    double elasticLoad = 800.0;  // the history's load at the elastic limit (the summary's stays 800)
    // Used for making the summary. The fields with defaults are given by position, so a case that
    // sets this one must also give useR and elasticLoad.
    int elasticStep = 1;
};

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.why; }

class KssaSummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(KssaSummaryTest, RefusesWhatDoesNotFollowNamingTheLine)
{
    const SummaryCase& c = GetParam();
    testsupport::TempDir dir;
    const HsigHeader header{1.5, c.useR, 0.25, 4000.0};
    // Direction 0 stays as WriteResults makes it, so a refusal points at direction 1's files.
    WriteResults(dir.path(), 0, header, kRows, 1, 2);
    // θ 0.136719 is written as 0.137, the factor is √(2 x 1.5 - 1 + 0.137 x 0.5²) = 1.426271, and
    // Ra is 1.426271 x 800 = 1141.0168. The factor follows from the rounded θ; the unrounded one
    // would give 1.426247. Displacements change unit on the way, 0.050 to 50.0.
    Rslt summary = SummaryOf({1.5, 1, 0.25, 4000.0}, kRows, c.elasticStep, 2);
    c.change(summary);
    std::vector<HsigRow> history = kRows;
    // Changed in the history after the summary was made from kRows, so the two files can disagree
    // by a chosen amount.
    history[1].load = c.elasticLoad;
    WriteHsig(dir.path(), 1, header, history);
    WriteRslt(dir.path(), 1, summary);
    CReportData job = Job(dir.path());
    try {
        ReadHsig(job);
        // Reading without an error is right just where no message is expected; in the catch below,
        // an expected empty message fails against the error's text.
        EXPECT_STREQ("", c.message) << c.why;
    } catch (const FatalInputError& e) {
        EXPECT_EQ(std::string(e.what()), c.message) << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FollowingFromOthers, KssaSummaryTest,
    testing::Values(
        SummaryCase{[](Rslt&) {}, "", "as the results window writes it"},
        SummaryCase{[](Rslt& r) { r.dispElastic = -99.9; },
                    "RSLT1.DAT 3行目: 欄 1 の弾性限界の変位 -99.9 は h_sig1.csv の弾性限界のステップ 1 の変位 50.000 "
                    "と合いません",
                    "an elastic-limit displacement no step has: chapters 7 and 8 printed it"},
        SummaryCase{[](Rslt& r) { r.loadElastic = 800.002; },
                    "RSLT1.DAT 3行目: 欄 2 の弾性限界の荷重 800.002 は h_sig1.csv の弾性限界のステップ 1 の荷重 "
                    "800.000000 と合いません",
                    "an elastic-limit load two of its last digits off"},
        SummaryCase{[](Rslt& r) {
                        // 800.00049 becomes 800.0005 at four decimals, and that becomes 800.001 at
                        // three, 0.00051 away from the start. Half a unit of 0.001 would refuse
                        // it, so the margin has to take in the first rounding as well.
                        r.loadElastic = 800.001;
                        r.py = 800.0005;
                    },
                    "",
                    "a load rounded twice, to the window's table (800.0005) and then to the point's 0.001",
                    1,
                    800.00049},
        SummaryCase{
            [](Rslt& r) { r.dispUlt = 250.0; },
            "RSLT1.DAT 4行目: 欄 1 の終局の変位 250.0 は h_sig1.csv の終局のステップ 2 の変位 210.000 と合いません",
            "an ultimate displacement of another step"},
        SummaryCase{[](Rslt& r) { r.loadUlt = 1100.0; },
                    "RSLT1.DAT 4行目: 欄 2 の終局の荷重 1100.000 は h_sig1.csv の終局のステップ 2 の荷重 1150.000000 "
                    "と合いません",
                    "an ultimate load of no step"},
        SummaryCase{[](Rslt& r) { r.py = 810.0; },
                    "RSLT1.DAT 2行目: 欄 2 の Py 810.0000 は h_sig1.csv の弾性限界のステップ 1 の荷重 800.000000 "
                    "と合いません",
                    "a Py that is not the elastic-limit load"},
        SummaryCase{[](Rslt&) {},
                    "",
                    "Py 800.0000 of a load 800.000049: within half its last digit and the history's",
                    1,
                    800.000049},
        SummaryCase{[](Rslt&) {},
                    "RSLT1.DAT 2行目: 欄 2 の Py 800.0000 は h_sig1.csv の弾性限界のステップ 1 の荷重 800.000051 "
                    "と合いません",
                    "Py 800.0000 of a load 800.000051: just past what the two precisions allow",
                    1,
                    800.000051},
        SummaryCase{[](Rslt& r) { r.ratio = 0.2; },
                    "RSLT1.DAT 5行目: 欄 1 の θ 0.200 は弾性限界の点(50.0, 800.000)と終局の点(210.0, "
                    "1150.000)から求まる 0.136719 と合いません",
                    "a θ that does not follow from the two points"},
        SummaryCase{[](Rslt&) {},
                    "RSLT1.DAT 5行目: 欄 1 の θ 0.137 は、h_sig1.csv 1行目が θ を用いない指定なので 0 "
                    "でなければなりません",
                    "a θ where the history uses none",
                    0},
        SummaryCase{[](Rslt& r) { r.factor = 1.5; },
                    "RSLT1.DAT 2行目: 欄 1 の耐力係数 1.500000 は √(2μa-1+θ(μa-1)²) = 1.426271(μa 1.500, θ "
                    "0.137)と合いません",
                    "a factor that is not the square root of its formula"},
        SummaryCase{[](Rslt& r) { r.ra = 1.3 * r.py; },
                    "RSLT1.DAT 2行目: 欄 3 の Ra 1040.0000 は耐力係数 1.426271 × Py 800.0000 = 1141.0168 と合いません",
                    "an Ra of another factor: chapters 7 and 8 checked with it"},
        SummaryCase{[](Rslt& r) { r.ra += 0.0009; },
                    "",
                    "Ra 0.0009 off: the window rounds the factor on its own, a unit of its last digit times Py"},
        SummaryCase{[](Rslt& r) { r.ra += 0.0010; },
                    "RSLT1.DAT 2行目: 欄 3 の Ra 1141.0178 は耐力係数 1.426271 × Py 800.0000 = 1141.0168 と合いません",
                    "Ra 0.0010 off: past what the factor's and Py's last digits allow"},
        SummaryCase{[](Rslt&) {}, "", "the first step as the elastic limit, the summary at that step", 1, 800.0, 0}));

}  // namespace kssa_test
}  // namespace drosset

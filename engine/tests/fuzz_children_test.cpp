// Mirelka and Tornquil under seeded damage to the shipped samples, their
// frame models and the damaged inputs: every run ends by itself with exit
// code 1 and its message, or with 0 after writing its result, and never
// leaves an infinity or a NaN in a file it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/exchange_files.h"
#include "common/load_steps.h"
#include "common/tests/damaged_input.h"
#include "mutator.h"
#include "platform/line_ends.h"
#include "sanitizer_share.h"

namespace fuzz_children_test {

namespace fs = std::filesystem;
using damaged_input::ChildRun;
using damaged_input::ExpectContract;
using damaged_input::ProgramFolder;
using damaged_input::RunChild;

constexpr int kInputsPerBatch = 10;
// Under the sanitizers 60 calculation files and 40 frame models: every input
// the loops cycle through, several times.
const int kProjectBatches = testsupport::SanitizerShare(30, 6);  // 300 damaged calculation files
const int kFrameBatches = testsupport::SanitizerShare(20, 4);    // 200 damaged frame models

std::vector<fs::path> Projects()
{
    const fs::path samples = testsupport::BuildProgramFolder() / "samples";
    std::vector<fs::path> files = {samples / "sample_rc.qsb", samples / "sample_pc.qsb"};
    for (const char* damaged : {"cal_piertype_2",
                                "cal_inf_in_outputs",
                                "cal_truncated_46_lines",
                                "cal_kh_increment_1e-12",
                                "cal_khmethod_intmin",
                                "cal_kh_increment_1e-9"})
        files.push_back(Fixture(std::string("damaged/") + damaged + "/TVK_WIN.CAL"));
    files.push_back(Fixture("damaged/rc_chain_phi_90/sample_rc.qsb"));
    files.push_back(Fixture("damaged/pc_chain_tip_n_minus1e6/sample_pc.qsb"));
    return files;
}

/// The frame models: those Mirelka builds of the samples (once per test
/// program), the small frames of the engine's tests and the damaged ones.
const std::vector<std::string>& FrameModels()
{
    static const std::vector<std::string> models = [] {
        std::vector<std::string> bytes;
        for (const char* sample : {"sample_rc.qsb", "sample_pc.qsb"}) {
            testsupport::TempDir dir;
            const fs::path folder = ProgramFolder(dir.path());
            fs::copy_file(testsupport::BuildProgramFolder() / "samples" / sample, folder / kCalFile);
            const ChildRun run = RunChild(folder, "Mirelka");
            if (run.result.exitCode != 0) throw std::runtime_error(std::string("Mirelka refused ") + sample);
            bytes.push_back(testsupport::ReadBytes(folder / kFrameFile));
        }
        for (const char* fixture : {"portal.cal",
                                    "one_pile.cal",
                                    "damaged/frame_maxsteps_huge/WIN_GZT2.CAL",
                                    "damaged/frame_maxsteps_negative/WIN_GZT2.CAL",
                                    "damaged/frame_soil_phi_90/WIN_GZT2.CAL",
                                    "damaged/frame_coincident_nodes/WIN_GZT2.CAL",
                                    "damaged/frame_gaibu_damaged/WIN_GZT2.CAL",
                                    "damaged/frame_iteration_limit_1/WIN_GZT2.CAL"})
            bytes.push_back(testsupport::ReadBytes(Fixture(fixture)));
        return bytes;
    }();
    return models;
}

/// Runs `program` on `damaged` as its input file and checks the contract;
/// exit code 0 must come with the program's result file. Where
/// `mustRefuse`, the program must end with its message.
void RunOnDamagedInput(const std::string& program, const std::string& inputName, const std::string& damaged,
                       const std::string& resultName, bool mustRefuse = false)
{
    testsupport::TempDir dir;
    const fs::path folder = ProgramFolder(dir.path());
    testsupport::WriteBytes(folder / inputName, damaged);
    const ChildRun run = RunChild(folder, program);
    ExpectContract(folder, run);
    if (run.result.exitCode == 0) {
        EXPECT_TRUE(fs::exists(folder / resultName)) << program << " ended 0 without " << resultName;
    }
    if (mustRefuse) {
        EXPECT_EQ(run.result.exitCode, 1) << program << " took a line out of shape";
    }
}

std::string Trace(int seed, const std::string& what) { return "seed " + std::to_string(seed) + ": " + what; }

class MirelkaFuzzTest : public testing::TestWithParam<int> {};

TEST_P(MirelkaFuzzTest, EndsWithAMessageOrAFrameModel)
{
    const std::vector<fs::path> projects = Projects();
    for (int n = 0; n < kInputsPerBatch; ++n) {
        const int seed = GetParam() * kInputsPerBatch + n;
        const fs::path& original = projects[static_cast<std::size_t>(seed) % projects.size()];
        std::string what;
        const std::string damaged =
            testsupport::Mutator(static_cast<std::uint32_t>(seed)).Mutate(testsupport::ReadBytes(original), what);
        SCOPED_TRACE(Trace(seed, original.string() + ": " + what));
        RunOnDamagedInput("Mirelka", "TVK_WIN.CAL", damaged, "WIN_GZT2.CAL");
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MirelkaFuzzTest, testing::Range(0, kProjectBatches));

class TornquilFuzzTest : public testing::TestWithParam<int> {};

TEST_P(TornquilFuzzTest, EndsWithAMessageOrItsResults)
{
    const std::vector<std::string>& models = FrameModels();
    for (int n = 0; n < kInputsPerBatch; ++n) {
        const int seed = GetParam() * kInputsPerBatch + n;
        const std::size_t model = static_cast<std::size_t>(seed) % models.size();
        std::string what;
        testsupport::Mutator mutator(static_cast<std::uint32_t>(seed));
        const std::string damaged = mutator.Mutate(models[model], what);
        SCOPED_TRACE(Trace(seed, "frame model " + std::to_string(model) + ": " + what));
        RunOnDamagedInput("Tornquil", "WIN_GZT2.CAL", damaged, "CAL_FLG", mutator.ShapeDamageOnly());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TornquilFuzzTest, testing::Range(0, kFrameBatches));

/// The 1-based line after the first line of `bytes` that starts with `head`.
int LineAfter(const std::string& bytes, const std::string& head)
{
    int line = 1;
    for (std::size_t at = 0; at < bytes.size(); at = bytes.find('\n', at) + 1, ++line) {
        if (bytes.compare(at, head.size(), head) == 0) return line + 1;
        if (bytes.find('\n', at) == std::string::npos) break;
    }
    throw std::runtime_error("no line " + head);
}

/// Runs `program` on `input` (as `inputName`) damaged by `kind` at one of
/// `fields` (or anywhere from `firstLine` on) with the seeds 0 .. runs - 1:
/// each run must end with exit code 1 and a message naming the file and the
/// line. A kind the file has no place for is counted as such.
void ExpectValueDamageRefused(const std::string& program, const std::string& inputName,
                              const std::vector<std::string>& inputs, testsupport::ValueKind kind,
                              const std::vector<std::vector<testsupport::ValueField>>& fields, int firstLine)
{
    const int runs = testsupport::SanitizerShare(6, 2);
    int refused = 0, noPlace = 0;
    for (int seed = 0; seed < runs; ++seed) {
        const std::size_t input = static_cast<std::size_t>(seed) % inputs.size();
        std::string what;
        const std::string damaged = testsupport::Mutator(static_cast<std::uint32_t>(seed))
                                        .DamageValue(inputs[input], kind, fields[input], what, firstLine);
        if (damaged.empty()) {
            ++noPlace;
            continue;
        }
        SCOPED_TRACE(Trace(seed, program + " input " + std::to_string(input) + ": " + what));
        testsupport::TempDir dir;
        const fs::path folder = ProgramFolder(dir.path());
        testsupport::WriteBytes(folder / inputName, damaged);
        const ChildRun run = RunChild(folder, program);
        ExpectContract(folder, run);
        EXPECT_EQ(run.result.exitCode, 1) << "a value no writer writes was taken";
        EXPECT_NE(run.result.stderrText.find(inputName + " "), std::string::npos) << run.result.stderrText;
        EXPECT_NE(run.result.stderrText.find("行目: "), std::string::npos) << run.result.stderrText;
        if (run.result.exitCode == 1) ++refused;
    }
    std::cout << "[ value damage ] " << program << ", " << testsupport::ValueKindName(kind) << ": " << refused << " of "
              << runs << " refused" << (noPlace > 0 ? ", " + std::to_string(noPlace) + " without a place" : "") << "\n";
}

class TornquilValueTest : public testing::TestWithParam<testsupport::ValueKind> {};

// The frame models of both samples and the portal: a step count past what
// the main program writes, a code outside its set, an exponent or a NUL in a
// number. (The file holds no state string.)
TEST_P(TornquilValueTest, EveryValueNoWriterWritesIsRefused)
{
    const std::vector<std::string>& models = FrameModels();
    const std::vector<std::string> inputs = {models[0], models[1], models[2]};
    std::vector<std::vector<testsupport::ValueField>> fields;
    for (const std::string& model : inputs) {
        const int run = LineAfter(model, "1110,"), soil = LineAfter(model, "1001,"), node = LineAfter(model, "1011,");
        if (GetParam() == testsupport::ValueKind::StepPastRun)
            fields.push_back({{run, 6, {kMaxLoadSteps + 1, 2147483647}}});
        else
            fields.push_back({{run, 3, {2}},
                              {run, 15, {2, -1}},
                              {soil, 4, {6, -1, 2147483647}},
                              {node, 3, {4, -1}},
                              {node, 4, {3}}});
    }
    if (GetParam() == testsupport::ValueKind::MergedStateString)
        GTEST_SKIP() << "the frame model holds no state string";
    ExpectValueDamageRefused("Tornquil", kFrameFile, inputs, GetParam(), fields, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TornquilValueTest, testing::ValuesIn(testsupport::kValueKinds), [](const auto& row) {
    return testsupport::TestNameOf(testsupport::ValueKindName(row.param));
});

class MirelkaValueTest : public testing::TestWithParam<testsupport::ValueKind> {};

// The calculation files of both samples: a code outside its set or a NUL in
// a number. The file holds neither a step of a run nor a state string, and
// its field rule takes a number with an exponent (as the project file's).
TEST_P(MirelkaValueTest, EveryValueNoWriterWritesIsRefused)
{
    const fs::path samples = testsupport::BuildProgramFolder() / "samples";
    const std::vector<std::string> inputs = {testsupport::ReadBytes(samples / "sample_rc.qsb"),
                                             testsupport::ReadBytes(samples / "sample_pc.qsb")};
    // Lines 3 to 7: pier type, batter, calculation method, design method, direction.
    const std::vector<testsupport::ValueField> codes = {
        {3, 1, {2, -1, 32767}}, {4, 1, {2}}, {5, 1, {3, -1}}, {6, 1, {2}}, {7, 1, {2, 100}}};
    if (GetParam() == testsupport::ValueKind::StepPastRun || GetParam() == testsupport::ValueKind::MergedStateString ||
        GetParam() == testsupport::ValueKind::ExponentSpelling)
        GTEST_SKIP() << "no place for this damage in the calculation file";
    constexpr int kFirstValueLine = 3;  // after the version and the job name
    ExpectValueDamageRefused("Mirelka", kCalFile, inputs, GetParam(), {codes, codes}, kFirstValueLine);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MirelkaValueTest, testing::ValuesIn(testsupport::kValueKinds), [](const auto& row) {
    return testsupport::TestNameOf(testsupport::ValueKindName(row.param));
});

/// What `program` writes into `outputs` from `input` as `inputName`; its
/// exit code and standard error through `run`.
std::vector<std::string> RunOn(const std::string& program, const std::string& inputName, const std::string& input,
                               const std::vector<std::string>& outputs, ChildRun& run)
{
    testsupport::TempDir dir;
    const fs::path folder = ProgramFolder(dir.path());
    testsupport::WriteBytes(folder / inputName, input);
    run = RunChild(folder, program);
    std::vector<std::string> written;
    for (const std::string& name : outputs)
        written.push_back(fs::exists(folder / name) ? testsupport::ReadBytes(folder / name) : "(none)");
    return written;
}

/// Runs `program` on `input` and on it with each kind of line-end damage:
/// line ends of one kind give the outputs of CR LF, mixed ones end with exit
/// code 1 and a message naming the file and the line.
void ExpectLineEndsReadAlikeOrRefused(const std::string& program, const std::string& inputName,
                                      const std::string& input, const std::vector<std::string>& outputs, int seed)
{
    ChildRun run;
    const std::vector<std::string> sound = RunOn(program, inputName, input, outputs, run);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.stderrText;
    for (const testsupport::LineEndKind kind : testsupport::kLineEndKinds) {
        const testsupport::LineEndDamage damage =
            testsupport::Mutator(static_cast<std::uint32_t>(seed)).DamageLineEnds(input, kind);
        SCOPED_TRACE(program + ", " + damage.what);
        const std::vector<std::string> written = RunOn(program, inputName, damage.bytes, outputs, run);
        if (damage.oneKind) {
            EXPECT_EQ(run.result.exitCode, 0) << run.result.stderrText;
            for (std::size_t k = 0; k < outputs.size(); ++k) EXPECT_EQ(written[k], sound[k]) << outputs[k];
        } else {
            EXPECT_EQ(run.result.exitCode, 1);
            EXPECT_NE(run.result.stderrText.find(inputName + " "), std::string::npos) << run.result.stderrText;
            EXPECT_NE(run.result.stderrText.find(std::string("行目: ") + kMixedLineEnds), std::string::npos)
                << run.result.stderrText;
        }
    }
}

class MirelkaLineEndTest : public testing::TestWithParam<int> {};

TEST_P(MirelkaLineEndTest, ReadsLineEndsOfOneKindAlikeAndRefusesMixedOnes)
{
    const fs::path project = Projects()[static_cast<std::size_t>(GetParam())];
    ExpectLineEndsReadAlikeOrRefused(
        "Mirelka", kCalFile, testsupport::ReadBytes(project), {kFrameFile, "shgn.csv", "hoko.qqq"}, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Samples, MirelkaLineEndTest, testing::Range(0, 2));

class TornquilLineEndTest : public testing::TestWithParam<int> {};

TEST_P(TornquilLineEndTest, ReadsLineEndsOfOneKindAlikeAndRefusesMixedOnes)
{
    const std::string& model = FrameModels()[static_cast<std::size_t>(GetParam())];
    ExpectLineEndsReadAlikeOrRefused(
        "Tornquil", kFrameFile, model, {"CAL_FLG", "KEKKA0.DAT", "RSLT1.DAT", "kui_siji.csv"}, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Frames, TornquilLineEndTest, testing::Values(0, 2));  // sample_rc's, portal.cal

}  // namespace fuzz_children_test

namespace fuzz_children_test {

/// Every `stride`-th number of `input` (from line `firstLine` on) replaced by
/// a text that is no number, in turn: `program` ends with exit code 1 naming
/// the file and that very line, or (a value it does not read) writes the
/// outputs of the sound input.
void ExpectEveryTextThatIsNoNumberRefused(const std::string& program, const std::string& inputName,
                                          const std::string& input, const std::vector<std::string>& outputs,
                                          int firstLine, std::size_t stride)
{
    ChildRun run;
    const std::vector<std::string> sound = RunOn(program, inputName, input, outputs, run);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.stderrText;
    const std::vector<testsupport::NumberPlace> places = testsupport::NumberPlaces(input, firstLine);
    const std::vector<std::string_view>& texts = testsupport::NotANumberTexts();
    for (std::size_t k = 0; k < places.size(); k += stride) {
        const std::string_view text = texts[(k / stride) % texts.size()];
        const std::string where = inputName + " " + std::to_string(places[k].line) + "行目";
        SCOPED_TRACE(where + ": \"" + std::string(text) + "\"");
        const std::vector<std::string> written =
            RunOn(program, inputName, testsupport::WithNumberText(input, places[k], text), outputs, run);
        if (run.result.exitCode == 0) {
            EXPECT_EQ(written, sound) << "a text that is no number changed the outputs without a word";
        } else {
            EXPECT_EQ(run.result.exitCode, 1);
            EXPECT_NE(run.result.stderrText.find(where + ": "), std::string::npos) << run.result.stderrText;
        }
    }
}

class NumberTextTest : public testing::TestWithParam<int> {};

// Lines 1 and 2 are the version and the job name.
TEST_P(NumberTextTest, MirelkaRefusesEveryTextThatIsNoNumber)
{
    ExpectEveryTextThatIsNoNumberRefused("Mirelka",
                                         kCalFile,
                                         testsupport::ReadBytes(Projects()[static_cast<std::size_t>(GetParam())]),
                                         {kFrameFile, "shgn.csv", "hoko.qqq"},
                                         3,
                                         11);
}

TEST_P(NumberTextTest, TornquilRefusesEveryTextThatIsNoNumber)
{
    ExpectEveryTextThatIsNoNumberRefused(
        "Tornquil", kFrameFile, FrameModels()[static_cast<std::size_t>(GetParam())], {"CAL_FLG"}, 1, 29);
}

INSTANTIATE_TEST_SUITE_P(Samples, NumberTextTest, testing::Range(0, 2));

}  // namespace fuzz_children_test

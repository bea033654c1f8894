// Wessary under seeded damage to every file it reads: the calculation file
// (the shipped samples and a new project with its soil), the job files and the
// girder catalogues. Every run ends by itself with exit code 1 and its
// message, or with 0 and the check list's chapter; no page holds "inf" or "nan".
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "common/exchange_files.h"
#include "common/tests/damaged_input.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "mutator.h"
#include "platform/line_ends.h"
#include "platform/scripted_userio.h"
#include "sanitizer_share.h"
#include "testsupport.h"

namespace fuzz_wessary_test {

namespace fs = std::filesystem;

constexpr int kInputsPerBatch = 10;
const int kBatches = testsupport::SanitizerShare(20, 4);  // 200 damaged folders (40 under the sanitizers)

/// The inputs of a run: file name in the folder and where its bytes come from.
struct Input {
    const char* name;
    fs::path source;
};

std::vector<Input> Inputs(const std::string& calFile)
{
    const fs::path bin = testsupport::BuildProgramFolder();
    return {{kCalFile, calFile},
            {"PC_HORO", bin / "PC_HORO"},
            {"HoroData.hro", bin / "HoroData.hro"},
            {"HoroData.hro2", bin / "HoroData.hro2"},
            {"HoroData.hro3", bin / "HoroData.hro3"}};
}

/// The calculation file of a new project as a user runs it (the defaults
/// carry no soil, which the run refuses).
fs::path NewProjectCalFile()
{
    static const testsupport::TempDir dir;
    const fs::path file = dir.path() / "new_project.qsb";
    LoadInstalledCatalogues();
    Project prj = NewProjectOnSoil();
    ScriptedUserIO ui;  // any message box fails the test
    ScopedUi scoped(ui);
    EXPECT_TRUE(Write_ProjectFile(file.string(), 1, prj));
    return file;
}

const std::vector<fs::path>& CalFiles()
{
    static const std::vector<fs::path> files = {testsupport::BuildProgramFolder() / "samples" / "sample_rc.qsb",
                                                testsupport::BuildProgramFolder() / "samples" / "sample_pc.qsb",
                                                NewProjectCalFile()};
    return files;
}

class WessaryFuzzTest : public testing::TestWithParam<int> {};

TEST_P(WessaryFuzzTest, EndsWithAMessageOrTheCheckList)
{
    const std::string job[2][2] = {{"CAL_DATA", "sample\r\n"}, {"TIMEDATE", "07/03/16\r\n09:05:02\r\n"}};
    for (int n = 0; n < kInputsPerBatch; ++n) {
        const int seed = GetParam() * kInputsPerBatch + n;
        const fs::path& cal = CalFiles()[static_cast<std::size_t>(seed) % CalFiles().size()];
        const std::vector<Input> inputs = Inputs(cal.string());
        // Half the cases damage the calculation file, the rest one of the others.
        const std::size_t victim = seed % 2 == 0 ? 0 : 1 + static_cast<std::size_t>(seed / 2) % (inputs.size() + 1);

        testsupport::TempDir dir;
        const fs::path folder = damaged_input::ProgramFolder(dir.path(), {"Wessary"});
        std::vector<std::pair<std::string, std::string>> files;
        for (const Input& input : inputs) files.emplace_back(input.name, testsupport::ReadBytes(input.source));
        for (const auto& [name, bytes] : job) files.emplace_back(name, bytes);
        auto& [name, bytes] = files[victim];
        std::string what;
        bytes = testsupport::Mutator(static_cast<std::uint32_t>(seed)).Mutate(bytes, what);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + cal.filename().string() + ", " + name + ": " + what);
        for (const auto& [file, content] : files) testsupport::WriteBytes(folder / file, content);

        const damaged_input::ChildRun run = damaged_input::RunChild(folder, "Wessary");
        damaged_input::ExpectContract(folder, run);
        if (!run.hung && run.result.started && run.result.exitCode == 0) {
            EXPECT_TRUE(fs::exists(folder / "QSB_00CHCK.PDT")) << "Wessary ended 0 without its chapter";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WessaryFuzzTest, testing::Range(0, kBatches));

/// Runs Wessary on `files` (name, bytes): the files it wrote, by name, and
/// the run through `run`.
std::map<std::string, std::string> RunWessary(const std::vector<std::pair<std::string, std::string>>& files,
                                              damaged_input::ChildRun& run)
{
    testsupport::TempDir dir;
    const fs::path folder = damaged_input::ProgramFolder(dir.path(), {"Wessary"});
    for (const auto& [file, content] : files) testsupport::WriteBytes(folder / file, content);
    run = damaged_input::RunChild(folder, "Wessary");
    std::map<std::string, std::string> written;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && !run.before.contains(entry.path()))
            written[entry.path().filename().string()] = testsupport::ReadBytes(entry.path());
    return written;
}

/// The files of a sound run on `cal`: the job files (CAL_DATA, TIMEDATE),
/// then the calculation file and the catalogues.
std::vector<std::pair<std::string, std::string>> SoundFiles(const fs::path& cal)
{
    std::vector<std::pair<std::string, std::string>> files = {{"CAL_DATA", "sample\r\n"},
                                                              {"TIMEDATE", "07/03/16\r\n09:05:02\r\n"}};
    for (const Input& input : Inputs(cal.string()))
        files.emplace_back(input.name, testsupport::ReadBytes(input.source));
    return files;
}

class WessaryValueTest : public testing::TestWithParam<testsupport::ValueKind> {};

// The calculation files of both samples: a code outside its set or a NUL in
// a number is refused naming the file and the line. The file holds neither
// a step of a run nor a state string, and its field rule takes a number
// with an exponent (as the project file's).
TEST_P(WessaryValueTest, EveryValueNoWriterWritesIsRefused)
{
    const testsupport::ValueKind kind = GetParam();
    if (kind == testsupport::ValueKind::StepPastRun || kind == testsupport::ValueKind::MergedStateString ||
        kind == testsupport::ValueKind::ExponentSpelling)
        GTEST_SKIP() << "no place for this damage in the calculation file";
    // Lines 3 to 7: pier type, batter, calculation method, design method, direction.
    const std::vector<testsupport::ValueField> codes = {
        {3, 1, {2, -1, 32767}}, {4, 1, {2}}, {5, 1, {3, -1}}, {6, 1, {2}}, {7, 1, {2, 100}}};
    constexpr int kFirstValueLine = 3;  // after the version and the job name
    const int runs = testsupport::SanitizerShare(6, 2);
    int refused = 0;
    for (int seed = 0; seed < runs; ++seed) {
        std::vector<std::pair<std::string, std::string>> files =
            SoundFiles(CalFiles()[static_cast<std::size_t>(seed % 2)]);
        std::string& cal = files[2].second;  // after the job files
        std::string what;
        cal =
            testsupport::Mutator(static_cast<std::uint32_t>(seed)).DamageValue(cal, kind, codes, what, kFirstValueLine);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + what);
        ASSERT_FALSE(cal.empty()) << "no place for the damage";
        damaged_input::ChildRun run;
        RunWessary(files, run);
        EXPECT_EQ(run.result.exitCode, 1) << "a value no writer writes was taken";
        EXPECT_NE(run.result.stderrText.find(std::string(kCalFile) + " "), std::string::npos) << run.result.stderrText;
        EXPECT_NE(run.result.stderrText.find("行目: "), std::string::npos) << run.result.stderrText;
        if (run.result.exitCode == 1) ++refused;
    }
    std::cout << "[ value damage ] Wessary, " << testsupport::ValueKindName(kind) << ": " << refused << " of " << runs
              << " refused\n";
}

INSTANTIATE_TEST_SUITE_P(Kinds, WessaryValueTest, testing::ValuesIn(testsupport::kValueKinds), [](const auto& row) {
    return testsupport::TestNameOf(testsupport::ValueKindName(row.param));
});

class WessaryLineEndTest : public testing::TestWithParam<int> {};

// Each file Wessary reads with line ends of another kind: of one kind, the
// check list of CR LF; mixed, exit code 1 and a message naming the file and
// the line (read on, the RC sample with LF CR would be checked as a PC pier).
TEST_P(WessaryLineEndTest, ReadsLineEndsOfOneKindAlikeAndRefusesMixedOnes)
{
    const fs::path& cal = CalFiles()[static_cast<std::size_t>(GetParam())];
    const std::vector<std::pair<std::string, std::string>> files = SoundFiles(cal);
    damaged_input::ChildRun run;
    const std::map<std::string, std::string> sound = RunWessary(files, run);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.stderrText;
    // The files read: the job files, the calculation file, PC_HORO and the
    // girder catalogue of its edition (read for the PC sample).
    const std::size_t read = GetParam() == 1 ? 5 : 4;
    for (std::size_t victim = 0; victim < read; ++victim) {
        for (const testsupport::LineEndKind kind : testsupport::kLineEndKinds) {
            auto damaged = files;
            const testsupport::LineEndDamage damage =
                testsupport::Mutator(static_cast<std::uint32_t>(victim)).DamageLineEnds(files[victim].second, kind);
            damaged[victim].second = damage.bytes;
            const std::string& name = files[victim].first;
            SCOPED_TRACE(cal.filename().string() + ", " + name + ": " + damage.what);
            const std::map<std::string, std::string> written = RunWessary(damaged, run);
            if (damage.oneKind) {
                EXPECT_EQ(run.result.exitCode, 0) << run.result.stderrText;
                // The pages alike; the mark names the calculation file's bytes as read.
                const auto pages = [](std::map<std::string, std::string> made) {
                    made.erase(kCheckListMarkFile);
                    return made;
                };
                EXPECT_TRUE(pages(written) == pages(sound));
                EXPECT_EQ(written.count(kCheckListMarkFile), 1u);
            } else {
                EXPECT_EQ(run.result.exitCode, 1);
                EXPECT_NE(run.result.stderrText.find(name + " "), std::string::npos) << run.result.stderrText;
                EXPECT_NE(run.result.stderrText.find(std::string("行目: ") + kMixedLineEnds), std::string::npos)
                    << run.result.stderrText;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CalFiles, WessaryLineEndTest, testing::Range(0, 3));

class WessaryNumberTextTest : public testing::TestWithParam<int> {};

// Every 11th number of the calculation file (from line 3, after the version
// and the job name) replaced by a text that is no number, in turn: Wessary
// ends with exit code 1 naming the file and that line, or (a value it does
// not print) writes the check list of the sound file, never printing such
// text as its leading digits or 0.
TEST_P(WessaryNumberTextTest, RefusesEveryTextThatIsNoNumber)
{
    const fs::path& cal = CalFiles()[static_cast<std::size_t>(GetParam())];
    const std::vector<std::pair<std::string, std::string>> files = SoundFiles(cal);
    damaged_input::ChildRun run;
    const std::map<std::string, std::string> sound = RunWessary(files, run);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.stderrText;
    const std::string& calBytes = files[2].second;
    const std::vector<testsupport::NumberPlace> places = testsupport::NumberPlaces(calBytes, 3);
    const std::vector<std::string_view>& texts = testsupport::NotANumberTexts();
    constexpr std::size_t kStride = 11;
    for (std::size_t k = GetParam(); k < places.size(); k += kStride) {
        const std::string_view text = texts[(k / kStride) % texts.size()];
        const std::string where = std::string(kCalFile) + " " + std::to_string(places[k].line) + "行目: ";
        SCOPED_TRACE(where + "\"" + std::string(text) + "\"");
        auto damaged = files;
        damaged[2].second = testsupport::WithNumberText(calBytes, places[k], text);
        const std::map<std::string, std::string> written = RunWessary(damaged, run);
        if (run.result.exitCode == 0) {
            EXPECT_TRUE(written == sound) << "a text that is no number changed the check list without a word";
        } else {
            EXPECT_EQ(run.result.exitCode, 1);
            EXPECT_NE(run.result.stderrText.find(where), std::string::npos) << run.result.stderrText;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CalFiles, WessaryNumberTextTest, testing::Range(0, 3));

}  // namespace fuzz_wessary_test

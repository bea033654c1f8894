// One run's files are read as one run: the frame model, the results and the
// results window's files of two runs of a sample (the second with another kh
// increment, so that its step files differ) mixed as a killed program or a
// hand leaves them, and each reader (Tornquil of the frame model, the
// results window and Drosset of the results) refusing the mix, naming a
// file of it. Then programs killed (SIGKILL) among their renames over a
// folder holding an earlier run: every later reader refuses what a kill
// left mixed. QSB_KILL_COUNT sets the kills per program (scripts/kill_runs).
#include "common/exchange_files.h"
#include "common/printf_text.h"
#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "main/results/capacity_check.h"
#include "main/results/load_kekka.h"
#include "main/results/load_steps.h"
#include "main/results/results_data.h"
#include "main/results/results_window.h"
#include "main/results/window_files.h"
#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "platform/ui/tests/gui_test_support.h"
#include "report/tests/sample_results.h"
#include "sanitizer_share.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace run_sets_test {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

/// The sample, or (other) the same pier with a finer kh increment (more steps).
Project RunProject(bool other)
{
    Project prj = SampleRcProject();
    if (other) prj.KhParam[2] = 0.009;
    return prj;
}

/// A whole run of the sample in a program folder under `dir`: the frame
/// model, the results, the results window closed, the job files of a print.
fs::path WholeRun(const fs::path& dir, bool other)
{
    Project prj = RunProject(other);
    const fs::path folder = sample_folder::WriteSampleFrame(dir, prj);
    if (testing::Test::HasFailure()) return folder;
    drosset::sample_results::RunAnalysisAndCloseResults(folder);
    WriteBytes(folder / "CAL_DATA", "mixed\r\n");
    WriteBytes(folder / "TIMEDATE", "26/12/18\r\n01:00:00\r\n");
    return folder;
}

/// Why Drosset refused the folder; empty when it wrote the report.
std::string DrossetRefusal(const fs::path& folder)
{
    const ProcessResult r = RunProgram(folder, "Drosset.exe");
    EXPECT_TRUE(r.started && !r.crashed) << r.stderrText;
    return r.exitCode == 0 ? std::string() : r.stderrText;
}

/// Why Tornquil refused the folder; empty when it ran.
std::string TornquilRefusal(const fs::path& folder)
{
    const ProcessResult r = RunProgram(folder, "Tornquil.exe");
    EXPECT_TRUE(r.started && !r.crashed) << r.stderrText;
    return r.exitCode == 0 ? std::string() : r.stderrText;
}

/// What the results window said as it refused the folder; empty when it
/// opened (it is closed again, which writes its files).
std::string WindowRefusal(const fs::path& folder)
{
    GuiApp();
    ScriptedUserIO ui;
    ScopedUi scoped(ui);
    ui.Expect(MsgAnswer::Ok);
    std::string said;
    try {
        if (Show_ResultsWindow(folder, [](int16_t) {})) OpenResultsWindow()->close();
    } catch (const std::exception& e) {
        said = e.what();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!ui.shown().empty()) said = ui.shown().front().text;
    return said;
}

/// The step of the engine's elastic limit and ultimate state of direction 0.
std::pair<int, int> LimitSteps(const fs::path& folder)
{
    const std::string line = ReadBytes(folder / RsltFile(0)).substr(0, 22);
    return {std::stoi(line.substr(0, 11)), std::stoi(line.substr(11, 11))};
}

// ---- files of two runs or directions in one folder --------------------------------

enum Reader { kTornquil = 1, kWindow = 2, kDrosset = 4 };

struct MixCase {
    std::function<std::vector<std::string>(const fs::path& run, const fs::path& other)> mix;  // the files mixed
    int readers;
    const char* why;
};
void PrintTo(const MixCase& c, std::ostream* os) { *os << c.why; }

class MixedRunTest : public testing::TestWithParam<MixCase> {};

void CopyFile(const fs::path& from, const fs::path& to) { WriteBytes(to, ReadBytes(from)); }

/// The files `names` of `other` copied into `run`: those `other` has.
std::vector<std::string> FromOther(const fs::path& run, const fs::path& other, const std::vector<std::string>& names)
{
    std::vector<std::string> copied;
    for (const std::string& name : names) {
        if (!fs::exists(other / name)) continue;
        CopyFile(other / name, run / name);
        copied.push_back(name);
    }
    EXPECT_FALSE(copied.empty());
    return copied;
}

/// The step files of the engine, those of one direction's piles and deck.
std::vector<std::string> StepFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if ((name.starts_with("D1") || name.starts_with("jbD1")) && name.ends_with(".dat")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// The engine's files of push direction `d` in `folder`: its step table,
/// summary, history and largest pile forces, and its step files.
std::vector<std::string> DirectionFiles(const fs::path& folder, int d)
{
    const std::regex stepFile(d == 0 ? "(D|H|jbD|jbH)1[0-9]{3,}\\.dat|(Danmen|Heni)1[0-9]{3,}\\.csv"
                                     : "(D|H|jbD|jbH)-1[0-9]{3,}\\.dat|(Danmen|Heni)-1[0-9]{3,}\\.csv");
    std::vector<std::string> names = {KekkaFile(d), RsltFile(d), HsigFile(d), FormatLine("data_pmax%d.csv", d)};
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, stepFile)) names.push_back(name);
    }
    return names;
}

TEST_P(MixedRunTest, EveryReaderRefusesNamingAFileOfTheMix)
{
    const MixCase& c = GetParam();
    testsupport::TempDir runDir, otherDir;
    const fs::path run = WholeRun(runDir.path(), false);
    const fs::path other = WholeRun(otherDir.path(), true);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(DrossetRefusal(run), "") << "the whole run is read";
    const std::vector<std::string> mixed = c.mix(run, other);
    const std::map<fs::path, std::string> before = sample_folder::FolderState(run);
    // The file as a refusal names it: "<file>: why", "<file> 3行目: why", or
    // in the text of another file's refusal.
    const auto namesOne = [&mixed](const std::string& said) {
        return std::any_of(mixed.begin(), mixed.end(), [&said](const std::string& name) {
            return said.find(name + ":") != std::string::npos || said.find(name + " ") != std::string::npos;
        });
    };
    const std::vector<std::pair<Reader, std::function<std::string(const fs::path&)>>> readers = {
        {kTornquil, TornquilRefusal}, {kWindow, WindowRefusal}, {kDrosset, DrossetRefusal}};
    for (const auto& [reader, refusal] : readers) {
        if ((c.readers & reader) == 0) continue;
        const std::string said = refusal(run);
        EXPECT_TRUE(namesOne(said)) << c.why << ", reader " << reader << ": \"" << said << "\"";
        EXPECT_EQ(sample_folder::FolderState(run), before) << c.why << ", reader " << reader << ": nothing written";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MixedRunTest,
    testing::Values(
        MixCase{[](const fs::path& run, const fs::path& other) { return FromOther(run, other, StepFiles(run)); },
                kWindow | kDrosset,
                "a killed engine: the new run's step files beside the old step tables, histories and summaries"},
        MixCase{[](const fs::path& run, const fs::path& other) {
                    const std::string ultimate = FormatLine("D%d.dat", 1000 + LimitSteps(run).second);
                    return FromOther(run, other, {ultimate});
                },
                kWindow | kDrosset,
                "the ultimate step's pile forces of another run"},
        MixCase{[](const fs::path& run, const fs::path& other) { return FromOther(run, other, {kShgnFile}); },
                kTornquil | kWindow | kDrosset,
                "the report summary of another run beside this run's results"},
        MixCase{[](const fs::path& run, const fs::path&) {
                    CopyFile(run / JobuStepFileName(1, 4), run / JobuStepFileName(0, 4));
                    return std::vector<std::string>{JobuStepFileName(0, 4)};
                },
                kWindow | kDrosset,
                "a deck step file of the other direction"},
        MixCase{
            [](const fs::path& run, const fs::path& other) { return FromOther(run, other, DirectionFiles(other, 1)); },
            kWindow | kDrosset,
            "direction 1 of another run beside direction 0 of this one"},
        MixCase{[](const fs::path& run, const fs::path&) {
                    CopyFile(run / "D1003.dat", run / "D1002.dat");
                    return std::vector<std::string>{"D1002.dat"};
                },
                kWindow | kDrosset,
                "a step file of the next step"},
        MixCase{[](const fs::path& run, const fs::path& other) { return FromOther(run, other, {kFrameFile}); },
                kWindow | kDrosset,
                "results of an earlier frame model: the frame model changed since"},
        MixCase{[](const fs::path& run, const fs::path& other) { return FromOther(run, other, {kCalFile}); },
                kTornquil | kWindow | kDrosset,
                "a frame model of an earlier calculation file"},
        MixCase{[](const fs::path& run, const fs::path& other) {
                    return FromOther(run, other, {RsltFile(0), RsltFile(1)});
                },
                kWindow | kDrosset,
                "the results window's summaries of another run: not the user's steps"}));

// An ultimate step before the elastic limit is no summary the engine or the
// window writes: both readers refuse it, naming the file.
TEST(UltimateBeforeElasticLimit, IsRefusedNamingTheSummary)
{
    testsupport::TempDir dir;
    const fs::path run = WholeRun(dir.path(), false);
    ASSERT_FALSE(HasFailure());
    const auto [elastic, ultimate] = LimitSteps(run);
    ASSERT_GT(ultimate, 0);
    std::string bytes = ReadBytes(run / RsltFile(0));
    bytes.replace(0, 22, FormatLine("%11d%11d", ultimate, ultimate - 1));
    WriteBytes(run / RsltFile(0), bytes);
    const std::string said = DrossetRefusal(run);
    EXPECT_TRUE(said.starts_with("RSLT0.DAT 1行目: 終局のステップ")) << said;
    EXPECT_NE(said.find("が弾性限界のステップ " + std::to_string(ultimate) + " より前です"), std::string::npos) << said;
    ResultsData data;
    EXPECT_THROW(
        {
            try {
                Read_KekkaFiles(run, data);
            } catch (const ResultFileError& e) {
                EXPECT_NE(std::string(e.what()).find("RSLT0.DAT"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("より前です"), std::string::npos) << e.what();
                throw;
            }
        },
        ResultFileError);
}

// ---- programs killed among their renames -------------------------------------------

/// Runs `program` of `folder` (or a test of this program, `arguments`) with
/// the kill shim: it dies at its `killAt`-th rename (0: never). Returns the
/// program's count of renames when it was not killed.
int RunWithShim(const fs::path& folder, const std::string& program, int killAt,
                const std::vector<std::string>& arguments = {})
{
    testsupport::TempDir countDir;
    const std::string asan = std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "";
    setenv("LD_PRELOAD", QSB_KILL_SHIM, 1);
    setenv("ASAN_OPTIONS", (asan + ":verify_asan_link_order=0").c_str(), 1);
    setenv("QSB_KILL_AT_RENAME", std::to_string(killAt).c_str(), 1);
    setenv("QSB_RENAME_COUNT_FILE", (countDir / "count").c_str(), 1);
    const ProcessResult r = RunProgram(folder, program, {}, arguments);
    for (const char* name : {"LD_PRELOAD", "QSB_KILL_AT_RENAME", "QSB_RENAME_COUNT_FILE"}) unsetenv(name);
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    if (killAt > 0) {
        EXPECT_TRUE(r.crashed) << program << " at rename " << killAt << ": " << r.stderrText;
        return 0;
    }
    EXPECT_EQ(r.exitCode, 0) << program << ": " << r.stderrText;
    std::ifstream count(countDir / "count");
    int renames = 0;
    count >> renames;
    return renames;
}

constexpr const char* kWindowChildFolder = "QSB_WINDOW_CHILD_FOLDER";

// Not a test of its own: the results window's close run in a child process
// of the kill test, which kills it among its renames. Its report modes
// differ from those of the close before it, so that its files do.
TEST(RunSetsWindowChild, WritesTheWindowFiles)
{
    const char* folder = std::getenv(kWindowChildFolder);
    if (folder == nullptr) GTEST_SKIP() << "run by the kill test";
    ResultsData data;
    Read_KekkaFiles(folder, data);
    for (int d = 0; d < 2; ++d) Calc_CapacityCheck(data, d);
    const bool overlay[2] = {true, true};
    const ReportRange ranges[kMomentTabs] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}};
    const int16_t modes[kMomentTabs] = {2, 2, 0, 0};
    EXPECT_TRUE(Write_WindowFiles(folder, data, overlay, ranges, modes));
}

/// Closes the results window over `folder` in a child process, with the shim.
int CloseWindowWithShim(const fs::path& folder, int killAt)
{
    setenv(kWindowChildFolder, folder.c_str(), 1);
    const int renames = RunWithShim(testsupport::TestProgramFolder(),
                                    "sweep_test",
                                    killAt,
                                    {"--gtest_filter=RunSetsWindowChild.WritesTheWindowFiles", "--gtest_brief=1"});
    unsetenv(kWindowChildFolder);
    return renames;
}

struct KillCase {
    const char* program;
    /// Puts the earlier run and this run's inputs in the folder.
    std::function<void(const fs::path& folder, const fs::path& newer)> prepare;
    /// Runs the program with the shim.
    std::function<int(const fs::path& folder, int killAt)> run;
    std::vector<Reader> readers;
    /// Whether the folder must be refused after a kill at rename `killAt`.
    std::function<bool(int killAt)> mixed;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.program; }

class KillAmongRenames : public testing::TestWithParam<KillCase> {};

void CopyFolderFiles(const fs::path& from, const fs::path& to)
{
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.is_regular_file() && !entry.is_symlink()) CopyFile(entry.path(), to / entry.path().filename());
}

TEST_P(KillAmongRenames, EveryLaterReaderRefusesTheMixedSet)
{
    const KillCase& c = GetParam();
    const char* count = std::getenv("QSB_KILL_COUNT");
    // Under the sanitizers one kill of each program: its readers still meet a set it left.
    const int kills = count != nullptr ? std::atoi(count) : testsupport::SanitizerShare(3, 1);
    testsupport::TempDir earlierDir, newerDir;
    const fs::path earlier = WholeRun(earlierDir.path(), false);
    const fs::path newer = WholeRun(newerDir.path(), true);
    ASSERT_FALSE(HasFailure());

    // A run without a kill counts the program's renames.
    int renames = 0;
    {
        testsupport::TempDir dir;
        const fs::path folder = testsupport::CopyProgramFolder(dir.path());
        CopyFolderFiles(earlier, folder);
        c.prepare(folder, newer);
        renames = c.run(folder, 0);
        ASSERT_GT(renames, 1) << c.program;
    }
    std::seed_seq seed(c.program, c.program + std::char_traits<char>::length(c.program));
    std::mt19937 random(seed);
    int refusals = 0, mixedSets = 0;
    std::string killedAt;
    for (int kill = 0; kill < kills; ++kill) {
        const int killAt = std::uniform_int_distribution<int>(1, renames)(random);
        killedAt += " " + std::to_string(killAt);
        testsupport::TempDir dir;
        const fs::path folder = testsupport::CopyProgramFolder(dir.path());
        CopyFolderFiles(earlier, folder);
        c.prepare(folder, newer);
        c.run(folder, killAt);
        const bool mixed = c.mixed(killAt);
        mixedSets += mixed ? 1 : 0;
        for (const Reader reader : c.readers) {
            const std::string said = reader == kTornquil ? TornquilRefusal(folder)
                                     : reader == kWindow ? WindowRefusal(folder)
                                                         : DrossetRefusal(folder);
            refusals += said.empty() ? 0 : 1;
            // Refused by the set's mark, or at a file of the mix that does
            // not fit the others, named either way.
            static const std::regex kFileNamed(
                "([A-Za-z0-9_-]+\\.(dat|DAT|csv|CAL|qqq|RUN)|CHK_DATA|CAL_FLG|GLF_DATA)[: ]");
            if (mixed)
                EXPECT_TRUE(std::regex_search(said, kFileNamed))
                    << c.program << " killed at rename " << killAt << " of " << renames << ", reader " << reader
                    << ": \"" << said << "\"";
            else
                EXPECT_EQ(said, "") << c.program << " killed at rename " << killAt << ": the earlier set is whole";
        }
    }
    std::cout << c.program << ": " << renames << " renames, " << kills << " kills, " << mixedSets
              << " sets left mixed or stale, " << refusals << " refusals by the readers after them (killed at renames"
              << killedAt << ")\n";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, KillAmongRenames,
    testing::Values(
        // This run's calculation file over the earlier run: every frame
        // model after a kill is of the earlier file, or mixed.
        KillCase{"Mirelka",
                 [](const fs::path& folder, const fs::path& newer) { CopyFile(newer / kCalFile, folder / kCalFile); },
                 [](const fs::path& folder, int killAt) { return RunWithShim(folder, "Mirelka.exe", killAt); },
                 {kTornquil, kWindow, kDrosset},
                 [](int) { return true; }},
        // This run's frame model over the earlier run's results.
        KillCase{
            "Tornquil",
            [](const fs::path& folder, const fs::path& newer) {
                for (const char* name : {kCalFile, kFrameFile, kChkFile, kDirectionFile, kShgnFile, kFrameMarkFile})
                    CopyFile(newer / name, folder / name);
            },
            [](const fs::path& folder, int killAt) { return RunWithShim(folder, "Tornquil.exe", killAt); },
            {kWindow, kDrosset},
            [](int) { return true; }},
        // The window closed again over its earlier close: a kill before the
        // first rename leaves that close whole.
        KillCase{"results window",
                 [](const fs::path&, const fs::path&) {},
                 CloseWindowWithShim,
                 {kWindow, kDrosset},
                 [](int killAt) { return killAt > 1; }}));

}  // namespace run_sets_test

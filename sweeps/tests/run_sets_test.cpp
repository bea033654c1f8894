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
#include "common/run_sets.h"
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
#include "viewer/page_files.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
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

/// What a program run with the shim did.
struct ShimRun {
    ProcessResult result;
    int renames = 0;               // when it was not killed
    unsigned long long bytes = 0;  // written to regular files, when it was not killed
};

/// Runs `program` of `folder` (or a test of this program, `arguments`) with
/// the shim: it dies at its `killAt`-th rename (0: never), and where `space`
/// is given its writes fail once that many bytes are written.
ShimRun RunShimmed(const fs::path& folder, const std::string& program, int killAt,
                   const std::vector<std::string>& arguments = {}, std::optional<unsigned long long> space = {})
{
    testsupport::TempDir countDir;
    const std::string asan = std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "";
    setenv("LD_PRELOAD", QSB_KILL_SHIM, 1);
    setenv("ASAN_OPTIONS", (asan + ":verify_asan_link_order=0").c_str(), 1);
    setenv("QSB_KILL_AT_RENAME", std::to_string(killAt).c_str(), 1);
    setenv("QSB_RENAME_COUNT_FILE", (countDir / "count").c_str(), 1);
    if (space) setenv("QSB_WRITE_SPACE", std::to_string(*space).c_str(), 1);
    ShimRun run;
    run.result = RunProgram(folder, program, {}, arguments);
    for (const char* name : {"LD_PRELOAD", "QSB_KILL_AT_RENAME", "QSB_RENAME_COUNT_FILE", "QSB_WRITE_SPACE"})
        unsetenv(name);
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    std::ifstream count(countDir / "count");
    count >> run.renames >> run.bytes;
    return run;
}

/// RunShimmed without a disk limit; the program's count of renames when it
/// was not killed.
int RunWithShim(const fs::path& folder, const std::string& program, int killAt,
                const std::vector<std::string>& arguments = {})
{
    const ShimRun run = RunShimmed(folder, program, killAt, arguments);
    if (killAt > 0) {
        EXPECT_TRUE(run.result.crashed) << program << " at rename " << killAt << ": " << run.result.stderrText;
        return 0;
    }
    EXPECT_EQ(run.result.exitCode, 0) << program << ": " << run.result.stderrText;
    return run.renames;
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
    const bool written = Write_WindowFiles(folder, data, overlay, ranges, modes);
    if (std::getenv("QSB_WRITE_SPACE") == nullptr) {
        EXPECT_TRUE(written);  // a full disk refuses them
    }
}

/// Closes the results window over `folder` in a child process, with the shim.
ShimRun CloseWindowShimmed(const fs::path& folder, int killAt, std::optional<unsigned long long> space = {})
{
    setenv(kWindowChildFolder, folder.c_str(), 1);
    ShimRun run = RunShimmed(testsupport::TestProgramFolder(),
                             "sweep_test",
                             killAt,
                             {"--gtest_filter=RunSetsWindowChild.WritesTheWindowFiles", "--gtest_brief=1"},
                             space);
    unsetenv(kWindowChildFolder);
    return run;
}

int CloseWindowWithShim(const fs::path& folder, int killAt)
{
    const ShimRun run = CloseWindowShimmed(folder, killAt);
    if (killAt > 0) {
        EXPECT_TRUE(run.result.crashed) << "results window at rename " << killAt;
        return 0;
    }
    EXPECT_EQ(run.result.exitCode, 0) << "results window: " << run.result.stderrText;
    return run.renames;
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

/// The regular files of `folder` by name, without the temporaries a killed
/// or refused run leaves (".<name>.tmp<pid>-<n>").
std::map<std::string, std::string> SetState(const fs::path& folder)
{
    std::map<std::string, std::string> state;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_symlink() && entry.is_regular_file() && !name.starts_with("."))
            state[name] = ReadBytes(entry.path());
    }
    return state;
}

// ---- a folder marked or not -----------------------------------------------------

/// The folder as an earlier version (no run marks) left it.
void StripMarks(const fs::path& folder)
{
    for (const std::string_view mark : RunMarkFiles()) fs::remove(folder / mark);
}

struct UnmarkedCase {
    /// What is done to an earlier version's folder of the whole chain.
    std::function<void(const fs::path& run, const fs::path& other)> change;
    const char* why;
};
void PrintTo(const UnmarkedCase& c, std::ostream* os) { *os << c.why; }

class UnmarkedBesideMarked : public testing::TestWithParam<UnmarkedCase> {};

// A folder of an earlier version (the whole chain, no marks) is read as
// before; once a program of this version marks a set there, every set read
// beside it needs its own mark: the results window and Drosset refuse the
// earlier, unmarked results, naming a file of them, and change nothing.
TEST_P(UnmarkedBesideMarked, IsRefusedNamingAFileOfTheUnmarkedSet)
{
    const UnmarkedCase& c = GetParam();
    testsupport::TempDir runDir, otherDir;
    const fs::path run = WholeRun(runDir.path(), false);
    const fs::path other = WholeRun(otherDir.path(), true);
    ASSERT_FALSE(HasFailure());
    StripMarks(run);
    EXPECT_EQ(ResultSetsFault(run, ResultsReader::Report), "") << "an earlier version's folder is read as before";
    EXPECT_EQ(DrossetRefusal(run), "") << "an earlier version's folder is read as before";
    StripMarks(run);  // the report's mark of this print
    c.change(run, other);
    ASSERT_TRUE(fs::exists(run / kFrameMarkFile)) << c.why;
    const std::map<std::string, std::string> before = SetState(run);
    for (const auto& [reader, said] :
         {std::pair{"Drosset", DrossetRefusal(run)}, std::pair{"results window", WindowRefusal(run)}}) {
        EXPECT_NE(said.find(" には実行の印 RESULT.RUN がありません（FRAME.RUN のあるフォルダで"), std::string::npos)
            << c.why << ", " << reader << ": " << said;
        EXPECT_NE(said.find(kRunAgain), std::string::npos) << c.why << ", " << reader << ": " << said;
    }
    EXPECT_EQ(SetState(run), before) << c.why << ": nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnmarkedBesideMarked,
    testing::Values(UnmarkedCase{[](const fs::path& run, const fs::path& other) {
                                     CopyFile(other / kCalFile, run / kCalFile);
                                     sample_folder::ExpectRan(RunProgram(run, "Mirelka.exe"), "Mirelka");
                                 },
                                 "a new calculation file, Mirelka run whole, Tornquil not run"},
                    UnmarkedCase{[](const fs::path& run, const fs::path& other) {
                                     CopyFile(other / kCalFile, run / kCalFile);
                                     sample_folder::ExpectRan(RunProgram(run, "Mirelka.exe"), "Mirelka");
                                     RunWithShim(run, "Tornquil.exe", 1);
                                 },
                                 "a new calculation file, Mirelka run whole, Tornquil killed before its commit"},
                    UnmarkedCase{[](const fs::path& run, const fs::path& other) {
                                     FromOther(run, other, DirectionFiles(other, 1));
                                     sample_folder::ExpectRan(RunProgram(run, "Mirelka.exe"), "Mirelka");
                                 },
                                 "another run's direction beside a frame model Mirelka marked"}));

// Tornquil run again over a whole chain on a disk that holds every result
// file but not its mark: the commit fails, and the earlier chain stays
// whole, the results window's set (the user's steps) with it.
TEST(FullDiskAtTheResultsMark, KeepsTheEarlierRunWhole)
{
    testsupport::TempDir runDir, countDir;
    const fs::path run = WholeRun(runDir.path(), false);
    ASSERT_FALSE(HasFailure());
    // The bytes a whole run of Tornquil writes, the mark's last.
    const fs::path counted = testsupport::CopyProgramFolder(countDir.path());
    CopyFolderFiles(run, counted);
    const ShimRun whole = RunShimmed(counted, "Tornquil.exe", 0);
    ASSERT_EQ(whole.result.exitCode, 0) << whole.result.stderrText;
    const std::string mark = ReadBytes(counted / kResultMarkFile);

    const std::map<fs::path, std::string> before = sample_folder::FolderState(run);
    const ShimRun failed = RunShimmed(run, "Tornquil.exe", 0, {}, whole.bytes - mark.size() / 2);
    EXPECT_EQ(failed.result.exitCode, 1);
    EXPECT_NE(failed.result.stderrText.find("RESULT.RUN に書き込めません（ディスクの空きが足りません）"),
              std::string::npos)
        << failed.result.stderrText;
    EXPECT_EQ(sample_folder::FolderState(run), before) << "every file of the earlier run as it was";
    EXPECT_EQ(ResultSetsFault(run, ResultsReader::Report), "");
    EXPECT_EQ(DrossetRefusal(run), "") << "the earlier chain is printed";
}

// ---- a kill or a full disk at every program's commit --------------------------------

/// Every reader's check of the sets a program hands on, joined: empty when
/// each reader takes them.
using SetReaders = std::string (*)(const fs::path& folder);

std::string RunSetReaders(const fs::path& folder)
{
    return FrameSetFault(folder) + ResultSetsFault(folder, ResultsReader::Window) +
           ResultSetsFault(folder, ResultsReader::Report);
}

std::string PageReaders(const fs::path& folder)
{
    std::string said;
    for (const std::string& problem : palinor::RunSetProblems(folder)) said += problem + "\n";
    return said;
}

struct CommitCase {
    const char* program;
    /// Puts this run's inputs over the earlier run.
    std::function<void(const fs::path& folder, const fs::path& newer)> prepare;
    std::function<ShimRun(const fs::path& folder, int killAt, std::optional<unsigned long long> space)> run;
    SetReaders readers;
};
void PrintTo(const CommitCase& c, std::ostream* os) { *os << c.program; }

class CommitSweep : public testing::TestWithParam<CommitCase> {};

int CountFrom(const char* variable, int fallback)
{
    const char* value = std::getenv(variable);
    return value != nullptr ? std::atoi(value) : fallback;
}

/// A whole run with its check list and report.
fs::path PrintedRun(const fs::path& dir, bool other)
{
    const fs::path folder = WholeRun(dir, other);
    if (testing::Test::HasFailure()) return folder;
    for (const char* program : {"Wessary.exe", "Drosset.exe"})
        sample_folder::ExpectRan(RunProgram(folder, program), program);
    return folder;
}

// Each program killed at a rename of its commit, or run on a disk that fills
// at a byte of its writes, over a folder holding an earlier whole run: the
// folder then holds the earlier run whole, read as before the program ran,
// or the new run whole, read as after a run without a fault, or a set that
// every reader of it refuses naming a file; never a mixed set read.
TEST_P(CommitSweep, LeavesARunWholeOrARefusedSet)
{
    const CommitCase& c = GetParam();
    testsupport::TempDir earlierDir, newerDir, beforeDir, afterDir;
    const fs::path earlier = PrintedRun(earlierDir.path(), false);
    const fs::path newer = WholeRun(newerDir.path(), true);
    ASSERT_FALSE(HasFailure());
    const auto prepared = [&](const fs::path& dir) {
        const fs::path folder = testsupport::CopyProgramFolder(dir);
        CopyFolderFiles(earlier, folder);
        c.prepare(folder, newer);
        return folder;
    };
    const fs::path before = prepared(beforeDir.path());
    const fs::path after = prepared(afterDir.path());
    const ShimRun whole = c.run(after, 0, std::nullopt);
    ASSERT_EQ(whole.result.exitCode, 0) << c.program << ": " << whole.result.stderrText;
    ASSERT_GT(whole.renames, 1) << c.program;
    const std::map<std::string, std::string> earlierState = SetState(before), newState = SetState(after);
    const std::string earlierRead = c.readers(before), newRead = c.readers(after);
    ASSERT_NE(earlierState, newState) << c.program << ": the new run differs from the earlier one";

    std::seed_seq seed(c.program, c.program + std::char_traits<char>::length(c.program));
    std::mt19937 random(seed);
    struct Trial {
        int killAt;
        std::optional<unsigned long long> space;
    };
    std::vector<Trial> trials;
    for (int k = CountFrom("QSB_KILL_COUNT", 2); k > 0; --k)
        trials.push_back({std::uniform_int_distribution<int>(1, whole.renames)(random), std::nullopt});
    // The disk fills at the last bytes (the mark's), then at random bytes.
    trials.push_back({0, whole.bytes - 1});
    for (int k = CountFrom("QSB_DISK_COUNT", 2); k > 0; --k)
        trials.push_back({0, std::uniform_int_distribution<unsigned long long>(0, whole.bytes - 1)(random)});

    int earlierWhole = 0, newWhole = 0, refused = 0;
    static const std::regex kFileNamed("([A-Za-z0-9_-]+\\.(dat|DAT|csv|CAL|qqq|RUN|PDT|PFM|PZK)|CHK_DATA|CAL_FLG|"
                                       "GLF_DATA|TVK_WIN\\.CAL)[: ]");
    for (const Trial& t : trials) {
        testsupport::TempDir dir;
        const fs::path folder = prepared(dir.path());
        const ShimRun r = c.run(folder, t.killAt, t.space);
        const std::string at =
            t.space ? "a disk full after " + std::to_string(*t.space) + " of " + std::to_string(whole.bytes) + " bytes"
                    : "killed at rename " + std::to_string(t.killAt) + " of " + std::to_string(whole.renames);
        if (t.killAt > 0) {
            EXPECT_TRUE(r.result.crashed) << c.program << ", " << at;
        }
        const std::map<std::string, std::string> state = SetState(folder);
        const std::string read = c.readers(folder);
        if (state == earlierState) {
            ++earlierWhole;
            EXPECT_EQ(read, earlierRead) << c.program << ", " << at << ": the earlier run read as before";
        } else if (state == newState) {
            ++newWhole;
            EXPECT_EQ(read, newRead) << c.program << ", " << at << ": the new run read as after a whole run";
        } else {
            ++refused;
            EXPECT_TRUE(std::regex_search(read, kFileNamed))
                << c.program << ", " << at << ": a mixed set is refused naming a file: \"" << read << "\"";
        }
    }
    std::cout << c.program << ": " << trials.size() << " trials (" << whole.renames << " renames, " << whole.bytes
              << " bytes written): " << earlierWhole << " left the earlier run whole, " << newWhole
              << " the new run whole, " << refused << " a set refused naming a file\n";
}

/// The program `exe` run in the folder with the shim.
std::function<ShimRun(const fs::path&, int, std::optional<unsigned long long>)> Shimmed(const char* exe)
{
    return [exe](const fs::path& folder, int killAt, std::optional<unsigned long long> space) {
        return RunShimmed(folder, exe, killAt, {}, space);
    };
}

/// Another run date: every page of a print differs from the earlier one's.
void NextRunDate(const fs::path& folder, const fs::path&)
{
    WriteBytes(folder / "TIMEDATE", "26/12/19\r\n02:00:00\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CommitSweep,
    testing::Values(
        CommitCase{"Mirelka",
                   [](const fs::path& folder, const fs::path& newer) { CopyFile(newer / kCalFile, folder / kCalFile); },
                   Shimmed("Mirelka.exe"),
                   RunSetReaders},
        // Run again by itself over the same frame model: the results window's
        // set stays in force until the new results stand whole.
        CommitCase{"Tornquil", [](const fs::path&, const fs::path&) {}, Shimmed("Tornquil.exe"), RunSetReaders},
        CommitCase{"results window", [](const fs::path&, const fs::path&) {}, CloseWindowShimmed, RunSetReaders},
        CommitCase{"Drosset", NextRunDate, Shimmed("Drosset.exe"), PageReaders},
        CommitCase{"Wessary", NextRunDate, Shimmed("Wessary.exe"), PageReaders}));

}  // namespace run_sets_test

// The result loader under seeded damage to the files the engine writes for
// the sample projects: every load either takes the files, and then every
// value it holds is finite and every step can be chosen in the window, or it
// stops with one message box, as the results window opens them.
#include "engine/tests/sample_folder.h"
#include "main/model/tests/sample_projects.h"
#include "main/results/capacity_check.h"
#include "main/results/load_kekka.h"
#include "main/results/load_steps.h"
#include "main/results/loaddisp_graph.h"
#include "main/results/moment_diagram.h"
#include "main/results/results_data.h"
#include "mutator.h"
#include "platform/line_ends.h"
#include "platform/scripted_userio.h"
#include "sanitizer_share.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

namespace fuzz_loader_test {

namespace fs = std::filesystem;

// Each batch runs the engine on both samples first: few large batches.
constexpr int kInputsPerBatch = 60;
const int kBatches = testsupport::SanitizerShare(5, 1);  // 300 damaged result folders (60 under the sanitizers)

using ResultSet = std::map<std::string, std::string>;  // file name, bytes
constexpr std::size_t kField = 11;                     // of the step tables' fixed fields

/// The files the loader reads, as the engine wrote them for both samples
/// (once per test program).
const std::vector<ResultSet>& ResultSets()
{
    static const std::vector<ResultSet> sets = [] {
        std::vector<ResultSet> made;
        for (Project (*build)() : {&SampleRcProject, &SamplePcProject}) {
            Project prj = build();
            testsupport::TempDir dir;
            const fs::path bin = sample_folder::WriteSampleFrame(dir.path(), prj);
            if (sample_folder::RunEngine(bin).exitCode != 0) throw std::runtime_error("Tornquil failed");
            ResultSet set;
            for (const auto& entry : fs::directory_iterator(bin)) {
                const std::string name = entry.path().filename().string();
                const std::string ext = entry.path().extension().string();
                if (ext == ".DAT" || ext == ".dat" || ext == ".qqq" || name == "GLF_DATA")
                    set[name] = testsupport::ReadBytes(entry.path());
            }
            made.push_back(std::move(set));
        }
        return made;
    }();
    return sets;
}

/// Loads as the results window opens: the step tables first, then the
/// counts, the moment arrays, the step files and the report modes.
bool LoadAsTheWindowDoes(const fs::path& folder, ResultsData& data)
{
    if (!Load_KekkaFiles(folder, data) || !HasResultSteps(data)) return false;
    Read_QqqFiles(folder, data);
    Alloc_MomentArrays(data);
    if (!Read_StepFiles(folder, data)) return false;
    Read_GlfData(folder, data);
    return true;
}

/// What the results window formats once the files are in: the axis labels of
/// both graphs and the moment tabs, then every step of both directions chosen
/// in the step list on the capacity-check panel and on the pile-state panel
/// (ultimate-state setting off and on), with the moment read-out of every
/// step. A formatter refuses only a value that is not finite: none may reach
/// one.
void ChooseEveryStep(ResultsData& data)
{
    GraphView graph;
    Set_GraphScales(data, graph);
    MomentView moments;
    Set_MomentScales(data, moments);
    for (int d = 0; d < 2; ++d) {
        DisplacementTicks(graph.Win[d]);
        LoadGridLines(graph.Win[d]);
        for (const auto& [panelMode, ultSetMode] : {std::pair{1, 0}, std::pair{0, 0}, std::pair{0, 1}}) {
            data.RsltPanelMode[d] = static_cast<int16_t>(panelMode);
            data.UltSetMode[d] = static_cast<int16_t>(ultSetMode);
            for (int k = 0; k < data.StepRows[d]; ++k) Choose_Step(data, d, k);
            Rslt_FileLines(data, d, false);
        }
    }
    for (int t = 0; t < kMomentTabs; ++t) {
        const GraphWindow& win = moments.Win[t];
        MomentTicks(win.XMin, win.XMax);
        MomentTicks(win.YMin, win.YMax);
        for (int s = 0; s < data.StepRows[TabDirection(t)]; ++s) {
            moments.MomStep[t] = static_cast<int16_t>(s);
            Moment_Readout(data, moments, t, 0, 0, 75);  // reach: a dot of 3 pixels and 2 more
        }
    }
}

class LoaderFuzzTest : public testing::TestWithParam<int> {};

TEST_P(LoaderFuzzTest, LoadsFiniteValuesOrStopsWithAMessage)
{
    for (int n = 0; n < kInputsPerBatch; ++n) {
        const int seed = GetParam() * kInputsPerBatch + n;
        ResultSet files = ResultSets()[static_cast<std::size_t>(seed) % ResultSets().size()];
        // The step tables and summaries are few and read first: every other
        // case damages one of them, the rest any file.
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files)
            if (seed % 2 != 0 || name.starts_with("KEKKA") || name.starts_with("RSLT") || name.ends_with(".qqq"))
                names.push_back(name);
        const std::string& victim = names[static_cast<std::size_t>(seed / 2) % names.size()];
        std::string what;
        testsupport::Mutator mutator(static_cast<std::uint32_t>(seed));
        files[victim] = mutator.Mutate(files[victim], what);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + victim + ": " + what);
        // Every file the window reads whole: the step tables, the summaries,
        // the counts and the pile and deck step files.
        const bool mustRefuse =
            mutator.ShapeDamageOnly() && !victim.starts_with("H") && !victim.starts_with("jbH") && victim != "GLF_DATA";

        testsupport::TempDir dir;
        for (const auto& [name, bytes] : files) testsupport::WriteBytes(dir / name, bytes);
        ScriptedUserIO ui;
        ScopedUi scope(ui);
        ui.Expect(MsgAnswer::Ok);
        ui.Expect(MsgAnswer::Ok);  // a count file's failure is said, the load goes on
        ResultsData data;
        if (!LoadAsTheWindowDoes(dir.path(), data)) {
            EXPECT_LE(ui.shown().size(), 2u);
            continue;
        }
        EXPECT_FALSE(mustRefuse && ui.shown().empty()) << "a line out of shape was taken";
        for (int d = 0; d < 2; ++d) {
            const KekkaRec& rec = data.KekkaData[d];
            for (std::size_t e = 0; e < rec.Disp.size() && e < rec.Force.size(); ++e) {
                EXPECT_TRUE(std::isfinite(rec.Disp[e]) && std::isfinite(rec.Force[e]))
                    << "direction " << d << ", " << e;
            }
        }
        EXPECT_NO_THROW(ChooseEveryStep(data));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LoaderFuzzTest, testing::Range(0, kBatches));

class LoaderValueTest : public testing::TestWithParam<testsupport::ValueKind> {};

// The step tables and summaries of both samples: a step past the table, a
// code outside its set, an exponent, two state strings merged, a NUL in a
// number: the load stops with one message naming the file and the line.
TEST_P(LoaderValueTest, EveryValueNoWriterWritesIsRefused)
{
    const testsupport::ValueKind kind = GetParam();
    const int runs = testsupport::SanitizerShare(12, 4);
    int refused = 0;
    for (int seed = 0; seed < runs; ++seed) {
        ResultSet files = ResultSets()[static_cast<std::size_t>(seed) % ResultSets().size()];
        const int d = seed / 2 % 2;
        const std::string table = "KEKKA" + std::to_string(d) + ".DAT", steps = "RSLT" + std::to_string(d) + ".DAT";
        const long long rows = std::stoll(files.at(table).substr(0, kField));
        std::string victim = table;
        std::vector<testsupport::ValueField> fields;
        if (kind == testsupport::ValueKind::StepPastRun) {
            victim = steps;
            fields = {{1, 1, {rows, 1000000}}, {1, 2, {rows, 65535}}};
        } else if (kind == testsupport::ValueKind::CodeOutsideSet) {
            fields = {{1, 3, {2, -1}}, {1, 6, {6, -1, 32767}}};
        } else if (seed % 3 == 2 && kind != testsupport::ValueKind::MergedStateString) {
            victim = steps;
        }
        std::string what;
        files[victim] =
            testsupport::Mutator(static_cast<std::uint32_t>(seed)).DamageValue(files[victim], kind, fields, what);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + victim + ": " + what);
        ASSERT_FALSE(files[victim].empty()) << "no place for the damage";
        testsupport::TempDir dir;
        for (const auto& [name, bytes] : files) testsupport::WriteBytes(dir / name, bytes);
        ScriptedUserIO ui;
        ScopedUi scope(ui);
        ui.Expect(MsgAnswer::Ok);
        ResultsData data;
        const bool loaded = LoadAsTheWindowDoes(dir.path(), data);
        EXPECT_FALSE(loaded) << "a value no writer writes was taken";
        ASSERT_EQ(ui.shown().size(), 1u);
        const std::string& text = ui.shown().back().text;
        EXPECT_EQ(text.find(std::string(kResultFilesDamaged) + "\n" + victim + " "), 0u) << text;
        EXPECT_NE(text.find("行目: "), std::string::npos) << text;
        if (!loaded) ++refused;
    }
    std::cout << "[ value damage ] results window, " << testsupport::ValueKindName(kind) << ": " << refused << " of "
              << runs << " refused\n";
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoaderValueTest, testing::ValuesIn(testsupport::kValueKinds), [](const auto& row) {
    return testsupport::TestNameOf(testsupport::ValueKindName(row.param));
});

class LoaderLineEndTest : public testing::TestWithParam<int> {};

// One file the window reads with its line ends damaged: of one kind, the load
// is the sound one; mixed, a message says which file is damaged, and where.
TEST_P(LoaderLineEndTest, ReadsLineEndsOfOneKindAlikeAndRefusesMixedOnes)
{
    for (const ResultSet& set : ResultSets()) {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : set)
            if (name.starts_with("KEKKA") || name.starts_with("RSLT") || name.starts_with("D") ||
                name.starts_with("jbD") || name.ends_with(".qqq"))
                names.push_back(name);
        const std::string& victim = names[static_cast<std::size_t>(GetParam()) * 7 % names.size()];
        ScriptedUserIO ui;
        ScopedUi scope(ui);
        testsupport::TempDir dir;
        for (const auto& [name, bytes] : set) testsupport::WriteBytes(dir / name, bytes);
        ResultsData sound;
        ASSERT_TRUE(LoadAsTheWindowDoes(dir.path(), sound));
        for (const testsupport::LineEndKind kind : testsupport::kLineEndKinds) {
            const testsupport::LineEndDamage damage =
                testsupport::Mutator(static_cast<std::uint32_t>(GetParam())).DamageLineEnds(set.at(victim), kind);
            SCOPED_TRACE(victim + ": " + damage.what);
            testsupport::WriteBytes(dir / victim, damage.bytes);
            const std::size_t shown = ui.shown().size();
            if (!damage.oneKind) ui.Expect(MsgAnswer::Ok);
            ResultsData data;
            const bool loaded = LoadAsTheWindowDoes(dir.path(), data);
            if (damage.oneKind) {
                ASSERT_TRUE(loaded);
                EXPECT_EQ(ui.shown().size(), shown);
                for (int d = 0; d < 2; ++d) {
                    EXPECT_EQ(data.KekkaData[d].Force, sound.KekkaData[d].Force);
                    EXPECT_EQ(data.KekkaData[d].Disp, sound.KekkaData[d].Disp);
                    EXPECT_EQ(data.ElasticStep[d], sound.ElasticStep[d]);
                }
                ASSERT_EQ(data.KuiMoment.size(), sound.KuiMoment.size());
                for (std::size_t p = 0; p < data.KuiMoment.size(); ++p)
                    for (std::size_t s = 0; s < data.KuiMoment[p].Steps.size(); ++s)
                        EXPECT_EQ(data.KuiMoment[p].Steps[s].Mom[0], sound.KuiMoment[p].Steps[s].Mom[0]);
                EXPECT_EQ(data.JbNodeCount, sound.JbNodeCount);
            } else {
                ASSERT_EQ(ui.shown().size(), shown + 1);
                const std::string& text = ui.shown().back().text;
                EXPECT_EQ(text.find(std::string(kResultFilesDamaged) + "\n" + victim + " "), 0u) << text;
                EXPECT_NE(text.find(std::string("行目: ") + kMixedLineEnds), std::string::npos) << text;
            }
        }
        testsupport::WriteBytes(dir / victim, set.at(victim));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LoaderLineEndTest, testing::Range(0, 6));

/// The field of columns 1-11 (displacement) or 12-22 (force) of `row` in the
/// step table `bytes` replaced by `text`.
std::string WithField(std::string bytes, int row, int column, std::string_view text)
{
    std::size_t start = 0;
    for (int k = 0; k < row; ++k) start = bytes.find('\n', start) + 1;
    bytes.replace(
        start + static_cast<std::size_t>(column - 1), 11, std::string(11 - text.size(), ' ') + std::string(text));
    return bytes;
}

// Numbers of no real size in turn at the displacement and the force of every
// step row: the step tables either refuse them or every step can be chosen.
TEST(LoaderSweepTest, ExtremeNumbersInEveryStepRow)
{
    for (const ResultSet& set : ResultSets()) {
        testsupport::TempDir dir;  // the step tables and their summaries are all the loader reads
        for (const auto& [name, bytes] : set)
            if (name.starts_with("KEKKA") || name.starts_with("RSLT")) testsupport::WriteBytes(dir / name, bytes);
        for (const char* table : {"KEKKA0.DAT", "KEKKA1.DAT"}) {
            const std::string& original = set.at(table);
            const int rows = static_cast<int>(std::count(original.begin(), original.end(), '\n')) - 1;
            for (int row = 1; row <= rows; ++row)
                for (const int column : {1, 12})
                    for (const std::string_view text : {"1e308", "-1e308", "1e38", "1e-300"}) {
                        SCOPED_TRACE(std::string(table) + " row " + std::to_string(row) + " column " +
                                     std::to_string(column) + ": " + std::string(text));
                        testsupport::WriteBytes(dir / table, WithField(original, row, column, text));
                        ScriptedUserIO ui;
                        ScopedUi scope(ui);
                        ui.Expect(MsgAnswer::Ok);
                        ResultsData data;
                        if (Load_KekkaFiles(dir.path(), data)) {
                            EXPECT_NO_THROW(ChooseEveryStep(data));
                        }
                    }
            testsupport::WriteBytes(dir / table, original);
        }
    }
}

}  // namespace fuzz_loader_test

namespace fuzz_loader_test {

// Every 5th number of the step tables and summaries of both samples replaced
// by a text that is no number, in turn: the load stops with the message
// naming the file and that line.
TEST(LoaderNumberTextTest, RefusesEveryTextThatIsNoNumber)
{
    constexpr std::size_t kStride = 5;
    const std::vector<std::string_view>& texts = testsupport::NotANumberTexts();
    for (const ResultSet& set : ResultSets()) {
        for (const char* victim : {"KEKKA0.DAT", "KEKKA1.DAT", "RSLT0.DAT", "RSLT1.DAT"}) {
            const std::vector<testsupport::NumberPlace> places = testsupport::NumberPlaces(set.at(victim), 1);
            for (std::size_t k = 0; k < places.size(); k += kStride) {
                const std::string_view text = texts[(k / kStride) % texts.size()];
                const std::string where = std::string(victim) + " " + std::to_string(places[k].line) + "行目: ";
                SCOPED_TRACE(where + "\"" + std::string(text) + "\"");
                ResultSet files = set;
                files[victim] = testsupport::WithNumberText(files[victim], places[k], text);
                testsupport::TempDir dir;
                for (const auto& [name, bytes] : files) testsupport::WriteBytes(dir / name, bytes);
                ScriptedUserIO ui;
                ScopedUi scope(ui);
                ui.Expect(MsgAnswer::Ok);
                ResultsData data;
                EXPECT_FALSE(Load_KekkaFiles(dir.path(), data));
                ASSERT_EQ(ui.shown().size(), 1u);
                EXPECT_NE(ui.shown()[0].text.find(where), std::string::npos) << ui.shown()[0].text;
            }
        }
    }
}

}  // namespace fuzz_loader_test

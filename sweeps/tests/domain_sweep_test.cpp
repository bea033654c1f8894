// The domain table's sweep: every row of common/field_domains, the value one
// step past each edge of its domain and the value at the edge, given by file
// (a sample project whose one field is changed), through every door: Open
// (its message), the run check, Mirelka and Wessary (the calculation file).
// Past the edge every door refuses naming the field; at the edge none does.
#include "common/exchange_files.h"
#include "common/field_domains.h"
#include "common/field_names.h"
#include "common/field_relations.h"
#include "main/model/catalog.h"
#include "main/model/domaincheck.h"
#include "main/model/exampositions.h"
#include "main/model/inputcheck.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "main/reader/read_project.h"
#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "sanitizer_share.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace domain_sweep_test {

namespace fs = std::filesystem;
using field_domains::Domain;

constexpr int kValueWidth = 11;
constexpr float kDataVersion = 21200;  // the version the program folder's SYSVER.DAT gives

/// A sample's lines with the first field matching `domain` set to `value`;
/// empty when the sample writes no such field.
std::vector<std::string> LinesWith(Project (*sample)(), const Domain& domain, const std::string& value)
{
    Project prj = sample();
    std::vector<std::string> lines = Build_ProjectFileLines(prj, kDataVersion);
    Project again = sample();
    const auto fields = Build_ProjectFileFields(again, kDataVersion);
    for (std::size_t n = 0; n < fields.size(); ++n)
        for (std::size_t k = 0; k < fields[n].size(); ++k)
            if (field_domains::FindDomain(fields[n][k]) == &domain) {
                std::string text = value;
                text.insert(0, static_cast<std::size_t>(kValueWidth) - std::min<std::size_t>(text.size(), 10), ' ');
                lines[n].replace(k * kValueWidth, kValueWidth, text);
                return lines;
            }
    return {};
}

/// The text a sample writes in the first field matching `domain`, blanks
/// around it dropped; empty when the sample writes no such field.
std::string WrittenText(Project (*sample)(), const Domain& domain)
{
    Project prj = sample();
    const std::vector<std::string> lines = Build_ProjectFileLines(prj, kDataVersion);
    Project again = sample();
    const auto fields = Build_ProjectFileFields(again, kDataVersion);
    for (std::size_t n = 0; n < fields.size(); ++n)
        for (std::size_t k = 0; k < fields[n].size(); ++k)
            if (field_domains::FindDomain(fields[n][k]) == &domain) {
                const std::string text = lines[n].substr(k * kValueWidth, kValueWidth);
                return text.substr(text.find_first_not_of(' '));
            }
    return {};
}

std::string Spelled(const Domain& domain, double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", domain.decimals, value);
    return text;
}

/// The rows the sweep runs: a few representative ones (a bounded
/// physical value, a rate, an open edge, a typed precision, a signed load,
/// a soil and a driving value), or every row the samples write with
/// QSB_DOMAIN_SWEEP_ALL=1 (scripts/sweep_domains).
std::vector<const Domain*> SweptRows()
{
    namespace fn = field_name;
    std::vector<const Domain*> rows;
    if (const char* all = std::getenv("QSB_DOMAIN_SWEEP_ALL"); all != nullptr && std::string(all) == "1") {
        for (const Domain& d : field_domains::Domains()) rows.push_back(&d);
        return rows;
    }
    for (const char* name : {fn::kAllowDuctility,
                             fn::kKhParam3,
                             fn::kCathodicRate,
                             fn::kGaibuSurcharge,
                             fn::kGaibuWaveHeight,
                             fn::kPileUnitWeight,
                             fn::kPilePlugRatio,
                             fn::kJobukoCurbPaveThick,
                             fn::kJobukoJijyuWeight,
                             fn::kPileDiameter})
        rows.push_back(&field_domains::DomainOf(name));
    return rows;
}

/// Whether the samples write the field of `domain`, and Halvane lets a
/// user give it: derived values and those of no box come from elsewhere.
bool Swept(const Domain& domain) { return !domain.derived && !domain.anyValue; }

struct Counts {
    int fields = 0, edges = 0, open = 0, openEmpty = 0, runCheck = 0, runCheckNamed = 0, mirelka = 0, wessary = 0,
        edgesPassed = 0;
};

/// Whether each door refuses `lines` naming `words`; one flag per door.
struct Doors {
    bool open, runCheck, mirelka, wessary;
    bool runCheckNamed;  // the run check's refusal names the field (an earlier rule may refuse first)
};

Doors WithChildren(Doors doors, const std::vector<std::string>& lines, const std::string& words,
                   const fs::path& folder);

/// `caption`: the field's caption without its brackets.
Doors ThroughDoors(const std::vector<std::string>& lines, const std::string& words, const std::string& caption,
                   const fs::path& folder)
{
    Doors doors{};
    const fs::path project = folder / "domain.qsb";
    WriteTextLines(project, lines);
    Project opened;
    {
        ScriptedUserIO ui;
        for (int k = 0; k < 4; ++k) ui.Expect(MsgAnswer::Ok);
        ScopedUi scoped(ui);
        ReadPolicy policy = ProjectFilePolicy();  // as the main window opens a project
        policy.domainNotice = true;
        if (!Read_DataFile(project.string(), policy, opened)) {
            // A value no writer writes (wider than its field, past 16 bits)
            // is refused at Open naming its line: no run can follow.
            doors.open = doors.runCheck = doors.runCheckNamed =
                !ui.shown().empty() && ui.shown()[0].text.find("行目") != std::string::npos;
            return WithChildren(doors, lines, words, folder);
        }
        for (const ShownBox& box : ui.shown())
            doors.open |=
                box.text.find(kOutsideDomainWords) != std::string::npos && box.text.find(words) != std::string::npos;
    }
    {
        ScriptedUserIO ui;
        for (int k = 0; k < 2; ++k) ui.Expect(MsgAnswer::Ok);
        ScopedUi scoped(ui);
        // The input check names an empty box by its caption alone.
        if (Chk_InputData(ModelScreenTexts(opened), opened) == 1 || Chk_RunInput(opened) == 1) {
            doors.runCheck = !caption.empty();
            doors.runCheckNamed = !ui.shown().empty() &&
                                  (ui.shown().back().text.find(words) != std::string::npos ||
                                   (!caption.empty() && ui.shown().back().text.find(caption) != std::string::npos));
        }
    }
    return WithChildren(doors, lines, words, folder);
}

Doors WithChildren(Doors doors, const std::vector<std::string>& lines, const std::string& words, const fs::path& folder)
{
    WriteTextLines(folder / kCalFile, lines);
    for (const char* program : {"Mirelka.exe", "Wessary.exe"}) {
        const ProcessResult r = RunProgram(folder, program);
        const bool named = r.exitCode == 1 && r.stderrText.find(words) != std::string::npos &&
                           r.stderrText.find(kCalFile) != std::string::npos;
        (program[0] == 'M' ? doors.mirelka : doors.wessary) = named;
    }
    return doors;
}

/// A program folder in `dir` for a job named `job`, the catalogues installed
/// and the version the program folder gives (Open refuses a newer file).
fs::path DoorsFolder(const testsupport::TempDir& dir, const char* job)
{
    LoadInstalledCatalogues();
    App.DataVersion = kDataVersion;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    testsupport::WriteBytes(folder / "CAL_DATA", std::string(job) + "\r\n");
    testsupport::WriteBytes(folder / "TIMEDATE", "07/03/16\r\n09:05:02\r\n");
    return folder;
}

// Under the sanitizers each row takes one of its edges, the low one and the
// high one by turns: every row still goes past an edge and to it through
// every door, and each kind of edge (low, high, open, shut) is still met.
TEST(DomainSweep, EveryRowPastEachEdgeRefusedAtEveryDoorAndTheEdgeTaken)
{
    testsupport::TempDir dir;
    const fs::path folder = DoorsFolder(dir, "domains");
    Counts counts;
    const int edgeStride = testsupport::SanitizerShare(1, 2);
    int swept = 0;
    for (const Domain* row : SweptRows()) {
        const Domain& domain = *row;
        if (!Swept(domain)) continue;
        Project (*sample)() = SampleRcProject;
        if (LinesWith(sample, domain, "0").empty()) sample = SamplePcProject;
        if (LinesWith(sample, domain, "0").empty()) continue;  // a block the samples do not write
        ++counts.fields;
        const double step = field_domains::Step(domain);
        const std::string words = run_rules::Words(domain.field);
        std::string caption = domain.field.caption;
        caption = caption.substr(3, caption.size() - 6);  // less 「 and 」
        const struct {
            double past, edge;
        } edges[] = {
            {domain.lowOpen ? domain.low : domain.low - step, domain.lowOpen ? domain.low + step : domain.low},
            {domain.highOpen ? domain.high : domain.high + step, domain.highOpen ? domain.high - step : domain.high}};
        for (int side = swept++ % edgeStride; side < 2; side += edgeStride) {
            const auto& e = edges[side];
            ++counts.edges;
            SCOPED_TRACE(std::string(domain.name) + " past " + Spelled(domain, e.past));
            const Doors past = ThroughDoors(LinesWith(sample, domain, Spelled(domain, e.past)), words, caption, folder);
            // Open takes a 0 as a box not yet filled; the run check refuses it.
            EXPECT_EQ(past.open, e.past != 0.0) << "Open";
            EXPECT_TRUE(past.runCheck) << "run check";
            EXPECT_TRUE(past.mirelka) << "Mirelka";
            EXPECT_TRUE(past.wessary) << "Wessary";
            counts.open += past.open;
            counts.openEmpty += e.past == 0.0;
            counts.runCheck += past.runCheck;
            counts.runCheckNamed += past.runCheckNamed;
            counts.mirelka += past.mirelka;
            counts.wessary += past.wessary;
            const Doors edge = ThroughDoors(
                LinesWith(sample, domain, Spelled(domain, e.edge)), field_domains::Allowed(domain), "", folder);
            const bool refused = edge.open || edge.runCheckNamed || edge.mirelka || edge.wessary;
            EXPECT_FALSE(refused) << "edge " << e.edge;
            counts.edgesPassed += !refused;
        }
    }
    std::cout << "domain sweep: fields " << counts.fields << ", edges " << counts.edges
              << ", refused past the edge: Open " << counts.open << " (taken as an empty box " << counts.openEmpty
              << ")"
              << ", run check " << counts.runCheck << " (naming the field " << counts.runCheckNamed << "), Mirelka "
              << counts.mirelka << ", Wessary " << counts.wessary << "; edges taken at every door "
              << counts.edgesPassed << '\n';
}


// ---- Relations between fields (field_domains' relations part, the run
// rules' ground rule and the codes of one field): each case a sample whose
// project or file breaks the relation one step past it, and the legal
// neighbour, through the same doors. Where Halvane rebuilds a field from
// others (the examined frames from the pile rows), its Open and run check
// take the frame the screens give and only the child programs meet the
// file's value: `doors` says which door refuses.

/// The lines of `prj` with the field named `name` given as `text`.
std::vector<std::string> LinesOf(Project prj, const std::string& name = "", const std::string& text = "")
{
    std::vector<std::string> lines = Build_ProjectFileLines(prj, kDataVersion);
    if (name.empty()) return lines;
    const auto fields = Build_ProjectFileFields(prj, kDataVersion);
    for (std::size_t n = 0; n < fields.size(); ++n)
        for (std::size_t k = 0; k < fields[n].size(); ++k)
            if (fields[n][k] == name) {
                std::string value = text;
                value.insert(0, static_cast<std::size_t>(kValueWidth) - std::min<std::size_t>(value.size(), 10), ' ');
                lines[n].replace(k * kValueWidth, kValueWidth, value);
                return lines;
            }
    ADD_FAILURE() << "no line carries " << name;
    return lines;
}

/// The caption line of an examined frame (the line after its index line).
std::vector<std::string> WithCaption(Project prj, const std::string& indexField, const std::string& caption)
{
    std::vector<std::string> lines = Build_ProjectFileLines(prj, kDataVersion);
    const auto fields = Build_ProjectFileFields(prj, kDataVersion);
    for (std::size_t n = 0; n + 1 < fields.size(); ++n)
        if (!fields[n].empty() && fields[n][0] == indexField) lines[n + 1] = caption;
    return lines;
}

/// The girders of the PC sample: the deck's breadth across them less the
/// curbs, and a girder's flange, d0 + 2 d1 (m).
struct SampleGirders {
    double breadth, flange;
};
SampleGirders GirdersOf(const Project& p)
{
    const HoroSection& girder = Catalogues().HoroCatalog()[p.HoroSectNo];
    const double breadth = run_rules::CapBeamsAcrossFace(p.BeamDir) ? p.DeckWidth : p.DeckLength;
    constexpr double kMmPerM = 1.0e3;
    return {breadth - p.Jobuko.Curb[0].Width - p.Jobuko.Curb[1].Width,
            (girder.HoroDim[0] + 2.0 * girder.HoroDim[4]) / kMmPerM};
}

/// The largest girder count of the PC sample whose flanges stand apart
/// or touch: n (d0 + 2 d1) within the deck less the curbs.
int GirdersThatFit(const Project& p)
{
    const SampleGirders g = GirdersOf(p);
    return static_cast<int>(std::floor(g.breadth / g.flange + 1e-9));
}

/// The PC sample with as many girders as fit and the sea-side curb as wide
/// as leaves their flanges just touching (a joint of 2 d1).
Project WithFlangesTouching(Project p)
{
    const int n = GirdersThatFit(p);
    p.Jobuko.HoroPerGirder = static_cast<int16_t>(n);
    const double spare = GirdersOf(p).breadth - n * GirdersOf(p).flange;
    constexpr double kMmPerM = 1.0e3;
    p.Jobuko.Curb[0].Width = std::round((p.Jobuko.Curb[0].Width + spare) * kMmPerM) / kMmPerM;
    return p;
}

struct RelationCase {
    const char* why;
    Project (*sample)();
    std::function<std::vector<std::string>(Project)> past, neighbour;
    run_rules::ScreenField field;  // the field each refusing door names
    Doors doors;                   // which doors refuse the value past the relation
};
std::ostream& operator<<(std::ostream& out, const RelationCase& c) { return out << c.why; }

class RelationDoorsTest : public testing::TestWithParam<RelationCase> {};

TEST_P(RelationDoorsTest, PastTheRelationRefusedNamingTheFieldAndTheNeighbourTaken)
{
    const RelationCase& c = GetParam();
    testsupport::TempDir dir;
    const fs::path folder = DoorsFolder(dir, "relations");
    const std::string words = run_rules::Words(c.field);
    std::string caption = c.field.caption;
    caption = caption.substr(3, caption.size() - 6);  // less 「 and 」
    const Doors past = ThroughDoors(c.past(c.sample()), words, caption, folder);
    EXPECT_EQ(past.open, c.doors.open) << "Open";
    EXPECT_EQ(past.runCheck, c.doors.runCheck) << "run check";
    if (c.doors.runCheckNamed) {
        EXPECT_TRUE(past.runCheckNamed) << "the run check names the field";
    }
    EXPECT_EQ(past.mirelka, c.doors.mirelka) << "Mirelka";
    EXPECT_EQ(past.wessary, c.doors.wessary) << "Wessary";
    const Doors taken = ThroughDoors(c.neighbour(c.sample()), words, "", folder);
    EXPECT_FALSE(taken.open || taken.runCheckNamed || taken.mirelka || taken.wessary) << "the legal neighbour";
}

constexpr Doors kEveryDoor{true, true, true, true, true};
// The fields of the code cases as their domain rows name them.
constexpr run_rules::ScreenField kBeamDirField{"上部工画面", "「受梁の設置位置」"};
constexpr run_rules::ScreenField kWaveFormulaField{"他外力画面", "「揚圧力の計算式」"};
constexpr Doors kChildrenOnly{false, false, true, true, false};
// A code outside its set is refused by the run check, but a rule that reads
// the code (the cap beam along the frame) may refuse first, in its own words.
constexpr Doors kEveryDoorRunCheckFirstAnother{true, true, true, true, false};

INSTANTIATE_TEST_SUITE_P(
    Relations, RelationDoorsTest,
    testing::Values(RelationCase{"one girder more than the deck holds overlaps their flanges; as many as it holds run",
                                 SamplePcProject,
                                 [](Project p) {
                                     p.Jobuko.HoroPerGirder = static_cast<int16_t>(GirdersThatFit(p) + 1);
                                     return LinesOf(p);
                                 },
                                 [](Project p) {
                                     p.Jobuko.HoroPerGirder = static_cast<int16_t>(GirdersThatFit(p));
                                     return LinesOf(p);
                                 },
                                 field_domains::kGirderCount,
                                 kEveryDoor},
                    RelationCase{"a sea-side curb 1 mm wider than leaves the girders' flanges touching overlaps "
                                 "them, their joint still wider than 0; flanges just touching run",
                                 SamplePcProject,
                                 [](Project p) {
                                     p = WithFlangesTouching(p);
                                     p.Jobuko.Curb[0].Width += 0.001;
                                     return LinesOf(p);
                                 },
                                 [](Project p) { return LinesOf(WithFlangesTouching(p)); },
                                 field_domains::kGirderCount,
                                 kEveryDoor},
                    RelationCase{"the examined frame's index one past the pier's 3 frames; the last frame runs",
                                 SamplePcProject,
                                 [](Project p) { return LinesOf(p, "ExamPosParaNo", "3"); },
                                 [](Project p) {
                                     p.ExamPosParaNo = 2;
                                     p.ExamPosParaRows = field_domains::FrameCaption(true, {3});
                                     return LinesOf(p);
                                 },
                                 run_rules::kExaminedFrame,
                                 kEveryDoor},
                    // Halvane rebuilds the frames from the pile rows: its Open and run
                    // check examine row 2 alone, as the screens give it.
                    RelationCase{"a pair flag on pile rows 2 and 3 standing at 8.0 and 14.0 m; the row alone runs",
                                 SampleRcProject,
                                 [](Project p) {
                                     p.ExamPosPerp.at(static_cast<std::size_t>(p.ExamPosPerpNo) + 1).GroupFlag = 1;
                                     return LinesOf(p);
                                 },
                                 [](Project p) { return LinesOf(p); },
                                 run_rules::kExaminedFrame,
                                 kChildrenOnly},
                    // A caption naming another row is refused at every door, Open
                    // too; the caption the writer derives for the index runs.
                    RelationCase{"the examined frame's caption naming column 101 of 3; the caption of its index runs",
                                 SamplePcProject,
                                 [](Project p) { return WithCaption(p, "ExamPosParaNo", "法線直角方向　杭 101 列目"); },
                                 [](Project p) {
                                     return WithCaption(p, "ExamPosParaNo", field_domains::FrameCaption(true, {1}));
                                 },
                                 run_rules::kExaminedFrame,
                                 kEveryDoor},
                    RelationCase{"no pile of the examined frame in the ground; one pile with its soil runs",
                                 SampleRcProject,
                                 [](Project p) {
                                     for (const auto& [i, j] : FramePileCells(p))
                                         p.KuiTable[i][j].KuiDoso.DosoCount = 0;
                                     return LinesOf(p);
                                 },
                                 [](Project p) {
                                     const auto cells = FramePileCells(p);
                                     for (std::size_t k = 1; k < cells.size(); ++k)
                                         p.KuiTable[cells[k].first][cells[k].second].KuiDoso.DosoCount = 0;
                                     return LinesOf(p);
                                 },
                                 run_rules::kLayerTop,
                                 Doors{false, true, true, true, true}},
                    RelationCase{"受梁の設置位置 7, outside its codes 0 and 1; 1 runs",
                                 SamplePcProject,
                                 [](Project p) { return LinesOf(p, "BeamDir", "7"); },
                                 [](Project p) { return LinesOf(p, "BeamDir", "1"); },
                                 kBeamDirField,
                                 kEveryDoorRunCheckFirstAnother},
                    RelationCase{"受梁の設置位置 32767; 0 runs",
                                 SamplePcProject,
                                 [](Project p) { return LinesOf(p, "BeamDir", "32767"); },
                                 [](Project p) { return LinesOf(p, "BeamDir", "0"); },
                                 kBeamDirField,
                                 kEveryDoorRunCheckFirstAnother},
                    RelationCase{"揚圧力の計算式 8, outside its codes 0 and 1; 1 runs",
                                 SampleRcProject,
                                 [](Project p) { return LinesOf(p, "Gaibu.WaveFormula", "8"); },
                                 [](Project p) { return LinesOf(p, "Gaibu.WaveFormula", "1"); },
                                 kWaveFormulaField,
                                 kEveryDoor}));

}  // namespace domain_sweep_test

// ---- Values that reached the analysis or the report before their field's
// domain or relation was stated: each is refused at every door, naming the
// screen's field, before any program computes with it.

namespace domain_sweep_test {

/// A sample's lines with, for each (pattern, value), the first field whose
/// writer's name matches the pattern set to the value (spelled as the file
/// carries it); empty when a pattern matches none.
std::vector<std::string> LinesWithFields(Project (*sample)(),
                                         const std::vector<std::pair<std::string, std::string>>& changes)
{
    Project prj = sample();
    std::vector<std::string> lines = Build_ProjectFileLines(prj, kDataVersion);
    Project again = sample();
    const auto fields = Build_ProjectFileFields(again, kDataVersion);
    for (const auto& [pattern, value] : changes) {
        const std::regex name(pattern);
        bool found = false;
        for (std::size_t n = 0; n < fields.size() && !found; ++n)
            for (std::size_t k = 0; k < fields[n].size() && !found; ++k)
                if (std::regex_match(fields[n][k], name)) {
                    std::string text = value;
                    text.insert(0, static_cast<std::size_t>(kValueWidth) - std::min<std::size_t>(text.size(), 10), ' ');
                    lines[n].replace(k * kValueWidth, kValueWidth, text);
                    found = true;
                }
        if (!found) return {};
    }
    return lines;
}

struct OperandCase {
    bool pc;                                                   // the PC sample, else the RC one
    std::vector<std::pair<std::string, std::string>> changes;  // writer's name as a pattern, value as written
    const char* caption;                                       // the screen's caption the refusal names
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const OperandCase& c) { return os << c.why; }
class OperandRefused : public testing::TestWithParam<OperandCase> {};

TEST_P(OperandRefused, AtEveryDoorNamingTheField)
{
    const OperandCase& c = GetParam();
    testsupport::TempDir dir;
    const fs::path folder = DoorsFolder(dir, "domains");
    const std::vector<std::string> lines = LinesWithFields(c.pc ? SamplePcProject : SampleRcProject, c.changes);
    ASSERT_FALSE(lines.empty()) << c.why << ": the sample writes no such field";
    const std::string words = std::string("「") + c.caption + "」";
    const Doors doors = ThroughDoors(lines, words, c.caption, folder);
    // Open takes a 0 as a box not yet filled; the run check refuses it.
    EXPECT_EQ(doors.open, std::stod(c.changes.back().second) != 0.0) << "Open: " << c.why;
    EXPECT_TRUE(doors.runCheck && doors.runCheckNamed) << "run check: " << c.why;
    EXPECT_TRUE(doors.mirelka) << "Mirelka: " << c.why;
    EXPECT_TRUE(doors.wessary) << "Wessary: " << c.why;
}

const std::string kLayer1 = R"(KuiTable\(\d+\)\(\d+\)\.)";

INSTANTIATE_TEST_SUITE_P(
    Operands, OperandRefused,
    testing::Values(
        OperandCase{false, {{R"(KhParam\(0\))", "-0.010"}}, "初期設計震度", "a negative initial kh"},
        OperandCase{false, {{"MpFactor", "-1.00"}}, "全塑性モーメントの補正係数", "a negative Mp makes no hinge"},
        OperandCase{false, {{R"(ConvTol\(0\))", "-0.10"}}, "収束計算条件", "no iteration meets a negative tolerance"},
        OperandCase{false, {{kLayer1 + R"(NValue\(1\))", "-4.00"}}, "N値(回)", "log10 N of a negative N"},
        OperandCase{false, {{"DeckLength", "-16.000"}}, "上部工の延長", "a negative deck reached the report"},
        OperandCase{true, {{R"(Jobuko\.HoroPerGirder)", "0"}}, "桁本数", "the girder spacing divides by n - 1"},
        OperandCase{true, {{R"(Jobuko\.HoroPerGirder)", "1"}}, "桁本数", "one girder: n - 1 = 0"},
        OperandCase{false,
                    {{kLayer1 + "YieldStress", "-235000.00"}},
                    "降伏応力度 (kN/m2)",
                    "the yield curvature goes under a root"},
        OperandCase{false, {{kLayer1 + R"(Phi\(2\))", "-5.0"}}, "内部摩擦角φ", "no friction below 0 degrees"},
        OperandCase{false,
                    {{kLayer1 + R"(Phi\(2\))", "45.1"}},
                    "内部摩擦角φ",
                    "the passive root nears 1 at the steepest batter"},
        OperandCase{false,
                    {{R"(DosoFactors\.WallFrictionRule)", "0"}, {kLayer1 + R"(WallFriction\(2\))", "40.0"}},
                    "壁面摩擦角δ",
                    "δ above φ: sin(φ - δ) < 0 under the root"},
        OperandCase{false,
                    {{R"(KhParam\(1\))", "0.005"}},
                    "最終設計震度",
                    "a final kh below the initial one leaves no load step"}));

// One decimal more than the field carries ("1.30" as 1.305, "50" as 50.5):
// refused at every door, never rounded by one and read by another. Under the
// sanitizers every second row, and each row of a count of decimals not met
// before it.
TEST(DomainSweep, OneDecimalMoreThanWrittenRefusedAtEveryDoor)
{
    testsupport::TempDir dir;
    const fs::path folder = DoorsFolder(dir, "domains");
    int fields = 0, refusedEverywhere = 0, swept = 0;
    const int rowStride = testsupport::SanitizerShare(1, 2);
    std::set<int> decimalsMet;
    for (const Domain* row : SweptRows()) {
        const Domain& domain = *row;
        if (domain.derived) continue;
        if (!decimalsMet.insert(domain.decimals).second && swept++ % rowStride != 0) continue;
        Project (*sample)() = SampleRcProject;
        if (WrittenText(sample, domain).empty()) sample = SamplePcProject;
        const std::string written = WrittenText(sample, domain);
        if (written.empty()) continue;  // a block the samples do not write
        const std::string finer = written + (domain.decimals == 0 ? ".5" : "5");
        SCOPED_TRACE(std::string(domain.name) + " " + written + " as " + finer);
        std::string caption = domain.field.caption;
        caption = caption.substr(3, caption.size() - 6);  // less 「 and 」
        const Doors doors =
            ThroughDoors(LinesWith(sample, domain, finer), run_rules::Words(domain.field), caption, folder);
        EXPECT_TRUE(doors.open) << "Open";
        EXPECT_TRUE(doors.runCheck) << "run check";
        EXPECT_TRUE(doors.mirelka) << "Mirelka";
        EXPECT_TRUE(doors.wessary) << "Wessary";
        ++fields;
        refusedEverywhere += doors.open && doors.runCheck && doors.mirelka && doors.wessary;
    }
    std::cout << "one decimal more: fields " << fields << ", refused at every door " << refusedEverywhere << '\n';
}

}  // namespace domain_sweep_test

// ---- Places and orders (common/field_relations.h): each relation one step
// past its edge and at it, through Open, the run check, Mirelka and Wessary.

namespace domain_sweep_test {

/// The last pile row of a direction `delta` m past the deck's far edge.
Project LastRowAtEnd(Project p, bool along, double delta)
{
    std::vector<double>& rows = along ? p.KuiSpanPara : p.KuiSpanPerp;
    const int n = along ? p.KuiCountPara() : p.KuiCountPerp();
    rows.at(static_cast<std::size_t>(n)) = (along ? p.DeckLength : p.DeckWidth) + delta;
    return p;
}

/// Layer 2 of the first pile `delta` m below the top of layer 1.
Project SecondLayerBelowFirst(Project p, double delta)
{
    KuiDosoRecord& soil = p.KuiTable[1][1].KuiDoso;
    soil.DosoTop[2] = soil.DosoTop[1] - delta;
    return p;
}

/// The examined case's code (0..9) of `p`.
int ExaminedCase(const Project& p)
{
    const int c = p.GaibuCaseNo % cal_codes::kParallelCaseOffset;  // the writer moves it into the direction
    return p.CalDirection == StudyDirection::Perp ? c : c + cal_codes::kParallelCaseOffset;
}

/// The deck's extent the examined case's loads stand along (m).
double LoadExtent(const Project& p) { return p.CalDirection == StudyDirection::Perp ? p.DeckWidth : p.DeckLength; }

/// Load 1 of the examined case at `x` (m); the case keeps its other loads.
Project LoadAt(Project p, double x)
{
    const auto u = static_cast<std::size_t>(ExaminedCase(p));
    if (p.Gaibu.LoadCount[u] < 1) {
        p.Gaibu.LoadCount[u] = 1;
        p.Gaibu.Loads[u].V[1] = 100.0;
    }
    p.Gaibu.Loads[u].X[1] = x;
    return p;
}

/// A new last self-weight bound of the RC deck's study direction `delta` m
/// before the deck's end that way.
Project SelfWeightBoundBeforeEnd(Project p, double delta)
{
    const bool across = p.CalDirection == StudyDirection::Perp;
    JijyuTable& table = p.Jobuko.Jijyu[across ? 1 : 2];
    const auto k = static_cast<std::size_t>(++table.Count);
    table.Upper[k] = (across ? p.DeckWidth : p.DeckLength) - delta;
    table.Weight[k] = table.Weight[k - 1];
    return p;
}

/// A typed corrosion level after the rows of column 1, `delta` m above
/// its first row's typed level, at the first row's rate.
Project TypedRangeAboveFirst(Project p, double delta)
{
    KuiFskRecord& fsk = p.KuiTable[0][1].KuiFsk;
    const auto k = static_cast<std::size_t>(++fsk.FskCount);
    fsk.FskLimitMode[k] = 0;
    fsk.FskUpper[k] = fsk.FskUpper[1] + delta;
    fsk.FskRate[k] = fsk.FskRate[1];
    fsk.FskProtect[k] = fsk.FskProtect[1];
    return p;
}

/// The first pile's joint `delta` m above its tip (below it when negative),
/// the wall below it as above.
Project JointAboveTip(Project p, double delta)
{
    KuiDimRecord& dim = p.KuiTable[1][1].KuiDim;
    dim.SectChangePos = dim.Length - delta;
    dim.Thick[1] = dim.Thick[0];
    return p;
}

/// The first pile with a typed M-φ whose M2 stands `delta` above M1.
Project TypedMphi(Project p, double delta)
{
    KuiDimRecord& dim = p.KuiTable[1][1].KuiDim;
    dim.NLModel = 3;
    dim.Moment = {1000.0, 1000.0 + delta, 1300.0};
    dim.Curvature = {0.5, 1.5, 10.0};
    return p;
}

/// The issue's wall: (1 - 0.9) 30 0.3 + 0.3 (50 - 30) = 6.9 mm of corrosion
/// over every pile of column 1, whose walls are `wall` mm.
Project ProtectedWall(Project p, double wall)
{
    p.CathodicRate = 0.9;
    p.ServiceLife = 50;
    p.CathodicYears = 30;
    KuiFskRecord& fsk = p.KuiTable[0][1].KuiFsk;
    fsk.FskCount = 1;
    fsk.FskLimitMode[1] = 0;
    fsk.FskUpper[1] = p.DeckBottomLevel;
    fsk.FskRate[1] = 0.3;
    fsk.FskProtect[1] = 1;
    for (int i = 1; i <= p.KuiCountPara(); ++i) {
        KuiDimRecord& dim = p.KuiTable[static_cast<std::size_t>(i)][1].KuiDim;
        dim.Thick = {wall, wall};
        dim.CatalogFlag = 0;
    }
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    PlacesAndOrders, RelationDoorsTest,
    testing::Values(RelationCase{"the last pile row along the face line 1 mm past the deck's length; on its end runs",
                                 SampleRcProject,
                                 [](Project p) { return LinesOf(LastRowAtEnd(p, true, 0.001)); },
                                 [](Project p) { return LinesOf(LastRowAtEnd(p, true, 0.0)); },
                                 field_relations::kRowSpacing,
                                 kEveryDoor},
                    RelationCase{"the last pile row across the face line 1 mm past the deck's width; on its end runs",
                                 SampleRcProject,
                                 [](Project p) { return LinesOf(LastRowAtEnd(p, false, 0.001)); },
                                 [](Project p) { return LinesOf(LastRowAtEnd(p, false, 0.0)); },
                                 field_relations::kRowSpacing,
                                 kEveryDoor},
                    RelationCase{"pile row 2 across the face line 1 mm behind row 1 (PC); the rows in order run",
                                 SamplePcProject,
                                 [](Project p) {
                                     p.KuiSpanPerp[2] = p.KuiSpanPerp[1] - 0.001;
                                     return LinesOf(p);
                                 },
                                 [](Project p) { return LinesOf(p); },
                                 field_relations::kRowSpacing,
                                 kEveryDoor},
                    RelationCase{"soil layer 2 at the top of layer 1; 1 mm below it runs",
                                 SampleRcProject,
                                 [](Project p) { return LinesOf(SecondLayerBelowFirst(p, 0.0)); },
                                 [](Project p) { return LinesOf(SecondLayerBelowFirst(p, 0.001)); },
                                 field_relations::kLayerTop,
                                 kEveryDoor},
                    RelationCase{"a load of the examined case 1 mm past the deck's end; on its end runs",
                                 SampleRcProject,
                                 [](Project p) { return LinesOf(LoadAt(p, LoadExtent(p) + 0.001)); },
                                 [](Project p) { return LinesOf(LoadAt(p, LoadExtent(p))); },
                                 field_relations::kLoadPlace,
                                 kEveryDoor},
                    // Before the deck's edge the place's own row refuses it first.
                    RelationCase{"a load of the examined case 1 mm before the deck's edge (PC); on the edge runs",
                                 SamplePcProject,
                                 [](Project p) { return LinesOf(LoadAt(p, -0.001)); },
                                 [](Project p) { return LinesOf(LoadAt(p, 0.0)); },
                                 field_domains::DomainOf(field_name::kGaibuLoadsX).field,
                                 kEveryDoor},
                    RelationCase{"an RC self-weight bound on the deck's far edge; 1 mm before it runs",
                                 SampleRcProject,
                                 [](Project p) { return LinesOf(SelfWeightBoundBeforeEnd(p, 0.0)); },
                                 [](Project p) { return LinesOf(SelfWeightBoundBeforeEnd(p, 0.001)); },
                                 field_relations::kSelfWeightBound,
                                 kEveryDoor},
                    RelationCase{"a typed corrosion level 1 mm above the row typed above it; at its level runs",
                                 SampleRcProject,
                                 [](Project p) { return LinesOf(TypedRangeAboveFirst(p, 0.001)); },
                                 [](Project p) { return LinesOf(TypedRangeAboveFirst(p, 0.0)); },
                                 field_relations::kCorrosionUpper,
                                 kEveryDoor},
                    RelationCase{"protected a year past the service life; the whole life runs",
                                 SampleRcProject,
                                 [](Project p) {
                                     p.CathodicYears = p.ServiceLife + 1;
                                     return LinesOf(p);
                                 },
                                 [](Project p) {
                                     p.CathodicYears = p.ServiceLife;
                                     return LinesOf(p);
                                 },
                                 field_relations::kCathodicYears,
                                 kEveryDoor},
                    RelationCase{"a pile's joint 1 mm below its tip; at the tip runs",
                                 SampleRcProject,
                                 [](Project p) { return LinesOf(JointAboveTip(p, -0.001)); },
                                 [](Project p) { return LinesOf(JointAboveTip(p, 0.0)); },
                                 field_relations::kJointPlace,
                                 kEveryDoor},
                    RelationCase{"a typed M-φ with M2 equal to M1; one step above it runs",
                                 SampleRcProject,
                                 [](Project p) { return LinesOf(TypedMphi(p, 0.0)); },
                                 [](Project p) { return LinesOf(TypedMphi(p, 0.01)); },
                                 field_relations::kPileMphi[0],
                                 kEveryDoor},
                    RelationCase{"6.9 mm of corrosion through a 6.900 mm wall; a 6.901 mm wall runs",
                                 SampleRcProject,
                                 [](Project p) { return LinesOf(ProtectedWall(p, 6.9)); },
                                 [](Project p) { return LinesOf(ProtectedWall(p, 6.901)); },
                                 run_rules::kCorrosionRate,
                                 kEveryDoor}));

}  // namespace domain_sweep_test

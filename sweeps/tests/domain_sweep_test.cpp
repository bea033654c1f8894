// The domain table's sweep: every row of common/field_domains, the value one
// step past each edge of its domain and the value at the edge, given by file
// (a sample project whose one field is changed), through every door: Open
// (its message), the run check, Mirelka and Wessary (the calculation file).
// Past the edge every door refuses naming the field; at the edge none does.
#include "common/exchange_files.h"
#include "common/field_domains.h"
#include "main/model/domaincheck.h"
#include "main/model/inputcheck.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "main/reader/read_project.h"
#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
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
            if (field_domains::DomainOf(fields[n][k]) == &domain) {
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
            if (field_domains::DomainOf(fields[n][k]) == &domain) {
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

TEST(DomainSweep, EveryRowPastEachEdgeRefusedAtEveryDoorAndTheEdgeTaken)
{
    LoadInstalledCatalogues();
    App.DataVersion = kDataVersion;  // Open refuses a file newer than the program
    testsupport::TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    testsupport::WriteBytes(folder / "CAL_DATA", "domains\r\n");
    testsupport::WriteBytes(folder / "TIMEDATE", "07/03/16\r\n09:05:02\r\n");
    Counts counts;
    for (const Domain& domain : field_domains::Domains()) {
        Project (*sample)() = SampleRcProject;
        if (LinesWith(sample, domain, "0").empty()) sample = SamplePcProject;
        ASSERT_FALSE(LinesWith(sample, domain, "0").empty()) << domain.name << ": no sample writes it";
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
        for (const auto& e : edges) {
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

// One decimal more than the field carries ("1.30" as 1.305, "50" as 50.5):
// refused at every door, never rounded by one and read by another.
TEST(DomainSweep, OneDecimalMoreThanWrittenRefusedAtEveryDoor)
{
    LoadInstalledCatalogues();
    App.DataVersion = kDataVersion;
    testsupport::TempDir dir;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    testsupport::WriteBytes(folder / "CAL_DATA", "domains\r\n");
    testsupport::WriteBytes(folder / "TIMEDATE", "07/03/16\r\n09:05:02\r\n");
    int fields = 0, refusedEverywhere = 0;
    for (const Domain& domain : field_domains::Domains()) {
        Project (*sample)() = SampleRcProject;
        if (WrittenText(sample, domain).empty()) sample = SamplePcProject;
        const std::string written = WrittenText(sample, domain);
        ASSERT_FALSE(written.empty()) << domain.name << ": no sample writes it";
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

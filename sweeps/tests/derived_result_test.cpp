// One file, one result: every value the main program derives from other
// fields or copies from its catalogues, given otherwise in a sample's file,
// through Halvane (Open, the run as the screens make it, Mirelka on the
// calculation file it writes) and through the child programs on the file as
// it is. Halvane's Open names every value its run takes otherwise than the
// file gives it; the children refuse a catalogue value of 0 or below, and
// the sweep counts what they still take as written (the pier's form, the
// slab, the girder spans, a catalogue copy above 0).
#include "common/exchange_files.h"
#include "common/field_domains.h"
#include "main/model/catalog.h"
#include "main/model/derived_check.h"
#include "main/model/domaincheck.h"
#include "main/model/exampositions.h"
#include "main/model/inputcheck.h"
#include "main/model/save_choices.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/writer.h"
#include "main/reader/read_project.h"
#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

namespace derived_result_test {

namespace fs = std::filesystem;

constexpr int kValueWidth = 11;
constexpr float kDataVersion = 21200;  // the version the program folder's SYSVER.DAT gives

constexpr const char* kOpenRefused = "Open refused the file";

/// What one door made of a file: refused (with its words) or the frame
/// model and the weight summary it built.
struct Result {
    bool refused = false;
    std::string words;
    std::string frame;  // WIN_GZT2.CAL and shgn.csv
};

/// Halvane on the file: what Open said, and its run.
struct HalvaneResult {
    bool openNamed = false;  // Open named a value it takes otherwise
    Result run;
};

Result Mirelka(const fs::path& folder)
{
    Result r;
    fs::remove(folder / kFrameFile);
    const ProcessResult p = RunProgram(folder, "Mirelka.exe");
    if (p.exitCode != 0) return {true, p.stderrText, {}};
    r.frame = testsupport::ReadBytes(folder / kFrameFile) + testsupport::ReadBytes(folder / kShgnFile);
    return r;
}

/// The children on the file as it is: Wessary's refusal first, as the run
/// chain meets them, then Mirelka's frame.
Result Children(const std::vector<std::string>& lines, const fs::path& folder)
{
    WriteTextLines(folder / kCalFile, lines);
    const ProcessResult w = RunProgram(folder, "Wessary.exe");
    if (w.exitCode != 0) return {true, w.stderrText, {}};
    return Mirelka(folder);
}

/// Halvane on the file: Open as the main window opens a project, then the
/// run as the screens make it (the commit of the screen Open shows rebuilds
/// the frames and girder spans from the pile rows and the pier's form from
/// the batter angles), its checks, its calculation file and Mirelka.
HalvaneResult Halvane(const std::vector<std::string>& lines, const fs::path& folder)
{
    HalvaneResult h;
    const fs::path project = folder / "derived.qsb";
    WriteTextLines(project, lines);
    Project prj;
    ScriptedUserIO ui;
    for (int k = 0; k < 6; ++k) ui.Expect(MsgAnswer::Ok);
    ScopedUi scoped(ui);
    ReadPolicy policy = ProjectFilePolicy();
    policy.domainNotice = true;
    policy.derivedNotice = true;
    if (!Read_DataFile(project.string(), policy, prj)) return {false, {true, kOpenRefused, {}}};
    for (const ShownBox& box : ui.shown()) h.openNamed |= box.text.find(kDerivedWords) != std::string::npos;
    const std::size_t opened = ui.shown().size();
    Derive_FileValues(prj);
    if (Chk_InputData(ModelScreenTexts(prj), prj) != 0 || Chk_RunInput(prj) != 0 ||
        !Write_ProjectFile((folder / kCalFile).string(), 1, prj)) {
        h.run = {true, ui.shown().size() > opened ? ui.shown().back().text : "", {}};
        return h;
    }
    h.run = Mirelka(folder);
    return h;
}

/// `lines` with field `k` of line `n` holding `text`, right-aligned.
std::vector<std::string> With(std::vector<std::string> lines, std::size_t n, std::size_t k, const std::string& text,
                              int width = kValueWidth)
{
    std::string value = text;
    value.insert(0, static_cast<std::size_t>(width) - std::min<std::size_t>(value.size(), width - 1), ' ');
    lines[n].replace(k * static_cast<std::size_t>(width), static_cast<std::size_t>(width), value);
    return lines;
}

/// Values other than `text` in its decimals: 0, its negative (or -1), and
/// one a tenth larger (or 1).
std::vector<std::string> OtherValues(const std::string& text)
{
    const double v = std::stod(text);
    const std::size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    std::vector<std::string> out;
    for (double x : {0.0, v != 0 ? -std::fabs(v) : -1.0, v != 0 ? v * 1.1 : 1.0}) {
        char s[48];
        std::snprintf(s, sizeof s, "%.*f", decimals, x);
        if (std::stod(s) != v && std::string(s).size() < kValueWidth) out.emplace_back(s);
    }
    return out;
}

/// The writer's fields that Halvane derives (the pier's form, the RC slab,
/// the girder spans) or copies from a catalogue (the pile's and the
/// girder's section values).
const std::regex kDerived(R"(BatterPileFlag|Jobuko\.SlabThick|HoroLen\(\d+\)\.(SL|GL|KS))");
const std::regex kCatalogue(R"((KuiCatalog\(\d+\)\.Prop|HoroCatalog\(\d+\)\.(HoroProp|HoroDim))\(.*)");

struct Tally {
    int cases = 0, refusedEverywhere = 0, childrenRefused = 0, derivedTaken = 0, sameFrame = 0, bothRefused = 0,
        openNamed = 0, catalogueTaken = 0;
};

fs::path DoorsFolder(const testsupport::TempDir& dir)
{
    LoadInstalledCatalogues();
    App.DataVersion = kDataVersion;
    const fs::path folder = testsupport::CopyProgramFolder(dir.path());
    testsupport::WriteBytes(folder / "CAL_DATA", "derived\r\n");
    testsupport::WriteBytes(folder / "TIMEDATE", "07/03/16\r\n09:05:02\r\n");
    return folder;
}

TEST(DerivedResultSweep, EachDerivedOrCatalogueValueGivenOtherwiseGivesOneResult)
{
    testsupport::TempDir dir;
    const fs::path folder = DoorsFolder(dir);
    Tally tally;
    for (Project (*sample)() : {SampleRcProject, SamplePcProject}) {
        Project prj = sample();
        const std::vector<std::string> lines = Build_ProjectFileLines(prj, kDataVersion);
        Project again = sample();
        const auto fields = Build_ProjectFileFields(again, kDataVersion);
        // The sample as written gives one result and Open says nothing.
        const HalvaneResult base = Halvane(lines, folder);
        ASSERT_FALSE(base.run.refused) << base.run.words;
        ASSERT_FALSE(base.openNamed);
        ASSERT_EQ(Children(lines, folder).frame, base.run.frame);
        for (std::size_t n = 0; n < fields.size(); ++n)
            for (std::size_t k = 0; k < fields[n].size(); ++k) {
                const std::string& name = fields[n][k];
                const bool derived = std::regex_match(name, kDerived);
                const bool catalogue = std::regex_match(name, kCatalogue);
                if (!derived && !catalogue) continue;
                const std::string text = lines[n].substr(k * kValueWidth, kValueWidth);
                for (const std::string& value : OtherValues(text.substr(text.find_first_not_of(' ')))) {
                    SCOPED_TRACE(name + " given as " + value);
                    ++tally.cases;
                    const std::vector<std::string> changed = With(lines, n, k, value);
                    const HalvaneResult h = Halvane(changed, folder);
                    const Result c = Children(changed, folder);
                    if (h.run.words == kOpenRefused) {
                        // A code outside its set: no writer writes it, every door refuses it.
                        EXPECT_TRUE(c.refused) << "the children refuse what Open refuses";
                        ++tally.refusedEverywhere;
                        continue;
                    }
                    EXPECT_TRUE(h.openNamed) << "Open names the value its run takes otherwise";
                    tally.openNamed += h.openNamed;
                    if (c.refused) {
                        EXPECT_NE(c.words.find("画面"), std::string::npos) << "in the screen's words: " << c.words;
                        ++tally.childrenRefused;
                        tally.bothRefused += h.run.refused;
                        continue;
                    }
                    if (derived) {
                        // The slab and the girder spans: the children take the
                        // written value (their fixtures carry values no screen
                        // derives); Open names it, the run derives it.
                        tally.sameFrame += c.frame == h.run.frame;
                        tally.derivedTaken += c.frame != h.run.frame;
                        continue;
                    }
                    // A catalogue's section value the children cannot look up:
                    // one a section can have, named by Open, which computes
                    // with the catalogue's.
                    // The prestress eccentricity ep may be 0 or below the centroid.
                    const bool eccentricity = std::regex_match(name, std::regex(R"(.*HoroProp\(\d\)\(3\))"));
                    EXPECT_TRUE(std::stod(value) > 0.0 || eccentricity) << "a section value of 0 or below is refused";
                    ++tally.catalogueTaken;
                }
            }
    }
    std::cout << "derived and catalogue values given otherwise: cases " << tally.cases
              << ", refused as damaged at every door " << tally.refusedEverywhere << ", Open named " << tally.openNamed
              << ", children refused " << tally.childrenRefused << " (Halvane's run refused too " << tally.bothRefused
              << "), one frame " << tally.sameFrame << ", a derived value the children take as written "
              << tally.derivedTaken << ", a catalogue copy above 0 the children take as written "
              << tally.catalogueTaken << '\n';
}

/// The faults as they were met: each runs to one result, or is refused by
/// the children in the screen's words and named by Open.
struct FaultCase {
    const char* why;
    Project (*sample)();
    std::vector<std::pair<std::string, std::string>> changes;  // writer's name as a pattern, value as written
};
std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.why; }
class DerivedFault : public testing::TestWithParam<FaultCase> {};

TEST_P(DerivedFault, RefusedByTheChildrenAndNamedByOpen)
{
    const FaultCase& c = GetParam();
    testsupport::TempDir dir;
    const fs::path folder = DoorsFolder(dir);
    Project prj = c.sample();
    std::vector<std::string> lines = Build_ProjectFileLines(prj, kDataVersion);
    const auto fields = Build_ProjectFileFields(prj, kDataVersion);
    for (const auto& [pattern, value] : c.changes) {
        const std::regex name(pattern);
        int found = 0;
        for (std::size_t n = 0; n < fields.size(); ++n)
            for (std::size_t k = 0; k < fields[n].size(); ++k)
                if (std::regex_match(fields[n][k], name)) {
                    lines = With(lines, n, k, value);
                    ++found;
                }
        ASSERT_GT(found, 0) << pattern;
    }
    const Result children = Children(lines, folder);
    EXPECT_TRUE(children.refused) << c.why;
    EXPECT_NE(children.words.find("画面"), std::string::npos) << children.words;
    EXPECT_TRUE(Halvane(lines, folder).openNamed) << c.why;
}

const std::string kPile = R"(KuiTable\(\d+\)\(\d+\)\.)";

INSTANTIATE_TEST_SUITE_P(
    Faults, DerivedFault,
    testing::Values(
        FaultCase{"a catalogue pile's A, I and Z negative",
                  SampleRcProject,
                  {{R"(KuiCatalog\(\d+\)\.Prop\([0-2]\))", "-100.0"}}},
        FaultCase{"a catalogue pile's values all 0", SampleRcProject, {{R"(KuiCatalog\(\d+\)\.Prop\(\d\))", "0.0"}}},
        FaultCase{"the girder's area 0", SamplePcProject, {{R"(HoroCatalog\(\d+\)\.HoroProp\(0\)\(0\))", "0.00"}}}));

/// A pair flag on pile rows 2 and 3 standing 1 mm apart: the children
/// refuse it, and Halvane's Open, whose run examines row 2 alone as the
/// screens rebuild the frame, says so; the rows at one place run as a pair.
TEST(DerivedResultSweep, APairFlagOnRowsApartIsNamedByOpenAndRefusedByTheChildren)
{
    testsupport::TempDir dir;
    const fs::path folder = DoorsFolder(dir);
    for (double row3 : {8.001, 8.0}) {
        Project p = SampleRcProject();
        p.KuiSpanPara[3] = row3;
        Build_ExamPositions(p, {p.KuiCountPara(), p.KuiCountPerp()});
        p.ExamPosPerp.at(2).GroupFlag = 1;
        p.ExamPosPerpRows = field_domains::FrameCaption(false, {2, 3});
        if (row3 == 8.0) p.ExamPosPerp.resize(3), p.ExamPosCount[0] = 2;  // the pair the screens make
        const std::vector<std::string> lines = Build_ProjectFileLines(p, kDataVersion);
        const Result children = Children(lines, folder);
        const HalvaneResult halvane = Halvane(lines, folder);
        if (row3 != 8.0) {
            EXPECT_TRUE(children.refused);
            EXPECT_NE(children.words.find("「検討位置」"), std::string::npos) << children.words;
            EXPECT_TRUE(halvane.openNamed) << "Open names the frame its run rebuilds";
        } else {
            EXPECT_FALSE(children.refused) << children.words;
            EXPECT_FALSE(halvane.openNamed);
            EXPECT_EQ(children.frame, halvane.run.frame);
        }
    }
}

// ---- What a file opens to: values the save or the run would meet only later.

/// The boxes Open shows for `lines`, as the main window opens a project.
std::vector<std::string> OpenBoxes(const std::vector<std::string>& lines, const fs::path& folder, Project& prj)
{
    const fs::path project = folder / "opened.qsb";
    WriteTextLines(project, lines);
    ScriptedUserIO ui;
    for (int k = 0; k < 6; ++k) ui.Expect(MsgAnswer::Ok);
    ScopedUi scoped(ui);
    ReadPolicy policy = ProjectFilePolicy();
    policy.domainNotice = true;
    policy.derivedNotice = true;
    EXPECT_TRUE(Read_DataFile(project.string(), policy, prj));
    std::vector<std::string> texts;
    for (const ShownBox& box : ui.shown()) texts.push_back(box.text);
    return texts;
}

bool AnyHolds(const std::vector<std::string>& texts, const std::string& words)
{
    for (const std::string& text : texts)
        if (text.find(words) != std::string::npos) return true;
    return false;
}

/// The clay's X of qu = N / X read as 0 opened without a word and then
/// refused every save: Open names it; a sample as it is opens silently.
TEST(OpenNotices, AZeroEverySaveRefusesIsNamedAtOpen)
{
    testsupport::TempDir dir;
    const fs::path folder = DoorsFolder(dir);
    Project sample = SampleRcProject();
    std::vector<std::string> lines = Build_ProjectFileLines(sample, kDataVersion);
    Project opened;
    EXPECT_TRUE(OpenBoxes(lines, folder, opened).empty()) << "the sample opens without a word";
    const auto fields = Build_ProjectFileFields(sample, kDataVersion);
    for (std::size_t n = 0; n < fields.size(); ++n)
        if (!fields[n].empty() && fields[n][0] == "CtoNDenom") lines = With(lines, n, 0, "0.00");
    const std::vector<std::string> boxes = OpenBoxes(lines, folder, opened);
    EXPECT_TRUE(AnyHolds(boxes, "このままでは保存も計算もできません")) << "Open says the save would refuse it";
    EXPECT_TRUE(AnyHolds(boxes, "「粘性土のN値換算")) << "naming the box";
}

/// A girder count that fitted until a curb was widened: the save says so.
TEST(SaveNotices, GirdersThatNoLongerFitAreNamed)
{
    LoadInstalledCatalogues();
    Project p = SamplePcProject();
    EXPECT_EQ(GirderFitNotice(p), "") << "the sample's girders fit";
    p.Jobuko.Curb[0].Width += 5.0;
    const std::string notice = GirderFitNotice(p);
    EXPECT_EQ(notice.rfind(run_rules::Words(field_domains::kGirderCount), 0), 0u) << notice;
    EXPECT_NE(notice.find("保存しましたが"), std::string::npos) << notice;
}

}  // namespace derived_result_test

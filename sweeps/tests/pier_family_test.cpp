// The pier family through the whole chain, as a user's run and print do it:
// the input check, the writer, Wessary, Mirelka, Tornquil, the results
// window's close with its capacity check, the check list and the report,
// and the viewer's pages. On every pier the page rules hold: the chain runs,
// every figure record lies inside its own frame, no label runs into another
// label or a line, a table keeps two rows under its head on each side of a
// page break, the report prints one W, and its printed formulas evaluate.
//
// A handful of seeds covering the family's kinds runs in the suite. The
// sweep (scripts/sweep_piers COUNT FIRST_SEED) runs many more through
// PierFamilySweep.PrintsTheRulesEachPierBreaks and prints, per pier, its
// seed and each rule it broke.
#include "common/cal_file.h"
#include "common/exchange_files.h"
#include "engine/tests/sample_folder.h"
#include "generator/tests/frame_piles.h"
#include "main/model/exampositions.h"
#include "main/model/flagcheck.h"
#include "main/model/inputcheck.h"
#include "main/model/tests/kept_piers.h"
#include "main/model/tests/pier_family.h"
#include "main/model/tests/sample_projects.h"
#include "main/model/version.h"
#include "main/model/writer.h"
#include "main/reader/read_project.h"
#include "main/results/capacity_check.h"
#include "main/results/load_kekka.h"
#include "main/results/results_data.h"
#include "main/results/results_window.h"
#include "main/shell/refusal_words.h"
#include "report/read_job.h"
#include "report/read_shgn.h"
#include "report/report_data.h"
#include "report/tests/pages_agree.h"
#include "report/tests/printed_formulas.h"
#include "report/tests/sample_results.h"
#include "report/tests/table_rules.h"
#include "report/tests/typed_pile_pages.h"
#include "viewer/layout.h"
#include "viewer/page_files.h"
#include "viewer/tests/job_name_rule.h"
#include "viewer/tests/page_rules.h"
#include "viewer/tests/study_levels.h"

#include "platform/process.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "platform/ui/tests/gui_test_support.h"
#include "sanitizer_share.h"
#include "screenshots.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace sweeps::pier_family_test {

// The viewer's page layout and the page rules every family pier keeps.
using namespace palinor;
using namespace palinor::page_rules;

// The rules, as the sweep names them.
constexpr const char* kRefused = "refused";
// A program refused a file that the program before it in the chain wrote
// (the read-back rule): a rule of its own that still counts as refused.
constexpr const char* kReadBack = "refused by a reader of its writer's file";
// A refusal the user reads in the screens' words (a pier that the method
// cannot carry, such as one that collapses under its first load step).
constexpr const char* kRefusalInScreenWords = "refusal in screen words";
constexpr const char* kOutsideFrame = "figure outside its frame";
constexpr const char* kTableBreak = "table break";
constexpr const char* kStrandedParts = "stranded table part";
constexpr const char* kOneW = "one W";
constexpr const char* kPagesAgree = "pages agree";
constexpr const char* kFormula = "printed formula";
constexpr const char* kFramePiles = "frame pile is the typed pile";
constexpr const char* kTypedPilePages = "pages print the typed pile";
constexpr const char* kPileRows = "section-force table rows";
constexpr const char* kPileRowX = "a row's printed x is its point's";
constexpr const char* kDecimals = "one decimals format in a table";
constexpr const char* kDeckRows = "deck rows and ends match the typed spans";
constexpr const char* kLabelsApartOnALine = "labels on one line apart";
constexpr const char* kCloseUpIndex = "close-up index";
constexpr const char* kCloseUpNearEmpty = "close-up near empty";
constexpr const char* kCloseUpCaption = "close-up caption";
constexpr const char* kFrameNumbersRead = "frame numbers legible";
constexpr const char* kNodesPrintedOver = "nodes printed over each other in a close-up";
constexpr const char* kStudyLevels = "study figure levels are the frame model's";
constexpr const char* kSoilHatch = "soil boundaries apart";
constexpr const char* kSoilUnderSeabed = "soil boundaries under the seabed";
constexpr const char* kBoundaryLevels = "soil boundaries carry their levels";
constexpr const char* kSoilJoins = "soil boundaries joined as a drafter would";
constexpr const char* kOwnPileLabels = "labels nearer their own pile";
constexpr const char* kCheckListWidth = "check list within its columns";
constexpr const char* kJobName = "job name as typed";
constexpr const char* kLabelsDropped = "labels dropped";

/// The label rule, by the kind of figure the label stands in.
std::string LabelRule(const fs::path& figure)
{
    const std::string name = figure.filename().string();
    const auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    if (starts("ZM_FRM")) return "labels: frame model";
    if (starts("ZM_KNT")) return "labels: study conditions";
    if (starts("ZM_P") && !starts("ZM_PC")) return "labels: pile diagrams";
    if (starts("ZM_JB")) return "labels: deck diagrams";
    if (starts("ZM_HSG")) return "labels: load-displacement graphs";
    if (starts("ZM_PC")) return "labels: PC deck figures";
    return "labels: " + figure.stem().string();
}

/// Faults of the check list's forms (CHKLISTn.PFM): a line wider than the
/// page's 80 columns (a byte one column, the script marks "$U", "$S", "$Z"
/// none), and a row of a numbered table (soil layers, loads: a head line
/// "No ...", then rows that begin with their number) whose values do not end
/// in the columns of the table's first row or whose count of values differs.
std::vector<std::string> CheckListColumnFaults(const fs::path& folder)
{
    constexpr int kPageColumns = 80;
    // The last column of each blank-separated value of `line`.
    const auto ends = [](const std::string& line) {
        std::vector<int> found;
        int column = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '$' && i + 1 < line.size() && std::string("USZ").find(line[i + 1]) != std::string::npos) {
                ++i;
                continue;
            }
            if (line[i] != ' ' && (i + 1 == line.size() || line[i + 1] == ' ')) found.push_back(column);
            ++column;
        }
        return std::make_pair(found, column);
    };
    std::vector<std::string> faults;
    for (int k = 0; fs::exists(folder / ("CHKLIST" + std::to_string(k) + ".PFM")); ++k) {
        const std::string name = "CHKLIST" + std::to_string(k) + ".PFM";
        std::istringstream in(testsupport::ReadBytes(folder / name));
        bool table = false;
        std::vector<int> first;  // of the table's first row
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (++n <= 2) continue;  // the form's name and count
            const auto [columns, width] = ends(line);
            if (width > kPageColumns)
                faults.push_back(name + ":" + std::to_string(n) + ": " + std::to_string(width) +
                                 " columns: " + Cp932ToUtf8(line));
            const std::size_t start = line.find_first_not_of(' ');
            if (start == std::string::npos) {
                table = false;
                continue;
            }
            if (line.compare(start, 3, "No ") == 0) {
                table = true;
                first.clear();
                continue;
            }
            if (!table || !std::isdigit(static_cast<unsigned char>(line[start]))) continue;
            if (first.empty())
                first = columns;
            else if (columns != first)
                faults.push_back(name + ":" + std::to_string(n) +
                                 ": values out of the first row's columns: " + Cp932ToUtf8(line));
        }
    }
    return faults;
}

/// One pier's run and the faults of each rule it broke.
struct PierRun {
    uint32_t seed = 0;
    FamilyTraits traits;
    std::unique_ptr<testsupport::TempDir> dir;
    fs::path folder;
    std::map<std::string, std::vector<std::string>> broken;  // rule -> faults
    std::map<std::string, LabelCount> labels;                // figure and label kind -> due and placed

    /// Counts labels of `kind`; those not placed break `rule`.
    void Count(const std::string& kind, const LabelCount& count, const char* rule)
    {
        LabelCount& sum = labels[kind];
        sum.due += count.due;
        sum.placed += std::min(count.placed, count.due);
        sum.listed += count.listed;
        for (const std::string& fault : count.faults) broken[rule].push_back(fault);
    }

    // Of the labels placed, those on a leader.
    std::map<std::string, int> onLeader;  // figure and label kind -> on a leader

    /// Counts labels of `kind` as Count does, and those of them on a leader.
    void CountAside(const std::string& kind, const PlacedAside& count, const char* rule)
    {
        Count(kind, count.count, rule);
        onLeader[kind] += count.onLeader;
    }
};

/// The failures the checks of `check` report, as messages, instead of
/// failing the running test.
std::vector<std::string> Intercepted(const std::function<void()>& check)
{
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check();
    }
    std::vector<std::string> messages;
    for (int k = 0; k < results.size(); ++k) messages.push_back(results.GetTestPartResult(k).message());
    return messages;
}

/// The first line of a program's message.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

/// Whether the main window shows `text` (a child's refusal) in the screens'
/// words: it names a screen, and neither an exchange file nor a node or
/// member of the frame model.
bool InScreenWords(const std::string& text)
{
    std::string shown = RefusalInScreenWords(text, {}, {});
    // A field's name quoted from its screen ("「部材1長さ」") is the screen's word.
    static const std::regex quoted("「[^」]*」");
    shown = std::regex_replace(shown, quoted, "「」");
    for (const char* foreign : {".CAL", ".csv", "節点", "部材"})
        if (shown.find(foreign) != std::string::npos) return false;
    return shown.find("画面") != std::string::npos;
}

/// The line of a fault that names its place: an assertion's own message
/// follows the values compared, so its last line.
std::string PlaceLine(std::string text)
{
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

bool Ran(PierRun& run, const char* program)
{
    const ProcessResult r = RunProgram(run.folder, program);
    if (r.started && !r.crashed && r.exitCode == 0) return true;
    const std::string text = r.crashed ? "crashed" : FirstLine(r.stderrText);
    const bool told = r.started && !r.crashed && r.exitCode == 1 && InScreenWords(text);
    // Exit 1 outside the screens' words: the program refused one of the files the chain wrote for it.
    const bool readBack = r.started && !r.crashed && r.exitCode == 1 && !told;
    run.broken[told       ? kRefusalInScreenWords
               : readBack ? kReadBack
                          : kRefused]
        .push_back(std::string(program) + ": " + text);
    return false;
}

/// The configuration of `prj` the read-back sweep tallies: the deck, the
/// study direction, a PC deck's cap beams along or across the frame and a
/// single girder span, a pair of rows examined as one frame, and whether
/// the frame examined is the direction's last.
std::string ReadBackConfiguration(const Project& prj)
{
    const bool perp = prj.CalDirection == StudyDirection::Perp;
    const std::vector<ExamPosEntry>& frames = perp ? prj.ExamPosPerp : prj.ExamPosPara;
    const int chosen = perp ? prj.ExamPosPerpNo : prj.ExamPosParaNo;
    const int count = prj.ExamPosCount[perp ? 0 : 1];
    const auto at = static_cast<std::size_t>(chosen) + 1;  // entries from 1
    const bool paired = at < frames.size() && frames[at].GroupFlag != 0;
    std::string text = prj.PierType == PierKind::Pc ? "PC" : "RC";
    text += perp ? " dir 0" : " dir 1";
    if (prj.PierType == PierKind::Pc) {
        text += (prj.BeamDir == 0) == perp ? ", beams along" : ", beams across";
        if (prj.HoroSpanCount == 1) text += ", one span";
    }
    if (paired) text += ", paired rows";
    text += chosen == count - 1 ? ", last frame" : ", not the last frame";
    return text;
}

/// The figure files of the folder (report and check list).
std::vector<fs::path> FigureFiles(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".PZK") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

/// The results window opened on the results in `folder` and closed untouched,
/// as the user does: its close writes "RSLT0.DAT", "RSLT1.DAT",
/// "KJGRAPH.DAT" and "GLF_DATA". Each message it showed, or why it did not open.
std::vector<std::string> OpenAndCloseResultsWindow(const fs::path& folder)
{
    ScriptedUserIO ui;  // a box nobody answers throws
    ScopedUi scoped(ui);
    std::vector<std::string> faults;
    try {
        if (Show_ResultsWindow(folder, [](int16_t) {}))
            OpenResultsWindow()->close();
        else
            faults.push_back("the window did not open");
    } catch (const std::exception& e) {
        faults.push_back(e.what());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed window
    for (const ShownBox& box : ui.shown()) faults.push_back(box.text);
    return faults;
}

/// The typed pile lengths, which chapter 5 prints at the tips where a pile
/// runs from its head node as typed (no length taken into the deck) in the
/// plane of its batter (a frame across the face line for batters across it,
/// along it for batters along it; a frame that sees a batter from the side
/// models the pile's projection).
std::vector<double> TipLengths(const Project& prj)
{
    std::vector<double> lengths;
    if (prj.KuiLengthMode != 0 || Code(prj.CalDirection) != prj.KuiTiltDir) return lengths;
    for (const std::vector<KuiRecord>& row : prj.KuiTable)
        for (const KuiRecord& pile : row) lengths.push_back(pile.KuiDim.Length);
    return lengths;
}

/// The places where the superstructure's chains may meet, as typed (m from
/// the deck's start along the frame): the pile rows of the frame's direction
/// and the deck's ends, the loads of the examined case, the end of a
/// connecting slab analysed as a member.
std::vector<double> TypedDeckStations(const Project& prj)
{
    const bool across = prj.CalDirection == StudyDirection::Perp;
    std::vector<double> at = across ? prj.KuiSpanPerp : prj.KuiSpanPara;
    const double end = across ? prj.DeckWidth : prj.DeckLength;
    at.push_back(0);
    at.push_back(end);
    // The examined case by the number the screen keeps, in either direction's range.
    for (int c : {static_cast<int>(prj.GaibuCaseNo), prj.GaibuCaseNo + 6}) {
        if (c < 0 || c >= kLoadCaseCount) continue;
        const auto u = static_cast<std::size_t>(c);
        for (int k = 1; k <= prj.Gaibu.LoadCount[u] && k <= kMaxLoadCount; ++k)
            at.push_back(prj.Gaibu.Loads[u].X[static_cast<std::size_t>(k)]);
    }
    if (across && prj.SlabWidth > 0 && prj.SlabMode == 0) at.push_back(end + prj.SlabWidth);
    return at;
}

/// The nodes of frame-model file `bytes` (CR LF lines) that carry a vertical
/// load, by their place along the frame: besides the typed loads, the
/// weights the model derives from typed sizes (a PC deck's curbs), where a
/// superstructure chain ends too.
std::vector<double> LoadedFrameNodes(const std::string& bytes)
{
    std::vector<double> at;
    std::stringstream in(bytes);
    int left = -1;  // node lines still to read; -1 before the node block
    for (std::string line; std::getline(in, line) && left != 0;) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> v = frame_piles::Values(line);
        if (left < 0) {
            if (v.size() == 2 && v[0] == "1011") left = std::atoi(v[1].c_str());
            continue;
        }
        --left;
        if (v.size() >= 6 && std::atof(v[5].c_str()) != 0) at.push_back(std::atof(v[0].c_str()));
    }
    return at;
}

/// The examined frame's piles (i, j) as typed, in the frame model's order:
/// row by row of a frame across the face line, column by column along it.
std::vector<std::pair<int, int>> TypedFramePiles(const Project& prj)
{
    const bool across = prj.CalDirection == StudyDirection::Perp;
    const std::vector<ExamPosEntry>& frames = across ? prj.ExamPosPerp : prj.ExamPosPara;
    const auto entry = static_cast<std::size_t>((across ? prj.ExamPosPerpNo : prj.ExamPosParaNo) + 1);
    std::vector<std::pair<int, int>> piles;
    if (entry >= frames.size()) return piles;
    const int along = across ? prj.KuiCountPerp() : prj.KuiCountPara();
    for (int line = frames[entry].FirstRow; line <= frames[entry].FirstRow + frames[entry].GroupFlag; ++line)
        for (int k = 1; k <= along; ++k) piles.push_back(across ? std::make_pair(line, k) : std::make_pair(k, line));
    return piles;
}

std::string PileName(int i, int j) { return "pile (" + std::to_string(i) + ", " + std::to_string(j) + ")"; }

/// The examined frame's piles as the frame rule takes them from the project.
std::vector<frame_piles::TypedPile> TypedPiles(const Project& prj)
{
    std::vector<frame_piles::TypedPile> typed;
    for (const auto& [i, j] : TypedFramePiles(prj)) {
        const KuiDimRecord& dim = prj.KuiTable[i][j].KuiDim;
        const double across = prj.KuiSpanPerp[static_cast<std::size_t>(j)];  // m from the deck's front edge
        const double head =
            prj.CalDirection == StudyDirection::Perp ? across : prj.KuiSpanPara[static_cast<std::size_t>(i)];
        // An RC slab keeps its depth along its cross fall (Apron, %): its
        // underside at the pile lies as far off the typed level as its top.
        const double soffit =
            prj.DeckBottomLevel + (prj.PierType == PierKind::Rc ? prj.Jobuko.Apron * across / 100.0 : 0.0);
        typed.push_back({PileName(i, j),
                         head,
                         dim.Length,
                         dim.TiltAngle,
                         prj.KuiTiltDir == Code(prj.CalDirection),
                         prj.KuiLengthMode != 0,
                         soffit});
    }
    return typed;
}

/// The examined frame's piles as the page rule weighs them, their axes from
/// the heads of the frame model; none when its piles are not the frame's.
std::vector<drosset::typed_pile_pages::TypedSteel> TypedSteelOf(const Project& prj, const std::string& frameBytes)
{
    const std::vector<std::pair<int, int>> piles = TypedFramePiles(prj);
    const std::vector<frame_piles::TypedPile> typed = TypedPiles(prj);
    const frame_piles::FramePiles frame = frame_piles::ReadFramePiles(frameBytes);
    std::vector<drosset::typed_pile_pages::TypedSteel> steel;
    const std::vector<std::size_t> chains = frame.fault.empty() ? frame.Piles() : std::vector<std::size_t>{};
    if (chains.size() != typed.size()) return steel;
    for (std::size_t c = 0; c < typed.size(); ++c) {
        const KuiDimRecord& dim = prj.KuiTable[piles[c].first][piles[c].second].KuiDim;
        const double axis = frame_piles::AxisLength(typed[c], frame.Head(chains[c]).z);
        const double joint = dim.SectChangePos > 0 ? dim.SectChangePos + (axis - dim.Length) : 0.0;
        // A joint typed at or above the head node leaves the frame's pile the lower wall.
        const bool lowerOnly = dim.SectChangePos > 0 && joint <= 0;
        steel.push_back({typed[c].name,
                         axis,
                         dim.TiltAngle,
                         dim.TiltAngle != 0 && !typed[c].inPlane,
                         dim.Diameter,
                         lowerOnly ? dim.Thick[1] : dim.Thick[0],
                         dim.Thick[1],
                         lowerOnly ? 0.0 : joint});
    }
    return steel;
}

/// The labels due on the cap-beam figure, on the load-displacement figures
/// (the elastic-limit mark) and on the study figures (their deck, seabed,
/// joint and tip levels), as the run's report summary ("shgn.csv") and its
/// histories ("h_sigN.csv") give them, counted against those the figures and
/// their tables write.
void CountFigureLabels(PierRun& run)
{
    drosset::CReportData job(run.folder);
    try {
        drosset::ReadPcHoro(job);
        job.HoroNames = drosset::HoroNameTable(job.HoroEdition);
        drosset::ReadShgn(job);
    } catch (const std::exception& e) {
        run.broken[kLabelsDropped].push_back(std::string("shgn.csv: ") + e.what());
        return;
    }
    const drosset::CShgnBasic& b = job.Basic;
    if (job.PcDeck && fs::exists(run.folder / "ZM_PCU.PZK")) {
        const auto& dims = job.PcDeck->CapBeamDim;
        run.Count("cap beam: dimensions",
                  CapBeamLabelCount(run.folder / "ZM_PCU.PZK", std::vector<double>(dims.begin(), dims.end())),
                  kLabelsDropped);
    }
    for (int d = 0; d < 2; ++d) {
        if (!fs::exists(run.folder / ("h_sig" + std::to_string(d) + ".csv"))) continue;
        const fs::path figure = run.folder / ("ZM_HSG" + std::to_string(d) + ".PZK");
        run.Count("load-displacement: elastic limit",
                  fs::exists(figure) ? ElasticLabelCount(figure, run.folder / "QSB_04HSIG.PDT")
                                     : LabelCount{1, 0, {figure.filename().string() + " not written"}},
                  kLabelsDropped);
    }
    const int n = b.KuiPerRow();
    for (int i = 0; i <= b.StudyRowSpan; ++i) {
        const fs::path figure = run.folder / ("ZM_KNT" + std::to_string(i) + ".PZK");
        const auto at = static_cast<std::size_t>(i * n);
        if (!fs::exists(figure) || at >= job.KuiList.size()) continue;
        const drosset::CKuiData& first = job.KuiList[at];
        // An RC deck along the face line stands its row's cross fall above its typed levels.
        double rise = 0;
        if (b.PierType == PierKind::Rc && b.CalDirection != StudyDirection::Perp) {
            if (first.Section.PosAcross && job.RcDeck)
                rise = *first.Section.PosAcross * job.RcDeck->CrossSlope / 100;
            else if (!first.ElemTop.empty())
                rise = first.ElemTop.front() - (b.DeckTopLevel + b.DeckBottomLevel) / 2;
        }
        const double soffit =
            b.PierType == PierKind::Rc || !job.PcDeck
                ? b.DeckBottomLevel
                : b.DeckTopLevel - job.PcDeck->CapBeamDim[5] - job.PcDeck->CapBeamDim[6] - job.PcDeck->PaveThick;
        StudyLevelsDue due;
        due.deck = {b.DeckTopLevel + rise, soffit + rise};
        const double front = b.DesignDepthFront, back = b.DesignDepthBack;
        if (b.CalDirection != StudyDirection::Perp)
            due.seabed = {first.Section.VirtualGround};
        else if (front != back)
            due.seabed = {front, back, (front + back) / 2};
        else
            due.seabed = {front};
        for (int j = 0; j < n && at + static_cast<std::size_t>(j) < job.KuiList.size(); ++j) {
            ++due.tips;
            if (job.KuiList[at + static_cast<std::size_t>(j)].Section.JointPos != 0) ++due.joints;
        }
        const StudyLevelCounts counts = StudyLevelCount(figure, due);
        run.Count("study figure: deck levels", counts.deck, kLabelsDropped);
        run.Count("study figure: seabed levels", counts.seabed, kLabelsDropped);
        run.Count("study figure: joint levels", counts.joints, kLabelsDropped);
        run.Count("study figure: tip levels", counts.tips, kLabelsDropped);
    }
}

/// Pier `prj` from the input check to the viewer's pages, every rule checked.
PierRun RunProject(Project prj, uint32_t seed, const FamilyTraits& traits)
{
    GuiApp();
    PierRun run;
    run.seed = seed;
    run.traits = traits;
    run.dir = std::make_unique<testsupport::TempDir>();

    // The input checks before a run: a pier of the family passes them.
    {
        ScriptedUserIO ui;
        ui.Expect(MsgAnswer::Ok);
        ScopedUi scoped(ui);
        // A pier drawn with corrosion through a wall is refused here, in the screens' words;
        // so is one whose tips stand short of the bearing sand, in clay of N 0, where the
        // driving screen's tip values are all that N.
        if (Chk_InputData(ModelScreenTexts(prj), prj) != 0 || Chk_RunInput(prj) != 0) {
            const std::string text = ui.shown().empty() ? "" : ui.shown().back().text;
            const bool told = traits.eatenWall || (traits.shortTips && text.starts_with("杭打設画面"));
            run.broken[told ? kRefusalInScreenWords : kRefused].push_back("input check: " + text);
        }
    }
    if (!run.broken.empty()) return run;

    // The run: writer, check-list data, frame model, analysis, results window.
    for (const std::string& fault :
         Intercepted([&] { run.folder = sample_folder::WriteCalcFile(run.dir->path(), prj); }))
        run.broken[kRefused].push_back("writer: " + fault);
    if (!run.broken.empty()) return run;
    WriteTextLines(run.folder / "CAL_DATA", {prj.JobName});  // CP932, as the run chain writes it
    testsupport::WriteBytes(run.folder / "TIMEDATE", "26/12/15\r\n09:30:00\r\n");
    for (const char* program : {"Wessary.exe", "Mirelka.exe"})
        if (!Ran(run, program)) return run;
    // The generator's flags, as the main window reads them before the analysis.
    {
        ScriptedUserIO ui;
        ui.Expect(MsgAnswer::Ok);
        ScopedUi scoped(ui);
        if (Chk_ModelFlags(run.folder.string()) != 0) {
            const std::string text = ui.shown().empty() ? "" : ui.shown().back().text;
            run.broken[InScreenWords(text) ? kRefusalInScreenWords : kRefused].push_back("CHK_DATA: " + text);
            return run;
        }
    }
    if (!Ran(run, "Tornquil.exe")) return run;
    for (const std::string& fault : OpenAndCloseResultsWindow(run.folder))
        run.broken[kRefused].push_back("results window: " + fault);
    if (!run.broken.empty()) return run;

    // The print: check list and report, laid out by the viewer.
    for (const char* program : {"Wessary.exe", "Drosset.exe"})
        if (!Ran(run, program)) return run;
    LaidOutReport report;
    report.folder = run.folder;
    Warnings warnings;
    std::vector<fs::path> chapters;
    for (const fs::path& file : ChapterFiles(run.folder)) {
        if (auto chapter = ReadChapter(file, warnings)) report.chapters.push_back(std::move(*chapter));
        if (file.filename().string().rfind("QSB_", 0) == 0 && file.filename().string() != "QSB_00CHCK.PDT")
            chapters.push_back(file);
    }
    report.pages = LoadReport(run.folder, warnings);
    for (const std::string& warning : warnings) run.broken[kRefused].push_back("viewer: " + warning);

    // The page rules.
    for (const fs::path& figure : FigureFiles(run.folder)) {
        for (const std::string& fault : FrameFaults(figure)) run.broken[kOutsideFrame].push_back(fault);
        for (const std::string& fault : LabelFaults(figure)) run.broken[LabelRule(figure)].push_back(fault);
        for (const std::string& fault : LabelsRunTogether(figure)) run.broken[kLabelsApartOnALine].push_back(fault);
        if (figure.filename().string().rfind("ZM_FRM", 0) == 0) {
            for (const std::string& fault : IndexBoxesNotApart(figure)) run.broken[kCloseUpIndex].push_back(fault);
            for (const std::string& fault : IndexLettersAmongTheFrame(figure))
                run.broken[kCloseUpIndex].push_back(fault);
        }
        const bool tablePage = figure.stem().string().back() == 'T';  // a study figure's table page
        if (figure.filename().string().rfind("ZM_KNT", 0) == 0 && !tablePage) {
            run.Count("study figure: batter angles", BatterAngleCount(figure), kLabelsDropped);
            run.Count("study figure: soil levels", SoilLevelCount(figure), kBoundaryLevels);
            run.Count("study figure: pile numbers", PileNumberCount(figure), kLabelsDropped);
        }
        if (const auto diagram = DiagramFileOf(figure)) {
            const std::string kind = diagram->pile < 0 ? "deck diagrams: " : "pile diagrams: ";
            const DiagramValueCounts values = DiagramValueCount(figure);
            run.CountAside(kind + "length labels", values.lengths, kLabelsDropped);
            run.CountAside(kind + "scale values", values.scales, kLabelsDropped);
        }
        if (figure.filename().string().rfind("ZM_KNT", 0) == 0) {
            for (const std::string& fault : HatchedBoundaries(figure)) run.broken[kSoilHatch].push_back(fault);
            for (const std::string& fault : BoundariesOverTheSeabed(figure))
                run.broken[kSoilUnderSeabed].push_back(fault);
            for (const std::string& fault : UnsignedSoilJoins(figure)) run.broken[kSoilJoins].push_back(fault);
            for (const std::string& fault : ForeignLabels(figure)) run.broken[kOwnPileLabels].push_back(fault);
        }
    }
    // Under QSB_SCREENSHOT_DIR: the study-condition figures and every figure that broke a rule.
    if (const char* shots = testsupport::ScreenshotDir())
        for (const fs::path& figure : FigureFiles(run.folder)) {
            const bool study = figure.filename().string().rfind("ZM_KNT", 0) == 0;
            if (!study && FrameFaults(figure).empty() && LabelFaults(figure).empty()) continue;
            if (const auto drawn = ReadFigure(figure, warnings)) {
                Page page;
                page.shapes = FigureShapes(*drawn);
                PageImage(page, 1640)
                    .save(QString::fromLocal8Bit(shots) + "/seed" + QString::number(seed) + "_" +
                          QString::fromStdString(figure.stem().string()) + ".png");
            }
        }
    // Under QSB_SCREENSHOT_DIR: the check list's pages too, "seedN_checklist_pNN.png".
    if (const char* shots = testsupport::ScreenshotDir())
        for (std::size_t p = 0, shown = 0; p < report.pages.size(); ++p) {
            const Page& page = report.pages[p];
            if (page.placed.empty() || report.chapters[page.placed.front().chapter].fileName != "QSB_00CHCK.PDT")
                continue;
            PageImage(page, 1230)
                .save(QString("%1/seed%2_checklist_p%3.png")
                          .arg(QString::fromLocal8Bit(shots))
                          .arg(seed)
                          .arg(++shown, 2, 10, QChar('0')));
        }
    const std::vector<fs::path> frameSheets = FrameSheetFiles(run.folder);
    for (const std::string& fault : NearEmptyCloseUps(frameSheets)) run.broken[kCloseUpNearEmpty].push_back(fault);
    run.CountAside("frame model: node and member numbers",
                   FrameNumberCountAside(run.folder / "datalist.csv", frameSheets),
                   kFrameNumbersRead);
    run.Count("frame model: part names", PartNameCount(frameSheets), kCloseUpIndex);
    CountFigureLabels(run);
    for (const std::string& fault : NodesPrintedOverOnTheWholeOnly(run.folder / "datalist.csv", frameSheets))
        run.broken[kNodesPrintedOver].push_back(fault);
    for (const std::string& fault : FrameSheetsWithoutCaption(report)) run.broken[kCloseUpCaption].push_back(fault);
    for (const std::string& fault : LoneTableRows(report)) run.broken[kTableBreak].push_back(fault);
    for (const std::string& fault : PageBreakFaults(report)) run.broken[kTableBreak].push_back(fault);
    for (const std::string& fault : StrandedTableParts(report)) run.broken[kStrandedParts].push_back(fault);
    for (const std::string& fault : Intercepted([&] { drosset::printed_formulas::ExpectOneWeight(run.folder); }))
        run.broken[kOneW].push_back(fault);
    for (const std::string& fault : Intercepted([&] {
             drosset::pages_agree::ExpectPileLayoutAsCheckList(run.folder);
             drosset::pages_agree::ExpectStudiedFrameAsCheckList(run.folder);
             drosset::pages_agree::ExpectSoilLayersOnce(run.folder);
             drosset::pages_agree::ExpectChapterFourSaysWhatChapterSevenSays(run.folder);
             drosset::pages_agree::ExpectDeckPositionsFromTheStretchStart(run.folder);
         }))
        run.broken[kPagesAgree].push_back(fault);
    for (const std::string& fault :
         Intercepted([&] { drosset::printed_formulas::CheckChapters(run.folder, chapters); }))
        run.broken[kFormula].push_back(fault);
    const std::string frameBytes = testsupport::ReadBytes(run.folder / kFrameFile);
    for (const std::string& fault : frame_piles::PileChainFaults(frameBytes)) run.broken[kFramePiles].push_back(fault);
    for (const std::string& fault : frame_piles::TypedPileFaults(frameBytes, TypedPiles(prj)))
        run.broken[kFramePiles].push_back(fault);
    const std::vector<drosset::typed_pile_pages::TypedSteel> steel = TypedSteelOf(prj, frameBytes);
    for (const std::string& fault : drosset::typed_pile_pages::SectionTableFaults(run.folder, steel))
        run.broken[kTypedPilePages].push_back(fault);
    for (const std::string& fault : drosset::typed_pile_pages::WeightFaults(run.folder, steel))
        run.broken[kTypedPilePages].push_back(fault);
    for (const std::string& fault : study_levels::StudyLevelFaults(run.folder, frameBytes))
        run.broken[kStudyLevels].push_back(fault);
    for (const std::string& fault : drosset::table_rules::PileTableFaults(run.folder, prj.DivPitch, TipLengths(prj)))
        run.broken[kPileRows].push_back(fault);
    for (const std::string& fault : drosset::table_rules::PileRowPointFaults(run.folder))
        run.broken[kPileRowX].push_back(fault);
    std::vector<double> deckStations = TypedDeckStations(prj);
    for (double x : LoadedFrameNodes(frameBytes)) deckStations.push_back(x);
    for (const std::string& fault : drosset::table_rules::DeckTableFaults(run.folder, prj.DivPitch, deckStations))
        run.broken[kDeckRows].push_back(fault);
    for (const std::string& fault : drosset::table_rules::DecimalsFaults(run.folder, chapters))
        run.broken[kDecimals].push_back(fault);
    for (const std::string& fault : drosset::table_rules::QuantityFormFaults(run.folder, chapters))
        run.broken[kDecimals].push_back(fault);
    for (const std::string& fault : CheckListColumnFaults(run.folder)) run.broken[kCheckListWidth].push_back(fault);
    for (const std::string& fault : JobNameFaults(report.pages, prj.JobName)) run.broken[kJobName].push_back(fault);
    return run;
}

/// Family pier `seed` from the input check to the viewer's pages.
PierRun RunPier(uint32_t seed)
{
    FamilyTraits traits;
    Project prj = FamilyPier(seed, &traits);
    return RunProject(std::move(prj), seed, traits);
}

// ---- in the suite ------------------------------------------------------------------------

/// Seeds whose piers cover the family's kinds at a small cost:
///   1   RC across the face line, 2 x 3 rows 2.2 m apart, 14 layers of 0.5 m,
///       tips in the bearing sand with the log going on below them (a layer
///       0.09 m below a tip), sections differing in a row, theta on,
///       inner-excavated piles under concrete, clay with Kh method 6 as an
///       old-format import carries it, passive formula 2
///   10  RC along the face line, 16 rows in one column, tips fixed, heads at
///       the deck's underside, no pile weight, a typed yield stress,
///       catalogue sections
///   45  RC across, one row of 4 piles, a layer 0.10 m below a tip, pitch
///       0.2 m, typed wall friction, a crane's moment, a moment at a height,
///       four corrosion ranges
///   65  PC along the face line, its cap beams along it too, a layer 0.07 m
///       below a tip, tips fixed, no rigid zone, typed M-phi points, girders
///       pinned
///   69  PC across, 20 layers, sections differing in a row, trilinear
///       piles, catalogue sections, five corrosion ranges
///   171 RC across, 3 x 3 rows 2.2 m apart, 20 layers, theta on, typed
///       M-phi points, no rigid zone
///   560 RC along, a battered pair sharing a head (6 degrees) beside the
///       column examined, a layer 0.05 m below a tip, a long job name,
///       inner-excavated piles under cement milk in gravel
///   39  RC across, one row of 3 piles, tips fixed, trilinear piles, the
///       deck's end fixed under half the connecting slab's weight (a load
///       its support carries, not the piles)
const uint32_t kSuiteSeeds[] = {1, 10, 45, 65, 69, 171, 560, 39};
/// Under the sanitizers one pier of each deck kind and study direction: the
/// same programs and readers run, on four of the eight piers.
const uint32_t kSanitizerSeeds[] = {1, 65, 69, 560};

/// Each suite pier's run, made once per test program.
const PierRun& Pier(uint32_t seed)
{
    static std::map<uint32_t, PierRun> runs;
    auto found = runs.find(seed);
    if (found == runs.end()) found = runs.emplace(seed, RunPier(seed)).first;
    return found->second;
}

class PierFamilyTest : public testing::TestWithParam<uint32_t> {
protected:
    /// Fails with every fault of the rules whose names start with `rule`.
    void ExpectKept(const std::string& rule)
    {
        const PierRun& run = Pier(GetParam());
        for (const auto& [name, faults] : run.broken)
            if (name.rfind(rule, 0) == 0)
                for (const std::string& fault : faults)
                    ADD_FAILURE() << "seed " << run.seed << " (" << run.traits.Summary() << "): " << name << ": "
                                  << fault;
    }
};

// A pier the screens accept runs through the chain to its pages.
TEST_P(PierFamilyTest, ChainRuns) { ExpectKept(kRefused); }

TEST_P(PierFamilyTest, FiguresInsideTheirFrames) { ExpectKept(kOutsideFrame); }

TEST_P(PierFamilyTest, OneWeight) { ExpectKept(kOneW); }

TEST_P(PierFamilyTest, PrintedFormulasEvaluate) { ExpectKept(kFormula); }

// What one page prints of a thing, another page and the check list print alike.
TEST_P(PierFamilyTest, PagesAgree) { ExpectKept(kPagesAgree); }

// No label over a label or struck by a line, in every figure of the report.
TEST_P(PierFamilyTest, LabelsApart) { ExpectKept("labels: "); }

// Every label due on a figure is written beside its mark, on a leader or in a table beside it.
TEST_P(PierFamilyTest, NoLabelDropped) { ExpectKept(kLabelsDropped); }

// Two labels on one line stand a quarter of their height apart, or one goes on a leader.
TEST_P(PierFamilyTest, LabelsOnOneLineApart) { ExpectKept(kLabelsApartOnALine); }

TEST_P(PierFamilyTest, TwoRowsOnEachSideOfATableBreak) { ExpectKept(kTableBreak); }

// No table head, heading block, closing line or short tail stranded at a
// break, as the pages' own text shows it.
TEST_P(PierFamilyTest, NoPartOfATableStranded) { ExpectKept(kStrandedParts); }

// Every pile of the frame runs straight from its typed tip to its head.
TEST_P(PierFamilyTest, FramePileIsTheTypedPile) { ExpectKept(kFramePiles); }

// Chapter 3 prints each pile's typed axis length and chapter 6 weighs its steel.
TEST_P(PierFamilyTest, PagesPrintTheTypedPile) { ExpectKept(kTypedPilePages); }

// A pile's section-force table has a row at the head, the tip and each print interval.
TEST_P(PierFamilyTest, SectionForceTablesCoverThePile) { ExpectKept(kPileRows); }

// A pile table's row prints its point's own x, not the whole metre it stands for.
TEST_P(PierFamilyTest, RowsPrintTheirPointsX) { ExpectKept(kPileRowX); }

// The superstructure's tables stand on the spans as typed: level distances, rows at the whole metres.
TEST_P(PierFamilyTest, DeckTablesStandOnTheTypedSpans) { ExpectKept(kDeckRows); }

TEST_P(PierFamilyTest, OneDecimalsFormatInATable) { ExpectKept(kDecimals); }

// The parts a close-up index outlines lie apart, their letters clear of the frame.
TEST_P(PierFamilyTest, CloseUpIndexBoxesApart) { ExpectKept(kCloseUpIndex); }

// Each close-up of the frame model names enough to be read and stands under
// the figure's caption; every node and member is named legibly on some sheet,
// a node printed over another on the whole figure on a close-up.
TEST_P(PierFamilyTest, FrameModelSheetsRead)
{
    ExpectKept(kCloseUpNearEmpty);
    ExpectKept(kCloseUpCaption);
    ExpectKept(kFrameNumbersRead);
    ExpectKept(kNodesPrintedOver);
}

// Every level the study-condition figure prints is a level of the frame model.
TEST_P(PierFamilyTest, StudyFigureLevelsAreTheFrameModels) { ExpectKept(kStudyLevels); }

// No two soil boundaries of a study-condition figure run over each other as a hatch.
TEST_P(PierFamilyTest, SoilBoundariesApart) { ExpectKept(kSoilHatch); }

// No soil boundary of a study-condition figure stands above the seabed it draws.
TEST_P(PierFamilyTest, SoilUnderTheSeabed) { ExpectKept(kSoilUnderSeabed); }

// Every soil boundary a study-condition figure draws has its level in the figure or in its tables.
TEST_P(PierFamilyTest, SoilBoundariesCarryTheirLevels) { ExpectKept(kBoundaryLevels); }

// Soil boundaries are joined from pile to pile only flat, between neighbours,
// and never across one another.
TEST_P(PierFamilyTest, SoilBoundariesJoinedLegibly) { ExpectKept(kSoilJoins); }

// Every label a study-condition figure ties to a pile (a batter angle, a
// joint's or a tip's level, a pile's number) stands nearer that pile than
// any other, or on a leader from its mark clear of the other piles.
TEST_P(PierFamilyTest, LabelsNearerTheirOwnPile) { ExpectKept(kOwnPileLabels); }

// Every line of the check list within the page's columns, every value in its column.
TEST_P(PierFamilyTest, CheckListWithinItsColumns) { ExpectKept(kCheckListWidth); }

// The job name prints as typed on every page, "$" and all.
TEST_P(PierFamilyTest, JobNameAsTyped) { ExpectKept(kJobName); }

INSTANTIATE_TEST_SUITE_P(Seeds, PierFamilyTest,
                         testsupport::SanitizerBuild() ? testing::ValuesIn(kSanitizerSeeds)
                                                       : testing::ValuesIn(kSuiteSeeds),
                         [](const testing::TestParamInfo<uint32_t>& row) {
                             return "seed" + std::to_string(row.param);
                         });

/// Family piers on which a reader once refused its writer's file: PC decks
/// of one girder span examined at the last of three pile rows, whose report
/// summary gives the examined frame's number (2) beyond the spans (1).
class ReadBackTest : public testing::TestWithParam<uint32_t> {};

TEST_P(ReadBackTest, RunsToAReport)
{
    if (testsupport::SanitizerBuild()) GTEST_SKIP() << "the family's piers under the sanitizers: PierFamilyTest";
    const PierRun run = RunPier(GetParam());
    for (const auto& [name, faults] : run.broken)
        if (name.rfind(kRefused, 0) == 0)
            for (const std::string& fault : faults)
                ADD_FAILURE() << "seed " << run.seed << ": " << name << ": " << fault;
    EXPECT_TRUE(fs::exists(run.folder / "QSB_08KEKA.PDT")) << "seed " << run.seed << ": no report";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReadBackTest, testing::Values(1971u, 1978u),
                         [](const auto& row) { return "seed" + std::to_string(row.param); });

/// Piers that cannot carry the first load step of a direction, kept as files
/// as the family once drew them: the method cannot push them, and the user
/// reads why in the screens' words.
struct CollapsingPier {
    const char* name;                // of its file in fixtures/piers
    uint32_t seed;                   // that drew it, for drawing it again
    std::vector<const char*> words;  // what the refusal says, in the screens' words
    const char* why;
};
void PrintTo(const CollapsingPier& c, std::ostream* os) { *os << c.name << ": " << c.why; }

const CollapsingPier kCollapsingSeeds[] = {
    {"thin_battered_pair_collapses",
     6,
     {"杭・上部工が塑性化", "初期設計震度（基本条件画面）", "杭径・肉厚（杭寸法画面）", "鉛直荷重（他外力画面）"},
     "a frame of two battered piles with thin walls yields into a mechanism"},
    {"tips_in_clay_short_of_sand",
     458,
     {"法線平行方向 1 列目・法線直角方向 ",
      "押込み支持力",
      "杭先端は粘性土 (c = 20.0 kN/m2) の層にあります",
      "杭長（杭寸法画面）",
      "杭先端の地盤（土質条件画面）"},
     "tips 7.7 m into a soft clay, 0.3 m short of the bearing sand: a pile's axial force under the deck's "
     "weight exceeds its push-in capacity"},
};

class CollapsingPierTest : public testing::TestWithParam<CollapsingPier> {};

TEST_P(CollapsingPierTest, RefusedInTheScreensWords)
{
    const CollapsingPier& c = GetParam();
    const Project prj = KeptPierFile(c.name);
    const PierRun run = RunProject(prj, c.seed, FamilyTraits{});
    ASSERT_EQ(run.broken.count(kRefusalInScreenWords), 1u) << c.why;
    EXPECT_EQ(run.broken.count(kRefused), 0u) << run.broken.at(kRefused).front();
    const std::string shown =
        RefusalInScreenWords(run.broken.at(kRefusalInScreenWords).front(), {}, {}, FramePileWords(prj));
    for (const char* words : c.words) EXPECT_NE(shown.find(words), std::string::npos) << words << " in " << shown;
}

INSTANTIATE_TEST_SUITE_P(Files, CollapsingPierTest, testing::ValuesIn(kCollapsingSeeds),
                         [](const testing::TestParamInfo<CollapsingPier>& row) { return std::string(row.param.name); });

/// Family piers kept as project files (fixtures/piers, main/model/tests) whose
/// study-condition figure broke its rules as the family once drew them. The
/// costly ones (10-15 s each) run with QSB_KEPT_PIERS_ALL=1 only.
struct KeptPier {
    const char* name;  // of its file in fixtures/piers
    uint32_t seed;     // that drew it, for drawing it again
    bool costly;
    const char* why;
    const char* verdict = nullptr;  // of both directions, in the window and chapter 7; nullptr: not checked
    std::vector<std::string> verdictWords = {};  // each in chapter 7's and chapter 8's notes
};
const KeptPier kKeptPiers[] = {
    {"along_face_seabed_above_drawing",
     738,
     false,
     "along the face line: the seabed's line lies above the drawing; neighbours' layers differ (fans)"},
    // Both directions run away (3.0 m) after kh 0.070 and 0.030, no pile at
    // its elastic limit: the next step's load bounds Py far below kh W 568.938.
    {"along_face_battered_pairs_deep_log",
     765,
     false,
     "along the face line, battered pairs, a soil log 44 m below a tip: the seabed through the caption",
     "N.G.",
     {"第8ステップ（kh = 0.080）の荷重を支えられず Py ≦ 182.060 kN（上限値）",
      "Ra ≦ 1.264911 × 182.060 = 230.290 < kh W = 568.938",
      "第4ステップ（kh = 0.040）の荷重を支えられず Py ≦ 91.030 kN（上限値）",
      "Ra ≦ 1.264911 × 91.030 = 115.145 < kh W = 568.938"}},
    {"along_face_twenty_layers_differing",
     814,
     false,
     "along the face line, 20 layers differing between piles (fans), the seabed above the drawing"},
    {"battered_under_sloped_seabed",
     482,
     true,
     "battered piles under a sloped seabed: the soil stands no higher than the seabed drawn"},
    {"twenty_close_piles_layers_differing",
     875,
     true,
     "20 piles 2.1 m apart whose layers differ (a hatch over the piles)"},
    {"twenty_piles_bundle_under_tip", 893, true, "20 piles; 14 layers differing between piles (a bundle under a tip)"},
};

/// The texts of the fields of `form` in a chapter file.
std::vector<std::string> FormTexts(const fs::path& chapter, const std::string& form)
{
    std::vector<std::string> texts;
    for (const drosset::printed_formulas::Placement& p : drosset::printed_formulas::PlacementsOf(chapter, form))
        for (const auto& [k, text] : p.fields) texts.push_back(text);
    return texts;
}

/// The verdict of both directions of a pier run: the results window's on
/// its files and chapter 7's, and the words chapters 7 and 8 give for it.
void ExpectVerdict(const fs::path& folder, const KeptPier& kept)
{
    ResultsData data;
    Read_KekkaFiles(folder, data);
    for (int d = 0; d < 2; ++d) {
        Show_CheckPanel(data, d);
        EXPECT_STREQ(VerdictMark(Choose_Step(data, d, data.ElasticStep[d]).Check.Verdict), kept.verdict)
            << "results window, direction " << d;
    }
    const bool judged = std::string(kept.verdict) != VerdictMark(CapacityVerdict::NotJudged);
    int printed = 0;
    for (const std::string& text : FormTexts(folder / "QSB_07KSSA.PDT", judged ? "QSB_KSS06.PFM" : "QSB_KSS08.PFM"))
        printed += text == kept.verdict ? 1 : 0;
    EXPECT_EQ(printed, 2) << "chapter 7's verdict of both directions";
    const std::vector<std::string> seven = FormTexts(folder / "QSB_07KSSA.PDT", "QSB_KSS07.PFM");
    const std::vector<std::string> eight = FormTexts(folder / "QSB_08KEKA.PDT", "QSB_RLT02.PFM");
    for (const std::string& words : kept.verdictWords) {
        const auto in = [&words](const std::vector<std::string>& texts) {
            return std::any_of(texts.begin(), texts.end(), [&words](const std::string& t) {
                return t.find(words) != std::string::npos;
            });
        };
        EXPECT_TRUE(in(seven)) << "chapter 7: " << words;
        EXPECT_TRUE(in(eight)) << "chapter 8: " << words;
    }
}

/// Copies every file a run wrote in `folder` to `to`.
void KeepOutputs(const fs::path& folder, const fs::path& to)
{
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && !entry.is_symlink())
            fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}

/// Puts the program's state back as it was when the test leaves.
struct RestoredApp {
    ProgramState saved = App;
    ~RestoredApp() { App = saved; }
};

class KeptPierTest : public testing::TestWithParam<KeptPier> {};

// The study-condition figure keeps inside its frame, no label of it is
// struck by a line or runs into another, the levels it prints are the
// frame model's, each soil boundary it draws carries its level and stands
// under the seabed, and its soil boundaries are joined from pile to pile
// only as a drafter would.
TEST_P(KeptPierTest, StudyFigureKeepsItsRules)
{
    const KeptPier& kept = GetParam();
    if (testsupport::SanitizerBuild()) GTEST_SKIP() << "the family's piers under the sanitizers: PierFamilyTest";
    if (kept.costly && std::getenv("QSB_KEPT_PIERS_ALL") == nullptr) GTEST_SKIP() << "costly: QSB_KEPT_PIERS_ALL=1";
    const RestoredApp restored;
    const Project prj = KeptPierFile(kept.name);
    if (HasFailure()) return;
    const PierRun run = RunProject(prj, kept.seed, FamilyTraits{});
    for (const auto& [rule, faults] : run.broken)
        for (const std::string& fault : faults)
            if (rule == kRefused || rule == "labels: study conditions" || rule == kStudyLevels || rule == kSoilHatch ||
                rule == kSoilUnderSeabed || rule == kBoundaryLevels || rule == kSoilJoins || rule == kOwnPileLabels ||
                (rule == kOutsideFrame && fault.rfind("ZM_KNT", 0) == 0))
                ADD_FAILURE() << kept.why << ": " << rule << ": " << fault;
    EXPECT_FALSE(run.folder.empty() || !fs::exists(run.folder / "ZM_KNT0.PZK")) << kept.why;
    if (const char* keep = std::getenv("QSB_SWEEP_KEEP"); keep != nullptr && !run.folder.empty())
        KeepOutputs(run.folder, fs::path(keep) / (std::string("kept_") + kept.name));
    if (kept.verdict != nullptr && !run.folder.empty()) ExpectVerdict(run.folder, kept);
}

INSTANTIATE_TEST_SUITE_P(Files, KeptPierTest, testing::ValuesIn(kKeptPiers),
                         [](const testing::TestParamInfo<KeptPier>& row) { return std::string(row.param.name); });

struct SoffitLengthPier {
    uint32_t seed;
    const char* why;
};
void PrintTo(const SoffitLengthPier& c, std::ostream* os) { *os << "seed " << c.seed << ": " << c.why; }

class SoffitLengthTest : public testing::TestWithParam<SoffitLengthPier> {};

// Family piers of battered jointed piles typed with their lengths from the
// deck's underside (杭頭位置 上部工下端), the underside at each pile where
// the deck has a cross fall: the frame model and the pages hold the typed
// piles, the study-condition figure prints each joint and tip at a node of
// the frame model, and the chain runs.
TEST_P(SoffitLengthTest, JointsAndTipsAtTheFrameModelsNodes)
{
    const SoffitLengthPier& c = GetParam();
    if (testsupport::SanitizerBuild()) GTEST_SKIP() << "the family's piers under the sanitizers: PierFamilyTest";
    const RestoredApp restored;
    Project prj = FamilyPier(c.seed);
    prj.KuiLengthMode = 1;
    const PierRun run = RunProject(prj, c.seed, FamilyTraits{});
    for (const char* rule : {kRefused, kStudyLevels, kFramePiles, kTypedPilePages})
        if (run.broken.count(rule))
            for (const std::string& fault : run.broken.at(rule))
                ADD_FAILURE() << c.why << ": " << rule << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, SoffitLengthTest,
    testing::Values(SoffitLengthPier{177, "RC across the face line, a pair battered 18 degrees, a cross fall"}),
    [](const testing::TestParamInfo<SoffitLengthPier>& row) { return "seed" + std::to_string(row.param.seed); });

struct PagedPier {
    uint32_t seed;
    const char* why;
};
void PrintTo(const PagedPier& c, std::ostream* os) { *os << "seed " << c.seed << ": " << c.why; }

class PagedPierTest : public testing::TestWithParam<PagedPier> {};

// Family piers whose figures once dropped a label or whose pages stranded a
// part of a table: every label due is written or listed, and no page breaks
// a table, its closing block or a heading block from what they belong to.
TEST_P(PagedPierTest, EveryLabelWrittenAndNothingStranded)
{
    const PagedPier& c = GetParam();
    if (testsupport::SanitizerBuild()) GTEST_SKIP() << "the family's piers under the sanitizers: PierFamilyTest";
    const RestoredApp restored;
    const PierRun run = RunPier(c.seed);
    for (const char* rule : {kRefused, kLabelsDropped, kTableBreak, kStrandedParts, "labels: study conditions"})
        if (run.broken.count(rule))
            for (const std::string& fault : run.broken.at(rule))
                ADD_FAILURE() << c.why << ": " << rule << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, PagedPierTest,
    testing::Values(PagedPier{1765, "RC, 14 piles, 9 battered: the study figure had room for one batter angle of nine"},
                    PagedPier{
                        1929,
                        "a pile seen from the side ends chapter 3's section tables: its note of two lines and the "
                        "yield-stress key stood alone on a page"}),
    [](const testing::TestParamInfo<PagedPier>& row) { return "seed" + std::to_string(row.param.seed); });

/// The faults of the frame model Mirelka writes for `prj` against the
/// rule's own typed piles: chains that are no straight pile, tips off the
/// typed axis.
std::vector<std::string> TypedPileFrameFaults(Project prj)
{
    testsupport::TempDir dir;
    const fs::path folder = sample_folder::WriteSampleFrame(dir.path(), prj);
    const std::string frameBytes = testsupport::ReadBytes(folder / kFrameFile);
    std::vector<std::string> faults = frame_piles::PileChainFaults(frameBytes);
    for (const std::string& fault : frame_piles::TypedPileFaults(frameBytes, TypedPiles(prj))) faults.push_back(fault);
    return faults;
}

/// The RC sample's frame model holds the rule's typed piles with either
/// head position: its deck's cross fall lifts the underside 0.04 m at pile 1
/// and 0.37 m at pile 4, and a length typed from the underside starts there.
TEST(SampleRcFrame, TypedPilesUnderASlopedDeck)
{
    LoadInstalledCatalogues();
    for (const int16_t mode : {0, 1}) {
        Project prj = SampleRcProject();
        prj.KuiLengthMode = mode;
        const std::vector<frame_piles::TypedPile> typed = TypedPiles(prj);
        ASSERT_FALSE(typed.empty());
        EXPECT_NEAR(typed.back().deckBottom - typed.front().deckBottom, 0.37 - 0.04, 1e-9) << "mode " << mode;
        for (const std::string& fault : TypedPileFrameFaults(prj)) ADD_FAILURE() << "mode " << mode << ": " << fault;
    }
}

/// The PC sample's frame model holds the rule's typed piles with either
/// head position where its underside is typed at +3.000, 0.3 m above the
/// head nodes in the cap beams: a length typed from it ends at its tip.
TEST(SamplePcFrame, TypedPilesUnderAnUndersideAboveTheHeads)
{
    LoadInstalledCatalogues();
    for (const int16_t mode : {0, 1}) {
        Project prj = SamplePcProject();
        prj.KuiLengthMode = mode;
        prj.DeckBottomLevel = 3.0;
        for (const std::string& fault : TypedPileFrameFaults(prj)) ADD_FAILURE() << "mode " << mode << ": " << fault;
    }
}

/// The RC sample with theta on: chapter 7 prints theta, the factor and Ra
/// from values that give them by hand, and the rest of its pages keep the
/// rules.
TEST(SampleWithTheta, ChapterSevenChecksByHand)
{
    LoadInstalledCatalogues();
    Project prj = SampleRcProject();
    prj.ThetaMethod = 1;
    const PierRun run = RunProject(prj, 0, FamilyTraits{});
    for (const auto& [rule, faults] : run.broken)
        for (const std::string& fault : faults) ADD_FAILURE() << rule << ": " << fault;
    ASSERT_FALSE(run.folder.empty());
    EXPECT_FALSE(drosset::printed_formulas::PlacementsOf(run.folder / "QSB_07KSSA.PDT", "QSB_KSS03.PFM").empty())
        << "theta is printed";
}

/// The vertical loads of frame-model file `bytes` (CR LF lines) added up
/// (kN): the nodes' V and the members' vertical line loads (tables 3 and 4,
/// kN/m) over their lengths.
double FrameVerticalLoad(const std::string& bytes)
{
    std::vector<std::vector<std::string>> lines;
    std::stringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(frame_piles::Values(line));
    }
    const auto number = [](const std::vector<std::string>& v, std::size_t k) {
        return k < v.size() ? std::atof(v[k].c_str()) : 0.0;
    };
    std::vector<frame_piles::Point> nodes;
    double total = 0;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::vector<std::string>& head = lines[at];
        if (head.size() != 2) continue;
        const std::size_t rows = static_cast<std::size_t>(std::atoi(head[1].c_str()));
        if (head[0] == "1011") {
            for (std::size_t n = 1; n <= rows && at + n < lines.size(); ++n) {
                nodes.push_back({number(lines[at + n], 0), number(lines[at + n], 1)});
                total += number(lines[at + n], 5);
            }
        } else if (head[0] == "1111") {
            for (std::size_t m = 0; m < rows && at + 2 * m + 2 < lines.size(); ++m) {
                const std::vector<std::string>& ends = lines[at + 2 * m + 1];
                const std::vector<std::string>& loads = lines[at + 2 * m + 2];
                const auto i = static_cast<std::size_t>(number(ends, 0)), j = static_cast<std::size_t>(number(ends, 1));
                if (i >= nodes.size() || j >= nodes.size()) continue;
                const double length = std::hypot(nodes[j].x - nodes[i].x, nodes[j].z - nodes[i].z);
                total += (number(loads, 2) + number(loads, 3)) / 2.0 * length;
            }
        }
    }
    return total;
}

/// The PC sample with its cap beams along the face line, studied along them:
/// the frame carries every weight chapter 2 counts, both curbs among them,
/// and every rule of the sweep holds.
TEST(SamplePcAlongBeams, FrameCarriesTheWeightChapterTwoPrints)
{
    LoadInstalledCatalogues();
    const PierRun run = RunProject(SamplePcAlongBeamsProject(), 0, FamilyTraits{});
    for (const auto& [rule, faults] : run.broken)
        for (const std::string& fault : faults) ADD_FAILURE() << rule << ": " << fault;
    ASSERT_FALSE(run.folder.empty());
    // By hand, on the frame of pile column 1 (an outer beam, loading width
    // 4.625 m, girders carried over 4.625 - 1.2 / 2 = 4.025 m):
    //   beam, 1.8 m wide: 2 x 1.5 x 66.15 + 4 x 0.5 x (66.15 + 52.92) / 2
    //     + 2 x 6.5 x 52.92 + 2.0 x 66.15                      = 1137.780
    //   slab: R(4.025 x 164.512 / 20) = 33.108 kN/m x 20         =  662.160
    //   joint (the beam's vertical part): 1.2 x 0.6 x 24.5 x 20  =  352.800
    //   pavement: R(4.625 x 0.1 x 22.5) = 10.406 x (20 - 0.55)   =  202.397
    //   curbs: (0.425 x 0.5 + 0.05^2 / 2 + 0.275 x 0.05) x 24.5 x 4.025
    //     + ((0.1 + 0.425) x 0.5 + 0.05^2 / 2 + 0.375 x 0.05) x 24.5 x 4.025
    //     = 22.434 + 27.858                                      =   50.292
    //   crane 700, surcharge 5 x 4.625 x 20 = 462.5              = 1162.500
    constexpr double kW = 3567.929;
    const std::vector<drosset::printed_formulas::Placement> totals =
        drosset::printed_formulas::PlacementsOf(run.folder / "QSB_02GRYK.PDT", "QSB_GKT00.PFM");
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_NEAR(std::atof(drosset::printed_formulas::Field(totals[0], 6).c_str()), kW, 0.0005) << "chapter 2's W";
    EXPECT_NEAR(FrameVerticalLoad(testsupport::ReadBytes(run.folder / kFrameFile)), kW, 0.0005) << "the frame's loads";
}

/// A pier the family once drew (seed 92) with corrosion through a wall: the
/// run check refuses it before any program runs, naming the corrosion and
/// the wall.
TEST(EatenWallPierTest, RefusedByTheRunCheck)
{
    const Project prj = KeptPierFile("corrosion_through_wall");
    ASSERT_FALSE(testing::Test::HasFailure());
    ScriptedUserIO ui;
    ui.Expect(MsgAnswer::Ok);
    ScopedUi scoped(ui);
    EXPECT_NE(Chk_RunInput(prj), 0);
    ASSERT_FALSE(ui.shown().empty());
    for (const char* words : {"基本条件画面（腐食）", "腐食代", "肉厚"})
        EXPECT_NE(ui.shown().back().text.find(words), std::string::npos) << ui.shown().back().text;
}

// ---- the family's files through the main window's reader --------------------------

/// A family pier, saved as the screens' save writes it and as the run writes
/// its calculation file, opens in the main window: the reader takes both
/// without a message and reads back the pier that was written.
TEST(PierFamilyFile, ReadsBackThroughTheProjectReader)
{
    const RestoredApp restored;  // the save sets the caption and the file name
    LoadInstalledCatalogues();
    testsupport::TempDir dir;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        Project pier = FamilyPier(seed);
        for (const int16_t flag : {0, 1}) {
            const std::string path = (dir / ("family" + std::to_string(flag) + ".qsb")).string();
            ScriptedUserIO ui;  // any message box fails the test
            ScopedUi scoped(ui);
            ASSERT_TRUE(Write_ProjectFile(path, flag, pier)) << "seed " << seed;
            Project read = ScreensKeptFrom(pier);
            ASSERT_TRUE(Read_ProjectFile(path, read)) << "seed " << seed << ", flag " << flag;
            const std::vector<std::string> want = Build_ProjectFileLines(pier, App.DataVersion);
            const std::vector<std::string> got = Build_ProjectFileLines(read, App.DataVersion);
            const auto differs = std::mismatch(want.begin(), want.end(), got.begin(), got.end());
            EXPECT_TRUE(differs.first == want.end() && differs.second == got.end())
                << "seed " << seed << ", flag " << flag << ", line " << differs.first - want.begin() + 1 << ": \""
                << (differs.first == want.end() ? "" : *differs.first) << "\" read back as \""
                << (differs.second == got.end() ? "" : *differs.second) << "\"";
        }
    }
}

/// The tip N the analysis takes from a pile's driving lines in the
/// calculation file: the tip value of a driven pile, the final-blow or
/// cement-milk N of an inner-excavated one; none where its work method reads
/// no N (concrete placing, the embedded pile's own check).
std::optional<double> TipNTheAnalysisReads(const CalFile& f, std::size_t pile)
{
    const std::array<double, 3> v = cal::DrivingValues(f.Piles.at(pile).Driving, f.DrivingMethod, f.NakaboriMethod);
    if (f.DrivingMethod == 0) return v[0];
    if (f.DrivingMethod != 1) return std::nullopt;
    if (f.NakaboriMethod == 0) return v[1];
    if (f.NakaboriMethod == 1 || f.NakaboriMethod == 2) return v[0];
    return std::nullopt;
}

/// Writes `prj` as the run's calculation file and reads it back as the child
/// programs do.
CalFile AsTheAnalysisReadsIt(Project& prj, const testsupport::TempDir& dir)
{
    const fs::path path = dir / "TVK_WIN.CAL";
    ScriptedUserIO ui;  // any message box fails the test
    ScopedUi scoped(ui);
    EXPECT_TRUE(Write_ProjectFile(path.string(), 1, prj));
    return ReadCalFile(path);
}

struct TipNMethodCase {
    int16_t driving, nakabori;
    double want;  // the distinct value typed into the field the method reads; 0: none
    const char* why;
};

class TipNOfEachMethod : public testing::TestWithParam<TipNMethodCase> {};

/// A pier typed by hand with a different value in every driving field: the
/// tip N read is the one of the field the pile's work method uses.
TEST_P(TipNOfEachMethod, IsTheFieldTheWorkMethodReads)
{
    const TipNMethodCase c = GetParam();
    const RestoredApp restored;
    LoadInstalledCatalogues();
    testsupport::TempDir dir;
    Project pier = SamplePcProject();
    pier.DrivingMethod = c.driving;
    pier.NakaboriMethod = c.nakabori;
    // Every pile alike: the run's rules want the tip values of the method
    // on every pile.
    const KuiDrivingRecord d = {.TipN = 11,
                                .MeanN4D = 12,
                                .PlugRatio = 0.13,
                                .EmbedRatio = 1.4,
                                .TipNBlow = 15,
                                .TipNMilkSand = 16,
                                .TipNMilkGravel = 17,
                                .TipQu = 18,
                                .PlugEffect = 0.19,
                                .TipNEmbed = 20};
    for (auto& row : pier.KuiTable)
        for (KuiRecord& kui : row) kui.KuiDriving = d;
    const std::optional<double> got = TipNTheAnalysisReads(AsTheAnalysisReadsIt(pier, dir), 0);
    if (c.want == 0) {
        EXPECT_FALSE(got.has_value()) << c.why;
    } else {
        ASSERT_TRUE(got.has_value()) << c.why;
        EXPECT_EQ(*got, c.want) << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkMethods, TipNOfEachMethod,
    testing::Values(TipNMethodCase{0, 2, 11, "driven: the N at the tip, whatever the unused work method says"},
                    TipNMethodCase{1, 0, 15, "final blow: the blow N beside the embedment ratio"},
                    TipNMethodCase{1, 1, 16, "cement milk in a sand tip layer"},
                    TipNMethodCase{1, 2, 17, "cement milk in a gravel tip layer"},
                    TipNMethodCase{1, 3, 0, "concrete placing in gravel and sand reads no N"},
                    TipNMethodCase{1, 5, 0, "concrete placing in hard clay reads qu, not N"}));

/// The tip N values a family pier types are those of the soil its tips stand
/// in, read as the analysis reads them, for every work method that reads
/// one; the mean over four diameters above a tip lies within the N values
/// of the layers there.
TEST(PierFamilyDraw, TipNValuesOfTheSoilAtTheTip)
{
    const RestoredApp restored;
    LoadInstalledCatalogues();
    testsupport::TempDir dir;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Project p = FamilyPier(seed);
        const CalFile read = AsTheAnalysisReadsIt(p, dir);
        // Concrete placing reads no N (a constant, or the hard clay's qu).
        if (p.DrivingMethod == 1 && read.NakaboriMethod >= 3) continue;
        for (int i = 1; i <= p.KuiCountPara(); ++i)
            for (int j = 1; j <= p.KuiCountPerp(); ++j) {
                const KuiRecord& k = p.KuiTable[i][j];
                const double tip = AxisOf(p, i, j).tip, above = tip + 4.0 * k.KuiDim.Diameter / 1000.0;
                double atTip = -1, least = 1e9, most = -1e9;
                for (int q = 1; q <= k.KuiDoso.DosoCount; ++q) {
                    const auto u = static_cast<std::size_t>(q);
                    const double top = k.KuiDoso.DosoTop[u];
                    const double bottom = q < k.KuiDoso.DosoCount ? k.KuiDoso.DosoTop[u + 1] : -1e9;
                    if (top >= tip) atTip = k.KuiDoso.NValue[u];
                    if (top > tip && bottom < above) {
                        least = std::min(least, k.KuiDoso.NValue[u]);
                        most = std::max(most, k.KuiDoso.NValue[u]);
                    }
                }
                const auto pile = static_cast<std::size_t>((i - 1) * p.KuiCountPerp() + (j - 1));
                const std::optional<double> typed = TipNTheAnalysisReads(read, pile);
                ASSERT_TRUE(typed.has_value()) << "seed " << seed << ": a work method that reads no tip N";
                EXPECT_EQ(*typed, atTip) << "seed " << seed << ", pile " << i << "," << j << " with its tip at " << tip;
                if (p.DrivingMethod == 0) {
                    EXPECT_GE(k.KuiDriving.MeanN4D, least) << "seed " << seed << ", pile " << i << "," << j;
                    EXPECT_LE(k.KuiDriving.MeanN4D, most) << "seed " << seed << ", pile " << i << "," << j;
                }
            }
    }
}

// ---- the sweep ---------------------------------------------------------------------------

/// Copies the regular files a run wrote (its program folder, links to the
/// programs left out) into `to`.
/// With QSB_SWEEP_COUNT (and QSB_SWEEP_FIRST, default 1): runs that many
/// seeds and prints per pier its seed, its kind and each rule it broke with
/// its first fault, then how many piers broke each rule; with
/// QSB_SWEEP_KINDS_ONLY, only each pier's kind. With QSB_SWEEP_KEEP=DIR
/// every file a pier's run wrote is kept in DIR/seedN (and, with
/// QSB_SWEEP_SAMPLES, the two samples' in DIR/sample_rc and DIR/sample_pc),
/// for comparing the outputs of two builds. Fails where a pier breaks a
/// rule (a refusal in the screens' words is none); the labels placed
/// against those due are summed up.
TEST(PierFamilySweep, PrintsTheRulesEachPierBreaks)
{
    const char* keep = std::getenv("QSB_SWEEP_KEEP");
    if (keep != nullptr && std::getenv("QSB_SWEEP_SAMPLES") != nullptr) {
        LoadInstalledCatalogues();
        const std::pair<const char*, Project> samples[] = {{"sample_rc", SampleRcProject()},
                                                           {"sample_pc", SamplePcProject()}};
        for (const auto& [name, project] : samples) {
            const PierRun run = RunProject(project, 0, FamilyTraits{});
            std::cout << name << (run.broken.empty() ? ": ok" : "") << '\n';
            for (const auto& [rule, faults] : run.broken)
                std::cout << "  " << rule << " (" << faults.size() << "): " << PlaceLine(faults.front()) << '\n';
            if (!run.folder.empty()) KeepOutputs(run.folder, fs::path(keep) / name);
        }
    }
    const char* count = std::getenv("QSB_SWEEP_COUNT");
    if (count == nullptr) GTEST_SKIP() << "QSB_SWEEP_COUNT not set";
    const char* first = std::getenv("QSB_SWEEP_FIRST");
    const uint32_t from = first ? static_cast<uint32_t>(std::strtoul(first, nullptr, 10)) : 1u;
    const uint32_t n = static_cast<uint32_t>(std::strtoul(count, nullptr, 10));
    std::map<std::string, int> piersBreaking;
    int refused = 0, breaking = 0;
    std::map<std::string, LabelCount> labels;                               // figure and label kind -> due and placed
    std::map<std::string, int> onLeader;                                    // kind -> on a leader
    const bool kindsOnly = std::getenv("QSB_SWEEP_KINDS_ONLY") != nullptr;  // the piers' kinds, nothing run
    for (uint32_t seed = from; seed < from + n; ++seed) {
        if (kindsOnly) {
            FamilyTraits traits;
            FamilyPier(seed, &traits);
            std::cout << "seed " << seed << ": " << traits.Summary() << '\n';
            continue;
        }
        FamilyTraits drawn;
        const Project prj = FamilyPier(seed, &drawn);
        const PierRun run = RunProject(prj, seed, drawn);
        std::cout << "seed " << seed << ": " << run.traits.Summary() << "; read back: " << ReadBackConfiguration(prj)
                  << (run.broken.empty() ? ": ok" : "") << '\n';
        if (keep != nullptr && !run.folder.empty())
            KeepOutputs(run.folder, fs::path(keep) / ("seed" + std::to_string(seed)));
        for (const auto& [rule, faults] : run.broken) {
            std::cout << "  " << rule << " (" << faults.size() << "): " << PlaceLine(faults.front()) << '\n';
            ++piersBreaking[rule];
        }
        if (run.broken.count(kRefused) || run.broken.count(kReadBack)) ++refused;
        if (std::any_of(run.broken.begin(), run.broken.end(), [](const auto& rule) {
                return rule.first != kRefusalInScreenWords;
            }))
            ++breaking;
        for (const auto& [kind, tally] : run.labels) {
            labels[kind].due += tally.due;
            labels[kind].placed += tally.placed;
            labels[kind].listed += tally.listed;
        }
        for (const auto& [kind, leaders] : run.onLeader) onLeader[kind] += leaders;
        std::cout.flush();
    }
    std::cout << "summary: " << n << " piers, " << refused << " refused\n";
    int labelsDue = 0, labelsPlaced = 0;
    for (const auto& [kind, tally] : labels) {
        std::cout << "summary: labels of " << kind << ": placed " << tally.placed << " of " << tally.due << " due, "
                  << tally.due - tally.placed << " dropped\n";
        if (tally.listed > 0) std::cout << "summary: listed labels of " << kind << ": " << tally.listed << '\n';
        labelsDue += tally.due;
        labelsPlaced += tally.placed;
    }
    std::cout << "summary: labels placed " << labelsPlaced << " of " << labelsDue << " due, "
              << labelsDue - labelsPlaced << " dropped\n";
    for (const auto& [kind, leaders] : onLeader)
        std::cout << "summary: set aside of " << kind << ": on a leader " << leaders << ", listed "
                  << labels[kind].listed << '\n';
    for (const auto& [rule, piers] : piersBreaking) std::cout << "summary: " << rule << ": " << piers << " piers\n";
    EXPECT_EQ(breaking, 0) << "piers that break a rule";
}

/// With QSB_SWEEP_GAPS_IN=DIR (runs kept by QSB_SWEEP_KEEP): per run, the
/// first pair of labels on one line that stand too close (LabelsRunTogether),
/// then the pairs and the runs that have any, and beside them the faults of
/// the other label and frame rules. Never fails: read by a person.
TEST(PierFamilySweep, CountsLabelsRunTogetherInKeptRuns)
{
    const char* kept = std::getenv("QSB_SWEEP_GAPS_IN");
    if (kept == nullptr) GTEST_SKIP() << "QSB_SWEEP_GAPS_IN not set";
    GuiApp();  // the ink of a text is measured in the page font
    int pairs = 0, runs = 0, withPairs = 0, otherFaults = 0;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(kept))
        if (entry.is_directory()) folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) {
        ++runs;
        int here = 0;
        for (const fs::path& figure : FigureFiles(folder)) {
            const std::vector<std::string> faults = LabelsRunTogether(figure);
            here += static_cast<int>(faults.size());
            if (!faults.empty()) std::cout << folder.filename().string() << ": " << faults.front() << '\n';
            otherFaults += static_cast<int>(LabelFaults(figure).size() + FrameFaults(figure).size());
        }
        pairs += here;
        withPairs += here > 0;
    }
    std::cout << "summary: " << runs << " runs, " << pairs << " pairs of labels run together in " << withPairs
              << " runs; " << otherFaults << " faults of the other label and frame rules\n";
}

/// With QSB_SWEEP_PAGES_IN=DIR (runs kept by QSB_SWEEP_KEEP): lays each
/// run's report out again with the current viewer and applies the page-break
/// rules (rows on each side of a break, nothing of a table stranded), each
/// fault one line, then the runs and the faults. Fails where a rule breaks.
TEST(PierFamilySweep, ChecksPageBreaksInKeptRuns)
{
    const char* kept = std::getenv("QSB_SWEEP_PAGES_IN");
    if (kept == nullptr) GTEST_SKIP() << "QSB_SWEEP_PAGES_IN not set";
    GuiApp();
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(kept))
        if (entry.is_directory()) folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    int faults = 0, withFaults = 0;
    for (const fs::path& folder : folders) {
        LaidOutReport report;
        report.folder = folder;
        Warnings warnings;
        for (const fs::path& file : ChapterFiles(folder))
            if (auto chapter = ReadChapter(file, warnings)) report.chapters.push_back(std::move(*chapter));
        report.pages = LoadReport(folder, warnings);
        std::vector<std::string> found = LoneTableRows(report);
        for (std::vector<std::string> more : {PageBreakFaults(report), StrandedTableParts(report)})
            found.insert(found.end(), more.begin(), more.end());
        for (const std::string& fault : found) std::cout << folder.filename().string() << ": " << fault << '\n';
        faults += static_cast<int>(found.size());
        withFaults += found.empty() ? 0 : 1;
    }
    std::cout << "summary: " << folders.size() << " runs, " << faults << " page-break faults in " << withFaults
              << " runs\n";
    EXPECT_EQ(faults, 0);
}

// ---- The edges of the domains of the analysis' operands run the whole chain
// to a report: no program refuses them and none writes a value that is no
// number (the result writers refuse those).

struct OperandEdge {
    Project (*sample)();
    void (*change)(Project&);
    const char* why;
};
void PrintTo(const OperandEdge& c, std::ostream* os) { *os << c.why; }

/// Every soil layer with friction takes the angle `phi`.
void SetFriction(Project& prj, double phi)
{
    for (auto& row : prj.KuiTable)
        for (KuiRecord& pile : row)
            for (double& layerPhi : pile.KuiDoso.Phi)
                if (layerPhi > 0.0) layerPhi = phi;
}

class OperandEdgeTest : public testing::TestWithParam<OperandEdge> {};

TEST_P(OperandEdgeTest, RunsToAReport)
{
    if (testsupport::SanitizerBuild()) GTEST_SKIP() << "the whole chain under the sanitizers: PierFamilyTest";
    const OperandEdge& c = GetParam();
    Project prj = c.sample();
    c.change(prj);
    const PierRun run = RunProject(prj, 0, FamilyTraits{});
    for (const auto& [name, faults] : run.broken)
        if (name.rfind(kRefused, 0) == 0 || name == kRefusalInScreenWords)
            for (const std::string& fault : faults) ADD_FAILURE() << c.why << ": " << name << ": " << fault;
    EXPECT_TRUE(fs::exists(run.folder / "QSB_08KEKA.PDT")) << c.why << ": no report";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, OperandEdgeTest,
    testing::Values(
        OperandEdge{SampleRcProject,
                    [](Project& p) { SetFriction(p, 45.0); },
                    "φ 45° with δ = -φ/6: the passive coefficient's root stays below 1"},
        OperandEdge{SampleRcProject, [](Project& p) { SetFriction(p, 0.0); }, "a sand of φ 0: Kp = 1 / cos ψ"},
        OperandEdge{SampleRcProject, [](Project& p) { p.ConcreteE = 0.001; }, "the least deck modulus"},
        OperandEdge{SampleRcProject,
                    [](Project& p) { p.KhParam[1] = p.KhParam[0]; },
                    "a final kh equal to the initial one: a single step"},
        OperandEdge{SamplePcProject, [](Project& p) { p.Jobuko.HoroE = 0.001; }, "the least girder modulus"},
        OperandEdge{SamplePcProject, [](Project& p) { p.Jobuko.FillConcE = 0.0; }, "fill concrete of no stiffness"}));

}  // namespace sweeps::pier_family_test

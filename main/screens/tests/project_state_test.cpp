// Nothing of an earlier project survives New, Open or Import: after each,
// the project saves byte for byte as after a fresh start with the same
// command, whichever projects were open before it and whichever screens
// were shown, both at once and after every screen has been shown. The whole
// model is compared too (its defaulted equality reaches every field, those
// the file leaves out included), so a field added to the model is covered
// without a list.
#include "main/model/tests/pier_family.h"
#include "main/model/writer.h"
#include "main/screens/core/rigidity.h"
#include "platform/testsupport/sanitizer_share.h"
#include "platform/textfile.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace project_state_test {

namespace fs = std::filesystem;

enum class Command { New, OpenRc, OpenPc, Import };

const char* Named(Command c)
{
    switch (c) {
    case Command::New: return "New";
    case Command::OpenRc: return "Open sample_rc";
    case Command::OpenPc: return "Open sample_pc";
    case Command::Import: return "Import v11302_rc.tvk";
    }
    return "";
}

/// What a command leaves: the save at once, the model then, and the save
/// after every page of every screen has been shown.
struct Outcome {
    std::string atOnce;
    Project model;
    std::string afterScreens;
};

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The lines where two saves differ (the first few), each with the file's
/// heading above it; "" when the bytes are the same.
std::string Differences(const std::string& fresh, const std::string& after)
{
    if (fresh == after) return {};
    constexpr int kShown = 6;
    std::istringstream a(fresh), b(after);
    std::string lineA, lineB, heading, text;
    int shown = 0;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) break;
        if (!moreA) lineA.clear();
        if (!moreB) lineB.clear();
        if (lineA != lineB && shown++ < kShown)
            text += "\n  line " + std::to_string(line) + " under " + Cp932ToUtf8(heading) + ": fresh \"" +
                    Cp932ToUtf8(lineA) + "\", after \"" + Cp932ToUtf8(lineB) + "\"";
        if (!lineA.empty() && lineA[0] == '$') heading = lineA;
    }
    return text.empty() ? "\n  the files differ in their line ends" : text;
}

class ProjectStateTest : public MainWindowTest {
protected:
    ProjectStateTest() { ui::user::Show(*window_); }

    /// As the program starts: the model, the shell's and the screens' state
    /// as a new process has them, and a main window of its own.
    void FreshStart()
    {
        window_.reset();
        Prj = Project{};
        App = ProgramState{};
        Scr = ScreenState{};
        App.AppPath = bin_.path().string();
        window_ = std::make_unique<MainWindow>(ProgramServices());
        ASSERT_TRUE(window_->Form_Load());
        ui::user::Show(*window_);
    }

    std::string Sample(const char* name) const { return (bin_.path() / "samples" / name).string(); }
    static std::string OldFile()
    {
        return (testsupport::SourceRoot() / "main" / "import" / "tests" / "fixtures" / "v11302_rc.tvk").string();
    }

    /// The save question of a command that replaces the project is answered No.
    void AnswerSaveQuestion()
    {
        W().Commit_Screen();
        if (App.ModifiedSinceSave == -1) ui_.Expect(MsgAnswer::No);
    }
    void Open(const std::string& path)
    {
        AnswerSaveQuestion();
        ui_.ExpectFile(path);
        W().Menu_FileOpen->trigger();
    }
    void Run(Command c)
    {
        switch (c) {
        case Command::New:
            AnswerSaveQuestion();
            W().Menu_FileNew->trigger();
            break;
        case Command::OpenRc: Open(Sample("sample_rc.qsb")); break;
        case Command::OpenPc: Open(Sample("sample_pc.qsb")); break;
        case Command::Import:
            AnswerSaveQuestion();
            ui_.ExpectFile(OldFile());
            ui_.Expect(MsgAnswer::Ok);  // the notice of the converted driving method
            W().Menu_Inport->trigger();
            break;
        }
    }
    /// Every enabled page of every screen, in the order of the tool bar.
    void ShowEveryScreen()
    {
        for (int screen = 1; screen <= 7; ++screen) {
            ui::TabControl& tabs = *W().ScreenTab(screen);
            for (int page = 0; page < tabs.PageCount(); ++page)
                if (tabs.TabEnabled(page)) Screen(screen, page);
        }
        ++screensShown_;
    }
    std::string SaveAs(const std::string& name)
    {
        const fs::path path = docs_.path() / name;
        W().Commit_Screen();
        ui_.ExpectFile(path.string());
        W().Menu_FileSaveAs->trigger();
        std::string bytes = Bytes(path);
        fs::remove(path);
        return bytes;
    }
    Outcome After(Command c)
    {
        Run(c);
        Outcome outcome;
        outcome.model = Prj;
        outcome.atOnce = SaveAs("at_once.qsb");
        ShowEveryScreen();
        outcome.afterScreens = SaveAs("after_screens.qsb");
        return outcome;
    }
    /// The outcome of `c` after a fresh start, taken once per test.
    const Outcome& Fresh(Command c)
    {
        if (!fresh_.count(c)) {
            FreshStart();
            fresh_[c] = After(c);
        }
        return fresh_.at(c);
    }

    /// `c` run on what is open now: its outcome against the fresh one.
    void ExpectAsFresh(Command c, const std::string& before)
    {
        const Outcome got = After(c);
        const Outcome& fresh = fresh_.at(c);
        ++runs_;
        const std::string where = std::string(Named(c)) + " after " + before;
        const std::string atOnce = Differences(fresh.atOnce, got.atOnce);
        const std::string afterScreens = Differences(fresh.afterScreens, got.afterScreens);
        differing_ += !atOnce.empty() + !afterScreens.empty();
        EXPECT_TRUE(atOnce.empty()) << where << ", saved at once:" << atOnce;
        EXPECT_TRUE(got.model == fresh.model) << where << ": the model holds a value the fresh start has not";
        EXPECT_TRUE(afterScreens.empty()) << where << ", saved after every screen:" << afterScreens;
    }

    /// `path` opened, its screens shown (`shown`) or not, then each command.
    void Sweep(const std::string& path, const std::string& name, Command other, bool shown)
    {
        for (const Command c : {Command::New, other, Command::Import}) {
            Open(path);
            ASSERT_EQ(App.Caption, "Kelvorina - " + fs::path(path).stem().string()) << name;
            if (shown) ShowEveryScreen();
            ExpectAsFresh(c, name + (shown ? " with every screen shown" : ""));
        }
    }
    void PrintFigures(const std::string& what) const
    {
        std::cout << what << ": " << runs_ << " command runs, " << screensShown_ << " walks over every screen, "
                  << differing_ << " differing files\n";
    }

    testsupport::TempDir docs_;
    std::map<Command, Outcome> fresh_;
    int runs_ = 0, screensShown_ = 0, differing_ = 0;
};

TEST_F(ProjectStateTest, SamplesLeaveNothingBehind)
{
    for (const Command c : {Command::New, Command::OpenRc, Command::OpenPc, Command::Import}) Fresh(c);
    FreshStart();
    // Under the sanitizers only after every screen was shown, the path that
    // leaves the most behind.
    const std::vector<bool> shownBefore =
        testsupport::SanitizerBuild() ? std::vector<bool>{true} : std::vector<bool>{false, true};
    for (const bool shown : shownBefore) {
        Sweep(Sample("sample_rc.qsb"), "sample_rc", Command::OpenPc, shown);
        Sweep(Sample("sample_pc.qsb"), "sample_pc", Command::OpenRc, shown);
    }
    PrintFigures("samples");
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
}

// Family piers reach what the samples do not: battered piles, other soil
// logs, more rows, the other study direction.
TEST_F(ProjectStateTest, FamilyPiersLeaveNothingBehind)
{
    const int piers = testsupport::SanitizerShare(3, 1);
    for (const Command c : {Command::New, Command::OpenRc, Command::OpenPc, Command::Import}) Fresh(c);
    FreshStart();
    for (int seed = 1; seed <= piers; ++seed) {
        Project pier = FamilyPier(static_cast<uint32_t>(seed));
        const fs::path path = docs_.path() / ("family_" + std::to_string(seed) + ".qsb");
        WriteTextLines(path, Build_ProjectFileLines(pier, App.DataVersion));
        // Every other pier with its screens shown before the command.
        const bool odd = seed % 2 == 1;
        Sweep(path.string(), "family pier " + std::to_string(seed), odd ? Command::OpenPc : Command::OpenRc, odd);
    }
    PrintFigures("family piers");
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
}

}  // namespace project_state_test

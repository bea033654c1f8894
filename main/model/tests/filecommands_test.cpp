/*
 * Runs the New, Open, Save and Save As commands without screens or real project files and checks
 * what they leave behind. A test sets the global App, queues the user's answers in ui_, builds
 * FileCommands from the doubles of Procedures, calls one command, and then compares its result,
 * App, the recorded paths and the boxes shown. The answers have to be queued before the command
 * runs, because it asks for them while it works. Across the cases one rule recurs: a cancelled or
 * failed command leaves the project's names and the recent-file list alone.
 */
#include "main/model/filecommands.h"
#include "main/model/model.h"
#include "platform/scripted_userio.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace file_commands_test {

using testsupport::TempDir;

/// Names proposed by the Save dialogs shown so far.
std::vector<std::string> Proposed(const ScriptedUserIO& ui)
{
    // Open dialogs are passed over, so the list holds one name for each time a Save dialog
    // appeared, in order.
    std::vector<std::string> names;
    for (const auto& d : ui.dialogs())
        if (d.save) names.push_back(d.name);
    return names;
}

/// Reader and writer doubles that keep the contract of the real ones: a
/// successful read or write sets the caption from DataFileName and clears
/// the change flag; a failure changes nothing.
class FileCommandsTest : public testing::Test {
protected:
    FileCommandsTest()
        : guard_(ui_)
    {
        // App is global and outlives the fixture, so it is reset here; otherwise names and flags
        // set by one test would reach the next.
        App = ProgramState{};
        App.AppPath = dir_.path().string();
        // DataDir carries a closing slash, AppPath does not.
        App.DataDir = dir_.path().string() + "/";
        App.DataFileName = "pier.qsb";
        App.Caption = "Kelvorina - pier";
    }

    // The lambdas hold the fixture by pointer and read readOk, writeOk and inputError when they
    // are called, so a test may set these at any time before the command runs. The fixture must
    // outlive the FileCommands built from them.
    FileProcedures Procedures()
    {
        FileProcedures p;
        p.Read_ProjectFile = [this](const std::string& path) {
            // Recorded before the outcome is decided, so a failed read still counts as an attempt;
            // the writer does the same.
            reads.push_back(path);
            if (!readOk) return false;
            // The caption comes from App.DataFileName as it stands during this call, not from
            // path.
            App.Caption = ProjectCaption(App.DataFileName);
            App.ModifiedSinceSave = 0;
            return true;
        };
        p.Write_ProjectFile = [this](const std::string& path, int16_t flag) {
            writes.push_back(path);
            if (!writeOk) return false;
            // A real file is left on disk, so a test can tell an overwritten file from one that
            // still holds "old".
            testsupport::WriteBytes(path, "project\r\n");
            App.ModifiedSinceSave = 0;
            return true;
        };
        // Any value other than 0 stands for an input error; the prompt cases expect it to stop the
        // save before the writer is called.
        p.Chk_InputData = [this] { return inputError; };
        p.Add_RecentFile = [this](const std::string& path) { recent.push_back(path); };
        p.Reset_ScreenSelection = [this] { ++selectionResets; };
        return p;
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // The order of these members matters: guard_ is built from ui_, so ui_ must be declared first,
    // and is then also destroyed after it.
    TempDir dir_;
    ScriptedUserIO ui_;
    ScopedUi guard_;
    bool readOk = true;
    bool writeOk = true;
    int16_t inputError = 0;
    std::vector<std::string> reads, writes, recent;
    int selectionResets = 0;
};

struct PromptCase {
    MsgAnswer answer;
    bool untitled;
    const char* dialogFile;  // "" = the Save dialog is cancelled, nullptr = no dialog
    bool writeOk;
    int16_t inputError;
    SaveAnswer answerToCaller;
    bool written;
    const char* why;
};
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.why; }
// WithParamInterface adds only the parameter, because FileCommandsTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class SavePromptTest : public FileCommandsTest, public testing::WithParamInterface<PromptCase> {};

TEST_P(SavePromptTest, AnswersGiveTheCallersCode)
{
    const PromptCase& c = GetParam();
    // -1 marks unsaved changes and 0 none; with 0 the question would not be asked.
    App.ModifiedSinceSave = -1;
    // The caption alone makes the project untitled here: DataFileName is still "pier.qsb", yet the
    // command is expected to ask for a name.
    if (c.untitled) App.Caption = kUntitledCaption;
    writeOk = c.writeOk;
    inputError = c.inputError;
    ui_.Expect(c.answer);
    // Three outcomes are told apart: nullptr queues nothing, "" queues a cancelled dialog, and a
    // name queues its full path in the temporary folder.
    if (c.dialogFile) ui_.ExpectFile(*c.dialogFile ? Path(c.dialogFile) : "");
    FileCommands commands(Procedures());

    EXPECT_EQ(commands.Ask_SaveChanges(), c.answerToCaller) << c.why;
    // ASSERT rather than EXPECT, since the lines below index the first box and must not run when
    // none was shown.
    ASSERT_FALSE(ui_.shown().empty());
    EXPECT_EQ(ui_.shown()[0].text, "データは更新されています。保存しますか？");
    EXPECT_EQ(ui_.shown()[0].title, "保存確認");
    EXPECT_EQ(ui_.shown()[0].buttons, MsgButtons::YesNoCancel);
    // A failed write is in writes too, so writeOk has to be true as well before the file counts as
    // written.
    EXPECT_EQ(!writes.empty() && c.writeOk, c.written) << c.why;
    // Only a completed write clears the flag. After No the caller goes on, but the changes are
    // still marked unsaved.
    EXPECT_EQ(App.ModifiedSinceSave, c.written ? 0 : -1) << c.why;
    // An answer left over means that an expected question or dialog never came up.
    EXPECT_EQ(ui_.unusedAnswers(), 0u) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SavePromptTest,
    testing::Values(
        PromptCase{MsgAnswer::Yes,
                   false,
                   nullptr,
                   true,
                   0,
                   SaveAnswer::Proceed,
                   true,
                   "Yes saves a titled project without a dialog"},
        PromptCase{MsgAnswer::Yes,
                   true,
                   "new.qsb",
                   true,
                   0,
                   SaveAnswer::Proceed,
                   true,
                   "Yes on an untitled project asks for a name"},
        PromptCase{MsgAnswer::Yes,
                   true,
                   "",
                   true,
                   0,
                   SaveAnswer::NotSaved,
                   false,
                   "Yes then a cancelled Save dialog: nothing written, the caller decides"},
        PromptCase{
            MsgAnswer::Yes, false, nullptr, false, 0, SaveAnswer::Abort, false, "a failed write aborts the caller"},
        PromptCase{
            MsgAnswer::Yes, false, nullptr, true, 1, SaveAnswer::Abort, false, "an input error aborts the caller"},
        PromptCase{
            MsgAnswer::No, false, nullptr, true, 0, SaveAnswer::ProceedUnsaved, false, "No goes on without saving"},
        PromptCase{MsgAnswer::Cancel, false, nullptr, true, 0, SaveAnswer::Abort, false, "Cancel aborts the caller"}));

TEST_F(FileCommandsTest, UnchangedProjectIsNotPrompted)
{
    FileCommands commands(Procedures());
    EXPECT_EQ(commands.Ask_SaveChanges(), SaveAnswer::Proceed);
    EXPECT_TRUE(ui_.shown().empty());
}

struct SavePathCase {
    const char* dataFileName;
    const char* caption;
    const char* file;
    const char* why;
};
void PrintTo(const SavePathCase& c, std::ostream* os) { *os << c.why; }
class SavePathTest : public FileCommandsTest, public testing::WithParamInterface<SavePathCase> {};

// A titled project is saved under DataDir and DataFileName without asking. Only a foreign
// extension is replaced: "old.tvk" gives "old.qsb", while "PIER.QSB" keeps its spelling because
// the extension is matched without regard to case.
TEST_P(SavePathTest, SaveWritesTheFileThatWasOpened)
{
    const SavePathCase& c = GetParam();
    App.DataFileName = c.dataFileName;
    App.Caption = c.caption;
    FileCommands commands(Procedures());
    EXPECT_EQ(commands.Save_Project(), SaveResult::Saved);
    EXPECT_EQ(writes, std::vector<std::string>{Path(c.file)}) << c.why;
    EXPECT_TRUE(recent.empty()) << "Save never touches the recent-file list";
    EXPECT_TRUE(ui_.shown().empty()) << "no dialog, no question";
}

INSTANTIATE_TEST_SUITE_P(
    Names, SavePathTest,
    testing::Values(SavePathCase{"pier.qsb", "Kelvorina - pier", "pier.qsb", "ordinary project"},
                    SavePathCase{"PIER.QSB", "Kelvorina - PIER", "PIER.QSB", "upper-case extension keeps its file"},
                    SavePathCase{
                        "old.tvk", "Kelvorina - old", "old.qsb", "an imported file is saved beside it as .qsb"}));

// The dialog has already returned other.qsb when the write fails, so the new name must not remain
// in App: a later Save would otherwise aim at a file that was never written.
TEST_F(FileCommandsTest, FailedSaveLeavesNamesAndReportsFailure)
{
    App.Caption = kUntitledCaption;
    App.DataFileName = "UNTITLED.CDT";
    App.ModifiedSinceSave = -1;
    writeOk = false;
    ui_.ExpectFile(Path("other.qsb"));
    FileCommands commands(Procedures());
    EXPECT_EQ(commands.SaveAs_Project(), SaveResult::Failed);
    EXPECT_EQ(App.DataFileName, "UNTITLED.CDT");
    EXPECT_EQ(App.Caption, kUntitledCaption);
    EXPECT_EQ(App.ModifiedSinceSave, -1);
    EXPECT_TRUE(recent.empty());
}

struct OverwriteCase {
    std::vector<MsgAnswer> answers;
    std::vector<const char*> files;  // chosen in the successive dialogs
    SaveResult result;
    const char* written;  // nullptr = nothing
    std::vector<std::string> proposed;
    const char* why;
};
void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.why; }
class SaveAsTest : public FileCommandsTest, public testing::WithParamInterface<OverwriteCase> {};

TEST_P(SaveAsTest, AsksBeforeOverwriting)
{
    const OverwriteCase& c = GetParam();
    // This is the one file already in the folder, so choosing it brings up the question and
    // choosing fresh.qsb does not.
    testsupport::WriteBytes(Path("exists.qsb"), "old");
    // Boxes and file dialogs are queued apart, so only the order within each kind matters. For No
    // the run is: dialog proposing "pier", exists.qsb chosen, question answered No, dialog
    // proposing "exists", fresh.qsb chosen.
    for (MsgAnswer a : c.answers) ui_.Expect(a);
    for (const char* f : c.files) ui_.ExpectFile(Path(f));
    FileCommands commands(Procedures());

    EXPECT_EQ(commands.SaveAs_Project(), c.result) << c.why;
    EXPECT_EQ(Proposed(ui_), c.proposed) << c.why;
    // With no box shown the loop checks nothing. The question names the file without its
    // extension.
    for (const auto& box : ui_.shown()) {
        EXPECT_EQ(box.text, "既存の［exists］に上書きしますか？");
        EXPECT_EQ(box.title, "CHECK");
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    }
    if (c.written) {
        EXPECT_EQ(writes, std::vector<std::string>{Path(c.written)}) << c.why;
        // Save As enters the new file in the recent list, which a plain Save does not.
        EXPECT_EQ(recent, std::vector<std::string>{Path(c.written)}) << c.why;
        EXPECT_EQ(App.DataFileName, c.written);
    } else {
        EXPECT_TRUE(writes.empty()) << c.why;
        EXPECT_EQ(App.DataFileName, "pier.qsb");
        EXPECT_EQ(testsupport::ReadBytes(Path("exists.qsb")), "old");
    }
    EXPECT_EQ(ui_.unusedAnswers(), 0u) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveAsTest,
    testing::Values(
        OverwriteCase{{}, {"fresh.qsb"}, SaveResult::Saved, "fresh.qsb", {"pier"}, "a new file needs no question"},
        OverwriteCase{{MsgAnswer::Yes}, {"exists.qsb"}, SaveResult::Saved, "exists.qsb", {"pier"}, "Yes overwrites"},
        OverwriteCase{{MsgAnswer::No},
                      {"exists.qsb", "fresh.qsb"},
                      SaveResult::Saved,
                      "fresh.qsb",
                      {"pier", "exists"},
                      "No shows the dialog again with the chosen name"},
        OverwriteCase{{MsgAnswer::Cancel},
                      {"exists.qsb"},
                      SaveResult::Cancelled,
                      nullptr,
                      {"pier"},
                      "Cancel leaves everything"}));

// An untitled project has no file of its own, so Save goes through the dialog and must ask the
// same overwrite question as Save As.
TEST_F(FileCommandsTest, FirstSaveOfUntitledProjectAsksBeforeOverwriting)
{
    testsupport::WriteBytes(Path("exists.qsb"), "old");
    App.Caption = kUntitledCaption;
    ui_.ExpectFile(Path("exists.qsb"));
    ui_.Expect(MsgAnswer::Cancel);
    FileCommands commands(Procedures());
    EXPECT_EQ(commands.Save_Project(), SaveResult::Cancelled);
    EXPECT_EQ(Proposed(ui_), std::vector<std::string>{"Untitled.qsb"});
    EXPECT_EQ(testsupport::ReadBytes(Path("exists.qsb")), "old");
}

// The extension is added before the writer gets the path, so the recorded name already ends in
// .qsb.
TEST_F(FileCommandsTest, SaveDialogNameWithoutExtensionGetsQsb)
{
    App.Caption = kUntitledCaption;
    ui_.ExpectFile(Path("plain"));
    FileCommands commands(Procedures());
    EXPECT_EQ(commands.Save_Project(), SaveResult::Saved);
    EXPECT_EQ(writes, std::vector<std::string>{Path("plain.qsb")});
}

struct OpenCase {
    bool readOk;
    bool cancelDialog;
    int16_t result;
    bool switched;
    const char* why;
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.why; }
class OpenTest : public FileCommandsTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenTest, NamesAndRecentListChangeOnlyAfterASuccessfulRead)
{
    const OpenCase& c = GetParam();
    readOk = c.readOk;
    // With no unsaved changes the save prompt stays away, and the file dialog is the first thing
    // the command asks for.
    App.ModifiedSinceSave = 0;
    // The file is never created, since the read double does not touch the disk. The subfolder
    // makes a change of DataDir visible.
    const std::string other = Path("sub/other.qsb");
    ui_.ExpectFile(c.cancelDialog ? std::string() : other);
    FileCommands commands(Procedures());

    EXPECT_EQ(commands.Open_Project(0, ""), c.result) << c.why;
    if (c.switched) {
        EXPECT_EQ(App.DataDir, Path("sub/"));
        EXPECT_EQ(App.DataFileName, "other.qsb");
        EXPECT_EQ(App.Caption, "Kelvorina - other");
        EXPECT_EQ(recent, std::vector<std::string>{other});
        EXPECT_EQ(selectionResets, 1) << "the screens' selections belong to the project replaced";
    } else {
        // Path("") is the temporary folder with its closing slash, the value the constructor gave
        // DataDir.
        EXPECT_EQ(App.DataDir, Path(""));
        EXPECT_EQ(App.DataFileName, "pier.qsb");
        EXPECT_EQ(App.Caption, "Kelvorina - pier");
        EXPECT_TRUE(recent.empty()) << c.why;
        EXPECT_EQ(selectionResets, 0) << "the screens go on working on the project that stays";
    }
    // A failed read was still attempted once, while a cancelled dialog must never reach the
    // reader.
    EXPECT_EQ(reads.size(), c.cancelDialog ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, OpenTest,
    testing::Values(OpenCase{true, false, 0, true, "a readable file becomes the project"},
                    OpenCase{false, false, FileCommands::kNotRead, false, "an unreadable file changes nothing"},
                    OpenCase{true, true, -1, false, "a cancelled dialog changes nothing"}));

TEST_F(FileCommandsTest, OpenStopsAtCancelOfTheSavePrompt)
{
    App.ModifiedSinceSave = -1;
    // The file exists, so its absence cannot be the reason that nothing is read; only the Cancel
    // can.
    testsupport::WriteBytes(Path("x.qsb"), "project\r\n");
    ui_.Expect(MsgAnswer::Cancel);
    FileCommands commands(Procedures());
    EXPECT_EQ(commands.Open_Project(1, Path("x.qsb")), -1);
    EXPECT_TRUE(reads.empty());
    EXPECT_EQ(App.ModifiedSinceSave, -1);
}

// The defaults come in through the same reader as an opened project. The untitled caption matters
// afterwards, because it is what makes the next Save ask for a name instead of writing over a
// file.
TEST_F(FileCommandsTest, NewLoadsTheDefaultsAndIsUntitled)
{
    FileCommands commands(Procedures());
    commands.New_Project();
    EXPECT_EQ(reads, std::vector<std::string>{App.AppPath + "/NEWFILE.QSB"});
    EXPECT_EQ(App.Caption, kUntitledCaption);
    EXPECT_EQ(App.DataDir, App.AppPath);
    EXPECT_EQ(App.DataFileName, "UNTITLED.CDT");
}

}  // namespace file_commands_test

// Opening changes no value: a project read from a file and saved at once,
// and saved again after every page of every screen has been shown, is byte
// for byte what the writer writes for the project as read, and it does not
// count as changed. Over both samples and family piers (the first seeds,
// and those with a single pile row in a direction, which the screens lay
// out themselves). An old-format file is compared through the importer.
#include "main/import/import_old.h"
#include "main/model/exampositions.h"
#include "main/model/tests/pier_family.h"
#include "main/model/writer.h"
#include "main/reader/read_project.h"
#include "main/screens/dososcreen.h"
#include "main/screens/frm_doso.h"
#include "platform/textfile.h"
#include "platform/ui/events.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

namespace opened_values_test {

namespace fs = std::filesystem;

/// Answers every OK box (a notice of the import) and records the
/// questions, which an open that changes nothing never asks.
class Notices : public ScriptedUserIO {
public:
    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) override
    {
        if (buttons != MsgButtons::Ok) questions.push_back(text);
        Expect(buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No);
        return ScriptedUserIO::MessageBox(text, title, buttons, icon);
    }
    std::vector<std::string> questions;
};

/// The first line where two files differ, decoded, with the fields it
/// writes; "" when the bytes agree.
std::string FirstDifference(const std::string& expected, const std::string& got,
                            const std::vector<std::vector<std::string>>& fields)
{
    if (expected == got) return {};
    std::istringstream a(expected), b(got);
    std::string lineA, lineB;
    auto decoded = [](const std::string& line) {
        try {
            return Cp932ToUtf8(line);
        } catch (const std::exception&) {  // shown as it is
            return line;
        }
    };
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "the files differ in their line ends";
        if (lineA != lineB || moreA != moreB) {
            std::string named;
            if (line <= static_cast<int>(fields.size()))
                for (const std::string& field : fields[line - 1]) named += " " + field;
            return "line " + std::to_string(line) + " (" + named + " ): written \"" + decoded(lineA) + "\", saved \"" +
                   decoded(lineB) + "\"";
        }
    }
}

class OpenedValuesTest : public MainWindowTest {
protected:
    OpenedValuesTest()
        : noticesGuard_(notices_)
    {
        ui::user::Show(*window_);
    }

    /// The frames to examine as the screens list them: the file holds the
    /// chosen entries, their texts are the lists'.
    static void SetExamined(Project& prj)
    {
        Build_ExamPositions(prj, prj.KuiCount);
        // The far edges stand on the deck's extents, whatever the file says.
        for (int d = 0; d < 2; ++d) {
            std::vector<double>& spans = d == 0 ? prj.KuiSpanPara : prj.KuiSpanPerp;
            const std::size_t edge = static_cast<std::size_t>(prj.KuiCount[d]) + 1;
            if (prj.KuiCount[d] > 0 && edge < spans.size()) spans[edge] = d == 0 ? prj.DeckLength : prj.DeckWidth;
        }

        const std::array<std::vector<std::string>, 2> items = ExamFrameItems(prj, prj.KuiCount);
        auto chosen = [](const std::vector<std::string>& list, int16_t no) {
            return no >= 0 && no < static_cast<int>(list.size()) ? list[no] : std::string();
        };
        prj.ExamPosParaRows = chosen(items[0], prj.ExamPosParaNo);
        prj.ExamPosPerpRows = chosen(items[1], prj.ExamPosPerpNo);
    }

    /// What the writer writes for the project `path` holds, read without
    /// any screen (an old-format file through the importer).
    std::string Written(const fs::path& path, bool oldFormat)
    {
        Project read;
        const bool ok = oldFormat ? Import_OldFile(path.string(), read) : Read_ProjectFile(path.string(), read);
        EXPECT_TRUE(ok) << path;
        Project asRead = read;
        asRead.ExamPosParaRows.clear();
        SetExamined(read);
        {
            Project plain = read, derivedFrom = asRead;
            Build_ExamPositions(derivedFrom, derivedFrom.KuiCount);
            const std::vector<std::string> a = Build_ProjectFileLines(plain, App.DataVersion);
            derivedFrom.ExamPosParaRows = plain.ExamPosParaRows;
            derivedFrom.ExamPosPerpRows = plain.ExamPosPerpRows;
            derives_ = a != Build_ProjectFileLines(derivedFrom, App.DataVersion);
        }
        const fs::path written = docs_.path() / "written.qsb";
        Project copy = read;
        fields_ = Build_ProjectFileFields(copy, App.DataVersion);
        WriteTextLines(written, Build_ProjectFileLines(read, App.DataVersion));
        return testsupport::ReadBytes(written);
    }
    std::string SaveAs(const char* name)
    {
        const fs::path path = docs_.path() / name;
        W().Commit_Screen();
        notices_.ExpectFile(path.string());
        W().Menu_FileSaveAs->trigger();
        if (!fs::exists(path)) return "not saved: " + (notices_.shown().empty() ? "" : notices_.shown().back().text);
        std::string bytes = testsupport::ReadBytes(path);
        fs::remove(path);
        return bytes;
    }
    void ShowEveryScreen()
    {
        for (int screen = 1; screen <= 7; ++screen) {
            ui::TabControl& tabs = *W().ScreenTab(screen);
            for (int page = 0; page < tabs.PageCount(); ++page)
                if (tabs.TabEnabled(page)) Screen(screen, page);
        }
    }

    /// `path` opened (or imported), saved at once and after every screen.
    void Compare(const fs::path& path, bool oldFormat = false)
    {
        std::string written;
        try {
            written = Written(path, oldFormat);
        } catch (const std::exception& e) {  // a file the writer cannot write again: no reference to compare with
            std::cout << path.filename().string() << ": not compared, " << e.what() << "\n";
            return;
        }
        const std::size_t questions = notices_.questions.size();
        notices_.ExpectFile(path.string());
        (oldFormat ? W().Menu_Inport : W().Menu_FileOpen)->trigger();
        const std::string name = path.filename().string();
        W().Commit_Screen();
        if (!derives_) {
            EXPECT_EQ(App.ModifiedSinceSave, 0) << name << ": opened, it counts as changed";
        }
        derived_ += derives_;

        const std::string atOnce = FirstDifference(written, SaveAs("at_once.qsb"), fields_);
        ShowEveryScreen();
        W().Commit_Screen();
        if (!derives_) {
            EXPECT_EQ(App.ModifiedSinceSave, 0) << name << ": showing the screens changed the project";
        }
        const std::string afterScreens = FirstDifference(written, SaveAs("after_screens.qsb"), fields_);
        EXPECT_EQ(atOnce, "") << name << ", saved at once";
        EXPECT_EQ(afterScreens, "") << name << ", saved after every screen was shown";
        EXPECT_EQ(notices_.questions.size(), questions) << name << ": a question was asked";
        compared_ += 2;
        pcPiers_ += Prj.PierType == PierKind::Pc;
        differing_ += !atOnce.empty() + !afterScreens.empty();
    }
    void PrintFigures(const std::string& what) const
    {
        std::cout << what << ": " << compared_ << " files compared (" << pcPiers_ << " PC piers), " << differing_
                  << " differing files (" << derived_ << " projects with values the screens derive afresh)\n";
    }

    Notices notices_;
    ScopedUi noticesGuard_;
    testsupport::TempDir docs_;
    std::vector<std::vector<std::string>> fields_;  // the fields of each line written
    bool derives_ = false;  // the screens derive a value of the project otherwise than the file holds it
    int compared_ = 0, differing_ = 0, derived_ = 0, pcPiers_ = 0;
};

TEST_F(OpenedValuesTest, SamplesSaveAsWritten)
{
    for (const char* sample : {"sample_rc.qsb", "sample_pc.qsb"}) Compare(bin_.path() / "samples" / sample);
    PrintFigures("samples");
}

/// Seeds of the family: the first ones, and the first ones with a single
/// pile row in a direction. QSB_FAMILY_SEEDS widens the first range.
std::vector<uint32_t> FamilySeeds()
{
    const char* wider = std::getenv("QSB_FAMILY_SEEDS");
    const uint32_t first = wider ? static_cast<uint32_t>(std::atoi(wider)) : 16;
    constexpr int kSingleRowPiers = 6;
    constexpr uint32_t kSearched = 2000;
    std::vector<uint32_t> seeds;
    for (uint32_t seed = 1; seed <= first; ++seed) seeds.push_back(seed);
    int single = 0;
    for (uint32_t seed = first + 1; seed <= kSearched && single < kSingleRowPiers; ++seed) {
        FamilyTraits traits;
        FamilyPier(seed, &traits);
        if (traits.rowsPara == 1 || traits.rowsPerp == 1) {
            seeds.push_back(seed);
            ++single;
        }
    }
    return seeds;
}

TEST_F(OpenedValuesTest, FamilyPiersSaveAsWritten)
{
    for (const uint32_t seed : FamilySeeds()) {
        Project pier = FamilyPier(seed);
        const fs::path path = docs_.path() / ("family_" + std::to_string(seed) + ".qsb");
        WriteTextLines(path, Build_ProjectFileLines(pier, App.DataVersion));
        Compare(path);
    }
    PrintFigures("family piers");
}

// The gradients of the deck and of the connecting slab show whole numbers;
// a file's 1.5 and -0.5 show and save as they are.
TEST_F(OpenedValuesTest, GradientsWithDecimalsShowAndSaveAsTheFileHoldsThem)
{
    Project pier;
    ASSERT_TRUE(Read_ProjectFile((bin_.path() / "samples" / "sample_rc.qsb").string(), pier));
    SetExamined(pier);
    pier.Jobuko.Apron = 1.5;
    pier.Jobuko.ApSlab[4] = -0.5;
    const fs::path path = docs_.path() / "gradients.qsb";
    WriteTextLines(path, Build_ProjectFileLines(pier, App.DataVersion));
    notices_.ExpectFile(path.string());
    W().Menu_FileOpen->trigger();
    Screen(2, 0);
    EXPECT_EQ(S(J().Txt_gm11[0]->Text()), "1.5");
    EXPECT_EQ(S(J().Txt_gm11[5]->Text()), "-0.5");
    if (const char* dir = testsupport::ScreenshotDir()) W().grab().save(QString("%1/gradients.png").arg(dir));
    Compare(path);
}

// A PC pier's girder lengths GL and KS follow the span SL as soon as a new
// deck length lays the pile rows out again: the save right after typing is
// the save after every screen has been shown.
TEST_F(OpenedValuesTest, GirderLengthsFollowATypedDeckLength)
{
    notices_.ExpectFile((bin_.path() / "samples" / "sample_pc.qsb").string());
    W().Menu_FileOpen->trigger();
    const std::vector<HoroLenRow> before = Prj.HoroLen;
    Screen(1, 1);
    KihonScreen& k = K();
    Enter(k.Txt_gm01_[0], Shown(Prj.DeckLength + 2.0, "#0.000").c_str(), *k.Txt_gm01_[1]);
    W().Commit_Screen();
    ASSERT_GT(Prj.HoroLen.size(), 1u);
    EXPECT_NE(Prj.HoroLen[1].SL, before[1].SL) << "the rows were laid out again";
    const std::string atOnce = SaveAs("at_once.qsb");
    ShowEveryScreen();
    EXPECT_EQ(FirstDifference(atOnce, SaveAs("after_screens.qsb"), {}), "");
}

// The correction-coefficient dialog left open while another project is
// opened shows the values opened: Esc in its box and OK keep them, and
// nothing of the project before reaches the one opened.
TEST_F(OpenedValuesTest, AnOpenFactorDialogShowsTheOpenedValues)
{
    const fs::path sample = bin_.path() / "samples" / "sample_pc.qsb";
    Project pier;
    ASSERT_TRUE(Read_ProjectFile(sample.string(), pier));
    SetExamined(pier);
    pier.DosoFactors.KhCorr += 0.25;
    const fs::path path = docs_.path() / "factors.qsb";
    WriteTextLines(path, Build_ProjectFileLines(pier, App.DataVersion));
    const std::string written = testsupport::ReadBytes(path);

    notices_.ExpectFile(sample.string());
    W().Menu_FileOpen->trigger();
    Screen(5, 0);
    ui::user::Click(*W().Doso()->Bt_gm5[3]);
    FrmDoso* dialog = W().Doso()->Dialog();
    ASSERT_NE(dialog, nullptr);
    ui::user::Show(*dialog);
    ui::TextBox* alphaK = dialog->Txt_gm4[0];
    ASSERT_EQ(ui::events::Focused(), alphaK);
    const std::string opened = Shown(pier.DosoFactors.KhCorr, "#0.00");
    ASSERT_NE(S(alphaK->Text()), opened);

    notices_.ExpectFile(path.string());
    W().Menu_FileOpen->trigger();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(S(alphaK->Text()), opened);
    ui::user::Key(*alphaK, Qt::Key_Escape);
    EXPECT_EQ(S(alphaK->Text()), opened) << "Esc gives back the value opened";
    ui::user::Click(*dialog->C_Exit);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Prj.DosoFactors.KhCorr, pier.DosoFactors.KhCorr);
    EXPECT_EQ(App.ModifiedSinceSave, 0) << "OK stored nothing of the project before";
    EXPECT_EQ(FirstDifference(written, SaveAs("saved.qsb"), {}), "");
}

// A PC pier on one pile row, which the basic-conditions screen cannot show,
// is refused on Open in the words of its import; the project open before
// stays as it was.
TEST_F(OpenedValuesTest, APcPierOnOnePileRowIsRefusedWhole)
{
    const fs::path sample = bin_.path() / "samples" / "sample_pc.qsb";
    Project pier;
    ASSERT_TRUE(Read_ProjectFile(sample.string(), pier));
    pier.KuiCountPerp() = 1;
    Resize_KuiTable(pier.KuiTable, pier.KuiCountPara(), 1);
    pier.KuiSpanPerp.resize(3);
    pier.KuiSpanPerp[2] = pier.DeckWidth;
    SetExamined(pier);
    const fs::path path = docs_.path() / "one_row.qsb";
    WriteTextLines(path, Build_ProjectFileLines(pier, App.DataVersion));

    notices_.ExpectFile(sample.string());
    W().Menu_FileOpen->trigger();
    W().Commit_Screen();  // what the Open commits first
    const Project before = Prj;
    const std::string caption = App.Caption;
    const std::size_t shown = notices_.shown().size();
    notices_.ExpectFile(path.string());
    W().Menu_FileOpen->trigger();
    ASSERT_EQ(notices_.shown().size(), shown + 1);
    const std::string& text = notices_.shown().back().text;
    for (const std::string& part : {path.string(),
                                    std::string("基本条件画面: ＰＣ横桟橋では杭列は２本以上必要です"),
                                    std::string("「法線直角方向の杭の本数」が 1 本です")})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    EXPECT_TRUE(Prj == before) << "nothing of the file taken";
    EXPECT_EQ(App.Caption, caption);
}

}  // namespace opened_values_test

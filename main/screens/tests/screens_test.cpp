// The screens on the shipped samples, through the main window and the
// program's own reader, writer and catalogues.
#include "main/figures/horo_section.h"
#include "main/model/catalog.h"
#include "main/model/inputcheck.h"
#include "main/model/model.h"
#include "main/model/writer.h"
#include "main/screens/core/derived.h"
#include "main/screens/core/rigidity.h"
#include "main/screens/dososcreen.h"
#include "main/screens/frm_doso.h"
#include "main/screens/frm_ei.h"
#include "main/screens/gaiscreen.h"
#include "main/screens/jobukoscreen.h"
#include "main/screens/kihonscreen.h"
#include "main/screens/kuisunscreen.h"
#include "main/screens/moshikiscreen.h"
#include "main/screens/sekoscreen.h"
#include "main/shell/mainwindow.h"
#include "platform/scripted_userio.h"
#include "platform/textfile.h"
#include "platform/ui/picture_recorder.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"
#include "platform/ui/tests/gui_test_support.h"
#include "platform/ui/tests/picture_test_support.h"
#include "screenshots.h"
#include "testsupport.h"
#include "window_fixture.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

namespace screens_test {

namespace fs = std::filesystem;
namespace user = ui::user;
using testsupport::ReadBytes;
using testsupport::TempDir;

// Fixture for tests that work the main window as a user would. A test queues answers in ui_ for
// the dialogs it expects, acts on controls through the accessors here, and then reads the outcome
// from the controls, from the messages shown and from the program's global state: Prj for the
// project, App for the change flags, Scr for the selections. The change flags read 0 for unchanged
// and -1 for changed.
class ScreensTest : public MainWindowTest {
protected:
    KuiSunScreen& K3() { return *window_->KuiSun(); }
    SekoScreen& K4() { return *window_->Seko(); }
    DosoScreen& K5() { return *window_->Doso(); }
    GaiScreen& K6() { return *window_->Gai(); }
    // Takes a bare sample name: "sample_rc" becomes samples/sample_rc.qsb under the program's
    // folder. Tests read these files and write their own results through Doc, so the samples stay
    // as shipped.
    std::string Sample(const std::string& name) const { return (bin_ / "samples" / (name + ".qsb")).string(); }
    std::string Doc(const std::string& name) const { return (docs_ / name).string(); }

    // The caption check is fatal only to this helper. When a test body calls Open and the check
    // fails, the failure is recorded but the body carries on after the call.
    void Open(const std::string& path)
    {
        // The answer has to be queued first, because the menu command asks for the file while
        // trigger is still running.
        ui_.ExpectFile(path);
        W().Menu_FileOpen->trigger();
        // The title carries the file name without folder and extension, so opening
        // samples/sample_rc.qsb must end in "sample_rc". This shows that the file was really taken
        // over before the test goes on.
        ASSERT_EQ(App.Caption, "Kelvorina - " + fs::path(path).stem().string());
    }
    // Makes no check of its own. Callers prove the save by comparing the written bytes or by
    // opening the file again.
    void SaveAs(const std::string& path)
    {
        ui_.ExpectFile(path);
        W().Menu_FileSaveAs->trigger();
    }

    // Googletest builds a new fixture object for every test, so names such as "same.qsb" cannot
    // clash between tests or between the two samples.
    TempDir docs_;
};

// ---------------------------------------------------------------------------
// Open, show, commit and save without edits: nothing changes.

/// The screens bound to the project so far.
const std::vector<int> kBoundScreens = {1, 2, 3, 4, 5, 6};

// The parameter is a sample name as Sample takes it, without folder or extension. Tests of this
// suite must hold for both the RC and the PC sample, so differences are worked out from the name
// or from Prj.
class SampleScreensTest : public ScreensTest, public testing::WithParamInterface<const char*> {};

// Leaving a screen commits its controls to the model, so a value that its box formats or rounds
// differently from the stored one would show up here as a change nobody made.
TEST_P(SampleScreensTest, ShowingAndCommittingWithoutEditsChangesNothing)
{
    const std::string sample = Sample(GetParam());
    Open(sample);
    EXPECT_EQ(W().CurScreen, 1);
    for (int screen : kBoundScreens) {
        // Screen 1 is already shown after opening and is the other half of each pair, so the walk
        // runs 1-2-1, 1-3-1 and so on up to 1-6-1.
        if (screen == 1) continue;
        Switch(screen);
        Switch(1);
        EXPECT_EQ(App.ModifiedSinceSave, 0) << "screens 1 and " << screen << " committed without edits";
        EXPECT_EQ(App.ModifiedSinceCal, 0) << screen;
    }

    // The save comes after all the commits, so the byte comparison covers what the screens wrote
    // back and not merely what the reader loaded.
    SaveAs(Doc("same.qsb"));
    EXPECT_TRUE(ReadBytes(Doc("same.qsb")) == ReadBytes(sample)) << "open then save keeps every byte";
    EXPECT_EQ(Chk_InputData(), 0) << "the sample passes the input check on the screen's values";
    // Two answers were queued, one for opening and one for saving. None left over means both file
    // questions were asked, and the empty message list means that nothing else was, not even by
    // the input check.
    EXPECT_EQ(ui_.unusedAnswers(), 0u);
    EXPECT_TRUE(ui_.shown().empty()) << (ui_.shown().empty() ? "" : ui_.shown()[0].text);
}

// ---------------------------------------------------------------------------
// One edit of each kind of control on each screen reaches the model and the
// file, and nothing else changes.

struct Edit {
    // The screen that must be showing when type runs. The test switches to it beforehand and
    // leaves it afterwards, which commits the edit.
    int screen;
    const char* what;
    std::function<void(MainWindow&)> type;  // what the user does
    // Works on a separate copy of the project and not on Prj. It has to set each saved field the
    // edit touches, side effects included, such as the selected load case or the layer count;
    // otherwise the line comparison at the end fails.
    std::function<void(Project&)> expect;   // what the model then holds
};

/// The pile selectors of screen 3 on pile (para, perp).
void ShowDimPile(MainWindow& w, int para, int perp)
{
    // Element 1 of the selector pair is the parallel row and element 0 the perpendicular one.
    // Lists count from 0 and piles from 1, so pile (2, 3) is entry 1 of the first and entry 2 of
    // the second.
    w.KuiSun()->Cmb_gm30[1]->SetListIndex(para - 1);
    w.KuiSun()->Cmb_gm30[0]->SetListIndex(perp - 1);
}

// The edits run in this order on one project and their expectations add up. A new entry must
// therefore change something compared with the state its predecessors left, or the check that the
// commit noted a change fails.
std::vector<Edit> EditsOf(const std::string& sample)
{
    using W = MainWindow&;
    std::vector<Edit> edits = {
        {1,
         "text box 上部工天端高",
         [](W w) { w.Kihon()->Txt_gm01_[2]->SetText("3.250"); },
         [](Project& p) { p.DeckTopLevel = 3.25; }},
        {1,
         "option 丸め方法",
         [](W w) { w.Kihon()->Op_gm0[7]->SetValue(true); },
         [](Project& p) { p.RoundMethod = 1; }},
        {1,
         "list 上部工の結合条件",
         [](W w) { w.Kihon()->Cmb_gm001[0]->SetText("ピン"); },
         [](Project& p) { p.SlabJoint[0] = 1; }},
        {1,
         "corrosion grid cell of pile row 2",
         [](W w) {
             w.Kihon()->Cmb_gm1->SetListIndex(1);
             w.Kihon()->GridofFsk->SetTextMatrix(1, 3, "0.250");
         },
         [](Project& p) { p.KuiTable[0][2].KuiFsk.FskRate[1] = 0.25; }},
        {2,
         "text box 舗装厚",
         [](W w) { w.Jobuko()->Txt_gm11[24]->SetText("0.150"); },
         [](Project& p) { p.Jobuko.PaveThick = 0.15; }},
        {3,
         "option 杭先端支持条件 自由",
         [](W w) { w.KuiSun()->Op_gm3[1]->SetValue(true); },
         [](Project& p) { p.KuiTipCond = 1; }},
        {3,
         "text box 杭長 of pile (2, 2)",
         [](W w) {
             // Choose the pile before typing: the boxes belong to whichever pile the selectors
             // show, and text typed earlier would go to another record.
             ShowDimPile(w, 2, 2);
             w.KuiSun()->Txt_gm2[0]->SetText("37.500");
         },
         [](Project& p) { p.KuiTable[2][2].KuiDim.Length = 37.5; }},
        {3,
         "list 杭種２ of pile (1, 1)",
         [](W w) {
             ShowDimPile(w, 1, 1);
             w.KuiSun()->Cmb_gm31[1]->SetText("SKK490");
         },
         [](Project& p) { p.KuiTable[1][1].KuiDim.KuiType[1] = 1; }},
        {3,
         "M-φ box of pile (1, 1)",
         [](W w) {
             ShowDimPile(w, 1, 1);
             w.KuiSun()->Txt_gm2[10]->SetText("120.00");
         },
         [](Project& p) { p.KuiTable[1][1].KuiDim.Moment[0] = 120.0; }},
        {3,
         "list 非線形モデル of pile (1, 2)",
         [](W w) {
             ShowDimPile(w, 1, 2);
             w.KuiSun()->Cmb_gm33->SetListIndex(3);
         },
         [](Project& p) { p.KuiTable[1][2].KuiDim.NLModel = 3; }},
        {4,
         "option 押込み杭 腐食後を使用",
         [](W w) { w.Seko()->Op_gm4[4]->SetValue(true); },
         [](Project& p) { p.KuiWeightMode[0] = 1; }},
        {4,
         "text box of pile (2, 3)",
         [](W w) {
             // As on screen 3, element 1 selects the parallel row and element 0 the perpendicular
             // one, so entries 1 and 2 show pile (2, 3).
             w.Seko()->Cmb_gm40[1]->SetListIndex(1);
             w.Seko()->Cmb_gm40[0]->SetListIndex(2);
             w.Seko()->Txt_gm3[0]->SetText("42.5");
             w.Seko()->Txt_gm3[9]->SetText("250.00");
         },
         [](Project& p) {
             p.KuiTable[2][3].KuiDriving.TipN = 42.5;
             p.KuiTable[2][3].KuiDriving.TipQu = 250.0;
         }},
        {5,
         "soil grid cell of pile (2, 1)",
         [](W w) {
             // The soil screen's selector pair runs the other way round from screens 3 and 4:
             // element 0 is the parallel row and element 1 the perpendicular one. Entries 1 and 0
             // therefore show pile (2, 1).
             w.Doso()->Cmb_gm50[0]->SetListIndex(1);
             w.Doso()->Cmb_gm50[1]->SetListIndex(0);
             w.Doso()->GridofDoso->SetTextMatrix(1, 4, "-11.500");
         },
         [](Project& p) { p.KuiTable[2][1].KuiDoso.CohesionBase[1] = -11.5; }},
        {5,
         "soil grid: a third layer of pile (1, 1)",
         [](W w) {
             w.Doso()->Cmb_gm50[0]->SetListIndex(0);
             w.Doso()->Cmb_gm50[1]->SetListIndex(0);
             // The tab-separated fields fill columns 0 to 11. Column 1 is the top of the layer, 5
             // its unit weight, 6 the Kh method, 7 the N value, 10 φ and 11 the wall friction as
             // shown; these are the places the expectation below reads from.
             w.Doso()->GridofDoso->SetRowText(3, "3\t-30.000\t0\t0\t0\t10.00\t2\t40.0\t0\t0\t38.0\t-φ/6");
         },
         [](Project& p) {
             // Layer arrays start at index 1, so the third layer is element 3. The count has to go
             // up with it, since the filled grid line adds a layer to the record.
             KuiDosoRecord& d = p.KuiTable[1][1].KuiDoso;
             d.DosoCount = 3;
             d.DosoTop[3] = -30.0;
             d.UnitWeight[3] = 10.0;
             d.KhMethod[3] = 2;
             d.NValue[3] = 40.0;
             d.Phi[3] = 38.0;
         }},
        {5,
         "option 負の周面摩擦の検討 する",
         [](W w) { w.Doso()->Op_gm5[0]->SetValue(true); },
         [](Project& p) { p.NegFriction = 1; }},
        {6,
         "load grid cell of the shown case",
         [](W w) {
             w.Gai()->Cmb_gm60->SetText("クレーン設置時＋地震時");
             w.Gai()->GridofGPow->SetTextMatrix(1, 2, "75.000");
         },
         [](Project& p) {
             // 3 is the crane plus seismic case of the perpendicular study direction and 9 that of
             // the parallel one. Choosing the case is itself stored, in GaibuCaseNo. The next edit
             // types a surcharge without choosing a case and expects 3 or 9 again, so it must stay
             // directly after this one.
             const int c = p.CalDirection == StudyDirection::Perp ? 3 : 9;
             p.GaibuCaseNo = static_cast<int16_t>(c);
             p.Gaibu.Loads[c].V[1] = 75.0;
         }},
        {6,
         "text box 上載荷重 of the shown case",
         [](W w) { w.Gai()->Txt_gm5[2]->SetText("7.500"); },
         [](Project& p) { p.Gaibu.Surcharge[p.CalDirection == StudyDirection::Perp ? 3 : 9] = 7.5; }},
        {6,
         "list of load cases: 地震時, check box モーメント",
         [](W w) {
             w.Gai()->Cmb_gm60->SetText("地震時");
             w.Gai()->Chk_gm60->SetValue(1);
             w.Gai()->Txt_gm5[7]->SetText("1.250");
         },
         [](Project& p) {
             // The plain seismic cases are 1 and 7, again 6 apart between the two study
             // directions. This edit moves the selection away from the crane case, so it has to
             // come after the edits that rely on that case.
             const int c = p.CalDirection == StudyDirection::Perp ? 1 : 7;
             p.GaibuCaseNo = static_cast<int16_t>(c);
             p.Gaibu.MomentFlag[c] = 1;
             p.Gaibu.MomentHeight[c] = 1.25;
         }},
    };
    // The curb, girder and hollow-section edits go to the PC sample; the self-weight, member
    // attribute and catalogue pile edits go to the other one. A further sample name would take the
    // second branch.
    if (sample == "sample_pc") {
        edits.push_back({2,
                         "option 陸側地覆 パターンA",
                         [](W w) { w.Jobuko()->Op_gm2[2]->SetValue(true); },
                         [](Project& p) { p.Jobuko.Curb[1].Pattern = 0; }});
        edits.push_back({2,
                         "list ホロー桁の名称",
                         [](W w) { w.Jobuko()->Cmb_gm21->SetListIndex(1); },
                         [](Project& p) { p.HoroSectNo = 1; }});
        edits.push_back({2,
                         "girder-length cell L1",
                         [](W w) { w.Jobuko()->GridofHoroLen->SetTextMatrix(1, 4, "0.60"); },
                         [](Project& p) { p.HoroLen[1].L1 = 0.6; }});
    } else {
        edits.push_back({2,
                         "self-weight grid cell",
                         [](W w) { w.Jobuko()->GridofJijyu->SetTextMatrix(1, 2, "7.50"); },
                         [](Project& p) { p.Jobuko.Jijyu[1].Weight[1] = 7.5; }});
        edits.push_back({2,
                         "member attribute cell",
                         [](W w) { w.Jobuko()->GridofBlock[0]->SetTextMatrix(1, 4, "非線形"); },
                         [](Project& p) { p.Jobuko.BlockModel.MemberAttr[0][1][1] = 1; }});
        edits.push_back({3,
                         "check box カタログ値を用いる of pile (1, 1)",
                         [](W w) {
                             // The box is ticked first: with the catalogue flag set, the lists
                             // take the place of the typed boxes, and the diameter and both
                             // thicknesses come from the lists. Earlier edits have already changed
                             // the grade and a moment of this same pile, and those must survive.
                             KuiSunScreen& k = *w.KuiSun();
                             ShowDimPile(w, 1, 1);
                             k.Chk_gm03->SetValue(1);
                             k.Cmb_gm32[0]->SetText("800.0");
                             k.Cmb_gm32[1]->SetText("12.0");
                             k.Cmb_gm32[2]->SetText("12.0");
                         },
                         [](Project& p) {
                             p.KuiTable[1][1].KuiDim.CatalogFlag = 1;
                             p.KuiTable[1][1].KuiDim.Diameter = 800;  // the catalogue's 800.0
                             p.KuiTable[1][1].KuiDim.Thick = {12, 12};
                         }});
    }
    return edits;
}

/// The lines of two project files, the first that differ named.
void ExpectSameLines(const std::vector<std::string>& got, const std::vector<std::string>& want, const char* why)
{
    // A difference in length is reported but does not stop the comparison; the loop below still
    // names the first differing lines of the common part.
    EXPECT_EQ(got.size(), want.size()) << why;
    int reported = 0;
    // Stops after five reports. One inserted line shifts everything behind it, and without the
    // limit a single fault would print nearly the whole file.
    for (std::size_t i = 0; i < got.size() && i < want.size() && reported < 5; ++i)
        if (got[i] != want[i]) {
            ADD_FAILURE() << why << ": line " << i + 1 << " is \"" << got[i] << "\", expected \"" << want[i] << "\"";
            ++reported;
        }
}

/// Every bound screen shown and committed once.
void VisitAll(const std::function<void(int)>& show)
{
    for (int screen : kBoundScreens)
        if (screen != 1) show(screen);
    // Ending on screen 1 makes the program leave screen 6, so that one is committed as well, and
    // it puts the callers on a known screen.
    show(1);
}

// Runs all edits on one project. Each must be noticed by the commit on its own, and the sum of
// them is then compared with the project line by line, first in memory and again after a save and
// reopen.
TEST_P(SampleScreensTest, EachKindOfEditIsDetectedStoredAndSaved)
{
    const std::string name = GetParam();
    Open(Sample(name));
    // One round through the screens before the copy is taken, so that anything they rewrite on
    // commit is already in the baseline and cannot be mistaken for the effect of an edit.
    VisitAll([this](int screen) { Switch(screen); });
    ASSERT_EQ(App.ModifiedSinceSave, 0);
    Project expected = Prj;  // the project as the screens hold it

    for (const Edit& edit : EditsOf(name)) {
        Switch(edit.screen);
        // The flags are cleared after the screen is shown and before the edit, so a -1 further
        // down can come only from this edit and its commit, not from the edit before.
        App.ModifiedSinceSave = 0;
        App.ModifiedSinceCal = 0;
        edit.type(W());
        // Leaving the screen is what commits it. An edit on screen 1 needs another target, hence
        // screen 2.
        Switch(edit.screen == 1 ? 2 : 1);
        EXPECT_EQ(App.ModifiedSinceSave, -1) << edit.what << ": the commit notes the change";
        EXPECT_EQ(App.ModifiedSinceCal, -1) << edit.what;
        // Applied to the one running copy, so an edit that disturbs the field of an earlier one
        // comes out in the comparison after the loop.
        edit.expect(expected);
    }
    // The lines are built from copies, which leaves Prj just as the screens committed it for the
    // save that follows.
    Project stored = Prj;
    Project wanted = expected;
    // Saved copies and derived lengths follow the edits; compare what the file holds.
    const std::vector<std::string> storedLines = Build_ProjectFileLines(stored, App.DataVersion);
    const std::vector<std::string> wantedLines = Build_ProjectFileLines(wanted, App.DataVersion);
    ExpectSameLines(storedLines, wantedLines, "the edits and nothing else reach the model");

    SaveAs(Doc("edited.qsb"));
    Open(Doc("edited.qsb"));
    // Values typed as text were formatted on saving and read back; showing and committing them
    // once more must not count as a change.
    VisitAll([this](int screen) { Switch(screen); });
    EXPECT_EQ(App.ModifiedSinceSave, 0) << "the reopened file shows as it was saved";
    Project reopened = Prj;
    // Compared with the expected lines and not with the stored ones, so the reopened file is tied
    // to the edits themselves rather than to whatever the screens had stored.
    ExpectSameLines(Build_ProjectFileLines(reopened, App.DataVersion), wantedLines, "the edits survive the file");
}

// Applies to all TEST_P bodies of the suite, including those defined further down. Index 0 in a
// test's full name is the RC sample and index 1 the PC sample.
INSTANTIATE_TEST_SUITE_P(Samples, SampleScreensTest, testing::Values("sample_rc", "sample_pc"));

}  // namespace screens_test

namespace screens_test {

// ---------------------------------------------------------------------------
// Worked examples on the PC sample.

class PcSampleTest : public ScreensTest {
protected:
    // The sample is opened in the constructor, so the window has to exist once the base
    // constructors have run; making it in a SetUp would be too late. A fatal failure here makes
    // googletest skip the test body.
    PcSampleTest() { Open(Sample("sample_pc")); }
    // Element p of the argument goes to parallel row p + 1, in column 0 of the table, which holds
    // the row's representative record. This writes the model directly; a screen takes the values
    // up when it is next shown.
    void SetRowDiameters(const std::vector<double>& diameters)  // representative records of the parallel rows
    {
        for (std::size_t p = 0; p < diameters.size(); ++p) Prj.KuiTable[p + 1][0].KuiDim.Diameter = diameters[p];
    }
};

TEST_F(PcSampleTest, WidthListHoldsTheDistinctDiametersOfTheCapBeamRows)
{
    // Diameters are stored in millimetres and listed in metres without repeats: 800, 800 and 1000
    // give "0.800" and "1.000".
    SetRowDiameters({800, 800, 1000});
    Switch(2);
    EXPECT_EQ(Items(J().Cmb_gm25), (std::vector<std::string>{"0.800", "1.000"}));
    EXPECT_TRUE(J().Cmb_gm25->Enabled());
    EXPECT_EQ(ListText(J().Cmb_gm25), "0.800");

    // Screen 2 is left before the model is changed. Its commit then lies behind, and showing it
    // again builds the list from the new diameters.
    Switch(1);
    SetRowDiameters({800, 0, 1000});
    // With row 2 empty in both records the list holds just "0.800": the 1000 of row 3 behind the
    // gap does not appear, and a list of one entry cannot be chosen from.
    Prj.KuiTable[2][1].KuiDim.Diameter = 0;  // the row's first pile stands in for an empty record
    Switch(2);
    EXPECT_EQ(Items(J().Cmb_gm25), (std::vector<std::string>{"0.800"}));
    EXPECT_FALSE(J().Cmb_gm25->Enabled());
}

TEST_F(PcSampleTest, SectionBeyondTheCatalogueShowsTheLastAndIsStoredSo)
{
    // The expected index 15 rests on a catalogue of 16 sections counted from 0. If the catalogue
    // grows, this stops the test here instead of letting the later figures fail without an
    // explanation.
    ASSERT_EQ(Catalogues().HoroCount(), 16);
    Prj.HoroSectNo = 30;
    Switch(2);
    EXPECT_EQ(J().Cmb_gm21->ListIndex(), 15);
    EXPECT_EQ(S(J().GridofHoro[0]->TextMatrix(0, 1)), Shown(Catalogues().HoroCatalog()[15].HoroProp[0][0], "#,##0.0"));
    // Leaving the screen stores what was shown, so 30 becomes 15, and the correction counts as a
    // change to be saved.
    Switch(1);
    EXPECT_EQ(Prj.HoroSectNo, 15);
    EXPECT_EQ(App.ModifiedSinceSave, -1);
}

TEST_F(PcSampleTest, ChoosingAGirderDrawsItsSectionAfresh)
{
    Switch(2);
    // Section 3 is drawn first on purpose: if the picture were not cleared, its lines would remain
    // and the comparison with section 5 alone would fail.
    J().Cmb_gm21->SetListIndex(3);
    J().Cmb_gm21->SetListIndex(5);
    // The expected picture comes from the same figure functions on a recorder of the same size.
    // The test therefore proves which section is drawn and that the picture starts afresh, not
    // that the shape itself is right.
    ui::RecordingPictureBox expected(figures::kHoroPictureWidthTwips, figures::kHoroPictureHeightTwips);
    figures::Set_HoroSectionPicture(expected);
    expected.Cls();
    figures::Draw_HoroSection(expected, figures::HoroSectionOf(Catalogues().HoroCatalog(), 5));
    EXPECT_EQ(DrawnLines(*J().HoroSectionPic), DrawnLines(expected)) << "cleared, then section 5 of edition 0 alone";
    EXPECT_EQ(J().HoroSectionPic->BackColor(), ui::Rgb(0, 0, 0));
}

TEST_F(PcSampleTest, AnAttributeCodeWithoutItemShowsLinearAndIsStoredAsZero)
{
    // Code 3 has no entry in the attribute list. The last index of MemberAttr is the grid column
    // less 3, so element 0 shows in column 3; the first index picks the grid and the second its
    // line.
    Prj.Jobuko.BlockModel.MemberAttr[2][1][0] = 3;
    Switch(2);
    EXPECT_EQ(S(J().GridofBlock[2]->TextMatrix(1, 3)), "線形");
    Switch(1);
    EXPECT_EQ(Prj.Jobuko.BlockModel.MemberAttr[2][1][0], 0);
    EXPECT_EQ(App.ModifiedSinceSave, -1) << "the member model is compared too";
}

TEST_F(PcSampleTest, JointOnlyEditIsAChange)
{
    Switch(2);
    // Nothing but the joint is changed, so the flag can become -1 only if the comparison on commit
    // includes HoroJoint.
    J().Op_gm21[4]->SetValue(true);
    Switch(1);
    EXPECT_EQ(Prj.Jobuko.HoroJoint, 1);
    EXPECT_EQ(App.ModifiedSinceSave, -1) << "an edit the store writes is never lost unasked";
}

TEST_F(PcSampleTest, GirderLengthsFollowTheRowsAndWidths)
{
    Switch(2);
    // These lengths are those of the shipped PC sample. Changing its row spacings or cap-beam
    // widths means working them out anew.
    EXPECT_EQ(S(J().GridofHoroLen->TextMatrix(1, 1)), "10.50");
    EXPECT_EQ(S(J().GridofHoroLen->TextMatrix(1, 2)), "9.50");
    EXPECT_EQ(S(J().GridofHoroLen->TextMatrix(2, 3)), "8.10");
    EXPECT_TRUE(W().ScreenTab(2)->TabEnabled(3));
    EXPECT_FALSE(W().ScreenTab(2)->TabEnabled(0)) << "a PC pier without connecting slab";
}

TEST_F(PcSampleTest, ATipCodeWithoutOptionShowsFixedAndIsStoredAsTwo)
{
    // Neither code has an option of its own. The screen falls back to an option it has, and the
    // commit stores that one's code: 5 becomes 2 for the tip and 2 becomes 1 for the head.
    Prj.KuiTipCond = 5;
    Prj.KuiHeadCut = 2;
    Switch(3);
    EXPECT_TRUE(K3().Op_gm3[12]->Value()) << "固定";
    EXPECT_TRUE(K3().Op_gm3[2]->Value()) << "カットする";
    Switch(1);
    EXPECT_EQ(Prj.KuiTipCond, 2);
    EXPECT_EQ(Prj.KuiHeadCut, 1);
    EXPECT_EQ(App.ModifiedSinceSave, -1);
}

// The grade text and its code are separate fields. "SKK490" gives code 1, and an empty text gives
// code 1 too, so the code alone does not tell whether a grade was chosen.
TEST_F(PcSampleTest, GradeTextsStoreTheirCodes)
{
    Switch(3);
    K3().Cmb_gm31[0]->SetText("SKK490");
    K3().Cmb_gm31[1]->SetListIndex(-1);  // no grade shown
    Switch(2);                           // (showing screen 1 would refill the pile lists and show the pile again)
    const KuiDimRecord& d = Prj.KuiTable[1][1].KuiDim;
    EXPECT_EQ(d.SteelGrade[0], "SKK490");
    EXPECT_EQ(d.KuiType[0], 1);
    EXPECT_EQ(d.SteelGrade[1], "");
    EXPECT_EQ(d.KuiType[1], 1) << "an empty grade text stores 1";
}

TEST_F(PcSampleTest, CatalogueValuesShowInTheListsInPlaceOfTheBoxes)
{
    // Only pile (1, 1) gets the catalogue flag. Pile (1, 2) keeps typed values, so moving between
    // the two has to swap the lists for the boxes.
    Prj.KuiTable[1][1].KuiDim.CatalogFlag = 1;
    Prj.KuiTable[1][1].KuiDim.Diameter = 1000.0;
    Prj.KuiTable[1][1].KuiDim.Thick = {14.0, 12.0};
    Switch(3);
    EXPECT_TRUE(K3().Cmb_gm32[0]->Visible());
    EXPECT_FALSE(K3().Txt_gm2[3]->Visible());
    EXPECT_EQ(ListText(K3().Cmb_gm32[0]), "1000.0");
    EXPECT_EQ(ListText(K3().Cmb_gm32[1]), "14.0");
    EXPECT_EQ(ListText(K3().Cmb_gm32[2]), "12.0");
    EXPECT_EQ(Text(K3().Txt_gm2[0]), "40.000");

    // The parallel selector stays at row 1 and only the perpendicular one moves, which gives pile
    // (1, 2). Box 3 is the diameter box that list 0 covered for the pile before.
    K3().Cmb_gm30[0]->SetListIndex(1);  // pile (1, 2), typed values
    EXPECT_FALSE(K3().Cmb_gm32[0]->Visible());
    EXPECT_EQ(Text(K3().Txt_gm2[3]), "1000.0");
    EXPECT_FALSE(K3().Txt_gm2[10]->Enabled()) << "the M-φ boxes need 直接入力";
    K3().Cmb_gm33->SetText("直接入力");
    EXPECT_TRUE(K3().Txt_gm2[10]->Enabled());
}

// Screen 3 keeps its selection in slot 1 of CurKuiPara and CurKuiPerp, and screen 4 keeps its own
// in slot 2. Both parallel slots are set to row 9 and the sample is opened again; the screens must
// return to pile (1, 1) before anything is read or stored through those indexes.
TEST_F(PcSampleTest, ASelectionLeftFromALargerProjectNeverReachesTheTable)
{
    Switch(3);
    Scr.CurKuiPara[1] = 9;  // as a project with more pile rows left it
    Scr.CurKuiPara[2] = 9;
    Open(Sample("sample_pc"));
    W().Commit_Screen();  // the project as the screens hold it (the frame lists' texts)
    const Project opened = Prj;
    Switch(3);
    EXPECT_EQ(Scr.CurKuiPara[1], 1);
    EXPECT_EQ(Scr.CurKuiPerp[1], 1);
    Switch(1);
    EXPECT_EQ(App.ModifiedSinceSave, 0);
    Project now = Prj;
    Project before = opened;
    ExpectSameLines(Build_ProjectFileLines(now, App.DataVersion),
                    Build_ProjectFileLines(before, App.DataVersion),
                    "no stale screen reached a pile");
    // Index 0 holds the representative records, where a read-back with an unset selection would
    // land, so they are compared directly as well as through the file lines.
    EXPECT_TRUE(Prj.KuiTable[0][1].KuiDim == opened.KuiTable[0][1].KuiDim)
        << "no read-back into a representative record";
    EXPECT_TRUE(Prj.KuiTable[1][0].KuiDim == opened.KuiTable[1][0].KuiDim);
}

TEST_F(PcSampleTest, TheHiddenEmbeddedPileMethodSurvivesAVisit)
{
    Prj.DrivingMethod = 2;
    // Unlike the tip code on screen 3, which is replaced by the code of the option shown, a value
    // without an option is kept here: no option is chosen, so the commit has nothing to store in
    // its place.
    Prj.NakaboriMethod = 7;  // no option of its own
    Switch(4);
    EXPECT_TRUE(K4().Op_gm4[2]->Value());
    EXPECT_FALSE(K4().Frm_gm4[5]->Enabled()) << "the driven-pile values need 打込鋼管";
    EXPECT_FALSE(K4().Frm_gm4[7]->Enabled());
    Switch(1);
    EXPECT_EQ(Prj.DrivingMethod, 2);
    EXPECT_EQ(Prj.NakaboriMethod, 7) << "no tip treatment chosen: kept";
    EXPECT_EQ(App.ModifiedSinceSave, 0);
}

// ---------------------------------------------------------------------------
// Basic-conditions switches.

TEST_F(PcSampleTest, AnRcPierTurnsOffTheCapBeamGirderAndDeckSurfacePages)
{
    K().Op_gm0[1]->SetValue(true);
    // The option is on screen 1 but the pages belong to screen 2. They have to follow at once,
    // without a commit or a change of screen, and must open again when the PC option returns.
    ui::TabControl* tab = W().ScreenTab(2);
    for (int page : {1, 2, 4}) EXPECT_FALSE(tab->TabEnabled(page)) << page;
    EXPECT_FALSE(K().Frm_gm1[11]->Enabled()) << "no cap-beam direction for an RC pier";
    K().Op_gm0[0]->SetValue(true);
    for (int page : {1, 2, 4}) EXPECT_TRUE(tab->TabEnabled(page)) << page;
}

TEST_F(PcSampleTest, OnlyTheChosenStudyDirectionsPositionsCanBeChosen)
{
    // Options 4 and 5 set direction numbers 2 and 1 in that order, and each leaves one of the two
    // position lists open. Clicking both shows that the list closed by the first choice opens
    // again with the second.
    K().Op_gm0[4]->SetValue(true);
    EXPECT_EQ(Scr.CurDirNo, 2);
    EXPECT_TRUE(K().Cmb_gm010[0]->Enabled());
    EXPECT_FALSE(K().Cmb_gm010[1]->Enabled());
    K().Op_gm0[5]->SetValue(true);
    EXPECT_EQ(Scr.CurDirNo, 1);
    EXPECT_FALSE(K().Cmb_gm010[0]->Enabled());
    EXPECT_TRUE(K().Cmb_gm010[1]->Enabled());
}

TEST_F(PcSampleTest, TheSlabsLandJointFollowsTheSlabsTreatment)
{
    K().Op_gm01[1]->SetValue(true);
    EXPECT_FALSE(K().Cmb_gm001[1]->Enabled()) << "a slab taken as a load has no joint";
    EXPECT_TRUE(K().Cmb_gm001[0]->Enabled());
    K().Op_gm01[0]->SetValue(true);
    EXPECT_TRUE(K().Cmb_gm001[1]->Enabled());
}

// ---------------------------------------------------------------------------
// Bulk copies: the question, then the shown pile stored and copied.

TEST_F(PcSampleTest, ParallelDimensionCopyGivesEachPileTheDataOfItsOwnRow)
{
    // Marks pile (2, 1) with a length that differs from the shown pile (2, 3). The copy takes, for
    // column q, the pile (2, q) of the shown row, so column 1 must end at 33 and column 3 at 41.
    Prj.KuiTable[2][1].KuiDim.Length = 33.0;
    Switch(3);
    ShowDimPile(W(), 2, 3);
    K3().Txt_gm2[0]->SetText("41.000");  // typed into the shown pile, stored by the copy
    // Queued before the click, because the button asks its question and acts on the answer before
    // Click returns.
    ui_.Expect(MsgAnswer::Yes);
    K3().Bt_gm3[1]->Click();
    ASSERT_EQ(ui_.shown().size(), 1u);
    // Compares text, title, buttons and icon together, so a change of wording or of the offered
    // buttons has to be made here as well.
    EXPECT_EQ(ui_.shown()[0],
              (ShownBox{"法線平行方向の杭の列毎の寸法データを現在表示している杭の列毎の寸法データでコピーします。"
                        "\rよろしいですか？",
                        "データのコピー",
                        MsgButtons::YesNo,
                        MsgIcon::Question}));
    EXPECT_EQ(Prj.KuiTable[1][1].KuiDim.Length, 33.0) << "(1)(1) takes (2)(1), not the shown (2)(3)";
    for (int p = 1; p <= Prj.KuiCountPara(); ++p) EXPECT_EQ(Prj.KuiTable[p][3].KuiDim.Length, 41.0) << p;
}

TEST_F(PcSampleTest, PerpendicularDrivingCopyWritesTheShownParallelRow)
{
    Switch(4);
    K4().Cmb_gm40[1]->SetListIndex(1);
    K4().Cmb_gm40[0]->SetListIndex(2);  // pile (2)(3)
    K4().Txt_gm3[0]->SetText("42.5");
    // Taken after typing and before the copy. Just parallel row 1 of it is used below, which
    // neither the typing nor the copy may touch.
    const Project before = Prj;
    ui_.Expect(MsgAnswer::Yes);
    K4().Bt_gm4[0]->Click();
    // at(0) throws if no question was shown, which fails the test cleanly where an index would
    // read past the end of the list.
    EXPECT_EQ(ui_.shown().at(0).text,
              "法線直角方向の杭の打設データを現在表示している打設データでコピーします。\rよろしいですか？");
    for (int q = 1; q <= Prj.KuiCountPerp(); ++q) {
        EXPECT_EQ(Prj.KuiTable[2][q].KuiDriving.TipN, 42.5) << q;
        EXPECT_EQ(Prj.KuiTable[1][q].KuiDriving, before.KuiTable[1][q].KuiDriving) << "another parallel row";
    }
}

TEST_F(PcSampleTest, AnsweringNoCopiesNothingButTakesTheShownPile)
{
    Switch(4);
    K4().Cmb_gm40[1]->SetListIndex(1);
    K4().Cmb_gm40[0]->SetListIndex(2);
    // The slots are turned to pile (1, 1) behind the screen's back while the selectors still show
    // (2, 3). Finding 2 and 3 afterwards proves that the click read the selectors, even though the
    // answer was No.
    Scr.CurKuiPara[2] = 1;
    Scr.CurKuiPerp[2] = 1;
    const Project before = Prj;
    ui_.Expect(MsgAnswer::No);
    K4().Bt_gm4[1]->Click();
    EXPECT_TRUE(Prj.KuiTable == before.KuiTable);
    EXPECT_EQ(Scr.CurKuiPara[2], 2) << "the slots are read from the selectors before the question";
    EXPECT_EQ(Scr.CurKuiPerp[2], 3);
}

TEST_F(PcSampleTest, CorrosionCopyGivesEveryPileRowTheShownRows)
{
    K().Cmb_gm1->SetListIndex(1);
    K().GridofFsk->SetTextMatrix(1, 3, "0.250");
    ui_.Expect(MsgAnswer::Yes);
    K().Bt_gm1->Click();
    EXPECT_EQ(ui_.shown().at(0).text,
              "全部の杭の腐食データを現在表示している腐食データにコピーします。\rよろしいですか？");
    for (int q = 1; q <= Prj.KuiCountPerp(); ++q) {
        EXPECT_EQ(Prj.KuiTable[0][q].KuiFsk.FskCount, Prj.KuiTable[0][2].KuiFsk.FskCount) << q;
        EXPECT_EQ(Prj.KuiTable[0][q].KuiFsk.FskRate[1], 0.25) << q;
    }
}

TEST_F(PcSampleTest, OpeningTheSuperstructureScreenDerivesTheTributaryWidths)
{
    // Impossible widths, so that values left over from opening the sample cannot pass for a fresh
    // calculation.
    Scr.TributaryWidth = {-1, -1};
    Switch(2);
    // The indexes cross over: width 0 comes from the perpendicular row positions at the examined
    // parallel position, and width 1 the other way round.
    EXPECT_EQ(Scr.TributaryWidth[0], TributaryWidthOf(Prj.KuiSpanPerp, Prj.KuiCountPerp(), Prj.ExamPosParaNo));
    EXPECT_EQ(Scr.TributaryWidth[1], TributaryWidthOf(Prj.KuiSpanPara, Prj.KuiCountPara(), Prj.ExamPosPerpNo));
    // Both sides above use the same function, which would also agree on 0; these checks make sure
    // that a real width came out.
    EXPECT_GT(Scr.TributaryWidth[0], 0);
    EXPECT_GT(Scr.TributaryWidth[1], 0);
}

TEST_F(PcSampleTest, TheSoilScreenShowsEachLayerAndKeepsTheHiddenAlpha)
{
    // A project whose α is not 0, as a file of an earlier version holds it.
    Prj.KhAlpha = {80.0, 4.0};
    // Saved and reopened so that the α values belong to the project as loaded. Set in memory alone
    // they would already differ from the last saved state, and the change check below would say
    // nothing about the screen.
    SaveAs(Doc("alpha.qsb"));
    Open(Doc("alpha.qsb"));
    Switch(5);
    EXPECT_EQ(Prj.KhAlpha, (std::array<double, 2>{80.0, 4.0})) << "showing a screen changes no stored value";
    EXPECT_EQ(Text(K5().Txt_gm4[0]), "80.0");
    EXPECT_EQ(Text(K5().Txt_gm4[1]), "4.0");
    ui::NvrGrid& grid = *K5().GridofDoso;
    EXPECT_EQ(S(grid.TextMatrix(2, 0)), "2");
    EXPECT_EQ(S(grid.TextMatrix(3, 1)), "") << "two layers";
    EXPECT_EQ(S(grid.TextMatrix(1, 11)), "-φ/6") << "the sample takes δ = -φ/6";
    EXPECT_TRUE(grid.Locked(2, 8)) << "layer 2 takes Kh = 1500･N: Kh is typed for method 1 only";
    Switch(1);
    EXPECT_EQ(App.ModifiedSinceSave, 0) << "the shown α is the stored one";
    EXPECT_EQ(Prj.KhAlpha, (std::array<double, 2>{80.0, 4.0}));
    SaveAs(Doc("alpha_again.qsb"));
    EXPECT_TRUE(ReadBytes(Doc("alpha_again.qsb")) == ReadBytes(Doc("alpha.qsb"))) << "the next save writes α as read";
}

TEST_F(PcSampleTest, CorrectionDialogRefusesANegativeCoefficient)
{
    Switch(5);
    K5().Bt_gm5[3]->Click();
    // The click returns with the dialog still open, so the test can go on working in it until it
    // presses C_Exit.
    FrmDoso* dialog = K5().Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog->Txt_gm4[0]), "1.00");
    EXPECT_TRUE(dialog->Op_gm50[1]->Value());
    const double sand = Prj.DosoFactors.LimitCorrSand;
    const std::string before = Text(dialog->Txt_gm4[1]);
    ui_.Expect(MsgAnswer::Ok);
    // The box is checked when the focus leaves it. It takes the focus while it still holds the
    // good value, receives the text, and the move to the next box brings up the message and puts
    // the former text back.
    ui::user::Focus(*dialog->Txt_gm4[1]);
    dialog->Txt_gm4[1]->SetText("-1");
    ui::user::Focus(*dialog->Txt_gm4[2]);
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(FirstLine(ui_.shown()[0].text), "適切な値を入力して下さい");
    EXPECT_EQ(Text(dialog->Txt_gm4[1]), before) << "the value before stays";
    dialog->C_Exit->Click();
    // Closing after a refusal stores the restored value: the coefficient in the model is the one
    // from before, and the project does not count as changed.
    EXPECT_EQ(Prj.DosoFactors.LimitCorrSand, sand);
    EXPECT_EQ(App.ModifiedSinceSave, 0);
}

TEST_F(PcSampleTest, CorrectionDialogOkKeepsTypedLayersAndShowsTheNewWallFrictionRule)
{
    // Starts from the other rule, so that the column has to change from "0.0" to "-φ/6" when the
    // dialog closes.
    Prj.DosoFactors.WallFrictionRule = 0;
    Switch(5);
    ui::NvrGrid& grid = *K5().GridofDoso;
    EXPECT_EQ(S(grid.TextMatrix(1, 11)), "0.0");
    // This value exists only in the grid cell. Closing the dialog refills the grid from the model,
    // so the typed 33.0 is lost unless the grid is stored first.
    grid.SetTextMatrix(1, 10, "33.0");  // typed, not yet read back
    K5().Bt_gm5[3]->Click();
    K5().Dialog()->Op_gm50[1]->SetValue(true);
    K5().Dialog()->C_Exit->Click();
    EXPECT_EQ(Prj.DosoFactors.WallFrictionRule, 1);
    EXPECT_EQ(S(grid.TextMatrix(1, 11)), "-φ/6");
    EXPECT_EQ(S(grid.TextMatrix(1, 10)), "33.0") << "the typed layer reached the model before the refill";
    EXPECT_EQ(Prj.KuiTable[1][1].KuiDoso.Phi[1], 33.0);
}

TEST_F(PcSampleTest, TheLoadCaseListOffersTheExaminedSeismicCases)
{
    // With the plain seismic case switched off and the crane seismic case on, the list has one
    // entry. The flags are numbered without regard to direction: flag 3 leads to load case 9 in
    // the parallel study direction of this sample, which is 3 + 6.
    Prj.CaseFlag[1] = 0;
    Prj.CaseFlag[3] = 1;
    Switch(6);
    EXPECT_EQ(Items(K6().Cmb_gm60), (std::vector<std::string>{"クレーン設置時＋地震時"}));
    EXPECT_EQ(K6().CurGaibuCase, 9) << "the parallel crane seismic case";
    EXPECT_EQ(S(K6().GridofGPow->TextMatrix(1, 3)), "クレーン");
    EXPECT_FALSE(K6().Txt_gm6D[0]->Visible()) << "the crane columns are open in a crane case";
    EXPECT_EQ(K6().GridofGPow->Rows(), 9);
    // The background colour is read for the current cell, so row and column have to be set before
    // it.
    K6().GridofGPow->SetRow(1);
    K6().GridofGPow->SetCol(4);
    EXPECT_EQ(K6().GridofGPow->CellBackColor(), ui::Rgb(255, 255, 255));
    Switch(1);
    EXPECT_EQ(App.ModifiedSinceSave, 0) << "the selector shows the stored case";
}

/// Loads of a seismic case and the load grid they give: 9 rows and 100
/// twips beside the columns (300 + 6 x 850) up to 8 loads, then one row a
/// load and 240 more for the scroll bar.
struct LoadGridCase {
    int loads;
    // Counts the heading row too: 8 loads fit in 9 rows, and the ninth load makes it 10.
    int rows;
    // The columns take 300 + 6 x 850 = 5400. With the margin of 100 that is 5500, and with the
    // scroll bar's 240 it is 5740, however many loads there are beyond 8.
    int width;  // twips
    const char* why;
};
// Googletest finds this function by the type's namespace and prints the words in place of the raw
// bytes of the struct, so it has to stay in the same namespace as LoadGridCase.
void PrintTo(const LoadGridCase& c, std::ostream* os) { *os << c.why; }
class LoadGridWidthTest : public ScreensTest, public testing::WithParamInterface<LoadGridCase> {};

TEST_P(LoadGridWidthTest, TheGridIsAsWideAsItsColumnsInTwips)
{
    const LoadGridCase& c = GetParam();
    Open(Sample("sample_pc"));
    // All four cases get the same loads, so the result does not depend on which direction or case
    // the sample selects when screen 6 opens.
    for (int k : {1, 3, 7, 9}) {  // the seismic cases of both load directions
        Prj.Gaibu.LoadCount[k] = static_cast<int16_t>(c.loads);
        for (int i = 1; i <= c.loads; ++i) {
            Prj.Gaibu.Loads[k].X[i] = 1.5 * i;
            Prj.Gaibu.Loads[k].V[i] = 100.0;
        }
    }
    Switch(6);
    ui::FlexGrid& grid = *K6().GridofGPow;
    EXPECT_EQ(grid.Rows(), c.rows) << c.why;
    EXPECT_EQ(grid.ColWidth(0), 300);
    for (int col = 1; col < 7; ++col) EXPECT_EQ(grid.ColWidth(col), 850) << "column " << col;
    EXPECT_EQ(grid.Width(), c.width) << c.why;
    // With no loads the cell asked for is the corner of the heading row, which is blank; otherwise
    // it is the row number of the last load.
    EXPECT_EQ(S(grid.TextMatrix(c.loads, 0)), c.loads > 0 ? std::to_string(c.loads) : "") << "the last load is shown";
}

// The counts sit on both sides of the limit: 8 is the last that fits without a scroll bar and 9
// the first that needs one.
INSTANTIATE_TEST_SUITE_P(Loads, LoadGridWidthTest,
                         testing::Values(LoadGridCase{0, 9, 5500, "no load"},
                                         LoadGridCase{8, 9, 5500, "as many loads as rows shown"},
                                         LoadGridCase{9, 10, 5740, "one more: a row and the scroll bar"},
                                         LoadGridCase{12, 13, 5740, "twelve loads"}));

TEST_F(PcSampleTest, OpeningAProjectOfTheOtherDirectionStoresNoStaleLoads)
{
    Switch(6);  // the grid holds the PC sample's loads of case 9
    Switch(1);
    Open(Sample("sample_rc"));  // screen 1 turns the load direction to 法線直角方向
    // GaibuSaved is the copy that edits are measured against. Loads of the old grid committed into
    // the new project would make the two differ.
    EXPECT_TRUE(Prj.Gaibu == Prj.GaibuSaved) << "the previous project's grid reached the new one";
    Switch(6);
    EXPECT_EQ(K6().CurGaibuCase, 1);
    Switch(1);
    EXPECT_EQ(App.ModifiedSinceSave, 0);
}

TEST_F(PcSampleTest, SurchargeOnlyEditIsAChange)
{
    Switch(6);
    K6().Txt_gm5[2]->SetText("12.000");
    Switch(1);
    // The surcharge is stored per load case, and 9 is the parallel crane seismic case that this
    // sample shows on opening.
    EXPECT_EQ(Prj.Gaibu.Surcharge[9], 12.0);
    EXPECT_EQ(App.ModifiedSinceSave, -1) << "an edit the store writes is never lost unasked";
}

TEST_F(PcSampleTest, RigidityDialogListsTheCapBeamSections)
{
    Switch(2);
    // With these inputs the horizontal part is 1.5 + 0.6 = 2.1 high, which the second box must
    // show as "2.100". The two width texts give one vertical section each, so the record holds
    // three.
    JobukoEIRecord ei = Cal_jobukoEI(1, Prj, RigidityInputs{0, 0.3, 1.5, 0.6, true, false, {"1.000", "1.200"}}, {0, 0});
    EXPECT_EQ(ei.Count, 3) << "study direction 法線平行方向 is not the cap beams' direction: horizontal + 2 widths";
    FrmEI dialog(ei, Prj.CalDirection, Prj.BeamDir);
    EXPECT_EQ(Items(dialog.Cmb_gm06),
              (std::vector<std::string>{"受梁（水平部）", "受梁（鉛直部）1", "受梁（鉛直部）2"}));
    EXPECT_EQ(S(dialog.Txt_gm06[1]->Text()), "2.100") << "h = f + g";
    // Button 3 jumps to the last section and button 2 moves on by one. kkk counts from 0, so with
    // three sections its upper limit is 2.
    dialog.Bt_gm06[3]->Click();
    EXPECT_EQ(dialog.kkk, 2);
    EXPECT_EQ(S(dialog.Txt_gm06[1]->Text()), "1.200");
    dialog.Bt_gm06[2]->Click();
    EXPECT_EQ(dialog.kkk, 2) << "> on the last item stays there";
}

// The rigidity dialog's captions and units each end before the next thing on
// their row: caption, unit (with the raised "4" of m4), value box.
TEST_F(PcSampleTest, RigidityDialogUnitsEndBeforeTheirBoxes)
{
    FrmEI dialog(Cal_jobukoEI(0, Prj, RigidityInputs{}, {5.0, 5.0}), Prj.CalDirection, Prj.BeamDir);
    // The label widget may be wider than its text, so the right end is measured from the font.
    // That holds for text starting at the left edge of its label.
    const auto textRight = [](const ui::Label* label) {
        return label->x() + label->fontMetrics().horizontalAdvance(label->text());
    };
    // Labels 0 to 2 are the captions and 5 to 7 their units, row by row. Label 4, the raised 4, is
    // checked separately after the loop.
    const int units[3] = {5, 6, 7};
    for (int row = 0; row < 3; ++row) {
        const ui::Label* caption = dialog.Lbl_gm06[row];
        const ui::Label* unit = dialog.Lbl_gm06[units[row]];
        // Adds the caption to the failure messages of this row, since the comparisons themselves
        // print only pixel positions.
        SCOPED_TRACE(S(caption->text()));
        EXPECT_LT(textRight(caption), unit->x());
        EXPECT_LT(textRight(unit), dialog.Txt_gm06[row]->x()) << S(unit->text()) << " runs into its box";
    }
    const ui::Label* four = dialog.Lbl_gm06[4];
    EXPECT_LT(textRight(four), dialog.Txt_gm06[2]->x());
    EXPECT_LT(four->y(), dialog.Lbl_gm06[7]->y()) << "the 4 is raised";
    EXPECT_GT(four->x(), dialog.Lbl_gm06[7]->x()) << "over the blank of (m )";
}

}  // namespace screens_test

namespace screens_test {

// ---------------------------------------------------------------------------
// The figures of screen 1 follow the screen.

using Kind = ui::PictureOp::Kind;
// Cyan is the colour of a highlighted element and yellow that of the cap-beam strips; the tests
// below tell what was drawn by these colours.
constexpr ui::Color kCyan = ui::Rgb(0, 255, 255);
constexpr ui::Color kYellow = ui::Rgb(255, 255, 0);

int CountOps(const ui::PictureBox& pic, Kind kind)
{
    int n = 0;
    for (const ui::PictureOp& op : pic.Drawn()) n += op.kind == kind;
    return n;
}

/// The texts printed in `color`.
std::vector<std::string> TextsIn(const ui::PictureBox& pic, ui::Color color)
{
    // Keeps the order of printing. Comparing the result with a list of one text therefore also
    // proves that nothing else was printed in that colour.
    std::vector<std::string> texts;
    for (const ui::PictureOp& op : pic.Drawn())
        if (op.kind == Kind::Print && op.color == color) texts.push_back(op.text);
    return texts;
}

/// Centres of the pile marks (circles of radius 60) drawn in `color`.
std::set<std::pair<double, double>> MarkCentres(const ui::PictureBox& pic, ui::Color color)
{
    // A set, because piles at one place draw their marks on top of each other and must count once,
    // matching DistinctPilePlaces.
    std::set<std::pair<double, double>> centres;
    for (const ui::PictureOp& op : pic.Drawn())
        if (op.kind == Kind::Circle && op.radius == 60 && op.color == color) centres.insert({op.x1, op.y1});
    return centres;
}

/// Piles at distinct places of the plan (two rows at one position share their marks).
/// The row counts in force on the screen (the model's are 0 while a
/// direction is laid out afresh, until the screen is committed).
std::size_t DistinctPilePlaces(const Project& prj)
{
    // Element 0 is the number of parallel rows and element 1 that of perpendicular ones; positions
    // start at index 1, hence the offset below. As an example, 3 by 4 rows with two of the four at
    // one position give 3 x 3 = 9 places.
    const auto& n = Scr.ScreenKuiCount;
    const std::set<double> para(prj.KuiSpanPara.begin() + 1, prj.KuiSpanPara.begin() + 1 + n[0]);
    const std::set<double> perp(prj.KuiSpanPerp.begin() + 1, prj.KuiSpanPerp.begin() + 1 + n[1]);
    return para.size() * perp.size();
}

TEST_P(SampleScreensTest, OpeningDrawsThePlainShapeAndThePlanWithEveryPile)
{
    Open(Sample(GetParam()));
    const ui::PictureBox& shape = *K().Pic_bm1[1];
    EXPECT_EQ(CountOps(shape, Kind::Print), 0) << "no dimension highlighted";
    EXPECT_EQ(CountOps(shape, Kind::FilledBox), 2) << "the two vertical piles";

    const ui::PictureBox& plan = *K().Pic_bm1[2];
    EXPECT_EQ(MarkCentres(plan, ui::Rgb(255, 255, 255)).size(), DistinctPilePlaces(Prj))
        << "a mark for every pile, none highlighted";
    EXPECT_TRUE(MarkCentres(plan, kCyan).empty());
    const std::vector<std::string> values = TextsIn(plan, ui::Rgb(255, 100, 255));
    EXPECT_NE(std::find(values.begin(), values.end(), Shown(Prj.DeckLength, "0.000")), values.end())
        << "the deck length along the sea side";
    EXPECT_TRUE(W().ScreenTab(1)->TabEnabled(2)) << "a deck with length and width opens the pile-layout page";
    // A single yellow operation is enough to count as a strip, so for the RC sample the plan must
    // hold nothing in that colour.
    const bool strips = std::any_of(
        plan.Drawn().begin(), plan.Drawn().end(), [](const ui::PictureOp& op) { return op.color == kYellow; });
    EXPECT_EQ(strips, Prj.PierType == PierKind::Pc) << "cap-beam strips for a PC pier only";
}

TEST_F(ScreensTest, FocusOnAShapeInputHighlightsItsElement)
{
    Open(Sample("sample_rc"));
    // The window is shown and the page with the boxes chosen first, as Qt delivers focus events to
    // visible widgets and the highlight follows the focus.
    W().show();
    user::ChooseTab(*W().ScreenTab(1), 1);
    const ui::PictureBox& shape = *K().Pic_bm1[1];

    user::Focus(*K().Txt_gm01_[3]);
    EXPECT_EQ(TextsIn(shape, kCyan), std::vector<std::string>{"上部工下端高"});
    user::Focus(*K().Txt_gm01_[9]);
    EXPECT_EQ(CountOps(shape, Kind::Print), 0) << "the concrete boxes have no element in the figure";
    user::Focus(*K().Cmb_gm001[1]);
    EXPECT_EQ(TextsIn(shape, kCyan), std::vector<std::string>{"連接版の節点条件"});
}

TEST_F(ScreensTest, ChoosingTheCapBeamDirectionRedrawsThePlanWithItsStrips)
{
    Open(Sample("sample_pc"));
    W().show();
    user::ChooseTab(*W().ScreenTab(1), 2);
    const ui::PictureBox& plan = *K().Pic_bm1[2];
    // A strip is 240 twips wide: along X (horizontal) or along Y.
    auto strips = [&plan](bool horizontal) {
        int n = 0;
        // A yellow box exactly 240 high counts as a horizontal strip and a yellow box of another
        // height as a vertical one. The comparison with the flag lets one loop serve both
        // directions.
        for (const ui::PictureOp& op : plan.Drawn())
            if (op.kind == Kind::Box && op.color == kYellow && (std::abs(op.y2 - op.y1) == 240) == horizontal) ++n;
        return n;
    };
    // The options are clicked one after the other on the same plan, so the second pass also proves
    // that the strips of the first were erased.
    for (int option : {3, 2}) {
        user::Click(*K().Op_gm1[option]);
        ASSERT_TRUE(K().Op_gm1[option]->Value());
        const bool across = option == 2;
        EXPECT_GT(strips(across), 0) << "option " << option;
        EXPECT_EQ(strips(!across), 0) << "option " << option << ": the plan was cleared first";
        EXPECT_EQ(MarkCentres(plan, ui::Rgb(255, 255, 255)).size(), DistinctPilePlaces(Prj));
    }
}

// ---------------------------------------------------------------------------
// Screen 7: the section of the examined frame, fitted, zoomed and panned.

double Span(const ModelViewWindow& v) { return v.XMax - v.XMin; }

TEST_P(SampleScreensTest, ScheduleScreenShowsTheChosenFrameFitted)
{
    Open(Sample(GetParam()));
    W().show();
    MoshikiScreen& m = *W().Moshiki();
    Switch(7);
    EXPECT_GT(m.Model().MemberCount(), 0) << "the section of the first frame";
    EXPECT_GT(m.View().Scale, 0);
    EXPECT_GT(m.Pic_bm7->Drawn().size(), 0u) << "painted";
    EXPECT_FALSE(m.Op_gm7[0]->Value());
    EXPECT_FALSE(m.Op_gm7[1]->Value());
    // -1 in both means idle: no band started and no zoom option chosen. The mouse ignores clicks
    // in this state.
    EXPECT_EQ(m.Mouse_sw, -1);
    EXPECT_EQ(m.Disp_mode, -1);
    EXPECT_EQ(m.Cmb_gm70->ListCount(), Prj.KuiCountPara()) << "perpendicular sections through the parallel rows";

    user::Click(*m.Op_gm71[1]);
    EXPECT_EQ(m.Cmb_gm70->ListCount(), Prj.KuiCountPerp()) << "the list follows the direction";
    // The second argument is true for a perpendicular section and false for a parallel one; the
    // row counts from 1. The node count serves as evidence that the screen built the same section.
    const DanModel parallel = Build_DanModel(Prj, false, 1);
    EXPECT_EQ(m.Model().NodeCount(), parallel.NodeCount()) << "the parallel section of row 1";
    m.Bt_gm71[3]->Click();
    EXPECT_EQ(m.Cmb_gm70->ListIndex(), m.Cmb_gm70->ListCount() - 1);
    EXPECT_EQ(m.Model().NodeCount(), Build_DanModel(Prj, false, Prj.KuiCountPerp()).NodeCount())
        << "\">>\" shows the last row";
}

/// The section is costly to paint (its level texts are placed one by one):
/// it is painted when screen 7 shows it, never for the pile-row edits and
/// openings on the other screens, and once for showing it or for a change
/// made on screen 7.
TEST_P(SampleScreensTest, ScheduleViewIsPaintedOnlyWhereItIsSeen)
{
    W().show();
    MoshikiScreen& m = *W().Moshiki();
    int paints = 0;
    // The screen's own paint handler is kept and called from the counting one, so the section is
    // still drawn. The wrapper goes in before the sample is opened, so that paints during opening
    // are counted too.
    const std::function<void()> paint = m.Pic_bm7->Paint;
    m.Pic_bm7->Paint = [&] {
        ++paints;
        paint();
    };
    Open(Sample(GetParam()));
    EXPECT_EQ(paints, 0) << "opening";
    ShowPage(1, 2);
    const double before = Prj.KuiSpanPara[2];
    user::DoubleClickCell(*K().GridofPile[0], 2, 1);
    user::Type(*K().Txt_gm021[0], "1");
    user::Key(*K().Txt_gm021[0], Qt::Key_Return);
    ASSERT_TRUE(ui_.shown().empty()) << LastMessage();
    ASSERT_NE(Prj.KuiSpanPara[2], before) << "the spacing stored";
    EXPECT_EQ(paints, 0) << "a spacing typed on screen 1";
    // Read from the screen's counts and not from the project's, which follow later, when the
    // screen is committed.
    const int rows = Scr.ScreenKuiCount[0];
    Enter(K().Txt_gm02_[0], std::to_string(rows + 1).c_str(), *K().Txt_gm02_[1]);
    ASSERT_EQ(Scr.ScreenKuiCount[0], rows + 1) << LastMessage();
    EXPECT_EQ(paints, 0) << "a pile-row count typed on screen 1";

    Switch(7);
    EXPECT_EQ(paints, 1) << "shown, once";
    EXPECT_GT(m.Pic_bm7->Drawn().size(), 0u);
    // Compared with a section built now from the project, so the view must include the spacing and
    // row typed while it was out of sight.
    EXPECT_EQ(m.Model().NodeCount(), Build_DanModel(Prj, true, 1).NodeCount()) << "the section as edited";
    paints = 0;
    user::Click(*m.Op_gm71[1]);
    EXPECT_EQ(paints, 1) << "the other direction";
    paints = 0;
    user::Choose(*m.Cmb_gm70, m.Cmb_gm70->List(1));
    EXPECT_EQ(paints, 1) << "another row";
}

TEST_F(ScreensTest, RubberBandZoomsInAndWholeViewReturns)
{
    Open(Sample("sample_rc"));
    W().show();
    MoshikiScreen& m = *W().Moshiki();
    Switch(7);
    const ModelViewWindow whole = m.View();

    // A press without a zoom option must change nothing; the band needs option 0 or 1 first.
    m.Pic_bm7->FireMouseDown(ui::kLeftButton, 0, 100, 100);
    EXPECT_EQ(m.Mouse_sw, -1) << "no zoom option chosen: a click starts nothing";
    user::Click(*m.Op_gm7[0]);
    ASSERT_EQ(m.Disp_mode, 0);
    // The band takes two presses and no dragging: the first sets the anchor, moves pull the free
    // corner, and the second press zooms. Mouse_sw goes from 0 (armed) to 1 (anchored) and back to
    // 0.
    m.Pic_bm7->FireMouseDown(ui::kLeftButton, 0, 100, 60);
    EXPECT_EQ(m.Mouse_sw, 1) << "anchored";
    m.Pic_bm7->FireMouseMove(ui::kLeftButton, 0, 250, 140);
    EXPECT_EQ(m.Mouse_xb, 250);
    m.Pic_bm7->FireMouseDown(ui::kLeftButton, 0, 250, 140);
    EXPECT_EQ(m.Mouse_sw, 0) << "armed again for the next band";
    EXPECT_LT(Span(m.View()), Span(whole) / 2) << "zoomed into the band";

    user::Click(*m.Bt_gm7[0]);
    // The left edge, the top edge and the scale together fix the view, and they must return
    // exactly, not just nearly.
    EXPECT_EQ(m.View().XMin, whole.XMin);
    EXPECT_EQ(m.View().YMax, whole.YMax);
    EXPECT_EQ(m.View().Scale, whole.Scale);
    EXPECT_EQ(m.Mouse_sw, -1);
    EXPECT_EQ(m.Disp_mode, -1);
    EXPECT_FALSE(m.Op_gm7[0]->Value()) << "no zoom option chosen after the whole view";
}

TEST_F(ScreensTest, ScrollBarsPanOneStepAndKeepAnAnchoredBandOnTheModel)
{
    Open(Sample("sample_pc"));
    W().show();
    MoshikiScreen& m = *W().Moshiki();
    Switch(7);
    const ModelViewWindow before = m.View();
    // Scale is in picture units per metre, so dividing gives the length on the model that covers
    // 10 units at the present zoom.
    const double step = 10 / before.Scale;  // metres of 10 picture units

    // An amount of 37 must move the view no further than 1 would. The bar then goes back to 0, so
    // the next move can again go either way.
    m.Hsb_gm->SetValue(37);
    EXPECT_DOUBLE_EQ(m.View().XMin, before.XMin + step) << "one step whatever the amount";
    EXPECT_EQ(m.Hsb_gm->Value(), 0) << "the bar rests in its middle again";
    m.Vsb_gm->SetValue(-5);
    EXPECT_DOUBLE_EQ(m.View().YMax, before.YMax + step) << "a negative value pans up";
    EXPECT_EQ(m.Vsb_gm->Value(), 0);

    user::Click(*m.Op_gm7[1]);
    m.Pic_bm7->FireMouseDown(ui::kLeftButton, 0, 200, 150);
    m.Pic_bm7->FireMouseMove(ui::kLeftButton, 0, 260, 190);
    double wx = 0, wy = 0;
    ASSERT_TRUE(Convert_ScreenToWorld(m.View(), m.Mouse_xa, m.Mouse_ya, wx, wy));
    m.Hsb_gm->SetValue(1);
    // Panning by 10 units shifts the drawn model 10 to the left, so the anchor goes from 200 to
    // 190 to stay on its point. The free corner belongs to the mouse pointer and stays at 260. The
    // tolerance of 1 leaves room for rounding to whole units.
    EXPECT_NEAR(m.Mouse_xa, 200 - 10, 1) << "the anchor moves with the model";
    EXPECT_EQ(m.Mouse_xb, 260) << "the moving corner keeps its place";
    EXPECT_EQ(m.Mouse_sw, 1);
    // Right button: the band is dropped.
    m.Pic_bm7->FireMouseDown(ui::kRightButton, 0, 0, 0);
    EXPECT_EQ(m.Mouse_sw, 0);
}

// ---------------------------------------------------------------------------
// A batter typed on the pile screen: the pier is written 斜杭式横桟橋, and
// screen 7 leans the pile in the section that holds its batter (傾斜方向)
// and stands it plumb in the other.

/// tan of the lean of pile i of the section screen 7 shows: (tip x - head x)
/// over the drop from head to tip.
double Lean(const DanModel& m, int i)
{
    // In the section's numbering the head comes directly before the tip, so the tip's index leads
    // to both nodes.
    const int tip = m.KuiNodes[i], head = tip - 1;
    // Heights grow upwards, so the drop is positive for a pile with its tip below its head. A
    // plumb pile gives 0, and a positive result means that the tip lies towards larger x. Head and
    // tip must differ in height.
    return (m.NodeX[tip] - m.NodeX[head]) / (m.NodeY[head] - m.NodeY[tip]);
}

TEST_F(ScreensTest, TypedBatterLeansInTheSectionThatHoldsIt)
{
    Open(Sample("sample_rc"));  // 3 pile rows along the face line by 4 across it, all plumb
    W().show();
    // Pile columns 2 and 3 at one place, and in pile row 2 their piles
    // battered -12 and +12 degrees: a pair sharing a head.
    ShowPage(1, 2);
    // A spacing of 0 puts column 3 on column 2. KuiSpanPerp holds positions rather than spacings,
    // which is why the two entries must come out equal.
    user::DoubleClickCell(*K().GridofPile[1], 3, 1);
    user::Type(*K().Txt_gm021[1], "0");
    user::Key(*K().Txt_gm021[1], Qt::Key_Return);
    ASSERT_TRUE(ui_.shown().empty()) << LastMessage();
    ASSERT_EQ(Prj.KuiSpanPerp[3], Prj.KuiSpanPerp[2]) << "columns 2 and 3 at one place";
    // Goes to screen 3 by itself and types the batters of piles (2, 2) and (2, 3). Leaving the
    // angle box for the length box stores the value for the pile shown, so the pile is chosen anew
    // before each entry.
    const auto typeBatters = [&](const char* second, const char* third) {
        Switch(3);
        for (const auto& [column, batter] : {std::pair{2, second}, std::pair{3, third}}) {
            user::Choose(*K3().Cmb_gm30[1], K3().Cmb_gm30[1]->List(1));  // pile row 2
            user::Choose(*K3().Cmb_gm30[0], K3().Cmb_gm30[0]->List(column - 1));
            Enter(K3().Txt_gm2[2], batter, *K3().Txt_gm2[0]);
        }
    };
    typeBatters("-12", "12");
    MoshikiScreen& m = *W().Moshiki();
    Switch(7);
    ASSERT_EQ(Prj.KuiTable[2][3].KuiDim.TiltAngle, 12);
    EXPECT_EQ(Prj.BatterPileFlag, 1) << "battered in pile row 2 only: 斜杭式横桟橋";

    // acos(-1) is π, so this is the tangent of 12 degrees, about 0.2126, the same measure that
    // Lean returns.
    const double tan12 = std::tan(12 * std::acos(-1.0) / 180);
    // Direction 0 is the perpendicular section and 1 the parallel one; entries count from 1. The
    // model is returned by value, so a section kept by the test stays as it was when the screen
    // moves on to another.
    const auto shows = [&](int direction, int entry) {
        user::Click(*m.Op_gm71[direction]);
        user::Choose(*m.Cmb_gm70, m.Cmb_gm70->List(entry - 1));
        QApplication::processEvents();
        return m.Model();
    };
    const auto picture = [&](const char* name) {
        if (const char* dir = testsupport::ScreenshotDir()) W().grab().save(QString("%1/batter_%2.png").arg(dir, name));
    };
    const auto plumb = [](const DanModel& section, const char* why) {
        for (int i = 1; i <= section.KuiCount(); ++i) EXPECT_NEAR(Lean(section, i), 0, 1e-9) << why << ", pile " << i;
    };
    // 傾斜方向 法線直角方向 (as opened): the pair leans apart across the face line.
    DanModel across = shows(0, 2);  // pile row 2
    EXPECT_NEAR(Lean(across, 1), 0, 1e-9);
    EXPECT_NEAR(Lean(across, 2), -tan12, 1e-9);
    EXPECT_NEAR(Lean(across, 3), tan12, 1e-9);
    // Node head + 2 comes just after the tip. It has the same x for both piles, while their tips
    // lie apart.
    const int head2 = across.KuiNodes[2] - 1, head3 = across.KuiNodes[3] - 1;
    EXPECT_NEAR(across.NodeX[head2 + 2], across.NodeX[head3 + 2], 1e-9) << "one head on the deck axis";
    picture("across_row2_across");
    plumb(shows(1, 2), "pile column 2 sees the batter from the side");
    picture("across_column2_along");

    // 傾斜方向 法線方向: the same piles lean along the face line.
    Switch(3);
    // Only the direction of the batter changes, not the angles. The sections that showed the lean
    // must now show plumb piles, and the other way round.
    user::Click(*K3().Op_gm3[7]);
    Switch(7);
    plumb(shows(0, 2), "pile row 2 sees the batters from the side");
    picture("along_row2_across");
    // In the parallel section through column 3 the piles are rows 1, 2 and 3, so pile 2 is the one
    // battered by +12 degrees.
    DanModel along = shows(1, 3);  // pile column 3: rows 1, 2 and 3
    EXPECT_NEAR(Lean(along, 1), 0, 1e-9);
    EXPECT_NEAR(Lean(along, 2), tan12, 1e-9) << "+12 degrees along the face line";
    EXPECT_NEAR(Lean(along, 3), 0, 1e-9);
    picture("along_column3_along");
    EXPECT_NEAR(Lean(shows(1, 2), 2), -tan12, 1e-9) << "pile column 2 leans the other way";

    // Both angles go back to 0, and the pier type has to follow: the flag is derived from the
    // piles and must not stay set once a batter has been typed.
    typeBatters("0", "0");
    Switch(7);
    EXPECT_EQ(Prj.BatterPileFlag, 0) << "typed back to plumb: 直杭式横桟橋";
}

// New disables the pile-layout page until the deck is known; the defaults
// file holds the deck, so the page opens again, also when the boxes already
// showed the same deck (their texts do not change).
TEST_F(ScreensTest, NewOpensThePileLayoutOfTheDefaultDeck)
{
    // If the defaults held no deck, a closed page would be correct and the loop below would prove
    // nothing, so this is asserted first.
    ASSERT_GT(Prj.DeckLength, 0) << "the defaults file holds the deck";
    ASSERT_GT(Prj.DeckWidth, 0);
    for (const char* when : {"after start-up", "after a second New", "after a sample"}) {
        // Converted to a string because comparing two character pointers would compare addresses
        // and not the words.
        if (std::string(when) == "after a sample") Open(Sample("sample_rc"));
        W().Menu_FileNew->trigger();
        EXPECT_TRUE(W().ScreenTab(1)->TabEnabled(2)) << when;
    }
}

TEST_F(ScreensTest, ScheduleScreenNeverShowsTheSectionOfAnotherProject)
{
    Open(Sample("sample_rc"));
    Switch(7);
    MoshikiScreen& m = *W().Moshiki();
    const int sampleNodes = m.Model().NodeCount();
    W().Menu_FileNew->trigger();
    Switch(7);
    EXPECT_EQ(m.Model().NodeCount(), Build_DanModel(Prj, true, 1).NodeCount()) << "the new project's own section";
    EXPECT_NE(m.Model().NodeCount(), sampleNodes);
    Prj.DeckLength = 0;  // a pier without a deck: nothing to build, and nothing of before is drawn
    // Screen 7 is already the current one, so it is shown again directly, with the deck length
    // just cleared in the model.
    m.ShowScreen();
    EXPECT_EQ(m.Model().MemberCount(), 0);
    EXPECT_TRUE(m.Pic_bm7->Drawn().empty());
}

// ---------------------------------------------------------------------------
// Pictures of every page of screens 1 and 2 for each sample, written to
// $QSB_SCREENSHOT_DIR when it is set (for looking at, under Xvfb).

TEST_P(SampleScreensTest, PicturesOfThePages)
{
    const char* dir = testsupport::ScreenshotDir();
    if (!dir) GTEST_SKIP() << "QSB_SCREENSHOT_DIR not set";
    Open(Sample(GetParam()));
    W().show();
    for (int screen : kBoundScreens) {
        Switch(screen);
        ui::TabControl* tab = W().ScreenTab(screen);
        for (int page = 0; page < tab->PageCount(); ++page) {
            tab->SetTabEnabled(page, true);  // pages the pile-row commands unlock are looked at too
            tab->SetTab(page);
            // Lets Qt carry out the pending layout and paint events before the window is grabbed.
            QApplication::processEvents();
            // For example, page 0 of screen 2 for the RC sample becomes
            // sample_rc_screen2_page0.png in the chosen folder.
            const QString file = QString("%1/%2_screen%3_page%4.png").arg(dir, GetParam()).arg(screen).arg(page);
            EXPECT_TRUE(W().grab().save(file)) << file.toStdString();
        }
    }
    // Screen 1 with a dimension highlighted, and during a spacing edit of
    // parallel row 2 (the spacing editor's focus drawing).
    Switch(1);
    W().ScreenTab(1)->SetTab(1);
    user::Focus(*K().Txt_gm01_[7]);
    QApplication::processEvents();
    W().grab().save(QString("%1/%2_screen1_page1_focus7.png").arg(dir, GetParam()));
    W().ScreenTab(1)->SetTab(2);
    // Sets the state of a spacing edit on row 2 by hand and calls the two drawing routines
    // directly. The editor is not opened and no spacing changes.
    Scr.GridPileRow[0] = 2;
    K().Draw_KuiPitchDims(2, 0);
    K().Mark_KuiLine(0);
    QApplication::processEvents();
    W().grab().save(QString("%1/%2_screen1_page2_spacing.png").arg(dir, GetParam()));

    Switch(2);
    W().ScreenTab(2)->SetTab(1);
    for (int frame = 1; frame <= 2; ++frame) {
        J().Bt_gm2[frame]->Click();
        QApplication::processEvents();
        W().grab().save(QString("%1/%2_screen2_page1_frame%3.png").arg(dir, GetParam()).arg(frame));
    }
    // The superstructure figures with their highlights.
    const auto grab2 = [&](int page, const char* what) {
        QApplication::processEvents();
        W().grab().save(QString("%1/%2_screen2_page%3_%4.png").arg(dir, GetParam()).arg(page).arg(what));
    };
    J().Frm_gm2[3]->MouseMove(0, 0, 10, 10);
    grab2(1, "section");
    W().ScreenTab(2)->SetTab(0);
    J().GridofJijyu_Click();
    grab2(0, "self_weight");
    J().Frm_gm2[1]->MouseMove(0, 0, 10, 10);
    user::Focus(*J().Txt_gm11[4]);
    grab2(0, "slab_focus4");
    J().Frm_gm2[15]->MouseMove(0, 0, 10, 10);
    user::ClickCell(*J().GridofBlock[0], 1, 6);
    grab2(0, "model_column6");
    J().Frm_gm2[0]->MouseMove(0, 0, 10, 10);
    W().ScreenTab(2)->SetTab(3);
    user::ClickCell(*J().GridofHoroLen, 1, 8);
    grab2(3, "span1_P3");
    user::ClickCell(*J().GridofHoroLen, 2, 6);
    grab2(3, "span2_P1");
    W().ScreenTab(2)->SetTab(4);
    user::Focus(*J().Txt_gm11[20]);
    grab2(4, "sea_width");
    user::Focus(*J().Txt_gm11[21]);
    user::Focus(*J().Txt_gm11[22]);
    grab2(4, "land_pavement");
    // Screen 7 fitted, zoomed into the deck and panned, for each direction.
    MoshikiScreen& m = *W().Moshiki();
    for (int direction = 0; direction < 2; ++direction) {
        Switch(7);
        m.Op_gm71[direction]->SetValue(true);
        const QString name = QString("%1/%2_screen7_dir%3_").arg(dir, GetParam()).arg(direction);
        QApplication::processEvents();
        W().grab().save(name + "fitted.png");
        m.Op_gm7[0]->SetValue(true);
        // Two presses with a move between them, as the rubber band needs: the first sets the
        // corner and the second zooms to it.
        m.Pic_bm7->FireMouseDown(ui::kLeftButton, 0, 200, 20);
        m.Pic_bm7->FireMouseMove(ui::kLeftButton, 0, 520, 160);
        m.Pic_bm7->FireMouseDown(ui::kLeftButton, 0, 520, 160);
        QApplication::processEvents();
        W().grab().save(name + "zoomed.png");
        // Each assignment pans one step and the bar springs back to 0, so the loops give six steps
        // sideways and four upwards.
        for (int k = 0; k < 6; ++k) m.Hsb_gm->SetValue(1);
        for (int k = 0; k < 4; ++k) m.Vsb_gm->SetValue(-1);
        // The band is anchored and pulled but not finished with a second press, so the picture
        // shows it still open.
        m.Op_gm7[1]->SetValue(true);
        m.Pic_bm7->FireMouseDown(ui::kLeftButton, 0, 300, 100);
        m.Pic_bm7->FireMouseMove(ui::kLeftButton, 0, 420, 200);
        QApplication::processEvents();
        W().grab().save(name + "panned_band.png");
    }
    J().Bt_gm2[0]->Click();
    Switch(5);
    K5().Bt_gm5[3]->Click();
    QApplication::processEvents();
    K5().Dialog()->grab().save(QString("%1/%2_frmDoso.png").arg(dir, GetParam()));
    K5().Dialog()->C_Exit->Click();
    FrmEI dialog(Cal_jobukoEI(0, Prj, RigidityInputs{}, {5.0, 5.0}), Prj.CalDirection, Prj.BeamDir);
    dialog.show();
    QApplication::processEvents();
    dialog.grab().save(QString("%1/%2_frmEI.png").arg(dir, GetParam()));
}

}  // namespace screens_test

// Every save opens: states reached through the screens as a user reaches
// them (a New project, rows and layers added and partly filled, lists never
// opened), saved, opened and saved again give the same bytes; a state whose
// file Open would refuse is refused by the save first, in the screen's words.
#include "main/screens/dososcreen.h"
#include "main/screens/gaiscreen.h"
#include "platform/ui/testing/user.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace read_back_test {

namespace fs = std::filesystem;
namespace user = ui::user;

class ReadBack : public MainWindowTest {
public:
    using MainWindowTest::Screen;

    ReadBack() { user::Show(*window_); }
    ~ReadBack() override { EXPECT_EQ(ui_.unusedAnswers(), 0u) << "a message expected was not shown"; }

    /// An RC deck 14 x 16 m, levels 3.5 / 1.5, the ground from -12 to -4,
    /// 2 pile rows along the face line and 3 across.
    void TypeDeckAndRows()
    {
        Screen(1, 1);
        const std::vector<std::pair<int, const char*>> boxes = {
            {0, "14"}, {1, "16"}, {2, "3.5"}, {3, "1.5"}, {5, "-12"}, {6, "-4"}, {7, "4"}, {8, "14"}};
        for (const auto& [index, text] : boxes) Enter(K().Txt_gm01_[index], text, *K().Txt_gm01_[0]);
        user::ChooseTab(*W().ScreenTab(1), 2);
        Enter(K().Txt_gm02_[0], "2", *K().Txt_gm02_[1]);
        Enter(K().Txt_gm02_[1], "3", *K().Txt_gm02_[0]);
    }
    ui::NvrGrid& SoilGrid() { return *W().Doso()->GridofDoso; }
    /// A load typed into row `row` of the external-force grid, column `col`.
    void TypeLoad(int row, int col, const char* text)
    {
        GaiScreen& g = *W().Gai();
        user::DoubleClickCell(*g.GridofGPow, row, col);
        ASSERT_TRUE(g.Txt_gm600->Visible());
        g.Txt_gm600->SetText("");
        user::Type(*g.Txt_gm600, QString::fromUtf8(text));
        user::Key(*g.Txt_gm600, Qt::Key_Return);
    }

    /// Save As `name` in the program folder; true when saved. Without
    /// `dialog` the save is to stop before its dialog.
    bool SaveAs(const std::string& name, bool dialog = true)
    {
        if (dialog) ui_.ExpectFile((bin_.path() / name).string());
        W().Menu_FileSaveAs->trigger();
        return fs::exists(bin_.path() / name);
    }
    void Open(const std::string& name)
    {
        ui_.ExpectFile((bin_.path() / name).string());
        W().Menu_FileOpen->trigger();
    }
    std::string Bytes(const std::string& name) { return testsupport::ReadBytes(bin_.path() / name); }
};

struct ReachedState {
    const char* why;
    std::function<void(ReadBack&)> reach;
};
void PrintTo(const ReachedState& s, std::ostream* os) { *os << s.why; }

class ReadBackTest : public ReadBack, public testing::WithParamInterface<ReachedState> {};

TEST_P(ReadBackTest, SavedOpenedAndSavedAgainGivesTheSameBytes)
{
    GetParam().reach(*this);
    const std::size_t shown = ui_.shown().size();
    ASSERT_TRUE(SaveAs("first.qsb")) << LastMessage();
    Open("first.qsb");
    EXPECT_EQ(ui_.shown().size(), shown) << "Open says nothing of a file the screens saved: " << LastMessage();
    ASSERT_TRUE(SaveAs("again.qsb"));
    EXPECT_EQ(Bytes("first.qsb"), Bytes("again.qsb"));
}

INSTANTIATE_TEST_SUITE_P(States, ReadBackTest,
                         testing::Values(ReachedState{"a New project as it starts", [](ReadBack&) {}},
                                         ReachedState{"the deck and the pile rows typed, no other screen shown",
                                                      [](ReadBack& walk) { walk.TypeDeckAndRows(); }},
                                         ReachedState{"every screen shown once, nothing typed on them",
                                                      [](ReadBack& walk) {
                                                          walk.TypeDeckAndRows();
                                                          for (int n = 2; n <= 6; ++n) walk.Screen(n);
                                                      }},
                                         ReachedState{"a soil layer with its level, weight, Kh method and N",
                                                      [](ReadBack& walk) {
                                                          walk.TypeDeckAndRows();
                                                          walk.Screen(5);
                                                          user::EditCell(walk.SoilGrid(), 1, 1, "-12");
                                                          user::EditCell(walk.SoilGrid(), 1, 5, "18");
                                                          user::ChooseInCell(walk.SoilGrid(), 1, 6, "2");
                                                          user::EditCell(walk.SoilGrid(), 1, 7, "10");
                                                      }},
                                         ReachedState{"a load row with its place alone", [](ReadBack& walk) {
                                                          walk.TypeDeckAndRows();
                                                          walk.Screen(6);
                                                          walk.TypeLoad(1, 1, "4.5");
                                                      }}));

/// A soil layer added by its level and Enter, the Kh method list never
/// opened: the save says which list is unchosen and writes nothing; once
/// chosen, the file saves and opens.
TEST_F(ReadBack, ALayerWithoutItsKhMethodIsRefusedByTheSaveInTheScreensWords)
{
    TypeDeckAndRows();
    Screen(5);
    user::EditCell(SoilGrid(), 1, 1, "-12");
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(SaveAs("unchosen.qsb", false));
    EXPECT_EQ(
        FirstLine(LastMessage()),
        "土質条件画面: 法線平行方向 1 列目・法線直角方向 1 列目の杭の第 1 層の「Kh値の計算方法」が選ばれていません。");
    user::ChooseInCell(SoilGrid(), 1, 6, "2");
    ASSERT_TRUE(SaveAs("chosen.qsb")) << LastMessage();
    Open("chosen.qsb");
    ASSERT_TRUE(SaveAs("again.qsb"));
    EXPECT_EQ(Bytes("chosen.qsb"), Bytes("again.qsb"));
}

}  // namespace read_back_test

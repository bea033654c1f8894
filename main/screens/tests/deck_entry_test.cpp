// The first screen's job name and deck boxes as a user types into them: the
// job name takes as many characters as its caption says, counted in
// half-width units; a new deck length or width that re-lays the pile rows
// says so in the status bar.
#include "main/screens/core/typed_values.h"
#include "platform/ui/statusbar.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace deck_entry_test {

namespace user = ui::user;

class DeckEntryTest : public MainWindowTest {
protected:
    DeckEntryTest() { user::Show(*window_); }
    /// The main window to QSB_SCREENSHOT_DIR/name.png.
    void Shot(const char* name)
    {
        if (const char* dir = testsupport::ScreenshotDir()) {
            QApplication::processEvents();
            W().grab().save(QString("%1/%2.png").arg(dir, name));
        }
    }
};

struct NameCase {
    std::string typed;
    std::string kept;  // what the box and the saved name hold
    const char* why;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.why; }
class JobNameTest : public DeckEntryTest, public testing::WithParamInterface<NameCase> {};

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int k = 0; k < times; ++k) text += piece;
    return text;
}

TEST_P(JobNameTest, TakesSixtyHalfWidthCharacters)
{
    const NameCase& c = GetParam();
    KihonScreen& k = K();
    Screen(1, 0);
    user::Focus(*k.Txt_gm00);
    k.Txt_gm00->SetText("");
    user::Type(*k.Txt_gm00, QString::fromStdString(c.typed));
    EXPECT_EQ(Text(k.Txt_gm00), c.kept) << c.why;
    user::Focus(*k.Txt_gm01_[0]);
    ASSERT_TRUE(W().Commit_Screen());
    EXPECT_EQ(Prj.JobName, c.kept) << c.why;
    EXPECT_LE(HalfWidthUnits(Prj.JobName), kJobNameUnits);
}

const std::string k60 = Repeated("0123456789", 6);
const std::string k29Kanji = Repeated("桟", 29);

INSTANTIATE_TEST_SUITE_P(
    Names, JobNameTest,
    testing::Values(NameCase{k60 + "abc", k60, "63 typed: the last 3 refused"},
                    NameCase{Repeated("桟橋", 15) + "A", Repeated("桟橋", 15), "30 kanji fill it"},
                    NameCase{k29Kanji + "ｻﾝ", k29Kanji + "ｻﾝ", "29 kanji and 2 half-width katakana: 60 exactly"},
                    NameCase{k29Kanji + "ｻ橋", k29Kanji + "ｻ", "a kanji that would make 61 is refused"}));

TEST_F(DeckEntryTest, APasteBeyondTheLimitIsRefusedWhole)
{
    KihonScreen& k = K();
    Screen(1, 0);
    user::Focus(*k.Txt_gm00);
    k.Txt_gm00->SetText("");
    user::Type(*k.Txt_gm00, "Pier ");
    k.Txt_gm00->insert(QString::fromStdString(Repeated("x", 56)));  // as Ctrl+V inserts
    EXPECT_EQ(Text(k.Txt_gm00), "Pier ");
    k.Txt_gm00->insert(QString::fromStdString(Repeated("x", 55)));
    EXPECT_EQ(HalfWidthUnits(Text(k.Txt_gm00)), 60);
    Shot("job_name_full");
}

// A control character pasted into the job name (a tab, a NUL, an escape)
// would be written into every page's header: the paste is refused whole.
TEST_F(DeckEntryTest, APasteHoldingAControlCharacterIsRefused)
{
    KihonScreen& k = K();
    Screen(1, 0);
    user::Focus(*k.Txt_gm00);
    k.Txt_gm00->SetText("");
    user::Type(*k.Txt_gm00, "Pier ");
    for (const QString& pasted : {QString("A\tB"), QString(QChar(0)) + "B", QString("\x1B[2J"), QString("A\x7F")}) {
        k.Txt_gm00->insert(pasted);  // as Ctrl+V inserts
        EXPECT_EQ(Text(k.Txt_gm00), "Pier ");
    }
    k.Txt_gm00->insert("No. 1");
    EXPECT_EQ(Text(k.Txt_gm00), "Pier No. 1");
    Shot("job_name_control_refused");
}

// 延長 16 -> 17 -> 16 lays the parallel rows out afresh at 0.5 m from the
// edges: the typed spacings are gone, and the status bar says so over the
// hint of the box the focus moves to.
TEST_F(DeckEntryTest, ANewDeckLengthSaysTheRowsWereReLaid)
{
    W().Menu_FileNew->trigger();
    KihonScreen& k = K();
    Screen(1, 1);
    Enter(k.Txt_gm01_[0], "16", *k.Txt_gm01_[1]);
    Enter(k.Txt_gm01_[1], "12", *k.Txt_gm01_[0]);
    user::ChooseTab(*W().ScreenTab(1), 2);
    Enter(k.Txt_gm02_[0], "3", *k.Txt_gm02_[1]);
    Enter(k.Txt_gm02_[1], "2", *k.Txt_gm02_[0]);
    for (auto [row, spacing] : {std::pair{1, "2"}, {2, "6"}, {3, "6"}}) {
        user::DoubleClickCell(*k.GridofPile[0], row, 1);
        user::Type(*k.Txt_gm021[0], spacing);
        user::Key(*k.Txt_gm021[0], Qt::Key_Return);
    }
    ASSERT_EQ(Prj.KuiSpanPara, (std::vector<double>{0, 2, 8, 14, 16}));
    ui::StatusBar& bar = *W().StatusBar1;
    bar.clearMessage();

    user::ChooseTab(*W().ScreenTab(1), 1);
    Enter(k.Txt_gm01_[1], "12", *k.Txt_gm01_[0]);  // the width as it was: nothing moves
    EXPECT_EQ(bar.currentMessage(), "") << "no row moved";
    Enter(k.Txt_gm01_[0], "17", *k.Txt_gm01_[1]);
    Enter(k.Txt_gm01_[0], "16", *k.Txt_gm01_[1]);
    EXPECT_EQ(Prj.KuiSpanPara, (std::vector<double>{0, 0.5, 8, 15.5, 16})) << "re-laid as the screen lays rows out";
    EXPECT_EQ(S(bar.currentMessage()),
              "「延長」が変わったため、法線平行方向の杭列を等間隔に並べ直しました。列間隔を確かめて下さい。");
    EXPECT_TRUE(ui_.shown().empty()) << LastMessage();
    Shot("deck_length_relaid_rows");
}

}  // namespace deck_entry_test

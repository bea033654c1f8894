// The superstructure screen's figures as its inputs and frames draw them,
// on the shipped samples.
#include "main/figures/conventions.h"
#include "main/figures/jobuko_block.h"
#include "platform/ui/tests/picture_test_support.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace jobuko_figures_test {

namespace user = ui::user;
using Kind = ui::PictureOp::Kind;
using figures::kCyan;
using figures::kYellow;

// Opens a sample through the menu and judges the figures by the drawing operations recorded in
// each picture box. Colour carries the meaning: cyan is the highlighted quantity, yellow lines the
// self-weight diagram, white boxes the voids of a girder.
class JobukoFiguresTest : public MainWindowTest {
protected:
    // The path is registered before the menu command is triggered, because the command needs its
    // answer while it runs. Screen 2 is opened last, so its figures are drawn from the loaded
    // project.
    void OpenSample(const char* name)
    {
        ui_.ExpectFile((bin_.path() / "samples" / (std::string(name) + ".qsb")).string());
        W().Menu_FileOpen->trigger();
        user::Show(W());
        Screen(2);
    }
    // Texts printed in one colour, in drawing order. Comparing the whole list also proves that
    // nothing else is highlighted.
    static std::vector<std::string> Texts(const ui::PictureBox& pic, ui::Color color)
    {
        std::vector<std::string> texts;
        for (const auto& op : pic.Drawn())
            if (op.kind == Kind::Print && op.color == color) texts.push_back(op.text);
        return texts;
    }
    static int Count(const ui::PictureBox& pic, Kind kind, ui::Color color)
    {
        return static_cast<int>(std::count_if(pic.Drawn().begin(), pic.Drawn().end(), [&](const ui::PictureOp& op) {
            return op.kind == kind && op.color == color;
        }));
    }
    // The first text printed, whatever its colour; it is empty when the picture has no text. This
    // works as long as a figure prints its title before its other labels.
    static std::string Title(const ui::PictureBox& pic)
    {
        for (const auto& op : pic.Drawn())
            if (op.kind == Kind::Print) return op.text;
        return {};
    }
};

TEST_F(JobukoFiguresTest, OpeningTheScreenDrawsTheBlockSlabBeamAndModelFigures)
{
    OpenSample("sample_pc");
    EXPECT_EQ(Title(*J().Pic_bm2[0]), "ブロック");
    EXPECT_EQ(Count(*J().Pic_bm2[0], Kind::Line, kYellow), 0) << "the block without the self-weight diagram";
    EXPECT_EQ(Title(*J().Pic_bm2[1]), "連接版");
    EXPECT_EQ(Title(*J().Pic_bm2[2]), "受梁－桁長");
    EXPECT_EQ(Title(*J().Pic_bm2[6]), "上部工 非線形モデル（ブロック）");
    EXPECT_EQ(Count(*J().Pic_bm2[5], Kind::Box, figures::kWhite), 4) << "span 1 of 10.50 m: four voids";
    EXPECT_FALSE(J().Pic_bm2[0]->isHidden()) << "the block's picture is the one shown";
    EXPECT_TRUE(J().Pic_bm2[1]->isHidden());
}

TEST_F(JobukoFiguresTest, ClickOnTheSelfWeightGridDrawsTheDiagramAndCountsTheRanges)
{
    OpenSample("sample_rc");
    JijyuTable& table = Prj.Jobuko.Jijyu[Scr.CurDirNo];
    // The count is kept and then set to 0, so that only a recount during the click can bring it
    // back. The table is held by reference, so the stored value is seen here.
    const int16_t ranges = table.Count;
    // With no ranges in the sample the comparison after the click would hold without any recount.
    ASSERT_GT(ranges, 0);
    table.Count = 0;
    user::ClickCell(*J().GridofJijyu, 1, 1);
    EXPECT_EQ(table.Count, ranges) << "the filled rows, stored by the diagram";
    EXPECT_GT(Count(*J().Pic_bm2[0], Kind::Line, kYellow), 10);
    EXPECT_EQ(Title(*J().Pic_bm2[0]), "ブロック") << "the block redrawn under it";
}

TEST_F(JobukoFiguresTest, MovingOverTheBlockFramesShowsTheirPictures)
{
    OpenSample("sample_rc");
    // Pairs of frame and picture. Frame 0 comes last because the block's picture is already shown
    // on opening; after frame 15 it has to come back.
    for (auto [frame, shown] : {std::pair{1, 1}, {15, 6}, {0, 0}}) {
        J().Frm_gm2[frame]->MouseMove(0, 0, 10, 10);
        // The three pictures take turns, so the two not expected must be hidden as well.
        for (int p : {0, 1, 6}) EXPECT_EQ(J().Pic_bm2[p]->isHidden(), p != shown) << frame;
    }
}

TEST_F(JobukoFiguresTest, FocusOnABlockOrSlabInputHighlightsItsQuantity)
{
    OpenSample("sample_rc");
    user::Focus(*J().Txt_gm11[24]);
    EXPECT_EQ(Texts(*J().Pic_bm2[0], kCyan), std::vector<std::string>{"上部工舗装厚"});
    user::Focus(*J().Txt_gm11[2]);
    EXPECT_EQ(Texts(*J().Pic_bm2[1], kCyan), std::vector<std::string>{"連接版自重"});
    EXPECT_EQ(Count(*J().Pic_bm2[1], Kind::Cls, figures::kBlack), 1) << "cleared before the slab is drawn";
    user::Focus(*J().Txt_gm11[0]);
    EXPECT_EQ(Texts(*J().Pic_bm2[0], kCyan), std::vector<std::string>{"勾配"});
}

// The sequence of the boxes matters. Box 21 sets side 1 before box 22 is entered, so a box that
// reset the side to 0 would be noticed.
TEST_F(JobukoFiguresTest, FocusOnACurbInputDrawsItsSide)
{
    OpenSample("sample_pc");
    Screen(2, 4);
    user::Focus(*J().Txt_gm11[20]);
    EXPECT_EQ(J().CurbSide, 0);
    EXPECT_EQ(Texts(*J().Pic_bm2[4], kCyan), std::vector<std::string>{"幅"});
    user::Focus(*J().Txt_gm11[21]);
    EXPECT_EQ(J().CurbSide, 1);
    user::Focus(*J().Txt_gm11[22]);
    EXPECT_EQ(J().CurbSide, 1) << "the pavement box keeps the side";
    EXPECT_EQ(Texts(*J().Pic_bm2[4], kCyan), std::vector<std::string>{"舗装厚"});

    user::Click(*J().Op_gm2[1]);  // the sea side's pattern B: drawn without changing the kept side
    EXPECT_EQ(J().CurbSide, 1);
    // The sea side is drawn although CurbSide is still 1, so the option hands its own side to the
    // figure.
    EXPECT_EQ(Texts(*J().Pic_bm2[4], figures::kWhite).front(), "海");
    EXPECT_TRUE(Texts(*J().Pic_bm2[4], kCyan).empty());
}

// The girder length figure is already there on opening, so the test first moves to the section and
// then back.
TEST_F(JobukoFiguresTest, CapBeamFramesSwitchTheBeamFigure)
{
    OpenSample("sample_pc");
    Screen(2, 1);
    user::MouseMove(*J().Frm_gm2[3], 60, 60);  // over the frame's own area, no button held
    EXPECT_EQ(Title(*J().Pic_bm2[2]), "受梁－断面");
    user::MouseMove(*J().Frm_gm2[2], 60, 60);
    EXPECT_EQ(Title(*J().Pic_bm2[2]), "受梁－桁長");
}

// The attributes begin at column 3, which makes column 4 the attribute of member 2.
TEST_F(JobukoFiguresTest, MemberGridColumnHighlightsItsPart)
{
    OpenSample("sample_pc");
    Screen(2, 3);
    user::ClickCell(*J().GridofBlock[2], 1, 4);
    EXPECT_EQ(Texts(*J().Pic_bm2[6], kCyan), std::vector<std::string>{"部材2属性"});
}

// Span n lies between cap beams n and n + 1, so span 2 takes its widths from beam rows 2 and 3,
// and H2 from row 3 of the height grid. The column chooses the caption: 5 is L2.
TEST_F(JobukoFiguresTest, GirderLengthCellDrawsItsSpanWithTheColumnHighlighted)
{
    OpenSample("sample_pc");
    Screen(2, 3);
    user::ClickCell(*J().GridofHoroLen, 2, 5);  // span 2 (9.50 m), L2
    EXPECT_EQ(Count(*J().Pic_bm2[5], Kind::Box, figures::kWhite), 3) << "below 10 m: three voids";
    EXPECT_EQ(Texts(*J().Pic_bm2[5], kCyan), std::vector<std::string>{"L2"});
    const figures::HoroLengthInputs in = J().HoroLengthInputsOf(2, 5);
    EXPECT_EQ(in.SL, 9.5);
    EXPECT_EQ(in.D1, Prj.Jobuko.BeamRows[2].Width);
    EXPECT_EQ(in.D2, Prj.Jobuko.BeamRows[3].Width);
    EXPECT_EQ(in.H2, ValOf(S(J().GridofGLength->TextMatrix(3, 1))));

    // A span or column outside the tables gives zeros and an empty caption instead of reading past
    // their ends.
    const figures::HoroLengthInputs beyond = J().HoroLengthInputsOf(3, 9);
    EXPECT_EQ(beyond.SL, 0) << "no span 3";
    EXPECT_EQ(beyond.D2, 0) << "no pile row 4";
    EXPECT_EQ(beyond.caption, "") << "no column 9";
}

}  // namespace jobuko_figures_test

// A cell on the cut-off last row of a screen's grid, clicked where it shows
// and typed into, on the RC sample: the screen and the grid stand still
// under the click; the editor that opens brings the cell whole into view, by
// less than a row, and stands over it; storing or refusing what was typed
// moves nothing again.
#include "main/screens/core/typed_values.h"
#include "main/screens/dososcreen.h"
#include "platform/ui/events.h"
#include "platform/ui/testing/user.h"
#include "screenshots.h"
#include "window_fixture.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <filesystem>

namespace cut_off_row_test {

namespace fs = std::filesystem;
namespace user = ui::user;

struct CutOffRowCase {
    const char* name;
    int screen, page;
    ui::FlexGrid* (*grid)(MainWindow&);
    int col;
    const char* typed;
    const char* stored;   // the cell afterwards; nullptr when refused
    const char* refusal;  // the message of a refusal; nullptr when stored
    const char* why;
};
void PrintTo(const CutOffRowCase& c, std::ostream* os) { *os << c.name; }

ui::FlexGrid* SoilGrid(MainWindow& w) { return w.Doso()->GridofDoso; }
ui::FlexGrid* SelfWeightGrid(MainWindow& w) { return w.Jobuko()->GridofJijyu; }

class EditedCellViewTest : public MainWindowTest, public testing::WithParamInterface<CutOffRowCase> {
protected:
    EditedCellViewTest() { user::Show(*window_); }
    ~EditedCellViewTest() override { EXPECT_EQ(ui_.unusedAnswers(), 0u) << "a message expected was not shown"; }

    /// The screen as it stands, into the screenshot folder when one is set.
    void Shot(const std::string& step)
    {
        if (const char* dir = testsupport::ScreenshotDir()) {
            QApplication::processEvents();
            W().grab().save(QString("%1/cut_off_%2_%3.png").arg(dir, GetParam().name, QString::fromStdString(step)));
        }
    }
};

TEST_P(EditedCellViewTest, TheGridStandsStillUntilTheEditorShowsTheCellWhole)
{
    const CutOffRowCase& c = GetParam();
    ui_.ExpectFile((bin_.path() / "samples" / "sample_rc.qsb").string());
    W().Menu_FileOpen->trigger();
    ASSERT_GT(Prj.KuiCountPara(), 0);
    ShowPage(c.screen, c.page);
    QApplication::processEvents();  // the page laid out
    ui::FlexGrid& grid = *c.grid(W());
    const int height = grid.viewport()->height();
    int row = -1;  // the last row that shows, cut off at the grid's foot
    for (int r = grid.FixedRows(); r < grid.Rows() && row < 0; ++r) {
        const QRect cell = grid.visualRect(grid.model()->index(r, c.col));
        if (cell.top() < height && cell.bottom() >= height) row = r;
    }
    ASSERT_GT(row, 0) << "no row cut off";
    QScrollBar& bar = *grid.verticalScrollBar();
    ASSERT_EQ(bar.value(), 0);
    QScrollBar& screen = *W().findChild<QScrollArea*>()->verticalScrollBar();
    int screenMoves = 0;
    QObject::connect(&screen, &QScrollBar::valueChanged, &grid, [&screenMoves] { ++screenMoves; });
    Shot("shown");

    user::ClickShownCell(grid, row, c.col);
    EXPECT_EQ(bar.value(), 0) << "the grid moved under the click";
    ASSERT_EQ(grid.Row(), row);
    ASSERT_EQ(grid.Col(), c.col);
    Shot("clicked");

    const QString typed = QString::fromUtf8(c.typed);
    user::Type(*ui::events::Focused(), typed.left(1));  // the key opens the editor with it
    QWidget* editor = grid.CellEditor();
    ASSERT_NE(editor, nullptr);
    const QRect cell = grid.visualRect(grid.model()->index(row, c.col));
    EXPECT_GE(cell.top(), grid.rowHeight(0)) << "below the headings";
    EXPECT_LT(cell.bottom(), height) << "the cell whole in view";
    EXPECT_GT(bar.value(), 0);
    EXPECT_LT(bar.value(), grid.rowHeight(row)) << "by less than a row";
    EXPECT_EQ(editor->mapToGlobal(QPoint(0, 0)), grid.viewport()->mapToGlobal(cell.topLeft())) << "over its cell";
    const int opened = bar.value();
    user::Type(*ui::events::Focused(), typed.mid(1));
    Shot("editor_open");

    if (c.refusal) ui_.Expect(MsgAnswer::Ok);
    user::Key(*ui::events::Focused(), Qt::Key_Return);
    Shot("editor_closed");

    if (c.refusal) {
        EXPECT_EQ(FirstLine(LastMessage()), c.refusal) << c.why;
    } else {
        EXPECT_EQ(S(grid.TextMatrix(row, c.col)), c.stored) << c.why;
        EXPECT_EQ(grid.CellEditor(), nullptr) << "the editor closed";
    }
    EXPECT_EQ(bar.value(), opened) << "the grid moved after the editor opened; " << c.why;
    EXPECT_EQ(screenMoves, 0) << "the screen moved; " << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    CutOffRow, EditedCellViewTest,
    testing::Values(CutOffRowCase{"SoilStored",
                                  5,
                                  0,
                                  SoilGrid,
                                  1,
                                  "-30",
                                  "-30.000",
                                  nullptr,
                                  "the soil grid's own editor: a layer top stored in the column's format"},
                    CutOffRowCase{"SoilRefused",
                                  5,
                                  0,
                                  SoilGrid,
                                  2,
                                  "x",
                                  nullptr,
                                  kBadValueMessage,
                                  "the soil grid's own editor: a text that is no number, refused with a message"},
                    CutOffRowCase{"SelfWeightRefused",
                                  2,
                                  0,
                                  SelfWeightGrid,
                                  1,
                                  "5",
                                  nullptr,
                                  "上から詰めて入力して下さい",
                                  "the self-weight grid's editor placed over the cell: a row below the free one, "
                                  "refused with a message"}));

}  // namespace cut_off_row_test

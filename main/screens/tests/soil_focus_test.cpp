// The soil screen under the keyboard: Tab shows where the focus is on every
// button, list and grid, and opening a cell's drop list leaves the screen
// where it stands.
#include "main/screens/dososcreen.h"
#include "platform/ui/events.h"
#include "platform/ui/nvrgrid.h"
#include "platform/ui/statusbar.h"
#include "platform/ui/testing/user.h"
#include "window_fixture.h"

#include <QApplication>
#include <QTabBar>
#include <gtest/gtest.h>

namespace soil_focus_test {

namespace user = ui::user;

class SoilFocusTest : public MainWindowTest {
protected:
    SoilFocusTest() { user::Show(*window_); }
    void Open(const char* sample)
    {
        ui_.ExpectFile((bin_ / "samples" / sample).string());
        W().Menu_FileOpen->trigger();
        ASSERT_GT(Prj.KuiCountPara(), 0);
    }
    void Shot(const QString& name)
    {
        if (const char* dir = testsupport::ScreenshotDir()) W().grab().save(QString("%1/%2.png").arg(dir, name));
    }
    /// Where the screen's tab strip stands in the window.
    QPoint Strip() { return W().ScreenTab(5)->findChild<QTabBar*>()->mapTo(&W(), QPoint(0, 0)); }
};

TEST_F(SoilFocusTest, AListEditorLeavesTheScreenWhereItStands)
{
    Open("sample_rc.qsb");
    Screen(5);
    // As the window opens, and as small as the screens allow (a small display).
    const QSize opened = W().size();
    for (const QSize size : {opened, W().minimumSize()}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        W().resize(size);
        QApplication::processEvents();
        ui::NvrGrid& grid = *W().Doso()->GridofDoso;
        user::ClickCell(grid, 1, 1);  // from another column: the list's hint comes anew
        QApplication::processEvents();
        const QPoint before = Strip();
        user::DoubleClickCell(grid, 1, 6);
        QApplication::processEvents();
        Shot(QString("soil_list_editor_%1").arg(size.width()));
        ASSERT_NE(grid.CellEditor(), nullptr);
        EXPECT_EQ(Strip(), before);
        EXPECT_FALSE(W().StatusBar1->PanelText().isEmpty()) << "the Kh-method column's hint, two lines long";
        user::Focus(*W().Doso()->Cmb_gm50[1]);  // the list closes as the focus leaves it
        QApplication::processEvents();
        EXPECT_EQ(Strip(), before) << "nor when it closes";
    }
}

TEST_F(SoilFocusTest, TabMarksTheFocus)
{
    Open("sample_rc.qsb");
    Screen(5);
    // The page frames what has the focus (looked at in the screenshots).
    const QString frames = W().ScreenTab(5)->Frame(0)->styleSheet();
    for (const char* kind : {"QPushButton:focus", "QComboBox:focus", "QTableView:focus"})
        EXPECT_TRUE(frames.contains(QLatin1String(kind))) << kind;
    ui::DropList& first = *W().Doso()->Cmb_gm50[1];
    ui::NvrGrid* grid = W().Doso()->GridofDoso;
    user::Focus(first);
    bool gridReached = false;
    for (int k = 0; k < 16; ++k) {
        QApplication::processEvents();
        gridReached = gridReached || QApplication::focusWidget() == grid;
        Shot(QString("soil_tab_%1").arg(k));
        user::Stroke(first, Qt::Key_Tab);
    }
    EXPECT_TRUE(gridReached) << "Tab comes to the grid";
}

}  // namespace soil_focus_test

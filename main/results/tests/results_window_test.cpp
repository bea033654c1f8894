// The results window on the results of the sample projects, from the real
// generator and engine: opening, stepping, the panels, the moment tabs with
// their animation and report range, and the files written on closing.
// With QSB_SCREENSHOT_DIR set, every tab is kept there as a PNG.
#include "common/tests/check_step_cases.h"
#include "engine/tests/sample_folder.h"
#include "label_faults.h"
#include "main/model/tests/sample_projects.h"
#include "main/results/load_steps.h"
#include "main/results/results_window.h"
#include "platform/scripted_userio.h"
#include "platform/ui/testing/user.h"
#include "platform/ui/tests/gui_test_support.h"
#include "platform/vbnumber.h"
#include "result_fixtures.h"
#include "screenshots.h"

#include <QApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace results_window_test {

namespace fs = std::filesystem;
namespace user = ui::user;
using testsupport::ReadBytes;

/// An integer right-aligned in 11 characters.
std::string Field(int n)
{
    const std::string digits = std::to_string(n);
    return std::string(11 - digits.size(), ' ') + digits;
}

/// What a picture of the window shows at the whole view: every dot wholly
/// inside the picture, every label either wholly inside or wholly outside
/// (never cut at an edge). Returns the labels inside.
std::vector<std::string> ExpectDrawnInside(ui::PictureBoxWidget& pic, const std::string& what)
{
    const double W = pic.ScaleWidth(), H = pic.ScaleHeight();
    std::vector<std::string> inside;
    for (const ui::PictureOp& op : pic.Drawn()) {
        if (op.kind == ui::PictureOp::Kind::Circle) {
            EXPECT_TRUE(op.px1 - op.radiusX >= 0 && op.px1 + op.radiusX < pic.WidthPixels() &&
                        op.py1 - op.radiusY >= 0 && op.py1 + op.radiusY < pic.HeightPixels())
                << what << ": a dot cut at the edge: " << op.Describe();
        } else if (op.kind == ui::PictureOp::Kind::Print) {
            const double w = pic.TextWidth(op.text), h = pic.TextHeight(op.text);
            const bool within = op.x1 >= 0 && op.x1 + w <= W && op.y1 >= 0 && op.y1 + h <= H;
            const bool beyond = op.x1 + w <= 0 || op.x1 >= W || op.y1 + h <= 0 || op.y1 >= H;
            EXPECT_TRUE(within || beyond) << what << ": a label cut at the edge: " << op.Describe();
            if (within) inside.push_back(op.text);
        }
    }
    return inside;
}

/// A scale's label (digits, signs, separators), not a note.
bool IsScaleLabel(const std::string& text) { return text.find_first_not_of(" 0123456789,.-") == std::string::npos; }

/// The whole view of both tab sets: the curves, their dots and markers and
/// the moment diagrams of the steps shown lie inside their pictures, each
/// graph has labels on both axes, and no scale label is struck by a line,
/// under a dot or over another.
void ExpectWholeViewFits(ResultsWindow& w, const std::string& name)
{
    user::ClickMenu(*w.Menu_All);
    for (int d = 0; d < 2; ++d) {
        const std::string what = name + " graph " + std::to_string(d);
        int displacement = 0, load = 0;
        for (const std::string& label : ExpectDrawnInside(w.Pic_bm11[d], what))
            ++(label.front() == ' ' ? load : displacement);
        EXPECT_GE(displacement, 2) << what << ": displacement labels";
        EXPECT_GE(load, 1) << what << ": load labels";
        for (const std::string& fault : label_faults::Faults(w.Pic_bm11[d], IsScaleLabel))
            ADD_FAILURE() << what << ": " << fault;
    }
    user::ClickMenu(w.Menu_Data[1]);
    for (int t = 0; t < kMomentTabs; ++t) {
        user::ChooseTab(w.Tab_gm[1], t);
        user::ClickMenu(*w.Menu_All);
        // The last step too: the largest moments come at the end of the push.
        for (const int s : {int(w.Moments().MomStep[t]), w.Cmb_gm12[t].ListCount() - 1}) {
            user::Choose(w.Cmb_gm12[t], w.Cmb_gm12[t].List(s));
            w.Pic_bm12[t].Refresh();
            const std::string what = name + " moment tab " + std::to_string(t) + " step " + std::to_string(s + 1);
            EXPECT_FALSE(ExpectDrawnInside(w.Pic_bm12[t], what).empty()) << what << ": moment labels";
            for (const std::string& fault : label_faults::Faults(w.Pic_bm12[t], IsScaleLabel))
                ADD_FAILURE() << what << ": " << fault;
        }
    }
    user::ClickMenu(w.Menu_Data[0]);
}

/// Every tab of the window as PNG files "<name>_<tab>.png" in the
/// screenshot folder, at the whole view.
void Screenshots(ResultsWindow& w, const std::string& name, const char* dir)
{
    user::Show(w);
    const auto grab = [&](const std::string& tab) {
        QApplication::processEvents();
        w.grab().save(QString::fromStdString((fs::path(dir) / (name + "_" + tab + ".png")).string()));
    };
    user::ClickMenu(*w.Menu_All);
    grab("graph0");
    user::ChooseTab(w.Tab_gm[0], 1);
    grab("graph1");
    user::ChooseTab(w.Tab_gm[0], 0);
    user::ClickMenu(w.Menu_Data[1]);
    for (int t = 0; t < kMomentTabs; ++t) {
        user::ChooseTab(w.Tab_gm[1], t);
        user::ClickMenu(*w.Menu_All);
        const int last = w.Cmb_gm12[t].ListCount() - 1;
        user::Choose(w.Cmb_gm12[t], w.Cmb_gm12[t].List(last));
        grab("moment" + std::to_string(t) + "_last");
    }
    user::ClickMenu(w.Menu_Data[0]);
}

/// Every caption and value of the read-out of tab t on one line of its
/// label in one type, inside the frame, the labels side by side without
/// overlapping.
void ExpectReadoutFits(const ResultsWindow& w, int t)
{
    const QRect frame = w.Frm_gm121[t].rect();
    for (int k = 4 * t; k < 4 * t + 4; ++k) {
        const ui::Label& label = w.Lbl_gm121[k];
        SCOPED_TRACE(label.Caption().toStdString());
        EXPECT_FALSE(label.Caption().isEmpty());
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.Caption()), label.contentsRect().width());
        EXPECT_LE(label.fontMetrics().height(), label.contentsRect().height());
        EXPECT_TRUE(frame.contains(label.geometry())) << "inside the read-out";
        EXPECT_EQ(label.font(), w.Lbl_gm121[4 * t].font()) << "both lines in one type";
    }
    for (int row = 0; row < 2; ++row) {
        const int caption = 4 * t + 2 * row;
        EXPECT_FALSE(w.Lbl_gm121[caption].geometry().intersects(w.Lbl_gm121[caption + 1].geometry()));
    }
}

/// The check panel of direction d: the radicand on one line of its label
/// under the root's bar, it and its square inside the panel; the numbers it
/// prints give its Ra by hand, to the 0.1 printed.
void ExpectCheckPanelFits(const ResultsWindow& w, int d)
{
    const QWidget& panel = w.Frm_gm22[d + 2];
    const ui::Label& radicand = w.Lbl_Num[7 * d];
    const ui::Label& square = w.Lbl_gm22[4 * d];
    const QRect sign = w.Pic_Sqrt[d].geometry();
    const QString text = radicand.Caption();
    SCOPED_TRACE(text.toStdString());
    for (int k = 7 * d + 1; k < 7 * d + 7; ++k) {
        const ui::Label& number = w.Lbl_Num[k];
        EXPECT_LE(number.fontMetrics().horizontalAdvance(number.Caption()), number.contentsRect().width())
            << number.Caption().toStdString() << " on one line of its label";
    }
    const int textRight = radicand.x() + radicand.fontMetrics().horizontalAdvance(text);
    EXPECT_LE(textRight, radicand.geometry().right() + 1) << "on one line of its label";
    EXPECT_LE(sign.left() + ui::TwipsToPixels(270), radicand.x()) << "right of the sign's hook";
    EXPECT_GE(sign.right() + 1, textRight) << "the bar over the whole radicand";
    EXPECT_LE(radicand.geometry().right(), panel.width() - 1) << "inside the panel";
    if (!square.isHidden()) {
        EXPECT_GE(square.x(), textRight) << "the square after the radicand";
        EXPECT_LE(square.x() + square.fontMetrics().horizontalAdvance(square.Caption()), panel.width() - 1)
            << "the square inside the panel";
    }
    // √(2μ - 1 + r (μ - 1)²) × Py from the printed μ, r and Py.
    const QStringList terms = text.split(QRegularExpression("[^0-9.]+"), Qt::SkipEmptyParts);
    ASSERT_GE(terms.size(), 3);
    const double mu = terms[1].toDouble();
    const double r = terms.size() == 6 ? terms[3].toDouble() : 0.0;
    const double ra = std::sqrt(2 * mu - 1 + r * (mu - 1) * (mu - 1)) * w.Lbl_Num[7 * d + 1].Caption().toDouble();
    EXPECT_EQ(VbFormat(ra, "###0.0"), w.Lbl_Num[7 * d + 2].Caption().toStdString()) << ra;
}

/// A program folder with a sample's results, and the window opened on them.
class ResultsWindowTest : public testing::TestWithParam<const char*> {
protected:
    ResultsWindowTest()
        : guard_(ui_)
    {
        GuiApp();
    }

    void SetUp() override
    {
        Project prj = std::string(GetParam()) == "sample_pc" ? SamplePcProject() : SampleRcProject();
        if (std::string(GetParam()) == "stiff_rc") prj.KhParam[1] = 0.10;  // pushed to kh 0.10; it yields at 0.22
        if (std::string(GetParam()) == "theta_rc") prj.ThetaMethod = 1;
        bin_ = sample_folder::WriteSampleFrame(dir_.path(), prj);
        if (HasFatalFailure()) return;
        sample_folder::ExpectRan(sample_folder::RunEngine(bin_), "Tornquil");
    }

    /// Opens the window on the folder's results; the main window's flag is recorded.
    ResultsWindow& Open()
    {
        Rslt = ResultsData{};
        EXPECT_TRUE(Show_ResultsWindow(bin_, [this](int16_t flag) { flags.push_back(flag); }));
        ResultsWindow* w = OpenResultsWindow();
        if (w == nullptr) throw std::runtime_error("the results window did not open");
        return *w;
    }
    /// The first moment tab shown on an open window; where the dot of the
    /// middle node of the pile it shows stands.
    ScreenPoint ShowFirstMomentTab(ResultsWindow& w)
    {
        user::Show(w);
        user::ClickMenu(w.Menu_Data[1]);
        w.Pic_bm12[0].Refresh();
        const MomentView& mv = w.Moments();
        const std::vector<MomentNode> nodes = TabNodes(Rslt, 0, mv.MomKuiRow[0], mv.MomStep[0]);
        EXPECT_FALSE(nodes.empty());
        if (nodes.empty()) return {};
        return GraphToScreen(mv.Win[0], nodes[nodes.size() / 2].X, nodes[nodes.size() / 2].Y);
    }

    std::string Golden(const std::string& file) const { return std::string(GetParam()) + "_" + file; }

    testsupport::TempDir dir_;
    fs::path bin_;
    ScriptedUserIO ui_;
    ScopedUi guard_;
    std::vector<int16_t> flags;
};

TEST_P(ResultsWindowTest, OpensOnTheChecksAndClosingUntouchedWritesTheFiles)
{
    ResultsWindow& w = Open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle().toStdString(), "弾塑性解析結果");
    EXPECT_EQ(flags, std::vector<int16_t>{1}) << "the main window is disabled";
    EXPECT_TRUE(w.Tab_gm[0].isVisible());
    EXPECT_FALSE(w.Tab_gm[1].isVisible());
    EXPECT_TRUE(w.Menu_Data[0].Checked());
    EXPECT_EQ(w.Toolbar1->ButtonValue(5), 1);
    EXPECT_EQ(w.Toolbar1->ButtonValue(6), 0);
    // The RC sample examines a frame across the face line, the PC sample one along it.
    const bool across = std::string(GetParam()) == "sample_rc";
    EXPECT_EQ(Rslt.HokoFlag != StudyDirection::Perp, !across);
    EXPECT_EQ(w.Tab_gm[0].Caption(0).toStdString(), across ? "水平力－変位（海→陸）" : "水平力－変位（左→右）");
    EXPECT_EQ(w.Tab_gm[1].Caption(3).toStdString(), across ? "上部工（陸→海）" : "上部工（右→左）");
    for (int d = 0; d < 2; ++d) {
        EXPECT_TRUE(w.Frm_gm22[d + 2].Visible()) << "the capacity check is shown";
        EXPECT_FALSE(w.Frm_gm22[d].Visible());
        EXPECT_EQ(w.Frm_gm11[d + 2].Caption().toStdString(), "水平保有耐力の照査");
        EXPECT_EQ(w.Lbl_gm22[20 + d].Caption().toStdString(), "弾性限界位置");
        EXPECT_EQ(w.Cmb_gm11[d].ListIndex(), Rslt.ElasticStep[d]);
        EXPECT_EQ(w.Cmb_gm11[d].ListCount(), Rslt.StepRows[d]);
        EXPECT_FALSE(w.Lbl_Num[7 * d + 2].Caption().isEmpty());
        EXPECT_FALSE(w.Chk_gm110[d].Visible());
    }
    for (int t = 0; t < kMomentTabs; ++t) {
        EXPECT_EQ(w.Cmb_gm12[t].ListIndex(), 0) << "the moment tabs start at the first step";
        EXPECT_EQ(w.Cmb_gm122[t].ListIndex(), 0);
        EXPECT_EQ(w.Cmb_gm122[t + 4].ListIndex(), Rslt.StepRows[t % 2] - 1);
        EXPECT_TRUE(w.Op_gm12[3 * t + 1].Value()) << "the installed GLF_DATA: elastic limit only";
        EXPECT_FALSE(w.Cmb_gm122[t].isEnabled());
    }
    EXPECT_EQ(w.Cmb_gm121[0].ListCount(), Rslt.KuiCount);
    EXPECT_EQ(w.Cmb_gm121[0].List(0).toStdString(), "  1  列目");

    user::Click(w.C_Exit[0]);
    EXPECT_EQ(OpenResultsWindow(), nullptr);
    EXPECT_EQ(flags, (std::vector<int16_t>{1, 0}));
    for (const char* file : {"RSLT0.DAT", "RSLT1.DAT", "KJGRAPH.DAT", "GLF_DATA"})
        testsupport::ExpectSameAsGolden(bin_ / file, ::Golden(Golden(file)));
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_P(ResultsWindowTest, StepsPanelsAndUltimateStateReachTheFiles)
{
    ResultsWindow& w = Open();
    const int n = w.Cmb_gm11[0].ListCount();
    ASSERT_GE(n, 3);
    // The check panel moves the elastic limit.
    user::Click(w.Bt_gm11[0]);  // "<<"
    EXPECT_EQ(Rslt.ElasticStep[0], 0);
    user::Click(w.Bt_gm11[2]);  // ">"
    EXPECT_EQ(Rslt.ElasticStep[0], 1);
    EXPECT_EQ(w.Cmb_gm11[0].Text().toStdString(), "ステップ  2");
    EXPECT_EQ(w.Txt_gm11[3].Text().toStdString(), VbFormat(Rslt.KekkaData[0].SlopeRatio[2], "#0.000"));
    // To the pile states, ultimate-state setting on: the ultimate step stays after the elastic limit.
    user::Click(w.Bt_Rslt[2]);
    EXPECT_TRUE(w.Frm_gm22[0].Visible());
    EXPECT_EQ(w.Lbl_gm22[20].Caption().toStdString(), "現在の位置");
    user::Click(w.Chk_gm111[0]);
    EXPECT_EQ(w.Lbl_gm22[20].Caption().toStdString(), "終局状態");
    user::Click(w.Bt_gm11[0]);  // "<<": the step after the elastic limit
    EXPECT_EQ(Rslt.UltStep[0], 2);
    user::Choose(w.Cmb_gm11[0], w.Cmb_gm11[0].List(0));
    EXPECT_EQ(Rslt.UltStep[0], 1) << "a step below the elastic limit jumps to it";
    EXPECT_EQ(w.Cmb_gm11[0].ListIndex(), 1);
    user::Click(w.Bt_gm11[3]);  // ">>"
    EXPECT_EQ(Rslt.UltStep[0], n - 1);
    EXPECT_EQ(w.GridofKRslt[0].TextMatrix(0, 0).toStdString(), "杭1");
    EXPECT_FALSE(w.GridofKRslt[0].TextMatrix(0, 1).isEmpty());
    // Direction 1: the force read-out is the load the panel checks with, as
    // the curve and the report show it (positive).
    user::ChooseTab(w.Tab_gm[0], 1);
    EXPECT_GT(Rslt.Py[1], 0.0);
    EXPECT_EQ(w.Txt_gm11[5].Text(), w.Lbl_Num[7 + 1].Caption());
    user::Click(w.Chk_gm11[1]);  // overlay
    // Back to the check of direction 0: the check runs at the elastic limit, r from the ultimate step.
    user::ChooseTab(w.Tab_gm[0], 0);
    user::Click(w.Bt_Rslt[0]);
    EXPECT_EQ(w.Cmb_gm11[0].ListIndex(), 1);
    EXPECT_EQ(Rslt.Py[0], Rslt.KekkaData[0].Force[2]);

    user::Click(w.C_Exit[0]);
    EXPECT_EQ(ReadBytes(bin_ / "RSLT0.DAT").substr(0, 24), Field(1) + Field(n - 1) + "\r\n");
    const std::string rslt1 = ReadBytes(bin_ / "RSLT1.DAT");
    EXPECT_EQ(rslt1.substr(rslt1.size() - 13), Field(1) + "\r\n") << "the overlay box of direction 1 was ticked";
}

// The window lives in the main program: a second project's results are
// opened on what the first project's window left behind.
TEST_P(ResultsWindowTest, ClosingWritesNothingLeftFromAnEarlierProject)
{
    user::Click(Open().C_Exit[0]);
    const std::string fresh[2] = {ReadBytes(bin_ / "RSLT0.DAT"), ReadBytes(bin_ / "RSLT1.DAT")};
    Rslt = ResultsData{};
    for (int d = 0; d < 2; ++d) Rslt.RRatio[d] = 0.298;  // an earlier project's r
    ASSERT_TRUE(Show_ResultsWindow(bin_, [](int16_t) {}));
    user::Click(OpenResultsWindow()->C_Exit[0]);
    EXPECT_EQ(ReadBytes(bin_ / "RSLT0.DAT"), fresh[0]);
    EXPECT_EQ(ReadBytes(bin_ / "RSLT1.DAT"), fresh[1]);
}

TEST_P(ResultsWindowTest, MomentTabsAnimateAndKeepTheReportRange)
{
    ResultsWindow& w = Open();
    user::ClickButton(*w.Toolbar1, 6);
    EXPECT_TRUE(w.Tab_gm[1].isVisible());
    EXPECT_TRUE(w.Menu_Data[1].Checked());
    EXPECT_FALSE(w.Menu_Data[0].Checked());
    EXPECT_EQ(w.Tab_gm[1].Tab(), 0);
    for (int t = 0; t < kMomentTabs; ++t)
        EXPECT_EQ(w.Moments().MomStep[t], Rslt.ElasticStep[t % 2]) << "every tab at its elastic limit";

    // Animation on the deck tab of direction 1: from the step shown to the last.
    user::ChooseTab(w.Tab_gm[1], 3);
    user::Click(w.Bt_gm12[12]);  // "<<"
    user::Click(w.Bt_gmF[3]);
    EXPECT_TRUE(w.Animating(3));
    EXPECT_EQ(w.Moments().MomStep[3], 1) << "one step at once";
    EXPECT_EQ(w.Bt_gmF[3].Caption().toStdString(), "停止");
    EXPECT_FALSE(w.Tab_gm[1].TabEnabled(0));
    user::Tick(*w.Timer1);
    EXPECT_EQ(w.Moments().MomStep[3], 2);
    user::Click(w.Bt_gmF[3]);  // "停止"
    EXPECT_FALSE(w.Animating(3));
    EXPECT_EQ(w.Moments().MomStep[3], 2) << "stopped on the step shown";
    EXPECT_TRUE(w.Tab_gm[1].TabEnabled(0));
    user::Click(w.Bt_gmF[3]);
    const int last = w.Cmb_gm12[3].ListCount() - 1;
    for (int k = 0; k < 600 && w.Animating(3); ++k) user::Tick(*w.Timer1);
    EXPECT_FALSE(w.Animating(3));
    EXPECT_EQ(w.Moments().MomStep[3], last);
    EXPECT_EQ(w.Bt_gmF[3].Caption().toStdString(), "連続表示");
    EXPECT_FALSE(w.Timer1->Enabled());

    // Report range of the pile tab of direction 0, by hand.
    user::ChooseTab(w.Tab_gm[1], 0);
    user::Click(w.Op_gm12[2]);
    EXPECT_TRUE(w.Cmb_gm122[0].isEnabled());
    user::Choose(w.Cmb_gm122[4], w.Cmb_gm122[4].List(1));  // end 2
    user::Choose(w.Cmb_gm122[0], w.Cmb_gm122[0].List(2));  // start 3: the end moves up to it
    EXPECT_EQ(w.Cmb_gm122[4].ListIndex(), 2);
    user::Choose(w.Cmb_gm122[4], w.Cmb_gm122[4].List(0));  // end 1 before the start: the start moves down
    EXPECT_EQ(w.Cmb_gm122[0].ListIndex(), 0);
    user::Choose(w.Cmb_gm122[4], w.Cmb_gm122[4].List(1));
    user::ChooseTab(w.Tab_gm[1], 2);
    user::Click(w.Op_gm12[6]);  // deck direction 0: no output
    user::ChooseTab(w.Tab_gm[1], 0);

    // Pile buttons and a right click on a node.
    user::Click(w.Bt_gm121[3]);
    EXPECT_EQ(w.Moments().MomKuiRow[0], Rslt.KuiCount - 1);
    user::Click(w.Bt_gm121[1]);
    EXPECT_EQ(w.Moments().MomKuiRow[0], std::max(Rslt.KuiCount - 2, 0));

    user::ClickMenu(*w.Menu_Big);
    EXPECT_EQ(w.Toolbar1->ButtonValue(2), 1);
    user::ClickMenu(*w.Menu_Small);
    EXPECT_EQ(w.Toolbar1->ButtonValue(2), 0) << "the zoom tools exclude each other";
    EXPECT_EQ(w.Band().Dsp_md, 1);
    user::ClickMenu(*w.Menu_All);
    EXPECT_EQ(w.Band().Dsp_md, -1);
    EXPECT_EQ(w.Toolbar1->ButtonValue(3), 0);

    user::ClickMenu(w.Menu_Data[0]);
    EXPECT_TRUE(w.Tab_gm[0].isVisible());
    user::Click(w.C_Exit[0]);
    EXPECT_EQ(ReadBytes(bin_ / "GLF_DATA"), "          2          1          0          1\r\n");
    const std::string kj = ReadBytes(bin_ / "KJGRAPH.DAT");
    EXPECT_EQ(kj.substr(0, 35), "          0          1          2\r\n");
    EXPECT_EQ(kj.substr(35 * 2 + 22, 13), Field(0) + "\r\n") << "deck direction 0: no output";
}

/// What a picture holds, operation by operation.
std::vector<std::string> Described(const ui::PictureBoxWidget& pic)
{
    std::vector<std::string> ops;
    for (const ui::PictureOp& op : pic.Drawn()) ops.push_back(op.Describe());
    return ops;
}

TEST_P(ResultsWindowTest, AMomentTabIsDrawnWhenShownAtTheViewChosenMeanwhile)
{
    ResultsWindow& w = Open();
    for (int t = 0; t < kMomentTabs; ++t) EXPECT_TRUE(w.Pic_bm12[t].Drawn().empty()) << "tab " << t << " not shown";
    // Showing the moments puts every tab at its elastic limit; the first is drawn.
    user::ClickMenu(w.Menu_Data[1]);
    EXPECT_FALSE(w.Pic_bm12[0].Drawn().empty());
    EXPECT_TRUE(w.Pic_bm12[2].Drawn().empty());
    user::ChooseTab(w.Tab_gm[1], 2);
    EXPECT_EQ(w.Moments().MomStep[2], Rslt.ElasticStep[0]);
    const std::vector<std::string> shown = Described(w.Pic_bm12[2]);
    EXPECT_FALSE(shown.empty());
    w.Pic_bm12[2].Refresh();  // Paint draws the tab's current view
    EXPECT_EQ(shown, Described(w.Pic_bm12[2]));
}

TEST_P(ResultsWindowTest, ReadOutOfANodeOnAMomentPicture)
{
    ResultsWindow& w = Open();
    user::ClickMenu(w.Menu_Data[1]);
    w.Pic_bm12[0].Refresh();  // the picture keeps nothing: Paint draws it
    // The dots of the pile shown lie where its nodes are: read the first one found.
    const MomentView& mv = w.Moments();
    const std::vector<MomentNode> nodes = TabNodes(Rslt, 0, mv.MomKuiRow[0], mv.MomStep[0]);
    ASSERT_FALSE(nodes.empty());
    const MomentNode& node = nodes[nodes.size() / 2];
    const ScreenPoint p = GraphToScreen(mv.Win[0], node.X, node.Y);
    user::Show(w);
    w.Pic_bm12[0].FireMouseDown(ui::kRightButton, 0, p.X, p.Y);
    EXPECT_TRUE(w.Frm_gm121[0].Visible());
    EXPECT_EQ(w.Lbl_gm121[0].Caption().toStdString(), "杭長(m)");
    EXPECT_EQ(w.Lbl_gm121[2].Caption().toStdString(), "モーメント(kN･m)");
    ExpectReadoutFits(w, 0);
    if (const char* dir = testsupport::ScreenshotDir()) {
        QApplication::processEvents();
        w.grab().save(QString::fromStdString((fs::path(dir) / (std::string(GetParam()) + "_readout.png")).string()));
    }
    w.Frm_gm121[0].MouseMove(0, 0, 10, 10);
    EXPECT_FALSE(w.Frm_gm121[0].Visible());
    user::Click(w.C_Exit[2]);
}

// The yellow header line is coloured but no dot: a right click on it far
// from every node shows nothing (not the values of the pile's last node).
TEST_P(ResultsWindowTest, RightClickOnTheHeaderLineShowsNothing)
{
    ResultsWindow& w = Open();
    user::Show(w);
    user::ClickMenu(w.Menu_Data[1]);
    w.Pic_bm12[0].Refresh();
    const MomentView& mv = w.Moments();
    const int y = GraphToScreen(mv.Win[0], 0, Rslt.KuiMoment[mv.MomKuiRow[0]].HeadValue).Y;
    const std::vector<MomentNode> nodes = TabNodes(Rslt, 0, mv.MomKuiRow[0], mv.MomStep[0]);
    int x = 150;
    for (const MomentNode& node : nodes) {  // clear of every dot
        const ScreenPoint p = GraphToScreen(mv.Win[0], node.X, node.Y);
        if (std::abs(p.Y - y) < 300 && std::abs(p.X - x) < 300) x = p.X + 600;
    }
    ASSERT_EQ(w.Pic_bm12[0].Point(x, y), kColorYellow) << "on the header line";
    w.Pic_bm12[0].FireMouseDown(ui::kRightButton, 0, x, y);
    EXPECT_FALSE(w.Frm_gm121[0].Visible());
    user::Click(w.C_Exit[2]);
}

// A right click that reads no node hides the read-out shown before, at any
// distance beyond a dot's reach.
TEST_P(ResultsWindowTest, RightClickBesideEveryDotHidesThePreviousReadOut)
{
    ResultsWindow& w = Open();
    const ScreenPoint hit = ShowFirstMomentTab(w);
    ASSERT_FALSE(HasFailure());
    const MomentView& mv = w.Moments();
    const std::vector<MomentNode> nodes = TabNodes(Rslt, 0, mv.MomKuiRow[0], mv.MomStep[0]);
    for (const int offPixels : {5, 8, 12, 15, 40}) {
        w.Pic_bm12[0].FireMouseDown(ui::kRightButton, 0, hit.X, hit.Y);
        ASSERT_TRUE(w.Frm_gm121[0].Visible());
        // Off to the left of the curve's middle node, where no other dot lies that near.
        const int x = hit.X - offPixels * ui::kTwipsPerPixel;
        bool nearAnother = false;
        for (const MomentNode& node : nodes) {
            const ScreenPoint p = GraphToScreen(mv.Win[0], node.X, node.Y);
            nearAnother |= std::abs(p.X - x) < 6 * ui::kTwipsPerPixel && std::abs(p.Y - hit.Y) < 6 * ui::kTwipsPerPixel;
        }
        if (nearAnother) continue;
        w.Pic_bm12[0].FireMouseDown(ui::kRightButton, 0, x, hit.Y);
        EXPECT_FALSE(w.Frm_gm121[0].Visible()) << offPixels << " pixels off the dot";
    }
    user::Click(w.C_Exit[2]);
}

// A read-out shown beside a node hides as soon as the view it points into
// changes; a repaint of the same view keeps it.
TEST_P(ResultsWindowTest, ReadOutHidesWhenItsViewChanges)
{
    struct ViewChange {
        const char* what;
        std::function<void(ResultsWindow&)> act;
        bool hides;
    };
    const ViewChange changes[] = {
        {"a zoom",
         [](ResultsWindow& w) {
             user::ClickMenu(*w.Menu_Big);
             w.Pic_bm12[0].FireMouseDown(ui::kLeftButton, 0, 1000, 1000);
             w.Pic_bm12[0].FireMouseDown(ui::kLeftButton, 0, 6000, 5000);
         },
         true},
        {"a scroll", [](ResultsWindow& w) { user::ScrollSteps(w.Scrl_H2[0], 1); }, true},
        {"the next step", [](ResultsWindow& w) { user::Click(w.Bt_gm12[2]); }, true},
        {"the next pile", [](ResultsWindow& w) { user::Click(w.Bt_gm121[2]); }, true},
        {"the whole view", [](ResultsWindow& w) { user::ClickMenu(*w.Menu_All); }, true},
        {"another tab and back",
         [](ResultsWindow& w) {
             user::ChooseTab(w.Tab_gm[1], 1);
             user::ChooseTab(w.Tab_gm[1], 0);
         },
         true},
        {"a repaint", [](ResultsWindow& w) { w.Pic_bm12[0].Refresh(); }, false},
    };
    for (const ViewChange& change : changes) {
        ResultsWindow& w = Open();
        const ScreenPoint p = ShowFirstMomentTab(w);
        ASSERT_FALSE(HasFailure());
        w.Pic_bm12[0].FireMouseDown(ui::kRightButton, 0, p.X, p.Y);
        ASSERT_TRUE(w.Frm_gm121[0].Visible()) << change.what;
        change.act(w);
        EXPECT_EQ(w.Frm_gm121[0].Visible(), !change.hides) << change.what;
        user::Click(w.C_Exit[2]);
    }
}

TEST_P(ResultsWindowTest, RightClickNearAStepPicksIt)
{
    ResultsWindow& w = Open();
    const GraphWindow& win = w.Graph().Win[0];
    const int e = Rslt.StepRows[0];  // the last step
    const ScreenPoint p = GraphToScreen(win, Rslt.KekkaData[0].Disp[e], Rslt.KekkaData[0].Force[e]);
    w.Pic_bm11[0].FireMouseDown(ui::kRightButton, 0, p.X + 50, p.Y - 50);
    EXPECT_EQ(w.Cmb_gm11[0].ListIndex(), e - 1);
    EXPECT_EQ(Rslt.ElasticStep[0], e - 1) << "the check panel's step moves";
    EXPECT_EQ(Rslt.Py[0], Rslt.KekkaData[0].Force[e]);
    user::Click(w.C_Exit[0]);
}

// A force of no real size in a step table (its infinite slope ratio would
// make the read-out of its step throw) is refused as the window opens.
TEST_P(ResultsWindowTest, AForceOfNoRealSizeKeepsTheWindowClosed)
{
    fs::copy_file(Fixture("KEKKA1_force_1e308.DAT"), bin_ / "KEKKA1.DAT", fs::copy_options::overwrite_existing);
    ui_.Expect(MsgAnswer::Ok);
    Rslt = ResultsData{};
    EXPECT_FALSE(Show_ResultsWindow(bin_, [this](int16_t flag) { flags.push_back(flag); }));
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, "計算結果ファイルが壊れています\nKEKKA1.DAT 17行目: 値 1e308 は不正です");
    EXPECT_EQ(OpenResultsWindow(), nullptr);
    EXPECT_TRUE(flags.empty()) << "the main window stays enabled";
}

// A step table of a sample run with each CR LF turned round, and one with a
// line moved by a column: refused naming the file and the line (loaded
// without a word, they would write Py 31237.359 kN and 0.0 mm into RSLT).
TEST_P(ResultsWindowTest, AStepTableWithValuesOutOfPlaceKeepsTheWindowClosed)
{
    const std::pair<const char*, const char*> cases[] = {
        {"KEKKA0_lf_cr.DAT", "KEKKA0.DAT 2行目: 行末が CR LF・LF・CR のどれか一つにそろっていません"},
        {"KEKKA0_shifted_line.DAT",
         "KEKKA0.DAT 25行目: 1桁目からの欄「    0.28623」の値が次の欄に続いています(値が欄からずれています)"},
        // Step lines repeated: loaded, they would write Py 1187.865 or
        // 989.887 kN where 1237.359 belongs.
        {"KEKKA0_rc_step_line_twice.DAT",
         "KEKKA0.DAT 5行目: ステップ 4 の kh 0.030 "
         "が前のステップより大きくありません(行が重複しているか、順序が違います)"},
        {"KEKKA0_rc_lines5-9_twice.DAT",
         "KEKKA0.DAT 10行目: ステップ 9 の kh 0.040 "
         "が前のステップより大きくありません(行が重複しているか、順序が違います)"},
        // The summary without its first line: its steps read from the
        // capacity line.
        {"RSLT0_pc_first_line_deleted.DAT", "RSLT0.DAT 1行目: 値 1.264911 は整数ではありません"}};
    const std::string rslt0 = ReadBytes(bin_ / "RSLT0.DAT");
    const std::string kekka0 = ReadBytes(bin_ / "KEKKA0.DAT");
    for (const auto& [fixture, detail] : cases) {
        const bool summary = std::string(fixture).starts_with("RSLT0");
        fs::copy_file(
            Fixture(fixture), bin_ / (summary ? "RSLT0.DAT" : "KEKKA0.DAT"), fs::copy_options::overwrite_existing);
        testsupport::WriteBytes(bin_ / (summary ? "KEKKA0.DAT" : "RSLT0.DAT"), summary ? kekka0 : rslt0);
        ui_.Expect(MsgAnswer::Ok);
        Rslt = ResultsData{};
        EXPECT_FALSE(Show_ResultsWindow(bin_, [this](int16_t flag) { flags.push_back(flag); })) << fixture;
        ASSERT_FALSE(ui_.shown().empty());
        EXPECT_EQ(ui_.shown().back().text, std::string("計算結果ファイルが壊れています\n") + detail);
        EXPECT_EQ(OpenResultsWindow(), nullptr);
        if (!summary) {
            EXPECT_EQ(ReadBytes(bin_ / "RSLT0.DAT"), rslt0) << "nothing written";
        }
    }
    testsupport::WriteBytes(bin_ / "RSLT0.DAT", rslt0);
    EXPECT_TRUE(flags.empty()) << "the main window stays enabled";
}

// The PC run's deck step file cut after 48 of its 58 lines: the deck chains
// are whole, the connector chain after them is not. Refused as the report
// writer refuses it, at the connector's header, whose count the lines left
// cannot hold.
TEST_P(ResultsWindowTest, ADeckStepFileCutShortKeepsTheWindowClosed)
{
    if (std::string(GetParam()) != "sample_pc") GTEST_SKIP() << "the file of the PC run";
    const std::string rslt0 = ReadBytes(bin_ / "RSLT0.DAT");
    fs::copy_file(Fixture("damaged/jbD1021_pc_first48of58.dat"),
                  bin_ / JobuStepFileName(0, 21),
                  fs::copy_options::overwrite_existing);
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Show_ResultsWindow(bin_, [this](int16_t flag) { flags.push_back(flag); }));
    ASSERT_FALSE(ui_.shown().empty());
    EXPECT_EQ(ui_.shown().back().text,
              "計算結果ファイルが壊れています\njbD1021.dat 47行目: 節点数 3 は不正です(0 以上で、後に続く 1 行まで)");
    EXPECT_EQ(OpenResultsWindow(), nullptr);
    EXPECT_EQ(ReadBytes(bin_ / "RSLT0.DAT"), rslt0) << "nothing written";
}

TEST_P(ResultsWindowTest, AMissingStepFileKeepsTheWindowClosedAndWritesNothing)
{
    fs::remove(bin_ / KuiStepFileName(1, 0));
    const std::string rslt0 = ReadBytes(bin_ / "RSLT0.DAT");
    ui_.Expect(MsgAnswer::Ok);
    Rslt = ResultsData{};
    EXPECT_FALSE(Show_ResultsWindow(bin_, [this](int16_t flag) { flags.push_back(flag); }));
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text,
              "計算結果ファイルが見つかりません\n" + (bin_ / KuiStepFileName(1, 0)).string() +
                  ": ファイルが見つかりません");
    EXPECT_EQ(OpenResultsWindow(), nullptr);
    EXPECT_TRUE(flags.empty()) << "the main window stays enabled";
    EXPECT_EQ(ReadBytes(bin_ / "RSLT0.DAT"), rslt0);
    EXPECT_FALSE(fs::exists(bin_ / "KJGRAPH.DAT"));
}

TEST_P(ResultsWindowTest, WholeViewFitsEveryPicture)
{
    ResultsWindow& w = Open();
    ExpectWholeViewFits(w, GetParam());
    user::Click(w.C_Exit[0]);
}

TEST_P(ResultsWindowTest, Screenshots)
{
    const char* dir = testsupport::ScreenshotDir();
    if (dir == nullptr) GTEST_SKIP() << "QSB_SCREENSHOT_DIR not set";
    ResultsWindow& w = Open();
    user::Show(w);
    const auto grab = [&](const std::string& name) {
        QApplication::processEvents();
        w.grab().save(
            QString::fromStdString((fs::path(dir) / (std::string(GetParam()) + "_" + name + ".png")).string()));
    };
    grab("graph0");
    user::Click(w.Bt_Rslt[2]);
    user::Click(w.Chk_gm111[0]);
    grab("graph0_piles");
    user::ChooseTab(w.Tab_gm[0], 1);
    user::Click(w.Chk_gm11[1]);
    grab("graph1_overlay");
    user::ClickMenu(w.Menu_Data[1]);
    for (int t = 0; t < kMomentTabs; ++t) {
        user::ChooseTab(w.Tab_gm[1], t);
        grab("moment" + std::to_string(t));
    }
    user::ClickMenu(w.Menu_Data[0]);
    Screenshots(w, std::string(GetParam()) + "_whole", dir);
    user::Click(w.C_Exit[0]);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ResultsWindowTest, testing::Values("sample_rc", "sample_pc"));

// The RC sample pushed only up to kh 0.10: no pile reaches its elastic
// limit. The window checks at the last step and, its Ra a lower bound
// short of the demand, cannot judge: never the failing red.
class EdgeWindowTest : public ResultsWindowTest {};

TEST_P(EdgeWindowTest, APierThatStaysElasticIsNotCheckedAsFailing)
{
    ResultsWindow& w = Open();
    for (int d = 0; d < 2; ++d) {
        EXPECT_EQ(Rslt.ElasticStep[d], Rslt.StepRows[d] - 1) << "the last step";
        EXPECT_EQ(Direction_Verdict(Rslt, d), CapacityVerdict::NotJudged);
        EXPECT_EQ(w.Lbl_Num[7 * d + 6].ForeColor(), kColorBlack) << "Ra neither blue nor red";
    }
    if (const char* dir = testsupport::ScreenshotDir()) {
        user::Show(w);
        for (int d = 0; d < 2; ++d) {
            user::ChooseTab(w.Tab_gm[0], d);
            QApplication::processEvents();
            w.grab().save(QString::fromStdString(
                (fs::path(dir) / (std::string(GetParam()) + "_graph" + std::to_string(d) + ".png")).string()));
        }
    }
    user::Click(w.C_Exit[0]);
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeWindowTest, testing::Values("stiff_rc"));

// The RC sample with r from the ultimate state: the panel's formula of both
// directions, its r to the 0.001 of the results file.
class ThetaWindowTest : public ResultsWindowTest {};

TEST_P(ThetaWindowTest, TheCheckFormulaFitsAndChecksByHand)
{
    ResultsWindow& w = Open();
    user::Show(w);
    for (int d = 0; d < 2; ++d) {
        user::ChooseTab(w.Tab_gm[0], d);
        QApplication::processEvents();
        EXPECT_TRUE(w.Lbl_gm22[4 * d].isVisible()) << "the square of (μ - 1)";
        EXPECT_NE(w.Lbl_Num[7 * d].Caption().indexOf("+" + QString::fromStdString(VbFormat(Rslt.RRatio[d], "0.000"))),
                  -1);
        ExpectCheckPanelFits(w, d);
        if (const char* dir = testsupport::ScreenshotDir())
            w.grab().save(QString::fromStdString(
                (fs::path(dir) / (std::string(GetParam()) + "_graph" + std::to_string(d) + ".png")).string()));
    }
    user::Click(w.C_Exit[0]);
}

// A new ultimate step set on the pile-state panel moves r, and with it the
// factor and Ra: closing at once writes the summary the check panel would
// show for it, as a close after a look at the check does.
TEST_P(ThetaWindowTest, AnUltimateStepSetOnThePileStatesReachesTheSummary)
{
    // The step after the elastic limit, where the engine put the ultimate
    // state at the last step.
    const auto setUltimateAfterTheElasticLimit = [](ResultsWindow& w) {
        user::Click(w.Bt_Rslt[2]);
        user::Click(w.Chk_gm111[0]);
        user::Choose(w.Cmb_gm11[0], w.Cmb_gm11[0].List(Rslt.ElasticStep[0] + 1));
    };
    user::Click(Open().C_Exit[0]);
    const std::string untouched = ReadBytes(bin_ / "RSLT0.DAT");
    const int engineUltimate = Rslt.UltStep[0];

    ResultsWindow& closedAtOnce = Open();
    setUltimateAfterTheElasticLimit(closedAtOnce);
    ASSERT_EQ(Rslt.UltStep[0], Rslt.ElasticStep[0] + 1);
    ASSERT_NE(Rslt.UltStep[0], engineUltimate);
    user::Click(closedAtOnce.C_Exit[0]);
    const std::string atOnce = ReadBytes(bin_ / "RSLT0.DAT");

    ResultsWindow& checkedFirst = Open();
    setUltimateAfterTheElasticLimit(checkedFirst);
    user::Click(checkedFirst.Bt_Rslt[0]);
    user::Click(checkedFirst.C_Exit[0]);
    const std::string checked = ReadBytes(bin_ / "RSLT0.DAT");

    const auto lines = [](const std::string& bytes) {
        std::vector<std::string> out;
        for (std::size_t at = 0, end; at < bytes.size(); at = end + 2) {
            end = bytes.find("\r\n", at);
            if (end == std::string::npos) break;
            out.push_back(bytes.substr(at, end - at));
        }
        return out;
    };
    const std::vector<std::string> before = lines(untouched), after = lines(atOnce);
    ASSERT_EQ(before.size(), 6u);
    ASSERT_EQ(after.size(), 6u);
    EXPECT_NE(after[3], before[3]) << "the ultimate point moved";
    EXPECT_NE(after[4], before[4]) << "r follows it";
    EXPECT_NE(after[1], before[1]) << "and the factor and Ra with it";
    EXPECT_EQ(atOnce, checked);
}

INSTANTIATE_TEST_SUITE_P(Theta, ThetaWindowTest, testing::Values("theta_rc"));

// ---------------------------------------------------------------------------
// Results at the extremes, as result files written by hand.

/// Moment of node n of a chain as a share of its end value: piles of 20
/// nodes from `pileTop` at the head down through 0, the deck's spans joined
/// from `deckStart` to `deckEnd` at the land end; all grow with the step.
fixtures::MomentFunction Moments(int steps, double pileTop, double deckStart, double deckEnd, int spans, int spanNodes)
{
    return [=](int d, int s, int chain, int n) {
        const double grown = (s + 1.0) / steps * (d == 0 ? 1 : -1);
        if (chain < 100) return grown * pileTop * (1 - 2.0 * n / 19) * (1 - 0.1 * chain);
        const double along = ((chain - 100) * (spanNodes - 1) + n) / double(spans * (spanNodes - 1));
        return grown * (deckStart + (deckEnd - deckStart) * along);
    };
}

struct ExtremeCase {
    const char* name;
    std::vector<fixtures::Row> rows;  // both directions
    int elastic, ultimate;
    double pileTop, deckStart, deckEnd;  // moments at the last step [kN*m]
    const char* why;
    int piles = 3;
    double weight = 400.0;  // W [kN]
    int end = -1;           // the engine's end code; -1: none
    double checkKh = 0.25;
};
void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.name; }

class ExtremeResultsTest : public testing::TestWithParam<ExtremeCase> {
protected:
    ExtremeResultsTest()
        : guard_(ui_)
    {
        GuiApp();
    }

    void SetUp() override
    {
        const ExtremeCase& c = GetParam();
        const int kPiles = c.piles;
        constexpr int kPileNodes = 20, kSpans = 3, kSpanNodes = 6;
        const int steps = static_cast<int>(c.rows.size());
        fixtures::WriteCounts(dir_.path(), 0, kPiles, kSpans);
        fixtures::WriteLines(dir_.path() / "GLF_DATA", {"          1          1          1          1"});
        // Every pile elastic up to the elastic limit, then yielding, plastic at the ultimate step.
        std::vector<fixtures::Row> rows = c.rows;
        for (int r = 0; r < steps; ++r) {
            rows[r].bend = "M" + std::string(kPiles, r < c.elastic ? '0' : r < c.ultimate ? '1' : '2');
            rows[r].axial = "N" + std::string(kPiles, '0');
        }
        for (int d = 0; d < 2; ++d) {
            fixtures::Header header;
            header.weight = c.weight;
            header.end = c.end;
            header.kh = c.checkKh;
            // No limit reached: the engine writes its stand-in step 0.
            const int first = c.elastic < steps ? c.elastic : 0, ultimate = c.ultimate < steps ? c.ultimate : 0;
            fixtures::WriteDirection(dir_.path(), d, rows, first, ultimate, header);
            fixtures::WriteStepFiles(dir_.path(),
                                     d,
                                     steps,
                                     kPiles,
                                     kPileNodes,
                                     kSpans,
                                     kSpanNodes,
                                     Moments(steps, c.pileTop, c.deckStart, c.deckEnd, kSpans, kSpanNodes));
        }
    }

    ResultsWindow& Open()
    {
        Rslt = ResultsData{};
        EXPECT_TRUE(Show_ResultsWindow(dir_.path(), [](int16_t) {}));
        ResultsWindow* w = OpenResultsWindow();
        if (w == nullptr) throw std::runtime_error("the results window did not open");
        return *w;
    }

    testsupport::TempDir dir_;
    ScriptedUserIO ui_;
    ScopedUi guard_;
};

TEST_P(ExtremeResultsTest, WholeViewFitsEveryPicture)
{
    ResultsWindow& w = Open();
    ExpectWholeViewFits(w, GetParam().name);
    for (int d = 0; d < 2; ++d) ExpectCheckPanelFits(w, d);
    EXPECT_TRUE(ui_.shown().empty());
    user::Click(w.C_Exit[0]);
}

// The read-out of the deck's largest moment, at the land end, the last step.
TEST_P(ExtremeResultsTest, ReadOutOfTheLargestDeckMomentFits)
{
    ResultsWindow& w = Open();
    user::Show(w);
    user::ClickMenu(w.Menu_Data[1]);
    constexpr int t = 2;  // deck, direction 0
    user::ChooseTab(w.Tab_gm[1], t);
    user::Choose(w.Cmb_gm12[t], w.Cmb_gm12[t].List(w.Cmb_gm12[t].ListCount() - 1));
    const MomentView& mv = w.Moments();
    const std::vector<MomentNode> nodes = TabNodes(Rslt, t, mv.MomKuiRow[t], mv.MomStep[t]);
    ASSERT_FALSE(nodes.empty());
    const ScreenPoint p = GraphToScreen(mv.Win[t], nodes.back().X, nodes.back().Y);
    w.Pic_bm12[t].FireMouseDown(ui::kRightButton, 0, p.X, p.Y);
    ASSERT_TRUE(w.Frm_gm121[t].Visible());
    ExpectReadoutFits(w, t);
    if (const char* dir = testsupport::ScreenshotDir()) {
        QApplication::processEvents();
        w.grab().save(
            QString::fromStdString((fs::path(dir) / (std::string(GetParam().name) + "_readout.png")).string()));
    }
    user::Click(w.C_Exit[2]);
}

// The pile-state grid opens on its first pile, however many it holds.
TEST_P(ExtremeResultsTest, PileStatesOpenOnTheFirstPile)
{
    ResultsWindow& w = Open();
    user::Click(w.Bt_Rslt[2]);
    ui::FlexGrid& grid = w.GridofKRslt[0];
    ASSERT_GE(grid.Rows(), GetParam().piles);
    EXPECT_EQ(grid.TextMatrix(GetParam().piles - 1, 0).toStdString(), "杭" + std::to_string(GetParam().piles));
    QApplication::processEvents();
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    if (const char* dir = testsupport::ScreenshotDir())
        w.grab().save(QString::fromStdString((fs::path(dir) / (std::string(GetParam().name) + "_piles.png")).string()));
    user::Click(w.C_Exit[0]);
}

TEST_P(ExtremeResultsTest, Screenshots)
{
    const char* dir = testsupport::ScreenshotDir();
    if (dir == nullptr) GTEST_SKIP() << "QSB_SCREENSHOT_DIR not set";
    ResultsWindow& w = Open();
    Screenshots(w, GetParam().name, dir);
    user::Click(w.C_Exit[0]);
}

/// Kept pier 765, left to right: the deck's weight first holds the heads
/// 83 mm against the load, which brings them back through zero.
ExtremeCase AgainstThePush()
{
    ExtremeCase c{"against_push",
                  {{0.083073, 23}, {0.043157, 46}, {0.006634, 68}, {0.042864, 91}, {0.102, 114}, {0.242, 137}},
                  3,
                  5,
                  600,
                  200,
                  -300,
                  "heads held against the push at the first steps",
                  1};
    for (fixtures::Row& row : c.rows) row.push = row.disp * (row.force < 80 ? -1 : 1);
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, ExtremeResultsTest,
    testing::Values(AgainstThePush(),
                    ExtremeCase{"near_rigid",
                                {{0.0002, 2000},
                                 {0.0004, 4000},
                                 {0.0006, 6000},
                                 {0.0009, 8000},
                                 {0.0013, 9500},
                                 {0.0019, 10600},
                                 {0.0027, 11200},
                                 {0.0036, 11500}},
                                3,
                                7,
                                3000,
                                2500,
                                -9100,
                                "a stiff frame: 3.6 mm under 11,500 kN, the deck moment -9,100 kN*m at the land end, "
                                "W of five digits",
                                3,
                                46000.375},
                    ExtremeCase{"sub_mm",
                                {{0.00005, 120},
                                 {0.0001, 240},
                                 {0.00015, 360},
                                 {0.0002, 480},
                                 {0.00028, 600},
                                 {0.0004, 720},
                                 {0.00056, 820},
                                 {0.00075, 880},
                                 {0.0009, 915}},
                                4,
                                8,
                                1205,
                                150,
                                -150,
                                "displacements below a millimetre; the top load line just under the picture's edge"},
                    ExtremeCase{"single_step", {{0.012, 350}}, 0, 0, 800, 300, -600, "one step only"},
                    ExtremeCase{"deep",
                                {{0.08, 12}, {0.2, 28}, {0.35, 40}, {0.5, 50}, {0.7, 60}, {0.9, 66}, {1.0156, 70}},
                                3,
                                6,
                                900,
                                200,
                                -300,
                                "a deep pier: loads below the first 200 kN line, the ultimate step at 1,015.6 mm"},
                    ExtremeCase{"six_digit_moments",
                                {{0.01, 20000}, {0.02, 40000}, {0.04, 52000}},
                                1,
                                2,
                                -45678.9,
                                12345.6,
                                -234567.8,
                                "a long deck: moments of six digits in the read-out"},
                    ExtremeCase{"forty_piles",
                                {{0.01, 500}, {0.03, 1200}, {0.06, 1600}},
                                1,
                                2,
                                900,
                                200,
                                -300,
                                "two pile rows at one place across the face line: a frame of 40 piles",
                                40}));

// The curve of heads held against the push starts left of the origin and
// runs through it, under a displacement scale that reaches below zero; a
// right click on the first step reads its displacement with the sign. The
// check keeps the sizes: the summary the window writes holds 83.0 mm.
class AgainstThePushTest : public ExtremeResultsTest {};

TEST_P(AgainstThePushTest, TheCurveRunsFromLeftOfTheOriginThroughIt)
{
    ResultsWindow& w = Open();
    user::Show(w);
    user::ClickMenu(*w.Menu_All);
    const GraphWindow& win = w.Graph().Win[0];
    const std::size_t steps = GetParam().rows.size();
    std::vector<double> dots;  // x of each step's dot, in step order
    std::vector<std::string> labels;
    for (const ui::PictureOp& op : w.Pic_bm11[0].Drawn()) {
        if (op.kind == ui::PictureOp::Kind::Circle && op.color == kColorLightBlue) dots.push_back(op.x1);
        if (op.kind == ui::PictureOp::Kind::Print) labels.push_back(op.text);
    }
    ASSERT_GE(dots.size(), steps);
    dots.resize(steps);
    EXPECT_TRUE(std::is_sorted(dots.begin(), dots.end())) << "to the right at every step";
    const int origin = GraphToScreen(win, 0, 0).X;
    EXPECT_LT(dots[0], origin);
    EXPECT_GT(dots[3], origin);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "0"), labels.end()) << "the origin labelled";
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const std::string& t) { return t.front() == '-'; }))
        << "a displacement label left of it";

    const ScreenPoint first = GraphToScreen(win, -0.083073, 23);
    w.Pic_bm11[0].FireMouseDown(ui::kRightButton, 0, first.X, first.Y);
    EXPECT_EQ(w.Cmb_gm11[0].ListIndex(), 0);
    EXPECT_EQ(w.Txt_gm11[2].Text().toStdString(), "-83.073");
    user::Click(w.C_Exit[0]);
    const std::string summary = ReadBytes(dir_.path() / "RSLT0.DAT");
    EXPECT_EQ(summary.substr(summary.find("\r\n", summary.find("\r\n") + 2) + 2, 11), "       83.1")
        << "δy of the check: the size";
}

INSTANTIATE_TEST_SUITE_P(HandMade, AgainstThePushTest, testing::Values(AgainstThePush()));

// The notes of a direction, few or ten lines, over curves that leave
// different parts of the plot empty: whether they stand in the plot or
// below it, no note hides a piece of the curve, a step's dot or a scale
// label, every line is printed whole and the words are the notes'.
class NotesPlaceTest : public ExtremeResultsTest {};

/// The rectangles the notes take on picture d: their black boxes and lines.
std::vector<label_faults::Rect> NoteRects(ui::PictureBoxWidget& pic, std::string& printed)
{
    std::vector<label_faults::Rect> rects;
    for (const ui::PictureOp& op : pic.Drawn()) {
        if (op.kind == ui::PictureOp::Kind::FilledBox)
            rects.push_back(
                {std::min(op.x1, op.x2), std::min(op.y1, op.y2), std::max(op.x1, op.x2), std::max(op.y1, op.y2)});
        if (op.kind == ui::PictureOp::Kind::Print && !IsScaleLabel(op.text)) {
            rects.push_back({op.x1, op.y1, op.x1 + pic.TextWidth(op.text), op.y1 + pic.TextHeight(op.text)});
            printed += op.text;
        }
    }
    return rects;
}

TEST_P(NotesPlaceTest, NotesStandClearOfTheCurveItsDotsAndTheScale)
{
    ResultsWindow& w = Open();
    user::Show(w);
    for (int d = 0; d < 2; ++d) {
        user::ChooseTab(w.Tab_gm[0], d);
        user::ClickMenu(*w.Menu_All);
        const std::string what = std::string(GetParam().name) + " graph " + std::to_string(d);
        ExpectDrawnInside(w.Pic_bm11[d], what);
        std::string printed, expected;
        for (const std::string& note : Direction_Notes(Rslt, d)) expected += note;
        const std::vector<label_faults::Rect> notes = NoteRects(w.Pic_bm11[d], printed);
        EXPECT_EQ(printed, expected) << what << ": the notes' words";
        ASSERT_FALSE(notes.empty()) << what;

        const GraphWindow& win = w.Graph().Win[d];
        const KekkaRec& rec = Rslt.KekkaData[d];
        for (const label_faults::Rect& note : notes) {
            for (int e = 1; e < rec.StepCount; ++e) {
                const ScreenPoint a = GraphToScreen(win, rec.PushDisp[e - 1], rec.Force[e - 1]);
                const ScreenPoint b = GraphToScreen(win, rec.PushDisp[e], rec.Force[e]);
                EXPECT_FALSE(label_faults::SegmentTouches(a.X, a.Y, b.X, b.Y, note))
                    << what << ": a note over the curve from step " << e - 1 << " to " << e;
                const double dx = b.X - std::clamp<double>(b.X, note.left, note.right);
                const double dy = b.Y - std::clamp<double>(b.Y, note.top, note.bottom);
                EXPECT_GE(dx * dx + dy * dy, double(kDotRadius) * kDotRadius) << what << ": a note over step " << e;
            }
            for (const ui::PictureOp& op : w.Pic_bm11[d].Drawn()) {
                if (op.kind != ui::PictureOp::Kind::Print || !IsScaleLabel(op.text)) continue;
                const label_faults::Rect label{
                    op.x1, op.y1, op.x1 + w.Pic_bm11[d].TextWidth(op.text), op.y1 + w.Pic_bm11[d].TextHeight(op.text)};
                EXPECT_FALSE(label_faults::Overlap(note, label))
                    << what << ": a note over the label \"" << op.text << "\"";
            }
        }
        for (const std::string& fault : label_faults::Faults(w.Pic_bm11[d], IsScaleLabel))
            ADD_FAILURE() << what << ": " << fault;
        if (const char* dir = testsupport::ScreenshotDir()) {
            QApplication::processEvents();
            w.grab().save(QString::fromStdString(
                (fs::path(dir) / (std::string(GetParam().name) + "_notes" + std::to_string(d) + ".png")).string()));
        }
    }
    user::Click(w.C_Exit[0]);
}

// Scrolled either way, the plot keeps to its part of the picture: no dot,
// marker or line of it reaches into the band the notes take below it.
TEST_P(NotesPlaceTest, ScrolledPlotStaysOutOfTheNotesBand)
{
    ResultsWindow& w = Open();
    user::Show(w);
    user::ClickMenu(*w.Menu_All);
    if (w.Graph().NotesBand[0] == 0) GTEST_SKIP() << "the notes stand in the plot";
    const double plotBottom = w.Graph().Pic.Height - w.Graph().NotesBand[0];
    for (const int steps : {60, -120}) {
        user::ScrollSteps(w.Scrl_V[0], steps);
        user::Click(w.Bt_gm11[0]);  // the marker to the first step, at the bottom
        user::ScrollSteps(w.Scrl_V[0], steps);
        for (const ui::PictureOp& op : w.Pic_bm11[0].Drawn()) {
            if (op.kind == ui::PictureOp::Kind::Circle) {
                EXPECT_LE(op.y1, plotBottom) << steps << ": " << op.Describe();
            } else if (op.kind == ui::PictureOp::Kind::Line) {
                EXPECT_LE(std::max(op.y1, op.y2), plotBottom) << steps << ": " << op.Describe();
            }
        }
    }
    user::Click(w.C_Exit[0]);
}

/// A curve of the given steps; `ten` gives the notes of a direction that
/// reaches no limit, stops unconverged and cannot be judged (ten lines),
/// else those of one that reaches both states and holds (few lines).
ExtremeCase NotesCase(const char* name, std::vector<fixtures::Row> rows, bool ten, const char* why)
{
    const int steps = static_cast<int>(rows.size());
    ExtremeCase c{name, std::move(rows), ten ? steps : steps - 3, ten ? steps : steps - 1, 600, 200, -300, why};
    if (ten) {
        c.end = static_cast<int>(DirectionEnd::NoConvergence);
        c.checkKh = 10;
    }
    return c;
}

const std::vector<fixtures::Row> kFillsTheTop = {
    {0.004, 700}, {0.01, 1000}, {0.05, 1030}, {0.1, 1045}, {0.2, 1055}, {0.3, 1062}, {0.4, 1068}, {0.5, 1072}};
const std::vector<fixtures::Row> kFillsTheBottomRight = {
    {0.1, 15}, {0.2, 30}, {0.3, 45}, {0.4, 60}, {0.45, 75}, {0.47, 400}, {0.48, 700}, {0.49, 1000}};
const std::vector<fixtures::Row> kDiagonal = {
    {0.06, 60}, {0.12, 120}, {0.18, 180}, {0.24, 240}, {0.3, 300}, {0.36, 360}, {0.42, 420}, {0.48, 480}};

INSTANTIATE_TEST_SUITE_P(
    HandMade, NotesPlaceTest,
    testing::Values(
        NotesCase("few_top", kFillsTheTop, false, "a steep rise, then flat across the top"),
        NotesCase("ten_top", kFillsTheTop, true, "ten lines under a curve across the top"),
        NotesCase("few_bottom_right", kFillsTheBottomRight, false, "flat along the bottom, rising at the right"),
        NotesCase("ten_bottom_right", kFillsTheBottomRight, true, "ten lines beside a curve in the bottom right"),
        NotesCase("ten_diagonal", kDiagonal, true,
                  "a straight curve corner to corner: no empty place holds ten lines")));

// The user's steps, chosen with the window's controls: the graph's notes
// name them as chosen in the results window, and the summary the window
// writes on closing keeps them for the report.
class CheckStepWindowTest : public testing::Test {
protected:
    CheckStepWindowTest()
        : guard_(ui_)
    {
        GuiApp();
    }

    void SetUp() override
    {
        // Straight to its limit at step 4, where the curve softens.
        const check_step_cases::CheckStepCase knee = check_step_cases::Cases().front();
        constexpr int kPiles = 2, kPileNodes = 10, kSpans = 2, kSpanNodes = 4;
        const int steps = static_cast<int>(knee.load.size());
        fixtures::WriteCounts(dir_.path(), 0, kPiles, kSpans);
        fixtures::WriteLines(dir_.path() / "GLF_DATA", {"          1          1          1          1"});
        std::vector<fixtures::Row> rows;
        for (int k = 0; k < steps; ++k) {
            const std::size_t i = static_cast<std::size_t>(k);
            rows.push_back(
                {knee.disp_m[i], knee.load[i], knee.bend[i], "N00", check_step_cases::StepKh(i), knee.disp_m[i]});
        }
        fixtures::Header header;
        header.rflag = 0;
        header.weight = check_step_cases::kWeight;
        header.end = static_cast<int>(DirectionEnd::StepLimit);
        for (int d = 0; d < 2; ++d) {
            fixtures::WriteDirection(dir_.path(),
                                     d,
                                     rows,
                                     check_step_cases::EngineFirst(knee.bend),
                                     check_step_cases::EngineUltimate(knee.bend),
                                     header);
            fixtures::WriteStepFiles(dir_.path(), d, steps, kPiles, kPileNodes, kSpans, kSpanNodes);
        }
    }

    /// The notes the graph of direction d prints, lines joined.
    static std::string PrintedNotes(ResultsWindow& w, int d)
    {
        std::string printed;
        for (const ui::PictureOp& op : w.Pic_bm11[d].Drawn())
            if (op.kind == ui::PictureOp::Kind::Print && !IsScaleLabel(op.text)) printed += op.text;
        return printed;
    }

    testsupport::TempDir dir_;
    ScriptedUserIO ui_;
    ScopedUi guard_;
};

TEST_F(CheckStepWindowTest, TheUsersStepsAreNamedInTheNotes)
{
    Rslt = ResultsData{};
    ASSERT_TRUE(Show_ResultsWindow(dir_.path(), [](int16_t) {}));
    ResultsWindow* opened = OpenResultsWindow();
    ASSERT_NE(opened, nullptr);
    ResultsWindow& w = *opened;
    user::Show(w);
    EXPECT_EQ(w.Cmb_gm11[0].ListIndex(), 3) << "the limit named, where the curve softens most";
    EXPECT_EQ(PrintedNotes(w, 0).find("照査は"), std::string::npos) << PrintedNotes(w, 0);

    // On the check panel, the next step.
    user::Click(w.Bt_gm11[2]);  // ">"
    EXPECT_EQ(w.Cmb_gm11[0].ListIndex(), 4);
    EXPECT_NE(PrintedNotes(w, 0).find("第4ステップで弾性限界に達しました：照査は結果画面で指定した第5ステップ"),
              std::string::npos)
        << PrintedNotes(w, 0);
    // The ultimate state set to the same step on the pile-state panel.
    user::Click(w.Bt_Rslt[2]);
    user::Click(w.Chk_gm111[0]);
    user::Choose(w.Cmb_gm11[0], w.Cmb_gm11[0].List(4));
    EXPECT_NE(PrintedNotes(w, 0).find("終局状態は結果画面で指定した第5ステップです"), std::string::npos)
        << PrintedNotes(w, 0);
    if (const char* dir = testsupport::ScreenshotDir()) {
        QApplication::processEvents();
        w.grab().save(QString::fromStdString((fs::path(dir) / "check_step_users.png").string()));
    }

    user::Click(w.C_Exit[0]);
    EXPECT_EQ(ReadBytes(dir_.path() / "RSLT0.DAT").substr(0, 24), Field(4) + Field(4) + "\r\n");
    EXPECT_EQ(ReadBytes(dir_.path() / "RSLT1.DAT").substr(0, 24), Field(3) + Field(5) + "\r\n")
        << "the other direction as loaded";
    EXPECT_TRUE(ui_.shown().empty());
}

// The window holds the folder's run lock from its opening until it has
// written its files: no run starts beside it. A run holding the folder, or a
// lock name that is not a lock file of ours, keeps it closed with nothing
// read or written.
TEST_F(CheckStepWindowTest, HoldsTheRunLockWhileOpenAndOpensOnlyWithIt)
{
    Rslt = ResultsData{};
    ASSERT_TRUE(Show_ResultsWindow(dir_.path(), [](int16_t) {}));
    ASSERT_NE(OpenResultsWindow(), nullptr);
    EXPECT_TRUE(RunLock(dir_.path()).Busy()) << "a run while the window is open";
    user::Click(OpenResultsWindow()->C_Exit[0]);
    EXPECT_TRUE(fs::exists(dir_ / "RSLT0.DAT"));
    EXPECT_TRUE(RunLock(dir_.path()).Holds()) << "free once the window has written its files";
    EXPECT_FALSE(fs::exists(dir_ / kRunLockFile));

    const std::string rslt0 = ReadBytes(dir_ / "RSLT0.DAT");
    {
        const RunLock running(dir_.path());
        ui_.Expect(MsgAnswer::Ok);
        EXPECT_FALSE(Show_ResultsWindow(dir_.path(), [](int16_t) {}));
        ASSERT_EQ(ui_.shown().size(), 1u);
        EXPECT_EQ(ui_.shown()[0].text, dir_.path().string() + "\n" + kAnotherRunText);
    }
    fs::create_directory(dir_ / kRunLockFile);
    ui_.Expect(MsgAnswer::Ok);
    EXPECT_FALSE(Show_ResultsWindow(dir_.path(), [](int16_t) {}));
    ASSERT_EQ(ui_.shown().size(), 2u);
    EXPECT_EQ(ui_.shown()[1].text,
              (dir_ / kRunLockFile).string() + " をロックに使えません（フォルダで、通常のファイルではありません）");
    EXPECT_EQ(OpenResultsWindow(), nullptr);
    EXPECT_EQ(ReadBytes(dir_ / "RSLT0.DAT"), rslt0);
    EXPECT_TRUE(fs::is_directory(dir_ / kRunLockFile));
}

}  // namespace results_window_test

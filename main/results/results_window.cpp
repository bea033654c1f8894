/*
 * Runs the results window from taking the run lock to writing its files at the close.
 * Show_ResultsWindow loads the step tables first, then Form_Load reads the remaining files, fills
 * the lists and draws, and Form_Unload recomputes the check and writes. In between, buttons, mouse
 * picks and the animation timer mostly just set a list's index, and the list's Click handler
 * updates the readouts and the graph. The load-displacement pages draw from graph_, the moment
 * tabs from moment_, and both use the zoom state in band_. Controls lie in flat arrays, so a
 * handler works out its page and role from the index.
 */
#include "main/results/results_window.h"
#include "main/results/results_window_layout.h"

#include "common/run_sets.h"
#include "main/model/model.h"
#include "main/results/load_kekka.h"
#include "main/results/load_steps.h"
#include "main/results/loaddisp_draw.h"
#include "main/results/moment_draw.h"
#include "main/results/step_navigation.h"
#include "main/results/window_files.h"
#include "platform/ui/owner_window.h"
#include "platform/userio.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>

namespace fs = std::filesystem;
using namespace results_layout;

namespace {

// The window now open, or null. It is cleared on closing as well as in the destructor, because a
// closed window lives on until Qt deletes it.
ResultsWindow* g_open = nullptr;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// One more than the number of steps, since it counts the origin; it stands at 0 until a table is
// loaded.
int StepCountOf(const ResultsData& data, int d) { return data.KekkaData[d].StepCount; }

}  // namespace

ResultsWindow* OpenResultsWindow() { return g_open; }

// Builds and wires the controls but reads no file: Form_Load has to succeed before the window is
// shown. Each page is created before it is wired, because the wiring works on the controls the
// creation makes.
ResultsWindow::ResultsWindow(fs::path folder, ResultsData& results, std::function<void(int16_t)> dialogFlag,
                             QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      folder_(std::move(folder)),
      data_(results),
      dialogFlag_(std::move(dialogFlag))
{
    setWindowTitle(QStringLiteral("弾塑性解析結果"));
    // Qt deletes the window after an accepted close, so it has to be created with new, and a
    // pointer kept to it is dead after that.
    setAttribute(Qt::WA_DeleteOnClose);
    CreateMenusAndToolbar(*this);
    WireMenusAndToolbar();
    StatusBar1 = new ui::StatusBar(this);
    setStatusBar(StatusBar1);
    Timer1 = new ui::Timer(this);
    Timer1->SetEnabled(false);
    Timer1->Tick = [this] { Timer1_Timer(); };

    auto* central = new QWidget(this);
    setCentralWidget(central);
    // The first control has a page per load direction, the second a page per moment tab. The
    // captions stay blank until Form_Load knows the examined direction.
    Tab_gm.Set(0, new ui::TabControl(QStringList{"", ""}, central));
    Tab_gm.Set(1, new ui::TabControl(QStringList{"", "", "", ""}, central));
    for (int i = 0; i < 2; ++i) {
        Tab_gm[i].Move(kTabLeft, 0, kTabWidth, kTabHeight);
        Tab_gm[i].Click = [this, i](int previousTab) { Tab_gm_Click(i, previousTab); };
    }
    for (int d = 0; d < 2; ++d) {
        CreateLoadDispPage(d);
        WireLoadDispPage(d);
    }
    for (int t = 0; t < kMomentTabs; ++t) {
        CreateMomentPage(t);
        WireMomentPage(t);
    }
    g_open = this;
}

ResultsWindow::~ResultsWindow()
{
    // Another window may have registered itself by now, so only this window's own entry is
    // cleared.
    if (g_open == this) g_open = nullptr;
}

void ResultsWindow::WireMenusAndToolbar()
{
    Menu_All->Click = [this] { Menu_All_Click(); };
    Menu_Big->Click = [this] { Menu_Big_Click(); };
    Menu_Small->Click = [this] { Menu_Small_Click(); };
    for (int i = 0; i < 2; ++i) Menu_Data[i].Click = [this, i] { Menu_Data_Click(i); };
    Toolbar1->ButtonClick = [this](int index) { Toolbar1_ButtonClick(index); };
}

void ResultsWindow::WireLoadDispPage(int d)
{
    auto scrolled = [this, d](bool horizontal, int value) {
        Graph_ScrollChange(Pic_bm11[d], data_, graph_, band_, d, horizontal, value);
    };
    OnScrollArrow(Scrl_V[d], false, scrolled);
    OnScrollArrow(Scrl_H[d], true, scrolled);
    ui::PictureBoxWidget& pic = Pic_bm11[d];
    pic.MouseDown = [this, d](int button, int, double x, double y) {
        const int step = Graph_MouseDown(Pic_bm11[d], data_, graph_, band_, d, button, x, y);
        if (step >= 0) Cmb_gm11[d].SetListIndex(step);
    };
    pic.MouseMove = [this, d](int, int, double x, double y) { Graph_MouseMove(Pic_bm11[d], graph_, band_, x, y); };
    pic.Paint = [this, d] { Draw_LoadDispCurve(Pic_bm11[d], data_, graph_, d); };
    Cmb_gm11[d].Click = [this, d] { Cmb_gm11_Click(d); };
    // Four step buttons per direction: direction 1 has 4..7, and the handler gets the direction
    // back as i / 4.
    for (int i = 4 * d; i < 4 * d + 4; ++i) Bt_gm11[i].Click = [this, i] { Bt_gm11_Click(i); };
    Chk_gm111[d].Click = [this, d] { Chk_gm111_Click(d); };
    // Button d opens the capacity check, button d + 2 the pile states.
    for (int i : {d, d + 2}) Bt_Rslt[i].Click = [this, i] { Bt_Rslt_Click(i); };
    Chk_gm11[d].Click = [this, d] { Chk_gm11_Click(d); };
    C_Exit[d].Click = [this] { C_Exit_Click(); };
}

void ResultsWindow::WireMomentPage(int t)
{
    auto scrolled = [this, t](bool horizontal, int value) {
        // A copy, not a reference: the scroll changes moment_.Win[t] in place, and the comparison
        // afterwards needs the old ranges.
        const GraphWindow before = moment_.Win[t];
        Moment_ScrollChange(Pic_bm12[t], data_, moment_, band_, t, horizontal, value);
        HideReadoutIfMoved(t, before);
    };
    OnScrollArrow(Scrl_V2[t], false, scrolled);
    OnScrollArrow(Scrl_H2[t], true, scrolled);
    ui::PictureBoxWidget& pic = Pic_bm12[t];
    pic.MouseDown = [this, t](int button, int, double x, double y) { Pic_bm12_MouseDown(t, button, x, y); };
    pic.MouseMove = [this, t](int, int, double x, double y) { Graph_MouseMove(Pic_bm12[t], graph_, band_, x, y); };
    pic.Paint = [this, t] { Draw_MomentTab(Pic_bm12[t], data_, moment_, t); };
    Cmb_gm12[t].Click = [this, t] { Cmb_gm12_Click(t); };
    for (int i = 4 * t; i < 4 * t + 4; ++i) Bt_gm12[i].Click = [this, i] { Bt_gm12_Click(i); };
    // Only the pile tabs have a pile to choose; the deck is a single chain.
    if (IsPileTab(t)) {
        Cmb_gm121[t].Click = [this, t] { Cmb_gm121_Click(t); };
        for (int i = 4 * t; i < 4 * t + 4; ++i) Bt_gm121[i].Click = [this, i] { Bt_gm121_Click(i); };
    }
    Bt_gmF[t].Click = [this, t] { Bt_gmF_Click(t); };
    for (int i = 3 * t; i < 3 * t + 3; ++i) Op_gm12[i].Click = [this, i] { Op_gm12_Click(i); };
    // List t holds the start of the report range, list t + 4 its end.
    for (int i : {t, t + 4}) Cmb_gm122[i].Click = [this, i] { Cmb_gm122_Click(i); };
    // Exit buttons 0 and 1 are on the load-displacement pages, so the moment tabs begin at 2.
    C_Exit[2 + t].Click = [this] { C_Exit_Click(); };
    Frm_gm121[t].MouseMove = [this, t](int, int, double, double) { HideReadout(t); };
}

// ---------------------------------------------------------------------------
// Opening and closing

bool ResultsWindow::Form_Load()
{
    // On false the caller deletes the window. opened_ is still false then, so nothing is written
    // for a window that never showed its results.
    data_.CurStep[0] = data_.CurStep[1] = 0;
    resize(kWindowWidthPx, kWindowHeightPx);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // Dsp_md is -1 for no zoom, 0 for zoom-in and 1 for zoom-out; Mse_sw at -1 means that no band
    // is anchored.
    band_.Dsp_md = -1;
    band_.Mse_sw = -1;
    if (StepCountOf(data_, 0) == 0 || StepCountOf(data_, 1) == 0) {
        Ui().MessageBox("計算結果を表示できません", App.AppTitle, MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    for (int d = 0; d < 2; ++d) {
        Chk_gm110[d].SetVisible(false);
        Chk_gm110[d].SetEnabled(false);
        data_.UltSetMode[d] = Code(UltimateSetting::Off);
        // The header of the step tables decides at each opening whether r is taken from the
        // states, so the tables must have been loaded before.
        data_.RFromUlt[d] = data_.UseRFlag;
        data_.RRatio[d] = 0;  // the check sets r only where it is used: none from an earlier project
    }

    Read_QqqFiles(folder_, data_);  // a failure has been said; the counts keep their values
    // The order matters: the counts just read come first, then the arrays, then the step files
    // that fill them.
    Alloc_MomentArrays(data_);
    if (!Read_StepFiles(folder_, data_)) return false;
    // The files read are one run's: a set cut short, a file of another run
    // or direction, or results of an earlier frame model are not shown (nor
    // taken as the user's steps, nor written back at the close).
    if (const std::string fault = ResultSetsFault(folder_, ResultsReader::Window); !fault.empty()) {
        Show_ResultLoadFailure(ResultSetError(fault));
        return false;
    }
    Read_GlfData(folder_, data_);
    Show_ReportModes();

    for (int d = 0; d < 2; ++d) Tab_gm[0].SetCaption(d, Q(LoadDispTabCaption(data_.HokoFlag, d)));
    for (int t = 0; t < kMomentTabs; ++t) Tab_gm[1].SetCaption(t, Q(MomentTabCaption(data_.HokoFlag, t)));
    // Both controls start hidden with all pages disabled; Menu_Data_Click(0) below then shows the
    // first one and enables its current page alone.
    for (int i = 0; i < 2; ++i) {
        Tab_gm[i].SetVisible(false);
        Tab_gm[i].SetTab(0);
        for (int p = 0; p < Tab_gm[i].PageCount(); ++p) Tab_gm[i].Frame(p)->setEnabled(false);
    }
    for (int t = 0; t < kMomentTabs; ++t) HideReadout(t);
    Menu_Data_Click(0);
    Set_GridofKRslt();
    for (int d = 0; d < 2; ++d) {
        Frm_gm11[d + 2].SetCaption(QStringLiteral("各杭の状態"));
        Frm_gm22[d].SetVisible(false);
        Frm_gm22[d + 2].SetVisible(false);
    }

    // The scales go into graph_ first, because both drawings read them from there.
    Set_GraphScales(Pic_bm11[0], data_, graph_);
    Draw_LoadDispCurve(Pic_bm11[0], data_, graph_, 0);
    Draw_LoadDispCurve(Pic_bm11[1], data_, graph_, 1);
    Fill_StepList(0);
    Fill_StepList(1);
    Set_MomentScales(Pic_bm12[0], data_, moment_);
    for (int t = 0; t < kMomentTabs; ++t) Fill_MomentStepList(t);
    for (int t = 0; t < kPileTabs; ++t) Fill_KuiRowList(t);
    // Opens both directions on the capacity check. This has to follow Fill_StepList, since each
    // click ends by selecting a step, which an empty list cannot do.
    Bt_Rslt_Click(0);
    Bt_Rslt_Click(1);

    // From here on a close writes the window's files and takes back the flag raised on the next
    // line.
    opened_ = true;
    dialogFlag_(1);
    return true;
}

void ResultsWindow::closeEvent(QCloseEvent* event)
{
    // The files are written here, while the controls they are taken from still exist.
    Form_Unload();
    if (g_open == this) g_open = nullptr;  // deleted once the events run
    QMainWindow::closeEvent(event);
}

void ResultsWindow::Form_Unload()
{
    // Clearing opened_ at once makes the rest run a single time for each successful load, however
    // often this is called.
    if (!opened_) return;
    opened_ = false;
    Timer1->SetEnabled(false);
    // Brings the option buttons into data_ first, because Write_WindowFiles below is given
    // ReportMode.
    Store_ReportModes();
    dialogFlag_(0);
    const bool overlay[2] = {Chk_gm11[0].Value() == 1, Chk_gm11[1].Value() == 1};
    ReportRange ranges[kMomentTabs];
    for (int t = 0; t < kMomentTabs; ++t) ranges[t] = {Cmb_gm122[t].ListIndex(), Cmb_gm122[t + 4].ListIndex()};
    // The summary follows the steps as last set: an ultimate step set on the
    // pile-state panel moves r, the factor and Ra without a check shown.
    for (int d = 0; d < 2; ++d) Calc_CapacityCheck(data_, d);
    Write_WindowFiles(folder_, data_, overlay, ranges, data_.ReportMode);
    // The lock goes last, so that no other run can replace the files while they are being written.
    run_.reset();
}

void ResultsWindow::Show_ReportModes()
{
    // Mode m of tab t is button 3 * t + m, so mode 2 of tab 1 is button 5. A mode outside 0..2
    // leaves the buttons as they are.
    for (int t = 0; t < kMomentTabs; ++t) {
        const int mode = data_.ReportMode[t];
        if (mode >= 0 && mode <= 2) Op_gm12[3 * t + mode].SetValue(true);
    }
}

void ResultsWindow::Store_ReportModes()
{
    // The reverse of Show_ReportModes; when neither of the first two buttons is set, the mode
    // counts as 2, by hand.
    for (int t = 0; t < kMomentTabs; ++t) {
        data_.ReportMode[t] = Op_gm12[3 * t].Value() ? 0 : Op_gm12[3 * t + 1].Value() ? 1 : 2;
    }
}

void ResultsWindow::C_Exit_Click() { close(); }

// ---------------------------------------------------------------------------
// Tabs, menus, tool bar

void ResultsWindow::Tab_gm_Click(int i, int previousTab)
{
    // A moment tab that changed while hidden was only marked stale, so it is drawn now, when it
    // comes into view.
    if (i == 1) {
        HideReadout(previousTab);
        if (const int shown = Tab_gm[1].Tab(); shown >= 0 && momentStale_[shown]) RedrawMomentTab(shown);
    }
    // Disabling comes before enabling because both may be the same page: Show_DataTab passes 0 as
    // the previous tab even when page 0 is the one shown, and that page must end enabled.
    Tab_gm[i].Frame(previousTab)->setEnabled(false);
    Tab_gm[i].Frame(Tab_gm[i].Tab())->setEnabled(true);
}

void ResultsWindow::Show_DataTab(int i)
{
    Tab_gm[0].SetVisible(false);
    Tab_gm[1].SetVisible(false);
    // Shown before the lists are set below, because RedrawMomentTab draws only on a visible
    // control and otherwise just marks the tab stale.
    Tab_gm[i].SetVisible(true);
    if (i == 1) {
        // Every moment list goes to the elastic-limit step of its own direction, and the tabs end
        // on page 0 whichever was open before.
        for (int t = 0; t < kMomentTabs; ++t) Cmb_gm12[t].SetListIndex(data_.ElasticStep[TabDirection(t)]);
        Tab_gm[1].SetTab(3);
        Tab_gm[1].SetTab(0);
    }
    Tab_gm_Click(i, 0);
}

void ResultsWindow::Menu_Data_Click(int i)
{
    // The two menu entries act as one choice, mirrored by tool bar buttons 5 and 6; all four are
    // set each time so that they cannot disagree.
    Menu_Data[i].SetChecked(true);
    Menu_Data[1 - i].SetChecked(false);
    Toolbar1->SetButtonValue(5, i == 0 ? 1 : 0);
    Toolbar1->SetButtonValue(6, i == 1 ? 1 : 0);
    Show_DataTab(i);
}

void ResultsWindow::Menu_Big_Click()
{
    // Zoom-in and zoom-out exclude each other, so switching one on clears the other's menu check
    // and its tool bar button (2 for in, 3 for out).
    Menu_Big->SetChecked(!Menu_Big->Checked());
    Toolbar1->SetButtonValue(2, Menu_Big->Checked() ? 1 : 0);
    if (Menu_Big->Checked()) {
        band_.Dsp_md = 0;  // a band already anchored finishes as a zoom-in
        Menu_Small->SetChecked(false);
        Toolbar1->SetButtonValue(3, 0);
    } else {
        // Leaving the mode also drops a band already anchored; otherwise its start point would be
        // left over for the next zoom.
        band_.Dsp_md = -1;
        band_.Mse_sw = -1;
    }
}

void ResultsWindow::Menu_Small_Click()
{
    Menu_Small->SetChecked(!Menu_Small->Checked());
    Toolbar1->SetButtonValue(3, Menu_Small->Checked() ? 1 : 0);
    if (Menu_Small->Checked()) {
        band_.Dsp_md = 1;
        Menu_Big->SetChecked(false);
        Toolbar1->SetButtonValue(2, 0);
    } else {
        band_.Dsp_md = -1;
        band_.Mse_sw = -1;
    }
}

void ResultsWindow::Menu_All_Click()
{
    Menu_Big->SetChecked(false);
    Menu_Small->SetChecked(false);
    Toolbar1->SetButtonValue(2, 0);
    Toolbar1->SetButtonValue(3, 0);
    band_.Dsp_md = -1;
    band_.Mse_sw = -1;
    // Only the visible tab control goes back to its full view; the other keeps its zoom.
    if (Tab_gm[0].Visible()) {
        Set_GraphScales(data_, graph_);
        Draw_LoadDispCurve(Pic_bm11[0], data_, graph_, 0);
        Draw_LoadDispCurve(Pic_bm11[1], data_, graph_, 1);
        return;
    }
    Set_MomentScales(data_, moment_);
    for (int t = 0; t < kMomentTabs; ++t) HideReadout(t);
    RedrawMomentTab(Tab_gm[1].Tab());
}

void ResultsWindow::Toolbar1_ButtonClick(int index)
{
    // The index is the button's fixed place on the bar; one without a case, such as 4, does
    // nothing.
    switch (index) {
    case 1: Menu_All_Click(); break;
    case 2: Menu_Big_Click(); break;
    case 3: Menu_Small_Click(); break;
    case 5: Menu_Data_Click(0); break;
    case 6: Menu_Data_Click(1); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Load-displacement pages

void ResultsWindow::Fill_StepList(int d)
{
    Cmb_gm11[d].Clear();
    // StepCount includes the origin, hence the strict comparison: 10 steps give a count of 11 and
    // the items 1..10. List index n - 1 is then the step number.
    for (int n = 1; n < StepCountOf(data_, d); ++n) Cmb_gm11[d].AddItem(Q(StepListItem(n)));
}

void ResultsWindow::Set_GridofKRslt()
{
    for (int d = 0; d < 2; ++d) {
        ui::FlexGrid& grid = GridofKRslt[d];
        grid.SetWidth(kGridWidth);
        grid.SetHeight(kGridHeight);
        grid.SetColWidth(1, grid.ColWidth(0) + kGridStateWidening);
        grid.SetColAlignment(0, ui::CellAlign::CenterCenter);
        grid.SetColAlignment(1, ui::CellAlign::CenterCenter);
    }
}

void ResultsWindow::RepaintGraph(int d) { Draw_LoadDispCurve(Pic_bm11[d], data_, graph_, d); }

void ResultsWindow::Cmb_gm11_Click(int d)
{
    // With nothing selected the list gives -1, and its item count, one past the last step, is
    // passed on instead.
    const int k = Cmb_gm11[d].ListIndex() >= 0 ? Cmb_gm11[d].ListIndex() : Cmb_gm11[d].ListCount();
    const StepChoice choice = Choose_Step(data_, d, k);
    // Setting the list runs this handler again for the other step, which does the whole update.
    // Going on here would overwrite it with the readouts of the step turned down.
    if (choice.Shown == StepChoice::Panel::Redirect) {
        Cmb_gm11[d].SetListIndex(choice.RedirectStep);  // its Click shows that step
        return;
    }
    Txt_gm11[4 * d].SetText(Q(choice.Readouts.Kh));
    Txt_gm11[4 * d + 1].SetText(Q(choice.Readouts.Force));
    Txt_gm11[4 * d + 2].SetText(Q(choice.Readouts.DispMm));
    Txt_gm11[4 * d + 3].SetText(Q(choice.Readouts.Slope));
    if (choice.Shown == StepChoice::Panel::Check) {
        Show_Check(d, choice.Check);
        RepaintGraph(d);  // its notes follow the check
        return;
    }
    Show_PileStates(d, choice.Rows);
    if (data_.UltSetMode[d] != Code(UltimateSetting::Off)) {
        RepaintGraph(d);  // its ultimate-step dot and notes follow the step set
        return;
    }
    // With the ultimate setting off, the curve itself does not depend on the chosen step, so
    // moving the marker is enough.
    Draw_StepMarker(Pic_bm11[d], data_, graph_, d, choice.MarkerElement);
}

void ResultsWindow::Show_Check(int d, const CapacityCheckView& check)
{
    // Seven number labels per direction, so those of direction 1 start at 7. RaText fills two of
    // them, and only the last takes the colour of the result.
    const int k0 = 7 * d;
    Lbl_Num[k0].SetCaption(Q(check.Radicand));
    Lbl_gm22[4 * d].SetVisible(check.ShowExponent);
    Lbl_Num[k0 + 1].SetCaption(Q(check.PyText));
    Lbl_Num[k0 + 2].SetCaption(Q(check.RaText));
    Lbl_Num[k0 + 3].SetCaption(Q(check.KhText));
    Lbl_Num[k0 + 4].SetCaption(Q(check.WeightText));
    Lbl_Num[k0 + 5].SetCaption(Q(check.DemandText));
    Lbl_Num[k0 + 6].SetCaption(Q(check.RaText));
    // Fitting has to follow the captions, because it measures their text.
    Fit_CheckTexts(d, check.ShowExponent);
    Lbl_Num[k0 + 6].SetForeColor(check.RaColor);
    Lbl_Fgo[d].SetCaption(Q(check.Judgement));
}

namespace {

/// Sets on `label` the largest type from `font`'s size down to 6 pt in which
/// its text is at most `width` pixels wide; returns the text's width.
int FitType(ui::Label& label, QFont font, int width)
{
    int textWidth = 0;
    // The lower bound also makes the loop run at least once, so the width returned is a measured
    // one. If even the smallest size is too wide, that size is kept and the returned width exceeds
    // `width`.
    const int largest = std::max(font.pointSize(), kReadoutSmallestPoints);  // -1 for a font set in pixels
    for (int points = largest; points >= kReadoutSmallestPoints; --points) {
        font.setPointSize(points);
        textWidth = QFontMetrics(font).horizontalAdvance(label.Caption());
        if (textWidth <= width) break;
    }
    label.setFont(font);
    return textWidth;
}

}  // namespace

void ResultsWindow::Fit_CheckTexts(int d, bool exponent)
{
    const int k0 = 7 * d;
    const QFont font = Frm_gm22[d + 2].font();
    // These six labels keep their width and only change type size; the radicand, label 0, is
    // handled apart because the exponent has to follow its end.
    for (int k = 1; k < 7; ++k) FitType(Lbl_Num[k0 + k], font, Lbl_Num[k0 + k].contentsRect().width());

    ui::Label& radicand = Lbl_Num[k0];
    ui::Label& square = Lbl_gm22[4 * d];
    const int right = ui::TwipsToPixels(kPanelWidth) - kPanelMarginPx;
    const int squareWidth = exponent ? square.fontMetrics().horizontalAdvance(square.Caption()) : 0;
    // The radicand gets what lies between its left edge and the panel's right margin, less the
    // exponent. With the margin at 300, an exponent of 8 and a left edge of 40, that is 252
    // pixels.
    const int textWidth = FitType(radicand, font, right - squareWidth - radicand.x());
    radicand.resize(textWidth + 1, radicand.height());
    // Placed after the resize, as it stands directly at the radicand's new right edge.
    square.move(radicand.x() + radicand.width(), square.y());
    // The root's bar runs from its hook over the whole radicand.
    ui::PictureBoxWidget& sign = Pic_Sqrt[d];
    // Depends on the radicand's final width, so it comes last. Qt gives pixels while SetSizeTwips
    // takes twips, hence the factor.
    sign.SetSizeTwips((radicand.x() + radicand.width() - sign.x()) * ui::kTwipsPerPixel,
                      kSqrtHeightPx * ui::kTwipsPerPixel);
    DrawSqrtSign(sign);
}

void ResultsWindow::Show_PileStates(int d, const std::vector<PileStateRow>& rows)
{
    ui::FlexGrid& grid = GridofKRslt[d];
    // The grid only grows; rows beyond the present piles are blanked further down.
    if (static_cast<int>(rows.size()) > grid.Rows()) grid.SetRows(static_cast<int>(rows.size()));  // a row per pile
    // Colouring a row makes it current, which scrolls it into view: the grid
    // stays where it stood (on the first pile when it opens).
    QScrollBar& scroll = *grid.verticalScrollBar();
    const int shownFrom = scroll.value();
    // The colour goes to the current cell, so fixing column 1 here lets the loop colour the state
    // text by changing the row alone.
    grid.SetCol(1);
    for (int g = 0; g < static_cast<int>(rows.size()) && g < grid.Rows(); ++g) {
        grid.SetTextMatrix(g, 0, Q(rows[g].Label));
        grid.SetTextMatrix(g, 1, Q(rows[g].State));
        grid.SetRow(g);
        grid.SetCellForeColor(rows[g].Color);
    }
    for (int g = static_cast<int>(rows.size()); g < grid.Rows(); ++g) {
        grid.SetTextMatrix(g, 0, {});
        grid.SetTextMatrix(g, 1, {});
    }
    scroll.setValue(shownFrom);
}

void ResultsWindow::Bt_gm11_Click(int i)
{
    // Buttons 0..3 belong to direction 0 and 4..7 to direction 1, the remainder being the move:
    // button 6 is direction 1, move 2.
    const int d = i / 4;
    const int target = Step_ButtonTarget(data_, d, static_cast<StepMove>(i % 4), Cmb_gm11[d].ListCount());
    Cmb_gm11[d].SetListIndex(target);
}

void ResultsWindow::Chk_gm11_Click(int d)
{
    graph_.Overlay[d] = Chk_gm11[d].Value() == 1;
    RepaintGraph(d);
}

void ResultsWindow::Bt_Rslt_Click(int i)
{
    // The lowest bit is the direction and i < 2 means the check: button 3 opens the pile states of
    // direction 1.
    const int d = i & 1;
    const bool check = i < 2;
    Frm_gm22[d + 2].SetVisible(check);
    Frm_gm22[d].SetVisible(!check);
    const PanelSwitch sw = check ? Show_CheckPanel(data_, d) : Show_PileStatePanel(data_, d);
    RepaintGraph(d);
    Frm_gm11[d + 2].SetCaption(Q(sw.FrameCaption));
    Lbl_gm22[20 + d].SetCaption(Q(sw.StepCaption));
    // The step is selected last, so that its Click works with the panel state and the captions
    // already switched.
    Cmb_gm11[d].SetListIndex(sw.Step);
}

void ResultsWindow::Chk_gm111_Click(int d)
{
    // The new setting is in data_ before the list is touched, because Cmb_gm11_Click reads
    // UltSetMode to choose between a full repaint and a moved marker.
    const PanelSwitch sw = Set_UltSetMode(data_, d, Chk_gm111[d].Value() == 1);
    Lbl_gm22[20 + d].SetCaption(Q(sw.StepCaption));
    RepaintGraph(d);
    Cmb_gm11[d].SetListIndex(sw.Step);
}

// ---------------------------------------------------------------------------
// Moment tabs

void ResultsWindow::RedrawMomentTab(int t)
{
    HideReadout(t);  // it would point at another node of the new view
    // A tab out of view is only marked; Tab_gm_Click draws it when the user turns to it. This
    // spares redrawing four tabs when all their lists change at once.
    momentStale_[t] = !MomentTabShown(t);
    if (!momentStale_[t]) Draw_MomentTab(Pic_bm12[t], data_, moment_, t);
}

bool ResultsWindow::MomentTabShown(int t) const { return Tab_gm[1].Visible() && Tab_gm[1].Tab() == t; }

void ResultsWindow::HideReadout(int t)
{
    Frm_gm121[t].SetVisible(false);
    Frm_gm121[t].SetEnabled(false);
}

void ResultsWindow::HideReadoutIfMoved(int t, const GraphWindow& before)
{
    const GraphWindow& now = moment_.Win[t];
    // Exact comparison is right here: `before` is a plain copy, so a range that was not touched is
    // equal to the last bit.
    if (now.XMin != before.XMin || now.XMax != before.XMax || now.YMin != before.YMin || now.YMax != before.YMax)
        HideReadout(t);
}

void ResultsWindow::Fill_MomentStepList(int t)
{
    // Meant to run once per window: the step list is cleared, but the two range lists are only
    // appended to.
    Cmb_gm12[t].Clear();
    for (int n = 1; n <= data_.StepRows[TabDirection(t)]; ++n) {
        Cmb_gm12[t].AddItem(Q(StepListItem(n)));
        Cmb_gm122[t].AddItem(Q(RangeListItem(n)));
        Cmb_gm122[t + 4].AddItem(Q(RangeListItem(n)));
    }
    // Selecting an item runs Cmb_gm12_Click, which brings MomStep in line with the list. The
    // report range starts out as the whole run, first item to last.
    Cmb_gm12[t].SetListIndex(0);
    Cmb_gm122[t].SetListIndex(0);
    Cmb_gm122[t + 4].SetListIndex(Cmb_gm122[t + 4].ListCount() - 1);
}

void ResultsWindow::Fill_KuiRowList(int t)
{
    Cmb_gm121[t].Clear();
    for (int n = 1; n <= data_.KuiCount; ++n) Cmb_gm121[t].AddItem(Q(KuiRowListItem(n)));
    Cmb_gm121[t].SetListIndex(0);
}

void ResultsWindow::Cmb_gm12_Click(int t)
{
    const int s = Cmb_gm12[t].ListIndex();
    // MomStep mirrors the list index; with no selection it becomes the item count, one past the
    // last step.
    moment_.MomStep[t] = static_cast<int16_t>(s >= 0 ? s : Cmb_gm12[t].ListCount());
    RedrawMomentTab(t);
}

void ResultsWindow::Cmb_gm121_Click(int t)
{
    const int p = Cmb_gm121[t].ListIndex();
    moment_.MomKuiRow[t] = static_cast<int16_t>(p >= 0 ? p : Cmb_gm121[t].ListCount());
    RedrawMomentTab(t);
}

void ResultsWindow::Bt_gm12_Click(int i)
{
    // Moves on from MomStep, which the list's Click keeps equal to the selection. Button 13 is tab
    // 3, move 1.
    const int t = i / 4;
    Cmb_gm12[t].SetListIndex(
        List_ButtonTarget(moment_.MomStep[t], static_cast<StepMove>(i % 4), Cmb_gm12[t].ListCount()));
}

void ResultsWindow::Bt_gm121_Click(int i)
{
    // Only the pile tabs have these buttons, so i runs from 0 to 7.
    const int t = i / 4;
    Cmb_gm121[t].SetListIndex(
        List_ButtonTarget(moment_.MomKuiRow[t], static_cast<StepMove>(i % 4), Cmb_gm121[t].ListCount()));
}

void ResultsWindow::Cmb_gm122_Click(int i)
{
    // Lists 0..3 are starts and 4..7 ends, so list 6 is the end for tab 2. Moving the partner list
    // runs this handler again with the roles exchanged.
    const int t = i % 4;
    const int start = Cmb_gm122[t].ListIndex(), end = Cmb_gm122[t + 4].ListIndex();
    // While the lists are being filled, the start is selected before the end has any selection
    // (-1), and there is nothing to adjust yet.
    if (start < 0 || end < 0) return;
    if (i < 4) {
        const int newEnd = Range_EndAfterStartChosen(start, end);
        if (newEnd >= 0) Cmb_gm122[t + 4].SetListIndex(newEnd);
    } else {
        const int newStart = Range_StartAfterEndChosen(start, end);
        if (newStart >= 0) Cmb_gm122[t].SetListIndex(newStart);
    }
}

void ResultsWindow::Op_gm12_Click(int i)
{
    const int t = i / 3;
    // Read from the button rather than from i, so a click on any of the tab's three options leaves
    // the range lists enabled only for the choice by hand.
    const bool byHand = Op_gm12[3 * t + 2].Value();
    Lbl_gm122[2 * t + 4].SetEnabled(byHand);
    Lbl_gm122[2 * t + 5].SetEnabled(byHand);
    Cmb_gm122[t].SetEnabled(byHand);
    Cmb_gm122[t + 4].SetEnabled(byHand);
}

void ResultsWindow::StopAnimation(int t)
{
    // Takes back all that Bt_gmF_Click sets at the start: the flag, the caption, the timer and the
    // locked tabs.
    AnimOn[t] = 0;
    Bt_gmF[t].SetCaption(QStringLiteral("連続表示"));
    Timer1->SetEnabled(false);
    for (int k = 0; k < kMomentTabs; ++k) Tab_gm[1].SetTabEnabled(k, true);
}

void ResultsWindow::Bt_gmF_Click(int t)
{
    // One timer serves all tabs, so the tab it steps through has to be remembered.
    AnimTab = t;
    if (AnimOn[t] != 0) {
        StopAnimation(t);
        return;
    }
    AnimOn[t] = 1;
    Bt_gmF[t].SetCaption(QStringLiteral("停止"));
    Timer1->SetInterval(kAnimationMs);
    Timer1->SetEnabled(true);
    // The other tabs are locked while the steps run, since a second start there would redirect
    // AnimTab and leave this tab's flag set.
    for (int k = 0; k < kMomentTabs; ++k)
        if (k != t) Tab_gm[1].SetTabEnabled(k, false);
    // Shows the first move at once instead of after a whole interval.
    Timer1_Timer();
}

void ResultsWindow::Timer1_Timer()
{
    // Presses the tab's own Next button. The list's Click has updated MomStep by the time of the
    // test, so with 10 steps the animation stops as soon as index 9 is shown.
    Bt_gm12_Click(4 * AnimTab + static_cast<int>(StepMove::Next));
    if (moment_.MomStep[AnimTab] == Cmb_gm12[AnimTab].ListCount() - 1) StopAnimation(AnimTab);
}

void ResultsWindow::Pic_bm12_MouseDown(int t, int button, double x, double y)
{
    MomentReadout r;
    // Kept because the press may end a zoom, which changes the window in place; the readout would
    // then point at the wrong spot.
    const GraphWindow before = moment_.Win[t];
    const bool read = Moment_MouseDown(Pic_bm12[t], data_, moment_, band_, t, button, x, y, r);
    HideReadoutIfMoved(t, before);  // a zoom
    if (!read) {
        // A right click that hits no dot must not leave another node's values on show.
        if (button == ui::kRightButton) HideReadout(t);
        return;
    }
    Lbl_gm121[4 * t].SetCaption(Q(r.LengthCaption));
    Lbl_gm121[4 * t + 1].SetCaption(Q(r.LengthText));
    Lbl_gm121[4 * t + 2].SetCaption(Q(r.MomentCaption));
    Lbl_gm121[4 * t + 3].SetCaption(Q(r.MomentText));
    for (int k = 0; k < 4; ++k) Lbl_gm121[4 * t + k].SetBackColor(kReadoutColor);
    // Measures the captions just set, so it cannot come before them.
    Fit_Readout(t);
    const ScreenPoint at = Readout_Position(x, y, kPicLeft, kPicTop);
    Frm_gm121[t].SetLeft(at.X);
    Frm_gm121[t].SetTop(at.Y);
    Frm_gm121[t].SetVisible(true);
    Frm_gm121[t].SetEnabled(true);
    // Brought above its sibling widgets, as it lies over the graph.
    Frm_gm121[t].raise();
}

void ResultsWindow::Fit_Readout(int t)
{
    ui::Label* labels[4];
    for (int k = 0; k < 4; ++k) labels[k] = &Lbl_gm121[4 * t + k];
    QFont font = Frm_gm121[t].font();
    int captionWidth = 0, valueWidth = 0;                                    // pixels
    const int largest = std::max(font.pointSize(), kReadoutSmallestPoints);  // -1 for a font set in pixels
    // All four labels share one size, the largest at which both columns fit. Where none fits, the
    // smallest is kept.
    for (int points = largest; points >= kReadoutSmallestPoints; --points) {
        font.setPointSize(points);
        const QFontMetrics metrics(font);
        const auto width = [&](int k) { return metrics.horizontalAdvance(labels[k]->Caption()); };
        captionWidth = std::max(width(0), width(2));
        valueWidth = std::max(width(1), width(3));
        // Three margins: at the left edge, between the columns and at the right edge.
        if (captionWidth + valueWidth + 3 * kReadoutMarginPx <= ui::TwipsToPixels(kReadoutWidth)) break;
    }
    // With a margin of 4 pixels and captions 50 wide, the values start at 58.
    const int valueLeft = 2 * kReadoutMarginPx + captionWidth;
    for (int k = 0; k < 4; ++k) {
        // Odd labels are values and even ones captions; 0 and 1 form the upper row, 2 and 3 the
        // lower. The value column takes all the width left up to the right margin.
        const bool value = k % 2 == 1;
        labels[k]->setFont(font);
        labels[k]->Move(ui::kTwipsPerPixel * (value ? valueLeft : kReadoutMarginPx),
                        k < 2 ? 45 : 345,
                        value ? kReadoutWidth - ui::kTwipsPerPixel * (valueLeft + kReadoutMarginPx)
                              : ui::kTwipsPerPixel * captionWidth,
                        270);
    }
}

// ---------------------------------------------------------------------------

bool Show_ResultsWindow(const fs::path& folder, std::function<void(int16_t)> dialogFlag, QWidget* owner)
{
    // The window reads the run's files and writes its own at its close: no
    // run may replace them meanwhile.
    auto run = std::make_unique<RunLock>(folder);
    if (const std::string refusal = RunLockMessage(*run, folder); !refusal.empty()) {
        Ui().MessageBox(refusal, App.AppTitle, MsgButtons::Ok, run->Busy() ? MsgIcon::Exclamation : MsgIcon::Critical);
        // This and the later early returns destroy `run`, which gives up the lock.
        return false;
    }
    // Has to come before the window is built, as Form_Load checks the step counts this fills in.
    if (!Load_KekkaFiles(folder, Rslt)) return false;
    if (!HasResultSteps(Rslt)) {  // nothing to show: no window, nothing written
        Ui().MessageBox("計算結果を表示できません", App.AppTitle, MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    // No Qt parent: the main window it disables must not disable it too. It
    // belongs to that window all the same, and stays in front of it.
    auto* window = new ResultsWindow(folder, Rslt, std::move(dialogFlag));
    if (!window->Form_Load()) {
        // Deleted by hand: the window was never closed, so Qt's deletion on close does not apply.
        delete window;
        return false;
    }
    // The window holds the lock from here until Form_Unload lets go of it, long after this
    // function has returned.
    window->KeepRunLock(std::move(run));
    ui::BelongTo(window, owner);
    window->show();
    return true;
}

#include "main/results/results_window.h"

#include "main/model/model.h"
#include "main/results/loaddisp_draw.h"
#include "main/results/moment_draw.h"
#include "main/results/step_navigation.h"
#include "main/results/window_files.h"
#include "platform/userio.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

namespace fs = std::filesystem;

namespace {

ResultsWindow* g_open = nullptr;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Layout in twips (15 per pixel).
constexpr int kWindowWidthPx = 800, kWindowHeightPx = 600;
constexpr int kTabLeft = 60, kTabWidth = 11715, kTabHeight = 7485;
constexpr int kPicLeft = 240, kPicTop = 360, kPicWidth = 7905, kPicHeight = 6375;
constexpr int kSideLeft = 8400, kSideTop = 60, kSideWidth = 3180, kSideHeight = 6960;
constexpr int kComboWidth = 2295, kComboHeight = 300;
constexpr int kStepButtonWidth = 585, kStepButtonHeight = 315;
constexpr int kGridWidth = 2595, kGridHeight = 2335, kGridStateWidening = 690;
constexpr int kGridRows = 22;  // piles of the examined frame at most
constexpr int kAnimationMs = 300;
constexpr int kSqrtWidthPx = 134, kSqrtHeightPx = 23;
constexpr int kSqrtHookPx = 19;  // the sign's hook, left of its bar (270 twips)
constexpr int kPanelTop = 2880, kPanelWidth = 3000, kPanelHeight = 3420;

constexpr ui::Color kPanelColor = 0xF0FFFF;    // RGB(255, 255, 240): the check panel's shape
constexpr ui::Color kButtonFace = 0xC8D0D4;    // RGB(212, 208, 200)
constexpr ui::Color kReadoutColor = 0xC0FFFF;  // &H00C0FFFF&

const char* const kStepCaptions[] = {"<<", "<", ">", ">>"};
// The read-out of a moment picture: the smallest type its texts may take to
// stay on one line each, and its margins.
constexpr int kReadoutSmallestPoints = 6;
constexpr int kReadoutMarginPx = 4;
const char* const kReadoutCaptions[] = {"設計震度", "水平力    (kN)", "水平変位(mm)", "勾配変化"};
const char* const kReportModes[] = {"出力しない", "弾性限界のみ出力", "手動設定"};

ui::Label* FixedLabel(const char* caption, QWidget* parent, int left, int top, int width, int height = 270)
{
    auto* label = new ui::Label(QString::fromUtf8(caption), parent);
    label->Move(left, top, width, height);
    return label;
}

/// A thin black line across a panel.
void PanelLine(QWidget* parent, int top, int width)
{
    auto* line = new ui::Shape(parent);
    line->SetBackColor(ui::Rgb(0, 0, 0));
    line->SetBorderColor(ui::Rgb(0, 0, 0));
    line->Move(60, top, width - 120, 15);
}

/// The square-root sign of the check panel, drawn once.
void DrawSqrtSign(ui::PictureBoxWidget& pic)
{
    pic.SetBackColor(kPanelColor);
    pic.SetDrawWidth(2);
    const int w = pic.WidthPixels() * ui::kTwipsPerPixel, h = pic.HeightPixels() * ui::kTwipsPerPixel;
    pic.Line(0, h * 0.55, 60, h * 0.45, ui::Rgb(0, 0, 0));
    pic.LineTo(150, h - 30);
    pic.LineTo(270, 30);
    pic.LineTo(w - 15, 30);
}

/// A black picture of a results page at its place, with its two scroll
/// bars behind it: larger than the picture, they show only their arrows,
/// above and below it and left and right of it. `scrolled(horizontal, v)`
/// runs on a move of a bar, which then snaps back to 0 (that Change does
/// nothing).
ui::PictureBoxWidget* PictureWithScrollBars(QWidget* page, ui::ScrollBar*& vertical, ui::ScrollBar*& horizontal,
                                            std::function<void(bool horizontal, int v)> scrolled)
{
    vertical = new ui::ScrollBar(Qt::Vertical, page);
    vertical->Move(kPicLeft, 120, kPicWidth, 6855);
    horizontal = new ui::ScrollBar(Qt::Horizontal, page);
    horizontal->Move(30, kPicTop, 8355, kPicHeight);
    for (ui::ScrollBar* bar : {vertical, horizontal}) {
        bar->SetMin(-100);
        bar->SetMax(100);
        bar->SetValue(0);
        const bool isHorizontal = bar == horizontal;
        bar->Change = [bar, isHorizontal, scrolled] {
            if (bar->Value() == 0) return;
            scrolled(isHorizontal, bar->Value());
            bar->SetValue(0);
        };
    }
    auto* pic = new ui::PictureBoxWidget(page);
    pic->SetSizeTwips(kPicWidth, kPicHeight);
    pic->move(kPicLeft / ui::kTwipsPerPixel, kPicTop / ui::kTwipsPerPixel);
    pic->SetBackColor(0);
    pic->raise();
    return pic;
}

int StepCountOf(const ResultsData& data, int d) { return data.KekkaData[d].StepCount; }

}  // namespace

ResultsWindow* OpenResultsWindow() { return g_open; }

ResultsWindow::ResultsWindow(fs::path folder, ResultsData& results, std::function<void(int16_t)> dialogFlag,
                             QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      folder_(std::move(folder)),
      data_(results),
      dialogFlag_(std::move(dialogFlag))
{
    setWindowTitle(QStringLiteral("弾塑性解析結果"));
    setAttribute(Qt::WA_DeleteOnClose);
    CreateMenusAndToolbar();
    StatusBar1 = new ui::StatusBar(this);
    setStatusBar(StatusBar1);
    Timer1 = new ui::Timer(this);
    Timer1->SetEnabled(false);
    Timer1->Tick = [this] { Timer1_Timer(); };

    auto* central = new QWidget(this);
    setCentralWidget(central);
    Tab_gm.Set(0, new ui::TabControl(QStringList{"", ""}, central));
    Tab_gm.Set(1, new ui::TabControl(QStringList{"", "", "", ""}, central));
    for (int i = 0; i < 2; ++i) {
        Tab_gm[i].Move(kTabLeft, 0, kTabWidth, kTabHeight);
        Tab_gm[i].Click = [this, i](int previousTab) { Tab_gm_Click(i, previousTab); };
    }
    for (int d = 0; d < 2; ++d) CreateLoadDispPage(d);
    for (int t = 0; t < kMomentTabs; ++t) CreateMomentPage(t);
    g_open = this;
}

ResultsWindow::~ResultsWindow()
{
    if (g_open == this) g_open = nullptr;
}

QWidget* ResultsWindow::LoadDispPage(int d) const { return Tab_gm[0].Frame(d); }
QWidget* ResultsWindow::MomentPage(int t) const { return Tab_gm[1].Frame(t); }

void ResultsWindow::CreateMenusAndToolbar()
{
    Menu_Indi = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    Menu_All = new ui::MenuItem(Menu_Indi, QStringLiteral("全体表示(&A)"));
    Menu_Big = new ui::MenuItem(Menu_Indi, QStringLiteral("拡大(&B)"));
    Menu_Small = new ui::MenuItem(Menu_Indi, QStringLiteral("縮小(&S)"));
    Menu_Disp = menuBar()->addMenu(QStringLiteral("データ表示(&D)"));
    Menu_Data.Set(0, new ui::MenuItem(Menu_Disp, QStringLiteral("P-σ関係(&H)")));
    Menu_Data.Set(1, new ui::MenuItem(Menu_Disp, QStringLiteral("杭・上部工(&P)")));
    Menu_All->Click = [this] { Menu_All_Click(); };
    Menu_Big->Click = [this] { Menu_Big_Click(); };
    Menu_Small->Click = [this] { Menu_Small_Click(); };
    for (int i = 0; i < 2; ++i) Menu_Data[i].Click = [this, i] { Menu_Data_Click(i); };

    // Buttons 1 to 6; 4 is a separator.
    Toolbar1 = new ui::Toolbar(ui::Toolbar::Style::Plain, this);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar1->setMovable(false);
    using Kind = ui::Toolbar::ButtonKind;
    Toolbar1->AddButton("all", QStringLiteral("全体表示"), QStringLiteral("全体表示"), {});
    Toolbar1->AddButton("big", QStringLiteral("拡大"), QStringLiteral("拡大"), {}, Kind::Check);
    Toolbar1->AddButton("small", QStringLiteral("縮小"), QStringLiteral("縮小"), {}, Kind::Check);
    Toolbar1->AddSeparator();
    Toolbar1->AddButton("graph", QStringLiteral("水平力－変位"), QStringLiteral("P-σ関係"), {}, Kind::Check);
    Toolbar1->AddButton("moment", QStringLiteral("杭・上部工"), QStringLiteral("曲げモーメント"), {}, Kind::Check);
    Toolbar1->ButtonClick = [this](int index) { Toolbar1_ButtonClick(index); };
    addToolBar(Toolbar1);
}

void ResultsWindow::CreateLoadDispPage(int d)
{
    QWidget* page = LoadDispPage(d);
    ui::ScrollBar *v = nullptr, *h = nullptr;
    ui::PictureBoxWidget& pic =
        Pic_bm11.Set(d, PictureWithScrollBars(page, v, h, [this, d](bool horizontal, int value) {
                         Graph_ScrollChange(Pic_bm11[d], data_, graph_, band_, d, horizontal, value);
                     }));
    Scrl_V.Set(d, v);
    Scrl_H.Set(d, h);
    pic.SetAutoRedraw(true);
    pic.MouseDown = [this, d](int button, int, double x, double y) {
        const int step = Graph_MouseDown(Pic_bm11[d], data_, graph_, band_, d, button, x, y);
        if (step >= 0) Cmb_gm11[d].SetListIndex(step);
    };
    pic.MouseMove = [this, d](int, int, double x, double y) { Graph_MouseMove(Pic_bm11[d], graph_, band_, x, y); };
    pic.Paint = [this, d] { Draw_LoadDispCurve(Pic_bm11[d], data_, graph_, d); };

    ui::Frame& side = Frm_gm11.Set(d + 2, new ui::Frame(QStringLiteral("各杭の状態"), page));
    side.Move(kSideLeft, kSideTop, kSideWidth, kSideHeight);
    Lbl_gm22.Set(20 + d, FixedLabel("現在の位置", &side, 120, 300, kComboWidth));
    ui::DropList& combo = Cmb_gm11.Set(d, new ui::DropList(&side));
    combo.Move(120, 570, kComboWidth, kComboHeight);
    combo.Click = [this, d] { Cmb_gm11_Click(d); };
    for (int k = 0; k < 4; ++k) {
        const int i = 4 * d + k;
        ui::CommandButton& b = Bt_gm11.Set(i, new ui::CommandButton(QString::fromUtf8(kStepCaptions[k]), &side));
        b.Move(120 + k * (kStepButtonWidth + 15), 930, kStepButtonWidth, kStepButtonHeight);
        b.Click = [this, i] { Bt_gm11_Click(i); };
    }
    for (int k = 0; k < 4; ++k) {
        const int top = 1350 + 360 * k;
        FixedLabel(kReadoutCaptions[k], &side, 120, top + 30, 1500);
        ui::TextBox& box = Txt_gm11.Set(4 * d + k, new ui::TextBox(&side));
        box.Move(1650, top, 1380, 300);
        box.SetAlignment(ui::Align::Right);
        box.SetBackColor(kButtonFace);
        box.setReadOnly(true);
    }

    // The pile-state panel and the capacity-check panel, in one place.
    ui::Frame& states = Frm_gm22.Set(d, new ui::Frame({}, &side));
    states.SetBorderStyle(0);
    states.Move(90, kPanelTop, kPanelWidth, kPanelHeight);
    ui::FlexGrid& grid = GridofKRslt.Set(d, new ui::FlexGrid(&states));
    grid.SetRows(kGridRows);
    grid.SetCols(2);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.Move(30, 30, kGridWidth, kGridHeight);
    Chk_gm111.Set(d, new ui::CheckBox(QStringLiteral("終局状態の設定"), &states)).Move(60, 2460, 2600, 300);
    Chk_gm111[d].Click = [this, d] { Chk_gm111_Click(d); };
    Bt_Rslt.Set(d, new ui::CommandButton(QStringLiteral("水平保有耐力の照査"), &states)).Move(30, 2880, 2700, 420);
    Bt_Rslt[d].Click = [this, d] { Bt_Rslt_Click(d); };

    ui::Frame& check = Frm_gm22.Set(d + 2, new ui::Frame({}, &side));
    check.SetBorderStyle(0);
    check.Move(90, kPanelTop, kPanelWidth, kPanelHeight);
    CreateCheckPanel(d, &check);

    Chk_gm11.Set(d, new ui::CheckBox(QStringLiteral("重ねて表示"), &side)).Move(120, 6420, 1600, 300);
    Chk_gm11[d].Click = [this, d] { Chk_gm11_Click(d); };
    C_Exit.Set(d, new ui::CommandButton(QStringLiteral("OK"), &side)).Move(1860, 6360, 1170, 420);
    C_Exit[d].Click = [this] { C_Exit_Click(); };
}

void ResultsWindow::CreateCheckPanel(int d, ui::Frame* panel)
{
    ui::Shape& back = Shape1.Set(d, new ui::Shape(panel));
    back.SetBackColor(kPanelColor);
    back.SetBorderColor(ui::Rgb(0, 0, 0));
    back.Move(0, 0, kPanelWidth, 2820);
    FixedLabel("水平保有耐力", panel, 120, 90, 2700);
    PanelLine(panel, 420, kPanelWidth);
    // Ra = sqrt(radicand) x Py = Ra (kN)
    // The sign starts right after "Ra　=" and the radicand right after the
    // sign's hook, so that a long radicand keeps its exponent inside.
    ui::Label* ra = FixedLabel("Ra　=", panel, 60, 690, 540);
    const int signLeftPx = ra->x() + ra->fontMetrics().horizontalAdvance(ra->text()) + 1;
    ra->setFixedWidth(signLeftPx - ra->x());
    auto* sqrtSign = new ui::PictureBoxWidget(panel);
    sqrtSign->SetSizeTwips(kSqrtWidthPx * ui::kTwipsPerPixel, kSqrtHeightPx * ui::kTwipsPerPixel);
    sqrtSign->move(signLeftPx, 540 / ui::kTwipsPerPixel);
    sqrtSign->SetAutoRedraw(true);
    DrawSqrtSign(*sqrtSign);
    const int k0 = 7 * d;
    Lbl_Num.Set(k0, FixedLabel("", panel, (signLeftPx + kSqrtHookPx) * ui::kTwipsPerPixel, 660, 1800));
    ui::Label& exponent = Lbl_gm22.Set(4 * d, FixedLabel("2", panel, 2700, 600, 120, 180));
    QFont small = exponent.font();
    small.setPointSizeF(6);
    exponent.setFont(small);
    FixedLabel("×", panel, 60, 1080, 240);
    Lbl_Num.Set(k0 + 1, FixedLabel("", panel, 300, 1080, 960));
    FixedLabel("=", panel, 1290, 1080, 180);
    Lbl_Num.Set(k0 + 2, FixedLabel("", panel, 1470, 1080, 960));
    FixedLabel("(kN)", panel, 2460, 1080, 480);
    PanelLine(panel, 1440, kPanelWidth);
    FixedLabel("判定", panel, 120, 1560, 1000);
    PanelLine(panel, 1890, kPanelWidth);
    Lbl_Num.Set(k0 + 3, FixedLabel("", panel, 30, 2010, 480));
    FixedLabel("×", panel, 540, 2010, 240);
    Lbl_Num.Set(k0 + 4, FixedLabel("", panel, 720, 2010, 900));
    FixedLabel("=", panel, 1650, 2010, 180);
    Lbl_Num.Set(k0 + 5, FixedLabel("", panel, 1830, 2010, 960));
    Lbl_Fgo.Set(d, FixedLabel("", panel, 60, 2400, 300));
    FixedLabel("Ra　=", panel, 420, 2400, 600);
    Lbl_Num.Set(k0 + 6, FixedLabel("", panel, 1080, 2400, 1000));
    for (int k = 0; k < 7; ++k) Lbl_Num[k0 + k].SetAlignment(k == 0 ? ui::Align::Left : ui::Align::Right);
    Lbl_Num[k0 + 3].SetAlignment(ui::Align::Right);

    Chk_gm110.Set(d, new ui::CheckBox(QStringLiteral("終局状態より算定"), panel)).Move(60, 2460, 2600, 300);
    Bt_Rslt.Set(d + 2, new ui::CommandButton(QStringLiteral("各杭の状態"), panel)).Move(30, 2880, 2700, 420);
    Bt_Rslt[d + 2].Click = [this, d] { Bt_Rslt_Click(d + 2); };
}

void ResultsWindow::CreateMomentPage(int t)
{
    QWidget* page = MomentPage(t);
    ui::ScrollBar *v = nullptr, *h = nullptr;
    ui::PictureBoxWidget& pic =
        Pic_bm12.Set(t, PictureWithScrollBars(page, v, h, [this, t](bool horizontal, int value) {
                         const GraphWindow before = moment_.Win[t];
                         Moment_ScrollChange(Pic_bm12[t], data_, moment_, band_, t, horizontal, value);
                         HideReadoutIfMoved(t, before);
                     }));
    Scrl_V2.Set(t, v);
    Scrl_H2.Set(t, h);
    pic.SetAutoRedraw(false);  // every Paint draws the diagram again
    pic.MouseDown = [this, t](int button, int, double x, double y) { Pic_bm12_MouseDown(t, button, x, y); };
    pic.MouseMove = [this, t](int, int, double x, double y) { Graph_MouseMove(Pic_bm12[t], graph_, band_, x, y); };
    pic.Paint = [this, t] { Draw_MomentTab(Pic_bm12[t], data_, moment_, t); };

    ui::Frame& side = Frm_gm12.Set(t, new ui::Frame({}, page));
    side.Move(kSideLeft, kSideTop, kSideWidth, kSideHeight);
    Lbl_gm122.Set(t, FixedLabel("現在の位置", &side, 120, 300, kComboWidth));
    ui::DropList& steps = Cmb_gm12.Set(t, new ui::DropList(&side));
    steps.Move(120, 570, kComboWidth, kComboHeight);
    steps.Click = [this, t] { Cmb_gm12_Click(t); };
    for (int k = 0; k < 4; ++k) {
        const int i = 4 * t + k;
        ui::CommandButton& b = Bt_gm12.Set(i, new ui::CommandButton(QString::fromUtf8(kStepCaptions[k]), &side));
        b.Move(120 + k * (kStepButtonWidth + 15), 930, kStepButtonWidth, kStepButtonHeight);
        b.Click = [this, i] { Bt_gm12_Click(i); };
    }
    if (IsPileTab(t)) {
        FixedLabel("表示する杭", &side, 120, 1410, kComboWidth);
        ui::DropList& piles = Cmb_gm121.Set(t, new ui::DropList(&side));
        piles.Move(120, 1680, kComboWidth, kComboHeight);
        piles.Click = [this, t] { Cmb_gm121_Click(t); };
        for (int k = 0; k < 4; ++k) {
            const int i = 4 * t + k;
            ui::CommandButton& b = Bt_gm121.Set(i, new ui::CommandButton(QString::fromUtf8(kStepCaptions[k]), &side));
            b.Move(120 + k * (kStepButtonWidth + 15), 2040, kStepButtonWidth, kStepButtonHeight);
            b.Click = [this, i] { Bt_gm121_Click(i); };
        }
    }
    Bt_gmF.Set(t, new ui::CommandButton(QStringLiteral("連続表示"), &side)).Move(120, 2580, kComboWidth, 420);
    Bt_gmF[t].Click = [this, t] { Bt_gmF_Click(t); };

    auto* report = new ui::Frame(QStringLiteral("帳票出力"), &side);
    report->Move(90, 3240, kPanelWidth, 2700);
    for (int m = 0; m < 3; ++m) {
        const int i = 3 * t + m;
        ui::OptionButton& op = Op_gm12.Set(i, new ui::OptionButton(QString::fromUtf8(kReportModes[m]), report));
        op.Move(180, 330 + 360 * m, 2600, 300);
        op.Click = [this, i] { Op_gm12_Click(i); };
    }
    for (int e = 0; e < 2; ++e) {
        Lbl_gm122.Set(2 * t + 4 + e, FixedLabel(e == 0 ? "開始" : "終了", report, 360, 1560 + 480 * e + 30, 700));
        const int i = t + 4 * e;
        ui::DropList& range = Cmb_gm122.Set(i, new ui::DropList(report));
        range.Move(1140, 1560 + 480 * e, 1200, kComboHeight);
        range.Click = [this, i] { Cmb_gm122_Click(i); };
    }
    C_Exit.Set(2 + t, new ui::CommandButton(QStringLiteral("OK"), &side)).Move(1860, 6360, 1170, 420);
    C_Exit[2 + t].Click = [this] { C_Exit_Click(); };

    // The read-out beside a right click; it hides when the mouse reaches it.
    ui::Frame& readout = Frm_gm121.Set(t, new ui::Frame({}, page));
    readout.SetBorderStyle(0);
    readout.SetBackColor(kReadoutColor);
    readout.Move(0, 0, kReadoutWidth, kReadoutHeight);
    for (int k = 0; k < 4; ++k) {
        ui::Label& label = Lbl_gm121.Set(4 * t + k, FixedLabel("", &readout, 0, 0, 0));
        label.setWordWrap(false);
        if (k % 2 == 1) label.SetAlignment(ui::Align::Right);
    }
    readout.MouseMove = [this, t](int, int, double, double) { HideReadout(t); };
    readout.SetVisible(false);
}

// ---------------------------------------------------------------------------
// Opening and closing

bool ResultsWindow::Form_Load()
{
    data_.CurStep[0] = data_.CurStep[1] = 0;
    resize(kWindowWidthPx, kWindowHeightPx);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    band_.Dsp_md = -1;
    band_.Mse_sw = -1;
    if (StepCountOf(data_, 0) == 0 || StepCountOf(data_, 1) == 0) {
        Ui().MessageBox("計算結果を表示できません", App.AppTitle, MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    for (int d = 0; d < 2; ++d) {
        Chk_gm110[d].SetVisible(false);
        Chk_gm110[d].SetEnabled(false);
        data_.UltSetMode[d] = 0;
        data_.RFromUlt[d] = data_.UseRFlag;
    }

    Read_QqqFiles(folder_, data_);  // a failure has been said; the counts keep their values
    Alloc_MomentArrays(data_);
    if (!Read_StepFiles(folder_, data_)) return false;
    Read_GlfData(folder_, data_);
    Show_ReportModes();

    for (int d = 0; d < 2; ++d) Tab_gm[0].SetCaption(d, Q(LoadDispTabCaption(data_.HokoFlag, d)));
    for (int t = 0; t < kMomentTabs; ++t) Tab_gm[1].SetCaption(t, Q(MomentTabCaption(data_.HokoFlag, t)));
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

    Set_GraphScales(Pic_bm11[0], data_, graph_);
    Draw_LoadDispCurve(Pic_bm11[0], data_, graph_, 0);
    Draw_LoadDispCurve(Pic_bm11[1], data_, graph_, 1);
    Fill_StepList(0);
    Fill_StepList(1);
    Set_MomentScales(Pic_bm12[0], data_, moment_);
    for (int t = 0; t < kMomentTabs; ++t) Fill_MomentStepList(t);
    for (int t = 0; t < kPileTabs; ++t) Fill_KuiRowList(t);
    Bt_Rslt_Click(0);
    Bt_Rslt_Click(1);

    opened_ = true;
    dialogFlag_(1);
    return true;
}

void ResultsWindow::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    if (g_open == this) g_open = nullptr;  // deleted once the events run
    QMainWindow::closeEvent(event);
}

void ResultsWindow::Form_Unload()
{
    if (!opened_) return;
    opened_ = false;
    Timer1->SetEnabled(false);
    Store_ReportModes();
    Write_GlfData(folder_, data_.ReportMode);
    dialogFlag_(0);
    const bool overlay[2] = {Chk_gm11[0].Value() == 1, Chk_gm11[1].Value() == 1};
    Write_RsltFiles(folder_, data_, overlay);
    ReportRange ranges[kMomentTabs];
    for (int t = 0; t < kMomentTabs; ++t) ranges[t] = {Cmb_gm122[t].ListIndex(), Cmb_gm122[t + 4].ListIndex()};
    Write_KjGraph(folder_, ranges, data_.ReportMode);
}

void ResultsWindow::Show_ReportModes()
{
    for (int t = 0; t < kMomentTabs; ++t) {
        const int mode = data_.ReportMode[t];
        if (mode >= 0 && mode <= 2) Op_gm12[3 * t + mode].SetValue(true);
    }
}

void ResultsWindow::Store_ReportModes()
{
    for (int t = 0; t < kMomentTabs; ++t) {
        data_.ReportMode[t] = Op_gm12[3 * t].Value() ? 0 : Op_gm12[3 * t + 1].Value() ? 1 : 2;
    }
}

void ResultsWindow::C_Exit_Click() { close(); }

// ---------------------------------------------------------------------------
// Tabs, menus, tool bar

void ResultsWindow::Tab_gm_Click(int i, int previousTab)
{
    if (i == 1) HideReadout(previousTab);
    Tab_gm[i].Frame(previousTab)->setEnabled(false);
    Tab_gm[i].Frame(Tab_gm[i].Tab())->setEnabled(true);
}

void ResultsWindow::Show_DataTab(int i)
{
    Tab_gm[0].SetVisible(false);
    Tab_gm[1].SetVisible(false);
    Tab_gm[i].SetVisible(true);
    if (i == 1) {
        for (int t = 0; t < kMomentTabs; ++t) Cmb_gm12[t].SetListIndex(data_.ElasticStep[TabDirection(t)]);
        Tab_gm[1].SetTab(3);
        Tab_gm[1].SetTab(0);
    }
    Tab_gm_Click(i, 0);
}

void ResultsWindow::Menu_Data_Click(int i)
{
    Menu_Data[i].SetChecked(true);
    Menu_Data[1 - i].SetChecked(false);
    Toolbar1->SetButtonValue(5, i == 0 ? 1 : 0);
    Toolbar1->SetButtonValue(6, i == 1 ? 1 : 0);
    Show_DataTab(i);
}

void ResultsWindow::Menu_Big_Click()
{
    Menu_Big->SetChecked(!Menu_Big->Checked());
    Toolbar1->SetButtonValue(2, Menu_Big->Checked() ? 1 : 0);
    if (Menu_Big->Checked()) {
        band_.Dsp_md = 0;  // a band already anchored finishes as a zoom-in
        Menu_Small->SetChecked(false);
        Toolbar1->SetButtonValue(3, 0);
    } else {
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
    const int k = Cmb_gm11[d].ListIndex() >= 0 ? Cmb_gm11[d].ListIndex() : Cmb_gm11[d].ListCount();
    const StepChoice choice = Choose_Step(data_, d, k);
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
    Draw_StepMarker(Pic_bm11[d], data_, graph_, d, choice.MarkerElement);
}

void ResultsWindow::Show_Check(int d, const CapacityCheckView& check)
{
    const int k0 = 7 * d;
    Lbl_Num[k0].SetCaption(Q(check.Radicand));
    Lbl_Num[k0].adjustSize();
    Lbl_gm22[4 * d].SetVisible(check.ShowExponent);
    Lbl_gm22[4 * d].move(Lbl_Num[k0].x() + Lbl_Num[k0].width(), Lbl_gm22[4 * d].y());
    Lbl_Num[k0 + 1].SetCaption(Q(check.PyText));
    Lbl_Num[k0 + 2].SetCaption(Q(check.RaText));
    Lbl_Num[k0 + 3].SetCaption(Q(check.KhText));
    Lbl_Num[k0 + 4].SetCaption(Q(check.WeightText));
    Lbl_Num[k0 + 5].SetCaption(Q(check.DemandText));
    Lbl_Num[k0 + 6].SetCaption(Q(check.RaText));
    Lbl_Num[k0 + 6].SetForeColor(check.RaColor);
    Lbl_Fgo[d].SetCaption(Q(check.Judgement));
}

void ResultsWindow::Show_PileStates(int d, const std::vector<PileStateRow>& rows)
{
    ui::FlexGrid& grid = GridofKRslt[d];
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
}

void ResultsWindow::Bt_gm11_Click(int i)
{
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
    const int d = i & 1;
    const bool check = i < 2;
    Frm_gm22[d + 2].SetVisible(check);
    Frm_gm22[d].SetVisible(!check);
    const PanelSwitch sw = check ? Show_CheckPanel(data_, d) : Show_PileStatePanel(data_, d);
    RepaintGraph(d);
    Frm_gm11[d + 2].SetCaption(Q(sw.FrameCaption));
    Lbl_gm22[20 + d].SetCaption(Q(sw.StepCaption));
    Cmb_gm11[d].SetListIndex(sw.Step);
}

void ResultsWindow::Chk_gm111_Click(int d)
{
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
    Draw_MomentTab(Pic_bm12[t], data_, moment_, t);
}

void ResultsWindow::HideReadout(int t)
{
    Frm_gm121[t].SetVisible(false);
    Frm_gm121[t].SetEnabled(false);
}

void ResultsWindow::HideReadoutIfMoved(int t, const GraphWindow& before)
{
    const GraphWindow& now = moment_.Win[t];
    if (now.XMin != before.XMin || now.XMax != before.XMax || now.YMin != before.YMin || now.YMax != before.YMax)
        HideReadout(t);
}

void ResultsWindow::Fill_MomentStepList(int t)
{
    Cmb_gm12[t].Clear();
    for (int n = 1; n <= data_.StepRows[TabDirection(t)]; ++n) {
        Cmb_gm12[t].AddItem(Q(StepListItem(n)));
        Cmb_gm122[t].AddItem(Q(RangeListItem(n)));
        Cmb_gm122[t + 4].AddItem(Q(RangeListItem(n)));
    }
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
    const int t = i / 4;
    Cmb_gm12[t].SetListIndex(
        List_ButtonTarget(moment_.MomStep[t], static_cast<StepMove>(i % 4), Cmb_gm12[t].ListCount()));
}

void ResultsWindow::Bt_gm121_Click(int i)
{
    const int t = i / 4;
    Cmb_gm121[t].SetListIndex(
        List_ButtonTarget(moment_.MomKuiRow[t], static_cast<StepMove>(i % 4), Cmb_gm121[t].ListCount()));
}

void ResultsWindow::Cmb_gm122_Click(int i)
{
    const int t = i % 4;
    const int start = Cmb_gm122[t].ListIndex(), end = Cmb_gm122[t + 4].ListIndex();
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
    const bool byHand = Op_gm12[3 * t + 2].Value();
    Lbl_gm122[2 * t + 4].SetEnabled(byHand);
    Lbl_gm122[2 * t + 5].SetEnabled(byHand);
    Cmb_gm122[t].SetEnabled(byHand);
    Cmb_gm122[t + 4].SetEnabled(byHand);
}

void ResultsWindow::StopAnimation(int t)
{
    AnimOn[t] = 0;
    Bt_gmF[t].SetCaption(QStringLiteral("連続表示"));
    Timer1->SetEnabled(false);
    for (int k = 0; k < kMomentTabs; ++k) Tab_gm[1].SetTabEnabled(k, true);
}

void ResultsWindow::Bt_gmF_Click(int t)
{
    AnimTab = t;
    if (AnimOn[t] != 0) {
        StopAnimation(t);
        return;
    }
    AnimOn[t] = 1;
    Bt_gmF[t].SetCaption(QStringLiteral("停止"));
    Timer1->SetInterval(kAnimationMs);
    Timer1->SetEnabled(true);
    for (int k = 0; k < kMomentTabs; ++k)
        if (k != t) Tab_gm[1].SetTabEnabled(k, false);
    Timer1_Timer();
}

void ResultsWindow::Timer1_Timer()
{
    Bt_gm12_Click(4 * AnimTab + static_cast<int>(StepMove::Next));
    if (moment_.MomStep[AnimTab] == Cmb_gm12[AnimTab].ListCount() - 1) StopAnimation(AnimTab);
}

void ResultsWindow::Pic_bm12_MouseDown(int t, int button, double x, double y)
{
    MomentReadout r;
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
    Fit_Readout(t);
    const ScreenPoint at = Readout_Position(x, y, kPicLeft, kPicTop);
    Frm_gm121[t].SetLeft(at.X);
    Frm_gm121[t].SetTop(at.Y);
    Frm_gm121[t].SetVisible(true);
    Frm_gm121[t].SetEnabled(true);
    Frm_gm121[t].raise();
}

void ResultsWindow::Fit_Readout(int t)
{
    ui::Label* labels[4];
    for (int k = 0; k < 4; ++k) labels[k] = &Lbl_gm121[4 * t + k];
    QFont font = Frm_gm121[t].font();
    int captionWidth = 0, valueWidth = 0;                                    // pixels
    const int largest = std::max(font.pointSize(), kReadoutSmallestPoints);  // -1 for a font set in pixels
    for (int points = largest; points >= kReadoutSmallestPoints; --points) {
        font.setPointSize(points);
        const QFontMetrics metrics(font);
        const auto width = [&](int k) { return metrics.horizontalAdvance(labels[k]->Caption()); };
        captionWidth = std::max(width(0), width(2));
        valueWidth = std::max(width(1), width(3));
        if (captionWidth + valueWidth + 3 * kReadoutMarginPx <= ui::TwipsToPixels(kReadoutWidth)) break;
    }
    const int valueLeft = 2 * kReadoutMarginPx + captionWidth;
    for (int k = 0; k < 4; ++k) {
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

bool Show_ResultsWindow(const fs::path& folder, std::function<void(int16_t)> dialogFlag, QWidget* parent)
{
    if (!Load_KekkaFiles(folder, Rslt)) return false;
    if (!HasResultSteps(Rslt)) {  // nothing to show: no window, nothing written
        Ui().MessageBox("計算結果を表示できません", App.AppTitle, MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    // Without an owner: the main window it disables must not disable it too.
    auto* window = new ResultsWindow(folder, Rslt, std::move(dialogFlag), parent);
    if (!window->Form_Load()) {
        delete window;
        return false;
    }
    window->show();
    return true;
}

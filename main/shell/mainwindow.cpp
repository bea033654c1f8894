#include "main/shell/mainwindow.h"

#include "main/model/exampositions.h"
#include "main/model/helpers.h"
#include "main/model/inputcheck.h"
#include "main/model/model.h"
#include "main/model/version.h"
#include "main/model/writer.h"
#include "main/screens/core/derived.h"
#include "main/screens/dososcreen.h"
#include "main/screens/focused_entry.h"
#include "main/screens/frm_doso.h"
#include "main/screens/gaiscreen.h"
#include "main/screens/hint_triggers.h"
#include "main/screens/jobukoscreen.h"
#include "main/screens/kihonscreen.h"
#include "main/screens/kuisunscreen.h"
#include "main/screens/moshikiscreen.h"
#include "main/screens/sekoscreen.h"
#include "main/shell/aboutbox.h"
#include "main/shell/icons.h"
#include "main/shell/refusal_words.h"
#include "main/shell/report_progress.h"
#include "main/shell/reportchain.h"
#include "main/shell/runchain.h"
#include "main/shell/updater.h"
#include "platform/textfile.h"
#include "platform/ui/owner_window.h"
#include "platform/ui/run_waiting.h"
#include "platform/ui/settings.h"
#include "platform/userio.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSplashScreen>
#include <QUrl>
#include <algorithm>
#include <filesystem>

namespace {

const QSize kScreensSize(789, 459);  // the screens' tab controls at (4, 2), 781 x 453, with a margin


/// The recent-file entries in the per-user settings.
class SettingsRecentStore : public RecentFileStore {
public:
    std::string Get(int n) const override
    {
        return ui::UserSettings::Value("Recent Files", "RecentFile" + std::to_string(n));
    }
    void Set(int n, const std::string& path) override
    {
        ui::UserSettings::SetValue("Recent Files", "RecentFile" + std::to_string(n), path);
    }
};

void Message(const std::string& text, MsgIcon icon = MsgIcon::Information)
{
    Ui().MessageBox(text, App.AppTitle, MsgButtons::Ok, icon);
}

// Screens of the screen tool bar: key, caption; the menu item; the pages.
struct ScreenInfo {
    const char* key;
    const char* caption;
    const char* menu;
    QStringList pages;
};

const std::array<ScreenInfo, 7>& Screens()
{
    static const std::array<ScreenInfo, 7> screens = {{
        {"kihon", "基本条件", "基本条件(&A)", {"条件その１", "条件その２", "条件その３", "条件その４"}},
        {"jobuko", "上部工", "上部工(&B)", {"ブロック", "受梁", "ホロー桁(断面)", "ホロー桁(桁長)", "橋面工"}},
        {"kui_sun", "杭寸法", "杭寸法(&C)", {"杭の寸法"}},
        {"seko", "打設条件", "杭打設(&D)", {"打設条件"}},
        {"doso", "土質条件", "土質条件(&E)", {"土質条件"}},
        {"gai", "他外力", "他外力(&F)", {"他外力"}},
        {"moshiki", "模式図", "検討模式図(&G)", {"模式図"}},
    }};
    return screens;
}

}  // namespace

MainWindow::MainWindow(ShellServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      files_(FileProcedures{services_.Read_ProjectFile,
                            services_.Import_OldFile,
                            services_.Write_ProjectFile,
                            services_.Chk_InputData,
                            [this](const std::string& path) { AddRecent(path); },
                            [this] { ResetScreenSelection(); }})
{
    setWindowTitle(Q(kUntitledCaption));
    setWindowIcon(ProgramIcon());
    resize(800, 600);
    CreateMenus();
    CreateToolbars();
    CreateScreens();
    StatusBar1 = new ui::StatusBar(this);
    setStatusBar(StatusBar1);
    SetMinimumToShowScreens();
    moshiki_ = std::make_unique<MoshikiScreen>(*this);
    kihon_ = std::make_unique<KihonScreen>(*this);
    jobuko_ = std::make_unique<JobukoScreen>(*this, *kihon_);
    binding_.Register(1, kihon_.get());
    kuisun_ = std::make_unique<KuiSunScreen>(*this);
    seko_ = std::make_unique<SekoScreen>(*this);
    doso_ = std::make_unique<DosoScreen>(*this);
    gai_ = std::make_unique<GaiScreen>(*this, *kihon_);
    binding_.Register(2, jobuko_.get());
    binding_.Register(3, kuisun_.get());
    binding_.Register(4, seko_.get());
    binding_.Register(5, doso_.get());
    binding_.Register(6, gai_.get());
    kihon_->StudyDirectionFollows = [this](bool perpendicular, bool parallel) {
        gai_->Op_gm6[0]->SetValue(perpendicular);
        gai_->Op_gm6[1]->SetValue(parallel);
    };
    kihon_->SuperstructureFollows = [this](const BasicSwitches& s) { jobuko_->Follow_BasicSwitches(s); };
    kuisun_->Update_HoroLenTab = [this] { jobuko_->Update_HoroLenTab(); };
    kihon_->Fill_OtherKuiLists = [this] {
        kuisun_->Fill_KuiList_Dim();
        seko_->Fill_KuiList_Driving();
        doso_->Fill_KuiList_Doso();
    };
    hints_ = std::make_unique<HintTriggers>(*this, *kihon_, *jobuko_, *kuisun_, *seko_, *doso_, *gai_);
    for (ui::TabControl* tab : Tab_gm)
        for (int page = 0; page < tab->PageCount(); ++page) SetReadingTabOrder(tab->Frame(page));
    SetInputScreenTexts(kihon_.get());
}

MainWindow::~MainWindow() { SetInputScreenTexts(nullptr); }

void MainWindow::EnableOtherScreens()
{
    for (int b = 2; b <= 7; ++b) Toolbar2->SetButtonEnabled(b, true);
}

void MainWindow::Fill_ModelViewFrames()
{
    if (moshiki_) moshiki_->Fill_FrameList();
}

void MainWindow::ShowHint(const std::string& hint) { StatusBar1->SetPanelText(Q(hint)); }

void MainWindow::CreateMenus()
{
    Menu_File = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    Menu_FileNew = Menu_File->addAction(QStringLiteral("新規(&N)"), this, &MainWindow::Menu_FileNew_Click);
    Menu_FileOpen = Menu_File->addAction(QStringLiteral("開く(&O)"), this, &MainWindow::Menu_FileOpen_Click);
    Menu_FileSave = Menu_File->addAction(QStringLiteral("上書き保存(&S)"), this, &MainWindow::Menu_FileSave_Click);
    Menu_FileSaveAs =
        Menu_File->addAction(QStringLiteral("名前を付けて保存(&A)"), this, &MainWindow::Menu_FileSaveAs_Click);
    Menu_Inport =
        Menu_File->addAction(QStringLiteral("TVKデータのインポート(&I)"), this, &MainWindow::Menu_Inport_Click);
    Menu_File->addSeparator();
    Menu_FilePrint = Menu_File->addAction(QStringLiteral("帳票印刷(&P)"), this, &MainWindow::Menu_FilePrint_Click);
    Menu_File->addSeparator();
    for (int k = 1; k <= kRecentFileItems; ++k) {
        Menu_RecentFile[k] =
            Menu_File->addAction(QStringLiteral("RecentFile%1").arg(k), this, [this, k] { Menu_RecentFile_Click(k); });
        Menu_RecentFile[k]->setVisible(false);
    }
    Menu_File->addSeparator();
    Menu_End = Menu_File->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);

    Menu_Data = menuBar()->addMenu(QStringLiteral("データ入力(&I)"));
    for (int i = 0; i < 7; ++i)
        Menu_DataInput[i] =
            Menu_Data->addAction(QString::fromUtf8(Screens()[i].menu), this, [this, i] { Menu_DataInput_Click(i); });

    Menu_Run = menuBar()->addMenu(QStringLiteral("計算(&C)"));
    Menu_RunCal = Menu_Run->addAction(QStringLiteral("実行(&S)"), this, &MainWindow::Menu_RunCal_Click);
    Menu_RunDisp = Menu_Run->addAction(QStringLiteral("結果表示(&D)"), this, &MainWindow::Menu_RunDisp_Click);

    Menu_Help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    Menu_HelpH[0] = Menu_Help->addAction(QStringLiteral("操作説明(&M)"), this, [this] { Menu_HelpH_Click(0); });
    Menu_HelpH[1] = Menu_Help->addAction(QStringLiteral("商品概説(&N)"), this, [this] { Menu_HelpH_Click(1); });
    Menu_Help->addSeparator();
    Menu_HelpV = Menu_Help->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), this, &MainWindow::Menu_HelpV_Click);
    Menu_Help->addSeparator();
    Menu_RevRec = Menu_Help->addAction(QStringLiteral("更新履歴の確認(&R)"), this, &MainWindow::Menu_RevRec_Click);
    Menu_Update =
        Menu_Help->addAction(QStringLiteral("最新バージョンの確認(&U)"), this, &MainWindow::Menu_Update_Click);
    Menu_NewVer = Menu_Help->addAction(
        QStringLiteral("起動時に最新バージョンをチェック(&V)"), this, &MainWindow::Menu_NewVer_Click);
    Menu_NewVer->setCheckable(true);
}

void MainWindow::CreateToolbars()
{
    Toolbar1 = new ui::Toolbar(ui::Toolbar::Style::Plain, this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->AddButton("newopen", {}, QStringLiteral("新規"), CommandIcon(ToolPicture::New));
    Toolbar1->AddButton("open", {}, QStringLiteral("開く"), CommandIcon(ToolPicture::Open));
    Toolbar1->AddButton("save", {}, QStringLiteral("上書き保存"), CommandIcon(ToolPicture::Save));
    Toolbar1->AddSeparator();
    Toolbar1->AddButton("Cal", {}, QStringLiteral("計算実行"), CommandIcon(ToolPicture::Run));
    Toolbar1->AddButton("print", {}, QStringLiteral("帳票印刷"), CommandIcon(ToolPicture::Print));
    Toolbar1->AddSeparator();
    Toolbar1->AddButton("help", {}, QStringLiteral("ヘルプ"), CommandIcon(ToolPicture::Help));
    Toolbar1->ButtonClick = [this](int index) { Toolbar1_ButtonClick(index); };
    addToolBar(Toolbar1);
    addToolBarBreak();

    Toolbar2 = new ui::Toolbar(ui::Toolbar::Style::ButtonGroup, this);
    Toolbar2->setObjectName("Toolbar2");
    for (int n = 1; n <= 7; ++n) {
        const ScreenInfo& s = Screens()[n - 1];
        Toolbar2->AddButton(s.key, QString::fromUtf8(s.caption), {}, ScreenIcon(n));
    }
    Toolbar2->SetPressed(1);
    Toolbar2->ButtonClick = [this](int index) { Toolbar2_ButtonClick(index); };
    addToolBar(Toolbar2);
}

void MainWindow::CreateScreens()
{
    // The screens keep their size: a larger window centres them, a smaller
    // one (on a small display) scrolls them.
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setAlignment(Qt::AlignCenter);
    area->setFocusPolicy(Qt::NoFocus);  // Tab goes from control to control, never to the frame
    auto* centre = new QWidget;
    centre->setFixedSize(kScreensSize);
    for (int t = 0; t < 7; ++t) {
        Tab_gm[t] = new ui::TabControl(Screens()[t].pages, centre);
        Tab_gm[t]->setGeometry(4, 2, 781, 453);  // 11715 x 6795 twips, all seven in one place
        Tab_gm[t]->setVisible(false);
        Tab_gm[t]->Click = [this, t](int pageLeft) { Tab_gm_Click(t, pageLeft); };
    }
    area->setWidget(centre);
    setCentralWidget(area);
}

void MainWindow::SetMinimumToShowScreens()
{
    // Menus, both tool bars, the screens and the status bar, whole; no more
    // than the display offers (the screens then scroll).
    const int height = menuBar()->sizeHint().height() + Toolbar1->sizeHint().height() + Toolbar2->sizeHint().height() +
                       kScreensSize.height() + StatusBar1->sizeHint().height();
    const int width = std::max({kScreensSize.width(), Toolbar1->sizeHint().width(), Toolbar2->sizeHint().width()});
    QSize minimum(width, height);
    if (const QScreen* display = screen()) minimum = minimum.boundedTo(display->availableGeometry().size());
    setMinimumSize(minimum);
}

bool MainWindow::Form_Load()
{
    App.KuiCountLoaded = 0;
    App.GaibuLoaded = 0;
    Scr.ReadBackDone = 0;
    QDir::setCurrent(Q(App.AppPath));
    const std::filesystem::path sysVer = std::filesystem::path(App.AppPath) / "SYSVER.DAT";
    const auto text = GetSysVer(sysVer);
    if (!text) {
        Ui().MessageBox(sysVer.string() + "ファイルを開けません", App.AppTitle, MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    App.SysVerText = *text;
    App.DataVersion = GetVerNum(App.SysVerText);

    QPixmap splashPicture(320, 200);
    splashPicture.fill(QColor(30, 70, 120));
    QSplashScreen splash(splashPicture);
    splash.showMessage(QStringLiteral("Kelvorina\nﾊﾞｰｼﾞｮﾝ ") + Q(App.SysVerText), Qt::AlignCenter, Qt::white);
    splash.show();

    for (auto* tab : Tab_gm) {
        tab->setVisible(false);
        tab->setEnabled(false);
    }
    Tab_gm[0]->setVisible(true);
    ClearForNewProject();
    for (int p = 0; p < 5; ++p) Tab_gm[1]->Frame(p)->setEnabled(false);
    Tab_gm[1]->SetTabEnabled(3, false);

    if (services_.Read_Catalogues) services_.Read_Catalogues(App.AppPath);
    jobuko_->Set_HoroList();
    jobuko_->Set_BeamPartList();
    kuisun_->Set_SteelGradeLists();
    kuisun_->Set_KuiModelList();

    Load_RecentFiles(SettingsRecentStore(), recentMenu_);
    RefreshRecentMenu();
    files_.New_Project();

    CurScreen = -1;
    Toolbar2_ButtonClick(1);
    startScreens_ = {Scr};

    if (recentMenu_.Caption[1] != "RecentFile1") {
        std::string name;
        Split_FilePath(recentMenu_.Caption[1], App.DataDir, name);
    } else {
        App.DataDir = App.AppPath + "/DATA";
    }
    // The window is shown after Form_Load; QSplashScreen::finish(this) would
    // wait a second for it to appear.
    splash.close();
    Menu_NewVer->setChecked(VerCheckFlag);
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (waiting_ || DialogFlag[0] != 0) {  // a child program runs, or the results window is open: the window stays
        event->ignore();
        return;
    }
    if (EndingNow) {
        event->accept();
        return;
    }
    if (!Commit_Screen() || StopsCommand(files_.Ask_SaveChanges())) {
        event->ignore();
        return;
    }
    ui::UserSettings::SetValue("Settings", "VerCheckFlag", VerCheckFlag ? "True" : "False");
    ui::UserSettings::Sync();
    event->accept();
}

// ---------------------------------------------------------------------------
// Documents

// No changes yet; only screen 1 can be chosen, on its first page, with the
// pages and frames that need pile rows off.
void MainWindow::ClearForNewProject()
{
    App.ModifiedSinceSave = 0;
    App.ModifiedSinceCal = 0;
    for (int b = 2; b <= 7; ++b) Toolbar2->SetButtonEnabled(b, false);
    Tab_gm[0]->SetTab(0);
    Tab_gm[0]->SetTabEnabled(2, false);
    Tab_gm[0]->SetTabEnabled(3, false);
    for (int p = 0; p < 4; ++p) Tab_gm[0]->Frame(p)->setEnabled(false);
}

void MainWindow::ReturnToKihon()
{
    // The soil factors' dialog left open shows the project now open, so that
    // its OK stores nothing of the one before.
    if (FrmDoso* factors = doso_->Dialog(); factors && factors->isVisible()) {
        factors->Show_DosoFactors();
        Renew_FocusedEntry(factors);
    }
    CurScreen = -1;  // the controls still show the old project: nothing is stored
    Toolbar2->SetPressed(1);
    Toolbar2_ButtonClick(1);
}

void MainWindow::EmptyPileGrids() { kihon_->EmptyPileGrids(); }

void MainWindow::ResetScreenSelection()
{
    // The screens' state as the start left it, so that nothing of the
    // project replaced (cells, lists and tables shown, extents laid out)
    // reaches the new one; then the typed counts and the pile selections
    // cleared. The typed extents stay: they are what the boxes still show,
    // and a box that shows the same text for the new project raises no Change.
    ScreenState screens = startScreens_.screens;
    screens.CurScreen = CurScreen;
    screens.TypedDeckLength = Scr.TypedDeckLength;
    screens.TypedDeckWidth = Scr.TypedDeckWidth;
    screens.ScreenSlabWidth = Scr.ScreenSlabWidth;
    Scr = screens;
    ScreenKuiCount = {0, 0};
    Scr.CurKuiPerp = {0, 0, 0, 0, 0};
    Scr.CurKuiPara[0] = 0;
}

void MainWindow::RefreshRecentMenu()
{
    for (int k = 1; k <= kRecentFileItems; ++k) {
        QString caption = Q(recentMenu_.Caption[k]);
        caption.replace(QChar('&'), QStringLiteral("&&"));  // a path is shown as it is
        Menu_RecentFile[k]->setText(caption);
        Menu_RecentFile[k]->setVisible(recentMenu_.Visible[k]);
    }
}

void MainWindow::AddRecent(const std::string& path)
{
    SettingsRecentStore store;
    Add_RecentFile(store, recentMenu_, path);
    RefreshRecentMenu();
}

void MainWindow::Menu_FileNew_Click()
{
    // New guards unsaved edits as Open does.
    if (!Commit_Screen() || StopsCommand(files_.Ask_SaveChanges())) return;
    QDir::setCurrent(Q(App.AppPath));
    files_.New_Project();
    CurScreen = -1;
    ClearForNewProject();
    ResetScreenSelection();
    Scr.ScreenDeckLength = 0;
    Scr.ScreenDeckWidth = 0;
    Scr.GridPileRow = {1, 1};
    EmptyPileGrids();
    ReturnToKihon();
    // The defaults' deck may show the texts the boxes held before, which
    // raise no Change: the pile layout unlocks as typing them would.
    kihon_->Txt_gm01_Change(0);
}

void MainWindow::Menu_FileOpen_Click()
{
    if (!Commit_Screen()) return;
    // Cancelled, or a file that could not be read: the screens stay as they were.
    const CaptionHold hold;  // the title names the new project with its screens
    if (files_.Open_Project(0, "") != 0) return;
    EmptyPileGrids();
    ReturnToKihon();
}

void MainWindow::Menu_RecentFile_Click(int index) { Open_NamedFile(recentMenu_.Caption[index]); }

void MainWindow::Open_NamedFile(const std::string& path)
{
    if (!Commit_Screen()) return;
    const CaptionHold hold;  // the title names the new project with its screens
    if (files_.Open_Project(1, path) != 0) return;
    EmptyPileGrids();
    ReturnToKihon();
}

void MainWindow::Menu_Inport_Click()
{
    if (!Commit_Screen()) return;
    const CaptionHold hold;  // the title names the new project with its screens
    if (files_.Import_OldData(0, "") != 0) return;
    EmptyPileGrids();
    ReturnToKihon();
}

void MainWindow::Menu_FileSave_Click()
{
    if (!Commit_Screen()) return;
    files_.Save_Project();
}

void MainWindow::Menu_FileSaveAs_Click()
{
    if (!Commit_Screen()) return;
    files_.SaveAs_Project();
}

void MainWindow::Menu_FilePrint_Click()
{
    ReportChainSteps steps;
    steps.RunChild = [this](const std::string& exe, const std::vector<std::string>& arguments) {
        waiting_ = true;
        ProcessResult result;
        if (ExecutableName(exe) == "Drosset") {
            result = RunReportWriter(exe, arguments);
        } else {
            StatusBar1->SetPanelText(QStringLiteral("%1 で帳票を表示しています").arg(Q(ExecutableName(exe))));
            result = ui::RunWaiting(this, App.AppPath, exe, arguments);
            StatusBar1->SetPanelText({});
        }
        waiting_ = false;
        return result;
    };
    steps.SetWindowEnabled = [this](bool enabled) {
        setEnabled(enabled);
        if (enabled) activateWindow();
    };
    if (Run_ReportChain(App.AppPath, steps) == ReportEnd::Cancelled)
        StatusBar1->SetPanelText(QStringLiteral("帳票印刷を中断しました"));
}

ProcessResult MainWindow::RunReportWriter(const std::string& exe, const std::vector<std::string>& arguments)
{
    if (!reportProgress_) {
        reportProgress_ = std::make_unique<ReportProgress>();
        ui::BelongTo(reportProgress_.get(), this);
    }
    ReportProgress& progress = *reportProgress_;
    progress.adjustSize();
    progress.move(frameGeometry().center() - progress.rect().center());  // over this window
    progress.Begin(exe);
    StatusBar1->SetPanelText(progress.Summary());
    ui::ChildFollow follow;
    follow.line = [this, &progress](const std::string& line) {
        progress.Line(line);
        StatusBar1->SetPanelText(progress.Summary());
    };
    follow.cancelRequested = [&progress] { return progress.CancelRequested(); };
    const ProcessResult result = ui::RunWaiting(this, App.AppPath, exe, arguments, follow);
    progress.hide();
    StatusBar1->SetPanelText({});
    return result;
}

// ---------------------------------------------------------------------------
// Screens

bool MainWindow::Commit_Screen()
{
    // A typed text that is no number is refused: the box or cell editor
    // being typed in is left before its screen is stored.
    if (CurScreen >= 1 && CurScreen <= 6) {
        Leave_ScreenInputs(Tab_gm[CurScreen - 1]);
        if (const std::optional<LeaveRefusal> refusal = binding_.Refusal_ToLeave(CurScreen)) {
            Stay_OnScreen(*refusal);
            return false;
        }
    }
    binding_.Commit_Screen();
    return true;
}

void MainWindow::Stay_OnScreen(const LeaveRefusal& refusal)
{
    ui::TabControl* tab = Tab_gm[CurScreen - 1];
    tab->setEnabled(true);
    tab->setVisible(true);
    Toolbar2->SetPressed(CurScreen);
    tab->SetTab(refusal.page);
    ShowRefusal(refusal.message);
    refusal.focus();
}

void MainWindow::Show_Screen(int screen)
{
    binding_.Show_Screen(screen);
    if (screen >= 1 && screen <= static_cast<int>(Tab_gm.size())) Renew_FocusedEntry(Tab_gm[screen - 1]);
}

void MainWindow::Toolbar2_ButtonClick(int screen)
{
    for (auto* tab : Tab_gm) {
        tab->setVisible(false);
        tab->setEnabled(false);
    }
    Tab_gm[1]->SetTab(kihon_->PcPier() && ValOf(kihon_->Txt_gm01(4)) == 0 ? 1 : 0);
    if (!Commit_Screen()) return;  // the screen left stays, its row named

    const bool counts = ScreenKuiCount[0] != 0 && ScreenKuiCount[1] != 0;
    if (screen >= 2 && screen <= 6 && !counts) {
        Tab_gm[0]->setEnabled(true);
        Tab_gm[0]->setVisible(true);
        // Screen 1 is shown, so it is the current screen: its edits are
        // committed at the next switch.
        CurScreen = 1;
        Toolbar2->SetPressed(1);
        Ui().MessageBox("杭の列数を設定して下さい", App.AppTitle, MsgButtons::Ok, MsgIcon::None);
        return;
    }
    // A hint belongs to the screen that gave it.
    StatusBar1->SetPanelText({});
    if (screen == 7) moshiki_->ShowScreen();
    // The deck rigidity of the superstructure screen takes its width from
    // the frames as the screen left has just committed them.
    if (screen == 2) Cal_TributaryWidth(Prj, Scr.TributaryWidth);
    Tab_gm[screen - 1]->setEnabled(true);
    Tab_gm[screen - 1]->setVisible(true);
    moshiki_->ResetRubberBand();
    Show_Screen(screen);
    CurScreen = static_cast<int16_t>(screen);
    Tab_gm_Click(screen - 1, 0);
}

void MainWindow::Tab_gm_Click(int tab, int pageLeft)
{
    if (tab > 1) return;
    Tab_gm[tab]->Frame(pageLeft)->setEnabled(false);
    Tab_gm[tab]->Frame(Tab_gm[tab]->Tab())->setEnabled(true);
}

void MainWindow::Menu_DataInput_Click(int index)
{
    if (CurScreen == index + 1) return;
    Toolbar2->SetPressed(index + 1);
    Toolbar2_ButtonClick(index + 1);
}

void MainWindow::Toolbar1_ButtonClick(int index)
{
    switch (index) {
    case 1: Menu_FileNew_Click(); break;
    case 2: Menu_FileOpen_Click(); break;
    case 3: Menu_FileSave_Click(); break;
    case 5: Menu_RunCal_Click(); break;
    case 6: Menu_FilePrint_Click(); break;
    case 8: Menu_HelpH_Click(0); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Run

void MainWindow::Menu_RunCal_Click()
{
    RunChainSteps steps;
    // A box the click on the command left and refused keeps its old value:
    // the run does not go on with that.
    steps.Commit_Screen = [this] {
        const int refusals = RefusalsShown();
        return Commit_Screen() && RefusalsShown() == refusals;
    };
    steps.Chk_InputData = services_.Chk_InputData;
    steps.Chk_RunInput = [] { return Chk_RunInput(Prj); };
    steps.InScreenWords = [](const std::string& text) {
        Project copy = Prj;
        try {
            return RefusalInScreenWords(text,
                                        Build_ProjectFileLines(copy, App.DataVersion),
                                        Build_ProjectFileFields(copy, App.DataVersion),
                                        FramePileWords(Prj));
        } catch (const std::exception&) {
            // No line to name: the file's name left out.
            return RefusalInScreenWords(text, {}, {}, FramePileWords(Prj));
        }
    };
    steps.Ask_SaveChanges = [this] { return files_.Ask_SaveChanges(); };
    steps.Write_ProjectFile = services_.Write_ProjectFile;
    steps.RunChild = [this](const std::string& exe) {
        waiting_ = true;
        const ProcessResult result = ui::RunWaiting(this, App.AppPath, exe);
        waiting_ = false;
        return result;
    };
    steps.SetWindowEnabled = [this](bool enabled) {
        setEnabled(enabled);
        if (enabled) activateWindow();
    };
    steps.Chk_ModelFlags = services_.Chk_ModelFlags;
    steps.Chk_CalFlag = services_.Chk_CalFlag;
    steps.ShowResults = [this] { Menu_RunDisp_Click(); };
    Run_CalcChain(App.AppPath, App.DataFileName, steps);
}

void MainWindow::Menu_RunDisp_Click()
{
    if (!services_.Show_Results) return;
    services_.Show_Results(
        App.AppPath,
        [this](int16_t flag) {
            DialogFlag[0] = flag;
            ChkDialog();
            if (flag == 0) activateWindow();
        },
        this);
}

void MainWindow::ChkDialog() { setEnabled(DialogFlag[0] == 0 && DialogFlag[1] == 0); }

// ---------------------------------------------------------------------------
// Help and updates

void MainWindow::OpenDocument(const QString& fileName, const QString& notInstalled)
{
    const QString path = QDir(Q(App.AppPath)).filePath(fileName);
    if (!QFileInfo(path).isFile()) {
        Message(notInstalled.toStdString(), MsgIcon::Exclamation);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        Message("pdfファイルに関連づけられたアプリケーションが見つかりません", MsgIcon::Exclamation);
}

void MainWindow::Menu_HelpH_Click(int index)
{
    const QString name = index == 0 ? QStringLiteral("操作説明.pdf") : QStringLiteral("商品概説.pdf");
    OpenDocument(name, QStringLiteral("「%1」はインストールされていません。").arg(name));
}

void MainWindow::Menu_HelpV_Click()
{
    AboutBox box(Q(App.SysVerText), this);
    box.exec();
}

void MainWindow::Menu_RevRec_Click()
{
    const QString notInstalled = QStringLiteral("更新履歴はインストールされていません。");
    LineTable lines;
    try {
        lines = ReadTextLines(std::filesystem::path(App.AppPath) / "Gressly.inf");
    } catch (const std::exception&) {
        lines = LineTable();  // no information file: nothing names the revision notes
    }
    if (lines.size() < 7) {
        Message(notInstalled.toStdString());
        return;
    }
    // Line 7 names the revision notes: a web address, or a document in the
    // program folder. Nothing else is opened, and nothing is ever run.
    const QString target = Q(std::string(lines[6])).trimmed();
    if (target.startsWith("http://") || target.startsWith("https://")) {
        QDesktopServices::openUrl(QUrl(target));
        return;
    }
    const bool plainName = !target.isEmpty() && !target.contains('/') && !target.contains('\\') && target != "..";
    const QFileInfo file(QDir(Q(App.AppPath)).filePath(target));
    if (!plainName || !file.isFile() || file.isExecutable()) {
        Message(notInstalled.toStdString());
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void MainWindow::Menu_Update_Click()
{
    waiting_ = true;
    const int code = Run_Updater(App.AppPath, {"/update"});
    waiting_ = false;
    if (code == kUpdaterNotStarted) {
        Message("更新プログラム Gressly を起動できません。", MsgIcon::Exclamation);
        return;
    }
    if (code != kUpdaterEndsProgram) {
        // Asked by hand, the check always answers, also when nothing newer exists.
        Message("新しいバージョンは見つかりませんでした。", MsgIcon::Information);
        return;
    }
    // The updater replaces the program: offer to keep the edits, then end.
    // A cancelled or failed save keeps the program open with the edits.
    if (!Commit_Screen() || StopsCommand(files_.Ask_SaveChanges())) return;
    EndingNow = true;
    close();
}

void MainWindow::Menu_NewVer_Click()
{
    VerCheckFlag = !VerCheckFlag;
    Menu_NewVer->setChecked(VerCheckFlag);
}

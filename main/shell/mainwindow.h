// The main window of Halvane: menu bar, command and screen tool bars, the
// seven input screens stacked in one place, the status bar, and the handlers
// of the menu commands.
#pragma once

#include "main/model/filecommands.h"
#include "main/model/recentfiles.h"
#include "main/screens/core/binding.h"
#include "main/screens/screenwidgets.h"
#include "main/shell/services.h"
#include "platform/process.h"
#include "platform/ui/statusbar.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/toolbar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <array>
#include <memory>

class KihonScreen;
class JobukoScreen;
class KuiSunScreen;
class SekoScreen;
class MoshikiScreen;
class DosoScreen;
class GaiScreen;
class HintTriggers;
class ReportProgress;

class MainWindow : public QMainWindow, public ScreenHost {
    Q_OBJECT
public:
    explicit MainWindow(ShellServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The start-up of the window: version, catalogues, recent files, the
    /// defaults of a new project, screen 1. False when the program cannot go
    /// on (the version file is missing); the message has been shown.
    bool Form_Load();

    // Menu File
    QMenu* Menu_File;
    QAction* Menu_FileNew;
    QAction* Menu_FileOpen;
    QAction* Menu_FileSave;
    QAction* Menu_FileSaveAs;
    QAction* Menu_Inport;
    QAction* Menu_FilePrint;
    std::array<QAction*, kRecentFileItems + 1> Menu_RecentFile{};  // 1..5
    QAction* Menu_End;
    // Menu Data input
    QMenu* Menu_Data;
    std::array<QAction*, 7> Menu_DataInput{};
    // Menu Run
    QMenu* Menu_Run;
    QAction* Menu_RunCal;
    QAction* Menu_RunDisp;
    // Menu Help
    QMenu* Menu_Help;
    std::array<QAction*, 2> Menu_HelpH{};
    QAction* Menu_HelpV;
    QAction* Menu_RevRec;
    QAction* Menu_Update;
    QAction* Menu_NewVer;

    ui::Toolbar* Toolbar1;
    ui::Toolbar* Toolbar2;
    ui::StatusBar* StatusBar1;
    std::array<ui::TabControl*, 7> Tab_gm{};

    int16_t& CurScreen = Scr.CurScreen;
    std::array<int16_t, 2>& ScreenKuiCount =
        Scr.ScreenKuiCount;  // typed pile-row counts: [0] parallel, [1] perpendicular
    bool VerCheckFlag = false;
    std::array<int16_t, 2> DialogFlag{};

    // Commands (the handlers of the menu items and tool bar buttons).
    void Menu_FileNew_Click();
    void Menu_FileOpen_Click();
    void Menu_RecentFile_Click(int index);
    /// Opens the project file `path` as the recent-file menu does (a path
    /// given on the command line): the save question, the same messages.
    void Open_NamedFile(const std::string& path);
    void Menu_Inport_Click();
    void Menu_FileSave_Click();
    void Menu_FileSaveAs_Click();
    void Menu_FilePrint_Click();
    void Menu_DataInput_Click(int index);
    void Menu_RunCal_Click();
    void Menu_RunDisp_Click();
    void Menu_HelpH_Click(int index);
    void Menu_HelpV_Click();
    void Menu_RevRec_Click();
    void Menu_Update_Click();
    void Menu_NewVer_Click();
    void Toolbar1_ButtonClick(int index);
    /// The screen switch.
    void Toolbar2_ButtonClick(int screen);
    void Tab_gm_Click(int tab, int pageLeft);
    void ChkDialog();

    // The input screens' side of the switch.
    /// Stores the screen shown; false, with the screen shown again and its
    /// message, when it holds a row its store would drop (nothing stored).
    bool Commit_Screen();
    void Show_Screen(int screen);
    /// The screen that may not be left shown again, on the page and cell of its refusal.
    void Stay_OnScreen(const LeaveRefusal& refusal);

    /// Set when the window must close at once (the updater asked for it).
    bool EndingNow = false;

    // ScreenHost
    ui::TabControl* ScreenTab(int number) const override { return Tab_gm.at(number - 1); }
    void EnableOtherScreens() override;
    void ShowHint(const std::string& hint) override;
    ui::StatusBar* HintPanel() const override { return StatusBar1; }
    void Fill_ModelViewFrames() override;

    KihonScreen* Kihon() const { return kihon_.get(); }
    JobukoScreen* Jobuko() const { return jobuko_.get(); }
    KuiSunScreen* KuiSun() const { return kuisun_.get(); }
    SekoScreen* Seko() const { return seko_.get(); }
    MoshikiScreen* Moshiki() const { return moshiki_.get(); }
    DosoScreen* Doso() const { return doso_.get(); }
    GaiScreen* Gai() const { return gai_.get(); }
    /// The print command's progress window, once the report writer has run.
    ReportProgress* ReportProgressView() const { return reportProgress_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateToolbars();
    void CreateScreens();
    void ClearForNewProject();
    void ReturnToKihon();
    void EmptyPileGrids();
    void ResetScreenSelection();
    /// The smallest window that shows every control of the screens.
    void SetMinimumToShowScreens();
    void RefreshRecentMenu();
    void AddRecent(const std::string& path);
    void OpenDocument(const QString& fileName, const QString& notInstalled);
    /// Runs the report writer with its progress window and status line.
    ProcessResult RunReportWriter(const std::string& exe, const std::vector<std::string>& arguments);

    ShellServices services_;
    FileCommands files_;
    RecentFileMenu recentMenu_;
    bool waiting_ = false;  // a child program runs
    std::unique_ptr<ReportProgress> reportProgress_;
    ScreenBinding binding_;
    /// The screens' state as the start left it: what New, Open and Import go
    /// back to.
    struct StartScreens {
        ScreenState screens;
    } startScreens_;
    std::unique_ptr<KihonScreen> kihon_;
    std::unique_ptr<JobukoScreen> jobuko_;
    std::unique_ptr<KuiSunScreen> kuisun_;
    std::unique_ptr<SekoScreen> seko_;
    std::unique_ptr<MoshikiScreen> moshiki_;
    std::unique_ptr<DosoScreen> doso_;
    std::unique_ptr<GaiScreen> gai_;
    std::unique_ptr<HintTriggers> hints_;
};

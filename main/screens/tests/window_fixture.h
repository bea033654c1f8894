// A main window of its own for each GUI test of the screens: the program
// folder copied into a temporary folder, per-user settings in another, the
// message boxes answered by script, and the new project loaded.
#pragma once

#include "main/model/model.h"
#include "main/screens/core/binding.h"
#include "main/screens/jobukoscreen.h"
#include "main/screens/kihonscreen.h"
#include "main/shell/mainwindow.h"
#include "platform/scripted_userio.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/testing/user.h"
#include "platform/ui/tests/gui_test_support.h"
#include "testsupport.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <memory>

/// The first line of a message (a box's refusal says what it takes below it).
inline std::string FirstLine(const std::string& message) { return message.substr(0, message.find('\n')); }

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest()
        : guard_(ui_)
    {
        GuiApp();
        testsupport::CopyProgramFolder(bin_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(config_.path().string()));
        Prj = Project{};
        App = ProgramState{};
        Scr = ScreenState{};
        App.AppPath = bin_.path().string();
        window_ = std::make_unique<MainWindow>(ProgramServices());
        EXPECT_TRUE(window_->Form_Load());
    }

    MainWindow& W() { return *window_; }
    KihonScreen& K() { return *window_->Kihon(); }
    JobukoScreen& J() { return *window_->Jobuko(); }

    // As a user does it (the window shown first: user::Show).
    /// Screen n by its tool-bar button, then its page.
    void Screen(int n, int page = 0)
    {
        Switch(n);
        ui::user::ChooseTab(*W().ScreenTab(n), page);
    }
    /// Screen n by its tool-bar button, on the page it shows.
    void Switch(int n)
    {
        W().Toolbar2->SetPressed(n);
        W().Toolbar2_ButtonClick(n);
        ASSERT_EQ(W().CurScreen, n);
    }
    /// The page of screen n, switching to the screen only when it is not shown.
    void ShowPage(int n, int page)
    {
        if (W().CurScreen != n) Switch(n);
        ui::user::ChooseTab(*W().ScreenTab(n), page);
    }
    /// Away to another screen and back: the screen is committed and shown again.
    void RoundTrip(int n, int page)
    {
        Switch(n == 1 ? 3 : 1);
        ShowPage(n, page);
    }
    /// Types into the box, then moves the focus to `next` (the box's LostFocus runs).
    void Enter(ui::TextBox* box, const char* text, ui::ControlBase& next)
    {
        ui::user::Focus(*box);
        box->SetText("");
        ui::user::Type(*box, QString::fromUtf8(text));
        ui::user::Focus(next);
    }
    std::string LastMessage() const { return ui_.shown().empty() ? "" : ui_.shown().back().text; }

    testsupport::TempDir bin_, config_;
    ScriptedUserIO ui_;
    ScopedUi guard_;
    std::unique_ptr<MainWindow> window_;
};
